// A small sky for tests: the state blocks at their start values, the 13 built-in bodies shown,
// the Jupiter moons, empty catalogues with the given capacities, and the time state updated.
#pragma once

#include <cstdint>

namespace noctar::testsupport {

struct SkyCapacities {
  int32_t stars = 0;
  int32_t deepSky = 0;
  int32_t zstars = 0;
  int32_t fileBodies = 1;
};

// Resets every global and builds the small sky; the time is (dayNumber, fraction).
void SetUpSky(int32_t dayNumber = 2446500, double fraction = 0.6252,
              const SkyCapacities& capacities = SkyCapacities{});
// Moves the current time to an instant and updates the sky state (all bodies invalidated).
void SetSkyTime(int32_t dayNumber, double fraction);

}  // namespace noctar::testsupport
