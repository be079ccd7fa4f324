// Loan amortisation and savings year by year, the yearly table's scrolling and the
// chart's scales. Plain C++: the form shows what these functions compute.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace annuitas {

inline constexpr int kLastYearIndex = 150;  // the yearly arrays hold years 1 to 150
inline constexpr int kMaxLoanYears = 70;
inline constexpr int kVisibleRows = 6;

enum class Mode { Loan, Investment };

using YearArray = std::array<double, kLastYearIndex + 1>;

struct YearTables {
  YearArray loanDebt{};       // loan: debt at the start of year k
  YearArray yearInterest{};   // loan: interest of year k; investment: compound interest
  YearArray loanAnnuity{};    // loan: annuity paid in year k
  YearArray loanRepayment{};  // loan: repayment of year k
  YearArray loanRemaining{};  // loan: debt remaining at the end of year k
  YearArray compoundStart{};  // investment: capital at the start of year k
  YearArray compoundTotal{};  // investment: capital at the end of year k
  YearArray simplePlaced{};   // investment: capital placed without compound interest
  YearArray simpleInterest{};
  YearArray simpleTotal{};
};

enum class Outcome {
  Done,
  AnnuityTooLow,    // the first year's repayment is not above 0
  LoanOver70Years,  // debt remains after year 70
  MissingData,      // an investment entry is 0, unreadable, or the duration below a year
};

// Rounds down to cents; a value that lies within rounding noise of a cent counts as
// that cent, so 0.29 stays 0.29.
double FloorCents(double x);

// Fills the loan columns for credit c, yearly annuity a and rate p (percent per year).
// On Done, `years` is the number of years until the debt is repaid.
Outcome ComputeLoan(double c, double a, double p, YearTables& t, int& years);

// Fills the investment columns for capital c, rate p and duration n years
// (whole years, at most the table's 150).
Outcome ComputeInvestment(double c, double p, double n, YearTables& t, int& years);

// The six rows shown from `offset`: the year of each row, or nullopt for a row of "---".
struct TableRow {
  int year;
  std::array<double, 5> values;
};
std::array<std::optional<TableRow>, kVisibleRows> TableRows(Mode mode, const YearTables& t,
                                                            int yearCount, int offset);

// The knob: its top runs from 840 to 2400 twips.
inline constexpr float kKnobTopMin = 840;
inline constexpr float kKnobTopMax = 2400;
// The first year shown (0-based offset) for a knob released at `top`; never past the
// last six years.
int ScrollOffset(float top, int yearCount);

// The chart of Picture1: values at x = k * yearWidth, y = height - scale * v.
struct ChartTick {
  double y;      // tick height in the chart
  double value;  // the value the label shows, which the tick stands at
};
struct ChartScale {
  double top = 0;    // value at the top edge
  double scale = 0;  // twips per currency unit
  std::array<ChartTick, 4> valueTicks{};
};
// `top` is the annuity of the loan or the final compound capital of the investment.
ChartScale MakeChartScale(Mode mode, double top, double height);

struct YearTick {
  int year;
  bool longTick;  // multiples of 5 get a long tick
  bool labelled;
};
std::vector<YearTick> YearTicks(int yearCount);

}  // namespace annuitas
