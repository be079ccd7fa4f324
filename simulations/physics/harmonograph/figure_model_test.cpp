/*
 * Checks the harmonograph's model without a window: knob edges give the values and ranges the
 * header states, KnobMove follows the left button and keeps to its track, frequencies pass through
 * their text, and a FigureRun yields the right number of steps, stays inside its picture, wraps
 * its traces and joins their segments. The trace box size used here is that of the window's trace
 * boxes, so the wrap positions are the ones seen on screen.
 */
#include "simulations/physics/harmonograph/figure_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace harmonograph {
namespace {

// A trace box 3675 twips wide makes the trace position wrap once it passes 3665.
constexpr double kTraceWidth = 3675;
constexpr double kTraceHeight = 1155;

TEST(KnobValues, EdgesAndDesignPositions) {
  struct Case {
    float left;
    float f1, f2;
  };
  // At 6615, (6060 - 6615) / 192 * 40 = -115.625 floors to -116, giving 11.6 and, with the first
  // knob's 0.3, 11.9; 6061 is one twip in, which already gives one tenth.
  for (const Case& c : {Case{6060, 0.3f, 0.0f}, Case{7980, 40.3f, 40.0f}, Case{6615, 11.9f, 11.6f},
                        Case{7095, 21.9f, 21.6f}, Case{6061, 0.4f, 0.1f}}) {
    EXPECT_EQ(Frequency1FromKnobLeft(c.left), c.f1) << c.left;
    EXPECT_EQ(Frequency2FromKnobLeft(c.left), c.f2) << c.left;
  }
  struct Lower {
    float left;
    std::int16_t count, delay;
  };
  // On the lower track, 2340 is 240 twips in: 240 / 192 gives 6.25, floored away from zero to 7
  // counts, and 125 delay units; at 2139, -39 / 192 * 5 floors to -2 and * 100 to -21.
  for (const Lower& c : {Lower{2100, 1, 0}, Lower{4020, 50, 1000}, Lower{2340, 7, 125},
                         Lower{2101, 1, 1}, Lower{2139, 2, 21}}) {
    EXPECT_EQ(CountFromKnobLeft(c.left), c.count) << c.left;
    EXPECT_EQ(DelayFromKnobLeft(c.left), c.delay) << c.left;
  }
  // Part-twips edges count by their whole twips.
  EXPECT_EQ(Frequency1FromKnobLeft(6615.9f), 11.9f);
}

TEST(KnobMove, FollowsTheLeftButtonAndStaysOnItsTrack) {
  float last = 0;
  // Pressed at 240 in the knob, pointer now at 300: the edge moves by 60.
  EXPECT_EQ(KnobMove(6615, 240, last, 300, true, kFrequencyKnobMin, kFrequencyKnobMax), 6675);
  EXPECT_EQ(last, 300);
  // Back to 180: moves left and notes it.
  EXPECT_EQ(KnobMove(6675, 240, last, 180, true, kFrequencyKnobMin, kFrequencyKnobMax), 6615);
  EXPECT_EQ(last, 180);
  // Same pointer place as the last move: no move.
  EXPECT_EQ(KnobMove(6615, 240, last, 180, true, kFrequencyKnobMin, kFrequencyKnobMax), 6615);
  // No left button: no move, but the limits still hold.
  last = 0;
  EXPECT_EQ(KnobMove(6615, 240, last, 400, false, kFrequencyKnobMin, kFrequencyKnobMax), 6615);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(KnobMove(9000, 240, last, 0, false, kFrequencyKnobMin, kFrequencyKnobMax), 7980);
  // Far past either end: held at the limit.
  last = 0;
  EXPECT_EQ(KnobMove(3900, 0, last, 2000, true, kLowerKnobMin, kLowerKnobMax), 4020);
  EXPECT_EQ(KnobMove(2200, 2000, last, 0, true, kLowerKnobMin, kLowerKnobMax), 2100);
  // At its right limit a knob no longer follows the pointer to the right.
  last = 0;
  EXPECT_EQ(KnobMove(4020, 0, last, 100, true, kLowerKnobMin, kLowerKnobMax), 4020);
  // lastX stays 0, since only a move that shifts the knob records the pointer.
  EXPECT_EQ(last, 0);
}

TEST(FigureRun, FrequenciesAreTakenThroughTheirText) {
  // Exact equality is meant: the stored frequency must be the double nearest the decimal 11.9.
  EXPECT_EQ(ThroughText(11.9f), 11.9);
  EXPECT_EQ(ThroughText(40.3f), 40.3);
  FigureRun run(kStartFrequency1, kStartFrequency2, kStartCount, kTraceWidth, kTraceHeight,
                kTraceHeight);
  EXPECT_EQ(run.f1(), 11.9);
  EXPECT_EQ(run.f2(), 21.6);
}

struct RunResult {
  int steps = 0;
  double lastT = 0;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  int minGrey = 999, maxGrey = -1;
  std::vector<Step> all;
};

// Adds each step's offset to the start point as the window's line drawing does, keeping the
// extremes of the path and the grey level; with keep, every step is stored for tests that look at
// single ones.
RunResult Draw(float f1, float f2, std::int16_t n, bool keep = false) {
  RunResult r;
  FigureRun run(f1, f2, n, kTraceWidth, kTraceHeight, kTraceHeight);
  double x = kFigureStartX, y = kFigureStartY;
  while (run.Pending()) {
    const Step s = run.Next();
    ++r.steps;
    r.lastT = s.t;
    x += s.figure.dx;
    y += s.figure.dy;
    r.minX = std::min(r.minX, x);
    r.maxX = std::max(r.maxX, x);
    r.minY = std::min(r.minY, y);
    r.maxY = std::max(r.maxY, y);
    r.minGrey = std::min(r.minGrey, s.grey);
    r.maxGrey = std::max(r.maxGrey, s.grey);
    if (keep) r.all.push_back(s);
  }
  return r;
}

// With the start values t runs 0, 0.01, ... 21.99, the last time not above 7 pi (21.991...), so
// there are 2200 steps.
TEST(FigureRun, StartValuesDraw2200StepsInsideTheBox) {
  const RunResult r = Draw(kStartFrequency1, kStartFrequency2, kStartCount);
  EXPECT_EQ(r.steps, 2200);
  EXPECT_NEAR(r.lastT, 21.99, 1e-9);
  EXPECT_GE(r.minX, 9.0);
  EXPECT_LE(r.maxX, 312.0);
  EXPECT_GT(r.maxX, 290.0);  // a full swing
  EXPECT_GE(r.minY, 9.0);
  EXPECT_LE(r.maxY, 232.0);
  EXPECT_GT(r.maxY, 215.0);
  EXPECT_GE(r.minGrey, 5);
  EXPECT_EQ(r.maxGrey, 255);
  EXPECT_LT(r.minGrey, 10);
}

TEST(FigureRun, CountGivesTheEndTime) {
  struct Case {
    std::int16_t n;
    int steps;
  };
  // One half turn ends at pi, so t reaches 3.14 and there are 315 steps; 50 half turns end at
  // 157.0796..., giving 15708.
  for (const Case& c : {Case{1, 315}, Case{7, 2200}, Case{50, 15708}}) {
    FigureRun run(kStartFrequency1, kStartFrequency2, c.n, kTraceWidth, kTraceHeight, kTraceHeight);
    EXPECT_DOUBLE_EQ(run.endTime(), c.n * 3.141592654);
    int steps = 0;
    while (run.Pending()) {
      run.Next();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << c.n;
  }
}

TEST(FigureRun, TracesWrapAtTheBoxWidth) {
  const RunResult r = Draw(kStartFrequency1, kStartFrequency2, kStartCount, true);
  // p runs 10, 20, ... 3660: 366 steps, none wrapped.
  for (int i = 0; i < 366; ++i) {
    EXPECT_EQ(r.all[i].p, 10 * (i + 1)) << i;
    EXPECT_FALSE(r.all[i].wrapped) << i;
  }
  // 3670 lies above 3665: the traces start again at 1, 11, 21, ...
  EXPECT_TRUE(r.all[366].wrapped);
  EXPECT_EQ(r.all[366].p, 1);
  EXPECT_FALSE(r.all[367].wrapped);
  EXPECT_EQ(r.all[367].p, 11);
  EXPECT_EQ(r.all[368].p, 21);
  // The next wrap comes after 1 + 10k passes 3665.
  EXPECT_EQ(r.all[366 + 366].p, 3661);
  EXPECT_TRUE(r.all[366 + 367].wrapped);
  EXPECT_EQ(r.all[366 + 367].p, 1);
}

TEST(FigureRun, TraceSegmentsJoinAndSitAboveTheMiddle) {
  const RunResult r = Draw(kStartFrequency1, kStartFrequency2, kStartCount, true);
  // At t = 0 the trace sits at 0.45 H, just above the middle line at H / 2.
  EXPECT_DOUBLE_EQ(r.all[0].trace1To, 0.45 * kTraceHeight);
  EXPECT_DOUBLE_EQ(r.all[0].trace2To, 0.45 * kTraceHeight);
  EXPECT_LT(r.all[0].trace1From, r.all[0].trace1To);  // t = -0.01 lies higher
  // Each segment starts where the previous one ended, since both are worked out at the same time
  // value.
  for (std::size_t i = 1; i < 50; ++i) {
    EXPECT_NEAR(r.all[i].trace1From, r.all[i - 1].trace1To, 1e-9) << i;
    EXPECT_NEAR(r.all[i].trace2From, r.all[i - 1].trace2To, 1e-9) << i;
  }
  // At a quarter turn the sine is 1 and the trace reaches 0.9 H; at minus a quarter turn it
  // reaches 0, the two ends of its range.
  EXPECT_DOUBLE_EQ(TraceY(1, 3.141592653589793 / 2, kTraceHeight), 0.9 * kTraceHeight);
  EXPECT_NEAR(TraceY(1, -3.141592653589793 / 2, kTraceHeight), 0, 1e-9);
}

TEST(FigureRun, FrequencyTwoZeroDrawsAFlatFigureAndTrace) {
  // With the second frequency at 0 every vertical offset is 0, so the figure stays at the start
  // height and the second trace stays at 0.45 H throughout.
  const RunResult r = Draw(0.3f, 0.0f, kStartCount, true);
  EXPECT_EQ(r.minY, kFigureStartY);
  EXPECT_EQ(r.maxY, kFigureStartY);
  for (const Step& s : r.all) {
    ASSERT_EQ(s.trace2From, 0.45 * kTraceHeight);
    ASSERT_EQ(s.trace2To, 0.45 * kTraceHeight);
  }
}

TEST(GreyLevel, DarkestWhereTheMotionIsFastest) {
  EXPECT_EQ(GreyLevel(1, 0), 255);
  EXPECT_EQ(GreyLevel(1, 3.141592653589793 / 2), 5);
  EXPECT_EQ(GreyLevel(1, -3.141592653589793 / 2), 5);
  EXPECT_EQ(GreyLevel(1, 0.001), 255);   // floor(0.25) = 0
  EXPECT_EQ(GreyLevel(1, -0.001), 254);  // floor(-0.25) = -1
}

TEST(StepDelay, FromNothingToFiftyMillisecondsAStep) {
  // Zero and negative counts give no pause; the delay knob's right end, 1000 units, gives 50 ms.
  EXPECT_EQ(StepDelay(0), 0);
  EXPECT_DOUBLE_EQ(StepDelay(125), 0.00625);
  EXPECT_DOUBLE_EQ(StepDelay(DelayFromKnobLeft(kLowerKnobMax)), 0.05);
  EXPECT_EQ(StepDelay(-1), 0);
}

}  // namespace
}  // namespace harmonograph
