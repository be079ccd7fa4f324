#include "simulations/calculators/lifewave/date_text.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "platform/forms/locale.h"

namespace lifewave {

std::optional<forms::Date> ReadDateText(std::string_view text, const forms::Date& today) {
  std::optional<forms::Date> date = forms::TryParseDate(text);
  if (!date) return std::nullopt;
  // The reader gives a two-digit year (or none) a year from 1930 to 2029; a year
  // written out in full stands in the text as it is.
  const int year = date->year;
  if (year >= 1930 && year <= 2029 && text.find(std::to_string(year)) == std::string_view::npos) {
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
