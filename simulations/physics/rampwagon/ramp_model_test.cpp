#include "simulations/physics/rampwagon/ramp_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rampwagon {
namespace {

void ExpectNear(const Point& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 0.05) << what;
  EXPECT_NEAR(p.y, y, 0.05) << what;
}

TEST(SceneTest, StartSceneAtTwentyDegrees) {
  const Scene s = SceneFor(20, kTopPosition);
  ExpectNear(s.rampEnd, 150.8, 1645.0, "ramp end");
  ExpectNear(s.platformEnd, 0, 1645.0, "platform end");
  ExpectNear(s.a1, 337.5, 1351.1, "A1");
  ExpectNear(s.b1, 924.8, 1564.9, "B1");
  ExpectNear(s.wheel0, 245.2, 1416.9, "upper wheel");
  ExpectNear(s.wheel1, 644.6, 1562.2, "lower wheel");
  // The body is 200 deep and 700 - 0.03 * 2500 = 625 long.
  EXPECT_NEAR(std::hypot(s.a2.x - s.a1.x, s.a2.y - s.a1.y), 200, 1e-9);
  EXPECT_NEAR(std::hypot(s.b1.x - s.a1.x, s.b1.y - s.a1.y), 625, 0.01);
}

TEST(SceneTest, VerticalAndHalfwayRamps) {
  const Scene v = SceneFor(90, kTopPosition);
  ExpectNear(v.rampEnd, 2500, 0, "ramp end at 90");
  ExpectNear(v.platformEnd, 0, 0, "platform end at 90");
  for (const Point& p : {v.a1, v.b1}) EXPECT_NEAR(p.x, 2840, 0.01);
  for (const Point& p : {v.a2, v.b2}) EXPECT_NEAR(p.x, 3040, 0.01);
  ExpectNear(SceneFor(45, kTopPosition).rampEnd, 732.2, 732.2, "ramp end at 45");
}

TEST(SceneTest, LastPositionOfARunPutsTheLowerEndPastThePivot) {
  const Scene s = SceneFor(20, 660);
  const double past = std::hypot(s.lowerEnd.x - kPivotX, s.lowerEnd.y - kPivotY);
  EXPECT_NEAR(past, 40, 1e-9);
  EXPECT_GT(s.lowerEnd.x, kPivotX);  // beyond the foot, not up the ramp
  // The upper end is at Int(0.97 * 660) = 640 up the ramp.
  EXPECT_NEAR(std::hypot(s.guideEnd.x - kPivotX, s.guideEnd.y - kPivotY), 640, 0.01);
}

TEST(MotionTest, LabelsAndEndOfARunPerAngle) {
  struct Case {
    std::int16_t angle;
    double force;   // shown with two decimals
    double endsAt;  // s passes 460 m
    double shown;   // the time for 500 m, two decimals
  };
  for (const Case& c : {Case{20, 3.36, 16.56, 17.26}, Case{90, 9.81, 9.68, 10.10},
                        Case{45, 6.94, 11.52, 12.01}, Case{8, 1.37, 25.96, 27.06}}) {
    EXPECT_NEAR(Acceleration(c.angle), c.force, 0.005) << c.angle;
    EXPECT_NEAR(std::sqrt(kEndMetres / (Acceleration(c.angle) / 2)), c.endsAt, 0.005) << c.angle;
    EXPECT_NEAR(TimeFor500Metres(c.angle), c.shown, 0.005) << c.angle;
  }
  EXPECT_NEAR(Distance(20, 2), 4 * 4.905 * std::sin(20 * kDegrees), 1e-12);
  EXPECT_NEAR(Speed(20, 2), 2 * Acceleration(20), 1e-12);
  // From 9 degrees up a run ends within the 25 s of the time axis.
  EXPECT_LT(std::sqrt(kEndMetres / (Acceleration(9) / 2)), kPlotSeconds);
}

TEST(MotionTest, PositionValueRoundsHalvesToEvenAndStaysOnTheRamp) {
  EXPECT_EQ(PositionValue(0), 2500);
  EXPECT_EQ(PositionValue(0.125), 2500);  // 2499.5
  EXPECT_EQ(PositionValue(0.375), 2498);  // 2498.5
  EXPECT_EQ(PositionValue(460), 660);
  EXPECT_EQ(PositionValue(475), kFootPosition);
  EXPECT_EQ(PositionValue(2055), kFootPosition);
  EXPECT_EQ(PositionValue(1e9), kFootPosition);
  EXPECT_EQ(PositionValue(-1e9), kTopPosition);
}

TEST(MotionTest, PlotPointsOnTheScales) {
  const PlotPoint d0 = DistancePoint(0, 0, 4395, 1515);
  EXPECT_FLOAT_EQ(d0.x, 0);
  EXPECT_FLOAT_EQ(d0.y, 1515);
  const PlotPoint d = DistancePoint(25, 500, 4395, 1515);
  EXPECT_FLOAT_EQ(d.x, 4395);
  EXPECT_FLOAT_EQ(d.y, 0);
  const PlotPoint v = SpeedPoint(12.5, 50, 4395, 1515);
  EXPECT_FLOAT_EQ(v.x, 2197.5);
  EXPECT_FLOAT_EQ(v.y, 757.5);
}

class RunTest : public ::testing::Test {
 protected:
  double now = 1000;
  WagonRun run{[this] { return now; }};
};

TEST_F(RunTest, CountsFromTheStartAndEndsPast460Metres) {
  run.Start(20);
  EXPECT_TRUE(run.running());
  EXPECT_DOUBLE_EQ(run.startTime(), 1000);
  // Ticks on time: one each, at the present time.
  for (double t = 0.1; t < 16.55; t += 0.1) {
    now = 1000 + t;
    const std::vector<Tick> ticks = run.Advance();
    ASSERT_EQ(ticks.size(), 1u) << t;
    EXPECT_NEAR(ticks[0].t, t, 1e-9);
    EXPECT_FALSE(ticks[0].ends);
  }
  EXPECT_TRUE(run.running());
  now = 1016.6;
  const std::vector<Tick> ticks = run.Advance();
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_TRUE(ticks[0].ends);
  EXPECT_FALSE(run.running());
  EXPECT_EQ(ticks[0].position, PositionValue(ticks[0].s));
}

TEST_F(RunTest, StartAgainCountsFromTheNewStart) {
  run.Start(20);
  now = 1005;
  run.Start(20);
  now = 1006;
  // A second late: the missed ticks come first.
  const std::vector<Tick> ticks = run.Advance();
  EXPECT_NEAR(ticks.front().t, 0.1, 1e-9);
  EXPECT_NEAR(ticks.back().t, 1, 1e-9);
  run.Stop();
  EXPECT_FALSE(run.running());
}

TEST_F(RunTest, ALateTickPlaysTheMissedTicksAndEndsWhereTheRunWould) {
  run.Start(20);
  now = 1005;
  run.Advance();
  now = 1005.32;  // a tick 220 ms late: the two missed ticks first
  std::vector<Tick> ticks = run.Advance();
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[0].t, 5.1, 1e-9);
  EXPECT_NEAR(ticks[1].t, 5.2, 1e-9);
  EXPECT_NEAR(ticks[2].t, 5.32, 1e-9);
  // The process held up for 30 s: the missed ticks end the run past 460 m, where
  // ticks on time would have ended it, and the wagon stays on the ramp.
  now = 1035.32;
  ticks = run.Advance();
  EXPECT_FALSE(run.running());
  ASSERT_GT(ticks.size(), 100u);
  EXPECT_TRUE(ticks.back().ends);
  EXPECT_NEAR(ticks.back().t, 16.62, 1e-6);
  EXPECT_GT(ticks.back().s, kEndMetres);
  EXPECT_LT(ticks.back().s, 475);
  for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
    EXPECT_FALSE(ticks[i].ends);
    EXPECT_NEAR(ticks[i + 1].t - ticks[i].t, kTickSeconds, 1e-9);
  }
  // The ticks of a vertical drop from a long stop, too.
  run.Start(90);
  now += 3600;
  ticks = run.Advance();
  EXPECT_TRUE(ticks.back().ends);
  EXPECT_LT(ticks.back().s, 475);
  EXPECT_GE(ticks.back().position, kFootPosition);
}

TEST(KnobTest, MappingOfTheLeftEdge) {
  EXPECT_EQ(KnobAngle(1110), 8);
  EXPECT_EQ(KnobAngle(kKnobStartLeft), 20);
  EXPECT_EQ(KnobAngle(2220), 90);
  EXPECT_EQ(KnobAngle(1592), 43);
  for (double l = 1593; l <= 1606; l += 0.5) EXPECT_EQ(KnobAngle(l), 45) << l;
  EXPECT_EQ(KnobAngle(1607), 45);
  for (double l = 1110; l <= 2220; l += 1) {
    const std::int16_t a = KnobAngle(l);
    EXPECT_NE(a, 44) << l;
    EXPECT_GE(a, 8);
    EXPECT_LE(a, 90);
  }
}

TEST(KnobTest, DragFollowsThePointerWithinTheTrack) {
  KnobDrag drag;
  drag.grabX = 240;
  float left = MoveKnob(1275, 300, true, drag);
  EXPECT_FLOAT_EQ(left, 1335);
  EXPECT_FLOAT_EQ(drag.lastX, 300);
  // The same x again moves nothing.
  EXPECT_FLOAT_EQ(MoveKnob(left, 300, true, drag), 1335);
  // Far past either end the edge stops at the limit.
  left = MoveKnob(left, 5000, true, drag);
  EXPECT_FLOAT_EQ(left, kKnobMaxLeft);
  EXPECT_FLOAT_EQ(MoveKnob(left, 5100, true, drag), kKnobMaxLeft);  // at the limit already
  left = MoveKnob(left, -5000, true, drag);
  EXPECT_FLOAT_EQ(left, kKnobMinLeft);
  // Without the left button nothing moves, and the last x is kept.
  EXPECT_FLOAT_EQ(MoveKnob(1500, 100, false, drag), 1500);
  EXPECT_FLOAT_EQ(drag.lastX, -5000);
}

TEST(CreditTest, ThePhraseShowsTheCreditLine) {
  TypedKeys keys;
  const std::string phrase = kCreditPhrase;
  auto type = [&keys](const std::string& text) {
    bool shows = false;
    for (char c : text) shows = keys.Type(static_cast<unsigned char>(c));
    return shows;
  };
  EXPECT_TRUE(type(phrase));
  EXPECT_FALSE(type("x"));  // any further character hides it
  EXPECT_TRUE(type(phrase));
  // After 50 other characters the phrase's first letter starts afresh.
  EXPECT_FALSE(type(std::string(60, 'a')));
  EXPECT_EQ(keys.keys().size(), kTypedKeysMax);
  EXPECT_TRUE(type(phrase));
  // The small first letter starts nothing afresh; control characters are kept as typed.
  EXPECT_FALSE(type("q" + phrase.substr(1)));
  EXPECT_FALSE(keys.Type(8));
  EXPECT_EQ(keys.keys().back(), '\b');
}

}  // namespace
}  // namespace rampwagon
