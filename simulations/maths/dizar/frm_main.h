// Dizar's main form: the unit circle with its legend, the three curve panels with
// their value rows and the red marker bar, the angle slider and the function list.
// The arithmetic is in trigonometry.h; the form draws and writes what it gives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "frame/simulation_frame.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "simulations/maths/dizar/trigonometry.h"

namespace dizar {

class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::Label lblClose;
  forms::Line Line2;
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::ControlArray<forms::Line> Line3{*this, "Line3"};
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::ControlArray<forms::Label> Label3{*this, "Label3"};
  forms::ControlArray<forms::Label> Label4{*this, "Label4"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};  // hidden: 0 active, 1 resting
  forms::Image Image1;
  forms::Label Label5;
  forms::PictureBox Picture1;
  forms::ControlArray<forms::PictureBox> Picture4{*this, "Picture4"};
  forms::ControlArray<forms::PictureBox> Picture2{*this, "Picture2"};
  forms::PictureBox Picture3;
  forms::ComboBox Combo1;

  // Label2(i) lies in Picture4(i): an array whose elements sit in different boxes.
  forms::Label& Label2(std::int16_t index) const { return *Label2_.at(index); }

  // Form-level state.
  float CircleRadius = 0;
  std::int16_t SliderAngle = 0;
  KnobDrag drag;  // LastDragX and GrabX
  double PenX = 0, PenY = 0;
  float CurveScale = 0;

  // Handlers and procedures.
  void Form_Load();
  void Form_Activate();
  void Form_MouseMove();
  void Label5_MouseMove();
  void Image1_MouseDown(std::int16_t button, float x);
  void Image1_MouseMove(std::int16_t button, float x);
  void Image1_MouseUp();
  void Combo1_Click();
  void WinkelSetzen(std::int16_t ThisWinkel);
  void BildAufbauen();
  void KurvenZeichnen();

 private:
  void DrawCurve(forms::PictureBox& box, const std::vector<CurvePoint>& points);
  void ShowKnob(std::int16_t picture);

  std::array<std::unique_ptr<forms::Label>, 3> Label2_;
  frame::SimulationFrame frame_;
};

}  // namespace dizar
