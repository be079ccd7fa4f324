#include "simulations/maths/fraktor1/escape_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace fraktor1 {
namespace {

// Written out long-hand, independently of the model: volatile floats keep every
// stepping value in 32 bits, volatile doubles every iteration value in 64 bits.
int32_t ReferenceCount(double cr, double ci, int32_t n) {
  volatile double zr = cr;
  volatile double zi = ci;
  for (int32_t i = n; i >= 0; --i) {
    volatile double r2 = zr * zr;
    volatile double i2 = zi * zi;
    if (r2 + i2 > 4.0) return i;
    volatile double product = zr * zi;
    volatile double twice = 2.0 * product;
    volatile double newZi = twice + ci;
    volatile double difference = r2 - i2;
    volatile double newZr = difference + cr;
    zr = newZr;
    zi = newZi;
  }
  return -1;
}

std::vector<int32_t> ReferencePicture(const Sector& s, int32_t n) {
  std::vector<int32_t> counts;
  volatile float dx = (s.x2 - s.x1) / 320.0f;
  volatile float dy = (s.y2 - s.y1) / 200.0f;
  volatile float ci = s.y1;
  for (int y = 0; y < 200; ++y) {
    volatile float cr = s.x1;
    for (int x = 0; x < 320; ++x) {
      counts.push_back(ReferenceCount(cr, ci, n));
      cr = cr + dx;
    }
    ci = ci + dy;
  }
  return counts;
}

TEST(EscapeModel, StartSectorMatchesFloatSteppingReference) {
  for (int32_t n : {20, 999}) {
    std::vector<int32_t> counts(kImageWidth * kImageHeight);
    ComputeEscapeCounts(kStartSector, n, counts.data());
    EXPECT_EQ(counts, ReferencePicture(kStartSector, n)) << "N = " << n;
  }
}

TEST(EscapeModel, PixelPointsMoveByRepeatedFloatAddition) {
  PixelWalk walk(kStartSector);
  float cr = kStartSector.x1;
  const float dx = (kStartSector.x2 - kStartSector.x1) / 320.0f;
  for (int x = 0; x < 319; ++x) {
    walk.next();
    cr += dx;
  }
  EXPECT_EQ(walk.x(), 319);
  EXPECT_EQ(walk.cr(), cr);
  // Not the multiplied position: the sum of 319 float steps drifts from it.
  EXPECT_NE(walk.cr(), kStartSector.x1 + 319 * dx);
  walk.next();
  EXPECT_EQ(walk.x(), 0);
  EXPECT_EQ(walk.y(), 1);
  EXPECT_EQ(walk.cr(), kStartSector.x1);
  EXPECT_EQ(walk.ci(), kStartSector.y1 + walk.dy());
}

TEST(EscapeModel, CountMeaning) {
  // Outside the radius-2 circle at once: n = 0 steps, i = N.
  EXPECT_EQ(EscapeCount(-2.0f, -1.2f, 20), 20);
  // Inside the set: the count runs out.
  EXPECT_EQ(EscapeCount(0, 0, 20), -1);
  EXPECT_EQ(EscapeCount(-1, 0, 999), -1);
  // c = 1: z = 1, 2, 5: outside after two steps.
  EXPECT_EQ(EscapeCount(1, 0, 20), 18);
  // Outside only after the N-th step: i = 0, not painted.
  EXPECT_EQ(EscapeCount(1, 0, 2), 0);
  // N = 0 tests once; N below 0 never tests.
  EXPECT_EQ(EscapeCount(3, 0, 0), 0);
  EXPECT_EQ(EscapeCount(0, 0, 0), -1);
  EXPECT_LE(EscapeCount(3, 0, -5), 0);
}

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

TEST(EscapeModel, ColourTableForTwentyIterations) {
  struct Case {
    int32_t steps;
    uint32_t colour;
  };
  const Case cases[] = {
      {0, Rgb(242, 242, 13)},  {1, Rgb(0, 0, 255)},      {2, Rgb(13, 13, 242)},
      {3, Rgb(26, 26, 230)},   {11, Rgb(128, 128, 128)}, {18, Rgb(217, 217, 38)},
      {19, Rgb(230, 230, 26)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeColour(20 - c.steps, 20), c.colour) << c.steps << " steps";
  }
  EXPECT_EQ(EscapeColour(0, 20), std::nullopt);
  EXPECT_EQ(EscapeColour(-1, 20), std::nullopt);
}

TEST(EscapeModel, OneIterationPaintsOnlyOutsidePointsBlue) {
  EXPECT_EQ(EscapeColour(EscapeCount(-2.0f, -1.2f, 1), 1), Rgb(0, 0, 255));
  EXPECT_EQ(EscapeColour(EscapeCount(1, 0, 1), 1), std::nullopt);
}

TEST(EscapeModel, StartPictureCorners) {
  std::vector<int32_t> counts(kImageWidth * kImageHeight);
  ComputeEscapeCounts(kStartSector, 20, counts.data());
  // Pixel (0, 0) is c = -2 - 1.2i, outside at once.
  EXPECT_EQ(EscapeColour(counts[0], 20), Rgb(242, 242, 13));
  // Near c = 0 (column 213, row 100) inside the set: never painted.
  PixelWalk walk(kStartSector);
  while (!(walk.x() == 213 && walk.y() == 100)) walk.next();
  EXPECT_NEAR(walk.cr(), 0.0, 0.01);
  EXPECT_NEAR(walk.ci(), 0.0, 0.01);
  EXPECT_EQ(counts[100 * kImageWidth + 213], -1);
}

}  // namespace
}  // namespace fraktor1
