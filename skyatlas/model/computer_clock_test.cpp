// The computer's clock read as universal time, whatever zone the computer is set to.
#include "skyatlas/model/computer_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/computer_clock.h"

namespace noctar {
namespace {

TEST(ComputerClock, ReadsUniversalTimeInEveryZone) {
  // 23:26 UT on 15 January 2024: already the 16th in Paris, still the 15th in New York.
  testsupport::ScopedComputerClock clock(testsupport::UtInstant(2024, 1, 15, 23, 26, 40));
  for (const char* z : {"UTC", "America/New_York", "Europe/Paris", "Asia/Kolkata"}) {
    testsupport::ScopedComputerZone zone(z);
    const ComputerClockReading r = ReadComputerClock();
    EXPECT_EQ(r.year, 2024) << z;
    EXPECT_EQ(r.month, 1) << z;
    EXPECT_EQ(r.day, 15) << z;
    EXPECT_EQ(r.hour, 23) << z;
    EXPECT_EQ(r.minute, 26) << z;
    EXPECT_EQ(r.second, 40) << z;
  }
}

TEST(ComputerClock, TheModelTimeIsTheInstantToTheMinute) {
  ResetGlobalState();
  SetStateBlockDefaults();
  testsupport::ScopedComputerZone zone("America/New_York");
  testsupport::ScopedComputerClock clock(testsupport::UtInstant(2024, 1, 15, 23, 26, 40));
  ObserverPlace.timeZone = 1.0;  // Paris: the zone does not enter the instant
  ASSERT_EQ(SetTimeToComputerClock(0), 1);
  const testsupport::UtDate u = testsupport::CurrentUtDate();
  EXPECT_EQ(u.day, 15);
  EXPECT_EQ(u.month, 1);
  EXPECT_EQ(u.year, 2024);
  EXPECT_NEAR(u.hours, 23 + 26 / 60.0, 1.0 / 60 / 2);  // the seconds left out
  int32_t day = 0, month = 0, year = 0;
  double hours = 0;
  JulianDayToDate(day, month, year, hours, 3);
  EXPECT_EQ(day, 16);
  EXPECT_EQ(std::lround(std::floor(hours * 60)), 26);

  ResetGlobalState();
}

TEST(ComputerClock, TheRealClockGivesThePresentInstantWhateverTheZone) {
  ResetGlobalState();
  SetStateBlockDefaults();
  for (const char* z : {"America/New_York", "Asia/Tokyo"}) {
    testsupport::ScopedComputerZone zone(z);
    const double before = std::time(nullptr) / 86400.0 + 2440587.5;
    ASSERT_EQ(SetTimeToComputerClock(0), 1);
    const double model = CurrentTime.julianDay + CurrentTime.dayFraction;
    // To the minute, and the calendar's 15 seconds.
    EXPECT_NEAR((model - before) * 1440.0, 0.0, 1.3) << z;
  }
  ResetGlobalState();
}

}  // namespace
}  // namespace noctar
