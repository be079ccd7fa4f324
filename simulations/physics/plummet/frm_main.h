// Plummet's main form: two tubes where a blue ball falls on the Earth and a red
// one on the chosen body, the height and speed plots with their axes, the body
// list, the height knob and the custom gravity box. The fall, its plot values
// and the box's rules are in fall.h; the form shows what they give.
#pragma once

#include <cstdint>
#include <string>

#include "frame/entry_box.h"
#include "frame/simulation_frame.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "simulations/physics/plummet/fall.h"

namespace plummet {

inline constexpr forms::Colour kEarthBlue = 0xFF0000;
inline constexpr forms::Colour kBodyRed = 0x0000FF;

class frmMain : public forms::Form, private FallView {
 public:
  frmMain();

  const FreeFall& fall() const { return fall_; }

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::Shape Shape1;
  forms::Shape Shape2;
  forms::ControlArray<forms::Shape> Shape3{*this, "Shape3"};
  forms::Label Label1;
  forms::Label Label3;
  forms::Label Label2;
  forms::Label Label4;
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::ControlArray<forms::Label> Label5{*this, "Label5"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};  // hidden: 0 red, 1 blue
  forms::Image Image1;
  forms::Label Label6;
  forms::Label Command1;
  forms::Label Command2;
  forms::Label lblClose;
  forms::PictureBox Picture1;
  forms::PictureBox Picture2;
  forms::ControlArray<forms::PictureBox> Picture3{*this, "Picture3"};
  forms::ControlArray<forms::PictureBox> Picture4{*this, "Picture4"};
  forms::ComboBox Combo1;
  forms::TextBox Text1;
  forms::Timer Timer1;

  // The shadow copy of the gravity box.
  const std::string& GravityText() const { return gravityBox_.savedText; }

 private:
  void Form_Load();
  void Form_MouseMove();
  void Combo1_Click();
  void Command1_Click();
  void Command2_Click();
  void Timer1_Timer();
  void Image1_MouseDown(std::int16_t button, float x);
  void Image1_MouseMove(std::int16_t button, float x);
  void Image1_MouseUp();
  void Text1_KeyPress(std::int16_t& keyAscii);
  void Text1_Change();
  void Text1_KeyUp();
  void Text1_LostFocus();

  void PrepareFallPlots();
  void ShowKnob(std::int16_t picture);
  // Both texts of the gravity box, the shadow copy first.
  void SetGravityTexts(const std::string& shadow, const std::string& box);

  // FallView.
  void ShowFallTime(Ball ball, const std::string& text) override;
  void PlaceBall(Ball ball, float top) override;
  void DrawHeightSegment(Ball ball, const CurveSegment& curve) override;
  void DrawSpeedSegment(Ball ball, const CurveSegment& curve) override;
  void FallEnded() override;

  FreeFall fall_;
  KnobDrag knob_;
  // The gravity box's saved copy.
  frame::EntryCopy gravityBox_;
  frame::SimulationFrame frame_{*this, &lblClose};
};

}  // namespace plummet
