// Dates typed by the user: read in the locale's short date form, written back with a
// four-digit year so that the text reads back as the same date.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

#include "simulations/calculators/lifewave/cycle_model.h"

namespace lifewave {

// The date of a text, or nullopt for a text that is no date. A two-digit year takes the
// century that puts it within the last 80 and next 19 years of `today`.
std::optional<QDate> ReadDateText(QStringView text, const QDate& today);

// The date in the locale's short form, its year always with four digits.
QString DateText(const QDate& date);

inline CalendarDate ToCalendarDate(const QDate& d) {
  return {d.day(), d.month(), d.year()};
}

}  // namespace lifewave
