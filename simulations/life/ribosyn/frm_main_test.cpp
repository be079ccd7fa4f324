/*
 * Checks frmMain through a forms test driver that clicks, moves the mouse over and presses keys on
 * controls named as in the form, with an index for control arrays. The tests read back captions,
 * colours and visibility, which follow the model's Display, so each check ties a control to one
 * Display field. Tests that need an action in the middle of a run post it from a yield hook,
 * because the whole run plays nested inside the click on Label1.
 */
#include "simulations/life/ribosyn/frm_main.h"

#include <gtest/gtest.h>

#include "platform/forms/testing/driver.h"

namespace ribosyn {
namespace {

class FormTest : public ::testing::Test {
 protected:
  void Enter(std::string_view bases) {
    const std::string_view letters = "UCAG";
    // The index is the letter's place in "UCAG", the same order in which BaseLetter numbers the
    // base buttons.
    for (char b : bases) d.click("Label8", static_cast<std::int16_t>(letters.find(b)));
  }

  // Cell 0 of Label9 is the newest cell of the chain.
  std::string Chain(std::int16_t i) { return form.Label9(i).caption(); }

  frmMain form;
  forms::testkit::Driver d{form};
};

TEST_F(FormTest, LoadClearsTheDesignTextsAndWritesTheInstruction) {
  for (std::int16_t k = 0; k < kStrandCells; ++k) {
    EXPECT_EQ(form.Label10(k).caption(), "") << k;
    EXPECT_EQ(form.Label10(k).foreColor(), 0x000000u) << k;
  }
  // Label4(0..11) are the window and Label4(12..14) the anticodon, hence 15 cells.
  for (std::int16_t i = 0; i < 15; ++i) EXPECT_EQ(form.Label4(i).caption(), "") << i;
  for (std::int16_t i = 0; i < kChainCells; ++i) EXPECT_EQ(Chain(i), "") << i;
  EXPECT_EQ(form.Label13.caption(),
            "La séquence à coder doit commencer par le codon 'méthionine' (AUG). \r\n"
            "Pour terminer le codage d'un acide aminé, vous devez insérer un codon de stop.");
  EXPECT_FALSE(form.Label14(6).visible());
  EXPECT_EQ(form.Label7.backColor(), kPanelNormal);
}

TEST_F(FormTest, BaseButtonsBuildTheStrandWithItsCodonColours) {
  Enter("AUGCCC");
  EXPECT_EQ(form.model().Genstrang(), "AUGCCC");
  for (std::int16_t k = 0; k < 6; ++k) {
    EXPECT_EQ(form.Label10(k).caption(), std::string(1, "AUGCCC"[k])) << k;
    // Bases 1-3 make the first codon, shown black; bases 4-6 make the second, shown blue, since
    // IsBlueLength holds for lengths 4 to 6.
    EXPECT_EQ(form.Label10(k).foreColor(), k < 3 ? kStrandBlack : kStrandBlue) << k;
  }
  EXPECT_EQ(form.Label10(6).caption(), "");
  d.click("Label11");
  EXPECT_EQ(form.model().Genstrang(), "");
  EXPECT_EQ(form.Label10(3).caption(), "");
  EXPECT_EQ(form.Label10(3).foreColor(), kStrandBlack);
}

TEST_F(FormTest, DemarrerTranslatesIntoTheBoxAndTheChain) {
  Enter("AUGUUUUAA");
  // The run plays inside this click: one-second pauses for the empty first frame, AUG and UUU,
  // then UAA stops it with no decay, so the click returns with the run over.
  d.click("Label1");
  EXPECT_FALSE(form.model().Running());
  EXPECT_EQ(form.Label6.caption(), "STOP");
  EXPECT_EQ(Chain(0), "STOP");
  EXPECT_EQ(Chain(1), "phénylalanine");
  EXPECT_EQ(Chain(2), "méthionine (dép.)");
  EXPECT_EQ(Chain(3), "");
  EXPECT_EQ(form.Label4(3).caption(), "U");  // the stop codon in the frame
  // Label4(12..14) hold AUU, the pair of UAA.
  EXPECT_EQ(form.Label4(12).caption(), "A");
  EXPECT_EQ(form.Label4(13).caption(), "U");
  EXPECT_EQ(form.Label4(14).caption(), "U");
  EXPECT_FALSE(form.Label14(6).visible());
}

TEST_F(FormTest, WithoutStopTheWarningShowsAndABaseClickEndsIt) {
  Enter("AUG");
  // A base click ten seconds into the warning: the run reaches the warning
  // 2.8 s after it starts.
  const double warningFrom = d.clock().elapsedSeconds() + 2.8;
  bool clicked = false;
  bool warningShown = false;
  d.onYield([&] {
    // The flag lets the hook post only one click however often it runs, and it reads the warning
    // just before that click hides it.
    if (!clicked && d.clock().elapsedSeconds() >= warningFrom + 10) {
      clicked = true;
      warningShown = form.Label14(6).visible();
      d.postClick("Label8", 0);
    }
  });
  d.click("Label1");
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(warningShown);
  // The base click ends the end phase: no base is added, the panel stays pale and the run returns.
  EXPECT_FALSE(form.Label14(6).visible());
  EXPECT_EQ(form.Label7.backColor(), kPanelPale);
  EXPECT_EQ(form.model().Genstrang(), "AUG");
  // The decay had already emptied the chain before the warning came up.
  EXPECT_EQ(Chain(0), "");
  EXPECT_FALSE(form.model().Running());
}

TEST_F(FormTest, TheStartLabelAndTheCloseLabelTurnRedUnderTheMouse) {
  d.mouseMove("Label1");
  EXPECT_EQ(form.Label1.foreColor(), 0x0000FFu);
  d.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), 0x0000FFu);
  d.mouseMove("Label8", 1);  // another control changes nothing
  EXPECT_EQ(form.lblClose.foreColor(), 0x0000FFu);
  // Moving over no control at these coordinates turns both labels white again.
  d.mouseMove("", -1, 100, 4000);
  EXPECT_EQ(form.Label1.foreColor(), 0xFFFFFFu);
  EXPECT_EQ(form.lblClose.foreColor(), 0xFFFFFFu);
}

TEST_F(FormTest, EscEndsTheProgram) {
  // Esc is one of the frame's keys, not one of frmMain's own handlers.
  d.key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d.ended());
}

TEST_F(FormTest, QuitterEndsTheProgramAlsoDuringARun) {
  Enter("AUGUUU");
  bool clicked = false;
  // The close click is posted only once the run is under way, so it is handled inside one of the
  // run's pauses.
  d.onYield([&] {
    if (!clicked && form.model().Running()) {
      clicked = true;
      d.postClick("lblClose");
    }
  });
  d.click("Label1");
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace ribosyn
