/*
 * Checks the spring pendulum's pure functions and small state holders. It covers period and
 * angular frequency from mass and spring constant, the peak labels of each plot, samples taken
 * from an injected clock, the sweeping plot trace, the spring and bob geometry, knob mapping and
 * dragging, and the typed-phrase detector. RunClock takes its time source as a callable, so tests
 * can fix the elapsed time and count how often it is read.
 */
#include "simulations/physics/springbob/pendulum.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "platform/forms/locale.h"

namespace springbob {
namespace {

class PendulumTest : public ::testing::Test {
 protected:
  // Every expected text below uses a decimal comma, which this French locale supplies for the
  // whole fixture.
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
};

TEST_F(PendulumTest, PeriodAndOmegaOfTheStartValues) {
  const Parameters p{};
  // Mass 2 with spring 8 gives 2 further down, so omega is the square root of spring constant over
  // mass; the defaults give 10 under the root.
  EXPECT_FLOAT_EQ(Omega(p), std::sqrt(10.0f));
  // The period 2π/√10 ≈ 1.987 s is shown with two decimals.
  EXPECT_EQ(PeriodText(p), "1,99");
  EXPECT_EQ(PeriodText({.mass = 5, .springConstant = 1, .amplitude = 1}), "14,05");
  // Omega is √1000 ≈ 31.62, so the period is about 0.199 s; the trailing zero of 0,20 is kept.
  EXPECT_EQ(PeriodText({.mass = 0.1f, .springConstant = 100, .amplitude = 1}), "0,20");
}

TEST_F(PendulumTest, ScaleTextsAreThePeaksForOneMetre) {
  const float w = Omega({});
  const struct {
    int j;
    ScaleTexts want;
  } cases[] = {
      {0, {"m", "1-", "-1-"}},
      {1, {"m/s", "3,2-", "-3,2-"}},
      {2, {"m/s²", "10,0-", "-10,0-"}},
      {3, {"N", " 10-", "- 10-"}},
  };
  for (const auto& c : cases) {
    // For one metre the velocity peak is w (3.16, shown 3,2), the acceleration peak w² (10,0) and
    // the force peak the spring constant passed last (10); the bottom label is the top one with a
    // leading minus.
    const ScaleTexts got = ScaleTextsFor(c.j, w, 10);
    EXPECT_EQ(got.unit, c.want.unit) << c.j;
    EXPECT_EQ(got.top, c.want.top) << c.j;
    EXPECT_EQ(got.bottom, c.want.bottom) << c.j;
  }
  // A spring constant of 1.5 shows its decimal, where 10 showed none.
  EXPECT_EQ(ScaleTextsFor(3, 1, 1.5f).top, " 1,5-");
}

TEST_F(PendulumTest, EachQuantityReadsTheClockAnew) {
  double now = 100;
  int readings = 0;
  RunClock run([&] {
    ++readings;
    return now;
  });
  // Start reads the clock once and keeps 100 as the run's start; the counter is then reset so only
  // Take's reads are counted.
  run.Start();
  EXPECT_EQ(run.RunStartTime, 100);
  readings = 0;
  now = 100.25;
  const Parameters p{.mass = 2, .springConstant = 8, .amplitude = 0.5f};
  const float w = Omega(p);  // 2
  const Sample s = run.Take(p, w);
  // One read for each quantity, so position, velocity, acceleration and force do not share a
  // single time.
  EXPECT_EQ(readings, 4);
  const double t = 0.25;
  // x = A·cos(wt), v = −A·w·sin(wt), a = −w²·x, F = −k·x; at t = 0.25 with A 0.5, w 2, k 8 these
  // are about 0.439, −0.479, −1.755 and −3.510.
  EXPECT_NEAR(s.value[0], 0.5 * std::cos(2 * t), 1e-6);
  EXPECT_NEAR(s.value[1], -0.5 * 2 * std::sin(2 * t), 1e-6);
  EXPECT_NEAR(s.value[2], -4 * 0.5 * std::cos(2 * t), 1e-6);
  EXPECT_NEAR(s.value[3], -0.5 * 8 * std::cos(2 * t), 1e-6);
  EXPECT_FLOAT_EQ(s.elongation, static_cast<float>(s.value[0]));
  // Normalised, every curve lies within the amplitude.
  EXPECT_NEAR(s.scaled[1], -0.5 * std::sin(2 * t), 1e-6);
  // Dividing velocity by w, acceleration by w² and force by k brings each back to the amplitude's
  // scale.
  EXPECT_NEAR(s.scaled[2], -0.5 * std::cos(2 * t), 1e-6);
  EXPECT_NEAR(s.scaled[3], -0.5 * std::cos(2 * t), 1e-6);
}

TEST_F(PendulumTest, AZeroAmplitudeGivesFlatCurvesOnTheZeroLine) {
  RunClock run([] { return 5.0; });
  const Parameters p{.mass = 1, .springConstant = 10, .amplitude = 0};
  const Sample s = run.Take(p, Omega(p));
  PlotTrace trace;
  // Each plot box is 855 high, so its zero line is the middle, 427.5.
  trace.Clear({855, 855, 855, 855});
  for (int j = 0; j < kPlotCount; ++j) {
    EXPECT_EQ(trace.Next(j, 855, s.scaled[j]).y2, 427.5) << j;
    // The stored last y is the rounded 428, not the exact 427.5 of the segment.
    EXPECT_EQ(trace.LastPlotY[j], 428) << j;
  }
  // Zero elongation leaves the bob at its rest height.
  EXPECT_EQ(PendelPosition(s.elongation).bobTop, 2170);
}

TEST_F(PendulumTest, TheSweepStartsLeftOfTheBoxAndClearsPastItsWidth) {
  PlotTrace trace;
  trace.Clear({855, 855, 855, 855});
  EXPECT_EQ(trace.PlotX, -90);
  EXPECT_EQ(trace.LastPlotX[2], 0);
  EXPECT_EQ(trace.LastPlotY[2], 428);  // 427.5 to the even neighbour
  int ticks = 0;
  while (!trace.Advance(6795)) ++ticks;
  EXPECT_EQ(trace.PlotX, 6810);  // the last point, beyond the edge
  // Advance returns false until the sweep has passed the 6795-wide box; the false returns number
  // the 6900 from −90 to 6810 divided by 25.
  EXPECT_EQ(ticks, (6810 + 90) / 25);
  // The curve's top and bottom: 0.45 of the height each way.
  EXPECT_DOUBLE_EQ(PlotScale(855), 384.75);
  // A full positive value draws from the stored last point to PlotX at 427.5 − 0.45·855 = 42.75,
  // kept as 43.
  const Segment top = trace.Next(0, 855, 1);
  EXPECT_DOUBLE_EQ(top.y2, 427.5 - 384.75);
  EXPECT_EQ(top.x1, 0);
  EXPECT_EQ(top.x2, 6810);
  EXPECT_EQ(trace.LastPlotY[0], 43);  // 42.75
  const Segment bottom = trace.Next(0, 855, -1);
  // The next segment starts from the stored, rounded 43 and runs to 427.5 + 384.75.
  EXPECT_EQ(bottom.y1, 43);
  EXPECT_DOUBLE_EQ(bottom.y2, 812.25);
  EXPECT_EQ(trace.LastPlotY[0], 812);
}

TEST_F(PendulumTest, TheSpringHangsTheBobByTheElongation) {
  const struct {
    float elongation;
    float bobTop;
  } cases[] = {{0, 2170}, {1, 3070}, {-1, 1270}};
  // The bob top moves 900 per unit of elongation from 2170.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(PendelPosition(c.elongation).bobTop, c.bobTop);

  const SpringShape s = PendelPosition(1);  // e 1.3, step 230
  // Consecutive lines share an end, so the spring is one zigzag from the fixed top at 900 to the
  // bob top at 3070, its corners 230 apart after the first short line.
  const float y1[] = {900, 1295, 1295, 1755, 1755, 2215, 2215, 2675, 2675, 3070};
  const float y2[] = {1065, 1065, 1525, 1525, 1985, 1985, 2445, 2445, 2840, 2840};
  for (int k = 0; k < SpringShape::kLines; ++k) {
    EXPECT_FLOAT_EQ(s.y1[k], y1[k]) << k;
    EXPECT_FLOAT_EQ(s.y2[k], y2[k]) << k;
  }
}

TEST_F(PendulumTest, BobSizeFollowsTheMass) {
  const struct {
    float mass;
    float size;
  } cases[] = {{0.1f, 250}, {0.9f, 250}, {1, 300}, {2, 300},    {2.1f, 350},
               {3, 350},    {3.1f, 400}, {4, 400}, {4.1f, 500}, {5, 500}};
  // Below mass 1 the bob is 250, then 300 up to 2, 350 up to 3, 400 up to 4 and 500 above; each
  // bound belongs to the lower step.
  for (const auto& c : cases) EXPECT_EQ(BobSize(c.mass), c.size) << c.mass;
}

TEST_F(PendulumTest, KnobValuesAtTheLimitsAndTheDesignPlaces) {
  const struct {
    std::int16_t knob;
    double left;
    float value;
  } cases[] = {
      {kSpringKnob, 960, 1},                                  // floor gives 0, raised to 1
      {kSpringKnob, 1040, 10},                                // the design place
      {kSpringKnob, 1800, 100},                               // exactly 100
      {kSpringKnob, 961, 1},                                  // one twip off the step already rises
      {kSpringKnob, 970, 2},        {kMassKnob, 3240, 0.1f},  // 0 raised to 0.1
      {kMassKnob, 3400, 1},         {kMassKnob, 4080, 5},
      {kMassKnob, 3257.9, 0.2f},  // the left edge is floored first
      {kAmplitudeKnob, 5520, 0},    {kAmplitudeKnob, 6360, 1},
      {kAmplitudeKnob, 5940, 0.5f}, {kAmplitudeKnob, 5529, 0.02f},
  };
  for (const auto& c : cases) {
    // Spring edges 960 to 1800 map onto 1 to 100, mass 3240 to 4080 onto 0.1 to 5, amplitude 5520
    // to 6360 onto 0 to 1, with results below the minimum raised to it.
    EXPECT_FLOAT_EQ(KnobValue(c.knob, c.left), c.value) << c.knob << " at " << c.left;
  }
}

TEST_F(PendulumTest, AKnobFollowsThePointerWithinItsLimits) {
  KnobDrag drag;
  // The move is the pointer's 340 less this grab place, so the knob shifts by 100.
  drag.KnobGrabX = 240;
  // Moving right by 100 within the knob.
  float left = MoveKnob(kMassKnob, 3400, 340, true, drag);
  EXPECT_EQ(left, 3500);
  EXPECT_EQ(drag.KnobLastX, 340);
  // The same pointer place again: no move.
  EXPECT_EQ(MoveKnob(kMassKnob, left, 340, true, drag), 3500);
  // Far right: held at the upper limit, and no further right once there.
  left = MoveKnob(kMassKnob, left, 2000, true, drag);
  EXPECT_EQ(left, 4080);
  // Held at the limit, a further move right changes neither the edge nor the remembered pointer
  // place.
  EXPECT_EQ(MoveKnob(kMassKnob, left, 2100, true, drag), 4080);
  EXPECT_EQ(drag.KnobLastX, 2000);
  // Back to the left beyond the lower limit.
  left = MoveKnob(kMassKnob, left, -5000, true, drag);
  EXPECT_EQ(left, 3240);
  // Without the button nothing moves, but the edge is still held within.
  EXPECT_EQ(MoveKnob(kSpringKnob, 1500, 0, false, drag), 1500);
  // Without the button the edge is only clamped, here to the spring knob's upper limit.
  EXPECT_EQ(MoveKnob(kSpringKnob, 2000, 0, false, drag), 1800);
}

TEST_F(PendulumTest, TheCreditPhraseIsRecognisedAfterOtherTyping) {
  TypedKeys keys;
  bool shown = false;
  // Add returns true as the last key completes the phrase, even after unrelated keys and a Q that
  // led nowhere.
  for (char c : std::string("abcQxyQui fut ici?")) shown = keys.Add(c);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(keys.Add('!'));  // the next key hides it again
  for (char c : std::string(kCreditPhrase)) shown = keys.Add(c);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(TypedKeys().Add('q'));  // case-sensitive
}

TEST_F(PendulumTest, AfterFiftyCharactersWithoutQNothingIsAppended) {
  TypedKeys keys;
  // Sixty keys without a Q; the kept text stops at 50.
  for (int i = 0; i < 60; ++i) keys.Add('a');
  EXPECT_EQ(keys.text().size(), 50u);
  bool shown = false;
  // The phrase's tail without its Q leaves the full text unchanged.
  for (char c : std::string("ui fut ici?")) shown = keys.Add(c);
  EXPECT_FALSE(shown);
  EXPECT_EQ(keys.text(), std::string(50, 'a'));
  // The full phrase is still recognised once the text is full.
  for (char c : std::string(kCreditPhrase)) shown = keys.Add(c);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace springbob
