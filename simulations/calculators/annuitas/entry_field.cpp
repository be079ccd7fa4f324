#include "simulations/calculators/annuitas/entry_field.h"

#include "platform/forms/conversions.h"

namespace annuitas {

std::optional<double> ReadEntry(QStringView text) {
  if (text.contains(QLatin1Char(','))) return forms::TryReadLocaleNumber(text);
  return forms::ReadPlainNumber(text);
}

double ReadEntryOrPlain(QStringView text) {
  if (const auto v = ReadEntry(text)) return *v;
  return forms::ReadPlainNumber(text);
}

QString NormalisedEntry(QStringView text) {
  if (text.isEmpty()) return QString();
  // With both a point and a comma the point is the decimal sign and the comma ends
  // the number.
  if (text.contains(QLatin1Char('.')) && text.contains(QLatin1Char(','))) {
    return forms::NumberText(forms::ReadPlainNumber(text));
  }
  return forms::NumberText(ReadEntryOrPlain(text));
}

int EntryFilter::KeyPress(int key, QStringView boxText, int selectionStart, int selectionLength) {
  accept_ = false;
  caret_ = selectionStart;
  const auto tail = [&](int count) { return saved_.right(count < 0 ? 0 : count); };
  const int length = static_cast<int>(boxText.size());
  if ((key >= '0' && key <= '9') || key == '.' || key == ',') {
    // Typed over a selection, the character goes in before it and the selection stays.
    saved_ = saved_.left(selectionStart) + QChar(key) + tail(length - selectionStart);
    ++caret_;
  } else if (key == kKeyBackspace && selectionLength == 0) {
    if (selectionStart > 0) {
      saved_ = saved_.left(selectionStart - 1) + tail(length - selectionStart);
      --caret_;
    }
  } else if (key == kKeyBackspace) {
    accept_ = true;  // the box's deletion of the selection is taken over
  }
  return key == kKeyEnter ? 0 : key;
}

std::optional<EntryFilter::Restore> EntryFilter::Change(QStringView boxText) {
  if (accept_) {
    saved_ = boxText.toString();
    return std::nullopt;
  }
  return Restore{saved_, caret_};
}

}  // namespace annuitas
