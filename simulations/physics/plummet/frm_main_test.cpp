/*
 * Drives the Plummet form end to end with the test driver: clicks, typing, keys, focus changes,
 * drags and a clock advanced in seconds. Each test then checks captions, enabled states, ball
 * tops, fall_'s values and pixel counts in the plots. Every test gets a fresh form built under a
 * French user locale, so numbers show a decimal comma.
 */
#include "simulations/physics/plummet/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace plummet {
namespace {

// Members are built in declaration order: the locale first so the form is created under it, then
// the form, then the driver that needs the form.
class FormTest : public ::testing::Test {
 protected:
  // Setting the list index runs the list's click handler, just as a user's pick would.
  void Choose(std::int16_t entry) { form.Combo1.setListIndex(entry); }
  // Counts the pixels of one colour over the box, starting at its origin, with the box's sizes
  // divided by 15.
  int Pixels(const forms::PictureBox& box, forms::Colour colour) const {
    return d.countPixels(box, colour, 0, 0, static_cast<int>(box.width() / 15),
                         static_cast<int>(box.height() / 15));
  }
  // Compares picture data, so it is true only while Image1 shows Image2(0)'s red picture.
  bool KnobIsRed() const { return form.Image1.picture().data() == form.Image2(0).picture().data(); }

  forms::ScopedUserLocale locale{QLocale(QLocale::French, QLocale::France)};
  frmMain form;
  forms::testkit::Driver d{form};
};

// The list holds the custom entry plus 16 bodies. Entry 1 is selected on load, so its gravity is
// already in the box.
TEST_F(FormTest, OpensWithMercuryBesideTheEarthAtAHundredMetres) {
  EXPECT_EQ(form.Combo1.listCount(), 17);
  EXPECT_EQ(form.Combo1.list(0), "Valeurs personnalisées");
  EXPECT_EQ(form.Combo1.list(16), "Charon (Pluton)");
  EXPECT_EQ(form.Combo1.text(), "Mercure");
  EXPECT_EQ(form.Text1.text(), "3,71");
  EXPECT_FALSE(form.Text1.enabled());
  EXPECT_FALSE(form.Label5(9).visible());
  EXPECT_EQ(form.Label5(11).caption(), "100");
  EXPECT_EQ(form.Label1.caption(), "Terre");
  EXPECT_EQ(form.Label3.caption(), "");
  EXPECT_EQ(form.Shape3(0).top(), 720);
  EXPECT_EQ(form.Shape3(1).top(), 720);
  EXPECT_FALSE(form.Command2.enabled());
  EXPECT_TRUE(form.Timer1.enabled());
  EXPECT_EQ(form.Timer1.interval(), 100);
}

// Entry 7 is Jupiter. Jupiter lands at 2.83 s and the Earth at 4.51 s, and the time axis follows
// the longer fall. The controls come back only after the Earth lands.
TEST_F(FormTest, JupiterLandsFirstThenTheEarthAndTheControlsComeBack) {
  Choose(7);
  d.click("Command1");
  EXPECT_EQ(form.Label3.caption(), "Jupiter");
  EXPECT_FALSE(form.Combo1.enabled());
  EXPECT_FALSE(form.Image1.enabled());
  EXPECT_TRUE(form.Command2.enabled());
  EXPECT_NEAR(form.fall().TimeAxisLength(), 4.515, 0.001);
  EXPECT_NEAR(form.fall().SpeedAxisMax(), 70.57, 0.01);
  d.advance(3);
  EXPECT_EQ(form.Label4.caption(), " 2.83");
  EXPECT_EQ(form.Shape3(1).top(), kGroundTop);
  EXPECT_FALSE(form.Combo1.enabled());
  d.advance(2);
  EXPECT_EQ(form.Label2.caption(), " 4.51");
  EXPECT_TRUE(form.Combo1.enabled());
  EXPECT_TRUE(form.Image1.enabled());
  EXPECT_FALSE(form.Command2.enabled());
  // Both curves in both plots, in the colours of their balls.
  for (const forms::PictureBox* box : {&form.Picture1, &form.Picture2}) {
    EXPECT_GT(Pixels(*box, kEarthBlue), 50);
    EXPECT_GT(Pixels(*box, kBodyRed), 30);
  }
  // Axis labels and time marks in white.
  EXPECT_GT(Pixels(form.Picture3(1), forms::kWhite), 50);
  EXPECT_GT(Pixels(form.Picture4(1), forms::kWhite), 50);
  EXPECT_GT(Pixels(form.Picture3(0), forms::kWhite), 20);
  EXPECT_GT(Pixels(form.Picture4(0), forms::kWhite), 20);
  // A new body clears the plots, but not the axes.
  Choose(4);
  EXPECT_EQ(Pixels(form.Picture1, kEarthBlue), 0);
  EXPECT_EQ(Pixels(form.Picture2, kBodyRed), 0);
  EXPECT_GT(Pixels(form.Picture3(1), forms::kWhite), 50);
  d.click("Command1");
  EXPECT_EQ(form.Label3.caption(), "Lune ");
}

// The clock is set one second before midnight. The fall still runs its course across it: the
// Earth's time reads about 2 after 2 s, and the run ends at 4.51 as usual.
TEST_F(FormTest, AFallAcrossMidnightRunsItsCourse) {
  Choose(7);
  d.clock().setTimeOfDay(86400 - 1);
  d.click("Command1");
  d.advance(2);  // past midnight: both still falling
  EXPECT_TRUE(form.fall().Falling(Ball::Body));
  EXPECT_NEAR(std::stod(form.Label2.caption()), 2, 0.11);
  EXPECT_GT(form.Shape3(0).top(), 720);
  EXPECT_LT(form.Shape3(0).top(), kGroundTop);
  d.advance(1);
  EXPECT_EQ(form.Label4.caption(), " 2.83");
  EXPECT_TRUE(form.fall().Falling(Ball::Earth));
  d.advance(2);
  EXPECT_EQ(form.Label2.caption(), " 4.51");
  EXPECT_FALSE(form.fall().Running());
  EXPECT_GT(Pixels(form.Picture1, kEarthBlue), 50);
}

// Uses the default body and 100 m. After 2 s the red ball is below its start at 720.
TEST_F(FormTest, StopLeavesTheBallsAndAStartLiftsThemAgain) {
  d.click("Command1");
  d.advance(2);
  const double top = form.Shape3(1).top();
  EXPECT_GT(top, 720);
  d.click("Command2");
  EXPECT_FALSE(form.fall().Running());
  EXPECT_TRUE(form.Combo1.enabled());
  EXPECT_FALSE(form.Command2.enabled());
  d.advance(1);
  EXPECT_EQ(form.Shape3(1).top(), top);
  // A disabled stop label takes no clicks; a start restarts from the top.
  d.click("Command1");
  d.advance(0.1);
  EXPECT_LT(form.Shape3(1).top(), 730);
  d.advance(0.5);
  d.click("Command1");
  // A start during a run restarts it at the current clock time.
  EXPECT_EQ(form.fall().RunStartTime(), d.clock().elapsedSeconds());
  EXPECT_TRUE(form.fall().Running());
}

// An empty custom box reaches the start and becomes gravity 1, with both texts set to "1".
TEST_F(FormTest, CustomEntryWithAnEmptyBoxFallsWithOne) {
  Choose(0);
  EXPECT_TRUE(form.Text1.enabled());
  EXPECT_EQ(form.Text1.text(), "");
  EXPECT_TRUE(form.Label5(9).visible());
  d.click("Command1");
  EXPECT_EQ(form.Text1.text(), "1");
  EXPECT_EQ(form.GravityText(), "1");
  EXPECT_EQ(form.Label3.caption(), "Valeurs p.");
  EXPECT_EQ(form.fall().Gravity(0), 1.0F);
}

// Enter completes ",5" to "0,5" and starts a fall. From 100 m at 0.5 m/s² the fall takes √(2 × 100
// / 0.5) = 20 s, which becomes the time axis.
TEST_F(FormTest, EnterInTheGravityBoxWritesTheValueAndStarts) {
  Choose(0);
  d.type("Text1", ",5");
  EXPECT_EQ(form.Text1.text(), ",5");
  EXPECT_FALSE(form.fall().Running());
  d.key("Text1", -1, forms::kKeyReturn);
  EXPECT_EQ(form.Text1.text(), "0,5");
  EXPECT_EQ(form.fall().Gravity(0), 0.5F);
  EXPECT_TRUE(form.fall().Running());
  EXPECT_NEAR(form.fall().TimeAxisLength(), 20.0, 1e-4);
}

// Letters are refused; a digit over a selection goes in front of it.
TEST_F(FormTest, GravityBoxRefusesLettersAndInsertsBeforeASelection) {
  Choose(0);
  d.type("Text1", "1a2x");
  EXPECT_EQ(form.Text1.text(), "12");
  // A digit over a selection goes in before it; the selection stays.
  form.Text1.setSelStart(0);
  form.Text1.setSelLength(2);
  d.type("Text1", "5");
  EXPECT_EQ(form.Text1.text(), "512");
  // Backspace over a selection deletes it.
  form.Text1.setSelStart(1);
  form.Text1.setSelLength(2);
  d.key("Text1", -1, forms::kKeyBack);
  EXPECT_EQ(form.Text1.text(), "5");
  EXPECT_EQ(form.GravityText(), "5");
  // A backspace at the end takes the last character; at the start nothing.
  d.type("Text1", "7");
  form.Text1.setSelStart(2);
  d.key("Text1", -1, forms::kKeyBack);
  EXPECT_EQ(form.Text1.text(), "5");
  form.Text1.setSelStart(0);
  d.key("Text1", -1, forms::kKeyBack);
  EXPECT_EQ(form.Text1.text(), "5");
  // Delete is undone; no key but Enter starts a fall.
  form.Text1.setSelStart(0);
  d.key("Text1", -1, forms::kKeyDelete);
  EXPECT_EQ(form.Text1.text(), "5");
  EXPECT_FALSE(form.fall().Running());
}

// Losing focus writes ".5" as "0,5". An emptied box becomes "0", and the start turns that into
// "1".
TEST_F(FormTest, LeavingTheGravityBoxWritesItsValue) {
  Choose(0);
  d.type("Text1", ".5");
  d.focus("Combo1");
  EXPECT_EQ(form.Text1.text(), "0,5");
  EXPECT_EQ(form.fall().Gravity(0), 0.5F);
  // An empty box becomes "0"; the start then makes it "1".
  d.focus("Text1");
  form.Text1.setSelStart(3);
  for (int i = 0; i < 3; ++i) d.key("Text1", -1, forms::kKeyBack);
  EXPECT_EQ(form.Text1.text(), "");
  d.focus("Combo1");
  EXPECT_EQ(form.Text1.text(), "0");
  d.click("Command1");
  EXPECT_EQ(form.Text1.text(), "1");
  EXPECT_EQ(form.fall().Gravity(0), 1.0F);
}

// "1,2,3" has two separators, so losing focus resets it to "1". With Enter, "1,2," also ends as
// gravity 1.
TEST_F(FormTest, AnUnreadableGravityBecomesOne) {
  Choose(0);
  d.type("Text1", "1,2,3");
  d.focus("Combo1");
  EXPECT_EQ(form.Text1.text(), "1");
  // With Enter the start runs on it and takes 1.
  d.focus("Text1");
  form.Text1.setSelStart(1);
  d.type("Text1", ",2,");
  EXPECT_EQ(form.Text1.text(), "1,2,");
  d.key("Text1", -1, forms::kKeyReturn);
  EXPECT_TRUE(form.fall().Running());
  EXPECT_EQ(form.fall().Gravity(0), 1.0F);
  EXPECT_EQ(form.Text1.text(), "1");
}

// Dragging 3000 to the left pins the knob at kKnobMinLeft: the height is 1 m and both balls sit at
// 3393. Dragging back restores 100 m and 720, and the knob ends blue.
TEST_F(FormTest, KnobSetsTheHeightBetweenOneAndAHundredMetres) {
  d.dragBy("Image1", -1, 240, 240, -3000, 0, 6);
  EXPECT_EQ(form.Image1.left(), kKnobMinLeft);
  EXPECT_EQ(form.Label5(11).caption(), "1");
  EXPECT_EQ(form.Shape3(0).top(), 3393);
  EXPECT_EQ(form.Shape3(1).top(), 3393);
  EXPECT_FALSE(KnobIsRed());
  // A fall from 1 m on the Earth is too short for any time mark.
  Choose(kEarthEntry);
  d.click("Command1");
  EXPECT_EQ(form.fall().DropHeight(), 1);
  EXPECT_EQ(Pixels(form.Picture3(0), forms::kWhite), 0);
  d.advance(0.2);
  EXPECT_FALSE(form.fall().Running());
  d.dragBy("Image1", -1, 240, 240, 3000, 0, 6);
  EXPECT_EQ(form.Image1.left(), kKnobMaxLeft);
  EXPECT_EQ(form.Label5(11).caption(), "100");
  EXPECT_EQ(form.Shape3(0).top(), 720);
}

// During a fall the knob is disabled, so a drag changes neither its place nor the height.
TEST_F(FormTest, KnobIsDisabledDuringAFall) {
  d.click("Command1");
  d.dragBy("Image1", -1, 240, 240, -600, 0, 3);
  EXPECT_EQ(form.Label5(11).caption(), "100");
  EXPECT_EQ(form.Image1.left(), kKnobMaxLeft);
}

// Hovering turns the knob and the link labels red; the bare form between the tubes and the plots
// turns them back.
TEST_F(FormTest, PointerFeedbackOnKnobAndLabels) {
  d.mouseMove("Image1");
  EXPECT_TRUE(KnobIsRed());
  d.mouseMove("Command1");
  EXPECT_EQ(form.Command1.foreColor(), forms::kRed);
  d.mouseMove("", -1, 3400, 3000);  // between the tubes and the plots
  EXPECT_FALSE(KnobIsRed());
  EXPECT_EQ(form.Command1.foreColor(), forms::kWhite);
  d.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), forms::kRed);
}

// The frame ends the program on Esc with no handler in the form itself.
TEST_F(FormTest, EscapeEndsTheProgram) {
  d.key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d.ended());
}

TEST_F(FormTest, CloseLabelEndsTheProgram) {
  d.click("lblClose");
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace plummet
