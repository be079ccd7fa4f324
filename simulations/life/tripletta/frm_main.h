// Tripletta's main form: the three columns of bases, the amino-acid list, the
// codon boxes, the reel buttons, the credit line and the prize table. The form
// shows what the game (codon_game.h) keeps and hands it the clicks and ticks.
#pragma once

#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/shape.h"
#include "platform/forms/timer.h"
#include "simulations/life/tripletta/codon_game.h"

namespace tripletta {

class frmMain : public forms::Form {
 public:
  frmMain();

  CodonGame& game() { return game_; }

  // Controls, from the back to the front.
  forms::Shape Shape1;
  forms::ControlArray<forms::Label> Label4{*this, "Label4"};
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::ControlArray<forms::Label> Label2{*this, "Label2"};
  forms::ControlArray<forms::Label> Label3{*this, "Label3"};
  forms::ControlArray<forms::Label> Label5{*this, "Label5"};
  forms::Label Label6;
  forms::Label Label7;
  forms::ControlArray<forms::Label> Label8{*this, "Label8"};
  forms::Label Label14;
  forms::ControlArray<forms::Label> Label11{*this, "Label11"};
  forms::Label Label9;
  forms::Label Label12;
  forms::Label Label13;
  forms::ControlArray<forms::Label> Label10{*this, "Label10"};
  forms::Line Line1;
  forms::ControlArray<forms::Line> Line2{*this, "Line2"};
  forms::Line Line3;
  forms::Line linSepetator;
  forms::Label lblHeadline;
  forms::Label lblClose;
  forms::Timer Timer1;

 private:
  // Placement, Esc and the close label are the frame's; these are the program's own.
  void Form_Load();
  void Form_MouseMove();
  void Label9_Click();
  void Label12_Click();
  void Label13_Click();
  void Label14_Click();
  void Label8_Click(std::int16_t index);
  void Label1_Click(std::int16_t index);
  void Label2_Click(std::int16_t index);
  void Timer1_Timer();

  // Brings the controls in line with the game.
  void ShowBoard();
  void ShowStartLabel();

  CodonGame game_;
  frame::SimulationFrame frame_{*this, &lblClose};
};

}  // namespace tripletta
