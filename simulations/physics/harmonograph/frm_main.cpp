/*
 * Builds and runs the harmonograph window: a figure box in pixels, two trace boxes in twips, four
 * draggable knobs with their value labels, and the "Dessiner" and "Arrêter" links. Form_Activate
 * draws the middle lines and sets the start values; a click on Label3 clears the boxes and runs
 * FigurZeichnen, which steps a FigureRun, paces each step by the delay and lets events run while
 * it waits, so that Label4 can stop it through StoppFlag. Knob drags go through the Image1
 * handlers, which share KnobGrabX and KnobLastX, and a knob's value is read from its edge only
 * when it is released.
 */
#include "simulations/physics/harmonograph/frm_main.h"

#include <algorithm>

#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/clock.h"
#include "platform/forms/conversions.h"
#include "simulations/physics/harmonograph/figure_model.h"

namespace harmonograph {

namespace {

using forms::kBlack;
using forms::kWhite;

// Indices into Image2: the red disc shown while a knob is pressed or hovered, and the blue disc
// shown at rest.
constexpr std::int16_t kPressedKnob = 0;
constexpr std::int16_t kNormalKnob = 1;

// Every caption and value label is white on black.
forms::Label::Props Text(double left, double top, double width, double height, const char* caption,
                         forms::Alignment alignment = forms::Alignment::Left) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .alignment = alignment,
          .backColor = kBlack,
          .foreColor = kWhite};
}

forms::PictureBox::Props Box(double left, double top, double width, double height,
                             forms::ScaleMode scale) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .scaleMode = scale,
          .backColor = forms::kSysWindowBackground,
          .foreColor = forms::kSysWindowText};
}

forms::Line::Props Track(double x1, double x2, double y) {
  return {.x1 = x1, .y1 = y, .x2 = x2, .y2 = y, .borderColor = kWhite, .borderWidth = 2};
}

// Repeats the level in all three colour bytes, so the line is a grey: 5 gives 0x050505.
forms::Colour Grey(int g) {
  const auto v = static_cast<forms::Colour>(g);
  return v | (v << 8) | (v << 16);
}

}  // namespace

frmMain::frmMain()
    : forms::Form(frame::MainFormProps(9105, 5775, "Harmonograph")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 0, "Courbes de Harmonograph")),
      Picture1(*this, "Picture1", Box(180, 540, 4800, 3600, forms::ScaleMode::Pixels)),
      Picture2(*this, "Picture2", Box(5220, 960, 3675, 1155, forms::ScaleMode::Twips)),
      Picture3(*this, "Picture3", Box(5220, 3000, 3675, 1155, forms::ScaleMode::Twips)),
      Label1(*this, "Label1"),
      Line1(*this, "Line1"),
      Label2(*this, "Label2"),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4680, 8940, 4680)),
      Label3(*this, "Label3", frame::LinkLabelProps(8280, 4800, "Dessiner")),
      Label4(*this, "Label4", frame::LinkLabelProps(7440, 4800, "Arrêter")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(8340, 5460)),
      Image2(*this, "Image2"),
      Image1(*this, "Image1"),
      frame_(*this, &lblClose) {
  Label1.add(0, Text(5160, 540, 975, 195, "Fréquence 1:"));
  Label1.add(1, Text(5160, 2580, 975, 195, "Fréquence 2:"));
  Label1.add(2, Text(240, 4860, 1935, 195, "Nombre de vibrations:"));
  Label1.add(3, Text(240, 5340, 1515, 195, "Déphasage:"));
  Label1.add(4, Text(5220, 5100, 2715, 615,
                     "Pour démarrer le calcul d'une courbe de Harmonograph, cliquez sur "
                     "'Dessiner'."));
  Label1(4).setWordWrap(true);
  Line1.add(0, Track(6180, 8280, 660));
  Line1.add(1, Track(6180, 8280, 2700));
  Line1.add(2, Track(2220, 4320, 4980));
  Line1.add(3, Track(2220, 4320, 5460));
  Label2.add(0, Text(8400, 540, 375, 195, "10", forms::Alignment::Right));
  Label2.add(1, Text(8400, 2580, 375, 195, "10", forms::Alignment::Right));
  Label2.add(2, Text(4440, 4860, 375, 195, "10", forms::Alignment::Right));
  Label2.add(3, Text(4440, 5340, 375, 195, "10", forms::Alignment::Right));

  // Image2 keeps the two knob pictures out of sight; the visible knobs take their pictures from
  // here.
  Image2.add(kPressedKnob, {.left = 1020,
                            .top = 4200,
                            .width = 480,
                            .height = 480,
                            .picture = frame::KnobDisc(forms::kRed),
                            .visible = false});
  Image2.add(kNormalKnob, {.left = 420,
                           .top = 4200,
                           .width = 480,
                           .height = 480,
                           .picture = frame::KnobDisc(forms::kBlue),
                           .visible = false});
  const forms::Picture hand = frame::HandCursor();
  // Knob edges at start: 6615 gives frequency 1 of 11.9, 7095 frequency 2 of 21.6, and 2340 both
  // the count 7 and the delay 125, the start values that Form_Activate sets.
  const double knobPlaces[4][2] = {{6615, 420}, {7095, 2460}, {2340, 4740}, {2340, 5220}};
  // Indices 0 and 1 are the frequency knobs and 2 and 3 the count and delay knobs; the mouse
  // handlers rely on this order.
  for (std::int16_t i = 0; i < 4; ++i) {
    Image1.add(i, {.left = knobPlaces[i][0],
                   .top = knobPlaces[i][1],
                   .width = 480,
                   .height = 480,
                   .picture = Image2(kNormalKnob).picture(),
                   .mousePointer = forms::MousePointer::Custom,
                   .mouseIcon = hand});
  }

  onActivate = [this] { Form_Activate(); };
  Picture2.onPaint = [this] { TraceBox_Paint(Picture2); };
  Picture3.onPaint = [this] { TraceBox_Paint(Picture3); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Label3.onClick = [this] { Label3_Click(); };
  Label3.onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Label3_MouseMove(); };
  Label4.onClick = [this] { Label4_Click(); };
  Label4.onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Label4_MouseMove(); };
  // Only the x coordinate is passed on, as the knobs move only sideways.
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
  // Load is only the placement from the command line, which the frame does.
  frame_.Install();
}

// Drawn in the box's twips across its full width at half height; the trace heights from TraceY use
// the same units.
void frmMain::DrawMiddleLine(forms::PictureBox& box) {
  const double w = box.widthTwips();
  const double h = box.heightTwips();
  box.line(0, h / 2, w, h / 2);
}

// The desktop may expose the window once more after it has been activated, which
// would wipe the middle lines drawn at start: until the first drawing a trace box
// draws its middle line again when it is exposed. Later exposures lose what the
// box shows, as the boxes keep no drawing.
void frmMain::TraceBox_Paint(forms::PictureBox& box) {
  if (middleLinesAtStart_) DrawMiddleLine(box);
}

void frmMain::Form_Activate() {
  // Set before the lines are drawn so that an exposure arriving afterwards draws them again.
  middleLinesAtStart_ = true;
  DrawMiddleLine(Picture2);
  DrawMiddleLine(Picture3);
  // The start values and their captions are written on each activation.
  Frequenz1 = kStartFrequency1;
  Frequenz2 = kStartFrequency2;
  AnzahlSchwingungen = kStartCount;
  Verzoegerungswert = kStartDelay;
  Label2(0).setCaption(forms::NumberText(Frequenz1));
  Label2(1).setCaption(forms::NumberText(Frequenz2));
  Label2(2).setCaption(forms::NumberText(AnzahlSchwingungen));
  Label2(3).setCaption(forms::NumberText(Verzoegerungswert));
}

void frmMain::Form_MouseMove() {
  Label3.setForeColor(kWhite);
  Label4.setForeColor(kWhite);
  for (forms::Image& knob : Image1) ShowKnobPicture(knob, kNormalKnob);
}

void frmMain::Label3_MouseMove() {
  Label3.setForeColor(forms::kRed);
}

void frmMain::Label4_MouseMove() {
  Label4.setForeColor(forms::kRed);
}

void frmMain::Label3_Click() {
  // A click while a figure is drawn would start a second drawing inside the first.
  if (drawing_) return;
  // Once a drawing starts, an exposure no longer redraws the middle lines.
  middleLinesAtStart_ = false;
  // Only the frequency knobs are locked; the count and delay knobs stay free, and a new delay
  // takes effect at the next step, while a new count waits for the next drawing.
  Image1(0).setEnabled(false);
  Image1(1).setEnabled(false);
  // Empty pictures wipe what the three boxes showed before.
  Picture1.setPicture(forms::Picture());
  Picture2.setPicture(forms::Picture());
  Picture3.setPicture(forms::Picture());
  FigurZeichnen();
}

void frmMain::Label4_Click() {
  StoppFlag = true;
  // Stopping unlocks the frequency knobs at once; FigurZeichnen unlocks them again when it leaves
  // its loop.
  Image1(0).setEnabled(true);
  Image1(1).setEnabled(true);
}

void frmMain::FigurZeichnen() {
  // StoppFlag is cleared first so that a stop given to an earlier drawing does not end this one.
  StoppFlag = false;
  drawing_ = true;
  // The run takes the values once, so frequency and count changes made during the drawing apply
  // only to the next one; the trace boxes' sizes set where the traces wrap and how high they
  // swing.
  FigureRun run(Frequenz1, Frequenz2, AnzahlSchwingungen, Picture2.widthTwips(),
                Picture2.heightTwips(), Picture3.heightTwips());
  Picture1.pset(kFigureStartX, kFigureStartY);
  // Each step is due its delay after the last one; the events run while the drawing
  // sleeps until then (a knob's new delay counts from the next step).
  double due = forms::elapsed();
  while (run.Pending()) {
    // due moves on by one delay per step but never from more than 0.05 s in the past: with delay
    // 125 (6.25 ms), a drawing held up for a second draws about 8 steps in a burst and then keeps
    // its pace again.
    due = std::max(due, forms::elapsed() - kLongestCatchUp) + StepDelay(Verzoegerungswert);
    // StoppFlag is handed to the wait and tested again after it, so a stop breaks off before the
    // next step is drawn.
    forms::waitFor(due - forms::elapsed(), [this] { return StoppFlag; });
    if (StoppFlag) break;
    const Step s = run.Next();
    // On a wrap both trace boxes are wiped and get their middle line back before the step's
    // segments start again from the left.
    if (s.wrapped) {
      for (forms::PictureBox* box : {&Picture2, &Picture3}) {
        box->setPicture(forms::Picture());
        DrawMiddleLine(*box);
        box->pset(0, box->heightTwips() / 2);
      }
    }
    // The figure goes on from the pen's current point, which the pset above puts at the start
    // point.
    Picture1.lineTo(Picture1.currentX() + s.figure.dx, Picture1.currentY() + s.figure.dy,
                    Grey(s.grey));
    // Trace segments run 10 twips from p, in the box's twips.
    Picture2.line(s.p, s.trace1From, s.p + kTraceStep, s.trace1To);
    Picture3.line(s.p, s.trace2From, s.p + kTraceStep, s.trace2To);
    ++stepsDrawn;
  }
  // The drawing flag is cleared before the knobs unlock, so a new click on Dessiner is accepted
  // again.
  drawing_ = false;
  Image1(0).setEnabled(true);
  Image1(1).setEnabled(true);
}

void frmMain::ShowKnobPicture(forms::Image& knob, std::int16_t which) {
  frame::ShowKnob(knob, Image2(which).picture());
}

void frmMain::Image1_MouseDown(std::int16_t index, std::int16_t button, float x) {
  // PressKnob keeps the grab point in KnobGrabX, which the following moves use.
  frame::PressKnob(Image1(index), Image2(kPressedKnob).picture(), button, x, KnobGrabX);
}

void frmMain::Image1_MouseMove(std::int16_t index, std::int16_t button, float x) {
  forms::Image& knob = Image1(index);
  // Any move over a knob, even with no button held, shows the pressed picture; Form_MouseMove puts
  // the rest picture back.
  ShowKnobPicture(knob, kPressedKnob);
  // Knobs 0 and 1 run on the frequency track from 6060 to 7980, knobs 2 and 3 on the lower one
  // from 2100 to 4020.
  const bool frequency = index < 2;
  const float lo = frequency ? kFrequencyKnobMin : kLowerKnobMin;
  const float hi = frequency ? kFrequencyKnobMax : kLowerKnobMax;
  // button is compared as a whole, so leftHeld is true only when the left button alone is held.
  const bool leftHeld = button == forms::kLeftButton;
  // KnobLastX is shared by all four knobs.
  frame::MoveKnobLeft(
      knob, [&](float left) { return KnobMove(left, KnobGrabX, KnobLastX, x, leftHeld, lo, hi); });
}

void frmMain::Image1_MouseUp(std::int16_t index) {
  forms::Image& knob = Image1(index);
  knob.setPicture(Image2(kNormalKnob).picture());
  knob.refresh();
  const auto left = static_cast<float>(knob.left());
  // The value comes from the edge where the knob was let go: a first frequency knob released at
  // 6615 sets 11.9. Index 3 falls to the default case, the delay.
  switch (index) {
    case 0:
      Frequenz1 = Frequency1FromKnobLeft(left);
      Label2(0).setCaption(forms::NumberText(Frequenz1));
      break;
    case 1:
      Frequenz2 = Frequency2FromKnobLeft(left);
      Label2(1).setCaption(forms::NumberText(Frequenz2));
      break;
    case 2:
      AnzahlSchwingungen = CountFromKnobLeft(left);
      Label2(2).setCaption(forms::NumberText(AnzahlSchwingungen));
      break;
    default:
      Verzoegerungswert = DelayFromKnobLeft(left);
      Label2(3).setCaption(forms::NumberText(Verzoegerungswert));
      break;
  }
}

}  // namespace harmonograph
