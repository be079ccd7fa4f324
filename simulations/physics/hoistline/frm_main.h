// Hoistline's main form: the stage with the block and tackle, the list of
// arrangements and the explaining text. The form draws what the model
// (tackle.h) lays out and hands it the stage's mouse and the timer's ticks.
#pragma once

#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/timer.h"
#include "simulations/physics/hoistline/tackle.h"

namespace hoistline {

inline constexpr forms::Colour kStageOrange = 0x0080FF;
inline constexpr forms::Colour kSteelGrey = 0xAAAAAA;
inline constexpr forms::Colour kBlue = 0xFF0000;
inline constexpr forms::Colour kHandleHot = 0x0000FF;
inline constexpr forms::Colour kArticleGrey = 0xC0C0C0;

class frmMain : public forms::Form {
 public:
  frmMain();

  const Tackle& tackle() const { return tackle_; }
  // The movable pulleys of the chosen list entry.
  std::int32_t PulleyCount() const { return cmbRollen.listIndex() + 1; }

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::PictureBox picStage;
  forms::Line linSepetator;
  forms::Label lblTyp;
  forms::ComboBox cmbRollen;
  forms::Label lblArtikel;
  forms::Label lblClose;
  forms::Timer GravTimer;

 private:
  // Esc and the close label are the frame's; there is no placement.
  void Form_Load();
  void cmbRollen_Click();
  void lblArtikel_MouseMove();
  void picStage_MouseDown();
  void picStage_MouseMove(double x, double y);
  void picStage_MouseUp();
  void GravTimer_Timer();

  // Clears the stage and draws it whole for n movable pulleys and the pulled rope.
  void RollenZeichnen(std::int32_t pulleyCount, std::int32_t ropePull);
  bool PointerIsHand() const { return picStage.mousePointer() == forms::MousePointer::Custom; }
  static float PixelTwips();

  frame::SimulationFrame frame_{*this, &lblClose, frame::Variant{.placeFromCommandLine = false}};
  Tackle tackle_;
};

}  // namespace hoistline
