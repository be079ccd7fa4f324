// Resonata's main form: the circuit picture, the frequency line and regime
// text, the three plots of charge, current and voltage with their time axis,
// the four parameter knobs and the start label. The circuit, the run and the
// plot values are in circuit.h; the form draws what they give.
#pragma once

#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/timer.h"
#include "simulations/physics/resonata/circuit.h"

namespace resonata {

inline constexpr const char* kStartCaption = "Démarrer";
inline constexpr const char* kStopCaption = "Arrêter";
inline constexpr std::int32_t kTickMilliseconds = 100;
inline constexpr forms::Colour kZeroMarkGrey = 0xC0C0C0;

// The run's clock: the run time's seconds since midnight, in single precision.
class FormsRunClock : public RunClock {
 public:
  double Now() const override;
};

class frmMain : public forms::Form {
 public:
  // clock: the run's clock (the run time's own when null); it must outlive the form.
  explicit frmMain(const RunClock* clock = nullptr);

  const Circuit& circuit() const { return circuit_; }
  const CircuitRun& run() const { return run_; }
  bool Running() const { return Timer1.interval() > 0; }

  // Controls, from the back to the front.
  forms::Label lblHeadline;
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::ControlArray<forms::Line> Line3{*this, "Line3"};
  forms::ControlArray<forms::Line> Line2{*this, "Line2"};
  forms::Line linSepetator;
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};  // hidden: 0 pressed, 1 normal
  forms::ControlArray<forms::Image> Image1{*this, "Image1"};
  forms::Label Label2;
  forms::Label lblClose;
  forms::PictureBox Picture3;
  forms::ControlArray<forms::PictureBox> Picture1{*this, "Picture1"};
  forms::PictureBox Picture2;
  forms::Timer Timer1;

 private:
  // Placement, Esc and the close label are the frame's; these are the program's own.
  void Form_Load();
  void Form_MouseMove();
  void Label2_Click();
  void Label2_MouseMove();
  void Timer1_Timer();
  void Image1_MouseDown(std::int16_t index, std::int16_t button, float x);
  void Image1_MouseMove(std::int16_t index, std::int16_t button, float x);
  void Image1_MouseUp(std::int16_t index);

  void Start();
  void abbruch();
  // The frequency line and the regime text; the zero lines and the time axis.
  void FrequenzF(const RunOpening& opening);
  void ZeitachseBestimmen(const RunOpening& opening);

  PlotSizes Sizes() const;
  void DrawZeroLine(forms::PictureBox& box);
  void Draw(const Segment& segment);
  void ShowKnob(std::int16_t index, std::int16_t picture);
  void EnableKnobs(bool on);

  FormsRunClock formsClock_;
  frame::SimulationFrame frame_;
  Circuit circuit_{};
  CircuitRun run_;
  KnobDrag drag_{};
};

}  // namespace resonata
