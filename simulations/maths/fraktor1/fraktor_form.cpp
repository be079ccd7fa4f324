/*
 * Builds the Mandelbrot window, wires each control event to a handler, and runs the drawing.
 * Command1_Click walks every pixel of the sector with PixelWalk, counts it with EscapeCount and
 * paints it through a pending run of same-coloured pixels, yielding to events now and then;
 * command1's caption is the flag that tells a running drawing to stop. The rubber band writes the
 * next sector's corners into the boxes. The five text boxes pass each key, change, release and
 * focus loss through the entry filter, whose saved copies live in entries; sector boxes are read
 * when left or when a drawing starts, the iteration box at each key release.
 */
#include "simulations/maths/fraktor1/fraktor_form.h"

#include <QString>
#include <chrono>
#include <string>

#include "frame/hand_cursor.h"
#include "platform/forms/application.h"
#include "platform/forms/conversions.h"

namespace fraktor1 {

namespace {

using forms::kBlack;
using forms::kRed;
using forms::kWhite;

// Only size, weight and underline are set; every other font field keeps its default.
forms::Font SansSerif(double size = 8.25, bool bold = false, bool underline = false) {
  forms::Font f;
  f.size = size;
  f.bold = bold;
  f.underline = underline;
  return f;
}

forms::Form::Props FormProps() {
  forms::Form::Props p;
  p.caption = "Apfelmännchen";
  p.width = 7515;
  p.height = 5700;
  p.backColor = kBlack;
  p.foreColor = kWhite;
  p.keyPreview = false;
  // One unit is 15 twips across and 15.04287 twips down.
  p.scaleMode = forms::ScaleMode::User;
  // 7515 / 15 gives 501 units across; 5700 / 15.04287 gives about 378.9 units down.
  p.scaleWidth = 7515 / 15.0;
  p.scaleHeight = 5700 / 15.04287;
  return p;
}

// A white-on-black caption that sizes itself to its text.
forms::Label::Props Plain(double left, double top, const char* caption) {
  return {.left = left,
          .top = top,
          .caption = caption,
          .autoSize = true,
          .backColor = kBlack,
          .foreColor = kWhite,
          .font = SansSerif()};
}

// Underlined, right-aligned labels with the hand cursor, used as the clickable start/stop, reset
// and quit links.
forms::Label::Props Link(double left, double top, double width, double height, const char* caption,
                         bool autoSize) {
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .alignment = forms::Alignment::Right,
          .autoSize = autoSize,
          .backColor = kBlack,
          .foreColor = kWhite,
          .font = SansSerif(8.25, false, true),
          .mousePointer = forms::MousePointer::Custom,
          .mouseIcon = frame::HandCursor()};
}

// All five boxes share the width 1335; the sector boxes pass maxLength 0, so their limit is left
// to the entry filter.
forms::TextBox::Props Entry(double left, double top, double height, int32_t maxLength,
                            int16_t tabIndex) {
  return {.left = left,
          .top = top,
          .width = 1335,
          .height = height,
          .maxLength = maxLength,
          .font = SansSerif(),
          .tabIndex = tabIndex};
}

}  // namespace

// Members are built in their declaration order, which the initialiser list follows; frame_ comes
// last because it takes Label9 as its quit label.
FraktorForm::FraktorForm()
    : forms::Form(FormProps()),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(120, 120, "Fonction de Mandelbrot")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(180, 3900, 7260, 3900)),
      // The picture keeps what was drawn, so that a covered part comes back.
      picture1(*this, "picture1",
               {.left = 1080,
                .top = 660,
                .width = 4800,
                .height = 3000,
                .autoRedraw = true,
                .scaleMode = forms::ScaleMode::Pixels,
                .backColor = forms::kSysWindowBackground,
                .foreColor = forms::kSysWindowText}),
      Label1(*this, "Label1", Plain(240, 4080, "Itération:")),
      command1(*this, "command1", Link(6210, 4080, 1215, 255, kDrawCaption, true)),
      Label8(*this, "Label8", Plain(240, 4380, "Secteur:")),
      Label4(*this, "Label4", Plain(240, 4680, "de")),
      Label2(*this, "Label2", Plain(900, 4680, "X1:")),
      Label7(*this, "Label7", Plain(2940, 4680, "à")),
      Label5(*this, "Label5", Plain(3300, 4680, "X2:")),
      Label3(*this, "Label3", Plain(900, 5040, "Y1:")),
      Label6(*this, "Label6", Plain(3300, 5040, "Y2:")),
      Label10(*this, "Label10", Link(5160, 5040, 2115, 255, "Rétablir l'objet initial", false)),
      Label9(*this, "Label9", Link(6360, 5400, 915, 255, "Quitter", false)),
      // The sector boxes hold at most 8 typed characters (the entry filter counts
      // them), but show a longer number that the program writes in full.
      Text1(*this, "Text1", Entry(1200, 4620, 285, 0, 0)),
      Text2(*this, "Text2", Entry(1200, 4980, 285, 0, 1)),
      Text3(*this, "Text3", Entry(3600, 4620, 285, 0, 2)),
      Text4(*this, "Text4", Entry(3600, 4980, 285, 0, 3)),
      Text5(*this, "Text5", Entry(1200, 4020, 315, kIterationsMaxLength, 4)),
      frame_(*this, &Label9,
             {.placeFromCommandLine = true, .escapeEnds = false, .colourCloseLabel = false}) {
  // Handlers are wired only after every control exists, and frame_.Install runs after the wiring.
  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](int16_t, int16_t, double, double) { Form_MouseMove(); };
  command1.onClick = [this] { Command1_Click(); };
  Label10.onClick = [this] { Label10_Click(); };
  Label9.onClick = [this] { Label9_Click(); };
  command1.onMouseMove = [this](int16_t, int16_t, double, double) { command1_MouseMove(); };
  Label9.onMouseMove = [this](int16_t, int16_t, double, double) { Label9_MouseMove(); };
  Label10.onMouseMove = [this](int16_t, int16_t, double, double) { Label10_MouseMove(); };
  // Only Text2, Text3 and Text4 reset the link colours on hover.
  for (forms::TextBox* box : {&Text2, &Text3, &Text4}) {
    box->onMouseMove = [this](int16_t, int16_t, double, double) { TextHover_MouseMove(); };
  }
  picture1.onMouseDown = [this](int16_t, int16_t, double x, double y) {
    picture1_MouseDown(static_cast<float>(x), static_cast<float>(y));
  };
  // Only x is passed on: in the tests, a drag from (80, 50) to x = 240 gives a band whose bottom
  // is 150, so the band's height follows from its width.
  picture1.onMouseMove = [this](int16_t button, int16_t, double x, double) {
    picture1_MouseMove(button, static_cast<float>(x));
  };
  picture1.onMouseUp = [this](int16_t, int16_t, double, double) { picture1_MouseUp(); };
  // picture1_Paint does nothing: the picture keeps its drawing itself.
  for (int box = 0; box < 5; ++box) {
    forms::TextBox& t = Box(box);
    // The key is passed on by value, so this handler only informs the filter and never alters or
    // cancels the key; corrections happen in Text_Change and Text_KeyUp.
    t.onKeyPress = [this, box](int16_t& key) { Text_KeyPress(box, key); };
    t.onChange = [this, box] { Text_Change(box); };
    t.onKeyUp = [this, box](int16_t&, int16_t) { Text_KeyUp(box); };
    t.onLostFocus = [this, box] { Text_LostFocus(box); };
  }
  frame_.Install();
}

// Any index other than 0 to 3 gives Text5.
forms::TextBox& FraktorForm::Box(int box) {
  switch (box) {
    case 0:
      return Text1;
    case 1:
      return Text2;
    case 2:
      return Text3;
    case 3:
      return Text4;
    default:
      return Text5;
  }
}

// Maps box order to corners: Text1 X1, Text2 Y1, Text3 X2, Text4 Y2; any other index gives y2.
float& FraktorForm::SectorValue(int box) {
  switch (box) {
    case 0:
      return sector.x1;
    case 1:
      return sector.y1;
    case 2:
      return sector.x2;
    default:
      return sector.y2;
  }
}

// The saved copy is recorded before setText, so the change event it raises is recognised as the
// program's own text and not undone.
void FraktorForm::WriteBox(int box, const std::string& text) {
  WriteProgramText(entries[box], QString::fromStdString(text));
  Box(box).setText(text);
}

void FraktorForm::WriteAllBoxes() {
  WriteBox(0, forms::NumberText(sector.x1));
  WriteBox(1, forms::NumberText(sector.y1));
  WriteBox(2, forms::NumberText(sector.x2));
  WriteBox(3, forms::NumberText(sector.y2));
  WriteBox(4, forms::NumberText(static_cast<int>(iterationCount)));
}

// The frame has placed the form from the command line before this runs.
void FraktorForm::Form_Load() {
  // Sets the start sector and count, then shows them as program text so they are not taken for
  // user edits.
  sector = kStartSector;
  iterationCount = kStartIterations;
  WriteAllBoxes();
}

// A painted pixel extends the pending run only when it is in the same row, directly right of the
// run's end and of the same colour. Pixels at x = 5, 6 and 7 with one colour become one line from
// 5 to 7; an unpainted pixel between them breaks the run.
void FraktorForm::PaintPixel(int32_t x, int32_t y, uint32_t colour) {
  if (y == run_.y && x == run_.x1 + 1 && colour == run_.colour) {
    run_.x1 = x;
    return;
  }
  FlushRun();
  run_ = {y, x, x, colour};
}

// y below 0 marks no pending run: both the initial Run and the reset at the end have y = -1. A
// one-pixel run is set with pset, a longer one drawn as a line.
void FraktorForm::FlushRun() {
  if (run_.y < 0) return;
  if (run_.x0 == run_.x1) {
    picture1.pset(run_.x0, run_.y, run_.colour);
  } else {
    picture1.line(run_.x0, run_.y, run_.x1, run_.y, run_.colour);
  }
  run_ = Run{};
}

// The caption is the drawing state. A click during doEvents re-enters here, finds the stop caption
// and only restores the draw caption; the outer loop sees that after its next pixel and breaks.
void FraktorForm::Command1_Click() {
  if (command1.caption() != kDrawCaption) {
    // A click while a drawing yields: the running drawing sees the caption and stops.
    command1.setCaption(kDrawCaption);
    return;
  }
  // The focus may still be in a sector box when the link is clicked, so edited boxes are read
  // before the sector is used.
  TakeTypedSector();
  command1.setCaption(kStopCaption);
  picture1.setPicture(forms::Picture());
  forms::Screen::setMousePointer(forms::MousePointer::Hourglass);
  // The picture is resized to 320 by 200 in its pixel scale, one pixel per point of the walk.
  picture1.setWidth(kImageWidth);
  picture1.setHeight(kImageHeight);
  // The zoom later maps mouse positions against drawn, while it rewrites sector for the next
  // drawing.
  drawn = sector;
  anythingDrawn = true;

  using Clock = std::chrono::steady_clock;
  const auto interval = std::chrono::duration<double>(yieldInterval);
  auto lastYield = Clock::now();
  // The pixel runs painted since the last yield are finished before every yield, so the
  // screen is up to date whenever events run.
  for (PixelWalk walk(drawn); !walk.done();) {
    // The count is read for every pixel: a change in the box applies from the next one.
    const int32_t n = iterationCount;
    // The count is at most n, so i > 0 can occur only when n > 0, and EscapeColour then always has
    // a value.
    const int32_t i = EscapeCount(walk.cr(), walk.ci(), n);
    if (i > 0) PaintPixel(walk.x(), walk.y(), *EscapeColour(i, n));
    walk.next();
    // The check follows the pixel just done, so a stop clicked during a yield lets exactly one
    // more pixel through.
    if (command1.caption() == kDrawCaption) break;
    // The clock is read every eighth pixel (every one when yielding after each).
    if ((walk.x() & 7) != 0 && interval.count() > 0) continue;
    // Pending runs are flushed before doEvents, so the screen is current while events run.
    if (Clock::now() - lastYield >= interval) {
      FlushRun();
      forms::doEvents();
      lastYield = Clock::now();
    }
  }
  // Runs after a finished or stopped drawing alike. The band is forgotten because it outlined the
  // old picture.
  FlushRun();
  zoom.Forget();
  forms::Screen::setMousePointer(forms::MousePointer::Default);
  command1.setCaption(kDrawCaption);
}

// Only boxes the user edited are read, through the same path as leaving the box; the iteration box
// is skipped.
void FraktorForm::TakeTypedSector() {
  for (int box = 0; box < 4; ++box) {
    if (entries[box].edited) Text_LostFocus(box);
  }
}

void FraktorForm::Label10_Click() {
  sector = kResetSector;
  iterationCount = kStartIterations;
  WriteAllBoxes();
  // When idle this starts a drawing of the reset sector; during a drawing it only stops it, since
  // the caption then reads Stop.
  Command1_Click();
}

// Ends the program even in the middle of a drawing, from inside that drawing's doEvents.
void FraktorForm::Label9_Click() {
  frame::SimulationFrame::EndProgram();
}

// Moving over the form itself sets all three links white.
void FraktorForm::Form_MouseMove() {
  command1.setForeColor(kWhite);
  Label9.setForeColor(kWhite);
  Label10.setForeColor(kWhite);
}

// Label10 keeps its colour here: only the form's own mouse move turns it white.
void FraktorForm::command1_MouseMove() {
  command1.setForeColor(kRed);
  Label9.setForeColor(kWhite);
}

void FraktorForm::Label9_MouseMove() {
  command1.setForeColor(kWhite);
  Label9.setForeColor(kRed);
}

void FraktorForm::Label10_MouseMove() {
  Label10.setForeColor(kRed);
}

void FraktorForm::TextHover_MouseMove() {
  command1.setForeColor(kWhite);
  Label9.setForeColor(kWhite);
}

// The picture's size in its own units, handed to the rubber band.
double FraktorForm::PictureWidthUnits() const {
  return picture1.width();
}
double FraktorForm::PictureHeightUnits() const {
  return picture1.height();
}

// Drawing the same focus rectangle again removes it, so each outline is drawn once to show it and
// once to erase it; an empty rectangle draws nothing.
void FraktorForm::DrawFocusRect(const ZoomRect& r) {
  if (r.empty()) return;
  picture1.drawFocusRect(r.left, r.top, r.right, r.bottom);
}

// Erases the old outline, then the press sets X1 and Y1 from the position in the drawn sector. On
// the start sector, a press at (80, 50) gives X1 = -2 + 80 × 3/320 = -1.25 and Y1 = -1.2 + 50 ×
// 2.4/200 = -0.6.
void FraktorForm::picture1_MouseDown(float x, float y) {
  // Before the first drawing there is no picture to measure a zoom against.
  if (!anythingDrawn) return;
  DrawFocusRect(zoom.rect());
  zoom.Press(x, y, static_cast<float>(PictureWidthUnits()),
             static_cast<float>(PictureHeightUnits()), drawn, &sector);
  WriteBox(0, forms::NumberText(sector.x1));
  WriteBox(1, forms::NumberText(sector.y1));
}

void FraktorForm::picture1_MouseMove(int16_t button, float x) {
  if (!anythingDrawn) return;
  const ZoomRect old = zoom.rect();
  // Drag returns false when the outline does not change; otherwise the old outline is erased
  // before the new one is drawn.
  if (!zoom.Drag(x, button, static_cast<float>(PictureWidthUnits()),
                 static_cast<float>(PictureHeightUnits()))) {
    return;
  }
  DrawFocusRect(old);
  DrawFocusRect(zoom.rect());
}

// Release sets X2 and Y2; after the drag from (80, 50) to x = 240 they are 0.25 and 0.6.
void FraktorForm::picture1_MouseUp() {
  if (!anythingDrawn) return;
  zoom.Release(static_cast<float>(PictureWidthUnits()), static_cast<float>(PictureHeightUnits()),
               drawn, &sector);
  WriteBox(2, forms::NumberText(sector.x2));
  WriteBox(3, forms::NumberText(sector.y2));
}

void FraktorForm::Text_KeyPress(int box, int16_t keyAscii) {
  forms::TextBox& t = Box(box);
  // The length counts UTF-16 units of the decoded text, the unit the filter's positions use.
  const auto length = static_cast<int>(QString::fromStdString(t.text()).size());
  // Only the low byte of the key code is kept and read as a Latin-1 character.
  const auto key = static_cast<char16_t>(static_cast<uint8_t>(keyAscii));
  EntryKeyPress(entries[box], KindOf(box), length, t.selStart(), t.selLength(), key);
}

// The filter undoes a change it did not allow by handing back the text and caret to restore.
void FraktorForm::Text_Change(int box) {
  forms::TextBox& t = Box(box);
  const std::optional<BoxRestore> restore =
      EntryChange(entries[box], KindOf(box), QString::fromStdString(t.text()));
  if (!restore) return;
  const std::string text = restore->text.toStdString();
  // Only a differing text is set, avoiding a setText that would change nothing.
  if (t.text() != text) t.setText(text);
  t.setSelStart(restore->caret);
}

void FraktorForm::Text_KeyUp(int box) {
  forms::TextBox& t = Box(box);
  // Every release writes the saved copy back to the box, so the box ends each key showing what the
  // filter kept.
  t.setText(entries[box].savedText.toStdString());
  if (KindOf(box) != EntryKind::Iterations) return;
  // The filter may rewrite the saved copy while reading, so it is written to the box again.
  const int32_t count = IterationsKeyUp(
      entries[box], [](const QString& s) { return forms::ReadPlainNumber(s.toStdString()); });
  t.setText(entries[box].savedText.toStdString());
  // A running drawing reads this count before each pixel, so the new value applies from the next
  // one.
  iterationCount = count;
}

void FraktorForm::Text_LostFocus(int box) {
  forms::TextBox& t = Box(box);
  if (KindOf(box) == EntryKind::Iterations) {
    // A box left empty is written "0" as program text; its count of 0 was already taken at the
    // last key release.
    if (t.text().empty()) WriteBox(box, "0");
    return;
  }
  // A value the program wrote stays as it is: only a box the user edited is read.
  if (!entries[box].edited) return;
  // Normalises the saved copy and returns the number when the text reads as one; ",5" becomes
  // "0,5" with 0.5.
  const std::optional<float> value = SectorLeave(entries[box], ReadSectorNumber, [](double v) {
    return QString::fromStdString(forms::NumberText(v));
  });
  t.setText(entries[box].savedText.toStdString());
  // An unreadable text, such as "1,2,3", stays shown and leaves the sector corner unchanged.
  if (value) SectorValue(box) = *value;
}

}  // namespace fraktor1
