// Connects the routines of the parts that are built to the window shell's slots.
#pragma once

namespace noctar {

void LinkLandedParts();

}  // namespace noctar
