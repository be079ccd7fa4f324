// Timer: raises onTimer every `interval` milliseconds while enabled and the interval is
// above 0; the system clock ticks 64 times a second, so an interval below 15.625 ms ticks
// every 15.625 ms. Setting the interval (or enabling) restarts the count. Ticks come only while
// the program waits for events or yields (doEvents), and never queue: a tick that
// falls due while a handler runs comes once, when the program next yields or waits.
#pragma once

#include <cstdint>

#include "platform/forms/control.h"

namespace forms {

class Container;

class Timer : public Component {
 public:
  struct Props {
    std::int32_t interval = 0;  // milliseconds, 0 to 65535
    bool enabled = true;
  };

  Timer(Container& parent, std::string name, const Props& props);
  Timer(Container& parent, std::string name, std::int16_t index, const Props& props);
  ~Timer() override;

  std::int32_t interval() const { return interval_; }
  // Throws Error(kErrInvalidProperty) outside 0..65535.
  void setInterval(std::int32_t ms);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  ClickHandler onTimer;

  // The run time's own: whether it runs, when the next tick is due (elapsed clock, s).
  bool running() const { return enabled_ && interval_ > 0; }
  // The time between two ticks (s): the interval, but never below the system tick.
  double period() const;
  double dueAt() const { return dueAt_; }
  void fire();

 private:
  void restart();
  void arm();
  std::int32_t interval_;
  bool enabled_;
  double dueAt_ = 0;
  struct Impl;
  Impl* impl_;
};

}  // namespace forms
