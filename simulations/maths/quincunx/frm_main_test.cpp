/*
 * Drives the quincunx form through a test driver with a virtual clock. The tests click, drag, move
 * the mouse and tick timers by control name, then check captions, bar geometry, pictures and timer
 * settings. Random draws come from a fixed sequence where a test needs a known path, and the
 * fixture puts the default source back afterwards. A run happens inside Démarrer's click, so a
 * test that acts mid-run hooks the driver's yields, which fire while the form waits on Timer1.
 */
#include "simulations/maths/quincunx/frm_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/random.h"
#include "platform/forms/testing/driver.h"

namespace quincunx {
namespace {

// Same 0xBBGGRR values as the form's colours, for checking the difference bars.
constexpr forms::Colour kBlue = 0xFF0000;
constexpr forms::Colour kRed = 0x0000FF;

// Six numbers that take a ball into bin 3 (three times right, three times left).
const std::vector<double> kToBin3 = {0.9, 0.1, 0.9, 0.1, 0.9, 0.1};

class FormTest : public ::testing::Test {
 protected:
  // Clearing the source here keeps one test's sequence from feeding the next test's balls.
  ~FormTest() override { forms::SetRandomSource(nullptr); }

  void UseRandom(std::vector<double> values) {
    forms::SetRandomSource(std::make_shared<forms::SequenceRandomSource>(std::move(values)));
  }

  // Sets the knob's left edge by a drag from its middle and releases it.
  void DragKnobBy(double dx) { d.dragBy("Image1", 1, 240, 240, dx, 0, 8); }

  // Runs "Démarrer" with the ball count n and gives the virtual seconds it took.
  double Run(int n) {
    // The count goes straight into the caption, as the form keeps it nowhere else; the click
    // returns only after the run, so the clock difference spans the whole run.
    form.Label3.setCaption(std::to_string(n));
    const double from = d.clock().elapsedSeconds();
    d.click("Label2");
    return d.clock().elapsedSeconds() - from;
  }

  // Bin counts are read back from the bin labels, where the form stores them.
  int Count(int k) { return std::stoi(form.Label1(static_cast<std::int16_t>(k)).caption()); }

  frmMain form;
  forms::testkit::Driver d{form};
};

// The rest state fixes the board's start values: ball at 1800, 660, bars 15 high on 4080, share
// bars ending at 2055 and difference bars on 3600.
TEST_F(FormTest, StartsAtRest) {
  EXPECT_EQ(form.Label3.caption(), "50");
  EXPECT_EQ(form.Label8.caption(), "0");
  EXPECT_FALSE(form.Kugel(0).visible());
  EXPECT_EQ(form.Kugel(0).left(), 1800);
  EXPECT_EQ(form.Kugel(0).top(), 660);
  EXPECT_EQ(form.Timer1.interval(), 1);
  EXPECT_EQ(form.speedStep, 0);
  EXPECT_EQ(form.Image1(1).left(), 1920);
  EXPECT_EQ(form.expectedPercent, kExpectedPercent);
  for (std::int16_t k = 0; k < kBins; ++k) {
    EXPECT_EQ(form.Label1(k).caption(), "0");
    EXPECT_EQ(form.Shape3(k).height(), 15);
    EXPECT_EQ(form.Shape3(k).top(), 4080);
    EXPECT_EQ(form.Shape2(k).top() + form.Shape2(k).height(), 2055);
    EXPECT_EQ(form.Shape4(k).top(), 3600);
    EXPECT_EQ(form.Shape4(k).fillColor(), kBlue);
  }
  EXPECT_EQ(form.Shape1(20).left(), 3000);
  EXPECT_EQ(form.Shape1(20).top(), 2640);
}

// With one ball in bin 3, its histogram bar grows by 1000 to 1015. Its share bar is the full 1000,
// from 2055 up to 1055, and its difference bar rises 720 in blue above the zero line at 3600. Each
// other bin has no share and hangs a red difference bar down from 3600.
TEST_F(FormTest, OneBallFillsItsBinAndCutsItsDifference) {
  UseRandom(kToBin3);
  Run(1);
  EXPECT_EQ(form.Label8.caption(), "1");
  EXPECT_EQ(Count(3), 1);
  EXPECT_EQ(form.Shape3(3).height(), 1015);
  EXPECT_EQ(form.Shape3(3).top(), 3080);
  EXPECT_EQ(form.Shape2(3).height(), 1000);
  EXPECT_EQ(form.Shape2(3).top(), 1055);
  EXPECT_EQ(form.Shape4(3).height(), 720);
  EXPECT_EQ(form.Shape4(3).top(), 2880);
  EXPECT_EQ(form.Shape4(3).fillColor(), kBlue);
  // Difference heights for the empty bins, symmetric about bin 3, whose own bar is checked above.
  const double others[] = {30, 186, 468, 0, 468, 186, 30};
  for (std::int16_t k = 0; k < kBins; ++k) {
    if (k == 3) continue;
    EXPECT_EQ(Count(k), 0) << k;
    EXPECT_EQ(form.Shape2(k).height(), 0) << k;
    EXPECT_NEAR(form.Shape4(k).height(), others[k], 1e-4) << k;
    EXPECT_EQ(form.Shape4(k).top(), 3600) << k;
    EXPECT_EQ(form.Shape4(k).fillColor(), kRed) << k;
  }
  // The run is over: the ball hidden in its bin, the count buttons back.
  EXPECT_FALSE(form.Kugel(0).visible());
  // The ball stays where its fall ended, at bin 3's x of 1800 and top 3720.
  EXPECT_EQ(form.Kugel(0).left(), 1800);
  EXPECT_EQ(form.Kugel(0).top(), 3720);
  EXPECT_TRUE(form.Spin(0).enabled());
  EXPECT_TRUE(form.Spin(1).enabled());
}

// Uses the default random source, so it checks only rules that hold for any outcome: 1000 / 50 =
// 20 per ball on each histogram bar, and shares adding to 1000.
TEST_F(FormTest, FiftyBallsRaiseTheirBinsBy20TwipsEach) {
  Run(50);
  EXPECT_EQ(form.Label8.caption(), "50");
  int total = 0;
  double shares = 0;
  for (int k = 0; k < kBins; ++k) {
    const auto i = static_cast<std::int16_t>(k);
    total += Count(k);
    EXPECT_NEAR(form.Shape3(i).height(), 15 + 20.0 * Count(k), 1e-9) << k;
    EXPECT_NEAR(form.Shape3(i).top(), 4080 - 20.0 * Count(k), 1e-9) << k;
    shares += form.Shape2(i).height();
  }
  EXPECT_EQ(total, 50);
  EXPECT_NEAR(shares, 1000, 1e-3);
}

// The second run's value 0.1 sends the ball left at every row into bin 0, and bin 3's two balls
// from the first run are gone.
TEST_F(FormTest, ASecondRunStartsFromRest) {
  UseRandom(kToBin3);
  Run(2);
  EXPECT_EQ(Count(3), 2);
  UseRandom({0.1});
  Run(1);
  EXPECT_EQ(Count(3), 0);
  EXPECT_EQ(Count(0), 1);
  EXPECT_EQ(form.Shape3(3).height(), 15);
  EXPECT_EQ(form.Shape3(0).height(), 1015);
}

// Six rows at seven steps give 42 waits; each tolerance allows about one interval.
TEST_F(FormTest, TheKnobSetsThePaceOfTheRows) {
  UseRandom(kToBin3);
  // At start: 1 ms, which ticks at the system clock's 15.625 ms, and seven steps per row.
  EXPECT_NEAR(Run(1), 42 * 0.015625, 0.016);
  // Released at the slow end: 401 ms per step, 42 steps before the ball drops.
  DragKnobBy(-2000);
  // A drag far past either end stops the knob at 1200 or 3600.
  EXPECT_EQ(form.Image1(1).left(), 1200);
  EXPECT_EQ(form.Timer1.interval(), 401);
  EXPECT_EQ(form.speedStep, 0);
  EXPECT_NEAR(Run(1), 42 * 0.401, 0.402);
  // Released at the fast end: 1 ms and one step per row.
  DragKnobBy(3000);
  EXPECT_EQ(form.Image1(1).left(), 3600);
  EXPECT_EQ(form.Timer1.interval(), 1);
  EXPECT_EQ(form.speedStep, 5);
  int moves = 0;
  double lastTop = -1;
  // Counts changes of the ball's top seen at each yield: at speed step 5 each of the six rows
  // takes one shown step.
  d.onYield([&] {
    if (form.Kugel(0).top() != lastTop) ++moves;
    lastTop = form.Kugel(0).top();
  });
  Run(1);
  EXPECT_EQ(moves, 6);
  EXPECT_EQ(Count(3), 1);
}

// Pixel 15, 12 lies on the grip, whose colour differs between the lit and resting pictures.
TEST_F(FormTest, TheKnobLightsWhileInUse) {
  const forms::Picture& lit = form.Image2(0).picture();
  const forms::Picture& resting = form.Image2(1).picture();
  d.mouseDown("Image1", 1);
  EXPECT_EQ(form.Image1(1).picture().pixel(15, 12), lit.pixel(15, 12));
  d.mouseUp("Image1", 1);
  EXPECT_EQ(form.Image1(1).picture().pixel(15, 12), resting.pixel(15, 12));
  // A left drag moves it by the pointer's way; a right one leaves it.
  d.dragBy("Image1", 1, 240, 240, 600, 0);
  EXPECT_EQ(form.Image1(1).left(), 2520);
  d.mouseDown("Image1", 1, 240, 240, forms::kRightButton);
  d.mouseMove("Image1", 1, 600, 240, forms::kRightButton);
  d.mouseUp("Image1", 1, 600, 240, forms::kRightButton);
  EXPECT_EQ(form.Image1(1).left(), 2520);
  // The right-button release still sets the pace from the knob's place at 2520, giving speed step
  // 2.
  EXPECT_EQ(form.speedStep, 2);
}

// Timer2 changes the count only on ticks while a button is held. Down from 50 it takes twenty
// ticks of one to 30, then one tick of ten to 20, and it stops at 1; up from 1 it goes by one to
// 21, then by ten to 31.
TEST_F(FormTest, TheCountButtonsRepeatWhileHeld) {
  // A press shorter than a tick changes nothing.
  d.mouseDown("Spin", 0);
  d.mouseUp("Spin", 0);
  d.tick("Timer2");
  EXPECT_EQ(form.Label3.caption(), "50");
  d.mouseDown("Spin", 0);
  for (int t = 0; t < 20; ++t) d.tick("Timer2");
  EXPECT_EQ(form.Label3.caption(), "30");
  d.tick("Timer2");
  EXPECT_EQ(form.Label3.caption(), "20");
  for (int t = 0; t < 30; ++t) d.tick("Timer2");
  EXPECT_EQ(form.Label3.caption(), "1");
  d.mouseUp("Spin", 0);
  d.mouseDown("Spin", 1);
  for (int t = 0; t < 21; ++t) d.tick("Timer2");  // 2 ... 21, then 31
  EXPECT_EQ(form.Label3.caption(), "31");
  d.mouseUp("Spin", 1);
  d.tick("Timer2");
  EXPECT_EQ(form.Label3.caption(), "31");
}

// Pixel 0, 0 is the button's face colour, which tells a lit picture from a resting one.
TEST_F(FormTest, TheCountButtonsLightUnderTheMouseAndRestOverTheForm) {
  d.mouseMove("Spin", 1);
  EXPECT_EQ(form.Spin(1).picture().pixel(0, 0), form.Image2(5).picture().pixel(0, 0));
  EXPECT_EQ(form.Spin(0).picture().pixel(0, 0), form.Image2(2).picture().pixel(0, 0));
  d.mouseMove("Spin", 0);
  EXPECT_EQ(form.Spin(0).picture().pixel(0, 0), form.Image2(4).picture().pixel(0, 0));
  EXPECT_EQ(form.Spin(1).picture().pixel(0, 0), form.Image2(3).picture().pixel(0, 0));
  d.mouseMove("Label2");
  EXPECT_EQ(form.Label2.foreColor(), kRed);
  d.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), kRed);
  // An empty name with index -1 moves over the bare form at 5000, 4200, which rests every hover
  // colour and picture.
  d.mouseMove("", -1, 5000, 4200);
  EXPECT_EQ(form.Label2.foreColor(), 0xFFFFFFu);
  EXPECT_EQ(form.lblClose.foreColor(), 0xFFFFFFu);
  EXPECT_EQ(form.Spin(0).picture().pixel(0, 0), form.Image2(2).picture().pixel(0, 0));
}

// At the first yield with the ball showing, neither count button may be enabled.
TEST_F(FormTest, TheCountButtonsAreOffDuringARun) {
  bool seen = false;
  bool enabledDuringRun = true;
  d.onYield([&] {
    if (!seen && form.Kugel(0).visible()) {
      seen = true;
      enabledDuringRun = form.Spin(0).enabled() || form.Spin(1).enabled();
    }
  });
  Run(1);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(enabledDuringRun);
  EXPECT_TRUE(form.Spin(0).enabled());
}

TEST_F(FormTest, DemarrerDuringARunIsIgnored) {
  // Quick clicks all through a run: one run, whose counts and shares agree.
  UseRandom({0.9, 0.1, 0.6, 0.3, 0.2, 0.7, 0.8});
  // Every seventh yield posts a click on Démarrer; each must be dropped, or the total would pass
  // 50 and counts and shares would disagree.
  int yields = 0;
  d.onYield([&] {
    if (++yields % 7 == 0) d.postClick("Label2");
  });
  Run(50);
  // More than 300 yields shows clicks were posted all through the run, not only at its start.
  EXPECT_GT(yields, 300);
  EXPECT_EQ(form.ballsDropped, 50);
  EXPECT_EQ(form.Label8.caption(), "50");
  int total = 0;
  double shares = 0;
  for (int k = 0; k < 7; ++k) {
    total += Count(k);
    shares += form.Shape2(static_cast<std::int16_t>(k)).height();
  }
  EXPECT_EQ(total, 50);
  EXPECT_NEAR(shares, 1000, 0.01);
  EXPECT_FALSE(form.running());
  EXPECT_FALSE(form.Kugel(0).visible());
  EXPECT_TRUE(form.Spin(0).enabled());
  // Once the run has ended, Démarrer runs again.
  d.onYield({});
  Run(1);
  EXPECT_EQ(form.Label8.caption(), "1");
}

// Closing during a run ends the program even though Démarrer's click has not returned.
TEST_F(FormTest, EscAndQuitterEndTheProgramAlsoDuringARun) {
  bool clicked = false;
  d.onYield([&] {
    if (!clicked && form.Kugel(0).visible()) {
      clicked = true;
      d.postClick("lblClose");
    }
  });
  Run(5);
  EXPECT_TRUE(d.ended());
}

// Esc sent to the form itself, index -1, ends the program without a run.
TEST_F(FormTest, EscEndsTheProgram) {
  d.key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace quincunx
