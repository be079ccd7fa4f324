#include "platform/forms/timer.h"

#include <QTimer>
#include <algorithm>

#include "platform/forms/clock.h"
#include "platform/forms/detail.h"
#include "platform/forms/form.h"

namespace forms {

namespace {
std::vector<Timer*>& registry() {
  static std::vector<Timer*> timers;
  return timers;
}
bool gVirtualTime = false;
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
  QObject::connect(&impl_->qt, &QTimer::timeout, [this] { fire(); });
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

void Timer::restart() {
  dueAt_ = elapsed() + interval_ / 1000.0;
  if (running() && !gVirtualTime)
    impl_->qt.start(interval_);
  else
    impl_->qt.stop();
}

void Timer::fire() {
  // A tick never runs inside the same timer's running handler.
  if (!running() || impl_->firing) return;
  dueAt_ = elapsed() + interval_ / 1000.0;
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
}
std::vector<Timer*> allTimers() {
  return registry();
}
}  // namespace detail

}  // namespace forms
