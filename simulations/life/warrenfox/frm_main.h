// The main form of Warrenfox: the board of 240 cells, the palette, placing by hand
// or at random, the run of turns, the four pages (board, statistics, settings,
// history graph) and the turn-count arrows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/forms.h"
#include "simulations/life/warrenfox/ecosystem.h"

namespace warrenfox {

// The generator's draws for the model.
class FormsRandom : public RandomSource {
 public:
  double Uniform() override;
};

class frmMain : public forms::Form {
 public:
  frmMain();
  ~frmMain() override;

  // The model the form shows (tests read and prepare it).
  Ecosystem& model() { return model_; }
  bool running() const { return running_; }

  // --- controls, in stacking order -------------------------------------------------
  forms::Label lblHeadline;
  forms::ControlArray<forms::Line> linSepetator;
  forms::ControlArray<forms::Image> Image1;  // the board
  forms::ControlArray<forms::Image> Image2;  // the palette (5 to 7 hidden)
  forms::ControlArray<forms::Label> Label1;
  forms::ControlArray<forms::Label> Label3;
  forms::Label Label2;   // "Démarrer"
  forms::Label Label10;  // "Tout effacer"
  forms::Line Line5;     // track of the speed knob
  forms::Image Image6;   // speed knob
  forms::ControlArray<forms::Image> Spin;
  forms::ControlArray<forms::Image> Image5;  // arrow pictures
  forms::Label lblClose;
  forms::Frame Frame1;
  forms::ControlArray<forms::OptionButton> Option2;
  forms::ControlArray<forms::OptionButton> Option1;
  forms::PictureBox Picture3;  // random-placement panel
  // Label1(14) to Label1(17) lie on the panel; a control array has one container, so
  // they are an array of their own under the same name (see Label1At).
  forms::ControlArray<forms::Label> Label1Panel;
  forms::ControlArray<forms::Line> Line3;
  forms::ControlArray<forms::Image> Image7;
  forms::Label Label9;         // "Placer"
  forms::PictureBox Picture1;  // statistics page
  forms::ControlArray<forms::Shape> Shape1;
  forms::ControlArray<forms::Label> Label5;
  forms::ControlArray<forms::Label> Label4;
  forms::PictureBox Picture2;  // settings page
  forms::ControlArray<forms::Label> Label8;
  forms::ControlArray<forms::Line> Line2;
  forms::ControlArray<forms::Label> Label6;
  forms::ControlArray<forms::Label> Label7;
  forms::ControlArray<forms::Line> Line1;
  forms::ControlArray<forms::Image> Image3;
  forms::ControlArray<forms::Image> Image4;  // knob pictures
  forms::PictureBox Picture4;                // history graph page
  forms::ControlArray<forms::Line> Line4;
  forms::Timer Timer1;

  // --- handlers ---------------------------------------------------------------------
  void Form_Load();
  void Form_MouseMove();
  void Image1_DragDrop(std::int16_t index, forms::Control& source);
  void Image1_MouseMove(std::int16_t index);
  void Image2_DragDrop(std::int16_t index, forms::Control& source);
  void Image3_MouseDown(std::int16_t index, std::int16_t button, double x);
  void Image3_MouseMove(std::int16_t index, std::int16_t button, double x);
  void Image3_MouseUp(std::int16_t index);
  void Image6_MouseDown(std::int16_t button, double x);
  void Image6_MouseMove(std::int16_t button, double x);
  void Image7_MouseDown(std::int16_t index, std::int16_t button, double x);
  void Image7_MouseMove(std::int16_t index, std::int16_t button, double x);
  void Image7_MouseUp(std::int16_t index);
  void Label2_Click();
  void Label2_MouseMove();
  void Label6_MouseMove();
  void Label7_MouseMove();
  void Label9_Click();
  void Label9_MouseMove();
  void Label10_Click();
  void Label10_MouseMove();
  void Option1_Click(std::int16_t index);
  void Option2_Click(std::int16_t index);
  void Picture2_MouseMove();
  void Picture3_MouseMove();
  void Spin_MouseDown(std::int16_t index);
  void Spin_MouseMove(std::int16_t index);
  void Spin_MouseUp(std::int16_t index);
  void Timer1_Timer();

  // Refreshes the statistics page from the counts and the inspected cell.
  void Statistik();
  // Label1(index), on the form or on the random-placement panel.
  forms::Label& Label1At(std::int16_t index) const;
  // The number of turns shown beside the arrows.
  std::int16_t TurnCount() const;
  std::int16_t Wartezeit() const { return wartezeit_; }

 private:
  void BuildBoard();
  void BuildRightPanel();
  void BuildBottomRow();
  void BuildStatisticsPage();
  void BuildSettingsPage();
  void BuildGraphPage();
  void ConnectHandlers();
  // Shows every cell whose kind changed since it was last shown.
  void ShowBoard();
  void ShowCounts();
  void DrawGraph();
  // Drags a knob: its left edge follows the pointer within [minLeft, maxLeft].
  bool DragKnob(forms::Image& knob, double x, double minLeft, double maxLeft);

  frame::SimulationFrame frame_;
  FormsRandom random_;
  Ecosystem model_;
  std::array<std::int16_t, CellCount> shownKind_{};
  std::int16_t hovered_ = HoverNothing;
  std::int16_t wartezeit_ = 0;
  std::array<bool, 2> spinPressed_{};
  std::int16_t spinStartCount_ = 1;
  double knobGrabX_ = 0;
  bool running_ = false;
};

}  // namespace warrenfox
