/*
 * Computes the form's year-by-year figures: a loan's amortisation, an investment's compound and
 * simple growth, the six visible table rows, the knob's scroll offset and the chart's ticks.
 * ComputeLoan or ComputeInvestment fills a YearTables indexed from year 1 (slot 0 stays unused)
 * and returns the year count. TableRows, MakeChartScale and YearTicks then read those tables and
 * that count. Only year 1 of a calculation is rounded to cents; later years keep full precision.
 */
#include "simulations/calculators/annuitas/finance_model.h"

#include <algorithm>
#include <cmath>

namespace annuitas {

namespace {

// A loan whose debt would keep less than half a cent after the annuity is repaid that year.
constexpr double kHalfCent = 0.005;

}  // namespace

// The tolerance is relative to the value in cents, so 0.29, whose product with 100 falls just
// below 29, stays 0.29, while 55.125 (5512.5 cents) is far from any cent and floors to 55.12.
double FloorCents(double x) {
  const double cents = x * 100.0;
  const double nearest = std::nearbyint(cents);
  if (std::fabs(cents - nearest) <= 1e-9 * std::max(1.0, std::fabs(cents))) {
    return nearest / 100.0 + 0.0;  // + 0.0 turns -0 into 0
  }
  return std::floor(cents) / 100.0;
}

// t is cleared before any check, so a failing call leaves empty tables; years is written only on
// Done.
Outcome ComputeLoan(double c, double a, double p, YearTables& t, int& years) {
  t = YearTables{};
  t.loanDebt[1] = c;
  t.yearInterest[1] = FloorCents(p * (c / 100));
  t.loanAnnuity[1] = FloorCents(a);
  t.loanRepayment[1] = FloorCents(t.loanAnnuity[1] - t.yearInterest[1]);
  if (!(t.loanRepayment[1] > 0)) return Outcome::AnnuityTooLow;
  // An annuity beyond debt plus interest is cut so year 1 repays exactly the debt: c = 1000, a =
  // 2000, p = 5 pays 1050 and leaves 0.
  if (t.loanAnnuity[1] >= c + t.yearInterest[1]) {
    t.loanAnnuity[1] = c + t.yearInterest[1];
    t.loanRepayment[1] = FloorCents(t.loanAnnuity[1] - t.yearInterest[1]);
  }
  t.loanRemaining[1] = FloorCents(c - t.loanRepayment[1]);

  int j = 1;
  // The bound is checked before the increment, so debt left after year 70 still gets a year 71,
  // which then fails the limit even if it cleared the debt.
  while (t.loanRemaining[j] > 0 && j <= kMaxLoanYears) {
    ++j;
    const double debt = t.loanRemaining[j - 1];
    const double interest = p * (debt / 100);
    t.loanDebt[j] = debt;
    t.yearInterest[j] = interest;
    // The half-cent slack keeps a tiny remainder from becoming a year of its own: 100 at 0 % with
    // a = 33.333 leaves 33.337 after year 2, and year 3 pays all of it.
    if (a >= interest + debt - kHalfCent) {
      // The last year pays the debt and its interest and leaves exactly nothing.
      t.loanAnnuity[j] = debt + interest;
      t.loanRepayment[j] = debt;
      t.loanRemaining[j] = 0;
    } else {
      t.loanAnnuity[j] = a;
      t.loanRepayment[j] = a - interest;
      t.loanRemaining[j] = debt - t.loanRepayment[j];
    }
  }
  if (j > kMaxLoanYears) return Outcome::LoanOver70Years;
  years = j;
  return Outcome::Done;
}

Outcome ComputeInvestment(double c, double p, double n, YearTables& t, int& years) {
  // A NaN duration fails n >= 1 as well; on this path t and years stay as they were.
  if (!(c != 0 && p != 0 && n >= 1)) return Outcome::MissingData;
  t = YearTables{};
  // A duration of 2.5 gives 2 years, and anything above 150 gives 150.
  const int whole = static_cast<int>(std::min(std::floor(n), double{kLastYearIndex}));
  const double interest1 = FloorCents(p * (c / 100));
  t.compoundStart[1] = c;
  t.yearInterest[1] = interest1;
  t.compoundTotal[1] = FloorCents(c + interest1);
  t.simplePlaced[1] = c;
  t.simpleInterest[1] = interest1;
  t.simpleTotal[1] = FloorCents(c + interest1);
  for (int k = 2; k <= whole; ++k) {
    t.compoundStart[k] = t.compoundTotal[k - 1];
    // Compound interest after year 1 is not floored: 1000 at 5 % gives 52.5, then 55.125, and
    // reaches 1157.625 in year 3.
    t.yearInterest[k] = p * (t.compoundStart[k] / 100);
    t.compoundTotal[k] = t.compoundStart[k] + t.yearInterest[k];
    t.simplePlaced[k] = c;
    t.simpleInterest[k] = FloorCents(p * (t.simplePlaced[1] / 100));
    t.simpleTotal[k] = FloorCents(c + interest1 * k);
  }
  years = whole;
  return Outcome::Done;
}

std::array<std::optional<TableRow>, kVisibleRows> TableRows(Mode mode, const YearTables& t,
                                                            int yearCount, int offset) {
  std::array<std::optional<TableRow>, kVisibleRows> rows;
  for (int r = 0; r < kVisibleRows; ++r) {
    const int k = offset + r + 1;
    if (k < 1 || k > kLastYearIndex) continue;
    const auto i = static_cast<size_t>(k);
    // Loan rows follow the debt at the start of the year rather than yearCount, so a credit of 0
    // shows "---".
    if (mode == Mode::Loan && t.loanDebt[i] > 0) {
      rows[static_cast<size_t>(r)] = TableRow{k,
                                              {t.loanDebt[i], t.yearInterest[i], t.loanAnnuity[i],
                                               t.loanRepayment[i], t.loanRemaining[i]}};
    } else if (mode == Mode::Investment && k <= yearCount) {
      rows[static_cast<size_t>(r)] =
          TableRow{k,
                   {t.compoundStart[i], t.yearInterest[i], t.compoundTotal[i], t.simpleInterest[i],
                    t.simpleTotal[i]}};
    }
  }
  return rows;
}

int ScrollOffset(float top, int yearCount) {
  if (yearCount <= kVisibleRows) return 0;
  // The 1560-twip travel is cut into whole-twip steps: 10 years give 390 per step, so a top of
  // 1230 means offset 1.
  const auto step = static_cast<std::int16_t>(std::floor(1560.0f / float(yearCount - 6)));
  const auto d = static_cast<int>(std::floor((top - kKnobTopMin) / float(step)));
  return std::clamp(d, 0, yearCount - kVisibleRows);
}

ChartScale MakeChartScale(Mode mode, double top, double height) {
  ChartScale s;
  s.top = top;
  s.scale = top != 0 ? height / top : 0;
  for (int i = 1; i <= 4; ++i) {
    double v;
    if (mode == Mode::Loan) {
      // A top of 1234 gives fifths of 246 and ticks 988, 742, 496, 250; investment ticks are
      // floored further to hundreds.
      v = top - i * std::floor(top / 5);
    } else {
      v = 100 * std::floor((top - i * std::floor(top / 5)) / 100);
    }
    // Each tick stands at the height of the value it is labelled with.
    s.valueTicks[static_cast<size_t>(i - 1)] = ChartTick{height - s.scale * v, v};
  }
  return s;
}

std::vector<YearTick> YearTicks(int yearCount) {
  std::vector<YearTick> ticks;
  for (int k = 1; k <= yearCount; ++k) {
    const bool longTick = k % 5 == 0;
    // 10 years label 1 to 9; 25 years label 5, 10, 15, 20; the last year is never labelled.
    const bool labelled = k < yearCount && (longTick || yearCount < 20);
    ticks.push_back({k, longTick, labelled});
  }
  return ticks;
}

}  // namespace annuitas
