/*
 * Converts between numbers, dates and text under the user's locale. Number readers reduce input to
 * a cleaned ASCII form that ParseCleaned converts with from_chars, telling overflow from
 * underflow. Writers go through ToDecimal, which yields rounded decimal digits with an exponent,
 * and then lay the digits out shortest or by a digit pattern. Dates are split into at most three
 * tokens (numbers or month names) and ordered by the locale's short date format. A pinned "today",
 * set through SetToday, is shared by Today and the year that TryParseDate fills in.
 */
#include "platform/forms/conversions.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/forms/locale.h"

namespace forms {
namespace {

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSign(char c) {
  return c == '+' || c == '-';
}
bool IsExponentMark(char c) {
  return c == 'E' || c == 'e';
}

// Parses a cleaned ASCII number ("-12.5e3"); reports overflow.
enum class ParseStatus { kOk, kOverflow };

// from_chars does not take a leading '+', so the sign is removed first and put back on the result.
// When from_chars reports out of range, the value is rebuilt by hand: plus or minus HUGE_VAL for
// overflow, signed zero for underflow.
ParseStatus ParseCleaned(const std::string& cleaned, double& value) {
  const char* first = cleaned.data();
  const char* last = first + cleaned.size();
  bool negative = false;
  if (first != last && (*first == '-' || *first == '+')) {
    negative = *first == '-';
    ++first;
  }
  double parsed = 0.0;
  const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: tell which by the decimal exponent
    // of the first non-zero digit.
    long long magnitude = 0;  // the power of ten of the first non-zero digit
    bool found = false;
    long long whole_digits = 0;
    const char* p = first;
    // Counts the digits from the first non-zero one up to the point: "00123e400" gives 3 digits,
    // magnitude 2, plus exponent 400 = 402 > 0, so overflow.
    for (; p != last && *p != '.' && *p != 'e' && *p != 'E'; ++p) {
      if (*p != '0' && !found) found = true;
      if (found) ++whole_digits;
    }
    if (found) {
      magnitude = whole_digits - 1;
    } else if (p != last && *p == '.') {
      // Without a non-zero whole digit, each leading fraction zero lowers the magnitude. For
      // "0.001", the '1' is reached with magnitude -3, so with e-400 the total is -403: underflow
      // to 0.
      for (++p, magnitude = -1; p != last && *p != 'e' && *p != 'E'; ++p, --magnitude) {
        if (*p != '0') {
          found = true;
          break;
        }
      }
    }
    while (p != last && *p != 'e' && *p != 'E') ++p;
    long long exponent = 0;
    if (p != last) {
      ++p;
      bool exponent_negative = false;
      if (p != last && (*p == '-' || *p == '+')) exponent_negative = *p++ == '-';
      // The exponent is capped at 2^40 so that a very long exponent cannot overflow long long.
      for (; p != last; ++p) exponent = std::min<long long>(exponent * 10 + (*p - '0'), 1LL << 40);
      if (exponent_negative) exponent = -exponent;
    }
    const bool overflow = found && magnitude + exponent > 0;
    parsed = overflow ? HUGE_VAL : 0.0;
    value = negative ? -parsed : parsed;
    return overflow ? ParseStatus::kOverflow : ParseStatus::kOk;
  }
  value = negative ? -parsed : parsed;
  return ParseStatus::kOk;
}

// Takes one from a string of decimal digits that is not all zeros.
void Decrement(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '0') {
      --*it;
      return;
    }
    *it = '9';
  }
}

// The value's decimal digits rounded to `significant` digits: digits[0] has
// the weight 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Scientific to_chars with significant − 1 decimals gives exactly `significant` digits. For
// example, 1234.5 with 3 digits prints "1.23e+03", giving digits "123" and exponent 3. The '+' is
// skipped before from_chars reads the exponent.
Decimal ToDecimal(double value, int significant) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  Decimal decimal;
  decimal.negative = std::signbit(value);
  const char* p = buffer;
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') decimal.digits += *p;
  }
  if (p != result.ptr) {
    ++p;
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exponent);
    decimal.exponent = exponent;
  }
  // Rounding up can pass the largest value of the type (1.7976931348623157E+308 to 15 digits
  // is 1.79769313486232E+308), a text no reader takes back: such a value is cut instead.
  const double largest =
      significant <= 7 ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
  // Only exponents of 38 or more, float's largest decimal exponent, can round past the largest
  // value, so only they are rebuilt and read back.
  if (decimal.exponent >= std::numeric_limits<float>::max_exponent10) {
    const std::string text = decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1) + "e" +
                             std::to_string(decimal.exponent);
    double back = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
    if (read.ec == std::errc::result_out_of_range || back > largest) Decrement(decimal.digits);
  }
  return decimal;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-INF" : "INF";
}

std::string ShortestText(double value, int significant) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0.0) return "0";
  Decimal decimal = ToDecimal(value, significant);
  std::string& digits = decimal.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const std::string separator = DecimalSeparator();
  std::string text = decimal.negative ? "-" : "";
  const int exponent = decimal.exponent;
  if (exponent < -4 || exponent >= significant) {
    text += digits[0];
    if (digits.size() > 1) text += separator + digits.substr(1);
    text += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) text += '0';
    return text + std::to_string(std::abs(exponent));
  }
  if (exponent < 0) return text + "0" + separator + std::string(-exponent - 1, '0') + digits;
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
  return text + digits.substr(0, whole) + separator + digits.substr(whole);
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

[[noreturn]] void ThrowTypeMismatch() {
  throw ConversionError(kTypeMismatchError, "Type incompatible");
}

[[noreturn]] void ThrowOverflow() {
  throw ConversionError(kOverflowError, "Dépassement de capacité");
}

}  // namespace

// Reads the leading number of free text and never throws. Spaces, tabs and newlines are skipped
// anywhere, even between digits, and '.' is always the decimal point. The text stops at the first
// other character, and the result is 0 with no digit. "  - 1 2.5x" reads as −12.5.
double ReadPlainNumber(std::string_view text) {
  std::string cleaned;
  enum { kSign, kWhole, kFraction } state = kSign;
  bool has_digit = false;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skip_blanks = [&](std::size_t& at) {
    while (at < n && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) ++at;
  };
  for (;; ++i) {
    skip_blanks(i);
    if (i >= n) break;
    const char c = text[i];
    // A sign is taken only before any digit or point, so a later sign ends the number.
    if (state == kSign && IsSign(c)) {
      cleaned += c;
      state = kWhole;
    } else if (IsAsciiDigit(c)) {
      cleaned += c;
      has_digit = true;
      if (state == kSign) state = kWhole;
    } else if (c == '.' && state != kFraction) {
      cleaned += '.';
      state = kFraction;
    } else {
      break;
    }
  }
  // Without a digit, a bare sign or point reads as 0.
  if (!has_digit) return 0.0;
  // An exponent counts only with at least one digit behind the E.
  if (i < n && IsExponentMark(text[i])) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    skip_blanks(j);
    if (j < n && IsSign(text[j])) exponent += text[j++];
    bool exponent_digit = false;
    for (;; ++j) {
      skip_blanks(j);
      if (j >= n || !IsAsciiDigit(text[j])) break;
      exponent += text[j];
      exponent_digit = true;
    }
    // "12e" and "12e+" read as 12, because the exponent is dropped when no digit follows it.
    if (exponent_digit) cleaned += exponent;
  }
  double value = 0.0;
  // The overflow status is ignored, so a huge number reads as plus or minus infinity.
  ParseCleaned(cleaned, value);
  return value;
}

namespace {

enum class LocaleRead { kOk, kNoNumber, kOverflow };

// A strict reader: only spaces and tabs at the ends are trimmed, the locale's decimal separator
// replaces '.', and the whole text must be one number with no blanks inside. "1e" or "1 2" gives
// kNoNumber.
LocaleRead ReadLocale(std::string_view text, double& value) {
  const std::string separator = DecimalSeparator();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  const std::size_t n = text.size();
  std::string cleaned;
  if (i < n && IsSign(text[i])) cleaned += text[i++];
  bool has_digit = false;
  for (; i < n && IsAsciiDigit(text[i]); ++i) {
    cleaned += text[i];
    has_digit = true;
  }
  // The separator may be several bytes, so it is matched as a string.
  if (!separator.empty() && text.substr(i).starts_with(separator)) {
    i += separator.size();
    cleaned += '.';
    for (; i < n && IsAsciiDigit(text[i]); ++i) {
      cleaned += text[i];
      has_digit = true;
    }
  }
  if (!has_digit) return LocaleRead::kNoNumber;
  if (i < n && IsExponentMark(text[i])) {
    ++i;
    cleaned += 'e';
    if (i < n && IsSign(text[i])) cleaned += text[i++];
    bool exponent_digit = false;
    for (; i < n && IsAsciiDigit(text[i]); ++i) {
      cleaned += text[i];
      exponent_digit = true;
    }
    if (!exponent_digit) return LocaleRead::kNoNumber;
  }
  if (i != n) return LocaleRead::kNoNumber;
  return ParseCleaned(cleaned, value) == ParseStatus::kOverflow ? LocaleRead::kOverflow
                                                                : LocaleRead::kOk;
}

}  // namespace

std::optional<double> TryReadLocaleNumber(std::string_view text) {
  double value = 0.0;
  if (ReadLocale(text, value) != LocaleRead::kOk) return std::nullopt;
  return value;
}

// Throws overflow for a number too large for a double, and type mismatch for anything that is not
// a number.
double ReadLocaleNumber(std::string_view text) {
  double value = 0.0;
  switch (ReadLocale(text, value)) {
    case LocaleRead::kOk:
      return value;
    case LocaleRead::kOverflow:
      ThrowOverflow();
    case LocaleRead::kNoNumber:
      break;
  }
  ThrowTypeMismatch();
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For −2.5, below is −3 and
// fmod(−3, 2) is −1, so the result is −2. NaN and infinities are returned unchanged.
double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1.0;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::optional<std::int16_t> TryRoundToInt16(double value) {
  const double rounded = RoundHalfEven(value);
  // The negated test also rejects NaN and infinities, since every comparison with them is false.
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::optional<std::int32_t> TryRoundToInt32(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::int16_t RoundToInt16(double value) {
  if (auto rounded = TryRoundToInt16(value)) return *rounded;
  ThrowOverflow();
}

std::int32_t RoundToInt32(double value) {
  if (auto rounded = TryRoundToInt32(value)) return *rounded;
  ThrowOverflow();
}

// floor, so negatives go down: −2.5 gives −3.
double Int(double value) {
  return std::floor(value);
}

// 15 significant digits for a double, 7 for a float.
std::string NumberText(double value) {
  return ShortestText(value, 15);
}
std::string NumberText(float value) {
  return ShortestText(static_cast<double>(value), 7);
}
std::string NumberText(int value) {
  return std::to_string(value);
}
std::string NumberText(long long value) {
  return std::to_string(value);
}

namespace {
// Non-negative numbers get a leading space in place of the minus sign, so signed and unsigned text
// line up.
template <typename T>
std::string WithSignPlace(T value) {
  std::string text = NumberText(value);
  return text.starts_with('-') ? text : " " + text;
}
}  // namespace

std::string SignPlaceText(double value) {
  return WithSignPlace(value);
}
std::string SignPlaceText(float value) {
  return WithSignPlace(value);
}
std::string SignPlaceText(int value) {
  return WithSignPlace(value);
}
std::string SignPlaceText(long long value) {
  return WithSignPlace(value);
}

// In the pattern, each '0' before the point is a required whole digit, each '0' after it a
// required decimal, and each '#' after it an optional decimal; all other characters are ignored.
// For 3.14159 with "0.0#", the value is kept to 2 decimals, giving "314", and shown as 3 +
// separator + "14".
std::string FormatNumber(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  int min_whole = 0;
  int min_decimals = 0;
  int max_decimals = 0;
  bool after_point = false;
  for (char c : pattern) {
    if (c == '.') {
      after_point = true;
    } else if (c == '0') {
      if (after_point) {
        ++min_decimals;
        ++max_decimals;
      } else {
        ++min_whole;
      }
    } else if (c == '#' && after_point) {
      ++max_decimals;
    }
  }
  // value * 10^max_decimals as whole decimal digits, halves away from zero.
  std::string units;
  if (value == 0.0) {
    units = "0";
  } else {
    const Decimal decimal = ToDecimal(value, 15);
    // keep is the number of digits that remain after the point is moved max_decimals places right.
    // 0.005 with "0.00" has exponent −3, so keep is 0; its first digit '5' rounds up to "1", which
    // is then padded to "001", giving 0.01.
    const int keep = decimal.exponent + max_decimals + 1;
    if (keep <= 0) {
      // A negative keep means the value is below half a unit of the last decimal, so it becomes 0.
      units = keep == 0 && decimal.digits[0] >= '5' ? "1" : "0";
    } else if (static_cast<std::size_t>(keep) >= decimal.digits.size()) {
      units = decimal.digits + std::string(keep - decimal.digits.size(), '0');
    } else {
      units = decimal.digits.substr(0, keep);
      if (decimal.digits[keep] >= '5') Increment(units);
    }
  }
  // Left-pads so there is at least one whole digit before the decimals.
  if (units.size() <= static_cast<std::size_t>(max_decimals))
    units.insert(0, max_decimals + 1 - units.size(), '0');
  std::string whole = units.substr(0, units.size() - max_decimals);
  std::string fraction = units.substr(units.size() - max_decimals);
  // A value that rounds to all zeros gets no minus sign, so −0.001 with "0.00" shows "0.00".
  const bool zero = std::all_of(units.begin(), units.end(), [](char c) { return c == '0'; });
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() < static_cast<std::size_t>(min_whole))
    whole.insert(0, min_whole - whole.size(), '0');
  while (fraction.size() > static_cast<std::size_t>(min_decimals) && fraction.back() == '0')
    fraction.pop_back();
  std::string text = std::signbit(value) && !zero ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += DecimalSeparator() + fraction;
  return text;
}

// The digit count becomes a pattern of required decimals: 2 gives "0.00".
std::string FormatFixed(double value, int decimals) {
  std::string pattern = "0";
  if (decimals > 0) pattern += "." + std::string(decimals, '0');
  return FormatNumber(value, pattern);
}

// --- Dates ------------------------------------------------------------------

namespace {

struct DateToken {
  bool is_month_name = false;
  int value = 0;   // the number, or the month 1 to 12
  int digits = 0;  // digits of a number
};

// Lower-cases and drops trailing points so that "Févr." and "févr" compare equal.
QString FoldMonthName(QString name) {
  name = name.toLower();
  while (name.endsWith(QLatin1Char('.'))) name.chop(1);
  return name;
}

// Tries the long and short month names in both their format and standalone forms; returns 0 when
// no name matches.
int MonthFromName(const QLocale& locale, const QString& word) {
  const QString folded = FoldMonthName(word);
  for (int month = 1; month <= 12; ++month) {
    for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
      if (FoldMonthName(locale.monthName(month, format)) == folded ||
          FoldMonthName(locale.standaloneMonthName(month, format)) == folded)
        return month;
    }
  }
  return 0;
}

bool IsDateSeparator(QChar c) {
  // Besides the usual separators, the direction marks that right-to-left locales put into
  // their short dates.
  return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
         c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char('\t') ||
         c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x200E) || c == QChar(0x200F) ||
         c == QChar(0x061C);
}

// A decimal digit of any script: the locale writes dates in its own digits (Persian,
// Arabic, Devanagari ...).
int DigitValue(QChar c) {
  return c.category() == QChar::Number_DecimalDigit ? c.digitValue() : -1;
}

// Splits text into numbers (digits of any script, at most 4 per number) and month names. It fails
// on a word that is not a month, on any other character, on more than three tokens, or on empty
// input.
bool Tokenize(const QLocale& locale, const QString& text, std::vector<DateToken>& tokens) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const QChar c = text[i];
    if (IsDateSeparator(c)) {
      ++i;
    } else if (DigitValue(c) >= 0) {
      DateToken token;
      for (; i < n && DigitValue(text[i]) >= 0; ++i) {
        if (++token.digits > 4) return false;
        token.value = token.value * 10 + DigitValue(text[i]);
      }
      tokens.push_back(token);
    } else if (c.isLetter()) {
      const qsizetype start = i;
      while (i < n && text[i].isLetter()) ++i;
      // Short month names may end in a point ("févr.").
      qsizetype end = i;
      // One point straight after the word belongs to an abbreviated name.
      if (end < n && text[end] == QLatin1Char('.')) ++end;
      const int month = MonthFromName(locale, text.mid(start, end - start));
      if (month == 0) return false;
      tokens.push_back({true, month, 0});
      i = end;
    } else {
      return false;
    }
    if (tokens.size() > 3) return false;
  }
  return !tokens.empty();
}

// Numbers of two digits or fewer get a century: 0 to 29 become 2000 to 2029, and 30 to 99 become
// 1930 to 1999. A number of three or four digits is taken as written, so "095" is 95 and MakeDate
// rejects it.
int FullYear(const DateToken& token) {
  if (token.digits <= 2) return token.value < 30 ? 2000 + token.value : 1900 + token.value;
  return token.value;
}

// Only years 100 to 9999 are accepted, and QDate rejects impossible days such as 30 February.
std::optional<Date> MakeDate(int year, int month, int day) {
  if (year < 100 || year > 9999) return std::nullopt;
  if (!QDate::isValid(year, month, day)) return std::nullopt;
  return Date{year, month, day};
}

// A function-local static; an empty value means the system date is used.
std::optional<Date>& PinnedToday() {
  static std::optional<Date> today;
  return today;
}

}  // namespace

std::optional<Date> TryParseDate(std::string_view text) {
  const QLocale locale = UserLocale();
  std::vector<DateToken> tokens;
  const QString unicode = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!Tokenize(locale, unicode, tokens)) return std::nullopt;
  const auto names = std::count_if(tokens.begin(), tokens.end(),
                                   [](const DateToken& t) { return t.is_month_name; });
  if (names > 1) return std::nullopt;
  const int this_year = Today().year;
  auto is_year = [](const DateToken& t) { return !t.is_month_name && t.digits >= 3; };

  // With a month name, the position of the name decides the order. "12 mars 2024" and "2024 mars
  // 12" put the name in the middle, "mars 12 2024" puts it first, "mars 2024" means 1 March, and
  // "12 mars" takes the current year.
  if (names == 1) {
    if (tokens.size() == 3 && tokens[1].is_month_name) {
      if (is_year(tokens[0])) return MakeDate(tokens[0].value, tokens[1].value, tokens[2].value);
      return MakeDate(FullYear(tokens[2]), tokens[1].value, tokens[0].value);
    }
    if (tokens.size() == 3 && tokens[0].is_month_name)
      return MakeDate(FullYear(tokens[2]), tokens[0].value, tokens[1].value);
    if (tokens.size() == 2) {
      const DateToken& month = tokens[0].is_month_name ? tokens[0] : tokens[1];
      const DateToken& number = tokens[0].is_month_name ? tokens[1] : tokens[0];
      if (is_year(number)) return MakeDate(number.value, month.value, 1);
      return MakeDate(this_year, month.value, number.value);
    }
    return std::nullopt;
  }

  // Numbers only: the order of day, month and year of the locale's short form.
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  qsizetype day_at = format.indexOf(QLatin1Char('d'));
  qsizetype month_at = format.indexOf(QLatin1Char('M'));
  qsizetype year_at = format.indexOf(QLatin1Char('y'));
  // If the short format lacks a day, month or year letter, day-month-year order is assumed.
  if (day_at < 0 || month_at < 0 || year_at < 0) {
    day_at = 0;
    month_at = 1;
    year_at = 2;
  }
  if (tokens.size() == 3) {
    // A leading number of three or more digits forces year-month-day order, whatever the locale.
    if (is_year(tokens[0])) return MakeDate(tokens[0].value, tokens[1].value, tokens[2].value);
    // Rank of each part in the locale's order.
    const int day_rank = (day_at > month_at) + (day_at > year_at);
    const int month_rank = (month_at > day_at) + (month_at > year_at);
    const int year_rank = (year_at > day_at) + (year_at > month_at);
    return MakeDate(FullYear(tokens[year_rank]), tokens[month_rank].value, tokens[day_rank].value);
  }
  if (tokens.size() == 2) {
    if (is_year(tokens[0])) return MakeDate(tokens[0].value, tokens[1].value, 1);
    if (is_year(tokens[1])) return MakeDate(tokens[1].value, tokens[0].value, 1);
    // Two short numbers form a day and a month in the locale's order, in the current year.
    const bool day_first = day_at < month_at;
    return MakeDate(this_year, tokens[day_first ? 1 : 0].value, tokens[day_first ? 0 : 1].value);
  }
  return std::nullopt;
}

Date ParseDate(std::string_view text) {
  if (auto date = TryParseDate(text)) return *date;
  ThrowTypeMismatch();
}

// Returns an empty string for a date that QDate finds invalid.
std::string ShortDateText(const Date& date) {
  const QDate qdate(date.year, date.month, date.day);
  if (!qdate.isValid()) return std::string();
  return UserLocale().toString(qdate, QLocale::ShortFormat).toStdString();
}

Date Today() {
  if (const auto& pinned = PinnedToday()) return *pinned;
  const QDate today = QDate::currentDate();
  return Date{today.year(), today.month(), today.day()};
}

// nullopt unpins, so Today reads the system date again.
void SetToday(std::optional<Date> date) {
  PinnedToday() = date;
}

}  // namespace forms
