/*
 * Turns the program's command line into a window place and a start surface, rounding each number
 * read to a whole value and holding values that do not fit at the type's range. A line without "#"
 * splits at its first blank into left and top. A line with "#" is walked character by character,
 * and only a "#" after the second blank yields a surface number, which ShownStartSurface then
 * checks against 1 to 10.
 */
#include "simulations/maths/wavefield1/surface_command_line.h"

#include <cmath>
#include <limits>

namespace wavefield1 {

namespace {

// Nearest whole number, halves to the even neighbour, held within the type's range
// (a window edge far off the screen is as good as the largest one).
template <typename Int>
Int RoundClamped(double value, bool* overflow = nullptr) {
  const double r = std::nearbyint(value);
  if (r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max()) {
    return static_cast<Int>(r);
  }
  // A NaN fails both range tests and ends up here too, returned as the maximum.
  if (overflow) *overflow = true;
  return r < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

}  // namespace

SurfaceCommandLine ParseSurfaceCommandLine(const QString& commandLine,
                                           const std::function<double(const QString&)>& plainRead) {
  SurfaceCommandLine result;
  if (commandLine.isEmpty()) return result;
  result.move = true;
  if (!commandLine.contains(u'#')) {
    // Without a blank, blank is 0: left(0) is empty and reads as 0, and the whole line goes to
    // top, so "120" gives left 0 and top 120.
    const qsizetype blank = commandLine.indexOf(u' ') + 1;  // 1-based, 0 for none
    result.left = RoundClamped<int32_t>(plainRead(commandLine.left(blank)));
    result.top = RoundClamped<int32_t>(plainRead(commandLine.right(commandLine.size() - blank)));
    return result;
  }
  QString buffer;
  int state = 0;
  for (const QChar c : commandLine) {
    buffer.append(c);
    // Each buffer keeps its closing blank, which the plain reader skips.
    if (state == 0 && c == u' ') {
      result.left = RoundClamped<int32_t>(plainRead(buffer));
      buffer.clear();
      state = 1;
      continue;
    }
    if (state == 1 && c == u' ') {
      result.top = RoundClamped<int32_t>(plainRead(buffer));
      buffer.clear();
      state = 2;
    }
    // Text between the second blank and the "#" is cleared here; after it every character, a later
    // "#" too, joins the surface number.
    if (state == 2 && c == u'#') {
      buffer.clear();
      state = 3;
    }
  }
  if (state == 3) {
    result.startSurface = RoundClamped<int16_t>(plainRead(buffer), &result.overflow);
  }
  return result;
}

int ShownStartSurface(const SurfaceCommandLine& parsed) {
  if (parsed.overflow || parsed.startSurface < 1 || parsed.startSurface > 10) {
    return kDefaultStartSurface;
  }
  return parsed.startSurface;
}

}  // namespace wavefield1
