// The main form of Annuitas: loan and savings calculator with its yearly table, the knob
// that scrolls it, and the chart of the years.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "simulations/calculators/annuitas/entry_field.h"
#include "simulations/calculators/annuitas/finance_model.h"

namespace annuitas {

// The controls and the form state are public, so the procedures and the tests read and set them
// directly; only the event handlers and the helpers are private.
class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, in stacking order.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  // Each control array is bound to this form under the name given, which is the same as the
  // member's name.
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::Label Label1;
  forms::Label Label2;
  forms::Label Label3;
  forms::Label Label4;
  forms::Label Label5;
  forms::Label Label6;
  forms::ControlArray<forms::Label> Label8{*this, "Label8"};
  forms::ControlArray<forms::Label> Label9{*this, "Label9"};
  forms::ControlArray<forms::Label> Label10{*this, "Label10"};
  forms::ControlArray<forms::Label> Label11{*this, "Label11"};
  forms::ControlArray<forms::Label> Label12{*this, "Label12"};
  forms::ControlArray<forms::Label> Label13{*this, "Label13"};
  forms::Label Label22;
  forms::Label Label23;
  forms::Label Label14;
  forms::Label Label15;
  forms::Label Label16;
  forms::Label Label17;
  forms::Label Label18;
  forms::Label Label19;
  forms::TextBox Text1;
  forms::TextBox Text2;
  forms::TextBox Text3;
  forms::PictureBox Picture1;
  forms::Label Label21;  // inside Picture1
  forms::ControlArray<forms::PictureBox> Picture2{*this, "Picture2"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};
  forms::Image Image1;
  forms::ControlArray<forms::OptionButton> Option1{*this, "Option1"};
  forms::Label Label20;
  forms::Label lblClose;

  // Form state.
  YearTables tables;
  // The number of years in the last table, set back to 0 by a change of mode. For example, a loan
  // of 10000 with 1500 paid each year at 5 % gives 500 interest and a rest of 9000, then 450 and
  // 7950, and so on, for 9 years.
  std::int16_t yearCount = 0;
  bool calcFailed = false;
  // While this is false, an uncovered chart strip comes back blank. Focusing an entry after a
  // calculation is enough to clear it.
  bool chartValid = false;
  double chartAnnuity = 0;  // the annuity of the last loan calculation
  // There is one filter for each text box, and each keeps the saved copy of its text. A write to
  // the box that bypasses the saved copy is undone.
  std::array<EntryFilter, 3> entries;
  // The y where the knob was grabbed and the last y that was handled. Dragging keeps Image1's top
  // between 840 (year 1 in the first row) and 2400 (the last year in the last row).
  float knobGrabY = 0;
  float knobLastY = 0;

  // Procedures.
  void Berechnen();
  void Berechnen2();
  // Fills the six label rows with years offset+1 to offset+6. A row past the last year shows "---"
  // in every column.
  void ShowTableRows(std::int16_t offset);
  void DrawChart();

 private:
  void Form_Load();
  void Form_MouseMove();
  void Option1_Click(std::int16_t index);
  void Label20_Click();
  void Image1_MouseDown(std::int16_t button, double y);
  void Image1_MouseMove(std::int16_t button, double y);
  void Image1_MouseUp();
  void Picture1_Paint();
  void Picture2_Paint(std::int16_t index);
  ChartScale ChartScaleNow() const;
  double YearWidth() const;
  void DrawValueLabels(const ChartScale& scale);
  void DrawYearLabels();
  void StartCalculation();
  void FailWith(const std::string& message);
  Mode mode() const;

  forms::TextBox& Entry(int i);
  void WriteEntry(int i, const std::string& text);
  // The key is passed by reference so it can be swallowed: typing "1a2-b.5x" leaves "12.5". Enter
  // moves to the next box, and in the third box it calculates.
  void Entry_KeyPress(int i, std::int16_t& key);
  void Entry_Change(int i);
  void Entry_GotFocus();
  // Rewrites the text in the user's locale without leading zeros: "12.5" becomes "12,5" in French,
  // and "007" becomes "7".
  void NormaliseEntry(int i);
  std::array<forms::Label*, 6> Row(int r);

  frame::SimulationFrame frame_;
};

}  // namespace annuitas
