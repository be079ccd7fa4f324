// Springbob's main form: the four plots of x, v, a and T against time, the bob
// on its zigzag spring, the three knobs for c, m and s and the start label. The
// motion law, plot points, scale texts and spring geometry come from the model
// (pendulum.h); the form draws them and hands it the clock.
#pragma once

#include <array>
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
#include "simulations/physics/springbob/pendulum.h"

namespace springbob {

inline constexpr forms::Colour kCeilingGrey = 0xC0C0C0;
inline constexpr const char* kStartCaption = "Démarrer";
inline constexpr const char* kStopCaption = "Arrêter";
inline constexpr std::int32_t kTickInterval = 30;  // ms

class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::Label lblClose;
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::ControlArray<forms::Label> Label2{*this, "Label2"};
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::Line Line2;
  // The spring, Line4 to Line12 and Line3, in the order the model gives them.
  std::array<forms::Line*, SpringShape::kLines> Spring{};
  forms::Line Line4, Line5, Line6, Line7, Line8, Line9, Line10, Line11, Line12, Line3;
  forms::Shape Shape1;
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};  // hidden: 0 highlighted, 1 normal
  forms::ControlArray<forms::Image> Image1{*this, "Image1"};  // 0 mass, 1 amplitude, 2 c
  forms::Label Label3;
  forms::Label Label6;
  forms::ControlArray<forms::PictureBox> Picture1{*this, "Picture1"};
  forms::ControlArray<forms::PictureBox> Picture2{*this, "Picture2"};
  forms::PictureBox Picture3;
  forms::Timer Timer1;

  // Form-level state.
  Parameters params;  // Mass, SpringConstant, Amplitude
  float Omega = 0;
  RunClock run;     // RunStartTime
  PlotTrace trace;  // PlotX, LastPlotX, LastPlotY
  KnobDrag drag;    // KnobLastX, KnobGrabX
  TypedKeys typedKeys;

  // Handlers and procedures.
  void Form_Load();
  void Form_Activate();
  void Form_KeyPress(std::int16_t keyAscii);
  void Form_MouseMove();
  void Label3_Click();
  void Label3_MouseMove();
  void Image1_MouseDown(std::int16_t index, std::int16_t button, float x);
  void Image1_MouseMove(std::int16_t index, std::int16_t button, float x);
  void Image1_MouseUp(std::int16_t index);
  void Timer1_Timer();
  void Bilderloeschen();
  void PendelPosition(float auslenkung);

 private:
  void ShowKnob(std::int16_t index, std::int16_t picture);

  frame::SimulationFrame frame_;
};

}  // namespace springbob
