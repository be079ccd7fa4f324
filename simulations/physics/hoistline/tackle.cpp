/*
 * Computes where the block and tackle's pulleys, rope and load lie in twips, and keeps the state
 * of its handle. Layout holds the pulley count in range, derives the spacing by truncating
 * division, and snaps the axle and rope-end heights down to whole multiples of the rounded pixel
 * height. The Stage accessors then place each pulley and rope stretch from that spacing. Tackle
 * holds the pull: Press arms the handle, Drag sets the pull through PullForPointer only while
 * armed, and Tick shrinks it through RunBackStep until it is zero or less.
 */
#include "simulations/physics/hoistline/tackle.h"

#include <algorithm>
#include <cmath>

namespace hoistline {
namespace {

// Rope tangents lie this far left and right of a pulley's centre.
constexpr double kLeftTangent = 290;   // 500 - 210
constexpr double kRightTangent = 710;  // 500 + 210
constexpr double kFixedY = 500;
constexpr double kLoadX = 3250;

// Whole twips, halves to the even neighbour (the default rounding mode).
std::int32_t Whole(double v) {
  return static_cast<std::int32_t>(std::nearbyint(v));
}

}  // namespace

std::int32_t Quotient(std::int32_t a, std::int32_t b) {
  return a / b;  // C++ division drops the fraction toward zero
}

std::int32_t WholePixel(float pixelTwips) {
  return std::max(1, Whole(pixelTwips));
}

Stage Layout(std::int32_t n, std::int32_t ropePull, float pixelTwips) {
  n = std::clamp(n, kMinPulleys, kMaxPulleys);
  Stage s;
  s.n = n;
  // For n = 3, 5500 / 3 truncates to 1833, and minus 1 gives 1832 with a half spacing of 916.
  s.spacing = Quotient(5500, n) - 1;
  s.halfSpacing = Quotient(s.spacing, 2);
  // The rounded pixel is only the divisor; the product uses the unrounded pixel, so 15.5 snaps by
  // 16 but multiplies by 15.5.
  const std::int32_t wholePixel = WholePixel(pixelTwips);
  const double pixel = pixelTwips;
  // Both heights snap down to whole pixels; the load rises by the pull / (n + 1).
  s.axleY = Whole(pixel * Quotient(2500 - Quotient(ropePull, n + 1), wholePixel));
  // For n = 1, pull 2699 and 15-twip pixels, the axle gets 2699 / 2 = 1349, 2500 - 1349 = 1151,
  // 1151 / 15 = 76, 76 * 15 = 1140, and the rope end gets 3699 / 15 = 246, so 3690. A negative
  // pull truncates toward zero and puts the axle below 2500.
  s.ropeEndY = Whole(pixel * Quotient(ropePull + 1000, wholePixel));

  const double yM = s.axleY;
  const double yL = s.ropeEndY;
  // The bar uses the exact half, so n = 1 gives 3249.5 to 3250.5, while movablePulley uses the
  // truncated 2749.
  const double halfExact = s.spacing / 2.0;
  s.crossbar = {500 + halfExact, yM + 500, 6000 - halfExact, yM + 500};
  s.loadRod = {kLoadX, yM + 500, kLoadX, yM + 800};
  s.loadBox = {2450, yM + 800, 4050, yM + 1200};
  s.freeEnd = {kLeftTangent, kFixedY, kLeftTangent, yL};
  s.anchoredEnd = {6210, kFixedY, 6210, 3500};
  s.anchorBox = {6000, 3500, 6420, 3900};
  s.handleBox = {390, yL, 190, yL + 200};
  s.weightTextAt = {kLoadX, yM + 800};
  return s;
}

Segment Stage::hanger(std::int32_t i) const {
  const double x = 500.0 + halfSpacing + static_cast<double>(i) * spacing;
  return {x, static_cast<double>(axleY), x, axleY + 500.0};
}

Segment Stage::ropeDown(std::int32_t i) const {
  return {kRightTangent + static_cast<double>(i) * spacing, kFixedY,
          kLeftTangent + halfSpacing + static_cast<double>(i) * spacing,
          static_cast<double>(axleY)};
}

Segment Stage::ropeUp(std::int32_t i) const {
  return {kLeftTangent + static_cast<double>(i + 1) * spacing, kFixedY,
          kRightTangent + halfSpacing + static_cast<double>(i) * spacing,
          static_cast<double>(axleY)};
}

Point Stage::fixedPulley(std::int32_t i) const {
  return {500.0 + static_cast<double>(i) * spacing, kFixedY};
}

Point Stage::movablePulley(std::int32_t i) const {
  return {500.0 + halfSpacing + static_cast<double>(i) * spacing, static_cast<double>(axleY)};
}

std::int32_t LiftableKilograms(std::int32_t n) {
  return (n + 1) * 50;
}

std::string WeightText(std::int32_t n) {
  return std::to_string(LiftableKilograms(n)) + " kg";
}

std::string ArrangementText(std::int32_t index) {
  const std::int32_t n = index + 1;
  return std::to_string(n + 1) + " fixes, " + std::to_string(n) + (n == 1 ? " mobile" : " mobiles");
}

bool OnHandle(double x, double y, std::int32_t ropePull) {
  return 200 < x && x < 400 && ropePull + 1000.0 < y && y < ropePull + 1200.0;
}

std::optional<std::int32_t> PullForPointer(double y) {
  // Both ends are excluded; 1001 gives -99, a handle above its rest, and 3799 gives 2699.
  if (!(1000 < y && y < 3800)) return std::nullopt;
  return Whole(y - 1000 - 100);
}

RunBack RunBackStep(std::int32_t ropePull, float pixelTwips) {
  // A pull of zero or less stops unchanged, so a negative pull left by a drag stays.
  if (ropePull <= 0) return {true, ropePull};
  // The rope runs back by the height of 100 pixels per tick.
  const float step = 100 * pixelTwips;
  // At 15 twips a pixel the step is 1500: 2699 becomes 1199, and 1199 - 1500 clamps to 0.
  return {false, std::max(0, Whole(ropePull - static_cast<double>(step)))};
}

bool Tackle::Press(bool pointerOnHandle) {
  // A press off the handle leaves an earlier grab in place; only Release clears it.
  if (pointerOnHandle) handleHeld_ = true;
  return pointerOnHandle;
}

bool Tackle::Drag(double y) {
  if (!handleHeld_) return false;
  const std::optional<std::int32_t> pull = PullForPointer(y);
  if (!pull) return false;
  ropePull_ = *pull;
  return true;
}

bool Tackle::Tick(float pixelTwips) {
  const RunBack step = RunBackStep(ropePull_, pixelTwips);
  if (step.stop) return false;
  ropePull_ = step.ropePull;
  return true;
}

}  // namespace hoistline
