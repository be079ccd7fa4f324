// The escape-time picture of a sector of the complex plane: pixel walk, escape
// count and colour table. Free of controls so that the tests and benchmarks drive it.
#pragma once

#include <cstdint>
#include <optional>

namespace fraktor1 {

inline constexpr int32_t kImageWidth = 320;
inline constexpr int32_t kImageHeight = 200;

// A rectangle of the complex plane: X1 left, Y1 top, X2 right, Y2 bottom.
struct Sector {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

inline constexpr Sector kStartSector{-2.0f, -1.2f, 1.0f, 1.2f};
inline constexpr Sector kResetSector{-2.0f, -1.25f, 1.2f, 1.25f};
inline constexpr int32_t kStartIterations = 20;

// Counts down from n: the result is n minus the steps taken before |z|^2 > 4 was
// found, or -1 when z stays inside through all n + 1 tests. Stepping in doubles.
int32_t EscapeCount(double cr, double ci, int32_t n);

// Colour (blue-green-red, red in the low byte) of a pixel whose count ended at i
// with the limit n; nothing when the pixel stays unpainted (i <= 0).
std::optional<uint32_t> EscapeColour(int32_t i, int32_t n);

// Visits the pixels row by row, top to bottom, left to right. The point of a pixel
// moves by repeated addition in 32-bit floats, as the picture has always been drawn:
// cr starts each row at X1, ci starts at Y1 and grows by dy after each row.
class PixelWalk {
 public:
  explicit PixelWalk(const Sector& sector);

  bool done() const { return y_ >= kImageHeight; }
  int32_t x() const { return x_; }
  int32_t y() const { return y_; }
  float cr() const { return cr_; }
  float ci() const { return ci_; }
  float dx() const { return dx_; }
  float dy() const { return dy_; }
  void next();

 private:
  float x1_;
  float dx_;
  float dy_;
  float cr_;
  float ci_;
  int32_t x_ = 0;
  int32_t y_ = 0;
};

// The whole picture's counts, without any screen: the bare loop that the drawing is
// measured against. counts must hold kImageWidth * kImageHeight entries.
void ComputeEscapeCounts(const Sector& sector, int32_t n, int32_t* counts);

}  // namespace fraktor1
