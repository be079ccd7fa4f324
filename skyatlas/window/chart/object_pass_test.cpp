// The object pass: classes and colours by magnitude, the spectral filter, pixels and the
// no-value mark, the flags that spare repeated work, and the fast additional-star path.
#include "skyatlas/window/chart/object_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

// Each test starts from a fresh sky with room for 16 stars and 16 additional stars, a round 800 by
// 600 whole-sky layout, equatorial coordinates without precession, and only stars and additional
// stars switched on; TearDown resets the shared globals so no test sees another's catalogue or
// flags.
class ObjectPassTest : public testing::Test {
 protected:
  void SetUp() override {
    // The helpers below index the tables by a running count, so a test may add at most 16 stars
    // and 16 additional stars.
    testsupport::SkyCapacities caps;
    caps.stars = 16;
    caps.zstars = 16;
    testsupport::SetUpSky(2460000, 0.3, caps);
    testsupport::SetRoundChartLayout800By600();
    CurrentChart.viewKind = ViewSky;
    CurrentChart.coordinateSystem = CoordEquatorial;
    CurrentChart.displayFlags = 0;
    CurrentTime.precessionOn = 0;
    CurrentMiscSettings.progressCursor = 0;
    CurrentMiscSettings.useIdentification = 0;
    DisplayOptions& o = CurrentDisplayOptions;
    o.starStyle = 1;
    o.classMode = 2;
    o.classOffset = 0;
    o.limitingMagnitude = 7000;
    o.showStars = 1;
    o.showZStars = 1;
    o.deepSkyMask = 0;
    o.anyBodyShown = 0;
    // All nine filter bits are set: the SpectralFilter test shows the low eight bits select
    // classes and bit 8 admits stars of unknown class.
    o.spectralFilter = 0x1FF;
    SetOverviewChart(0);
  }
  void TearDown() override { ResetGlobalState(); }

  // Appends a star already at its current place, so the pass projects exactly the given
  // coordinates; the magnitude is in thousandths.
  static void addStar(double ra, double dec, int16_t magnitude, int16_t code = 20) {
    StarRecord& r = StarTable[size_t(StarTable.count++)];
    r = StarRecord{};
    r.currentRa = ra;
    r.currentDec = dec;
    r.magnitude = magnitude;
    r.spectralCode = code;
    r.zstarLink = -1;
  }
  // Catalogue and current place are set alike, so the result does not depend on whether a pass
  // reads one or the other.
  static void addZStar(float ra, float dec, int16_t magnitude) {
    ZStarRecord& z = ZStarTable[size_t(ZStarTable.count++)];
    z = ZStarRecord{};
    z.catalogueRa = z.currentRa = ra;
    z.catalogueDec = z.currentDec = dec;
    z.magnitude = magnitude;
    z.starLink = -1;
  }
  // Raises both flag groups so the next pass both reclassifies and reprojects every catalogue;
  // without this RunObjectPass redoes only what the flags still ask for.
  static void everything() {
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
  }
  static const StarRecord& star(int i) { return StarTable[size_t(i)]; }
  static const ZStarRecord& zstar(int i) { return ZStarTable[size_t(i)]; }
};

TEST_F(ObjectPassTest, MagnitudeClassesInModeTwo) {
  struct Case {
    int16_t magnitude;
    uint32_t magnitudeClass;
  };
  // With limit 7000 the expected class falls by one per 1000 thousandths towards the limit: 0
  // gives 7, 6000 gives 1, 6999 gives 0, and anything brighter than -1000 is clamped to 8.
  const Case cases[] = {{0, 7}, {500, 6}, {-1500, 8}, {6000, 1}, {-9000, 8}, {6999, 0}};
  for (const Case& c : cases) addStar(5.0, 10.0, c.magnitude);
  everything();
  RunObjectPass();
  for (int i = 0; i < StarTable.count; ++i) {
    SCOPED_TRACE(cases[i].magnitude);
    EXPECT_EQ(star(i).drawnColour, cases[i].magnitudeClass);
    EXPECT_TRUE(star(i).flags & star_flags::PassesFilters);
  }
  // The class offset of mode 2 moves every class down.
  CurrentDisplayOptions.classOffset = 2;
  everything();
  RunObjectPass();
  // Magnitude 0 drops from class 7 to 5; magnitude 6999 is already 0 and stays at the clamp.
  EXPECT_EQ(star(0).drawnColour, 5u);
  EXPECT_EQ(star(5).drawnColour, 0u);
}

TEST_F(ObjectPassTest, GreyAndSpectralColoursByStyle) {
  addStar(5.0, 10.0, -1000, 20);  // brighter than the ramp: full brightness
  addStar(5.0, 10.0, 7000, 20);   // at the limit: the darkest grey
  addStar(5.0, 10.0, 3000, -1);   // no spectral class
  CurrentDisplayOptions.starStyle = 2;
  everything();
  RunObjectPass();
  EXPECT_EQ(star(0).drawnColour, 0xFFFFFFu);
  EXPECT_EQ(star(1).drawnColour, 0x080808u);
  // A grey colour has equal red, green and blue bytes, so the whole value must be the low byte
  // times 0x010101.
  const uint32_t g = star(2).drawnColour & 0xFF;
  EXPECT_EQ(star(2).drawnColour, g * 0x010101u);
  EXPECT_GT(g, 8u);
  EXPECT_LT(g, 255u);
  CurrentDisplayOptions.starStyle = 3;
  everything();
  RunObjectPass();
  // Style 3 hands the spectral code and the grey level of style 2 to ColourForSpectralCode, so the
  // level found above is reused here.
  EXPECT_EQ(star(0).drawnColour, ColourForSpectralCode(20, 255));
  EXPECT_EQ(star(2).drawnColour, ColourForSpectralCode(-1, static_cast<int32_t>(g)));
}

TEST_F(ObjectPassTest, ALimitThatZeroesTheRampStaysFinite) {
  // L = -500 makes F + R = 0 in mode 2.
  CurrentDisplayOptions.limitingMagnitude = -500;
  CurrentDisplayOptions.starStyle = 2;
  addStar(5.0, 10.0, -500);
  addStar(5.0, 10.0, -1500);
  addStar(5.0, 10.0, 0);  // fainter than the limit
  everything();
  RunObjectPass();
  // Only the two stars at or above the limit are checked: a zero ramp width must still give a grey
  // within 8..255 rather than a division result outside it.
  for (int i = 0; i < 2; ++i) {
    const uint32_t g = star(i).drawnColour & 0xFF;
    EXPECT_GE(g, 8u);
    EXPECT_LE(g, 255u);
    EXPECT_EQ(star(i).drawnColour, g * 0x010101u);
  }
  // Magnitude 0 is fainter than a -500 limit, so the star fails the filters.
  EXPECT_FALSE(star(2).flags & star_flags::PassesFilters);
}

TEST_F(ObjectPassTest, SpectralFilter) {
  addStar(5.0, 10.0, 1000, 25);                  // A
  addStar(5.0, 10.0, 1000, 63);                  // M
  addStar(5.0, 10.0, 1000, -1);                  // unknown
  addStar(5.0, 10.0, 1000, 85);                  // beyond the table: counts as unknown
  CurrentDisplayOptions.spectralFilter = 0x0FF;  // everything but the unknown classes
  everything();
  RunObjectPass();
  EXPECT_TRUE(star(0).flags & star_flags::PassesFilters);
  EXPECT_TRUE(star(1).flags & star_flags::PassesFilters);
  // A star that fails the filters is not projected either, so its inside bit stays clear.
  EXPECT_FALSE(star(2).flags & (star_flags::PassesFilters | star_flags::InsideChart));
  EXPECT_FALSE(star(3).flags & star_flags::PassesFilters);
  CurrentDisplayOptions.spectralFilter = 0x004;  // A only
  everything();
  RunObjectPass();
  EXPECT_TRUE(star(0).flags & star_flags::PassesFilters);
  EXPECT_FALSE(star(1).flags & star_flags::PassesFilters);
}

TEST_F(ObjectPassTest, ObjectsOffTheChartKeepTheNoValueMark) {
  // raLeft is larger than raRight, so the section runs from 6h on the left to 4h on the right; 12h
  // lies outside it.
  CurrentChart.raLeft = 6.0;
  CurrentChart.raRight = 4.0;
  CurrentChart.decTop = 20;
  CurrentChart.decBottom = -5;
  CurrentChart.chartKind = ChartSection;
  CurrentChart.sectionDefined = 1;
  addStar(5.0, 10.0, 1000);   // inside
  addStar(12.0, 10.0, 1000);  // off to the side
  // 9000 is past the 7000 limit, so this star keeps the no-value mark although its place is inside
  // the section.
  addStar(5.0, 10.0, 9000);   // too faint
  addZStar(5.0f, 0.0f, 6000);
  addZStar(8.0f, 0.0f, 6000);
  everything();
  RunObjectPass();
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x, y, 5.0, 10.0), 1);
  EXPECT_TRUE(star(0).flags & star_flags::InsideChart);
  EXPECT_EQ(star(0).screenX, x);
  EXPECT_EQ(star(0).screenY, y);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(star(i).flags & star_flags::InsideChart);
    EXPECT_EQ(star(i).screenX, NoValueMark);
    EXPECT_EQ(star(i).screenY, NoValueMark);
  }
  EXPECT_TRUE(zstar(0).flags & zstar_flags::InsideChart);
  EXPECT_FALSE(zstar(1).flags & zstar_flags::InsideChart);
  // Additional stars store their pixel in 16 bits, so the mark is compared after the same
  // narrowing.
  EXPECT_EQ(zstar(1).screenX, static_cast<int16_t>(NoValueMark));
}

TEST_F(ObjectPassTest, AnUnchangedChartIsNotProjectedAgain) {
  addStar(5.0, 10.0, 1000);
  everything();
  RunObjectPass();
  const int32_t x = star(0).screenX;
  // Only the place changes and no flag is raised, so the next pass must leave the old pixel in
  // place.
  StarTable[0].currentRa = 7.0;
  RunObjectPass();
  EXPECT_EQ(star(0).screenX, x);
  Recompute.RaiseProjectFlags();
  RunObjectPass();
  EXPECT_NE(star(0).screenX, x);
  // The pass clears the star projection flag it has served but leaves the chart flag raised.
  EXPECT_EQ(Recompute.projectStars, 0);
  EXPECT_EQ(Recompute.projectChart, 1);  // never cleared
}

// The caption bar's object text names a pixel of the old projection: it goes, and so does
// the memory of the object, so that the mouse names it again.
TEST_F(ObjectPassTest, AProjectionForgetsTheObjectTheCaptionBarNamed) {
  addStar(5.0, 10.0, 1000);
  everything();
  RunObjectPass();
  StatusLineText = "Rigel";
  LastObjectKind = 1;
  LastObjectIndex = 0;
  // A pass with no projection flag raised moves no pixel, so the caption text and the remembered
  // object stay.
  RunObjectPass();
  EXPECT_EQ(StatusLineText, "Rigel") << "nothing projected, nothing moved";
  EXPECT_EQ(LastObjectKind, 1);
  Recompute.RaiseProjectFlags();
  RunObjectPass();
  EXPECT_TRUE(StatusLineText.empty());
  EXPECT_EQ(LastObjectKind, NoValueMark);
}

TEST_F(ObjectPassTest, FastAdditionalStarPathMatchesTheProjection) {
  CurrentChart.raLeft = 6.0;
  CurrentChart.raRight = 4.0;
  CurrentChart.decTop = 20;
  CurrentChart.decBottom = -5;
  CurrentChart.chartKind = ChartSection;
  CurrentChart.sectionDefined = 1;
  SetUpChartScale();
  // The additional stars are added in ascending right ascension; with the section from 4h to 6h,
  // indices 2 to 5 (4.0h, 4.5h, 5.25h and 6.0h) fall in the range, giving first 2 and end 6.
  const float ras[] = {1.0f, 3.9f, 4.0f, 4.5f, 5.25f, 6.0f, 6.1f, 12.0f};
  for (float ra : ras) addZStar(ra, 3.0f, 6000);
  // Index 4 checks that the fast path still tests declination: 30 lies above the section's 20 top,
  // so the star must be outside.
  ZStarTable[4].currentDec = 30.0f;  // inside the range, above the chart
  everything();
  RunObjectPass();
  EXPECT_EQ(ZStarRangeFirst, 2);
  EXPECT_EQ(ZStarRangeEnd, 6);
  for (int i = 0; i < ZStarTable.count; ++i) {
    SCOPED_TRACE(i);
    int32_t x = NoValueMark, y = NoValueMark;
    const bool inside = ProjectSkyPoint(x, y, zstar(i).currentRa, zstar(i).currentDec) == 1;
    EXPECT_EQ((zstar(i).flags & zstar_flags::InsideChart) != 0, inside);
    if (inside) {
      EXPECT_EQ(zstar(i).screenX, x);
      EXPECT_EQ(zstar(i).screenY, y);
    }
  }
  // A section through 0h takes the slow path: every star is projected on its own.
  CurrentChart.raLeft = 2.0;
  CurrentChart.raRight = 22.0;
  SetUpChartScale();
  everything();
  RunObjectPass();
  // The slow path leaves the range first at NotComputedMark, as the header describes.
  EXPECT_EQ(ZStarRangeFirst, NotComputedMark);
  EXPECT_TRUE(zstar(0).flags & zstar_flags::InsideChart);  // 1h
  EXPECT_FALSE(zstar(3).flags & zstar_flags::InsideChart);
}

TEST_F(ObjectPassTest, PlanetsHideByTheLimitAndTheEarthAlways) {
  CurrentDisplayOptions.anyBodyShown = 1;
  // The two limits differ by one thousandth and bracket Jupiter's magnitude in this fixture; the
  // Earth fails at either limit.
  CurrentDisplayOptions.limitingMagnitude = -2999;
  everything();
  RunObjectPass();
  EXPECT_TRUE(BodyTable[BodyJupiter].flags & body_flags::ShownThisPass);
  EXPECT_FALSE(BodyTable[BodyEarth].flags & body_flags::ShownThisPass);
  CurrentDisplayOptions.limitingMagnitude = -3000;
  everything();
  RunObjectPass();
  EXPECT_FALSE(BodyTable[BodyJupiter].flags & body_flags::ShownThisPass);
  EXPECT_FALSE(BodyTable[BodyJupiter].flags & body_flags::InsideChart);
  // The Sun is bright enough for any limit and lies on the whole-sky chart.
  EXPECT_TRUE(BodyTable[BodySun].flags & body_flags::InsideChart);
  EXPECT_NE(BodyTable[BodySun].screenX, NoValueMark);
}

TEST_F(ObjectPassTest, SolarSystemViewMarksTheSkyCataloguesInvalid) {
  addStar(5.0, 10.0, 1000);
  CurrentChart.viewKind = ViewSolarSystem;
  everything();
  RunObjectPass();
  // Bodies are still valid in the solar system view, but stars and additional stars are marked as
  // carrying no screen data.
  EXPECT_EQ(SkyCatalogueFlags.bodies, 1);
  EXPECT_EQ(SkyCatalogueFlags.stars, 0);
  EXPECT_EQ(SkyCatalogueFlags.zstars, 0);
  EXPECT_FALSE(star(0).flags & star_flags::InsideChart);
  // The star projection request survives the pass, so the next sky chart still projects the stars.
  EXPECT_EQ(Recompute.projectStars, 1);  // left for the sky chart
}

TEST_F(ObjectPassTest, DeepSkyObjectsAtTrueExtentOrAsSymbols) {
  DeepSkyTable.Allocate(4);
  const auto galaxy = [](float ra, float size, int16_t magnitude) {
    DeepSkyRecord& r = DeepSkyTable[size_t(DeepSkyTable.count++)];
    r = DeepSkyRecord{};
    r.type = DeepSkyGalaxy;
    r.currentRa = ra;
    r.currentDec = 0;
    // The galaxy fields are written byte-wise into typeData: two float extents at offsets 0 and 4
    // and an int16 magnitude at offset 10.
    std::memcpy(r.typeData + 0, &size, 4);  // extents in arcseconds
    std::memcpy(r.typeData + 4, &size, 4);
    std::memcpy(r.typeData + 10, &magnitude, 2);
    return &r;
  };
  // At 2160 half arcseconds per pixel, 21600 gives 10 pixels and 5400 gives 2.5, which is drawn as
  // a symbol instead.
  galaxy(5.0f, 21600.0f, 5000);  // 10 pixels on the whole sky (2160" per half pixel)
  galaxy(6.0f, 5400.0f, 5000);   // 2.5 pixels: a symbol
  galaxy(7.0f, 3.0e7f, 5000);    // too large to draw at size
  galaxy(8.0f, 21600.0f, 9000)->flags = deepsky_flags::CatalogueMark;  // kept by the option
  DisplayOptions& o = CurrentDisplayOptions;
  o.deepSkyMask = 0x3F;
  o.deepSkyTrueExtent = 1;
  o.keepMarkedDeepSky = 1;
  o.deepSkyColourMode = 1;
  everything();
  RunObjectPass();
  const auto& d = [](int i) -> const DeepSkyRecord& { return DeepSkyTable[size_t(i)]; };
  // This scale is the one set for the whole-sky layout, so the pixel sizes above hold.
  ASSERT_DOUBLE_EQ(ChartLayout.halfArcsecPerPixel, 2160.0);
  EXPECT_TRUE(d(0).flags & deepsky_flags::TrueExtent);
  EXPECT_EQ(d(0).extentX, 10);
  EXPECT_FALSE(d(1).flags & deepsky_flags::TrueExtent);
  EXPECT_TRUE(d(1).flags & deepsky_flags::InsideChart);
  EXPECT_FALSE(d(2).flags & deepsky_flags::TrueExtent);
  // In colour mode 1 the colour is 1000 plus the deep-sky type, not an RGB value.
  EXPECT_EQ(d(1).drawnColour, 1000u + DeepSkyGalaxy);
  EXPECT_TRUE(d(3).flags & deepsky_flags::InsideChart) << "marked, though fainter than the limit";
  // Without the option the marked object goes; by brightness the colour is green alone.
  o.keepMarkedDeepSky = 0;
  o.deepSkyColourMode = 0;
  everything();
  RunObjectPass();
  EXPECT_FALSE(d(3).flags & (deepsky_flags::InsideChart | deepsky_flags::PassesFilters));
  EXPECT_EQ(d(3).screenX, NoValueMark);
  // In brightness mode every bit outside the green byte is zero, and the green byte is not.
  EXPECT_EQ(d(0).drawnColour & ~0x00FF00u, 0u);
  EXPECT_GT(d(0).drawnColour, 0u);
  // The block symbols of star style 4 force colours by type and size the minimum extent.
  o.starStyle = 4;
  // A minimum extent of 12 pixels exceeds galaxy 0's 10 pixels, so it loses its true extent and
  // style 4 colours it by type.
  o.minSymbolSize = 4;  // minimum extent 12 pixels
  everything();
  RunObjectPass();
  EXPECT_EQ(d(0).drawnColour, 1000u + DeepSkyGalaxy);
  EXPECT_FALSE(d(0).flags & deepsky_flags::TrueExtent);
}

TEST_F(ObjectPassTest, ABodyCentredChartSnapsItsBodyOntoTheCentre) {
  // The body chart follows the geocentric place; seen from the ground Mars stands a few seconds
  // of arc off it. The section is made so small that this is 1.6 pixels.
  CurrentDisplayOptions.anyBodyShown = 1;
  CurrentDisplayOptions.limitingMagnitude = 7000;
  CurrentDisplayOptions.topocentric = 1;
  UpdateSkyState(ReasonPlace);
  ComputeGeocentricPosition(BodyMars);
  const BodyRecord& mars = BodyTable[BodyMars];
  // The angular distance in degrees between the topocentric and geocentric place, with the RA
  // difference scaled from hours by 15 and by the cosine of declination.
  const double offDeg = std::hypot((mars.apparentRa - mars.geoRa) * 15 * CosDeg(mars.geoDec),
                                   mars.apparentDec - mars.geoDec);
  ASSERT_GT(offDeg, 0.0);
  ChartSettings& c = CurrentChart;
  c.chartKind = ChartSurroundings;
  c.centreBody = BodyMars;
  c.sectionHeight[0] = c.sectionHeight[1] = 0;
  // The section height in arcseconds is set so that 599 pixel rows cover it and the offset spans
  // 1.6 of them: offset × 3600 ÷ (height ÷ 599) = 1.6.
  c.sectionHeight[2] = offDeg * 3600 * 599 / 1.6;
  everything();
  RunObjectPass();
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x, y, mars.apparentRa, mars.apparentDec), 1);
  // Projecting the topocentric place misses the centre by one or two pixels, which shows that the
  // pass below snaps the body rather than projecting it.
  EXPECT_TRUE(x != ChartLayout.centreX || y != ChartLayout.centreY) << "off by a pixel or two";
  EXPECT_LE(std::abs(x - ChartLayout.centreX), 2);
  EXPECT_LE(std::abs(y - ChartLayout.centreY), 2);
  EXPECT_TRUE(mars.flags & body_flags::InsideChart);
  // The stored pixel is exactly the chart centre, not the projected one.
  EXPECT_EQ(mars.screenX, ChartLayout.centreX);
  EXPECT_EQ(mars.screenY, ChartLayout.centreY);
}

TEST_F(ObjectPassTest, ChartScaleByKind) {
  // No scale is set before the first pass.
  EXPECT_DOUBLE_EQ(ChartLayout.halfArcsecPerPixel, 0.0);
  addStar(5.0, 10.0, 1000);
  everything();
  RunObjectPass();
  // The whole sky spans 180 degrees over 600 rows, and 7200 half arcseconds make a degree: 180 ÷
  // 600 × 7200 = 2160.
  EXPECT_DOUBLE_EQ(ChartLayout.halfArcsecPerPixel, 180.0 / 600 * 7200);
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.sectionDefined = 0;
  // No flag is raised here, yet the scale follows the new chart kind, so the scale is computed on
  // every pass.
  RunObjectPass();
  EXPECT_DOUBLE_EQ(ChartLayout.halfArcsecPerPixel, 648000.0 / 290);
}

}  // namespace
}  // namespace noctar
