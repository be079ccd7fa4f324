/*
 * Checks the model's pure functions under a pinned French locale, so expected texts use a decimal
 * comma. Expected numbers are worked out from the model's formulas. The tests cover the gas laws
 * and the scale switch at 5 l, reading texts back, values from knob centres, the piston, and
 * MoveKnob's drag rule at and away from its limits. They also cover every scale's marks, the
 * curves' point counts and ends, and the current points.
 */
#include "simulations/physics/pistona/gas_model.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/locale.h"

namespace pistona {
namespace {

class GasModel : public ::testing::Test {
 protected:
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
};

TEST_F(GasModel, GasLaws) {
  EXPECT_NEAR(Pressure(20, 5.0), 1.0131, 1e-4);
  EXPECT_EQ(PressureText(Pressure(20, 5.0)), "1,013");
  // 473.15 * 0.01728 ≈ 8.1760 and 73.15 / 10 * 0.01728 ≈ 0.1264.
  EXPECT_EQ(PressureText(Pressure(200, 1.0)), "8,176");
  EXPECT_EQ(PressureText(Pressure(-200, 10.0)), "0,126");
  EXPECT_NEAR(VolumeAtConstantPressure(20), 0.9996, 1e-4);
  // Below exactly 5 l the scale is 10 bar; at 5 l it is 2 bar.
  EXPECT_EQ(PressureScale(4.9), 10);
  EXPECT_EQ(PressureScale(5.0), 2);
  EXPECT_EQ(PressureScale(1.0), 10);
}

TEST_F(GasModel, ReadsItsOwnTexts) {
  EXPECT_EQ(ReadValue("5,0"), 5.0);
  EXPECT_EQ(ReadValue("4,9"), 4.9);
  EXPECT_EQ(ReadValue("-200"), -200);
  EXPECT_EQ(ReadValue("0,98"), 0.98);
  // A text written under other settings still gives its leading number.
  EXPECT_EQ(ReadValue("7.5"), 7.5);
}

TEST_F(GasModel, TemperatureFromTheKnobCentre) {
  struct Case {
    Mode mode;
    double centre;
    const char* text;
  };
  // Each mode is checked at both track ends, at its start centre and around it: in A, 1510 gives
  // 200 - 1390 * 400 / 3055 ≈ 18.003 and 1480 gives ≈ 21.93, cut to 18 and 21; only 19 becomes
  // "20".
  const Case cases[] = {
      {Mode::A, 120, "200"},   {Mode::A, 3175, "-200"}, {Mode::A, 1495, "20"},
      {Mode::A, 1510, "18"},   {Mode::A, 1480, "21"},   {Mode::B, 120, "500"},
      {Mode::B, 3175, "-200"}, {Mode::B, 2220, "20"},   {Mode::B, 2225, "17"},
      {Mode::B, 2205, "22"},   {Mode::B, 2215, "19"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TemperatureText(c.mode, c.centre), c.text) << ModeText(c.mode) << " " << c.centre;
  }
  // The start positions compute the replaced values.
  EXPECT_EQ(TemperatureAt(Mode::A, kTemperatureStartTopA + kKnobHalf), 19);
  EXPECT_EQ(TemperatureAt(Mode::B, kTemperatureStartTopB + kKnobHalf), 18);
  // Every place on the track stays within the range.
  for (double c = 120; c <= 3175; c += 0.5) {
    EXPECT_GE(TemperatureAt(Mode::A, c), -200);
    EXPECT_LE(TemperatureAt(Mode::A, c), 200);
    EXPECT_GE(TemperatureAt(Mode::B, c), -200);
    EXPECT_LE(TemperatureAt(Mode::B, c), 500);
  }
}

TEST_F(GasModel, VolumeFromTheKnobCentre) {
  EXPECT_EQ(VolumeText(200), "10,0");
  EXPECT_EQ(VolumeText(2900), "1,0");
  // 1695 gives 10 - 1495 / 300 ≈ 5.02; 1730 gives 10 - 1530 / 300 ≈ 4.9.
  EXPECT_EQ(VolumeText(kVolumeStartTopA + kKnobHalf), "5,0");
  EXPECT_EQ(VolumeText(1730), "4,9");
}

TEST_F(GasModel, PistonFollowsTheTemperature) {
  EXPECT_NEAR(PistonTop(-200), 2742.14, 0.01);
  EXPECT_NEAR(PistonTop(20), 1909.29, 0.01);
  EXPECT_NEAR(PistonTop(500), 92.14, 0.01);
  // The readings are 0.059, 0.984 and 3.003 at -200, 20 and 500 °C.
  EXPECT_EQ(PistonReadingText(PistonTop(-200)), "0,06");
  EXPECT_EQ(PistonReadingText(PistonTop(20)), "0,98");
  EXPECT_EQ(PistonReadingText(PistonTop(500)), "3,00");
  // height is 1590 + 210 + 3315.
  const GasColumn column = ColumnUnder(1590, 210, 3315);
  EXPECT_EQ(column.top, 1800);
  EXPECT_EQ(column.height, 5115);
}

TEST_F(GasModel, KnobFollowsOnlyALeftDragThatMoves) {
  KnobDrag drag;
  // The grab point is 105 twips below the knob's top; a y of 165 is then 60 below it.
  drag.DragGrabY = 105;
  // Pointer 60 below the grab point: the knob follows.
  float top = MoveKnob(1390, 165, true, drag, kTemperatureTrack);
  // 1390 + 165 - 105.
  EXPECT_EQ(top, 1450);
  EXPECT_EQ(drag.DragLastY, 165);
  // The same y again (the knob moved with the pointer): no move.
  EXPECT_EQ(MoveKnob(top, 165, true, drag, kTemperatureTrack), 1450);
  // Back up: follows.
  top = MoveKnob(top, 45, true, drag, kTemperatureTrack);
  EXPECT_EQ(top, 1390);
  // Without the left button alone: stays.
  EXPECT_EQ(MoveKnob(top, 300, false, drag, kTemperatureTrack), 1390);
  // A move without the left button alone leaves DragLastY at 45.
  EXPECT_EQ(drag.DragLastY, 45);
}

TEST_F(GasModel, KnobStaysAtItsLimitsAndFollowsBack) {
  KnobDrag drag;
  drag.DragGrabY = 105;
  // 1795 twips down would give 4695; the top is held at 3175 - 105 = 3070.
  float top = MoveKnob(2900, 2000, true, drag, kTemperatureTrack);
  EXPECT_EQ(top, 3175 - 105);
  // Further down: the edge has reached the limit, nothing changes.
  EXPECT_EQ(MoveKnob(top, 2500, true, drag, kTemperatureTrack), 3070);
  // The move at the limit is not recorded.
  EXPECT_EQ(drag.DragLastY, 2000);
  // The pointer comes back above the grab point: the knob follows again.
  top = MoveKnob(top, 45, true, drag, kTemperatureTrack);
  // 45 is 60 above the grab point: 3070 - 60.
  EXPECT_EQ(top, 3010);
  top = MoveKnob(top, -5000, true, drag, kTemperatureTrack);
  EXPECT_EQ(top, 15);
  // A top of 15 lies above the volume track's 200 - 105 = 95 and is held there.
  EXPECT_EQ(MoveKnob(top, -6000, true, drag, kVolumeTrack), 95);
}

TEST_F(GasModel, ScalesOfModeA) {
  const Scale volume = VolumeAxisA(3315);
  ASSERT_EQ(volume.marks.size(), 10u);
  EXPECT_EQ(volume.kind, StripKind::Horizontal);
  EXPECT_EQ(volume.offset, 15);
  EXPECT_EQ(volume.marks[0].at, 331.5);
  EXPECT_EQ(volume.marks[0].text, " 1 ");
  EXPECT_EQ(volume.marks[9].widthText, " 10");

  const Scale temperature = TemperatureAxisA(3315);
  ASSERT_EQ(temperature.marks.size(), 7u);
  EXPECT_EQ(temperature.marks.front().text, "-150 ");
  EXPECT_EQ(temperature.marks.front().widthText, "-150");
  EXPECT_EQ(temperature.marks.back().text, " 150 ");
  EXPECT_EQ(temperature.marks.back().at, 350 * 3315 / 400.0);

  const Scale pressure = PressureAxisA(1695, 1815);
  ASSERT_EQ(pressure.marks.size(), 10u);
  EXPECT_EQ(pressure.offset, 90);
  // The 120-twip gap between strip and plot shifts every vertical mark: 1 bar sits at 120 + 9 *
  // 169.5.
  EXPECT_EQ(pressure.marks.front().at, 120 + 9 * 169.5);
  EXPECT_EQ(pressure.marks.front().text, " 1 ");
  EXPECT_EQ(pressure.marks.back().at, 120);
  EXPECT_EQ(pressure.marks.back().text, " 10 ");

  const Scale ten = PressureTemperatureAxisA(1695, 1815, 10);
  ASSERT_EQ(ten.marks.size(), 10u);
  EXPECT_EQ(ten.marks.front().text, " 1");
  EXPECT_EQ(ten.marks.back().text, " 10");
  const Scale two = PressureTemperatureAxisA(1695, 1815, 2);
  ASSERT_EQ(two.marks.size(), 8u);
  EXPECT_EQ(two.marks.front().text, "0,25");
  // 0,25 sits at 7/8 of the height.
  EXPECT_EQ(two.marks.front().at, 120 + 7 * 1695 / 8.0);
  EXPECT_EQ(two.marks.back().text, "2,00");
  EXPECT_EQ(two.marks.back().widthText, "2,00");

  const Scale slider = TemperatureSliderScale(Mode::A, 3315);
  ASSERT_EQ(slider.marks.size(), 9u);
  EXPECT_EQ(slider.marks.front().text, " 200 ");
  EXPECT_EQ(slider.marks.front().at, 100);
  EXPECT_EQ(slider.marks.back().text, "-200 ");
  // The height text comes from i, so -200 uses " 400".
  EXPECT_EQ(slider.marks.back().heightText, " 400");
  const Scale litres = VolumeSliderScale(Mode::A, 3315);
  ASSERT_EQ(litres.marks.size(), 11u);
  EXPECT_EQ(litres.marks.front().text, " 0 ");
  EXPECT_EQ(litres.marks.front().at, 180 + 10 * 3315 / 11.0);
  EXPECT_EQ(litres.marks.back().text, " 10 ");
}

TEST_F(GasModel, ScalesOfModeB) {
  const Scale temperature = TemperatureAxisB(3735);
  ASSERT_EQ(temperature.marks.size(), 8u);
  EXPECT_EQ(temperature.offset, 45);
  EXPECT_FALSE(temperature.marks.front().labelled);
  EXPECT_FALSE(temperature.marks.back().labelled);
  EXPECT_EQ(temperature.marks[1].text, "-100 ");
  EXPECT_EQ(temperature.marks[6].text, " 400 ");
  EXPECT_EQ(temperature.marks.back().at, 3735);

  const Scale volume = VolumeAxisB(2415, 2595);
  ASSERT_EQ(volume.marks.size(), 4u);
  EXPECT_EQ(volume.offset, 60);
  // A 2595-twip strip over a 2415-twip plot: offset 180, 805 twips per litre.
  EXPECT_EQ(volume.marks.front().at, 180 + 3 * 805);
  EXPECT_FALSE(volume.marks.front().labelled);
  EXPECT_EQ(volume.marks[1].text, " 1 ");
  EXPECT_EQ(volume.marks.back().text, " 3 ");

  const Scale slider = TemperatureSliderScale(Mode::B, 3315);
  ASSERT_EQ(slider.marks.size(), 8u);
  EXPECT_EQ(slider.marks.front().text, " 500 ");
  EXPECT_EQ(slider.marks.back().text, "-200 ");
  // The -200 °C mark.
  EXPECT_EQ(slider.marks.back().at, 100 + 700 * 3315 / 755.0);

  const Scale piston = VolumeSliderScale(Mode::B, 3315);
  ASSERT_EQ(piston.marks.size(), 7u);
  EXPECT_EQ(piston.marks.front().text, " 0 ");
  EXPECT_EQ(piston.marks.front().at, 165 + 3 * 3315 / 3.65);
  EXPECT_EQ(piston.marks[1].text, " 0,5 ");
  // The height text of 0,5 comes from i = 2.5.
  EXPECT_EQ(piston.marks[1].heightText, " 2,5");
  EXPECT_EQ(piston.marks.back().text, " 3 ");
  EXPECT_EQ(piston.marks.back().at, 165);
}

TEST_F(GasModel, CurvesOfModeA) {
  const std::vector<Point> isotherm = Isotherm(3315, 1695, 200);
  // From (W / 20, 0), then 1 to 9.8 litres in steps of 0.4.
  ASSERT_EQ(isotherm.size(), 24u);
  EXPECT_EQ(isotherm.front().x, 165.75);
  EXPECT_EQ(isotherm.front().y, 0);
  EXPECT_NEAR(isotherm[1].x, 331.5, 1e-9);
  EXPECT_NEAR(isotherm[1].y, (10 - Pressure(200, 1)) * 169.5, 1e-9);
  EXPECT_NEAR(isotherm.back().x, 9.8 * 331.5, 1e-6);
  EXPECT_EQ(Isotherm(3315, 1695, -200).front().y, 0);

  const std::vector<Point> isochore = Isochore(3315, 1695, 5.0, 2);
  // A start point and 41 points from i 0 to 400.
  ASSERT_EQ(isochore.size(), 42u);
  EXPECT_NEAR(isochore.front().y, (2 - Pressure(-200, 5)) * 1695 / 2, 1e-9);
  EXPECT_NEAR(isochore.back().x, 3315, 1e-9);
  EXPECT_NEAR(isochore.back().y, (2 - Pressure(200, 5)) * 1695 / 2, 1e-9);
}

TEST_F(GasModel, CurveOfModeB) {
  const std::vector<Point> isobar = Isobar(3735, 2415);
  // A start at x 0, then 61 points from -100 to 500 °C.
  ASSERT_EQ(isobar.size(), 62u);
  EXPECT_NEAR(isobar.front().x, 0, 1e-9);
  EXPECT_NEAR(isobar.front().y, 2214.20, 0.01);
  EXPECT_NEAR(isobar.back().x, 3735, 1e-9);
  // 2415 - 773.15 * 0.00341 * 805 ≈ 292.66.
  EXPECT_NEAR(isobar.back().y, 292.66, 0.01);
}

TEST_F(GasModel, CurrentPoints) {
  const double p = Pressure(20, 5.0);
  const Point pv = PressureVolumePoint(3315, 1695, 5.0, p);
  EXPECT_NEAR(pv.x, 1657.5, 0.01);
  EXPECT_NEAR(pv.y, 1523.28, 0.01);
  const Point pt = PressureTemperaturePoint(3315, 1695, 20, p, PressureScale(5.0));
  EXPECT_NEAR(pt.x, 1823.25, 0.01);
  // (2 - 1.0131) * 1695 / 2 ≈ 836.4 on the 2-bar scale.
  EXPECT_NEAR(pt.y, 836.38, 0.01);
  const Point vt = VolumeTemperaturePoint(3735, 2415, 20);
  EXPECT_NEAR(vt.x, 1173.86, 0.01);
  EXPECT_NEAR(vt.y, 1610.29, 0.01);
}

}  // namespace
}  // namespace pistona
