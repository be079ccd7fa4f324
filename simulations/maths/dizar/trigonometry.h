// Dizar's arithmetic, free of controls: the knob's travel and the angle it gives,
// the unit circle for an angle, the value texts and the points of the three curve
// panels. The form (frm_main.h) draws and writes what these give.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/constants.h"

namespace dizar {

// The program's pi and two pi, kept short: the value texts at 90, 180, 270 and 360
// degrees show the small residues they leave.
inline constexpr double kPi = frame::kPiEightDigits;
inline constexpr double kTwoPi = frame::kTwoPiEightDigits;

// The knob's left edge (twips) runs from 3930 (0 degrees) to 7500 (360 degrees).
inline constexpr double kKnobMinLeft = 3930;
inline constexpr double kKnobMaxLeft = 7500;
inline constexpr double kKnobStartLeft = 4380;  // 45 degrees
inline constexpr std::int16_t kStartAngle = 45;

// A function value beyond this shows as "Infini".
inline constexpr double kInfinityLimit = 60;
// The third panel shows -2 to 2; a segment that would jump this far (twips) is a
// pole's and is left out.
inline constexpr float kCurveScale = 4;
inline constexpr double kPoleJump = 5000;

enum FunctionIndex : std::int16_t { kTangent = 0, kCotangent = 1, kSecant = 2, kCosecant = 3 };
// "Tangente", "Cotangente", "Sécante", "Cosécante", in list order.
const std::array<std::string, 4>& FunctionNames();

// --- The angle slider ---------------------------------------------------------

// The drag state: the pointer's place inside the knob when the left button went
// down, and where the last step that moved the knob was taken (0 at start, never
// reset).
struct KnobDrag {
  float grabX = 0;
  float lastDragX = 0;
};

// One mouse move over the knob: its new left edge, given its left edge and the
// pointer's place x inside it (twips). With the left button held the knob follows
// the pointer when x differs from the last step's; in every case it is held within
// its limits.
float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag);

// The whole degrees that a knob left edge gives: 3930 gives 0, 4380 gives 45 and
// 7500 gives 360.
std::int16_t SliderAngle(double knobLeft);

// The left edge of the red marker bar over panels of this width and left edge.
double MarkerLeft(double panelWidth, double panelLeft, std::int16_t angle);

// --- The unit circle ------------------------------------------------------------

// The drawing in a square picture of this width and height (twips): radius r,
// centre (cx, cy) and the point (px, py) on the circle at the angle.
struct UnitCircle {
  float r = 0;
  double cx = 0, cy = 0;
  double px = 0, py = 0;
};
UnitCircle CircleFor(double width, double height, std::int16_t angle);

// --- The value texts ------------------------------------------------------------

struct AngleTexts {
  std::string sine;    // above the sine panel
  std::string cosine;  // above the cosine panel
  std::string u;       // the cosine beside the legend
  std::string v;       // the sine beside the legend
  // The chosen function's row; none for a list index outside 0 to 3.
  std::optional<std::string> function;
};
// The texts for the angle (degrees) with the function of this list index, in
// the user's number format.
AngleTexts TextsFor(std::int16_t angle, int functionIndex);

// --- The curves ---------------------------------------------------------------

// A curve as the pen travels: the first point is where the pen starts, every
// later one is joined to the one before when `drawn`.
struct CurvePoint {
  double x = 0, y = 0;
  bool drawn = false;
};

// The sample angles from start, 0.1 apart, summed step by step, up to 2 pi.
std::vector<double> SampleAngles(double start);

// The sine and cosine panels (width and height in twips, border included).
std::vector<CurvePoint> SineCurve(double width, double height);
std::vector<CurvePoint> CosineCurve(double width, double height);
// The third panel's curve for a list index; empty for an index outside 0 to 3.
std::vector<CurvePoint> FunctionCurve(int functionIndex, double width, double height);

}  // namespace dizar
