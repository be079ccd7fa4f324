/*
 * Checks FormatValue and FormatAngleOnCircle against the exact French texts they should give.
 * Table-driven cases pair a kind, a value and the rounding flag with one expected string. Other
 * tests cover four areas: angles on a circle wrapping, angles with ends not wrapping, the place
 * kind, and the date kinds. The place kind reads and, when rounding, changes the global
 * FormatValueLongitude. The date kinds depend on CurrentTime and ObserverPlace. Those globals are
 * set in each test before the call, because the formatter reads them at call time.
 */
#include "skyatlas/model/value_format.h"

#include <gtest/gtest.h>

#include "skyatlas/model/sky_model.h"

namespace noctar {
namespace {

TEST(FormatValue, TableOfKinds) {
  struct Case {
    int32_t kind;
    double value;
    uint16_t round;
    const char* expected;
  };
  // More traced cases. Kind 34 gives 1.5 h times 15 = 22.5°, shown as 22°30'; kind 35 with
  // rounding shows that as 23°. Kind 51 gives 0.85 times 60 = 51'. Kind 1's "%6.2lf" would give "
  // 3.46", but the leading blanks are skipped. In kind 2 the blanks follow the prefix, so they
  // stay.
  const Case cases[] = {
      {11, 5, 0, "5.00 parsec(s)"},
      {11, 2500, 0, "2500 parsec(s)"},
      {11, 25000, 0, "25.0 kiloparsec(s)"},
      {11, 2.5e8, 0, "250 mégaparsec(s)"},
      {11, 2.5e6, 0, "2.5 mégaparsec(s)"},
      {11, 500, 0, "500.0 parsec(s)"},
      {12, 25000, 0, "25.0 kpc"},
      {13, 1.3, 0, "4.24 année(s)-lumière"},
      {13, 200, 0, "652 année(s)-lumière"},
      {13, 5000, 0, "16300 année(s)-lumière"},
      {13, 500, 0, "1630 année(s)-lumière"},
      {13, 1e6, 0, "3.3 million(s) d'années-lumière"},
      {14, 5.2, 0, "5.200 UA"},
      {14, 12345, 0, "12345 UA"},
      {15, 1.0, 0, "149.60 million(s) de km"},
      {15, 0.002, 0, "299196 km"},
      {15, 30, 0, "4.4879 milliard(s) de km"},
      {21, 30, 0, "30.0 seconde(s) d'arc"},
      {21, 90, 0, "1.50 minute(s) d'arc"},
      {21, 7200, 0, "2.00 degré(s)"},
      {22, 5, 0, "5.00\""},
      {22, 900, 0, "15.0'"},
      {23, 12.34, 0, "12.3°"},
      {31, 1.5, 0, "1h30.0m"},
      {31, -1.5, 0, "-1h30.0m"},
      {31, 3.9995, 1, "4h00.0m"},   // 59.97 minutes shown as the next hour, not "3h60.0m"
      {31, 3.99917, 0, "4h00.0m"},  // 59.95 minutes rounds up too
      {31, -0.99999, 0, "-1h00.0m"},
      {31, 3.99900, 0, "3h59.9m"},
      {32, -1.5, 0, "-1h30m"},
      {32, 1.9999, 1, "2h00m"},
      {33, 1.6, 1, "2h"},
      {34, 1.5, 0, "22°30'"},
      {35, 1.5, 1, "23°"},
      {36, -0.5, 0, "-0°30'"},
      {36, 12.25, 0, "+12°15'"},
      {37, -12.7, 1, "-13°"},
      {41, 1.5, 0, "1.5000 Jansky"},
      {51, -22.85, 0, "22°51' Sud"},
      {52, 15.05, 0, "15°03' Est"},
      {52, -2.35, 0, "2°21' Ouest"},
      {53, 12.25, 0, "12°15'"},  // the blank sign is skipped as a leading blank
      {53, -5, 0, "-5°00'"},
      {61, 13.999, 1, "14h00m"},
      {71, 2500000, 0, "2.5 million(s)"},
      {71, 12, 0, "12"},
      {71, 3e9, 0, "3 milliard(s)"},
      {1, 3.456, 0, "3.46"},
      {2, 3.456, 0, ". - Magnitude  3.46"},
  };
  // The message names the kind and value because the table rows carry no name of their own.
  for (const Case& c : cases)
    EXPECT_EQ(FormatValue(c.kind, c.round, c.value), c.expected)
        << "kind " << c.kind << " value " << c.value;
}

// Azimuths, right ascensions and longitudes lie on a circle: what rounds up to the full turn is
// 0, and a value outside one turn is taken modulo the turn.
TEST(FormatValue, AnglesOnACircleShowAFullTurnAsZero) {
  struct Case {
    int32_t kind;
    double value;
    uint16_t round;
    const char* expected;
  };
  // Traced wraps. 359.99° is 359°59.4', which rounds to 59' and stays below the full turn. -90.5 +
  // 360 = 269.5, shown as 269°30'. 725.5 - 720 = 5.5, shown as 5°30'. For kind 34, 23.99 h times
  // 15 = 359.85°, which is 359°51'. For kind 23, "%5.1lf" turns 359.96 into 360.0, so it shows
  // 0.0, while 359.94 stays 359.9.
  const Case cases[] = {
      {53, 359.9999, 1, "0°00'"},   {53, 359.992, 1, "0°00'"},  // 359°59.52'
      {53, 359.99, 1, "359°59'"},                               // 359°59.4'
      {53, -0.00001, 1, "0°00'"},   {53, 0, 1, "0°00'"},          {53, 360, 1, "0°00'"},
      {53, 180, 1, "180°00'"},      {53, -90.5, 1, "269°30'"},    {53, 725.5, 1, "5°30'"},
      {31, 23.99999, 1, "0h00.0m"}, {31, 23.99999, 0, "0h00.0m"}, {31, 23.99, 1, "23h59.4m"},
      {31, -0.00001, 1, "0h00.0m"}, {31, 0, 1, "0h00.0m"},        {31, 24.5, 1, "0h30.0m"},
      {34, 23.99999, 1, "0°00'"},  // hours shown in degrees: 359°59.99'
      {34, 23.99, 1, "359°51'"},    {34, -0.00001, 1, "0°00'"},   {23, 359.96, 1, "0.0°"},
      {23, 359.94, 1, "359.9°"},
  };
  // These cases go through FormatAngleOnCircle; FormatValue alone would show the full-turn texts.
  for (const Case& c : cases)
    EXPECT_EQ(FormatAngleOnCircle(c.kind, c.round, c.value), c.expected)
        << "kind " << c.kind << " value " << c.value;
}

// Declinations, altitudes and latitudes end at 90 degrees, sizes and distances have no end:
// they keep the value they round to.
TEST(FormatValue, AnglesWithEndsDoNotWrap) {
  // With rounding, 89.9999 becomes 90°00' and is kept at 90, not wrapped or clamped below it.
  EXPECT_EQ(FormatValue(ValueAltitude, 1, 89.9999), "90°00'");
  EXPECT_EQ(FormatValue(ValueDegreesMinutesSigned, 1, 89.9999), "+90°00'");
  EXPECT_EQ(FormatValue(ValueDegreesMinutesSigned, 1, -89.9999), "-90°00'");
  EXPECT_EQ(FormatValue(ValueLatitude, 1, -89.9999), "90°00' Sud");
  EXPECT_EQ(FormatValue(ValueLongitude, 1, -179.9999), "180°00' Ouest");
  // 359.99 times 3600 arcseconds reaches 360.0 degrees, and FormatValue shows it that way because
  // only FormatAngleOnCircle wraps.
  EXPECT_EQ(FormatValue(ValueArcsecWords, 0, 359.99 * 3600), "360.0 degré(s)");
}

TEST(FormatValue, PlaceUsesTheSecondOperand) {
  // Kind 107 takes its longitude from this global, so the global must be set before each call.
  FormatValueLongitude = -2.35;
  // 0.85° gives 51' and 0.35° gives 21'; a negative longitude is shown with "O" and a blank
  // padding that keeps the columns aligned.
  EXPECT_EQ(FormatValue(107, 0, 48.85), "48°51'N   2°21'O");
  FormatValueLongitude = 2.0;
  // With rounding, 1/120 degree (half an arcminute) is added to the global in place. A later call
  // therefore reads the shifted longitude.
  FormatValue(107, 1, 48.85);
  EXPECT_DOUBLE_EQ(FormatValueLongitude, 2.0 + 1.0 / 120);
}

// With the rounding flag the place is shown to the nearest whole minute, as the window title
// shows it: the start-up place 22°51' S, 15°03' E stays 22°51' and 15°03'.
TEST(FormatValue, PlaceRoundsToTheNearestMinute) {
  struct Case {
    double latitude, longitude;
    const char* expected;
  };
  for (const Case& c :
       {Case{-22.85, 15.05, "22°51'S  15°03'E"}, Case{48.85, -2.35, "48°51'N   2°21'O"},
        Case{10 + 50.6 / 60, -(120 + 0.4 / 60), "10°51'N 120°00'O"},
        Case{-(10 + 50.4 / 60), 179 + 59.6 / 60, "10°50'S 180°00'E"},
        Case{0.0, 0.0, "0°00'N   0°00'E"}}) {
    // The longitude is set again for each case because rounding in the previous call changed it.
    FormatValueLongitude = c.longitude;
    EXPECT_EQ(FormatValue(107, 1, c.latitude), c.expected) << c.latitude << " " << c.longitude;
  }
}

TEST(FormatValue, DatesKeepTheCurrentTime) {
  CurrentTime = TimeSettings::Defaults();
  ObserverPlace = PlaceSettings::Defaults();
  // Zone 0 makes zone time equal to universal time, so the TL and TU texts share the same clock.
  ObserverPlace.timeZone = 0;
  CurrentTime.julianDay = 2451545;  // 1 January 2000, noon UT
  CurrentTime.dayFraction = 0.25;   // 18:00 UT
  const TimeSettings before = CurrentTime;
  // A Julian day with no fraction is noon, hence 12:00 TU.
  EXPECT_EQ(FormatValue(103, 0, 2451545.0), "1. 1.2000 12:00 TU");
  EXPECT_EQ(FormatValue(102, 0, 2451545.0), "01.01.2000");
  // For -4711, kinds 101 and 106 are expected to show the date held in CurrentTime. Kind 106 also
  // shows the time, 18:00, taken from the quarter-day fraction.
  EXPECT_EQ(FormatValue(101, 0, -4711), "1. 1.2000");
  EXPECT_EQ(FormatValue(106, 0, -4711), "01.01.2000 18:00 TL");
  // Compared after all four calls: formatting a date must leave CurrentTime's day and fraction as
  // they were.
  const int32_t day = CurrentTime.julianDay, dayBefore = before.julianDay;
  const double fraction = CurrentTime.dayFraction, fractionBefore = before.dayFraction;
  EXPECT_EQ(day, dayBefore);
  EXPECT_EQ(fraction, fractionBefore);
}

TEST(FormatValue, EachCallStandsAlone) {
  // Both results are kept and joined afterwards, so a later call must not change an earlier
  // returned text.
  const std::string a = FormatValue(1, 0, 1.0);
  const std::string b = FormatValue(1, 0, 2.0);
  EXPECT_EQ(a + " " + b, "1.00 2.00");
  // A kind missing from the table gives an empty text, not an error.
  EXPECT_EQ(FormatValue(999, 0, 1.0), "");
}

}  // namespace
}  // namespace noctar
