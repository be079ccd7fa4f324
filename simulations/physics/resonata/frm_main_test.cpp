#include "simulations/physics/resonata/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace resonata {
namespace {

class FormTest : public ::testing::Test {
 protected:
  // The row of the grey zero line in a plot box, -1 when there is none.
  int ZeroRow(const forms::PictureBox& box) {
    for (int y = 20; y < 30; ++y) {
      if (d.pixel(box, 100, y) == kZeroLineColour) return y;
    }
    return -1;
  }

  // Pixels of a colour in a whole plot box.
  int Count(const forms::PictureBox& box, forms::Colour colour) {
    return d.countPixels(box, colour, 0, 0, 533, 53);
  }

  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  frmMain form;
  forms::testkit::Driver d{form};
};

TEST_F(FormTest, LoadShowsTheDefaultsAndTheGreyZeroLines) {
  EXPECT_EQ(form.Label1(0).caption(), "100");
  EXPECT_EQ(form.Label1(1).caption(), "0,5");
  EXPECT_EQ(form.Label1(2).caption(), "0,5");
  EXPECT_EQ(form.Label1(3).caption(), "0,25");
  EXPECT_EQ(form.Label1(11).caption(), "Fréquence d'oscillations: ---");
  EXPECT_EQ(form.Label1(12).caption(), "");
  EXPECT_EQ(form.Label2.caption(), "Démarrer");
  EXPECT_FALSE(form.Running());
  for (std::int16_t p = 0; p < 3; ++p) {
    // 367.5 twips down.
    EXPECT_NEAR(ZeroRow(form.Picture1(p)), 24.5, 0.5) << p;
    EXPECT_EQ(Count(form.Picture1(p), forms::kWhite), 0) << p;
  }
  EXPECT_EQ(d.countPixels(form.Picture2, forms::kWhite, 0, 0, 533, 21), 0);
}

TEST_F(FormTest, ARunPlotsTheThreeCurvesUntilTheSpanHasPassed) {
  d.click("Label2");
  EXPECT_TRUE(form.Running());
  EXPECT_EQ(form.Label2.caption(), "Arrêter");
  for (std::int16_t k = 0; k < 4; ++k) EXPECT_FALSE(form.Image1(k).enabled()) << k;
  EXPECT_EQ(form.Label1(11).caption(), "Fréquence d'oscillations: 0,316 Hz");
  EXPECT_EQ(form.Label1(12).caption(), "Chute d'oscillations");
  EXPECT_DOUBLE_EQ(form.run().Zeitachse(), 18);
  EXPECT_GT(d.countPixels(form.Picture2, forms::kWhite, 0, 0, 533, 21), 0);  // the axis

  d.advance(5);
  // The charge's plot at 5 s: x = 5/18 of the box; it has drawn up to there only.
  const int x5 = static_cast<int>(5.0 / 18 * 533);
  for (std::int16_t p = 0; p < 3; ++p) {
    EXPECT_GT(d.countPixels(form.Picture1(p), forms::kWhite, 0, 0, x5 - 5, 53), 20) << p;
    EXPECT_EQ(d.countPixels(form.Picture1(p), forms::kWhite, x5 + 5, 0, 533, 53), 0) << p;
  }
  // The voltage starts at the top edge, the charge half way up.
  EXPECT_EQ(d.pixel(form.Picture1(2), 0, 0), forms::kWhite);
  EXPECT_EQ(d.countPixels(form.Picture1(0), forms::kWhite, 0, 12, 1, 14), 1);

  d.advance(14);
  EXPECT_FALSE(form.Running());
  EXPECT_EQ(form.Label2.caption(), "Démarrer");
  for (std::int16_t k = 0; k < 4; ++k) EXPECT_TRUE(form.Image1(k).enabled()) << k;
  // The plots stay.
  EXPECT_GT(Count(form.Picture1(0), forms::kWhite), 200);
  EXPECT_EQ(form.Label1(11).caption(), "Fréquence d'oscillations: 0,316 Hz");
}

TEST_F(FormTest, ArreterStopsAtOnceAndTheNextStartBeginsAgain) {
  d.click("Label2");
  d.advance(3);
  d.click("Label2");
  EXPECT_FALSE(form.Running());
  EXPECT_EQ(form.Label2.caption(), "Démarrer");
  const int drawn = Count(form.Picture1(0), forms::kWhite);
  d.advance(2);
  EXPECT_EQ(Count(form.Picture1(0), forms::kWhite), drawn);

  const double before = form.run().RunStartTime();
  d.click("Label2");
  EXPECT_GT(form.run().RunStartTime(), before);
  // Cleared: only the first point at t = 0 besides the zero line.
  EXPECT_LT(Count(form.Picture1(0), forms::kWhite), 10);
  EXPECT_NEAR(ZeroRow(form.Picture1(0)), 24.5, 0.5);
}

TEST_F(FormTest, AKnobDraggedToItsLeftEndGivesItsSmallestValueOnRelease) {
  d.click("Label2");
  d.click("Label2");
  ASSERT_EQ(form.Label1(11).caption(), "Fréquence d'oscillations: 0,316 Hz");
  // C: press at its centre and drag far to the left.
  d.mouseDown("Image1", 1);
  EXPECT_EQ(form.Label1(11).caption(), "Fréquence d'oscillations: ---");
  EXPECT_EQ(form.Image1(1).picture().data(), form.Image2(0).picture().data());
  // The knob's centre lies at (164, 364) pixels on the form.
  for (int k = 1; k <= 6; ++k) d.mouseAt(1, 164 - 10 * k, 364, forms::kLeftButton);
  EXPECT_DOUBLE_EQ(form.Image1(1).left(), 1620);
  EXPECT_EQ(form.Label1(1).caption(), "0,5");  // applied on release only
  d.mouseUp("Image1", 1);
  EXPECT_EQ(form.Label1(1).caption(), "0,01");
  EXPECT_DOUBLE_EQ(form.circuit().C, 0.01);
  EXPECT_EQ(form.Image1(1).picture().data(), form.Image2(1).picture().data());

  // U0 to its left end: 0.
  d.dragBy("Image1", kKnobU0, 240, 240, -1500, 0, 6);
  EXPECT_EQ(form.Label1(0).caption(), "0");
  EXPECT_EQ(form.circuit().U0, 0);
}

TEST_F(FormTest, ResistanceAtItsRightEndMakesTheDefaultCircuitCritical) {
  d.dragBy("Image1", kKnobR, 240, 240, 1500, 0, 6);
  EXPECT_DOUBLE_EQ(form.Image1(kKnobR).left(), 6240);
  EXPECT_EQ(form.Label1(3).caption(), "2");
  d.click("Label2");
  EXPECT_EQ(form.Label1(11).caption(), "Fréquence d'oscillations:  ---   Hz");
  EXPECT_EQ(form.Label1(12).caption(), "Effets de bord");
  EXPECT_DOUBLE_EQ(form.run().Zeitachse(), 10);
  d.advance(2);
  // The current rises from -100 (the bottom edge) to the zero line as the charge
  // decays; it never shows at the top edge.
  const forms::PictureBox& current = form.Picture1(1);
  const int bottom = static_cast<int>(2 * 795 / 2.1 / 15);
  const int zero = static_cast<int>(795 / 2.1 / 15);
  EXPECT_GT(d.countPixels(current, forms::kWhite, 0, bottom - 2, 3, bottom + 3), 0);
  EXPECT_GT(d.countPixels(current, forms::kWhite, 60, zero - 2, 100, zero + 3), 30);
  EXPECT_EQ(d.countPixels(current, forms::kWhite, 0, 0, 532, 5), 0);
}

TEST_F(FormTest, AKnobReleasedWithoutADragKeepsItsValue) {
  d.click("Image1", kKnobR);
  EXPECT_EQ(form.Label1(3).caption(), "0,25");
  EXPECT_DOUBLE_EQ(form.circuit().R, 0.25);
}

TEST_F(FormTest, KnobsIgnoreThePointerDuringARun) {
  d.click("Label2");
  d.dragBy("Image1", kKnobL, 240, 240, 900, 0, 6);
  EXPECT_DOUBLE_EQ(form.Image1(kKnobL).left(), 5640);
  EXPECT_EQ(form.Label1(2).caption(), "0,5");
  EXPECT_TRUE(form.Running());
}

TEST_F(FormTest, StartLabelTurnsRedUnderThePointerAndWhiteOverTheForm) {
  d.mouseMove("Label2");
  EXPECT_EQ(form.Label2.foreColor(), forms::kRed);
  d.mouseMove("", -1, 100, 100);
  EXPECT_EQ(form.Label2.foreColor(), forms::kWhite);
}

TEST_F(FormTest, EscEndsTheProgramDuringARun) {
  d.click("Label2");
  d.key("", -1, 27);
  EXPECT_TRUE(d.ended());
}

TEST_F(FormTest, ARunAcrossMidnightEndsAfterItsSpan) {
  d.clock().setTimeOfDay(86400 - 5);
  d.click("Label2");
  d.advance(8);  // past midnight, 8 s into the 18 s run
  EXPECT_TRUE(form.Running());
  EXPECT_NEAR(form.run().Previous(kChargePlot).x, 8 * 7995 / 18.0, 1e-3);
  d.advance(10.2);
  EXPECT_FALSE(form.Running());
  EXPECT_EQ(form.Label2.caption(), "Démarrer");
}

}  // namespace
}  // namespace resonata
