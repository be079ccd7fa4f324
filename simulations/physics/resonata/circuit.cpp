/*
 * Computes the series RLC circuit's quantities from its four parameters, turns slider knob
 * positions into those parameters, and paces a plotting run. Everything up to the knob section is
 * pure functions of a Circuit, and most of them come back to OmegaSquared, which decides between
 * the oscillating and non-oscillating laws. CircuitRun ties them together: Start sets the circuit,
 * span and first points, and each Tick reads the injected clock once per plot plus once more for
 * the end test. Each plot's previous point is kept across ticks and runs, so every segment joins
 * the last one drawn.
 */
#include "simulations/physics/resonata/circuit.h"

#include <cmath>
#include <cstdlib>

#include "frame/knob.h"
#include "platform/forms/conversions.h"

namespace resonata {

namespace {

// Gives 0 for a zero or negative radicand, so the non-oscillating laws never take the root of a
// negative number and get NaN.
double RootOrZero(double radicand) {
  return radicand > 0 ? std::sqrt(radicand) : 0.0;
}

// The charge's decay rate when the circuit does not oscillate.
double Rate(const Circuit& c) {
  // Gamma plus s, where s is nonzero only when overdamped; at critical damping this is gamma
  // alone.
  return Damping(c) + RootOrZero(SSquared(c));
}

// The first point of a plot lies this far left of the box.
constexpr double kFirstPreviousX = -60;

}  // namespace

// --- Quantities -------------------------------------------------------------

double Damping(const Circuit& c) {
  // With the defaults R = 0.25 and L = 0.5 this is 0.25.
  return c.R / (2 * c.L);
}

double OmegaSquared(const Circuit& c) {
  const double spring = 1 / (c.L * c.C);
  // Defaults: 1/0.25 - 0.0625/1 = 3.9375.
  const double w2 = spring - c.R * c.R / (4 * c.L * c.L);
  // The knobs' hundredths keep every circuit that is not critical far above this.
  return std::abs(w2) <= 1e-12 * spring ? 0.0 : w2;
}

double SSquared(const Circuit& c) {
  return 0 - OmegaSquared(c);
}

bool Oscillates(const Circuit& c) {
  return OmegaSquared(c) > 0;
}

// --- Frequency and regime ---------------------------------------------------

double Frequency(const Circuit& c) {
  const double w2 = OmegaSquared(c);
  // Multiplies by the reciprocal of kTwoPi rather than dividing, so the shown digits follow the
  // program's short two pi.
  if (w2 > 0) return std::sqrt(w2) * (1 / kTwoPi);
  return kNoFrequency;
}

std::string FrequencyText(const Circuit& c) {
  if (OmegaSquared(c) > 0) {
    return "Fréquence d'oscillations: " + forms::FormatNumber(Frequency(c), "0.000") + " Hz";
  }
  return "Fréquence d'oscillations:  ---   Hz";
}

std::string RegimeText(const Circuit& c) {
  return Oscillates(c) ? "Chute d'oscillations" : "Effets de bord";
}

// --- Charge, current, voltage -----------------------------------------------

double Charge(const Circuit& c, double t) {
  // The starting charge, U0 C; 50 for the defaults.
  const double q0 = c.U0 * c.C;
  if (Oscillates(c)) {
    // The exponent equals -Damping(c) t, written out.
    return q0 * std::exp(-c.R * t / (2 * c.L)) * std::cos(RootOrZero(OmegaSquared(c)) * t);
  }
  return q0 * std::exp(-Rate(c) * t);
}

double Current(const Circuit& c, double t) {
  const double q0 = c.U0 * c.C;
  if (Oscillates(c)) {
    const double gamma = Damping(c);
    const double w = RootOrZero(OmegaSquared(c));
    // Derivative of q0 e^(-gamma t) cos(w t); at t = 0 it is -q0 gamma, -12.5 for the defaults.
    return -q0 * std::exp(-gamma * t) * (gamma * std::cos(w * t) + w * std::sin(w * t));
  }
  const double rate = Rate(c);
  // Derivative of q0 e^(-rate t), always negative for a positive charge: a discharge.
  return -rate * q0 * std::exp(-rate * t);
}

double Voltage(const Circuit& c, double charge) {
  return (1 / c.C) * charge;
}

// --- Time span and axis -----------------------------------------------------

double TimeSpan(const Circuit& c) {
  // For a circuit that does not oscillate, 10 / kNoFrequency is 1e6 and is replaced on the next
  // line.
  double span = 10 / Frequency(c);  // ten periods
  if (!Oscillates(c)) span = kShortestSpan;
  // The two seconds before 10 count as quiet.
  double a = 1, b = 1, latest = 1;
  // The three values slide along one sample each second, so a return needs |I| below 2 at i and at
  // the two samples before it. A return exits before the clamps, yet i itself always lies within
  // 10..30.
  for (int i = 10; i <= 30; ++i) {
    a = b;
    b = latest;
    latest = Current(c, i);
    if (std::abs(a) < 2 && std::abs(b) < 2 && std::abs(latest) < 2) return i;
  }
  // Reached only when no second from 10 to 30 was quiet.
  if (span < kShortestSpan) span = kShortestSpan;
  if (span > kLongestSpan) span = kLongestSpan;
  return span;
}

std::vector<AxisTick> TimeAxisTicks(double span, double plotWidth) {
  std::vector<AxisTick> ticks;
  // Ticks fall on the even seconds j - 1 with j odd and not above span: span 18 gives 0, 2, ...,
  // 16.
  for (std::int32_t j = 1; j <= span; j += 2) {
    const std::int32_t i = j - 1;
    ticks.push_back({i * plotWidth / span, i});
  }
  return ticks;
}

// --- Plot scale -------------------------------------------------------------

PlotPoint PlotPointFor(double t, double v, double span, const PlotSize& size) {
  // The plotted zero sits at H / 2.1, so v = 100 reaches y = 0 and v = -100 reaches 2 H / 2.1, a
  // little short of the bottom for H = 795.
  const double zero = size.height / 2.1;
  return {t * size.width / span, zero - (v / 100) * zero};
}

double ZeroLineY(double height) {
  return height / 2 - 30;
}

// --- Knobs ------------------------------------------------------------------

const KnobTrack& Track(std::int16_t knob) {
  static const std::array<KnobTrack, kKnobCount> tracks = {{
      {1620, 2820, 8.3, 2820},   // U0
      {1620, 2820, 8.3, 2220},   // C
      {5040, 6240, 8.3, 5640},   // L
      {5040, 6240, 16.6, 5190},  // R
  }};
  // at() throws std::out_of_range for a knob outside 0..3.
  return tracks.at(static_cast<std::size_t>(knob));
}

float MoveKnob(std::int16_t knob, float left, float x, bool leftHeld, KnobDrag& drag) {
  const KnobTrack& track = Track(knob);
  // The track's limits bound the new edge; drag carries the grab point and last applied pointer
  // place from one move to the next.
  return frame::DragKnob(left, x, leftHeld, drag.grabX, drag.lastX, track.minLeft, track.maxLeft);
}

double KnobSteps(std::int16_t knob, double left) {
  const KnobTrack& track = Track(knob);
  // Within the track the difference is zero or negative, so abs gives the step count. U0 at 2820:
  // -12 * 8.3 = -99.6, Int gives -100, so 100 steps; R at 6240: -199.2 gives 200.
  return std::abs(forms::Int((track.minLeft - forms::Int(left)) / 100 * track.factor));
}

void ApplyKnob(Circuit& c, std::int16_t knob, double left) {
  const double v = KnobSteps(knob, left);
  switch (knob) {
    case kKnobU0:
      c.U0 = forms::RoundToInt16(v);
      break;
    case kKnobC:
      // Replacing 0 by 0.01 keeps L and C nonzero for the divisions in the quantities.
      c.C = v == 0 ? 0.01 : v / 100;
      break;
    case kKnobL:
      c.L = v == 0 ? 0.01 : v / 100;
      break;
    case kKnobR:
      c.R = v / 100;
      break;
    default:
      break;
  }
}

std::string ValueText(const Circuit& c, std::int16_t knob) {
  switch (knob) {
    case kKnobU0:
      return forms::NumberText(c.U0);
    case kKnobC:
      return forms::NumberText(c.C);
    case kKnobL:
      return forms::NumberText(c.L);
    case kKnobR:
      return forms::NumberText(c.R);
    default:
      return {};
  }
}

// --- The run ----------------------------------------------------------------

double CircuitRun::Elapsed() const {
  return clock_.Now() - runStartTime_;
}

Segment CircuitRun::Advance(int plot, double t, double v, const PlotSize& size) {
  // Scales x by the run's span, so Start must have set zeitachse_ first.
  const PlotPoint to = PlotPointFor(t, v, zeitachse_, size);
  const Segment s{plot, previous_[plot], to};
  // The next segment of this plot starts where this one ends.
  previous_[plot] = to;
  return s;
}

Segment CircuitRun::LadungQ(double t, const PlotSize& size) {
  // Kept for SpannungUT, which must run after this.
  letzteLadung_ = Charge(circuit_, t);
  return Advance(kChargePlot, t, letzteLadung_, size);
}

Segment CircuitRun::StromstaerkeI(double t, const PlotSize& size) {
  return Advance(kCurrentPlot, t, Current(circuit_, t), size);
}

Segment CircuitRun::SpannungUT(double t, const PlotSize& size) {
  // The charge of the charge step that ran just before, not one of its own.
  return Advance(kVoltagePlot, t, Voltage(circuit_, letzteLadung_), size);
}

RunOpening CircuitRun::Start(const Circuit& circuit, const PlotSizes& sizes) {
  circuit_ = circuit;
  RunOpening opening;
  opening.frequencyText = FrequencyText(circuit_);
  opening.regimeText = RegimeText(circuit_);
  zeitachse_ = TimeSpan(circuit_);
  opening.span = zeitachse_;
  // Ticks are placed for the charge plot's width alone.
  opening.ticks = TimeAxisTicks(zeitachse_, sizes[kChargePlot].width);
  // Each plot begins left of its box; its previous y stays from the last run.
  for (PlotPoint& p : previous_) p.x = kFirstPreviousX;
  opening.segments[kChargePlot] = LadungQ(0, sizes[kChargePlot]);
  opening.segments[kCurrentPlot] = StromstaerkeI(0, sizes[kCurrentPlot]);
  opening.segments[kVoltagePlot] = SpannungUT(0, sizes[kVoltagePlot]);
  // The clock is read after the first points are made, so the first tick's Elapsed counts from
  // here, while the opening points themselves are always at t = 0.
  runStartTime_ = clock_.Now();
  return opening;
}

RunStep CircuitRun::Tick(const PlotSizes& sizes) {
  RunStep step;
  // Each quantity at its own clock reading, as the three steps ran one after another.
  step.segments[kChargePlot] = LadungQ(Elapsed(), sizes[kChargePlot]);
  step.segments[kCurrentPlot] = StromstaerkeI(Elapsed(), sizes[kCurrentPlot]);
  step.segments[kVoltagePlot] = SpannungUT(Elapsed(), sizes[kVoltagePlot]);
  const auto width = static_cast<float>(sizes[kVoltagePlot].width);
  // Width cancels for a positive width: the run is over once Elapsed passes the span.
  step.over = width / static_cast<float>(zeitachse_) * static_cast<float>(Elapsed()) > width;
  return step;
}

}  // namespace resonata
