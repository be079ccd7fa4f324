/*
 * Checks the surface model without a form: heights at the singular centre and at sample points,
 * the list texts, the angles given by knob places, the knob drag, and the hidden-line drawing
 * recorded through a sink. The drawing tests run every surface at the ends and the middle of both
 * knob ranges and test what was drawn rather than how: every end point stays inside the picture,
 * and each column's drawn height never falls as drawing goes on.
 */
#include "simulations/maths/wavefield1/surface_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace wavefield1 {
namespace {

TEST(SurfaceModel, SingularPointsLieAtZeroAndTheirNeighboursKeepTheirValues) {
  // "creux" and "goutte à goutte 2" divide by X² + Y² at the centre.
  EXPECT_EQ(SurfaceHeight(4, 0, 0), 0.0);
  EXPECT_EQ(SurfaceHeight(5, 0, 0), 0.0);
  // At (1, 0) creux is -1 + e⁻¹; at (0, ±1) the term Exp(-X²) is 1 and cancels the -1 exactly.
  EXPECT_NEAR(SurfaceHeight(4, 1, 0), -1 + std::exp(-1.0), 1e-12);
  // The formula is even in x, so (-1, 0) gives the same -1 + e⁻¹ ≈ -0.632.
  EXPECT_NEAR(SurfaceHeight(4, -1, 0), -0.632, 1e-3);
  EXPECT_NEAR(SurfaceHeight(4, 0, 1), 0.0, 1e-12);
  EXPECT_NEAR(SurfaceHeight(4, 0, -1), 0.0, 1e-12);
  EXPECT_NEAR(SurfaceHeight(5, 1, 0), 12 * std::cos(0.25) / 2 - 4, 1e-12);
  // Every other point of every surface evaluates to a finite height.
  for (int index = 0; index < kSurfaceCount; ++index) {
    for (int x = -15; x <= 15; ++x) {
      for (int y = -20; y <= 20; ++y) {
        EXPECT_TRUE(std::isfinite(SurfaceHeight(index, x, y))) << index << " " << x << " " << y;
      }
    }
  }
}

TEST(SurfaceModel, HeightsOfEachSurface) {
  struct Case {
    int index;
    int x;
    int y;
    double z;
  };
  const double pi = std::acos(-1.0);
  // Most cases use (2, 3), where X² + Y² = 13; the indices -1 and 10 lie outside the list and give
  // 0.
  const Case cases[] = {
      {0, 2, 3, std::sin(0.075 * 13)},
      {1, 2, 3, std::cos(0.05 * 13)},
      {2, 0, 0, 16.5},
      {3, 2, 3, std::sin(7 * std::exp(-0.02 * 13))},
      {6, 2, 3, std::sqrt(std::fabs(std::sin(2.0) * std::sin(3.0))) + 3.0 / 14},
      {7, 2, 3, std::sin(2 + std::sin(6.0))},
      {8, 2, 3, -std::cos(3 * pi * 2 / 10) * std::sin(pi * 3 / 5)},
      {9, 2, 3, 12 * std::cos(13 / 4.0) / 16},
      {-1, 2, 3, 0},
      {10, 2, 3, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(SurfaceHeight(c.index, c.x, c.y), c.z, 1e-12) << c.index;
}

TEST(SurfaceModel, TextsOfTheList) {
  const auto& texts = SurfaceTexts();
  EXPECT_STREQ(texts[0].name, "goutte à goutte");
  EXPECT_STREQ(texts[3].name, "météorite");
  EXPECT_STREQ(texts[3].formula, "z = Sin(7 x Exp(-0.02 x (X² + Y²)))");
  EXPECT_STREQ(texts[3].repaintFormula, "z = Sin(7 * Exp(-0.02 * (X ^ 2 + Y ^ 2)))");
  EXPECT_STREQ(texts[9].name, "goutte à goutte 3");
}

TEST(SurfaceModel, KnobPlacesGiveTheAngles) {
  // The ends of each track give the angle ranges the drawing tests use: theta from -0.62 to 0.92,
  // phi from 0.76 to 1.47.
  EXPECT_FLOAT_EQ(ThetaFromKnobLeft(1200), -0.62f);
  EXPECT_FLOAT_EQ(ThetaFromKnobLeft(5320), 0.92f);
  EXPECT_FLOAT_EQ(ThetaFromKnobLeft(4200), 0.5f);
  EXPECT_FLOAT_EQ(PhiFromKnobTop(700), 0.76f);
  EXPECT_FLOAT_EQ(PhiFromKnobTop(3060), 1.47f);
  EXPECT_FLOAT_EQ(PhiFromKnobTop(2280), 1.24f);
}

TEST(SurfaceModel, KnobMovesOncePerEventAndStaysOnItsTrack) {
  float last = 0;
  // Left held, pointer moved right of the grab place: the knob follows.
  EXPECT_EQ(KnobMove(3000, 240, last, 300, true, 1200, 5320), 3060);
  EXPECT_EQ(last, 300);
  // Same pointer place as the last move: no move.
  EXPECT_EQ(KnobMove(3060, 240, last, 300, true, 1200, 5320), 3060);
  // Back to the left.
  EXPECT_EQ(KnobMove(3060, 240, last, 200, true, 1200, 5320), 3020);
  // Without the left button nothing moves.
  EXPECT_EQ(KnobMove(3020, 240, last, 400, false, 1200, 5320), 3020);
  // Past the track's end: held at the end.
  EXPECT_EQ(KnobMove(5300, 240, last, 400, true, 1200, 5320), 5320);
  EXPECT_EQ(KnobMove(1250, 240, last, 0, true, 1200, 5320), 1200);
}

// A pixel is recorded as a box whose two corners coincide, so every op carries its end point in
// (x2, y2).
struct Recorder : DrawSink {
  struct Op {
    bool box;
    double x1, y1, x2, y2;
  };
  std::vector<Op> ops;
  void Pixel(double x, double y) override { ops.push_back({false, x, y, x, y}); }
  void Box(double x1, double y1, double x2, double y2) override {
    ops.push_back({true, x1, y1, x2, y2});
  }
};

const PictureSize kPicture{320, 200, 200};

TEST(SurfaceModel, DrawingStaysInThePictureAndNeverGoesBelowItsColumnsHorizon) {
  for (int index = 0; index < kSurfaceCount; ++index) {
    for (double theta : {-0.62, 0.47, 0.92}) {
      for (double phi : {0.76, 1.09, 1.47}) {
        Recorder rec;
        DrawSurface(index, theta, phi, kPicture, rec);
        ASSERT_FALSE(rec.ops.empty()) << index;
        // Each drawn end point raises its column's horizon: the height drawn in a
        // column never falls below one drawn there before.
        std::map<double, double> highest;
        for (const auto& op : rec.ops) {
          EXPECT_GE(op.x2, 0);
          EXPECT_LE(op.x2, 320);
          EXPECT_GE(op.y2, 0);
          EXPECT_LE(op.y2, 200);
          // Turns the picture row back into a walk height with the 1.5 pixel factor and the outer
          // height of 200, and groups the ops by their x2 column.
          const double height = (200 - op.y2) / 1.5;
          auto [it, fresh] = highest.emplace(op.x2, height);
          if (!fresh) {
            EXPECT_GE(height, it->second - 1e-9) << index << " column " << op.x2;
            it->second = height;
          }
        }
      }
    }
  }
}

TEST(SurfaceModel, FrontRowIsDrawnWholeAsOneLine) {
  // The first row starts with a single pixel; every later point joins the last one.
  Recorder rec;
  DrawSurface(2, 0.47, 1.09, kPicture, rec);
  ASSERT_GE(rec.ops.size(), 2u);
  EXPECT_FALSE(rec.ops[0].box);
  EXPECT_TRUE(rec.ops[1].box);
  // The box starts where the pixel was drawn, so the pen stayed down from the first point on.
  EXPECT_DOUBLE_EQ(rec.ops[1].x1, rec.ops[0].x2);
  EXPECT_DOUBLE_EQ(rec.ops[1].y1, rec.ops[0].y2);
}

TEST(SurfaceModel, ProjectionStaysInFrontOfTheEyeOverTheKnobRanges) {
  for (int index = 0; index < kSurfaceCount; ++index) {
    for (double theta : {-0.62, 0.0, 0.47, 0.92}) {
      for (double phi : {0.76, 1.09, 1.47}) {
        for (int x = -15; x <= 15; ++x) {
          for (int y = -20; y <= 20; ++y) {
            const double h = SurfaceHeight(index, x, y);
            const ScreenPoint p =
                Project(x, y, h, std::sin(theta), std::cos(theta), std::sin(phi), std::cos(phi));
            // Columns between 5 and 295 never pass the kColumns limit in DrawSurface, so over the
            // knob ranges no point is dropped.
            ASSERT_GT(p.sx, 5) << index;
            ASSERT_LT(p.sx, 295) << index;
          }
        }
      }
    }
  }
}

TEST(SurfaceModel, PointsBeyondThePictureAreLeftOut) {
  Recorder narrow;
  // A picture 150 wide keeps every column within 150; a picture 100 high keeps every drawn row at
  // 100 or lower down, since row = 200 - 1.5 × height.
  DrawSurface(3, 0.47, 1.09, PictureSize{150, 200, 200}, narrow);
  for (const auto& op : narrow.ops) EXPECT_LE(op.x2, 150);
  Recorder low;
  DrawSurface(2, 0.47, 1.09, PictureSize{320, 100, 200}, low);
  for (const auto& op : low.ops) EXPECT_GE(op.y2, 100);
}

}  // namespace
}  // namespace wavefield1
