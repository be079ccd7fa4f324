// Rampwagon's main form: the ramp scene with the wagon, the two plots with their
// axes, the value labels, the angle knob and the Start and Stop labels. The form
// shows what the model (ramp_model.h) computes and hands it the knob's moves and
// the timer's ticks.
#pragma once

#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/timer.h"
#include "simulations/physics/rampwagon/ramp_model.h"

namespace rampwagon {

class frmMain : public forms::Form {
 public:
  frmMain();

  std::int16_t RampAngle = 0;
  bool IsRunning = false;
  bool IsDrawingScene = false;
  PlotPoint LastDistancePoint;
  PlotPoint LastSpeedPoint;
  double RunStartTime() const { return run_.startTime(); }
  const TypedKeys& typedKeys() const { return typedKeys_; }

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::ControlArray<forms::Label> Label2{*this, "Label2"};
  forms::Label Label1;
  forms::Label Label3;
  forms::Label Label4;
  forms::Label command1;
  forms::Label command2;
  forms::Line Line1Track;  // Line1(4), on the form; Line1(0)-(3) lie in Picture1
  forms::ControlArray<forms::Line> Line5{*this, "Line5"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};  // hidden: 0 red, 1 blue
  forms::Image Image1;
  forms::Label Label6;
  forms::Label lblClose;
  forms::PictureBox Picture1;
  forms::Line Line2;
  forms::ControlArray<forms::Line> Line4{Picture1, "Line4"};
  forms::Line Line3;
  forms::ControlArray<forms::Line> Line1{Picture1, "Line1"};
  forms::ControlArray<forms::Shape> Shape1{Picture1, "Shape1"};
  forms::PictureBox Picture2;
  forms::PictureBox Picture3;
  forms::ControlArray<forms::PictureBox> Picture4{*this, "Picture4"};
  forms::ControlArray<forms::PictureBox> Picture5{*this, "Picture5"};
  forms::Timer Timer1;

  // Draws the scene for RampAngle with the wagon at this position (2500: the top).
  void setzewinkel(std::int16_t Hoehe);

 private:
  void Form_Activate();
  void Form_MouseMove();
  void Form_KeyPress(std::int16_t keyAscii);
  void command1_Click();
  void command2_Click();
  void command_MouseMove(forms::Label& label);
  void Timer1_Timer();
  void Image1_MouseDown(std::int16_t button, float x);
  void Image1_MouseMove(std::int16_t button, float x);
  void Image1_MouseUp();
  void ShowKnob(std::int16_t picture);
  void WriteAxes();

  WagonRun run_;
  KnobDrag drag_;
  TypedKeys typedKeys_;
  frame::SimulationFrame frame_{*this, &lblClose};
};

}  // namespace rampwagon
