/*
 * Defines the ten surfaces by name, formula text and height function, projects grid points onto
 * the screen and draws them with a hidden-line walk. DrawSurface projects one grid row after
 * another and passes each pair of consecutive points to a single HiddenLineWalk. The walk's
 * per-column horizon lasts the whole drawing, so a later row shows only in columns where it climbs
 * above every height recorded there. The drawing leaves as pixels and boxes through the DrawSink,
 * and the knob helpers turn knob places into the viewing angles.
 */
#include "simulations/maths/wavefield1/surface_model.h"

#include <cmath>
#include <numbers>

#include "frame/knob.h"

namespace wavefield1 {

const std::array<SurfaceText, kSurfaceCount>& SurfaceTexts() {
  static const std::array<SurfaceText, kSurfaceCount> texts{{
      {"goutte à goutte", "z = Sin(0.075 x (X² + Y²))", "z = Sin(0.075 * (X ^ 2 + Y ^ 2))"},
      {"cratère", "z = Cos(0.05 x (X² + Y²))", "z = Cos(0.05 * (X ^ 2 + Y ^ 2))"},
      {"éruption", "z = 16.5 x Exp(-0.05 x (X² + Y²))", "z = 16.5 * Exp(-0.05 * (X ^ 2 + Y ^ 2))"},
      {"météorite", "z = Sin(7 x Exp(-0.02 x (X² + Y²)))",
       "z = Sin(7 * Exp(-0.02 * (X ^ 2 + Y ^ 2)))"},
      {"creux", "z = -1 / (X² + Y²) + Exp(-X²)", "z = -1 / (X ^ 2 + Y ^ 2) + Exp(-X ^ 2)"},
      {"goutte à goutte 2", "z = 12 x Cos((X² + Y²) / 4) / (1 + X² + Y²) - 4 / (X² + Y²)",
       "z = 12 * Cos((X ^ 2 + Y ^ 2) / 4) / (1 + X ^ 2 + Y ^ 2) - 4 / (X ^ 2 + Y ^ 2)"},
      {"crête et ventre", "z = Sqr(Abs(Sin(X) x Sin(Y))) + 3 / (X² + Y² + 1)",
       "z = Sqr(Abs(Sin(X) * Sin(Y))) + 3 / (X ^ 2 + Y ^ 2 + 1)"},
      {"bandes ordonnées", "z = Sin(X + Sin(X x Y))", "z = Sin(X + Sin(X * Y))"},
      {"bandes planes", "z = -Cos(3 x PI x X / 10) x Sin(PI x Y / 5)",
       "z = -Cos(3 * PI * X / 10) * Sin(PI * Y / 5)"},
      {"goutte à goutte 3", "z = 12 x Cos((X² + Y²) / 4) / (3 + X² + Y²)",
       "z = 12 * Cos((X ^ 2 + Y ^ 2) / 4) / (3 + X ^ 2 + Y ^ 2)"},
  }};
  return texts;
}

double SurfaceHeight(int index, int xi, int yi) {
  const double x = xi;
  const double y = yi;
  const double r2 = x * x + y * y;
  constexpr double pi = std::numbers::pi;
  switch (index) {
    case 0:
      return std::sin(0.075 * r2);
    case 1:
      return std::cos(0.05 * r2);
    case 2:
      return 16.5 * std::exp(-0.05 * r2);
    case 3:
      return std::sin(7 * std::exp(-0.02 * r2));
    case 4:
      // The formula divides by r² = 0 at the centre; that point lies at height 0.
      if (r2 == 0) return 0;
      return -1 / r2 + std::exp(-(x * x));
    case 5:
      if (r2 == 0) return 0;
      return 12 * std::cos(r2 / 4) / (1 + r2) - 4 / r2;
    case 6:
      return std::sqrt(std::fabs(std::sin(x) * std::sin(y))) + 3 / (r2 + 1);
    case 7:
      return std::sin(x + std::sin(x * y));
    case 8:
      return -std::cos(3 * pi * x / 10) * std::sin(pi * y / 5);
    case 9:
      return 12 * std::cos(r2 / 4) / (3 + r2);
    default:
      return 0;
  }
}

// Turns the grid by theta about the vertical and tilts it by phi, then divides by the depth ze,
// counted from an eye 90 units away, and scales by 500 around the screen point (150, 50); the
// centre (0, 0) at height 0 lands exactly on (150, 50).
ScreenPoint Project(double x, double y, double h, double sinTheta, double cosTheta, double sinPhi,
                    double cosPhi) {
  const double xe = y * cosTheta - x * sinTheta;
  const double ye = -x * cosTheta * cosPhi - y * sinTheta * cosPhi + h * sinPhi;
  const double ze = 90 - x * cosTheta * sinPhi - y * sinTheta * sinPhi - h * cosPhi;
  return {150 + 500 * xe / ze, 50 + 500 * ye / ze};
}

namespace {

// The walk's state over one drawing.
class HiddenLineWalk {
 public:
  HiddenLineWalk(const PictureSize& picture, DrawSink& sink) : picture_(picture), sink_(sink) {
    horizon_.fill(0);
  }

  // Walks the columns right of the previous point up to the new one.
  void Segment(ScreenPoint from, ScreenPoint to) {
    // With from.sx equal to to.sx the 1 only avoids dividing by zero; the loop then runs no
    // column, because floor(sx) + 1 exceeds sx.
    double denominator = from.sx - to.sx;
    if (denominator == 0) denominator = 1;
    const double slope = (from.sy - to.sy) / denominator;
    double yy = from.sy;
    // Only whole columns right of from.sx, up to to.sx, are walked, so a segment running leftwards
    // draws nothing; yy starts at the left point's height and gains the slope at each column.
    for (double px = std::floor(from.sx) + 1; px <= to.sx; px += 1) {
      bool visible = true;
      yy += slope;
      // A column beside the picture is skipped whole: its horizon stays as it was and the pen
      // lifts, so the next visible column starts afresh.
      if (px < 0 || kPixelFactor * px > picture_.width) {
        pen_down_ = false;
        continue;
      }
      // A column above or below the picture is still tested against the horizon and may raise it;
      // it is only not drawn.
      if (kPixelFactor * yy > picture_.height || yy < 0) {
        visible = false;
        pen_down_ = false;
      }
      // px is at most kColumns because DrawSurface drops points beyond that column, which keeps
      // this index inside the 301 entries.
      double& horizon = horizon_[static_cast<size_t>(px)];
      if (yy >= horizon) {
        horizon = yy;
        if (visible) {
          const double x = kPixelFactor * px;
          const double y = picture_.outerHeight - kPixelFactor * yy;
          // With the pen down a box joins the last drawn column to this one; column 100 at height
          // 20 in a picture 200 high lands at (150, 170).
          if (pen_down_) {
            sink_.Box(kPixelFactor * last_x_, picture_.outerHeight - kPixelFactor * last_y_, x, y);
          } else {
            sink_.Pixel(x, y);
            pen_down_ = true;
          }
          last_x_ = px;
          last_y_ = yy;
        }
      } else {
        // Lifting the pen behind the horizon keeps the next visible column from being joined
        // across the hidden stretch.
        pen_down_ = false;
      }
    }
  }

  void LiftPen() { pen_down_ = false; }

 private:
  const PictureSize& picture_;
  DrawSink& sink_;
  std::array<double, kColumns + 1> horizon_;
  bool pen_down_ = false;
  double last_x_ = 0;
  double last_y_ = 0;
};

}  // namespace

void DrawSurface(int index, double theta, double phi, const PictureSize& picture, DrawSink& sink) {
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  HiddenLineWalk walk(picture, sink);
  for (int x = 15; x >= -15; --x) {
    bool started = false;
    ScreenPoint previous{0, 0};
    for (int y = -20; y <= 20; ++y) {
      const ScreenPoint point =
          Project(x, y, SurfaceHeight(index, x, y), sinTheta, cosTheta, sinPhi, cosPhi);
      // Off the right end: dropped, the next point joins the last one kept.
      if (point.sx > kColumns) continue;
      // Each row starts with the pen lifted, so its first point only opens the first segment and
      // is not joined to the previous row.
      if (!started) {
        started = true;
        walk.LiftPen();
      } else {
        walk.Segment(previous, point);
      }
      previous = point;
    }
  }
}

float ThetaFromKnobLeft(float left) {
  // Each 53.2 twips past 180 is one step and step 50 is theta 0: Left 4200 gives (4200 - 180) /
  // 53.2 = 75.6, so 75 steps and (75 - 50) / 50 = 0.5.
  const float steps = std::floor((left - 180.0f) / 53.2f);
  return (steps - 50.0f) / 50.0f;
}

float PhiFromKnobTop(float top) {
  // The tilt track has 70 steps over 2340 twips starting at 300, and step 0 is phi 0.65: Top 2280
  // gives 1980 / 33.43 = 59.2, so 59 steps and phi 1.24.
  const float step = 2340.0f / 70.0f;
  const float steps = std::floor((top - 300.0f) / step);
  return (steps + 65.0f) / 100.0f;
}

// Only reorders the arguments for the frame's knob drag.
float KnobMove(float pos, float grab, float& lastMoved, float pointer, bool leftHeld, float lo,
               float hi) {
  return frame::DragKnob(pos, pointer, leftHeld, grab, lastMoved, lo, hi);
}

}  // namespace wavefield1
