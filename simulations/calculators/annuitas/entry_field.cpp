#include "simulations/calculators/annuitas/entry_field.h"

#include <algorithm>
#include <limits>

#include "platform/forms/conversions.h"
#include "platform/forms/locale.h"

namespace annuitas {

std::optional<double> ReadEntry(std::string_view text) {
  // The locale's own separator counts as the comma does: where it is neither comma nor point
  // (Persian, Arabic), the entry's normalised text holds it, and the plain reader would stop
  // before it.
  const std::string separator = forms::DecimalSeparator();
  if (text.find(',') != std::string_view::npos ||
      (separator != "." && text.find(separator) != std::string_view::npos))
    return forms::TryReadLocaleNumber(text);
  return forms::ReadPlainNumber(text);
}

double ReadEntryOrPlain(std::string_view text) {
  if (const auto v = ReadEntry(text)) return *v;
  return forms::ReadPlainNumber(text);
}

namespace {

// A number beyond the double range (a long row of digits) stays the largest number: its
// text reads back, where "INF" would read as 0 the next time.
std::string EntryText(double value) {
  return forms::NumberText(
      std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()));
}

}  // namespace

std::string NormalisedEntry(std::string_view text) {
  if (text.empty()) return std::string();
  // With both a point and a comma the point is the decimal sign and the comma ends
  // the number.
  if (text.find('.') != std::string_view::npos && text.find(',') != std::string_view::npos) {
    return EntryText(forms::ReadPlainNumber(text));
  }
  return EntryText(ReadEntryOrPlain(text));
}

void EntryFilter::SetSaved(const std::string& text) {
  copy_.savedText = text;
}

int EntryFilter::KeyPress(int key, std::string_view boxText, int selectionStart,
                          int selectionLength) {
  // Typed over a selection, the character goes in before it and the selection stays.
  frame::EntryKeyPress(copy_, kEntryRules, boxText, selectionStart, selectionLength, key);
  return key == kKeyEnter ? 0 : key;
}

std::optional<EntryFilter::Restore> EntryFilter::Change(std::string_view boxText) {
  const std::optional<frame::EntryRestore> restore =
      frame::EntryChange(copy_, kEntryRules, boxText);
  if (!restore) return std::nullopt;
  return Restore{restore->text, restore->caret};
}

}  // namespace annuitas
