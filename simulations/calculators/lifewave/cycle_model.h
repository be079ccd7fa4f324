// Day counts, weekdays, the three cycles and the month chart's geometry.
// Plain C++: the form and the printout draw what these functions compute.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/constants.h"

namespace lifewave {

// Slightly less than 2*pi; every cycle formula uses it.
inline constexpr double TwoPi = frame::kTwoPiFifteenDigits;

struct CalendarDate {
  std::int32_t day = 0;
  std::int32_t month = 0;
  std::int32_t year = 0;
  bool operator==(const CalendarDate&) const = default;
};

// Days of the Gregorian calendar (taken back before 1582 too): the difference of two
// day numbers is the number of days between the dates.
std::int32_t DayNumber(std::int32_t day, std::int32_t month, std::int32_t year);
inline std::int32_t DayNumber(const CalendarDate& d) {
  return DayNumber(d.day, d.month, d.year);
}

// 0 "samedi", 1 "dimanche", ... 6 "vendredi".
int WeekdayIndex(std::int32_t dayNumber);
std::string WeekdayName(std::int32_t dayNumber);

// Days in the month, or 0 for a month outside 1..12.
int MonthLength(std::int32_t month, std::int32_t year);

// A two-digit year takes the century that puts it within the last 80 and next 19 years.
std::int32_t ExpandTwoDigitYear(std::int32_t twoDigits, std::int32_t currentYear);

struct Cycle {
  int period;
  std::uint32_t colour;  // 0xBBGGRR
  const char* label;
};
// In drawing order: each later curve over the earlier ones.
inline constexpr std::array<Cycle, 3> kCycles = {{
    {28, 0x0000FF, "Psychiquement"},
    {33, 0xFFA0A0, "Intellectuellement"},
    {23, 0x0080FF, "Physiquement"},
}};
inline constexpr int kPhysicalPeriod = 23;
inline constexpr int kEmotionalPeriod = 28;
inline constexpr int kIntellectualPeriod = 33;

// Value in percent (-100..100) of a cycle n days after the birth date.
std::int32_t CyclePercent(std::int64_t n, int period);
// Vertical place of a curve point in a plot of height h: +100 % near the top.
double CycleCurveY(std::int64_t n, int period, double h);

// The month chart and the printout place day i (1-based) of a month of `days` days at
// the same x, so each day's line meets its curve points: day 1 on the left edge, the
// last day on the right edge.
double DayX(int day, int days, double width);

inline constexpr std::uint32_t kGrey = 0xAAAAAA;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;

struct ChartLine {
  double x1, y1, x2, y2;
  std::uint32_t colour;
  bool operator==(const ChartLine&) const = default;
};
struct ChartText {
  double x, y;
  std::string text;
  bool operator==(const ChartText&) const = default;
};

// Sizes of the three picture boxes (outer sizes in twips) and their text measures.
struct ChartBoxes {
  double width = 5355, height = 2535;                    // the plot
  double scaleWidth = 5355;                              // the day scale under it
  double marksWidth = 435, marksHeight = 2535;           // the "+ 0 -" strip beside it
  std::function<double(std::string_view)> dayTextWidth;  // in the day-scale box
  double markTextHeight = 195;                           // height of "0" in the marks box
};

struct MonthChart {
  std::vector<ChartLine> plot;  // middle line, grid, curves, frame, in drawing order
  std::vector<ChartLine> scaleTicks;
  std::vector<ChartText> scaleLabels;
  std::vector<ChartLine> marks;
  std::vector<ChartText> markTexts;
};

// The day-scale label of a number: a blank for its sign, then its digits.
std::string ScaleLabel(int n);
inline bool DayHasLabel(int day) {
  return day == 1 || day % 5 == 0;
}

// The chart of a month of `days` days whose first day lies `firstDayOffset` days after
// the birth date; `markedDay` (1-based, 0 for none) gets a white grid line.
MonthChart PlanMonthChart(const ChartBoxes& boxes, int days, std::int64_t firstDayOffset,
                          int markedDay);
// The empty chart shown before the first calculation: a 31-day grid without curves.
MonthChart PlanEmptyChart(const ChartBoxes& boxes);

// One step of the month navigation: -1 back, +1 forward.
void StepMonth(std::int32_t& month, std::int32_t& year, int direction);

}  // namespace lifewave
