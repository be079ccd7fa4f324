/*
 * Builds and drives a trigonometry form: a unit circle with its radius and legs, three panels with
 * the sine, the cosine and a chosen function, a red marker bar at the current angle, and a knob on
 * a slider track. Form_Load sizes the pictures and fills the function list, and selecting the
 * tangent raises Click, which draws the third panel. Form_Activate sets the start angle and draws
 * the sine and cosine panels. Dragging the knob turns its left edge into an angle, writes that
 * angle into Label5 and reads it back. WinkelSetzen then redraws the circle, moves the marker and
 * refreshes the value texts.
 */
#include "simulations/maths/dizar/frm_main.h"

#include <string>
#include <vector>

#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/conversions.h"

namespace dizar {

namespace {

using forms::kBlack;
using forms::kRed;
using forms::kWhite;

constexpr forms::Colour kOrange = 0x0080FF;     // the radius r
constexpr forms::Colour kLightBlue = 0xFFA0A0;  // the sine leg v

// The panels: left edge, tops, size (twips).
constexpr double kPanelLeft = 4140;
constexpr double kPanelWidth = 3615;
constexpr double kPanelHeight = 795;
// Each caption row is 240 twips tall and sits above its panel. The first row ends at 480, where
// panel 0 begins.
constexpr double kPanelTop[3] = {480, 1680, 2880};
constexpr double kRowTop[3] = {240, 1305, 2505};

forms::Form::Props FormProps() {
  forms::Form::Props p = frame::MainFormProps(8655, 5775, "Trigonométrie");
  // No start position of its own: without a command line it opens at its design place.
  p.startPosition = forms::StartPosition::Manual;
  p.left = 0;
  p.top = 0;
  p.foreColor = kWhite;
  return p;
}

// Transparent white text, used for every scale, legend and value label.
forms::Label::Props Text(double left, double top, double width, double height,
                         const std::string& caption) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .backStyle = forms::BackStyle::Transparent,
          .backColor = kBlack,
          .foreColor = kWhite};
}

forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2, std::int16_t width = 1) {
  return {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .borderColor = kWhite, .borderWidth = width};
}

// Every panel has autoRedraw set, so the lines drawn on it stay when it is repainted.
forms::PictureBox::Props Panel(double top, double height) {
  return {.left = kPanelLeft,
          .top = top,
          .width = kPanelWidth,
          .height = height,
          .autoRedraw = true,
          .backColor = kBlack,
          .foreColor = kWhite};
}

}  // namespace

frmMain::frmMain()
    : forms::Form(FormProps()),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 0, "Trigonométrie")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 5160, 8520, 5160)),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7860, 5400)),
      Line2(*this, "Line2", WhiteLine(240, 2085, 3060, 2085)),
      Image1(*this, "Image1",
             {.left = kKnobStartLeft,
              .top = 4620,
              .width = 480,
              .height = 480,
              .mousePointer = forms::MousePointer::Custom,
              .mouseIcon = frame::HandCursor()}),
      Label5(*this, "Label5", Text(7920, 4740, 375, 315, "")),
      Picture1(*this, "Picture1",
               {.left = 360,
                .top = 840,
                .width = 2655,
                .height = 2535,
                .autoRedraw = true,
                .borderStyle = forms::BorderStyle::None,
                .backColor = kBlack,
                .foreColor = kWhite}),
      Picture3(*this, "Picture3",
               {.left = 4590, .top = 360, .width = 60, .height = 4395, .backColor = kRed}),
      Combo1(*this, "Combo1", {.left = 4260, .top = 5280, .width = 1275, .height = 315}),
      frame_(*this, &lblClose) {
  // The axes of the circle, continued beyond its picture, and the slider track.
  Line1.add(0, WhiteLine(1605, 720, 1605, 3480));
  // The track lies at 4860 twips, the vertical middle of the 480-twip knob whose top is at 4620.
  Line1.add(4, WhiteLine(kPanelLeft, 4860, 7740, 4860, 2));

  // The panels' ticks, scale texts and edges; the legend strokes beside r, u, v.
  const double panelHeight[3] = {kPanelHeight, kPanelHeight, 2 * kPanelHeight};
  const char* topText[3] = {"  1", "  1", "  2"};
  const char* bottomText[3] = {"- 1", "- 1", "- 2"};
  // Label4 indices for the top, middle and bottom texts of each panel. Indices 0 to 2 and 5 are
  // taken by the value labels below.
  const std::int16_t labelIndex[3][3] = {{3, 6, 4}, {7, 10, 8}, {11, 13, 12}};
  for (std::int16_t p = 0; p < 3; ++p) {
    const double top = kPanelTop[p];
    // Top, middle and bottom of the panel. For panel 0 these are 480, 877.5 and 1275 twips.
    const double levels[3] = {top, top + panelHeight[p] / 2, top + panelHeight[p]};
    const char* texts[3] = {topText[p], "  0  1", bottomText[p]};
    for (int k = 0; k < 3; ++k) {
      // Line3 indices 0 to 8 are ticks 300 twips long, left of the panels. Indices 9 to 14 are the
      // left and bottom edges, drawn 15 twips outside the panel.
      Line3.add(static_cast<std::int16_t>(3 * p + k),
                WhiteLine(kPanelLeft - 300, levels[k], kPanelLeft, levels[k]));
      Label4.add(labelIndex[p][k],
                 Text(kPanelLeft - 300 - 195, levels[k] - 97, 195, 195, texts[k]));
    }
    const double bottom = top + panelHeight[p];
    Line3.add(static_cast<std::int16_t>(9 + p),
              WhiteLine(kPanelLeft - 15, top, kPanelLeft - 15, bottom + 15));
    Line3.add(static_cast<std::int16_t>(12 + p),
              WhiteLine(kPanelLeft - 15, bottom + 15, kPanelLeft + kPanelWidth, bottom + 15));
  }
  for (std::int16_t k = 0; k < 3; ++k) {
    // Line3 indices 17 to 19 are the legend strokes beside r, u and v. Form_Load gives them their
    // colours.
    Line3.add(static_cast<std::int16_t>(17 + k),
              WhiteLine(540, 3900 + 360.0 * k, 840, 3900 + 360.0 * k, 2));
  }

  Label1.add(0, Text(1560, 480, 195, 255, ""));
  Label1.add(1, Text(3120, 1980, 195, 255, ""));
  const char* names[3] = {"r  = ", "u = ", "v = "};
  for (std::int16_t k = 0; k < 3; ++k) {
    Label3.add(k, Text(1020, 3780 + 360.0 * k, 420, 255, names[k]));
    Label4.add(k, Text(1440, 3780 + 360.0 * k, 915, 255, k == 0 ? "1.00" : ""));
  }
  Label4.add(
      5, Text(240, 5340, 4095, 255, "Choisissez une fonction. Celle-ci s'affichera ci-dessus :"));

  // The two hidden images only hold the red and blue knob pictures, which are copied onto Image1.
  Image2.add(0, {.left = 7920,
                 .top = 4140,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(kRed),
                 .visible = false});
  Image2.add(1, {.left = 7920,
                 .top = 4140,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(forms::kBlue),
                 .visible = false});
  // The knob starts with the blue picture. The red one is shown while the pointer is over the knob
  // or pressing it.
  Image1.setPicture(Image2(1).picture());

  for (std::int16_t k = 0; k < 3; ++k) {
    forms::PictureBox& row = Picture4.add(k, {.left = kPanelLeft,
                                              .top = kRowTop[k],
                                              .width = kPanelWidth,
                                              .height = 240,
                                              .borderStyle = forms::BorderStyle::None,
                                              .backColor = kBlack,
                                              .foreColor = kWhite});
    // Each caption row holds one label that fills it. The form keeps these labels alive through
    // Label2_.
    Label2_[k] = std::make_unique<forms::Label>(row, "Label2", k,
                                                forms::Label::Props{.left = 0,
                                                                    .top = 0,
                                                                    .width = kPanelWidth,
                                                                    .height = 240,
                                                                    .backColor = kBlack,
                                                                    .foreColor = kWhite});
  }
  for (std::int16_t k = 0; k < 3; ++k) Picture2.add(k, Panel(kPanelTop[k], kPanelHeight));
  // The marker bar lies in front of the panels.
  Picture3.zOrder(0);

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Label5.onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Label5_MouseMove(); };
  // The handlers take only the x coordinate, narrowed to float.
  Image1.onMouseDown = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseDown(button, static_cast<float>(x));
  };
  Image1.onMouseMove = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseMove(button, static_cast<float>(x));
  };
  Image1.onMouseUp = [this](std::int16_t, std::int16_t, double, double) { Image1_MouseUp(); };
  Combo1.onClick = [this] { Combo1_Click(); };
  frame_.Install();
}

void frmMain::Form_Load() {
  // Placement from the command line has run already (the frame's).
  Picture1.setWidth(Picture1.height());
  // All three panels were built with the same height, so panel 2 is doubled here to match its ±2
  // scale.
  Picture2(2).setHeight(2 * Picture2(0).height());
  Line3(17).setBorderColor(kOrange);
  Line3(18).setBorderColor(kRed);
  Line3(19).setBorderColor(kLightBlue);
  Picture3.setBorderStyle(forms::BorderStyle::None);
  Picture3.setWidth(30);
  Picture3.setBackColor(kRed);
  Label5.setCaption("45 °");
  Label1(0).setCaption("v");
  Label1(1).setCaption("u");
  for (const std::string& name : FunctionNames()) Combo1.addItem(name);
  Combo1.setListIndex(kTangent);  // raises Click: the tangent curve
}

// Runs on each activation. It redraws the circle and draws the axes and curves again on panels 0
// and 1 without clearing them first.
void frmMain::Form_Activate() {
  WinkelSetzen(kStartAngle);
  BildAufbauen();
}

void frmMain::WinkelSetzen(std::int16_t ThisWinkel) {
  const double w = Picture1.width();
  const double h = Picture1.height();
  // An empty picture clears the earlier circle before the new one is drawn.
  Picture1.setPicture(forms::Picture());
  const UnitCircle c = CircleFor(w, h, ThisWinkel);
  CircleRadius = c.r;
  Picture1.circle(c.cx, c.cy, c.r, kWhite);
  Picture1.line(w / 2.03, 0, w / 2.03, h, kWhite);
  Picture1.line(0, h / 2.03, w, h / 2.03, kWhite);
  Picture1.line(c.r, c.r, c.px, c.py, kOrange);
  Picture1.line(c.px, c.r, c.px, c.py, kLightBlue);
  Picture1.line(c.px, c.r, c.cx, c.cy, kRed);

  // The marker's place depends on panel 0's width and left edge and on the angle.
  Picture3.setLeft(MarkerLeft(Picture2(0).width(), Picture2(0).left(), ThisWinkel));

  const AngleTexts t = TextsFor(ThisWinkel, Combo1.listIndex());
  Label2(0).setCaption(t.sine);
  Label2(1).setCaption(t.cosine);
  Label4(1).setCaption(t.u);
  Label4(2).setCaption(t.v);
  // The function text is replaced only when TextsFor supplies one, so otherwise the earlier text
  // stays.
  if (t.function) Label2(2).setCaption(*t.function);
}

// The pen moves from point to point. A point whose drawn flag is false moves the pen without
// drawing, which breaks the curve there. The first point only places the pen, and an empty list
// draws nothing.
void frmMain::DrawCurve(forms::PictureBox& box, const std::vector<CurvePoint>& points) {
  if (points.empty()) return;
  PenX = points.front().x;
  PenY = points.front().y;
  for (std::size_t k = 1; k < points.size(); ++k) {
    if (points[k].drawn) box.line(PenX, PenY, points[k].x, points[k].y, kWhite);
    PenX = points[k].x;
    PenY = points[k].y;
  }
}

// Draws the midline of panels 0 and 1, then the sine on panel 0 and the cosine on panel 1.
void frmMain::BildAufbauen() {
  for (std::int16_t k = 0; k < 2; ++k) {
    forms::PictureBox& box = Picture2(k);
    box.line(0, box.height() / 2, box.width(), box.height() / 2, kWhite);
  }
  DrawCurve(Picture2(0), SineCurve(Picture2(0).width(), Picture2(0).height()));
  DrawCurve(Picture2(1), CosineCurve(Picture2(1).width(), Picture2(1).height()));
}

void frmMain::KurvenZeichnen() {
  forms::PictureBox& box = Picture2(2);
  box.setPicture(forms::Picture());
  const double w = box.width();
  const double h = box.height();
  box.line(0, h / 2, w, h / 2, kWhite);
  const std::int16_t index = Combo1.listIndex();
  // A curve is drawn only for list indices from kTangent to kCosecant. Any other index leaves the
  // cleared panel with just its axis.
  if (index >= kTangent && index <= kCosecant) {
    CurveScale = kCurveScale;
    DrawCurve(box, FunctionCurve(index, w, h));
  }
  // The axis once more, over the curve.
  box.line(0, h / 2, w, h / 2, kWhite);
}

void frmMain::Combo1_Click() {
  KurvenZeichnen();
}

void frmMain::ShowKnob(std::int16_t picture) {
  frame::ShowKnob(Image1, Image2(picture).picture());
}

void frmMain::Image1_MouseDown(std::int16_t button, float x) {
  // Shows the red picture and stores the grab point in drag.grabX for MoveKnob.
  frame::PressKnob(Image1, Image2(0).picture(), button, x, drag.grabX);
}

void frmMain::Image1_MouseMove(std::int16_t button, float x) {
  ShowKnob(0);
  const bool leftHeld = button == forms::kLeftButton;
  // MoveKnob gets the proposed left, the pointer x, whether the left button is held and the drag
  // state, and returns the left to use.
  frame::MoveKnobLeft(Image1, [&](float left) { return MoveKnob(left, x, leftHeld, drag); });
  // The angle follows the knob's place on every move. The caption and the circle change only while
  // the left button is held.
  SliderAngle = dizar::SliderAngle(Image1.left());
  if (!leftHeld) return;
  Label5.setCaption(forms::NumberText(SliderAngle) + " °");
  Label5.refresh();
  // The angle goes through the text shown, as the user reads it.
  WinkelSetzen(forms::RoundToInt16(forms::ReadPlainNumber(Label5.caption())));
}

void frmMain::Image1_MouseUp() {
  // Puts the blue picture back when the button is released.
  frame::ReleaseKnob(Image1, Image2(1).picture());
}

// Moving the pointer over the form or the angle label gives the knob its blue picture again.
void frmMain::Form_MouseMove() {
  ShowKnob(1);
}

void frmMain::Label5_MouseMove() {
  ShowKnob(1);
}

}  // namespace dizar
