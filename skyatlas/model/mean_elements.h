// Mean orbital elements of the built-in planets, the Moon's and Sun's mean arguments, the
// obliquity of the ecliptic, the built-in comet's perihelion passage, and the ecliptic
// precession of orbital elements.
#pragma once

#include <cstdint>

#include "skyatlas/model/sky_model.h"

namespace noctar {

// Index -1: the obliquity (record unused, may be null). Planets 1, 2, 4, 5, 6 and the comet 12
// are recomputed only when the date moved 10 days or more since their last update; the Earth
// (3) and the Moon (10) always; other indices keep their elements.
void UpdateMeanElements(int32_t index, BodyRecord* record);
// Forgets the last-update days, so that the next calls compute.
void ResetMeanElementsMemory();

// Carries inclination, node and argument of perihelion from the ecliptic and equinox of day
// `fromDay` to those of day `toDay` into the record's fields of date.
void PrecessOrbitElements(int32_t fromDay, int32_t toDay, BodyRecord& record);

// The step in days with which the solar-system view samples a body's orbit.
int32_t OrbitStepDays(int32_t index);

// The perihelion passage of the built-in comet that serves day number `day`.
void CometEpochFor(int32_t day, int32_t& epochDay, double& epochFraction);

}  // namespace noctar
