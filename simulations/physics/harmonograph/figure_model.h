// The two-oscillation figure without its window: the four knobs' values, the
// drawing's steps (the figure's line, its grey level and the two running traces)
// and the pause that slows a drawing down.
#pragma once

#include <cstdint>

namespace harmonograph {

// Start values, as the knobs' design positions give them.
inline constexpr float kStartFrequency1 = 11.9f;
inline constexpr float kStartFrequency2 = 21.6f;
inline constexpr std::int16_t kStartCount = 7;
inline constexpr std::int16_t kStartDelay = 125;

// The knobs' Left edges (twips): the two frequency knobs, then the count and
// delay knobs.
inline constexpr float kFrequencyKnobMin = 6060;
inline constexpr float kFrequencyKnobMax = 7980;
inline constexpr float kLowerKnobMin = 2100;
inline constexpr float kLowerKnobMax = 4020;

// Knob edge to value, as applied when a knob is released.
float Frequency1FromKnobLeft(float left);    // 0.3 ... 40.3
float Frequency2FromKnobLeft(float left);    // 0 ... 40
std::int16_t CountFromKnobLeft(float left);  // 1 ... 50
std::int16_t DelayFromKnobLeft(float left);  // 0 ... 1000

// One mouse move over a knob: left is its edge, grab the pointer's x in it at the
// press, lastX the pointer's x at the last move that moved a knob (shared by all
// knobs), x the pointer's x now. Moves only with the left button alone held, and
// keeps the edge between lo and hi either way. Gives the new edge.
float KnobMove(float left, float grab, float& lastX, float x, bool leftHeld, float lo, float hi);

// A single-precision value as the double of its decimal text (seven significant
// digits): 11.9f gives 11.9, not 11.899999618530273.
double ThroughText(float value);

// One unit of the delay knob: 50 microseconds. The knob's 0 to 1000 units make each
// step wait from nothing (the start figure's 2200 steps then take well under a second)
// to 50 ms (20 steps a second, a swing of the start figure in some 2.6 s, slow enough
// to follow the pen); the start value 125 draws the start figure in about 14 s.
inline constexpr double kDelayUnitSeconds = 0.00005;
// The pause before each drawing step, in seconds.
double StepDelay(std::int16_t count);
// A drawing that falls behind its pace (a slow machine, a held-up process) goes on
// from the present time once it is this far behind, instead of catching up in a burst.
inline constexpr double kLongestCatchUp = 0.05;

inline constexpr double kStepTime = 0.01;
inline constexpr double kHalfTurn = 3.141592654;
// The trace position moves this far (twips) per step.
inline constexpr std::int16_t kTraceStep = 10;

// Grey level of the figure's line at time t: 5 (fastest) to 255 (turning point).
int GreyLevel(double f1, double t);
// The figure's step at time t, in pixels, added to the current drawing point.
struct Offset {
  double dx = 0;
  double dy = 0;
};
Offset FigureStep(double f1, double f2, double t);
// A trace's height at time tau in a box `height` twips high (larger is lower).
double TraceY(double f, double tau, double height);

// One step of a drawing, as the window draws it.
struct Step {
  double t = 0;
  bool wrapped = false;  // the traces start again at the left: clear them first
  std::int16_t p = 0;    // the traces' segment runs from p to p + 10 twips
  int grey = 255;
  Offset figure;
  double trace1From = 0, trace1To = 0;  // heights in trace box 1
  double trace2From = 0, trace2To = 0;  // heights in trace box 2
};

// The loop of one drawing: t = 0, 0.01, 0.02, ... while t <= count * pi, with the
// trace position p moving on and wrapping inside boxes `traceWidth` twips wide.
class FigureRun {
 public:
  FigureRun(float frequency1, float frequency2, std::int16_t count, double traceWidth,
            double trace1Height, double trace2Height);

  // True while the loop has a step to draw (t <= the end time).
  bool Pending() const { return t_ <= endTime_; }
  // The step at the loop's time; then the time moves on by 0.01.
  Step Next();

  double f1() const { return f1_; }
  double f2() const { return f2_; }
  double endTime() const { return endTime_; }

 private:
  double f1_, f2_, endTime_;
  double traceWidth_, height1_, height2_;
  double t_ = 0;
  std::int16_t p_ = 0;
};

// The figure's start point (pixels); each step's offset is added to it.
inline constexpr double kFigureStartX = 10;
inline constexpr double kFigureStartY = 10;

}  // namespace harmonograph
