// The main form of Lifewave: birth and calculation dates, days lived, the three cycle
// values, the month chart with its navigation, and the printout of the month.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/simulation_frame.h"
#include "platform/forms/control_array.h"
#include "platform/forms/conversions.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

namespace lifewave {

class frmMain : public forms::Form {
 public:
  frmMain();

  // Controls, in stacking order.
  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::PictureBox Picture3;
  forms::PictureBox Picture1;
  forms::PictureBox Picture2;
  forms::ControlArray<forms::Image> Image1{*this, "Image1"};
  forms::ControlArray<forms::Image> Image2{*this, "Image2"};
  forms::ControlArray<forms::Label> Label2{*this, "Label2"};
  forms::ControlArray<forms::Line> Line1{*this, "Line1"};
  forms::TextBox Text1;
  forms::TextBox Text2;
  forms::Label Label3;
  forms::TextBox Text3;
  forms::Label Label1;
  forms::Label lblClose;

  // Form state.
  std::string birthWeekday;
  std::string calcWeekday;
  std::int32_t birthDayNumber = 0;
  std::int32_t calcDayNumber = 0;
  std::int32_t birthYear = 0;
  std::int32_t calcYear = 0;
  std::int32_t birthMonth = 0;
  std::int32_t calcMonth = 0;
  std::int32_t birthDay = 0;
  std::int32_t calcDay = 0;
  std::int16_t chartState = 0;  // 0 no chart yet, 1 being drawn, 2 complete
  bool firstPaintPending = false;
  bool birthDateEntered = false;
  bool datesChecked = false;
  bool birthEnterDone = false;

  // Procedures.
  bool TestenAufKorrektesDatum();
  std::int32_t TageBerechnen();
  bool DatumVonHeute();
  void KurvenWerte();
  void InitZeichnen();
  void KurvenWerteDrucken();

 private:
  void Form_Load();
  void Form_Activate();
  void Form_MouseMove();
  void Text1_KeyPress(std::int16_t& key);
  void Text1_LostFocus();
  void Text2_KeyPress(std::int16_t& key);
  void Label1_Click();
  void Label3_Click();
  void Image1_Click(std::int16_t index);
  void Picture1_Paint();
  void ShowArrows(int back, int forward);
  std::optional<forms::Date> DateOf(const forms::TextBox& box) const;
  void DrawChart(bool withMonth, std::int64_t offset, int days, int markedDay);

  frame::SimulationFrame frame_;
};

}  // namespace lifewave
