/*
 * Builds the Wavefield form: a picture box for the surface, a list of the ten surfaces, two link
 * labels and two draggable knobs that set the turn and tilt of the view. Loading reads the window
 * place and start surface from the command line and fills the list. Choosing a surface or clicking
 * "Dessiner" shows its formula and redraws; releasing a knob turns its place into an angle and
 * redraws. Redraw clears the picture and calls Zeichnen, which runs DrawSurface into a sink on the
 * picture box, while surfaceDrawn and skipFirstPaint decide whether a paint event draws again.
 */
#include "simulations/maths/wavefield1/wavefield_form.h"

#include <QString>

#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/command_line.h"
#include "platform/forms/conversions.h"
#include "simulations/maths/wavefield1/surface_command_line.h"
#include "simulations/maths/wavefield1/surface_model.h"

namespace wavefield1 {

namespace {

using forms::kBlack;
using forms::kRed;
using forms::kWhite;

// Plain 8.25-point text is the default font of every label here.
forms::Font SansSerif(double size = 8.25, bool bold = false, bool underline = false) {
  forms::Font f;
  f.size = size;
  f.bold = bold;
  f.underline = underline;
  return f;
}

forms::Form::Props FormProps() {
  forms::Form::Props p;
  p.caption = "Fonctions 3D";
  p.width = 7500;
  p.height = 5505;
  p.backColor = kBlack;
  p.foreColor = kWhite;
  p.keyPreview = true;
  return p;
}

forms::Label::Props Text(double left, double top, double width, double height,
                         const char* caption) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .backColor = kBlack,
          .foreColor = kWhite,
          .font = SansSerif()};
}

forms::Label::Props Link(double left, double top, double width, double height,
                         const char* caption) {
  forms::Label::Props p = Text(left, top, width, height, caption);
  p.font.underline = true;
  p.mousePointer = forms::MousePointer::Custom;
  p.mouseIcon = frame::HandCursor();
  return p;
}

// Draws the walk's pixels and boxes in black on the picture box.
class PictureSink : public DrawSink {
 public:
  // The walk's coordinates are pixels, which matches the picture box's pixel scale mode.
  explicit PictureSink(forms::PictureBox& box) : box_(box) {}
  void Pixel(double x, double y) override { box_.pset(x, y, kBlack); }
  void Box(double x1, double y1, double x2, double y2) override {
    box_.box(x1, y1, x2, y2, kBlack);
  }

 private:
  forms::PictureBox& box_;
};

}  // namespace

// The frame handles Escape and the Quitter label but does not place the window;
// ReadSurfaceCommandLine does that after loading.
Wavefield::Wavefield()
    : forms::Form(FormProps()),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 60, "Fonctions 3D")),
      Picture1(*this, "Picture1",
               {.left = 1140,
                .top = 660,
                .width = 4800,
                .height = 3000,
                .scaleMode = forms::ScaleMode::Pixels,
                .backColor = kWhite,
                .foreColor = kBlack,
                .fillColor = kBlack,
                .fillStyle = forms::FillStyle::Solid}),
      Line1(*this, "Line1",
            {.x1 = 1260,
             .y1 = 3960,
             .x2 = 5760,
             .y2 = 3960,
             .borderColor = kWhite,
             .borderWidth = 2}),
      Line2(
          *this, "Line2",
          {.x1 = 6300, .y1 = 780, .x2 = 6300, .y2 = 3480, .borderColor = kWhite, .borderWidth = 2}),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(180, 4320, 7320, 4320)),
      Label2(*this, "Label2", Text(240, 4500, 795, 255, "Formule:")),
      Label3(*this, "Label3", Text(1260, 4500, 6015, 255, "Label3")),
      Label4(*this, "Label4", Text(240, 4980, 975, 315, "Sélectionnez:")),
      Combo1(*this, "Combo1",
             {.left = 1260, .top = 4920, .width = 3855, .height = 315, .font = SansSerif()}),
      command1(*this, "command1", Link(6540, 4800, 735, 255, "Dessiner")),
      Label1(*this, "Label1", Link(6660, 5160, 675, 195, "Quitter")),
      Image2(*this, "Image2"),
      Image1(*this, "Image1"),
      frame_(*this, &Label1,
             {.placeFromCommandLine = false, .escapeEnds = true, .colourCloseLabel = false}) {
  // Image2 holds the two hidden knob pictures: index 1 blue for a knob at rest, index 0 red for
  // one being held.
  Image2.add(1, {.left = 6720,
                 .top = 360,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(forms::kBlue),
                 .visible = false});
  Image2.add(0, {.left = 6720,
                 .top = 780,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(kRed),
                 .visible = false});
  const forms::Picture hand = frame::HandCursor();
  // Knob 1 slides along the horizontal track and sets theta from its Left, knob 0 slides on the
  // vertical track and sets phi from its Top; both start with the resting picture.
  Image1.add(1, {.left = 4200,
                 .top = 3720,
                 .width = 480,
                 .height = 480,
                 .picture = Image2(1).picture(),
                 .mousePointer = forms::MousePointer::Custom,
                 .mouseIcon = hand});
  Image1.add(0, {.left = 6060,
                 .top = 2280,
                 .width = 480,
                 .height = 480,
                 .picture = Image2(1).picture(),
                 .mousePointer = forms::MousePointer::Custom,
                 .mouseIcon = hand});

  // Each handler forwards to a method below; the knob handlers narrow the pointer place to float
  // for the knob arithmetic.
  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  onMouseMove = [this](int16_t, int16_t, double, double) { Form_MouseMove(); };
  Combo1.onClick = [this] { Combo1_Click(); };
  command1.onClick = [this] { Command1_Click(); };
  command1.onMouseMove = [this](int16_t, int16_t, double, double) { command1_MouseMove(); };
  Label1.onClick = [this] { Label1_Click(); };
  Label1.onMouseMove = [this](int16_t, int16_t, double, double) { Label1_MouseMove(); };
  Picture1.onPaint = [this] { Picture1_Paint(); };
  Picture1.onMouseMove = [this](int16_t, int16_t, double, double) { Picture1_MouseMove(); };
  Image1.on(&forms::Image::onMouseDown,
            [this](int16_t index, int16_t button, int16_t, double x, double y) {
              Image1_MouseDown(index, button, static_cast<float>(x), static_cast<float>(y));
            });
  Image1.on(&forms::Image::onMouseMove,
            [this](int16_t index, int16_t button, int16_t, double x, double y) {
              Image1_MouseMove(index, button, static_cast<float>(x), static_cast<float>(y));
            });
  Image1.on(&forms::Image::onMouseUp,
            [this](int16_t index, int16_t, int16_t, double, double) { Image1_MouseUp(index); });
  frame_.Install();
}

void Wavefield::Form_Load() {
  // -1 marks the first paint as one to skip; Picture1_Paint sets it to 0.
  skipFirstPaint = -1;
  ReadSurfaceCommandLine();
  // The angles change only when a knob is released.
  viewTheta = 0.47;
  viewPhi = 1.09;
  for (const SurfaceText& text : SurfaceTexts()) Combo1.addItem(text.name);
  Combo1.setListIndex(0);
}

void Wavefield::ReadSurfaceCommandLine() {
  const SurfaceCommandLine parsed = ParseSurfaceCommandLine(
      QString::fromStdString(forms::CommandLine()),
      [](const QString& s) { return forms::ReadPlainNumber(s.toStdString()); });
  startSurface = static_cast<int16_t>(ShownStartSurface(parsed));
  if (parsed.move) move(parsed.left, parsed.top);
}

void Wavefield::Form_Activate() {
  // startSurface is 1 to 10, so the list index becomes 0 to 9.
  if (startSurface != 0) Combo1.setListIndex(static_cast<int16_t>(startSurface - 1));
  Combo1.refresh();
}

void Wavefield::Combo1_Click() {
  // Lets pending events finish first, then draws as the Dessiner link does.
  forms::doEvents();
  Command1_Click();
}

void Wavefield::Command1_Click() {
  surfaceDrawn = 0;
  const int index = Combo1.listIndex();
  // An index outside the list leaves the formula text as it was.
  if (index >= 0 && index < kSurfaceCount) Label3.setCaption(SurfaceTexts()[index].formula);
  Label3.refresh();
  Redraw();
}

void Wavefield::Picture1_Paint() {
  // Draws only after a finished drawing (surfaceDrawn -1) once the first paint has passed, showing
  // the formula in its "*" and "^ 2" spelling. Any other paint, including the one raised by
  // clearing in Redraw, only sets skipFirstPaint to 0.
  if (surfaceDrawn == -1 && skipFirstPaint == 0) {
    const int index = Combo1.listIndex();
    if (index >= 0 && index < kSurfaceCount) {
      Label3.setCaption(SurfaceTexts()[index].repaintFormula);
    }
    Label3.refresh();
    surfaceDrawn = 0;
    Redraw();
  } else {
    skipFirstPaint = 0;
  }
}

// Every drawing is a new one: clear, draw, and only then let repaints draw again
// (the clearing itself raises one, which must draw nothing).
void Wavefield::Redraw() {
  surfaceDrawn = 0;
  Picture1.setPicture(forms::Picture());
  Zeichnen(viewTheta, viewPhi);
  surfaceDrawn = -1;
}

void Wavefield::Zeichnen(double theta, double phi) {
  // The walk is limited by the picture's size in pixels.
  const PictureSize size{
      Picture1.widthTwips() / forms::Screen::twipsPerPixelX(),
      Picture1.heightTwips() / forms::Screen::twipsPerPixelY(),
      static_cast<float>(Picture1.heightTwips() / forms::Screen::twipsPerPixelY())};
  // The hourglass shows for the whole walk; the sink lives only inside the braces, so drawing is
  // over before the pointer returns.
  forms::Screen::setMousePointer(forms::MousePointer::Hourglass);
  {
    PictureSink sink(Picture1);
    DrawSurface(Combo1.listIndex(), theta, phi, size, sink);
  }
  forms::Screen::setMousePointer(forms::MousePointer::Default);
  ++drawings;
}

void Wavefield::Image1_MouseDown(int16_t index, int16_t button, float x, float y) {
  // Only the left button picks up a knob: it turns red and keeps the pointer's place inside it, x
  // for the horizontal knob 1 and y for the vertical knob 0.
  if (button != forms::kLeftButton) return;
  Image1(index).setPicture(Image2(0).picture());
  if (index == 1) {
    grabX = x;
  } else {
    grabY = y;
  }
}

void Wavefield::Image1_MouseMove(int16_t index, int16_t button, float x, float y) {
  forms::Image& knob = Image1(index);
  frame::ShowKnob(knob, Image2(0).picture());
  // leftHeld is passed on rather than tested here, so KnobMove keeps the knob on its track even
  // when no button is held.
  const bool leftHeld = button == forms::kLeftButton;
  if (index == 1) {
    // The lambda gets the knob's current Left and returns the new one; dragLastX keeps the pointer
    // place of the last move that moved it.
    frame::MoveKnobLeft(knob, [&](float left) {
      return KnobMove(left, grabX, dragLastX, x, leftHeld, kThetaKnobMin, kThetaKnobMax);
    });
  } else {
    frame::MoveKnobTop(knob, [&](float top) {
      return KnobMove(top, grabY, dragLastY, y, leftHeld, kPhiKnobMin, kPhiKnobMax);
    });
  }
}

void Wavefield::Image1_MouseUp(int16_t index) {
  forms::Image& knob = Image1(index);
  // The release of any button puts the knob back to blue, reads the angle from where it came to
  // rest and redraws.
  knob.setPicture(Image2(1).picture());
  knob.refresh();
  if (index == 1) {
    viewTheta = ThetaFromKnobLeft(static_cast<float>(knob.left()));
  } else {
    viewPhi = PhiFromKnobTop(static_cast<float>(knob.top()));
  }
  Redraw();
}

void Wavefield::Form_MouseMove() {
  // Over the bare form both links turn white and both knobs are shown at rest.
  Label1.setForeColor(kWhite);
  command1.setForeColor(kWhite);
  Picture1_MouseMove();
}

void Wavefield::Picture1_MouseMove() {
  for (forms::Image& knob : Image1) {
    frame::ShowKnob(knob, Image2(1).picture());
  }
}

// Hovering one link reddens it and whitens the other.
void Wavefield::command1_MouseMove() {
  Label1.setForeColor(kWhite);
  command1.setForeColor(kRed);
}

void Wavefield::Label1_MouseMove() {
  Label1.setForeColor(kRed);
  command1.setForeColor(kWhite);
}

void Wavefield::Label1_Click() {
  frame::SimulationFrame::EndProgram();
}

}  // namespace wavefield1
