#include "platform/desktop/clock.h"

#include <QDateTime>
#include <chrono>

namespace desktop {

namespace {
ClockSource& source() {
  static ClockSource s;
  return s;
}
ElapsedSource& elapsedSource() {
  static ElapsedSource s;
  return s;
}
}  // namespace

LocalTime localNow() {
  if (source()) return source()();
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return {d.year(),   d.month(),  d.day(),  t.hour(),
          t.minute(), t.second(), t.msec(), d.dayOfWeek() % 7};
}

ClockSource setClockSource(ClockSource s) {
  return std::exchange(source(), std::move(s));
}

std::int64_t elapsedMilliseconds() {
  if (elapsedSource()) return elapsedSource()();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ElapsedSource setElapsedSource(ElapsedSource s) {
  return std::exchange(elapsedSource(), std::move(s));
}

}  // namespace desktop
