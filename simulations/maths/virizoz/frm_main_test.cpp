/*
 * Drives the virizoz betting form through a test driver that types into the bet boxes, presses
 * keys, moves the mouse and clicks the link labels, then checks captions, colours, visibility and
 * bar geometry. Each fixture installs a scripted random source before the form is built, so every
 * throw shows known dice; the subclasses change only the faces. Tests read a player's box for a
 * row with Box and throw by clicking Label1. The boxes are numbered from 1 while Label5 and Shape5
 * count from 0, so row r goes with index r - 1, and row r stands for the sum r + 1.
 */
#include "simulations/maths/virizoz/frm_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/random.h"
#include "platform/forms/testing/driver.h"

namespace virizoz {
namespace {

constexpr forms::Colour kWhite = 0xFFFFFF;
constexpr forms::Colour kRed = 0x0000FF;
constexpr forms::Colour kBlue = 0xFF0000;

// Dice that show the listed faces in turn (die 1, die 2, die 1, ...).
class Dice {
 public:
  // Each face v becomes the midpoint of its sixth of [0, 1): face 3 gives 2.5 / 6 ≈ 0.417, which
  // lies inside [2/6, 3/6).
  explicit Dice(std::vector<int> faces) {
    std::vector<double> values;
    for (int v : faces) values.push_back((v - 0.5) / 6.0);
    forms::SetRandomSource(std::make_shared<forms::SequenceRandomSource>(values));
  }
  // Setting the source to null when the fixture ends leaves the next fixture to install its own
  // sequence.
  ~Dice() { forms::SetRandomSource(nullptr); }
};

class FormTest : public ::testing::Test {
 protected:
  // By default the dice show 3 and 4, so a throw sums to 7.
  explicit FormTest(std::vector<int> faces = {3, 4}) : dice_(std::move(faces)) {}

  std::string Box(int player, std::int16_t r) {
    return (player == 1 ? form.Text1(r) : form.Text2(r)).text();
  }
  void Throw() { d.click("Label1"); }

  // Members are built in declaration order, so the dice come before the form and its construction
  // already finds the scripted source; the driver binds to the form, so it comes last and is
  // destroyed first.
  Dice dice_;
  frmMain form;
  forms::testkit::Driver d{form};
};

class DoubleSixTest : public FormTest {
 protected:
  DoubleSixTest() : FormTest({6, 6}) {}
};

class SumThreeTest : public FormTest {
 protected:
  SumThreeTest() : FormTest({1, 2}) {}
};

TEST_F(FormTest, StartsWithEmptyBoxesFullDiceAndAHundredUnitsEach) {
  for (std::int16_t r = 1; r <= kRows; ++r) {
    EXPECT_EQ(Box(1, r), "") << r;
    EXPECT_EQ(Box(2, r), "") << r;
    EXPECT_EQ(form.Shape5(static_cast<std::int16_t>(r - 1)).width(), 15);
    EXPECT_EQ(form.Shape5(static_cast<std::int16_t>(r - 1)).left(), 6000);
  }
  for (std::int16_t k = 0; k < 7; ++k) {
    EXPECT_TRUE(form.Shape2(k).visible());
    EXPECT_TRUE(form.Shape4(k).visible());
  }
  EXPECT_EQ(form.Augenzahl.caption(), "2");
  EXPECT_EQ(form.Label15.caption(), "100");
  EXPECT_EQ(form.Label23.caption(), "100");
  EXPECT_EQ(form.GefalleneAnzahl(1).caption(), "0");
  EXPECT_EQ(form.Label18.caption(),
            "Inscrivez vos mises dans les cases blanches. Cliquez ensuite sur 'Lancer les dés'."
            "Le gain est fonction de la probabilité qu'ont les sommes de sortir.");
}

TEST_F(FormTest, AThrowWithoutBetsFillsTheBoxesWithZerosAndDrawsTheBars) {
  Throw();
  for (std::int16_t r = 1; r <= kRows; ++r) {
    EXPECT_EQ(Box(1, r), "0") << r;
    EXPECT_EQ(Box(2, r), "0") << r;
    // The sum 7 is row 6, so that row alone turns red and counts one hit in Label5(5).
    EXPECT_EQ(form.Label4(r).foreColor(), r == 6 ? kRed : kWhite) << r;
    EXPECT_EQ(form.Label5(static_cast<std::int16_t>(r - 1)).caption(), r == 6 ? "1" : "0");
  }
  // Label11 and Label12 are player 1's stake and winnings, Label20 and Label21 player 2's; without
  // bets all stay 0.
  for (forms::Label* l : {&form.Label11, &form.Label12, &form.Label20, &form.Label21}) {
    EXPECT_EQ(l->caption(), "0");
  }
  EXPECT_EQ(form.Label15.caption(), "100");
  EXPECT_EQ(form.Label23.caption(), "100");
  EXPECT_EQ(form.GefalleneAnzahl(1).caption(), "1");
  EXPECT_EQ(form.Augenzahl.caption(), "7");
  // Die 1 shows 3, die 2 shows 4.
  const bool three[7] = {false, false, true, true, false, false, true};
  const bool four[7] = {true, false, true, true, false, true, false};
  for (std::int16_t k = 0; k < 7; ++k) {
    EXPECT_EQ(form.Shape2(k).visible(), three[k]) << k;
    EXPECT_EQ(form.Shape4(k).visible(), four[k]) << k;
  }
  // "7" came up once in one throw: +83 points, held at 36.
  EXPECT_EQ(form.Shape5(5).fillColor(), kBlue);
  EXPECT_EQ(form.Shape5(5).left(), 6000);
  EXPECT_EQ(form.Shape5(5).width(), 540);
  for (std::int16_t k : {11, 12}) {
    EXPECT_EQ(form.Shape5(k).fillColor(), kRed);
    EXPECT_EQ(form.Shape5(k).left(), 5460);
    EXPECT_EQ(form.Shape5(k).width(), 540);
  }
  EXPECT_EQ(form.Shape5(0).fillColor(), kRed);
  // Bar 0 is red and short, about 41.7 wide, and its right edge also ends near 6000.
  EXPECT_NEAR(form.Shape5(0).width(), 41.7, 15);  // on whole pixels
  EXPECT_NEAR(form.Shape5(0).left() + form.Shape5(0).width(), 6000, 15);
}

TEST_F(FormTest, SevenPaysSixTimesAndPetitSevenLoses) {
  // Box 6 is the sum 7 and box 12 a row that loses on 7, so player 1 stakes 20 in all.
  d.type("Text1", 6, "10");
  d.type("Text1", 12, "10");
  EXPECT_EQ(form.Label11.caption(), "10");  // leaving box 6 summed it
  Throw();
  EXPECT_EQ(form.Label11.caption(), "20");
  EXPECT_EQ(form.Label12.caption(), "60");
  // 100 - 20 staked + 60 won (six times the 10 on box 6) gives 140; player 2 bet nothing and keeps
  // 100.
  EXPECT_EQ(form.Label15.caption(), "140");
  EXPECT_EQ(form.Label23.caption(), "100");
  // The bets stay in their boxes after the throw, ready to be staked again.
  EXPECT_EQ(Box(1, 6), "10");
  EXPECT_EQ(Box(1, 12), "10");
}

TEST_F(DoubleSixTest, DoubleSixPaysTwelveGrandSevenAndPaire) {
  // On a double six rows 11, 13 and 14 win and turn red, while row 6, the sum 7, loses.
  d.type("Text2", 11, "1");
  d.type("Text2", 13, "1");
  d.type("Text2", 14, "1");
  d.type("Text2", 6, "1");
  Throw();
  EXPECT_EQ(form.Label20.caption(), "4");
  EXPECT_EQ(form.Label21.caption(), "44");  // 36 + 2 + 6
  // 100 - 4 staked + 44 won = 140.
  EXPECT_EQ(form.Label23.caption(), "140");
  for (std::int16_t r : {11, 13, 14}) EXPECT_EQ(form.Label4(r).foreColor(), kRed) << r;
  EXPECT_EQ(form.Label4(6).foreColor(), kWhite);
}

TEST_F(SumThreeTest, TheZeroMessageShowsWhileTheBalanceIsBelowOne) {
  // Row 11 is the sum 12, so both bets lose on a 3: player 1 keeps 1, player 2 keeps nothing.
  d.type("Text1", 11, "99");   // leaves 1
  d.type("Text2", 11, "100");  // leaves 0
  Throw();
  EXPECT_EQ(form.Label15.caption(), "1");
  EXPECT_TRUE(form.Label15.visible());
  // At 1 the plain caption stays; at 0 Label23 and Label22 hide and Label24 states the zero amount
  // in words instead.
  EXPECT_EQ(form.Label14.caption(), "Joueur 1 possède");
  EXPECT_EQ(form.Label24.caption(), "Joueur 2 possède 0 unités !");
  EXPECT_FALSE(form.Label23.visible());
  EXPECT_FALSE(form.Label22.visible());

  // Winnings that lift the balance above zero bring it back in place of the message.
  d.click("Label2");
  d.type("Text2", 2, "10");  // "3" pays 18 x
  // Row 2 is the sum 3: 0 - 10 + 18 × 10 = 170.
  Throw();
  EXPECT_EQ(form.Label23.caption(), "170");
  EXPECT_TRUE(form.Label23.visible());
  EXPECT_TRUE(form.Label22.visible());
  EXPECT_EQ(form.Label24.caption(), "Joueur 2 possède");
  // Lost again: the message again.
  d.click("Label2");
  d.type("Text2", 11, "200");
  // 170 - 200 = -30, below one, so the message comes back.
  Throw();
  EXPECT_EQ(form.Label24.caption(), "Joueur 2 possède 0 unités !");
  EXPECT_FALSE(form.Label23.visible());

  // Label17 restarts the game: both balances return to 100 and the counts, bars and boxes are
  // reset.
  d.click("Label17");
  EXPECT_EQ(form.Label24.caption(), "Joueur 2 possède");
  EXPECT_TRUE(form.Label23.visible());
  EXPECT_TRUE(form.Label22.visible());
  EXPECT_EQ(form.Label23.caption(), "100");
  EXPECT_EQ(form.Label15.caption(), "100");
  EXPECT_EQ(form.GefalleneAnzahl(1).caption(), "0");
  for (std::int16_t k = 0; k < kRows; ++k) {
    EXPECT_EQ(form.Label5(k).caption(), "0");
    EXPECT_EQ(form.Shape5(k).width(), 15);
    EXPECT_EQ(form.Shape5(k).left(), 6000);
    EXPECT_EQ(Box(1, static_cast<std::int16_t>(k + 1)), "");
  }
  // The dice and the sum stay as the last throw left them.
  EXPECT_EQ(form.Augenzahl.caption(), "3");
}

TEST_F(FormTest, OnlyDigitsEnterABox) {
  // The letter is refused and the digits on both sides of it stay.
  d.type("Text1", 1, "1a2");
  EXPECT_EQ(Box(1, 1), "12");
  // A digit over a selection goes in before it and keeps it.
  form.Text1(1).setSelStart(1);
  form.Text1(1).setSelLength(1);
  d.type("Text1", 1, "5");
  // The box held "12" with the 2 selected; the 5 lands at position 1 and the 2 survives.
  EXPECT_EQ(Box(1, 1), "152");
  // Backspace deletes before the caret; Delete is undone.
  form.Text1(1).setSelStart(2);
  d.key("Text1", 1, forms::kKeyBack);
  // The caret at 2 sits after the 5, which Backspace removes.
  EXPECT_EQ(Box(1, 1), "12");
  form.Text1(1).setSelStart(0);
  d.key("Text1", 1, forms::kKeyDelete);
  EXPECT_EQ(Box(1, 1), "12");
  // Backspace over a selection deletes it.
  form.Text1(1).setSelStart(0);
  form.Text1(1).setSelLength(2);
  d.key("Text1", 1, forms::kKeyBack);
  EXPECT_EQ(Box(1, 1), "");
}

TEST_F(FormTest, AFourthDigitComesBackOnReleaseAndTheThrowCutsItTo999) {
  // Typing alone puts four digits in the box; only the throw limits the stake to 999.
  d.type("Text1", 3, "1234");
  EXPECT_EQ(Box(1, 3), "1234");
  d.key("Text1", 3, forms::kKeyReturn);
  EXPECT_EQ(Box(1, 3), "1234");
  EXPECT_EQ(form.Label11.caption(), "1234");
  Throw();
  EXPECT_EQ(Box(1, 3), "999");
  EXPECT_EQ(form.Label11.caption(), "999");
  // Box 3 does not win on a 7, so player 1 falls to 100 - 999 = -899.
  EXPECT_EQ(form.Label15.caption(), "-899");  // the dice show 7
}

TEST_F(FormTest, EnterSumsTheBetsAndMovesOn) {
  d.type("Text1", 1, "5");
  d.type("Text1", 2, "7");
  form.Text1(1).setFocus();
  // Return in box 1 totals player 1's boxes (5 + 7 = 12) and moves the focus to the next box; the
  // winnings stay 0.
  d.key("Text1", 1, forms::kKeyReturn);
  EXPECT_EQ(form.Label11.caption(), "12");
  EXPECT_EQ(form.Label12.caption(), "0");
  EXPECT_TRUE(form.Text1(2).hasFocus());
  d.type("Text1", 14, "3");
  d.key("Text1", 14, forms::kKeyReturn);
  EXPECT_EQ(form.Label11.caption(), "15");
  // In box 14 Return adds the 3 to the total (15) but leaves the focus where it is.
  EXPECT_TRUE(form.Text1(14).hasFocus());
  EXPECT_EQ(form.Label20.caption(), "0");
}

TEST_F(FormTest, EffacerAndRejouerEmptyTheBoxesForGood) {
  // Effacer (Label2) and Rejouer (Label17) go through the same steps; the trailing Label17 click
  // returns the form to its start for the next pass.
  for (const char* clear : {"Label2", "Label17"}) {
    SCOPED_TRACE(clear);
    d.type("Text2", 4, "25");
    d.key("Text2", 4, forms::kKeyReturn);
    EXPECT_EQ(form.Label20.caption(), "25");
    d.click(clear);
    EXPECT_EQ(Box(2, 4), "");
    EXPECT_EQ(form.Label20.caption(), "0");
    EXPECT_EQ(form.Label23.caption(), "100");
    // A key released in the emptied box brings nothing back, and the throw stakes nothing.
    d.key("Text2", 4, forms::kKeyRight);
    EXPECT_EQ(Box(2, 4), "");
    d.click("Label1");
    // After the throw the emptied box reads 0 and nothing was staked.
    EXPECT_EQ(Box(2, 4), "0");
    EXPECT_EQ(form.Label20.caption(), "0");
    d.click("Label17");
  }
}

TEST_F(FormTest, ABetOfSixteenDigitsIsCutTo999) {
  // The box takes three characters; the saved copy takes every digit typed.
  d.type("Text1", 3, "1111111111111111");
  // Return already holds the value at 999, in the box and in the total, and the throw keeps it
  // there.
  d.key("Text1", 3, forms::kKeyReturn);
  EXPECT_EQ(Box(1, 3), "999");
  EXPECT_EQ(form.Label11.caption(), "999");
  d.click("Label1");
  EXPECT_EQ(Box(1, 3), "999");
  EXPECT_EQ(form.Label11.caption(), "999");
}

TEST_F(FormTest, LinkLabelsTurnRedUnderTheMouseAndWhiteOverTheForm) {
  d.mouseMove("Label1");
  EXPECT_EQ(form.Label1.foreColor(), kRed);
  d.mouseMove("Label2");
  EXPECT_EQ(form.Label2.foreColor(), kRed);
  EXPECT_EQ(form.Label1.foreColor(), kRed);  // the others are left as they are
  d.mouseMove("Label17");
  EXPECT_EQ(form.Label17.foreColor(), kRed);
  d.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), kRed);
  // Moving over the bare form, at no control, whitens all four link labels.
  d.mouseMove("", -1, 100, 100);
  for (forms::Label* l : {&form.Label1, &form.Label2, &form.Label17, &form.lblClose}) {
    EXPECT_EQ(l->foreColor(), kWhite);
  }
}

TEST_F(FormTest, EscEndsTheProgramFromABetBox) {
  // Escape in a bet box ends the program, which the driver reports through ended.
  d.key("Text1", 5, forms::kKeyEscape);
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace virizoz
