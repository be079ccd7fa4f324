/*
 * Builds the Springbob window and runs the simulation through it. The constructor lays out every
 * control in twips, fills the control arrays and binds each event to a handler. Form_Load sets the
 * default parameters and puts the bob at its lowest point, and Bilderloeschen clears the four
 * plots and recomputes Omega and the plot trace. While the start label shows its stop caption,
 * each timer tick advances the shared trace, samples the model from the run clock, moves the
 * spring and adds one segment to each plot. Releasing a knob stores its value in params and
 * recomputes Omega; the knobs are disabled during a run, so the parameters stay fixed while it
 * lasts.
 */
#include "simulations/physics/springbob/frm_main.h"

#include <string>

#include "frame/axes.h"
#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/canvas.h"
#include "platform/forms/clock.h"
#include "platform/forms/conversions.h"

namespace springbob {

namespace {

using forms::kBlack;
using forms::kRed;
using forms::kWhite;

// Four plot boxes stacked 1140 twips apart, each 855 high, sharing one left edge and width; the
// title labels and scale boxes are placed from the same tops.
constexpr double kPlotLeft = 720;
constexpr double kPlotTop[kPlotCount] = {540, 1680, 2820, 3960};
constexpr double kPlotWidth = 6795;
constexpr double kPlotHeight = 855;

// A width of 0 means the label sizes itself to its caption; any other width is kept fixed.
forms::Label::Props Text(double left, double top, const std::string& caption, double width = 0,
                         double height = 255) {
  forms::Label::Props p;
  p.left = left;
  p.top = top;
  p.caption = caption;
  p.autoSize = width == 0;
  if (width != 0) p.width = width;
  p.height = height;
  p.backColor = kBlack;
  p.foreColor = kWhite;
  return p;
}

forms::Label::Props Centred(double left, double top, const std::string& caption, double width) {
  forms::Label::Props p = Text(left, top, caption, width);
  p.alignment = forms::Alignment::Center;
  return p;
}

// The colour and width can be overridden, as for the grey ceiling line.
forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2,
                             forms::Colour colour = kWhite, std::int16_t width = 1) {
  return {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .borderColor = colour, .borderWidth = width};
}

// autoRedraw keeps what is printed into the box after it is covered and redrawn.
forms::PictureBox::Props BlackBox(double left, double top, double width, double height) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .autoRedraw = true,
          .borderStyle = forms::BorderStyle::None,
          .backColor = kBlack,
          .foreColor = kWhite};
}

// The fixed 855-twip width keeps the label centred in the same place when its caption switches
// between start and stop.
forms::Label::Props StartLabelProps() {
  forms::Label::Props p = frame::LinkLabelProps(7680, 5220, kStartCaption);
  p.autoSize = false;
  p.width = 855;
  p.alignment = forms::Alignment::Center;
  return p;
}

// Hidden until TypedKeys reports the phrase in Form_KeyPress.
forms::Label::Props CreditProps() {
  forms::Label::Props p;
  p.left = 2820;
  p.top = 60;
  p.width = 3615;
  p.height = 255;
  p.caption = "Pendule à ressort, par son auteur";
  p.backStyle = forms::BackStyle::Transparent;
  p.foreColor = kWhite;
  p.font.bold = true;
  p.font.italic = true;
  p.font.underline = true;
  p.visible = false;
  return p;
}

}  // namespace

// The bob's top of 2170 is the spring's rest position, PendelPosition(0); the run clock reads
// forms::elapsed.
frmMain::frmMain()
    : forms::Form(frame::MainFormProps(8595, 5775, "Springbob")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 0, "Pendule à ressort")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 5160, 8400, 5160)),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7860, 5520)),
      Line2(*this, "Line2", WhiteLine(8040, 480, 8040, 900)),
      Line4(*this, "Line4", WhiteLine(8040, 900, 8220, 1000)),
      Line5(*this, "Line5", WhiteLine(7860, 0, 8220, 0)),
      Line6(*this, "Line6", WhiteLine(7860, 0, 8220, 0)),
      Line7(*this, "Line7", WhiteLine(7860, 0, 8220, 0)),
      Line8(*this, "Line8", WhiteLine(7860, 0, 8220, 0)),
      Line9(*this, "Line9", WhiteLine(7860, 0, 8220, 0)),
      Line10(*this, "Line10", WhiteLine(7860, 0, 8220, 0)),
      Line11(*this, "Line11", WhiteLine(7860, 0, 8220, 0)),
      Line12(*this, "Line12", WhiteLine(7860, 0, 8040, 0)),
      Line3(*this, "Line3", WhiteLine(8040, 0, 8040, 0)),
      Shape1(*this, "Shape1",
             {.left = kBobCentreX - 125,
              .top = 2170,
              .width = 250,
              .height = 250,
              .shape = forms::ShapeKind::Circle,
              .borderColor = kRed,
              .fillColor = kRed,
              .fillStyle = forms::FillStyle::Solid}),
      Label3(*this, "Label3", StartLabelProps()),
      Label6(*this, "Label6", CreditProps()),
      Picture3(*this, "Picture3", BlackBox(720, 4800, 6915, 315)),
      Timer1(*this, "Timer1", {.interval = 0}),
      run(&forms::elapsed),
      frame_(*this, &lblClose) {
  // The order must match SpringShape's indices, Line4 at 0 through Line3 at 9, since
  // PendelPosition sets the lines by index.
  Spring = {&Line4, &Line5, &Line6, &Line7, &Line8, &Line9, &Line10, &Line11, &Line12, &Line3};

  const char* titles[kPlotCount] = {
      "x(t):   Tension momentanée du pendule à l'instant t",
      "v(t):   Vitesse momentanée du pendule à l'instant t",
      "a(t):   Accélération momentanée du pendule à l'instant t",
      "T(t):   Force momentanée qui s'exerce sur le pendule à l'instant t"};
  // Each title sits 180 twips above its plot and Form_Load lifts it 15 more: 540 - 180 - 15 = 345
  // for the first.
  for (std::int16_t j = 0; j < kPlotCount; ++j) {
    Label1.add(j, Text(960, kPlotTop[j] - 180, titles[j]));
  }
  Label1.add(4, Text(7680, 4860, "t"));

  // Indices 1, 3 and 5 hold the values of c, m and s that Image1_MouseUp rewrites, 6 the period
  // that each tick rewrites (it shows "---" until the first tick), 7 its unit and 8 its heading.
  Label2.add(0, Text(120, 5340, "Constante  de rappel c", 975, 375));
  Label2(0).setWordWrap(true);
  Label2.add(1, Centred(1200, 5520, "100", 840));
  Label2.add(2, Text(2580, 5520, "Masse m"));
  Label2.add(3, Centred(3480, 5520, "100", 840));
  Label2.add(4, Text(4620, 5520, "Tension s"));
  Label2.add(5, Centred(5760, 5520, "100", 840));
  Label2.add(6, Text(7680, 4380, "---", 495));
  Label2.add(7, Text(8220, 4380, "sec"));
  Label2.add(8, Centred(7680, 4140, "Période:", 855));

  // Index 0 is the ceiling the spring hangs from; 1 to 3 are the tracks the mass, c and amplitude
  // knobs slide along.
  Line1.add(0, WhiteLine(7620, 480, 8460, 480, kCeilingGrey));
  Line1.add(2, WhiteLine(1080, 5340, 2160, 5340, kWhite, 2));
  Line1.add(1, WhiteLine(3360, 5340, 4440, 5340, kWhite, 2));
  Line1.add(3, WhiteLine(5640, 5340, 6720, 5340, kWhite, 2));

  // Image2(0) is the red highlighted knob and Image2(1) the blue normal one; both stay hidden and
  // only lend their pictures to the knobs.
  Image2.add(0, {.width = 480, .height = 480, .picture = frame::KnobDisc(kRed), .visible = false});
  Image2.add(
      1, {.width = 480, .height = 480, .picture = frame::KnobDisc(forms::kBlue), .visible = false});
  // Indexed by Knob: mass 3400, amplitude 6360, spring 1040, the left edges at which KnobValue
  // gives the defaults 1, 1 and 10.
  const double knobLeft[3] = {3400, 6360, 1040};
  for (std::int16_t k : {kSpringKnob, kMassKnob, kAmplitudeKnob}) {
    Image1.add(k, {.left = knobLeft[k],
                   .top = 5100,
                   .width = 480,
                   .height = 480,
                   .picture = Image2(1).picture(),
                   .mousePointer = forms::MousePointer::Custom,
                   .mouseIcon = frame::HandCursor()});
  }

  // Each Picture2 box starts 120 above its plot and is 240 taller, so both boxes share a centre:
  // (top - 120) + (855 + 240) / 2 = top + 427.5.
  for (std::int16_t j = 0; j < kPlotCount; ++j) {
    Picture1.add(j, {.left = kPlotLeft,
                     .top = kPlotTop[j],
                     .width = kPlotWidth,
                     .height = kPlotHeight,
                     .autoRedraw = true,
                     .backColor = forms::kSysWindowBackground,
                     .foreColor = forms::kSysWindowText});
    Picture2.add(j, BlackBox(60, kPlotTop[j] - 120, 675, kPlotHeight + 240));
  }

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  onKeyPress = [this](std::int16_t& keyAscii) { Form_KeyPress(keyAscii); };
  onMouseMove = [this](auto...) { Form_MouseMove(); };
  Label3.onClick = [this] { Label3_Click(); };
  Label3.onMouseMove = [this](auto...) { Label3_MouseMove(); };
  // Only the pointer's x reaches the handlers, as a float; the shift state and y are dropped.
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
  Timer1.onTimer = [this] { Timer1_Timer(); };
  frame_.Install();
}

void frmMain::Form_Load() {
  // Placement from the command line has run already (the frame's).
  params = {.mass = 1, .springConstant = 10, .amplitude = 1};
  Shape1.setWidth(250);
  Shape1.setHeight(250);
  Shape1.setLeft(kBobCentreX - 125);
  Label2(1).setCaption("10");
  Label2(3).setCaption("1");
  Label2(5).setCaption("1");
  // Form_Load runs once, so the titles are lifted only once.
  for (std::int16_t j = 0; j < kPlotCount; ++j) Label1(j).setTop(Label1(j).top() - 15);
  // Puts the bob at its lowest point, elongation 1, where a run starts since x = s cos(0).
  PendelPosition(1);
}

// Each activation clears the plots and recomputes Omega and the trace.
void frmMain::Form_Activate() {
  Bilderloeschen();
}

// Only the low byte of the key code is collected; the credit line shows exactly while TypedKeys
// reports the phrase, and hides again on the next key that breaks it.
void frmMain::Form_KeyPress(std::int16_t keyAscii) {
  // Esc is the frame's: it has ended the program before this runs.
  Label6.setVisible(typedKeys.Add(static_cast<char>(keyAscii & 0xFF)));
}

// Moving over the bare form undoes the red start caption and every knob highlight set by the other
// mouse-move handlers.
void frmMain::Form_MouseMove() {
  Label3.setForeColor(kWhite);
  for (std::int16_t k = 0; k < 3; ++k) ShowKnob(k, 1);
}

void frmMain::Label3_MouseMove() {
  Label3.setForeColor(kRed);
}

// The caption doubles as the run state. On start the plots are cleared and the clock restarted
// before ticks can come, so the first tick draws from a fresh trace with t near 0; on stop the
// plots, trace and period text stay as they are.
void frmMain::Label3_Click() {
  if (Label3.caption() == kStartCaption) {
    for (std::int16_t k = 0; k < 3; ++k) Image1(k).setEnabled(false);
    Label3.setCaption(kStopCaption);
    Bilderloeschen();
    Timer1.setInterval(kTickInterval);
    run.Start();
  } else {
    for (std::int16_t k = 0; k < 3; ++k) Image1(k).setEnabled(true);
    Label3.setCaption(kStartCaption);
    Timer1.setInterval(0);
  }
}

// The step comes first: once PlotX has reached the width, this tick clears instead of stepping, so
// its segment ends at x -90, the start after every clearing.
void frmMain::Timer1_Timer() {
  if (trace.Advance(Picture1(0).width())) Bilderloeschen();
  const Sample s = run.Take(params, Omega);
  // The period is rewritten on every tick, although the parameters cannot change during a run.
  Label2(6).setCaption(PeriodText(params));
  PendelPosition(s.elongation);
  for (std::int16_t j = 0; j < kPlotCount; ++j) {
    forms::PictureBox& box = Picture1(j);
    const Segment seg = trace.Next(j, box.height(), s.scaled[j]);
    box.line(seg.x1, seg.y1, seg.x2, seg.y2);
  }
}

// Clears the plot and scale boxes, redraws each zero line at half height, resets the trace to
// those heights and recomputes Omega, then prints the scale texts and time ticks.
void frmMain::Bilderloeschen() {
  std::array<double, kPlotCount> heights{};
  for (std::int16_t j = 0; j < kPlotCount; ++j) {
    forms::PictureBox& box = Picture1(j);
    box.cls();
    Picture2(j).cls();
    box.line(0, box.height() / 2, box.width(), box.height() / 2);
    heights[j] = box.height();
  }
  trace.Clear(heights);
  Omega = springbob::Omega(params);

  // With the constructor sizes l = 1095 and h = 855, the zero mark is printed at 547.5, the top
  // value at 120 (the plot's top edge) and the bottom value at 915, 60 above its bottom edge.
  for (std::int16_t j = 0; j < kPlotCount; ++j) {
    forms::PictureBox& pic = Picture2(j);
    const double l = pic.height();
    const double b = pic.width();
    const double h = Picture1(j).height();
    const ScaleTexts t = ScaleTextsFor(j, Omega, params.springConstant);
    // Centres the text vertically on y, starting at x.
    auto printAt = [&pic](double x, double y, const std::string& text) {
      pic.setCurrentX(x);
      pic.setCurrentY(y - pic.textHeight(text) / 2);
      pic.print(text);
    };
    // Ends the text at the box's right edge, next to the plot.
    auto printRight = [&](double y, const std::string& text) {
      printAt(b - pic.textWidth(text), y, text);
    };
    printRight(l / 2, kZeroMark);
    printAt(0, l / 2, t.unit);
    printRight(l / 2 - h / 2, t.top);
    printRight(l / 2 + h / 2 - 60, t.bottom);
  }

  // The time axis, printed over the same marks each time.
  const double w = Picture1(0).width();
  // Fifteen ticks spread over the plot width, 453 twips apart at 6795; Picture3 starts at the
  // plots' left edge, 720, so its x matches theirs.
  for (std::int16_t i = 1; i <= 15; ++i) frame::PrintTimeTick(Picture3, i * w / 15, i);
}

// The spring lines keep their x ends; only their y ends and the bob's top follow the model.
void frmMain::PendelPosition(float auslenkung) {
  const SpringShape s = springbob::PendelPosition(auslenkung);
  // Both ends at once: the line moves once.
  for (int k = 0; k < SpringShape::kLines; ++k)
    Spring[k]->setEnds(Spring[k]->x1(), s.y1[k], Spring[k]->x2(), s.y2[k]);
  Shape1.setTop(s.bobTop);
}

// Picture 0 is the highlighted knob, 1 the normal one.
void frmMain::ShowKnob(std::int16_t index, std::int16_t picture) {
  frame::ShowKnob(Image1(index), Image2(picture).picture());
}

// frame::PressKnob gets the highlighted picture and drag.KnobGrabX, where the pointer's grab point
// is kept.
void frmMain::Image1_MouseDown(std::int16_t index, std::int16_t button, float x) {
  frame::PressKnob(Image1(index), Image2(0).picture(), button, x, drag.KnobGrabX);
}

void frmMain::Image1_MouseMove(std::int16_t index, std::int16_t button, float x) {
  ShowKnob(index, 0);
  // Counts as held only when button equals kLeftButton.
  const bool leftHeld = button == forms::kLeftButton;
  frame::MoveKnobLeft(Image1(index),
                      [&](float left) { return MoveKnob(index, left, x, leftHeld, drag); });
}

// A knob's value takes effect only on release, read from where its left edge ends up.
void frmMain::Image1_MouseUp(std::int16_t index) {
  frame::ReleaseKnob(Image1(index), Image2(1).picture());
  const float value = KnobValue(index, Image1(index).left());
  // Mass writes Label2(3), amplitude Label2(5) and c Label2(1), the value captions set in the
  // constructor.
  const std::int16_t label = index == kMassKnob ? 3 : index == kAmplitudeKnob ? 5 : 1;
  Label2(label).setCaption(forms::NumberText(value));
  switch (index) {
    case kAmplitudeKnob:
      params.amplitude = value;
      // Shows the new amplitude at once as the bob's starting position.
      PendelPosition(params.amplitude);
      break;
    case kMassKnob: {
      params.mass = value;
      const float size = BobSize(value);
      Shape1.setWidth(size);
      Shape1.setHeight(size);
      // Keeps the bob centred on 8040: mass 5 gives size 500 and left 7790.
      Shape1.setLeft(kBobCentreX - size / 2);
      break;
    }
    default:
      params.springConstant = value;
      break;
  }
  // Recomputed for any knob, whether or not Omega depends on it.
  Omega = springbob::Omega(params);
}

}  // namespace springbob
