// Care of the catalogues: sorting the additional stars, the links between main and additional
// stars, the constellation figures, precession of the display coordinates and the body flags.
#pragma once

#include <cstdint>

namespace noctar {

// Clears the body's four computed-state bits (heliocentric, geocentric, apparent, horizontal).
void InvalidateBodyComputations(int32_t index);

}  // namespace noctar
