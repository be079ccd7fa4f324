// Wavefield: the 3D-surface window: the picture, the two turning knobs, the list of
// surfaces with the formula of the one shown, "Dessiner" and "Quitter".
#pragma once

#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"

namespace wavefield1 {

class Wavefield : public forms::Form {
 public:
  Wavefield();

  // Controls, in stacking order.
  forms::Label lblHeadline;
  forms::PictureBox Picture1;
  forms::Line Line1;
  forms::Line Line2;
  forms::Line linSepetator;
  forms::Label Label2;
  forms::Label Label3;
  forms::Label Label4;
  forms::ComboBox Combo1;
  forms::Label command1;
  forms::Label Label1;
  forms::ControlArray<forms::Image> Image2;  // hidden: 1 the resting knob, 0 the active one
  forms::ControlArray<forms::Image> Image1;  // 1 the horizontal knob (turn), 0 the vertical (tilt)
  // Only the Esc key of the frame: the program places itself and colours Label1.
  frame::SimulationFrame frame_;

  // State.
  double viewTheta = 0;
  double viewPhi = 0;
  float dragLastX = 0;
  float dragLastY = 0;
  float grabX = 0;
  float grabY = 0;
  int16_t surfaceDrawn = 0;
  int16_t skipFirstPaint = 0;
  int16_t startSurface = 0;

  // Handlers and procedures.
  void Form_Load();
  void Form_Activate();
  void ReadSurfaceCommandLine();
  void Combo1_Click();
  void Command1_Click();
  void Picture1_Paint();
  void Zeichnen(double theta, double phi);
  void Image1_MouseDown(int16_t index, int16_t button, float x, float y);
  void Image1_MouseMove(int16_t index, int16_t button, float x, float y);
  void Image1_MouseUp(int16_t index);
  void Form_MouseMove();
  void Picture1_MouseMove();
  void command1_MouseMove();
  void Label1_MouseMove();
  void Label1_Click();

  // Counts the drawings (for tests and the benchmark).
  int drawings = 0;

 private:
  void Redraw();
};

}  // namespace wavefield1
