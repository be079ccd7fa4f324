// Deep-sky drawing: symbols by type and style, true extent, sweeps, and the pictures.
#include "skyatlas/window/chart/deep_sky_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

// Backgrounds are compared as raw pixel values, so white here is the plain 24-bit value that
// `bitmap.pixel` returns.
constexpr uint32_t kWhite = 0xFFFFFF;
using Pixels = std::set<std::pair<int, int>>;

class DeepSkyDrawingTest : public testing::Test {
 protected:
  // Globals are reset first, so each test starts from the same state. The fixture's surface then
  // becomes `ChartDeviceContext`, the surface the drawing code paints on. Mask 63 admits the six
  // type bits 1 to 32.
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    bitmap = desktop::Bitmap::create(120, 120);
    surface = desktop::Surface::onBitmap(bitmap);
    ChartDeviceContext = &surface;
    DisplayOptions& o = CurrentDisplayOptions;
    o.deepSkyMask = 63;
    o.deepSkyTrueExtent = 1;
    o.deepSkyDrawing = 1;
    o.deepSkyFlags = 0;
    o.biggerPoints = 0;
    o.minSymbolSize = 2;
    CurrentMiscSettings.progressCursor = 0;
    // Twenty records: `add` indexes by `count` with no bound check, and no test adds more than
    // six.
    ASSERT_TRUE(DeepSkyTable.Allocate(20));
  }
  void TearDown() override {
    // The context is cleared before the table is freed, so no global keeps pointing at the
    // fixture's surface once it is destroyed.
    ChartDeviceContext = nullptr;
    DeepSkyTable.Free();
    ResetGlobalState();
  }
  void fill(uint32_t c) { surface.fillRect({0, 0, 120, 120}, desktop::Brush::solid(c)); }
  // Collects every pixel that differs from `background`; the default 0 suits the tests that fill
  // black.
  Pixels lit(uint32_t background = 0) const {
    Pixels out;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x)
        if (bitmap.pixel(x, y) != background) out.insert({x, y});
    return out;
  }
  // Appends at index `count` and then raises `count`. The drawn colour is 1000 plus the type, the
  // form the sweep test below uses to name a type (1064 names none). The default flags mark the
  // object as inside the chart.
  DeepSkyRecord& add(int x, int y, int16_t type, uint32_t flags = deepsky_flags::InsideChart) {
    DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(DeepSkyTable.count++)];
    d.screenX = x;
    d.screenY = y;
    d.type = type;
    d.flags = flags;
    d.drawnColour = 1000u + static_cast<uint32_t>(type);
    return d;
  }
  // Lit pixels of a block glyph (rows from the top, columns -3..+3) of squares of side s.
  static Pixels glyph(int x, int y, int s, int firstRow, std::initializer_list<const char*> rows) {
    // Each '#' at column c (read as `row[c + 3]`) of row r becomes an s by s square with top-left
    // corner (x - s/2 + c*s, y - s/2 + r*s). For example, s = 2, x = 60, c = 0 and r = 0 give
    // columns and rows 59 to 60.
    Pixels out;
    int r = firstRow;
    for (const char* row : rows) {
      for (int c = -3; c <= 3; ++c)
        if (row[c + 3] == '#')
          for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx)
              out.insert({x - s / 2 + c * s + dx, y - s / 2 + r * s + dy});
      ++r;
    }
    return out;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(DeepSkyDrawingTest, BlockGlyphsByType) {
  // Style 4 paints in black on white, so `lit(kWhite)` gives exactly the glyph.
  CurrentDisplayOptions.starStyle = 4;
  fill(kWhite);
  struct Case {
    int16_t type;
    int firstRow;
    std::initializer_list<const char*> rows;
  };
  // Each single type bit is paired with its rows. Five-row glyphs start at row -2 and seven-row
  // ones at -3, so row 0 lies on the object's centre.
  const Case cases[] = {
      {1, -2, {".#.#.#.", ".......", ".#.#.#.", ".......", ".#.#.#."}},
      {2, -2, {"...#...", "..#.#..", ".#.#.#.", "..#.#..", "...#..."}},
      {4, -2, {"..###..", ".#...#.", ".#...#.", ".#...#.", "..###.."}},
      {8, -2, {"..###..", ".#####.", ".#####.", ".#####.", "..###.."}},
      {16, -3, {"...##..", "..#....", "#.####.", "#.###.#", ".####.#", "....#..", "..##..."}},
      {32, -3, {"..###..", ".......", "#..#..#", "#.###.#", "#..#..#", ".......", "..###.."}},
  };
  for (const Case& c : cases) {
    fill(kWhite);
    // Resetting the count leaves only the one new record to draw in each case.
    DeepSkyTable.count = 0;
    add(60, 60, c.type);
    DrawDeepSkyObjects();
    EXPECT_EQ(lit(kWhite), glyph(60, 60, 2, c.firstRow, c.rows)) << "type " << c.type;
    EXPECT_TRUE(DeepSkyTable[0].flags & deepsky_flags::Drawn);
  }
}

TEST_F(DeepSkyDrawingTest, GalaxyGlyphCoversFourteenPixelsSquareWithBlocksOfTwo) {
  CurrentDisplayOptions.starStyle = 4;
  fill(kWhite);
  add(60, 60, DeepSkyGalaxy);
  DrawDeepSkyObjects();
  int minX = 999, maxX = -999, minY = 999, maxY = -999;
  for (auto [x, y] : lit(kWhite)) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    EXPECT_EQ(bitmap.pixel(x, y), 0u);  // style 4 draws with the black pen
  }
  // Seven columns of 2-pixel squares give 14 pixels. The leftmost column -3 starts at 60 - 2/2 -
  // 3*2 = 53.
  EXPECT_EQ(maxX - minX + 1, 14);
  EXPECT_EQ(maxY - minY + 1, 14);
  EXPECT_EQ(minX, 60 - 1 - 6);
}

TEST_F(DeepSkyDrawingTest, WithoutSymbolsByTypeEveryObjectGetsTheSameRing) {
  // Style 5 with symbols by type off: all six types must give the same 8-square ring.
  CurrentDisplayOptions.starStyle = 5;
  CurrentDisplayOptions.deepSkyDrawing = 0;
  const Pixels ring = glyph(30, 30, 2, -1, {"..###..", "..#.#..", "..###.."});
  for (int16_t type : {1, 2, 4, 8, 16, 32}) {
    fill(kWhite);
    DeepSkyTable.count = 0;
    add(30, 30, type);
    DrawDeepSkyObjects();
    EXPECT_EQ(lit(kWhite), ring) << type;
  }
  // In the bitmap styles every type gets the generic symbol.
  CurrentDisplayOptions.starStyle = 2;
  // Bitmap style 2 on a black fill, so `lit()` with its default background applies.
  CurrentDisplayOptions.deepSkyColourMode = 1;
  Pixels first;
  for (int16_t type : {1, 2, 4, 8, 16, 32}) {
    fill(0);
    DeepSkyTable.count = 0;
    add(30, 30, type);
    DrawDeepSkyObjects();
    // The first type's picture becomes the reference for the rest. The next check also proves that
    // it drew something.
    if (first.empty()) first = lit();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(lit(), first) << type;
  }
}

TEST_F(DeepSkyDrawingTest, UnknownTypeInBlockStylesGetsNoGlyphButIsDrawn) {
  CurrentDisplayOptions.starStyle = 4;
  fill(kWhite);
  // The colour is set explicitly to 1000 + 3, matching what `add` gives this type.
  DeepSkyRecord& d = add(30, 30, 3);  // bits of types 1 and 2: meets the mask
  d.drawnColour = 1003;
  DrawDeepSkyObjects();
  EXPECT_TRUE(lit(kWhite).empty());
  EXPECT_TRUE(DeepSkyTable[0].flags & deepsky_flags::Drawn);
}

TEST_F(DeepSkyDrawingTest, TrueExtentIsAPatternedEllipseInsteadOfTheGlyph) {
  CurrentDisplayOptions.starStyle = 4;
  fill(kWhite);
  DeepSkyRecord& d =
      add(60, 60, DeepSkyGalaxy, deepsky_flags::InsideChart | deepsky_flags::TrueExtent);
  // The extents act as half-axes: the outline reaches 60 ± 30 across and 60 ± 12 down. Columns 29
  // and 91 lie outside.
  d.extentX = 30;
  d.extentY = 12;
  DrawDeepSkyObjects();
  const Pixels p = lit(kWhite);
  // The black outline at the ends of the axes, the box (x - rx, y - ry) .. (x + rx, y + ry).
  EXPECT_TRUE(p.count({30, 60}));
  EXPECT_TRUE(p.count({90, 60}));
  EXPECT_TRUE(p.count({60, 48}));
  EXPECT_TRUE(p.count({60, 72}));
  EXPECT_FALSE(p.count({29, 60}));
  EXPECT_FALSE(p.count({91, 60}));
  // Inside: the pattern, partly white, partly dark.
  int dark = 0, light = 0;
  // A 20 by 10 window well inside the ellipse samples the fill pattern.
  for (int x = 50; x < 70; ++x)
    for (int y = 55; y < 65; ++y) (bitmap.pixel(x, y) == kWhite ? light : dark)++;
  EXPECT_GT(dark, 0);
  EXPECT_GT(light, dark);
  // With true extent off the glyph comes back.
  fill(kWhite);
  // The record still carries the `TrueExtent` flag; only the display option is off. The second
  // draw therefore tests the option alone: 21 squares of 2 x 2 give 84 pixels.
  CurrentDisplayOptions.deepSkyTrueExtent = 0;
  DrawDeepSkyObjects();
  EXPECT_EQ(lit(kWhite).size(), 4u * 21u);  // 21 squares of 2 x 2 in the galaxy glyph
}

TEST_F(DeepSkyDrawingTest, TypeMaskZeroDrawsNothingAndSetsNoDrawnBit) {
  CurrentDisplayOptions.deepSkyMask = 0;
  for (uint16_t style : {1, 2, 3, 4, 5}) {
    CurrentDisplayOptions.starStyle = style;
    DeepSkyTable.count = 0;
    add(30, 30, DeepSkyGalaxy);
    add(60, 60, DeepSkyOpenCluster, deepsky_flags::InsideChart | deepsky_flags::TrueExtent);
    // A colour that is neither black nor white, so anything drawn in any style shows against it.
    fill(0x123456);
    DrawDeepSkyObjects();
    EXPECT_TRUE(lit(0x123456).empty()) << style;
    EXPECT_FALSE(DeepSkyTable[0].flags & deepsky_flags::Drawn);
    EXPECT_FALSE(DeepSkyTable[1].flags & deepsky_flags::Drawn);
  }
}

TEST_F(DeepSkyDrawingTest, MaskAndInsideBitSelectObjects) {
  CurrentDisplayOptions.starStyle = 4;
  // Only the galaxy bit is allowed. The second record fails on its type, and the third on its
  // missing `InsideChart` flag.
  CurrentDisplayOptions.deepSkyMask = DeepSkyGalaxy;
  fill(kWhite);
  add(30, 30, DeepSkyGalaxy);
  add(80, 80, DeepSkyOpenCluster);
  add(80, 30, DeepSkyGalaxy, 0);
  DrawDeepSkyObjects();
  EXPECT_TRUE(DeepSkyTable[0].flags & deepsky_flags::Drawn);
  EXPECT_FALSE(DeepSkyTable[1].flags & deepsky_flags::Drawn);
  EXPECT_FALSE(DeepSkyTable[2].flags & deepsky_flags::Drawn);
  for (auto [x, y] : lit(kWhite)) {
    // The one drawn glyph lies within 7 pixels of (30, 30), so every lit pixel stays below 40.
    EXPECT_LT(x, 40);
    EXPECT_LT(y, 40);
  }
}

TEST_F(DeepSkyDrawingTest, BrightnessModePlotsThePointInItsGreen) {
  CurrentDisplayOptions.starStyle = 1;
  CurrentDisplayOptions.deepSkyColourMode = 0;
  DeepSkyRecord& d = add(30, 30, DeepSkyGalaxy);
  // In colour mode 0 the point takes the record's drawn colour unchanged.
  d.drawnColour = 0x007000;
  DrawDeepSkyObjects();
  EXPECT_EQ(lit(), (Pixels{{30, 30}}));
  EXPECT_EQ(bitmap.pixel(30, 30), 0x007000u);
  fill(0);
  // The same record is drawn again even though its `Drawn` bit is already set. Bigger points add
  // the four direct neighbours, forming a plus shape.
  CurrentDisplayOptions.biggerPoints = 1;
  DrawDeepSkyObjects();
  EXPECT_EQ(lit(), (Pixels{{30, 30}, {29, 30}, {31, 30}, {30, 29}, {30, 31}}));
}

TEST_F(DeepSkyDrawingTest, BitmapModesCopyTheSymbolCentredWithOr) {
  CurrentDisplayOptions.starStyle = 3;
  for (uint16_t mode : {1, 2}) {
    CurrentDisplayOptions.deepSkyColourMode = mode;
    fill(0x800000);  // a blue day sky stays under the symbol
    DeepSkyTable.count = 0;
    add(50, 50, DeepSkyPlanetaryNebula);
    DrawDeepSkyObjects();
    // Mode 1 uses the plain picture and mode 2 the icon. Its pixel (7, 7) lands on (50, 50), so it
    // starts at 43.
    const desktop::Bitmap b = DeepSkyPicture(mode == 1 ? "BitmapPlanNeb" : "BitmapIconPlanNeb");
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        EXPECT_EQ(bitmap.pixel(43 + x, 43 + y), b.pixel(x, y) | 0x800000u) << x << "," << y;
  }
}

TEST_F(DeepSkyDrawingTest, OtherColourModesDrawNothingInBitmapStyles) {
  CurrentDisplayOptions.starStyle = 2;
  // Colour modes other than 1 and 2 give no symbol in the bitmap styles, and the object is not
  // marked drawn.
  CurrentDisplayOptions.deepSkyColourMode = 3;
  add(50, 50, DeepSkyGalaxy);
  DrawDeepSkyObjects();
  EXPECT_TRUE(lit().empty());
  EXPECT_FALSE(DeepSkyTable[0].flags & deepsky_flags::Drawn);
}

// Sweeps draw type by type and only the objects whose drawn colour names that type.
TEST_F(DeepSkyDrawingTest, SweepsDrawTheSameSymbolsAsOnePass) {
  CurrentDisplayOptions.starStyle = 1;
  CurrentDisplayOptions.deepSkyColourMode = 2;
  int16_t types[] = {1, 2, 4, 8, 16, 32};
  // The sixth object sits at (10 + 90, 20 + 75) = (100, 95), the point the filter below cuts out.
  for (int i = 0; i < 6; ++i) add(10 + 18 * i, 20 + 15 * i, types[i]);
  DrawDeepSkyObjects();
  const Pixels onePass = lit();
  fill(0);
  for (int i = 0; i < 6; ++i)
    DeepSkyTable[static_cast<size_t>(i)].flags = deepsky_flags::InsideChart;
  CurrentDisplayOptions.deepSkyFlags = 1;
  DeepSkyTable[5].drawnColour = 1064;  // names no type: drawn in no sweep
  DrawDeepSkyObjects();
  EXPECT_FALSE(DeepSkyTable[5].flags & deepsky_flags::Drawn);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(DeepSkyTable[static_cast<size_t>(i)].flags & deepsky_flags::Drawn);
  Pixels withoutRadio;
  for (auto p : onePass)
    if (std::abs(p.first - 100) > 8 || std::abs(p.second - 95) > 8) withoutRadio.insert(p);
  EXPECT_EQ(lit(), withoutRadio);
}

// Our pictures: the symbols stay within the label distance of their table, so labels never
// overlap them; the patterns are 8 x 8 tiles.
TEST(DeepSkyPictures, SymbolsFitTheirLabelSizes) {
  struct Case {
    const char* name;
    int labelSize;
  };
  const Case cases[] = {
      {"BitmapNebel", 2},       {"BitmapOffHauf", 3},     {"BitmapKugHauf", 2},
      {"BitmapPlanNeb", 3},     {"BitmapDiffNeb", 4},     {"BitmapGalaxie", 4},
      {"BitmapRadioqu", 4},     {"BitmapIconNebel", 6},   {"BitmapIconOffHauf", 4},
      {"BitmapIconKugHauf", 7}, {"BitmapIconPlanNeb", 7}, {"BitmapIconDiffNeb", 6},
      {"BitmapIconGalaxie", 5}, {"BitmapIconRadioqu", 6},
  };
  for (const Case& c : cases) {
    const desktop::Bitmap b = DeepSkyPicture(c.name);
    ASSERT_FALSE(b.isNull()) << c.name;
    EXPECT_EQ(b.width(), 16);
    EXPECT_EQ(b.height(), 16);
    int lit = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        if (b.pixel(x, y) == 0) continue;
        ++lit;
        // The Chebyshev distance from the centre pixel (7, 7) must stay within the label size. For
        // example, size 2 keeps lit pixels in columns and rows 5 to 9.
        EXPECT_LE(std::max(std::abs(x - 7), std::abs(y - 7)), c.labelSize)
            << c.name << " at " << x << "," << y;
      }
    // More than four lit pixels rules out a picture that is blank or almost blank.
    EXPECT_GT(lit, 4) << c.name;
  }
  for (const char* name : {"BitmapNebelscheibe", "BitmapNebelSchwarzWeiss", "BitmapNebelFarb"}) {
    const desktop::Bitmap b = DeepSkyPicture(name);
    ASSERT_FALSE(b.isNull()) << name;
    EXPECT_EQ(b.width(), 8);
    EXPECT_EQ(b.height(), 8);
  }
  // A name outside the set gives a null bitmap.
  EXPECT_TRUE(DeepSkyPicture("BitmapSonne").isNull());
}

}  // namespace
}  // namespace noctar
