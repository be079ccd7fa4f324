/*
 * Unit tests that pin the finance model's numbers: cent rounding, loan amortisation and its
 * failures, investment durations, table rows, knob offsets and chart ticks. Each test builds its
 * own YearTables and year count and checks what ComputeLoan or ComputeInvestment writes, or passes
 * those results on to TableRows.
 */
#include "simulations/calculators/annuitas/finance_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace annuitas {
namespace {

// Cases cover values within noise of a cent (0.29, 0.1 + 0.2), half cents that must floor, tiny
// values of either sign that collapse to 0, and a small negative that floors away from zero to
// -0.01.
TEST(FloorCents, RoundsDownButKeepsExactCents) {
  struct Case {
    double in, out;
  } cases[] = {{0.29, 0.29},   {1.005, 1.0},     {55.125, 55.12}, {-0.0, 0.0},
               {1e-13, 0.0},   {-1e-13, 0.0},    {0.999, 0.99},   {1157.625, 1157.62},
               {100.0, 100.0}, {0.1 + 0.2, 0.3}, {-0.001, -0.01}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(FloorCents(c.in), c.out) << c.in;
  // -1e-13 lies within noise of a negative-zero cent, and FloorCents must still return a positive
  // zero.
  EXPECT_FALSE(std::signbit(FloorCents(-1e-13)));
}

// Year 1 has 500 interest, 1000 repaid and 9000 left; year 2 has 450 interest, 1050 repaid and
// 7950 left; the ninth and last year needs less than the full annuity.
TEST(Loan, TenThousandAtFifteenHundredAndFivePercentTakesNineYears) {
  YearTables t;
  int years = 0;
  ASSERT_EQ(ComputeLoan(10000, 1500, 5, t, years), Outcome::Done);
  EXPECT_EQ(years, 9);
  EXPECT_DOUBLE_EQ(t.loanDebt[1], 10000);
  EXPECT_DOUBLE_EQ(t.yearInterest[1], 500);
  EXPECT_DOUBLE_EQ(t.loanAnnuity[1], 1500);
  EXPECT_DOUBLE_EQ(t.loanRepayment[1], 1000);
  EXPECT_DOUBLE_EQ(t.loanRemaining[1], 9000);
  EXPECT_DOUBLE_EQ(t.loanDebt[2], 9000);
  EXPECT_DOUBLE_EQ(t.yearInterest[2], 450);
  EXPECT_DOUBLE_EQ(t.loanAnnuity[2], 1500);
  EXPECT_DOUBLE_EQ(t.loanRepayment[2], 1050);
  EXPECT_DOUBLE_EQ(t.loanRemaining[2], 7950);
  // The last year pays exactly the remaining debt plus its interest.
  EXPECT_DOUBLE_EQ(t.loanAnnuity[9], t.loanDebt[9] + t.yearInterest[9]);
  EXPECT_DOUBLE_EQ(t.loanRepayment[9], t.loanDebt[9]);
  EXPECT_EQ(t.loanRemaining[9], 0.0);
  EXPECT_LT(t.loanAnnuity[9], 1500);
  EXPECT_EQ(t.loanDebt[10], 0.0);
}

TEST(Loan, AnnuityCoveringEverythingTakesOneYear) {
  YearTables t;
  int years = 0;
  ASSERT_EQ(ComputeLoan(1000, 2000, 5, t, years), Outcome::Done);
  EXPECT_EQ(years, 1);
  EXPECT_DOUBLE_EQ(t.loanAnnuity[1], 1050);
  EXPECT_DOUBLE_EQ(t.loanRepayment[1], 1000);
  EXPECT_EQ(t.loanRemaining[1], 0.0);
}

TEST(Loan, AnnuityTooLow) {
  YearTables t;
  int years = 7;
  // An annuity of 500 equals year 1's interest, so nothing would be repaid.
  EXPECT_EQ(ComputeLoan(10000, 500, 5, t, years), Outcome::AnnuityTooLow);  // == interest
  EXPECT_EQ(ComputeLoan(10000, 0, 5, t, years), Outcome::AnnuityTooLow);
  // 500.009 floors to 500.00 in year 1, so it is still too low.
  EXPECT_EQ(ComputeLoan(10000, 500.009, 5, t, years), Outcome::AnnuityTooLow);  // to the cent
  EXPECT_EQ(years, 7);  // a failure keeps the last count
  // A repayment of one cent passes year 1's check but cannot clear the loan within 70 years.
  EXPECT_EQ(ComputeLoan(10000, 500.01, 5, t, years), Outcome::LoanOver70Years);
}

TEST(Loan, SeventyYearsIsTheLimit) {
  // Walk the annuity up cent by cent: the first that repays within 70 years takes
  // exactly 70, the cent before it is refused.
  YearTables t;
  int years = 0;
  // At 5 % on 10000 the interest alone is 500, so 510 repays only 10 in year 1; the loop raises
  // the annuity until the loan first fits in 70 years.
  double a = 510.00;
  while (ComputeLoan(10000, a, 5, t, years) == Outcome::LoanOver70Years) a += 0.01;
  EXPECT_EQ(years, 70);
  EXPECT_GT(t.loanDebt[70], 0);
  EXPECT_EQ(t.loanRemaining[70], 0.0);
  EXPECT_EQ(ComputeLoan(10000, a - 0.01, 5, t, years), Outcome::LoanOver70Years);
  EXPECT_LT(a, 520);
}

TEST(Loan, EndsWhenTheDebtReachesZeroToTheCent) {
  // Over a grid of loans: the last year leaves exactly 0, every earlier year at least half
  // a cent, nothing is negative, and the last annuity stays within half a cent of A.
  int checked = 0;
  for (double c : {0.3, 1.0, 99.99, 1000.0, 1234.56, 10000.0, 250000.0}) {
    for (double p : {0.0, 0.1, 1.0, 3.3, 5.0, 7.25, 12.0}) {
      for (double share : {0.0137, 0.05, 0.1, 0.3333, 0.5, 0.999, 1.0, 1.7}) {
        // The annuity is the share of the credit plus year 1's interest, rounded to the cent: c =
        // 1000, p = 5, share 0.1 gives 150.
        const double a = std::round(c * share * 100 + c * p) / 100;
        YearTables t;
        int years = 0;
        // Combinations the model refuses, such as too low an annuity or more than 70 years, are
        // skipped.
        if (ComputeLoan(c, a, p, t, years) != Outcome::Done) continue;
        ++checked;
        const auto last = static_cast<size_t>(years);
        EXPECT_EQ(t.loanRemaining[last], 0.0) << c << " " << a << " " << p;
        // The final annuity may exceed A by less than half a cent, or equal year 1's capped
        // annuity.
        EXPECT_LE(t.loanAnnuity[last], std::max(a, t.loanAnnuity[1]) + 0.005);
        for (size_t k = 1; k < last; ++k) {
          EXPECT_GE(t.loanRemaining[k], 0.005) << c << " " << a << " " << p << " year " << k;
          EXPECT_DOUBLE_EQ(t.loanDebt[k + 1], t.loanRemaining[k]);
        }
        for (size_t k = 1; k <= last; ++k) EXPECT_GE(t.loanRepayment[k], 0);
        EXPECT_EQ(t.loanDebt[last + 1], 0.0);
      }
    }
  }
  EXPECT_GT(checked, 200);
}

TEST(Loan, RemainderBelowHalfACentEndsTheLoan) {
  // 100 at 0 % paid by 33.333 a year (33.33 in the first, rounded year): 33.337 is due in
  // year 3, and paying 33.333 would leave 0.004 for a fourth year.
  YearTables t;
  int years = 0;
  ASSERT_EQ(ComputeLoan(100, 33.333, 0, t, years), Outcome::Done);
  EXPECT_EQ(years, 3);
  EXPECT_EQ(t.loanRemaining[3], 0.0);
  EXPECT_NEAR(t.loanAnnuity[3], 33.337, 1e-9);
}

// Year 1 is rounded and later compound years are not, hence 52.5 and 55.125, while simple interest
// stays 50 a year.
TEST(Investment, ThousandAtFivePercentForThreeYears) {
  YearTables t;
  int years = 0;
  ASSERT_EQ(ComputeInvestment(1000, 5, 3, t, years), Outcome::Done);
  EXPECT_EQ(years, 3);
  const double expected[4][5] = {{},
                                 {1000, 50, 1050, 50, 1050},
                                 {1050, 52.5, 1102.5, 50, 1100},
                                 {1102.5, 55.125, 1157.625, 50, 1150}};
  for (size_t k = 1; k <= 3; ++k) {
    EXPECT_DOUBLE_EQ(t.compoundStart[k], expected[k][0]) << k;
    EXPECT_DOUBLE_EQ(t.yearInterest[k], expected[k][1]) << k;
    EXPECT_DOUBLE_EQ(t.compoundTotal[k], expected[k][2]) << k;
    EXPECT_DOUBLE_EQ(t.simpleInterest[k], expected[k][3]) << k;
    EXPECT_DOUBLE_EQ(t.simpleTotal[k], expected[k][4]) << k;
    EXPECT_DOUBLE_EQ(t.simplePlaced[k], 1000);
  }
}

// Durations are cut to whole years and to 150; a duration below 1, NaN, a zero capital or a zero
// rate fail and leave years at -1.
TEST(Investment, DurationsAndMissingData) {
  struct Case {
    double c, p, n;
    Outcome outcome;
    int years;
  } cases[] = {
      {1000, 5, 2.5, Outcome::Done, 2},         {1000, 5, 6, Outcome::Done, 6},
      {1000, 5, 7, Outcome::Done, 7},           {1000, 5, 1, Outcome::Done, 1},
      {1000, 5, 100, Outcome::Done, 100},       {1000, 5, 1000.5, Outcome::Done, 150},
      {1000, 5, 0.5, Outcome::MissingData, -1}, {1000, 5, 0, Outcome::MissingData, -1},
      {0, 5, 3, Outcome::MissingData, -1},      {1000, 0, 3, Outcome::MissingData, -1},
      {1000, 5, NAN, Outcome::MissingData, -1},
  };
  for (const Case& c : cases) {
    YearTables t;
    int years = -1;
    EXPECT_EQ(ComputeInvestment(c.c, c.p, c.n, t, years), c.outcome) << c.n;
    EXPECT_EQ(years, c.years) << c.n;
  }
}

TEST(Table, RowsByModeAndOffset) {
  YearTables t;
  int years = 0;
  ASSERT_EQ(ComputeLoan(10000, 1500, 5, t, years), Outcome::Done);
  auto rows = TableRows(Mode::Loan, t, years, 0);
  ASSERT_TRUE(rows[0]);
  EXPECT_EQ(rows[0]->year, 1);
  EXPECT_EQ(rows[0]->values, (std::array<double, 5>{10000, 500, 1500, 1000, 9000}));
  // Offset 4 shows years 5 to 10 in rows 0 to 5.
  rows = TableRows(Mode::Loan, t, years, 4);
  EXPECT_TRUE(rows[4]);   // year 9
  EXPECT_FALSE(rows[5]);  // year 10: no debt
  // In the investment columns the loan's arrays give rows up to yearCount.
  rows = TableRows(Mode::Investment, t, years, 4);
  // yearCount is 9, so year 9 appears and year 10 does not.
  EXPECT_TRUE(rows[4]);
  EXPECT_FALSE(rows[5]);

  // A credit of 0 is repaid at once, but its row shows "---".
  ASSERT_EQ(ComputeLoan(0, 100, 5, t, years), Outcome::Done);
  EXPECT_EQ(years, 1);
  EXPECT_FALSE(TableRows(Mode::Loan, t, years, 0)[0]);

  // Rows never reach past the last year of the arrays.
  EXPECT_FALSE(TableRows(Mode::Investment, t, 150, 145)[5]);
}

// With 10 years the step is 390 twips, so offsets change at 1230 and 1620; with 7 years a single
// step of 1560 needs the full travel; with 52, 100 and 150 years the offset is clamped to
// yearCount - 6; at 6 years or fewer it stays 0.
TEST(Knob, OffsetsFollowTheKnob) {
  struct Case {
    float top;
    int years, offset;
  } cases[] = {{840, 10, 0},  {1229, 10, 0},   {1230, 10, 1},    {1619, 10, 1},  {1620, 10, 2},
               {2400, 10, 4}, {2399, 7, 0},    {2400, 7, 1},     {2400, 52, 46}, {2400, 6, 0},
               {2400, 3, 0},  {2400, 100, 94}, {2400, 150, 144}, {840, 150, 0}};
  for (const Case& c : cases) EXPECT_EQ(ScrollOffset(c.top, c.years), c.offset) << c.top;
}

TEST(Chart, ValueTicksStandAtTheirOwnLabels) {
  const double h = 1635;
  // For a top of 1500 the ticks fall on exact fifths, so tick i sits (i + 1) fifths of the height
  // below the top edge.
  ChartScale s = MakeChartScale(Mode::Loan, 1500, h);
  const double loan[4] = {1200, 900, 600, 300};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(s.valueTicks[i].value, loan[i]);
    EXPECT_NEAR(s.valueTicks[i].y, (i + 1) * h / 5, 1e-9);
  }
  // 1234 / 5 floors to 246, so the ticks step by 246 and no longer fall on exact fifths.
  s = MakeChartScale(Mode::Loan, 1234, h);
  const double odd[4] = {988, 742, 496, 250};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(s.valueTicks[i].value, odd[i]);
    EXPECT_NEAR(s.valueTicks[i].y, h - h / 1234 * odd[i], 1e-9);
  }
  // Investment ticks are floored to hundreds: 926.625, 695.625, 464.625 and 233.625 become 900,
  // 600, 400 and 200.
  s = MakeChartScale(Mode::Investment, 1157.625, h);
  const double inv[4] = {900, 600, 400, 200};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(s.valueTicks[i].value, inv[i]);
    EXPECT_NEAR(s.valueTicks[i].y, h - h / 1157.625 * inv[i], 1e-9);
  }
  // A top of 0 gives scale 0 rather than a division by zero.
  EXPECT_EQ(MakeChartScale(Mode::Loan, 0, h).scale, 0);
}

TEST(Chart, YearTicksAndLabels) {
  auto labelled = [](int n) {
    std::vector<int> out;
    for (const YearTick& t : YearTicks(n)) {
      if (t.labelled) out.push_back(t.year);
    }
    return out;
  };
  // Under 20 years every year except the last is labelled.
  EXPECT_EQ(labelled(10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // From 20 years on, only multiples of 5 before the last year are labelled.
  EXPECT_EQ(labelled(25), (std::vector<int>{5, 10, 15, 20}));
  EXPECT_EQ(labelled(20), (std::vector<int>{5, 10, 15}));
  EXPECT_TRUE(labelled(1).empty());
  const auto ticks = YearTicks(10);
  ASSERT_EQ(ticks.size(), 10u);
  EXPECT_TRUE(ticks[4].longTick);
  EXPECT_TRUE(ticks[9].longTick);
  EXPECT_FALSE(ticks[3].longTick);
}

}  // namespace
}  // namespace annuitas
