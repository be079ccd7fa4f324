// The block and tackle without its window: where the pulleys, the rope and the
// load lie for a given number of movable pulleys and pulled rope length, the
// weight shown on the load, the grab area of the handle, the drag and the run-
// back of the rope. Lengths are twips of the stage; a pixel's height in twips
// is passed in, so that the snapping to whole pixels can be tested.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hoistline {

inline constexpr std::int32_t kMinPulleys = 1;  // movable pulleys
inline constexpr std::int32_t kMaxPulleys = 7;
inline constexpr double kPulleyRadius = 250;

// A line or a box from (x1, y1) to (x2, y2), in twips.
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const Segment&, const Segment&) = default;
};

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Everything that the stage shows, for n movable pulleys (n + 1 fixed ones).
struct Stage {
  std::int32_t n = 0;
  std::int32_t spacing = 0;      // d
  std::int32_t halfSpacing = 0;  // h
  std::int32_t axleY = 0;        // yM, the movable pulleys' axles
  std::int32_t ropeEndY = 0;     // yL, the free end of the rope (top of the handle)
  Segment crossbar;              // the movable block's bar
  Segment loadRod;
  Segment loadBox;
  Segment freeEnd;      // the rope from the first fixed pulley down to the handle
  Segment anchoredEnd;  // the rope from the last fixed pulley down to the anchor
  Segment anchorBox;
  Segment handleBox;
  Point weightTextAt;  // x before centring: the text's centre; y its top
  // Index i of these is the i-th pulley or rope stretch from the left.
  Segment hanger(std::int32_t i) const;
  Segment ropeDown(std::int32_t i) const;     // fixed pulley i to movable pulley i
  Segment ropeUp(std::int32_t i) const;       // movable pulley i to fixed pulley i + 1
  Point fixedPulley(std::int32_t i) const;    // i = 0 to n
  Point movablePulley(std::int32_t i) const;  // i = 0 to n - 1
};

// The whole-number quotient with the fraction dropped (toward zero), as the
// drawing computes every spacing and snap.
std::int32_t Quotient(std::int32_t a, std::int32_t b);

// One pixel's height in twips as a whole number (halves to even), at least 1.
std::int32_t WholePixel(float pixelTwips);

// The stage for n movable pulleys (1 to 7; other values are held in range)
// with ropePull twips of rope pulled down at the free end.
Stage Layout(std::int32_t n, std::int32_t ropePull, float pixelTwips);

// What an adult lifts with n movable pulleys: (n + 1) * 50 kg.
std::int32_t LiftableKilograms(std::int32_t n);
// "200 kg" for n = 3.
std::string WeightText(std::int32_t n);

// The texts of the list entries, index 0 to 6: "2 fixes, 1 mobile", ...
std::string ArrangementText(std::int32_t index);

// The pointer at (x, y) lies on the handle (all comparisons strict).
bool OnHandle(double x, double y, std::int32_t ropePull);

// The rope and the handle while held: the pulled length that puts the handle's
// top 100 twips above a pointer at y; nothing outside 1000 < y < 3800.
std::optional<std::int32_t> PullForPointer(double y);

// The rope running back, one step of the timer.
struct RunBack {
  bool stop = false;          // the timer switches off; nothing else happens
  std::int32_t ropePull = 0;  // the new pulled length (unchanged when stopping)
};
RunBack RunBackStep(std::int32_t ropePull, float pixelTwips);

// The program's state: the pulled rope and whether the handle is held, with the
// rules of pressing, dragging and releasing.
class Tackle {
 public:
  std::int32_t RopePull() const { return ropePull_; }
  bool HandleHeld() const { return handleHeld_; }

  // A press on the stage: grabs the handle only when the pointer shows it is
  // over it. Returns true when it was grabbed.
  bool Press(bool pointerOnHandle);
  // A move while held: returns true when the rope followed (the stage must be
  // redrawn), false when the pointer is outside the drag range or not held.
  bool Drag(double y);
  // Any release lets the handle go.
  void Release() { handleHeld_ = false; }
  // One tick of running back: returns false when the timer must stop.
  bool Tick(float pixelTwips);

 private:
  std::int32_t ropePull_ = 0;
  bool handleHeld_ = false;
};

}  // namespace hoistline
