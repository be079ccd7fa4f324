#include "simulations/calculators/annuitas/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace annuitas {
namespace {

using forms::testkit::Driver;

class AnnuitasForm : public ::testing::Test {
 protected:
  // Types the three values, each followed by Enter; Enter in the third calculates.
  static void Calculate(Driver& d, const std::string& a, const std::string& b,
                        const std::string& c) {
    const std::string values[3] = {a, b, c};
    const char* names[3] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i) {
      d.focus(names[i]);
      d.type(names[i], values[i]);
      d.key(names[i], -1, forms::kKeyReturn);
    }
  }
  static std::vector<std::string> RowTexts(frmMain& f, std::int16_t r) {
    return {f.Label8(r).caption(),  f.Label9(r).caption(),  f.Label10(r).caption(),
            f.Label11(r).caption(), f.Label12(r).caption(), f.Label13(r).caption()};
  }
  // Empties a box (a Backspace over all of it) and types a new text.
  static void Replace(Driver& d, forms::TextBox& box, const std::string& name,
                      const std::string& text) {
    d.focus(name);
    box.setSelStart(0);
    box.setSelLength(static_cast<std::int32_t>(box.text().size()));
    if (!box.text().empty()) d.key(name, -1, forms::kKeyBack);
    d.type(name, text);
  }
  // Drags the knob from its middle down by dy twips and releases it.
  static void DragKnob(Driver& d, double dy) { d.dragBy("Image1", -1, 240, 240, 0, dy, 8); }

  forms::ScopedUserLocale french_{QLocale(QLocale::French, QLocale::France)};
};

TEST_F(AnnuitasForm, LoanOfTenThousand) {
  frmMain f;
  Driver d(f);
  EXPECT_EQ(f.Label9(0).caption(), "");
  Calculate(d, "10000", "1500", "5");
  EXPECT_EQ(RowTexts(f, 0),
            (std::vector<std::string>{"1", "10000,00", "500,00", "1500,00", "1000,00", "9000,00"}));
  EXPECT_EQ(RowTexts(f, 1),
            (std::vector<std::string>{"2", "9000,00", "450,00", "1500,00", "1050,00", "7950,00"}));
  EXPECT_EQ(f.yearCount, 9);
  EXPECT_TRUE(f.Image1.visible());
  EXPECT_TRUE(f.Line1(15).visible());
  EXPECT_FALSE(f.Label21.visible());
  EXPECT_TRUE(f.chartValid);
  // Both curves and the axes are on the chart.
  EXPECT_GT(d.countPixels(f.Picture1, 0x0000FF, 0, 0, 460, 105), 50);
  EXPECT_GT(d.countPixels(f.Picture1, 0xFF0000, 0, 0, 460, 105), 50);

  // The knob at the bottom shows the last six years; the last pays off the debt.
  DragKnob(d, 2000);
  EXPECT_EQ(f.Image1.top(), 2400);
  EXPECT_EQ(f.Label8(0).caption(), "4");
  EXPECT_EQ(f.Label8(5).caption(), "9");
  EXPECT_EQ(f.Label13(5).caption(), "0,00");
}

// Covered and uncovered, each box of the chart is erased and repainted, in whatever order
// the windowing system chooses: the curves and both rows of labels come back.
TEST_F(AnnuitasForm, AnUncoveredChartComesBackWhole) {
  frmMain f;
  Driver d(f);
  Calculate(d, "10000", "1500", "5");
  const auto white = [&](const forms::PictureBox& box) {
    return d.countPixels(box, forms::kWhite, 0, 0, static_cast<int>(box.width() / 15),
                         static_cast<int>(box.height() / 15));
  };
  const int values = white(f.Picture2(0));
  const int years = white(f.Picture2(1));
  const int red = d.countPixels(f.Picture1, 0x0000FF, 0, 0, 460, 105);
  ASSERT_GT(values, 50);
  ASSERT_GT(years, 20);
  using Order = std::vector<forms::PictureBox*>;
  for (const Order& order : {Order{&f.Picture1, &f.Picture2(0), &f.Picture2(1)},
                             Order{&f.Picture2(1), &f.Picture2(0), &f.Picture1}}) {
    for (forms::PictureBox* box : order) box->refresh();
    d.processEvents();
    EXPECT_EQ(white(f.Picture2(0)), values);
    EXPECT_EQ(white(f.Picture2(1)), years);
    EXPECT_EQ(d.countPixels(f.Picture1, 0x0000FF, 0, 0, 460, 105), red);
  }
  // Once the chart is no longer valid an uncovered strip stays blank, like the chart.
  d.focus("Text1");
  f.Picture2(0).refresh();
  d.processEvents();
  EXPECT_EQ(white(f.Picture2(0)), 0);
}

TEST_F(AnnuitasForm, LoanMessages) {
  frmMain f;
  Driver d(f);
  Calculate(d, "10000", "", "5");
  EXPECT_TRUE(f.Label21.visible());
  EXPECT_EQ(f.Label21.caption(), "L'annuité est trop faible \r\npour amortir le crédit !");
  EXPECT_EQ(f.Text2.text(), "0");
  EXPECT_EQ(f.Label9(0).caption(), "---");
  EXPECT_FALSE(f.Image1.visible());
  EXPECT_FALSE(f.calcFailed);

  d.focus("Text2");
  EXPECT_FALSE(f.Label21.visible());
  Replace(d, f.Text2, "Text2", "501");
  d.click("Label20");
  EXPECT_EQ(f.Label21.caption(), "La durée de l'emprunt est supérieure à 70 Années!");
  // The next click calculates again.
  Replace(d, f.Text2, "Text2", "5010");
  d.click("Label20");
  EXPECT_FALSE(f.Label21.visible());
  EXPECT_EQ(f.yearCount, 3);
}

TEST_F(AnnuitasForm, RateIsCappedAtOneHundred) {
  frmMain f;
  Driver d(f);
  Calculate(d, "1000", "2000", "250");
  EXPECT_EQ(f.Text3.text(), "100");
  EXPECT_EQ(f.entries[2].saved(), "100");
  EXPECT_EQ(f.Label10(0).caption(), "1000,00");
}

TEST_F(AnnuitasForm, InvestmentOfOneThousand) {
  frmMain f;
  Driver d(f);
  f.Option1(1).setValue(true);
  EXPECT_EQ(f.Label14.caption(), "Capital initial");
  EXPECT_EQ(f.Label19.caption(), "ans");
  EXPECT_TRUE(f.Label22.visible());
  Calculate(d, "1000", "5", "3");
  EXPECT_EQ(RowTexts(f, 2),
            (std::vector<std::string>{"3", "1102,50", "55,13", "1157,63", "50,00", "1150,00"}));
  EXPECT_EQ(RowTexts(f, 3), (std::vector<std::string>(6, "---")));
  EXPECT_FALSE(f.Image1.visible());
}

TEST_F(AnnuitasForm, InvestmentRefusesMissingDataAndShortDurations) {
  frmMain f;
  Driver d(f);
  f.Option1(1).setValue(true);
  Calculate(d, "1000", "5", "0.5");
  EXPECT_TRUE(f.Label21.visible());
  EXPECT_EQ(f.Label21.caption(), "Veuillez compléter les données!");
  EXPECT_EQ(f.Text3.text(), "");
  EXPECT_TRUE(f.Text3.hasFocus());
  EXPECT_EQ(f.Label9(0).caption(), "---");

  // An empty capital: the message stays while the focus goes to the capital.
  Replace(d, f.Text1, "Text1", "");
  Replace(d, f.Text3, "Text3", "2.5");
  d.click("Label20");
  EXPECT_TRUE(f.Label21.visible());
  EXPECT_TRUE(f.Text1.hasFocus());

  // A duration typed with a point and never left counts as 2.5 years.
  Replace(d, f.Text1, "Text1", "1000");
  Replace(d, f.Text3, "Text3", "2.5");
  d.click("Label20");
  EXPECT_FALSE(f.Label21.visible());
  EXPECT_EQ(f.yearCount, 2);
}

TEST_F(AnnuitasForm, InvestmentLeavesEmptyEntriesEmpty) {
  frmMain f;
  Driver d(f);
  f.Option1(1).setValue(true);
  d.focus("Text1");
  d.type("Text1", "1000");
  d.click("Label20");
  EXPECT_EQ(f.Label21.caption(), "Veuillez compléter les données!");
  EXPECT_TRUE(f.Text2.hasFocus());
  // The box that was left empty is not filled with a "0" that the user never typed.
  EXPECT_EQ(f.Text2.text(), "");
  EXPECT_EQ(f.Text3.text(), "");
  EXPECT_EQ(f.entries[2].saved(), "");
  EXPECT_EQ(f.entries[1].saved(), "");
  EXPECT_EQ(f.Text1.text(), "1000");
}

TEST_F(AnnuitasForm, KnobScrollsButNeverPastTheLastYear) {
  frmMain f;
  Driver d(f);
  f.Option1(1).setValue(true);
  Calculate(d, "1000", "5", "52");
  EXPECT_TRUE(f.Image1.visible());
  DragKnob(d, 2000);
  EXPECT_EQ(f.Label8(5).caption(), "52");
  EXPECT_EQ(f.Label8(0).caption(), "47");
  DragKnob(d, -2000);
  EXPECT_EQ(f.Image1.top(), 840);
  EXPECT_EQ(f.Label8(0).caption(), "1");
}

TEST_F(AnnuitasForm, ModeChangeResetsTheTableAndHidesTheKnob) {
  frmMain f;
  Driver d(f);
  Calculate(d, "10000", "1500", "5");
  ASSERT_TRUE(f.Image1.visible());
  f.Option1(1).setValue(true);
  EXPECT_FALSE(f.Image1.visible());
  EXPECT_FALSE(f.Line1(15).visible());
  EXPECT_EQ(f.yearCount, 0);
  EXPECT_EQ(f.Text1.text(), "");
  EXPECT_EQ(f.Label9(0).caption(), "---");
  EXPECT_FALSE(f.Picture1.enabled());
  EXPECT_EQ(f.Picture1.toolTipText(),
            "ROUGE = Intérêts avec intérêts composés       BLEU = Intérêts sans intérêts composés");
  f.Option1(0).setValue(true);
  EXPECT_EQ(f.Picture1.toolTipText(), "ROUGE = Intérêts         BLEU = Amortissement");
  EXPECT_EQ(f.Label4.caption(), "Annuité");
  EXPECT_EQ(f.Label14.caption(), "Crédit");
}

TEST_F(AnnuitasForm, EntriesFilterAndNormalise) {
  frmMain f;
  Driver d(f);
  d.focus("Text1");
  d.type("Text1", "1a2-b.5x");
  EXPECT_EQ(f.Text1.text(), "12.5");
  d.focus("Text2");  // leaving Text1 normalises it
  EXPECT_EQ(f.Text1.text(), "12,5");
  d.type("Text2", "007");
  d.key("Text2", -1, forms::kKeyReturn);
  EXPECT_EQ(f.Text2.text(), "7");
  EXPECT_TRUE(f.Text3.hasFocus());
  // A program write that does not go through the saved copy is undone.
  f.Text3.setText("abc");
  EXPECT_EQ(f.Text3.text(), "");
}

}  // namespace
}  // namespace annuitas
