/*
 * Computes what the form shows without touching controls: the knob's held position and the whole
 * degrees it gives, the marker bar's place, the unit circle's point, the value texts and the pen
 * paths of the three curve panels. All the curves share SampleAngles, and FunctionCurve turns a
 * step across a pole into a pen move.
 */
#include "simulations/maths/dizar/trigonometry.h"

#include <cmath>

#include "frame/knob.h"
#include "platform/forms/conversions.h"

namespace dizar {

const std::array<std::string, 4>& FunctionNames() {
  static const std::array<std::string, 4> names{"Tangente", "Cotangente", "Sécante", "Cosécante"};
  return names;
}

float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag) {
  return frame::DragKnob(left, x, leftHeld, drag.grabX, drag.lastDragX,
                         static_cast<float>(kKnobMinLeft), static_cast<float>(kKnobMaxLeft));
}

std::int16_t SliderAngle(double knobLeft) {
  const double travel = kKnobMaxLeft - kKnobMinLeft;  // 3570 twips for 360 degrees
  // Adding a full travel before the whole part and taking 360 off after it keeps the argument at
  // 360 or more on the track; 4380 gives 4020 / 9.9167 = 405.4, whole part 405, less 360: 45.
  return static_cast<std::int16_t>(forms::Int((knobLeft - kKnobMinLeft + travel) / (travel / 360)) -
                                   360);
}

// Panels 3615 wide at 4140 put 45 degrees at 3615 / 362 * 45 + 4140, about 4589, and 360 degrees
// at about 7735.
double MarkerLeft(double panelWidth, double panelLeft, std::int16_t angle) {
  // 362, not 360: the bar ends a little short of the panel's right edge.
  return panelWidth / 362 * angle + panelLeft;
}

UnitCircle CircleFor(double width, double height, std::int16_t angle) {
  UnitCircle c;
  // px and py are measured from r, not from cx and cy, so they agree with the centre only for a
  // square picture.
  c.r = static_cast<float>(width / 2.03);
  c.cx = width / 2.03;
  c.cy = height / 2.03;
  // Drawing coordinates grow downwards: the negated angle turns counter-clockwise.
  const double m = -angle;
  const double u = c.r * std::cos(m * kPi / 180);
  const double v = c.r * std::sin(m * kPi / 180);
  c.px = c.r + u;
  c.py = c.r + v;
  return c;
}

namespace {

std::string Infinite(const std::string& head, double value) {
  // fabs makes a large negative value read "Infini" as well, with no minus sign.
  return head + (std::fabs(value) > kInfinityLimit ? "Infini" : forms::FormatNumber(value, "0.00"));
}

}  // namespace

AngleTexts TextsFor(std::int16_t angle, int functionIndex) {
  const double a = angle * kPi / 180;
  const double s = std::sin(a);
  const double c = std::cos(a);
  AngleTexts t;
  t.sine = "Sin(x) =  v/r  = " + forms::FormatNumber(s, "0.000");
  t.cosine = "Cos(x) =  u/r  = " + forms::FormatNumber(c, "0.000");
  t.u = forms::FormatNumber(c, "0.000");
  t.v = forms::FormatNumber(-std::sin(-a), "0.000");
  switch (functionIndex) {
    case kTangent: {
      const double tangent = std::tan(a);
      const std::string head = "Tan(x) =  v/u  = ";
      // With the short pi, 90 and 270 degrees land just below their poles, where the tangent is
      // large and positive; 91 gives -57.29, which is within the limit.
      if (tangent > kInfinityLimit) {
        t.function = head + "Infini";
      } else if (tangent < -kInfinityLimit) {
        t.function = head + "-Infini";
      } else {
        t.function = head + forms::FormatNumber(tangent, "0.00");
      }
      break;
    }
    // Each zero is caught before it is divided by.
    case kCotangent: {
      const std::string head = "Cot(x) =  u/v  =  1/(v/u)  = ";
      const double tangent = std::tan(a);
      // The zero check catches 0 degrees, where a is exactly 0; at 180 and 360 the tangent is tiny
      // but not zero, and its inverse passes the limit.
      t.function = tangent == 0 ? head + "Infini" : Infinite(head, 1 / tangent);
      break;
    }
    case kSecant: {
      const std::string head = "Sec(x) =  1/(u/r)  = ";
      t.function = c == 0 ? head + "Infini" : Infinite(head, 1 / c);
      break;
    }
    case kCosecant: {
      const std::string head = "Cosec(x) =  1/(v/r)  = ";
      t.function = s == 0 ? head + "Infini" : Infinite(head, 1 / s);
      break;
    }
    default:
      break;
  }
  return t;
}

std::vector<double> SampleAngles(double start) {
  std::vector<double> angles;
  // The steps are summed, so rounding builds up; from 0 there are 63 angles, the last about 6.2,
  // because 6.3 exceeds two pi.
  for (double i = start; i <= kTwoPi; i += 0.1) angles.push_back(i);
  return angles;
}

namespace {

// The sine and cosine panels: +1 at the top edge, 0 at h / 2.1.
std::vector<CurvePoint> UnitCurve(double (*f)(double), double width, double height) {
  std::vector<CurvePoint> points;
  // y = (h - h f) / 2.1 puts +1 at 0 and -1 at 2h / 2.1; with h = 795 that is 757, about 38 twips
  // short of the bottom edge.
  points.push_back({0, height / 2.1 - height * f(0) / 2.1, false});
  for (double i : SampleAngles(0)) {
    points.push_back({i * width / kTwoPi, height / 2.1 - height * f(i) / 2.1, true});
  }
  return points;
}

double Sine(double i) {
  return std::sin(i);
}
double Cosine(double i) {
  return std::cos(i);
}
double Tangent(double i) {
  return std::tan(i);
}
double Cotangent(double i) {
  return 1 / std::tan(i);
}
double Secant(double i) {
  return 1 / std::cos(i);
}
double Cosecant(double i) {
  return 1 / std::sin(i);
}

}  // namespace

std::vector<CurvePoint> SineCurve(double width, double height) {
  return UnitCurve(Sine, width, height);
}

std::vector<CurvePoint> CosineCurve(double width, double height) {
  return UnitCurve(Cosine, width, height);
}

std::vector<CurvePoint> FunctionCurve(int functionIndex, double width, double height) {
  double (*f)(double) = nullptr;
  double start = 0;
  switch (functionIndex) {
    case kTangent:
      f = Tangent;
      break;
    case kCotangent:
      f = Cotangent;
      start = 0.001;  // off the pole at 0
      break;
    case kSecant:
      f = Secant;
      break;
    case kCosecant:
      f = Cosecant;
      start = 0.001;
      break;
    default:
      return {};
  }
  // With the middle of the panel at 0 and h / 4 for each unit, secant near 0 gives h/2 - h/4 =
  // h/4.
  const auto level = [&](double i) { return height / 2 - height * f(i) / kCurveScale; };
  std::vector<CurvePoint> points;
  // For cotangent and cosecant this start lies far off the panel, so the first sample's jump away
  // from it is left out.
  points.push_back({0, level(0.0001), false});
  double penY = points.front().y;
  for (double i : SampleAngles(start)) {
    // With h = 1590, tangent at about 1.5 gives y near -4810 and at 1.6 near 14400; that jump
    // exceeds kPoleJump.
    const double y = level(i);
    // A jump this far joins the two branches of a pole: the pen moves without drawing.
    points.push_back({i * width / kTwoPi, y, std::fabs(y - penY) < kPoleJump});
    penY = y;
  }
  return points;
}

}  // namespace dizar
