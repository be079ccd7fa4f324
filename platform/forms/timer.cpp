#include "platform/forms/timer.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/forms/clock.h"
#include "platform/forms/detail.h"
#include "platform/forms/form.h"
#include "platform/forms/repaint.h"

namespace forms {

namespace {
std::vector<Timer*>& registry() {
  static std::vector<Timer*> timers;
  return timers;
}
bool gVirtualTime = false;
// The shortest real period: the system clock's 64 ticks a second.
constexpr double kSystemTick = 1.0 / 64;
}  // namespace

struct Timer::Impl {
  QTimer qt;
  bool firing = false;
};

Timer::Timer(Container& parent, std::string name, const Props& props)
    : Timer(parent, std::move(name), -1, props) {}

Timer::Timer(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Component(parent.containerForm(), std::move(name), index),
      interval_(props.interval),
      enabled_(props.enabled),
      impl_(new Impl) {
  if (interval_ < 0 || interval_ > 65535)
    throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  impl_->qt.setTimerType(Qt::PreciseTimer);
  impl_->qt.setSingleShot(true);
  QObject::connect(&impl_->qt, &QTimer::timeout, [this] {
    fire();
    // Armed again once the handler is over (unless it restarted the timer itself): a
    // tick that fell due meanwhile comes once, at the next wait or yield.
    if (!impl_->qt.isActive()) arm();
  });
  registry().push_back(this);
  restart();
}

Timer::~Timer() {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  delete impl_;
}

void Timer::setInterval(std::int32_t ms) {
  if (ms < 0 || ms > 65535) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  interval_ = ms;
  restart();
}

void Timer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  restart();
}

double Timer::period() const {
  return std::max(interval_ / 1000.0, kSystemTick);
}

void Timer::restart() {
  dueAt_ = elapsed() + period();
  arm();
}

void Timer::arm() {
  if (!running() || gVirtualTime) {
    impl_->qt.stop();
    return;
  }
  const double left = std::max(0.0, dueAt_ - elapsed());
  impl_->qt.start(static_cast<int>(std::ceil(left * 1000)));
}

void Timer::fire() {
  // A tick never runs inside the same timer's running handler.
  if (!running() || impl_->firing) return;
  const double now = elapsed();
  // Real ticks keep their pace (a 15.625 ms period is not a whole number of
  // milliseconds); a tick that comes a whole period late starts the count afresh.
  const double next = dueAt_ + period();
  dueAt_ = (gVirtualTime || next <= now) ? now + period() : next;
  auto h = onTimer;
  if (!h) return;
  struct Firing {
    bool& flag;
    explicit Firing(bool& f) : flag(f) { flag = true; }
    ~Firing() { flag = false; }
  } firing(impl_->firing);
  h();
}

namespace detail {
bool virtualTime() {
  return gVirtualTime;
}
void setVirtualTime(bool on) {
  gVirtualTime = on;
  for (Timer* t : registry()) {
    // Restart every timer's count in the new time.
    bool e = t->enabled();
    t->setEnabled(!e);
    t->setEnabled(e);
  }
  retimeFrame();
}
std::vector<Timer*> allTimers() {
  return registry();
}
}  // namespace detail

}  // namespace forms
