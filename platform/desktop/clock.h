// The local clock of the computer; tests put their own source in.
#pragma once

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

}  // namespace desktop
