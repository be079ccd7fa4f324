/*
 * Calendar arithmetic, cycle values and the month chart's geometry are computed here as plain
 * numbers and lists of lines, to be drawn elsewhere. DayNumber turns a date into a day count whose
 * differences are the days between dates. The weekday and cycle functions reduce such counts with
 * a floor modulo, so negative offsets stay in range. PlanMonthChart and PlanEmptyChart fill a
 * MonthChart's vectors in drawing order: first the middle line and the grid, then the curves, then
 * the frame, so later lines paint over earlier ones.
 */
#include "simulations/calculators/lifewave/cycle_model.h"

#include <cmath>

namespace lifewave {

namespace {

// Rounds the quotient toward minus infinity, where / rounds toward zero: FloorDiv(-7, 2) is -4,
// not -3. b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The result takes the sign of b, so FloorMod(-1, 7) is 6.
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
  return a - FloorDiv(a, b) * b;
}

}  // namespace

std::int32_t DayNumber(std::int32_t day, std::int32_t month, std::int32_t year) {
  // Whole-number form of 365*Y + d + 31*(m-1) + Int(y/4) - Int(0.75*(Int(y/100)+1))
  // - k*Int(0.4*m + 2.3), with y = Y-1, k = 0 for January and February.
  const std::int64_t y = month <= 2 ? std::int64_t{year} - 1 : year;
  // With k = 0, January and February skip the month correction; y counts them in the previous
  // year.
  const std::int64_t k = month <= 2 ? 0 : 1;
  // FloorDiv(3 * centuries, 4) below is Int(0.75 * centuries) without floating point, and it is
  // also right for negative years.
  const std::int64_t centuries = FloorDiv(y, 100) + 1;
  // FloorDiv(4 * month + 23, 10) is Int(0.4 * m + 2.3) in integers: for March, 35 / 10 gives 3,
  // the same as Int(3.5).
  const std::int64_t n = 365 * std::int64_t{year} + day + 31 * (std::int64_t{month} - 1) +
                         FloorDiv(y, 4) - FloorDiv(3 * centuries, 4) -
                         k * FloorDiv(4 * std::int64_t{month} + 23, 10);
  return static_cast<std::int32_t>(n);
}

// The floor modulo keeps the index in 0..6 for negative day numbers too.
int WeekdayIndex(std::int32_t dayNumber) {
  return static_cast<int>(FloorMod(dayNumber, 7));
}

std::string WeekdayName(std::int32_t dayNumber) {
  static constexpr const char* kNames[7] = {"samedi",   "dimanche", "lundi",   "mardi",
                                            "mercredi", "jeudi",    "vendredi"};
  return kNames[WeekdayIndex(dayNumber)];
}

int MonthLength(std::int32_t month, std::int32_t year) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2: {
      // This rule makes 1900 a common year with 28 days and 2000 a leap year with 29.
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    default:
      return 0;
  }
}

std::int32_t ExpandTwoDigitYear(std::int32_t twoDigits, std::int32_t currentYear) {
  // The window runs from currentYear - 80 to currentYear + 19.
  const std::int32_t first = currentYear - 80;
  // Example: with currentYear 2024 the first year is 1944, so 45 gives 1945. 43 gives 1943, which
  // is below 1944, so it becomes 2043.
  std::int32_t year = static_cast<std::int32_t>(FloorDiv(first, 100) * 100) + twoDigits;
  if (year < first) year += 100;
  return year;
}

std::int32_t CyclePercent(std::int64_t n, int period) {
  // Reduced to one period first, so that whole periods give exactly 0.
  const double turns = static_cast<double>(FloorMod(n, period)) * (TwoPi / period);
  // sin * 10000 / 100 is sin * 100, and floor rounds down, so a value just below zero gives -1
  // rather than 0.
  return static_cast<std::int32_t>(std::floor(std::sin(turns) * 10000 / 100));
}

double CycleCurveY(std::int64_t n, int period, double h) {
  const double turns = (TwoPi / period) * static_cast<double>(FloorMod(n, period));
  // h / 2 is the middle line, and h / 2.2 leaves a margin: with h = 2535, +100 % lands at about y
  // = 115, just below the top.
  return h / 2 - (h / 2.2) * std::sin(turns);
}

// days must be at least 2, or this divides by zero. Day 1 maps to x = 0 and the last day to x =
// width.
double DayX(int day, int days, double width) {
  return static_cast<double>(day - 1) * width / static_cast<double>(days - 1);
}

std::string ScaleLabel(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n);
}

namespace {

// Steps shared by the month chart and the empty chart: middle line and grid.
void PlanGrid(const ChartBoxes& b, int days, int markedDay, MonthChart& chart) {
  chart.plot.push_back({0, b.height / 2, b.width, b.height / 2, kGrey});
  // Lines are drawn for days 1 to days - 1. The last day, at x = width, gets no grid line.
  for (int i = 1; i <= days - 1; ++i) {
    const double x = DayX(i, days, b.width);
    chart.plot.push_back({x, 0, x, b.height, i == markedDay ? kWhite : kGrey});
  }
}

void PlanScaleAndFrame(const ChartBoxes& b, int days, MonthChart& chart) {
  for (int i = 1; i <= days - 1; ++i) {
    const double x = DayX(i, days, b.scaleWidth);
    chart.scaleTicks.push_back({x, 0, x, 75, kWhite});
    if (DayHasLabel(i)) {
      // Centred on the width of the label before it, as the printed scale is.
      const double w = b.dayTextWidth ? b.dayTextWidth(ScaleLabel(i - 1)) : 0;
      // Without a dayTextWidth function, w is 0 and the label starts 15 twips left of its tick.
      chart.scaleLabels.push_back({x - w / 2 - 15, 105, ScaleLabel(i)});
    }
  }
  const double w3 = b.marksWidth, h3 = b.marksHeight, t = b.markTextHeight;
  chart.marks.push_back({w3 - 75, h3 / 2, w3, h3 / 2, kWhite});
  chart.markTexts.push_back({w3 - 210, h3 / 2 - t / 2, "0"});
  // The top of each text is set at a fraction of (h3 - t), so the text sits at 20 % or 80 % of the
  // strip and still fits inside it.
  chart.markTexts.push_back({w3 - 210, 0.2 * h3 - 0.2 * t, "+"});
  chart.markTexts.push_back({w3 - 210, 0.8 * h3 - 0.8 * t, "-"});

  const double w = b.width, h = b.height;
  // The right and bottom frame lines are drawn 45 twips inside the plot's outer size.
  chart.plot.push_back({0, 0, w, 0, kGrey});
  chart.plot.push_back({w - 45, 0, w - 45, h, kGrey});
  chart.plot.push_back({w, h - 45, 0, h - 45, kGrey});
  chart.plot.push_back({0, 0, 0, h, kGrey});
}

}  // namespace

MonthChart PlanMonthChart(const ChartBoxes& boxes, int days, std::int64_t firstDayOffset,
                          int markedDay) {
  MonthChart chart;
  // Fewer than two days would make DayX divide by zero, so such a month gets an empty chart.
  if (days < 2) return chart;
  PlanGrid(boxes, days, markedDay, chart);
  for (const Cycle& c : kCycles) {
    // Point i stands for day i + 1 of the month.
    for (int i = 0; i <= days - 2; ++i) {
      // Each segment joins day i + 1 to day i + 2 at consecutive offsets, so each cycle has days -
      // 1 segments across the month.
      chart.plot.push_back({DayX(i + 1, days, boxes.width),
                            CycleCurveY(firstDayOffset + i, c.period, boxes.height),
                            DayX(i + 2, days, boxes.width),
                            CycleCurveY(firstDayOffset + i + 1, c.period, boxes.height), c.colour});
    }
  }
  PlanScaleAndFrame(boxes, days, chart);
  return chart;
}

MonthChart PlanEmptyChart(const ChartBoxes& boxes) {
  MonthChart chart;
  // A markedDay of 0 matches no grid line, since the loop starts at 1, so every line stays grey.
  PlanGrid(boxes, 31, 0, chart);
  PlanScaleAndFrame(boxes, 31, chart);
  return chart;
}

void StepMonth(std::int32_t& month, std::int32_t& year, int direction) {
  // Any negative direction steps back, and zero or a positive one steps forward. A month at or
  // below 1 wraps to December of the year before.
  if (direction < 0) {
    if (month <= 1) {
      month = 12;
      --year;
    } else {
      --month;
    }
  } else {
    if (month >= 12) {
      month = 1;
      ++year;
    } else {
      ++month;
    }
  }
}

}  // namespace lifewave
