// The time axes under the plots of the time-driven programs: a black strip in
// which each tick is the capital "I" printed 120 twips left of the tick's x and
// 75 twips above the strip (so that only its lower part shows), with its number
// 100 twips down, centred on the same shifted x by its text width.
#pragma once

#include <cstdint>

#include "platform/forms/canvas.h"

namespace frame {

inline constexpr double kTickShiftX = 120;
inline constexpr double kTickTop = -75;
inline constexpr double kTickNumberTop = 100;

// Prints one tick with its number. lineEnd: the "I" and the number end their
// lines, as a print that is not kept on the same line.
void PrintTimeTick(forms::Canvas& strip, double x, std::int32_t number, bool lineEnd = false);

}  // namespace frame
