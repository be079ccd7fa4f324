/*
 * Fills the Later table of routines with lambdas that pass each call on to the model's routines
 * for precession, the coordinate reset, recomputing bodies, a body's chart position and value
 * formatting.
 */
#include "skyatlas/window/model_links.h"

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/later_parts.h"

namespace noctar {

void LinkLandedParts() {
  // Each part installs its routines here as it lands.
  Later.PrecessCatalogues = [] { PrecessCatalogues(); };
  Later.ResetCurrentCoordinates = [] { ResetCurrentCoordinates(); };
  Later.RecomputeAllBodies = [] { RecomputeAllBodies(); };
  // An invalid body index returns false and leaves ra and dec untouched. Otherwise the geocentric
  // place is computed first, so the record read next holds it.
  Later.BodyChartPosition = [](int32_t body, double& ra, double& dec) {
    if (!BodyTable.IsValidIndex(body)) return false;
    ComputeGeocentricPosition(body);
    const BodyRecord& r = BodyTable[static_cast<size_t>(body)];
    ra = r.geoRa;
    dec = r.geoDec;
    return true;
  };
  // The second value reaches FormatValue only through the FormatValueLongitude global. The flags
  // are narrowed to 16 bits.
  Later.FormatValue = [](int32_t kind, double value, double second, int32_t flags) {
    FormatValueLongitude = second;
    return FormatValue(kind, static_cast<uint16_t>(flags), value);
  };
}

}  // namespace noctar
