/*
 * Builds the Tripletta main form. The constructor lays out the cell columns, the list and codon
 * labels, the reel buttons, the credit lines and the prize table, then wires every click, hover
 * and timer handler. Each handler passes the event to game_ and then calls ShowBoard, which copies
 * the Board that game_ exposes onto the controls; the form computes nothing of the game itself.
 * ShowStartLabel is called only after switching between game and decoder, because only those calls
 * change whether "Démarrer" is usable. Timer1 fires all along but drives the game only while a
 * spin is active.
 */
#include "simulations/life/tripletta/frm_main.h"

#include <string>

#include "frame/hand_cursor.h"
#include "platform/forms/random.h"

namespace tripletta {
namespace {

using forms::Alignment;
using forms::BackStyle;
using forms::Font;
using forms::Label;
using forms::MousePointer;

// Row tops and column lefts are shared by the cells. kColumnLefts also places the reel buttons, so
// each button sits under its column.
constexpr double kCellTops[] = {600, 1200, 1800, 2400};
constexpr double kColumnLefts[] = {300, 1080, 1860};

// Only size and weight are set; every other field keeps the Font defaults.
Font SansSerif(double size, bool bold = false) {
  Font f;
  f.size = size;
  f.bold = bold;
  return f;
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

// The caption comes from RowLetter(row), so a row shows the same letter in all three columns. Only
// the third column (index 2) gets the light yellow ground.
Label::Props CellProps(int column, int row) {
  Label::Props p;
  p.left = kColumnLefts[column];
  p.top = kCellTops[row];
  p.width = 675;
  p.height = 555;
  p.caption = std::string(RowLetter(row));
  p.alignment = Alignment::Center;
  p.backColor = column == 2 ? kLightYellow : kWhite;
  p.foreColor = kBlack;
  p.font = SansSerif(24, true);
  p.mouseIcon = frame::HandCursor();  // shown once the decoder asks for it
  return p;
}

forms::Line::Props GreyLine(double x1, double y1, double x2, double y2) {
  return frame::SeparatorProps(x1, y1, x2, y2);
}

// These three setters write a property only when it differs. ShowBoard runs on every active timer
// tick, so this way it touches only what changed.
void SetBack(Label& l, Colour c) {
  if (l.backColor() != c) l.setBackColor(c);
}
void SetPointer(Label& l, bool hand) {
  const MousePointer p = hand ? MousePointer::Custom : MousePointer::Default;
  if (l.mousePointer() != p) l.setMousePointer(p);
}
void SetVisible(forms::Control& c, bool v) {
  if (c.visible() != v) c.setVisible(v);
}

}  // namespace

// Members are built in their header order, which this list follows. Timer1 is enabled from the
// start at interval 50, and game_ gets forms::Rnd as its source of random numbers.
frmMain::frmMain()
    : forms::Form(frame::MainFormProps(9135, 5775, "Tripletta")),
      Shape1(*this, "Shape1",
             {.left = 2700,
              .top = 600,
              .width = 3495,
              .height = 2355,
              .backStyle = BackStyle::Opaque,
              .backColor = kLightYellow,
              .borderColor = kLightYellow}),
      Label6(*this, "Label6",
             [] {
               Label::Props p = WhiteText(2520, 3120, 195, 375, "=");
               p.font = SansSerif(13.5);
               return p;
             }()),
      Label7(*this, "Label7",
             [] {
               Label::Props p = WhiteText(2760, 3120, 3435, 375, "");
               p.font = SansSerif(12, true);
               return p;
             }()),
      Label14(*this, "Label14",
              {.left = 300,
               .top = 3780,
               .width = 2235,
               .height = 315,
               .caption = "Effacer",
               .alignment = Alignment::Center,
               .backColor = kPaleRed,
               .foreColor = kWhite,
               .font = SansSerif(12, true),
               .visible = false,
               .mousePointer = MousePointer::Custom,
               .mouseIcon = frame::HandCursor()}),
      Label9(*this, "Label9", frame::LinkLabelProps(8340, 4740, "Démarrer")),
      Label12(*this, "Label12", frame::LinkLabelProps(6660, 4740, "Nouvelle partie")),
      Label13(*this, "Label13", frame::LinkLabelProps(6780, 5460, "Décodeur")),
      Line1(*this, "Line1", GreyLine(6360, 60, 6360, 4440)),
      Line3(*this, "Line3", GreyLine(7860, 240, 7860, 4440)),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4560, 9060, 4560)),
      lblHeadline(*this, "lblHeadline",
                  frame::HeadlineProps(60, 0, "Code génétique - Codage de l'ADN")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(8460, 5460)),
      Timer1(*this, "Timer1", {.interval = 50, .enabled = true}),
      game_([] { return forms::Rnd(); }) {
  // Geometry of the four list labels: the first row is lower (315) than the others (375), and the
  // last is a little wider.
  constexpr double kListTops[] = {720, 1320, 1920, 2520};
  constexpr double kListWidths[] = {3315, 3315, 3315, 3375};
  constexpr double kListHeights[] = {315, 375, 375, 375};
  // One pass per row adds that row's list label and its three cells under the same index.
  // ShowBoard later reaches them as Label4(row), Label1(row) and so on.
  for (std::int16_t i = 0; i < kRows; ++i) {
    Label::Props p = WhiteText(2760, kListTops[i], kListWidths[i], kListHeights[i], "");
    p.foreColor = kBlack;
    p.font = SansSerif(12, true);
    Label4.add(i, p);
    Label1.add(i, CellProps(0, i));
    Label2.add(i, CellProps(1, i));
    Label3.add(i, CellProps(2, i));
  }
  for (std::int16_t k = 0; k < kColumns; ++k) {
    // The codon boxes are centred over the columns. A box 435 wide in a 675-wide cell leaves 120
    // on each side, so box k sits at 300 + 120 + 780k, that is 420, 1200 and 1980, where 780 is
    // the step between kColumnLefts entries.
    Label5.add(k, {.left = 420.0 + 780 * k,
                   .top = 3120,
                   .width = 435,
                   .height = 435,
                   .alignment = Alignment::Center,
                   .backColor = 0xFFC0C0,
                   .foreColor = kBlack,
                   .font = SansSerif(18, true)});
    Label8.add(k, {.left = kColumnLefts[k],
                   .top = 4080,
                   .width = 675,
                   .height = 255,
                   .caption = k == 0 ? "Démarrer" : "Arrêter",
                   .alignment = Alignment::Center,
                   .backColor = kPaleRed,
                   .foreColor = kBlack,
                   .mousePointer = MousePointer::Custom,
                   .mouseIcon = frame::HandCursor()});
  }

  // Label11 indices 0 to 3 are the credit line and the goal note, which ShowBoard hides in the
  // decoder. Index 1 holds the credit number, later taken from CreditText; 4 is the game message;
  // 5 is the decoder hint, hidden until the board asks for it.
  Label11.add(0, WhiteText(360, 4740, 1395, 255, "Vouz disposez de"));
  {
    Label::Props p = WhiteText(1740, 4620, 495, 315, "10");
    p.font = SansSerif(13.5, true);
    Label11.add(1, p);
  }
  Label11.add(2, WhiteText(2340, 4740, 1035, 255, "acides aminés"));
  Label11.add(3, WhiteText(360, 5040, 5475, 615,
                           "Essayez d'obtenir au moins 20 acides aminés. Il existe en effet 20 "
                           "types d'acides aminés dans les protéines."));
  Label11.add(4, WhiteText(2820, 4020, 3315, 375, ""));
  {
    Label::Props p = WhiteText(420, 4980, 5475, 615,
                               "Sélectionnez l'une des quatre bases dans chacune des colonnes, "
                               "afin de coder un acide aminé.");
    p.visible = false;
    Label11.add(5, p);
  }

  // The prize table: codons at left 6420, prizes at left 7980.
  struct PrizeLabel {
    std::int16_t index;
    double left, top, width, height;
    const char* caption;
  };
  // The indices are not in screen order: codon captions use 1 to 5 and 7 to 12, their prizes use
  // 13 to 23, and the headings use 0 and 6. ShowBoard recolours by index from prizeText, so a
  // "UGA" result lights index 4 and its "+ 6" at 16.
  const PrizeLabel prizes[] = {
      {0, 6420, 60, 1515, 195, "Résultat:"},
      {6, 7920, 300, 795, 195, "Gain:"},
      {1, 6420, 660, 1515, 435, "AUG = codon de                    départ"},
      {13, 7980, 660, 735, 195, "+ 10"},
      {2, 6420, 1080, 1395, 195, "UAA = stop"},
      {14, 7980, 1080, 735, 195, "+ 6"},
      {3, 6420, 1320, 1395, 195, "UAG = stop"},
      {15, 7980, 1320, 735, 195, "+ 6"},
      {4, 6420, 1560, 1395, 195, "UGA = stop"},
      {16, 7980, 1560, 735, 195, "+ 6"},
      {5, 6420, 2100, 1395, 195, "UGG = tryptophane"},
      {17, 7980, 2100, 735, 195, "+ 10"},
      {7, 6420, 2820, 1395, 195, "UC_  = sérine"},
      {18, 7980, 2820, 735, 195, "+   3"},
      {8, 6420, 3060, 1395, 195, "CU_  = leucine"},
      {19, 7980, 3060, 735, 195, "+   3"},
      {9, 6420, 3300, 1395, 195, "CC_  = proline"},
      {20, 7980, 3300, 735, 195, "+   3"},
      {10, 6420, 3540, 1395, 195, "CG_  = arginine"},
      {21, 7980, 3540, 735, 195, "+   3"},
      {11, 6420, 3900, 1395, 195, ""},
      {22, 7860, 3900, 555, 195, ""},
      {12, 6420, 4140, 1395, 195, "G_ _ "},
      {23, 7980, 4140, 735, 195, "+   2"},
  };
  for (const PrizeLabel& p : prizes)
    Label10.add(p.index, WhiteText(p.left, p.top, p.width, p.height, p.caption));
  Line2.add(0, GreyLine(6360, 540, 8700, 540));
  Line2.add(1, GreyLine(7860, 240, 8700, 240));

  // Handlers are set only after every control exists. Label3 gets no click handler, so the third
  // column takes no choice.
  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  Label9.onClick = [this] { Label9_Click(); };
  Label12.onClick = [this] { Label12_Click(); };
  Label13.onClick = [this] { Label13_Click(); };
  Label14.onClick = [this] { Label14_Click(); };
  // Each link label turns red on its own move. Form_MouseMove, fired when the pointer is over the
  // bare form, turns all three white again.
  Label9.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Label9.setForeColor(kRed);
  };
  Label12.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Label12.setForeColor(kRed);
  };
  Label13.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
    Label13.setForeColor(kRed);
  };
  // Array handlers receive the index of the clicked element, which becomes the reel or row number
  // passed to the game.
  Label8.on(&Label::onClick, [this](std::int16_t i) { Label8_Click(i); });
  Label1.on(&Label::onClick, [this](std::int16_t i) { Label1_Click(i); });
  Label2.on(&Label::onClick, [this](std::int16_t i) { Label2_Click(i); });
  Timer1.onTimer = [this] { Timer1_Timer(); };
  // Installed last, once the controls and the form's own handlers exist. The frame owns placement,
  // Esc and the close label.
  frame_.Install();
}

void frmMain::Form_Load() {
  // Seeds the random source before the first ShowBoard paints the starting board.
  forms::Randomize();
  ShowBoard();
}

void frmMain::Form_MouseMove() {
  Label9.setForeColor(kWhite);
  Label12.setForeColor(kWhite);
  Label13.setForeColor(kWhite);
}

void frmMain::Label9_Click() {
  game_.Spin();
  ShowBoard();
}

void frmMain::Label12_Click() {
  game_.NewGame();
  // Switching between game and decoder changes whether "Démarrer" is usable, so these two handlers
  // also refresh it; the other handlers leave it alone.
  ShowStartLabel();
  ShowBoard();
}

void frmMain::Label13_Click() {
  game_.Decoder();
  ShowStartLabel();
  ShowBoard();
}

void frmMain::Label14_Click() {
  game_.Clear();
  ShowBoard();
}

void frmMain::Label8_Click(std::int16_t index) {
  game_.ReelButton(index);
  ShowBoard();
}

void frmMain::Label1_Click(std::int16_t index) {
  game_.ChooseBase(0, index);
  ShowBoard();
}

void frmMain::Label2_Click(std::int16_t index) {
  game_.ChooseBase(1, index);
  ShowBoard();
}

void frmMain::Timer1_Timer() {
  // The timer runs constantly at interval 50; without an active spin it returns before touching
  // the game or the controls.
  if (!game_.state().SpinActive) return;
  game_.Tick();
  ShowBoard();
}

// "Démarrer" white and enabled in the game, light grey and disabled in the
// decoder; the hover colours change it in between.
void frmMain::ShowStartLabel() {
  const bool on = game_.board().startEnabled;
  Label9.setForeColor(on ? kWhite : kLightGrey);
  Label9.setEnabled(on);
}

void frmMain::ShowBoard() {
  const Board& b = game_.board();
  // Maps a column number to its control array, so b.cells[column][row], column first, lands on
  // (*columns[column])(row).
  forms::ControlArray<Label>* columns[] = {&Label1, &Label2, &Label3};
  for (std::int16_t row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      Label& cell = (*columns[column])(row);
      const tripletta::Cell& c = b.cells[column][row];
      SetBack(cell, c.back);
      // The fore colour is written every time, unlike ground and pointer, which go through the
      // change-only setters.
      cell.setForeColor(c.fore);
      SetPointer(cell, c.hand);
    }
    Label4(row).setCaption(b.list[row].text);
    Label4(row).setForeColor(b.list[row].fore);
  }
  for (std::int16_t k = 0; k < kColumns; ++k) {
    Label5(k).setCaption(b.codon[k]);
    SetVisible(Label5(k), b.gameControlsVisible);
    SetBack(Label8(k), b.buttons[k]);
    SetVisible(Label8(k), b.gameControlsVisible);
  }
  SetVisible(Label6, b.gameControlsVisible);
  Label7.setCaption(b.aminoAcid);
  for (std::int16_t i = 0; i < kPrizeLabels; ++i) Label10(i).setForeColor(b.prizeText[i]);
  // The credit number comes from CreditText rather than from a Board field.
  Label11(1).setCaption(game_.CreditText());
  Label11(4).setCaption(b.message);
  // Only indices 0 to 3 follow gameControlsVisible. The message at 4 keeps its visibility, and the
  // hint at 5 has its own flag.
  for (std::int16_t i = 0; i < 4; ++i) SetVisible(Label11(i), b.gameControlsVisible);
  SetVisible(Label11(5), b.decoderHintVisible);
  SetVisible(Label14, b.clearVisible);
}

}  // namespace tripletta
