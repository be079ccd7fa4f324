// Quincunx's main form: the falling-balls board with its pegs, bins and histogram,
// the panel of shares and differences, the speed knob and the ball count. The
// board's rules are in board.h; the form animates the balls and keeps the counts
// in its labels.
#pragma once

#include <array>
#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/shape.h"
#include "platform/forms/timer.h"
#include "simulations/maths/quincunx/board.h"

namespace quincunx {

class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::Line Line2;
  forms::Line Line3;
  forms::ControlArray<forms::Shape> Shape1{*this, "Shape1"};
  forms::ControlArray<forms::Shape> Shape3{*this, "Shape3"};
  forms::ControlArray<forms::Shape> Shape2{*this, "Shape2"};
  forms::ControlArray<forms::Shape> Shape4{*this, "Shape4"};
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::Label Label7;
  forms::Label Label8;
  forms::Label Label9;
  forms::Label Label10;
  forms::Label Label5;
  forms::ControlArray<forms::Label> Label4{*this, "Label4"};
  forms::Label Label6;
  forms::Label Label3;
  forms::ControlArray<forms::Shape> Kugel{*this, "Kugel"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};
  forms::ControlArray<forms::Image> Image1{*this, "Image1"};
  forms::ControlArray<forms::Image> Spin{*this, "Spin"};
  forms::Label Label2;
  forms::Label lblClose;
  forms::Timer Timer1;
  forms::Timer Timer2;

  // Form state.
  std::int16_t ballX = kStartX;
  std::int16_t ballY = kStartY;
  bool timerTicked = false;
  bool running() const { return running_; }
  std::int16_t ballsDropped = 0;
  std::array<bool, 2> spinHeld{};
  std::int16_t spinStartCount = 0;
  float knobGrabX = 0;
  float knobLastX = 0;
  std::int16_t speedStep = 0;
  std::array<float, kBins> expectedPercent{};

  // Procedures.
  void KugelSetzen(std::int16_t xalt, std::int16_t yalt, std::int16_t xneu, std::int16_t yneu);
  void Abweichung();

 private:
  void Form_Load();
  void Form_MouseMove();
  void Label2_MouseMove();
  void Label2_Click();
  void Image1_MouseDown(std::int16_t button, double x);
  void Image1_MouseMove(std::int16_t buttons, double x);
  void Image1_MouseUp();
  void Spin_MouseDown(std::int16_t index);
  void Spin_MouseUp(std::int16_t index);
  void Spin_MouseMove(std::int16_t index);
  void Timer1_Timer();
  void Timer2_Timer();

  double BallCount() const;
  double BinCount(int k) const;
  void CountBall(int k);

  frame::SimulationFrame frame_;
  bool running_ = false;  // a run is dropping its balls
};

}  // namespace quincunx
