// Io, Europa, Ganymede and Callisto around Jupiter's screen point, and Jupiter's central
// meridians.
#pragma once

#include <cstdint>

namespace noctar {

// Computes the body's apparent data; for Jupiter (5) also its central meridians and its four
// moons, placed around the screen point that the object pass has just set.
void ComputeJupiterMoons(int32_t index);

}  // namespace noctar
