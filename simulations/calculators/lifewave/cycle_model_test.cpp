/*
 * Pins the calendar, cycle and chart helpers of the model to fixed numbers. Day numbers are
 * compared with std::chrono civil dates. Weekday names, month lengths, the two-digit year window
 * and the cycle percents are checked case by case. The chart tests plan months with a text measure
 * of 60 units per character, and their expected numbers match a default ChartBoxes with a plot of
 * 5355 by 2535, a marks box 435 wide and a mark text 195 high.
 */
#include "simulations/calculators/lifewave/cycle_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace lifewave {
namespace {

namespace chr = std::chrono;

TEST(DayNumber, MatchesChronoOverEveryDayOfTheYears) {
  // Every day of a wide span of years, and the first of every month over chrono's range.
  const chr::sys_days origin = chr::year{2000} / 1 / 1;
  // Only differences from 1 January 2000 are compared, so the test holds whatever day DayNumber
  // counts from.
  const std::int64_t base = DayNumber(1, 1, 2000);
  for (int y = -4000; y <= 9999; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const int days = MonthLength(static_cast<int>(m), y);
      ASSERT_EQ(static_cast<unsigned>(days),
                static_cast<unsigned>((chr::year{y} / chr::month{m} / chr::last).day()))
          << y << "-" << m;
      for (int d = 1; d <= days; ++d) {
        const chr::sys_days date = chr::year{y} / chr::month{m} / chr::day{unsigned(d)};
        ASSERT_EQ(DayNumber(d, static_cast<int>(m), y) - base, (date - origin).count())
            << y << "-" << m << "-" << d;
      }
    }
  }
  // These are the year bounds of std::chrono::year. Only the first of each month is checked, to
  // keep the loop short.
  for (int y = -32767; y <= 32767; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const chr::sys_days date = chr::year{y} / chr::month{m} / 1;
      ASSERT_EQ(DayNumber(1, static_cast<int>(m), y) - base, (date - origin).count()) << y;
    }
  }
}

TEST(DayNumber, WeekdaysAndYearLength) {
  // 2000 is a leap year under the 400-year rule, so its year has 366 days.
  EXPECT_EQ(DayNumber(1, 1, 2001) - DayNumber(1, 1, 2000), 366);
  EXPECT_EQ(WeekdayName(DayNumber(1, 1, 2000)), "samedi");
  EXPECT_EQ(WeekdayName(DayNumber(5, 3, 1968)), "mardi");
  EXPECT_EQ(WeekdayName(DayNumber(14, 12, 2026)), "lundi");
  EXPECT_EQ(WeekdayName(DayNumber(31, 12, 1999)), "vendredi");
  // Weekdays keep turning before the year 1 too: the year -1 has 365 days.
  EXPECT_EQ(WeekdayIndex(DayNumber(1, 1, -1)), (WeekdayIndex(DayNumber(1, 1, 0)) + 6) % 7);
  // For negative day numbers the index must still fall in 0 to 6, which a plain C++ % would not
  // give.
  for (std::int32_t n = -20; n <= 20; ++n) {
    EXPECT_GE(WeekdayIndex(n), 0);
    EXPECT_LT(WeekdayIndex(n), 7);
  }
}

// A century year is leap only when it divides by 400: 2000 is, 1900 and 2100 are not. Months
// outside 1 to 12 give 0 days.
TEST(MonthLength, LeapYearsAndBadMonths) {
  struct Case {
    int month, year, days;
  } cases[] = {{2, 2000, 29}, {2, 1900, 28}, {2, 2100, 28},  {2, 1996, 29}, {2, 2023, 28},
               {1, 2023, 31}, {4, 2023, 30}, {12, 2023, 31}, {0, 2023, 0},  {13, 2023, 0}};
  for (const Case& c : cases) EXPECT_EQ(MonthLength(c.month, c.year), c.days) << c.month;
}

// With now = 2026 the window is 1946 to 2045, so 45 gives 2045 and 46 gives 1946. With now = 2000
// it is 1920 to 2019, so 20 falls back to 1920.
TEST(ExpandTwoDigitYear, WindowOfLast80AndNext19Years) {
  struct Case {
    int yy, now, year;
  } cases[] = {{60, 2026, 1960}, {20, 2026, 2020}, {45, 2026, 2045}, {46, 2026, 1946},
               {0, 2026, 2000},  {99, 2026, 1999}, {26, 2026, 2026}, {19, 2000, 2019},
               {20, 2000, 1920}, {80, 2061, 2080}, {81, 2061, 1981}};
  for (const Case& c : cases) EXPECT_EQ(ExpandTwoDigitYear(c.yy, c.now), c.year) << c.yy;
}

// Whole periods must come out exactly 0, not -1, even for negative and large multiples, where the
// sine is only near zero.
TEST(CyclePercent, PeriodBoundariesGiveZero) {
  for (int p : {23, 28, 33}) {
    for (std::int64_t k : {-3, -1, 0, 1, 2, 100, 40000}) {
      EXPECT_EQ(CyclePercent(k * p, p), 0) << p << " x" << k;
    }
  }
  // A quarter period: the full value; three quarters: the lowest.
  EXPECT_EQ(CyclePercent(7, 28), 100);
  EXPECT_EQ(CyclePercent(21, 28), -100);
  // Half a period of 28 days is a hair above zero with this TwoPi.
  EXPECT_EQ(CyclePercent(14, 28), 0);
  // Values are rounded down. 100·sin(2π/23) is about 26.98, which gives 26, while at day 22 it is
  // about -26.98, which gives -27.
  EXPECT_EQ(CyclePercent(1, 23), 26);
  EXPECT_EQ(CyclePercent(22, 23), -27);
  // Negative day counts run the cycle backwards.
  EXPECT_EQ(CyclePercent(-1, 23), -27);
  EXPECT_EQ(CyclePercent(-7, 28), -100);
  for (std::int64_t n = -100; n <= 100; ++n) {
    for (int p : {23, 28, 33}) {
      EXPECT_GE(CyclePercent(n, p), -100);
      EXPECT_LE(CyclePercent(n, p), 100);
    }
  }
}

// The amplitude is h / 2.2, not h / 2. For h = 2535 the peak sits at 1267.5 - 1152.27, about 115
// units below the top edge, since y grows downwards.
TEST(CycleCurveY, PeakLiesBelowTheTopEdge) {
  const double h = 2535;
  EXPECT_DOUBLE_EQ(CycleCurveY(0, 28, h), h / 2);
  EXPECT_NEAR(CycleCurveY(7, 28, h), h / 2 - h / 2.2, 1e-9);
  EXPECT_NEAR(CycleCurveY(21, 28, h), h / 2 + h / 2.2, 1e-9);
  EXPECT_GT(CycleCurveY(7, 28, h), 0);
}

// Each character measures 60, so " 9" is 120 wide and label positions can be worked out by hand.
double FixedWidth(std::string_view s) {
  return 60.0 * static_cast<double>(s.size());
}

ChartBoxes Boxes() {
  ChartBoxes b;
  b.dayTextWidth = FixedWidth;
  return b;
}

TEST(MonthChart, DayLinesMeetTheirCurvePoints) {
  for (int days : {28, 29, 30, 31}) {
    const MonthChart c = PlanMonthChart(Boxes(), days, 1000, 0);
    // Plot: middle line, days-1 grid lines, 3*(days-1) curve segments, 4 frame lines.
    ASSERT_EQ(c.plot.size(), 1u + (days - 1) + 3u * (days - 1) + 4u) << days;
    for (int cyc = 0; cyc < 3; ++cyc) {
      for (int i = 0; i < days - 1; ++i) {
        // The curve segments follow the middle line and the days - 1 grid lines, so cycle cyc
        // starts at index days + cyc·(days - 1).
        const ChartLine& seg = c.plot[static_cast<size_t>(days + cyc * (days - 1) + i)];
        EXPECT_EQ(seg.colour, kCycles[static_cast<size_t>(cyc)].colour);
        // The segment starts on the line of day i + 1 ...
        if (i + 1 <= days - 1) {
          EXPECT_DOUBLE_EQ(seg.x1, c.plot[static_cast<size_t>(i + 1)].x1);
        }
        // Segment i runs from the x of day i + 1 to the x of day i + 2. Day 1 is at 0 and the last
        // day at the full width of 5355.
        EXPECT_DOUBLE_EQ(seg.x1, DayX(i + 1, days, 5355));
        EXPECT_DOUBLE_EQ(seg.x2, DayX(i + 2, days, 5355));
      }
    }
    // ... and the last one ends on the right edge, on the last day.
    EXPECT_DOUBLE_EQ(c.plot[static_cast<size_t>(days + 3 * (days - 1) - 1)].x2, 5355);
  }
}

TEST(MonthChart, GridTicksLabelsAndMarkedDay) {
  const MonthChart c31 = PlanMonthChart(Boxes(), 31, 0, 15);
  EXPECT_EQ(c31.plot[0], (ChartLine{0, 2535 / 2.0, 5355, 2535 / 2.0, kGrey}));
  for (int i = 1; i <= 30; ++i) {
    const ChartLine& l = c31.plot[static_cast<size_t>(i)];
    // Grid line i stands on day i. With 31 days the step is 5355 / 30 = 178.5, so day 1 is at 0.
    EXPECT_DOUBLE_EQ(l.x1, (i - 1) * 5355.0 / 30);
    EXPECT_EQ(l.colour, i == 15 ? kWhite : kGrey) << i;
  }
  ASSERT_EQ(c31.scaleTicks.size(), 30u);
  std::vector<std::string> labels;
  for (const ChartText& t : c31.scaleLabels) labels.push_back(t.text);
  // The labels are day 1 and every fifth day, each with a leading space.
  EXPECT_EQ(labels, (std::vector<std::string>{" 1", " 5", " 10", " 15", " 20", " 25", " 30"}));
  // " 10" is centred on the width of " 9".
  EXPECT_DOUBLE_EQ(c31.scaleLabels[2].x, 9 * 5355.0 / 30 - 60 - 15);
  EXPECT_DOUBLE_EQ(c31.scaleLabels[2].y, 105);

  const MonthChart c28 = PlanMonthChart(Boxes(), 28, 0, 0);
  // A 28-day month has 27 ticks, and its last label is " 25" because it has no day 30.
  EXPECT_EQ(c28.scaleTicks.size(), 27u);
  EXPECT_EQ(c28.scaleLabels.back().text, " 25");
  for (int i = 1; i <= 27; ++i) EXPECT_EQ(c28.plot[static_cast<size_t>(i)].colour, kGrey);

  ASSERT_EQ(c31.markTexts.size(), 3u);
  // The "0" is centred vertically on the middle line by half of its 195 height.
  EXPECT_EQ(c31.markTexts[0], (ChartText{435 - 210, 2535 / 2.0 - 195 / 2.0, "0"}));
  EXPECT_EQ(c31.markTexts[1].text, "+");
  EXPECT_EQ(c31.markTexts[2].text, "-");
  EXPECT_EQ(c31.plot.back(), (ChartLine{0, 0, 0, 2535, kGrey}));
}

TEST(MonthChart, BirthOnTheFirstStartsEveryCurveRisingOnTheMiddleLine) {
  const MonthChart c = PlanMonthChart(Boxes(), 30, 0, 0);
  for (int cyc = 0; cyc < 3; ++cyc) {
    const ChartLine& first = c.plot[static_cast<size_t>(30 + cyc * 29)];
    EXPECT_DOUBLE_EQ(first.x1, 0);
    EXPECT_DOUBLE_EQ(first.y1, 2535 / 2.0);
    // y2 lying below y1 in value means the curve climbs.
    EXPECT_LT(first.y2, first.y1);
  }
}

TEST(MonthChart, EmptyChartHasA31DayGridAndNoCurves) {
  const MonthChart c = PlanEmptyChart(Boxes());
  EXPECT_EQ(c.plot.size(), 1u + 30u + 4u);
  for (const ChartLine& l : c.plot) EXPECT_EQ(l.colour, kGrey);
  EXPECT_EQ(c.scaleLabels.back().text, " 30");
}

TEST(MonthChart, BadMonthLengthPlansNothing) {
  // MonthLength gives 0 for a bad month, and a month length of 0 plans no lines at all.
  EXPECT_TRUE(PlanMonthChart(Boxes(), 0, 0, 0).plot.empty());
}

TEST(StepMonth, CrossesYearBoundaries) {
  std::int32_t m = 1, y = 2000;
  StepMonth(m, y, -1);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, 1999);
  StepMonth(m, y, +1);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(y, 2000);
  StepMonth(m, y, +1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(y, 2000);
}

}  // namespace
}  // namespace lifewave
