/*
 * Computes the board in twips as plain functions: peg and bin places, a ball's path from RowShift
 * decisions, the frames of each row and of the fall, the pace set by the knob, the count buttons'
 * repeat and the bar shapes. DropBall joins RowShift to BinOfBallX, and RowSteps collects RowStep
 * for every step.
 */
#include "simulations/maths/quincunx/board.h"

#include <algorithm>
#include <cmath>

#include "frame/knob.h"

namespace quincunx {

Place PegPlace(int index) {
  int row = 1;
  int first = 0;
  // Rows grow by one peg each, so the loop skips whole rows. Index 4 ends with first 3, row 3 and
  // m 1, giving (1800, 1560).
  while (index >= first + row) {
    first += row;
    ++row;
  }
  const int m = index - first;
  return {1800.0 - 240.0 * (row - 1) + 480.0 * m, 840.0 + 360.0 * (row - 1)};
}

double BinLeft(int k) {
  return 240.0 + 480.0 * k;
}

std::int16_t BinBallX(int k) {
  return static_cast<std::int16_t>(360 + 480 * k);
}

std::optional<int> BinOfBallX(std::int16_t ballX) {
  for (int k = 0; k < kBins; ++k) {
    if (ballX == BinBallX(k)) return k;
  }
  return std::nullopt;
}

std::int16_t RowShift(double x) {
  // Only c = 0, that is x in [0, 0.5), goes left; every other value of x goes right.
  const int c = static_cast<int>(std::floor(2 * x));
  return c == 0 ? -kRowShiftX : kRowShiftX;
}

BallPath DropBall(const std::function<double()>& random) {
  BallPath path;
  path.x[0] = kStartX;
  for (int row = 1; row <= kRows; ++row) {
    path.x[row] = static_cast<std::int16_t>(path.x[row - 1] + RowShift(random()));
  }
  // r right moves end at 1800 + 480r - 1440 = 360 + 480r, which is BinBallX(r), so the bin is the
  // number of right moves.
  path.bin = BinOfBallX(path.x[kRows]).value_or(0);
  return path;
}

namespace {

// The steps of one row: below which speedStep each is shown, and its offset.
struct RowStepRule {
  std::int16_t shownBelow;
  std::int16_t sideways;
  std::int16_t down;
};
// At speedStep 3 only steps 3 and 5 (shownBelow 4) and the last are kept; the final step returns
// before this table is read.
constexpr RowStepRule kRowSteps[] = {{3, 60, 0},    {2, 120, 60},  {4, 180, 120},    {1, 180, 180},
                                     {4, 240, 240}, {2, 240, 300}, {32767, 240, 360}};

}  // namespace

std::optional<Place> RowStep(int step, std::int16_t xalt, std::int16_t yalt, std::int16_t xneu,
                             std::int16_t yneu, std::int16_t speedStep) {
  if (step < 1 || step > kRowStepCount) return std::nullopt;
  // The last step lands where the row leads.
  if (step == kRowStepCount) return Place{static_cast<double>(xneu), static_cast<double>(yneu)};
  const RowStepRule& s = kRowSteps[step - 1];
  if (speedStep >= s.shownBelow) return std::nullopt;
  const int direction = xalt < xneu ? 1 : -1;
  return Place{static_cast<double>(xalt + direction * s.sideways),
               static_cast<double>(yalt + s.down)};
}

std::vector<Place> RowSteps(std::int16_t xalt, std::int16_t yalt, std::int16_t xneu,
                            std::int16_t yneu, std::int16_t speedStep) {
  std::vector<Place> steps;
  for (int step = 1; step <= kRowStepCount; ++step) {
    if (auto place = RowStep(step, xalt, yalt, xneu, yneu, speedStep)) steps.push_back(*place);
  }
  return steps;
}

std::vector<std::int16_t> FallTops(std::int16_t speedStep) {
  std::vector<std::int16_t> tops;
  // max keeps the step at least 1. Because 900 is a multiple of every step from 1 to 6, speedStep
  // 0 to 5 all end exactly on kFallTo.
  const int step = std::max(1, speedStep + 1);
  for (int y = kFallFrom; y <= kFallTo; y += step) tops.push_back(static_cast<std::int16_t>(y));
  return tops;
}

Pace PaceFromKnob(double left) {
  if (left < 2000) {
    // The interval falls linearly from 401 ms at 1200 to floor(401 - 799/2) = 1 at 1999. From 2000
    // on it stays 1 and speedStep rises band by band.
    return {static_cast<std::int32_t>(std::floor(401 - (left - 1200) / 2)), 0};
  }
  if (left < 2400) return {1, 1};
  if (left < 2700) return {1, 2};
  if (left < 3000) return {1, 3};
  if (left < 3300) return {1, 4};
  return {1, 5};
}

double KnobMoved(double left, float x, bool leftOnly, float grabX, float& lastX) {
  return frame::DragKnob(left, x, leftOnly, grabX, lastX, kKnobMin, kKnobMax);
}

std::int16_t SpinTick(std::int16_t n, std::int16_t start, bool downHeld, bool upHeld) {
  int count = n;
  const int s = start;
  if (downHeld) {
    // Down steps by 1 below 11 or within 20 of start, and by 10 otherwise. From 50 it runs 49 to
    // 30, then 20, then 10, then 9 to 1, and stays at 1.
    if (count > 1 && (count < 11 || count > s - 20)) {
      count -= 1;
    } else if (count > 10 && count < s - 19) {
      count -= 10;
    }
  }
  if (upHeld) {
    // Up steps by 1 above 989 or within 20 of start, by 10 otherwise, and stops at 1000. With both
    // buttons held the down step comes first.
    if (count < 1000 && (count > 989 || count < s + 20)) {
      count += 1;
    } else if (count < 990 && count > s + 19) {
      count += 10;
    }
  }
  return static_cast<std::int16_t>(count);
}

double HistogramStep(std::int16_t n) {
  return kFullBar / n;
}

Bar ShareBar(double count, std::int16_t dropped) {
  // The per-ball height is a float quotient widened before the multiply, so the bar matches
  // single-precision arithmetic.
  const float perBall = 1000.0f / static_cast<float>(dropped);
  const double height = static_cast<double>(perBall) * count;
  return {height, kShareBottom - height};
}

double Difference(double count, std::int16_t dropped, float expectedPercent) {
  const float perBall = 100.0f / static_cast<float>(dropped);
  return static_cast<double>(perBall) * count - static_cast<double>(expectedPercent);
}

DifferenceBarShape DifferenceBar(double d) {
  // A zero difference is not positive, so it gives a height-0 bar hanging from the zero line.
  if (std::fabs(d) > kDifferenceLimit) d = d > 0 ? kDifferenceLimit : -kDifferenceLimit;
  const double height = kTwipsPerPoint * std::fabs(d);
  if (d > 0) return {{height, kZeroLine - height}, true};
  return {{height, kZeroLine}, false};
}

}  // namespace quincunx
