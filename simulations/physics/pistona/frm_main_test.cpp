/*
 * Drives the main form through a test driver under a pinned French locale, so numbers show a
 * decimal comma. Each test builds the form for one mode with Start, acts through the driver's
 * mouse moves, drags and keys, and checks captions, positions and knob pictures. Diagrams are
 * checked by counting marker-coloured pixels around a current point worked out from the gas laws,
 * and comparing that with the count over the whole box.
 */
#include "simulations/physics/pistona/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "platform/forms/command_line.h"
#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace pistona {
namespace {

// Only pixels of exactly this value count as a marker.
constexpr forms::Colour kMarker = 0x7070FF;

class Started : public ::testing::Test {
 protected:
  // Start may run twice in one test, so the old driver, which holds the form, goes before the old
  // form; the command line is set before the constructor runs.
  void Start(Mode mode) {
    d.reset();
    form.reset();
    forms::SetCommandLine(std::string());
    form = std::make_unique<frmMain>(mode);
    d = std::make_unique<forms::testkit::Driver>(*form);
  }
  ~Started() override {
    d.reset();
    form.reset();
    forms::SetCommandLine(std::nullopt);
  }

  // Marker pixels near a point given in twips of the box.
  int MarkerPixelsNear(const forms::PictureBox& box, double x, double y) const {
    // 15 twips to a pixel: (1657.5, 1523.28) lands on pixel (110, 101), and the window runs from 7
    // pixels before it to 8 after.
    const int px = static_cast<int>(x / 15);
    const int py = static_cast<int>(y / 15);
    return d->countPixels(box, kMarker, px - 7, py - 7, px + 8, py + 8);
  }
  int MarkerPixels(const forms::PictureBox& box) const {
    // Used as the whole box: when this equals the near count, no marker lies elsewhere.
    return d->countPixels(box, kMarker, 0, 0, 400, 400);
  }

  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  std::unique_ptr<frmMain> form;
  std::unique_ptr<forms::testkit::Driver> d;
};

TEST_F(Started, PistonaStartsAtTwentyDegreesAndFiveLitres) {
  Start(Mode::A);
  EXPECT_EQ(form->GasMode, "A");
  EXPECT_EQ(form->lblHeadline.caption(), "Gaz parfait - Pression");
  EXPECT_EQ(form->Label1(2).caption(), "20");
  EXPECT_EQ(form->Label1(3).caption(), "5,0");
  EXPECT_EQ(form->Label1(4).caption(), "La pression du gaz s'élève à ");
  // Pressure(20, 5.0) = 293.15 / 5 * 0.01728 ≈ 1.0131 bar, written with three decimals.
  EXPECT_EQ(form->Label1(6).caption(), "1,013");
  EXPECT_EQ(form->Label1(5).caption(), "bar(s)");
  EXPECT_TRUE(form->Label1(6).visible());
  EXPECT_TRUE(form->Picture3.visible());
  EXPECT_TRUE(form->Picture5(3).visible());
  EXPECT_FALSE(form->Picture9.visible());
  EXPECT_TRUE(form->Image3.enabled());
  EXPECT_EQ(form->Label2(1).caption(), "vol");
  EXPECT_EQ(form->Image1.top(), 1390);
  EXPECT_EQ(form->Image3.top(), 1590);
  EXPECT_EQ(form->Shape1.top(), 1800);
  EXPECT_EQ(form->Shape2(0).left(), 225);
  EXPECT_EQ(form->Shape2(0).top(), 705);
  EXPECT_EQ(form->Shape2(0).width(), 1425);
  EXPECT_EQ(form->Shape2(0).height(), 3345);
  EXPECT_EQ(form->Shape2(1).left(), 1905);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(0).picture().data());
  // The current points of both diagrams, and nothing else in their colour.
  EXPECT_GT(MarkerPixelsNear(form->Picture3, 1657.5, 1523.28), 10);
  // The pressure-volume point of 5 l and 1.013 bar on a 3315 x 1695 plot.
  EXPECT_EQ(MarkerPixelsNear(form->Picture3, 1657.5, 1523.28), MarkerPixels(form->Picture3));
  EXPECT_GT(MarkerPixelsNear(form->Picture4, 1823.25, 836.38), 10);
  EXPECT_EQ(MarkerPixelsNear(form->Picture4, 1823.25, 836.38), MarkerPixels(form->Picture4));
}

TEST_F(Started, PistonbStartsWithThePistonAtTwentyDegrees) {
  Start(Mode::B);
  EXPECT_EQ(form->GasMode, "B");
  EXPECT_EQ(form->lblHeadline.caption(), "Gaz parfait - Volume");
  EXPECT_EQ(form->Label1(2).caption(), "20");
  // PistonTop(20) = 1985 - 20 * 2650 / 700 ≈ 1909.29, with the gas column 210 lower; that top
  // reads 0.984 l.
  EXPECT_NEAR(form->Image3.top(), 1909.29, 0.01);
  EXPECT_NEAR(form->Shape1.top(), 2119.29, 0.01);
  EXPECT_EQ(form->Label1(3).caption(), "0,98");
  EXPECT_FALSE(form->Label1(4).visible());
  EXPECT_FALSE(form->Label1(6).visible());
  EXPECT_FALSE(form->Picture3.visible());
  EXPECT_FALSE(form->Line1(0).visible());
  EXPECT_TRUE(form->Picture9.visible());
  EXPECT_FALSE(form->Image3.enabled());
  EXPECT_EQ(form->Label2(1).caption(), "vol (l)");
  EXPECT_EQ(form->Label2(1).left(), 120);
  EXPECT_EQ(form->Image1.top(), 2115);
  EXPECT_GT(MarkerPixelsNear(form->Picture7, 1173.86, 1610.29), 10);
  EXPECT_EQ(MarkerPixelsNear(form->Picture7, 1173.86, 1610.29), MarkerPixels(form->Picture7));

  // The piston cannot be dragged.
  d->dragBy("Image3", -1, 480, 105, 0, -1000);
  EXPECT_NEAR(form->Image3.top(), 1909.29, 0.01);
  EXPECT_EQ(form->Label1(3).caption(), "0,98");
}

TEST_F(Started, TemperatureKnobReachesBothEndsOfItsRange) {
  struct Case {
    Mode mode;
    const char* top;
  };
  for (const Case& c : {Case{Mode::A, "200"}, Case{Mode::B, "500"}}) {
    Start(c.mode);
    // Past either end the top stops at 120 - 105 = 15 and 3175 - 105 = 3070, which give the top of
    // each mode's range and -200.
    d->dragBy("Image1", -1, 480, 105, 0, -4000, 8);
    EXPECT_EQ(form->Image1.top(), 15);
    EXPECT_EQ(form->Label1(2).caption(), c.top);
    d->dragBy("Image1", -1, 480, 105, 0, 5000, 8);
    EXPECT_EQ(form->Image1.top(), 3070);
    EXPECT_EQ(form->Label1(2).caption(), "-200");
    EXPECT_EQ(form->Image1.picture().data(), form->Image2(0).picture().data());
  }
}

TEST_F(Started, PistonFollowsTheTemperature) {
  Start(Mode::B);
  d->dragBy("Image1", -1, 480, 105, 0, -4000, 8);
  EXPECT_NEAR(form->Image3.top(), 92.14, 0.01);
  EXPECT_NEAR(form->Shape1.top(), 302.14, 0.01);
  EXPECT_EQ(form->Label1(3).caption(), "3,00");
  d->dragBy("Image1", -1, 480, 105, 0, 5000, 8);
  EXPECT_NEAR(form->Image3.top(), 2742.14, 0.01);
  EXPECT_EQ(form->Label1(3).caption(), "0,06");
  // The marker moved to -200 degrees on release.
  EXPECT_GT(MarkerPixelsNear(form->Picture7, 0, 2214.2), 3);
  EXPECT_EQ(MarkerPixelsNear(form->Picture7, 1173.86, 1610.29), 0);
}

TEST_F(Started, VolumeKnobMovesTheGasColumn) {
  Start(Mode::A);
  // The top stops at 95 (10 l, Pressure(20, 10) ≈ 0.507) and at 2795 (1 l, ≈ 5.066); the column
  // stays 210 below it.
  d->dragBy("Image3", -1, 480, 105, 0, -3000, 8);
  EXPECT_EQ(form->Image3.top(), 95);
  EXPECT_EQ(form->Shape1.top(), 305);
  EXPECT_EQ(form->Label1(3).caption(), "10,0");
  EXPECT_EQ(form->Label1(6).caption(), "0,507");
  d->dragBy("Image3", -1, 480, 105, 0, 4000, 8);
  EXPECT_EQ(form->Image3.top(), 2795);
  EXPECT_EQ(form->Shape1.top(), 3005);
  EXPECT_EQ(form->Label1(3).caption(), "1,0");
  EXPECT_EQ(form->Label1(6).caption(), "5,066");
}

TEST_F(Started, PressureAndDiagramsChangeOnlyOnRelease) {
  Start(Mode::A);
  const int before = MarkerPixelsNear(form->Picture3, 1657.5, 1523.28);
  d->mouseDown("Image3", -1, 480, 105);
  // 300 twips down puts the centre at 1995, read as 10 - 1795 / 300 ≈ 4.02 l; pressure and markers
  // wait for the release.
  d->mouseMove("Image3", -1, 480, 405, forms::kLeftButton);
  EXPECT_EQ(form->Image3.top(), 1890);
  EXPECT_EQ(form->Shape1.top(), 2100);
  EXPECT_EQ(form->Label1(3).caption(), "4,0");
  EXPECT_EQ(form->Label1(6).caption(), "1,013");
  EXPECT_EQ(MarkerPixelsNear(form->Picture3, 1657.5, 1523.28), before);
  d->mouseUp("Image3", -1, 480, 105);
  // Pressure(20, 4.0) ≈ 1.2664.
  EXPECT_EQ(form->Label1(6).caption(), "1,266");
  EXPECT_EQ(MarkerPixelsNear(form->Picture3, 1657.5, 1523.28), 0);
  EXPECT_GT(MarkerPixelsNear(form->Picture3, 4.0 * 331.5, (10 - 1.2664) * 169.5), 10);
}

TEST_F(Started, RightDragMovesNothingButRedrawsOnRelease) {
  Start(Mode::A);
  // Set by hand so that the release is seen to recompute from the texts.
  form->Label1(2).setCaption("100");
  d->mouseDown("Image3", -1, 480, 105, forms::kRightButton);
  d->mouseMove("Image3", -1, 480, 600, forms::kRightButton);
  EXPECT_EQ(form->Image3.top(), 1590);
  EXPECT_EQ(form->Label1(3).caption(), "5,0");
  EXPECT_EQ(form->Label1(6).caption(), "1,013");
  d->mouseUp("Image3", -1, 480, 600, forms::kRightButton);
  // Pressure(100, 5.0) = 373.15 / 5 * 0.01728 ≈ 1.290.
  EXPECT_EQ(form->Label1(6).caption(), "1,290");
}

TEST_F(Started, HoverHighlightsTheKnobAndRewritesItsValue) {
  Start(Mode::A);
  // Cleared so that the hover's rewrite from the knob centre shows: 1495 gives 19, written "20".
  form->Label1(2).setCaption("");
  d->mouseMove("Image1");
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(1).picture().data());
  EXPECT_EQ(form->Image1.top(), 1390);
  EXPECT_EQ(form->Label1(2).caption(), "20");
  // Moving over Picture1, over Picture6 element 1 or over the bare form restores the normal
  // picture.
  d->mouseMove("Picture1", -1, 60, 60);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(0).picture().data());

  d->mouseMove("Image3");
  EXPECT_EQ(form->Image3.picture().data(), form->Image2(1).picture().data());
  d->mouseMove("Picture6", 1);
  EXPECT_EQ(form->Image3.picture().data(), form->Image2(0).picture().data());

  d->mouseMove("Image1");
  d->mouseMove("", -1, 60, 4500);
  EXPECT_EQ(form->Image1.picture().data(), form->Image2(0).picture().data());
}

TEST_F(Started, VolumeBelowFiveLitresSwitchesThePressureScale) {
  Start(Mode::A);
  // The 2-bar scale at 5,0 l: the current point of 1,013 bar in the middle.
  EXPECT_GT(MarkerPixelsNear(form->Picture4, 1823.25, 836.38), 10);
  d->mouseDown("Image3", -1, 480, 105);
  // 30 twips down: centre 1725, 10 - 1525 / 300 ≈ 4.92 l; on release PressureScale switches from 2
  // to 10 bar.
  d->mouseMove("Image3", -1, 480, 135, forms::kLeftButton);
  EXPECT_EQ(form->Label1(3).caption(), "4,9");
  d->mouseUp("Image3", -1, 480, 105);
  // The 10-bar scale: 1,034 bar lies near the bottom.
  const double p = Pressure(20, 4.9);
  EXPECT_EQ(MarkerPixelsNear(form->Picture4, 1823.25, 836.38), 0);
  // x stays at 1823.25, as the temperature is still 20 °C.
  EXPECT_GT(MarkerPixelsNear(form->Picture4, 1823.25, (10 - p) * 169.5), 10);
}

TEST_F(Started, EscEnds) {
  Start(Mode::B);
  d->key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d->ended());
}

// The volume text reads the piston where it stood before each move of the temperature knob;
// the next move over the knob brings it up to date.
TEST_F(Started, VolumeTextReadsThePistonWhereTheMoveLeftIt) {
  Start(Mode::B);
  // One fast drag to 500 °C: the text follows the piston at once and stays right.
  d->dragBy("Image1", -1, 480, 105, 0, -4000, 1);
  EXPECT_EQ(form->Label1(2).caption(), "500");
  EXPECT_NEAR(form->Image3.top(), 92.14, 0.01);
  EXPECT_EQ(form->Label1(3).caption(), "3,00");
  // And back down to -200 °C.
  d->dragBy("Image1", -1, 480, 105, 0, 4000, 1);
  EXPECT_EQ(form->Label1(2).caption(), "-200");
  EXPECT_EQ(form->Label1(3).caption(), "0,06");
}

}  // namespace
}  // namespace pistona
