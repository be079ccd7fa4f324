// Ribosyn's main form: the strand, the ribosome with its reading window and
// transfer RNA, the amino-acid box and the protein chain. The form shows what
// the model (synthesis.h) keeps and hands it the clicks and the timer's ticks.
#pragma once

#include <cstdint>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/shape.h"
#include "platform/forms/timer.h"
#include "simulations/life/ribosyn/synthesis.h"

namespace ribosyn {

class frmMain : public forms::Form, private RunHost {
 public:
  frmMain();
  ~frmMain() override;

  Synthesis& model() { return model_; }

  // Controls, from the back to the front.
  forms::Label Label2;
  forms::ControlArray<forms::Shape> Shape2{*this, "Shape2"};
  forms::ControlArray<forms::Label> Label8{*this, "Label8"};
  forms::ControlArray<forms::Label> Label10{*this, "Label10"};
  forms::Label Label11;
  forms::ControlArray<forms::Label> Label12{*this, "Label12"};
  forms::Label Label3;
  forms::Label Label5;
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::ControlArray<forms::Label> Label4{*this, "Label4"};
  forms::Shape Shape1;
  forms::Label Label6;
  forms::Label Label7;
  forms::ControlArray<forms::Label> Label9{*this, "Label9"};
  forms::ControlArray<forms::Label> Label14{*this, "Label14"};
  forms::Label Label13;
  forms::Label Label1;
  forms::Line linSepetator;
  forms::Label lblHeadline;
  forms::Label lblClose;
  forms::Timer Timer1;

 private:
  // Placement, Esc and the close label are the frame's; these are the program's own.
  void Form_Load();
  void Form_MouseMove();
  void Label1_MouseMove();
  void Label1_Click();
  void Label11_Click();
  void Label8_Click(std::int16_t index);
  void Timer1_Timer();

  // RunHost
  void SetTimerInterval(int milliseconds) override;
  void DoEvents() override;
  void WaitUntil(const std::function<bool()>& done) override;
  void Show(const Display& display) override;
  void ShowAll(const Display& display);

  frame::SimulationFrame frame_{*this, &lblClose};
  Synthesis model_{*this};
  Display shown_{};
};

}  // namespace ribosyn
