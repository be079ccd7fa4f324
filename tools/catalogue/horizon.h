// The landscape delivered with the catalogue: a horizon of low hills with a few trees, a
// farmstead and a church tower, as 360 altitudes in degrees, one per degree of azimuth
// (counted from the south through the west).
#pragma once

#include <vector>

namespace catalogue {

std::vector<double> HorizonProfile();

}  // namespace catalogue
