#include "simulations/calculators/lifewave/date_text.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "platform/forms/locale.h"

namespace lifewave {

namespace {

// The text with the digits of any script (a locale may write Persian or Arabic digits) as
// ASCII digits, so that a year written out in full is found whatever digits it has.
std::string AsciiDigits(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (QChar& c : s)
    if (c.category() == QChar::Number_DecimalDigit) c = QChar(u'0' + c.digitValue());
  return s.toStdString();
}

}  // namespace

std::optional<forms::Date> ReadDateText(std::string_view text, const forms::Date& today) {
  std::optional<forms::Date> date = forms::TryParseDate(text);
  if (!date) return std::nullopt;
  // The reader gives a two-digit year (or none) a year from 1930 to 2029; a year
  // written out in full stands in the text as it is.
  const int year = date->year;
  if (year >= 1930 && year <= 2029 &&
      AsciiDigits(text).find(std::to_string(year)) == std::string::npos) {
    const int expanded = ExpandTwoDigitYear(year % 100, today.year);
    if (expanded != year) {
      if (date->day > MonthLength(date->month, expanded)) return std::nullopt;
      date->year = expanded;
    }
  }
  return date;
}

std::string DateText(const forms::Date& date) {
  const QDate qdate(date.year, date.month, date.day);
  if (!qdate.isValid()) return std::string();
  const QLocale locale = forms::UserLocale();
  QString format = locale.dateFormat(QLocale::ShortFormat);
  // A short form with a two-digit year ("M/d/yy") is widened to four digits.
  static const QRegularExpression kYears(QStringLiteral("y+"));
  format.replace(kYears, QStringLiteral("yyyy"));
  return locale.toString(qdate, format).toStdString();
}

}  // namespace lifewave
