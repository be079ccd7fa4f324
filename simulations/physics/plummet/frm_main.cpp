/*
 * Builds and runs the main form of a falling-ball comparison: the constructor lays out the
 * controls, fills the control arrays and wires each event to a handler, and the handlers feed a
 * FreeFall object. The body list and the gravity box set the body's gravity, the knob sets the
 * drop height, and the start label reads both, draws the plot axes and begins the fall. After
 * that, each timer tick hands the form to FreeFall::Tick as a FallView, which calls back to write
 * fall times, move the balls, draw curve segments and report the end. The gravity box keeps a
 * shadow copy in gravityBox_, and the key, change and focus handlers keep it in step with the
 * visible text.
 */
#include "simulations/physics/plummet/frm_main.h"

#include <initializer_list>

#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/clock.h"
#include "platform/forms/conversions.h"

namespace plummet {
namespace {

using forms::kBlack;
using forms::kWhite;

// Transparent caption over a tube. It is as wide as the tube, so the centred text sits over the
// tube's middle.
forms::Label::Props TubeText(double left, double top) {
  return {.left = left,
          .top = top,
          .width = 975,
          .height = 255,
          .alignment = forms::Alignment::Center,
          .backStyle = forms::BackStyle::Transparent,
          .foreColor = kWhite};
}

// Opaque black caption with white text, left-aligned unless told otherwise. The plot and field
// labels in Label5 are built from it.
forms::Label::Props Caption(double left, double top, double width, double height,
                            const std::string& caption,
                            forms::Alignment alignment = forms::Alignment::Left) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .alignment = alignment,
          .backStyle = forms::BackStyle::Opaque,
          .backColor = kBlack,
          .foreColor = kWhite};
}

// White line with a default width of 1; the thicker line at the knob's height passes 2.
forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2, std::int16_t width = 1) {
  return {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .borderColor = kWhite, .borderWidth = width};
}

// Outline of a tube. Both tubes share top and size and differ only by left edge.
forms::Shape::Props Tube(double left) {
  return {.left = left, .top = 420, .width = 975, .height = 3975, .borderColor = kWhite};
}

// Filled circle for a ball, placed at kStartTop so both balls begin level. The knob and PlaceBall
// change its top later.
forms::Shape::Props BallShape(double left, forms::Colour colour) {
  return {.left = left,
          .top = kStartTop,
          .width = 615,
          .height = 555,
          .shape = forms::ShapeKind::Circle,
          .borderColor = kWhite,
          .fillColor = colour,
          .fillStyle = forms::FillStyle::Solid};
}

// The plots and their label boxes keep their drawing when uncovered.
forms::PictureBox::Props Plot(double left, double top, double width, double height) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .autoRedraw = true,
          .borderStyle = forms::BorderStyle::None,
          .backColor = kBlack,
          .foreColor = kWhite};
}

}  // namespace

// Member initialisers run in the header's declaration order. fall_ reads time only through the
// lambda given to it here.
frmMain::frmMain()
    : forms::Form(frame::MainFormProps(8505, 5775, "Form1")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 0, "Chute d'un corps")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4800, 8400, 4800)),
      Shape1(*this, "Shape1", Tube(900)),
      Shape2(*this, "Shape2", Tube(2220)),
      Label1(*this, "Label1", TubeText(900, 480)),
      Label3(*this, "Label3", TubeText(2220, 480)),
      Label2(*this, "Label2", TubeText(900, 4140)),
      Label4(*this, "Label4", TubeText(2220, 4140)),
      Image1(*this, "Image1",
             {.left = kKnobMaxLeft,
              .top = 5160,
              .width = 480,
              .height = 480,
              .mousePointer = forms::MousePointer::Custom,
              .mouseIcon = frame::HandCursor()}),
      Label6(*this, "Label6",
             {.left = 2700,
              .top = -60,
              .width = 3615,
              .height = 315,
              .backStyle = forms::BackStyle::Transparent,
              .foreColor = kWhite,
              .font = {.bold = true, .italic = true, .underline = true},
              .visible = false}),
      Command1(*this, "Command1", frame::LinkLabelProps(7680, 4860, "Démarrer")),
      Command2(*this, "Command2", frame::LinkLabelProps(7800, 5160, "Arrêter")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7800, 5460)),
      Picture1(*this, "Picture1", Plot(4155, 480, 3615, 1560)),
      Picture2(*this, "Picture2", Plot(4155, 2700, 3615, 1560)),
      Combo1(*this, "Combo1", {.left = 240, .top = 5220, .width = 2415, .height = 315}),
      Text1(*this, "Text1",
            {.left = 6780,
             .top = 5280,
             .width = 615,
             .height = 315,
             .maxLength = 5,
             .enabled = false}),
      Timer1(*this, "Timer1", {.interval = 100}),
      fall_([] { return forms::elapsed(); }) {
  // Index 0 is the Earth's blue ball in the left tube and index 1 is the body's red ball in the
  // right one. PlaceBall relies on these indices.
  Shape3.add(0, BallShape(1080, kEarthBlue));
  Shape3.add(1, BallShape(2400, kBodyRed));
  Line1.add(0, WhiteLine(4140, 300, 4140, 2040));
  Line1.add(3, WhiteLine(7800, 2040, 4140, 2040));
  Line1.add(1, WhiteLine(4140, 2520, 4140, 4260));
  Line1.add(2, WhiteLine(7800, 4260, 4140, 4260));
  Line1.add(4, WhiteLine(2940, 5400, 4320, 5400, 2));
  const auto right = forms::Alignment::Right;
  Label5.add(0, Caption(3360, 180, 675, 195, "Z [m]", right));
  Label5.add(1, Caption(3360, 2400, 675, 195, "v [m/s]", right));
  Label5.add(2, Caption(7800, 2100, 615, 195, "t [s]"));
  Label5.add(3, Caption(7800, 4320, 615, 195, "t [s]"));
  Label5.add(4, Caption(4320, 240, 3135, 195, "Hauteur de la sphère à l'instant t"));
  Label5.add(5, Caption(4320, 2460, 3375, 195, "Vitesse de la sphère à l'instant t"));
  Label5.add(6, Caption(60, 3780, 795, 555, "Durée de la chute en secondes:", right));
  Label5.add(7, Caption(240, 4920, 2295, 195, "Corps célestes:"));
  Label5.add(8, Caption(4680, 5340, 2235, 315, "Accélération de la pesanteur:"));
  // Label5(9) prompts for a custom value and is shown only while the custom entry is selected.
  Label5.add(9, Caption(4680, 4920, 1755, 375, "Veuillez indiquer la valeur pour "));
  Label5(9).setVisible(false);
  Label5.add(10, Caption(2460, 4920, 1755, 195, "Hauteur de la chute (m):"));
  // Label5(11) holds the drop height in metres. The knob writes it and Command1_Click reads it
  // back, so it must stay a plain number.
  Label5.add(11, Caption(4200, 4920, 375, 195, "100"));
  // Hidden knob pictures: 0 is red for the hovered or pressed knob and 1 is blue for rest. Image1
  // is given one of them at a time.
  Image2.add(0, {.left = 120,
                 .top = 420,
                 .width = 480,
                 .height = 480,
                 .picture = frame::RimmedKnobDisc(kBodyRed),
                 .visible = false});
  Image2.add(1, {.left = 120,
                 .top = 720,
                 .width = 480,
                 .height = 480,
                 .picture = frame::RimmedKnobDisc(kEarthBlue),
                 .visible = false});
  Image1.setPicture(Image2(1).picture());
  // Axis boxes of the height plot (Picture3) and the speed plot (Picture4). Index 1 holds the
  // value numbers left of the plot and index 0 the time strip below it.
  Picture3.add(1, Plot(3645, 360, 495, 1695));
  Picture3.add(0, Plot(4155, 2055, 3615, 315));
  Picture4.add(1, Plot(3585, 2580, 555, 1695));
  Picture4.add(0, Plot(4155, 4275, 3615, 315));
  Command2.setEnabled(false);
  // The arrays are filled after the single controls were made: bring what lies
  // above the balls and the track back to the front, in the form's order.
  using Stack = std::initializer_list<forms::Control*>;
  for (forms::Control* c : Stack{&Label1, &Label3, &Label2, &Label4}) c->zOrder(0);
  for (std::int16_t i : {0, 3, 1, 2, 4}) Line1(i).zOrder(0);
  for (std::int16_t i = 0; i <= 11; ++i) Label5(i).zOrder(0);
  for (forms::Control* c : Stack{&Image1, &Label6, &Command1, &Command2, &lblClose}) c->zOrder(0);

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](auto...) { Form_MouseMove(); };
  Combo1.onClick = [this] { Combo1_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  // Hovering a link label turns it red; Form_MouseMove turns both back to white.
  Command1.onMouseMove = [this](auto...) { Command1.setForeColor(forms::kRed); };
  Command2.onMouseMove = [this](auto...) { Command2.setForeColor(forms::kRed); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  // The knob handlers keep only the button and the x position, narrowed to float. Shift and y are
  // dropped.
  Image1.onMouseDown = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseDown(button, static_cast<float>(x));
  };
  Image1.onMouseMove = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseMove(button, static_cast<float>(x));
  };
  Image1.onMouseUp = [this](auto...) { Image1_MouseUp(); };
  // KeyPress filters each key against kGravityRules, Change can undo an edit, KeyUp puts the
  // shadow copy back into the box, and LostFocus commits the value.
  Text1.onKeyPress = [this](std::int16_t& key) { Text1_KeyPress(key); };
  Text1.onChange = [this] { Text1_Change(); };
  Text1.onKeyUp = [this](std::int16_t&, std::int16_t) { Text1_KeyUp(); };
  Text1.onLostFocus = [this] { Text1_LostFocus(); };
  // Installed after the form's own handlers. The tests show Esc and the close label ending the
  // program through it.
  frame_.Install();
}

// Entry 0 is the custom-value entry and entries 1 to kBodyCount are the bodies, so list indices
// match the numbers Choose and Gravity take. Selecting entry 1 runs Combo1_Click, which puts the
// first body's gravity into the box (the tests see "3,71").
void frmMain::Form_Load() {
  // The left tube always shows the Earth; only the right tube's heading follows the list.
  Label1.setCaption(BodyAt(kEarthEntry).name);
  Label2.setCaption("");
  Label3.setCaption("");
  Label4.setCaption("");
  Combo1.addItem(kCustomEntryText);
  for (std::int16_t entry = 1; entry <= kBodyCount; ++entry) Combo1.addItem(BodyAt(entry).name);
  Combo1.setListIndex(1);
}

// Moving over the bare form undoes the hover feedback: both link labels turn white and the knob
// shows its blue rest picture.
void frmMain::Form_MouseMove() {
  Command1.setForeColor(kWhite);
  Command2.setForeColor(kWhite);
  ShowKnob(1);
}

void frmMain::Combo1_Click() {
  const std::int16_t k = Combo1.listIndex();
  fall_.Choose(k);
  // The custom entry empties both the box and its shadow copy. Command1_Click later turns an empty
  // box into "1".
  if (k == kCustomEntry) {
    gravityBox_.savedText.clear();
    Text1.setEnabled(true);
    Text1.setText("");
    Label5(9).setVisible(true);
  } else {
    Text1.setEnabled(false);
    // Both the shadow and the box get the same formatted value. Under the French test locale this
    // reads "3,71".
    const std::string value = forms::NumberText(fall_.Gravity(k));
    SetGravityTexts(value, value);
    Label5(9).setVisible(false);
  }
  // Only the curves are cleared; the axis boxes keep their numbers until the next start.
  Picture1.cls();
  Picture2.cls();
}

// PrepareFallPlots reads SpeedAxisMax and TimeAxisLength, so it runs after SetUp and before Begin.
void frmMain::Command1_Click() {
  Combo1.setEnabled(false);
  Image1.setEnabled(false);
  Command2.setEnabled(true);
  // A caption that is not a number, or does not fit in int16, leaves the optional empty, and SetUp
  // then falls back to kMaxDropHeight.
  const auto height = forms::TryRoundToInt16(forms::ReadPlainNumber(Label5(11).caption()));
  const std::int16_t k = Combo1.listIndex();
  // The tests show BodyHeading shortening or padding the name, for example "Valeurs p." for the
  // custom entry and "Lune " for the Moon.
  Label3.setCaption(BodyHeading(Combo1.text(), k));
  Label3.refresh();
  // The custom value is checked whatever the body; a box that reads no number
  // (two separators) is taken as empty.
  float custom = kFallbackGravity;
  if (!Text1.text().empty()) custom = static_cast<float>(GravityFromText(Text1.text()).value_or(0));
  // Zero, unreadable and empty values all end here: fall_ gets kFallbackGravity and both texts
  // become "1".
  if (custom == 0 || Text1.text().empty()) {
    custom = kFallbackGravity;
    SetGravityTexts("1", "1");
  }
  fall_.SetCustomGravity(custom);
  Text1.refresh();
  fall_.SetUp(height.value_or(kMaxDropHeight));
  PrepareFallPlots();
  fall_.Begin();
}

// Stops the fall where it is. The balls keep their places until the next start.
void frmMain::Command2_Click() {
  fall_.Stop();
  Combo1.setEnabled(true);
  Image1.setEnabled(true);
  Command2.setEnabled(false);
}

// Each tick hands the form to fall_ as its FallView, and the drawing during a fall comes back
// through the callbacks at the end of this file.
void frmMain::Timer1_Timer() {
  fall_.Tick(*this);
}

// Picture1's size is used for both plots, which are built the same size, 3615 by 1560.
void frmMain::PrepareFallPlots() {
  for (forms::PictureBox* box : {&Picture3(0), &Picture3(1), &Picture4(0), &Picture4(1)})
    box->cls();
  Picture1.cls();
  Picture2.cls();
  const double w = Picture1.width();
  const double h = Picture1.height();
  fall_.ResetCurves(w, h);

  for (std::int32_t i = 1; i <= kAxisLabelCount; ++i) {
    const std::string heightText = HeightLabelText(i);
    const std::string speedText = SpeedLabelText(i, fall_.SpeedAxisMax());
    for (auto [box, text] :
         {std::pair{&Picture3(1), heightText}, std::pair{&Picture4(1), speedText}}) {
      // Numbers are right-aligned against the axis with kAxisLabelGap to spare, and a trailing
      // dash points at the axis.
      box->setCurrentX(box->width() - kAxisLabelGap - box->textWidth(text));
      // AxisLabelTop places row i from the box height, the plot height h and the height of the
      // sample text "20".
      box->setCurrentY(AxisLabelTop(box->height(), i, h, box->textHeight("20")));
      box->print(text + "-");
    }
  }

  const float t = fall_.TimeAxisLength();
  for (const TimeMark& mark : TimeMarks(t)) {
    for (forms::PictureBox* strip : {&Picture3(0), &Picture4(0)}) {
      // A mark's x scales its time to the strip width. For example, a 2 s mark on a 4.515 s axis
      // in a 3615-wide strip lands at 2 × 3615 / 4.515 ≈ 1601.
      const double x = mark.value * strip->width() / t;
      strip->setCurrentX(x);
      strip->setCurrentY(0);
      // An apostrophe printed at the top serves as the tick.
      strip->print("'");
      // The number is centred under the tick, using the width of the text SignPlaceText gives for
      // the mark's counter.
      strip->setCurrentX(x - strip->textWidth(forms::SignPlaceText(mark.counter)) / 2);
      strip->setCurrentY(kTimeNumberTop);
      strip->printNumber(static_cast<double>(mark.value));
    }
  }
}

void frmMain::ShowKnob(std::int16_t picture) {
  frame::ShowKnob(Image1, Image2(picture).picture());
}

// Records in knob_.grabX where the press landed; MoveKnob receives it on later moves.
void frmMain::Image1_MouseDown(std::int16_t button, float x) {
  frame::PressKnob(Image1, Image2(0).picture(), button, x, knob_.grabX);
}

// The knob turns red whenever the pointer is over it. The height caption is updated on each move,
// but the balls move only while the left button is held. Both balls go to the same top, for
// example 720 at 100 m and 3393 at 1 m in the tests.
void frmMain::Image1_MouseMove(std::int16_t button, float x) {
  ShowKnob(0);
  const bool leftHeld = button == forms::kLeftButton;
  const float moved =
      frame::MoveKnobLeft(Image1, [&](float left) { return MoveKnob(left, x, leftHeld, knob_); });
  const std::int16_t height = DropHeightForKnob(moved);
  Label5(11).setCaption(forms::NumberText(height));
  if (!leftHeld) return;
  Shape3(0).setTop(KnobBallTop(height));
  Shape3(1).setTop(KnobBallTop(height));
}

void frmMain::Image1_MouseUp() {
  frame::ReleaseKnob(Image1, Image2(1).picture());
}

void frmMain::SetGravityTexts(const std::string& shadow, const std::string& box) {
  gravityBox_.savedText = shadow;
  Text1.setText(box);
}

// EntryKeyPress may change keyAscii and update the shadow copy. Enter commits the text, passes any
// value to fall_, is swallowed by setting keyAscii to 0, and starts a fall; Command1_Click then
// reads the box again.
void frmMain::Text1_KeyPress(std::int16_t& keyAscii) {
  frame::EntryKeyPress(gravityBox_, kGravityRules, Text1.text(), Text1.selStart(),
                       Text1.selLength(), keyAscii);
  if (keyAscii != forms::kKeyReturn) return;
  const GravityCommit commit = CommitGravityText({gravityBox_.savedText, Text1.text()});
  SetGravityTexts(commit.texts.shadow, commit.texts.box);
  if (commit.value) fall_.SetCustomGravity(*commit.value);
  keyAscii = 0;
  Command1_Click();
}

// When EntryChange returns a restore, the box gets the restore's text back and the caret goes to
// the position it gives.
void frmMain::Text1_Change() {
  if (const auto restore = frame::EntryChange(gravityBox_, kGravityRules, Text1.text())) {
    Text1.setText(restore->text);
    Text1.setSelStart(restore->caret);
  }
}

// Whatever a key did, the box ends up showing gravityBox_.savedText.
void frmMain::Text1_KeyUp() {
  Text1.setText(gravityBox_.savedText);
}

// Leaving the box commits it like Enter but starts no fall. A failed commit, such as "1,2,3", sets
// both texts to "1" and leaves fall_'s gravity unchanged.
void frmMain::Text1_LostFocus() {
  const GravityCommit commit = CommitGravityText({gravityBox_.savedText, Text1.text()});
  if (commit.failed) {
    SetGravityTexts("1", "1");
    return;
  }
  SetGravityTexts(commit.texts.shadow, commit.texts.box);
  if (commit.value) fall_.SetCustomGravity(*commit.value);
}

// The Earth's fall time goes under the left tube and the body's under the right.
void frmMain::ShowFallTime(Ball ball, const std::string& text) {
  (ball == Ball::Earth ? Label2 : Label4).setCaption(text);
}

void frmMain::PlaceBall(Ball ball, float top) {
  Shape3(ball == Ball::Earth ? 0 : 1).setTop(top);
}

// Both balls share each plot, and each curve is drawn in its ball's colour.
void frmMain::DrawHeightSegment(Ball ball, const CurveSegment& c) {
  Picture1.line(c.prevX, c.prevY, c.curX, c.curY, ball == Ball::Earth ? kEarthBlue : kBodyRed);
}

void frmMain::DrawSpeedSegment(Ball ball, const CurveSegment& c) {
  Picture2.line(c.prevX, c.prevY, c.curX, c.curY, ball == Ball::Earth ? kEarthBlue : kBodyRed);
}

// Leaves the controls in the same state as Command2_Click, but does not call fall_.Stop.
void frmMain::FallEnded() {
  Combo1.setEnabled(true);
  Image1.setEnabled(true);
  Command2.setEnabled(false);
}

}  // namespace plummet
