/*
 * Tests the calendar conversions against a table of known dates, two published day-number formulae
 * and a round trip over every day number from MinJulianDay to MaxJulianDay. The fixture resets
 * global state before each test, so ObserverPlace and CurrentTime set by one test do not leak into
 * the next. Error boxes are captured by a RecordingHost created inside each test, and their text
 * is compared with ErrorMessageText. JulianDayToDate, DayOfWeek and AdvanceTime are driven by
 * writing CurrentTime and ObserverPlace directly.
 */
#include "skyatlas/model/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "skyatlas/model/messages.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/time_state.h"

namespace noctar {
namespace {

using testsupport::RecordingHost;

// Published day-number formulae (astronomical years, integer division toward zero).
int64_t GregorianDayNumber(int64_t y, int64_t m, int64_t d) {
  // Gives the day number of the date's noon. For 2000-01-01: 2483334 + 336 - 51 + 1 - 32075 =
  // 2451545, one more than the 2451544 that DateToJulianDay gives for that midnight.
  return (1461 * (y + 4800 + (m - 14) / 12)) / 4 + (367 * (m - 2 - 12 * ((m - 14) / 12))) / 12 -
         (3 * ((y + 4900 + (m - 14) / 12) / 100)) / 4 + d - 32075;
}
int64_t JulianCalendarDayNumber(int64_t y, int64_t m, int64_t d) {
  return 367 * y - (7 * (y + 5001 + (m - 9) / 7)) / 4 + (275 * m) / 9 + d + 1729777;
}
// Historical year to astronomical year: -1 becomes 0.
int64_t Astronomical(int32_t year) {
  return year < 0 ? year + 1 : year;
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    ResetSkyStateMemory();
  }
};

TEST_F(CalendarTest, DateToJulianDayTable) {
  struct Case {
    int32_t day, month, year;
    double hours;
    int32_t dayNumber;
    double fraction;
    uint16_t valid;
    int error;  // 0 none
  };
  // A dayNumber of 0 means the day number is not checked, except in the -4713 row, where 0 is the
  // real result.
  const Case cases[] = {
      {1, 1, 2000, 0.0, 2451544, 0.5001736, 1, 0},
      {1, 1, 2000, 12.0, 2451545, 0.0001736, 1, 0},
      {4, 10, 1582, 0.0, 2299159, 0.5001736, 1, 0},
      {15, 10, 1582, 0.0, 2299160, 0.5001736, 1, 0},
      {10, 10, 1582, 0.0, 0, 0, 0, ErrCalendarGap},
      {1, 1, -4713, 12.0, 0, 0.0001736, 0, ErrJulianDayRange},
      {29, 2, 1900, 0.0, 0, 0, 0, ErrBadDate},
      {29, 2, 2000, 0.0, 0, 0, 1, 0},
      {29, 2, 1500, 0.0, 0, 0, 1, 0},
      {29, 2, -1, 0.0, 0, 0, 1, 0},
      {29, 2, -2, 0.0, 0, 0, 0, ErrBadDate},
      {1, 1, 2000, 24.0, 0, 0, 0, ErrBadDate},
      {1, 1, 2000, 23.99, 0, 0, 1, 0},
      {1, 1, 2000, -0.5, 0, 0, 0, ErrBadDate},
      {31, 4, 2000, 0.0, 0, 0, 0, ErrBadDate},
      {1, 13, 2000, 0.0, 0, 0, 0, ErrBadDate},
      {0, 1, 2000, 0.0, 0, 0, 0, ErrBadDate},
      {1, 1, 30000, 0.0, 0, 0, 0, ErrJulianDayRange},  // checked before the year range
  };
  for (const Case& c : cases) {
    RecordingHost host;
    int32_t n = -1;
    double f = -1;
    // The report flag is set so that each invalid row must show exactly one box.
    uint16_t valid = DateToJulianDay(c.day, c.month, c.year, c.hours, n, f, 1);
    SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
    EXPECT_EQ(valid, c.valid);
    // Rows with an expected day number are checked, and so is the -4713 row, whose computed day
    // number 0 lies below MinJulianDay and fails.
    if (c.dayNumber != 0 || c.error == ErrJulianDayRange) {
      if (c.dayNumber != 0 || c.year == -4713) {
        EXPECT_EQ(n, c.dayNumber);
        EXPECT_NEAR(f, c.fraction, 1e-12);
      }
    }
    if (c.error) {
      ASSERT_EQ(host.boxes.size(), 1u);
      // The box text is built with an empty string and zero arguments; the test relies on these
      // error codes taking no insertion.
      EXPECT_EQ(host.boxes[0].text, ErrorMessageText(c.error, "", 0, 0));
    } else {
      EXPECT_TRUE(host.boxes.empty());
    }
  }
}

// Year zero reports its own message only when report is set, and returns 0 either way.
TEST_F(CalendarTest, YearZeroAndTheReportFlag) {
  RecordingHost host;
  int32_t n;
  double f;
  EXPECT_EQ(DateToJulianDay(1, 1, 0, 0.0, n, f, 1), 0);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "L'an ZERO n'existe pas !");
  host.Clear();
  EXPECT_EQ(DateToJulianDay(1, 1, 0, 0.0, n, f, 0), 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(DateToJulianDay(29, 2, 1900, 0.0, n, f, 0), 0);
  EXPECT_TRUE(host.boxes.empty());
  // NaN hours fail because of the negated range test in DateToJulianDay.
  EXPECT_EQ(DateToJulianDay(1, 1, 2000, NAN, n, f, 0), 0);    // a time that is no number
  // Hours of 1e300 make a huge fraction; the carry must move it in one floor step, or the call
  // would not return.
  EXPECT_EQ(DateToJulianDay(1, 1, 2000, 1e300, n, f, 0), 0);  // returns, no endless carry
}

// Fraction 0.0 is noon UT, so every day must come back as 12.0 hours with the same day number. The
// loop stops after five failures to bound the output.
TEST_F(CalendarTest, EveryDayNumberRoundTripsAndMatchesThePublishedFormulae) {
  int failures = 0;
  for (int32_t n = MinJulianDay; n <= MaxJulianDay && failures < 5; ++n) {
    int32_t d, m, y;
    double h;
    JulianDayToDateOf(n, 0.0, d, m, y, h, 2);  // noon UT
    int32_t back;
    double f;
    uint16_t valid = DateToJulianDay(d, m, y, h, back, f, 0);
    // 2299161 is the first Gregorian day number, so the test picks the formula for that calendar.
    int64_t expected = n >= 2299161 ? GregorianDayNumber(Astronomical(y), m, d)
                                    : JulianCalendarDayNumber(Astronomical(y), m, d);
    if (valid != 1 || back != n || expected != n || h != 12.0) {
      ADD_FAILURE() << n << " -> " << d << "." << m << "." << y << " " << h << " -> " << back
                    << " formula " << expected;
      ++failures;
    }
  }
}

TEST_F(CalendarTest, PublishedFormulaeAtTheSwitchAndAtTheStart) {
  int32_t n;
  double f;
  DateToJulianDay(4, 10, 1582, 12.0, n, f, 0);
  EXPECT_EQ(n, JulianCalendarDayNumber(1582, 10, 4));
  DateToJulianDay(15, 10, 1582, 12.0, n, f, 0);
  EXPECT_EQ(n, GregorianDayNumber(1582, 10, 15));
  EXPECT_EQ(n, 2299161);
  // Historical -4713 is astronomical -4712; its 1 January at noon is day number 0.
  DateToJulianDay(1, 1, -4713, 12.0, n, f, 0);  // astronomical year -4712
  EXPECT_EQ(n, JulianCalendarDayNumber(-4712, 1, 1));
  EXPECT_EQ(n, 0);
}

TEST_F(CalendarTest, JulianDayToDateModes) {
  struct Case {
    int32_t dayNumber;
    double fraction;
    int32_t mode;
    int32_t day, month, year;
    double hours;
  };
  // Longitude 15 gives mode 1 one hour, and zone 2 gives mode 3 two hours.
  ObserverPlace.longitude = 15.0;  // one hour east
  ObserverPlace.timeZone = 2.0;
  // For 0.49999, the time 23.99976 h would read 24.00, so it moves back 0.000347 to 23.9914 h on
  // the 31st. For 0.45 with zone 2, the fraction reaches 0.5333, which is past midnight, and the
  // time is 0.8 h on the 1st.
  const Case cases[] = {
      {2451544, 0.5, 2, 1, 1, 2000, 0.0},
      {2451544, 0.49999, 2, 31, 12, 1999, 23.9914},  // moved back half a minute
      {2451544, 0.5, 1, 1, 1, 2000, 1.0},
      {2451544, 0.5, 3, 1, 1, 2000, 2.0},
      {2451544, 0.45, 3, 1, 1, 2000, 0.8},  // zone time crosses midnight
      {2299160, 0.5, 2, 15, 10, 1582, 0.0},
      {2299159, 0.5, 2, 4, 10, 1582, 0.0},
      {0, 0.0, 2, 1, 1, -4713, 12.0},
  };
  for (const Case& c : cases) {
    CurrentTime.julianDay = c.dayNumber;
    CurrentTime.dayFraction = c.fraction;
    int32_t d, m, y;
    double h;
    JulianDayToDate(d, m, y, h, c.mode);
    SCOPED_TRACE(testing::Message() << c.dayNumber << " " << c.fraction << " mode " << c.mode);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(y, c.year);
    EXPECT_NEAR(h, c.hours, 1e-3);
    EXPECT_EQ(+CurrentTime.dayFraction, c.fraction);  // the current time is not changed
  }
}

TEST_F(CalendarTest, DayOfWeek) {
  CurrentTime.julianDay = 2451544;
  CurrentTime.dayFraction = 0.5;
  EXPECT_EQ(DayOfWeek(2), 6);  // Saturday
  ObserverPlace.timeZone = -1.0;
  // The fraction 0.5 + 0.5 - 1/24 stays below 1, so the day number stays 2451544, and 2451544 % 7
  // is 4, which gives Friday.
  EXPECT_EQ(DayOfWeek(3), 5);  // still Friday in the zone
  CurrentTime.julianDay = 7 * 300000;
  CurrentTime.dayFraction = 0.0;  // noon UT: the civil day of that day number
  EXPECT_EQ(DayOfWeek(2), 1);     // divisible by 7: Monday
}

TEST_F(CalendarTest, AdvanceTime) {
  CurrentTime.julianDay = 2451544;
  CurrentTime.dayFraction = 0.5;
  // 0.5 + 0.75 = 1.25 carries one day, leaving 0.25.
  EXPECT_EQ(AdvanceTime(0, 0.75), 1);
  EXPECT_EQ(+CurrentTime.julianDay, 2451545);
  EXPECT_NEAR(+CurrentTime.dayFraction, 0.25, 1e-12);
  CurrentTime.dayFraction = 0.1;
  // The fraction 0.1 - 0.25 = -0.15 borrows a day to reach 0.85; with the -1 that makes 2451545 -
  // 2 = 2451543.
  EXPECT_EQ(AdvanceTime(-1, -0.25), 1);
  EXPECT_EQ(+CurrentTime.julianDay, 2451543);
  EXPECT_NEAR(+CurrentTime.dayFraction, 0.85, 1e-12);

  // A move out of range is not refused: the time is stored and only the return value and
  // IsTimeInRange report it.
  CurrentTime.julianDay = MaxJulianDay;
  EXPECT_EQ(AdvanceTime(1, 0.0), 0);
  EXPECT_EQ(+CurrentTime.julianDay, MaxJulianDay + 1);  // kept
  EXPECT_EQ(IsTimeInRange(), 0);
  CurrentTime.julianDay = 2147483000;
  // The sum 4294966000 exceeds int32, so the 64-bit sum is clamped to 2147483647.
  EXPECT_EQ(AdvanceTime(2147483000, 0.0), 0);  // no overflow
  EXPECT_EQ(+CurrentTime.julianDay, 2147483647);
}

}  // namespace
}  // namespace noctar
