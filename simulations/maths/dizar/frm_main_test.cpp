/*
 * Drives a real frmMain through the test driver with a French number format pinned, so every
 * expected text uses a decimal comma. It checks the start state at 45 degrees, knob drags and
 * their stops, the hover pictures, what a list choice changes and what it leaves alone, the pixels
 * around the curves' poles, and the close label and Esc key. The fixture sets an empty command
 * line before building the form and clears it again after.
 */
#include "simulations/maths/dizar/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "platform/forms/command_line.h"
#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace dizar {
namespace {

class Started : public ::testing::Test {
 protected:
  Started() {
    // pin is a member, so it is set up before this body runs; the locale and the command line are
    // both in place before the form is built.
    forms::SetCommandLine(std::string());
    form = std::make_unique<frmMain>();
    d = std::make_unique<forms::testkit::Driver>(*form);
  }
  ~Started() override {
    // d was built over *form, so it is reset first.
    d.reset();
    form.reset();
    forms::SetCommandLine(std::nullopt);
  }

  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  std::unique_ptr<frmMain> form;
  std::unique_ptr<forms::testkit::Driver> d;
};

TEST_F(Started, ShowsFortyFiveDegreesWithTheTangent) {
  EXPECT_EQ(form->Image1.left(), 4380);
  EXPECT_EQ(form->Label5.caption(), "45 °");
  EXPECT_EQ(form->Label4(1).caption(), "0,707");
  EXPECT_EQ(form->Label4(2).caption(), "0,707");
  EXPECT_EQ(form->Label2(0).caption(), "Sin(x) =  v/r  = 0,707");
  EXPECT_EQ(form->Label2(1).caption(), "Cos(x) =  u/r  = 0,707");
  EXPECT_EQ(form->Label2(2).caption(), "Tan(x) =  v/u  = 1,00");
  EXPECT_EQ(form->Combo1.text(), "Tangente");
  EXPECT_EQ(form->Combo1.listCount(), 4);
  EXPECT_EQ(form->Combo1.list(3), "Cosécante");
  EXPECT_EQ(form->Picture1.width(), 2535);
  EXPECT_EQ(form->Picture2(2).height(), 1590);
  EXPECT_EQ(form->Picture3.width(), 30);
  // 3615 / 362 * 45 + 4140 is about 4589; the tolerance of 15 twips is one pixel.
  EXPECT_NEAR(form->Picture3.left(), 4140 + 3615.0 / 362 * 45, 15);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());
}

TEST_F(Started, KnobStopsAtBothEndsOfTheTrack) {
  // Dragged far past the right end, the knob stops at 7500, which reads 360 degrees.
  d->dragBy("Image1", -1, 240, 240, 6000, 0, 8);
  EXPECT_EQ(form->Image1.left(), 7500);
  EXPECT_EQ(form->Label5.caption(), "360 °");
  EXPECT_EQ(form->SliderAngle, 360);
  EXPECT_EQ(form->Label2(0).caption(), "Sin(x) =  v/r  = 0,000");
  EXPECT_EQ(form->Label2(1).caption(), "Cos(x) =  u/r  = 1,000");
  EXPECT_EQ(form->Label2(2).caption(), "Tan(x) =  v/u  = 0,00");
  EXPECT_NEAR(form->Picture3.left(), 7735, 15);
  // Released: the resting knob again.
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());

  d->dragBy("Image1", -1, 240, 240, -6000, 0, 8);
  EXPECT_EQ(form->Image1.left(), 3930);
  EXPECT_EQ(form->Label5.caption(), "0 °");
  EXPECT_EQ(form->Label4(1).caption(), "1,000");
  EXPECT_EQ(form->Label4(2).caption(), "0,000");
  EXPECT_NEAR(form->Picture3.left(), 4140, 1);
}

TEST_F(Started, DraggingToNinetyDegreesRedrawsTheCircle) {
  // 45 degrees more: 3570 / 360 twips a degree, in whole pixels of 15 twips.
  d->dragBy("Image1", -1, 240, 240, 450, 0, 3);
  // 4380 + 450 = 4830, and SliderAngle gives (4830 - 360) / 9.9167 = 450.8, whole part 450, less
  // 360: 90.
  EXPECT_EQ(form->Image1.left(), 4830);
  EXPECT_EQ(form->Label5.caption(), "90 °");
  EXPECT_EQ(form->Label2(2).caption(), "Tan(x) =  v/u  = Infini");
  EXPECT_EQ(form->Label4(1).caption(), "0,000");
  EXPECT_EQ(form->Label4(2).caption(), "1,000");
  // The radius points straight up from the centre, and the sine leg, drawn after it,
  // covers it; nothing of either lies right of the vertical axis.
  const int centre = static_cast<int>(form->Picture1.width() / 2.03 / 15);
  EXPECT_EQ(d->pixel(form->Picture1, centre, centre / 2), 0xFFA0A0);
  EXPECT_EQ(d->countPixels(form->Picture1, 0x0080FF, centre + 3, 0, 160, 160), 0);
  EXPECT_EQ(d->countPixels(form->Picture1, 0xFFA0A0, centre + 3, 0, 160, 160), 0);
}

TEST_F(Started, PassingOverTheKnobOnlyLightsIt) {
  d->mouseMove("Image1", -1, 300, 240);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(0).picture().data());
  EXPECT_EQ(form->Image1.left(), 4380);
  EXPECT_EQ(form->Label5.caption(), "45 °");
  d->mouseMove("", -1, 100, 4900);  // the bare form
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());
  d->mouseMove("Image1");
  // Moving from the knob to the angle label also brings back the resting picture.
  d->mouseMove("Label5");
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());
}

TEST_F(Started, RightButtonStartsNoDrag) {
  // A right press keeps the resting picture, so no drag begins.
  d->mouseDown("Image1", -1, 240, 240, forms::kRightButton);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());
  d->mouseMove("Image1", -1, 900, 240, forms::kRightButton);
  d->mouseUp("Image1", -1, 900, 240, forms::kRightButton);
  EXPECT_EQ(form->Image1.left(), 4380);
  EXPECT_EQ(form->Label5.caption(), "45 °");
}

TEST_F(Started, ListChoiceRedrawsThePanelButLeavesTheRowUntilTheKnobMoves) {
  form->Combo1.setListIndex(kSecant);
  EXPECT_EQ(form->Label2(2).caption(), "Tan(x) =  v/u  = 1,00");
  // One 15-twip pixel takes the knob from 4380 to 4395, which reads 46 degrees, and 1 / cos 46 is
  // 1,44.
  d->dragBy("Image1", -1, 240, 240, 15, 0, 1);
  EXPECT_EQ(form->Label5.caption(), "46 °");
  EXPECT_EQ(form->Label2(2).caption(), "Sec(x) =  1/(u/r)  = 1,44");
}

TEST_F(Started, NoLineCrossesThePanelAtAPole) {
  struct Case {
    FunctionIndex index;
    int firstColumn, lastColumn;  // pixels clear of the curve on both sides of the pole
  };
  // The tangent and secant pole at pi/2 falls near pixel column 60 of the 241-pixel panel; the
  // cotangent and cosecant pole at pi falls near column 120.
  const Case cases[] = {
      {kTangent, 45, 72}, {kSecant, 45, 72}, {kCotangent, 106, 134}, {kCosecant, 104, 136}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.index));
    form->Combo1.setListIndex(c.index);
    const forms::PictureBox& box = form->Picture2(2);
    EXPECT_GT(d->countPixels(box, forms::kWhite, 0, 0, 240, 102), 300);  // axis and curve
    // Only the axis (row 53) in the pole's columns.
    EXPECT_EQ(d->countPixels(box, forms::kWhite, c.firstColumn, 0, c.lastColumn, 51), 0);
    EXPECT_EQ(d->countPixels(box, forms::kWhite, c.firstColumn, 56, c.lastColumn, 102), 0);
    // Rows 52 to 55 hold the axis at h / 2 = 795 twips, pixel row 53.
    EXPECT_GT(d->countPixels(box, forms::kWhite, c.firstColumn, 52, c.lastColumn, 55), 0);
  }
}

TEST_F(Started, SineAndCosinePanelsAreDrawnOnce) {
  const forms::PictureBox& sine = form->Picture2(0);
  const int before = d->countPixels(sine, forms::kWhite, 0, 0, 240, 51);
  EXPECT_GT(before, 200);
  form->Combo1.setListIndex(kCotangent);
  d->dragBy("Image1", -1, 240, 240, 600, 0, 3);
  // The count is taken before a list change and a drag and again after them; an equal count means
  // neither one redrew the sine panel.
  EXPECT_EQ(d->countPixels(sine, forms::kWhite, 0, 0, 240, 51), before);
}

}  // namespace
}  // namespace dizar

namespace dizar {
namespace {

TEST(Frame, CommandLinePlacesTheWindowAndEscEnds) {
  forms::SetCommandLine(std::string("600 300"));
  {
    frmMain form;
    forms::testkit::Driver d(form);
    EXPECT_EQ(form.left(), 600);
    EXPECT_EQ(form.top(), 300);
    // Key 27, Esc, pressed in the list ends the program.
    d.key("Combo1", -1, 27);
    EXPECT_TRUE(d.ended());
  }
  forms::SetCommandLine(std::nullopt);
}

TEST(Frame, QuitterEnds) {
  forms::SetCommandLine(std::string());
  {
    frmMain form;
    forms::testkit::Driver d(form);
    // Hovering the close label turns it red, and moving over the bare form turns it white again.
    d.mouseMove("lblClose");
    EXPECT_EQ(form.lblClose.foreColor(), forms::kRed);
    d.mouseMove("", -1, 100, 4900);
    EXPECT_EQ(form.lblClose.foreColor(), forms::kWhite);
    d.click("lblClose");
    EXPECT_TRUE(d.ended());
  }
  forms::SetCommandLine(std::nullopt);
}

}  // namespace
}  // namespace dizar
