// The local clock of the computer and the monotonic elapsed clock; tests put their own sources in.
#pragma once

#include <cstdint>
#include <functional>

namespace desktop {

struct LocalTime {
  int year = 2000;  // in full
  int month = 1;    // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 6;  // 0 Sunday to 6 Saturday
};

LocalTime localNow();
using ClockSource = std::function<LocalTime()>;
// Replaces the clock (an empty source restores the real one); returns the previous source.
ClockSource setClockSource(ClockSource source);

// Milliseconds of the monotonic clock: only differences mean something.
std::int64_t elapsedMilliseconds();
using ElapsedSource = std::function<std::int64_t()>;
// Replaces the elapsed clock (an empty source restores the real one); returns the previous one.
ElapsedSource setElapsedSource(ElapsedSource source);

}  // namespace desktop
