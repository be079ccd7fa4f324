// Springbob's model: the undamped spring pendulum in closed form, the plot
// points and scale texts of its four curves, the spring's geometry, the knob
// values and the hidden credit phrase. Free of controls; the run reads its
// time from a clock that the caller hands in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/constants.h"
#include "frame/credit_phrase.h"

namespace springbob {

// 2 pi as the program has always taken it.
inline constexpr double kTwoPi = frame::kTwoPiEightDigits;

// The three parameters as the user sets them.
struct Parameters {
  float mass = 1;             // m in kg, 0.1 to 5
  float springConstant = 10;  // c in N/m, 1 to 100
  float amplitude = 1;        // s in m, 0 to 1
};

// Angular frequency Sqr(c / m).
float Omega(const Parameters& p);
// The period Sqr(m / c) * 2 pi with two decimals ("1,99" under French settings).
std::string PeriodText(const Parameters& p);

// --- The run ---------------------------------------------------------------------

// Plot index: 0 elongation, 1 velocity, 2 acceleration, 3 force.
inline constexpr int kPlotCount = 4;

// One tick's values. Each quantity reads the clock anew for its own t.
struct Sample {
  float elongation = 0;                     // x = s cos(wt), for the spring
  std::array<double, kPlotCount> value{};   // x, v, a, F
  std::array<double, kPlotCount> scaled{};  // x, v/w, a/(c/m), F/c: each within -s..s
};

// The time of a run: the given monotonic clock's seconds since the start.
class RunClock {
 public:
  using Clock = std::function<double()>;
  explicit RunClock(Clock clock) : clock_(std::move(clock)) {}

  void Start() { RunStartTime = clock_(); }
  double Elapsed() const { return clock_() - RunStartTime; }
  // x, v, a and F at the clock's present readings (four readings).
  Sample Take(const Parameters& p, float omega) const;

  double RunStartTime = 0;

 private:
  Clock clock_;
};

// The closed-form oscillation at time t.
double Elongation(const Parameters& p, float omega, double t);
double Velocity(const Parameters& p, float omega, double t);
double Acceleration(const Parameters& p, float omega, double t);
double Force(const Parameters& p, float omega, double t);

// --- The plots -------------------------------------------------------------------

inline constexpr std::int16_t kPlotStep = 25;     // twips per tick
inline constexpr std::int16_t kPlotStartX = -90;  // after every clearing

// Half the height less a tenth of it: 0.45 H.
double PlotScale(double height);

struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The shared horizontal position of the four curves and each curve's last point.
class PlotTrace {
 public:
  // After a clearing: previous points at x 0 and half height (halves to even),
  // the newest point at -90.
  void Clear(const std::array<double, kPlotCount>& heights);
  // The step of a tick: true when the sweep has reached the width and the plots
  // must be cleared (the caller clears, which restarts at -90); else 25 on.
  bool Advance(double width);
  // The segment of curve j for a value scaled into -s..s in a box of this height;
  // the curve's last point becomes the new one (y as a whole number, halves to
  // even), the segment ends at the exact y.
  Segment Next(int j, double height, double scaled);

  std::int16_t PlotX = 0;
  std::array<std::int32_t, kPlotCount> LastPlotX{};
  std::array<std::int32_t, kPlotCount> LastPlotY{};
};

// The texts beside plot j: its unit, and its top and bottom values (each with the
// "-" that points at the box's edge).
struct ScaleTexts {
  std::string unit;
  std::string top;
  std::string bottom;
};
ScaleTexts ScaleTextsFor(int j, float omega, float springConstant);
inline constexpr const char* kZeroMark = "0-";

// --- The spring and the bob ------------------------------------------------------

inline constexpr double kBobCentreX = 8040;

// The y ends of the spring's lines, Line4 to Line12 then Line3, and the bob's top.
struct SpringShape {
  static constexpr int kLines = 10;
  std::array<float, kLines> y1{};
  std::array<float, kLines> y2{};
  float bobTop = 0;
};
// The spring stretched to an elongation in metres (0 rest, 1 lowest point).
SpringShape PendelPosition(float auslenkung);

// The bob's width and height for a mass.
float BobSize(float mass);

// --- The knobs -------------------------------------------------------------------

enum Knob : std::int16_t { kMassKnob = 0, kAmplitudeKnob = 1, kSpringKnob = 2 };

struct KnobLimits {
  float lower;
  float upper;
};
KnobLimits LimitsOf(std::int16_t knob);

// The knob's value for its left edge (twips), with its lower clamp.
float KnobValue(std::int16_t knob, double left);

struct KnobDrag {
  float KnobLastX = 0;  // shared by the three knobs, never reset
  float KnobGrabX = 0;
};
// One mouse move over a knob: its new left edge, given its left edge and the
// pointer's x inside it. With the left button held it follows the pointer toward
// a limit it has yet to reach; in every case it is held within its limits.
float MoveKnob(std::int16_t knob, float left, float x, bool leftHeld, KnobDrag& drag);

// --- The hidden credit line ------------------------------------------------------

using frame::kCreditPhrase;

class TypedKeys : public frame::TypedKeys {
 public:
  // Collects one typed character; true when the collection is now the phrase.
  bool Add(char c) { return Type(c); }
  const std::string& text() const { return keys(); }
};

}  // namespace springbob
