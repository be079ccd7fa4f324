#include "simulations/physics/rozezo/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "platform/forms/command_line.h"
#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace rozezo {
namespace {

constexpr forms::Colour kBlue = 0xFFA0A0;  // the refracted or reflected ray

class Started : public ::testing::Test {
 protected:
  Started() {
    forms::SetCommandLine(std::string());
    form = std::make_unique<frmMain>();
    d = std::make_unique<forms::testkit::Driver>(*form);
  }
  ~Started() override {
    d.reset();
    form.reset();
    forms::SetCommandLine(std::nullopt);
  }

  // Light-blue pixels of the stage's upper (medium 1) and lower (medium 2) right quarter.
  int BlueAbove() const { return d->countPixels(form->Picture1, kBlue, 160, 0, 297, 85); }
  int BlueBelow() const { return d->countPixels(form->Picture1, kBlue, 160, 100, 297, 185); }

  void ChooseCustomN1() {
    form->Combo1.setListIndex(kCustomMedium);
    d->focus("Text2");
  }
  // Empties a box: the caret goes to the end, then Backspace for each character.
  void Clear(const std::string& box) {
    forms::TextBox& t = box == "Text2" ? form->Text2 : form->Text3;
    t.setSelStart(static_cast<std::int32_t>(t.text().size()));
    while (!t.text().empty()) d->key(box, -1, forms::kKeyBack);
  }

  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  std::unique_ptr<frmMain> form;
  std::unique_ptr<forms::testkit::Driver> d;
};

TEST_F(Started, AirAboveWaterAtSeventyDegrees) {
  EXPECT_EQ(form->Combo1.text(), "air");
  EXPECT_EQ(form->Combo2.text(), "eau");
  EXPECT_EQ(form->Combo1.listCount(), 8);
  EXPECT_EQ(form->Combo2.list(3), "verre quartzeux");
  EXPECT_EQ(form->Text2.text(), "1");
  EXPECT_EQ(form->Text3.text(), "1,33");
  EXPECT_FALSE(form->Text2.enabled());
  EXPECT_FALSE(form->Text3.enabled());
  EXPECT_EQ(form->Label2.caption(), "70");
  EXPECT_EQ(form->Image1.left(), 1920);
  EXPECT_DOUBLE_EQ(form->IndexN1, 1);
  EXPECT_DOUBLE_EQ(form->IndexN2, 1.33);
  EXPECT_DOUBLE_EQ(form->IncidenceAngle, 70);
  EXPECT_FALSE(form->Label1(6).visible());
  EXPECT_FALSE(form->Label1(7).visible());
  // The boundary, the normal, the incident ray toward the upper left and the
  // refracted ray into the lower right.
  EXPECT_EQ(d->countPixels(form->Picture1, forms::kWhite, 10, 91, 11, 95), 1);
  EXPECT_EQ(d->countPixels(form->Picture1, forms::kWhite, 147, 5, 151, 6), 1);
  EXPECT_GT(d->countPixels(form->Picture1, forms::kRed, 0, 0, 140, 85), 50);
  EXPECT_GT(BlueBelow(), 50);
  EXPECT_EQ(BlueAbove(), 0);
}

TEST_F(Started, DiamondAboveAirReflectsTotally) {
  form->Combo1.setListIndex(7);
  form->Combo2.setListIndex(1);
  EXPECT_EQ(form->Text2.text(), "2,42");
  EXPECT_EQ(form->Text3.text(), "1");
  EXPECT_GT(BlueAbove(), 50);
  EXPECT_EQ(BlueBelow(), 0);
  // The same medium on both sides always refracts.
  form->Combo1.setListIndex(2);
  form->Combo2.setListIndex(2);
  EXPECT_EQ(BlueAbove(), 0);
  EXPECT_GT(BlueBelow(), 50);
}

TEST_F(Started, CustomEntryEnablesTheBoxUntilAnotherMediumIsChosen) {
  ChooseCustomN1();
  EXPECT_EQ(form->Text2.text(), "1");
  EXPECT_TRUE(form->Text2.enabled());
  EXPECT_TRUE(form->Text2.hasFocus());
  form->Combo1.setListIndex(7);
  EXPECT_EQ(form->Text2.text(), "2,42");
  EXPECT_FALSE(form->Text2.enabled());
}

TEST_F(Started, TypedIndicesAreReadAndCorrected) {
  ChooseCustomN1();
  Clear("Text2");
  d->type("Text2", "2,5\r");
  EXPECT_EQ(form->Text2.text(), "2,5");
  EXPECT_DOUBLE_EQ(form->IndexN1, 2.5);
  EXPECT_FALSE(form->Label1(6).visible());

  Clear("Text2");
  d->type("Text2", "4\r");
  EXPECT_EQ(form->Text2.text(), "3");
  EXPECT_TRUE(form->Label1(6).visible());
  EXPECT_DOUBLE_EQ(form->IndexN1, 3);
  // Any change of a box hides the warning.
  d->type("Text2", "1");
  EXPECT_FALSE(form->Label1(6).visible());

  // Below 1 on leaving the box: "1" with the warning.
  Clear("Text2");
  d->type("Text2", "0.5");
  d->focus("Combo2");
  EXPECT_EQ(form->Text2.text(), "1");
  EXPECT_TRUE(form->Label1(6).visible());

  // A lone point reads 0; an emptied box becomes 1 without a warning.
  d->focus("Text2");
  Clear("Text2");
  d->type("Text2", ".\r");
  EXPECT_EQ(form->Text2.text(), "1");
  EXPECT_TRUE(form->Label1(6).visible());
  Clear("Text2");
  d->focus("Combo2");
  EXPECT_EQ(form->Text2.text(), "1");
  EXPECT_FALSE(form->Label1(6).visible());
}

TEST_F(Started, RejectedKeysAreUndoneWithTheCaretBack) {
  ChooseCustomN1();
  Clear("Text2");
  d->type("Text2", "1,2");
  form->Text2.setSelStart(1);
  for (const char* typed : {"a", "-", " ", ".", ",", "E"}) {
    d->type("Text2", typed);
    EXPECT_EQ(form->Text2.text(), "1,2") << typed;
    EXPECT_EQ(form->Text2.selStart(), 1) << typed;
  }
  // Digits are taken where the caret is.
  d->type("Text2", "5");
  EXPECT_EQ(form->Text2.text(), "15,2");
  // Delete after a rejected key still deletes.
  d->type("Text2", "x");
  d->key("Text2", -1, forms::kKeyDelete);
  EXPECT_EQ(form->Text2.text(), "152");
}

TEST_F(Started, BothBoxesOutOfRangeLeaveOnlyTheSecondWarning) {
  ChooseCustomN1();
  Clear("Text2");
  d->type("Text2", "9");
  form->Combo2.setListIndex(kCustomMedium);  // redraws with n1 = 9 and gives Text3 the focus
  EXPECT_EQ(form->Text2.text(), "3");
  Clear("Text3");
  d->type("Text3", "7");
  form->Text2.setText("0,2");
  d->key("Text3", -1, forms::kKeyReturn);
  EXPECT_EQ(form->Text2.text(), "1");
  EXPECT_EQ(form->Text3.text(), "3");
  EXPECT_FALSE(form->Label1(6).visible());
  EXPECT_TRUE(form->Label1(7).visible());
}

TEST_F(Started, KnobSetsTheAngleWithinItsTrack) {
  d->dragBy("Image1", -1, 240, 240, 3000, 0, 6);
  EXPECT_EQ(form->Image1.left(), 2340);
  EXPECT_EQ(form->Label2.caption(), "90");
  EXPECT_DOUBLE_EQ(form->IncidenceAngle, 90);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());

  d->dragBy("Image1", -1, 240, 240, -3000, 0, 6);
  EXPECT_EQ(form->Image1.left(), 420);
  EXPECT_EQ(form->Label2.caption(), "0");
  EXPECT_DOUBLE_EQ(form->IncidenceAngle, 0);
  // At 0 degrees the refracted ray runs down the normal.
  EXPECT_EQ(d->countPixels(form->Picture1, kBlue, 146, 170, 152, 171), 1);
}

TEST_F(Started, KnobTurnsRedUnderThePointerAndBlueElsewhere) {
  d->mouseMove("Image1");
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(0).picture().data());
  EXPECT_EQ(form->Label2.caption(), "70");
  d->mouseMove("", -1, 3000, 4500);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());
}

TEST_F(Started, EscapeAndCloseLabelEnd) {
  d->key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d->ended());
}

}  // namespace
}  // namespace rozezo
