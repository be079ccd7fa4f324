// Rozezo's main form: the stage with the boundary, the normal and the rays, the
// two media lists with their index boxes and warnings, and the angle knob. The
// optics are in optics.h; the form reads its controls, asks it for the picture
// and draws it.
#pragma once

#include <cstdint>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "simulations/physics/rozezo/optics.h"

namespace rozezo {

// The shadow copy's mark for "nothing to undo".
inline const std::string kNoUndo = "%%%%%%%%%%";

class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::Label lblClose;
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::Label Label2;
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};  // hidden: 0 hot, 1 resting
  forms::Image Image1;
  forms::PictureBox Picture1;
  forms::ComboBox Combo1;
  forms::TextBox Text2;
  forms::ComboBox Combo2;
  forms::TextBox Text3;

  // Form-level state.
  MediaTable Media;
  double IncidenceAngle = 0;
  double IndexN1 = 0;
  double IndexN2 = 0;
  std::string ShadowText2;
  std::string ShadowText3;
  std::int16_t SavedCaret = 0;
  bool KeyHeld = false;
  KnobDrag Knob;

  // Handlers and procedures.
  void Form_Load();
  void Form_Activate();
  void Form_MouseMove();
  void NeuenWinkelDarstellen();
  void Bildaufbauen();
  void Winkelpruefen();
  void Combo1_Click();
  void Combo2_Click();
  void Image1_MouseDown(std::int16_t button, float x);
  void Image1_MouseMove(std::int16_t button, float x);
  void Image1_MouseUp();

 private:
  void Draw(const StagePicture& picture);
  void CorrectBox(forms::TextBox& box, forms::Label& warning);
  void ChooseMedium(forms::ComboBox& list, forms::TextBox& box);
  void IndexKeyPress(forms::TextBox& box, std::string& shadow, std::int16_t keyAscii);
  void IndexChange(forms::TextBox& box, const std::string& shadow);
  void ShowKnob(std::int16_t picture);

  frame::SimulationFrame frame_;
};

}  // namespace rozezo
