/*
 * Holds the spring pendulum's closed-form motion and everything the form derives from it.
 * RunClock::Take samples x, v, a and F at the elapsed time and scales each by its peak factor;
 * PlotTrace turns those values into segments on a sweep that the caller clears at the box's edge.
 * PendelPosition gives the spring's zigzag and the bob's top for an elongation, and KnobValue and
 * MoveKnob map knob positions to parameter values within fixed limits.
 */
#include "simulations/physics/springbob/pendulum.h"

#include <cmath>

#include "frame/knob.h"
#include "platform/forms/conversions.h"

namespace springbob {

// c 10 and m 1 give sqrt(10), about 3.162.
float Omega(const Parameters& p) {
  // Single-precision quotient, double square root, kept in single precision.
  const float ratio = p.springConstant / p.mass;
  return static_cast<float>(std::sqrt(static_cast<double>(ratio)));
}

// m 1 and c 10 give sqrt(0.1) × 2 pi, about 1.987, formatted to 1.99.
std::string PeriodText(const Parameters& p) {
  const float ratio = p.mass / p.springConstant;
  return forms::FormatNumber(std::sqrt(static_cast<double>(ratio)) * kTwoPi, "0.00");
}

double Elongation(const Parameters& p, float omega, double t) {
  return p.amplitude * std::cos(omega * t);
}

double Velocity(const Parameters& p, float omega, double t) {
  const float peak = -p.amplitude * omega;
  return peak * std::sin(omega * t);
}

double Acceleration(const Parameters& p, float omega, double t) {
  // -(c / m) s, the same peak as -omega² s up to rounding.
  const float peak = -(p.springConstant / p.mass) * p.amplitude;
  return peak * std::cos(omega * t);
}

double Force(const Parameters& p, float omega, double t) {
  const float peak = -p.amplitude * p.springConstant;
  return peak * std::cos(omega * t);
}

// The scaled values divide out each peak factor, omega, c / m and c, so every curve shares the
// plot scale.
Sample RunClock::Take(const Parameters& p, float omega) const {
  Sample s;
  const double x = Elongation(p, omega, Elapsed());
  s.elongation = static_cast<float>(x);
  s.value = {x, Velocity(p, omega, Elapsed()), Acceleration(p, omega, Elapsed()),
             Force(p, omega, Elapsed())};
  const float accelerationPerMetre = p.springConstant / p.mass;
  s.scaled = {s.value[0], s.value[1] / omega, s.value[2] / accelerationPerMetre,
              s.value[3] / p.springConstant};
  return s;
}

// For 855: 427.5 - 42.75 = 384.75, so a scaled value of 1 lands 42.75 below the box's top.
double PlotScale(double height) {
  return height / 2 - height / 2 / 10;
}

void PlotTrace::Clear(const std::array<double, kPlotCount>& heights) {
  for (int j = 0; j < kPlotCount; ++j) {
    LastPlotY[j] = forms::RoundToInt32(heights[j] / 2);
    LastPlotX[j] = 0;
  }
  PlotX = kPlotStartX;
}

// Checked before stepping: from -90, 276 steps reach 6810, and the next call reports the edge of a
// 6795-wide box.
bool PlotTrace::Advance(double width) {
  if (PlotX >= width) return true;
  PlotX = static_cast<std::int16_t>(PlotX + kPlotStep);
  return false;
}

// The segment's start is the rounded previous point, and only the rounded y is kept for the next
// one.
Segment PlotTrace::Next(int j, double height, double scaled) {
  const double y = height / 2 - PlotScale(height) * scaled;
  const Segment s{static_cast<double>(LastPlotX[j]), static_cast<double>(LastPlotY[j]),
                  static_cast<double>(PlotX), y};
  LastPlotX[j] = PlotX;
  LastPlotY[j] = forms::RoundToInt32(y);
  return s;
}

// One decimal for v and a: the default omega 3.162 gives 3.2, and omega² 10 gives 10.0.
ScaleTexts ScaleTextsFor(int j, float omega, float springConstant) {
  switch (j) {
    case 0:
      return {"m", "1-", "-1-"};
    case 1: {
      const std::string w = forms::FormatNumber(omega, "0.0");
      return {"m/s", w + "-", "-" + w + "-"};
    }
    case 2: {
      const std::string w2 = forms::FormatNumber(std::pow(static_cast<double>(omega), 2), "0.0");
      return {"m/s²", w2 + "-", "-" + w2 + "-"};
    }
    default: {
      const std::string c = forms::SignPlaceText(springConstant);
      return {"N", c + "-", "-" + c + "-"};
    }
  }
}

SpringShape PendelPosition(float auslenkung) {
  const float e = auslenkung + 0.3f;
  const float step = 100 + 100 * e;
  SpringShape s;
  // Line4: from the rod's end down to the right.
  s.y1[0] = 900;
  s.y2[0] = 1000 + 50 * e;
  // Line5 to Line11 zigzag, each one step lower than the last; the odd ones
  // run up from left to right, the even ones down.
  for (int k = 1; k <= 7; ++k) {
    if (k % 2 == 1) {
      s.y2[k] = s.y2[k - 1];
      s.y1[k] = s.y2[k] + step;
    } else {
      s.y1[k] = s.y1[k - 1];
      s.y2[k] = s.y1[k] + step;
    }
  }
  // Line12 back to the centre, Line3 hanging one step lower.
  s.y1[8] = s.y1[7];
  s.y2[8] = s.y1[8] + 100 + 50 * e;
  s.y2[9] = s.y2[8];
  s.y1[9] = s.y2[9] + step;
  s.bobTop = s.y1[9];
  return s;
}

// Below 1 gives 250, 1 to 2 gives 300, and so on up to 400; above 4 gives 500.
float BobSize(float mass) {
  if (mass < 1) return 250;
  if (mass <= 2) return 300;
  if (mass <= 3) return 350;
  if (mass <= 4) return 400;
  return 500;
}

// Each knob travels 840 twips.
KnobLimits LimitsOf(std::int16_t knob) {
  switch (knob) {
    case kMassKnob:
      return {3240, 4080};
    case kAmplitudeKnob:
      return {5520, 6360};
    default:
      return {960, 1800};
  }
}

// Flooring a negative quotient rounds its magnitude up: mass at left 3300 gives -3.57, floored to
// -4, so 0.4. The mass and c values are clamped from below at 0.1 and 1.
float KnobValue(std::int16_t knob, double left) {
  const double l = std::floor(left);
  switch (knob) {
    case kMassKnob: {
      const double m = std::abs(std::floor((3240 - l) / 168 * 10)) / 10;
      return m < 0.1 ? 0.1f : static_cast<float>(m);
    }
    case kAmplitudeKnob:
      return static_cast<float>(std::abs(std::floor((5520 - l) / 840 * 100)) / 100);
    default: {
      const double c = std::abs(std::floor((960 - l) / 8.4));
      return c < 1 ? 1.0f : static_cast<float>(c);
    }
  }
}

float MoveKnob(std::int16_t knob, float left, float x, bool leftHeld, KnobDrag& drag) {
  const KnobLimits lim = LimitsOf(knob);
  return frame::DragKnob(left, x, leftHeld, drag.KnobGrabX, drag.KnobLastX, lim.lower, lim.upper);
}

}  // namespace springbob
