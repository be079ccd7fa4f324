/*
 * Builds the resonata main form and runs the simulation by timer ticks. The constructor lays out
 * the labels, axes, knob tracks, knobs and three plot boxes, then wires the events. A click on
 * Label2 disables the knobs and starts run_ with circuit_ and the live plot sizes. Each Timer1
 * tick then draws the segments from run_.Tick until the step reports the run over. Timer1's
 * interval doubles as the running flag. A released knob writes its value into circuit_, which only
 * the next start reads.
 */
#include "simulations/physics/resonata/frm_main.h"

#include <string>

#include "frame/axes.h"
#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/application.h"
#include "platform/forms/clock.h"
#include "platform/forms/conversions.h"
#include "simulations/physics/resonata/art.h"

namespace resonata {

namespace {

using forms::kBlack;
using forms::kWhite;

// Plot geometry in twips: the three boxes share left, width and height and differ only by top,
// which steps by 1080, the same step as the axes and zero marks drawn below.
constexpr double kPlotLeft = 360;
constexpr double kPlotWidth = 7995;
constexpr double kPlotHeight = 795;
// Indexed by plot number 0..kPlotCount-1; its size is kPlotCount, so the loops over plots stay in
// bounds.
constexpr double kPlotTop[kPlotCount] = {1560, 2640, 3720};

forms::Label::Props Text(double left, double top, double width, double height,
                         const std::string& caption) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .backColor = kBlack,
          .foreColor = kWhite};
}

forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2, std::int16_t width = 1) {
  return {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .borderColor = kWhite, .borderWidth = width};
}

// The picture is left empty here; the constructor gives every knob the normal picture afterwards.
forms::Image::Props KnobProps(double left, double top) {
  return {.left = left,
          .top = top,
          .width = 480,
          .height = 480,
          .mousePointer = forms::MousePointer::Custom,
          .mouseIcon = frame::HandCursor()};
}

// The size is fixed with autoSize off, so switching the caption between kStartCaption and
// kStopCaption keeps the same centred 750 by 195 box.
forms::Label::Props StartLabelProps() {
  forms::Label::Props p = frame::LinkLabelProps(7620, 4980, kStartCaption);
  p.width = 750;
  p.height = 195;
  p.autoSize = false;
  p.alignment = forms::Alignment::Center;
  return p;
}

}  // namespace

// The run's time source when the constructor gets no clock.
double FormsRunClock::Now() const {
  return forms::elapsed();
}

// run_ binds to formsClock_ only when clock is null; formsClock_ is declared before run_, so it
// exists by then. Timer1 starts with interval 0, so Running() is false until a start.
frmMain::frmMain(const RunClock* clock)
    : forms::Form(frame::MainFormProps(8670, 5775, "Circuit oscillant")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(180, 120, "Circuit oscillant")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(180, 4860, 8520, 4860)),
      Label2(*this, "Label2", StartLabelProps()),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7740, 5460)),
      Picture3(*this, "Picture3",
               {.left = 6540,
                .top = 180,
                .width = 1830,
                .height = 1080,
                .picture = CircuitPicture(),
                .borderStyle = forms::BorderStyle::None,
                .backColor = kBlack,
                .foreColor = kWhite}),
      Picture2(*this, "Picture2",
               {.left = kPlotLeft,
                .top = 4530,
                .width = kPlotWidth,
                .height = 315,
                .autoRedraw = true,
                .borderStyle = forms::BorderStyle::None,
                .backColor = kBlack,
                .foreColor = kWhite}),
      Timer1(*this, "Timer1", {.interval = 0}),
      frame_(*this, &lblClose),
      run_(clock ? *clock : formsClock_) {
  // Indices 0..3 are the knob value captions and must match the knob indices, because
  // Image1_MouseUp writes Label1(index); 11 and 12 take the frequency and regime texts, 4..10 and
  // 13 are fixed titles.
  Label1.add(11, Text(3660, 660, 2535, 255, kFrequencyUnknown));
  Label1.add(12, Text(3660, 960, 2415, 375, ""));
  Label1.add(8, Text(360, 1320, 7335, 255, "Charge sur le condensateur Q(t):"));
  Label1.add(9, Text(360, 2400, 7335, 255, "Intensité du courant I(t):"));
  Label1.add(10, Text(360, 3480, 7335, 255, "Tension au condensateur U(t):"));
  Label1.add(13, Text(8340, 4560, 255, 255, "t (s)"));
  Label1.add(4, Text(300, 4980, 1395, 255, "Tension initiale U0:"));
  // Placeholder captions; Form_Load writes the default values.
  Label1.add(0, Text(3240, 4980, 435, 255, "Label1"));
  Label1.add(5, Text(840, 5340, 855, 255, "Capacité C:"));
  Label1.add(1, Text(3240, 5340, 435, 255, "Label1"));
  Label1.add(6, Text(4020, 4980, 1035, 255, "Inductance L:"));
  Label1.add(2, Text(6660, 4980, 435, 255, "Label1"));
  Label1.add(7, Text(4020, 5340, 1035, 255, "Résistance R:"));
  Label1.add(3, Text(6660, 5340, 435, 255, "Label1"));

  // The axes left of the plots, their bottom lines and the zero marks.
  Line3.add(3, WhiteLine(345, 1500, 345, 2370));
  Line3.add(4, WhiteLine(345, 2580, 345, 3450));
  Line3.add(5, WhiteLine(345, 3660, 345, 4530));
  Line3.add(1, WhiteLine(360, 2355, 8340, 2355));
  Line3.add(2, WhiteLine(360, 3435, 8340, 3435));
  Line3.add(0, WhiteLine(360, 4515, 8340, 4515));
  // One grey mark per plot at y = 1935, 3015 and 4095, stepping by 1080 like kPlotTop.
  for (std::int16_t k = 0; k < 3; ++k) {
    Line2.add(k, {.x1 = 180,
                  .y1 = 1935 + 1080.0 * k,
                  .x2 = 420,
                  .y2 = 1935 + 1080.0 * k,
                  .borderColor = kZeroMarkGrey});
  }

  // The knobs' tracks.
  Line1.add(2, WhiteLine(1740, 5100, 3180, 5100, 2));
  // Each track's y is its knobs' centre: the top 4860 plus half of 480 gives 5100, and 5220 plus
  // 240 gives 5460.
  Line1.add(0, WhiteLine(1740, 5460, 3180, 5460, 2));
  Line1.add(1, WhiteLine(5160, 5100, 6600, 5100, 2));
  Line1.add(3, WhiteLine(5160, 5460, 6600, 5460, 2));

  // Hidden source pictures: knobs copy them to show the pressed (red) or normal (blue) disc.
  Image2.add(0, {.left = 7380,
                 .top = 120,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(forms::kRed),
                 .visible = false});
  Image2.add(1, {.left = 7020,
                 .top = 120,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(forms::kBlue),
                 .visible = false});
  Image1.add(kKnobU0, KnobProps(2820, 4860));
  Image1.add(kKnobC, KnobProps(2220, 5220));
  Image1.add(kKnobL, KnobProps(5640, 4860));
  Image1.add(kKnobR, KnobProps(5190, 5220));
  // Every knob starts with the normal picture.
  for (std::int16_t k = 0; k < kKnobCount; ++k) Image1(k).setPicture(Image2(1).picture());

  // autoRedraw keeps the drawn segments after the box is covered or repainted.
  for (int p = 0; p < kPlotCount; ++p) {
    Picture1.add(static_cast<std::int16_t>(p), {.left = kPlotLeft,
                                                .top = kPlotTop[p],
                                                .width = kPlotWidth,
                                                .height = kPlotHeight,
                                                .autoRedraw = true,
                                                .borderStyle = forms::BorderStyle::None,
                                                .backColor = kBlack,
                                                .foreColor = kWhite});
  }

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Label2.onClick = [this] { Label2_Click(); };
  Label2.onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Label2_MouseMove(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  // The handlers narrow x to float and drop y, since a knob moves horizontally only.
  Image1.on(&forms::Image::onMouseDown,
            [this](std::int16_t index, std::int16_t button, std::int16_t, double x, double) {
              Image1_MouseDown(index, button, static_cast<float>(x));
            });
  Image1.on(&forms::Image::onMouseMove,
            [this](std::int16_t index, std::int16_t button, std::int16_t, double x, double) {
              Image1_MouseMove(index, button, static_cast<float>(x));
            });
  Image1.on(&forms::Image::onMouseUp, [this](std::int16_t index, std::int16_t, std::int16_t, double,
                                             double) { Image1_MouseUp(index); });
  frame_.Install();
}

// --- Load and hover ---------------------------------------------------------

void frmMain::Form_Load() {
  // Placement from the command line has run already (the frame's).
  circuit_ = Circuit{100, 0.5, 0.5, 0.25};
  // These literal captions mirror the circuit_ values set just above, with the comma decimal of
  // the captions that ValueText produces later.
  Label1(0).setCaption("100");
  Label1(1).setCaption("0,5");
  Label1(2).setCaption("0,5");
  Label1(3).setCaption("0,25");
  // The zero lines are drawn at load, so the plots show them before any run.
  for (int p = 0; p < kPlotCount; ++p) DrawZeroLine(Picture1(static_cast<std::int16_t>(p)));
}

// Moving over the bare form undoes every hover highlight: the knobs return to the normal picture
// and the start label to white.
void frmMain::Form_MouseMove() {
  for (std::int16_t k = 0; k < kKnobCount; ++k) ShowKnob(k, 1);
  Label2.setForeColor(kWhite);
}

void frmMain::Label2_MouseMove() {
  Label2.setForeColor(forms::kRed);
}

// --- The run ----------------------------------------------------------------

void frmMain::Label2_Click() {
  // The caption is the toggle state: while it reads kStopCaption a click stops the run instead of
  // starting one.
  if (Label2.caption() == kStopCaption) {
    abbruch();
    return;
  }
  Label2.setCaption(kStopCaption);
  // Knobs are disabled before the run starts, so circuit_ cannot change under it.
  EnableKnobs(false);
  Start();
}

void frmMain::Start() {
  // Each plot is cleared first; ZeitachseBestimmen redraws the zero lines on the cleared boxes.
  for (int p = 0; p < kPlotCount; ++p) Picture1(static_cast<std::int16_t>(p)).setPicture({});
  const RunOpening opening = run_.Start(circuit_, Sizes());
  FrequenzF(opening);
  ZeitachseBestimmen(opening);
  for (const Segment& s : opening.segments) Draw(s);
  // The timer is armed last, so the first tick comes after the opening segments are drawn.
  Timer1.setInterval(kTickMilliseconds);
}

void frmMain::FrequenzF(const RunOpening& opening) {
  Label1(11).setCaption(opening.frequencyText);
  Label1(12).setCaption(opening.regimeText);
}

// The time axis in Picture2 is cleared and rebuilt from the opening's ticks, each printed at its x
// with its seconds.
void frmMain::ZeitachseBestimmen(const RunOpening& opening) {
  for (int p = 0; p < kPlotCount; ++p) DrawZeroLine(Picture1(static_cast<std::int16_t>(p)));
  Picture2.setPicture({});
  for (const AxisTick& tick : opening.ticks)
    frame::PrintTimeTick(Picture2, tick.x, tick.seconds, /*lineEnd=*/true);
}

// The last step's segments are drawn before the run is stopped, so the curve reaches the span's
// end.
void frmMain::Timer1_Timer() {
  const RunStep step = run_.Tick(Sizes());
  for (const Segment& s : step.segments) Draw(s);
  if (step.over) abbruch();
}

// Used both for the stop click and for the natural end of a run; the plots are left as drawn.
void frmMain::abbruch() {
  Timer1.setInterval(0);
  EnableKnobs(true);
  Label2.setCaption(kStartCaption);
}

// The sizes are read from the boxes on every call, in the boxes' own units, so a start and each
// tick scale to the current sizes.
PlotSizes frmMain::Sizes() const {
  PlotSizes sizes;
  for (int p = 0; p < kPlotCount; ++p) {
    const forms::PictureBox& box = Picture1(static_cast<std::int16_t>(p));
    sizes[p] = {box.width(), box.height()};
  }
  return sizes;
}

void frmMain::DrawZeroLine(forms::PictureBox& box) {
  const double y = ZeroLineY(box.height());
  // The zero line spans the full box width at the row that ZeroLineY derives from the height.
  box.line(0, y, box.width(), y, kZeroLineColour);
}

// segment.plot selects the box; the coordinates are already in that box's units.
void frmMain::Draw(const Segment& segment) {
  Picture1(static_cast<std::int16_t>(segment.plot))
      .line(segment.from.x, segment.from.y, segment.to.x, segment.to.y, kWhite);
}

// --- Knobs ------------------------------------------------------------------

void frmMain::ShowKnob(std::int16_t index, std::int16_t picture) {
  // picture selects the Image2 entry: 0 pressed, 1 normal.
  frame::ShowKnob(Image1(index), Image2(picture).picture());
}

void frmMain::EnableKnobs(bool on) {
  // A disabled knob gets no mouse events, so it cannot be dragged during a run.
  for (std::int16_t k = 0; k < kKnobCount; ++k) Image1(k).setEnabled(on);
}

void frmMain::Image1_MouseDown(std::int16_t index, std::int16_t button, float x) {
  // Only the left button grabs a knob; PressKnob records the grab x in drag_.grabX for the later
  // moves.
  if (button != forms::kLeftButton) return;
  frame::PressKnob(Image1(index), Image2(0).picture(), button, x, drag_.grabX);
  // The frequency shown no longer matches the circuit being edited, so it resets to unknown.
  Label1(11).setCaption(kFrequencyUnknown);
}

void frmMain::Image1_MouseMove(std::int16_t index, std::int16_t button, float x) {
  // Hovering shows the pressed picture even without a button; Form_MouseMove turns it back.
  ShowKnob(index, 0);
  const bool leftHeld = button == forms::kLeftButton;
  // MoveKnob computes the new left from the grab in drag_; leftHeld tells it whether a drag is
  // under way.
  frame::MoveKnobLeft(Image1(index),
                      [&](float left) { return MoveKnob(index, left, x, leftHeld, drag_); });
}

void frmMain::Image1_MouseUp(std::int16_t index) {
  // The knob's final left is mapped to a value in circuit_. For example, C dragged to its left end
  // at 1620 becomes 0.01 and shows as 0,01.
  frame::ReleaseKnob(Image1(index), Image2(1).picture());
  // The value takes effect at the next start; nothing is redrawn.
  ApplyKnob(circuit_, index, Image1(index).left());
  Label1(index).setCaption(ValueText(circuit_, index));
}

}  // namespace resonata
