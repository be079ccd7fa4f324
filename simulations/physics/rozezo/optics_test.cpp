/*
 * Checks the optics functions with plain numbers on a 4455 x 2775-twip stage whose point of
 * incidence is its centre. The picture tests pick strokes by position, relying on the order the
 * builders keep: incident ray, outgoing ray, the two barbs, then any arcs. Expected coordinates
 * are traced from the trigonometry, with tolerances that allow for the strokes' single precision.
 */
#include "simulations/physics/rozezo/optics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rozezo {
namespace {

// The stage size; kCx and kCy are its halves, where Axes crosses and every ray starts.
constexpr double kW = 4455;
constexpr double kH = 2775;
constexpr double kCx = 2227.5;
constexpr double kCy = 1387.5;

// Both helpers report a wrong kind without stopping the test and read through at(), so a short
// picture throws rather than reading past the vector.
const Segment& LineAt(const StagePicture& p, std::size_t i) {
  EXPECT_EQ(p.at(i).kind, Stroke::Kind::Line);
  return p.at(i).line;
}
const Arc& ArcAt(const StagePicture& p, std::size_t i) {
  EXPECT_EQ(p.at(i).kind, Stroke::Kind::Arc);
  return p.at(i).arc;
}

TEST(Media, EightListedSlotsAndEmptyRest) {
  const MediaTable t = StandardMedia();
  EXPECT_EQ(t.MediumNames[0], "valeurs personnalisées");
  EXPECT_EQ(t.MediumNames[2], "eau");
  EXPECT_EQ(t.MediumNames[4], "benzène");
  EXPECT_EQ(t.MediumNames[7], "diamant");
  EXPECT_DOUBLE_EQ(t.MediumIndices[0], 1);
  EXPECT_DOUBLE_EQ(t.MediumIndices[2], 1.33);
  EXPECT_DOUBLE_EQ(t.MediumIndices[6], 1.62);
  EXPECT_DOUBLE_EQ(t.MediumIndices[7], 2.42);
  for (int i = kListedMedia; i < kMediumSlots; ++i) EXPECT_TRUE(t.MediumNames[i].empty());
}

TEST(ReadNumber, CommaOrPointAsSeparator) {
  // A comma anywhere makes the comma the decimal separator, so "1.000,5" reads 1000.5 and "1,2,3"
  // reads 1.2.
  const struct {
    const char* text;
    double value;
  } cases[] = {{"2,5", 2.5},  {"2.5", 2.5},  {",5", 0.5}, {".5", 0.5},
               {".", 0},      {",", 0},      {"", 0},     {"1,33", 1.33},
               {"70", 70},    {"12abc", 12}, {"a,b", 0},  {"1.000,5", 1000.5},
               {"1,2,3", 1.2}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

TEST(CorrectIndex, OnlyOutsideOneToThree) {
  EXPECT_EQ(CorrectIndex(0.5), IndexCorrection::ToOne);
  // 0, what a lone separator reads, is corrected to 1 as well.
  EXPECT_EQ(CorrectIndex(0), IndexCorrection::ToOne);
  EXPECT_EQ(CorrectIndex(1), IndexCorrection::None);
  EXPECT_EQ(CorrectIndex(3), IndexCorrection::None);
  EXPECT_EQ(CorrectIndex(3.0001), IndexCorrection::ToThree);
  EXPECT_EQ(CorrectionText(IndexCorrection::ToOne), "1");
  EXPECT_EQ(CorrectionText(IndexCorrection::ToThree), "3");
}

TEST(FilterIndexKey, DigitsOneSeparatorEnterBackspace) {
  EXPECT_EQ(FilterIndexKey('7', "1,3"), KeyVerdict::Accept);
  EXPECT_EQ(FilterIndexKey(8, "1,3"), KeyVerdict::Accept);
  EXPECT_EQ(FilterIndexKey(13, "1,3"), KeyVerdict::Enter);
  EXPECT_EQ(FilterIndexKey(',', "13"), KeyVerdict::Accept);
  EXPECT_EQ(FilterIndexKey('.', ""), KeyVerdict::Accept);
  // A second separator is refused even when it differs from the first.
  EXPECT_EQ(FilterIndexKey('.', "1,3"), KeyVerdict::Reject);
  EXPECT_EQ(FilterIndexKey(',', "1.3"), KeyVerdict::Reject);
  // Minus, space, E and plus are all refused, so signs and exponents cannot be typed.
  for (char c : std::string("a- E+")) EXPECT_EQ(FilterIndexKey(c, "1"), KeyVerdict::Reject) << c;
}

TEST(Knob, MappingOfTheEdge) {
  // One degree is 1920 / 90 = 21.33 twips, so the first step boundary at 441.33 falls between
  // 441.3 and 441.4.
  EXPECT_EQ(KnobAngle(420), 0);
  EXPECT_EQ(KnobAngle(1920), 70);
  EXPECT_EQ(KnobAngle(2340), 90);
  EXPECT_EQ(KnobAngle(441.3), 0);
  EXPECT_EQ(KnobAngle(441.4), 1);
}

TEST(Knob, FollowsThePointerWithinItsLimits) {
  KnobDrag drag;
  drag.KnobGrabX = 240;
  drag.KnobLastX = 240;
  // Right by 300, then the same x again: no move.
  EXPECT_FLOAT_EQ(MoveKnob(1920, 540, true, drag), 2220);
  EXPECT_FLOAT_EQ(MoveKnob(2220, 540, true, drag), 2220);
  // Far right: held at 2340; beyond it no further step is taken.
  EXPECT_FLOAT_EQ(MoveKnob(2220, 2000, true, drag), 2340);
  // At the limit a further right move is not applied, so KnobLastX keeps 2000 from the call
  // before.
  EXPECT_FLOAT_EQ(MoveKnob(2340, 2100, true, drag), 2340);
  EXPECT_FLOAT_EQ(drag.KnobLastX, 2000);
  // Back left, far past the start.
  EXPECT_FLOAT_EQ(MoveKnob(2340, -5000, true, drag), 420);
  // Without the button nothing moves, but the limits hold.
  EXPECT_FLOAT_EQ(MoveKnob(1000, 100, false, drag), 1000);
  EXPECT_FLOAT_EQ(MoveKnob(3000, 100, false, drag), 2340);
  EXPECT_FLOAT_EQ(MoveKnob(100, 100, false, drag), 420);
}

TEST(CriticalAngle, ChangesBetweenWholeDegrees) {
  const struct {
    double n1, n2, last, first;
  } cases[] = {{1.33, 1, 48, 49}, {2.42, 1, 24, 25}, {3, 1, 19, 20}};
  // The critical angles are 48.75, 24.41 and 19.47 degrees; the whole degrees on either side of
  // each are checked.
  for (const auto& c : cases) {
    EXPECT_FALSE(IsTotalReflection(c.last, c.n1, c.n2)) << c.n1;
    EXPECT_TRUE(IsTotalReflection(c.first, c.n1, c.n2)) << c.n1;
    EXPECT_FALSE(IsTotalReflection(0, c.n1, c.n2));
  }
  // Into the denser or an equal medium there is refraction at every angle.
  EXPECT_FALSE(IsTotalReflection(90, 1, 1.33));
  EXPECT_FALSE(IsTotalReflection(90, 1.33, 1.33));
}

TEST(Axes, BoundaryAndNormal) {
  const StagePicture p = Axes(kW, kH);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_FLOAT_EQ(LineAt(p, 0).y1, 1387.5);
  EXPECT_FLOAT_EQ(LineAt(p, 0).x2, 4455);
  EXPECT_FLOAT_EQ(LineAt(p, 1).x1, 2227.5);
  EXPECT_FLOAT_EQ(LineAt(p, 1).y2, 2775);
  EXPECT_EQ(LineAt(p, 1).colour, kWhite);
}

TEST(Refraction, NormalIncidenceGoesStraightDownWithoutArcs) {
  const StagePicture p = RefractionPicture(kW, kH, 0, 1, 1.33);
  ASSERT_EQ(p.size(), 4u);
  const Segment& ray = LineAt(p, 0);
  EXPECT_EQ(ray.colour, kRed);
  EXPECT_NEAR(ray.x2, kCx, 1e-3);
  EXPECT_NEAR(ray.y2, kCy - 5000, 1e-3);
  const Segment& refracted = LineAt(p, 1);
  EXPECT_EQ(refracted.colour, kLightBlue);
  EXPECT_NEAR(refracted.x2 - kCx, 0, 1e-3);
  EXPECT_NEAR(refracted.y2 - kCy, 4000, 1e-2);
  const Segment& barb1 = LineAt(p, 2);
  const Segment& barb2 = LineAt(p, 3);
  // Each barb reaches 200 twips beyond the apex at 35 degrees to the ray: 2227.5 ± 200 sin 35 =
  // 2227.5 ± 114.7, and 387.5 - 200 cos 35 = 223.7.
  EXPECT_NEAR(barb1.x1, 2342.2, 0.05);
  EXPECT_NEAR(barb1.y1, 223.7, 0.05);
  EXPECT_NEAR(barb2.x1, 2112.8, 0.05);
  EXPECT_NEAR(barb2.y1, 223.7, 0.05);
  for (const Segment* b : {&barb1, &barb2}) {
    EXPECT_NEAR(b->x2, 2227.5, 1e-3);
    EXPECT_NEAR(b->y2, 387.5, 1e-2);
  }
  // From the denser medium at 0 degrees: the same, straight down.
  const StagePicture q = ChosenPicture(kW, kH, 0, 2.42, 1);
  ASSERT_EQ(q.size(), 4u);
  EXPECT_NEAR(LineAt(q, 1).x2, kCx, 1e-3);
}

TEST(Refraction, StartPictureAirToWaterAtSeventy) {
  // sin 70 / 1.33 = 0.93969 / 1.33 = 0.70654; its arcsine 0.78459 is r, and 1.5708 - r = 0.78621
  // is c.
  const Refraction q = Refract(70, 1, 1.33);
  EXPECT_NEAR(q.H, 0.70654, 1e-5);
  EXPECT_NEAR(q.r, 0.78459, 1e-5);
  EXPECT_NEAR(q.c, 0.78621, 1e-5);
  const StagePicture p = ChosenPicture(kW, kH, 70, 1, 1.33);
  ASSERT_EQ(p.size(), 6u);
  // 4000 twips at r from the downward normal.
  EXPECT_NEAR(LineAt(p, 1).x2, 5053.6, 0.05);
  EXPECT_NEAR(LineAt(p, 1).y2, 4218.2, 0.05);
  const Arc& incidence = ArcAt(p, 4);
  EXPECT_EQ(incidence.colour, kRed);
  EXPECT_FLOAT_EQ(incidence.cx, 2227.5);
  EXPECT_FLOAT_EQ(incidence.cy, 1402.5);
  EXPECT_FLOAT_EQ(incidence.radius, 800);
  EXPECT_NEAR(incidence.start, kPi / 2, 1e-6);
  EXPECT_NEAR(incidence.end, 160 * kPi / 180, 1e-6);
  const Arc& refraction = ArcAt(p, 5);
  EXPECT_EQ(refraction.colour, kLightBlue);
  EXPECT_NEAR(refraction.cx, 2242.5, 1e-3);
  // c is under 1, so k is 30: 1387.5 + 30 * (0.78621 - 0.99) = 1381.4; the arc ends at 3pi/2 +
  // (pi/2 - c) = 4.712389 + 0.784586.
  EXPECT_NEAR(refraction.cy, 1381.4, 0.05);
  EXPECT_NEAR(refraction.start, 4.712389, 1e-6);
  EXPECT_NEAR(refraction.end, 5.496976, 1e-5);
}

TEST(Refraction, EqualIndicesContinueTheRayStraightAlongItsArc) {
  const StagePicture p = RefractionPicture(kW, kH, 30, 1, 1);
  // r is 30 degrees here: 2227.5 + 4000 sin 30 = 4227.5 and 1387.5 + 4000 cos 30 = 4851.6.
  EXPECT_NEAR(LineAt(p, 1).x2, 4227.5, 0.05);
  EXPECT_NEAR(LineAt(p, 1).y2, 4851.6, 0.05);
  const Arc& arc = ArcAt(p, 5);
  // The span pi/2 - c equals r up to the difference between kQuarterTurn and pi/2.
  EXPECT_NEAR(arc.end - arc.start, 30 * kPi / 180, 1e-4);
  // The refracted ray is the incident ray continued: the same line through C.
  const Segment& in = LineAt(p, 0);
  const Segment& out = LineAt(p, 1);
  const double inAngle = std::atan2(kCx - in.x2, kCy - in.y2);
  const double outAngle = std::atan2(out.x2 - kCx, out.y2 - kCy);
  EXPECT_NEAR(outAngle, inAngle, 1e-6);
  EXPECT_NEAR(outAngle, arc.end - arc.start, 1e-5);  // the arc is drawn in singles
  // Small angle of refraction: the arc's centre lies below the boundary (k = 75).
  EXPECT_GT(arc.cy, kCy);
  EXPECT_LT(arc.cy, kCy + 44);
}

TEST(Refraction, GrazingAlongTheBoundaryAtNinety) {
  // With kPi the sine of 90 degrees comes out just below 1, so the root does not fail and r lands
  // near pi/2.
  const Refraction q = Refract(90, 1.33, 1.33);
  EXPECT_FALSE(q.failed);
  EXPECT_LT(q.H, 1);
  const StagePicture p = RefractionPicture(kW, kH, 90, 1.33, 1.33);
  EXPECT_NEAR(LineAt(p, 1).x2, kCx + 4000, 0.5);
  EXPECT_NEAR(LineAt(p, 1).y2, 1387.5, 0.5);
  // Angle of refraction near 90 degrees: the arc's centre rises above the boundary.
  EXPECT_LT(ArcAt(p, 5).cy, kCy);
  EXPECT_GT(ArcAt(p, 5).cy, kCy - 31);
}

TEST(Refraction, WaterToAirJustBelowTheCriticalAngle) {
  const Refraction q = Refract(48, 1.33, 1);
  // sin 48 * 1.33 = 0.98838, whose arcsine is 81.26 degrees, close to grazing.
  EXPECT_NEAR(q.r * 180 / kPi, 81.26, 0.01);
  EXPECT_EQ(ChosenPicture(kW, kH, 48, 1.33, 1).size(), 6u);
  // At 49 degrees: the reflected ray toward the upper right.
  const StagePicture p = ChosenPicture(kW, kH, 49, 1.33, 1);
  // Still six strokes: the reflected ray and its arc take the place of the refracted ray and its
  // arc.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(LineAt(p, 1).colour, kLightBlue);
  EXPECT_GT(LineAt(p, 1).x2, kCx);
  EXPECT_LT(LineAt(p, 1).y2, kCy);
}

TEST(Refraction, FailingRootSkipsTheAnglesAndDrawsOn) {
  // Beyond the critical angle only a direct call can get here.
  for (double angle : {90.0, 60.0}) {
    // 3 * sin 60 = 2.6 and 3 * sin 90 = 3, both beyond 1, so the root's argument is negative.
    const Refraction q = Refract(angle, 3, 1);
    EXPECT_TRUE(q.failed);
    EXPECT_EQ(q.r, 0);
    EXPECT_EQ(q.c, 0);
    const StagePicture p = RefractionPicture(kW, kH, angle, 3, 1);
    // The arcs still come: with c at 0, k is 30 and the refraction arc spans a quarter turn.
    ASSERT_EQ(p.size(), 6u);
    for (const Stroke& s : p) {
      // Both halves of every stroke start zeroed, so checking the line and the arc of each stroke
      // holds for lines and arcs alike.
      EXPECT_TRUE(std::isfinite(s.line.x2) && std::isfinite(s.line.y2));
      EXPECT_TRUE(std::isfinite(s.arc.start) && std::isfinite(s.arc.end));
    }
    // No refracted ray shows.
    EXPECT_EQ(LineAt(p, 1).x2, LineAt(p, 1).x1);
    EXPECT_EQ(LineAt(p, 1).y2, LineAt(p, 1).y1);
  }
}

TEST(TotalReflection, MirrorImageAndArcs) {
  const StagePicture p = TotalReflectionPicture(kW, kH, 60);
  ASSERT_EQ(p.size(), 6u);
  const Segment& in = LineAt(p, 0);
  const Segment& out = LineAt(p, 1);
  // The reflected ray mirrors the incident one across the normal: the same y, the opposite x
  // offset from C.
  EXPECT_NEAR(out.x2 - kCx, -(in.x2 - kCx), 1e-2);
  EXPECT_NEAR(out.y2, in.y2, 1e-2);
  const Arc& reflection = ArcAt(p, 4);
  EXPECT_EQ(reflection.colour, kLightBlue);
  EXPECT_FLOAT_EQ(reflection.cy, kCy);
  // From 90 - 60 = 30 degrees up to the normal at pi/2.
  EXPECT_NEAR(reflection.start, 30 * kPi / 180, 1e-6);
  EXPECT_NEAR(reflection.end, kPi / 2, 1e-6);
  // In this picture the incidence arc comes last, centred 15 twips below C.
  EXPECT_EQ(ArcAt(p, 5).colour, kRed);
  EXPECT_FLOAT_EQ(ArcAt(p, 5).cy, kCy + 15);
}

}  // namespace
}  // namespace rozezo
