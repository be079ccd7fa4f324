// The ideal gas, free of controls: the two gas laws, the slider knobs' travel and
// the values their places give, the piston at constant pressure, and what the
// diagrams show (scale marks, curves, current points). The form (frm_main.h)
// moves, writes and draws what these give.
//
// One source, two builds: mode A lets the pressure change (temperature and volume
// set by the user), mode B keeps it constant (the piston follows the temperature).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pistona {

enum class Mode { A, B };

// "A" or "B", the form's GasMode text.
std::string ModeText(Mode mode);

// --- The gas laws ---------------------------------------------------------------

// Pressure in bar at t degrees Celsius in V litres (mode A).
double Pressure(double t, double V);
// Volume in litres at t degrees Celsius under the constant pressure of mode B.
double VolumeAtConstantPressure(double t);
// The full height of the pressure-temperature plot in bar: 10 below 5 litres, else 2.
double PressureScale(double V);

// A value written in a label, read back as the program reads its own texts: with
// the user's decimal separator, or failing that by its leading number.
double ReadValue(std::string_view text);

// --- The slider knobs -------------------------------------------------------------

// Knob pictures are 960 x 210 twips; values come from the knob's centre.
inline constexpr double kKnobHeight = 210;
inline constexpr double kKnobHalf = kKnobHeight / 2;

// Where a knob's centre may go within its box (twips; upper is the smaller y).
struct KnobTrack {
  float upper = 0;
  float lower = 0;
};
inline constexpr KnobTrack kTemperatureTrack{120, 3175};
inline constexpr KnobTrack kVolumeTrack{200, 2900};

// Start tops of the knobs.
inline constexpr float kTemperatureStartTopA = 1390;
inline constexpr float kTemperatureStartTopB = 2115;
inline constexpr float kVolumeStartTopA = 1590;
inline constexpr float kPistonDesignTopB = 1800;

// The drag state, one for both knobs: the pointer's y inside the knob when the left
// button went down on it, and the y of the last move that was taken (0 at start,
// never reset).
struct KnobDrag {
  float DragGrabY = 0;
  float DragLastY = 0;
};

// One mouse move over a knob (y: the pointer inside the knob, twips): the knob's new
// top. With exactly the left button held, the knob follows the pointer when y differs
// from the last move taken and the edge has yet to reach the limit on that side; in
// every case the top is held within the track.
float MoveKnob(float top, float y, bool leftOnly, KnobDrag& drag, KnobTrack track);

// The whole degrees that the temperature knob's centre gives (before the text's
// replacement): 200 (A) or 500 (B) at the top of the track, -200 at the bottom.
std::int32_t TemperatureAt(Mode mode, double centre);
// The temperature text for that centre: 19 (A) and 18 (B) are written "20", so that
// the knob's start position shows the start temperature.
std::string TemperatureText(Mode mode, double centre);
// The volume text of mode A for the volume knob's centre: "10,0" at the top, "1,0" at
// the bottom.
std::string VolumeText(double centre);

// Mode B: the piston's top for t degrees, and the volume it reads on its 0-to-3-litre
// scale (as the text "0,98").
float PistonTop(double t);
double PistonReading(double pistonTop);
std::string PistonReadingText(double pistonTop);

// The gas column under a knob (the piston): from its lower edge down to below the
// bottom of the cylinder, which clips it.
struct GasColumn {
  double top = 0;
  double height = 0;
};
GasColumn ColumnUnder(double knobTop, double knobHeight, double cylinderHeight);

// --- The diagrams -------------------------------------------------------------------

// Kinds of scale strips: under a plot (ticks down from the top, labels centred under
// them, d twips further left), left of a plot (ticks at the right edge, labels ending
// e twips left of it), beside a slider (ticks at the left edge, labels right of them).
enum class StripKind { Horizontal, Vertical, Slider };

struct ScaleMark {
  double at = 0;           // x (horizontal) or y of the tick
  bool labelled = true;    // the tick has a label
  std::string text;        // what is drawn
  std::string widthText;   // the text whose width places the label
  std::string heightText;  // the text whose height places the label
};

struct Scale {
  StripKind kind = StripKind::Horizontal;
  double offset = 0;  // d or e
  std::vector<ScaleMark> marks;
};

// Sizes of the boxes (twips, border included) that the scales and curves use.
struct PlotSizes {
  double plotWidth = 0, plotHeight = 0;  // the plot the strip serves
  double stripHeight = 0;                // the strip's own height
};

// A number as the program prints it: a blank before it when not negative, one after.
std::string PrintedForm(double value);
// The sign-place text: the same without the blank after it.
std::string SignedText(double value);

// Mode A: the volume axis (1 to 10 l), the temperature axis (-150 to 150 °C), the
// pressure axis of the pressure-volume plot (1 to 10 bar), the pressure axis of the
// pressure-temperature plot (by its scale, 10 or 2 bar).
Scale VolumeAxisA(double plotWidth);
Scale TemperatureAxisA(double plotWidth);
Scale PressureAxisA(double plotHeight, double stripHeight);
Scale PressureTemperatureAxisA(double plotHeight, double stripHeight, double scale);
// Mode B: the temperature axis (-100 to 400 °C) and the volume axis (1 to 3 l).
Scale TemperatureAxisB(double plotWidth);
Scale VolumeAxisB(double plotHeight, double stripHeight);
// The scales beside the sliders: temperature (by mode; the track's height), and the
// volume knob's (mode A, 0 to 10 l) or the piston's (mode B, 0 to 3 l in halves).
Scale TemperatureSliderScale(Mode mode, double trackHeight);
Scale VolumeSliderScale(Mode mode, double stripHeight);

struct Point {
  double x = 0, y = 0;
};

// Curves as a start point joined by lines to each point that follows.
// The isochore of V litres on a W x H pressure-temperature plot of full height s bar.
std::vector<Point> Isochore(double W, double H, double V, double s);
// The isotherm of t degrees on a W x H pressure-volume plot (0 to 10 l, 0 to 10 bar);
// it always begins at (W / 20, 0).
std::vector<Point> Isotherm(double W, double H, double t);
// The isobar of mode B on a W x H volume-temperature plot (-200 to 500 °C, 0 to 3 l).
std::vector<Point> Isobar(double W, double H);

// Current points.
Point PressureVolumePoint(double W, double H, double V, double p);
Point PressureTemperaturePoint(double W, double H, double t, double p, double s);
Point VolumeTemperaturePoint(double W, double H, double t);

// The pressure text of mode A ("1,013").
std::string PressureText(double p);

}  // namespace pistona
