#include "simulations/physics/plummet/fall.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <vector>

#include "platform/forms/locale.h"

namespace plummet {
namespace {

class French : public ::testing::Test {
  forms::ScopedUserLocale locale_{QLocale(QLocale::French, QLocale::France)};
};

TEST(Bodies, TableHoldsTheSixteenBodiesInListOrder) {
  EXPECT_STREQ(BodyAt(1).name, "Mercure");
  EXPECT_FLOAT_EQ(BodyAt(1).gravity, 3.71F);
  EXPECT_STREQ(BodyAt(kEarthEntry).name, "Terre");
  EXPECT_FLOAT_EQ(BodyAt(kEarthEntry).gravity, 9.81F);
  EXPECT_STREQ(BodyAt(8).name, "Ganymède (Jupiter)");
  EXPECT_STREQ(BodyAt(16).name, "Charon (Pluton)");
  EXPECT_FLOAT_EQ(BodyAt(6).gravity, 0.01F);
  FreeFall fall([] { return 0.0; });
  EXPECT_EQ(fall.Gravity(0), 0.0F);
  EXPECT_EQ(fall.Gravity(17), 0.0F);
  EXPECT_FLOAT_EQ(fall.Gravity(7), 24.9F);
}

TEST(Bodies, HeadingStopsBeforeTheParenthesis) {
  EXPECT_EQ(BodyHeading("Lune (de la Terre)", 4), "Lune ");
  EXPECT_EQ(BodyHeading("Jupiter", 7), "Jupiter");
  EXPECT_EQ(BodyHeading("Valeurs personnalisées", 0), "Valeurs p.");
}

TEST(Texts, GravityTextTakesACommaOrAPoint) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {"5", 5.0},
      {",5", 0.5},
      {"0,5", 0.5},
      {".5", 0.5},
      {"3.71", 3.71},
      {"1.2.3", 1.2},
      {"", 0.0},
      {".", 0.0},
      {"1,2,3", std::nullopt},
      {"1,5.", std::nullopt},
      {",", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = GravityFromText(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.value) << c.text;
    }
  }
}

TEST(Texts, ShortTimeTextKeepsFiveCharactersWithAPoint) {
  forms::ScopedUserLocale locale(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(ShortTimeText(4.515236), " 4.51");
  EXPECT_EQ(ShortTimeText(0.1), " .1");
  EXPECT_EQ(ShortTimeText(141.42135623731), " 141.");
  EXPECT_EQ(ShortTimeText(2.8284271), " 2.82");
  EXPECT_EQ(ShortTimeText(0), " 0");
  EXPECT_EQ(ShortTimeText(-86399.85), "-8639");
  EXPECT_EQ(ShortTimeText(-0.25), "-.25");
}

TEST_F(French, CommitWritesTheValueWithTheUsersSeparator) {
  struct Case {
    GravityBoxTexts in;
    GravityBoxTexts out;
    std::optional<float> value;
    bool failed;
  };
  const std::vector<Case> cases = {
      {{"", ""}, {"0", "0"}, 0.0F, false},
      {{",5", ",5"}, {"0,5", "0,5"}, 0.5F, false},
      {{".5", ".5"}, {"0,5", "0,5"}, 0.5F, false},
      {{"5", "5"}, {"5", "5"}, 5.0F, false},
      {{"12.50", "12.50"}, {"12,5", "12,5"}, 12.5F, false},
      {{"1,2,3", "1,2,3"}, {"1,2,3", "1,2,3"}, std::nullopt, true},
      {{"1,2.", "1,2."}, {"1,2.", "1,2."}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const GravityCommit got = CommitGravityText(c.in);
    EXPECT_EQ(got.texts, c.out) << c.in.box;
    EXPECT_EQ(got.value, c.value) << c.in.box;
    EXPECT_EQ(got.failed, c.failed) << c.in.box;
  }
}

TEST(Knob, EndsOfTheTrackGiveOneAndAHundredMetres) {
  EXPECT_EQ(DropHeightForKnob(2820), 1);
  EXPECT_EQ(DropHeightForKnob(3960), 100);
  EXPECT_EQ(DropHeightForKnob(2835), 3);  // one pixel: about 1.3 m, rounded up
  EXPECT_EQ(DropHeightForKnob(3200), 34);
  EXPECT_EQ(DropHeightForKnob(3945), 99);
  EXPECT_EQ(KnobBallTop(100), 720);
  EXPECT_EQ(KnobBallTop(1), 3393);
}

TEST(Knob, FollowsThePointerOnlyWithTheLeftButtonAndStaysOnItsTrack) {
  KnobDrag drag;
  drag.grabX = 240;
  // Without the button it does not move, but is held on the track.
  EXPECT_EQ(MoveKnob(3000, 400, false, drag), 3000);
  EXPECT_EQ(MoveKnob(5000, 400, false, drag), kKnobMaxLeft);
  // Leftwards from the right end.
  EXPECT_EQ(MoveKnob(3960, 90, true, drag), 3960);  // lastX 0 < 90: rightwards, at its limit
  drag.lastX = 240;
  EXPECT_EQ(MoveKnob(3960, 90, true, drag), 3810);
  EXPECT_EQ(drag.lastX, 90);
  // The same x again moves nothing.
  EXPECT_EQ(MoveKnob(3810, 90, true, drag), 3810);
  // Far to the left: held at the left end.
  EXPECT_EQ(MoveKnob(2900, -500, true, drag), kKnobMinLeft);
  // Rightwards past the right end.
  EXPECT_EQ(MoveKnob(3900, 2000, true, drag), kKnobMaxLeft);
}

TEST(Plots, TimeMarksFollowTheAxisLength) {
  auto values = [](float t) {
    std::vector<std::int32_t> v;
    for (const TimeMark& m : TimeMarks(t)) v.push_back(m.value);
    return v;
  };
  EXPECT_EQ(values(7.34F), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(values(25.8F), (std::vector<std::int32_t>{5, 10, 15, 20}));
  EXPECT_EQ(values(141.4F), (std::vector<std::int32_t>{50, 100}));
  EXPECT_EQ(values(45.0F), (std::vector<std::int32_t>{10, 20, 30, 40}));
  EXPECT_EQ(values(1.9F), std::vector<std::int32_t>{});
  EXPECT_EQ(values(0.45F), std::vector<std::int32_t>{});
  EXPECT_EQ(values(12.0F), (std::vector<std::int32_t>{5, 10}));
  // The loop counter, whose width centres the number, runs one ahead of it.
  EXPECT_EQ(TimeMarks(25.8F).front(), (TimeMark{6, 5}));
  EXPECT_EQ(TimeMarks(7.34F).front(), (TimeMark{1, 1}));
  EXPECT_EQ(TimeMarkStep(11.9F), 1);
  EXPECT_EQ(TimeMarkStep(30.0F), 5);
  EXPECT_EQ(TimeMarkStep(90.0F), 10);
  EXPECT_EQ(TimeMarkStep(90.5F), 50);
}

TEST_F(French, AxisLabelsForMercuryBesideTheEarth) {
  FreeFall fall([] { return 0.0; });
  fall.Choose(1);
  fall.SetUp(100);
  EXPECT_NEAR(fall.TimeAxisLength(), 7.342, 0.001);
  EXPECT_NEAR(fall.SpeedAxisMax(), 44.29, 0.01);
  const std::vector<std::string> speed = {"8,8", "17,7", "26,5", "35,4", "44,2"};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(SpeedLabelText(i, fall.SpeedAxisMax()), speed[i - 1]);
    EXPECT_EQ(HeightLabelText(i), " " + std::to_string(20 * i));
  }
  EXPECT_DOUBLE_EQ(AxisLabelTop(1695, 5, 1560, 200), 1695 - 1560 - 100);
  EXPECT_DOUBLE_EQ(AxisLabelTop(1695, 1, 1560, 200), 1695 - 312 - 100);
}

TEST(Plots, WholeTwipsRoundHalvesToEven) {
  EXPECT_EQ(WholeTwips(2.5), 2);
  EXPECT_EQ(WholeTwips(3.5), 4);
  EXPECT_EQ(WholeTwips(-1e9), -1e9);
  CurveSegment c{0, 10, 0, 20};
  Advance(c, 30.4, 40.6);
  EXPECT_EQ(c, (CurveSegment{10, 30, 20, 41}));
}

// The part of a step that shows in a 3615 x 1560 plot.
TEST(Plots, ASegmentIsClippedToThePlotAlongItsOwnLine) {
  const struct {
    const char* name;
    CurveSegment step;
    std::optional<CurveSegment> part;
  } cases[] = {
      {"inside", {10, 30, 20, 41}, CurveSegment{10, 30, 20, 41}},
      {"on the edges", {0, 3615, 1560, 0}, CurveSegment{0, 3615, 1560, 0}},
      // Far beyond 16 bits: cut where the line itself meets the top edge (x 2000), not
      // where a line to an end held at 16 bits would (x 1941).
      {"far up and right", {1000, 1e6, 1000, -1e6 + 2000}, CurveSegment{1000, 2000, 1000, 0}},
      {"from far outside in", {-1e7, 500, 780, 780}, CurveSegment{0, 500, 780, 780}},
      {"past the right edge", {3515, 3715, 100, 300}, CurveSegment{3515, 3615, 100, 200}},
      {"wholly above", {100, 200, -50, -10}, std::nullopt},
      {"wholly right", {3700, 3800, 100, 200}, std::nullopt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(PartInPlot(k.step, 3615, 1560), k.part);
  }
}

// Records what a run shows.
struct Recorder : FallView {
  struct Segment {
    Ball ball;
    bool speed;
    CurveSegment curve;
  };
  std::string times[2];
  float tops[2] = {720, 720};
  std::vector<Segment> segments;
  int ended = 0;
  void ShowFallTime(Ball b, const std::string& text) override { times[int(b)] = text; }
  void PlaceBall(Ball b, float top) override { tops[int(b)] = top; }
  void DrawHeightSegment(Ball b, const CurveSegment& c) override {
    segments.push_back({b, false, c});
  }
  void DrawSpeedSegment(Ball b, const CurveSegment& c) override {
    segments.push_back({b, true, c});
  }
  void FallEnded() override { ++ended; }
};

class Run : public ::testing::Test {
 protected:
  void StartWith(std::int16_t entry, std::int16_t height) {
    fall.Choose(entry);
    fall.SetUp(height);
    fall.ResetCurves(3615, 1560);
    fall.Begin();
  }
  // Ticks every 100 ms until both balls are down (or the limit).
  void RunToEnd(int maxTicks = 100000) {
    for (int i = 0; i < maxTicks && fall.Running(); ++i) {
      now += 0.1;
      fall.Tick(view);
    }
  }
  double now = 36000;
  FreeFall fall{[this] { return now; }};
  Recorder view;
};

TEST_F(Run, JupiterLandsFirstAndTheAxesSpanTheSlowerFall) {
  StartWith(7, 100);
  EXPECT_NEAR(fall.TimeAxisLength(), 4.5152, 0.0001);
  EXPECT_NEAR(fall.SpeedAxisMax(), 70.57, 0.01);
  EXPECT_EQ(fall.RunStartTime(), 36000);
  for (int i = 0; i < 29; ++i) {
    now += 0.1;
    fall.Tick(view);
  }
  EXPECT_FALSE(fall.Falling(Ball::Body));
  EXPECT_TRUE(fall.Falling(Ball::Earth));
  EXPECT_EQ(view.times[1], " 2.83");
  EXPECT_EQ(view.ended, 0);
  RunToEnd();
  EXPECT_EQ(view.times[0], " 4.51");
  EXPECT_EQ(view.ended, 1);
  // Its last height lay between 0 and 1 m: it rests just above the ground.
  EXPECT_GT(view.tops[0], kGroundTop - 27);
  EXPECT_LT(view.tops[0], kGroundTop);
  // The slower ball's height curve reaches the right edge at its landing; the
  // faster ball's speed curve its top.
  int earthLastX = 0;
  int bodyTopY = 10000;
  for (const auto& s : view.segments) {
    if (s.ball == Ball::Earth && !s.speed) earthLastX = s.curve.curX;
    if (s.ball == Ball::Body && s.speed) bodyTopY = std::min<int>(bodyTopY, s.curve.curY);
  }
  EXPECT_NEAR(earthLastX, 3615, 3615 * 0.1 / 4.5);
  EXPECT_NEAR(bodyTopY, 0, 1560 * 0.1 / 2.8);
}

TEST_F(Run, HeightCurvesStartAtTheDropHeight) {
  StartWith(3, 100);
  EXPECT_EQ(fall.HeightCurve(Ball::Earth), (CurveSegment{0, 0, 0, 0}));
  EXPECT_EQ(fall.SpeedCurve(Ball::Body), (CurveSegment{0, 0, 1560, 1560}));
  StartWith(3, 50);
  EXPECT_EQ(fall.HeightCurve(Ball::Body).curY, 780);
  // The Earth beside the Earth: both fall alike.
  now += 0.5;
  fall.Tick(view);
  EXPECT_EQ(fall.Height(Ball::Earth), fall.Height(Ball::Body));
  EXPECT_FLOAT_EQ(fall.Height(Ball::Earth), 50 - 0.25F * 9.81F * 0.5F);
  ASSERT_EQ(view.segments.size(), 4U);
  // x = 3615 / 3.1928 s × 0.5 s, y = 1560 − 15.6 × 48.774 m.
  EXPECT_EQ(view.segments[0].curve, (CurveSegment{0, 566, 780, 799}));
  EXPECT_FLOAT_EQ(view.tops[0], BallTop(fall.Height(Ball::Earth)));
}

TEST_F(Run, LastHeightBetweenZeroAndOneDrawsALastSegmentAboveTheGround) {
  // 1 m on the Earth: 0.951 m after the first tick, which is below 1 m.
  StartWith(3, 1);
  now += 0.1;
  fall.Tick(view);
  EXPECT_FALSE(fall.Running());
  EXPECT_NEAR(view.tops[0], 3420 - 27 * 0.95095, 0.01);
  EXPECT_EQ(view.times[0], " .451");
  EXPECT_EQ(view.segments.size(), 4U);  // both curves of both balls
  // With a last height of 0 or less the ball rests on the ground and draws nothing.
  StartWith(3, 1);
  view.segments.clear();
  now += 0.5;
  fall.Tick(view);
  EXPECT_EQ(view.tops[0], kGroundTop);
  EXPECT_TRUE(view.segments.empty());
}

TEST_F(Run, StopLeavesTheBallsAndAStartBeginsAgain) {
  StartWith(1, 100);
  now += 1;
  fall.Tick(view);
  const float top = view.tops[1];
  fall.Stop();
  EXPECT_FALSE(fall.Running());
  now += 1;
  fall.Tick(view);
  EXPECT_EQ(view.tops[1], top);
  EXPECT_EQ(view.ended, 0);  // a stop is no landing
  StartWith(1, 100);
  now += 0.1;
  fall.Tick(view);
  EXPECT_LT(view.tops[1], top);
}

TEST_F(Run, PhobosFallsForMoreThanTwoMinutes) {
  StartWith(6, 100);
  EXPECT_NEAR(fall.TimeAxisLength(), 141.42, 0.01);
  RunToEnd();
  EXPECT_EQ(view.times[1], " 141.");
  EXPECT_EQ(view.ended, 1);
}

TEST_F(Run, CustomGravityStoredDuringAFallChangesItAtOnce) {
  fall.SetCustomGravity(1);
  StartWith(0, 100);
  const float axis = fall.TimeAxisLength();
  now += 1;
  fall.Tick(view);
  EXPECT_FLOAT_EQ(fall.Height(Ball::Body), 99.5F);
  fall.SetCustomGravity(4);
  now += 1;
  fall.Tick(view);
  EXPECT_FLOAT_EQ(fall.Height(Ball::Body), 92.0F);
  EXPECT_EQ(fall.TimeAxisLength(), axis);
}

TEST_F(Run, AFarSpeedPointIsDrawnOnlyWhereItsSegmentCrossesThePlot) {
  fall.SetCustomGravity(1);
  StartWith(0, 100);
  fall.SetCustomGravity(10000);
  now += 0.1;
  fall.Tick(view);
  EXPECT_FLOAT_EQ(fall.Height(Ball::Body), 50.0F);
  // 1000 m/s on an axis of 44.29 m/s: the pen goes far above the plot, and the
  // segment drawn ends on its top edge, on the line toward that point.
  const CurveSegment& pen = fall.SpeedCurve(Ball::Body);
  EXPECT_LT(pen.curY, -32768);
  ASSERT_FALSE(view.segments.empty());
  const CurveSegment& drawn = view.segments.back().curve;
  ASSERT_TRUE(view.segments.back().speed);
  EXPECT_EQ(drawn.curY, 0);
  EXPECT_EQ(drawn.curX, WholeTwips(pen.prevX + (pen.curX - pen.prevX) * (pen.prevY - 0) /
                                                   (pen.prevY - pen.curY)));
}

}  // namespace
}  // namespace plummet
