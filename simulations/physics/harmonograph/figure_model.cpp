/*
 * Turns the harmonograph's knob positions into values and works out each drawing step's numbers
 * without any window. The four knob mappings share KnobSteps, which counts 192-twip spans from a
 * track's left end and scales them. FigureRun keeps the running time and trace position and fills,
 * per step, the figure offset, grey level and both trace segments, which the window then draws.
 */
#include "simulations/physics/harmonograph/figure_model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame/knob.h"

namespace harmonograph {

namespace {

// (origin - floor(left)) / 192 * scale, rounded down, without its sign.
double KnobSteps(double origin, float left, double scale) {
  // Example: a frequency knob at 6615 gives (6060 - 6615) / 192 * 40 = -115.625, floored to -116,
  // so 116 steps; as floor goes downwards, one twip past the origin already counts a whole step.
  return std::fabs(std::floor((origin - std::floor(static_cast<double>(left))) / 192.0 * scale));
}

}  // namespace

float Frequency1FromKnobLeft(float left) {
  // 116 steps give 11.6 + 0.3 = 11.9, while the second frequency at the same edge is 11.6.
  return static_cast<float>(KnobSteps(kFrequencyKnobMin, left, 40) / 10 + 0.3);
}

float Frequency2FromKnobLeft(float left) {
  return static_cast<float>(KnobSteps(kFrequencyKnobMin, left, 40) / 10);
}

std::int16_t CountFromKnobLeft(float left) {
  const auto n = static_cast<std::int16_t>(KnobSteps(kLowerKnobMin, left, 5));
  // The count knob at its left end gives 0, which is raised to 1 so that a drawing runs at least
  // one half turn.
  return n == 0 ? std::int16_t{1} : n;
}

std::int16_t DelayFromKnobLeft(float left) {
  return static_cast<std::int16_t>(KnobSteps(kLowerKnobMin, left, 100));
}

float KnobMove(float left, float grab, float& lastX, float x, bool leftHeld, float lo, float hi) {
  return frame::DragKnob(left, x, leftHeld, grab, lastX, lo, hi);
}

double ThroughText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

double StepDelay(std::int16_t count) {
  // A negative count also gives no pause; 125 units give 0.00625 s.
  return count > 0 ? count * kDelayUnitSeconds : 0.0;
}

int GreyLevel(double f1, double t) {
  // A sine of 1 or -1 gives 255 - 250 = 5; a small negative sine floors to -1 and gives 254.
  return 255 - static_cast<int>(std::fabs(std::floor(250 * std::sin(f1 * t))));
}

Offset FigureStep(double f1, double f2, double t) {
  return {1.5 * f1 * std::sin(f1 * t), 1.1 * f2 * std::sin(f2 * t)};
}

double TraceY(double f, double tau, double height) {
  // The height runs from 0 to 0.9 of the box and sits at 0.45 of it where the sine is zero.
  return 0.9 * (height / 2 * std::sin(f * tau) + height / 2);
}

FigureRun::FigureRun(float frequency1, float frequency2, std::int16_t count, double traceWidth,
                     double trace1Height, double trace2Height)
    : f1_(ThroughText(frequency1)),
      f2_(ThroughText(frequency2)),
      endTime_(count * kHalfTurn),
      traceWidth_(traceWidth),
      height1_(trace1Height),
      height2_(trace2Height) {}

Step FigureRun::Next() {
  Step step;
  step.t = t_;
  // p moves before it is tested, so the first step uses 10; in a box 3675 twips wide a step wraps
  // once p passes 3665 and starts again at 1.
  p_ = static_cast<std::int16_t>(p_ + kTraceStep);
  step.wrapped = traceWidth_ - kTraceStep < p_;
  if (step.wrapped) p_ = 1;
  step.p = p_;
  step.grey = GreyLevel(f1_, t_);
  step.figure = FigureStep(f1_, f2_, t_);
  // Each segment starts at the previous step's time, so successive segments join.
  step.trace1From = TraceY(f1_, t_ - kStepTime, height1_);
  step.trace1To = TraceY(f1_, t_, height1_);
  step.trace2From = TraceY(f2_, t_ - kStepTime, height2_);
  step.trace2To = TraceY(f2_, t_, height2_);
  // Time moves on only after the step is filled, so the step carries the time it was drawn for.
  t_ += kStepTime;
  return step;
}

}  // namespace harmonograph
