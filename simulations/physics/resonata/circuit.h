// Resonata's model, free of controls: the series circuit of a resistor, a coil
// and a capacitor, its frequency and regime, the charge, current and voltage at
// a time, the time span of the plots and its axis, the plot scale, the slider
// knobs, and the run that a timer paces against an injectable clock. The form
// (frm_main.h) draws what these give.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/constants.h"

namespace resonata {

// The program's two pi, kept short: the frequencies shown depend on it.
inline constexpr double kTwoPi = frame::kTwoPiEightDigits;
// The frequency taken when the circuit does not oscillate.
inline constexpr double kNoFrequency = 0.00001;
// The span of the plots is held within these (seconds).
inline constexpr double kShortestSpan = 10;
inline constexpr double kLongestSpan = 30;

// The four parameters, as the knobs set them.
struct Circuit {
  std::int16_t U0 = 100;  // initial voltage, 0..100
  double C = 0.5;         // capacitance, 0.01..1
  double L = 0.5;         // inductance, 0.01..1
  double R = 0.25;        // resistance, 0..2
};

// --- Quantities -------------------------------------------------------------

// gamma = R / (2 L)
double Damping(const Circuit& c);
// omega^2 = 1/(L C) - R^2/(4 L^2) and its opposite s^2. At critical damping the
// two terms cancel; what rounding leaves of them counts as zero, so that the
// frequency, the regime and the laws of charge and current all agree.
double OmegaSquared(const Circuit& c);
double SSquared(const Circuit& c);
// Oscillating when 2 sqrt(L/C) > R, that is omega^2 > 0 (critical damping does
// not oscillate).
bool Oscillates(const Circuit& c);

// --- Frequency and regime ---------------------------------------------------

// sqrt(omega^2) / 2 pi when omega^2 > 0, else kNoFrequency.
double Frequency(const Circuit& c);
// "Fréquence d'oscillations: 0,316 Hz" in the user's number format, or the
// dashes when omega^2 is not above 0.
std::string FrequencyText(const Circuit& c);
// "Chute d'oscillations" or "Effets de bord".
std::string RegimeText(const Circuit& c);
// The caption of the frequency line while a knob is pressed and at start.
inline constexpr const char* kFrequencyUnknown = "Fréquence d'oscillations: ---";

// --- Charge, current, voltage -----------------------------------------------

// Q(t) of the regime: U0 C e^(-gamma t) cos(omega t) while oscillating, else
// U0 C e^(-(gamma + s) t).
double Charge(const Circuit& c, double t);
// I(t) = dQ/dt of the regime's charge law.
double Current(const Circuit& c, double t);
// U = Q / C, from the charge of the charge step.
double Voltage(const Circuit& c, double charge);

// --- Time span and axis -----------------------------------------------------

// The span from FrequenzF's first guess (ten periods): the first whole second
// from 10 to 30 at which the current has stayed below 2 for three samples in a
// row, else the guess held within 10..30 (10 when the circuit does not
// oscillate).
double TimeSpan(const Circuit& c);

// One tick of the time axis: its place x (twips in a plot of width W0) and the
// whole seconds it shows.
struct AxisTick {
  double x = 0;
  std::int32_t seconds = 0;
};
// Ticks at 0, 2, 4, ... up to the largest even number not above span - 1.
std::vector<AxisTick> TimeAxisTicks(double span, double plotWidth);

// --- Plot scale -------------------------------------------------------------

struct PlotSize {
  double width = 0, height = 0;  // twips
};
struct PlotPoint {
  double x = 0, y = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};
// v at t: x = t W / T, y = H/2.1 - (v/100) H/2.1 (+100 at the top edge).
PlotPoint PlotPointFor(double t, double v, double span, const PlotSize& size);
// The grey zero line's height, H/2 - 30 (a little above the plotted zero).
double ZeroLineY(double height);
inline constexpr std::uint32_t kZeroLineColour = 0xAAAAAA;

// --- Knobs ------------------------------------------------------------------

enum Knob : std::int16_t { kKnobU0 = 0, kKnobC = 1, kKnobL = 2, kKnobR = 3 };
inline constexpr std::int16_t kKnobCount = 4;

struct KnobTrack {
  float minLeft = 0, maxLeft = 0;  // the knob's left edge, twips
  double factor = 0;               // whole steps per 100 twips
  double designLeft = 0;           // the left edge that gives the default
};
const KnobTrack& Track(std::int16_t knob);

// The pointer's x inside the knob where it was pressed, and where the last
// applied move was (one for all knobs, never reset).
struct KnobDrag {
  float grabX = 0;
  float lastX = 0;
};
// One move over a knob with the pointer at x inside it: the new left edge. With
// the left button alone held the edge follows the pointer toward a limit it has
// yet to reach; in every case it is held within the track.
float MoveKnob(std::int16_t knob, float left, float x, bool leftHeld, KnobDrag& drag);

// The whole steps v = |Int((min - Int(left)) / 100 * factor)| of a left edge.
double KnobSteps(std::int16_t knob, double left);
// Writes the knob's parameter for its left edge: U0 = v; C and L = v/100 with 0
// replaced by 0.01; R = v/100.
void ApplyKnob(Circuit& c, std::int16_t knob, double left);
// The parameter's text for its value label ("100", "0,5", ...).
std::string ValueText(const Circuit& c, std::int16_t knob);

// --- The run ----------------------------------------------------------------

// The clock of a run: monotonic seconds.
class RunClock {
 public:
  virtual ~RunClock() = default;
  virtual double Now() const = 0;
};

enum PlotIndex : int { kChargePlot = 0, kCurrentPlot = 1, kVoltagePlot = 2 };
inline constexpr int kPlotCount = 3;
using PlotSizes = std::array<PlotSize, kPlotCount>;

// A segment of one plot, from its previous point to the new one.
struct Segment {
  int plot = 0;
  PlotPoint from, to;
};

// What a start shows: the frequency line, the regime text, the span with its
// axis, and the first segment of each plot (in plot order).
struct RunOpening {
  std::string frequencyText;
  std::string regimeText;
  double span = 0;
  std::vector<AxisTick> ticks;
  std::array<Segment, kPlotCount> segments;
};

// What a tick draws, and whether the span has passed (the run ends).
struct RunStep {
  std::array<Segment, kPlotCount> segments;
  bool over = false;
};

class CircuitRun {
 public:
  explicit CircuitRun(const RunClock& clock) : clock_(clock) {}

  // Takes the circuit, computes frequency, regime and span, draws each plot's
  // first point at t = 0 (from x = -60 and the y the plot last held) and notes
  // the clock.
  RunOpening Start(const Circuit& circuit, const PlotSizes& sizes);
  // One timer tick: the charge, current and voltage each at a fresh clock
  // reading, then a fourth reading decides whether the span has passed.
  RunStep Tick(const PlotSizes& sizes);

  // Seconds since the start.
  double Elapsed() const;

  const Circuit& circuit() const { return circuit_; }
  double Zeitachse() const { return zeitachse_; }
  double RunStartTime() const { return runStartTime_; }
  double LetzteLadung() const { return letzteLadung_; }
  PlotPoint Previous(int plot) const { return previous_.at(plot); }

 private:
  Segment Advance(int plot, double t, double v, const PlotSize& size);
  Segment LadungQ(double t, const PlotSize& size);
  Segment StromstaerkeI(double t, const PlotSize& size);
  Segment SpannungUT(double t, const PlotSize& size);

  const RunClock& clock_;
  Circuit circuit_{};
  double zeitachse_ = 0;
  double runStartTime_ = 0;
  double letzteLadung_ = 0;
  std::array<PlotPoint, kPlotCount> previous_{};
};

}  // namespace resonata
