// The ten surfaces, their perspective projection and the hidden-line walk that
// draws them row by row from the front. Free of controls: the drawing goes to a
// sink that the form (or a test) provides.
#pragma once

#include <array>
#include <cstdint>

namespace wavefield1 {

inline constexpr int kSurfaceCount = 10;
inline constexpr int kColumns = 300;  // screen columns 0 to 300 of the walk
inline constexpr double kPixelFactor = 1.5;

// Name in the list, the formula text after a choice and the formula text after a
// repaint ("x" and "²" in the first, "*" and "^ 2" in the second).
struct SurfaceText {
  const char* name;
  const char* formula;
  const char* repaintFormula;
};
const std::array<SurfaceText, kSurfaceCount>& SurfaceTexts();

// Height of surface index at the grid point (x, y); 0 where the formula divides by
// zero and for an index outside 0 to 9.
double SurfaceHeight(int index, int x, int y);

// A projected point: screen column sx and height sy (counted upwards).
struct ScreenPoint {
  double sx;
  double sy;
};
ScreenPoint Project(double x, double y, double h, double sinTheta, double cosTheta, double sinPhi,
                    double cosPhi);

class DrawSink {
 public:
  virtual ~DrawSink() = default;
  // A single black pixel at fractional pixel coordinates.
  virtual void Pixel(double x, double y) = 0;
  // A filled black box with opposite corners (x1, y1) and (x2, y2).
  virtual void Box(double x1, double y1, double x2, double y2) = 0;
};

// Picture geometry in pixels: width and height limit what is visible, outerHeight
// turns heights (upwards) into picture rows (downwards).
struct PictureSize {
  double width;
  double height;
  double outerHeight;
};

// Draws the surface for the turn theta and the tilt phi: rows X = 15 down to -15 of
// points Y = -20 to 20, each row shown only where it rises above everything drawn
// before it in its screen column.
void DrawSurface(int index, double theta, double phi, const PictureSize& picture, DrawSink& sink);

// Knob tracks (twips) and the angles their places give.
inline constexpr float kThetaKnobMin = 1200;
inline constexpr float kThetaKnobMax = 5320;
inline constexpr float kPhiKnobMin = 700;
inline constexpr float kPhiKnobMax = 3060;
float ThetaFromKnobLeft(float left);
float PhiFromKnobTop(float top);

// One mouse move over a knob: pos is its Left (or Top), grab the pointer's place in
// it at the press, lastMoved the pointer's place at the last move that moved it,
// pointer the place now. Moves at most once, only with the left button held, and
// keeps the knob on its track either way. Gives the new Left (or Top).
float KnobMove(float pos, float grab, float& lastMoved, float pointer, bool leftHeld, float lo,
               float hi);

}  // namespace wavefield1
