// The ideal-gas program's main form: the temperature slider, the cylinder with its
// volume knob (the piston at constant pressure), the value texts and the diagrams.
// One form for both builds: the build's mode (A, changing pressure; B, constant
// pressure) is given to the constructor and becomes GasMode at load. The gas laws,
// the knobs' travel and what the diagrams show are in gas_model.h.
#pragma once

#include <cstdint>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/placed_array.h"
#include "platform/forms/shape.h"
#include "simulations/physics/pistona/gas_model.h"

namespace pistona {

class frmMain : public forms::Form {
 public:
  explicit frmMain(Mode build);

  // Controls, from the back to the front (arrays whose elements lie in several
  // containers are filled in the constructor).
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::Label lblClose;
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::ControlArray<forms::Shape> Shape2{*this, "Shape2"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};  // hidden: 0 normal, 1 highlighted
  forms::PictureBox Picture1;
  forms::Image Image1;
  forms::ControlArray<forms::PictureBox> Picture6{*this, "Picture6"};
  forms::PictureBox Picture2;
  forms::Shape Shape1;
  forms::Image Image3;
  forms::PictureBox Picture3;
  forms::PictureBox Picture4;
  forms::PictureBox Picture9;
  forms::PictureBox Picture7;
  forms::PlacedArray<forms::Label> Label2{"Label2"};
  forms::PlacedArray<forms::Line> Line1{"Line1"};
  forms::PlacedArray<forms::Line> Line2{"Line2"};
  forms::PlacedArray<forms::PictureBox> Picture5{"Picture5"};

  // Form-level state.
  std::string GasMode;  // "A" or "B", set at load
  KnobDrag drag;        // DragGrabY and DragLastY

  Mode mode() const { return GasMode == "B" ? Mode::B : Mode::A; }

  // Handlers.
  void Form_Load();
  void Form_Activate();
  void Form_MouseMove();
  void Image1_MouseDown(std::int16_t button, float y);
  void Image1_MouseMove(std::int16_t button, float y);
  void Image1_MouseUp();
  void Image3_MouseDown(std::int16_t button, float y);
  void Image3_MouseMove(std::int16_t button, float y);
  void Image3_MouseUp();
  void Picture1_MouseMove();
  void Picture2_MouseMove();
  void Picture6_MouseMove(std::int16_t index);

  // Procedures.
  void GasKolbenBewegenB();
  void SkalaA();
  void KurvenA();
  void AktuellerWertA(const forms::Label& temperature, const forms::Label& volume);
  void SkalaB();
  void KurvenB();
  void AktuellerWertB(const forms::Label& temperature, const forms::Label& volume);

 private:
  // The gas column from the volume knob (the piston) down.
  void SetGasColumn();
  void ShowKnob(forms::Image& knob, std::int16_t picture);
  void KnobPressed(forms::Image& knob, std::int16_t button, float y);
  // Moves the knob for one mouse move; returns its centre.
  double KnobMoved(forms::Image& knob, std::int16_t button, float y, KnobTrack track);
  void KnobReleased(forms::Image& knob);
  void DrawScale(forms::PictureBox& strip, const Scale& scale);
  void DrawCurve(forms::PictureBox& box, const std::vector<Point>& points);
  void DrawMarker(forms::PictureBox& box, Point at);

  Mode build_;
  frame::SimulationFrame frame_;
};

}  // namespace pistona
