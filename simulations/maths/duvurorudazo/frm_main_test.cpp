/*
 * Drives the main form through a test driver under a French locale. The tests check how choosing a
 * solid lays out the entry and result rows, how keys are filtered, how Calculer and Enter tidy box
 * texts and compute, and how Escape ends the program. Each test builds a fresh form with an empty
 * command line. It takes the driver down before the form, then unsets the command line. Results
 * are compared as comma-decimal texts, because the locale pin is a member and lasts as long as the
 * form.
 */
#include "simulations/maths/duvurorudazo/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "platform/forms/command_line.h"
#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace duvurorudazo {
namespace {

class Started : public ::testing::Test {
 protected:
  // The command line is set empty before the form is built, so startup sees no arguments. The
  // driver holds the form by reference, so it is made after the form.
  Started() {
    forms::SetCommandLine(std::string());
    form = std::make_unique<frmMain>();
    d = std::make_unique<forms::testkit::Driver>(*form);
  }
  // The driver goes before the form it refers to. The command line is then unset so the next test
  // starts from nothing.
  ~Started() override {
    d.reset();
    form.reset();
    forms::SetCommandLine(std::nullopt);
  }
  void choose(const std::string& solid) { form->Combo1.setText(solid); }
  // Counts shown entry rows by the box's visibility, and checks that each row's caption and unit
  // labels are shown or hidden with it.
  int visibleEntries() const {
    int n = 0;
    for (std::int16_t i = 0; i < kEntryRows; ++i) {
      const bool shown = form->Text1(i).visible();
      EXPECT_EQ(form->Label4(i).visible(), shown);
      EXPECT_EQ(form->Label2(i).visible(), shown);
      n += shown;
    }
    return n;
  }
  // Counts shown result rows by the value label, and checks that the caption and unit labels share
  // its visibility.
  int visibleResults() const {
    int n = 0;
    for (std::int16_t i = 0; i < kResultRows; ++i) {
      const bool shown = form->Label7(i).visible();
      EXPECT_EQ(form->Label6(i).visible(), shown);
      EXPECT_EQ(form->Label8(i).visible(), shown);
      n += shown;
    }
    return n;
  }

  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  std::unique_ptr<frmMain> form;
  std::unique_ptr<forms::testkit::Driver> d;
};

TEST_F(Started, ShowsTheSphereFirst) {
  EXPECT_EQ(form->Combo1.listCount(), kSolidCount);
  EXPECT_EQ(form->Combo1.text(), "sphère");
  EXPECT_EQ(form->Combo1.list(0), "dodécaèdre");
  EXPECT_EQ(form->Combo1.list(15), "cube");
  EXPECT_EQ(visibleEntries(), 1);
  EXPECT_EQ(visibleResults(), 2);
  EXPECT_EQ(form->Label4(0).caption(), "Rayon r");
  EXPECT_EQ(form->Label2(0).caption(), "m");
  EXPECT_EQ(form->Label6(0).caption(), "Volume");
  EXPECT_EQ(form->Label8(0).caption(), "m³");
  EXPECT_EQ(form->Label6(1).caption(), "Aire");
  EXPECT_EQ(form->Label8(1).caption(), "m²");
  EXPECT_EQ(form->Label7(0).caption(), "");
  EXPECT_EQ(form->Text1(0).text(), "");
  EXPECT_TRUE(form->Text1(0).hasFocus());
  // Only the sphere's drawing, at list position 7, shows, at the twips its table row gives.
  for (std::int16_t i = 0; i < kSolidCount; ++i) EXPECT_EQ(form->Image1(i).visible(), i == 7);
  EXPECT_EQ(form->Image1(7).left(), 660);
  EXPECT_EQ(form->Image1(7).top(), 1020);
  EXPECT_EQ(form->caption(), "Form1");
}

TEST_F(Started, LaysOutEachSolidWithItsRowsAndUnits) {
  choose("obélisque");
  EXPECT_EQ(visibleEntries(), 5);
  EXPECT_EQ(visibleResults(), 1);
  EXPECT_EQ(form->Label4(4).caption(), "b2");
  // Row 4 is typed into, then the solid is changed and changed back: the switch clears both the
  // box and its saved copy.
  d->type("Text1", 4, "7");
  choose("cube");
  EXPECT_EQ(visibleEntries(), 1);
  EXPECT_EQ(visibleResults(), 3);
  EXPECT_EQ(form->Label4(0).caption(), "Arête");
  EXPECT_EQ(form->Label8(2).caption(), "m");
  EXPECT_EQ(form->Label6(2).caption(), "Diagonale");
  choose("obélisque");
  EXPECT_EQ(visibleEntries(), 5);
  EXPECT_EQ(form->Text1(4).text(), "");
  EXPECT_EQ(form->entries[4].savedText, "");
  // The round solids give areas in both the second and third result rows, while the box gives a
  // length (its diagonal) in the third.
  for (const char* round : {"cône", "tronc de cône", "cylindre droit", "cylindre droit coupé"}) {
    choose(round);
    EXPECT_EQ(form->Label8(2).caption(), "m²") << round;
    EXPECT_EQ(form->Label8(1).caption(), "m²") << round;
  }
  choose("quadrilatère");
  EXPECT_EQ(form->Label8(2).caption(), "m");
}

TEST_F(Started, CalculerTidiesAndComputes) {
  form->Label3_Click();  // r empty
  EXPECT_EQ(form->Text1(0).text(), "0");
  EXPECT_EQ(form->Label7(0).caption(), "0");
  EXPECT_EQ(form->Label7(1).caption(), "0");
  // The written text leaves the caret at the start, where Backspace does nothing.
  d->key("Text1", 0, forms::kKeyBack);
  EXPECT_EQ(form->Text1(0).text(), "0");
  // The caret goes after the "0" so that Backspace removes it before the 2 is typed.
  form->Text1(0).setSelStart(1);
  d->key("Text1", 0, forms::kKeyBack);
  d->type("Text1", 0, "2");
  EXPECT_EQ(form->Text1(0).text(), "2");
  d->click("Label3");
  // Sphere with r=2 and the 15-digit pi: 4/3·π·8 ≈ 33,51 and 4·π·4 ≈ 50,27.
  EXPECT_EQ(form->Label7(0).caption(), "33,5103216382911");
  EXPECT_EQ(form->Label7(1).caption(), "50,2654824574366");

  // Choosing another solid blanks the results.
  choose("cône");
  EXPECT_EQ(form->Label7(0).caption(), "");
  d->type("Text1", 0, ".5");
  d->type("Text1", 1, "1-2");
  d->type("Text1", 2, "--5");
  d->click("Label3");
  // A leading point gains a 0 and is written with the comma. The reader takes "1-2" as 1 and "--5"
  // as 0, and the saved copy follows the box.
  EXPECT_EQ(form->Text1(0).text(), "0,5");
  EXPECT_EQ(form->Text1(1).text(), "1");
  EXPECT_EQ(form->Text1(2).text(), "0");
  EXPECT_EQ(form->entries[0].savedText, "0,5");
  // Cone with s=0: the lateral area r·π·s is 0.
  EXPECT_EQ(form->Label7(1).caption(), "0");
}

TEST_F(Started, TypingKeepsOnlyNumberCharacters) {
  // The x is refused, and the caret ends after the three accepted characters.
  d->type("Text1", 0, "1,x5");
  EXPECT_EQ(form->Text1(0).text(), "1,5");
  EXPECT_EQ(form->Text1(0).selStart(), 3);
  form->Text1(0).setSelStart(0);
  form->Text1(0).setSelLength(2);
  // Typing over the selection "1," inserts before it and keeps it, giving "91,5" with the caret at
  // 1.
  d->type("Text1", 0, "9");
  EXPECT_EQ(form->Text1(0).text(), "91,5");
  EXPECT_EQ(form->Text1(0).selStart(), 1);
  // Backspace over a selection deletes it.
  form->Text1(0).setSelStart(1);
  form->Text1(0).setSelLength(2);
  d->key("Text1", 0, forms::kKeyBack);
  EXPECT_EQ(form->Text1(0).text(), "95");
  EXPECT_EQ(form->entries[0].savedText, "95");
  // A change without a key press is undone.
  form->entries[0].acceptChange = false;
  form->Text1(0).setSelStart(0);
  form->Text1(0).setSelLength(1);
  form->Text1(0).setSelText("a");
  EXPECT_EQ(form->Text1(0).text(), "95");
}

TEST_F(Started, EnterMovesOnThenComputes) {
  choose("cône");
  d->type("Text1", 0, "3");
  d->key("Text1", 0, forms::kKeyReturn);
  EXPECT_TRUE(form->Text1(1).hasFocus());
  // Enter in a box that is not the last only moves the focus; nothing is computed.
  EXPECT_EQ(form->Label7(0).caption(), "");
  d->type("Text1", 1, "4");
  d->key("Text1", 1, forms::kKeyReturn);
  d->type("Text1", 2, "--5");
  d->key("Text1", 2, forms::kKeyReturn);
  // Enter in the last box drops one of the doubled minus signs.
  EXPECT_EQ(form->Text1(2).text(), "-5");
  d->key("Text1", 2, forms::kKeyBack);
  d->key("Text1", 2, forms::kKeyBack);
  d->type("Text1", 2, "5-3");
  d->key("Text1", 2, forms::kKeyReturn);
  // After two Backspaces empty the box, "5-3" is cut at its minus.
  EXPECT_EQ(form->Text1(2).text(), "5");
  // Cone with r=3, h=4, s=5: 9·π/3·4 = 12π, 3π·5 = 15π and (5+3)·3π = 24π.
  EXPECT_EQ(form->Label7(0).caption(), "37,6991118430775");
  EXPECT_EQ(form->Label7(1).caption(), "47,1238898038469");
  EXPECT_EQ(form->Label7(2).caption(), "75,398223686155");

  // A text with two commas: the box keeps it and the results stay.
  d->type("Text1", 0, "1,,");
  // The text goes in after the 3 left in box 0. Neither Enter nor Calculer can read "31,," so both
  // leave the box and the previous results alone.
  EXPECT_EQ(form->Text1(0).text(), "31,,");
  d->key("Text1", 2, forms::kKeyReturn);
  EXPECT_EQ(form->Text1(0).text(), "31,,");
  EXPECT_EQ(form->Label7(0).caption(), "37,6991118430775");
  d->click("Label3");
  EXPECT_EQ(form->Text1(0).text(), "31,,");
  EXPECT_EQ(form->Label7(0).caption(), "37,6991118430775");
  EXPECT_FALSE(d->ended());
}

TEST_F(Started, EnterWithAnEmptyBoxAndEscEnds) {
  d->key("Text1", 0, forms::kKeyReturn);
  EXPECT_EQ(form->Text1(0).text(), "0");
  EXPECT_EQ(form->entries[0].savedText, "0");
  EXPECT_EQ(form->Label7(0).caption(), "0");
  // Escape in an entry box ends the program.
  d->key("Text1", 0, forms::kKeyEscape);
  EXPECT_TRUE(d->ended());
}

TEST_F(Started, HiddenBoxesAreNeitherTidiedNorRead) {
  // Row 1 is hidden for the sphere. Its box and copy get unreadable text that would abandon the
  // calculation if the row were visible.
  form->entries[1].savedText = "abc";
  form->Text1(1).setText("abc");
  d->type("Text1", 0, "1");
  d->click("Label3");
  EXPECT_EQ(form->Text1(1).text(), "abc");
  // Sphere with r=1: 4/3·π ≈ 4,19 and 4π ≈ 12,57.
  EXPECT_EQ(form->Label7(0).caption(), "4,18879020478639");
  EXPECT_EQ(form->Label7(1).caption(), "12,5663706143592");
  // The sphere's only box is its last, so Enter tidies and recomputes, and still leaves hidden row
  // 1 alone.
  d->key("Text1", 0, forms::kKeyReturn);
  EXPECT_EQ(form->Text1(1).text(), "abc");
  EXPECT_EQ(form->Label7(1).caption(), "12,5663706143592");
}

TEST_F(Started, CalculateLabelHoverColours) {
  d->mouseMove("Label3");
  EXPECT_EQ(form->Label3.foreColor(), forms::kRed);
  d->mouseMove("Label9");
  EXPECT_EQ(form->Label3.foreColor(), forms::kRed);
  // A move with no control named, at x 300 and y 4500, turns Label3 back to white.
  d->mouseMove("", -1, 300, 4500);
  EXPECT_EQ(form->Label3.foreColor(), forms::kWhite);
}

}  // namespace
}  // namespace duvurorudazo
