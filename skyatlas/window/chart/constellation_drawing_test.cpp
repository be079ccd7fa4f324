// Constellation figures and label placement: label positions, states, split figures on a chart
// that runs round the sky, broken figure lines, dotted lines on the background; on the
// generated atlas, every constellation's position in the middle of its stars in every equinox.
#include "skyatlas/window/chart/constellation_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"
#ifdef NOCTAR_HAVE_ERFA
#include <erfa.h>
#include <erfam.h>
#endif

namespace noctar {
namespace {

constexpr uint32_t kMagenta = 0xFF00FF;
using Pixels = std::set<std::pair<int, int>>;

class ConstellationTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    bitmap = desktop::Bitmap::create(200, 100);
    surface = desktop::Surface::onBitmap(bitmap);
    ChartDeviceContext = &surface;
    ChartLayout = ChartLayoutRecord{};
    ChartLayout.right = 199;
    ChartLayout.bottom = 99;
    ChartLayout.width = 200;
    ChartLayout.height = 100;
    ChartLayout.centreX = 100;
    ChartLayout.centreY = 50;
    CurrentChart.chartKind = 1;
    CurrentChart.sectionDefined = 1;
    CurrentChart.raLeft = 23.0 + 0.59 / 0.6;  // the whole-sky overview
    CurrentChart.raRight = 0;
    CurrentMiscSettings.useIdentification = 0;
    CurrentMiscSettings.progressCursor = 0;
    CurrentMiscSettings.erase = 1;
    CurrentDisplayOptions.starStyle = 1;
    CurrentDisplayOptions.showZStars = 0;
    DrawingObjects.figureColour = {desktop::PenStyle::Solid, 0, kMagenta};
    DrawingObjects.figureBlack = {desktop::PenStyle::Solid, 0, 0};
    BackgroundColour = 0;
    ASSERT_TRUE(StarTable.Allocate(20, 1));
    ASSERT_TRUE(ZStarTable.Allocate(20));
    ASSERT_TRUE(ConstellationTable.Allocate(ConstellationCount));
    ConstellationTable.count = ConstellationCount;
    ConstellationTable.figuresValid = 1;
    for (int i = 0; i < ConstellationCount; ++i) figure(i, {});
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    StarTable.Free();
    ZStarTable.Free();
    ConstellationTable.Free();
    DrawingObjects.figureColour = {};
    DrawingObjects.figureBlack = {};
    ResetGlobalState();
  }
  // A star on the chart at (x, y), or off it when x is NoValueMark.
  int star(int x, int y, int constellation = 0, double ra = 0, double dec = 0) {
    const int i = StarTable.count++;
    StarRecord& s = StarTable[static_cast<size_t>(i)];
    s.screenX = x;
    s.screenY = y;
    s.flags = x == NoValueMark ? 0 : star_flags::InsideChart;
    s.constellation = static_cast<int16_t>(constellation);
    s.currentRa = ra;
    s.currentDec = dec;
    s.zstarLink = -1;
    return i;
  }
  ConstellationRecord& figure(int c, std::vector<uint32_t> entries) {
    ConstellationRecord& r = ConstellationTable[static_cast<size_t>(c)];
    r.flags = constellation_flags::FigureDefined | constellation_flags::FigureShown;
    for (int k = 0; k < FigureLength; ++k)
      r.figure[k] =
          k < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(k)] : FigureEndMark;
    return r;
  }
  Pixels lit() const {
    Pixels out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        if (bitmap.pixel(x, y) != 0) out.insert({x, y});
    return out;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(ConstellationTest, LabelPositionAcrossZeroHours) {
  struct Case {
    std::vector<double> ras;  // in table order
    double labelRa;
  };
  const Case cases[] = {
      {{23.5, 0.5}, 0.0},  // straddling 0 h: 0 h, not 12 h
      {{0.5, 23.5}, 0.0},
      {{22.0, 1.0}, 23.5},
      {{10.0, 12.0}, 11.0},
      {{1.0, 5.0}, 3.0},
      {{17.0, 19.0}, 18.0},
      // The first star far from 0 h, the others on both sides of it.
      {{8.0, 23.5, 1.0}, 3.75},
      {{16.0, 23.0, 0.5}, 20.25},
  };
  for (const Case& c : cases) {
    StarTable.count = 0;
    for (size_t k = 0; k < c.ras.size(); ++k) star(10, 10, 5, c.ras[k], k == 0 ? -10 : 30);
    PlaceConstellationLabels();
    const ConstellationRecord& r = ConstellationTable[5];
    EXPECT_NEAR(+r.labelRa, c.labelRa, 1e-9) << c.ras[0] << " " << c.ras[1];
    EXPECT_NEAR(+r.labelDec, 10.0, 1e-9);
  }
  // No member stars: (0 h, 0 degrees).
  EXPECT_EQ(+ConstellationTable[6].labelRa, 0.0);
  EXPECT_EQ(+ConstellationTable[6].labelDec, 0.0);
}

TEST_F(ConstellationTest, LabelPositionFromLinkedAdditionalStars) {
  CurrentMiscSettings.useIdentification = 1;
  CurrentDisplayOptions.showZStars = 1;
  ZStarTable.count = 1;
  ZStarTable[0].currentRa = 6.0f;
  ZStarTable[0].currentDec = 20.0f;
  star(10, 10, 3, 1.0, 1.0);  // no linked star: skipped
  const int linked = star(20, 20, 3, 2.0, 2.0);
  StarTable[static_cast<size_t>(linked)].zstarLink = 0;
  PlaceConstellationLabels();
  EXPECT_NEAR(+ConstellationTable[3].labelRa, 6.0, 1e-6);
  EXPECT_NEAR(+ConstellationTable[3].labelDec, 20.0, 1e-6);
}

TEST_F(ConstellationTest, LabelStates) {
  const int on1 = star(40, 20), on2 = star(60, 40), off = star(NoValueMark, 0);
  figure(0, {static_cast<uint32_t>(on1), static_cast<uint32_t>(on2)});
  figure(1, {static_cast<uint32_t>(on1), static_cast<uint32_t>(off)});
  figure(2, {static_cast<uint32_t>(off)});
  figure(3, {});
  figure(4, {static_cast<uint32_t>(on1)}).flags = 0;  // not defined
  figure(5, {static_cast<uint32_t>(on1), FigureNewStroke | static_cast<uint32_t>(on2), 999});
  PlaceConstellationLabels();
  struct Case {
    int index;
    int16_t state;
    bool starOnChart;
    int32_t leftX, leftY;
  };
  const Case cases[] = {
      {0, 5, true, 50, 30},          {1, 4, true, 40, 20}, {2, 3, false, NoValueMark, 0},
      {3, 2, false, NoValueMark, 0}, {5, 4, true, 50, 30},  // an index past the stars is off
  };
  for (const Case& c : cases) {
    const ConstellationRecord& r = ConstellationTable[static_cast<size_t>(c.index)];
    EXPECT_EQ(+r.labelState, c.state) << c.index;
    EXPECT_EQ((r.flags & constellation_flags::StarOnChart) != 0, c.starOnChart) << c.index;
    EXPECT_EQ(+r.labelPoint[0], c.leftX) << c.index;
    if (c.leftX != NoValueMark) {
      EXPECT_EQ(+r.labelPoint[2], c.leftY) << c.index;
    }
    EXPECT_EQ(+r.labelPoint[1], NoValueMark) << c.index;
  }
  EXPECT_EQ(+ConstellationTable[4].labelState, 1);
  // The rectangle of an unsplit figure is its stars' extent; the right one stays empty.
  const ConstellationRecord& r = ConstellationTable[0];
  EXPECT_EQ(+r.labelRect[0], 40);
  EXPECT_EQ(+r.labelRect[1], 60);
  EXPECT_EQ(+r.labelRect[4], 20);
  EXPECT_EQ(+r.labelRect[5], 40);
  EXPECT_EQ(+r.labelRect[2], 30000);
  EXPECT_EQ(+r.labelRect[3], -30000);
}

TEST_F(ConstellationTest, SplitAcrossTheChartEdge) {
  const int a = star(10, 30), b = star(20, 50), c = star(190, 40);
  figure(7, {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
  PlaceConstellationLabels();
  const ConstellationRecord& r = ConstellationTable[7];
  EXPECT_EQ(+r.labelState, 5);
  EXPECT_EQ(+r.labelPoint[0], 15);
  EXPECT_EQ(+r.labelPoint[2], 40);
  EXPECT_EQ(+r.labelPoint[1], 190);
  EXPECT_EQ(+r.labelPoint[3], 40);
  // Left rectangle to the left edge, right rectangle to the right edge, common height.
  const int32_t expected[8] = {0, 20, 190, 199, 30, 50, 30, 50};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(+r.labelRect[k], expected[k]) << k;

  // A section narrower than 12 hours never splits.
  CurrentChart.raLeft = 8;
  CurrentChart.raRight = 2;
  PlaceConstellationLabels();
  EXPECT_EQ(+ConstellationTable[7].labelPoint[1], NoValueMark);
  EXPECT_EQ(+ConstellationTable[7].labelPoint[0], (10 + 20 + 190) / 3);
}

// On the whole-sky overview a figure line across the chart edge runs off both edges.
TEST_F(ConstellationTest, SplitFigureLineRunsOffBothEdges) {
  const int a = star(10, 50), b = star(190, 50);
  figure(0, {static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
  PlaceConstellationLabels();
  DrawConstellationFigures();
  const Pixels p = lit();
  EXPECT_FALSE(p.count({100, 50}));  // nothing across the middle
  EXPECT_TRUE(p.count({10, 50}));
  EXPECT_TRUE(p.count({0, 50}));    // towards 190 - 199 = -9 off the left edge
  EXPECT_TRUE(p.count({199, 50}));  // from 10 + 199 = 209 off the right edge
  EXPECT_TRUE(p.count({191, 50}));
  EXPECT_TRUE(ConstellationTable[0].flags & constellation_flags::FigureDrawn);
  // The same stars on a gnomonic chart: one line across.
  bitmap = desktop::Bitmap::create(200, 100);
  surface = desktop::Surface::onBitmap(bitmap);
  CurrentChart.chartKind = 7;
  DrawConstellationFigures();
  EXPECT_TRUE(lit().count({100, 50}));
}

// A gnomonic chart keeps the section limits of the chart before it (here the whole-sky
// overview's); it never runs round the sky, so its figures are neither split nor wrapped.
TEST_F(ConstellationTest, GnomonicChartsNeverSplit) {
  const int a = star(10, 50), b = star(190, 50);
  figure(0, {static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
  for (int kind : {7, 8}) {
    SCOPED_TRACE(kind);
    bitmap = desktop::Bitmap::create(200, 100);
    surface = desktop::Surface::onBitmap(bitmap);
    CurrentChart.chartKind = static_cast<uint16_t>(kind);
    PlaceConstellationLabels();
    EXPECT_EQ(+ConstellationTable[0].labelPoint[1], NoValueMark);
    EXPECT_EQ(+ConstellationTable[0].labelPoint[0], 100);
    DrawConstellationFigures();
    EXPECT_TRUE(lit().count({100, 50}));  // one line across the chart
    EXPECT_FALSE(lit().count({0, 50}));
  }
}

TEST_F(ConstellationTest, LinesOnlyBetweenConsecutiveStarsOnTheChart) {
  const int off = star(NoValueMark, 0), a = star(20, 20), b = star(60, 20), c = star(60, 60),
            d = star(100, 60), e = star(100, 90);
  figure(0, {static_cast<uint32_t>(off), static_cast<uint32_t>(a), static_cast<uint32_t>(b),
             static_cast<uint32_t>(off), static_cast<uint32_t>(c), static_cast<uint32_t>(d),
             FigureNewStroke | static_cast<uint32_t>(e)});
  PlaceConstellationLabels();
  DrawConstellationFigures();
  const Pixels p = lit();
  EXPECT_TRUE(p.count({20, 20}));  // starts at the first star on the chart
  EXPECT_TRUE(p.count({40, 20}));
  EXPECT_FALSE(p.count({60, 40}));  // broken by the star off the chart
  EXPECT_TRUE(p.count({80, 60}));
  EXPECT_FALSE(p.count({100, 75}));  // a new stroke
  for (auto [x, y] : p) EXPECT_TRUE(y == 20 || y == 60) << x << "," << y;
}

TEST_F(ConstellationTest, LinkedAdditionalStarsAndMissingLinksBreakTheFigure) {
  CurrentMiscSettings.useIdentification = 1;
  CurrentDisplayOptions.showZStars = 1;
  const int a = star(0, 0), b = star(0, 0), c = star(0, 0);
  ZStarTable.count = 2;
  for (int i = 0; i < 2; ++i) {
    ZStarTable[static_cast<size_t>(i)].flags = zstar_flags::InsideChart;
    ZStarTable[static_cast<size_t>(i)].screenY = 30;
  }
  ZStarTable[0].screenX = 20;
  ZStarTable[1].screenX = 80;
  StarTable[static_cast<size_t>(a)].zstarLink = 0;
  StarTable[static_cast<size_t>(c)].zstarLink = 1;  // b has no linked additional star
  figure(0, {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
  PlaceConstellationLabels();
  EXPECT_EQ(+ConstellationTable[0].labelState, 4);
  DrawConstellationFigures();
  EXPECT_FALSE(lit().count({50, 30}));
  // Linked all through: one line at the additional stars' pixels.
  StarTable[static_cast<size_t>(b)].zstarLink = 1;
  figure(0, {static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
  PlaceConstellationLabels();
  DrawConstellationFigures();
  EXPECT_TRUE(lit().count({50, 30}));
}

TEST_F(ConstellationTest, DottedLinesFillTheGapsWithTheBackgroundWhenEraseIsOff) {
  DrawingObjects.figureColour = {desktop::PenStyle::Dot, 0, kMagenta};
  const int a = star(10, 50), b = star(110, 50);
  figure(0, {static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
  PlaceConstellationLabels();
  const uint32_t sky = 0x400000;
  surface.fillRect({0, 0, 200, 100}, desktop::Brush::solid(0x00FF00));
  BackgroundColour = sky;
  CurrentMiscSettings.erase = 0;
  DrawConstellationFigures();
  int dots = 0, gaps = 0;
  for (int x = 10; x < 110; ++x) {
    const uint32_t c = bitmap.pixel(x, 50);
    if (c == kMagenta) ++dots;
    if (c == sky) ++gaps;
  }
  EXPECT_GT(dots, 20);
  EXPECT_EQ(dots + gaps, 100);
  // Erase on: the gaps keep what was there.
  surface.fillRect({0, 0, 200, 100}, desktop::Brush::solid(0x00FF00));
  CurrentMiscSettings.erase = 1;
  DrawConstellationFigures();
  gaps = 0;
  for (int x = 10; x < 110; ++x)
    if (bitmap.pixel(x, 50) == 0x00FF00) ++gaps;
  EXPECT_GT(gaps, 20);
}

TEST_F(ConstellationTest, FigureResultAndWhatIsNotDrawn) {
  const int a = star(10, 10), b = star(50, 10);
  figure(0, {static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
  PlaceConstellationLabels();
  surface.selectPen(DrawingObjects.figureColour);
  EXPECT_EQ(DrawConstellationFigure(-1), 1);
  EXPECT_EQ(DrawConstellationFigure(ConstellationCount), 1);
  ConstellationTable[0].flags &= ~constellation_flags::FigureShown;
  EXPECT_EQ(DrawConstellationFigure(0), 3);
  EXPECT_TRUE(lit().empty());
  ConstellationTable[0].flags |= constellation_flags::FigureShown;
  ConstellationTable.figuresValid = 0;
  EXPECT_EQ(DrawConstellationFigure(0), 1);
  EXPECT_TRUE(lit().empty());
  ConstellationTable.figuresValid = 1;
  EXPECT_EQ(DrawConstellationFigure(0), 5);
  EXPECT_FALSE(lit().empty());
  EXPECT_EQ(DrawConstellationFigure(1), 2);  // empty figure: state 2, nothing drawn
}

TEST_F(ConstellationTest, BlackFiguresInStyleFour) {
  CurrentDisplayOptions.starStyle = 4;
  surface.fillRect({0, 0, 200, 100}, desktop::Brush::solid(0xFFFFFF));
  const int a = star(10, 10), b = star(50, 10);
  figure(0, {static_cast<uint32_t>(a), static_cast<uint32_t>(b)});
  PlaceConstellationLabels();
  DrawConstellationFigures();
  EXPECT_EQ(bitmap.pixel(30, 10), 0u);
}

#ifdef NOCTAR_HAVE_ERFA
// The generated atlas: the position of every constellation, which its window shows, is the
// middle of its stars' extent in the chart's equinox and system, their positions of 2000 taken
// there by ERFA. The middle in right ascension (or longitude) is that of the shortest arc
// holding all of them, so that a constellation over 0 h has its middle near 0 h.
class ConstellationsOnTheAtlas : public testing::Test {
 protected:
  void SetUp() override {
    if (testsupport::GeneratedDataFolder().empty()) GTEST_SKIP() << "no generated catalogue data";
    SetModelHost(&host);
    ASSERT_TRUE(atlas.Load());
    CurrentChart.viewKind = ViewSky;
    CurrentMiscSettings.progressCursor = 0;
  }
  void TearDown() override {
    atlas.Free();
    SetModelHost(nullptr);
    ResetGlobalState();
  }

  using Position = std::pair<double, double>;  // hours, degrees
  // A position of 2000 in the equinox of a day number, or in galactic coordinates.
  static Position Taken(Position p, int32_t equinox, bool galactic) {
    double a = p.first * 15 * ERFA_DD2R, d = p.second * ERFA_DD2R;
    if (galactic) {
      eraIcrs2g(a, d, &a, &d);
    } else {
      double m[3][3], v[3], w[3];
      eraPmat76(equinox, 0.0, m);
      eraS2c(a, d, v);
      eraRxp(m, v, w);
      eraC2s(w, &a, &d);
    }
    return {eraAnp(a) * ERFA_DR2D / 15, d * ERFA_DR2D};
  }
  static Position MiddleOf(const std::vector<Position>& stars) {
    std::vector<double> ras;
    double low = 90, high = -90;
    for (auto [ra, dec] : stars) {
      ras.push_back(ra);
      low = std::min(low, dec);
      high = std::max(high, dec);
    }
    std::sort(ras.begin(), ras.end());
    // The widest gap between neighbours, the one over 0 h included, lies outside the arc.
    std::size_t after = 0;
    double gap = ras.front() + 24 - ras.back();
    for (std::size_t k = 1; k < ras.size(); ++k)
      if (ras[k] - ras[k - 1] > gap) gap = ras[k] - ras[k - 1], after = k;
    return {std::fmod(ras[after] + (24 - gap) / 2, 24.0), (low + high) / 2};
  }
  // Each constellation's stars of 2000: main stars, or with links the additional stars that
  // stand for them.
  static std::vector<std::vector<Position>> MemberStars(bool zstars) {
    std::vector<std::vector<Position>> out(ConstellationCount);
    for (int32_t i = 0; i < StarTable.count; ++i) {
      const StarRecord& s = StarTable[static_cast<size_t>(i)];
      if (s.constellation < 0) continue;
      if (!zstars) {
        out[static_cast<size_t>(s.constellation)].push_back({s.catalogueRa, s.catalogueDec});
      } else if (s.zstarLink >= 0) {
        const ZStarRecord& z = ZStarTable[static_cast<size_t>(s.zstarLink)];
        out[static_cast<size_t>(s.constellation)].push_back({z.catalogueRa, z.catalogueDec});
      }
    }
    return out;
  }

  testsupport::RecordingHost host;
  testsupport::GeneratedAtlas atlas;
};

TEST_F(ConstellationsOnTheAtlas, EachStandsInTheMiddleOfItsStarsInEveryEquinox) {
  double jd0 = 0, jd1 = 0;
  eraCal2jd(2500, 6, 1, &jd0, &jd1);
  const int32_t year2500 = static_cast<int32_t>(jd0 + jd1);
  struct Case {
    const char* what;
    bool precession, toDate, zstars, galactic;
    int32_t day;  // the chart's equinox (or date) as a day number
  };
  const Case cases[] = {
      {"precession off", false, false, false, false, 2451545},
      {"equinox 1950", true, false, false, false, 2433282},
      {"equinox 2050", true, false, false, false, 2469808},
      {"the date's equinox, 2500", true, true, false, false, year2500},
      {"additional stars for the main ones", false, false, true, false, 2451545},
      {"galactic coordinates", true, false, false, true, 2469808},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentChart.coordinateSystem = c.galactic ? CoordGalactic : CoordEquatorial;
    CurrentTime.precessionOn = c.precession;
    CurrentTime.precessToDate = c.toDate;
    CurrentTime.equinoxJulianDay = c.day;
    CurrentTime.julianDay = c.day;
    CurrentMiscSettings.useIdentification = c.zstars;
    CurrentDisplayOptions.showZStars = c.zstars;
    ResetCurrentCoordinates();
    MarkCataloguesNotPrecessed();
    PrecessCatalogues();
    PlaceConstellationLabels();
    const auto members = MemberStars(c.zstars);
    for (int32_t i = 0; i < ConstellationCount; ++i) {
      const std::string name = FieldText(ConstellationTable[static_cast<size_t>(i)].abbreviation);
      std::vector<Position> stars;
      for (const Position& p : members[static_cast<size_t>(i)])
        stars.push_back(Taken(p, c.day, c.galactic));
      ASSERT_FALSE(stars.empty()) << name;
      const Position want = MiddleOf(stars);
      double ra = 0, dec = 0;
      GetObjectPosition(kConstellation, i, ra, dec);
      EXPECT_NEAR(dec, want.second, 1.0 / 60) << name;
      // The stars of Ursa Minor and Octans stand all round the celestial poles, those of Coma
      // Berenices and Sculptor round the galactic ones: no longitude is their middle.
      const bool round =
          c.galactic ? name == "Com" || name == "Scl" : name == "UMi" || name == "Oct";
      if (round) continue;
      const double apart = std::fabs(std::remainder(ra - want.first, 24.0));
      EXPECT_LT(apart, 0.1 / 60) << name << ": " << ra << " h, the middle " << want.first << " h";
    }
  }
}

// What an observer finds by the constellation search: Cygnus at 20h3xm, Andromeda, Pisces and
// Cetus near 1 h, on either side of 0 h for their stars.
TEST_F(ConstellationsOnTheAtlas, KnownConstellationsInTheEquinoxOf2000) {
  CurrentTime.precessionOn = 0;
  PrecessCatalogues();
  PlaceConstellationLabels();
  struct Known {
    const char* abbreviation;
    double lowRa, highRa, lowDec, highDec;
  };
  const Known known[] = {
      {"Cyg", 20.5, 20 + 40.0 / 60, 40, 46}, {"And", 0.5, 1.0, 34, 40},
      {"Psc", 0.25, 0.75, 10, 16},           {"Cet", 1.5, 2.0, -10, -4},
      {"Peg", 22.5, 23.0, 17, 23},           {"Gem", 6.9, 7.2, 20, 26},
      {"Her", 17.2, 17.6, 24, 30},
  };
  for (const Known& k : known) {
    bool seen = false;
    for (int32_t i = 0; i < ConstellationCount; ++i) {
      if (FieldText(ConstellationTable[static_cast<size_t>(i)].abbreviation) != k.abbreviation)
        continue;
      seen = true;
      double ra = 0, dec = 0;
      GetObjectPosition(kConstellation, i, ra, dec);
      EXPECT_TRUE(ra >= k.lowRa && ra < k.highRa) << k.abbreviation << " " << ra << " h";
      EXPECT_TRUE(dec >= k.lowDec && dec < k.highDec) << k.abbreviation << " " << dec;
    }
    EXPECT_TRUE(seen) << k.abbreviation;
  }
}
#endif

}  // namespace
}  // namespace noctar
