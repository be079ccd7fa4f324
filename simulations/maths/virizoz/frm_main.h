// virizoz's main form: the two dice with their sum, the fourteen bet rows of
// the two players with their counts, odds, deviation bars and payouts, the
// stakes, winnings and balances. The rules are the game's (dice_game.h); the
// form keeps the bet boxes' saved texts and shows what the game holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "simulations/maths/virizoz/dice_game.h"

namespace virizoz {

class frmMain : public forms::Form {
 public:
  frmMain();
  ~frmMain() override;

  DiceGame& game() { return game_; }

  // Controls, from the back to the front.
  forms::Shape Shape1;
  forms::Shape Shape3;
  forms::ControlArray<forms::Shape> Shape2{*this, "Shape2"};
  forms::ControlArray<forms::Shape> Shape4{*this, "Shape4"};
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::ControlArray<forms::Line> Line2{*this, "Line2"};
  forms::ControlArray<forms::Shape> Shape5{*this, "Shape5"};
  forms::Label Augenzahl;
  forms::ControlArray<forms::Label> Label7{*this, "Label7"};
  forms::ControlArray<forms::Label> GefalleneAnzahl{*this, "GefalleneAnzahl"};
  forms::Label Label13;
  forms::ControlArray<forms::Label> Label19{*this, "Label19"};
  forms::Label Label9;
  forms::Label Label10;
  forms::Label Label11;
  forms::Label Label20;
  forms::Label Label12;
  forms::Label Label21;
  forms::ControlArray<forms::Label> Label3{*this, "Label3"};
  forms::ControlArray<forms::Label> Label4{*this, "Label4"};
  forms::ControlArray<forms::Label> Label5{*this, "Label5"};
  forms::ControlArray<forms::Label> Label6{*this, "Label6"};
  forms::ControlArray<forms::Label> Label8{*this, "Label8"};
  forms::Label Label14;
  forms::Label Label15;
  forms::Label Label16;
  forms::Label Label24;
  forms::Label Label23;
  forms::Label Label22;
  forms::Label Label2;
  forms::Label Label18;
  forms::Label Label1;
  forms::Label Label17;
  forms::Line linSepetator;
  forms::Label lblHeadline;
  forms::Label lblClose;
  forms::ControlArray<forms::TextBox> Text1{*this, "Text1"};
  forms::ControlArray<forms::TextBox> Text2{*this, "Text2"};

 private:
  // The saved copy of one player's bet boxes (indices 1 to 14 serve).
  struct BetBoxes {
    forms::ControlArray<forms::TextBox>* boxes;
    std::array<std::string, 16> savedText{};
    std::array<std::int16_t, 16> savedCaret{};
    std::array<bool, 16> acceptChange{};
    forms::Label* stakeLabel;
    forms::Label* winningsLabel;
    int player;
  };

  void ShowBalances();
  void ClearBets();

  // Placement, Esc and the close label are the frame's; these are the program's own.
  void Form_Load();
  void Form_MouseMove();
  void Label1_Click();
  void Label2_Click();
  void Label17_Click();
  void Virizozn();
  void Abweichung();

  // Bet entry, one family of handlers for both players.
  void Bet_KeyPress(BetBoxes& b, std::int16_t index, std::int16_t& keyAscii);
  void Bet_Change(BetBoxes& b, std::int16_t index);
  void Bet_KeyUp(BetBoxes& b, std::int16_t index);
  void Bet_LostFocus(BetBoxes& b);
  // Writes the whole part of every non-empty box of the player (into the saved
  // copies too when asked) and shows the sum of the bets as the player's stake.
  void SumBets(BetBoxes& b, bool intoSavedTexts);
  void ShowMoney();

  BetBoxes bets1_{&Text1, {}, {}, {}, &Label11, &Label12, 0};
  BetBoxes bets2_{&Text2, {}, {}, {}, &Label20, &Label21, 1};
  bool refillBusy_ = false;
  frame::SimulationFrame frame_{*this, &lblClose};
  DiceGame game_;
};

}  // namespace virizoz
