/*
 * Three readers of a typed number that hand any text without a comma to the plain reader and
 * differ only in what a text with a comma becomes: a strict whole-text match, the leading number
 * with the first comma as the decimal sign, or the locale's conversion.
 */
#include "platform/forms/typed_numbers.h"

#include <cstdlib>
#include <string>

#include "platform/forms/conversions.h"

namespace forms {

namespace {

bool HasComma(std::string_view text) {
  return text.find(',') != std::string_view::npos;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// Blanks and tabs are trimmed only at the two ends; a sign, a point, a second comma or an inner
// blank gives nullopt, and "," alone passes the loop but fails the digit check. ",5" builds ".5"
// and reads 0.5.
std::optional<double> ReadStrictCommaOrPoint(std::string_view text) {
  if (!HasComma(text)) return ReadPlainNumber(text);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::string plain;
  bool separator = false;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
      plain += c;
    } else if (c == ',' && !separator) {
      separator = true;
      plain += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return std::strtod(plain.c_str(), nullptr);
}

double ReadLeadingCommaOrPoint(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return ReadPlainNumber(text);
  std::string plain;
  // The comma is copied as a point, a point or comma before it is dropped ("1.000,5" gives
  // "1000.5"), and the first one after it ends the copy ("1,2,3" gives "1.2"); anything else is
  // copied and left for ReadPlainNumber to stop at.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == comma) {
      plain += '.';
    } else if (text[i] == '.' || text[i] == ',') {
      if (i > comma) break;
    } else {
      plain += text[i];
    }
  }
  return ReadPlainNumber(plain);
}

std::optional<double> ReadLocaleCommaOrPoint(std::string_view text) {
  if (!HasComma(text)) return ReadPlainNumber(text);
  return TryReadLocaleNumber(text);
}

}  // namespace forms
