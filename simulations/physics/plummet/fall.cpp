/*
 * Simulates two balls falling from the same height, one under the Earth entry's gravity and one
 * under the chosen entry's. It turns the fall into ball tops, clipped curve segments and axis
 * labels that it hands to a FallView. A run calls SetUp, then ResetCurves, then Begin, then Tick
 * on each timer event until both balls land or Stop is called. Heights follow the handed-in clock,
 * not the number of ticks. Gravity is read from the table on every tick, so a custom value changed
 * mid-fall takes effect at once.
 */
#include "simulations/physics/plummet/fall.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "frame/knob.h"
#include "platform/forms/conversions.h"
#include "platform/forms/segment_clip.h"
#include "platform/forms/typed_numbers.h"

namespace plummet {
namespace {

// Table order matches list entries 1 to 16. Entry 0 is the custom gravity, so it is not stored
// here.
constexpr std::array<Body, kBodyCount> kBodies{{
    {"Mercure", 3.71F},
    {"Vénus", 10.4F},
    {"Terre", 9.81F},
    {"Lune (de la Terre)", 1.61F},
    {"Mars", 3.52F},
    {"Phobos (Mars)", 0.01F},
    {"Jupiter", 24.9F},
    {"Ganymède (Jupiter)", 1.67F},
    {"Saturne", 10.43F},
    {"Titan (Saturne)", 1.49F},
    {"Uranus", 9.4F},
    {"Oberon (Uranus)", 0.3F},
    {"Neptune", 9.79F},
    {"Triton (Neptune)", 2.5F},
    {"Pluton", 0.72F},
    {"Charon (Pluton)", 0.4F},
}};

}  // namespace

// Entry 1 is index 0. With at, entry 0 or anything above 16 throws std::out_of_range.
const Body& BodyAt(std::int16_t entry) {
  return kBodies.at(static_cast<std::size_t>(entry - 1));
}

// The blank before the parenthesis is kept, so "Lune (de la Terre)" gives "Lune ".
std::string BodyHeading(const std::string& listText, std::int16_t entry) {
  if (entry == kCustomEntry) return kCustomHeading;
  const auto paren = listText.find('(');
  return paren == std::string::npos ? listText : listText.substr(0, paren);
}

std::optional<double> GravityFromText(std::string_view text) {
  return forms::ReadStrictCommaOrPoint(text);
}

// Worked example: -0.25 prints as "-0.25". The sign is taken off and the leading 0 dropped, giving
// ".25", then the "-" goes back on: "-.25". Positive values get a blank instead, and the result is
// cut to five characters.
std::string ShortTimeText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  text.insert(0, negative ? "-" : " ");
  return text.substr(0, 5);
}

// Both reads are tried. A failure of either sets failed, and an unreadable text is left as it was.
GravityCommit CommitGravityText(GravityBoxTexts texts) {
  GravityCommit result;
  if (texts.box.empty()) texts.shadow = texts.box = "0";
  if (texts.box.front() == ',' || texts.box.front() == '.') {
    texts.shadow.insert(0, "0");
    texts.box.insert(0, "0");
  }
  // Example: ".5" becomes "0.5", reads as 0.5, and is rewritten as "0,5" under a French locale.
  if (const auto g = GravityFromText(texts.box)) {
    texts.shadow = texts.box = forms::NumberText(*g);
  } else {
    result.failed = true;
  }
  if (const auto v = forms::TryReadLocaleNumber(texts.box)) {
    result.value = static_cast<float>(*v);
  } else {
    result.failed = true;
  }
  result.texts = std::move(texts);
  return result;
}

float BallTop(float height) {
  return kGroundTop - kTwipsPerMetre * height;
}

float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag) {
  return frame::DragKnob(left, x, leftHeld, drag.grabX, drag.lastX, kKnobMinLeft, kKnobMaxLeft);
}

// The 1140-twip track is spread over 99 steps above 1 m, rounded up. Example: 2835 gives
// 15·99/1140 = 1.30, which rounds up to 2, so the height is 3. The clamp keeps the result between
// 1 and 100.
std::int16_t DropHeightForKnob(float left) {
  const double steps = std::ceil((static_cast<double>(left) - kKnobMinLeft) * 99.0 / 1140.0);
  return static_cast<std::int16_t>(std::clamp(1.0 + steps, 1.0, double{kMaxDropHeight}));
}

// Same 27 twips per metre as BallTop, kept in integers: 100 m gives 720.
std::int16_t KnobBallTop(std::int16_t height) {
  return static_cast<std::int16_t>(3420 - 27 * height);
}

double WholeTwips(double value) {
  if (std::isnan(value)) return 0;
  return forms::RoundHalfEven(value);
}

void Advance(CurveSegment& curve, double x, double y) {
  curve.prevX = curve.curX;
  curve.prevY = curve.curY;
  curve.curX = WholeTwips(x);
  curve.curY = WholeTwips(y);
}

// Clipping is done along the segment's own line, by parameters t0 and t1. A far-off pen point is
// therefore cut where the real line meets the edge. The braces follow the field order prevX, curX,
// prevY, curY.
std::optional<CurveSegment> PartInPlot(const CurveSegment& c, double width, double height) {
  const double dx = c.curX - c.prevX;
  const double dy = c.curY - c.prevY;
  double t0 = 0, t1 = 1;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
  if (!forms::ClipSegmentToBox(c.prevX, c.prevY, dx, dy, 0, 0, width, height, t0, t1))
    return std::nullopt;
  return CurveSegment{WholeTwips(c.prevX + t0 * dx), WholeTwips(c.prevX + t1 * dx),
                      WholeTwips(c.prevY + t0 * dy), WholeTwips(c.prevY + t1 * dy)};
}

std::int32_t TimeMarkStep(float timeAxis) {
  if (timeAxis < 12) return 1;
  if (timeAxis <= 30) return 5;
  if (timeAxis <= 90) return 10;
  return 50;
}

// Short axes mark counters 1, 2, … while they stay below timeAxis−1. Longer axes skip counter 1
// and mark counter−1. Example: 25.8 s with step 5 gives counters 6, 11, 16, 21, which mark 5, 10,
// 15, 20.
std::vector<TimeMark> TimeMarks(float timeAxis) {
  std::vector<TimeMark> marks;
  const std::int32_t step = TimeMarkStep(timeAxis);
  const double whole = std::floor(static_cast<double>(timeAxis));
  const bool shortFall = timeAxis < 12;
  for (std::int32_t i = 1; i <= whole; i += step) {
    const bool shown = shortFall ? i < timeAxis - 1 : i > 1;
    if (shown) marks.push_back({i, shortFall ? i : i - 1});
  }
  return marks;
}

std::string HeightLabelText(std::int32_t i) {
  return forms::SignPlaceText(i * 20);
}

// The axis is cut to one decimal before dividing. Example: 44.29 becomes 44.2, so label 1 is 8.84,
// shown as "8,8".
std::string SpeedLabelText(std::int32_t i, float speedAxis) {
  const double cut = std::floor(10.0 * static_cast<double>(speedAxis)) / 10.0;
  return forms::FormatNumber(i * cut / kAxisLabelCount, "0.0");
}

double AxisLabelTop(double boxHeight, std::int32_t i, double plotHeight, double textHeight) {
  return boxHeight - i * plotHeight / kAxisLabelCount - textHeight / 2;
}

// Entry 0 (custom) and entries 17 to 20 stay 0 from value-initialisation.
FreeFall::FreeFall(Clock clock) : clock_(std::move(clock)) {
  for (std::int16_t entry = 1; entry <= kBodyCount; ++entry)
    gravity_[static_cast<std::size_t>(entry)] = BodyAt(entry).gravity;
}

float FreeFall::Gravity(std::int16_t entry) const {
  return gravity_.at(static_cast<std::size_t>(entry));
}

// An entry outside 0 to 16 is ignored and the previous choice stays.
void FreeFall::Choose(std::int16_t entry) {
  if (entry >= 0 && entry <= kBodyCount) chosen_ = entry;
}

float FreeFall::BallGravity(Ball b) const {
  return Gravity(b == Ball::Earth ? kEarthEntry : chosen_);
}

// Uses t = √(2h/g).
double FreeFall::FallTime(Ball b) const {
  const std::int16_t twice = static_cast<std::int16_t>(2 * dropHeight_);
  return std::sqrt(twice / static_cast<double>(BallGravity(b)));
}

// The time axis spans the slower fall, and the speed axis is the faster ball's landing speed g·t.
// Example: Jupiter at 100 m falls in 2.834 s, giving a speed axis of 24.9·2.834 = 70.57, while the
// axis length is the Earth's 4.515 s. Must run before ResetCurves and Tick, which use these
// values.
void FreeFall::SetUp(std::int16_t dropHeight) {
  dropHeight_ = dropHeight;
  const double tEarth = FallTime(Ball::Earth);
  const double tBody = FallTime(Ball::Body);
  if (tBody < tEarth) {
    timeAxis_ = static_cast<float>(tEarth);
    speedAxis_ = static_cast<float>(BallGravity(Ball::Body) * tBody);
  } else {
    timeAxis_ = static_cast<float>(tBody);
    speedAxis_ = static_cast<float>(BallGravity(Ball::Earth) * tEarth);
  }
}

// Both pen points start at the same place, so the first segment begins at the drop height.
// Example: 50 m in a 1560-twip plot starts at 780. Speed curves start at the bottom, meaning zero
// speed.
void FreeFall::ResetCurves(double plotWidth, double plotHeight) {
  plotWidth_ = plotWidth;
  plotHeight_ = plotHeight;
  const double top = WholeTwips(plotHeight - plotHeight / 100 * dropHeight_);
  const double bottom = WholeTwips(plotHeight);
  for (int i = 0; i < 2; ++i) {
    heightCurve_[i] = {0, 0, top, top};
    speedCurve_[i] = {0, 0, bottom, bottom};
  }
}

void FreeFall::Begin() {
  runStart_ = clock_();
  falling_ = {true, true};
}

// Only the flags are cleared: FallEnded is not called, and the balls keep their places.
void FreeFall::Stop() {
  falling_ = {false, false};
}

// UpdateHeight may already have put a landed ball on the ground. When its last height lies between
// 0 and 1 m, PlaceBall here moves it back to just above the ground.
void FreeFall::Tick(FallView& view) {
  for (const Ball b : {Ball::Earth, Ball::Body}) {
    if (!Falling(b)) continue;
    view.ShowFallTime(b, ShortTimeText(clock_() - runStart_));
    UpdateHeight(b, view);
    const float z = Height(b);
    const float top = BallTop(z);
    if (top > kStartTop && z > 0) {
      ExtendCurves(b, view);
      view.PlaceBall(b, top);
    }
  }
}

// A ball lands once its height drops below 1 m, not 0. It then shows its exact fall time rather
// than the clock time. FallEnded is raised only when the other ball has already landed.
void FreeFall::UpdateHeight(Ball b, FallView& view) {
  const int i = Index(b);
  elapsed_ = static_cast<float>(clock_() - runStart_);
  const double t = elapsed_;
  const float halfG = BallGravity(b) * 0.5F;
  height_[i] = static_cast<float>(dropHeight_ - t * t * halfG);
  if (height_[i] >= 1) return;
  falling_[i] = false;
  if (!falling_[1 - i]) view.FallEnded();
  view.ShowFallTime(b, ShortTimeText(FallTime(b)));
  view.PlaceBall(b, kGroundTop);
}

// The clock is read separately for each curve. Gravity is read live, so the speed pen may end far
// outside the plot; PartInPlot keeps only the visible part.
void FreeFall::ExtendCurves(Ball b, FallView& view) {
  const int i = Index(b);
  const double w = plotWidth_;
  const double h = plotHeight_;
  double t = clock_() - runStart_;
  Advance(heightCurve_[i], w / timeAxis_ * t, h - h / 100 * height_[i]);
  if (const auto part = PartInPlot(heightCurve_[i], w, h)) view.DrawHeightSegment(b, *part);
  t = clock_() - runStart_;
  Advance(speedCurve_[i], w / timeAxis_ * t, h - h / speedAxis_ * BallGravity(b) * t);
  if (const auto part = PartInPlot(speedCurve_[i], w, h)) view.DrawSpeedSegment(b, *part);
}

}  // namespace plummet
