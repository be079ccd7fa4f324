/*
 * Checks the arithmetic that needs no controls. It covers the texts at the start angle, at quarter
 * turns and beside the poles, the tangent's sign, unknown list indices and the English separator.
 * It also covers the knob's mapping, movement and stops, the marker bar, the circle point, and the
 * curves' counts, margins and left-out pole segments.
 */
#include "simulations/maths/dizar/trigonometry.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <string>
#include <vector>

#include "platform/forms/locale.h"

namespace dizar {
namespace {

class Texts : public ::testing::Test {
 protected:
  // Pinned so that the decimal separator is a comma in every expected text.
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
};

TEST_F(Texts, StartAngleShowsTheHalfRootOfTwo) {
  const AngleTexts t = TextsFor(45, kTangent);
  EXPECT_EQ(t.sine, "Sin(x) =  v/r  = 0,707");
  EXPECT_EQ(t.cosine, "Cos(x) =  u/r  = 0,707");
  EXPECT_EQ(t.u, "0,707");
  EXPECT_EQ(t.v, "0,707");
  EXPECT_EQ(t.function, "Tan(x) =  v/u  = 1,00");
}

TEST_F(Texts, SpecialAnglesKeepTheResiduesOfTheShortPi) {
  struct Case {
    std::int16_t angle;
    const char* sine;
    const char* cosine;
    const char* tan;
    const char* cot;
    const char* sec;
    const char* cosec;
  };
  // At 180 and 360 degrees the short pi leaves a tiny tangent and sine, so cotangent and cosecant
  // read "Infini" there by passing the limit, not by the zero check used at 0.
  const Case cases[] = {
      {0, "0,000", "1,000", "0,00", "Infini", "1,00", "Infini"},
      {90, "1,000", "0,000", "Infini", "0,00", "Infini", "1,00"},
      {180, "0,000", "-1,000", "0,00", "Infini", "-1,00", "Infini"},
      {270, "-1,000", "0,000", "Infini", "0,00", "Infini", "-1,00"},
      {360, "0,000", "1,000", "0,00", "Infini", "1,00", "Infini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const AngleTexts t = TextsFor(c.angle, kTangent);
    EXPECT_EQ(t.sine, std::string("Sin(x) =  v/r  = ") + c.sine);
    EXPECT_EQ(t.cosine, std::string("Cos(x) =  u/r  = ") + c.cosine);
    EXPECT_EQ(t.v, c.sine);
    EXPECT_EQ(t.u, c.cosine);
    EXPECT_EQ(t.function, std::string("Tan(x) =  v/u  = ") + c.tan);
    EXPECT_EQ(TextsFor(c.angle, kCotangent).function,
              std::string("Cot(x) =  u/v  =  1/(v/u)  = ") + c.cot);
    EXPECT_EQ(TextsFor(c.angle, kSecant).function, std::string("Sec(x) =  1/(u/r)  = ") + c.sec);
    EXPECT_EQ(TextsFor(c.angle, kCosecant).function,
              std::string("Cosec(x) =  1/(v/r)  = ") + c.cosec);
  }
}

TEST_F(Texts, ValuesNearThePolesStayBelowTheInfinityLimit) {
  // At 1 degree the values are 57.29 and 57.30, just inside the limit of 60.
  EXPECT_EQ(TextsFor(1, kCotangent).function, "Cot(x) =  u/v  =  1/(v/u)  = 57,29");
  EXPECT_EQ(TextsFor(1, kCosecant).function, "Cosec(x) =  1/(v/r)  = 57,30");
  EXPECT_EQ(TextsFor(89, kTangent).function, "Tan(x) =  v/u  = 57,29");
  EXPECT_EQ(TextsFor(89, kSecant).function, "Sec(x) =  1/(u/r)  = 57,30");
  // Past 90 degrees the values are negative but still within the limit, so they are printed as
  // numbers.
  EXPECT_EQ(TextsFor(91, kTangent).function, "Tan(x) =  v/u  = -57,29");
  EXPECT_EQ(TextsFor(91, kSecant).function, "Sec(x) =  1/(u/r)  = -57,30");
}

TEST_F(Texts, NoWholeAngleGivesMinusInfinity) {
  // 270 degrees comes out large and positive with the short pi.
  for (std::int16_t angle = 0; angle <= 360; ++angle) {
    EXPECT_NE(TextsFor(angle, kTangent).function, "Tan(x) =  v/u  = -Infini") << angle;
  }
}

TEST_F(Texts, UnknownListIndexLeavesTheFunctionRowAlone) {
  EXPECT_FALSE(TextsFor(30, -1).function.has_value());
  EXPECT_FALSE(TextsFor(30, 4).function.has_value());
  EXPECT_EQ(TextsFor(30, -1).sine, "Sin(x) =  v/r  = 0,500");
}

TEST(TextsInEnglish, FollowTheUsersDecimalSeparator) {
  forms::ScopedUserLocale pin(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(TextsFor(45, kTangent).sine, "Sin(x) =  v/r  = 0.707");
  EXPECT_EQ(TextsFor(45, kTangent).function, "Tan(x) =  v/u  = 1.00");
}

TEST(Slider, KnobLeftGivesWholeDegrees) {
  EXPECT_EQ(SliderAngle(3930), 0);
  EXPECT_EQ(SliderAngle(kKnobStartLeft), kStartAngle);
  EXPECT_EQ(SliderAngle(7500), 360);
  // The whole part matches integer division at every whole left edge; 4395 gives 465 * 360 / 3570
  // = 46.
  for (int left = 3930; left <= 7500; ++left) {
    ASSERT_EQ(SliderAngle(left), (left - 3930) * 360 / 3570) << left;
  }
}

TEST(Slider, MarkerBarCrossesThePanels) {
  EXPECT_DOUBLE_EQ(MarkerLeft(3615, 4140, 0), 4140);
  // 3615 / 362 * 90 + 4140 is about 5038.8.
  EXPECT_NEAR(MarkerLeft(3615, 4140, 90), 5039, 1);
  EXPECT_NEAR(MarkerLeft(3615, 4140, 180), 5938, 1);
  EXPECT_NEAR(MarkerLeft(3615, 4140, 270), 6836, 1);
  EXPECT_NEAR(MarkerLeft(3615, 4140, 360), 7735, 1);
}

TEST(Slider, KnobFollowsThePointerOnlyWhileTheLeftButtonIsHeld) {
  KnobDrag drag;
  drag.grabX = 240;
  float left = 4380;
  left = MoveKnob(left, 300, true, drag);  // 60 to the right
  EXPECT_FLOAT_EQ(left, 4440);
  EXPECT_FLOAT_EQ(drag.lastDragX, 300);
  // The same place as the last step: no move.
  EXPECT_FLOAT_EQ(MoveKnob(left, 300, true, drag), 4440);
  // Back to the left of the grab point.
  left = MoveKnob(left, 180, true, drag);
  // 4440 + (180 - 240) = 4380: each step is measured from the grab point, not from the last step.
  EXPECT_FLOAT_EQ(left, 4380);
  // Without the button the knob stays.
  EXPECT_FLOAT_EQ(MoveKnob(left, 400, false, drag), 4380);
  // Without the button lastDragX keeps the value from the last step that moved the knob.
  EXPECT_FLOAT_EQ(drag.lastDragX, 180);
}

TEST(Slider, KnobStopsAtBothEnds) {
  KnobDrag drag;
  drag.grabX = 240;
  // 7400 + 1000 - 240 = 8160, which is held to 7500.
  EXPECT_FLOAT_EQ(MoveKnob(7400, 1000, true, drag), 7500);
  EXPECT_FLOAT_EQ(MoveKnob(7500, 1200, true, drag), 7500);  // pushing on does nothing
  drag.lastDragX = 500;
  // 4000 - 500 - 240 = 3260, which is held to 3930.
  EXPECT_FLOAT_EQ(MoveKnob(4000, -500, true, drag), 3930);
  EXPECT_FLOAT_EQ(MoveKnob(3930, -900, true, drag), 3930);
  // A knob outside its track is put back even without a drag.
  EXPECT_FLOAT_EQ(MoveKnob(8000, 0, false, drag), 7500);
  EXPECT_FLOAT_EQ(MoveKnob(100, 0, false, drag), 3930);
}

TEST(UnitCircleDrawing, PointTurnsCounterClockwise) {
  const double w = 2535;
  const UnitCircle at0 = CircleFor(w, w, 0);
  // Radius and centre both use width / 2.03; at 0 degrees the point is (2r, r), the circle's right
  // end.
  EXPECT_NEAR(at0.r, w / 2.03, 1e-3);
  EXPECT_DOUBLE_EQ(at0.cx, w / 2.03);
  EXPECT_NEAR(at0.px, 2 * at0.r, 1e-3);
  EXPECT_NEAR(at0.py, at0.r, 1e-3);
  const UnitCircle at90 = CircleFor(w, w, 90);  // straight up: y grows downwards
  EXPECT_NEAR(at90.px, at90.r, 1e-3);
  EXPECT_NEAR(at90.py, 0, 1e-3);
  const UnitCircle at180 = CircleFor(w, w, 180);
  EXPECT_NEAR(at180.px, 0, 1e-3);
}

TEST(Curves, SampleAnglesStopShortOfTwoPi) {
  const std::vector<double> fromZero = SampleAngles(0);
  // 6.3 exceeds two pi, so the angles 0 to 6.2 make 63; from 0.001 the last one is 6.201.
  ASSERT_EQ(fromZero.size(), 63u);
  EXPECT_NEAR(fromZero.back(), 6.2, 1e-9);
  const std::vector<double> fromOff = SampleAngles(0.001);
  ASSERT_EQ(fromOff.size(), 63u);
  EXPECT_NEAR(fromOff.back(), 6.201, 1e-9);
}

TEST(Curves, SineAndCosineFillTheirPanels) {
  const double w = 3615, h = 795;
  const std::vector<CurvePoint> sine = SineCurve(w, h);
  // 64 points: the undrawn pen start plus the 63 samples.
  ASSERT_EQ(sine.size(), 64u);
  EXPECT_DOUBLE_EQ(sine[0].y, h / 2.1);
  EXPECT_FALSE(sine[0].drawn);
  double top = h, bottom = 0;
  for (std::size_t k = 1; k < sine.size(); ++k) {
    EXPECT_TRUE(sine[k].drawn);
    top = std::min(top, sine[k].y);
    bottom = std::max(bottom, sine[k].y);
  }
  EXPECT_NEAR(top, 0, 0.5);        // touches the top edge
  // -1 lands at 2h / 2.1, about 757 of 795 twips.
  EXPECT_NEAR(h - bottom, 38, 1);  // and stays clear of the bottom one
  EXPECT_NEAR(sine.back().x, 0.987 * w, 1);
  // 6.2 / two pi of 3615 twips is about 3567.
  EXPECT_NEAR(w - sine.back().x, 48, 1);
  const std::vector<CurvePoint> cosine = CosineCurve(w, h);
  EXPECT_DOUBLE_EQ(cosine[0].x, 0);
  EXPECT_DOUBLE_EQ(cosine[0].y, 0);
}

TEST(Curves, EachFunctionLeavesOutItsFourPoleSegments) {
  const double w = 3615, h = 1590;
  struct Case {
    FunctionIndex index;
    std::vector<double> leftOutEnds;  // the angle where each left-out segment ends
  };
  // Each pole costs two segments, the one into it and the one out of it; cotangent's and
  // cosecant's first pair starts with the jump from the pen start at 0.0001.
  const Case cases[] = {
      {kTangent, {1.6, 1.7, 4.7, 4.8}},
      {kSecant, {1.6, 1.7, 4.7, 4.8}},
      {kCotangent, {0.001, 0.101, 3.101, 3.201}},
      {kCosecant, {0.001, 0.101, 3.101, 3.201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.index));
    const std::vector<CurvePoint> points = FunctionCurve(c.index, w, h);
    ASSERT_EQ(points.size(), 64u);
    std::vector<double> leftOut;
    for (std::size_t k = 1; k < points.size(); ++k) {
      // x * two pi / w turns each left-out point back into its angle.
      if (!points[k].drawn) leftOut.push_back(points[k].x * kTwoPi / w);
    }
    ASSERT_EQ(leftOut.size(), c.leftOutEnds.size());
    for (std::size_t k = 0; k < leftOut.size(); ++k)
      EXPECT_NEAR(leftOut[k], c.leftOutEnds[k], 1e-6);
  }
}

TEST(Curves, FunctionCurvesStartWhereTheirValueLies) {
  const double w = 3615, h = 1590;
  // sec(0.0001) is about 1, and h/2 - h/4 = h/4.
  EXPECT_NEAR(FunctionCurve(kSecant, w, h)[0].y, h / 4, 1e-3);
  EXPECT_NEAR(FunctionCurve(kTangent, w, h)[0].y, h / 2, 0.1);
  EXPECT_DOUBLE_EQ(FunctionCurve(kTangent, w, h)[0].x, 0);
  EXPECT_NEAR(FunctionCurve(kCotangent, w, h).back().x, 6.201 * w / kTwoPi, 1e-6);
  EXPECT_TRUE(FunctionCurve(4, w, h).empty());
  EXPECT_TRUE(FunctionCurve(-1, w, h).empty());
}

}  // namespace
}  // namespace dizar
