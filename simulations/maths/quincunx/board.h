// The rules of the falling-balls board, free of controls: the places of the pegs
// and bins, a ball's path through the six peg rows, the animation steps of one
// row, the pace set by the speed knob, the auto-repeat of the ball-count buttons
// and the three displays (bin counts, shares, differences from the expected
// shares). The form (frm_main.h) shows what these give; the tests drive them
// directly with their own random numbers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quincunx {

inline constexpr int kBins = 7;
inline constexpr int kRows = 6;
inline constexpr int kPegs = 21;

// Where a ball starts (left, top in twips) and how far one peg row takes it.
inline constexpr std::int16_t kStartX = 1800;
inline constexpr std::int16_t kStartY = 660;
inline constexpr std::int16_t kRowShiftX = 240;
inline constexpr std::int16_t kRowDropY = 360;
// The fall into a bin: the ball's top runs between these.
inline constexpr std::int16_t kFallFrom = 2820;
inline constexpr std::int16_t kFallTo = 3720;

// The bars' rest height and their base lines (twips).
inline constexpr double kRestHeight = 15;
inline constexpr double kFloor = 4080;        // histogram bars stand on it
inline constexpr double kShareBottom = 2055;  // share bars' bottom edge
inline constexpr double kZeroLine = 3600;     // difference bars stand on or hang from it
// 1000 twips stand for 100 % (share) and for a whole run (histogram).
inline constexpr double kFullBar = 1000;
// Differences are cut to this many percentage points, drawn 20 twips per point.
inline constexpr double kDifferenceLimit = 36;
inline constexpr double kTwipsPerPoint = 20;

// The expected share of each bin in per cent, as the board has always stored them
// (the outer pairs cut after the first decimal); every difference is taken against these.
inline constexpr std::array<float, kBins> kExpectedPercent = {1.5f,  9.3f, 23.4f, 31.25f,
                                                              23.4f, 9.3f, 1.5f};

// Limits of the ball count and of the speed knob's left edge.
inline constexpr std::int16_t kMinBalls = 1;
inline constexpr std::int16_t kMaxBalls = 1000;
inline constexpr double kKnobMin = 1200;
inline constexpr double kKnobMax = 3600;

struct Place {
  double left = 0;
  double top = 0;
  bool operator==(const Place&) const = default;
};

// Peg 0 to 20, row by row from the top and from the left.
Place PegPlace(int index);
// The left edge of bin k's wall k, of its histogram bar and of its count label.
double BinLeft(int k);
// The left edge of a ball lying in bin k.
std::int16_t BinBallX(int k);
// The bin a ball with this left edge lies in; none for any other place.
std::optional<int> BinOfBallX(std::int16_t ballX);

// One peg row: c = Int(2 x) of the next random number x in [0, 1); c = 0 goes
// left, c = 1 right. Gives the sideways move in twips.
std::int16_t RowShift(double x);

// A whole path, for counting without the animation: the seven left edges
// (start and after each row) and the bin it ends in.
struct BallPath {
  std::array<std::int16_t, kRows + 1> x{};
  int bin = 0;
};
BallPath DropBall(const std::function<double()>& random);

// Step 1 to kRowStepCount of one peg row from (xalt, yalt) to (xneu, yneu): where
// the ball is shown, or none when the step is left out at this speedStep (0 to 5).
inline constexpr int kRowStepCount = 7;
std::optional<Place> RowStep(int step, std::int16_t xalt, std::int16_t yalt, std::int16_t xneu,
                             std::int16_t yneu, std::int16_t speedStep);
// The places the ball is shown at while it passes one peg row from (xalt, yalt) to
// (xneu, yneu): the more speedStep (0 to 5), the fewer steps; the last is always
// (xneu, yneu).
std::vector<Place> RowSteps(std::int16_t xalt, std::int16_t yalt, std::int16_t xneu,
                            std::int16_t yneu, std::int16_t speedStep);
// The ball's tops during the fall into its bin, in steps of speedStep + 1.
std::vector<std::int16_t> FallTops(std::int16_t speedStep);

// The animation's pace from the speed knob's left edge at release.
struct Pace {
  std::int32_t interval = 1;  // Timer1, ms
  std::int16_t speedStep = 0;
  bool operator==(const Pace&) const = default;
};
Pace PaceFromKnob(double left);

// One mouse move over the knob: x is the pointer inside the knob, grabX where it was
// pressed, lastX the last move's (updated). leftOnly: the left button alone is held.
// Gives the knob's new left edge, always within kKnobMin..kKnobMax.
double KnobMoved(double left, float x, bool leftOnly, float grabX, float& lastX);

// One auto-repeat tick of the ball-count buttons: n the count, start the count when
// the button went down. Gives the new count.
std::int16_t SpinTick(std::int16_t n, std::int16_t start, bool downHeld, bool upHeld);

// A bar's height and top edge in twips.
struct Bar {
  double height = kRestHeight;
  double top = 0;
};
// How much a counted ball raises its histogram bar in a run of n balls.
double HistogramStep(std::int16_t n);
// The share bar of a bin holding count of dropped balls.
Bar ShareBar(double count, std::int16_t dropped);
// The difference in percentage points between a bin's share and its expected share.
double Difference(double count, std::int16_t dropped, float expectedPercent);
// The difference bar: above the zero line (blue) when the difference is positive,
// below it (red) otherwise.
struct DifferenceBarShape {
  Bar bar;
  bool above = false;
};
DifferenceBarShape DifferenceBar(double difference);

}  // namespace quincunx
