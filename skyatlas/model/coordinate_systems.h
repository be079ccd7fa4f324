// The chart's coordinate systems: equatorial, ecliptic and galactic. In the ecliptic and
// galactic systems the current coordinates of the catalogues hold longitude / 15 and latitude.
#pragma once

#include <cstdint>

namespace noctar {

// The galactic pole and node are given for the equinox of 1950 (day number of B1950.0):
// equatorial coordinates of any other equinox are precessed to it before they turn galactic.
constexpr int32_t GalacticEquinoxDay = 2433282;

// The equinox (day number) of the equatorial coordinates the chart works in: the precession
// target while precession is on, else the star catalogue's equinox.
int32_t ChartEquatorialEquinox();

// The sky seen from the place is the date's: altitudes, azimuths, hour angles and rising take
// coordinates of the date's equinox, whatever the chart's. (Before an installation file gives
// the catalogues' equinox, the chart's is taken as the date's.)
// Right ascension (hours) and declination of the chart's equinox to those of the date's, in
// place (unchanged when the chart's equinox is the date's).
void ChartEquinoxToDate(double& raHours, double& dec);
// The same rotation as a matrix on unit vectors (x to the equinox, z to the pole); the identity
// when the chart's equinox is the date's.
void ChartEquinoxToDateMatrix(double m[3][3]);
// A position in the chart's system (longitude / 15 in the ecliptic and galactic ones) and
// equinox to right ascension and declination of the date's equinox.
void ChartPositionToDate(double first, double second, double& raHours, double& dec);

// Right ascension (hours) and declination of the given equinox to longitude (degrees,
// [0, 360)) and latitude of system 2 or 3; any other system leaves the outputs untouched. The
// ecliptic is the current date's, whatever the equinox.
void EquatorialToChartSystem(double raHours, double dec, uint16_t system, int32_t equinoxDay,
                             double& longitude, double& latitude);
// The same for coordinates of the chart's equinox (ChartEquatorialEquinox).
void EquatorialToChartSystem(double raHours, double dec, uint16_t system, double& longitude,
                             double& latitude);
// Longitude (degrees) and latitude of system 2 or 3 to right ascension (hours) and declination
// of the given equinox; any other system leaves the outputs untouched.
void ChartSystemToEquatorial(double longitude, double latitude, uint16_t system, int32_t equinoxDay,
                             double& raHours, double& dec);
// The same to coordinates of the chart's equinox.
void ChartSystemToEquatorial(double longitude, double latitude, uint16_t system, double& raHours,
                             double& dec);

// The rotation from equatorial coordinates of the given equinox to system 2 or 3 as a matrix on
// unit vectors (the identity for any other system); the same rotation as
// EquatorialToChartSystem.
void ChartSystemMatrix(uint16_t system, int32_t equinoxDay, double m[3][3]);

// Current coordinates of a catalogue (taken as equatorial) into system 2 or 3. These convert
// whatever the records hold: to set the coordinates of a system use SetCatalogueCoordinates
// or ResetCurrentCoordinates (catalogue_upkeep.h), which may run any number of times.
void ConvertStarsToChartSystem(uint16_t system);
void ConvertDeepSkyToChartSystem(uint16_t system);
void ConvertZStarsToChartSystem(uint16_t system);

// Changes the chart's system from `from` to `to`: the catalogues' current coordinates become
// those of the new system (made afresh from the catalogue coordinates, so they are converted
// exactly once), the marked point follows, the bodies are computed afresh in the new system,
// the seven project flags are raised.
void SwitchCoordinateSystem(uint16_t from, uint16_t to);

// The charts drawn against the horizon (the visible sky, the view toward a direction, the
// gnomonic horizon chart) turn right ascension and declination into altitude and azimuth: they
// are drawn in the equatorial system, whatever system a settings file names.
bool IsHorizonChartKind(uint16_t chartKind);
// Switches the chart to the equatorial system when its kind is drawn against the horizon; the
// other kinds keep their system.
void KeepHorizonChartEquatorial();

}  // namespace noctar
