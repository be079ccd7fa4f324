#include "simulations/calculators/annuitas/entry_field.h"

#include <QString>
#include <algorithm>
#include <limits>

#include "platform/forms/conversions.h"
#include "platform/forms/locale.h"

namespace annuitas {

namespace {

std::u32string ToChars(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU32String();
}

std::string ToUtf8(const std::u32string& chars) {
  return QString::fromStdU32String(chars).toStdString();
}

}  // namespace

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
  saved_ = ToChars(text);
}

std::string EntryFilter::saved() const {
  return ToUtf8(saved_);
}

int EntryFilter::KeyPress(int key, std::string_view boxText, int selectionStart,
                          int selectionLength) {
  accept_ = false;
  caret_ = selectionStart;
  const auto length = static_cast<int>(ToChars(boxText).size());
  const auto head = [&](int count) {
    return saved_.substr(0, static_cast<size_t>(std::max(count, 0)));
  };
  const auto tail = [&](int count) {
    const auto n = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(saved_.size())));
    return saved_.substr(saved_.size() - n);
  };
  if ((key >= '0' && key <= '9') || key == '.' || key == ',') {
    // Typed over a selection, the character goes in before it and the selection stays.
    saved_ = head(selectionStart) + static_cast<char32_t>(key) + tail(length - selectionStart);
    ++caret_;
  } else if (key == kKeyBackspace && selectionLength == 0) {
    if (selectionStart > 0) {
      saved_ = head(selectionStart - 1) + tail(length - selectionStart);
      --caret_;
    }
  } else if (key == kKeyBackspace) {
    accept_ = true;  // the box's deletion of the selection is taken over
  }
  return key == kKeyEnter ? 0 : key;
}

std::optional<EntryFilter::Restore> EntryFilter::Change(std::string_view boxText) {
  if (accept_) {
    saved_ = ToChars(boxText);
    return std::nullopt;
  }
  return Restore{ToUtf8(saved_), caret_};
}

}  // namespace annuitas
