#include "simulations/maths/fraktor1/entry_filter.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

namespace fraktor1 {

namespace {

bool Accepts(EntryKind kind, char16_t key) {
  if (key >= u'0' && key <= u'9') return true;
  return kind == EntryKind::Sector && (key == u',' || key == u'-' || key == u'.');
}

int MaxLength(EntryKind kind) {
  return kind == EntryKind::Sector ? kSectorMaxLength : kIterationsMaxLength;
}

}  // namespace

void WriteProgramText(SavedEntry& entry, const QString& text) {
  entry.savedText = text;
  entry.edited = false;
}

void EntryKeyPress(SavedEntry& entry, EntryKind kind, int boxLength, int caret, int selLength,
                   char16_t key) {
  entry.acceptChange = false;
  caret = std::clamp(caret, 0, static_cast<int>(entry.savedText.size()));
  boxLength = std::clamp(boxLength, caret, static_cast<int>(entry.savedText.size()));
  entry.savedCaret = static_cast<int16_t>(caret);
  if (Accepts(kind, key)) {
    // The box never holds more than its maximum: a character beyond it is dropped.
    if (entry.savedText.size() >= MaxLength(kind)) return;
    entry.savedText =
        entry.savedText.left(caret) + QChar(key) + entry.savedText.right(boxLength - caret);
    entry.savedCaret = static_cast<int16_t>(caret + 1);
    entry.edited = true;
  } else if (key == 8 && selLength == 0) {
    if (caret == 0) return;
    entry.savedText = entry.savedText.left(caret - 1) + entry.savedText.right(boxLength - caret);
    entry.savedCaret = static_cast<int16_t>(caret - 1);
    entry.edited = true;
  } else if (key == 8) {
    entry.acceptChange = true;
    entry.edited = true;
  }
}

std::optional<BoxRestore> EntryChange(SavedEntry& entry, EntryKind kind, const QString& boxText) {
  if (entry.acceptChange) {
    // The program's own text (written into the copy first) is no edit and stays whole.
    if (boxText == entry.savedText) return std::nullopt;
    // Taken over: the copy now holds what the user made of the box, so leaving the box
    // must read it (also a change without a key, after the box was last left).
    const QString taken = boxText.left(MaxLength(kind));
    if (taken != entry.savedText) entry.edited = true;
    entry.savedText = taken;
    if (entry.savedText == boxText) return std::nullopt;
    return BoxRestore{entry.savedText, static_cast<int>(entry.savedText.size())};
  }
  return BoxRestore{entry.savedText, entry.savedCaret};
}

int32_t IterationsKeyUp(SavedEntry& entry, const std::function<double(const QString&)>& plainRead) {
  while (entry.savedText.startsWith(QStringLiteral("--"))) entry.savedText.remove(0, 1);
  const double value = std::floor(plainRead(entry.savedText));
  if (!(value >= INT32_MIN && value <= INT32_MAX)) return 0;
  return static_cast<int32_t>(value);
}

std::optional<double> ReadSectorNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)$"));
  const QString trimmed = text.trimmed();
  if (!number.match(trimmed).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(QString(trimmed).replace(u',', u'.'), &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<float> SectorLeave(SavedEntry& entry,
                                 const std::function<std::optional<double>(const QString&)>& read,
                                 const std::function<QString(double)>& format) {
  QString text = entry.savedText;
  if (text.isEmpty()) text = QStringLiteral("0");
  while (text.startsWith(QStringLiteral("--"))) text.remove(0, 1);
  const qsizetype minus = text.indexOf(u'-', 1);
  if (minus > 0) text.truncate(minus);
  if (text.startsWith(u',') || text.startsWith(u'.')) text.prepend(u'0');
  entry.savedText = text;
  entry.edited = false;
  const std::optional<double> number = read(text);
  if (!number) return std::nullopt;
  entry.savedText = format(*number);
  return static_cast<float>(*number);
}

}  // namespace fraktor1
