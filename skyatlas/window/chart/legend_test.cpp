// The legend: its box in each corner and when it does not fit, the reserved rectangle, the
// rows of the stars column, the bodies of the planets column by view, and the box's pixels.
#include "skyatlas/window/chart/legend.h"

#include <gtest/gtest.h>

#include <vector>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/chart/body_pictures.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

// This background differs from black, white and the frame grey, so any drawn pixel shows up as
// changed.
constexpr uint32_t kBackground = 0x123456;
constexpr uint32_t kGrey = 0x808080;

TEST(LegendBoxTest, CornersAndCharts) {
  struct Case {
    uint16_t corner;
    ChartRect chart;
    bool fits;
    ChartRect box;
  };
  // Boxes are inset 14 and measure 145 by 260. Corners 0 and 1 land bottom right like any corner
  // other than 7, 8 and 9, and a chart starting at {10, 20} moves the top-left box by the same
  // amount.
  const Case cases[] = {
      {7, {0, 0, 399, 299}, true, {14, 14, 159, 274}},
      {8, {0, 0, 399, 299}, true, {240, 14, 385, 274}},
      {9, {0, 0, 399, 299}, true, {14, 25, 159, 285}},
      {0, {0, 0, 399, 299}, true, {240, 25, 385, 285}},
      {1, {10, 20, 399, 299}, true, {240, 25, 385, 285}},
      {7, {10, 20, 399, 299}, true, {24, 34, 169, 294}},
      // Exactly wide and high enough, then one pixel short each way.
      {7, {0, 0, 159, 274}, true, {14, 14, 159, 274}},
      {7, {0, 0, 158, 274}, false, {}},
      {7, {0, 0, 159, 273}, false, {}},
      {8, {0, 0, 158, 299}, false, {}},
      {9, {0, 0, 399, 273}, false, {}},
      {3, {0, 0, 100, 100}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "corner " << c.corner << " chart right " << c.chart.right
                                    << " bottom " << c.chart.bottom);
    ChartRect box;
    ASSERT_EQ(LegendBox(c.corner, c.chart, box), c.fits);
    if (!c.fits) continue;
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
  }
}

class LegendTest : public testing::Test {
 protected:
  // Layout right 399 and bottom 299 with corner 7 put the box at {14, 14, 159, 274}. fullBottom
  // 319 reaches the bitmap's last row for the clip DrawLegend restores.
  void SetUp() override {
    testsupport::SetUpSky();
    testsupport::MakeDefaultChartFonts();
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
    DrawingObjects.whiteBrush = desktop::stockBrush(desktop::Stock::WhiteBrush);
    DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, kGrey};
    bitmap = desktop::Bitmap::create(400, 320);
    surface = desktop::Surface::onBitmap(bitmap);
    surface.fillRect({0, 0, 400, 320}, desktop::Brush::solid(kBackground));
    ChartDeviceContext = &surface;
    ChartLayout = {};
    ChartLayout.right = 399;
    ChartLayout.bottom = 299;
    ChartLayout.fullBottom = 319;
    CurrentChart.viewKind = ViewSky;
    CurrentChart.legendCorner = 7;
    CurrentDisplayOptions.showZStars = 0;
    LegendReserved = 0;
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    LegendReserved = 0;
    ResetGlobalState();
  }
  // Counts the pixels in the inclusive rectangle that differ from the given colour.
  int changed(int left, int top, int right, int bottom, uint32_t from) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += bitmap.pixel(x, y) != from;
    return n;
  }
  // The symbol (picture set 1) drawn in planet row k, as its slot among the symbols (0 to 10 the
  // bodies, 11 the comet, 12 the minor planet); -1 for an empty row, -2 for anything else. The
  // columns left of the name are compared with each symbol ORed onto the black box.
  int32_t symbolInRow(int32_t k) const {
    static const char* const names[13] = {
        "BitmapSonne",   "BitmapMerkur", "BitmapVenus",      "BitmapErde",   "BitmapMars",
        "BitmapJupiter", "BitmapSaturn", "BitmapUranus",     "BitmapNeptun", "BitmapPluto",
        "BitmapMond",    "BitmapKomet",  "BitmapKleinplanet"};
    // Row k's y is the box top 14 plus 25 plus 20 per row, and the symbol x is the box left 14
    // plus 10. The window starts one column left and seven rows above that point and spans 10 by
    // 16.
    const int32_t left = 24 - 1, top = 14 + 25 + 20 * k - 7;
    // A row with no pixel other than black had nothing drawn in it.
    if (changed(left, top, left + 9, top + 15, 0) == 0) return -1;
    for (int32_t slot = 0; slot < 13; ++slot) {
      const desktop::Bitmap b = BodyPicture(names[slot]);
      bool same = true;
      for (int y = 0; y < 16 && same; ++y)
        for (int x = 0; x < 10 && same; ++x)
          same = bitmap.pixel(left + x, top + y) == b.pixel(x, y);
      if (same) return slot;
    }
    return -2;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(LegendTest, ReserveModeStoresTheBoxAndDrawsNothing) {
  DrawLegend(1);
  EXPECT_EQ(LegendReserved, 1);
  EXPECT_EQ(LegendRect.left, 14);
  EXPECT_EQ(LegendRect.top, 14);
  EXPECT_EQ(LegendRect.right, 159);
  EXPECT_EQ(LegendRect.bottom, 274);
  // In reserve mode every pixel stays at the background.
  EXPECT_EQ(changed(0, 0, 399, 319, kBackground), 0);
}

TEST_F(LegendTest, ABoxThatDoesNotFitReservesAndDrawsNothing) {
  ChartLayout.bottom = 273;  // 274 pixels needed below the top
  // A box that does not fit leaves both earlier reservation states and the marker LegendRect
  // untouched.
  for (uint16_t reservedBefore : {0, 1}) {
    LegendReserved = reservedBefore;
    LegendRect = {1, 2, 3, 4};
    DrawLegend(0);
    EXPECT_EQ(LegendReserved, reservedBefore);
    EXPECT_EQ(LegendRect.right, 3);
  }
  EXPECT_EQ(changed(0, 0, 399, 319, kBackground), 0);
}

TEST_F(LegendTest, BoxIsFramedInclusiveAndFilledByStyle) {
  CurrentDisplayOptions.anyBodyShown = 0;
  CurrentDisplayOptions.showStars = 0;
  struct Case {
    uint16_t style;
    uint32_t frame, fill;
  };
  for (const Case& c :
       {Case{1, kGrey, 0x000000}, Case{4, 0x000000, 0xFFFFFF}, Case{5, 0x000000, 0xFFFFFF}}) {
    SCOPED_TRACE(c.style);
    CurrentDisplayOptions.starStyle = c.style;
    surface.fillRect({0, 0, 400, 320}, desktop::Brush::solid(kBackground));
    DrawLegend(0);
    for (auto [x, y] : {std::pair{14, 14}, {159, 14}, {14, 274}, {159, 274}, {80, 274}})
      EXPECT_EQ(bitmap.pixel(x, y), c.frame) << x << "," << y;
    EXPECT_EQ(changed(15, 15, 158, 273, c.fill), 0);
    EXPECT_EQ(bitmap.pixel(160, 100), kBackground);
    EXPECT_EQ(bitmap.pixel(80, 275), kBackground);
    EXPECT_EQ(bitmap.pixel(13, 100), kBackground);
  }
}

TEST_F(LegendTest, PlanetsColumnBodiesByView) {
  CurrentDisplayOptions.anyBodyShown = 1;
  CurrentDisplayOptions.bodyPictureSet = 1;
  CurrentDisplayOptions.showStars = 0;
  struct Case {
    uint16_t view;
    std::vector<int32_t> bodies;
  };
  // As symbol slots: the comet (12) shows slot 11, the minor planet (13) slot 12.
  const Case cases[] = {
      {ViewSky, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {ViewSolarSystem, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
      {ViewEarth, {}},
  };
  // The sky chart skips slot 3 and the solar-system view skips slot 10, so both keep 12 rows; the
  // Earth view gets no planets column.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    CurrentChart.viewKind = c.view;
    // The bitmap is refilled so that rows from the previous view do not remain.
    surface.fillRect({0, 0, 400, 320}, desktop::Brush::solid(kBackground));
    DrawLegend(0);
    for (size_t k = 0; k < c.bodies.size(); ++k)
      EXPECT_EQ(symbolInRow(int32_t(k)), c.bodies[k]) << "row " << k;
    if (c.bodies.empty()) {
      EXPECT_EQ(symbolInRow(0), -1);
    }
  }
}

TEST_F(LegendTest, PlanetsColumnNeedsAPictureSetAndAShownBody) {
  CurrentDisplayOptions.showStars = 0;
  // A picture set of 0, or no body shown, leaves the first planet row empty.
  for (auto [set, shown] : {std::pair{0, 1}, {2, 0}}) {
    CurrentDisplayOptions.bodyPictureSet = uint16_t(set);
    CurrentDisplayOptions.anyBodyShown = uint16_t(shown);
    surface.fillRect({0, 0, 400, 320}, desktop::Brush::solid(kBackground));
    DrawLegend(0);
    EXPECT_EQ(symbolInRow(0), -1) << set << " " << shown;
  }
}

TEST_F(LegendTest, StarsColumnIsLeftOutInStyleThreeAndOutsideTheSkyChart) {
  CurrentDisplayOptions.anyBodyShown = 0;
  struct Case {
    uint16_t style, view, stars, zstars;
    bool drawn;
  };
  const Case cases[] = {
      {1, ViewSky, 1, 0, true},  {2, ViewSky, 1, 0, true},          {5, ViewSky, 0, 1, true},
      {3, ViewSky, 1, 1, false}, {1, ViewSolarSystem, 1, 0, false}, {1, ViewSky, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.view << " " << c.stars << c.zstars);
    CurrentDisplayOptions.starStyle = c.style;
    CurrentChart.viewKind = c.view;
    CurrentDisplayOptions.showStars = c.stars;
    CurrentDisplayOptions.showZStars = c.zstars;
    // The surface is not refilled between cases. Each DrawLegend fills the box again, white for
    // styles 4 and 5 and black otherwise, which wipes the previous case.
    DrawLegend(0);
    const uint32_t fill = c.style >= 4 ? 0xFFFFFF : 0x000000;
    // Below the heading: the star symbols and their texts.
    EXPECT_EQ(changed(86, 30, 158, 273, fill) > 0, c.drawn);
  }
}

TEST(LegendStarRowsTest, MagnitudesAndValuesByMode) {
  struct Case {
    const char* what;
    uint16_t style, mode, showZ;
    int16_t limit;
    std::vector<std::pair<int32_t, uint32_t>> rows;
  };
  const uint32_t g = 0x010101;
  // The grey case follows F 4499: magnitude 1000 gives 255, 3000 gives 109, 4000 gives 36 and 5000
  // clamps to 8. With limit 1000 in mode 2, F is 1000 and the span becomes 1, so 0 clamps to 255
  // and 1000 to 8, and the trimmed runs leave just those two rows. Mode 1 with limit 5000 gives B
  // 5 and first -4000, which yields seven rows. With Z stars the class stays fixed and limit 3000
  // only drops rows, since 4000 - 500 exceeds it.
  const Case cases[] = {
      {"defaults: -1 and 0 share a class",
       1,
       3,
       0,
       7000,
       {{-1000, 4}, {0, 4}, {1000, 3}, {2000, 2}, {3000, 1}, {4000, 0}}},
      {"fixed class with Z stars",
       4,
       3,
       1,
       7000,
       {{-1000, 7},
        {0, 7},
        {1000, 6},
        {2000, 5},
        {3000, 4},
        {4000, 3},
        {5000, 2},
        {6000, 1},
        {7000, 0}}},
      {"mode 1 by the limit",
       1,
       1,
       0,
       5000,
       {{-1000, 5}, {0, 5}, {1000, 4}, {2000, 3}, {3000, 2}, {4000, 1}, {5000, 0}}},
      {"grey levels",
       2,
       3,
       0,
       7000,
       {{1000, 255 * g}, {2000, 182 * g}, {3000, 109 * g}, {4000, 36 * g}, {5000, 8 * g}}},
      {"grey with F - 1000 = 0", 2, 2, 0, 1000, {{0, 255 * g}, {1000, 8 * g}}},
      {"rows fainter than the limit are left out",
       1,
       3,
       1,
       3000,
       {{-1000, 7}, {0, 7}, {1000, 6}, {2000, 5}, {3000, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the default state and then sets only the style, class mode, Z-star
    // display and limit.
    ResetGlobalState();
    SetStateBlockDefaults();
    DisplayOptions& o = CurrentDisplayOptions;
    o.starStyle = c.style;
    o.classMode = c.mode;
    o.showZStars = c.showZ;
    o.limitingMagnitude = c.limit;
    const LegendStarRows rows = ComputeLegendStarRows();
    ASSERT_EQ(rows.count, int32_t(c.rows.size()));
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(rows.rows[k].magnitude, c.rows[k].first) << k;
      EXPECT_EQ(rows.rows[k].value, c.rows[k].second) << k;
    }
  }
  ResetGlobalState();
}

}  // namespace
}  // namespace noctar
