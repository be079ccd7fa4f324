/*
 * Checks Hoistline's form through the testing driver. The tests cover the first stage, redraws on
 * a new arrangement, the handle's colour under the pointer, pulling and the timer's run-back, the
 * ways to end the program, and that a command line leaves the window where it is. The helpers read
 * stage pixels at points given in twips, at 15 twips a pixel.
 */
#include "simulations/physics/hoistline/frm_main.h"

#include <gtest/gtest.h>

#include "platform/forms/command_line.h"
#include "platform/forms/testing/driver.h"

namespace hoistline {
namespace {

class FormTest : public ::testing::Test {
 protected:
  // The colour of the stage at a point given in twips.
  forms::Colour At(double x, double y) const {
    // For example, the point (500, 500) in twips reads pixel (33, 33).
    return d.pixel(form.picStage, static_cast<int>(x / 15), static_cast<int>(y / 15));
  }
  // Pixels of a colour in the handle's box, its top at ropeEnd twips.
  int HandlePixels(forms::Colour c, std::int32_t ropeEnd) const {
    // The box spans pixel columns 12 to 26 and 14 rows; a rope end at 990 twips gives rows 66 to
    // 79.
    const int top = ropeEnd / 15;
    return d.countPixels(form.picStage, c, 12, top, 27, top + 14);
  }
  // The move comes first because it sets the hand pointer, and without it the press grabs nothing.
  // The point 300, 1100 lies on the resting handle.
  void Grab() {
    d.mouseMove("picStage", -1, 300, 1100);
    d.mouseDown("picStage", -1, 300, 1100);
  }

  frmMain form;
  forms::testkit::Driver d{form};
};

TEST_F(FormTest, StartsWithFourFixedAndThreeMovablePulleysAtRest) {
  EXPECT_EQ(form.cmbRollen.listIndex(), 2);
  EXPECT_EQ(form.cmbRollen.text(), "4 fixes, 3 mobiles");
  EXPECT_EQ(form.cmbRollen.listCount(), 7);
  EXPECT_EQ(form.cmbRollen.list(6), "8 fixes, 7 mobiles");
  EXPECT_FALSE(form.GravTimer.enabled());
  EXPECT_EQ(form.tackle().RopePull(), 0);
  // The fixed pulleys sit 1832 twips apart starting at x 500; the movable ones sit at y 2490
  // starting at x 1416.
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(At(500 + i * 1832, 500), kStageOrange) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(At(1416 + i * 1832, 2490), kStageOrange) << i;
  // The load box: filled orange, outlined blue; the handle blue at 990 to 1190.
  EXPECT_EQ(At(2550, 3630), kStageOrange);
  EXPECT_EQ(At(2450, 3500), kBlue);
  EXPECT_GT(HandlePixels(kBlue, 990), 20);
  EXPECT_EQ(HandlePixels(kHandleHot, 990), 0);
  // The weight is printed in white on the load.
  EXPECT_GT(d.countPixels(form.picStage, forms::kWhite, 163, 219, 270, 245), 20);
  EXPECT_EQ(form.lblHeadline.caption(), "Palan");
}

TEST_F(FormTest, ChoosingAnArrangementRedrawsTheStage) {
  // Setting the index raises the list's Click, which redraws the stage.
  form.cmbRollen.setListIndex(0);
  EXPECT_EQ(form.PulleyCount(), 1);
  EXPECT_EQ(At(3249, 2490), kStageOrange);   // the one movable pulley
  EXPECT_EQ(At(1416, 2490), forms::kBlack);  // the old ones are gone
  EXPECT_EQ(At(500, 500), kStageOrange);
  EXPECT_EQ(At(5999, 500), kStageOrange);
  d.focus("cmbRollen");
  // Down arrow picks the next entry; with two movable pulleys, the first one now stands at x 1874.
  d.key("cmbRollen", -1, forms::kKeyDown);
  EXPECT_EQ(form.PulleyCount(), 2);
  EXPECT_EQ(At(500 + 1374, 2490), kStageOrange);
}

TEST_F(FormTest, HandleTurnsRedUnderThePointerAndBlueAgainOutside) {
  d.mouseMove("picStage", -1, 300, 1100);
  EXPECT_EQ(form.picStage.mousePointer(), forms::MousePointer::Custom);
  EXPECT_GT(HandlePixels(kHandleHot, 990), 20);
  d.mouseMove("picStage", -1, 600, 1100);
  EXPECT_EQ(form.picStage.mousePointer(), forms::MousePointer::Default);
  EXPECT_EQ(HandlePixels(kHandleHot, 990), 0);
  EXPECT_GT(HandlePixels(kBlue, 990), 20);
}

TEST_F(FormTest, PressOffTheHandleGrabsNothing) {
  d.mouseMove("picStage", -1, 1000, 2000);
  d.mouseDown("picStage", -1, 1000, 2000);
  EXPECT_FALSE(form.tackle().HandleHeld());
  d.mouseMove("picStage", -1, 1000, 3000, forms::kLeftButton);
  EXPECT_EQ(form.tackle().RopePull(), 0);
  d.mouseUp("picStage", -1, 1000, 3000);
  // Any release starts the run-back; at rest it stops on its first tick.
  EXPECT_TRUE(form.GravTimer.enabled());
  EXPECT_TRUE(form.cmbRollen.hasFocus());
  d.tick("GravTimer");
  EXPECT_FALSE(form.GravTimer.enabled());
  EXPECT_EQ(form.tackle().RopePull(), 0);
}

TEST_F(FormTest, PullingRaisesTheLoadAndReleasingLetsItSink) {
  Grab();
  EXPECT_TRUE(form.tackle().HandleHeld());
  EXPECT_FALSE(form.GravTimer.enabled());
  // The pull is the pointer's drop from the grab: 3795 - 1100 = 2695.
  d.mouseMove("picStage", -1, 300, 3795, forms::kLeftButton);  // the pointer moves by pixels
  EXPECT_EQ(form.tackle().RopePull(), 2695);
  // The movable pulleys rise by a quarter: 2500 - 673 snapped to 1815.
  EXPECT_EQ(At(1416, 1815), kStageOrange);
  EXPECT_EQ(At(1416, 2490), forms::kBlack);
  EXPECT_GT(HandlePixels(kHandleHot, 3690), 20);               // still the hand: red
  // Drag refuses this y, so the pull stays where it was.
  d.mouseMove("picStage", -1, 300, 3900, forms::kLeftButton);  // outside the range: ignored
  EXPECT_EQ(form.tackle().RopePull(), 2695);

  d.mouseUp("picStage", -1, 300, 3900);
  EXPECT_FALSE(form.tackle().HandleHeld());
  EXPECT_TRUE(form.GravTimer.enabled());
  // The first tick takes 1500 off, so 2695 becomes 1195. The second tick reaches 0, and the third
  // finds the rope at rest and turns the timer off.
  d.tick("GravTimer");
  EXPECT_EQ(form.tackle().RopePull(), 1195);
  EXPECT_EQ(form.picStage.mousePointer(), forms::MousePointer::Default);
  EXPECT_GT(HandlePixels(kBlue, 2190), 20);
  d.tick("GravTimer");
  EXPECT_EQ(form.tackle().RopePull(), 0);
  EXPECT_TRUE(form.GravTimer.enabled());
  d.tick("GravTimer");
  EXPECT_FALSE(form.GravTimer.enabled());
  EXPECT_EQ(At(1416, 2490), kStageOrange);
}

TEST_F(FormTest, RunBackTakesAFewTicksOfVirtualTime) {
  Grab();
  d.mouseMove("picStage", -1, 300, 3000, forms::kLeftButton);
  d.mouseUp("picStage", -1, 300, 3000);
  // At the 5 ms interval, 0.1 s allows up to 20 ticks, more than enough to run back a pull of 3000
  // - 1100 = 1900.
  d.advance(0.1);
  EXPECT_EQ(form.tackle().RopePull(), 0);
  EXPECT_FALSE(form.GravTimer.enabled());
}

TEST_F(FormTest, EscEndsTheProgramEvenWhileHoldingTheHandle) {
  Grab();
  ASSERT_TRUE(form.tackle().HandleHeld());
  // Esc reaches the frame even while the handle is held.
  d.key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d.ended());
}

TEST_F(FormTest, CloseLabelIsRedUnderThePointerAndWhiteElsewhere) {
  d.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), forms::kRed);
  d.mouseMove("lblArtikel");
  EXPECT_EQ(form.lblClose.foreColor(), forms::kWhite);
  d.mouseMove("lblClose");
  // A move over the stage clears the close label's highlight through the stage's MouseMove
  // handler.
  d.mouseMove("picStage", -1, 3000, 200);
  EXPECT_EQ(form.lblClose.foreColor(), forms::kWhite);
  d.mouseMove("lblClose");
  d.mouseMove("");
  EXPECT_EQ(form.lblClose.foreColor(), forms::kWhite);
  d.click("lblClose");
  EXPECT_TRUE(d.ended());
}

TEST(FormPlacement, CommandLineLeavesTheWindowWhereItStarts) {
  auto placeWith = [](std::optional<std::string> commandLine) {
    forms::SetCommandLine(std::move(commandLine));
    frmMain form;
    forms::testkit::Driver d{form};
    return std::pair{form.left(), form.top()};
  };
  // Placement is off for this form, so "600 900" leaves the window where an empty command line
  // does.
  const auto centred = placeWith("");
  EXPECT_EQ(placeWith("600 900"), centred);
  // Resets the command line so later tests start without one.
  forms::SetCommandLine(std::nullopt);
}

}  // namespace
}  // namespace hoistline
