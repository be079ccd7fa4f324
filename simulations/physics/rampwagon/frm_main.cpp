/*
 * Builds and runs the main form of an inclined-ramp simulation: a wagon of four lines and two
 * wheel shapes sits on a ramp drawn in Picture1, and a knob sets the ramp angle. setzewinkel
 * places the ramp, platform and wagon from SceneFor for RampAngle and a position along the ramp.
 * The knob calls it with kTopPosition and the timer with each run position. A start sets run_
 * going and the timer to kTickInterval; each tick draws new distance and speed segments in
 * Picture2 and Picture3 and moves the wagon until a tick reports the end. The shared flags
 * IsRunning and IsDrawingScene keep ticks out during redraws and keep the ramp fixed during a run.
 */
#include "simulations/physics/rampwagon/frm_main.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/axes.h"
#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/clock.h"
#include "platform/forms/conversions.h"

namespace rampwagon {

namespace {

using forms::kBlack;
using forms::kRed;
using forms::kWhite;

// The knob's top is fixed; only its left edge moves.
constexpr double kKnobTop = 5160;
// The timer is made with interval 0 and set back to 0 to stop, so this is the only period it ticks
// at.
constexpr std::int32_t kTickInterval = 100;  // ms

forms::Label::Props Caption(double left, double top, double width, const std::string& text) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = 255,
          .caption = text,
          .backStyle = forms::BackStyle::Transparent,
          .backColor = kBlack,
          .foreColor = kWhite};
}

// Value readouts start as "---" and grow with their text. A knob press sets them back to "---".
forms::Label::Props Value(double top) {
  return {.left = 2280,
          .top = top,
          .caption = "---",
          .autoSize = true,
          .backStyle = forms::BackStyle::Transparent,
          .backColor = kBlack,
          .foreColor = kWhite,
          .mousePointer = forms::MousePointer::Custom,
          .mouseIcon = frame::HandCursor()};
}

forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2, std::int16_t width = 1) {
  return {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .borderColor = kWhite, .borderWidth = width};
}

// autoRedraw keeps the curves and the axis text drawn in the box.
forms::PictureBox::Props Box(double left, double top, double width, double height) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .autoRedraw = true,
          .borderStyle = forms::BorderStyle::None,
          .backColor = kBlack,
          .foreColor = kWhite};
}

// The scene's ground: black, with a short grey line from the pivot, slightly
// downward and then right to the edge.
forms::Picture Ground() {
  return forms::Picture::draw(210, 176, kBlack, [](forms::Canvas& c) {
    c.line(166, 166, 176, 168, forms::kGrey);
    c.line(176, 168, 209, 168, forms::kGrey);
  });
}

// The credit label stays hidden until Form_KeyPress shows it.
forms::Label::Props CreditProps() {
  forms::Label::Props p = Caption(2340, 60, 3615, "Rampwagon, écrit par son auteur");
  p.backStyle = forms::BackStyle::Opaque;
  p.font.bold = true;
  p.font.italic = true;
  p.font.underline = true;
  p.visible = false;
  return p;
}

// The stop label stays disabled until a start enables it.
forms::Label::Props StopProps() {
  forms::Label::Props p = frame::LinkLabelProps(6900, 4980, "Arrêter");
  p.enabled = false;
  return p;
}

// Scene points are doubles, while line ends take floats.
void SetLine(forms::Line& line, const Point& from, const Point& to) {
  line.setEnds(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
               static_cast<float>(to.y));
}

}  // namespace

frmMain::frmMain()
    : forms::Form(frame::MainFormProps(9105, 5775, "Form1")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 0, "Plan incliné")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4800, 8880, 4800)),
      Label1(*this, "Label1", Value(3600)),
      Label3(*this, "Label3", Value(3960)),
      Label4(*this, "Label4", Value(4320)),
      command1(*this, "command1", frame::LinkLabelProps(8100, 4980, "Démarrer")),
      command2(*this, "command2", StopProps()),
      Line1Track(*this, "Line1", 4, WhiteLine(1200, 5400, 2580, 5400, 2)),
      Image1(*this, "Image1",
             {.left = kKnobStartLeft,
              .top = kKnobTop,
              .width = 480,
              .height = 480,
              .mousePointer = forms::MousePointer::Custom,
              .mouseIcon = frame::HandCursor()}),
      Label6(*this, "Label6", CreditProps()),
      lblClose(*this, "lblClose", frame::CloseLabelProps(8220, 5460)),
      Picture1(*this, "Picture1",
               [] {
                 forms::PictureBox::Props p = Box(420, 660, 3135, 2745);
                 p.picture = Ground();
                 return p;
               }()),
      Line2(Picture1, "Line2", WhiteLine(kPivotX, kPivotY, kPivotX, kPivotY)),
      Line3(Picture1, "Line3", {.visible = false}),
      Picture2(*this, "Picture2", Box(4260, 720, 4395, 1515)),
      Picture3(*this, "Picture3", Box(4260, 2760, 4395, 1515)),
      Timer1(*this, "Timer1", {.interval = 0}),
      run_([] { return forms::elapsed(); }) {
  // Label2 takes its indices from this order. Index 3 is the angle readout that Form_Activate and
  // the knob rewrite.
  const struct {
    double left, top, width;
    const char* text;
  } captions[] = {{1020, 3600, 1155, "Durée du trajet:"},
                  {2820, 3600, 735, "secondes"},
                  {180, 5280, 795, "Angle:"},
                  {1620, 4920, 495, "--- °"},
                  {8820, 4260, 135, "t"},
                  {8820, 2220, 135, "t"},
                  {3960, 360, 255, "s(t)"},
                  {3960, 2400, 255, "v(t)"},
                  {4320, 525, 3375, "Distance parcourue à l'instant t:"},
                  {4320, 2565, 3375, "Vitesse du wagon à l'instant t:"},
                  {840, 3960, 1335, "Force d'attraction:"},
                  {2820, 3960, 735, "Newton"},
                  {2820, 4320, 735, "m / s²"},
                  {1200, 4320, 975, "Accélération:"}};
  std::int16_t k = 0;
  for (const auto& c : captions) Label2.add(k++, Caption(c.left, c.top, c.width, c.text));

  Line5.add(0, WhiteLine(4245, 720, 4245, 2220));
  Line5.add(1, WhiteLine(4245, 2760, 4245, 4260));
  Line5.add(2, WhiteLine(4245, 4275, 8640, 4275));
  Line5.add(3, WhiteLine(4245, 2235, 8640, 2235));

  // Hidden knob pictures: 0 is red for hover and press, 1 is blue for rest.
  Image2.add(0, {.left = 180,
                 .top = 3780,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(kRed),
                 .visible = false});
  Image2.add(1, {.left = 180,
                 .top = 4080,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(forms::kBlue),
                 .visible = false});
  Image1.setPicture(Image2(1).picture());

  // The scene: platform, wagon body and wheels, placed by setzewinkel.
  Line4.add(1, {.borderColor = forms::kGrey});
  // The four wagon-body lines stay zero-length until setzewinkel places them.
  for (std::int16_t i = 0; i < 4; ++i) Line1.add(i, WhiteLine(0, 0, 0, 0));
  for (std::int16_t i = 0; i < 2; ++i) {
    Shape1.add(i, {.width = 375,
                   .height = 315,
                   .shape = forms::ShapeKind::Circle,
                   .borderColor = kRed,
                   .fillColor = kRed,
                   .fillStyle = forms::FillStyle::Solid});
  }

  // Picture4 holds the time strips: 1 under the distance plot and 0 under the speed plot. Picture5
  // holds the value numbers: 0 for distance and 1 for speed, matching WriteAxes' order of
  // kPlotMetres and kPlotSpeed.
  Picture4.add(1, Box(4260, 2250, 4575, 315));
  Picture4.add(0, Box(4260, 4290, 4575, 375));
  Picture5.add(0, Box(3750, 540, 495, 1695));
  Picture5.add(1, Box(3750, 2580, 495, 1695));

  onActivate = [this] { Form_Activate(); };
  onMouseMove = [this](auto...) { Form_MouseMove(); };
  onKeyPress = [this](std::int16_t& keyAscii) { Form_KeyPress(keyAscii); };
  command1.onClick = [this] { command1_Click(); };
  command2.onClick = [this] { command2_Click(); };
  command1.onMouseMove = [this](auto...) { command_MouseMove(command1); };
  command2.onMouseMove = [this](auto...) { command_MouseMove(command2); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Image1.onMouseDown = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseDown(button, static_cast<float>(x));
  };
  Image1.onMouseMove = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseMove(button, static_cast<float>(x));
  };
  Image1.onMouseUp = [this](auto...) { Image1_MouseUp(); };
  // Placement on load, the close label and Esc are the frame's.
  frame_.Install();
}

// On each activation, resets the angle to 20°, sets Picture1's height, puts the wagon at the top
// of the ramp and prints the axes again. The readout text matches the new angle.
void frmMain::Form_Activate() {
  RampAngle = 20;
  Picture1.setHeight(2750);
  setzewinkel(kTopPosition);
  Image1.setEnabled(true);
  Label2(3).setCaption("20 °");
  WriteAxes();
}

void frmMain::WriteAxes() {
  // Time axes: a tick "I" whose upper part the box cuts off, and the seconds under it.
  const double w = Picture2.width();
  for (std::int16_t box : {0, 1}) {
    forms::PictureBox& b = Picture4(box);
    // Ticks fall every 5 s from 0 to 25 s across Picture2's width. With w = 4395, the 10 s tick
    // lands at 10 × 4395 / 25 = 1758.
    for (int i = 0; i <= 25; i += 5) frame::PrintTimeTick(b, i * w / 25, i);
  }
  // Value axes: five numbers ending in a dash toward the axis, the top one level with
  // the plot's top edge.
  const double h2 = Picture2.height();
  const double top[2] = {kPlotMetres, kPlotSpeed};
  for (std::int16_t box : {0, 1}) {
    forms::PictureBox& b = Picture5(box);
    const double wb = b.width();
    const double hb = b.height();
    const double h = b.textHeight("20");
    for (int k = 1; k <= 5; ++k) {
      // Each number is a fifth of the plot's top value times k, from one fifth at k = 1 up to the
      // full value at k = 5.
      const std::string number = forms::SignPlaceText(k * (top[box] / 5));
      // Right-aligned 90 short of the box's right edge.
      b.setCurrentX(wb - 90 - b.textWidth(number));
      // With hb = 1695 and h2 = 1515, k = 5 gives y = 180 − h/2. The box starts at 540, so the
      // text's middle sits at 720, Picture2's top edge; Picture5(1) at 2580 meets Picture3's top
      // at 2760 the same way.
      b.setCurrentY((hb - h2 + hb - h / 2) - k * hb / 5);
      b.print(number + "-");
    }
  }
}

// IsDrawingScene keeps Timer1_Timer out while the scene is redrawn, and the knob is disabled
// meanwhile. During a run the ramp and platform stay as they are, only the guide, wagon and wheels
// move, and the knob stays disabled until the run ends.
void frmMain::setzewinkel(std::int16_t Hoehe) {
  IsDrawingScene = true;
  Image1.setEnabled(false);
  const Scene s = SceneFor(RampAngle, Hoehe);
  const Point o{kPivotX, kPivotY};
  if (!IsRunning) {
    SetLine(Line2, o, s.rampEnd);
    SetLine(Line4(1), s.rampEnd, s.platformEnd);
  }
  SetLine(Line3, o, s.guideEnd);
  SetLine(Line1(0), s.a1, s.b1);
  SetLine(Line1(1), s.a1, s.a2);
  SetLine(Line1(2), s.a2, s.b2);
  SetLine(Line1(3), s.b1, s.b2);
  Shape1(0).move(static_cast<float>(s.wheel0.x), static_cast<float>(s.wheel0.y));
  Shape1(1).move(static_cast<float>(s.wheel1.x), static_cast<float>(s.wheel1.y));
  IsDrawingScene = false;
  if (!IsRunning) Image1.setEnabled(true);
}

// The plots are cleared and run_ is started before the timer gets its period, so the first tick
// finds IsRunning set and the last points reset.
void frmMain::command1_Click() {
  Picture2.setPicture(forms::Picture());
  Picture3.setPicture(forms::Picture());
  run_.Start(RampAngle);
  IsRunning = true;
  command2.setEnabled(true);
  // The first segment of each curve starts at x 0, y equal to the box height.
  LastDistancePoint = {0, static_cast<float>(Picture2.height())};
  LastSpeedPoint = {0, static_cast<float>(Picture3.height())};
  // Both readouts get the acceleration for the current angle, with two decimals.
  const std::string k = forms::FormatNumber(Acceleration(RampAngle), "0.00");
  Label3.setCaption(k);
  Label4.setCaption(k);
  Timer1.setInterval(kTickInterval);
}

// Stops the timer before clearing the flag and stopping run_, then gives the knob back.
void frmMain::command2_Click() {
  Timer1.setInterval(0);
  IsRunning = false;
  run_.Stop();
  command2.setEnabled(false);
  Image1.setEnabled(true);
}

void frmMain::Timer1_Timer() {
  // Ticks are ignored while the scene is redrawn or while no run is going.
  if (IsDrawingScene || !IsRunning) return;
  const std::vector<Tick> ticks = run_.Advance();
  // back() needs at least one step from Advance; that step's time goes to the readout.
  const Tick& k = ticks.back();
  Label1.setCaption(forms::FormatNumber(k.t, "0.00"));

  // Each step is joined to the previous point, so a tick that returns several steps still draws an
  // unbroken curve.
  for (const Tick& step : ticks) {
    const PlotPoint d = DistancePoint(step.t, step.s, Picture2.width(), Picture2.height());
    Picture2.line(LastDistancePoint.x, LastDistancePoint.y, d.x, d.y, kRed);
    LastDistancePoint = d;
    const PlotPoint v = SpeedPoint(step.t, step.v, Picture3.width(), Picture3.height());
    Picture3.line(LastSpeedPoint.x, LastSpeedPoint.y, v.x, v.y, kRed);
    LastSpeedPoint = v;
  }

  setzewinkel(k.position);
  // At the end the timer stops, and the time readout shows TimeFor500Metres for the angle instead
  // of the last tick's time.
  if (k.ends) {
    IsRunning = false;
    command2.setEnabled(false);
    Timer1.setInterval(0);
    Label1.setCaption(forms::FormatNumber(TimeFor500Metres(RampAngle), "0.00"));
    Image1.setEnabled(true);
  }
}

void frmMain::ShowKnob(std::int16_t picture) {
  frame::ShowKnob(Image1, Image2(picture).picture());
}

// Only the left button grabs the knob; the grab point is kept in drag_.grabX for later moves.
void frmMain::Image1_MouseDown(std::int16_t button, float x) {
  if (button != forms::kLeftButton) return;
  frame::PressKnob(Image1, Image2(0).picture(), button, x, drag_.grabX);
  Label1.setCaption("---");
  Label3.setCaption("---");
  Label4.setCaption("---");
}

// RampAngle follows the knob on each move. The readout and the scene change only while the left
// button is held, and only when the whole-degree angle differs from the one shown, so a move
// within the same degree redraws nothing.
void frmMain::Image1_MouseMove(std::int16_t button, float x) {
  ShowKnob(0);
  const bool leftHeld = button == forms::kLeftButton;
  frame::MoveKnobLeft(Image1, [&](float left) { return MoveKnob(left, x, leftHeld, drag_); });
  RampAngle = KnobAngle(Image1.left());
  if (!leftHeld) return;
  const auto shown = static_cast<std::int16_t>(forms::ReadPlainNumber(Label2(3).caption()));
  if (shown == RampAngle) return;
  Label2(3).setCaption(forms::NumberText(RampAngle) + " °");
  Label2(3).refresh();
  setzewinkel(kTopPosition);
}

void frmMain::Image1_MouseUp() {
  frame::ReleaseKnob(Image1, Image2(1).picture());
}

void frmMain::Form_MouseMove() {
  ShowKnob(1);
  command1.setForeColor(kWhite);
  command2.setForeColor(kWhite);
}

void frmMain::command_MouseMove(forms::Label& label) {
  label.setForeColor(kRed);
}

// Each key goes to typedKeys_, and its answer shows or hides the credit label.
void frmMain::Form_KeyPress(std::int16_t keyAscii) {
  // Esc has ended the program already (the frame's).
  Label6.setVisible(typedKeys_.Type(keyAscii));
}

}  // namespace rampwagon
