// Harmonograph: the window of the two-oscillation figures: the figure box on the
// left, the two running traces on the right, four slider knobs, "Dessiner",
// "Arrêter" and "Quitter".
#pragma once

#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"

namespace harmonograph {

class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, in stacking order.
  forms::Label lblHeadline;
  forms::PictureBox Picture1;                // the figure (pixels)
  forms::PictureBox Picture2;                // oscillation 1 (twips)
  forms::PictureBox Picture3;                // oscillation 2 (twips)
  forms::ControlArray<forms::Label> Label1;  // the knobs' captions and the hint
  forms::ControlArray<forms::Line> Line1;    // the knobs' tracks
  forms::ControlArray<forms::Label> Label2;  // the knobs' values
  forms::Line linSepetator;
  forms::Label Label3;  // "Dessiner"
  forms::Label Label4;  // "Arrêter"
  forms::Label lblClose;
  forms::ControlArray<forms::Image> Image2;  // hidden: 0 the pressed knob, 1 the normal one
  forms::ControlArray<forms::Image> Image1;  // the knobs: frequency 1 and 2, count, delay
  frame::SimulationFrame frame_;

  // Form state.
  float Frequenz1 = 0;
  float Frequenz2 = 0;
  std::int16_t AnzahlSchwingungen = 0;
  std::int16_t Verzoegerungswert = 0;
  bool StoppFlag = false;
  float KnobLastX = 0;
  float KnobGrabX = 0;

  // Steps drawn by all drawings so far (for tests).
  long stepsDrawn = 0;

  void Form_Activate();
  void Form_MouseMove();
  void Label3_Click();
  void Label3_MouseMove();
  void Label4_Click();
  void Label4_MouseMove();
  void Image1_MouseDown(std::int16_t index, std::int16_t button, float x);
  void Image1_MouseMove(std::int16_t index, std::int16_t button, float x);
  void Image1_MouseUp(std::int16_t index);
  void FigurZeichnen();

 private:
  void DrawMiddleLine(forms::PictureBox& box);
  void TraceBox_Paint(forms::PictureBox& box);

  bool middleLinesAtStart_ = false;
  bool drawing_ = false;
  void ShowKnobPicture(forms::Image& knob, std::int16_t which);
};

}  // namespace harmonograph
