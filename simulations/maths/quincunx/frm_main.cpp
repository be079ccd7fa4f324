/*
 * Builds the quincunx form in code and runs its simulation. The constructor lays out pegs, bin
 * walls, three rows of bars and the controls, then wires each event to a member. A click on
 * Démarrer runs the whole drop inside the click. Each ball steps down the rows, pausing on
 * Timer1's ticks through forms::waitUntil, and lands in a bin. CountBall and Abweichung then
 * redraw the histogram, share and difference bars. Bin counts and the ball count live only in
 * label captions and are read back as numbers, while the speed knob sets Timer1's interval and
 * speedStep on release and Timer2 polls the held count buttons.
 */
#include "simulations/maths/quincunx/frm_main.h"

#include <cmath>
#include <string>

#include "frame/hand_cursor.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/conversions.h"
#include "platform/forms/picture.h"
#include "platform/forms/random.h"

namespace quincunx {
namespace {

using forms::Colour;

// Colours are written as 0xBBGGRR with red in the low byte, so 0x0000FF is red and 0xFF0000 blue.
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kYellow = 0x00FFFF;
constexpr Colour kKnobFace = 0xC0C0C0;
constexpr Colour kButtonFace = 0x404040;
constexpr Colour kButtonFaceLit = 0x808080;

// Props for a white caption on a transparent back at one fixed height of 195, so only position,
// width and alignment vary; used for the plain labels and the bin counts.
forms::Label::Props Text(double left, double top, double width, const std::string& caption,
                         forms::Alignment alignment = forms::Alignment::Left) {
  forms::Label::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = 195;
  p.caption = caption;
  p.alignment = alignment;
  p.backStyle = forms::BackStyle::Transparent;
  p.foreColor = kWhite;
  return p;
}

// Props for a white line from (x1, y1) to (x2, y2); width is the border width, 1 unless given.
forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2, std::int16_t width = 1) {
  forms::Line::Props p;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.borderColor = kWhite;
  p.borderWidth = width;
  return p;
}

// Props for a filled shape whose border and fill share one colour, so it reads as one solid block;
// visible defaults to true.
forms::Shape::Props Solid(forms::ShapeKind kind, double left, double top, double width,
                          double height, Colour colour, bool visible = true) {
  forms::Shape::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.shape = kind;
  p.borderColor = colour;
  p.fillColor = colour;
  p.fillStyle = forms::FillStyle::Solid;
  p.visible = visible;
  return p;
}

// A rectangle kRestHeight tall: the shape each histogram, share and difference bar has before any
// ball counts, and the height a run resets them to.
forms::Shape::Props RestingBar(double left, double top, double width, Colour colour) {
  return Solid(forms::ShapeKind::Rectangle, left, top, width, kRestHeight, colour);
}

// The speed knob, 32 x 32 pixels: a disc with a grip line, lit while in use.
forms::Picture Knob(bool lit) {
  return forms::Picture::draw(
      32, 32, forms::kBlack,
      [lit](forms::Canvas& c) {
        // Lit, the face turns yellow and the grip red; at rest the face is kKnobFace with a dark
        // grip.
        const Colour face = lit ? kYellow : kKnobFace;
        c.setFillStyle(forms::FillStyle::Solid);
        c.setFillColor(face);
        c.circle(15.5, 15.5, 9.5, kWhite);
        // The grip is two one-pixel vertical lines at x 15 and 16, from y 9 to 23, straddling the
        // circle's centre at 15.5.
        c.line(15, 9, 15, 23, lit ? kRed : 0x404040);
        c.line(16, 9, 16, 23, lit ? kRed : 0x404040);
      },
      true);
}

// A ball-count button, 14 x 7 pixels: an arrow up or down on a dark face.
forms::Picture SpinButton(bool up, bool lit) {
  return forms::Picture::draw(14, 7, lit ? kButtonFaceLit : kButtonFace,
                              [up, lit](forms::Canvas& c) {
                                const Colour arrow = lit ? kYellow : kWhite;
                                // Four arrow rows, each one pixel shorter at both ends: row 0
                                // spans x 3 to 11, row 3 spans x 6 to 8. Up puts row 0 at y 5 and
                                // the tip at y 2; down puts row 0 at y 1 and the tip at y 4.
                                for (int row = 0; row < 4; ++row) {
                                  const int y = up ? 5 - row : 1 + row;
                                  c.line(3 + row, y, 11 - row, y, arrow);
                                }
                              });
}

// Image props; hand swaps the pointer for the frame's hand cursor, which the knob and count
// buttons use and the hidden picture store does not.
forms::Image::Props ImageAt(double left, double top, forms::Picture picture, bool visible,
                            bool hand, forms::BorderStyle border = forms::BorderStyle::None) {
  forms::Image::Props p;
  p.left = left;
  p.top = top;
  p.picture = std::move(picture);
  p.borderStyle = border;
  p.visible = visible;
  if (hand) {
    p.mousePointer = forms::MousePointer::Custom;
    p.mouseIcon = frame::HandCursor();
  }
  return p;
}

}  // namespace

// Controls with fixed props are built in the initialiser list; the control arrays are filled in
// the body because their elements come from loops over the board's helpers.
frmMain::frmMain()
    : forms::Form(frame::MainFormProps(7650, 5790, "Quincunx")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(120, 0, "Règle de Quincunx")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4740, 7530, 4740)),
      Line2(*this, "Line2", WhiteLine(240, 4080, 3615, 4080)),
      Line3(*this, "Line3", WhiteLine(4620, 3600, 6660, 3600)),
      Label7(*this, "Label7", Text(4620, 480, 1335, "Boules tombées:")),
      Label8(*this, "Label8", Text(5940, 480, 735, "0")),
      Label9(*this, "Label9", Text(4620, 780, 2535, "Distribution proportionnelle:")),
      Label10(*this, "Label10", Text(4620, 2460, 2535, "Différence proportionnelle:")),
      Label5(*this, "Label5", Text(240, 5160, 735, "Vitesse:")),
      Label6(*this, "Label6", Text(4380, 5160, 1455, "Nombre de boules:")),
      Label3(*this, "Label3", Text(5880, 5160, 375, "50")),
      Label2(*this, "Label2", frame::LinkLabelProps(6840, 4980, "Démarrer")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(6840, 5400)),
      Timer1(*this, "Timer1", {.interval = 1, .enabled = true}),
      Timer2(*this, "Timer2", {.interval = 100, .enabled = true}),
      frame_(*this, &lblClose) {
  // Eight walls bound the seven bins: wall w stands at BinLeft(w), the outer two (0 and 7) start
  // lower, at 3000, than the inner ones at 2880, and all reach kFloor.
  for (std::int16_t w = 0; w <= 7; ++w) {
    const double x = BinLeft(w);
    Line1.add(w, WhiteLine(x, w == 0 || w == 7 ? 3000 : 2880, x, kFloor));
  }
  // Element 8 of the same array is the two-pixel speed scale line at height 5220, between the
  // "lent" label at 1320 and "rapide" at 3480.
  Line1.add(8, WhiteLine(1380, 5220, 3900, 5220, 2));
  for (std::int16_t i = 0; i < kPegs; ++i) {
    const Place peg = PegPlace(i);
    Shape1.add(i, Solid(forms::ShapeKind::Circle, peg.left, peg.top, 255, 195, kBlue));
  }
  // Per bin k: a yellow histogram bar on kFloor, a blue share bar whose bottom sits at
  // kShareBottom, a blue difference bar on kZeroLine, and a centred count label reading "0". Share
  // and difference bars stand 240 apart from x 4740.
  for (std::int16_t k = 0; k < kBins; ++k) {
    Shape3.add(k, RestingBar(BinLeft(k), kFloor, 495, kYellow));
    Shape2.add(k, RestingBar(4740.0 + 240 * k, kShareBottom - kRestHeight, 255, kBlue));
    Shape4.add(k, RestingBar(4740.0 + 240 * k, kZeroLine, 255, kBlue));
    Label1.add(k, Text(BinLeft(k), 4200, 495, "0", forms::Alignment::Center));
  }
  Label4.add(0, Text(1320, 5400, 375, "lent"));
  Label4.add(1, Text(3480, 5400, 615, "rapide"));
  // The ball starts hidden at kStartX, kStartY; a run shows it.
  Kugel.add(0, Solid(forms::ShapeKind::Circle, kStartX, kStartY, 255, 180, kYellow, false));
  // Image2 is a hidden store of the six pictures the visible images swap in: 0 lit knob, 1 resting
  // knob, 2 and 3 the down and up buttons, 4 and 5 the same two lit.
  Image2.add(0, ImageAt(0, 0, Knob(true), false, false));
  Image2.add(1, ImageAt(0, 0, Knob(false), false, false));
  Image2.add(2, ImageAt(0, 0, SpinButton(false, false), false, false));
  Image2.add(3, ImageAt(0, 0, SpinButton(true, false), false, false));
  Image2.add(4, ImageAt(0, 0, SpinButton(false, true), false, false));
  Image2.add(5, ImageAt(0, 0, SpinButton(true, true), false, false));
  // The visible knob is element 1 of Image1, starting at left 1920; the handlers below always
  // address index 1.
  Image1.add(1, ImageAt(1920, 4980, Knob(false), true, true));
  // Spin(0) is the down button, placed below Spin(1), the up button.
  Spin.add(0, ImageAt(6300, 5280, SpinButton(false, false), true, true,
                      forms::BorderStyle::FixedSingle));
  Spin.add(
      1, ImageAt(6300, 5100, SpinButton(true, false), true, true, forms::BorderStyle::FixedSingle));

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Label2.onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Label2_MouseMove(); };
  Label2.onClick = [this] { Label2_Click(); };
  // The knob's handlers keep the button and the pointer's x, which the drag works from, and drop
  // the rest.
  Image1.on(&forms::Image::onMouseDown, [this](std::int16_t, std::int16_t button, std::int16_t,
                                               double x, double) { Image1_MouseDown(button, x); });
  Image1.on(&forms::Image::onMouseMove, [this](std::int16_t, std::int16_t buttons, std::int16_t,
                                               double x, double) { Image1_MouseMove(buttons, x); });
  Image1.on(&forms::Image::onMouseUp,
            [this](std::int16_t, std::int16_t, std::int16_t, double, double) { Image1_MouseUp(); });
  // The Spin handlers keep the element index so one handler serves both buttons.
  Spin.on(&forms::Image::onMouseDown, [this](std::int16_t i, std::int16_t, std::int16_t, double,
                                             double) { Spin_MouseDown(i); });
  Spin.on(&forms::Image::onMouseUp,
          [this](std::int16_t i, std::int16_t, std::int16_t, double, double) { Spin_MouseUp(i); });
  Spin.on(&forms::Image::onMouseMove, [this](std::int16_t i, std::int16_t, std::int16_t, double,
                                             double) { Spin_MouseMove(i); });
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
  frame_.Install();
}

// Randomize comes before any Rnd draw, and expectedPercent takes the board's table, which
// Abweichung compares each bin against.
void frmMain::Form_Load() {
  // The frame has placed the form from the command line already.
  forms::Randomize();
  expectedPercent = kExpectedPercent;
}

// Moving over the bare form puts each hover picture and colour back to rest: both count buttons,
// Démarrer and the knob. The lit states come from the controls' own move handlers, so this is what
// unlights them.
void frmMain::Form_MouseMove() {
  // The frame has turned the close label white already.
  Spin(1).setPicture(Image2(3).picture());
  Spin(0).setPicture(Image2(2).picture());
  Label2.setForeColor(kWhite);
  Image1(1).setPicture(Image2(1).picture());
}

// Démarrer turns red under the pointer; Form_MouseMove whitens it again.
void frmMain::Label2_MouseMove() {
  Label2.setForeColor(kRed);
}

// The ball count is kept only as Label3's caption, so it is read back from the text each time it
// is needed.
double frmMain::BallCount() const {
  return forms::ReadPlainNumber(Label3.caption());
}

// A bin's count likewise lives only in its Label1 caption; k runs 0 to kBins - 1.
double frmMain::BinCount(int k) const {
  return forms::ReadPlainNumber(Label1(static_cast<std::int16_t>(k)).caption());
}

void frmMain::Label2_Click() {
  // A click during a run would start a second run inside it, whose balls the bins
  // would count on top of the first one's.
  if (running_) return;
  running_ = true;
  forms::Shape& ball = Kugel(0);
  ball.setVisible(true);
  ballsDropped = 0;
  Label8.setCaption("0");
  // Every bin goes back to rest before the first ball, so a new run never carries the previous
  // counts or bars.
  for (std::int16_t k = 0; k < kBins; ++k) {
    Label1(k).setCaption("0");
    Shape3(k).setHeight(kRestHeight);
    Shape3(k).setTop(kFloor);
    Shape4(k).setHeight(kRestHeight);
    Shape4(k).setTop(kZeroLine);
    Shape2(k).setHeight(kRestHeight);
    Shape2(k).setTop(kShareBottom);  // one pixel below the design rest, until the first ball
  }
  // The count buttons are off for the run; the loop below reads Label3 before every ball.
  Spin(0).setEnabled(false);
  Spin(1).setEnabled(false);

  // One pass per ball until ballsDropped reaches the count; a count below 1 drops none, and the
  // ball is only shown and hidden.
  while (BallCount() >= ballsDropped + 1) {
    ++ballsDropped;
    ballX = kStartX;
    ballY = kStartY;
    ball.setLeft(ballX);
    ball.setTop(ballY);
    // Every row moves the ball kRowDropY down and sideways by a RowShift drawn from Rnd, and
    // KugelSetzen animates the move from the old place to the new.
    for (int row = 0; row < kRows; ++row) {
      const std::int16_t xalt = ballX;
      const std::int16_t yalt = ballY;
      ballX = static_cast<std::int16_t>(ballX + RowShift(forms::Rnd()));
      ballY = static_cast<std::int16_t>(ballY + kRowDropY);
      KugelSetzen(xalt, yalt, ballX, ballY);
    }
    // The fall into the bin is not paced.
    for (std::int16_t top : FallTops(speedStep)) ball.setTop(top);
    // A ball whose final x falls in no bin is not counted, though ballsDropped and Label8 still
    // advance.
    if (const auto bin = BinOfBallX(ballX)) CountBall(*bin);
    Label8.setCaption(forms::NumberText(ballsDropped));
  }

  // The ball stays hidden at its last place until the next run puts it back at the start.
  ball.setVisible(false);
  Spin(0).setEnabled(true);
  Spin(1).setEnabled(true);
  running_ = false;
}

// Adds one ball to bin: the histogram bar grows upward by HistogramStep of the planned ball count,
// so 50 planned balls give 20 per ball and 1 gives 1000, as the tests check.
void frmMain::CountBall(int bin) {
  const auto k = static_cast<std::int16_t>(bin);
  const double step = HistogramStep(static_cast<std::int16_t>(BallCount()));
  Shape3(k).setHeight(Shape3(k).height() + step);
  // Top moves up by the same step so the bar's bottom stays on kFloor.
  Shape3(k).setTop(Shape3(k).top() - step);
  Label1(k).setCaption(forms::NumberText(BinCount(k) + 1));
  // Every share bar is redrawn, not only this bin's: ballsDropped already includes this ball, so
  // each bin's proportion has changed.
  for (std::int16_t j = 0; j < kBins; ++j) {
    const Bar share = ShareBar(BinCount(j), ballsDropped);
    Shape2(j).setHeight(share.height);
    Shape2(j).setTop(share.top);
  }
  // Difference bars are redrawn last, from the counts just written.
  Abweichung();
}

// Animates one row's move from (xalt, yalt) to (xneu, yneu) in up to kRowStepCount steps. RowStep
// gives the place for a step, or nothing for a step the current speedStep skips, and only shown
// steps wait. Each wait lets events run until Timer1_Timer sets timerTicked, so a shown step lasts
// one Timer1 interval, and clicks, knob drags and the close label are handled mid-run.
void frmMain::KugelSetzen(std::int16_t xalt, std::int16_t yalt, std::int16_t xneu,
                          std::int16_t yneu) {
  forms::Shape& ball = Kugel(0);
  for (int step = 1; step <= kRowStepCount; ++step) {
    // speedStep is read at every step: a knob released meanwhile counts at once.
    const auto place = RowStep(step, xalt, yalt, xneu, yneu, speedStep);
    if (!place) continue;
    ball.move(place->left, place->top);
    // Cleared just before waiting, so a tick from before this move cannot end the wait early.
    timerTicked = false;
    forms::waitUntil([this] { return timerTicked; });
  }
}

// For each bin, the gap between its observed share of ballsDropped and its expected percentage
// becomes a bar: blue when DifferenceBar puts it above the zero line, red otherwise. It is called
// only from CountBall, so ballsDropped is at least 1.
void frmMain::Abweichung() {
  for (std::int16_t k = 0; k < kBins; ++k) {
    const DifferenceBarShape shape =
        DifferenceBar(Difference(BinCount(k), ballsDropped, expectedPercent[k]));
    const Colour colour = shape.above ? kBlue : kRed;
    Shape4(k).setFillColor(colour);
    Shape4(k).setBorderColor(colour);
    Shape4(k).setHeight(shape.bar.height);
    Shape4(k).setTop(shape.bar.top);
  }
}

// Only the left button lights the knob and records where in the knob it was grabbed; the drag in
// Image1_MouseMove works from that x.
void frmMain::Image1_MouseDown(std::int16_t button, double x) {
  if (button != forms::kLeftButton) return;
  Image1(1).setPicture(Image2(0).picture());
  knobGrabX = static_cast<float>(x);
}

// Any move over the knob lights it, held or not. KnobMoved gives the new left edge and is told
// whether buttons equals kLeftButton, so a right-button drag leaves the knob in place.
void frmMain::Image1_MouseMove(std::int16_t buttons, double x) {
  forms::Image& knob = Image1(1);
  knob.setPicture(Image2(0).picture());
  knob.setLeft(KnobMoved(knob.left(), static_cast<float>(x), buttons == forms::kLeftButton,
                         knobGrabX, knobLastX));
}

// On release of any button the knob rests and its final left edge sets the pace, Timer1's interval
// and the speedStep that RowStep and FallTops read. In the tests, 1200 gives 401 ms and step 0,
// and 3600 gives 1 ms and step 5.
void frmMain::Image1_MouseUp() {
  forms::Image& knob = Image1(1);
  knob.setPicture(Image2(1).picture());
  knob.refresh();
  const Pace pace = PaceFromKnob(knob.left());
  Timer1.setInterval(pace.interval);
  speedStep = pace.speedStep;
}

// Remembers the count at press time for SpinTick and marks which button is held; only Timer2's
// ticks change the count.
void frmMain::Spin_MouseDown(std::int16_t index) {
  spinStartCount = forms::RoundToInt16(BallCount());
  spinHeld[index] = true;
}

void frmMain::Spin_MouseUp(std::int16_t index) {
  spinHeld[index] = false;
}

// Lights the button under the pointer and rests the other, so at most one is lit.
void frmMain::Spin_MouseMove(std::int16_t index) {
  if (index == 1) {
    Spin(1).setPicture(Image2(5).picture());
    Spin(0).setPicture(Image2(2).picture());
  } else {
    Spin(0).setPicture(Image2(4).picture());
    Spin(1).setPicture(Image2(3).picture());
  }
}

// Only raises the flag KugelSetzen waits on; Timer1 runs all the time, and a tick with nobody
// waiting just sets it again.
void frmMain::Timer1_Timer() {
  timerTicked = true;
}

// Each tick asks SpinTick for the next count from the current one, the count at press and both
// held flags, and writes the caption only on a change. In the tests, holding down from 50 steps by
// one to 30, then by ten.
void frmMain::Timer2_Timer() {
  const auto n = static_cast<std::int16_t>(BallCount());
  const std::int16_t next = SpinTick(n, spinStartCount, spinHeld[0], spinHeld[1]);
  if (next != n) Label3.setCaption(forms::NumberText(next));
}

}  // namespace quincunx
