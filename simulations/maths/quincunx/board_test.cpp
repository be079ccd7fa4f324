/*
 * Checks the board rules by feeding fixed or seeded random numbers and comparing with values
 * worked out by hand. It covers peg places, bin lookup, paths and their binomial spread, row
 * frames per speed, the fall, the knob's pace and drag, the count buttons' repeat and the three
 * bar displays.
 */
#include "simulations/maths/quincunx/board.h"

#include <gtest/gtest.h>

#include <random>

namespace quincunx {
namespace {

TEST(Board, PegsStandInSixRowsFromTheLeft) {
  EXPECT_EQ(PegPlace(0), (Place{1800, 840}));
  EXPECT_EQ(PegPlace(1), (Place{1560, 1200}));
  EXPECT_EQ(PegPlace(2), (Place{2040, 1200}));
  EXPECT_EQ(PegPlace(3), (Place{1320, 1560}));
  EXPECT_EQ(PegPlace(14), (Place{2760, 2280}));
  // Peg 15 opens row 6: left 1800 - 240 * 5 = 600, top 840 + 360 * 5 = 2640.
  EXPECT_EQ(PegPlace(15), (Place{600, 2640}));
  EXPECT_EQ(PegPlace(20), (Place{3000, 2640}));
}

TEST(Board, OnlyTheSevenBinPlacesGiveABin) {
  for (int k = 0; k < kBins; ++k) {
    EXPECT_EQ(BinOfBallX(BinBallX(k)), k);
    // The ball lies between its bin's walls.
    EXPECT_GT(BinBallX(k), BinLeft(k));
    EXPECT_LT(BinBallX(k) + 255, BinLeft(k + 1) + 15);
  }
  // None of these equals 360 + 480k for any k from 0 to 6.
  for (std::int16_t x : {0, 120, 600, 1560, 3480, 3720, -120}) {
    EXPECT_FALSE(BinOfBallX(x).has_value()) << x;
  }
}

TEST(Board, EachRowGoesLeftForTheLowerHalfOfTheNumbers) {
  EXPECT_EQ(RowShift(0.0), -240);
  EXPECT_EQ(RowShift(0.4999999), -240);
  EXPECT_EQ(RowShift(0.5), 240);
  EXPECT_EQ(RowShift(0.9999999), 240);
}

TEST(Board, APathFollowsItsRandomNumbers) {
  const double values[] = {0.9, 0.9, 0.1, 0.9, 0.2, 0.7};
  int i = 0;
  const BallPath path = DropBall([&] { return values[i++]; });
  EXPECT_EQ(i, 6);
  // The moves are right, right, left, right, left, right: four right moves, ending at 2280 = 360 +
  // 480 * 4.
  EXPECT_EQ(path.x, (std::array<std::int16_t, 7>{1800, 2040, 2280, 2040, 2280, 2040, 2280}));
  EXPECT_EQ(path.bin, 4);
  EXPECT_EQ(DropBall([] { return 0.0; }).bin, 0);
  // 0.75 goes right in every row: 1800 + 6 * 240 = 3240, which is bin 6.
  EXPECT_EQ(DropBall([] { return 0.75; }).bin, 6);
}

// Many balls from a fair source come near the binomial shares 1/64, 6/64, 15/64, 20/64.
TEST(Board, ManyBallsFollowTheBinomialDistribution) {
  std::mt19937_64 engine(12345);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::array<int, kBins> counts{};
  constexpr int kBalls = 64000;
  for (int b = 0; b < kBalls; ++b) ++counts[DropBall([&] { return uniform(engine); }).bin];
  const int expected[] = {1, 6, 15, 20, 15, 6, 1};
  for (int k = 0; k < kBins; ++k) {
    // The tolerance is four times the square root of the expected count plus 10; for 15000 that is
    // 4 * 122.5 + 10 = 500.
    EXPECT_NEAR(counts[k], expected[k] * 1000, 4 * std::sqrt(expected[k] * 1000.0) + 10) << k;
  }
}

TEST(Board, RowStepsShowFewerStepsTheFasterTheKnob) {
  // speedStep 0 keeps every step, 1 drops step 4, 2 also drops steps 2 and 6, and 3 also drops
  // step 1. At 4 and 5 only the last step is left.
  const std::size_t shown[] = {7, 6, 4, 3, 1, 1};
  for (std::int16_t s = 0; s <= 5; ++s) {
    const auto steps = RowSteps(1800, 660, 2040, 1020, s);
    ASSERT_EQ(steps.size(), shown[s]) << s;
    EXPECT_EQ(steps.back(), (Place{2040, 1020})) << s;
  }
  // Step 4 of the table moves 180 across and 180 down, giving (1980, 840).
  EXPECT_EQ(RowSteps(1800, 660, 2040, 1020, 0), (std::vector<Place>{{1860, 660},
                                                                    {1920, 720},
                                                                    {1980, 780},
                                                                    {1980, 840},
                                                                    {2040, 900},
                                                                    {2040, 960},
                                                                    {2040, 1020}}));
  // To the left, and at speed 3 only the steps 1, 3 and 5 are left before the last.
  EXPECT_EQ(RowSteps(1800, 660, 1560, 1020, 3),
            (std::vector<Place>{{1620, 780}, {1560, 900}, {1560, 1020}}));
}

TEST(Board, TheFallEndsAt3720WhateverTheStep) {
  for (std::int16_t s = 0; s <= 5; ++s) {
    const auto tops = FallTops(s);
    EXPECT_EQ(tops.front(), 2820) << s;
    EXPECT_EQ(tops.back(), 3720) << s;
    // There is one top per step over 900 twips plus the start, e.g. 301 tops for speedStep 2.
    EXPECT_EQ(tops.size(), 900u / (s + 1) + 1) << s;
  }
}

TEST(Board, TheKnobSetsThePace) {
  struct Case {
    double left;
    Pace pace;
  };
  // 1920 gives floor(401 - 360) = 41, and 1995 gives floor(3.5) = 3.
  const Case cases[] = {{1200, {401, 0}}, {1600, {201, 0}}, {1920, {41, 0}}, {1995, {3, 0}},
                        {1999, {1, 0}},   {2000, {1, 1}},   {2399, {1, 1}},  {2400, {1, 2}},
                        {2700, {1, 3}},   {3000, {1, 4}},   {3299, {1, 4}},  {3300, {1, 5}},
                        {3600, {1, 5}}};
  for (const Case& c : cases) EXPECT_EQ(PaceFromKnob(c.left), c.pace) << c.left;
}

TEST(Board, TheKnobFollowsTheLeftButtonAndStopsAtItsEnds) {
  float last = 0;
  // Grabbed at 240 inside the knob, moved to 300: 60 to the right.
  EXPECT_EQ(KnobMoved(1920, 300, true, 240, last), 1980);
  EXPECT_EQ(last, 300);
  // Back to 200: 40 to the left of the grab.
  EXPECT_EQ(KnobMoved(1980, 200, true, 240, last), 1940);
  EXPECT_EQ(last, 200);
  // Without the left button alone it stays.
  last = 0;
  EXPECT_EQ(KnobMoved(1920, 300, false, 240, last), 1920);
  EXPECT_EQ(last, 0);
  // Dragged past either end: stopped there.
  last = 0;
  EXPECT_EQ(KnobMoved(3500, 600, true, 240, last), 3600);
  last = 500;
  EXPECT_EQ(KnobMoved(1300, 0, true, 240, last), 1200);
  // A knob found outside its track is brought back on any move.
  EXPECT_EQ(KnobMoved(3700, 10, false, 0, last), 3600);
  EXPECT_EQ(KnobMoved(1100, 10, false, 0, last), 1200);
}

// Holds one button for the given number of ticks, keeping from as the start count that SpinTick
// compares against.
std::vector<std::int16_t> Hold(std::int16_t from, bool down, int ticks) {
  std::vector<std::int16_t> counts;
  std::int16_t n = from;
  for (int t = 0; t < ticks; ++t) {
    n = SpinTick(n, from, down, !down);
    counts.push_back(n);
  }
  return counts;
}

TEST(Board, HoldingTheDownButtonFrom50) {
  const auto c = Hold(50, true, 35);
  for (int t = 0; t < 20; ++t) EXPECT_EQ(c[t], 49 - t) << t;
  // The count 30 is not above start - 20 = 30 and is above 10, so it drops by 10 twice: to 20,
  // then to 10.
  EXPECT_EQ(c[20], 20);
  EXPECT_EQ(c[21], 10);
  for (int t = 22; t < 31; ++t) EXPECT_EQ(c[t], 9 - (t - 22)) << t;
  EXPECT_EQ(c[30], 1);
  EXPECT_EQ(c[34], 1);
}

TEST(Board, HoldingTheUpButtonFrom50And975) {
  const auto c = Hold(50, false, 150);
  for (int t = 0; t < 20; ++t) EXPECT_EQ(c[t], 51 + t) << t;
  // After 70 = 50 + 20 the count jumps by 10, from 80 at tick 20 up to 990 at tick 111, and then
  // goes by 1 above 989.
  for (int t = 20; t < 112; ++t) EXPECT_EQ(c[t], 80 + 10 * (t - 20)) << t;
  EXPECT_EQ(c[111], 990);
  for (int t = 112; t < 122; ++t) EXPECT_EQ(c[t], 991 + (t - 112)) << t;
  EXPECT_EQ(c[121], 1000);
  EXPECT_EQ(c[149], 1000);
  const auto d = Hold(975, false, 30);
  // From 975 every count stays within 20 of the start or above 989, so it climbs by 1 and holds at
  // 1000 from tick 24 on.
  for (int t = 0; t < 25; ++t) EXPECT_EQ(d[t], 976 + t) << t;
  EXPECT_EQ(d[29], 1000);
}

TEST(Board, BothButtonsHeldTakeOneDownThenOneUp) {
  // Down takes 50 to 49 and up brings it back within the same tick.
  EXPECT_EQ(SpinTick(50, 50, true, true), 50);
  EXPECT_EQ(SpinTick(50, 50, false, false), 50);
}

TEST(Board, HistogramStepsAddUpTo1000) {
  EXPECT_EQ(HistogramStep(50), 20);
  EXPECT_EQ(HistogramStep(1), 1000);
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += HistogramStep(3);
  EXPECT_NEAR(sum, 1000, 1e-9);
}

TEST(Board, OneBallFillsItsShareBarAndCutsItsDifference) {
  const Bar share = ShareBar(1, 1);
  EXPECT_EQ(share.height, 1000);
  // One ball out of one gives 1000 / 1 = 1000 twips of height and a top of 2055 - 1000 = 1055.
  EXPECT_EQ(share.top, 1055);
  const auto own = DifferenceBar(Difference(1, 1, kExpectedPercent[3]));
  EXPECT_TRUE(own.above);
  EXPECT_EQ(own.bar.height, 720);
  // 100 - 31.25 = 68.75 points is cut to 36, which gives 36 * 20 = 720 twips above 3600, so the
  // top is 2880.
  EXPECT_EQ(own.bar.top, 2880);
  // With no ball, each difference is minus the expected share, drawn 20 twips per point: 1.5 gives
  // 30 and 31.25 gives 625.
  const double others[] = {30, 186, 468, 625, 468, 186, 30};
  for (int k = 0; k < kBins; ++k) {
    const auto bar = DifferenceBar(Difference(0, 1, kExpectedPercent[k]));
    EXPECT_FALSE(bar.above) << k;
    EXPECT_NEAR(bar.bar.height, others[k], 1e-4) << k;
    EXPECT_EQ(bar.bar.top, 3600) << k;
  }
}

TEST(Board, SixtyFourBallsInTheBinomialCounts) {
  const int counts[] = {1, 6, 15, 20, 15, 6, 1};
  // Each ball is 100/64 = 1.5625 per cent. Bin 1 gives 6 * 1.5625 - 9.3 = 0.075, and bin 3 gives
  // 31.25 - 31.25 = 0.
  const double expected[] = {0.0625, 0.075, 0.0375, 0, 0.0375, 0.075, 0.0625};
  for (int k = 0; k < kBins; ++k) {
    const double d = Difference(counts[k], 64, kExpectedPercent[k]);
    EXPECT_NEAR(d, expected[k], 1e-5) << k;
    const auto bar = DifferenceBar(d);
    EXPECT_NEAR(bar.bar.height, 20 * expected[k], 1e-4) << k;
    EXPECT_EQ(bar.above, k != 3) << k;
  }
  // Bin 3: exactly 0, not positive: a red bar of height 0 on the zero line.
  const auto zero = DifferenceBar(Difference(20, 64, kExpectedPercent[3]));
  EXPECT_FALSE(zero.above);
  EXPECT_EQ(zero.bar.height, 0);
  EXPECT_EQ(zero.bar.top, 3600);
}

TEST(Board, SharesUseTheSinglePrecisionQuotient) {
  // 1000 / 3 in single precision, times 2.
  EXPECT_EQ(ShareBar(2, 3).height, static_cast<double>(1000.0f / 3.0f) * 2);
  // A count of 0 gives height 0, leaving the top on kShareBottom.
  EXPECT_EQ(ShareBar(0, 7).height, 0);
  EXPECT_EQ(ShareBar(0, 7).top, 2055);
  // A large negative difference is cut to -36 points.
  const auto cut = DifferenceBar(-50);
  EXPECT_EQ(cut.bar.height, 720);
  // -50 is cut to -36, which gives 720 twips hanging below the zero line.
  EXPECT_FALSE(cut.above);
}

}  // namespace
}  // namespace quincunx
