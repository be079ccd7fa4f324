#include "skyatlas/model/catalogue_upkeep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"

namespace noctar {
namespace {

using testsupport::RecordingHost;

class Upkeep : public ::testing::Test {
 protected:
  void Sky(int32_t stars, int32_t zstars) {
    testsupport::SkyCapacities c;
    c.stars = stars;
    c.zstars = zstars;
    c.deepSky = 1;
    testsupport::SetUpSky(2451545, 0.0, c);
    StarTable.count = stars;
    ZStarTable.count = zstars;
  }
  static void Star(int32_t i, float ra, float dec, int16_t mag, int32_t link = -1) {
    StarTable[i].catalogueRa = ra;
    StarTable[i].catalogueDec = dec;
    StarTable[i].magnitude = mag;
    StarTable[i].zstarLink = link;
  }
  static void ZStar(int32_t i, float ra, float dec, int16_t mag, int32_t link = -1) {
    ZStarTable[i].catalogueRa = ra;
    ZStarTable[i].catalogueDec = dec;
    ZStarTable[i].magnitude = mag;
    ZStarTable[i].starLink = link;
  }
};

TEST_F(Upkeep, SortKeepsLinksMutual) {
  Sky(2, 4);
  ZStar(0, 3.0f, 0, 0);
  ZStar(1, 1.0f, 0, 0, 0);
  ZStar(2, 2.0f, 0, 0);
  ZStar(3, 0.5f, 0, 0, 1);
  Star(0, 1.0f, 0, 0, 1);
  Star(1, 0.5f, 0, 0, 3);
  RecordingHost host;
  SortZStars();
  for (int i = 1; i < 4; ++i) EXPECT_LE(+ZStarTable[i - 1].catalogueRa, +ZStarTable[i].catalogueRa);
  EXPECT_EQ(+StarTable[0].zstarLink, 1);  // the star at 1.0 h is now second
  EXPECT_EQ(+ZStarTable[1].starLink, 0);
  EXPECT_EQ(+StarTable[1].zstarLink, 0);
  EXPECT_EQ(+ZStarTable[0].starLink, 1);
  EXPECT_EQ(host.cursorLog.front(), "set CursorWartenSortieren");
  host.Clear();
  SortZStars();  // already sorted: nothing, no cursor
  EXPECT_TRUE(host.cursorLog.empty());
}

TEST_F(Upkeep, CrossIdentification) {
  Sky(4, 5);
  ZStar(0, 0.024f, 10.0f, 5000);  // found through the wrap for the star at 0.02 h
  ZStar(1, 5.0f, 20.0f, 3000);
  ZStar(2, 5.0f, 20.0f, 3000);  // same score as the first: the first scanned wins
  ZStar(3, 10.0f, 0.0f, 4000);
  ZStar(4, 23.998f, -5.0f, 6000);  // matched across 0h by the star at 0.0 h
  Star(0, 0.02f, 10.0f, 5000);
  Star(1, 5.0f, 20.0f, 3000);
  Star(2, 10.0f, 0.1f, 4000);  // score exactly 0.2: no link
  Star(3, 0.0f, -5.0f, 6000);
  RecordingHost host;
  CrossIdentifyStars(true);
  EXPECT_EQ(+StarTable[0].zstarLink, 0);
  EXPECT_EQ(+StarTable[1].zstarLink, 1);
  EXPECT_EQ(+StarTable[2].zstarLink, -1);
  EXPECT_NE(StarTable[2].flags & star_flags::Label, 0u);
  EXPECT_EQ(+StarTable[3].zstarLink, 4);
  EXPECT_EQ(+ZStarTable[4].starLink, 3);
  EXPECT_EQ(+ZStarTable[2].starLink, -1);
  EXPECT_EQ(host.cursorLog.front(), "set CursorWartenIdent");

  // Switched off by the installation file: links cleared, nothing matched.
  InstallValues.identification = 0;
  CrossIdentifyStars(true);
  EXPECT_EQ(+StarTable[0].zstarLink, -1);
  EXPECT_EQ(+ZStarTable[0].starLink, -1);
}

TEST_F(Upkeep, TwoStarsWinningOneAdditionalStarLeaveNoOneSidedLink) {
  Sky(2, 1);  // a single additional star
  ZStar(0, 6.0f, 0.0f, 1000);
  Star(0, 6.0f, 0.0f, 1000);
  Star(1, 6.0f, 0.01f, 1000);
  CrossIdentifyStars(true);
  EXPECT_EQ(+StarTable[1].zstarLink, 0);
  EXPECT_EQ(+ZStarTable[0].starLink, 1);
  EXPECT_EQ(+StarTable[0].zstarLink, -1);
  EXPECT_NE(StarTable[0].flags & star_flags::Label, 0u);
}

TEST_F(Upkeep, BadLinksTriggerTheIdentification) {
  Sky(2, 3);
  ZStar(0, 1.0f, 0, 0);
  ZStar(1, 2.0f, 0, 0);
  ZStar(2, 3.0f, 0, 0);
  Star(0, 1.0f, 0, 0, 99999);
  Star(1, 7.0f, 0, 0, -1);
  CheckStarLinks();
  EXPECT_EQ(+StarTable[0].zstarLink, 0);
  EXPECT_EQ(+ZStarTable[0].starLink, 0);
  EXPECT_NE(StarTable[1].flags & star_flags::Label, 0u);  // no partner: labelled

  // A one-sided link is repaired as well.
  StarTable[1].flags = 0;
  ZStarTable[2].starLink = 1;
  CheckStarLinks();
  EXPECT_EQ(+ZStarTable[2].starLink, -1);
}

TEST_F(Upkeep, ConstellationFigures) {
  Sky(10, 0);
  ConstellationTable.figuresValid = 1;
  for (auto& c : ConstellationTable.records) c.figure[0] = FigureEndMark;
  for (int k = 0; k < FigureLength; ++k) ConstellationTable[5].figure[k] = 9 | FigureNewStroke;
  CheckConstellationFigures();  // 50 entries without an end value: fine
  EXPECT_EQ(ConstellationTable.figuresValid, 1);
  ConstellationTable[7].figure[0] = 3;
  ConstellationTable[7].figure[1] = FigureEndMark;
  ConstellationTable[7].figure[2] = 4000;  // after the end: not looked at
  CheckConstellationFigures();
  EXPECT_EQ(ConstellationTable.figuresValid, 1);
  ConstellationTable[7].figure[1] = 10 | FigureNewStroke;  // the star count itself: missing
  CheckConstellationFigures();
  EXPECT_EQ(ConstellationTable.figuresValid, 0);
}

TEST_F(Upkeep, PrecessionFollowsTheTolerance) {
  Sky(1, 1);
  Star(0, 6.0f, 20.0f, 0);
  ZStar(0, 6.0f, 20.0f, 0);
  DeepSkyTable.count = 1;
  DeepSkyTable[0].catalogueRa = 6.0f;
  DeepSkyTable[0].catalogueDec = 20.0f;
  ResetCurrentCoordinates();
  CurrentTime.precessionOn = 1;
  CurrentTime.precessToDate = 1;
  CurrentTime.julianDay = 2451544 + 50;  // 50 days from the catalogue equinox
  RecordingHost host;
  PrecessCatalogues();
  EXPECT_EQ(+StarTable[0].currentRa, 6.0);  // within the tolerance: catalogue values
  CurrentTime.julianDay = 2451544 + 100;    // a step of 50 days: untouched
  PrecessCatalogues();
  EXPECT_EQ(+StarTable[0].currentRa, 6.0);
  CurrentTime.julianDay = 2451544 + 150;  // 100 days from the last target: precessed
  PrecessCatalogues();
  const double ra150 = StarTable[0].currentRa;
  EXPECT_GT(ra150, 6.0);
  EXPECT_NEAR(+DeepSkyTable[0].currentRa, ra150, 1e-12);
  EXPECT_NEAR(+ZStarTable[0].currentRa, ra150, 1e-6);
  EXPECT_EQ(host.cursorLog.back(), "restore");
  host.Clear();
  CurrentTime.julianDay = 2451544 + 200;  // 50 days on: untouched, no cursor
  PrecessCatalogues();
  EXPECT_EQ(+StarTable[0].currentRa, ra150);
  EXPECT_TRUE(host.cursorLog.empty());
  // Not the sky view: nothing.
  CurrentChart.viewKind = ViewSolarSystem;
  CurrentTime.julianDay = 2451544 + 5000;
  PrecessCatalogues();
  EXPECT_EQ(+StarTable[0].currentRa, ra150);
}

TEST_F(Upkeep, EclipticStaysEclipticNearTheCatalogueEquinox) {
  Sky(1, 0);
  Star(0, 6.0f, 0.0f, 0);
  CurrentTime.precessionOn = 1;
  CurrentTime.precessToDate = 1;
  CurrentTime.julianDay = 2451544 + 3000;
  CurrentChart.coordinateSystem = CoordEcliptic;
  PrecessCatalogues();
  CurrentTime.julianDay = 2451544 + 10;  // back within the tolerance of the catalogue equinox
  PrecessCatalogues();
  EXPECT_NEAR(+StarTable[0].currentDec, -CurrentTime.obliquity, 1e-9);  // still ecliptic
}

// A constellation's label point stands where a star at the same catalogue place stands, in
// every equinox and system.
TEST_F(Upkeep, ConstellationLabelPointsGoWithTheStars) {
  Sky(2, 0);
  Star(0, 23.95f, 62.0f, 0);
  Star(1, 5.5f, -70.0f, 0);
  ConstellationTable.catalogueLabelRa[7] = StarTable[0].catalogueRa;
  ConstellationTable.catalogueLabelDec[7] = StarTable[0].catalogueDec;
  ConstellationTable.catalogueLabelRa[87] = StarTable[1].catalogueRa;
  ConstellationTable.catalogueLabelDec[87] = StarTable[1].catalogueDec;
  struct Case {
    uint16_t system, precession;
    int32_t day;
  };
  const Case cases[] = {{CoordEquatorial, 0, 2451545}, {CoordEquatorial, 1, 2451545 + 30000},
                        {CoordEcliptic, 0, 2451545},   {CoordEcliptic, 1, 2451545 - 20000},
                        {CoordGalactic, 0, 2451545},   {CoordGalactic, 1, 2451545 + 9000}};
  for (const Case& c : cases) {
    CurrentChart.coordinateSystem = c.system;
    CurrentTime.precessionOn = c.precession;
    CurrentTime.precessToDate = 1;
    CurrentTime.julianDay = c.day;
    MarkCataloguesNotPrecessed();
    PrecessCatalogues();
    for (auto [constellation, star] : {std::pair{7, 0}, std::pair{87, 1}}) {
      const ConstellationRecord& r = ConstellationTable[static_cast<size_t>(constellation)];
      EXPECT_NEAR(+r.labelRa, +StarTable[star].currentRa, 1e-9) << c.system << " " << c.day;
      EXPECT_NEAR(+r.labelDec, +StarTable[star].currentDec, 1e-9) << c.system << " " << c.day;
    }
  }
}

TEST_F(Upkeep, BodyFlags) {
  Sky(0, 0);
  BodyTable[5].flags |= body_flags::HelioDone | body_flags::GeoDone | body_flags::ApparentDone |
                        body_flags::HorizontalDone | body_flags::Label;
  InvalidateBodyComputations(5);
  EXPECT_EQ(+BodyTable[5].flags & 0x7800u, 0u);
  EXPECT_NE(BodyTable[5].flags & body_flags::Label, 0u);
  InvalidateBodyComputations(-1);  // ignored
  InvalidateBodyComputations(1000);

  BodyTable[5].flags |= body_flags::ShowMoons;
  SyncBodyAndMoonFlags();
  EXPECT_EQ(CurrentDisplayOptions.anyBodyShown, 1);
  EXPECT_NE(JupiterMoons[0].flags & moon_flags::Shown, 0u);
  BodyTable[5].flags &= ~body_flags::Shown;
  SyncBodyAndMoonFlags();
  EXPECT_EQ(BodyTable[5].flags & body_flags::ShowMoons, 0u);
  EXPECT_EQ(JupiterMoons[3].flags & moon_flags::Shown, 0u);
  for (int i = 0; i < BodyTable.count; ++i) BodyTable[i].flags &= ~body_flags::Shown;
  SyncBodyAndMoonFlags();
  EXPECT_EQ(CurrentDisplayOptions.anyBodyShown, 0);
}

}  // namespace
}  // namespace noctar

namespace noctar {
namespace {

// A settings file that brings the ecliptic system with precession off, applied at start-up or
// later: the catalogues end in ecliptic coordinates, converted exactly once.
TEST(CatalogueSystem, SettingsWithPrecessionOffStillConvert) {
  testsupport::SkyCapacities c;
  c.stars = 1;
  testsupport::SetUpSky(2451545, 0.0, c);
  StarTable.count = 1;
  StarTable[0].catalogueRa = 6.0f;
  ResetCurrentCoordinates();
  CurrentChart.coordinateSystem = CoordEcliptic;  // the file's block, read as it is
  MarkCataloguesNotPrecessed();
  PrecessCatalogues();  // precession off
  EXPECT_NEAR(+StarTable[0].currentDec, -CurrentTime.obliquity, 1e-9);
  PrecessCatalogues();
  ResetCurrentCoordinates();
  SwitchCoordinateSystem(CoordEquatorial, CoordEcliptic);  // the start-up's switch
  EXPECT_NEAR(+StarTable[0].currentDec, -CurrentTime.obliquity, 1e-9);
  EXPECT_NEAR(+StarTable[0].currentRa, 6.0, 1e-9);
}

}  // namespace
}  // namespace noctar

namespace noctar {
namespace {

// Precession and conversion in one rotation give what the two steps give one after the other.
TEST(CatalogueSystem, OneRotationEqualsPrecessionThenConversion) {
  testsupport::SkyCapacities c;
  c.stars = 200;
  testsupport::SetUpSky(2451545, 0.0, c);
  StarTable.count = c.stars;
  for (int i = 0; i < c.stars; ++i) {
    StarTable[i].catalogueRa = static_cast<float>(24.0 * i / c.stars);
    StarTable[i].catalogueDec = static_cast<float>(89.0 * std::sin(i * 0.7));
  }
  const int32_t target = 2451545 + 30000;
  for (uint16_t system : {uint16_t{CoordEcliptic}, uint16_t{CoordGalactic}}) {
    SetCatalogueCoordinates(system, target);
    const Precession p(InstallValues.starEquinox, target);
    for (int i = 0; i < c.stars; ++i) {
      double ra = StarTable[i].catalogueRa, dec = StarTable[i].catalogueDec;
      p.Apply(ra, dec);
      double l, b;
      EquatorialToChartSystem(ra, dec, system, target, l, b);
      EXPECT_NEAR(+StarTable[i].currentDec, b, 1e-7) << i;
      double d = std::fabs(StarTable[i].currentRa * 15.0 - l);
      EXPECT_LT(std::fmin(d, 360.0 - d) * std::cos(b * DegToRad), 1e-7) << i;
    }
  }
}

}  // namespace
}  // namespace noctar
