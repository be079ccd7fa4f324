#include "simulations/maths/fraktor1/entry_filter.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>

#include "frame/entry_box.h"

namespace fraktor1 {

namespace {

// Sector boxes take a signed decimal number, the iteration box a whole count.
frame::EntryRules Rules(EntryKind kind) {
  if (kind == EntryKind::Sector)
    return {.accepted = "0123456789,-.", .maxLength = kSectorMaxLength};
  return {.accepted = "0123456789", .maxLength = kIterationsMaxLength};
}

frame::EntryCopy CopyOf(const SavedEntry& entry) {
  return {entry.savedText.toStdString(), entry.savedCaret, entry.acceptChange};
}

void TakeCopy(SavedEntry& entry, const frame::EntryCopy& copy) {
  entry.savedText = QString::fromStdString(copy.savedText);
  entry.savedCaret = copy.savedCaret;
  entry.acceptChange = copy.acceptChange;
}

}  // namespace

void WriteProgramText(SavedEntry& entry, const QString& text) {
  entry.savedText = text;
  entry.edited = false;
}

void EntryKeyPress(SavedEntry& entry, EntryKind kind, int boxLength, int caret, int selLength,
                   char16_t key) {
  // The caret and the box's length are taken as far as the copy goes.
  caret = std::clamp(caret, 0, static_cast<int>(entry.savedText.size()));
  boxLength = std::clamp(boxLength, caret, static_cast<int>(entry.savedText.size()));
  frame::EntryCopy copy = CopyOf(entry);
  if (frame::EntryKeyPress(copy, Rules(kind), boxLength, caret, selLength, key))
    entry.edited = true;
  TakeCopy(entry, copy);
}

std::optional<BoxRestore> EntryChange(SavedEntry& entry, EntryKind kind, const QString& boxText) {
  // The program's own text (written into the copy first) is no edit and stays whole.
  if (entry.acceptChange && boxText == entry.savedText) return std::nullopt;
  frame::EntryCopy copy = CopyOf(entry);
  const std::optional<frame::EntryRestore> restore =
      frame::EntryChange(copy, Rules(kind), boxText.toStdString());
  // Taken over: the copy now holds what the user made of the box, so leaving the box
  // must read it (also a change without a key, after the box was last left).
  if (entry.acceptChange && QString::fromStdString(copy.savedText) != entry.savedText)
    entry.edited = true;
  TakeCopy(entry, copy);
  if (!restore) return std::nullopt;
  return BoxRestore{QString::fromStdString(restore->text), restore->caret};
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
