/*
 * Builds the dice game's window and drives it: the two dice with pips, the fourteen bet rows, the
 * deviation bars and the money labels. Clicking "Lancer les dés" makes Virizozn clean every bet
 * box, pass the bets to DiceGame::Throw and redraw everything from the game's state. Each bet box
 * keeps a saved copy of its text and caret: KeyPress edits that copy, and Change and KeyUp write
 * it back unless the key's own edit was accepted. refillBusy_ is set around the program's own
 * writes so that Change leaves them alone.
 */
#include "simulations/maths/virizoz/frm_main.h"

#include "platform/forms/conversions.h"
#include "platform/forms/random.h"

namespace virizoz {
namespace {

using forms::Alignment;
using forms::BackStyle;
using forms::Colour;
using forms::Label;

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kBlack = 0x000000;
constexpr Colour kGreyText = 0xC0C0C0;

// These are the tops of the 14 rows. The 300-unit steps after rows 5, 6, 11 and 13 (instead of
// 240) leave room for the table's rules at 1875, 2175, 3435 and 3975.
constexpr double kRowTop[kRows] = {660,  900,  1140, 1380, 1620, 1920, 2220,
                                   2460, 2700, 2940, 3180, 3480, 3720, 4020};
constexpr double kRowHeight = 195;
// Die 2 and its pips are die 1's moved down by this much.
constexpr double kDie2Offset = 900;
// Pip places on die 1 (left, top).
constexpr double kPipLeft[7] = {720, 960, 1200, 720, 960, 1200, 960};
constexpr double kPipTop[7] = {840, 840, 840, 1260, 1260, 1260, 1050};

// A transparent label with white text of the default font.
Label::Props Text(double left, double top, double width, double height, std::string caption,
                  Alignment alignment = Alignment::Left) {
  // The font stays the default; only Bold changes its size and weight.
  Label::Props p;
  p.left = left;
  p.top = top;
  p.width = width;
  p.height = height;
  p.caption = std::move(caption);
  p.alignment = alignment;
  p.backStyle = BackStyle::Transparent;
  p.foreColor = kWhite;
  return p;
}

Label::Props Bold(Label::Props p, double size) {
  p.font.size = size;
  p.font.bold = true;
  return p;
}

Label::Props Wrapped(Label::Props p) {
  p.wordWrap = true;
  return p;
}

// Die 1 is drawn at top 720 and die 2 at 720 + kDie2Offset.
forms::Shape::Props Die(double top) {
  return {.left = 600,
          .top = top,
          .width = 855,
          .height = 795,
          .shape = forms::ShapeKind::RoundedSquare,
          .backStyle = BackStyle::Opaque,
          .backColor = kWhite,
          .borderColor = kWhite,
          .fillColor = kWhite,
          .fillStyle = forms::FillStyle::Solid};
}

forms::Shape::Props Pip(int k, double offset) {
  return {.left = kPipLeft[k],
          .top = kPipTop[k] + offset,
          .width = 135,
          .height = 135,
          .shape = forms::ShapeKind::Circle,
          .borderColor = kBlack,
          .fillColor = kBlack,
          .fillStyle = forms::FillStyle::Solid};
}

// maxLength 3 stops typing past three characters. The "0" design text is replaced by an empty text
// in Form_Load.
forms::TextBox::Props BetBox(double left, double top) {
  return {.left = left,
          .top = top,
          .width = 315,
          .height = 195,
          .text = "0",
          .maxLength = 3,
          .borderStyle = forms::BorderStyle::None,
          .backColor = kWhite,
          .foreColor = kBlack};
}

}  // namespace

// Members are built in their declaration order in frm_main.h, which is back to front on the
// screen. The single controls get their props here, the control arrays get their elements in the
// body, and the game draws its dice from forms::Rnd.
frmMain::frmMain()
    : forms::Form(frame::MainFormProps(8325, 5700, "virizoz")),
      Shape1(*this, "Shape1", Die(720)),
      Shape3(*this, "Shape3", Die(720 + kDie2Offset)),
      Augenzahl(*this, "Augenzahl", Bold(Text(720, 2520, 615, 555, "2", Alignment::Center), 24)),
      Label13(*this, "Label13", Text(120, 3540, 1935, 195, "Pour ce lancement")),
      Label9(*this, "Label9", Text(120, 4020, 615, 195, "Mise:")),
      Label10(*this, "Label10", Text(120, 4260, 615, 195, "Gain:")),
      Label11(*this, "Label11", Text(780, 4020, 555, 195, "0", Alignment::Center)),
      Label20(*this, "Label20", Text(1380, 4020, 555, 195, "0", Alignment::Center)),
      Label12(*this, "Label12", Text(780, 4260, 555, 195, "0", Alignment::Center)),
      Label21(*this, "Label21", Text(1380, 4260, 555, 195, "0", Alignment::Center)),
      Label14(*this, "Label14", Text(4320, 4320, 1335, 195, "Joueur 1 possède")),
      Label15(*this, "Label15", Bold(Text(5700, 4290, 735, 255, "0", Alignment::Right), 9.75)),
      Label16(*this, "Label16", Text(6540, 4320, 615, 195, "unités")),
      Label24(*this, "Label24", Text(4320, 4560, 1335, 195, "Joueur 2 possède")),
      Label23(*this, "Label23", Bold(Text(5700, 4530, 735, 255, "0", Alignment::Right), 9.75)),
      Label22(*this, "Label22", Text(6540, 4560, 615, 195, "unités")),
      Label2(*this, "Label2", frame::LinkLabelProps(2760, 4320, "Effacer les mises")),
      Label18(*this, "Label18",
              [] {
                // Holds the grey help text set in Form_Load, wrapped over 555 units of height.
                Label::Props p = Wrapped(Text(240, 5040, 5355, 555, ""));
                p.foreColor = kGreyText;
                return p;
              }()),
      Label1(*this, "Label1",
             [] {
               // With autoSize off and a width of 735, the link wraps onto two lines.
               Label::Props p = frame::LinkLabelProps(6060, 4980, "Lancer les dés");
               p.autoSize = false;
               p.wordWrap = true;
               p.width = 735;
               p.height = 390;
               return p;
             }()),
      Label17(*this, "Label17", frame::LinkLabelProps(7380, 4980, "Rejouer")),
      linSepetator(*this, "linSepetator", frame::SeparatorProps(120, 4860, 8205, 4860)),
      lblHeadline(*this, "lblHeadline", frame::HeadlineProps(240, 60, "Jeu de dés")),
      lblClose(*this, "lblClose", frame::CloseLabelProps(7380, 5400)),
      game_([] { return forms::Rnd(); }) {
  // Control arrays: created after the single controls, so they lie above them
  // (the pips on the dice, the bars on the table's lines).
  for (std::int16_t k = 0; k < 7; ++k) Shape2.add(k, Pip(k, 0));
  for (std::int16_t k = 0; k < 7; ++k) Shape4.add(k, Pip(k, kDie2Offset));

  // The plus sign left of die 2 and the equals sign left of the sum.
  for (std::int16_t k = 0; k < 4; ++k) Line1.add(k, {.borderColor = kWhite, .borderWidth = 2});
  Line1(0).setEnds(240, 2017, 480, 2017);
  Line1(1).setEnds(360, 1897, 360, 2137);
  Line1(2).setEnds(240, 2737, 480, 2737);
  Line1(3).setEnds(240, 2857, 480, 2857);

  // The rules of the table: under the heads, between the groups of rows, under
  // the last row, the columns and the zero line of the deviations.
  {
    constexpr double kTableLeft = 1950, kTableRight = 7800;
    const double across[] = {615, 1875, 2175, 3435, 3975, 4260};
    const double down[] = {kTableLeft, 2730, 3570, 4290, 5220, 6000, 6720, kTableRight};
    std::int16_t n = 0;
    for (double y : across) {
      Line2.add(n++,
                {.x1 = kTableLeft, .y1 = y, .x2 = kTableRight, .y2 = y, .borderColor = kWhite});
    }
    for (double x : down) {
      Line2.add(n++, {.x1 = x, .y1 = 615, .x2 = x, .y2 = 4260, .borderColor = kWhite});
    }
  }

  for (std::int16_t k = 0; k < kRows; ++k) {
    // Each bar starts as a thin blue stroke on the zero line. Label17_Click returns it to this
    // look.
    Shape5.add(k, {.left = kBarZero,
                   .top = kRowTop[k],
                   .width = 15,
                   .height = kRowHeight,
                   .borderColor = kWhite,
                   .fillColor = kBlue,
                   .fillStyle = forms::FillStyle::Solid});
  }

  // These single elements keep indices 0 and 1; Virizozn and Label17_Click address the throw count
  // as GefalleneAnzahl(1).
  Label7.add(0, Text(120, 3180, 1035, 195, "Lancements:"));
  GefalleneAnzahl.add(1, Text(1200, 3180, 735, 195, "0"));
  Label19.add(0, Text(780, 3780, 555, 195, "J 1", Alignment::Center));
  Label19.add(1, Text(1380, 3780, 555, 195, "J 2", Alignment::Center));

  Label3.add(0, Wrapped(Text(1980, 150, 705, 435, "Somme des dés", Alignment::Center)));
  Label3.add(3, Text(2760, 150, 735, 195, "Mise", Alignment::Center));
  Label3.add(6, Text(2760, 390, 315, 195, "J 1", Alignment::Center));
  Label3.add(7, Text(3180, 390, 315, 195, "J 2", Alignment::Center));
  Label3.add(1, Text(3600, 390, 675, 195, "Résultat", Alignment::Center));
  Label3.add(2, Wrapped(Text(4320, 150, 855, 435, "Taux de probabilité", Alignment::Center)));
  Label3.add(4,
             Wrapped(Text(5220, 150, 1500, 435, "Ecart / taux de probabilité", Alignment::Center)));
  Label3.add(5, Text(6840, 390, 900, 195, "Gains", Alignment::Center));

  // Label4 and the bet boxes are indexed by row, 1 to 14. Label5, Label6, Label8 and Shape5 are
  // indexed by row − 1.
  for (std::int16_t r = 1; r <= kRows; ++r) {
    const RowRule& rule = Rule(r);
    const double top = kRowTop[r - 1];
    const std::int16_t k = static_cast<std::int16_t>(r - 1);
    Label4.add(r, Text(1980, top, 705, kRowHeight, rule.name, Alignment::Center));
    Label5.add(k, Text(3600, top, 675, kRowHeight, "0", Alignment::Center));
    Label6.add(k, Text(4320, top, 855, kRowHeight, rule.probability, Alignment::Center));
    Label8.add(k, Text(6840, top, 900, kRowHeight, rule.payout));
  }

  // The bet boxes last: they take the focus in this order, player 1's first.
  for (std::int16_t r = 1; r <= kRows; ++r) Text1.add(r, BetBox(2760, kRowTop[r - 1]));
  for (std::int16_t r = 1; r <= kRows; ++r) Text2.add(r, BetBox(3180, kRowTop[r - 1]));

  onLoad = [this] { Form_Load(); };
  onMouseMove = [this](std::int16_t, std::int16_t, double, double) { Form_MouseMove(); };
  // Hovering a link turns it red; Form_MouseMove turns it white again.
  for (Label* link : {&Label1, &Label2, &Label17}) {
    link->onMouseMove = [link](std::int16_t, std::int16_t, double, double) {
      link->setForeColor(kRed);
    };
  }
  Label1.onClick = [this] { Label1_Click(); };
  Label2.onClick = [this] { Label2_Click(); };
  Label17.onClick = [this] { Label17_Click(); };
  // Both players share one set of handlers. The BetBoxes pointer selects the player's boxes, saved
  // copies and labels.
  for (BetBoxes* b : {&bets1_, &bets2_}) {
    b->boxes->on(&forms::TextBox::onKeyPress,
                 [this, b](std::int16_t i, std::int16_t& k) { Bet_KeyPress(*b, i, k); });
    b->boxes->on(&forms::TextBox::onChange, [this, b](std::int16_t i) { Bet_Change(*b, i); });
    b->boxes->on(&forms::TextBox::onKeyUp,
                 [this, b](std::int16_t i, std::int16_t&, std::int16_t) { Bet_KeyUp(*b, i); });
    b->boxes->on(&forms::TextBox::onLostFocus, [this, b](std::int16_t) { Bet_LostFocus(*b); });
  }
  frame_.Install();
}

frmMain::~frmMain() = default;

void frmMain::Form_Load() {
  // The frame has placed the form from the command line already.
  forms::Randomize();
  // The text goes in at load and not in the label's props.
  Label18.setCaption(
      "Inscrivez vos mises dans les cases blanches. Cliquez ensuite sur 'Lancer les dés'."
      "Le gain est fonction de la probabilité qu'ont les sommes de sortir.");
  // The boxes start empty, not with their design text.
  for (std::int16_t r = 1; r <= kRows; ++r) {
    Text1(r).setText("");
    Text2(r).setText("");
  }
  // Both balances show the game's start balance until the first throw.
  Label15.setCaption(forms::NumberText(kStartBalance));
  Label23.setCaption(forms::NumberText(kStartBalance));
}

void frmMain::Form_MouseMove() {
  // The frame has turned the close label white already.
  Label1.setForeColor(kWhite);
  Label2.setForeColor(kWhite);
  Label17.setForeColor(kWhite);
}

namespace {

// The limit of three characters holds for typing only: what the program writes
// back into a bet box (a saved text of four digits included) is not cut, and
// the throw cuts such a bet to 999.
void WriteBet(forms::TextBox& box, const std::string& text) {
  // Setting the limit to 0 while writing lets a longer text through whole, and then the
  // three-character typing limit returns.
  const std::int32_t limit = box.maxLength();
  box.setMaxLength(0);
  box.setText(text);
  box.setMaxLength(limit);
}

}  // namespace

void frmMain::Label1_Click() {
  Virizozn();
}

void frmMain::ShowMoney() {
  Label11.setCaption(forms::NumberText(game_.Stake(0)));
  Label20.setCaption(forms::NumberText(game_.Stake(1)));
  Label12.setCaption(forms::NumberText(game_.Winnings(0)));
  Label21.setCaption(forms::NumberText(game_.Winnings(1)));
}

void frmMain::Virizozn() {
  // Every box holds a bet of digits from here on: empty is 0, above 999 is 999.
  DiceGame::Bets bets{};
  // While the boxes are rewritten, Bet_Change must not restore the old saved copies.
  refillBusy_ = true;
  for (std::int16_t r = 1; r <= kRows; ++r) {
    // The row name turns white again; only rows the new throw wins turn red below.
    Label4(r).setForeColor(kWhite);
    for (BetBoxes* b : {&bets1_, &bets2_}) {
      forms::TextBox& box = (*b->boxes)(r);
      // Each box is cleaned, and its saved copy and bet come from the same text. For example, ""
      // becomes "0" and bet 0, while "1234" becomes "999" and bet 999.
      const std::string text = ThrowBetText(box.text());
      b->savedText[r] = text;
      WriteBet(box, text);
      bets[b->player][r - 1] = BetValue(box.text());
    }
  }
  refillBusy_ = false;

  // The throw happens only after every bet is read, so stakes and winnings cover all 28 boxes.
  game_.Throw(bets);

  ShowMoney();
  const std::array<bool, 7> face1 = DieFace(game_.Die1());
  const std::array<bool, 7> face2 = DieFace(game_.Die2());
  // Each of the seven pips shows only when DieFace flags it.
  for (std::int16_t k = 0; k < 7; ++k) {
    Shape2(k).setVisible(face1[k]);
    Shape4(k).setVisible(face2[k]);
  }
  Augenzahl.setCaption(forms::NumberText(game_.Sum()));
  for (std::int16_t r = 1; r <= kRows; ++r) {
    Label5(static_cast<std::int16_t>(r - 1)).setCaption(forms::NumberText(game_.Count(r - 1)));
    if (game_.RowWon(r)) Label4(r).setForeColor(kRed);
  }
  GefalleneAnzahl(1).setCaption(forms::NumberText(game_.Throws()));
  // The bars are redrawn from the counts just updated.
  Abweichung();

  ShowBalances();
}

void frmMain::ShowBalances() {
  // A balance below 1 shows as the player's zero message, for as long as it stays there.
  const struct {
    forms::Label& text;
    forms::Label& value;
    forms::Label& unit;
    const char* normal;
    const char* broke;
  } players[kPlayers] = {
      {Label14, Label15, Label16, "Joueur 1 possède", "Joueur 1 possède 0 unités !"},
      {Label24, Label23, Label22, "Joueur 2 possède", "Joueur 2 possède 0 unités !"}};
  for (int p = 0; p < kPlayers; ++p) {
    // Broke holds whenever the balance is below 1, including negative balances. While it holds,
    // the longer message replaces the amount and unit.
    const bool broke = game_.Broke(p);
    players[p].text.setCaption(broke ? players[p].broke : players[p].normal);
    // The label widens so the whole broke message fits; 1335 is its normal width.
    players[p].text.setWidth(broke ? 2655 : 1335);
    players[p].value.setCaption(forms::NumberText(game_.Balance(p)));
    players[p].value.setVisible(!broke);
    players[p].unit.setVisible(!broke);
  }
}

void frmMain::ClearBets() {
  // The saved copies go with the texts: a key released in an emptied box must not
  // bring an old bet back.
  refillBusy_ = true;
  for (BetBoxes* b : {&bets1_, &bets2_}) {
    for (std::int16_t r = 1; r <= kRows; ++r) {
      (*b->boxes)(r).setText("");
      b->savedText[r].clear();
      b->savedCaret[r] = 0;
      b->acceptChange[r] = false;
    }
  }
  refillBusy_ = false;
}

// BarFor gives a positive deviation a blue bar growing right from the zero line. A negative one
// gives a red bar that ends on it.
void frmMain::Abweichung() {
  for (std::int16_t k = 0; k < kRows; ++k) {
    const Bar bar = BarFor(game_.DeviationOf(k));
    Shape5(k).setFillColor(bar.positive ? kBlue : kRed);
    Shape5(k).setWidth(bar.width);
    Shape5(k).setLeft(bar.left);
  }
}

void frmMain::Label17_Click() {
  // Bars, counts and the throw count go back to their start look. The dice and the sum stay as
  // they are.
  ClearBets();
  for (std::int16_t r = 1; r <= kRows; ++r) {
    const std::int16_t k = static_cast<std::int16_t>(r - 1);
    Shape5(k).setWidth(15);
    Shape5(k).setLeft(kBarZero);
    Label5(k).setCaption("0");
  }
  GefalleneAnzahl(1).setCaption("0");

  // NewGame resets balances, throws and counts, which ShowBalances and ShowMoney then display.
  game_.NewGame();
  ShowBalances();
  ShowMoney();
}

void frmMain::Label2_Click() {
  ClearBets();
  game_.ClearStakes();
  ShowMoney();
}

void frmMain::Bet_KeyPress(BetBoxes& b, std::int16_t index, std::int16_t& keyAscii) {
  forms::TextBox& box = (*b.boxes)(index);
  // The edit works on the saved copy using the box's current length, caret and selection. Every
  // key passes through here, including Enter, which leaves the copy as it was.
  const BetEdit edit = EditSavedText(b.savedText[index], box.text().size(), box.selStart(),
                                     box.selLength(), keyAscii);
  b.savedText[index] = edit.saved;
  b.savedCaret[index] = edit.caret;
  b.acceptChange[index] = edit.accept;
  // Enter is swallowed (set to 0) and totals the player's stake. Focus then moves to the next
  // row's box, except from row 14.
  if (keyAscii == 13) {
    keyAscii = 0;
    SumBets(b, true);
    if (index < kRows) (*b.boxes)(static_cast<std::int16_t>(index + 1)).setFocus();
  }
}

void frmMain::Bet_Change(BetBoxes& b, std::int16_t index) {
  // This is the program's own write, so the saved copy stays.
  if (refillBusy_) return;
  forms::TextBox& box = (*b.boxes)(index);
  // When accept is set, for example Backspace over a selection, the box's own edit becomes the
  // saved copy. Otherwise the box is put back to the saved copy and caret, so "12" plus '5' at
  // caret 1 shows "152" with the caret at 2.
  if (b.acceptChange[index]) {
    b.savedText[index] = box.text();
  } else {
    WriteBet(box, b.savedText[index]);
    box.setSelStart(b.savedCaret[index]);
  }
}

void frmMain::Bet_KeyUp(BetBoxes& b, std::int16_t index) {
  // Writing the saved copy again after the key goes up keeps a rejected key, such as a letter, out
  // of the box.
  WriteBet((*b.boxes)(index), b.savedText[index]);
}

void frmMain::Bet_LostFocus(BetBoxes& b) {
  // Leaving a box totals the stake but leaves the saved copies as they were.
  SumBets(b, false);
}

void frmMain::SumBets(BetBoxes& b, bool intoSavedTexts) {
  // The winnings label is set to "0" here and nothing in this method fills it again.
  b.stakeLabel->setCaption("0");
  b.winningsLabel->setCaption("0");
  refillBusy_ = true;
  std::int64_t stake = 0;
  for (std::int16_t j = 1; j <= kRows; ++j) {
    forms::TextBox& box = (*b.boxes)(j);
    // Empty boxes stay empty and add 0. Others become their whole part, so "12.7" becomes "12" and
    // "007" becomes "7".
    if (!box.text().empty()) {
      const std::string whole = WholeBetText(box.text());
      WriteBet(box, whole);
      if (intoSavedTexts) b.savedText[j] = whole;
    }
    stake += BetValue(box.text());
  }
  refillBusy_ = false;
  // The game keeps this stake for the player; only Throw uses the bets themselves.
  game_.SetStake(b.player, stake);
  b.stakeLabel->setCaption(forms::NumberText(stake));
}

}  // namespace virizoz
