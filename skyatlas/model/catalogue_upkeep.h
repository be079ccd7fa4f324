// Care of the catalogues: sorting the additional stars, the links between main and additional
// stars, the constellation figures, precession of the display coordinates and the body flags.
#pragma once

#include <cstdint>

namespace noctar {

// The rigorous precession of equatorial positions from day number `from` to day number `to`.
class Precession {
 public:
  Precession(int32_t from, int32_t to);
  // Right ascension in hours, declination in degrees, in place.
  void Apply(double& raHours, double& dec) const;
  // The same rotation as a matrix acting on unit vectors (x to the equinox, z to the pole).
  void Matrix(double m[3][3]) const;

 private:
  double zeta_, z_, cosTheta_, sinTheta_;
};

// Sorts ZStarTable by catalogue right ascension when it is not in order; the main stars' links
// follow their additional stars.
void SortZStars();
// Rebuilds the links (with marking) when any link is out of range or one-sided.
void CheckStarLinks();
// Rebuilds all links between main and additional stars; with `mark`, unmatched main stars get
// their label shown.
void CrossIdentifyStars(bool mark);
// Clears the figures-valid flag when a figure refers to a missing star.
void CheckConstellationFigures();
// Current coordinates of stars, deep-sky objects and additional stars become the catalogue ones,
// in the chart's coordinate system.
void ResetCurrentCoordinates();
// Precesses the current coordinates to the chart's date or equinox when needed (sky view with
// precession on), in the chart's coordinate system. With precession off it makes sure that they
// are the catalogue coordinates in the chart's system (nothing to do in the usual case).
void PrecessCatalogues();
// The one operation behind both: the current coordinates of the three catalogues become their
// catalogue coordinates, precessed to `targetDay` (NotComputedMark: not precessed) and expressed
// in `system`. Always made from the catalogue coordinates, so it may run any number of times.
void SetCatalogueCoordinates(uint16_t system, int32_t targetDay);
// Forces the next PrecessCatalogues to recompute.
void MarkCataloguesNotPrecessed();
// Whether the current coordinates are in `system`.
bool CataloguesAreIn(uint16_t system);
int32_t CataloguePrecessionTarget();

// Clears the body's four computed-state bits (heliocentric, geocentric, apparent, horizontal).
void InvalidateBodyComputations(int32_t index);
// Keeps the moons-shown bits and the any-body-shown option consistent.
void SyncBodyAndMoonFlags();

}  // namespace noctar
