// Constellation figures and label placement: label states, split figures on a chart that runs
// round the sky, broken figure lines, dotted lines on the background. Where each constellation
// stands is tested in every frame with the catalogue builder's boundaries.
#include "skyatlas/window/chart/constellation_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "skyatlas/window/shell/chart_window.h"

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

}  // namespace
}  // namespace noctar
