/*
 * Checks the tackle geometry and state with googletest, mostly at 15 twips per pixel. Tables cover
 * the spacing, weight and list text for every pulley count, the exact layout at rest with three
 * movable pulleys, and the snapping of both heights across pulls and pixel sizes. Further cases
 * cover holding n in range, the strict handle box, the drag range and the run-back steps. The last
 * two tests drive a Tackle through press, drag, release and ticks, including a drag that leaves
 * the pull negative.
 */
#include "simulations/physics/hoistline/tackle.h"

#include <gtest/gtest.h>

namespace hoistline {
namespace {

// WholePixel keeps 15 as 15, so heights snap to multiples of 15.
constexpr float kPixel = 15.0f;

TEST(TackleLayout, SpacingWeightAndListTextFollowThePulleyCount) {
  struct Case {
    std::int32_t n, d, h;
    const char* weight;
    const char* entry;
  };
  // Each d is 5500 / n truncated, minus 1, and h is its truncated half: n = 6 gives 916 - 1 = 915
  // and 457.
  const Case cases[] = {
      {1, 5499, 2749, "100 kg", "2 fixes, 1 mobile"},
      {2, 2749, 1374, "150 kg", "3 fixes, 2 mobiles"},
      {3, 1832, 916, "200 kg", "4 fixes, 3 mobiles"},
      {4, 1374, 687, "250 kg", "5 fixes, 4 mobiles"},
      {5, 1099, 549, "300 kg", "6 fixes, 5 mobiles"},
      {6, 915, 457, "350 kg", "7 fixes, 6 mobiles"},
      {7, 784, 392, "400 kg", "8 fixes, 7 mobiles"},
  };
  for (const Case& c : cases) {
    const Stage s = Layout(c.n, 0, kPixel);
    EXPECT_EQ(s.spacing, c.d) << c.n;
    EXPECT_EQ(s.halfSpacing, c.h) << c.n;
    EXPECT_EQ(WeightText(c.n), c.weight) << c.n;
    EXPECT_EQ(ArrangementText(c.n - 1), c.entry) << c.n;
    // The anchored rope stays put; the last fixed pulley lies just left of it.
    EXPECT_GE(s.fixedPulley(c.n).x, 5988) << c.n;
    // fixedPulley(n).x = 500 + n * d runs from 5988 at n = 7 (500 + 5488) to 5999 at n = 1.
    EXPECT_LE(s.fixedPulley(c.n).x, 5999) << c.n;
    EXPECT_EQ(s.anchoredEnd, (Segment{6210, 500, 6210, 3500})) << c.n;
    EXPECT_EQ(s.anchorBox, (Segment{6000, 3500, 6420, 3900})) << c.n;
  }
}

TEST(TackleLayout, AtRestWithThreeMovablePulleys) {
  const Stage s = Layout(3, 0, kPixel);
  // 2500 / 15 truncates to 166 and 166 * 15 = 2490; the rope end is 1000 / 15 = 66, so 990.
  EXPECT_EQ(s.axleY, 2490);
  EXPECT_EQ(s.loadBox, (Segment{2450, 3290, 4050, 3690}));
  EXPECT_EQ(s.loadRod, (Segment{3250, 2990, 3250, 3290}));
  EXPECT_EQ(s.ropeEndY, 990);
  EXPECT_EQ(s.handleBox, (Segment{390, 990, 190, 1190}));
  EXPECT_EQ(s.freeEnd, (Segment{290, 500, 290, 990}));
  for (std::int32_t i = 0; i <= 3; ++i) EXPECT_EQ(s.fixedPulley(i), (Point{500.0 + i * 1832, 500}));
  for (std::int32_t i = 0; i < 3; ++i) {
    // 1416 is 500 plus the half spacing 916.
    EXPECT_EQ(s.movablePulley(i), (Point{1416.0 + i * 1832, 2490}));
    EXPECT_EQ(s.hanger(i), (Segment{1416.0 + i * 1832, 2490, 1416.0 + i * 1832, 2990}));
    // Each stretch of rope runs from a tangent of a fixed pulley to one of a movable one.
    EXPECT_EQ(s.ropeDown(i), (Segment{710.0 + i * 1832, 500, 1206.0 + i * 1832, 2490}));
    // The movable ends are the pulley centre 1416 minus 210 (1206) for the way down and plus 210
    // (1626) for the way up.
    EXPECT_EQ(s.ropeUp(i), (Segment{290.0 + (i + 1) * 1832, 500, 1626.0 + i * 1832, 2490}));
  }
  // The bar runs from 500 + 916 to 6000 - 916.
  EXPECT_EQ(s.crossbar, (Segment{1416, 2990, 5084, 2990}));
  EXPECT_EQ(s.weightTextAt, (Point{3250, 3290}));
}

TEST(TackleLayout, OneMovablePulleyShrinksTheCrossbarToAPoint) {
  const Stage s = Layout(1, 0, kPixel);
  // The exact half spacing is 2749.5, while movablePulley adds the truncated 2749.
  EXPECT_EQ(s.crossbar.x1, 3249.5);
  EXPECT_EQ(s.crossbar.x2, 3250.5);
  EXPECT_EQ(s.movablePulley(0).x, 3249);
  EXPECT_EQ(WeightText(1), "100 kg");
}

TEST(TackleLayout, HeightsSnapDownToWholePixels) {
  struct Case {
    std::int32_t n, pull;
    float pixel;
    std::int32_t axle, ropeEnd;
  };
  // At 15.5 the quotient uses 16 but the product 15.5: 2500 / 16 = 156 and 156 * 15.5 = 2418; 1000
  // / 16 = 62 and 62 * 15.5 = 961.
  const Case cases[] = {
      {1, 2699, 15, 1140, 3690},  // 2500 - 1349 = 1151, snapped
      {7, 2699, 15, 2160, 3690},  // 2500 - 337 = 2163, snapped
      {3, 1500, 15, 2115, 2490},  // the load rises by a quarter of the pull
      {1, -99, 15, 2535, 900},    // a drag ended above rest: 2500 + 49, 901 snapped
      {3, 0, 12, 2496, 996},      // another screen: 12 twips per pixel
      {3, 0, 15.5f, 2418, 961},   // a pixel of 15.5 twips: 16 for the snap
  };
  for (const Case& c : cases) {
    const Stage s = Layout(c.n, c.pull, c.pixel);
    EXPECT_EQ(s.axleY, c.axle) << c.n << " " << c.pull;
    EXPECT_EQ(s.ropeEndY, c.ropeEnd) << c.n << " " << c.pull;
  }
}

TEST(TackleLayout, PulleyCountOutsideTheListIsHeldInRange) {
  // 0 is raised to 1 (spacing 5499) and 9 lowered to 7 (spacing 784).
  EXPECT_EQ(Layout(0, 0, kPixel).spacing, 5499);
  EXPECT_EQ(Layout(9, 0, kPixel).spacing, 784);
}

TEST(TackleHandle, GrabAreaIsStrictlyInsideTheHandle) {
  struct Case {
    double x, y;
    std::int32_t pull;
    bool on;
  };
  // With pull -99 the box spans 901 < y < 1101, so 1000 is on it and 1101 is not.
  const Case cases[] = {
      {300, 1100, 0, true},   {200, 1100, 0, false},   {400, 1100, 0, false},
      {201, 1001, 0, true},   {399, 1199, 0, true},    {300, 1000, 0, false},
      {300, 1200, 0, false},  {300, 2100, 1000, true}, {300, 1100, 1000, false},
      {300, 1000, -99, true}, {300, 1101, -99, false},
  };
  for (const Case& c : cases) EXPECT_EQ(OnHandle(c.x, c.y, c.pull), c.on) << c.x << "," << c.y;
}

TEST(TackleHandle, PointerGivesThePullOnlyInsideTheDragRange) {
  EXPECT_EQ(PullForPointer(1000), std::nullopt);
  EXPECT_EQ(PullForPointer(3800), std::nullopt);
  EXPECT_EQ(PullForPointer(-5), std::nullopt);
  EXPECT_EQ(PullForPointer(1001), -99);
  EXPECT_EQ(PullForPointer(3799), 2699);
  // 1100.5 - 1100 = 0.5 rounds to 0, and 1.5 rounds to 2.
  EXPECT_EQ(PullForPointer(1100.5), 0);  // halves to even
  EXPECT_EQ(PullForPointer(1101.5), 2);
}

TEST(TackleRunBack, StepsOfAHundredPixelsDownToZero) {
  // The step is 100 * 15 = 1500 twips, so 2699 - 1500 = 1199.
  EXPECT_EQ(RunBackStep(2699, kPixel).ropePull, 1199);
  EXPECT_FALSE(RunBackStep(2699, kPixel).stop);
  EXPECT_EQ(RunBackStep(1199, kPixel).ropePull, 0);  // below 0 becomes 0
  // At 12 twips a pixel the step is 1200: 1000 clamps to 0 and 1500 leaves 300.
  EXPECT_EQ(RunBackStep(1000, 12).ropePull, 0);
  EXPECT_EQ(RunBackStep(1500, 12).ropePull, 300);
  EXPECT_TRUE(RunBackStep(0, kPixel).stop);
  const RunBack above = RunBackStep(-99, kPixel);  // left above rest: stays there
  EXPECT_TRUE(above.stop);
  EXPECT_EQ(above.ropePull, -99);
}

TEST(TackleState, GrabDragReleaseAndRunBack) {
  Tackle t;
  // A press off the handle returns false and does not grab, so the drag below is refused.
  EXPECT_FALSE(t.Press(false));
  EXPECT_FALSE(t.HandleHeld());
  EXPECT_FALSE(t.Drag(2000));  // not held: the rope stays
  EXPECT_EQ(t.RopePull(), 0);

  // Once grabbed, a drag sets the pull; 3799 - 1100 = 2699 is the largest a drag can give.
  EXPECT_TRUE(t.Press(true));
  EXPECT_TRUE(t.HandleHeld());
  EXPECT_TRUE(t.Drag(3799));
  EXPECT_EQ(t.RopePull(), 2699);
  // A pointer outside the range returns false and keeps the pull, and the handle stays held.
  EXPECT_FALSE(t.Drag(3900));  // outside the range: ignored
  EXPECT_FALSE(t.Drag(900));
  EXPECT_EQ(t.RopePull(), 2699);
  t.Release();
  EXPECT_FALSE(t.HandleHeld());

  // A full pull returns in two ticks; the third stops the timer.
  EXPECT_TRUE(t.Tick(kPixel));
  EXPECT_EQ(t.RopePull(), 1199);
  EXPECT_TRUE(t.Tick(kPixel));
  EXPECT_EQ(t.RopePull(), 0);
  // A pull of 0 is not positive, so the third tick stops and leaves it.
  EXPECT_FALSE(t.Tick(kPixel));
  EXPECT_EQ(t.RopePull(), 0);
}

TEST(TackleState, DragEndingAboveRestLeavesTheRopeUp) {
  Tackle t;
  t.Press(true);
  // 1001 - 1100 = -99; ticks stop at once for a pull that is not positive, and the handle box
  // moves up with the pull, so y = 1000 still grabs it.
  EXPECT_TRUE(t.Drag(1001));
  t.Release();
  EXPECT_EQ(t.RopePull(), -99);
  EXPECT_FALSE(t.Tick(kPixel));
  EXPECT_EQ(t.RopePull(), -99);
  EXPECT_TRUE(OnHandle(300, 1000, t.RopePull()));
}

}  // namespace
}  // namespace hoistline
