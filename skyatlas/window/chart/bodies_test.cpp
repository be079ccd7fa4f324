// The body layer: drawing order, which bodies each view draws, every picture set and star style
// for a body without a disc, label offsets, and the Moon's picture by phase and mirror.
#include "skyatlas/window/chart/bodies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/chart/body_pictures.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

// The background for styles below 4; the tests of styles 4 and 5 fill white instead, since those
// draw in black.
constexpr uint32_t kSky = 0x000000;

// Every test draws into a 400 x 300 bitmap on the sky view, starting from star style 1, picture
// set 1 and symbol scale 1.
class BodiesTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky();
    testsupport::DrawChartIntoBitmap(bitmap, surface, 400, 300);
    CurrentChart.viewKind = ViewSky;
    CurrentChart.displayFlags = 0;
    CurrentDisplayOptions.starStyle = 1;
    CurrentDisplayOptions.bodyPictureSet = 1;
    CurrentDisplayOptions.minSymbolSize2 = 1;
    CurrentDisplayOptions.biggerPoints = 0;
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
    DrawingObjects.nullPen = desktop::stockPen(desktop::Stock::NullPen);
    // All display flags are cleared on every body, so only bodies a test places with place() can
    // be drawn.
    for (int32_t i = 0; i < BodyTable.count; ++i) {
      BodyRecord& b = BodyTable[size_t(i)];
      b.flags &= ~(body_flags::Shown | body_flags::InsideChart | body_flags::DrawnAtSize |
                   body_flags::Label | body_flags::Drawn | body_flags::ShowMoons);
    }
  }
  void TearDown() override {
    // Clearing the surface pointer makes a stray DrawBodies in a later test return without drawing
    // into a freed bitmap.
    ChartDeviceContext = nullptr;
    DrawingObjects = {};
    ResetGlobalState();
  }
  // A body on the chart at (x, y) without a disc, with its drawing value.
  BodyRecord& place(int32_t body, int32_t x, int32_t y, uint32_t value = 0) {
    BodyRecord& b = BodyTable[size_t(body)];
    b.screenX = x;
    b.screenY = y;
    b.flags |= body_flags::Shown | body_flags::InsideChart;
    // The value goes in through the same four-byte copy that the drawing code reads it back with.
    std::memcpy(b.drawData328, &value, sizeof value);
    return b;
  }
  // Counts pixels that differ from the background, with both corners included.
  int lit(int left, int top, int right, int bottom, uint32_t background = kSky) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += bitmap.pixel(x, y) != background;
    return n;
  }
  // Whether the 16 x 16 square at (left, top) holds the picture, ORed onto black.
  bool shows(const desktop::Bitmap& picture, int left, int top) const {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (bitmap.pixel(left + x, top + y) != picture.pixel(x, y)) return false;
    return true;
  }

  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(BodiesTest, OrderFarthestFirstOnTheSkyChart) {
  // Two catalogue bodies follow the built-in ones, at indices 13 and 14 in the expected lists.
  BodyTable.count = FirstFileBody + 2;
  for (int32_t i = 0; i < BuiltInBodyCount; ++i)
    BodyTable[size_t(i)].observerDistance = 1.0 + i;  // later bodies farther
  BodyTable[BodySun].observerDistance = 1.0;
  BodyTable[BodyVenus].observerDistance = 100.0;  // the farthest
  const std::vector<int32_t> sky = BodyDrawingOrder(true);
  // Venus at 100 comes first; the rest follow by falling distance, and the Moon and shadow move to
  // the end after 13 and 14.
  const std::vector<int32_t> skyWanted = {
      BodyVenus, BodyComet,   BodyPluto, BodyNeptune, BodyUranus, BodySaturn, BodyJupiter, BodyMars,
      BodyEarth, BodyMercury, BodySun,   13,          14,         BodyMoon,   BodyShadow};
  EXPECT_EQ(sky, skyWanted);
  const std::vector<int32_t> solar = BodyDrawingOrder(false);
  // Without sorting the built-in bodies keep index order; 10 and 11, the Moon and the shadow, are
  // appended after the catalogue bodies.
  const std::vector<int32_t> solarWanted = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 10, 11};
  EXPECT_EQ(solar, solarWanted);
}

TEST_F(BodiesTest, EachViewDrawsItsBodies) {
  struct Case {
    uint16_t moon, earth, shadow;
    std::vector<int32_t> drawn;
  };
  // The sky chart switches off the Earth and the solar-system view switches off the Moon and the
  // shadow. Jupiter is not shown and Saturn lies off the chart, so neither is drawn in either
  // view.
  const Case cases[] = {
      // The shadow without a disc counts as drawn though nothing of it shows.
      {1, 0, 1, {BodyMars, BodyMoon, BodyShadow}},  // the sky chart
      {0, 1, 0, {BodyEarth, BodyMars}},             // the solar-system view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moon);
    // DrawBodies only sets Drawn and never clears it, so the flag is reset before each case.
    for (int32_t i = 0; i < BodyTable.count; ++i) BodyTable[size_t(i)].flags &= ~body_flags::Drawn;
    place(BodyMars, 50, 50);
    place(BodyMoon, 100, 50);
    place(BodyEarth, 150, 50);
    place(BodyShadow, 200, 50);  // no disc: the shadow has no picture
    place(BodyJupiter, 250, 50).flags &= ~body_flags::Shown;
    place(BodySaturn, 300, 50).flags &= ~body_flags::InsideChart;
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(kSky));
    DrawBodies(c.moon, c.earth, c.shadow);
    std::vector<int32_t> drawn;
    for (int32_t i = 0; i < BodyTable.count; ++i)
      if (BodyTable[size_t(i)].flags & body_flags::Drawn) drawn.push_back(i);
    EXPECT_EQ(drawn, c.drawn);
    // These boxes cover the points placed for the shadow, Jupiter and Saturn; none of them may
    // light a pixel.
    EXPECT_EQ(lit(190, 35, 215, 65), 0);  // the shadow
    EXPECT_EQ(lit(240, 35, 315, 65), 0);  // Jupiter and Saturn
  }
}

TEST_F(BodiesTest, PicturesAndSymbolsBySetAndStyle) {
  const int32_t x = 100, y = 100;
  struct Case {
    const char* name;
    uint16_t style, set, plus, factor;
    int32_t body;
    uint32_t value;
  };
  // Each case sets style, picture set, biggerPoints and symbol scale. Set 0 sends the body to
  // DrawBodyPoint with its drawing value, and sets 1 and 2 draw a picture instead.
  const Case cases[] = {
      {"symbol", 1, 1, 0, 1, BodyMars, 0},          {"picture", 2, 2, 0, 1, BodyJupiter, 0},
      {"star bitmap", 1, 0, 0, 1, BodyMars, 6},     {"black disc", 4, 0, 0, 2, BodyMars, 3},
      {"point", 2, 0, 0, 1, BodyMars, 0x3366FF},    {"plus", 3, 0, 1, 1, BodyMars, 0x3366FF},
      {"enlarged symbol", 5, 1, 0, 2, BodyMars, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentDisplayOptions.starStyle = c.style;
    CurrentDisplayOptions.bodyPictureSet = c.set;
    CurrentDisplayOptions.biggerPoints = c.plus;
    CurrentDisplayOptions.minSymbolSize2 = c.factor;
    const uint32_t background = c.style >= 4 ? 0xFFFFFF : kSky;
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(background));
    // Clears every body so only the case's body is on the chart.
    for (int32_t i = 0; i < BodyTable.count; ++i)
      BodyTable[size_t(i)].flags &= ~(body_flags::Shown | body_flags::InsideChart);
    place(c.body, x, y, c.value);
    DrawBodies(1, 0, 1);
    const std::string name = c.name;
    if (name == "symbol") {
      // Left x - 1, top y - 7 puts symbol pixel (1, 7), the centre of its cross, on the body's
      // point.
      EXPECT_TRUE(shows(BodyPicture("BitmapMars"), x - 1, y - 7));
    } else if (name == "picture") {
      // A 16 x 16 picture is placed with pixel (7, 7) on the point.
      EXPECT_TRUE(shows(BodyPicture("BitmapIconJupiter"), x - 7, y - 7));
    } else if (name == "star bitmap") {
      EXPECT_EQ(bitmap.pixel(x, y), 0xFFFFFFu);
      EXPECT_GT(lit(x - 3, y - 3, x + 3, y + 3), 30);
      // The lit area within the 16 x 16 box equals that within the 7 x 7 box, so nothing is drawn
      // outside 7 x 7.
      EXPECT_EQ(lit(x - 7, y - 7, x + 8, y + 8), lit(x - 3, y - 3, x + 3, y + 3));
    } else if (name == "black disc") {
      // Radius 3 x 2 + 1 = 7.
      EXPECT_EQ(bitmap.pixel(x + 7, y), 0u);
      EXPECT_EQ(bitmap.pixel(x + 9, y), 0xFFFFFFu);
      EXPECT_EQ(bitmap.pixel(x, y), 0u);
    } else if (name == "point") {
      EXPECT_EQ(bitmap.pixel(x, y), 0x3366FFu);
      // Exactly one pixel changes, and it takes the body's drawing value as its colour.
      EXPECT_EQ(lit(0, 0, 399, 299), 1);
    } else if (name == "plus") {
      EXPECT_EQ(bitmap.pixel(x + 1, y), 0x3366FFu);
      EXPECT_EQ(bitmap.pixel(x, y - 1), 0x3366FFu);
      // With biggerPoints the point becomes five pixels: the centre and its four neighbours.
      EXPECT_EQ(lit(0, 0, 399, 299), 5);
    } else {
      // Every lit pixel of the symbol a 2 x 2 square, the cross's centre square at the point.
      const desktop::Bitmap s = BodyPicture("BitmapMars");
      int symbolPixels = 0;
      for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 16; ++k) symbolPixels += (s.pixel(k, r) & 0xFFFFFF) != 0;
      // Every lit symbol pixel is counted as black on white; at scale 2 each becomes a 2 x 2
      // block, hence 4 times the count.
      EXPECT_EQ(lit(0, 0, 399, 299, 0xFFFFFF), 4 * symbolPixels);
      EXPECT_EQ(bitmap.pixel(x - 1, y - 1), 0u);
      EXPECT_EQ(bitmap.pixel(x, y), 0u);
      EXPECT_EQ(bitmap.pixel(x + 1, y), 0xFFFFFFu);
      EXPECT_EQ(bitmap.pixel(x + 1, y + 1), 0u);
    }
  }
}

TEST_F(BodiesTest, LabelOffsetsBySetAndStyle) {
  BodyTable.count = FirstFileBody + 1;
  // Body 13 gets class 3, so it counts as a minor planet: offset 3 in set 2 and 8 in set 1.
  BodyTable[FirstFileBody].bodyClass = 3;
  struct Case {
    uint16_t style, set, factor;
    int32_t body, offset;
  };
  // Traced: style 4 Mars at scale 2 gives 11 * 2 = 22. Style 5 Saturn at scale 3 gives 10 * 3 =
  // 30. Style 4 Venus at scale 1 gives the default 8. Set 2 gives its own values for styles 1 to
  // 3, and the comet gets 8 there since it is not class 3.
  const Case cases[] = {
      {4, 1, 2, BodyMars, 22},   {5, 2, 3, BodySaturn, 30}, {4, 0, 1, BodyVenus, 8},
      {1, 2, 1, BodyJupiter, 9}, {2, 2, 1, BodyPluto, 4},   {3, 2, 1, BodyMercury, 6},
      {1, 2, 1, 13, 3},          {1, 2, 1, BodyComet, 8},   {1, 1, 1, BodyMars, 11},
      {1, 1, 1, BodySaturn, 10}, {2, 1, 1, BodyJupiter, 9}, {1, 1, 1, 13, 8},
  };
  for (const Case& c : cases) {
    CurrentDisplayOptions.starStyle = c.style;
    CurrentDisplayOptions.bodyPictureSet = c.set;
    CurrentDisplayOptions.minSymbolSize2 = c.factor;
    EXPECT_EQ(BodyLabelOffset(c.body), c.offset)
        << "style " << c.style << " set " << c.set << " body " << c.body;
  }
}

TEST_F(BodiesTest, MoonPictureByPhaseAndMirror) {
  CurrentDisplayOptions.bodyPictureSet = 2;
  struct Case {
    double phase;
    uint32_t mirror;
    const char* picture;
  };
  // The sign of the phase angle picks between the Zu and Ab pictures. A horizontal mirror swaps
  // them, while a vertical mirror leaves the choice unchanged.
  const Case cases[] = {
      {0, 0, "BitmapIconMondVoll"},
      {20, 0, "BitmapIconMondVoll"},
      {-21, 0, "BitmapIconMondGibbAb"},
      {60, 0, "BitmapIconMondGibbZu"},
      {90, 0, "BitmapIconMondHalbZu"},
      {90, chart_flags::MirrorHorizontal, "BitmapIconMondHalbAb"},
      {-120, 0, "BitmapIconMondHalbAb"},
      {121, 0, "BitmapIconMondSichZu"},
      {-150, 0, "BitmapIconMondSichAb"},
      {-150, chart_flags::MirrorHorizontal, "BitmapIconMondSichZu"},
      {-150, chart_flags::MirrorVertical, "BitmapIconMondSichAb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " mirror " << c.mirror);
    CurrentChart.displayFlags = c.mirror;
    BodyTable[BodyMoon].phaseAngle = c.phase;
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(kSky));
    DrawLegendPlanetPicture(BodyMoon, 100, 100);
    // The legend picture's top-left is 100 - 7 = 93, so pixel (7, 7) lies on the given point.
    EXPECT_TRUE(shows(BodyPicture(c.picture), 93, 93));
    // The chart's body is drawn with the same picture.
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(kSky));
    place(BodyMoon, 200, 100);
    DrawBodies(1, 0, 1);
    EXPECT_TRUE(shows(BodyPicture(c.picture), 193, 93));
  }
}

TEST_F(BodiesTest, LegendSamplesByIndexAlone) {
  // Index 13 needs no body 13; 11 and 13 show the minor planet, 12 the comet.
  BodyTable.count = BuiltInBodyCount;
  CurrentDisplayOptions.bodyPictureSet = 2;
  const std::pair<int32_t, const char*> cases[] = {
      {BodySun, "BitmapIconSonne"},          {BodyEarth, "BitmapIconErde"},
      {BodyShadow, "BitmapIconKleinplanet"}, {BodyComet, "BitmapIconKomet"},
      {13, "BitmapIconKleinplanet"},         {40, "BitmapIconKleinplanet"},
  };
  for (const auto& [body, picture] : cases) {
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(kSky));
    DrawLegendPlanetPicture(body, 50, 50);
    EXPECT_TRUE(shows(BodyPicture(picture), 43, 43)) << body;
  }
  CurrentDisplayOptions.bodyPictureSet = 1;
  surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(kSky));
  DrawLegendPlanetPicture(BodyComet, 50, 50);
  // In set 1 the comet symbol is placed like the chart's symbols: column 1 and row 7 on the point
  // (50, 50).
  EXPECT_TRUE(shows(BodyPicture("BitmapKomet"), 49, 43));
}

TEST(BodyArtTest, EveryPictureIsSixteenSquareWithTheCrossInEachSymbol) {
  const char* const symbols[] = {
      "BitmapSonne",   "BitmapMerkur", "BitmapVenus",      "BitmapErde",   "BitmapMars",
      "BitmapJupiter", "BitmapSaturn", "BitmapUranus",     "BitmapNeptun", "BitmapPluto",
      "BitmapMond",    "BitmapKomet",  "BitmapKleinplanet"};
  for (const char* name : symbols) {
    const desktop::Bitmap b = BodyPicture(name);
    ASSERT_FALSE(b.isNull()) << name;
    EXPECT_EQ(b.size(), (desktop::Size{16, 16})) << name;
    // Every symbol carries the same mark in columns 0 to 2 of rows 6 to 8, with (1, 6) dark; pixel
    // (1, 7) is the one put on the point.
    for (const auto& [cx, cy] : {std::pair{0, 6}, {2, 6}, {1, 7}, {0, 8}, {2, 8}})
      EXPECT_NE(b.pixel(cx, cy) & 0xFFFFFF, 0u) << name;
    EXPECT_EQ(b.pixel(1, 6) & 0xFFFFFF, 0u) << name;
  }
  const char* const pictures[] = {
      "BitmapIconSonne",      "BitmapIconMerkur",     "BitmapIconVenus",
      "BitmapIconErde",       "BitmapIconMars",       "BitmapIconJupiter",
      "BitmapIconSaturn",     "BitmapIconUranus",     "BitmapIconNeptun",
      "BitmapIconPluto",      "BitmapIconKomet",      "BitmapIconKleinplanet",
      "BitmapIconMondSichZu", "BitmapIconMondHalbZu", "BitmapIconMondGibbZu",
      "BitmapIconMondVoll",   "BitmapIconMondGibbAb", "BitmapIconMondHalbAb",
      "BitmapIconMondSichAb", "BitmapGamma"};
  for (const char* name : pictures) {
    const desktop::Bitmap b = BodyPicture(name);
    ASSERT_FALSE(b.isNull()) << name;
    EXPECT_EQ(b.size(), (desktop::Size{16, 16})) << name;
  }
  // The equinox arrow: 37 lit pixels, the shaft along row 3.
  const desktop::Bitmap gamma = BodyPicture("BitmapGamma");
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += gamma.pixel(x, y) != 0;
  EXPECT_EQ(n, 37);
  // A name missing from the table gives a null bitmap.
  EXPECT_TRUE(BodyPicture("BitmapNebel").isNull());
}

}  // namespace
}  // namespace noctar
