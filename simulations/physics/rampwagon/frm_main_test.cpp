/*
 * Drives frmMain through a test driver that clicks, moves the mouse, types keys and advances a
 * clock, then checks captions, line ends and counts of coloured pixels in the picture boxes. Each
 * Started test gets a fresh form, an empty command line and a French user locale, so numbers show
 * with a decimal comma. The expected numbers follow from ramp_model: 9.81 sin(angle) for the
 * force, a run that ends past 460 m, and a shown time for 500 m of sqrt(1000 / a).
 */
#include "simulations/physics/rampwagon/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/command_line.h"
#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace rampwagon {
namespace {

class Started : public ::testing::Test {
 protected:
  // The command line is set before the form and driver are built; the Frame test below shows that
  // "600 300" places the window.
  Started() {
    forms::SetCommandLine(std::string());
    form = std::make_unique<frmMain>();
    d = std::make_unique<forms::testkit::Driver>(*form);
  }
  // The driver was built on the form, so it goes first; the command line is then cleared for the
  // next test.
  ~Started() override {
    d.reset();
    form.reset();
    forms::SetCommandLine(std::nullopt);
  }

  // Twips become pixels by dividing by 15: a box 4395 twips wide is counted from pixel 0 to 292.
  int RedPixels(const forms::PictureBox& box) const {
    return d->countPixels(box, forms::kRed, 0, 0, static_cast<int>(box.width() / 15) - 1,
                          static_cast<int>(box.height() / 15) - 1);
  }
  // Compares the pictures' data, so it tells which of the two hidden images the knob shows at the
  // moment.
  bool KnobShows(std::int16_t picture) const {
    return form->Image1.picture().data() == form->Image2(picture).picture().data();
  }
  // Drags the knob by dx twips, grabbed at its middle.
  // A drag in equal steps: each move that finds the pointer at the same place inside
  // the knob as the last applied one moves nothing.
  void DragKnob(double dx, int steps = 8) { d->dragBy("Image1", -1, 240, 240, dx, 0, steps); }

  // With the French locale 9.81 sin 20° = 3.355 shows as "3,36".
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  std::unique_ptr<frmMain> form;
  std::unique_ptr<forms::testkit::Driver> d;
};

// The ramp ends at 2500 + 2500 cos 200° = 150.8 and 2500 + 2500 sin 200° = 1645.0; a timer
// interval of 0 means no run.
TEST_F(Started, ShowsTheRampAtTwentyDegreesAtRest) {
  EXPECT_EQ(form->RampAngle, 20);
  EXPECT_EQ(form->Label2(3).caption(), "20 °");
  EXPECT_EQ(form->Picture1.height(), 2750);
  EXPECT_NEAR(form->Line2.x1(), 2500, 0.01);
  EXPECT_NEAR(form->Line2.y1(), 2500, 0.01);
  EXPECT_NEAR(form->Line2.x2(), 150.8, 0.05);
  EXPECT_NEAR(form->Line2.y2(), 1645.0, 0.05);
  EXPECT_NEAR(form->Line4(1).x2(), 0, 0.01);
  EXPECT_NEAR(form->Line4(1).y2(), 1645.0, 0.05);
  EXPECT_FALSE(form->Line3.visible());
  EXPECT_NEAR(form->Line1(0).x1(), 337.5, 0.05);
  EXPECT_NEAR(form->Line1(0).y1(), 1351.1, 0.05);
  EXPECT_NEAR(form->Line1(0).x2(), 924.8, 0.05);
  EXPECT_NEAR(form->Shape1(0).left(), 245.2, 0.05);
  EXPECT_NEAR(form->Shape1(1).top(), 1562.2, 0.05);
  EXPECT_TRUE(form->Image1.enabled());
  EXPECT_TRUE(KnobShows(1));
  EXPECT_FALSE(form->command2.enabled());
  EXPECT_EQ(form->Timer1.interval(), 0);
  EXPECT_EQ(form->Label1.caption(), "---");
  EXPECT_FALSE(form->Label6.visible());
  // The axis texts are written in white, the tick for 0 s left of its box.
  EXPECT_GT(d->countPixels(form->Picture4(0), forms::kWhite, 0, 0, 304, 24), 20);
  EXPECT_EQ(d->countPixels(form->Picture4(0), forms::kWhite, 0, 0, 3, 24), 0);
  EXPECT_GT(d->countPixels(form->Picture5(1), forms::kWhite, 0, 0, 32, 112), 20);
}

// Both labels show 9.81 sin 20° = 3.355, rounded to "3,36".
TEST_F(Started, ARunPlotsMovesTheWagonAndEndsByItself) {
  d->click("command1");
  EXPECT_EQ(form->Label3.caption(), "3,36");
  EXPECT_EQ(form->Label4.caption(), "3,36");
  EXPECT_TRUE(form->command2.enabled());
  EXPECT_TRUE(form->IsRunning);
  EXPECT_EQ(form->Timer1.interval(), 100);
  // At t = 0 the distance point lies on the bottom edge of the plot box, h - 0 = 1515.
  EXPECT_FLOAT_EQ(form->LastDistancePoint.y, 1515);
  const double topX = form->Line3.x2();
  d->advance(5.0);
  EXPECT_EQ(form->Label1.caption(), "5,00");
  EXPECT_FALSE(form->Image1.enabled());
  EXPECT_GT(RedPixels(form->Picture2), 20);
  EXPECT_GT(RedPixels(form->Picture3), 20);
  EXPECT_GT(form->Line3.x2(), topX);  // down the ramp
  // Ramp and platform stay during the run.
  EXPECT_NEAR(form->Line2.x2(), 150.8, 0.05);
  // 460 m are passed after about 16.56 s; the label then shows the time for 500 m.
  d->advance(11.5);
  EXPECT_TRUE(form->IsRunning);
  d->advance(0.2);
  EXPECT_FALSE(form->IsRunning);
  EXPECT_EQ(form->Label1.caption(), "17,26");
  EXPECT_EQ(form->Timer1.interval(), 0);
  EXPECT_FALSE(form->command2.enabled());
  EXPECT_TRUE(form->Image1.enabled());
}

// The clock starts 5 s before the day's 86400 s; the elapsed time still counts 10 s after the day
// ends, and the run ends as it does in the daytime test.
TEST_F(Started, ARunAcrossMidnightEndsNormally) {
  d->clock().setTimeOfDay(86400 - 5);
  d->click("command1");
  d->advance(10.0);  // past midnight
  EXPECT_EQ(form->Label1.caption(), "10,00");
  EXPECT_TRUE(form->IsRunning);
  d->advance(6.7);
  EXPECT_FALSE(form->IsRunning);
  EXPECT_EQ(form->Label1.caption(), "17,26");
}

// A distance curve point of the plot box, in pixels.
bool Lit(const forms::testkit::Driver& d, const forms::PictureBox& box, double t, double s) {
  const PlotPoint p = DistancePoint(t, s, box.width(), box.height());
  // Twips to pixels, as in RedPixels.
  const int px = static_cast<int>(p.x / 15);
  const int py = static_cast<int>(p.y / 15);
  // A small window around the point, from one pixel before it to two after, so the rounding of the
  // drawn curve still counts.
  return d.countPixels(box, forms::kRed, px - 1, py - 1, px + 2, py + 2) > 0;
}

TEST_F(Started, AfterALongPauseTheWagonStaysOnTheRampAndTheCurveFollowsTheLaw) {
  d->click("command1");
  d->advance(5.0);
  // Only the clock moves; the timer then fires once by hand, and that single tick has to play all
  // the missed ticks.
  d->clock().advance(30);  // the process stopped for 30 s
  d->tick("Timer1");
  EXPECT_FALSE(form->IsRunning);
  EXPECT_EQ(form->Label1.caption(), "17,26");
  // The wagon stands at the foot of the ramp, inside the scene.
  const double w = form->Picture1.width();
  const double h = form->Picture1.height();
  // Line1(0) to (3) are the wagon's lines in Picture1; the position value never goes below the
  // foot, so they stay in the box.
  for (std::int16_t i = 0; i < 4; ++i) {
    for (double x : {form->Line1(i).x1(), form->Line1(i).x2()}) {
      EXPECT_GE(x, 0);
      EXPECT_LE(x, w);
    }
    for (double y : {form->Line1(i).y1(), form->Line1(i).y2()}) EXPECT_LE(y, h);
  }
  EXPECT_LT(form->Shape1(1).top() + form->Shape1(1).height(), h);
  // The distance curve passes through the law's points of the missed time, not along a
  // chord from the last tick before the pause.
  const double k = Acceleration(20) / 2;
  for (double t : {8.0, 11.0, 14.0, 16.0}) EXPECT_TRUE(Lit(*d, form->Picture2, t, k * t * t)) << t;
  // The chord from 5 s to 16.6 s has its middle at 10.8 s and 150.3 k ≈ 252 m, while the law gives
  // 116.6 k ≈ 196 m there, so the two points are far apart.
  const double t0 = 5, t1 = 16.6;  // the chord's middle
  EXPECT_FALSE(Lit(*d, form->Picture2, (t0 + t1) / 2, k * (t0 * t0 + t1 * t1) / 2));
}

TEST_F(Started, StopKeepsEverythingAndStartBeginsAfresh) {
  d->click("command1");
  d->advance(3.0);
  const double wagonX = form->Line3.x2();
  d->click("command2");
  EXPECT_FALSE(form->IsRunning);
  EXPECT_EQ(form->Timer1.interval(), 0);
  EXPECT_FALSE(form->command2.enabled());
  EXPECT_TRUE(form->Image1.enabled());
  // After Stop the clock runs on, but the time, the wagon and the curves stay as they were at 3 s.
  d->advance(2.0);
  EXPECT_EQ(form->Label1.caption(), "3,00");
  EXPECT_EQ(form->Line3.x2(), wagonX);
  const int red = RedPixels(form->Picture2);
  EXPECT_GT(red, 0);
  // Start erases the curves; the wagon goes back to the top at the first tick.
  d->click("command1");
  EXPECT_EQ(RedPixels(form->Picture2), 0);
  EXPECT_EQ(RedPixels(form->Picture3), 0);
  EXPECT_EQ(form->Line3.x2(), wagonX);
  d->advance(0.1);
  EXPECT_EQ(form->Label1.caption(), "0,10");
  EXPECT_LT(form->Line3.x2(), wagonX);
  // Start during a run counts from the new start.
  d->advance(2.0);
  // A second Start during a run resets the time, so 0.5 s later "0,50" shows.
  d->click("command1");
  d->advance(0.5);
  EXPECT_EQ(form->Label1.caption(), "0,50");
}

// Left edge 1275 + 3000 is held at 2220, which gives 90°; 9.81 sin 90° shows "9,81" and sqrt(1000
// / 9.81) shows "10,10".
TEST_F(Started, RunAtNinetyDegreesAfterDraggingTheKnobToItsEnd) {
  DragKnob(3000);
  EXPECT_EQ(form->Image1.left(), kKnobMaxLeft);
  EXPECT_EQ(form->RampAngle, 90);
  EXPECT_EQ(form->Label2(3).caption(), "90 °");
  EXPECT_NEAR(form->Line2.x2(), 2500, 0.01);
  EXPECT_NEAR(form->Line2.y2(), 0, 0.01);
  EXPECT_TRUE(KnobShows(1));  // released
  d->click("command1");
  EXPECT_EQ(form->Label3.caption(), "9,81");
  d->advance(10.0);
  EXPECT_FALSE(form->IsRunning);
  EXPECT_EQ(form->Label1.caption(), "10,10");
  DragKnob(-3000);
  EXPECT_EQ(form->Image1.left(), kKnobMinLeft);
  EXPECT_EQ(form->Label2(3).caption(), "8 °");
}

// The last argument 2 presses another button than the left one, so the values stay; a left press
// blanks them, and since the knob was not moved the angle stays 20.
TEST_F(Started, KnobPressBlanksTheValuesOnlyWithTheLeftButton) {
  d->click("command1");
  d->advance(1.0);
  d->click("command2");
  d->mouseDown("Image1", -1, 240, 240, 2);
  EXPECT_EQ(form->Label3.caption(), "3,36");
  EXPECT_TRUE(KnobShows(1));
  d->mouseUp("Image1", -1, 240, 240, 2);
  d->mouseDown("Image1", -1, 240, 240);
  EXPECT_TRUE(KnobShows(0));
  EXPECT_EQ(form->Label1.caption(), "---");
  EXPECT_EQ(form->Label3.caption(), "---");
  EXPECT_EQ(form->Label4.caption(), "---");
  d->mouseUp("Image1", -1, 240, 240);
  EXPECT_TRUE(KnobShows(1));
  EXPECT_EQ(form->RampAngle, 20);
  EXPECT_EQ(form->Label2(3).caption(), "20 °");
}

TEST_F(Started, NoAngleOfFortyFour) {
  // Left edges 1593 to 1606 give 44 and so 45.
  DragKnob(1600 - kKnobStartLeft, 1);
  EXPECT_GE(form->Image1.left(), 1593);
  EXPECT_LE(form->Image1.left(), 1606);
  EXPECT_EQ(form->RampAngle, 45);
  EXPECT_EQ(form->Label2(3).caption(), "45 °");
  EXPECT_NEAR(form->Line2.x2(), 732.2, 0.05);
  EXPECT_NEAR(form->Line2.y2(), 732.2, 0.05);
}

TEST_F(Started, HoverColours) {
  // Hovering the knob changes its image but not its place or the angle.
  d->mouseMove("Image1");
  EXPECT_TRUE(KnobShows(0));
  EXPECT_EQ(form->Image1.left(), kKnobStartLeft);
  EXPECT_EQ(form->Label2(3).caption(), "20 °");
  d->mouseMove("command1");
  EXPECT_EQ(form->command1.foreColor(), forms::kRed);
  d->mouseMove("lblClose");
  EXPECT_EQ(form->lblClose.foreColor(), forms::kRed);
  // A point on the form over no control resets every hover colour and the knob's image.
  d->mouseMove("", -1, 6000, 5400);
  EXPECT_TRUE(KnobShows(1));
  EXPECT_EQ(form->command1.foreColor(), forms::kWhite);
  EXPECT_EQ(form->command2.foreColor(), forms::kWhite);
  EXPECT_EQ(form->lblClose.foreColor(), forms::kWhite);
}

TEST_F(Started, ThePhraseShowsTheCreditLine) {
  // Typing the phrase shows the credit line; one more character hides it; 55 other characters
  // before it do not keep it from starting afresh; a small first letter does not start it.
  d->type("", "Qui fut ici?");
  EXPECT_TRUE(form->Label6.visible());
  d->type("", "!");
  EXPECT_FALSE(form->Label6.visible());
  std::string longer(55, 'z');
  longer.append("Qui fut ici?");
  d->type("", longer);
  EXPECT_TRUE(form->Label6.visible());
  d->type("", "qui fut ici?");
  EXPECT_FALSE(form->Label6.visible());
}

TEST_F(Started, EscEndsAlsoDuringARun) {
  d->click("command1");
  d->advance(1.0);
  // Key code 27 ends the program even while the timer runs.
  d->key("", -1, 27);
  EXPECT_TRUE(d->ended());
}

TEST_F(Started, QuitterEnds) {
  d->click("lblClose");
  EXPECT_TRUE(d->ended());
}

TEST(Frame, CommandLinePlacesTheWindow) {
  forms::SetCommandLine(std::string("600 300"));
  {
    frmMain form;
    forms::testkit::Driver d(form);
    EXPECT_EQ(form.left(), 600);
    EXPECT_EQ(form.top(), 300);
  }
  forms::SetCommandLine(std::nullopt);
}

}  // namespace
}  // namespace rampwagon
