// The optics of Rozezo: the media and their refractive indices, the reading and
// range check of a typed index, the law of refraction with the critical-angle
// test, and the stage's picture as a list of lines and arcs. Free of controls:
// the form draws what this gives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/constants.h"

namespace rozezo {

// The program's value of pi; every conversion from degrees multiplies by it / 180.
inline constexpr double kPi = frame::kPiEightDigits;
// The quarter turn added in the complement of the angle of refraction.
inline constexpr double kQuarterTurn = 1.5708;

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kLightBlue = 0xFFA0A0;  // blue-green-red

// --- Media ------------------------------------------------------------------

// The slots of the media table; slots 8 to 20 stay empty and are never listed.
inline constexpr int kMediumSlots = 21;
inline constexpr int kListedMedia = 8;
inline constexpr int kCustomMedium = 0;  // "valeurs personnalisées"

struct MediaTable {
  std::array<std::string, kMediumSlots> MediumNames{};
  std::array<double, kMediumSlots> MediumIndices{};
};

// Slots 0 to 7 filled: the custom entry, air, water, quartz glass, benzene,
// crown glass, flint glass, diamond.
MediaTable StandardMedia();

// --- Index texts -------------------------------------------------------------

// A text with a comma is a decimal number with the comma as separator; any other
// text gives its leading number with the point ("2,5" and "2.5" give 2.5, ",5"
// and ".5" give 0.5, "." and "," give 0). Never fails.
double ReadNumber(std::string_view text);

// What the redraw does to a typed index: nothing, or the box gets "1" (below 1)
// or "3" (above 3) and its warning shows.
enum class IndexCorrection { None, ToOne, ToThree };
IndexCorrection CorrectIndex(double value);
// The text written into the box for a correction ("1" or "3"; "" for None).
std::string CorrectionText(IndexCorrection correction);

// The key filter of the index boxes, before a key changes the text.
enum class KeyVerdict {
  Accept,  // a digit, Backspace, or a first separator
  Enter,   // Enter: redraw now (accepted too)
  Reject,  // anything else, or a second separator: to be undone
};
KeyVerdict FilterIndexKey(std::int16_t keyAscii, std::string_view text);

// --- The angle knob ----------------------------------------------------------

inline constexpr float kKnobMinLeft = 420;
inline constexpr float kKnobMaxLeft = 2340;
inline constexpr float kKnobStartLeft = 1920;

struct KnobDrag {
  float KnobGrabX = 0;  // pointer x inside the knob when pressed
  float KnobLastX = 0;  // pointer x at the last applied move; kept from drag to drag
};

// One mouse move over the knob (x: the pointer inside it, twips): its new left
// edge. With the left button held the knob follows the pointer, with its grab
// point under it, when x differs from the last applied move and the edge has not
// reached the limit it moves toward; in every case it is held within 420..2340.
float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag);

// Whole degrees 0 to 90 of a knob edge: 420 gives 0, 1920 gives 70, 2340 gives 90.
std::int16_t KnobAngle(double left);

// --- The stage ---------------------------------------------------------------

// Coordinates and arc angles reach the drawing in single precision.
struct Segment {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint32_t colour = 0;
};
struct Arc {
  float cx = 0, cy = 0, radius = 0;
  std::uint32_t colour = 0;
  float start = 0, end = 0;  // radians, counter-clockwise from three o'clock
};
// One drawing operation, in the order of drawing.
struct Stroke {
  enum class Kind { Line, Arc } kind = Kind::Line;
  Segment line{};
  Arc arc{};
};
using StagePicture = std::vector<Stroke>;

// The boundary and the normal on a stage of w x h twips.
StagePicture Axes(double w, double h);

// The critical-angle test on whole degrees: true when the light comes from the
// denser medium (n1 > n2) beyond the critical angle. At equality it refracts.
bool IsTotalReflection(double angle, double n1, double n2);

// The quantities of the law of refraction: H the sine of the angle of
// refraction, r that angle and c its complement (radians). Where the square
// root fails (H at or beyond 1) r and c stay 0, as the picture skips them.
struct Refraction {
  double H = 0, r = 0, c = 0;
  bool failed = false;
};
Refraction Refract(double angle, double n1, double n2);

// The refraction picture and the total-reflection picture, drawn over the axes.
StagePicture RefractionPicture(double w, double h, double angle, double n1, double n2);
StagePicture TotalReflectionPicture(double w, double h, double angle);
// The picture that the critical-angle test chooses.
StagePicture ChosenPicture(double w, double h, double angle, double n1, double n2);

}  // namespace rozezo
