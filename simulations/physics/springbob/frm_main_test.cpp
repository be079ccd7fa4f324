/*
 * Tests the form through a driver that sends clicks, mouse moves, keys and timer ticks and owns
 * the clock the form reads. A French locale is pinned, so number texts use a decimal comma. Each
 * test builds a fresh form, then checks captions, positions in twips, model state and the dark
 * pixels drawn into the plots.
 */
#include "simulations/physics/springbob/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace springbob {
namespace {

class FormTest : public ::testing::Test {
 protected:
  // Drags a knob by dx twips and releases it.
  void DragKnob(std::int16_t knob, double dx) { d.dragBy("Image1", knob, 240, 240, dx, 0, 8); }
  // Dark pixels of a plot box outside the band around its zero line.
  int CurvePixels(std::int16_t j) {
    // Divides twips by 15 to get pixels, and leaves out rows zero - 2 to zero + 3 so that the zero
    // line is not counted.
    const forms::PictureBox& box = form.Picture1(j);
    const int w = static_cast<int>(box.width() / 15) - 4;
    const int h = static_cast<int>(box.height() / 15) - 4;
    const int zero = static_cast<int>(box.height() / 2 / 15);
    return d.countPixels(box, forms::kBlack, 0, 0, w, zero - 2) +
           d.countPixels(box, forms::kBlack, 0, zero + 3, w, h);
  }

  // Declared before the form so that it is built first and the form's texts follow it.
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  frmMain form;
  forms::testkit::Driver d{form};
};

// 3070 is PendelPosition(1)'s bob top, 7915 = 8040 - 125, 345 = 540 - 195 and 3765 = 3960 - 195;
// LastPlotY 428 is half of 855, 427.5, rounded to even.
TEST_F(FormTest, StartUpShowsTheDefaultsAndTheBobAtItsLowestPoint) {
  EXPECT_EQ(form.Label2(1).caption(), "10");
  EXPECT_EQ(form.Label2(3).caption(), "1");
  EXPECT_EQ(form.Label2(5).caption(), "1");
  EXPECT_EQ(form.Label2(6).caption(), "---");
  EXPECT_EQ(form.Shape1.top(), 3070);
  EXPECT_EQ(form.Shape1.width(), 250);
  EXPECT_EQ(form.Shape1.left(), 7915);
  EXPECT_EQ(form.Label1(0).top(), 345);
  EXPECT_EQ(form.Label1(3).top(), 3765);
  EXPECT_EQ(form.Label3.caption(), "Démarrer");
  EXPECT_EQ(form.Timer1.interval(), 0);
  EXPECT_FLOAT_EQ(form.Omega, std::sqrt(10.0f));
  EXPECT_EQ(form.trace.PlotX, -90);
  EXPECT_EQ(form.trace.LastPlotY[0], 428);
  EXPECT_FALSE(form.Label6.visible());
  EXPECT_EQ(CurvePixels(0), 0);
}

// Mass 1 sizes the bob at 300, left 7890; the left limit 3240 gives 0, clamped to 0.1, and the
// right limit 4080 gives 5, so Omega = sqrt(10 / 5).
TEST_F(FormTest, TheMassKnobSizesTheBob) {
  DragKnob(kMassKnob, 0);  // released where it lies: mass 1
  EXPECT_EQ(form.Label2(3).caption(), "1");
  EXPECT_EQ(form.Shape1.width(), 300);
  EXPECT_EQ(form.Shape1.left(), 7890);
  DragKnob(kMassKnob, -2000);
  EXPECT_EQ(form.Image1(kMassKnob).left(), 3240);
  EXPECT_EQ(form.Label2(3).caption(), "0,1");
  EXPECT_EQ(form.Shape1.width(), 250);
  DragKnob(kMassKnob, 2000);
  EXPECT_EQ(form.Image1(kMassKnob).left(), 4080);
  EXPECT_EQ(form.Label2(3).caption(), "5");
  EXPECT_EQ(form.Shape1.width(), 500);
  EXPECT_EQ(form.Shape1.height(), 500);
  EXPECT_EQ(form.Shape1.left(), 7790);
  EXPECT_FLOAT_EQ(form.Omega, std::sqrt(2.0f));
}

// Left limit 960 gives 0, clamped to 1; right limit 1800 gives 100, so Omega = sqrt(100 / 1) = 10.
TEST_F(FormTest, TheSpringKnobRunsFromOneToAHundred) {
  DragKnob(kSpringKnob, -2000);
  EXPECT_EQ(form.Label2(1).caption(), "1");
  EXPECT_FLOAT_EQ(form.params.springConstant, 1);
  DragKnob(kSpringKnob, 2000);
  EXPECT_EQ(form.Label2(1).caption(), "100");
  EXPECT_FLOAT_EQ(form.Omega, 10);
}

TEST_F(FormTest, TheKnobShowsItsHighlightWhileTheMouseIsOnIt) {
  d.mouseMove("Image1", kAmplitudeKnob);
  EXPECT_EQ(form.Image1(kAmplitudeKnob).picture().data(), form.Image2(0).picture().data());
  d.mouseMove("", -1, 3000, 100);
  EXPECT_EQ(form.Image1(kAmplitudeKnob).picture().data(), form.Image2(1).picture().data());
}

// 1,99 is sqrt(1 / 10) × 2 pi; stopping leaves PlotX and the curves, and the next start clears
// them and restarts the clock.
TEST_F(FormTest, ARunPlotsAndShowsThePeriodAndStoppingKeepsThePlots) {
  d.click("Label3");
  EXPECT_EQ(form.Label3.caption(), "Arrêter");
  EXPECT_EQ(form.Timer1.interval(), 30);
  for (std::int16_t k = 0; k < 3; ++k) EXPECT_FALSE(form.Image1(k).enabled()) << k;
  d.advance(2.0);
  EXPECT_EQ(form.Label2(6).caption(), "1,99");
  for (std::int16_t j = 0; j < kPlotCount; ++j) EXPECT_GT(CurvePixels(j), 50) << j;
  const std::int16_t plotX = form.trace.PlotX;
  EXPECT_GT(plotX, 0);

  d.click("Label3");
  EXPECT_EQ(form.Label3.caption(), "Démarrer");
  EXPECT_EQ(form.Timer1.interval(), 0);
  for (std::int16_t k = 0; k < 3; ++k) EXPECT_TRUE(form.Image1(k).enabled()) << k;
  d.advance(1.0);
  EXPECT_EQ(form.trace.PlotX, plotX);
  EXPECT_GT(CurvePixels(0), 50);
  EXPECT_EQ(form.Label2(6).caption(), "1,99");

  // The next start clears the plots and the time.
  d.click("Label3");
  EXPECT_EQ(CurvePixels(0), 0);
  EXPECT_EQ(form.trace.PlotX, -90);
  EXPECT_EQ(form.run.RunStartTime, d.clock().elapsedSeconds());
}

// -90 + 25 × 276 = 6810, which is at least the width, so the next tick clears rather than steps.
TEST_F(FormTest, ASweepThatReachesTheEdgeStartsAgainOnClearedPlots) {
  d.click("Label3");
  // 6900 twips at 25 a tick, and the tick after the last point clears.
  for (int i = 0; i < 276; ++i) {
    d.clock().advance(0.03);
    d.tick("Timer1");
  }
  EXPECT_EQ(form.trace.PlotX, 6810);
  EXPECT_GT(CurvePixels(1), 100);
  d.tick("Timer1");
  EXPECT_EQ(form.trace.PlotX, -90);
  EXPECT_EQ(CurvePixels(1), 0);
}

// Amplitude 0 leaves the bob and Line3's lower end at the rest position, 2170.
TEST_F(FormTest, AZeroAmplitudeDrawsFlatLinesAndLeavesTheBobAtRest) {
  DragKnob(kAmplitudeKnob, -2000);
  EXPECT_EQ(form.Label2(5).caption(), "0");
  EXPECT_EQ(form.Shape1.top(), 2170);
  d.click("Label3");
  d.advance(1.0);
  for (std::int16_t j = 0; j < kPlotCount; ++j) EXPECT_EQ(CurvePixels(j), 0) << j;
  EXPECT_EQ(form.Shape1.top(), 2170);
  EXPECT_EQ(form.Line3.y1(), 2170);
}

TEST_F(FormTest, TheCreditLineShowsExactlyWhileThePhraseStandsTyped) {
  d.type("", "xyQu");
  EXPECT_FALSE(form.Label6.visible());
  d.type("", "Qui fut ici?");
  EXPECT_TRUE(form.Label6.visible());
  d.type("", "a");
  EXPECT_FALSE(form.Label6.visible());
}

TEST_F(FormTest, TheCreditLineFitsOnItsOneLine) {
  const double width = form.Label6.width();
  const double height = form.Label6.height();
  form.Label6.setAutoSize(true);  // the caption's own size, unbroken
  EXPECT_LE(form.Label6.width(), width);
  EXPECT_LE(form.Label6.height(), height);
}

// The run clock counts on across midnight, so t keeps growing.
TEST_F(FormTest, ARunAcrossMidnightKeepsItsPhase) {
  d.clock().setTimeOfDay(86400 - 0.5);
  d.click("Label3");
  d.advance(1.0);  // past midnight
  EXPECT_NEAR(form.run.Elapsed(), 1.0, 1e-9);
  EXPECT_GT(CurvePixels(0), 20);
}

TEST_F(FormTest, TheStartLabelAndTheCloseLabelTurnRedUnderTheMouse) {
  d.mouseMove("Label3");
  EXPECT_EQ(form.Label3.foreColor(), forms::kRed);
  d.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), forms::kRed);
  d.mouseMove("", -1, 3000, 100);
  EXPECT_EQ(form.Label3.foreColor(), forms::kWhite);
  EXPECT_EQ(form.lblClose.foreColor(), forms::kWhite);
}

TEST_F(FormTest, EscEndsTheProgramDuringARun) {
  d.click("Label3");
  d.advance(0.5);
  d.key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d.ended());
}

TEST_F(FormTest, QuitterEndsTheProgram) {
  d.click("lblClose");
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace springbob
