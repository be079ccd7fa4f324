// Test helpers: catalogue records filled in by hand.
#pragma once

#include <cstddef>
#include <cstdint>

#include "skyatlas/model/sky_model.h"

namespace noctar::testsupport {

// The constellation's French and Latin names, genitive and abbreviation.
inline void SetConstellationNames(int32_t i, const char* name, const char* latin,
                                  const char* genitive, const char* abbreviation) {
  ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
  SetField(c.name, name);
  SetField(c.latinName, latin);
  SetField(c.genitive, genitive);
  SetField(c.abbreviation, abbreviation);
}

}  // namespace noctar::testsupport
