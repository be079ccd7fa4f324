/*
 * Tests the Tripletta main form end to end. Each test builds a fresh frmMain with an empty command
 * line and a fixed random sequence. It then drives the form through clicks, mouse moves, keys and
 * ticks of Timer1, and checks captions, colours, visibility and pointers. The fixed sequence makes
 * spins repeat exactly, so tests can count ticks to the moment a column stops.
 */
#include "simulations/life/tripletta/frm_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/command_line.h"
#include "platform/forms/random.h"
#include "platform/forms/testing/driver.h"

namespace tripletta {
namespace {

// Declared before the form in FormTest, so its constructor installs the command line and random
// source before frmMain is built. Its destructor runs after the form's and puts both back.
struct Chance {
  // First run 20 ticks, offer 79: the spin stops by itself on "UGA".
  Chance() {
    forms::SetCommandLine(std::string());
    forms::SetRandomSource(
        std::make_shared<forms::SequenceRandomSource>(std::vector<double>{0.0, 0.99999}));
  }
  ~Chance() {
    forms::SetRandomSource(nullptr);
    forms::SetCommandLine(std::nullopt);
  }
};

class FormTest : public ::testing::Test {
 protected:
  // Each call fires Timer1's handler once, standing for one tick of interval 50.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) d.tick("Timer1");
  }

  Chance chance;
  frmMain form;
  forms::testkit::Driver d{form};
};

TEST_F(FormTest, StartsWithTheGame) {
  EXPECT_EQ(form.Label11(1).caption(), "10");
  EXPECT_EQ(form.Label11(4).caption(), "");
  EXPECT_FALSE(form.Label11(5).visible());
  EXPECT_FALSE(form.Label14.visible());
  // "Effacer" has white text on its pale red ground, unlike the black text of the reel buttons.
  EXPECT_EQ(form.Label14.foreColor(), kWhite);
  EXPECT_EQ(form.Label14.backColor(), kPaleRed);
  EXPECT_TRUE(form.Label5(0).visible());
  for (std::int16_t k = 0; k < 3; ++k) EXPECT_EQ(form.Label8(k).backColor(), kPaleRed);
  EXPECT_EQ(form.Label3(0).backColor(), kLightYellow);
  EXPECT_EQ(form.Label1(0).mousePointer(), forms::MousePointer::Default);
  EXPECT_EQ(form.Timer1.interval(), 50);
}

TEST_F(FormTest, ASpinRunsOnTheTimer) {
  d.click("Label9");
  // Starting a spin costs one credit, taking the count from 10 to 9.
  EXPECT_EQ(form.Label11(1).caption(), "9");
  Ticks(20);
  EXPECT_EQ(form.Label5(0).caption(), "U");
  EXPECT_EQ(form.Label8(0).backColor(), kRed);
  EXPECT_EQ(form.Label1(0).backColor(), kRed);
  Ticks(19);
  EXPECT_EQ(form.Label5(1).caption(), "G");
  EXPECT_EQ(form.Label4(3).caption(), "Trp - tryptophane");
  EXPECT_EQ(form.Label8(2).backColor(), kRed);
  d.click("Label8", 1);  // no longer active
  Ticks(19);
  EXPECT_EQ(form.Label5(2).caption(), "A");
  EXPECT_EQ(form.Label7.caption(), "STOP");
  EXPECT_EQ(form.Label4(2).foreColor(), kRed);
  // The 9 left after starting plus the "+ 6" of a stop codon gives 15.
  EXPECT_EQ(form.Label11(1).caption(), "15");
  EXPECT_EQ(form.Label10(4).foreColor(), kRed);
  EXPECT_EQ(form.Label10(16).foreColor(), kRed);
  // "UAA" at index 2 stays white, because only the drawn codon and its prize light up.
  EXPECT_EQ(form.Label10(2).foreColor(), kWhite);
}

TEST_F(FormTest, QuickClicksOnDemarrerMakeOneSpin) {
  // All 15 clicks fall within the first run's 20 ticks. The credit drops only once, to 9, so the
  // later clicks start no new spin.
  for (int i = 0; i < 15; ++i) {
    d.click("Label9");
    Ticks(1);
  }
  EXPECT_EQ(form.Label11(1).caption(), "9");
  // The spin runs its course: column 1 stops after its 20 ticks.
  Ticks(5);
  // The 15 ticks in the loop plus these 5 make the 20 that stop column 1.
  EXPECT_EQ(form.Label5(0).caption(), "U");
  EXPECT_EQ(form.Label8(0).backColor(), kRed);
}

TEST_F(FormTest, StopButtonsStopTheColumns) {
  d.click("Label9");
  Ticks(20);
  d.click("Label8", 0);  // the second run
  EXPECT_EQ(form.Label5(0).caption(), "");
  EXPECT_EQ(form.Label8(0).backColor(), kPaleRed);
  Ticks(20);  // the second run lasts 20 ticks with this chance
  EXPECT_EQ(form.Label8(1).backColor(), kRed);
  d.click("Label8", 1);
  EXPECT_EQ(form.Label8(2).backColor(), kRed);
  EXPECT_NE(form.Label4(0).caption(), "");
  d.click("Label8", 2);
  EXPECT_NE(form.Label7.caption(), "");
  for (std::int16_t k = 0; k < 3; ++k) EXPECT_EQ(form.Label8(k).backColor(), kPaleRed);
}

TEST_F(FormTest, DecoderAndBack) {
  d.click("Label1", 2);  // nothing in the game
  EXPECT_EQ(form.Label1(2).backColor(), kWhite);
  d.click("Label13");
  EXPECT_FALSE(form.Label5(0).visible());
  EXPECT_FALSE(form.Label8(0).visible());
  EXPECT_FALSE(form.Label6.visible());
  EXPECT_FALSE(form.Label11(1).visible());
  EXPECT_TRUE(form.Label11(5).visible());
  EXPECT_FALSE(form.Label9.enabled());
  EXPECT_EQ(form.Label9.foreColor(), kLightGrey);
  EXPECT_EQ(form.Label1(0).mousePointer(), forms::MousePointer::Custom);
  EXPECT_EQ(form.Label3(0).mousePointer(), forms::MousePointer::Default);
  // A single chosen base leaves the list empty; the list fills only once a first-column and a
  // second-column base are both chosen.
  d.click("Label1", 2);
  EXPECT_EQ(form.Label4(0).caption(), "");
  d.click("Label2", 0);
  EXPECT_EQ(form.Label1(2).backColor(), kRed);
  EXPECT_EQ(form.Label4(1).caption(), "Ile - isoleucine");
  EXPECT_EQ(form.Label4(3).caption(), "Met - méthionine (DÉPART)");
  d.click("Label3", 1);  // the third column takes no choice
  EXPECT_EQ(form.Label3(1).backColor(), kLightYellow);
  d.click("Label9");  // disabled
  // The disabled label ignores the click, so the credit stays at 10.
  EXPECT_EQ(form.Label11(1).caption(), "10");
  // Over the disabled "Démarrer" the form's own move turns it white.
  d.mouseMove("", -1, 8400, 4780);
  EXPECT_EQ(form.Label9.foreColor(), kWhite);
  // "Nouvelle partie" leaves the decoder and clears its choices, pointers and hint.
  d.click("Label12");
  EXPECT_TRUE(form.Label5(0).visible());
  EXPECT_TRUE(form.Label11(1).visible());
  EXPECT_FALSE(form.Label11(5).visible());
  EXPECT_TRUE(form.Label9.enabled());
  EXPECT_EQ(form.Label9.foreColor(), kWhite);
  EXPECT_EQ(form.Label4(1).caption(), "");
  EXPECT_EQ(form.Label1(2).backColor(), kWhite);
  EXPECT_EQ(form.Label1(0).mousePointer(), forms::MousePointer::Default);
}

TEST_F(FormTest, HoverLabelsTurnRedAndWhiteAgain) {
  d.mouseMove("Label13");
  d.mouseMove("Label12");
  d.mouseMove("lblClose");
  EXPECT_EQ(form.Label13.foreColor(), kRed);
  EXPECT_EQ(form.Label12.foreColor(), kRed);
  EXPECT_EQ(form.lblClose.foreColor(), kRed);
  d.mouseMove("", -1, 6200, 5300);  // bare form
  EXPECT_EQ(form.Label13.foreColor(), kWhite);
  EXPECT_EQ(form.Label12.foreColor(), kWhite);
  EXPECT_EQ(form.Label9.foreColor(), kWhite);
  EXPECT_EQ(form.lblClose.foreColor(), kWhite);
}

TEST_F(FormTest, EscEnds) {
  // Key code 27 is Esc; the frame handles it and ends the program.
  d.key("", -1, 27);
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace tripletta
