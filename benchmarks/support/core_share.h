// The share of a core the process uses over a stretch of real time: its processor time
// (every thread, user and system) over the time the clock on the wall moved.
#pragma once

#include <ctime>

namespace bench {

class CoreShare {
 public:
  CoreShare() { restart(); }
  // Starts a new stretch.
  void restart() {
    cpu0_ = seconds(CLOCK_PROCESS_CPUTIME_ID);
    wall0_ = seconds(CLOCK_MONOTONIC);
  }
  double cpuSeconds() const { return seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0_; }
  double wallSeconds() const { return seconds(CLOCK_MONOTONIC) - wall0_; }
  double percent() const { return 100 * cpuSeconds() / wallSeconds(); }

 private:
  static double seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
  }
  double cpu0_ = 0, wall0_ = 0;
};

}  // namespace bench
