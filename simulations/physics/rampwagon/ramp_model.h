// The inclined plane without controls: the ramp scene's geometry for an angle and
// a wagon position, the frictionless roll down the ramp with its plot points, the
// angle knob's travel and mapping, and the phrase that shows the credit line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/credit_phrase.h"

namespace rampwagon {

// Degrees to radians, with the value of pi used throughout the program.
inline constexpr double kPi = frame::kPiEightDigits;
inline constexpr double kDegrees = kPi / 180;

// --- The scene (twips of the scene box, y downward) -----------------------------

inline constexpr double kPivotX = 2500;  // the ramp's foot, about which it turns
inline constexpr double kPivotY = 2500;
inline constexpr double kRampLength = 2500;
inline constexpr std::int16_t kTopPosition = 2500;  // the wagon at the top of the ramp

struct Point {
  double x = 0, y = 0;
};

struct Scene {
  Point rampEnd;         // the ramp runs from the pivot to here
  Point platformEnd;     // the platform runs from the ramp's end to here (left edge)
  Point guideEnd;        // the hidden guide line from the pivot: P, the wagon's upper end
  Point lowerEnd;        // Q, the wagon's lower end on the ramp
  Point a1, a2, b1, b2;  // the body's corners (upper end: A, lower end: B)
  Point wheel0, wheel1;  // top-left corners of the two wheels' boxes
};

// The scene at this angle (degrees) with the wagon at this position value (2500 at
// the top). The guide line's end is given as singles, as a line control keeps it.
Scene SceneFor(std::int16_t angle, std::int16_t position);

// --- The run ------------------------------------------------------------------

inline constexpr double kPlotSeconds = 25;   // the time axis of both plots
inline constexpr double kPlotMetres = 500;   // the distance plot's top
inline constexpr double kPlotSpeed = 100;    // the speed plot's top (m/s)
inline constexpr double kEndMetres = 460;    // a run ends past this distance
inline constexpr double kTickSeconds = 0.1;  // the timer's period during a run
// The wagon's lowest place: a run measured tick by tick never gets past about 475 m.
inline constexpr std::int16_t kFootPosition = 600;

// Acceleration along the ramp (m/s^2); also the force on each kilogram (N).
double Acceleration(std::int16_t angle);
// Distance (m) and speed (m/s) after t seconds from rest.
double Distance(std::int16_t angle, double t);
double Speed(std::int16_t angle, double t);
// The wagon's position value after s metres: 2500 - 4 s, rounded halves to even,
// held between the foot (600) and the top (2500), so the wagon stays in the scene.
std::int16_t PositionValue(double s);
// The time the wagon needs for 500 m, shown when a run ends by itself.
double TimeFor500Metres(std::int16_t angle);

struct PlotPoint {
  float x = 0, y = 0;
};
// Plot points in a box of width w and height h: time along x, the value up from
// the bottom edge.
PlotPoint DistancePoint(double t, double s, double w, double h);
PlotPoint SpeedPoint(double t, double v, double w, double h);

// The clock of a run: monotonic seconds.
using Clock = std::function<double()>;

struct Tick {
  double t = 0, s = 0, v = 0;
  std::int16_t position = kTopPosition;
  bool ends = false;  // s passed 460 m: this tick ends the run
};

// A run from rest, timed with the clock it is given.
class WagonRun {
 public:
  explicit WagonRun(Clock clock) : clock_(std::move(clock)) {}

  void Start(std::int16_t angle);
  void Stop() { running_ = false; }
  bool running() const { return running_; }
  double startTime() const { return startTime_; }
  std::int16_t angle() const { return angle_; }

  // The ticks to draw now, the last one at the present time. A tick that comes late
  // (the program was held up) first plays the ticks it missed, one per period, so
  // that the curves follow the motion law and the run ends where it would have; a
  // tick that ends the run is the last, and the run stops.
  std::vector<Tick> Advance();

 private:
  Tick At(double t);

  Clock clock_;
  double startTime_ = 0;
  double lastT_ = 0;
  std::int16_t angle_ = 20;
  bool running_ = false;
};

// --- The angle knob -----------------------------------------------------------

inline constexpr double kKnobMinLeft = 1110;
inline constexpr double kKnobMaxLeft = 2220;
inline constexpr double kKnobStartLeft = 1275;

// The whole degrees of a knob left edge: 1110 gives 8, 1275 gives 20, 2220 gives 90;
// 44 is never given (45 instead).
std::int16_t KnobAngle(double left);

struct KnobDrag {
  float grabX = 0;  // the pointer's x inside the knob when pressed
  float lastX = 0;  // the pointer's x at the last applied move, kept from drag to drag
};

// One mouse move over the knob: its new left edge, given its left edge and the
// pointer's x inside it (twips). With the left button held the knob follows the
// pointer when x differs from the last applied move's and the edge has not yet
// reached the limit it moves toward; in every case the edge is held in its limits.
float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag);

// --- The credit line ----------------------------------------------------------

using frame::kCreditPhrase;
using frame::kTypedKeysMax;

// The characters typed on the form; the phrase's first letter starts afresh.
class TypedKeys : public frame::TypedKeys {
 public:
  // Takes one typed key (its low byte); true when the credit line shows afterwards.
  bool Type(std::int16_t keyAscii) {
    return frame::TypedKeys::Type(static_cast<char>(keyAscii & 0xFF));
  }
};

}  // namespace rampwagon
