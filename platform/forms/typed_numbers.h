// Readers of a typed number that may hold a decimal comma or a decimal point. A
// text without a comma is read by the plain number reader (its leading number,
// with the point) in all three; they differ in what a text with a comma is:
//
//   text       StrictComma   LeadingComma   LocaleComma (French settings)
//   "2,5"      2.5           2.5            2.5
//   " 2,5 "    2.5           2.5            2.5
//   "1,2,3"    none          1.2            none
//   "2,5abc"   none          2.5            none
//   "-2,5"     none          -2.5           -2.5
//   "2.5"      2.5           2.5            2.5
//
// Each program's rules name the one it takes.
#pragma once

#include <optional>
#include <string_view>

namespace forms {

// With a comma: digits with that one comma as the decimal separator and at least
// one digit, blanks and tabs around them; anything else is no number.
std::optional<double> ReadStrictCommaOrPoint(std::string_view text);

// With a comma: the first comma is the decimal separator, a point before it is
// passed over, and the number ends at a further point or comma or at whatever
// else does not continue it. Never fails (no number reads 0).
double ReadLeadingCommaOrPoint(std::string_view text);

// With a comma: the locale-aware conversion (none when it fails: a comma that is
// not the locale's separator, or any text around the number).
std::optional<double> ReadLocaleCommaOrPoint(std::string_view text);

}  // namespace forms
