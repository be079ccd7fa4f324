/*
 * Checks the circuit model against worked numbers: a table of edge circuits with their frequency
 * text, regime and span, the closed-form charge and current laws, and the current as the charge's
 * derivative. Further tests cover the plot scale, axis ticks, the knob mapping and drag, and the
 * run. A French user locale is pinned for every test, so formatted numbers use a decimal comma.
 * The run tests drive CircuitRun with StepClock, a fake clock that advances by a set step on every
 * read and counts its reads, so the order and number of clock readings inside Start and Tick can
 * be checked.
 */
#include "simulations/physics/resonata/circuit.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <vector>

#include "platform/forms/locale.h"

namespace resonata {
namespace {

// Every plot box the tests use, 7995 by 795 twips, so the plotted zero is at 795 / 2.1.
constexpr PlotSize kBox{7995, 795};
constexpr PlotSizes kBoxes{kBox, kBox, kBox};

Circuit Make(std::int16_t u0, double c, double l, double r) {
  return Circuit{u0, c, l, r};
}

class CircuitTest : public ::testing::Test {
 protected:
  // Pinned for the fixture's whole life; tests that need another locale open a nested scope.
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
};

// The edge cases of the circuit, each with what the user reads and the span.
struct RegimeCase {
  const char* name;
  Circuit circuit;
  const char* frequencyText;
  const char* regimeText;
  double span;
};

TEST_F(CircuitTest, FrequencyRegimeAndSpanOfTheEdgeCases) {
  // Spans: the defaults find a quiet second at 18; undamped and large L and C never go quiet and
  // clamp ten periods to 30; the rest return 10, the non-oscillating ones through the replaced
  // guess and the quick ones because the current is already small or the guess is short.
  const RegimeCase cases[] = {
      {"defaults", Make(100, 0.5, 0.5, 0.25), "Fréquence d'oscillations: 0,316 Hz",
       "Chute d'oscillations", 18},
      {"undamped", Make(100, 0.5, 0.5, 0), "Fréquence d'oscillations: 0,318 Hz",
       "Chute d'oscillations", 30},
      {"large L and C", Make(100, 1, 1, 0.25), "Fréquence d'oscillations: 0,158 Hz",
       "Chute d'oscillations", 30},
      {"critical", Make(100, 0.5, 0.5, 2), "Fréquence d'oscillations:  ---   Hz", "Effets de bord",
       10},
      {"no voltage", Make(0, 0.5, 0.5, 0.25), "Fréquence d'oscillations: 0,316 Hz",
       "Chute d'oscillations", 10},
      {"small L and C", Make(100, 0.01, 0.01, 0.25), "Fréquence d'oscillations: 15,791 Hz",
       "Chute d'oscillations", 10},
      {"overdamped", Make(100, 1, 0.01, 2), "Fréquence d'oscillations:  ---   Hz", "Effets de bord",
       10},
      // Critical, though rounding leaves omega^2 a hair below zero and 2 sqrt(L/C) a
      // hair above R: one regime all the same.
      {"critical by rounding", Make(100, 0.75, 0.27, 1.2), "Fréquence d'oscillations:  ---   Hz",
       "Effets de bord", 10},
  };
  for (const RegimeCase& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(FrequencyText(k.circuit), k.frequencyText);
    EXPECT_EQ(RegimeText(k.circuit), k.regimeText);
    EXPECT_DOUBLE_EQ(TimeSpan(k.circuit), k.span);
  }
}

TEST_F(CircuitTest, FrequencyFollowsTheUsersDecimalSign) {
  // The inner scope overrides the fixture's French locale, giving a decimal point.
  forms::ScopedUserLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(FrequencyText(Make(100, 0.5, 0.5, 0.25)), "Fréquence d'oscillations: 0.316 Hz");
}

TEST_F(CircuitTest, CriticalDampingDoesNotOscillate) {
  // Critical here because 2 sqrt(0.5 / 0.5) = 2 = R; R = 1.99 lies one knob step below and
  // oscillates.
  const Circuit c = Make(100, 0.5, 0.5, 2);
  EXPECT_FALSE(Oscillates(c));
  EXPECT_DOUBLE_EQ(SSquared(c), 0);
  EXPECT_DOUBLE_EQ(Frequency(c), kNoFrequency);
  EXPECT_TRUE(Oscillates(Make(100, 0.5, 0.5, 1.99)));
  // The charge decays as 50 e^(-2t), and the current with it: -100 e^(-2t), from the
  // bottom edge up to the zero line.
  for (double t : {0.0, 0.5, 3.0}) {
    // q0 = 100 * 0.5 = 50 and gamma = 2 / (2 * 0.5) = 2, so I(0) = -2 * 50 = -100.
    EXPECT_NEAR(Charge(c, t), 50 * std::exp(-2 * t), 1e-12) << t;
    EXPECT_NEAR(Current(c, t), -100 * std::exp(-2 * t), 1e-12) << t;
  }
  EXPECT_DOUBLE_EQ(PlotPointFor(0, -100, 10, kBox).y, 2 * 795 / 2.1);
  // The same where rounding leaves the radicands a hair off zero.
  const Circuit r = Make(100, 0.75, 0.27, 1.2);
  EXPECT_FALSE(Oscillates(r));
  EXPECT_DOUBLE_EQ(OmegaSquared(r), 0);
  const double gamma = 1.2 / 0.54;
  // With s taken as 0, the rate is gamma = 1.2 / 0.54 and q0 = 75.
  EXPECT_NEAR(Current(r, 0.5), -gamma * 75 * std::exp(-gamma * 0.5), 1e-9);
}

// In every regime the current is the time derivative of the charge.
TEST_F(CircuitTest, TheCurrentIsTheChargesDerivative) {
  const struct {
    const char* name;
    Circuit circuit;
  } cases[] = {{"defaults", Make(100, 0.5, 0.5, 0.25)},
               {"undamped", Make(100, 0.5, 0.5, 0)},
               {"critical", Make(100, 0.5, 0.5, 2)},
               {"critical by rounding", Make(100, 0.75, 0.27, 1.2)},
               {"overdamped", Make(100, 1, 0.01, 2)},
               {"gently overdamped", Make(60, 0.2, 0.1, 1.6)},
               {"near critical", Make(100, 0.5, 0.5, 1.99)}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A rough rate of change, |I(0)| over Q(0), floored at 1 so the step is never larger than
    // 1e-6.
    const double rate = std::abs(Current(k.circuit, 0)) / std::max(1.0, Charge(k.circuit, 0));
    // Steps small against the quickest change of the circuit.
    const double h = 1e-6 / std::max(1.0, rate);
    for (double t : {0.0, 0.003, 0.2, 1.7}) {
      // A central difference, accurate to order h squared.
      const double slope = (Charge(k.circuit, t + h) - Charge(k.circuit, t - h)) / (2 * h);
      // The tolerance is relative for steep slopes and absolute below a slope of 1.
      EXPECT_NEAR(Current(k.circuit, t), slope, 1e-5 * std::max(1.0, std::abs(slope))) << t;
    }
  }
}

TEST_F(CircuitTest, DefaultsStartHalfWayForTheChargeAndAtTheTopForTheVoltage) {
  const Circuit c;
  // q0 = 100 * 0.5; the voltage is 50 / 0.5 and the current -50 * 0.25.
  EXPECT_DOUBLE_EQ(Charge(c, 0), 50);
  EXPECT_DOUBLE_EQ(Voltage(c, Charge(c, 0)), 100);
  EXPECT_DOUBLE_EQ(Current(c, 0), -12.5);
  EXPECT_DOUBLE_EQ(Damping(c), 0.25);
  EXPECT_DOUBLE_EQ(OmegaSquared(c), 3.9375);
  EXPECT_NEAR(PlotPointFor(0, 50, 18, kBox).y, 795 / 2.1 / 2, 1e-9);
  EXPECT_DOUBLE_EQ(PlotPointFor(0, 100, 18, kBox).y, 0);
  EXPECT_DOUBLE_EQ(PlotPointFor(0, 0, 18, kBox).y, 795 / 2.1);
  EXPECT_DOUBLE_EQ(PlotPointFor(0, -100, 18, kBox).y, 2 * 795 / 2.1);
  EXPECT_DOUBLE_EQ(PlotPointFor(9, 0, 18, kBox).x, 7995.0 / 2);
  // 795 / 2 - 30.
  EXPECT_DOUBLE_EQ(ZeroLineY(795), 367.5);
}

TEST_F(CircuitTest, OscillatingChargeAndCurrentFollowTheirFormulas) {
  // q0 = 80 * 0.3 = 24, gamma = 0.4 / 1.4, and omega^2 = 1 / (0.7 * 0.3) - 0.4^2 / (4 * 0.49).
  const Circuit c = Make(80, 0.3, 0.7, 0.4);
  const double gamma = 0.4 / 1.4;
  const double w = std::sqrt(1 / 0.21 - 0.16 / 1.96);
  for (double t : {0.0, 0.7, 2.5, 11.0}) {
    const double decay = std::exp(-gamma * t);
    EXPECT_NEAR(Charge(c, t), 24 * decay * std::cos(w * t), 1e-9) << t;
    EXPECT_NEAR(Current(c, t), -24 * decay * (gamma * std::cos(w * t) + w * std::sin(w * t)), 1e-9)
        << t;
  }
}

TEST_F(CircuitTest, OverdampedCurrentDecaysWithTheChargesRateAndIsADischarge) {
  // Gamma = 2 / 0.02 = 100 and 1 / (L C) = 100, so s^2 = 100^2 - 100 and q0 = 100.
  const Circuit c = Make(100, 1, 0.01, 2);  // s^2 = 10000 - 100
  const double s2 = 9900;
  const double rate = 100 + std::sqrt(s2);
  EXPECT_DOUBLE_EQ(SSquared(c), s2);
  EXPECT_NEAR(Charge(c, 0.01), 100 * std::exp(-rate * 0.01), 1e-9);
  EXPECT_DOUBLE_EQ(Current(c, 0), -rate * 100);
  // Well inside the first time constant the current is still clearly negative.
  EXPECT_LT(Current(c, 0.0001), 0);
  EXPECT_NEAR(Current(c, 0.0001), -rate * 100 * std::exp(-rate * 0.0001), 1e-6);
}

TEST_F(CircuitTest, NearCriticalDampingNeverGivesANumberThatIsNoNumber) {
  // Every circuit of the knob grid within a step of critical damping.
  int checked = 0;
  for (int l = 1; l <= 100; ++l) {
    for (int cap = 1; cap <= 100; ++cap) {
      const double L = l / 100.0, C = cap / 100.0;
      const double critical = 2 * std::sqrt(L / C);
      // Keeps only the circuits whose critical R lies within the R knob's reach of 0..2, plus a
      // step.
      if (critical > 2.01) continue;
      // The resistances one step either side of critical, in hundredths.
      for (int r = static_cast<int>(critical * 100) - 1; r <= critical * 100 + 1; ++r) {
        if (r < 0 || r > 200) continue;
        const Circuit c = Make(100, C, L, r / 100.0);
        for (double t : {0.0, 0.1, 1.0, 10.0}) {
          ASSERT_TRUE(std::isfinite(Charge(c, t))) << L << " " << C << " " << r;
          ASSERT_TRUE(std::isfinite(Current(c, t))) << L << " " << C << " " << r;
        }
        const double span = TimeSpan(c);
        ASSERT_GE(span, 10);
        ASSERT_LE(span, 30);
        ++checked;
      }
    }
  }
  // Guards against a loop that checks almost nothing.
  EXPECT_GT(checked, 1000);
}

TEST_F(CircuitTest, SpanIsTheFirstQuietSecondAfterTwoQuietOnes) {
  // The defaults' current first stays below 2 from 16 s to 18 s.
  const Circuit c;
  // Quiet at 16, 17 and 18 but loud at 15, so 18 is the first second whose two samples before it
  // are also quiet.
  EXPECT_GE(std::abs(Current(c, 15)), 2);
  EXPECT_LT(std::abs(Current(c, 16)), 2);
  EXPECT_LT(std::abs(Current(c, 17)), 2);
  EXPECT_LT(std::abs(Current(c, 18)), 2);
  EXPECT_DOUBLE_EQ(TimeSpan(c), 18);
  // Without a quiet second: ten periods, held within 10..30.
  const Circuit slow = Make(100, 1, 1, 0);
  EXPECT_DOUBLE_EQ(TimeSpan(slow), 30);
  // Ten periods are about 3.8 s, raised to 10.
  const Circuit medium = Make(100, 0.06, 0.06, 0);  // 2.65 Hz, quick, undamped
  EXPECT_DOUBLE_EQ(TimeSpan(medium), 10);
}

TEST_F(CircuitTest, AxisTicksRunEvenUpToTheSpanLessOne) {
  auto seconds = [](const std::vector<AxisTick>& ticks) {
    std::vector<std::int32_t> s;
    for (const AxisTick& t : ticks) s.push_back(t.seconds);
    return s;
  };
  EXPECT_EQ(seconds(TimeAxisTicks(18, 7995)),
            (std::vector<std::int32_t>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
  EXPECT_EQ(seconds(TimeAxisTicks(10, 7995)), (std::vector<std::int32_t>{0, 2, 4, 6, 8}));
  // 11 lets j reach 11, so the last tick is at 10 s.
  EXPECT_EQ(seconds(TimeAxisTicks(11, 7995)).back(), 10);
  EXPECT_EQ(seconds(TimeAxisTicks(30, 7995)).back(), 28);
  const std::vector<AxisTick> ticks = TimeAxisTicks(18, 7995);
  EXPECT_DOUBLE_EQ(ticks[0].x, 0);
  // x = i W / span for i = 2.
  EXPECT_DOUBLE_EQ(ticks[1].x, 2 * 7995.0 / 18);
}

// --- Knobs ---

TEST_F(CircuitTest, DesignPositionsGiveTheDefaultsAndTheEndsGiveTheLimits) {
  // Starting from values no knob gives makes every assignment visible.
  Circuit c{};
  c.U0 = 1;
  c.C = c.L = c.R = 9;
  for (std::int16_t k = 0; k < kKnobCount; ++k) ApplyKnob(c, k, Track(k).designLeft);
  EXPECT_EQ(c.U0, 100);
  EXPECT_DOUBLE_EQ(c.C, 0.5);
  EXPECT_DOUBLE_EQ(c.L, 0.5);
  EXPECT_DOUBLE_EQ(c.R, 0.25);
  EXPECT_EQ(ValueText(c, kKnobU0), "100");
  EXPECT_EQ(ValueText(c, kKnobC), "0,5");
  EXPECT_EQ(ValueText(c, kKnobR), "0,25");

  for (std::int16_t k = 0; k < kKnobCount; ++k) ApplyKnob(c, k, Track(k).minLeft);
  EXPECT_EQ(c.U0, 0);
  EXPECT_DOUBLE_EQ(c.C, 0.01);
  EXPECT_DOUBLE_EQ(c.L, 0.01);
  EXPECT_DOUBLE_EQ(c.R, 0);
  EXPECT_EQ(ValueText(c, kKnobR), "0");

  for (std::int16_t k = 0; k < kKnobCount; ++k) ApplyKnob(c, k, Track(k).maxLeft);
  EXPECT_EQ(c.U0, 100);
  EXPECT_DOUBLE_EQ(c.C, 1);
  EXPECT_DOUBLE_EQ(c.L, 1);
  EXPECT_DOUBLE_EQ(c.R, 2);
}

TEST_F(CircuitTest, KnobStepsTruncateTheLeftEdge) {
  EXPECT_DOUBLE_EQ(KnobSteps(kKnobU0, 2220), 50);
  // Int applies to the edge before the difference, so 2220.9 counts as 2220.
  EXPECT_DOUBLE_EQ(KnobSteps(kKnobU0, 2220.9), 50);  // the edge is taken whole first
  EXPECT_DOUBLE_EQ(KnobSteps(kKnobU0, 1635), 2);     // -15 / 100 * 8.3 = -1.245 -> 2
  EXPECT_DOUBLE_EQ(KnobSteps(kKnobR, 5055), 3);      // -0.15 * 16.6 = -2.49 -> 3
  EXPECT_DOUBLE_EQ(KnobSteps(kKnobR, 5040), 0);
}

TEST_F(CircuitTest, KnobFollowsThePointerOnlyTowardALimitAndStaysOnItsTrack) {
  KnobDrag drag;
  // Grabbed 240 twips inside the knob; a pointer at 330 puts the edge 90 twips further right.
  drag.grabX = 240;
  // To the right by 90 twips.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobC, 2220, 330, true, drag), 2310);
  EXPECT_FLOAT_EQ(drag.lastX, 330);
  // The same pointer place again: no move.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobC, 2310, 330, true, drag), 2310);
  // To the left.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobC, 2310, 120, true, drag), 2190);
  EXPECT_FLOAT_EQ(drag.lastX, 120);
  // Without the left button nothing follows.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobC, 2190, 400, false, drag), 2190);
  EXPECT_FLOAT_EQ(drag.lastX, 120);
  // Beyond the ends it is held.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobC, 2700, 2000, true, drag), 2820);
  EXPECT_FLOAT_EQ(MoveKnob(kKnobL, 5100, -2000, true, drag), 5040);
  // At its end it does not move on toward that end...
  drag.lastX = 0;
  // At the right end a pointer further right is not applied, and lastX keeps its value.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobR, 6240, 300, true, drag), 6240);
  EXPECT_FLOAT_EQ(drag.lastX, 0);
  // ...but comes back.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobR, 6240, -60, true, drag), 5940);
  // A place outside the track is held even without the button.
  EXPECT_FLOAT_EQ(MoveKnob(kKnobU0, 3000, 0, false, drag), 2820);
}

// --- The run ---

class StepClock : public RunClock {
 public:
  // Returns the current time and then advances it, so successive reads inside one call differ by
  // perRead; mutable lets the const Now change the fields.
  double Now() const override {
    const double now = time;
    time += perRead;
    ++reads;
    return now;
  }
  // Nonzero so that Elapsed differs from the raw reading.
  mutable double time = 36000;
  double perRead = 0;
  mutable int reads = 0;
};

TEST_F(CircuitTest, StartDrawsTheFirstPointsFromLeftOfTheBoxes) {
  StepClock clock;
  CircuitRun run(clock);
  const RunOpening o = run.Start(Circuit{}, kBoxes);
  EXPECT_EQ(o.frequencyText, "Fréquence d'oscillations: 0,316 Hz");
  EXPECT_EQ(o.regimeText, "Chute d'oscillations");
  EXPECT_DOUBLE_EQ(o.span, 18);
  EXPECT_EQ(o.ticks.size(), 9u);
  EXPECT_DOUBLE_EQ(run.RunStartTime(), 36000);
  const double zero = 795 / 2.1;
  const double values[3] = {50, -12.5, 100};
  for (int p = 0; p < kPlotCount; ++p) {
    EXPECT_EQ(o.segments[p].plot, p);
    // A fresh run has never set any previous y, so each starts from 0.
    EXPECT_EQ(o.segments[p].from, (PlotPoint{-60, 0})) << p;  // y 0 before the first run
    EXPECT_DOUBLE_EQ(o.segments[p].to.x, 0) << p;
    EXPECT_NEAR(o.segments[p].to.y, zero - values[p] / 100 * zero, 1e-9) << p;
  }
  EXPECT_DOUBLE_EQ(run.LetzteLadung(), 50);
}

TEST_F(CircuitTest, EachStepReadsTheClockAndTheVoltageTakesTheLastCharge) {
  StepClock clock;
  CircuitRun run(clock);
  run.Start(Circuit{}, kBoxes);
  // Set after Start, so only the tick's own reads advance the clock.
  clock.time = 36001;
  clock.perRead = 0.25;
  clock.reads = 0;
  const RunStep s = run.Tick(kBoxes);
  // Three Elapsed calls for the plots and a fourth for the end test.
  EXPECT_EQ(clock.reads, 4);
  EXPECT_FALSE(s.over);
  const Circuit c;
  const double zero = 795 / 2.1;
  auto y = [&](double v) { return zero - v / 100 * zero; };
  // Charge at 1 s, current at 1.25 s, voltage at 1.5 s from the charge at 1 s.
  EXPECT_NEAR(s.segments[kChargePlot].to.x, 1 * 7995 / 18.0, 1e-6);
  EXPECT_NEAR(s.segments[kChargePlot].to.y, y(Charge(c, 1)), 1e-9);
  EXPECT_NEAR(s.segments[kCurrentPlot].to.x, 1.25 * 7995 / 18.0, 1e-6);
  EXPECT_NEAR(s.segments[kCurrentPlot].to.y, y(Current(c, 1.25)), 1e-9);
  EXPECT_NEAR(s.segments[kVoltagePlot].to.x, 1.5 * 7995 / 18.0, 1e-6);
  EXPECT_NEAR(s.segments[kVoltagePlot].to.y, y(Charge(c, 1) / 0.5), 1e-9);
  // Each segment starts where the plot's last one ended.
  EXPECT_EQ(s.segments[kChargePlot].from, (PlotPoint{0, y(50)}));
  const RunStep next = run.Tick(kBoxes);
  // The second tick continues each plot exactly from the first tick's end point.
  for (int p = 0; p < kPlotCount; ++p) EXPECT_EQ(next.segments[p].from, s.segments[p].to) << p;
}

TEST_F(CircuitTest, TheRunIsOverOnceTheSpanHasPassed) {
  StepClock clock;
  CircuitRun run(clock);
  // Critical damping makes the span 10 s.
  run.Start(Make(100, 0.5, 0.5, 2), kBoxes);  // span 10 s
  int ticks = 0;
  bool over = false;
  // perRead stays 0, so elapsed after n ticks is 0.1 n and the run ends once that exceeds 10,
  // around the hundredth tick; the bound of 1000 stops a run that never ends.
  while (!over && ticks < 1000) {
    clock.time += 0.1;
    over = run.Tick(kBoxes).over;
    ++ticks;
  }
  EXPECT_TRUE(over);
  EXPECT_NEAR(ticks, 100, 1);
  EXPECT_GT(run.Elapsed(), 10);
}

TEST_F(CircuitTest, ANewStartKeepsTheLastYAndBeginsAgainAtZero) {
  StepClock clock;
  CircuitRun run(clock);
  run.Start(Circuit{}, kBoxes);
  clock.time += 3;
  const RunStep s = run.Tick(kBoxes);
  clock.time = 37000;
  // U0 = 50 gives q0 = 25, checked below through LetzteLadung.
  const RunOpening o = run.Start(Make(50, 0.5, 0.5, 0.25), kBoxes);
  for (int p = 0; p < kPlotCount; ++p) {
    EXPECT_DOUBLE_EQ(o.segments[p].from.x, -60) << p;
    // The y carried from the previous run's last tick, while x starts again at -60.
    EXPECT_DOUBLE_EQ(o.segments[p].from.y, s.segments[p].to.y) << p;
    EXPECT_DOUBLE_EQ(o.segments[p].to.x, 0) << p;
  }
  EXPECT_DOUBLE_EQ(run.RunStartTime(), 37000);
  EXPECT_DOUBLE_EQ(run.LetzteLadung(), 25);
}

}  // namespace
}  // namespace resonata
