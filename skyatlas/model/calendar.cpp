/*
 * Converts between calendar dates and a Julian day number plus a fraction counted from noon
 * (fraction 0 is 12h, 0.5 is midnight). It also moves the shared CurrentTime. DateToJulianDay and
 * JulianDayToDateOf are inverse conversions. All the arithmetic runs in 64 bits through CarryDays,
 * which brings the fraction into [0, 1), and ClampToInt32 then saturates the stored day number.
 * JulianDayToDate, DayOfWeek and AdvanceTime read CurrentTime, and the first two may add
 * ObserverPlace offsets; AdvanceTime writes CurrentTime and then calls UpdateSkyState(1).
 */
#include "skyatlas/model/calendar.h"

#include <cmath>
#include <limits>

#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/time_state.h"

namespace noctar {

namespace {

// Saturates instead of wrapping, so a 64-bit sum past the int32 range becomes the nearest limit.
int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Carries whole days of a fraction into a day number: fraction in [0, 1) afterwards. A few
// single steps keep the arithmetic of the day-by-day carry; far-off values move at once.
void CarryDays(int64_t& dayNumber, double& fraction) {
  // A NaN or infinite fraction is left as it is with the day number unchanged; looping or flooring
  // it would never end or be undefined.
  if (!std::isfinite(fraction)) return;
  for (int i = 0; i < 4 && fraction >= 1.0; ++i) {
    fraction -= 1.0;
    ++dayNumber;
  }
  for (int i = 0; i < 4 && fraction < 0.0; ++i) {
    fraction += 1.0;
    --dayNumber;
  }
  // Example: -10.5 becomes -6.5 after four steps, then floor -7 gives fraction 0.5 and seven more
  // days back.
  if (fraction >= 1.0 || fraction < 0.0) {
    double whole = std::floor(fraction);
    fraction -= whole;
    // A value like -1e-20 floors to -1, and adding 1 rounds to exactly 1.0; it is set to 0,
    // keeping the day already taken off.
    if (fraction >= 1.0) fraction = 0.0;  // rounding of a tiny negative value
    // Limiting whole to ±1e15 keeps the conversion to int64 defined for huge fractions such as
    // 1e300.
    dayNumber += static_cast<int64_t>(std::fmax(std::fmin(whole, 1e15), -1e15));
  }
}

}  // namespace

void CarryWholeDays(int32_t& dayNumber, double& fraction) {
  int64_t n = dayNumber;
  CarryDays(n, fraction);
  dayNumber = ClampToInt32(n);
}

// After 1582 the Gregorian rule applies; up to 1582 every fourth year is leap. Negative years have
// no year zero, so -1, -5, -9 are leap: (3 - (-1)) % 4 == 0. The 64-bit cast keeps 3 - INT32_MIN
// from overflowing.
bool IsLeapYear(int32_t year) {
  if (year > 1582) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (year > 0) return year % 4 == 0;
  return (3 - static_cast<int64_t>(year)) % 4 == 0;
}

int32_t DaysInMonth(int32_t month, int32_t year) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

// Example, 1 January 2000 at 0h: y 1999, m 14, giving 729635 + 499 + 420 + 8 + 1 - 15 + 1720996 =
// 2451544, and fraction 0.5001736.
uint16_t DateToJulianDay(int32_t day, int32_t month, int32_t year, double hours, int32_t& dayNumber,
                         double& fraction, uint16_t report) {
  if (year == 0 && report) ShowErrorMessage(ErrYearZero);
  // Converts to astronomical years: -1 becomes 0.
  int64_t y = year < 0 ? int64_t{year} + 1 : year;
  // March to December become 4 to 13, while January and February become 14 and 15 of the previous
  // year, so the leap day falls at the end of the counted year.
  int64_t m = int64_t{month} + 1;
  if (m <= 3) {
    m = int64_t{month} + 13;
    y -= 1;
  }
  bool gregorian =
      year > 1582 || (year == 1582 && month > 10) || (year == 1582 && month == 10 && day >= 5);
  // Gregorian dates take the century correction y/400 - y/100 (-15 for 1999); Julian dates use the
  // constant -2.
  int64_t b = gregorian ? (y / 400) - (y / 100) : -2;
  int64_t n = 365 * y + static_cast<int64_t>(std::floor(0.25 * static_cast<double>(y) + 0.05)) +
              30 * m + static_cast<int64_t>(0.6 * static_cast<double>(m) + 0.05) + day + b +
              1720996;
  // Hours 12 give 1.0001736, which the carry turns into the next day number with fraction
  // 0.0001736.
  double f = hours / 24.0 + 0.5 + 0.0001736;
  if (f >= 1.0) CarryDays(n, f);
  dayNumber = ClampToInt32(n);
  fraction = f;

  // Year zero was already reported at the top; dayNumber and fraction are written anyway.
  if (year == 0) return 0;
  int code = 0;
  // The order sets which single error is shown: a year of 30000 reports the day-number range, not
  // the year range.
  if (n < MinJulianDay || n > MaxJulianDay) {
    code = ErrJulianDayRange;
  } else if (year < -4713 || year > 22666) {
    code = ErrYearRange;
  } else if (year == 1582 && month == 10 && day >= 5 && day <= 14) {
    code = ErrCalendarGap;
  } else if (day < 1 || month < 1 || month > 12 || !(hours >= 0.0 && hours < 24.0) ||
             day > DaysInMonth(month, year)) {
    code = ErrBadDate;  // also a time that is not a number
  }
  if (code == 0) return 1;
  if (report) ShowErrorMessage(code);
  return 0;
}

void JulianDayToDateOf(int32_t dayNumber, double fraction, int32_t& day, int32_t& month,
                       int32_t& year, double& hours, int32_t mode) {
  int64_t jd = dayNumber;
  double f = fraction;
  // Longitude 15 adds 1/24 day, one hour. Mode 2 adds nothing, and every other mode adds the zone
  // in hours.
  if (mode == 1)
    f += ObserverPlace.longitude / 360.0;
  else if (mode != 2)
    f += ObserverPlace.timeZone / 24.0;
  CarryDays(jd, f);

  int64_t a = 0, c = 0, d = 0, e = 0;
  // At most four rounds: each round moves half a minute back only when the time would read 24.00.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // The fraction counts from noon, so from 0.5 on the civil date is that of the next day number.
    int64_t z = jd + (f >= 0.5 ? 1 : 0);
    // 2299161 is the day number of the first Gregorian day, so earlier days skip the century
    // correction.
    if (z < 2299161) {
      a = z + 1524;
    } else {
      int64_t alpha = (4 * z - 7468865) / 146097;
      a = z + alpha - alpha / 4 + 1525;
    }
    c = (4 * a - 488) / 1461;
    // Reproduces flooring (a - 122.1) / 365.25: an exact quotient at 122 would land one year too
    // high.
    if ((4 * a - 488) % 1461 == 0) c -= 1;
    d = 365 * c + c / 4;
    e = static_cast<int64_t>(static_cast<double>(a - d) / 30.6001);
    hours = WrapHours((f + 0.5) * 24.0);
    // Below 23.99 hours the whole-minutes form cannot reach 24.00: skip the text round.
    if (hours < 23.99 || DecimalToSexagesimal(hours) < 24.0) break;
    // The time would read 24.00 in whole minutes: take the date of half a minute earlier.
    f -= 0.000347;
    // Borrowing a day keeps f non-negative for the next round's date.
    if (f < 0.0) {
      f += 1.0;
      --jd;
    }
  }
  int64_t dd = a - d - 30 * e - static_cast<int64_t>(0.6001 * static_cast<double>(e));
  int64_t mm = e < 14 ? e - 1 : e - 13;
  int64_t yy = mm > 2 ? c - 4716 : c - 4715;
  // Skips year zero: astronomical 0 becomes -1, and -4712 becomes -4713.
  if (yy < 1) yy -= 1;
  day = ClampToInt32(dd);
  month = ClampToInt32(mm);
  year = ClampToInt32(yy);
}

// Reads CurrentTime but never writes it.
void JulianDayToDate(int32_t& day, int32_t& month, int32_t& year, double& hours, int32_t mode) {
  JulianDayToDateOf(CurrentTime.julianDay, CurrentTime.dayFraction, day, month, year, hours, mode);
}

int32_t DayOfWeek(int32_t mode) {
  double f = CurrentTime.dayFraction + 0.5;
  if (mode == 1)
    f += ObserverPlace.longitude / 360.0;
  else if (mode == 3)
    f += ObserverPlace.timeZone / 24.0;
  int64_t n = CurrentTime.julianDay;
  CarryDays(n, f);
  // The double modulo keeps negative day numbers in 0 to 6; remainder 0 is Monday.
  return static_cast<int32_t>(((n % 7) + 7) % 7) + 1;
}

uint16_t IsTimeInRange() {
  return CurrentTime.julianDay >= MinJulianDay && CurrentTime.julianDay <= MaxJulianDay ? 1 : 0;
}

uint16_t AdvanceTime(int32_t days, double fraction) {
  // Summed in 64 bits and clamped, so a jump past the int32 range saturates instead of wrapping.
  int64_t n = int64_t{CurrentTime.julianDay} + days;
  double f = CurrentTime.dayFraction + fraction;
  CarryDays(n, f);
  CurrentTime.julianDay = ClampToInt32(n);
  CurrentTime.dayFraction = f;
  // Runs even when the new time is out of range; only the return value reports it.
  UpdateSkyState(1);
  return IsTimeInRange();
}

}  // namespace noctar
