// The program's command line: "left top #n" places the window (twips) and names the
// surface (1 to 10) to show first. Free of controls.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace wavefield1 {

inline constexpr int16_t kDefaultStartSurface = 4;

struct SurfaceCommandLine {
  bool move = false;  // false for an empty command line: the window stays centred
  int32_t left = 0;
  int32_t top = 0;
  // The surface number as read: 4 without a "#" after the second blank, 0 for a "#"
  // with no number behind it.
  int16_t startSurface = kDefaultStartSurface;
  // The number after the "#" did not fit a 16-bit integer.
  bool overflow = false;
};

// plainRead is the run time's plain number reader (leading number, blanks skipped,
// 0 when there is none).
SurfaceCommandLine ParseSurfaceCommandLine(const QString& commandLine,
                                           const std::function<double(const QString&)>& plainRead);

// The surface (1 to 10) that the window shows first: a number outside 1 to 10, or one
// that did not fit, shows the fourth surface.
int ShownStartSurface(const SurfaceCommandLine& parsed);

}  // namespace wavefield1
