/*
 * Builds Ribosyn's main form, lays out every control in twips, forwards clicks and timer ticks to
 * model_, and copies model_'s Display onto the labels. The base buttons, strand cells, ribosome
 * window, anticodon letters, chain cells and texts sit above a background picture. ShowAll writes
 * every field and runs at load; Show writes only the fields that differ from shown_ and repaints
 * each one at once. Both store the Display they wrote in shown_, so each Show is compared with
 * what is on the screen.
 */
#include "simulations/life/ribosyn/frm_main.h"

#include "frame/hand_cursor.h"
#include "platform/forms/application.h"
#include "platform/forms/picture.h"

namespace ribosyn {
namespace {

using forms::Alignment;
using forms::BackStyle;
using forms::BorderStyle;
using forms::Colour;
using forms::Font;
using forms::Label;
using forms::MousePointer;

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBaseButton = 0x8080FF;
constexpr Colour kEffacer = 0xC0C0FF;
constexpr Colour kStrip = 0xFFDFD0;
constexpr Colour kWindowLetter = 0xC00000;
constexpr Colour kAnticodonLetter = 0x404040;
constexpr Colour kTransferPanel = 0x80FFFF;
constexpr Colour kWarning = 0x0000C0;

// Array order fixes the index BaseClicked gets: 0 U, 1 C, 2 A, 3 G.
constexpr const char* kBases[] = {"U", "C", "A", "G"};
constexpr const char* kLegend[] = {"U = uracile", "C = cytosine", "A = adenine", "G = guanine"};
constexpr const char* kStartStop[] = {
    "codon de départ:", "AUG (= méthionine)", "stop:", "UAA", "UAG", "UGA"};
// The start and stop headings start at 7080, and their codons are indented to 7200.
constexpr double kStartStopLeft[] = {7080, 7200, 7080, 7200, 7200, 7200};
constexpr double kStartStopTop[] = {2820, 3060, 3420, 3660, 3900, 4140};

Font SansSerif(double size, bool bold = false, bool underline = false) {
  Font f;
  f.size = size;
  f.bold = bold;
  f.underline = underline;
  return f;
}

forms::Form::Props FormProps() {
  forms::Form::Props p = frame::MainFormProps(8790, 5775, "Ribosyn");
  p.foreColor = kWhite;
  // Loaded from the application's resources and used as the form's background.
  p.picture = forms::Picture::fromFile(":/ribosyn/ribosome.svg");
  return p;
}

forms::Picture HandPointer() {
  return frame::HandCursor();
}

// A transparent label with white text of the default font.
Label::Props WhiteText(double left, double top, double width, double height, std::string caption) {
  Label::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.caption = std::move(caption);
  p.backStyle = BackStyle::Transparent;
  p.foreColor = kWhite;
  return p;
}

}  // namespace

frmMain::frmMain()
    : forms::Form(FormProps()),
      Label2(*this, "Label2",
             {.left = 120,
              .top = 480,
              .width = 6735,
              .height = 375,
              .backColor = kWhite,
              .foreColor = 0x000000}),
      Label11(*this, "Label11",
              {.left = 7020,
               .top = 960,
               .width = 1395,
               .height = 195,
               .caption = "Effacer",
               .alignment = Alignment::Center,
               .backColor = kEffacer,
               .foreColor = 0x000000,
               .mousePointer = MousePointer::Custom,
               .mouseIcon = HandPointer()}),
      Label3(*this, "Label3",
             {.left = 1080,
              .top = 1440,
              .width = 3015,
              .height = 375,
              .backColor = kStrip,
              .borderStyle = BorderStyle::FixedSingle}),
      Label5(*this, "Label5",
             {.left = 1620,
              .top = 1860,
              .width = 2475,
              .height = 1755,
              .backColor = kTransferPanel,
              .borderStyle = BorderStyle::FixedSingle}),
      Shape1(*this, "Shape1",
             {.left = 2940,
              .top = 3000,
              .width = 975,
              .height = 375,
              .borderColor = 0x000000,
              .borderWidth = 2}),
      Label6(*this, "Label6",
             {.left = 2940,
              .top = 3000,
              .width = 975,
              .height = 375,
              .alignment = Alignment::Center,
              .backStyle = BackStyle::Transparent,
              .foreColor = 0x000000,
              .font = SansSerif(13.5, true)}),
      Label7(*this, "Label7",
             {.left = 4140,
              .top = 1440,
              .width = 1755,
              .height = 2175,
              .backColor = kPanelNormal,
              .borderStyle = BorderStyle::FixedSingle}),
      Label13(*this, "Label13", WhiteText(240, 4740, 5955, 855, "")),
      Label1(*this, "Label1", frame::LinkLabelProps(7980, 4680, "Démarrer")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4560, 8700, 4560)),
      lblHeadline(*this, "lblHeadline",
                  frame::HeadlineProps(120, 0, "Code génétique - Synthèse des protéines")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(8100, 5460)),
      Timer1(*this, "Timer1", {.interval = 2, .enabled = true}) {
  // Control arrays: created after the single controls, so they lie above them
  // (the strand on its strip, the letters on the ribosome, the chain on its panel).
  for (std::int16_t i = 0; i < 4; ++i) {
    // Four filled button shapes, 375 twips apart along the top row.
    Shape2.add(i, {.left = 6975.0 + 375 * i,
                   .top = 480,
                   .width = 360,
                   .height = 375,
                   .borderColor = kBaseButton,
                   .fillColor = kBaseButton,
                   .fillStyle = forms::FillStyle::Solid});
  }
  for (std::int16_t i = 0; i < 4; ++i) {
    // The letters start 30 twips left of and above the shapes and are wider, so each is centred on
    // its shape; the letters take the clicks.
    Label8.add(i, {.left = 6945.0 + 375 * i,
                   .top = 450,
                   .width = 435,
                   .height = 375,
                   .caption = kBases[i],
                   .alignment = Alignment::Center,
                   .backStyle = BackStyle::Transparent,
                   .foreColor = 0x000000,
                   .font = SansSerif(18, true),
                   .mousePointer = MousePointer::Custom,
                   .mouseIcon = HandPointer()});
  }
  for (std::int16_t k = 0; k < kStrandCells; ++k) {
    // Cells step 180 twips but are at least 270 wide, so neighbouring cells overlap.
    Label10.add(k, {.left = 360.0 + 180 * k,
                    .top = 480,
                    .width = k < 33 ? 270.0 : 330.0,
                    .height = 375,
                    .caption = "G",
                    .alignment = Alignment::Center,
                    .backStyle = BackStyle::Transparent,
                    .foreColor = kStrandBlack,
                    .font = SansSerif(12, true)});
  }
  for (std::int16_t i = 0; i < 4; ++i) {
    Label12.add(i, WhiteText(7080, 1560.0 + 240 * i, 1575, 195, kLegend[i]));
  }
  for (std::int16_t i = 0; i < 5; ++i) {
    Line1.add(i, {.borderWidth = 2});
  }
  Line1(0).setEnds(1980, 2220, 1980, 2400);
  Line1(1).setEnds(2220, 2220, 2220, 3180);
  Line1(2).setEnds(2460, 2220, 2460, 2400);
  Line1(3).setEnds(1980, 2400, 2460, 2400);
  Line1(4).setEnds(2220, 3180, 2940, 3180);
  // Label4 holds the kWindowCells window letters and then the three anticodon letters, so
  // anticodon i is index kWindowCells + i; the three frame cells from kFrameFirst are red.
  for (std::int16_t i = 0; i < kWindowCells + 3; ++i) {
    const bool anticodon = i >= kWindowCells;
    const bool frame = i >= kFrameFirst && i < kFrameFirst + 3;
    // Window letters lie on the strip Label3, 240 twips apart; anticodon letters lie inside the
    // panel Label5.
    Label4.add(i, {.left = anticodon ? 1860.0 + 240 * (i - kWindowCells) : 1140.0 + 240 * i,
                   .top = anticodon ? 1860.0 : 1440.0,
                   .width = 210,
                   .height = 375,
                   .caption = "G",
                   .backStyle = BackStyle::Transparent,
                   .foreColor = anticodon ? kAnticodonLetter
                                : frame   ? kRed
                                          : kWindowLetter,
                   .font = SansSerif(13.5, true)});
  }
  for (std::int16_t i = 0; i < kChainCells; ++i) {
    // Chain cells stack upward 240 twips apart, so index 0 is the lowest.
    Label9.add(i, {.left = 4200,
                   .top = 3000.0 - 240 * i,
                   .width = 1995,
                   .height = 195,
                   .caption = "Phenylalanin",
                   .backStyle = BackStyle::Transparent,
                   .foreColor = 0x000000,
                   .font = SansSerif(8.25, true)});
  }
  for (std::int16_t i = 0; i < 6; ++i) {
    // The width is 1590 less the indent, so every text ends at 8670: 1590 wide from 7080, 1470
    // wide from 7200.
    Label14.add(i, WhiteText(kStartStopLeft[i], kStartStopTop[i], 1590 - (kStartStopLeft[i] - 7080),
                             195, kStartStop[i]));
  }
  {
    Label::Props warning =
        WhiteText(4380, 2100, 1275, 1155, "Vous devez terminer la séquence par un codon de stop !");
    warning.alignment = Alignment::Center;
    warning.foreColor = kWarning;
    warning.visible = false;
    // Index 6 is the hidden warning that Show and ShowAll switch on and off.
    Label14.add(6, warning);
  }

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Label1.onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Label1_MouseMove(); };
  Label1.onClick = [this] { Label1_Click(); };
  Label11.onClick = [this] { Label11_Click(); };
  // The array event passes the index of the clicked letter.
  Label8.on(&Label::onClick, [this](std::int16_t index) { Label8_Click(index); });
  Timer1.onTimer = [this] { Timer1_Timer(); };
  frame_.Install();
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
  // The frame has placed the form from the command line already.
  // The design texts of the cells never show.
  ShowAll(model_.display());
  // Written as one text with a line break.
  Label13.setCaption(
      "La séquence à coder doit commencer par le codon 'méthionine' (AUG). \r\n"
      "Pour terminer le codage d'un acide aminé, vous devez insérer un codon de stop.");
}

void frmMain::Form_MouseMove() {
  // The frame has turned the close label white already.
  Label1.setForeColor(kWhite);
}

void frmMain::Label1_MouseMove() {
  Label1.setForeColor(kRed);
}

void frmMain::Label1_Click() {
  model_.StartClicked();
}

void frmMain::Label11_Click() {
  model_.ClearClicked();
}

void frmMain::Label8_Click(std::int16_t index) {
  model_.BaseClicked(index);
}

void frmMain::Timer1_Timer() {
  model_.TimerTick();
}

void frmMain::SetTimerInterval(int milliseconds) {
  // Sets the interval of the running timer; its design value is 2 ms.
  Timer1.setInterval(milliseconds);
}

void frmMain::DoEvents() {
  // Lets pending events run, so clicks and repaints are handled in the middle of a long step.
  forms::doEvents();
}

void frmMain::WaitUntil(const std::function<bool()>& done) {
  // Hands the condition to forms::waitUntil, which waits until it returns true.
  forms::waitUntil(done);
}

namespace {

// Sets a caption and draws the label at once: the run yields only in its pauses.
void SetCaptionNow(Label& label, const std::string& text) {
  // An unchanged caption skips both the set and the repaint.
  if (label.caption() == text) return;
  label.setCaption(text);
  label.refresh();
}

}  // namespace

// Compares each field with shown_ and touches only the labels whose value changed, so an unchanged
// Display costs no repaint.
void frmMain::Show(const Display& d) {
  for (std::int16_t k = 0; k < kStrandCells; ++k) {
    if (d.strand[k] != shown_.strand[k]) SetCaptionNow(Label10(k), d.strand[k]);
    // A colour change is repainted at once, like a caption change.
    if (d.strandColour[k] != shown_.strandColour[k]) {
      Label10(k).setForeColor(d.strandColour[k]);
      Label10(k).refresh();
    }
  }
  for (std::int16_t i = 0; i < kWindowCells; ++i) {
    if (d.window[i] != shown_.window[i]) SetCaptionNow(Label4(i), d.window[i]);
  }
  for (std::int16_t i = 0; i < 3; ++i) {
    if (d.anticodon[i] != shown_.anticodon[i]) {
      SetCaptionNow(Label4(static_cast<std::int16_t>(kWindowCells + i)), d.anticodon[i]);
    }
  }
  if (d.box != shown_.box) SetCaptionNow(Label6, d.box);
  for (std::int16_t i = 0; i < kChainCells; ++i) {
    if (d.chain[i] != shown_.chain[i]) SetCaptionNow(Label9(i), d.chain[i]);
  }
  // Visibility and panel colour are set without an explicit refresh.
  if (d.warningVisible != shown_.warningVisible) Label14(6).setVisible(d.warningVisible);
  if (d.panelColour != shown_.panelColour) Label7.setBackColor(d.panelColour);
  // Stored last, after every comparison, so the next call compares with this Display.
  shown_ = d;
}

// Sets every field without comparing or refreshing; it runs at load, before the form is first
// painted, and gives Show a shown_ that matches the screen.
void frmMain::ShowAll(const Display& d) {
  for (std::int16_t k = 0; k < kStrandCells; ++k) {
    Label10(k).setCaption(d.strand[k]);
    Label10(k).setForeColor(d.strandColour[k]);
  }
  for (std::int16_t i = 0; i < kWindowCells; ++i) Label4(i).setCaption(d.window[i]);
  for (std::int16_t i = 0; i < 3; ++i) {
    Label4(static_cast<std::int16_t>(kWindowCells + i)).setCaption(d.anticodon[i]);
  }
  Label6.setCaption(d.box);
  for (std::int16_t i = 0; i < kChainCells; ++i) Label9(i).setCaption(d.chain[i]);
  Label14(6).setVisible(d.warningVisible);
  Label7.setBackColor(d.panelColour);
  shown_ = d;
}

}  // namespace ribosyn
