// Dates typed by the user: read in the locale's short date form, written back with a
// four-digit year so that the text reads back as the same date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/conversions.h"
#include "simulations/calculators/lifewave/cycle_model.h"

namespace lifewave {

// The date of a text, or nullopt for a text that is no date. A two-digit year takes the
// century that puts it within the last 80 and next 19 years of `today`.
std::optional<forms::Date> ReadDateText(std::string_view text, const forms::Date& today);

// The date in the locale's short form, its year always with four digits.
std::string DateText(const forms::Date& date);

inline CalendarDate ToCalendarDate(const forms::Date& d) {
  return {d.day, d.month, d.year};
}

}  // namespace lifewave
