/*
 * Builds a small sky without reading any file. It resets every global, sets all catalogue
 * equinoxes to day 2451544, allocates the tables, shows the built-in bodies, sets the time and
 * runs a first sky-state update. SetSkyTime later moves the time and forces every body to be
 * recomputed.
 */
#include "skyatlas/model/testing/sky_fixture.h"

#include "skyatlas/model/built_in_bodies.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/time_state.h"

namespace noctar::testsupport {

void SetUpSky(int32_t dayNumber, double fraction, const SkyCapacities& capacities) {
  ResetGlobalState();
  InstallValues = InstallSettings{};
  InstallValues.starEquinox = 2451544;
  InstallValues.deepSkyEquinox = 2451544;
  InstallValues.zstarEquinox = 2451544;
  InstallValues.bodyEquinox = 2451544;
  // One extra star slot, as in InitialiseSkyData.
  StarTable.Allocate(capacities.stars, 1);
  DeepSkyTable.Allocate(capacities.deepSky);
  ZStarTable.Allocate(capacities.zstars);
  ConstellationTable.Allocate(ConstellationCount);
  ConstellationTable.count = ConstellationCount;
  // Room for the built-in bodies plus the requested file bodies.
  BodyTable.Allocate(capacities.fileBodies + BuiltInBodyCount);
  SetUpBuiltInBodies();
  for (int32_t i = 0; i < BuiltInBodyCount; ++i) BodyTable[i].flags |= body_flags::Shown;
  SetStateBlockDefaults();
  CurrentTime.julianDay = dayNumber;
  CurrentTime.dayFraction = fraction;
  ResetMeanElementsMemory();
  ResetSkyStateMemory();
  MarkCataloguesNotPrecessed();
  UpdateSkyState(9);
  CurrentRunState.initialised = 1;
  // Cleared after the update, so a test starts with no recompute flags set.
  Recompute = RecomputeFlags{};
}

void SetSkyTime(int32_t dayNumber, double fraction) {
  CurrentTime.julianDay = dayNumber;
  CurrentTime.dayFraction = fraction;
  UpdateSkyState(1);
  // Each body is invalidated, so positions are recomputed at the new time.
  for (int32_t i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);
}

}  // namespace noctar::testsupport
