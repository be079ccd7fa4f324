// Number and date conversions of the simulations: pure functions of their
// arguments and of the user's locale (platform/forms/locale.h). Texts are UTF-8.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/forms/types.h"

namespace forms {

// A conversion that cannot be done: number 13 (the text is no number or no
// date) or 6 (the value does not fit), with a French description. Caught as
// forms::Error like every failing service of the run time.
class ConversionError : public Error {
 public:
  ConversionError(std::int32_t number, const std::string& description)
      : Error(number, description) {}
};

inline constexpr std::int32_t kTypeMismatchError = 13;
inline constexpr std::int32_t kOverflowError = kErrOverflow;

// --- Reading numbers --------------------------------------------------------

// The plain number reader: the number at the start of the text, with an
// optional sign, digits, one "." and an optional exponent (E or e). Blanks, tabs
// and line feeds are passed over anywhere ("800 300" reads 800300); the first
// other character ends the number (a comma too); no number reads 0. Never fails;
// a value beyond the double range gives an infinity of its sign.
double ReadPlainNumber(std::string_view text);

// The locale-aware reader: optional blanks, an optional sign, digits with the
// locale's decimal separator (and no other), an optional exponent, optional
// blanks. Any other text fails.
std::optional<double> TryReadLocaleNumber(std::string_view text);
// The same; a failure throws ConversionError 13.
double ReadLocaleNumber(std::string_view text);

// --- Rounding ---------------------------------------------------------------

// Nearest whole number, halves to the even neighbour (100.5 -> 100, 2.5 -> 2).
double RoundHalfEven(double value);
// Rounded as above into 16 or 32 bits; nullopt when the result does not fit.
std::optional<std::int16_t> TryRoundToInt16(double value);
std::optional<std::int32_t> TryRoundToInt32(double value);
// The same; a result that does not fit throws ConversionError 6.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);
// The largest whole number not above the value (Int(-2.5) = -3).
double Int(double value);

// --- Numbers to text --------------------------------------------------------

// The shortest text of the value rounded to 15 significant digits (7 for a
// single-precision value), with the locale's decimal separator, "-" before a
// negative number and no blank: "0,5", "-3", "1E+15", "1,5E-07".
std::string NumberText(double value);
std::string NumberText(float value);
// Whole numbers of any width in plain digits.
template <std::integral T>
std::string NumberText(T value) {
  return std::to_string(value);
}

// The sign-place form: as NumberText, with a blank before a number that is not
// negative (" 9", "-9").
std::string SignPlaceText(double value);
std::string SignPlaceText(float value);
template <std::integral T>
std::string SignPlaceText(T value) {
  if constexpr (std::is_signed_v<T>) {
    if (value < 0) return std::to_string(value);
  }
  return " " + std::to_string(value);
}

// Fixed decimals: "0" for none, "0.0", "0.00", "0.000" and so on ("." in the
// pattern stands for the locale's separator; "#" after it is an optional
// decimal, before it an optional digit). Halves are rounded away from zero on
// the value's 15-digit decimal form: FormatNumber(55.125, "0.00") is "55,13"
// under French settings. A result of zero shows no sign.
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatFixed(double value, int decimals);

// --- Dates ------------------------------------------------------------------

struct Date {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1 to 12
  std::int32_t day = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// Reads a date written in the locale's order of day, month and year (taken from
// its short date form): numbers separated by "/", ".", "-", blanks or commas,
// or a month name of the locale. A four-digit first number means year first;
// two numbers without a year give a date of the current year; a two-digit year
// means 1930 to 2029. Years 100 to 9999. Anything else fails.
std::optional<Date> TryParseDate(std::string_view text);
// The same; a failure throws ConversionError 13.
Date ParseDate(std::string_view text);
// The date in the locale's short form ("05/03/1962" under French settings).
std::string ShortDateText(const Date& date);
// Today's date on the computer's clock (or the one pinned with SetToday).
Date Today();
void SetToday(std::optional<Date> date);

}  // namespace forms
