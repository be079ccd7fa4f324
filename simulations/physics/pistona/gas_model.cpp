/*
 * Holds the gas laws of both builds and turns knob centres and temperatures into values, piston
 * tops and texts, all as plain arithmetic in twips, degrees, litres and bar. The diagram builders
 * return two kinds of result, both sized to the boxes the caller passes. Scales are lists of
 * marks, each with a place, a drawn text and the texts that size its label. Curves are lists of
 * points to be joined in order.
 */
#include "simulations/physics/pistona/gas_model.h"

#include <optional>

#include "frame/knob.h"
#include "platform/forms/conversions.h"

namespace pistona {

namespace {

// The gas constants of the two builds: bar per kelvin and litre (nR for the amount of
// gas in the cylinder), and litres per kelvin at the constant pressure.
constexpr double kPressureFactor = 0.01728;
constexpr double kVolumeFactor = 0.00341;
constexpr double kKelvin = 273.15;

// The temperature knob's centre runs over 3055 twips of track.
constexpr double kTemperatureSpan = 3055;

// heightValue becomes the height text through SignedText; the other texts are taken as given.
ScaleMark Mark(double at, std::string text, std::string widthText, double heightValue,
               bool labelled = true) {
  return {at, labelled, std::move(text), std::move(widthText), SignedText(heightValue)};
}

}  // namespace

std::string ModeText(Mode mode) {
  return mode == Mode::A ? "A" : "B";
}

// V is taken to be non-zero; 20 °C in 5 l gives about 1.0131 bar.
double Pressure(double t, double V) {
  return (t + kKelvin) / V * kPressureFactor;
}

double VolumeAtConstantPressure(double t) {
  return (t + kKelvin) * kVolumeFactor;
}

double PressureScale(double V) {
  // Exactly 5 l gives 2, 4.9 gives 10.
  return V < 5 ? 10 : 2;
}

double ReadValue(std::string_view text) {
  // The locale reading comes first, so "5,0" under French settings gives 5.0; a text it rejects,
  // such as "7.5" there, falls back to the plain reading.
  if (std::optional<double> v = forms::TryReadLocaleNumber(text)) return *v;
  return forms::ReadPlainNumber(text);
}

float MoveKnob(float top, float y, bool leftOnly, KnobDrag& drag, KnobTrack track) {
  // The track holds the knob's centre; the drag moves its top edge.
  const auto half = static_cast<float>(kKnobHalf);
  // The top is kept between upper - 105 and lower - 105, which is 15 to 3070 for the temperature
  // track.
  return frame::DragKnob(top, y, leftOnly, drag.DragGrabY, drag.DragLastY, track.upper - half,
                         track.lower - half);
}

std::int32_t TemperatureAt(Mode mode, double centre) {
  // The track's share is taken as (c - 120) * range / 3055 rather than divided by the
  // quotient 3055 / range, which lands a hair beyond -200 at the bottom of the track.
  const double range = mode == Mode::A ? 400 : 700;
  const double top = mode == Mode::A ? 200 : 500;
  // At mode A's start centre 1495: 200 - 1375 * 400 / 3055 ≈ 19.97, cut by Int to 19; mode B's
  // 2220 gives about 18.82, so 18.
  const double t = forms::Int(top - (centre - kTemperatureTrack.upper) * range / kTemperatureSpan);
  return static_cast<std::int32_t>(t);
}

std::string TemperatureText(Mode mode, double centre) {
  const std::int32_t t = TemperatureAt(mode, centre);
  if ((mode == Mode::A && t == 19) || (mode == Mode::B && t == 18)) return "20";
  return forms::NumberText(t);
}

std::string VolumeText(double centre) {
  // Centre 200 gives 10, 2900 gives 1, and the start centre 1695 gives about 5.02.
  const double V = 9 - (centre - kVolumeTrack.upper) / (2700.0 / 9) + 1;
  return forms::FormatNumber(V, "0.0");
}

float PistonTop(double t) {
  // 2650 - t * 3.7857 - 665: 20 °C gives 1909.29, 500 °C gives 92.14, -200 °C gives 2742.14.
  const float perDegree = 2650.0f / 700.0f;
  return static_cast<float>(2650 - t * static_cast<double>(perDegree) - 665);
}

double PistonReading(double pistonTop) {
  const double centre = pistonTop + kKnobHalf;
  // 2700 twips hold 3 l: top 1909.29, centre 2014.29, reads 3 - 1814.29 / 900 ≈ 0.98.
  return 3 - (centre - kVolumeTrack.upper) / (2700.0 / 3);
}

std::string PistonReadingText(double pistonTop) {
  return forms::FormatNumber(PistonReading(pistonTop), "0.00");
}

GasColumn ColumnUnder(double knobTop, double knobHeight, double cylinderHeight) {
  // height is the column top plus the cylinder height, so the column reaches past the cylinder:
  // 1590 + 210 = 1800, and 1800 + 3315 = 5115.
  return {knobTop + knobHeight, knobTop + knobHeight + cylinderHeight};
}

std::string PrintedForm(double value) {
  return forms::SignPlaceText(value) + " ";
}

std::string SignedText(double value) {
  return forms::SignPlaceText(value);
}

Scale VolumeAxisA(double plotWidth) {
  Scale s{StripKind::Horizontal, 15, {}};
  for (int i = 1; i <= 10; ++i)
    s.marks.push_back(Mark(i * plotWidth / 10, PrintedForm(i), SignedText(i), i));
  return s;
}

Scale TemperatureAxisA(double plotWidth) {
  Scale s{StripKind::Horizontal, 15, {}};
  for (int i = 50; i <= 350; i += 50) {
    s.marks.push_back(
        Mark(i * plotWidth / 400, PrintedForm(i - 200), forms::NumberText(i - 200), i));
  }
  return s;
}

Scale PressureAxisA(double plotHeight, double stripHeight) {
  Scale s{StripKind::Vertical, 90, {}};
  for (int i = 9; i >= 0; --i) {
    // The strip is taller than the plot, so each mark moves down by the difference, 120 for 1815
    // and 1695.
    s.marks.push_back(Mark(i * plotHeight / 10 + (stripHeight - plotHeight), PrintedForm(10 - i),
                           SignedText(10 - i), i));
  }
  return s;
}

Scale PressureTemperatureAxisA(double plotHeight, double stripHeight, double scale) {
  Scale s{StripKind::Vertical, 90, {}};
  const double offset = stripHeight - plotHeight;
  // Any scale other than 10 takes the 2-bar branch, with quarter-bar marks.
  if (scale == 10) {
    for (int i = 9; i >= 0; --i) {
      const std::string text = SignedText(10 - i);
      s.marks.push_back(Mark(i * plotHeight / 10 + offset, text, text, i));
    }
  } else {
    for (int i = 7; i >= 0; --i) {
      const std::string text = forms::FormatNumber(2 - i / 4.0, "0.00");
      s.marks.push_back(Mark(i * plotHeight / 8 + offset, text, text, i));
    }
  }
  return s;
}

Scale TemperatureAxisB(double plotWidth) {
  Scale s{StripKind::Horizontal, 45, {}};
  for (int i = 0; i <= 700; i += 100) {
    s.marks.push_back(Mark(i * plotWidth / 700, PrintedForm(i - 200), forms::NumberText(i - 200), i,
                           i > 0 && i < 700));
  }
  return s;
}

Scale VolumeAxisB(double plotHeight, double stripHeight) {
  Scale s{StripKind::Vertical, 60, {}};
  for (int i = 3; i >= 0; --i) {
    s.marks.push_back(Mark(i * plotHeight / 3 + (stripHeight - plotHeight), PrintedForm(3 - i),
                           SignedText(3 - i), i, i < 3));
  }
  return s;
}

Scale TemperatureSliderScale(Mode mode, double trackHeight) {
  Scale s{StripKind::Slider, 0, {}};
  if (mode == Mode::A) {
    for (int i = 0; i <= 400; i += 50)
      s.marks.push_back(Mark(100 + i * trackHeight / 430, PrintedForm(200 - i), {}, i));
  } else {
    for (int i = 0; i <= 700; i += 100)
      s.marks.push_back(Mark(100 + i * trackHeight / 755, PrintedForm(500 - i), {}, i));
  }
  return s;
}

Scale VolumeSliderScale(Mode mode, double stripHeight) {
  Scale s{StripKind::Slider, 0, {}};
  if (mode == Mode::A) {
    for (int i = 10; i >= 0; --i)
      s.marks.push_back(Mark(180 + i * stripHeight / 11, PrintedForm(10 - i), {}, i));
  } else {
    for (int k = 6; k >= 0; --k) {
      const double i = k / 2.0;  // 3 down to 0 in halves
      s.marks.push_back(Mark(165 + i * stripHeight / 3.65, PrintedForm(3 - i), {}, i));
    }
  }
  return s;
}

std::vector<Point> Isochore(double W, double H, double V, double s) {
  std::vector<Point> points;
  // A leading point at -200 °C, then 41 points from i 0 to 400, so the first two coincide.
  points.push_back({0, (s - kPressureFactor * 73.15 / V) * H / s});
  for (int i = 0; i <= 400; i += 10)
    points.push_back({i * W / 400, (s - (i - 200 + kKelvin) / V * kPressureFactor) * H / s});
  return points;
}

std::vector<Point> Isotherm(double W, double H, double t) {
  std::vector<Point> points;
  // Half a litre on the top edge, then 1 to 9.8 l in steps of 0.4.
  points.push_back({W / 10 * 0.5, 0});
  for (double v = 1; v <= 10; v += 0.4)
    points.push_back({v * W / 10, (10 - (t + kKelvin) / v * kPressureFactor) * H / 10});
  return points;
}

std::vector<Point> Isobar(double W, double H) {
  std::vector<Point> points;
  // The start at x 0 is joined straight to the loop's first point at -100 °C.
  points.push_back({0, H - H / 3 * 0.2494415});
  for (int i = 100; i <= 700; i += 10)
    points.push_back({i * W / 700, H - (kKelvin + (i - 200)) * kVolumeFactor * H / 3});
  return points;
}

Point PressureVolumePoint(double W, double H, double V, double p) {
  // y runs downward from 10 bar at the top.
  return {V * W / 10, (10 - p) * H / 10};
}

Point PressureTemperaturePoint(double W, double H, double t, double p, double s) {
  return {(200 + t) * W / 400, (s - p) * H / s};
}

Point VolumeTemperaturePoint(double W, double H, double t) {
  return {(200 + t) * W / 700, H - VolumeAtConstantPressure(t) * H / 3};
}

std::string PressureText(double p) {
  return forms::FormatNumber(p, "0.000");
}

}  // namespace pistona
