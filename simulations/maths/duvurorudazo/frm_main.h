// duvurorudazo's main form: the list of solids, the drawing of the chosen one,
// its entry boxes with their captions and units, and its results. The formulas
// and the entry boxes' rules are in stereometry.h; the form shows what they give.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/text_box.h"
#include "simulations/maths/duvurorudazo/stereometry.h"

namespace duvurorudazo {

class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::ControlArray<forms::Label> Label4{*this, "Label4"};
  forms::ControlArray<forms::Label> Label2{*this, "Label2"};
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::Label Label5;
  forms::ControlArray<forms::Label> Label6{*this, "Label6"};
  forms::ControlArray<forms::Label> Label7{*this, "Label7"};
  forms::ControlArray<forms::Label> Label8{*this, "Label8"};
  forms::ControlArray<forms::Image> Image1{*this, "Image1"};
  forms::Label Label9;
  forms::Label Label3;
  forms::Line linSepetator;
  forms::Label lblClose;
  forms::ComboBox Combo1;
  forms::ControlArray<forms::TextBox> Text1{*this, "Text1"};

  // Form-level state: one entry per box index (nine, of which 0 to 5 serve).
  std::array<EntryState, 9> entries{};

  void Form_Load();
  void Form_Activate();
  void Form_MouseMove();
  void Combo1_Click();
  void KoerperWaehlen();
  void Label3_Click();
  void Label3_MouseMove();
  void BerechneKoerper();
  void Text1_KeyPress(std::int16_t index, std::int16_t& keyAscii);
  void Text1_Change(std::int16_t index);
  void Text1_KeyUp(std::int16_t index);

 private:
  // The program writes a box: into its saved copy first, then into the box.
  void WriteBox(std::int16_t index, const std::string& text);

  frame::SimulationFrame frame_;
};

}  // namespace duvurorudazo
