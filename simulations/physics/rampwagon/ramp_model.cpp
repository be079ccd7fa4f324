/*
 * Computes the ramp scene in twips with y downward and the pivot at (2500, 2500), the roll from
 * rest with a = 9.81 sin(angle), the position values and plot points, and a run's ticks.
 * WagonRun::Start takes the start time from the clock and resets lastT_. Advance reads the clock
 * and builds its ticks through At, which moves lastT_ forward and clears running_ once s passes
 * 460 m.
 */
#include "simulations/physics/rampwagon/ramp_model.h"

#include <algorithm>
#include <cmath>

#include "frame/knob.h"

namespace rampwagon {

namespace {

// Up the ramp: (cos(a + 540°), sin(a + 540°)); away from its upper surface:
// (cos(a + 630°), sin(a + 630°)).
Point Up(std::int16_t angle) {
  // Adding 540° turns the ramp to point up and to the left from the pivot: at 20° this gives (cos
  // 200°, sin 200°) = (-0.940, -0.342).
  const double r = (angle + 540) * kDegrees;
  return {std::cos(r), std::sin(r)};
}

Point Normal(std::int16_t angle) {
  const double r = (angle + 630) * kDegrees;
  return {std::cos(r), std::sin(r)};
}

Point Along(const Point& from, const Point& dir, double length) {
  return {from.x + length * dir.x, from.y + length * dir.y};
}

double SineOf(std::int16_t angle) {
  return std::sin(angle * kDegrees);
}

}  // namespace

Scene SceneFor(std::int16_t angle, std::int16_t position) {
  const Point o{kPivotX, kPivotY};
  const Point u = Up(angle);
  const Point n = Normal(angle);
  Scene s;
  s.rampEnd = Along(o, u, kRampLength);
  s.platformEnd = {0, s.rampEnd.y};
  // The upper end sits at floor(0.97 · position) along the ramp: 2425 at the top position 2500.
  const Point guide = Along(o, u, std::floor(0.97 * position));
  // Read back from the line control, which keeps singles.
  s.guideEnd = {static_cast<float>(guide.x), static_cast<float>(guide.y)};
  const Point& p = s.guideEnd;
  s.lowerEnd = Along(o, u, position - 700.0);
  const Point& q = s.lowerEnd;
  s.a1 = Along(p, n, 340);
  s.a2 = Along(p, n, 540);
  s.b1 = Along(q, n, 340);
  s.b2 = Along(q, n, 540);
  // At 20°, n = (0.342, -0.940) and d = (70 · 0.342, 270 · -0.940) = (23.9, -253.7); added to P
  // (221.3, 1670.6) this puts the upper wheel at (245.2, 1416.9).
  const Point d{(90.0 - angle) * n.x, (290.0 - angle) * n.y};
  s.wheel0 = {p.x + d.x, p.y + d.y};
  const Point r = Along(o, u, position - 500.0);
  s.wheel1 = {r.x + d.x, r.y + d.y};
  return s;
}

double Acceleration(std::int16_t angle) {
  return 9.81 * SineOf(angle);
}

double Distance(std::int16_t angle, double t) {
  return t * t * (4.905 * SineOf(angle));
}

double Speed(std::int16_t angle, double t) {
  return t * Acceleration(angle);
}

std::int16_t PositionValue(double s) {
  // At 460 m this gives 2500 - 1840 = 660; at 475 m or more it is held at 600.
  const double v = 2500 - 4 * s;
  if (std::isnan(v)) return kTopPosition;
  return static_cast<std::int16_t>(
      std::clamp(std::nearbyint(v), double{kFootPosition}, double{kTopPosition}));
}

double TimeFor500Metres(std::int16_t angle) {
  // From s = a t² / 2 with s = 500: t = sqrt(1000 / a).
  return std::sqrt(1000 / Acceleration(angle));
}

PlotPoint DistancePoint(double t, double s, double w, double h) {
  // At t = 25 in a box 4395 wide, x = 4395, the right edge.
  return {static_cast<float>(t * w / kPlotSeconds), static_cast<float>(h - s * h / kPlotMetres)};
}

PlotPoint SpeedPoint(double t, double v, double w, double h) {
  return {static_cast<float>(t * w / kPlotSeconds), static_cast<float>(h - v * h / kPlotSpeed)};
}

void WagonRun::Start(std::int16_t angle) {
  angle_ = angle;
  startTime_ = clock_();
  // Resetting lastT_ makes a second Start count from the new start time.
  lastT_ = 0;
  running_ = true;
}

Tick WagonRun::At(double t) {
  Tick k;
  k.t = t;
  k.s = Distance(angle_, t);
  k.v = Speed(angle_, t);
  k.position = PositionValue(k.s);
  k.ends = k.s > kEndMetres;
  if (k.ends) running_ = false;
  lastT_ = t;
  return k;
}

std::vector<Tick> WagonRun::Advance() {
  // The max keeps the time from going back when the clock reads less than the last tick.
  const double now = std::max(clock_() - startTime_, lastT_);
  std::vector<Tick> ticks;
  if (now - lastT_ > 2 * kTickSeconds) {
    // The wagon speeds up by 1.37 m/s^2 or more: a run ends within 26 s, that is
    // within some 260 missed ticks.
    for (double t = lastT_ + kTickSeconds; t < now - kTickSeconds / 2; t += kTickSeconds) {
      ticks.push_back(At(t));
      // An ending tick stops the filling, so the run ends where ticks on time would have ended it.
      if (ticks.back().ends) return ticks;
    }
  }
  ticks.push_back(At(now));
  return ticks;
}

std::int16_t KnobAngle(double left) {
  // Left edge 1275 gives 1305 / 13.41 = 97.3, floored to 97, minus 77 gives 20; left edge 2220
  // gives 167.8, floored to 167, which gives 90.
  auto a = static_cast<std::int16_t>(std::floor((left - 1110 + 1140) / (1140.0 / 85)) - 77);
  return a == 44 ? std::int16_t{45} : a;
}

float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag) {
  // The knob's travel limits are passed to the shared drag as floats.
  return frame::DragKnob(left, x, leftHeld, drag.grabX, drag.lastX,
                         static_cast<float>(kKnobMinLeft), static_cast<float>(kKnobMaxLeft));
}

}  // namespace rampwagon
