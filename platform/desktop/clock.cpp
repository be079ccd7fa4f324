#include "platform/desktop/clock.h"

#include <QDateTime>

namespace desktop {

namespace {
ClockSource& source() {
  static ClockSource s;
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

}  // namespace desktop
