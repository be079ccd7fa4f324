// The computer's clock in tests: a fixed instant given in universal time, and the computer's own
// zone (TZ) set for the length of a scope.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/computer_clock.h"

namespace noctar::testsupport {

// The instant of a date and time of universal time.
inline ClockInstant UtInstant(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return std::chrono::system_clock::from_time_t(timegm(&t));
}

// The model's current time as a date and a time of day in universal time.
struct UtDate {
  int32_t day = 0, month = 0, year = 0;
  double hours = 0;
};
inline UtDate CurrentUtDate() {
  UtDate u;
  JulianDayToDate(u.day, u.month, u.year, u.hours, 2);
  return u;
}

// The computer's zone for the length of a scope (the process reads TZ again through tzset).
class ScopedComputerZone {
 public:
  explicit ScopedComputerZone(const char* zone) {
    if (const char* kept = std::getenv("TZ")) kept_ = kept;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedComputerZone() {
    if (kept_)
      setenv("TZ", kept_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedComputerZone(const ScopedComputerZone&) = delete;
  ScopedComputerZone& operator=(const ScopedComputerZone&) = delete;

 private:
  std::optional<std::string> kept_;
};

// The computer's clock stands at an instant for the length of a scope.
class ScopedComputerClock {
 public:
  explicit ScopedComputerClock(ClockInstant instant)
      : kept_(SetComputerClockSource([this] { return now; })), now(instant) {}
  ~ScopedComputerClock() { SetComputerClockSource(std::move(kept_)); }
  ScopedComputerClock(const ScopedComputerClock&) = delete;
  ScopedComputerClock& operator=(const ScopedComputerClock&) = delete;

 private:
  ComputerClockSource kept_;

 public:
  ClockInstant now;  // may be moved on by the test
};

}  // namespace noctar::testsupport
