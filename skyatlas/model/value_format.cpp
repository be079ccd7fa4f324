/*
 * Turns a number into French display text chosen by a value kind, such as distances, angles,
 * hours, dates or places, with units and rounding picked by magnitude. Build dispatches on the
 * kind to small helpers, and FormatValue strips the leading padding that the fixed-width printf
 * formats leave. FormatAngleOnCircle wraps angles to one turn before formatting. DateText briefly
 * overwrites CurrentTime to convert a day number and restores it afterwards. Place reads its
 * longitude from FormatValueLongitude, which the caller sets beforehand and which rounding changes
 * in place.
 */
#include "skyatlas/model/value_format.h"

#include <cmath>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"

namespace noctar {

// The longitude for the next ValuePlace text. Place adds its half-minute rounding to this value,
// so the caller must set it again before each call.
double FormatValueLongitude = 0.0;

namespace {

constexpr double LightYearsPerParsec = 3.2616;
constexpr double KmPerAu = 149597870.0;
constexpr double HalfMinute = 0.008333333333333333;
constexpr double TwelveThousandthHour = 8.333333333333333e-05;

std::string Parsecs(double v, const char* small, const char* mega0, const char* mega1,
                    const char* kilo, const char* whole, const char* mid) {
  // 1e8 is tested before 1e6 so that the largest values print without decimals. For example, 2.5e8
  // gives 250 Mpc.
  if (v < 10) return FormatText(small, v);
  if (v >= 100000000) return FormatText(mega0, v / 1000000);
  if (v >= 1000000) return FormatText(mega1, v / 1000000);
  if (v >= 10000) return FormatText(kilo, v / 1000);
  if (v >= 1000) return FormatText(whole, static_cast<long>(RoundHalfUpToLong(v)));
  return FormatText(mid, v);
}

std::string LightYears(double v) {
  const double y = v * LightYearsPerParsec;
  if (y < 10) return FormatText("%4.2lf année(s)-lumière", y);
  if (y >= 1000000) return FormatText("%6.1lf million(s) d'années-lumière", y / 1000000);
  // Rounds to hundreds. y = 12345 gives 123.45, which rounds to 123 and prints as 12300.
  if (y >= 10000) return FormatText("%6.0lf année(s)-lumière", RoundHalfUpToLong(y * 0.01) * 100.0);
  if (y >= 1000) return FormatText("%4.0lf année(s)-lumière", RoundHalfUpToLong(y * 0.1) * 10.0);
  if (y >= 100) return FormatText("%ld année(s)-lumière", static_cast<long>(RoundHalfUpToLong(y)));
  return FormatText("%4.1lf année(s)-lumière", y);
}

std::string Kilometres(double v) {
  // v is in AU. From a billion km on, the number of decimals shrinks as the billions grow, so the
  // shown digits stay about the same in count.
  const double k = v * KmPerAu;
  if (k >= 1000000000) {
    const double m = k / 1000000000;
    if (m < 10) return FormatText("%6.4lf milliard(s) de km", m);
    if (m < 100) return FormatText("%6.3lf milliard(s) de km", m);
    if (m < 1000) return FormatText("%6.2lf milliard(s) de km", m);
    return FormatText("%20.1lf milliard(s) de km", m);
  }
  if (k >= 1000000) {
    const double m = k / 1000000;
    if (m < 10) return FormatText("%6.4lf million(s) de km", m);
    if (m < 100) return FormatText("%6.3lf million(s) de km", m);
    return FormatText("%6.2lf million(s) de km", m);
  }
  return FormatText("%6.0lf km", static_cast<double>(RoundHalfUpToLong(k)));
}

std::string Arcseconds(double v, bool signs) {
  // Seconds, minutes and degrees of arc each take over at 60 of the smaller unit. Values below 10
  // keep two decimals.
  if (v < 60) {
    if (signs) return FormatText(v < 10 ? "%4.2lf\"" : "%4.1lf\"", v);
    return FormatText(v < 10 ? "%4.2lf seconde(s) d'arc" : "%5.1lf seconde(s) d'arc", v);
  }
  const double m = v / 60;
  if (m < 60) {
    if (signs) return FormatText(m < 10 ? "%4.2lf'" : "%4.1lf'", m);
    return FormatText(m < 10 ? "%4.2lf minute(s) d'arc" : "%5.1lf minute(s) d'arc", m);
  }
  const double d = m / 60;
  if (signs) return FormatText(d < 10 ? "%4.2lf°" : "%5.1lf°", d);
  return FormatText(d < 10 ? "%4.2lf degré(s)" : "%5.1lf degré(s)", d);
}

// Whole and minutes of a signed angle, the sign given separately.
std::string SignedDegreesMinutes(double v, uint16_t round, char plus) {
  // Half a minute (1/120 degree) is added away from zero, so the truncation in
  // SplitWholeAndMinutes rounds to the nearest minute.
  if (round == 1) v += SignOf(v) / 120;
  int32_t whole = 0, minutes = 0;
  SplitWholeAndMinutes(v, whole, minutes);
  // The sign comes from v itself: -0.3 degree has a whole part of 0, and only the separate sign
  // keeps it as -0°18'.
  return FormatText("%c%ld°%02ld'", v < 0 ? '-' : plus, static_cast<long>(std::labs(whole)),
                    static_cast<long>(std::labs(minutes)));
}

std::string Compass(double v, uint16_t round, const char* positive, const char* negative) {
  if (round == 1) v += SignOf(v) / 120;
  int32_t whole = 0, minutes = 0;
  SplitWholeAndMinutes(v, whole, minutes);
  return FormatText("%ld°%02ld' %s", static_cast<long>(std::labs(whole)),
                    static_cast<long>(std::labs(minutes)), v >= 0 ? positive : negative);
}

std::string PlainNumber(double v) {
  const char* word = "";
  if (v > 1000000000) {
    v /= 1000000000;
    word = " milliard(s)";
  } else if (v > 1000000) {
    v /= 1000000;
    word = " million(s)";
  }
  // %lf gives six decimals. Trailing zeros are removed, then a trailing point, so 2.500000 becomes
  // 2.5 and 3.000000 becomes 3. The size checks keep at least one character.
  std::string n = FormatText("%lf", v);
  while (n.size() > 1 && n.back() == '0') n.pop_back();
  if (n.size() > 1 && n.back() == '.') n.pop_back();
  return n + word;
}

std::string DateText(int32_t kind, double value) {
  // JulianDayToDate reads the global time, so the value is loaded into CurrentTime and the saved
  // copy is put back before returning.
  const TimeSettings saved = CurrentTime;
  // Values down to -4710 and below leave the current time in place. Otherwise the number is split
  // as text at five decimals into day number and day fraction.
  if (value > -4710) {
    std::string whole, fraction;
    SplitAtDecimalPoint(FormatText("%13.5lf", value), whole, fraction);
    CurrentTime.julianDay = ParseInteger(whole);
    CurrentTime.dayFraction = fraction.empty() ? 0.0 : ParseNumber(fraction);
  }
  int32_t mode = 3;  // zone time
  const char* suffix = "TL";
  if (kind == ValueDateTimeUniversal) {
    mode = 2;
    suffix = "TU";
  } else if (kind == ValueDateTimeLocalMean) {
    mode = 1;
    suffix = "TMO";
  }
  int32_t day = 0, month = 0, year = 0;
  double hours = 0;
  // Mode 3 gives zone time, 2 universal time and 1 local mean time, each matching the suffix
  // chosen above.
  JulianDayToDate(day, month, year, hours, mode);
  CurrentTime = saved;
  const long d = day, m = month, y = year;
  switch (kind) {
    case ValueDate:
      return FormatText("%2ld.%2ld.%4ld", d, m, y);
    case ValueDatePadded:
      return FormatText("%02ld.%02ld.%4ld", d, m, y);
    default:
      break;
  }
  const double time = DecimalToSexagesimal(hours);
  std::string text = kind == ValueDateTimeZonePadded
                         ? FormatText("%02ld.%02ld.%4ld %05.2lf ", d, m, y, time)
                         : FormatText("%2ld.%2ld.%4ld %5.2lf ", d, m, y, time);
  // The text ends in hh.mm plus a space, so the fourth character from the end is the hours' point.
  // 20.00 becomes 20:00.
  if (text.size() >= 4 && text[text.size() - 4] == '.') text[text.size() - 4] = ':';
  return text + suffix;
}

// The whole.minutes form of an angle's absolute value. Once the half minute of the rounding has
// been added, the minutes are cut to whole minutes: printed with two decimals, the half minute
// would otherwise round up a second time (22°51' would show as 22°52').
double PlaceForm(double angle, bool rounded) {
  if (!rounded) return DecimalToSexagesimalUnrounded(std::fabs(angle));
  int32_t whole = 0, minutes = 0;
  SplitWholeAndMinutes(std::fabs(angle), whole, minutes);
  return whole + minutes / 100.0;
}

std::string Place(uint16_t round, double latitude) {
  if (round == 1) {
    // Both coordinates get half a minute away from zero, and the longitude is changed in the
    // shared variable itself.
    latitude += SignOf(latitude) / 120;
    FormatValueLongitude += SignOf(FormatValueLongitude) / 120;
  }
  const double longitude = FormatValueLongitude;
  std::string text =
      FormatText("%5.2lf'%c %6.2lf'%c", PlaceForm(latitude, round == 1), latitude >= 0 ? 'N' : 'S',
                 PlaceForm(longitude, round == 1), longitude >= 0 ? 'E' : 'O');
  // The decimal points of the two numbers become degree signs (the later one first).
  for (size_t at : {size_t{11}, size_t{2}})
    if (at < text.size() && text[at] == '.') text.replace(at, 1, "°");
  return text;
}

std::string Build(int32_t kind, uint16_t round, double v) {
  switch (kind) {
    case ValueMagnitude:
      return FormatText("%6.2lf", v);
    case ValueMagnitudePhrase:
      return FormatText(". - Magnitude%6.2lf", v);
    case ValueParsecWords:
      return Parsecs(v, "%4.2lf parsec(s)", "%6.0lf mégaparsec(s)", "%6.1lf mégaparsec(s)",
                     "%6.1lf kiloparsec(s)", "%ld parsec(s)", "%6.1lf parsec(s)");
    case ValueParsecShort:
      return Parsecs(v, "%4.2lf pc", "%6.0lf Mpc", "%6.1lf Mpc", "%6.1lf kpc", "%ld pc",
                     "%6.1lf pc");
    case ValueLightYears:
      return LightYears(v);
    case ValueAu:
      // The wide fields only pad; FormatValue removes the leading blanks.
      if (v >= 10000) return FormatText("%20.0lf UA", v);
      if (v >= 1000) return FormatText("%20.1lf UA", v);
      if (v >= 100) return FormatText("%20.2lf UA", v);
      return FormatText("%20.3lf UA", v);
    case ValueAuInKm:
      return Kilometres(v);
    case ValueArcsecWords:
      return Arcseconds(v, false);
    case ValueArcsecSigns:
      return Arcseconds(v, true);
    case ValueDegrees:
      return FormatText("%5.1lf°", v);
    case ValueHoursTenths: {
      double a = std::fabs(v);
      // Adds 1/12000 hour before the minutes are taken, with one decimal, from the unrounded hh.mm
      // form.
      if (round == 1) a += TwelveThousandthHour;
      long h = static_cast<long>(TruncateToWhole(a));
      double minutes = 100.0 * FractionalPart(DecimalToSexagesimalUnrounded(a));
      // Minutes that print as 60.0 belong to the next hour.
      if (std::round(minutes * 10.0) >= 600.0) {
        ++h;
        minutes = 0.0;
      }
      return FormatText(v < 0 ? "-%ldh%04.1lfm" : "%ldh%04.1lfm", h, minutes);
    }
    case ValueHoursMinutes: {
      double a = std::fabs(v);
      if (round == 1) a += HalfMinute;
      int32_t whole = 0, minutes = 0;
      SplitWholeAndMinutes(a, whole, minutes);
      return FormatText(v < 0 ? "-%ldh%02ldm" : "%ldh%02ldm", static_cast<long>(whole),
                        static_cast<long>(minutes));
    }
    case ValueHoursWhole: {
      double a = std::fabs(v);
      if (round == 1) a += 0.5;
      return FormatText(v < 0 ? "-%ldh" : "%ldh", static_cast<long>(TruncateToWhole(a)));
    }
    case ValueHoursAsDegreesMinutes: {
      // Hours times 15 gives degrees, 15 degrees to the hour.
      double d = v * 15;
      if (round == 1) d += SignOf(d) / 120;
      int32_t whole = 0, minutes = 0;
      SplitWholeAndMinutes(d, whole, minutes);
      return FormatText("%ld°%02ld'", static_cast<long>(whole), static_cast<long>(minutes));
    }
    case ValueHoursAsDegrees: {
      double d = v * 15;
      if (round == 1) d += SignOf(d) * 0.5;
      return FormatText("%ld°", static_cast<long>(TruncateToWhole(d)));
    }
    case ValueDegreesMinutesSigned:
      return SignedDegreesMinutes(v, round, '+');
    case ValueDegreesSigned: {
      if (round == 1) v += SignOf(v) * 0.5;
      return FormatText("%c%ld°", v < 0 ? '-' : '+',
                        static_cast<long>(std::fabs(TruncateToWhole(v))));
    }
    case ValueJansky:
      return FormatText("%9.4lf Jansky", v);
    case ValueLatitude:
      return Compass(v, round, "Nord", "Sud");
    case ValueLongitude:
      return Compass(v, round, "Est", "Ouest");
    case ValueAltitude:
      return SignedDegreesMinutes(v, round, ' ');
    case ValueTimeOfDay: {
      if (round == 1) v += HalfMinute;
      int32_t whole = 0, minutes = 0;
      SplitWholeAndMinutes(v, whole, minutes);
      return FormatText("%ldh%02ldm", static_cast<long>(whole), static_cast<long>(minutes));
    }
    case ValuePlainNumber:
      return PlainNumber(v);
    case ValueDate:
    case ValueDatePadded:
    case ValueDateTimeUniversal:
    case ValueDateTimeLocalMean:
    case ValueDateTimeZone:
    case ValueDateTimeZonePadded:
      return DateText(kind, v);
    case ValuePlace:
      return Place(round, v);
    default:
      // Unknown kinds give empty text.
      return {};
  }
}

}  // namespace

std::string FormatValue(int32_t kind, uint16_t round, double value) {
  std::string text = Build(kind, round, value);
  size_t start = 0;
  while (start < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[start]);
    // Drops leading spaces and control bytes. Bytes of 0x80 and above, such as the start of the
    // degree sign, end the scan. "  3.50" becomes "3.50".
    if (c >= 0x80 || c > ' ') break;
    ++start;
  }
  return text.substr(start);
}

std::string FormatAngleOnCircle(int32_t kind, uint16_t round, double value) {
  // Kinds that fall in the enum range from ValueHoursTenths to ValueHoursAsDegrees wrap to 24; all
  // other kinds wrap to 360.
  const bool hours = kind >= ValueHoursTenths && kind <= ValueHoursAsDegrees;
  const double turn = hours ? 24.0 : 360.0;
  const std::string text = FormatValue(kind, round, WrapModulo(value, turn));
  // Whatever the kind's rounding makes of the value, a text that reads as the full turn is 0.
  return text == FormatValue(kind, round, turn) ? FormatValue(kind, round, 0.0) : text;
}

}  // namespace noctar
