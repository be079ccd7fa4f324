/*
 * Builds the rozezo form, which draws a reflection and refraction picture from two media and an
 * incidence angle. A combo click, Enter, leaving an index box, form activation or a knob drag all
 * lead to NeuenWinkelDarstellen. It corrects out-of-range indices and clears the picture to the
 * axes, then reads n1, n2 and the angle and draws the chosen picture. The two index boxes filter
 * keys: a rejected key still lands in the box, and the Change handler then restores a shadow copy.
 * KeyHeld and SavedCaret are shared by both boxes.
 */
#include "simulations/physics/rozezo/frm_main.h"

#include "frame/hand_cursor.h"
#include "frame/knob.h"
#include "platform/forms/canvas.h"
#include "platform/forms/conversions.h"
#include "platform/forms/picture.h"

namespace rozezo {

namespace {

// Shown in red under an index box only after CorrectBox replaced its value.
const char kWarning[] = "Attention: l'indice de réfraction doit être compris entre 1 et 3 !";

forms::Label::Props Text(double left, double top, double width, double height,
                         const std::string& caption, forms::Colour colour = forms::kWhite,
                         bool visible = true) {
  // Word wrap lets the 2835 by 435 warning labels fit their text on two lines.
  return {.left = left,
          .top = top,
          .width = width,
          .height = height,
          .caption = caption,
          .wordWrap = true,
          .backColor = forms::kBlack,
          .foreColor = colour,
          .visible = visible};
}

forms::Line::Props WhiteLine(double x1, double y1, double x2, double y2, std::int16_t width = 1) {
  return {
      .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .borderColor = forms::kWhite, .borderWidth = width};
}

// Both index boxes share column and size; maxLength caps the typed text at 10 characters.
forms::TextBox::Props IndexBox(double top, const std::string& text) {
  return {.left = 6900, .top = top, .width = 675, .height = 255, .text = text, .maxLength = 10};
}

}  // namespace

frmMain::frmMain()
    : forms::Form(frame::MainFormProps(8580, 5775, "Form1")),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(60, 0, "Réflexion et réfraction")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4800, 8460, 4800)),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7740, 5460)),
      Label2(*this, "Label2", Text(2040, 4920, 315, 195, "70")),
      Image1(*this, "Image1",
             {.left = kKnobStartLeft,
              .top = 5160,
              .width = 480,
              .height = 480,
              .mousePointer = forms::MousePointer::Custom,
              .mouseIcon = frame::HandCursor()}),
      Picture1(*this, "Picture1",
               {.left = 240,
                .top = 780,
                .width = 4455,
                .height = 2775,
                .autoRedraw = true,
                .borderStyle = forms::BorderStyle::None,
                .backColor = forms::kBlack,
                .foreColor = forms::kWhite}),
      Combo1(*this, "Combo1", {.left = 5880, .top = 900, .width = 1995, .height = 315}),
      Text2(*this, "Text2", IndexBox(1380, "1")),
      Combo2(*this, "Combo2", {.left = 5880, .top = 2520, .width = 1995, .height = 315}),
      Text3(*this, "Text3", IndexBox(3000, "1.33")),
      frame_(*this, &lblClose) {
  Label1.add(0, Text(5040, 960, 795, 255, "Milieu 1"));
  Label1.add(2, Text(5040, 1380, 1755, 255, "Indice de réfraction n1:"));
  // Labels 6 and 7 are the n1 and n2 warnings, hidden at start; any edit of either box hides both.
  Label1.add(6, Text(5040, 1680, 2835, 435, kWarning, forms::kRed, false));
  Label1.add(1, Text(5040, 2580, 795, 255, "Milieu 2"));
  Label1.add(3, Text(5040, 3000, 1695, 255, "Indice de réfraction n2:"));
  Label1.add(7, Text(5040, 3300, 2835, 435, kWarning, forms::kRed, false));
  Label1.add(4, Text(540, 4920, 1335, 255, "Angle d'incidence:"));
  Label1.add(5, Text(2400, 4920, 315, 255, "°"));
  Line1.add(0, WhiteLine(4680, 2175, 7920, 2175));
  // The knob track's y of 5400 is the knob centre: top 5160 plus half of 480.
  Line1.add(4, WhiteLine(540, 5400, 2700, 5400, 2));

  Image2.add(0, {.left = 120,
                 .top = 3840,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(forms::kRed),
                 .visible = false});
  Image2.add(1, {.left = 120,
                 .top = 4140,
                 .width = 480,
                 .height = 480,
                 .picture = frame::KnobDisc(forms::kBlue),
                 .visible = false});
  // The knob starts with the normal picture from Image2(1).
  Image1.setPicture(Image2(1).picture());

  onLoad = [this] { Form_Load(); };
  onActivate = [this] { Form_Activate(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Combo1.onClick = [this] { Combo1_Click(); };
  Combo2.onClick = [this] { Combo2_Click(); };

  // The two index boxes work alike, each with its own shadow copy; the held key
  // and the saved caret are one pair for both.
  for (auto [box, shadow] : {std::pair{&Text2, &ShadowText2}, std::pair{&Text3, &ShadowText3}}) {
    box->onKeyDown = [this, shadow](std::int16_t& keyCode, std::int16_t) {
      // KeyHeld marks the edits that come from typing; IndexChange undoes only those, never text
      // written by the code while no key is down.
      KeyHeld = true;
      // Delete edits without a key press: the undo of an earlier rejected key
      // (or the empty start copy) must not take its edit back.
      if (keyCode == forms::kKeyDelete) *shadow = kNoUndo;
    };
    box->onKeyUp = [this](std::int16_t&, std::int16_t) { KeyHeld = false; };
    box->onKeyPress = [this, box, shadow](std::int16_t& keyAscii) {
      IndexKeyPress(*box, *shadow, keyAscii);
    };
    box->onChange = [this, box, shadow] { IndexChange(*box, *shadow); };
    // Leaving a box corrects and redraws with its value.
    box->onLostFocus = [this] { NeuenWinkelDarstellen(); };
  }

  Image1.onMouseDown = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseDown(button, static_cast<float>(x));
  };
  Image1.onMouseMove = [this](std::int16_t button, std::int16_t, double x, double) {
    Image1_MouseMove(button, static_cast<float>(x));
  };
  Image1.onMouseUp = [this](std::int16_t, std::int16_t, double, double) { Image1_MouseUp(); };
  frame_.Install();
}

// Each combo's Click handler runs ChooseMedium, which sets its box's text and redraws before the
// texts and enabled states are set again explicitly below.
void frmMain::Form_Load() {
  // Placement from the command line has run already (the frame's).
  Media = StandardMedia();
  // Both lists get the same kListedMedia names, so a list index is also an index into
  // MediumIndices.
  for (int slot = 0; slot < kListedMedia; ++slot) {
    Combo1.addItem(Media.MediumNames[slot]);
    Combo2.addItem(Media.MediumNames[slot]);
  }
  Combo1.setListIndex(1);  // raises Click: air above
  Combo2.setListIndex(2);  // water below
  Text2.setText(forms::NumberText(Media.MediumIndices[1]));
  Text3.setText(forms::NumberText(Media.MediumIndices[2]));
  Text2.setEnabled(false);
  Text3.setEnabled(false);
}

// The picture is drawn on activation, once the form and its boxes are set up.
void frmMain::Form_Activate() {
  NeuenWinkelDarstellen();
}

void frmMain::Form_MouseMove() {
  // Moving over the bare form turns the knob back to the normal picture.
  ShowKnob(1);
}

void frmMain::CorrectBox(forms::TextBox& box, forms::Label& warning) {
  // An empty box is left for NeuenWinkelDarstellen, which sets it to "1".
  if (box.text().empty()) return;
  const IndexCorrection correction = CorrectIndex(ReadNumber(box.text()));
  if (correction == IndexCorrection::None) return;
  // The text is written before the warning is shown, because writing it raises IndexChange, which
  // hides both warnings.
  box.setText(CorrectionText(correction));
  warning.setVisible(true);
}

void frmMain::NeuenWinkelDarstellen() {
  // Corrections come before the picture is rebuilt, so the read values are already in range.
  CorrectBox(Text2, Label1(6));
  CorrectBox(Text3, Label1(7));
  Bildaufbauen();
  // An emptied box counts as index 1, without a warning.
  if (Text2.text().empty()) Text2.setText("1");
  if (Text3.text().empty()) Text3.setText("1");
  IndexN1 = ReadNumber(Text2.text());
  IndexN2 = ReadNumber(Text3.text());
  // The angle is read back from the caption that the knob drag wrote.
  IncidenceAngle = ReadNumber(Label2.caption());
  Winkelpruefen();
}

void frmMain::Draw(const StagePicture& picture) {
  for (const Stroke& s : picture) {
    // A stroke is either a line or an arc, drawn as a circle between its start and end angles.
    if (s.kind == Stroke::Kind::Line) {
      Picture1.line(s.line.x1, s.line.y1, s.line.x2, s.line.y2, s.line.colour);
    } else {
      Picture1.circle(s.arc.cx, s.arc.cy, s.arc.radius, s.arc.colour, s.arc.start, s.arc.end);
    }
  }
}

void frmMain::Bildaufbauen() {
  // An empty picture clears the box before the axes are drawn.
  Picture1.setPicture(forms::Picture());
  Draw(Axes(Picture1.width(), Picture1.height()));
}

void frmMain::Winkelpruefen() {
  // Draws over the axes without clearing, so it must follow Bildaufbauen.
  Draw(ChosenPicture(Picture1.width(), Picture1.height(), IncidenceAngle, IndexN1, IndexN2));
}

void frmMain::ChooseMedium(forms::ComboBox& list, forms::TextBox& box) {
  const std::int16_t entry = list.listIndex();
  // An index outside the list, such as -1 for no selection, changes nothing.
  if (entry < 0 || entry >= kListedMedia) return;
  box.setText(forms::NumberText(Media.MediumIndices[entry]));
  // Only the custom medium leaves its box editable and focused; a listed medium's index is fixed.
  if (entry == kCustomMedium) {
    box.setEnabled(true);
    box.setFocus();
  } else {
    box.setEnabled(false);
  }
  NeuenWinkelDarstellen();
}

void frmMain::Combo1_Click() {
  ChooseMedium(Combo1, Text2);
}

void frmMain::Combo2_Click() {
  ChooseMedium(Combo2, Text3);
}

void frmMain::IndexKeyPress(forms::TextBox& box, std::string& shadow, std::int16_t keyAscii) {
  // The caret is saved before the key lands, so an undo can put it back.
  shadow = kNoUndo;
  SavedCaret = static_cast<std::int16_t>(box.selStart());
  const KeyVerdict verdict = FilterIndexKey(keyAscii, box.text());
  // Enter applies the typed index at once.
  if (verdict == KeyVerdict::Enter) NeuenWinkelDarstellen();
  // A rejected key still reaches the box; the change that follows undoes it.
  if (verdict == KeyVerdict::Reject) shadow = box.text();
}

void frmMain::IndexChange(forms::TextBox& box, const std::string& shadow) {
  Label1(6).setVisible(false);
  Label1(7).setVisible(false);
  // The undo runs only for a pending rejected key and while a key is down.
  if (shadow != kNoUndo && KeyHeld) {
    // A copy: writing the text raises this handler again, with the same shadow.
    const std::string previous = shadow;
    box.setText(previous);
    // The caret goes back to where it was before the rejected key.
    box.setSelStart(SavedCaret);
  }
}

void frmMain::ShowKnob(std::int16_t picture) {
  frame::ShowKnob(Image1, Image2(picture).picture());
}

void frmMain::Image1_MouseDown(std::int16_t button, float x) {
  // Unlike the resonata knobs, there is no left-button check here; the button goes to PressKnob,
  // which records the grab in Knob.KnobGrabX.
  frame::PressKnob(Image1, Image2(0).picture(), button, x, Knob.KnobGrabX);
}

void frmMain::Image1_MouseMove(std::int16_t button, float x) {
  ShowKnob(0);
  const bool leftHeld = button == forms::kLeftButton;
  frame::MoveKnobLeft(Image1, [&](float left) { return MoveKnob(left, x, leftHeld, Knob); });
  // The angle follows the knob's new left; the caption shows it truncated to a whole number.
  IncidenceAngle = KnobAngle(Image1.left());
  Label2.setCaption(forms::NumberText(static_cast<std::int16_t>(IncidenceAngle)));
  // The picture is redrawn only while the left button drags.
  if (leftHeld) NeuenWinkelDarstellen();
}

void frmMain::Image1_MouseUp() {
  // Only the picture changes on release; the angle was already applied during the drag.
  frame::ReleaseKnob(Image1, Image2(1).picture());
}

}  // namespace rozezo
