/*
 * Routes timer() and elapsed() through the pointer gClock, which starts on a system clock reading
 * Qt's local time and std::chrono's steady clock; setClock swaps it, and nullptr returns to the
 * system clock.
 */
#include "platform/forms/clock.h"

#include <QTime>
#include <chrono>

namespace forms {

namespace {
class SystemClock : public Clock {
 public:
  double secondsSinceMidnight() const override {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
  }
  double elapsedSeconds() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

const SystemClock gSystemClock;
const Clock* gClock = &gSystemClock;
}  // namespace

double timer() {
  return gClock->secondsSinceMidnight();
}
double elapsed() {
  return gClock->elapsedSeconds();
}
void setClock(const Clock* clock) {
  gClock = clock ? clock : &gSystemClock;
}

}  // namespace forms
