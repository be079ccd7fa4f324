/*
 * Reads the computer's clock as universal time and turns it into the model's day number and
 * fraction. The source is replaceable, and SetTimeToComputerClock chains reading, calendar
 * conversion and assignment to CurrentTime.
 */
#include "skyatlas/model/computer_clock.h"

#include <ctime>
#include <utility>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/sky_model.h"

namespace noctar {

namespace {

// Function-local static, empty by default, which means the system clock.
ComputerClockSource& Source() {
  static ComputerClockSource source;
  return source;
}

}  // namespace

ComputerClockSource SetComputerClockSource(ComputerClockSource source) {
  return std::exchange(Source(), std::move(source));
}

ComputerClockReading ReadComputerClock() {
  const ClockInstant now = Source() ? Source()() : std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm ut{};
  // gmtime_r fills ut in UTC; tm counts years from 1900 and months from 0, hence the offsets
  // below.
  gmtime_r(&seconds, &ut);
  ComputerClockReading r;
  r.year = ut.tm_year + 1900;
  r.month = ut.tm_mon + 1;
  r.day = ut.tm_mday;
  r.hour = ut.tm_hour;
  r.minute = ut.tm_min;
  r.second = ut.tm_sec;
  return r;
}

uint16_t ComputerClockToJulianDay(const ComputerClockReading& reading, int32_t& dayNumber,
                                  double& fraction, uint16_t report) {
  // Seconds are dropped: 13:45:50 becomes hour 13.75.
  return DateToJulianDay(reading.day, reading.month, reading.year,
                         reading.hour + reading.minute / 60.0, dayNumber, fraction, report);
}

uint16_t SetTimeToComputerClock(uint16_t report) {
  int32_t day = 0;
  double fraction = 0;
  // On refusal CurrentTime stays untouched; day and fraction are written only after success.
  if (!ComputerClockToJulianDay(ReadComputerClock(), day, fraction, report)) return 0;
  CurrentTime.julianDay = day;
  CurrentTime.dayFraction = fraction;
  return 1;
}

}  // namespace noctar
