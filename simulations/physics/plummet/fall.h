// Plummet's free fall without its window: the body table, the fall law of the
// two balls, the run and its 100 ms tick, the pointer's height knob, the rules
// of the gravity box and the values of the two plots and their axes. Heights
// are metres, places twips; the clock (monotonic seconds) is handed in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/entry_box.h"

namespace plummet {

// --- Bodies ----------------------------------------------------------------------

struct Body {
  const char* name;
  float gravity;  // m/s²
};

inline constexpr std::int16_t kBodyCount = 16;
inline constexpr std::int16_t kCustomEntry = 0;  // "Valeurs personnalisées"
inline constexpr std::int16_t kEarthEntry = 3;   // the blue ball always falls on it
inline constexpr std::int16_t kTableSize = 21;   // entries 0 to 20; 17 to 20 stay empty

// The body of list entry 1 to 16.
const Body& BodyAt(std::int16_t entry);

inline constexpr const char* kCustomEntryText = "Valeurs personnalisées";
inline constexpr const char* kCustomHeading = "Valeurs p.";

// The heading over the red ball's tube: the list text up to its first "(" (the
// blank before it stays), the whole text when there is none; "Valeurs p." for
// the custom entry.
std::string BodyHeading(const std::string& listText, std::int16_t entry);

// --- Texts and numbers -----------------------------------------------------------

// A gravity text: with a comma, a decimal number with the comma as separator
// (nothing else but blanks around it; nullopt when it is no such number);
// otherwise its leading number with the point, 0 when it starts with none.
std::optional<double> GravityFromText(std::string_view text);

// The first five characters of the general text of a number: a blank before a
// number that is not negative, no zero before the point, "." whatever the
// locale: 4.515236 gives " 4.51", 0.1 gives " .1", 141.42 gives " 141.".
std::string ShortTimeText(double value);

// The box's texts: its shadow copy and what it shows.
struct GravityBoxTexts {
  std::string shadow;
  std::string box;
  friend bool operator==(const GravityBoxTexts&, const GravityBoxTexts&) = default;
};

// The gravity box takes digits and the decimal comma or point.
inline constexpr frame::EntryRules kGravityRules{.accepted = "0123456789,."};

// What Enter or leaving the gravity box makes of its texts: an empty box becomes
// "0", a leading separator gets a "0" before it, a readable text is written anew
// with the user's decimal separator and its value kept as the custom gravity.
struct GravityCommit {
  GravityBoxTexts texts;
  std::optional<float> value;  // the custom gravity, when it could be read
  bool failed = false;         // the text could not be read as a number
};
GravityCommit CommitGravityText(GravityBoxTexts texts);

// The text that the start gives a custom gravity read from the box: "1" for an
// empty box, a value of 0 or a text that is no number.
inline constexpr float kFallbackGravity = 1.0F;

// --- Balls and knob ----------------------------------------------------------------

inline constexpr float kGroundTop = 3420;  // a ball's top on the ground
inline constexpr float kStartTop = 720;    // a ball's top at 100 m
inline constexpr float kTwipsPerMetre = 27;

// A ball's top at a height (metres), as a single.
float BallTop(float height);

inline constexpr float kKnobMinLeft = 2820;
inline constexpr float kKnobMaxLeft = 3960;
inline constexpr std::int16_t kMaxDropHeight = 100;

struct KnobDrag {
  float grabX = 0;  // the pointer's x inside the knob when it was pressed
  float lastX = 0;  // the pointer's x at the last applied move; never reset
};

// One pointer move over the knob: its new left edge, given its left edge and
// the pointer's x inside it (twips). With the left button held the knob follows
// the pointer; in every case it is held on its track.
float MoveKnob(float left, float x, bool leftHeld, KnobDrag& drag);

// The drop height that a knob left edge gives: 1 at 2820, 100 at 3960.
std::int16_t DropHeightForKnob(float left);

// Both balls' top while the knob drags them, for a height in whole metres.
std::int16_t KnobBallTop(std::int16_t height);

// --- Plots -------------------------------------------------------------------------

// Pen positions of one curve, whole twips of its plot box. A point may lie far
// outside the box (when the gravity changes during a fall).
struct CurveSegment {
  double prevX = 0;
  double curX = 0;
  double prevY = 0;
  double curY = 0;
  friend bool operator==(const CurveSegment&, const CurveSegment&) = default;
};

// A coordinate taken to whole twips, halves to even.
double WholeTwips(double value);

// The previous point takes the current one, which becomes (x, y).
void Advance(CurveSegment& curve, double x, double y);

// The part of the segment from the previous to the current point that lies in a
// plot of this width and height (twips), in whole twips; none when it misses it.
std::optional<CurveSegment> PartInPlot(const CurveSegment& curve, double width, double height);

// Spacing of the time marks: 1, 5, 10 or 50 seconds.
std::int32_t TimeMarkStep(float timeAxis);

struct TimeMark {
  std::int32_t counter;  // the loop counter, whose text width centres the number
  std::int32_t value;    // the second marked
  friend bool operator==(const TimeMark&, const TimeMark&) = default;
};
// The marks of a time axis of this length (seconds); zero is never marked.
std::vector<TimeMark> TimeMarks(float timeAxis);

inline constexpr std::int32_t kAxisLabelCount = 5;
inline constexpr double kAxisLabelGap = 90;  // twips between a label and its box's edge
inline constexpr double kTimeNumberTop = 90;

// The height label i (1 to 5): i × 20 with a blank before it.
std::string HeightLabelText(std::int32_t i);
// The speed label i (1 to 5): i fifths of the speed axis cut to one decimal,
// with one decimal and the user's separator.
std::string SpeedLabelText(std::int32_t i, float speedAxis);
// The top of a label i whose level is i fifths of a plot of height plotHeight,
// in a label box of height boxHeight; textHeight is the height of "20".
double AxisLabelTop(double boxHeight, std::int32_t i, double plotHeight, double textHeight);

// --- The run -----------------------------------------------------------------------

enum class Ball { Earth = 0, Body = 1 };

// What a run shows; the window implements it.
class FallView {
 public:
  virtual ~FallView() = default;
  virtual void ShowFallTime(Ball ball, const std::string& text) = 0;
  virtual void PlaceBall(Ball ball, float top) = 0;
  // The part of a curve's newest segment that lies in its plot.
  virtual void DrawHeightSegment(Ball ball, const CurveSegment& part) = 0;
  virtual void DrawSpeedSegment(Ball ball, const CurveSegment& part) = 0;
  // The second ball has landed: the list and the knob work again, no stop.
  virtual void FallEnded() = 0;
};

class FreeFall {
 public:
  // Monotonic seconds.
  using Clock = std::function<double()>;

  explicit FreeFall(Clock clock);

  // The gravity table: entry 0 the custom value, 1 to 16 the bodies.
  float Gravity(std::int16_t entry) const;
  void SetCustomGravity(float g) { gravity_[kCustomEntry] = g; }
  // The list entry chosen for the red ball; read at every tick.
  void Choose(std::int16_t entry);
  std::int16_t Chosen() const { return chosen_; }

  // The start, before the plots are prepared: the drop height and the two axes.
  void SetUp(std::int16_t dropHeight);
  // The curves' start points in plots of width W and height H (twips).
  void ResetCurves(double plotWidth, double plotHeight);
  // The clock is noted and both balls fall.
  void Begin();
  // Both balls stop where they are.
  void Stop();
  // One 100 ms tick: each falling ball shows its time, moves and draws.
  void Tick(FallView& view);

  std::int16_t DropHeight() const { return dropHeight_; }
  float TimeAxisLength() const { return timeAxis_; }
  float SpeedAxisMax() const { return speedAxis_; }
  double RunStartTime() const { return runStart_; }
  float ElapsedTime() const { return elapsed_; }
  bool Falling(Ball b) const { return falling_[Index(b)]; }
  bool Running() const { return Falling(Ball::Earth) || Falling(Ball::Body); }
  float Height(Ball b) const { return height_[Index(b)]; }
  const CurveSegment& HeightCurve(Ball b) const { return heightCurve_[Index(b)]; }
  const CurveSegment& SpeedCurve(Ball b) const { return speedCurve_[Index(b)]; }
  // The exact fall time of a ball from the drop height.
  double FallTime(Ball b) const;

 private:
  static int Index(Ball b) { return b == Ball::Earth ? 0 : 1; }
  float BallGravity(Ball b) const;
  // The height procedure of one ball (the fall law, and its landing).
  void UpdateHeight(Ball b, FallView& view);
  void ExtendCurves(Ball b, FallView& view);

  Clock clock_;
  std::array<float, kTableSize> gravity_{};
  std::int16_t chosen_ = 1;
  std::int16_t dropHeight_ = 0;
  float timeAxis_ = 0;
  float speedAxis_ = 0;
  double runStart_ = 0;
  float elapsed_ = 0;
  std::array<bool, 2> falling_{};
  std::array<float, 2> height_{};
  std::array<CurveSegment, 2> heightCurve_{};
  std::array<CurveSegment, 2> speedCurve_{};
  double plotWidth_ = 0;
  double plotHeight_ = 0;
};

}  // namespace plummet
