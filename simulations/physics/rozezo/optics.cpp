/*
 * Builds the stage's picture from the incidence angle and the two indices. ChosenPicture runs the
 * critical-angle test and hands over to the total-reflection or the refraction picture, each a
 * vector of strokes in drawing order. Both pictures put the red incident ray first, the light-blue
 * outgoing ray second and the two arrow barbs third and fourth, and add two arcs only above 0
 * degrees. Alongside sit the media table, the reading, filtering and range check of typed indices,
 * and the mapping of the knob's left edge to whole degrees.
 */
#include "simulations/physics/rozezo/optics.h"

#include <cmath>
#include <string>

#include "frame/knob.h"
#include "platform/forms/conversions.h"
#include "platform/forms/typed_numbers.h"

namespace rozezo {

namespace {

constexpr double kRayLength = 5000;        // incident and reflected rays, past the stage
constexpr double kRefractedLength = 4000;  // from the point of incidence to the refracted ray's end
constexpr double kArrowApex = 1000;        // from the point of incidence along the incident ray
// Comes to 200: 100.0 / 90.0 * 90.0 is 100, plus 100.
constexpr double kBarbLength = 100.0 / 90.0 * 90.0 + 100.0;
constexpr double kArcRadius = 800;
// The incidence arc's centre sits this many twips below the point of incidence, and the refraction
// arc's centre this many to its right.
constexpr double kArcOffset = 15;

double Radians(double degrees) {
  return degrees * kPi / 180;
}

Stroke LineStroke(double x1, double y1, double x2, double y2, std::uint32_t colour) {
  Stroke s;
  s.kind = Stroke::Kind::Line;
  s.line = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
            static_cast<float>(y2), colour};
  return s;
}

Stroke ArcStroke(double cx, double cy, std::uint32_t colour, double start, double end) {
  Stroke s;
  s.kind = Stroke::Kind::Arc;
  s.arc = {static_cast<float>(cx),         static_cast<float>(cy),
           static_cast<float>(kArcRadius), colour,
           static_cast<float>(start),      static_cast<float>(end)};
  return s;
}

// The incident ray from the upper left to the point of incidence (cx, cy).
void AddIncidentRay(StagePicture& p, double cx, double cy, double angle) {
  // 270 - angle degrees and the arrowhead's -(angle + 90) are the same direction, so the arrow's
  // apex lies on this ray; at 70 degrees theta is 200 degrees, up and to the left on the y-down
  // stage.
  const double theta = Radians(270 - angle);
  p.push_back(LineStroke(cx, cy, cx + kRayLength * std::cos(theta),
                         cy + kRayLength * std::sin(theta), kRed));
}

// Two barbs 35 degrees either side of the incident ray, opening toward the light.
void AddArrowhead(StagePicture& p, double cx, double cy, double angle) {
  const double phi = Radians(-(angle + 90));
  const double px = cx + kArrowApex * std::cos(phi);
  const double py = cy + kArrowApex * std::sin(phi);
  // beta1 is phi + 35 degrees, and beta2 turned by 180 degrees is phi - 35, so each barb starts
  // 200 twips out at 35 degrees to the ray and ends at the apex, 1000 twips from C. At 0 degrees
  // the tips land at (2342.2, 223.7) and (2112.8, 223.7) with the apex at (2227.5, 387.5).
  const double beta1 = Radians(-(angle + 90) + 45 - 10);
  p.push_back(LineStroke(px + kBarbLength * std::cos(beta1), py + kBarbLength * std::sin(beta1), px,
                         py, kRed));
  const double beta2 = Radians(10 + 135 - (angle + 90));
  p.push_back(LineStroke(px - kBarbLength * std::cos(beta2), py - kBarbLength * std::sin(beta2), px,
                         py, kRed));
}

// From the upward normal to the incident ray.
void AddIncidenceArc(StagePicture& p, double w, double h, double angle) {
  // Starts at pi/2, the upward normal, and ends at angle + 90 degrees, so it spans the angle of
  // incidence; at 70 degrees it runs from 90 to 160 degrees.
  p.push_back(ArcStroke(w / 2, h / 2 + kArcOffset, kRed, kPi / 2, (angle + 90) * kPi / 180));
}

}  // namespace

MediaTable StandardMedia() {
  MediaTable t;
  const char* names[kListedMedia] = {"valeurs personnalisées",
                                     "air",
                                     "eau",
                                     "verre quartzeux",
                                     "benzène",
                                     "crown-glass",
                                     "flint-glass",
                                     "diamant"};
  const double indices[kListedMedia] = {1, 1, 1.33, 1.46, 1.5, 1.51, 1.62, 2.42};
  // Slots kListedMedia and above keep their default empty names and zero indices.
  for (int i = 0; i < kListedMedia; ++i) {
    t.MediumNames[i] = names[i];
    t.MediumIndices[i] = indices[i];
  }
  return t;
}

double ReadNumber(std::string_view text) {
  return forms::ReadLeadingCommaOrPoint(text);
}

IndexCorrection CorrectIndex(double value) {
  // Both limits are kept: 1 and 3 stay as typed, while 3.0001 becomes ToThree.
  if (value < 1) return IndexCorrection::ToOne;
  if (value > 3) return IndexCorrection::ToThree;
  return IndexCorrection::None;
}

std::string CorrectionText(IndexCorrection correction) {
  switch (correction) {
    case IndexCorrection::ToOne:
      return "1";
    case IndexCorrection::ToThree:
      return "3";
    case IndexCorrection::None:
      break;
  }
  return {};
}

KeyVerdict FilterIndexKey(std::int16_t keyAscii, std::string_view text) {
  constexpr std::int16_t kEnter = 13;
  constexpr std::int16_t kBackspace = 8;
  // 13 and 8 are the ASCII codes of carriage return and backspace.
  if (keyAscii == kEnter) return KeyVerdict::Enter;
  if (keyAscii == kBackspace || (keyAscii >= '0' && keyAscii <= '9')) return KeyVerdict::Accept;
  if (keyAscii == ',' || keyAscii == '.') {
    // Either separator already in the text refuses both kinds, so "1,3" rejects '.'; the check
    // sees the text before the key is applied.
    const bool hasSeparator = text.find_first_of(",.") != std::string_view::npos;
    return hasSeparator ? KeyVerdict::Reject : KeyVerdict::Accept;
  }
  return KeyVerdict::Reject;
}

float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag) {
  // The limits come from kKnobMinLeft and kKnobMaxLeft; with the button held, left 1920, grab 240
  // and x 540 give 2220.
  return frame::DragKnob(left, x, leftHeld, drag.KnobGrabX, drag.KnobLastX, kKnobMinLeft,
                         kKnobMaxLeft);
}

std::int16_t KnobAngle(double left) {
  // One degree per 1920 / 90 = 21.33 twips of travel; adding 1920, exactly 90 steps, and taking 90
  // off afterward gives, in exact arithmetic, floor((left - 420) / step). Left 1920: 3420 / 21.33
  // = 160.3, floored to 160, minus 90 is 70.
  const double steps = std::floor((left - 420 + 1920) / (1920.0 / 90.0));
  return static_cast<std::int16_t>(steps - 90);
}

StagePicture Axes(double w, double h) {
  return {LineStroke(0, h / 2, w, h / 2, kWhite), LineStroke(w / 2, 0, w / 2, h, kWhite)};
}

bool IsTotalReflection(double angle, double n1, double n2) {
  // Into an equal or denser medium there is no critical angle, so every angle refracts.
  if (n1 <= n2) return false;
  const double s = n2 / n1;
  // atan(s / sqrt(1 - s * s)) is arcsin(s), the critical angle: for 1.33 over 1 it is 48.75
  // degrees, so 48 refracts and 49 reflects. The comparison is strict.
  const double critical = std::atan(s / std::sqrt(1 - s * s));
  const double x = angle * (kPi / 2 / 90);
  return x > critical;
}

Refraction Refract(double angle, double n1, double n2) {
  Refraction q;
  // Snell's law, sin r = sin(angle) * n1 / n2; air to water at 70 degrees gives H 0.70654, r
  // 0.78459 and c 0.78621.
  q.H = std::sin(angle * kPi / 180) * (n1 / n2);
  const double root2 = 1 - q.H * q.H;
  if (root2 <= 0) {
    // The square root is zero or of a negative number: both angles are skipped.
    q.failed = true;
    return q;
  }
  const double root = std::sqrt(root2);
  q.r = std::atan(q.H / root);
  // c is pi/2 - r, with the quarter turn taken as kQuarterTurn rather than kPi / 2.
  q.c = std::atan(-q.H / root) + kQuarterTurn;
  return q;
}

StagePicture RefractionPicture(double w, double h, double angle, double n1, double n2) {
  StagePicture p;
  const double cx = w / 2;
  const double cy = h / 2;
  AddIncidentRay(p, cx, cy, angle);
  const Refraction q = Refract(angle, n1, n2);
  // At the angle of refraction from the downward normal, as its arc shows it. Where the
  // law gives no angle the ray has no length.
  const double dx = q.failed ? 0 : kRefractedLength * std::sin(q.r);
  const double dy = q.failed ? 0 : kRefractedLength * std::cos(q.r);
  p.push_back(LineStroke(cx, cy, cx + dx, cy + dy, kLightBlue));
  AddArrowhead(p, cx, cy, angle);
  // At 0 degrees the picture stops at four strokes; otherwise the incidence arc is stroke 4 and
  // the refraction arc stroke 5.
  if (angle > 0) {
    AddIncidenceArc(p, w, h, angle);
    // The centre lies k * (c - 0.99) below C, so it rises above C once c is under 0.99. At 70
    // degrees c is 0.78621, k is 30 and the centre is 6.1 twips above C; the arc runs from 3pi/2
    // over pi/2 - c, about r. Where Refract failed, c is 0, the centre is 29.7 above and the span
    // is a quarter turn.
    const double k = q.c > 1 ? 75 : 30;
    p.push_back(ArcStroke(cx + kArcOffset, cy + k * (q.c - 0.99), kLightBlue, 3 * (kPi / 2),
                          3 * (kPi / 2) + (kPi / 2 - q.c)));
  }
  return p;
}

StagePicture TotalReflectionPicture(double w, double h, double angle) {
  StagePicture p;
  const double cx = w / 2;
  const double cy = h / 2;
  AddIncidentRay(p, cx, cy, angle);
  // angle + 270 degrees mirrors the incident ray's 270 - angle across the normal: the same length,
  // up and to the right.
  const double theta = Radians(angle + 270);
  p.push_back(LineStroke(cx, cy, cx + kRayLength * std::cos(theta),
                         cy + kRayLength * std::sin(theta), kLightBlue));
  AddArrowhead(p, cx, cy, angle);
  if (angle > 0) {
    // The reflection arc spans from the reflected ray at 90 - angle degrees to the normal at pi/2;
    // it comes before the incidence arc, the opposite order to the refraction picture.
    p.push_back(ArcStroke(cx, cy, kLightBlue, (90 - angle) * kPi / 180, kPi / 2));
    AddIncidenceArc(p, w, h, angle);
  }
  return p;
}

StagePicture ChosenPicture(double w, double h, double angle, double n1, double n2) {
  // For positive indices the test is false at angle 0, so normal incidence from a denser medium
  // draws the refraction picture, straight down.
  if (IsTotalReflection(angle, n1, n2)) return TotalReflectionPicture(w, h, angle);
  return RefractionPicture(w, h, angle, n1, n2);
}

}  // namespace rozezo
