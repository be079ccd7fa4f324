#include "simulations/calculators/lifewave/date_text.h"

#include <QRegularExpression>

#include "platform/forms/conversions.h"
#include "platform/forms/locale.h"

namespace lifewave {

std::optional<QDate> ReadDateText(QStringView text, const QDate& today) {
  std::optional<QDate> date = forms::TryParseDate(text);
  if (!date) return std::nullopt;
  // The reader gives a two-digit year (or none) a year from 1930 to 2029; a year
  // written out in full stands in the text as it is.
  const int year = date->year();
  if (year >= 1930 && year <= 2029 && !text.contains(QString::number(year))) {
    const int expanded = ExpandTwoDigitYear(year % 100, today.year());
    if (expanded != year) {
      const QDate moved(expanded, date->month(), date->day());
      if (!moved.isValid()) return std::nullopt;
      date = moved;
    }
  }
  return date;
}

QString DateText(const QDate& date) {
  if (!date.isValid()) return QString();
  const QLocale locale = forms::UserLocale();
  QString format = locale.dateFormat(QLocale::ShortFormat);
  // A short form with a two-digit year ("M/d/yy") is widened to four digits.
  static const QRegularExpression kYears(QStringLiteral("y+"));
  format.replace(kYears, QStringLiteral("yyyy"));
  return locale.toString(date, format);
}

}  // namespace lifewave
