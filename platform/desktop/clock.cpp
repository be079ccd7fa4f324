/*
 * Elapsed milliseconds come from a swappable source kept in one static. While that source is empty
 * the steady clock answers, and setElapsedSource returns the source it replaced.
 */
#include "platform/desktop/clock.h"

#include <chrono>

namespace desktop {

namespace {
ElapsedSource& elapsedSource() {
  static ElapsedSource s;
  return s;
}
}  // namespace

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
