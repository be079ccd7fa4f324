#include "simulations/physics/harmonograph/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace harmonograph {
namespace {

class FormTest : public ::testing::Test {
 protected:
  // Black pixels around the trace box's middle row (H / 2 = 577.5 twips, pixel
  // 38.5), between two pixel columns.
  int MiddleLinePixels(const forms::PictureBox& box, int x1, int x2) {
    return d.countPixels(box, forms::kBlack, x1, 38, x2, 41);
  }
  // Pixels of the figure box's inside (316 x 236 within its border) that are not white.
  int FigurePixels() {
    return 316 * 236 - d.countPixels(form.Picture1, forms::kWhite, 0, 0, 316, 236);
  }
  std::string Value(std::int16_t i) { return form.Label2(i).caption(); }

  forms::ScopedUserLocale french_{QLocale(QLocale::French, QLocale::France)};
  frmMain form;
  forms::testkit::Driver d{form};
};

TEST_F(FormTest, StartsWithTheDesignValuesAndTheMiddleLines) {
  EXPECT_EQ(Value(0), "11,9");
  EXPECT_EQ(Value(1), "21,6");
  EXPECT_EQ(Value(2), "7");
  EXPECT_EQ(Value(3), "125");
  EXPECT_EQ(form.Frequenz1, 11.9f);
  EXPECT_EQ(form.Frequenz2, 21.6f);
  EXPECT_EQ(form.AnzahlSchwingungen, 7);
  EXPECT_EQ(form.Verzoegerungswert, 125);
  EXPECT_GT(MiddleLinePixels(form.Picture2, 0, 240), 200);
  EXPECT_GT(MiddleLinePixels(form.Picture3, 0, 240), 200);
  EXPECT_EQ(FigurePixels(), 0);
}

TEST_F(FormTest, DessinerDrawsTheWholeFigureAndFreesTheKnobs) {
  bool frequencyKnobsOff = false, lowerKnobsOn = false;
  int checked = 0;
  d.onYield([&] {
    if (++checked == 5) {
      frequencyKnobsOff = !form.Image1(0).enabled() && !form.Image1(1).enabled();
      lowerKnobsOn = form.Image1(2).enabled() && form.Image1(3).enabled();
      // The traces have no middle line until their first wrap.
      EXPECT_EQ(MiddleLinePixels(form.Picture2, 20, 240), 0);
      EXPECT_EQ(MiddleLinePixels(form.Picture3, 20, 240), 0);
    }
  });
  d.click("Label3");
  EXPECT_TRUE(frequencyKnobsOff);
  EXPECT_TRUE(lowerKnobsOn);
  EXPECT_EQ(form.stepsDrawn, 2200);
  EXPECT_TRUE(form.Image1(0).enabled());
  EXPECT_TRUE(form.Image1(1).enabled());
  EXPECT_GT(FigurePixels(), 1000);
  // Nothing lies beyond the figure's swing (about 310 by 230 pixels).
  EXPECT_EQ(d.countPixels(form.Picture1, forms::kWhite, 0, 232, 316, 236), 316 * 4);
  EXPECT_EQ(d.countPixels(form.Picture1, forms::kWhite, 312, 0, 316, 236), 4 * 236);
  // After six wraps the traces show their middle line again.
  EXPECT_GT(MiddleLinePixels(form.Picture2, 200, 240), 30);
}

TEST_F(FormTest, ArreterStopsAndKeepsThePartialFigure) {
  int yields = 0;
  d.onYield([&] {
    if (++yields == 300) d.postClick("Label4");
  });
  d.click("Label3");
  EXPECT_TRUE(form.StoppFlag);
  EXPECT_GE(form.stepsDrawn, 298);
  EXPECT_LE(form.stepsDrawn, 301);
  const long before = form.stepsDrawn;
  EXPECT_GT(FigurePixels(), 100);
  EXPECT_TRUE(form.Image1(0).enabled());
  // The next drawing clears all three boxes first and clears the flag.
  int seen = -1;
  d.onYield([&] {
    if (seen < 0) seen = FigurePixels();
  });
  d.click("Label3");
  EXPECT_LE(seen, 1);
  EXPECT_FALSE(form.StoppFlag);
  EXPECT_EQ(form.stepsDrawn, before + 2200);
}

TEST_F(FormTest, ArreterWhenIdleOnlySetsTheFlag) {
  d.click("Label4");
  EXPECT_TRUE(form.StoppFlag);
  EXPECT_EQ(form.stepsDrawn, 0);
  d.click("Label3");
  EXPECT_EQ(form.stepsDrawn, 2200);
}

TEST_F(FormTest, DessinerDuringADrawingIsIgnored) {
  int yields = 0;
  int figureThen = 0;
  d.onYield([&] {
    ++yields;
    if (yields == 100 || yields == 101 || yields == 150) d.postClick("Label3");
    if (yields == 160) figureThen = FigurePixels();
  });
  d.click("Label3");
  // One drawing: nothing cleared, no second figure inside the first.
  EXPECT_EQ(form.stepsDrawn, 2200);
  EXPECT_GT(figureThen, 100);
  EXPECT_TRUE(form.Image1(0).enabled());
  // Once it has ended, Dessiner draws again.
  d.onYield({});
  d.click("Label3");
  EXPECT_EQ(form.stepsDrawn, 4400);
}

// The delay knob's units are a fixed time per step on the clock.
TEST_F(FormTest, TheDelayIsAFixedTimePerStep) {
  d.dragBy("Image1", 2, 240, 240, -3000, 0, 6);  // count 1: 315 steps
  const struct {
    double dx;
    std::int16_t delay;
    double seconds;  // 315 steps of 50 us per unit
  } cases[] = {{3000, 1000, 15.75}, {-1000, 477, 7.513}};
  for (const auto& k : cases) {
    d.dragBy("Image1", 3, 240, 240, k.dx, 0, 6);
    ASSERT_EQ(form.Verzoegerungswert, k.delay);
    const double start = d.clock().elapsedSeconds();
    const int yields = d.yields();
    d.click("Label3");
    EXPECT_EQ(form.stepsDrawn % 315, 0);
    EXPECT_NEAR(d.clock().elapsedSeconds() - start, k.seconds, 0.002) << k.delay;
    // One sleep a step.
    EXPECT_EQ(d.yields() - yields, 315);
  }
  // With no delay every step only lets the pending events run once.
  d.dragBy("Image1", 3, 240, 240, -3000, 0, 6);
  const int yields = d.yields();
  d.click("Label3");
  EXPECT_EQ(d.yields() - yields, 315);
}

TEST_F(FormTest, ANewDelayCountsFromTheNextStep) {
  d.dragBy("Image1", 2, 240, 240, -3000, 0, 6);  // count 1: 315 steps
  d.dragBy("Image1", 3, 240, 240, 3000, 0, 6);   // 50 ms a step
  int yields = 0;
  long stepsThen = 0;
  double timeThen = 0;
  const double start = d.clock().elapsedSeconds();
  d.onYield([&] {
    if (++yields == 50) {
      // The knob to its left end in the middle of the drawing: no more pauses.
      form.Verzoegerungswert = 0;
      stepsThen = form.stepsDrawn;
      timeThen = d.clock().elapsedSeconds();
    }
  });
  d.click("Label3");
  EXPECT_EQ(form.stepsDrawn, 315);
  EXPECT_EQ(stepsThen, 49);
  EXPECT_NEAR(timeThen - start, 49 * 0.05, 0.001);
  // The rest only let the pending events run once a step (the driver's clock moves
  // 10 ms at each such yield).
  EXPECT_NEAR(d.clock().elapsedSeconds() - timeThen, (315 - 49) * 0.01, 0.06);
}

TEST_F(FormTest, QuitterEndsTheProgramDuringADrawing) {
  int yields = 0;
  d.onYield([&] {
    if (++yields == 50) d.postClick("lblClose");
  });
  d.click("Label3");
  EXPECT_TRUE(d.ended());
}

TEST_F(FormTest, KnobsGiveTheirValuesAtTheEndsOfTheirTracks) {
  // Far to the left: the lowest values.
  for (std::int16_t i = 0; i < 4; ++i) d.dragBy("Image1", i, 240, 240, -3000, 0, 6);
  EXPECT_EQ(form.Image1(0).left(), 6060);
  EXPECT_EQ(form.Image1(2).left(), 2100);
  EXPECT_EQ(Value(0), "0,3");
  EXPECT_EQ(Value(1), "0");
  EXPECT_EQ(Value(2), "1");
  EXPECT_EQ(Value(3), "0");
  EXPECT_EQ(form.AnzahlSchwingungen, 1);
  // Far to the right: the highest.
  for (std::int16_t i = 0; i < 4; ++i) d.dragBy("Image1", i, 240, 240, 3000, 0, 6);
  EXPECT_EQ(form.Image1(1).left(), 7980);
  EXPECT_EQ(form.Image1(3).left(), 4020);
  EXPECT_EQ(Value(0), "40,3");
  EXPECT_EQ(Value(1), "40");
  EXPECT_EQ(Value(2), "50");
  EXPECT_EQ(Value(3), "1000");
  EXPECT_EQ(form.Frequenz1, 40.3f);
  EXPECT_EQ(form.Verzoegerungswert, 1000);
}

TEST_F(FormTest, CountOneDrawsHalfATurn) {
  d.dragBy("Image1", 2, 240, 240, -3000, 0, 6);
  d.dragBy("Image1", 3, 240, 240, -3000, 0, 6);
  d.click("Label3");
  EXPECT_EQ(form.stepsDrawn, 315);
}

TEST_F(FormTest, KnobPicturesAndLabelColoursFollowThePointer) {
  const auto* normal = form.Image2(1).picture().data();
  const auto* pressed = form.Image2(0).picture().data();
  d.mouseMove("Image1", 2);
  EXPECT_EQ(form.Image1(2).picture().data(), pressed);
  d.mouseMove("Label3");
  d.mouseMove("Label4");
  EXPECT_EQ(form.Label3.foreColor(), forms::kRed);
  EXPECT_EQ(form.Label4.foreColor(), forms::kRed);
  d.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), forms::kRed);
  d.mouseMove("", -1, 3000, 4400);  // the bare form under the figure box
  EXPECT_EQ(form.Image1(2).picture().data(), normal);
  EXPECT_EQ(form.Label3.foreColor(), forms::kWhite);
  EXPECT_EQ(form.Label4.foreColor(), forms::kWhite);
  EXPECT_EQ(form.lblClose.foreColor(), forms::kWhite);
  // A press with another button does nothing; a release shows the normal disc.
  d.mouseDown("Image1", 0, -1, -1, 2);
  d.mouseUp("Image1", 0, -1, -1, 2);
  EXPECT_EQ(form.Image1(0).picture().data(), normal);
  EXPECT_EQ(Value(0), "11,9");
}

}  // namespace
}  // namespace harmonograph
