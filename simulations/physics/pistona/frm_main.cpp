/*
 * Builds the two-mode ideal gas form and keeps its sliders, labels and diagrams in step. The
 * constructor creates every control, including indexed arrays of labels, lines, scale strips and
 * two knob pictures, blue and red, and binds the events. Form_Load shows the mode A pressure
 * diagrams or the mode B picture, and Form_Activate fills in the start values and draws. Moving a
 * knob places it through MoveKnob and rewrites its reading label, and in mode B it also moves the
 * piston; releasing redraws the scales and the current point. The readings travel through
 * captions: later steps read temperature and volume back from Label1(2) and Label1(3).
 */
#include "simulations/physics/pistona/frm_main.h"

#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/canvas.h"
#include "platform/forms/conversions.h"
#include "platform/forms/picture.h"

namespace pistona {

namespace {

using forms::kBlack;
using forms::kWhite;

constexpr forms::Colour kFrameGrey = 0xE0E0E0;  // slider frames and tracks
constexpr forms::Colour kGasBlue = 0xFF8080;
constexpr forms::Colour kMarker = 0x7070FF;
constexpr forms::Colour kKnobBlue = forms::rgb(0, 0, 255);
constexpr forms::Colour kKnobRed = forms::rgb(255, 0, 0);

// A knob, 64 x 14 pixels: a bar of 57 columns, a black column, and a white triangle
// pointing right at the scale on black.
forms::Picture KnobPicture(forms::Colour bar) {
  // Column 57 keeps the black background; the triangle's rows widen from 1 to 5 columns and narrow
  // back, on rows 2 to 11 from column 58.
  return forms::Picture::draw(64, 14, kBlack, [bar](forms::Canvas& c) {
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 57; ++x) c.pset(x, y, bar);
    const int widths[10] = {1, 2, 3, 4, 5, 5, 4, 3, 2, 1};
    for (int row = 0; row < 10; ++row)
      for (int x = 0; x < widths[row]; ++x) c.pset(58 + x, 2 + row, kWhite);
  });
}

// Every caption is a transparent label in white; alignment defaults to left.
forms::Label::Props Text(double left, double top, double width, double height,
                         const std::string& caption,
                         forms::Alignment alignment = forms::Alignment::Left) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .alignment = alignment,
          .backStyle = forms::BackStyle::Transparent,
          .foreColor = kWhite};
}

// Ink defaults to white; the slider tracks pass the frame grey.
forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2,
                             forms::Colour colour = kWhite) {
  return {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .borderColor = colour};
}

// A black box with white ink that keeps what is drawn in it.
forms::PictureBox::Props Box(double left, double top, double width, double height,
                             forms::BorderStyle border = forms::BorderStyle::FixedSingle) {
  // Strips and diagrams default to a single border; the slider wells pass None.
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .autoRedraw = true,
          .borderStyle = border,
          .backColor = kBlack,
          .foreColor = kWhite};
}

// A knob at the left of its slider well with the hand cursor; its picture is set afterwards from
// Image2.
forms::Image::Props Knob(double top) {
  return {.left = 0,
          .top = top,
          .width = 960,
          .height = 210,
          .mousePointer = forms::MousePointer::Custom,
          .mouseIcon = frame::HandCursor()};
}

}  // namespace

// Image1 and Image3 live inside the slider wells Picture1 and Picture2, the gas column Shape1
// inside Picture2, and the mode B diagram Picture7 inside Picture9.
frmMain::frmMain(Mode build)
    : forms::Form(frame::MainFormProps(8520, 5775, "Form1")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(120, 0, "Gaz parfait")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 5040, 8460, 5040)),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7740, 5460)),
      Picture1(*this, "Picture1", Box(240, 720, 975, 3315, forms::BorderStyle::None)),
      Image1(Picture1, "Image1", Knob(2115)),
      Picture2(*this, "Picture2", Box(1920, 720, 975, 3315, forms::BorderStyle::None)),
      Shape1(Picture2, "Shape1",
             {.left = 0,
              .top = 540,
              .width = 855,
              .height = 2835,
              .borderStyle = forms::DrawStyle::Invisible,
              .fillColor = kGasBlue,
              .fillStyle = forms::FillStyle::Solid}),
      Image3(Picture2, "Image3", Knob(360)),
      Picture3(*this, "Picture3", Box(4155, 480, 3315, 1695)),
      Picture4(*this, "Picture4", Box(4155, 2820, 3315, 1695)),
      Picture9(*this, "Picture9", Box(3540, 720, 4815, 3315)),
      Picture7(Picture9, "Picture7", Box(570, 360, 3735, 2415)),
      build_(build),
      frame_(*this, &lblClose) {
  // Label1(2) and Label1(3) carry the temperature and volume readings that later steps read back,
  // and Label1(6) the pressure; 4 to 6 show only in mode A.
  Label1.add(0, Text(180, 480, 1515, 195, "Température", forms::Alignment::Center));
  Label1.add(1, Text(1860, 480, 1515, 195, "Volume", forms::Alignment::Center));
  Label1.add(2, Text(540, 4140, 495, 195, "Label1", forms::Alignment::Right));
  Label1.add(3, Text(2220, 4140, 495, 195, "Label1", forms::Alignment::Right));
  Label1.add(4, Text(180, 5280, 2235, 195, "La pression du gaz s'élève à "));
  Label1.add(6, Text(2460, 5280, 495, 195, "Label1", forms::Alignment::Center));
  Label1.add(5, Text(3180, 5280, 435, 195, "bar(s)", forms::Alignment::Center));

  Label2.add(*this, 6, Text(1080, 4140, 375, 195, "°C"));
  Label2.add(*this, 7, Text(2760, 4140, 195, 195, "l"));
  Label2.add(*this, 4, Text(3540, 180, 675, 195, "Pression"));
  Label2.add(*this, 2, Text(7500, 2220, 675, 255, "Volume"));
  Label2.add(*this, 5, Text(3540, 2520, 675, 195, "Pression"));
  Label2.add(*this, 3, Text(7500, 4560, 915, 255, "Température"));
  // The one difference between the two builds' forms.
  if (build == Mode::B)
    Label2.add(Picture9, 1, Text(120, 0, 495, 255, "vol (l)"));
  else
    Label2.add(Picture9, 1, Text(0, 0, 555, 255, "vol"));
  Label2.add(Picture9, 0, Text(4320, 2760, 435, 435, "t °C"));

  // The two frames get their place and size in Form_Load, from the wells and scale strips.
  for (std::int16_t i = 0; i < 2; ++i) {
    Shape2.add(i, {.borderColor = kFrameGrey});
  }

  // The tracks lie behind the knobs and the gas column.
  Line2.add(Picture1, 0, WhiteLine(840, -15, 840, 3315, kFrameGrey)).zOrder(1);
  Line2.add(Picture2, 1, WhiteLine(840, 0, 840, 3330, kFrameGrey)).zOrder(1);

  // Line1 0 to 3 are the axes of the two mode A diagrams, hidden in mode B; 4 and 5 are the axes
  // inside Picture9.
  Line1.add(*this, 0, WhiteLine(4140, 480, 4140, 2175));
  Line1.add(*this, 2, WhiteLine(4140, 2175, 7440, 2175));
  Line1.add(*this, 1, WhiteLine(4140, 2820, 4140, 4515));
  Line1.add(*this, 3, WhiteLine(4140, 4515, 7440, 4515));
  Line1.add(Picture9, 5, WhiteLine(555, 2760, 555, 360));
  Line1.add(Picture9, 4, WhiteLine(555, 2775, 4260, 2775));

  // Picture5 0 to 3 hold the mode A scales, below and left of each diagram; 4 and 5 hold the mode
  // B ones inside Picture9.
  Picture5.add(*this, 0, Box(4140, 2195, 3315, 315));
  Picture5.add(*this, 1, Box(4140, 4530, 3315, 315));
  Picture5.add(*this, 2, Box(3585, 360, 555, 1815));
  Picture5.add(*this, 3, Box(3585, 2700, 555, 1815));
  Picture5.add(Picture9, 4, Box(540, 2790, 3735, 315));
  Picture5.add(Picture9, 5, Box(0, 180, 555, 2595));

  // The scale strips right of each slider well; their widths enter the frames in Form_Load.
  Picture6.add(0, Box(1200, 720, 435, 3315, forms::BorderStyle::None));
  Picture6.add(1, Box(2880, 720, 435, 3315, forms::BorderStyle::None));

  // Image2 only stores the blue (0) and red (1) knob pictures and stays hidden; both knobs start
  // blue.
  Image2.add(0, {.picture = KnobPicture(kKnobBlue), .visible = false});
  Image2.add(1, {.picture = KnobPicture(kKnobRed), .visible = false});
  Image1.setPicture(Image2(0).picture());
  Image3.setPicture(Image2(0).picture());

  // Only the button and y reach the knob handlers, with y narrowed to float.
  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Image1.onMouseDown = [this](std::int16_t button, std::int16_t, double, double y) {
    Image1_MouseDown(button, static_cast<float>(y));
  };
  Image1.onMouseMove = [this](std::int16_t button, std::int16_t, double, double y) {
    Image1_MouseMove(button, static_cast<float>(y));
  };
  Image1.onMouseUp = [this](std::int16_t, std::int16_t, double, double) { Image1_MouseUp(); };
  Image3.onMouseDown = [this](std::int16_t button, std::int16_t, double, double y) {
    Image3_MouseDown(button, static_cast<float>(y));
  };
  Image3.onMouseMove = [this](std::int16_t button, std::int16_t, double, double y) {
    Image3_MouseMove(button, static_cast<float>(y));
  };
  Image3.onMouseUp = [this](std::int16_t, std::int16_t, double, double) { Image3_MouseUp(); };
  Picture1.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Picture1_MouseMove();
  };
  Picture2.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Picture2_MouseMove();
  };
  // Picture6 is an array, so its handler receives the index first.
  Picture6.on(&forms::Control::onMouseMove, [this](std::int16_t index, std::int16_t, std::int16_t,
                                                   double, double) { Picture6_MouseMove(index); });
  frame_.Install();
}

void frmMain::Form_Load() {
  // Placement from the command line has run already (the frame's).
  GasMode = ModeText(build_);

  // For Picture1 at 240, 720, 975 x 3315 with a 435-wide strip, the frame lies at 225, 705, 1425 x
  // 3345, 15 twips outside the well and strip.
  Shape2(0).move(Picture1.left() - 15, Picture1.top() - 15,
                 Picture6(0).width() + Picture1.width() + 15, Picture1.height() + 30);
  Shape2(1).move(Picture2.left() - 15, Picture2.top() - 15,
                 Picture6(1).width() + Picture2.width() + 15, Picture2.height() + 30);

  // Mode A shows both diagrams, their axes and the pressure line; mode B shows Picture9 instead
  // and disables the volume knob, so its handlers return early.
  const bool a = mode() == Mode::A;
  lblHeadline.setCaption(a ? "Gaz parfait - Pression" : "Gaz parfait - Volume");
  Image1.setTop(a ? kTemperatureStartTopA : kTemperatureStartTopB);
  Image3.setTop(a ? kVolumeStartTopA : kPistonDesignTopB);
  for (std::int16_t i = 4; i <= 6; ++i) Label1(i).setVisible(a);
  for (std::int16_t i = 2; i <= 5; ++i) Label2(i).setVisible(a);
  Picture3.setVisible(a);
  Picture4.setVisible(a);
  for (std::int16_t i = 0; i <= 3; ++i) {
    Picture5(i).setVisible(a);
    Line1(i).setVisible(a);
  }
  Picture9.setVisible(!a);
  Image3.setEnabled(a);
}

// The temperature starts at 20 in both modes.
void frmMain::Form_Activate() {
  Label1(2).setCaption("20");
  if (mode() == Mode::A) {
    // Mode A writes the volume before drawing, because KurvenA and AktuellerWertA read both values
    // back from the captions; mode B instead moves the piston for 20 and reads the volume off its
    // position.
    Label1(3).setCaption(forms::FormatNumber(5.0, "0.0"));
    SkalaA();
    KurvenA();
    AktuellerWertA(Label1(2), Label1(3));
    // The gas column is sized under the volume knob's start position.
    SetGasColumn();
  } else {
    SkalaB();
    KurvenB();
    GasKolbenBewegenB();
    Label1(3).setCaption(PistonReadingText(Image3.top()));
    AktuellerWertB(Label1(2), Label1(3));
  }
}

// --- The knobs -----------------------------------------------------------------------

void frmMain::ShowKnob(forms::Image& knob, std::int16_t picture) {
  // Index 0 shows the blue picture, 1 the red.
  frame::ShowKnob(knob, Image2(picture).picture());
}

// Passes the red picture, the button, y and drag.DragGrabY to frame::PressKnob.
void frmMain::KnobPressed(forms::Image& knob, std::int16_t button, float y) {
  frame::PressKnob(knob, Image2(1).picture(), button, y, drag.DragGrabY);
}

// Any move over a knob turns it red, even with no button held. The new top comes from MoveKnob
// with the grab state in drag and the knob's track, and the return value is the knob's centre, top
// + kKnobHalf, from which the callers derive the reading.
double frmMain::KnobMoved(forms::Image& knob, std::int16_t button, float y, KnobTrack track) {
  ShowKnob(knob, 1);
  const bool leftHeld = button == forms::kLeftButton;
  frame::MoveKnobTop(knob, [&](float top) { return MoveKnob(top, y, leftHeld, drag, track); });
  return knob.top() + kKnobHalf;
}

// Mode A redraws the scales, both curves and the marker; mode B redraws its scales, with SkalaB
// redrawing the isobar itself, and then the marker.
void frmMain::KnobReleased(forms::Image& knob) {
  frame::ReleaseKnob(knob, Image2(0).picture());
  if (mode() == Mode::A) {
    SkalaA();
    KurvenA();
    AktuellerWertA(Label1(2), Label1(3));
  } else {
    SkalaB();
    AktuellerWertB(Label1(2), Label1(3));
  }
}

void frmMain::Image1_MouseDown(std::int16_t button, float y) {
  KnobPressed(Image1, button, y);
}

// The temperature text comes from the knob centre and the mode; Label1(2) must be set before
// GasKolbenBewegenB reads it.
void frmMain::Image1_MouseMove(std::int16_t button, float y) {
  const double centre = KnobMoved(Image1, button, y, kTemperatureTrack);
  Label1(2).setCaption(TemperatureText(mode(), centre));
  if (mode() == Mode::B) {
    // The piston moves for the new temperature; the volume text reads it where it now stands.
    GasKolbenBewegenB();
    Label1(3).setCaption(PistonReadingText(Image3.top()));
  }
}

void frmMain::Image1_MouseUp() {
  KnobReleased(Image1);
}

void frmMain::Image3_MouseDown(std::int16_t button, float y) {
  // In mode B Image3 is disabled, so all three of its handlers return at once.
  if (!Image3.enabled()) return;
  KnobPressed(Image3, button, y);
}

void frmMain::Image3_MouseMove(std::int16_t button, float y) {
  if (!Image3.enabled()) return;
  const double centre = KnobMoved(Image3, button, y, kVolumeTrack);
  Label1(3).setCaption(VolumeText(centre));
  // Mode A only: the gas column follows the volume knob.
  SetGasColumn();
}

void frmMain::Image3_MouseUp() {
  if (!Image3.enabled()) return;
  KnobReleased(Image3);
}

// Moving over the bare form returns both knobs to blue.
void frmMain::Form_MouseMove() {
  // The close label turns white in the frame's handler, which runs first.
  ShowKnob(Image1, 0);
  ShowKnob(Image3, 0);
}

void frmMain::Picture1_MouseMove() {
  ShowKnob(Image1, 0);
}

void frmMain::Picture2_MouseMove() {
  ShowKnob(Image3, 0);
}

// The strip's index is not used; both knobs turn blue.
void frmMain::Picture6_MouseMove(std::int16_t) {
  ShowKnob(Image1, 0);
  ShowKnob(Image3, 0);
}

// ColumnUnder derives the column from the knob's top and height and the well's height; only
// Shape1's top and height change.
void frmMain::SetGasColumn() {
  const GasColumn column = ColumnUnder(Image3.top(), Image3.height(), Picture2.height());
  Shape1.setTop(column.top);
  Shape1.setHeight(column.height);
}

// Reads the temperature back from Label1(2), so its caption must already hold the new value;
// PistonTop places the volume knob, and the gas column follows it.
void frmMain::GasKolbenBewegenB() {
  const double t = ReadValue(Label1(2).caption());
  Image3.setTop(PistonTop(t));
  SetGasColumn();
}

// --- The diagrams --------------------------------------------------------------------

void frmMain::DrawScale(forms::PictureBox& strip, const Scale& scale) {
  // Each mark draws a 45-twip tick and, only when labelled, prints its text at a position set by
  // the strip kind; widthText and heightText are only measured for placement, and text is what is
  // printed.
  const double W = strip.width();
  for (const ScaleMark& mark : scale.marks) {
    switch (scale.kind) {
      case StripKind::Horizontal:
        strip.line(mark.at, 0, mark.at, 45);
        if (!mark.labelled) continue;
        // Horizontal strips hang ticks from the top and centre the text under the tick at y 60,
        // shifted left by offset.
        strip.setCurrentX(mark.at - strip.textWidth(mark.widthText) / 2 - scale.offset);
        strip.setCurrentY(60);
        break;
      case StripKind::Vertical:
        strip.line(W - 45, mark.at, W, mark.at);
        if (!mark.labelled) continue;
        // Vertical strips tick at the right edge and right-align the text offset twips from it,
        // centred on the tick; slider strips tick at the left and print from x 60.
        strip.setCurrentX(W - scale.offset - strip.textWidth(mark.widthText));
        strip.setCurrentY(mark.at - strip.textHeight(mark.heightText) / 2);
        break;
      case StripKind::Slider:
        strip.line(0, mark.at, 45, mark.at);
        if (!mark.labelled) continue;
        strip.setCurrentX(60);
        strip.setCurrentY(mark.at - strip.textHeight(mark.heightText) / 2);
        break;
    }
    strip.print(mark.text);
  }
}

// The pen moves to the first point and the rest are joined with lineTo; an empty list draws
// nothing, and a single point only moves the pen.
void frmMain::DrawCurve(forms::PictureBox& box, const std::vector<Point>& points) {
  if (points.empty()) return;
  box.setCurrentX(points.front().x);
  box.setCurrentY(points.front().y);
  for (std::size_t k = 1; k < points.size(); ++k) box.lineTo(points[k].x, points[k].y);
}

// An X whose arms reach 45 twips above and 60 below the point, plus a circle of radius 75, all in
// kMarker.
void frmMain::DrawMarker(forms::PictureBox& box, Point at) {
  box.line(at.x - 45, at.y - 45, at.x + 60, at.y + 60, kMarker);
  box.line(at.x + 45, at.y - 45, at.x - 60, at.y + 60, kMarker);
  box.circle(at.x, at.y, 75, kMarker);
}

// The mode A scales, each sized from its diagram or strip dimensions.
void frmMain::SkalaA() {
  DrawScale(Picture5(0), VolumeAxisA(Picture3.width()));
  DrawScale(Picture5(1), TemperatureAxisA(Picture4.width()));
  DrawScale(Picture5(2), PressureAxisA(Picture3.height(), Picture5(2).height()));
  DrawScale(Picture6(0), TemperatureSliderScale(Mode::A, Picture1.height()));
  DrawScale(Picture6(1), VolumeSliderScale(Mode::A, Picture6(1).height()));
}

// Clears both diagrams and the pressure strip beside the pressure-temperature diagram, whose scale
// depends on the volume through PressureScale, then redraws that scale, the isochore for V and the
// isotherm for t.
void frmMain::KurvenA() {
  Picture3.setPicture(forms::Picture());
  Picture4.setPicture(forms::Picture());
  Picture5(3).setPicture(forms::Picture());
  const double t = ReadValue(Label1(2).caption());
  const double V = ReadValue(Label1(3).caption());
  const double s = PressureScale(V);
  DrawScale(Picture5(3), PressureTemperatureAxisA(Picture3.height(), Picture5(3).height(), s));
  DrawCurve(Picture4, Isochore(Picture4.width(), Picture4.height(), V, s));
  DrawCurve(Picture3, Isotherm(Picture3.width(), Picture3.height(), t));
}

// Computes the pressure from the two captions, writes it to Label1(6) and marks the point in both
// diagrams, using the same PressureScale(V) as KurvenA for the second one.
void frmMain::AktuellerWertA(const forms::Label& temperature, const forms::Label& volume) {
  const double t = ReadValue(temperature.caption());
  const double V = ReadValue(volume.caption());
  const double p = Pressure(t, V);
  Label1(6).setCaption(PressureText(p));
  DrawMarker(Picture3, PressureVolumePoint(Picture3.width(), Picture3.height(), V, p));
  DrawMarker(Picture4,
             PressureTemperaturePoint(Picture4.width(), Picture4.height(), t, p, PressureScale(V)));
}

// Ends by clearing Picture7 and redrawing the isobar through KurvenB.
void frmMain::SkalaB() {
  DrawScale(Picture5(4), TemperatureAxisB(Picture7.width()));
  DrawScale(Picture5(5), VolumeAxisB(Picture7.height(), Picture5(5).height()));
  DrawScale(Picture6(0), TemperatureSliderScale(Mode::B, Picture1.height()));
  DrawScale(Picture6(1), VolumeSliderScale(Mode::B, Picture6(1).height()));
  KurvenB();
}

// The isobar depends only on the diagram's size.
void frmMain::KurvenB() {
  Picture7.setPicture(forms::Picture());
  DrawCurve(Picture7, Isobar(Picture7.width(), Picture7.height()));
}

// Only the temperature enters the marker's position; the volume label is not read.
void frmMain::AktuellerWertB(const forms::Label& temperature, const forms::Label&) {
  const double t = ReadValue(temperature.caption());
  DrawMarker(Picture7, VolumeTemperaturePoint(Picture7.width(), Picture7.height(), t));
}

}  // namespace pistona
