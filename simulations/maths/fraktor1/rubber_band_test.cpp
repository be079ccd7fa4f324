/*
 * Drives RubberBand on a 320 by 200 picture of kStartSector, which the expectations take to run
 * from -2 to 1 across and -1.2 to 1.2 down. Checks the corners it gives, the half-to-even rounding
 * of the derived height, and when Drag refuses to move.
 */
#include "simulations/maths/fraktor1/rubber_band.h"

#include <gtest/gtest.h>

namespace fraktor1 {
namespace {

TEST(RubberBand, DragGivesTheRectangleCornersInTheDrawnSector) {
  RubberBand band;
  Sector next = kStartSector;
  // One pixel is 3/320 = 0.009375 across and 2.4/200 = 0.012 down, so (80, 50) maps to (-1.25,
  // -0.6).
  band.Press(80, 50, 320, 200, kStartSector, &next);
  EXPECT_FLOAT_EQ(next.x1, -2.0f + 80 * (3.0f / 320));
  EXPECT_FLOAT_EQ(next.y1, -1.2f + 50 * (2.4f / 200));
  // The pointer's y is not used: the height follows the width in 320:200.
  ASSERT_TRUE(band.Drag(240, 1, 320, 200));
  EXPECT_EQ(band.rect().left, 80);
  EXPECT_EQ(band.rect().top, 50);
  EXPECT_EQ(band.rect().right, 240);
  // bottom = 200/320 * (240 - 80) + 50 = 150.
  EXPECT_EQ(band.rect().bottom, 150);
  band.Release(320, 200, kStartSector, &next);
  // The right edge 240 is 80 pixels short of 320, so x2 = 1 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(next.x2, 1.0f - 80 * (3.0f / 320));
  EXPECT_FLOAT_EQ(next.y2, 1.2f - 50 * (2.4f / 200));
  // The new sector keeps the picture's shape.
  EXPECT_NEAR((next.x2 - next.x1) / (next.y2 - next.y1), 3.0 / 2.4, 1e-5);
}

TEST(RubberBand, HeightRoundsHalfToEven) {
  RubberBand band;
  Sector next;
  band.Press(10, 10, 320, 200, kStartSector, &next);
  ASSERT_TRUE(band.Drag(14, 1, 320, 200));  // 4 * 0.625 = 2.5 -> 2
  EXPECT_EQ(band.rect().bottom, 12);
  ASSERT_TRUE(band.Drag(22, 1, 320, 200));  // 12 * 0.625 = 7.5 -> 8
  EXPECT_EQ(band.rect().bottom, 18);
}

TEST(RubberBand, ClickWithoutMovingGivesOnePoint) {
  RubberBand band;
  Sector next;
  band.Press(100, 60, 320, 200, kStartSector, &next);
  band.Release(320, 200, kStartSector, &next);
  EXPECT_NEAR(next.x2, next.x1, 1e-6);
  EXPECT_NEAR(next.y2, next.y1, 1e-6);
}

TEST(RubberBand, DragLeftOfThePressReversesTheCorners) {
  RubberBand band;
  Sector next;
  band.Press(200, 120, 320, 200, kStartSector, &next);
  ASSERT_TRUE(band.Drag(100, 1, 320, 200));
  band.Release(320, 200, kStartSector, &next);
  // The height follows the negative width: 0.625 * (100 - 200) + 120 = 57.5, rounded to 58, which
  // is above the press.
  EXPECT_LT(next.x2, next.x1);
  EXPECT_LT(next.y2, next.y1);
}

TEST(RubberBand, OnlyTheLeftButtonAloneDragsAndOnlyAfterAPressOffTheCorner) {
  RubberBand band;
  Sector next;
  EXPECT_FALSE(band.Drag(50, 1, 320, 200));  // no press yet
  band.Press(0, 0, 320, 200, kStartSector, &next);
  // A press at (0, 0) leaves left and top at 0, which Drag reads the same as no press.
  EXPECT_FALSE(band.Drag(50, 1, 320, 200));  // press on (0, 0)
  band.Press(30, 20, 320, 200, kStartSector, &next);
  EXPECT_FALSE(band.Drag(50, 2, 320, 200));
  EXPECT_FALSE(band.Drag(50, 3, 320, 200));
  EXPECT_EQ(band.rect().right, 30);
  band.Release(320, 200, kStartSector, &next);
  EXPECT_NEAR(next.x2, next.x1, 1e-6);
  band.Forget();
  EXPECT_TRUE(band.rect().empty());
}

}  // namespace
}  // namespace fraktor1
