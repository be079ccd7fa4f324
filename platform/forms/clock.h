// The clock: seconds since midnight (for programs that time runs with it) and a
// monotonic elapsed clock (which survives midnight). Both can be replaced for tests.
#pragma once

namespace forms {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight, with fractions (0 <= t < 86400).
  virtual double secondsSinceMidnight() const = 0;
  // Seconds since an arbitrary start, never decreasing.
  virtual double elapsedSeconds() const = 0;
};

// Seconds since midnight (Timer).
double timer();
// Monotonic seconds.
double elapsed();

// Replaces the clock (nullptr: the system clock again). The clock must outlive its use.
void setClock(const Clock* clock);

}  // namespace forms
