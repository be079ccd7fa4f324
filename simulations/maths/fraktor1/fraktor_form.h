// FraktorForm: the Mandelbrot viewer's window: the picture, the sector and iteration
// boxes, the start/stop link, the reset link and the quit link.
#pragma once

#include <array>
#include <cstdint>

#include "frame/simulation_frame.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "simulations/maths/fraktor1/entry_filter.h"
#include "simulations/maths/fraktor1/escape_model.h"
#include "simulations/maths/fraktor1/rubber_band.h"

namespace fraktor1 {

inline constexpr const char* kDrawCaption = "Dessiner l'objet";
inline constexpr const char* kStopCaption = "Arrêter";

class FraktorForm : public forms::Form {
 public:
  FraktorForm();

  // Controls, in stacking order.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::PictureBox picture1;
  forms::Label Label1;
  forms::Label command1;
  forms::Label Label8;
  forms::Label Label4;
  forms::Label Label2;
  forms::Label Label7;
  forms::Label Label5;
  forms::Label Label3;
  forms::Label Label6;
  forms::Label Label10;
  forms::Label Label9;
  forms::TextBox Text1;
  forms::TextBox Text2;
  forms::TextBox Text3;
  forms::TextBox Text4;
  forms::TextBox Text5;
  // Only the placement of the frame: no Esc, and Label9 is its own quit label.
  frame::SimulationFrame frame_;

  // State shared by the handlers.
  RubberBand zoom;
  Sector drawn;  // the sector of the last drawing started
  bool anythingDrawn = false;
  int32_t iterationCount = 0;
  Sector sector;                      // the sector that the next drawing uses
  std::array<SavedEntry, 5> entries;  // Text1 .. Text5

  // Handlers.
  void Form_Load();
  void Command1_Click();
  void Label10_Click();
  void Label9_Click();
  void Form_MouseMove();
  void command1_MouseMove();
  void Label9_MouseMove();
  void Label10_MouseMove();
  void TextHover_MouseMove();
  void picture1_MouseDown(float x, float y);
  void picture1_MouseMove(int16_t button, float x);
  void picture1_MouseUp();
  void Text_KeyPress(int box, int16_t keyAscii);
  void Text_Change(int box);
  void Text_KeyUp(int box);
  void Text_LostFocus(int box);

  // While drawing, pending events run after the pixel that passes this much time
  // (seconds) since the last yield: often enough to answer input and the stop link
  // at once, rarely enough to cost the drawing little. Tests set 0 (every pixel).
  double yieldInterval = 0.008;

 private:
  forms::TextBox& Box(int box);
  EntryKind KindOf(int box) const { return box == 4 ? EntryKind::Iterations : EntryKind::Sector; }
  float& SectorValue(int box);
  // Writes a text of the program: saved copy first, then the box.
  void WriteBox(int box, const std::string& text);
  void WriteAllBoxes();
  void TakeTypedSector();
  void DrawFocusRect(const ZoomRect& r);
  void PaintPixel(int32_t x, int32_t y, uint32_t colour);
  void FlushRun();
  double PictureWidthUnits() const;
  // Pixels of one colour side by side in a row, painted as one line when the run ends.
  struct Run {
    int32_t y = -1;
    int32_t x0 = 0;
    int32_t x1 = -1;
    uint32_t colour = 0;
  } run_;
  double PictureHeightUnits() const;
};

}  // namespace fraktor1
