// The French display text of one number: magnitudes, distances, angles, times, places and
// dates, with the unit chosen by size. Every text that shows a number goes through here.
#pragma once

#include <cstdint>
#include <string>

namespace noctar {

enum ValueKind : int32_t {
  ValueMagnitude = 1,        // "%6.2lf"
  ValueMagnitudePhrase = 2,  // ". - Magnitude%6.2lf"
  ValueParsecWords = 11,     // parsecs
  ValueParsecShort = 12,     // pc, kpc, Mpc
  ValueLightYears = 13,      // parsecs shown in light years
  ValueAu = 14,              // astronomical units
  ValueAuInKm = 15,          // astronomical units shown in km
  ValueArcsecWords = 21,     // arcseconds in words
  ValueArcsecSigns = 22,     // arcseconds with " ' and degree signs
  ValueDegrees = 23,         // "%5.1lf°"
  ValueHoursTenths = 31,     // 1h30.0m
  ValueHoursMinutes = 32,    // 1h30m
  ValueHoursWhole = 33,      // 1h
  ValueHoursAsDegreesMinutes = 34,
  ValueHoursAsDegrees = 35,
  ValueDegreesMinutesSigned = 36,
  ValueDegreesSigned = 37,
  ValueJansky = 41,
  ValueLatitude = 51,
  ValueLongitude = 52,
  ValueAltitude = 53,
  ValueTimeOfDay = 61,
  ValuePlainNumber = 71,
  ValueDate = 101,        // zone time, " 5. 3.1986"
  ValueDatePadded = 102,  // "05.03.1986"
  ValueDateTimeUniversal = 103,
  ValueDateTimeLocalMean = 104,
  ValueDateTimeZone = 105,
  ValueDateTimeZonePadded = 106,
  ValuePlace = 107,  // latitude, with the longitude in FormatValueLongitude
};

// The longitude (degrees, east positive) for kind 107, set by the caller just before. With
// rounding the rounding is added to it in place.
extern double FormatValueLongitude;

// The text of value in the given kind; round 1 adds the kind's rounding amount first. Leading
// blanks and control characters are skipped. A kind outside the table gives an empty text.
std::string FormatValue(int32_t kind, uint16_t round, double value);

// The text of an angle on a circle: an azimuth, a right ascension, a longitude on the sky or on a
// planet. The value is taken modulo a full turn (24 hours for the kinds 31 to 35, 360 degrees for
// the others), and a value that the kind rounds up to the full turn is shown as 0: 359°59.8' is
// "0°00'" and 23h59.99m "0h00.0m", never "360°00'" or "24h00.0m". Declinations, altitudes and
// latitudes end at 90° and are shown with FormatValue.
std::string FormatAngleOnCircle(int32_t kind, uint16_t round, double value);

}  // namespace noctar
