#include "platform/forms/conversions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/forms/locale.h"

namespace forms {
namespace {

bool IsAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Parses a cleaned ASCII number ("-12.5e3"); reports overflow and underflow.
enum class ParseStatus { kOk, kOverflow };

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
    for (; p != last && *p != '.' && *p != 'e' && *p != 'E'; ++p) {
      if (*p != '0' && !found) found = true;
      if (found) ++whole_digits;
    }
    if (found) {
      magnitude = whole_digits - 1;
    } else if (p != last && *p == '.') {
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

// The value's decimal digits rounded to `significant` digits: digits[0] has
// the weight 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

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
  return decimal;
}

QString NonFiniteText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString ShortestText(double value, int significant) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0.0) return QStringLiteral("0");
  Decimal decimal = ToDecimal(value, significant);
  std::string& digits = decimal.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const QString separator = DecimalSeparator();
  QString text;
  if (decimal.negative) text += QLatin1Char('-');
  const int exponent = decimal.exponent;
  if (exponent < -4 || exponent >= significant) {
    text += QLatin1Char(digits[0]);
    if (digits.size() > 1) text += separator + QString::fromLatin1(digits.substr(1));
    text += QLatin1Char('E');
    text += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
    QString power = QString::number(std::abs(exponent));
    if (power.size() < 2) power.prepend(QLatin1Char('0'));
    return text + power;
  }
  if (exponent < 0) {
    text += QLatin1Char('0') + separator + QString(-exponent - 1, QLatin1Char('0')) +
            QString::fromLatin1(digits);
    return text;
  }
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) {
    text += QString::fromLatin1(digits) + QString(int(whole - digits.size()), QLatin1Char('0'));
  } else {
    text += QString::fromLatin1(digits.substr(0, whole)) + separator +
            QString::fromLatin1(digits.substr(whole));
  }
  return text;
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

}  // namespace

ConversionError::ConversionError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number) {}

namespace {
[[noreturn]] void ThrowTypeMismatch() {
  throw ConversionError(kTypeMismatchError, QStringLiteral("Type incompatible"));
}
[[noreturn]] void ThrowOverflow() {
  throw ConversionError(kOverflowError, QStringLiteral("Dépassement de capacité"));
}
}  // namespace

double ReadPlainNumber(QStringView text) {
  std::string cleaned;
  enum { kSign, kWhole, kFraction } state = kSign;
  bool has_digit = false;
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto skip = [&] {
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') ||
                     text[i] == QLatin1Char('\n')))
      ++i;
  };
  for (;; ++i) {
    skip();
    if (i >= n) break;
    const QChar c = text[i];
    if (state == kSign && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
      cleaned += char(c.unicode());
      state = kWhole;
    } else if (IsAsciiDigit(c)) {
      cleaned += char(c.unicode());
      has_digit = true;
      if (state == kSign) state = kWhole;
    } else if (c == QLatin1Char('.') && state != kFraction) {
      cleaned += '.';
      state = kFraction;
    } else {
      break;
    }
  }
  if (!has_digit) return 0.0;
  // An exponent counts only with at least one digit behind the E.
  if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
    std::string exponent = "e";
    qsizetype j = i + 1;
    auto skip_j = [&] {
      while (j < n && (text[j] == QLatin1Char(' ') || text[j] == QLatin1Char('\t') ||
                       text[j] == QLatin1Char('\n')))
        ++j;
    };
    skip_j();
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
      exponent += char(text[j].unicode());
      ++j;
    }
    bool exponent_digit = false;
    for (;; ++j) {
      skip_j();
      if (j >= n || !IsAsciiDigit(text[j])) break;
      exponent += char(text[j].unicode());
      exponent_digit = true;
    }
    if (exponent_digit) cleaned += exponent;
  }
  double value = 0.0;
  ParseCleaned(cleaned, value);
  return value;
}

namespace {

enum class LocaleRead { kOk, kNoNumber, kOverflow };

LocaleRead ReadLocale(QStringView text, double& value) {
  const QString separator = DecimalSeparator();
  qsizetype i = 0;
  qsizetype n = text.size();
  auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  while (i < n && blank(text[i])) ++i;
  while (n > i && blank(text[n - 1])) --n;
  std::string cleaned;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    cleaned += char(text[i].unicode());
    ++i;
  }
  bool has_digit = false;
  for (; i < n && IsAsciiDigit(text[i]); ++i) {
    cleaned += char(text[i].unicode());
    has_digit = true;
  }
  if (!separator.isEmpty() && text.sliced(i).startsWith(separator)) {
    i += separator.size();
    cleaned += '.';
    for (; i < n && IsAsciiDigit(text[i]); ++i) {
      cleaned += char(text[i].unicode());
      has_digit = true;
    }
  }
  if (!has_digit) return LocaleRead::kNoNumber;
  if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
    ++i;
    cleaned += 'e';
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
      cleaned += char(text[i].unicode());
      ++i;
    }
    bool exponent_digit = false;
    for (; i < n && IsAsciiDigit(text[i]); ++i) {
      cleaned += char(text[i].unicode());
      exponent_digit = true;
    }
    if (!exponent_digit) return LocaleRead::kNoNumber;
  }
  if (i != n) return LocaleRead::kNoNumber;
  return ParseCleaned(cleaned, value) == ParseStatus::kOverflow ? LocaleRead::kOverflow
                                                                : LocaleRead::kOk;
}

}  // namespace

std::optional<double> TryReadLocaleNumber(QStringView text) {
  double value = 0.0;
  if (ReadLocale(text, value) != LocaleRead::kOk) return std::nullopt;
  return value;
}

double ReadLocaleNumber(QStringView text) {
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

double Int(double value) {
  return std::floor(value);
}

QString NumberText(double value) {
  return ShortestText(value, 15);
}
QString NumberText(float value) {
  return ShortestText(static_cast<double>(value), 7);
}
QString NumberText(int value) {
  return QString::number(value);
}
QString NumberText(long long value) {
  return QString::number(value);
}

namespace {
template <typename T>
QString WithSignPlace(T value) {
  const QString text = NumberText(value);
  return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}
}  // namespace

QString SignPlaceText(double value) {
  return WithSignPlace(value);
}
QString SignPlaceText(float value) {
  return WithSignPlace(value);
}
QString SignPlaceText(int value) {
  return WithSignPlace(value);
}
QString SignPlaceText(long long value) {
  return WithSignPlace(value);
}

QString FormatNumber(double value, QStringView pattern) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  int min_whole = 0;
  int min_decimals = 0;
  int max_decimals = 0;
  bool after_point = false;
  for (QChar c : pattern) {
    if (c == QLatin1Char('.')) {
      after_point = true;
    } else if (c == QLatin1Char('0')) {
      if (after_point) {
        ++min_decimals;
        ++max_decimals;
      } else {
        ++min_whole;
      }
    } else if (c == QLatin1Char('#') && after_point) {
      ++max_decimals;
    }
  }
  // value * 10^max_decimals as whole decimal digits, halves away from zero.
  std::string units;
  if (value == 0.0) {
    units = "0";
  } else {
    const Decimal decimal = ToDecimal(value, 15);
    const int keep = decimal.exponent + max_decimals + 1;
    if (keep <= 0) {
      units = keep == 0 && decimal.digits[0] >= '5' ? "1" : "0";
    } else if (static_cast<std::size_t>(keep) >= decimal.digits.size()) {
      units = decimal.digits + std::string(keep - decimal.digits.size(), '0');
    } else {
      units = decimal.digits.substr(0, keep);
      if (decimal.digits[keep] >= '5') Increment(units);
    }
  }
  if (units.size() <= static_cast<std::size_t>(max_decimals))
    units.insert(0, max_decimals + 1 - units.size(), '0');
  std::string whole = units.substr(0, units.size() - max_decimals);
  std::string fraction = units.substr(units.size() - max_decimals);
  const bool zero = std::all_of(units.begin(), units.end(), [](char c) { return c == '0'; });
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() < static_cast<std::size_t>(min_whole))
    whole.insert(0, min_whole - whole.size(), '0');
  while (fraction.size() > static_cast<std::size_t>(min_decimals) && fraction.back() == '0')
    fraction.pop_back();
  QString text;
  if (std::signbit(value) && !zero) text += QLatin1Char('-');
  text += QString::fromLatin1(whole);
  if (!fraction.empty()) text += DecimalSeparator() + QString::fromLatin1(fraction);
  return text;
}

QString FormatFixed(double value, int decimals) {
  QString pattern = QStringLiteral("0");
  if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return FormatNumber(value, pattern);
}

// --- Dates ------------------------------------------------------------------

namespace {

struct DateToken {
  bool is_month_name = false;
  int value = 0;   // the number, or the month 1 to 12
  int digits = 0;  // digits of a number
};

QString FoldMonthName(QString name) {
  name = name.toLower();
  while (name.endsWith(QLatin1Char('.'))) name.chop(1);
  return name;
}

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
  return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
         c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char('\t') ||
         c == QChar(0x00A0) || c == QChar(0x202F);
}

bool Tokenize(const QLocale& locale, QStringView text, std::vector<DateToken>& tokens) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const QChar c = text[i];
    if (IsDateSeparator(c)) {
      ++i;
    } else if (IsAsciiDigit(c)) {
      DateToken token;
      for (; i < n && IsAsciiDigit(text[i]); ++i) {
        if (++token.digits > 4) return false;
        token.value = token.value * 10 + (text[i].unicode() - '0');
      }
      tokens.push_back(token);
    } else if (c.isLetter()) {
      const qsizetype start = i;
      while (i < n && text[i].isLetter()) ++i;
      // Short month names may end in a point ("févr.").
      qsizetype end = i;
      if (end < n && text[end] == QLatin1Char('.')) ++end;
      const int month = MonthFromName(locale, text.sliced(start, end - start).toString());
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

int FullYear(const DateToken& token) {
  if (token.digits <= 2) return token.value < 30 ? 2000 + token.value : 1900 + token.value;
  return token.value;
}

std::optional<QDate> MakeDate(int year, int month, int day) {
  if (year < 100 || year > 9999) return std::nullopt;
  if (!QDate::isValid(year, month, day)) return std::nullopt;
  return QDate(year, month, day);
}

}  // namespace

std::optional<QDate> TryParseDate(QStringView text) {
  const QLocale locale = UserLocale();
  std::vector<DateToken> tokens;
  if (!Tokenize(locale, text, tokens)) return std::nullopt;
  const int names = static_cast<int>(std::count_if(
      tokens.begin(), tokens.end(), [](const DateToken& t) { return t.is_month_name; }));
  if (names > 1) return std::nullopt;
  const int this_year = QDate::currentDate().year();
  auto is_year = [](const DateToken& t) { return !t.is_month_name && t.digits >= 3; };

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
  if (day_at < 0 || month_at < 0 || year_at < 0) {
    day_at = 0;
    month_at = 1;
    year_at = 2;
  }
  if (tokens.size() == 3) {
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
    const bool day_first = day_at < month_at;
    return MakeDate(this_year, tokens[day_first ? 1 : 0].value, tokens[day_first ? 0 : 1].value);
  }
  return std::nullopt;
}

QDate ParseDate(QStringView text) {
  if (auto date = TryParseDate(text)) return *date;
  ThrowTypeMismatch();
}

QString ShortDateText(const QDate& date) {
  if (!date.isValid()) return QString();
  return UserLocale().toString(date, QLocale::ShortFormat);
}

}  // namespace forms
