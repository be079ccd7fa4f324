// Star drawing: the five styles, the marks, the keep-brighter rule, spectral colours.
#include "skyatlas/window/chart/star_drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
using Pixels = std::set<std::pair<int, int>>;

class StarDrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    bitmap = desktop::Bitmap::create(100, 100);
    surface = desktop::Surface::onBitmap(bitmap);
    ChartDeviceContext = &surface;
    CurrentDisplayOptions.biggerPoints = 0;
    CurrentDisplayOptions.markDoubles = 1;
    CurrentDisplayOptions.markVariables = 1;
    CurrentChart.displayFlags &= ~chart_flags::KeepBrighterStars;
    CurrentMiscSettings.useIdentification = 0;
    CurrentMiscSettings.progressCursor = 0;
    ZStarRangeFirst = NotComputedMark;
    ASSERT_TRUE(StarTable.Allocate(10, 1));
    ASSERT_TRUE(ZStarTable.Allocate(10));
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    StarTable.Free();
    ZStarTable.Free();
    ResetGlobalState();
  }
  // The ten frames of the progress cursor loaded, and the setting on.
  static void UseProgressCursor() {
    LoadCursors();
    CurrentMiscSettings.progressCursor = 1;
  }
  void fill(uint32_t c) { surface.fillRect({0, 0, 100, 100}, desktop::Brush::solid(c)); }
  // Pixels that differ from the background colour.
  Pixels lit(uint32_t background = 0) const {
    Pixels out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (bitmap.pixel(x, y) != background) out.insert({x, y});
    return out;
  }
  StarRecord& addStar(int x, int y, uint32_t value, uint32_t flags = star_flags::InsideChart) {
    StarRecord& s = StarTable[static_cast<size_t>(StarTable.count++)];
    s.screenX = x;
    s.screenY = y;
    s.drawnColour = value;
    s.flags = flags;
    s.zstarLink = -1;
    return s;
  }
  ZStarRecord& addZStar(int x, int y, uint32_t value, uint16_t flags = zstar_flags::InsideChart) {
    ZStarRecord& z = ZStarTable[static_cast<size_t>(ZStarTable.count++)];
    z.screenX = static_cast<int16_t>(x);
    z.screenY = static_cast<int16_t>(y);
    z.drawnColour = value;
    z.flags = flags;
    z.starLink = -1;
    return z;
  }
  static Pixels shifted(const Pixels& p, int dx, int dy) {
    Pixels out;
    for (auto [x, y] : p) out.insert({x + dx, y + dy});
    return out;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST(SpectralColour, TableAndBrightness) {
  struct Case {
    int32_t code, brightness;
    uint32_t colour;
  };
  const Case cases[] = {
      {-1, 255, 0x00FF00},  // no spectral code: pure green
      {-7, 128, 0x008000},  // scaled like any other colour
      {20, 128, 0x808080},  // A0 is white: mid grey at half brightness
      {0, 255, 0xFF0000},   // O: blue
      {40, 255, 0x00FFFF},  // G0: yellow
      {79, 255, 0x0000FF},  // the last code: red
      {53, 255, 0x00AAFF},  // K3
      {13, 100, 0x644141},  // FFA6A6 scaled: A6 * 100 / 255 = 65 (integer division)
      {20, 0, 0x000000},    // no brightness: black
      {80, 255, 0x00FF00},  // beyond the table: as an unknown code
      {20, 300, 0xFFFFFF},  // brightness held to 255
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColourForSpectralCode(c.code, c.brightness), c.colour)
        << "code " << c.code << " brightness " << c.brightness;
}

TEST_F(StarDrawingTest, KeepBrighterWritesOnlyWhenAComponentIsBrighter) {
  struct Case {
    uint32_t before, colour;
    bool keepBrighter;
    uint32_t after;
  };
  const Case cases[] = {
      {0x808080, 0x404040, true, 0x808080},   // dimmer grey leaves the brighter pixel
      {0x808080, 0x808080, true, 0x808080},   // equal: unchanged
      {0x808080, 0x404040, false, 0x404040},  // rule off: overwritten
      {0x0000FF, 0x404040, true, 0x404040},   // green and blue are brighter: written whole
      {0x202020, 0xFFFFFF, true, 0xFFFFFF},  {0xFFFFFF, 0xFF0000, true, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    if (c.keepBrighter)
      CurrentChart.displayFlags |= chart_flags::KeepBrighterStars;
    else
      CurrentChart.displayFlags &= ~chart_flags::KeepBrighterStars;
    surface.setPixel(5, 5, c.before);
    PlotStarPixel(5, 5, c.colour);
    EXPECT_EQ(bitmap.pixel(5, 5), c.after) << std::hex << c.before << " " << c.colour;
  }
}

TEST_F(StarDrawingTest, DimStarNeverDarkensABrighterNeighbour) {
  CurrentDisplayOptions.starStyle = 2;
  CurrentDisplayOptions.biggerPoints = 1;
  CurrentChart.displayFlags |= chart_flags::KeepBrighterStars;
  addStar(50, 50, 0xF0F0F0);
  addStar(51, 50, 0x202020);  // drawn later, its cross overlaps the bright star
  DrawStars(1);
  EXPECT_EQ(bitmap.pixel(50, 50), 0xF0F0F0u);
  EXPECT_EQ(bitmap.pixel(51, 50), 0xF0F0F0u);
  EXPECT_EQ(bitmap.pixel(52, 50), 0x202020u);
}

// The pixel styles: point, cross, half ring below a variable star, dash below a double star.
TEST_F(StarDrawingTest, PixelStylePatternsAndLabelSizes) {
  struct Case {
    bool big, variable, isDouble;
    Pixels pattern;  // around (0, 0)
    int32_t size;
  };
  const Case cases[] = {
      {false, false, false, {{0, 0}}, 0},
      {true, false, false, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}, 1},
      {false, true, false, {{0, 0}, {-2, 0}, {-2, 1}, {-1, 2}, {0, 2}, {1, 2}, {2, 1}, {2, 0}}, 2},
      {false, false, true, {{0, 0}, {-1, 2}, {0, 2}, {1, 2}}, 1},
      {true, false, true, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 3}, {0, 3}, {1, 3}}, 2},
      // Both marks: the dash goes below the ring, at 4 (5 with bigger points).
      {false,
       true,
       true,
       {{0, 0},
        {-2, 0},
        {-2, 1},
        {-1, 2},
        {0, 2},
        {1, 2},
        {2, 1},
        {2, 0},
        {-2, 4},
        {-1, 4},
        {0, 4},
        {1, 4},
        {2, 4}},
       3},
      {true,
       true,
       true,
       {{0, 0},  {-1, 0}, {1, 0},  {0, -1}, {0, 1}, {-3, 0}, {-3, 1},
        {-2, 2}, {-1, 3}, {0, 3},  {1, 3},  {2, 2}, {3, 1},  {3, 0},
        {-3, 5}, {-2, 5}, {-1, 5}, {0, 5},  {1, 5}, {2, 5},  {3, 5}},
       4},
  };
  CurrentDisplayOptions.starStyle = 3;
  for (const Case& c : cases) {
    fill(0);
    CurrentDisplayOptions.biggerPoints = c.big;
    EXPECT_EQ(DrawStarSymbol(0x123456, 40, 40, c.isDouble, c.variable), c.size);
    EXPECT_EQ(lit(), shifted(c.pattern, 40, 40)) << c.big << c.variable << c.isDouble;
    EXPECT_EQ(bitmap.pixel(40, 40), 0x123456u);
  }
}

TEST_F(StarDrawingTest, MarksOnlyWithTheirOptions) {
  CurrentDisplayOptions.starStyle = 2;
  CurrentDisplayOptions.markDoubles = 0;
  CurrentDisplayOptions.markVariables = 0;
  addStar(30, 30, kWhite, star_flags::InsideChart | star_flags::Variable | star_flags::Double);
  DrawStars(1);
  EXPECT_EQ(lit(), (Pixels{{30, 30}}));
  EXPECT_EQ(DrawStarSymbol(kWhite, 60, 60, 1, 1), 0);
}

TEST_F(StarDrawingTest, OnlyStarsInsideAreDrawnAndMarkedDrawn) {
  CurrentDisplayOptions.starStyle = 2;
  addStar(10, 10, kWhite);
  addStar(20, 20, kWhite, 0);
  DrawStars(1);
  EXPECT_EQ(lit(), (Pixels{{10, 10}}));
  EXPECT_TRUE(StarTable[0].flags & star_flags::Drawn);
  EXPECT_FALSE(StarTable[1].flags & star_flags::Drawn);
}

TEST_F(StarDrawingTest, StyleOutsideOneToFiveDrawsNothing) {
  for (uint16_t style : {0, 6, 9}) {
    CurrentDisplayOptions.starStyle = style;
    addStar(10, 10, 5);
    addZStar(12, 12, 5);
    DrawStars(1);
    DrawStars(0);
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(DrawStarSymbol(5, 20, 20, 1, 1), 0);
    EXPECT_TRUE(lit().empty());
  }
}

// Style 1: a main star is its whole bitmap, OR-ed on the sky; an additional star of class 0
// is a single white pixel.
TEST_F(StarDrawingTest, StyleOneBitmapsForMainAndAdditionalStars) {
  CurrentDisplayOptions.starStyle = 1;
  addStar(30, 30, 0);
  DrawStars(1);
  const Pixels main = lit();
  ASSERT_FALSE(main.empty());
  for (auto [x, y] : main) {
    EXPECT_LE(std::abs(x - 30), 8);
    EXPECT_LE(std::abs(y - 30), 8);
  }
  fill(0);
  addZStar(60, 60, 0);
  DrawStars(0);
  EXPECT_EQ(lit(), (Pixels{{60, 60}}));
  EXPECT_EQ(bitmap.pixel(60, 60), kWhite);
  EXPECT_TRUE(ZStarTable[0].flags & zstar_flags::Drawn);
}

TEST_F(StarDrawingTest, StyleOneAdditionalStarCopiesOnlyItsSquareAndOrsIt) {
  CurrentDisplayOptions.starStyle = 1;
  surface.setPixel(50, 50, 0x0000FF);  // red under the star stays in the OR
  addZStar(50, 50, 8);
  DrawStars(0);
  for (auto [x, y] : lit()) {
    EXPECT_LE(std::abs(x - 50), 4);
    EXPECT_LE(std::abs(y - 50), 4);
  }
  EXPECT_EQ(bitmap.pixel(50, 50) & 0xFF, 0xFFu);
  EXPECT_EQ(DrawStarSymbol(8, 20, 20, 0, 0), 4);
  EXPECT_EQ(DrawStarSymbol(3, 20, 20, 0, 0), 2);
}

// The additional stars of a class sweep are OR-ed together; the picture is the one of drawing
// each star on its own in the sweep's order (here through DrawStarSymbol, the same drawing).
TEST_F(StarDrawingTest, StyleOneAdditionalStarsGatheredByClassDrawAsOneByOne) {
  CurrentDisplayOptions.starStyle = 1;
  CurrentMiscSettings.useIdentification = 1;
  ZStarTable.Free();
  ASSERT_TRUE(ZStarTable.Allocate(80));
  addStar(0, 0, 0, star_flags::Variable | star_flags::Double);  // linked: marks, not inside
  struct Expected {
    int x, y, c;
    bool marks;
  };
  std::vector<Expected> stars;
  for (int i = 0; i < 72; ++i) {
    // Every class, on the chart and astride and beyond its clipped edges, some overlapping.
    const int x = (i * 37) % 110 - 5, y = (i * 53) % 108 - 4, c = (i * 5) % 9;
    ZStarRecord& z = addZStar(x, y, static_cast<uint32_t>(c));
    if (i % 11 == 3) z.flags |= zstar_flags::Label;  // drawn on its own, between the others
    if (i % 13 == 5) z.starLink = 0;                 // marks of the linked variable double
    stars.push_back({x, y, c, z.starLink == 0});
  }
  ZStarTable[5].flags = 0;  // not inside: not drawn
  auto prepare = [](desktop::Surface& s) {
    s.fillRect({0, 0, 100, 100}, desktop::Brush::solid(0x302010));
    for (int i = 0; i < 100; i += 7) s.setPixel(i, (i * 3) % 100, 0x0000C0);
    s.setClipRect({3, 2, 96, 97});
  };
  prepare(surface);
  DrawStars(0);
  for (int i = 0; i < ZStarTable.count; ++i)
    EXPECT_EQ((ZStarTable[size_t(i)].flags & zstar_flags::Drawn) != 0, i != 5) << i;

  desktop::Bitmap expected = desktop::Bitmap::create(100, 100);
  desktop::Surface one = desktop::Surface::onBitmap(expected);
  prepare(one);
  ChartDeviceContext = &one;
  for (int c = 0; c < 9; ++c)
    for (size_t i = 0; i < stars.size(); ++i)
      if (stars[i].c == c && i != 5) {
        const int size = DrawStarSymbol(static_cast<uint32_t>(c), stars[i].x, stars[i].y,
                                        stars[i].marks, stars[i].marks);
        if (i % 11 == 3 && !stars[i].marks) DrawObjectLabel(3, static_cast<int>(i), size);
      }
  ChartDeviceContext = &surface;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(bitmap.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

// Styles 4 and 5: a black disc of radius c x F + O + 1 with a white rim on the white sky.
TEST_F(StarDrawingTest, DiscStylesRadiusByClass) {
  CurrentDisplayOptions.starStyle = 4;
  CurrentDisplayOptions.discSizeFactor = 2;
  CurrentDisplayOptions.discSizeOffset = 1;
  fill(kWhite);
  addStar(50, 50, 3);  // s = 7, disc radius 8
  DrawStars(1);
  EXPECT_EQ(bitmap.pixel(50, 50), 0u);
  EXPECT_EQ(bitmap.pixel(57, 50), 0u);      // inside the rim
  EXPECT_EQ(bitmap.pixel(58, 50), kWhite);  // the white rim
  EXPECT_EQ(bitmap.pixel(59, 50), kWhite);
  EXPECT_EQ(bitmap.pixel(50, 42), kWhite);
  EXPECT_EQ(bitmap.pixel(50, 43), 0u);
  EXPECT_EQ(DrawStarSymbol(3, 20, 20, 0, 0), 7);
}

TEST_F(StarDrawingTest, DiscStyleMarksAreBlackAndGrowTheSize) {
  CurrentDisplayOptions.starStyle = 5;
  CurrentDisplayOptions.discSizeFactor = 1;
  CurrentDisplayOptions.discSizeOffset = 0;
  fill(kWhite);
  // Class 2: s = 2; the variable ring has radius F + s + 1 = 4, the dash lies at
  // y + F + 4 + 1 = y + 6 from x - 4 to x + 4.
  EXPECT_EQ(DrawStarSymbol(2, 50, 50, 1, 1), 4);
  EXPECT_EQ(bitmap.pixel(50, 54), 0u);      // bottom of the ring
  EXPECT_EQ(bitmap.pixel(50, 46), kWhite);  // no upper half
  for (int x = 46; x <= 54; ++x) EXPECT_EQ(bitmap.pixel(x, 56), 0u) << x;
  EXPECT_EQ(bitmap.pixel(45, 56), kWhite);
  EXPECT_EQ(bitmap.pixel(55, 56), kWhite);
  // Class 0 double star: s raised to 1, dash at y + 1 + 1 + 1.
  fill(kWhite);
  EXPECT_EQ(DrawStarSymbol(0, 20, 20, 1, 0), 1);
  EXPECT_EQ(bitmap.pixel(19, 23), 0u);
  EXPECT_EQ(bitmap.pixel(21, 23), 0u);
  EXPECT_EQ(bitmap.pixel(22, 23), kWhite);
}

TEST_F(StarDrawingTest, AdditionalStarsOnlyInTheFastPathRange) {
  CurrentDisplayOptions.starStyle = 2;
  for (int i = 0; i < 5; ++i) addZStar(10 + 10 * i, 10, kWhite);
  ZStarRangeFirst = 1;
  ZStarRangeEnd = 3;
  DrawStars(0);
  EXPECT_EQ(lit(), (Pixels{{20, 10}, {30, 10}}));
  EXPECT_FALSE(ZStarTable[0].flags & zstar_flags::Drawn);
  EXPECT_TRUE(ZStarTable[1].flags & zstar_flags::Drawn);
  // A range past the table is held to it.
  fill(0);
  ZStarRangeFirst = 3;
  ZStarRangeEnd = 400;
  DrawStars(0);
  EXPECT_EQ(lit(), (Pixels{{40, 10}, {50, 10}}));
}

// Style 3 with identification links: a linked additional star takes the main star's colour and
// marks; style 2 keeps the additional star's own grey and no marks.
TEST_F(StarDrawingTest, LinkedAdditionalStarTakesTheMainStarsColourInStyleThree) {
  CurrentMiscSettings.useIdentification = 1;
  addStar(0, 0, 0x00FFFF, star_flags::PassesFilters | star_flags::Variable);
  ZStarRecord& z = addZStar(50, 50, 0x404040);
  z.starLink = 0;
  CurrentDisplayOptions.starStyle = 3;
  DrawStars(0);
  EXPECT_EQ(bitmap.pixel(50, 50), 0x00FFFFu);
  EXPECT_EQ(bitmap.pixel(50, 52), 0x00FFFFu);  // the variable ring
  fill(0);
  CurrentDisplayOptions.starStyle = 2;
  DrawStars(0);
  EXPECT_EQ(lit(), (Pixels{{50, 50}}));
  EXPECT_EQ(bitmap.pixel(50, 50), 0x404040u);
}

TEST_F(StarDrawingTest, MainStarsBeyondTheCountAreLeftAlone) {
  CurrentDisplayOptions.starStyle = 4;
  CurrentDisplayOptions.discSizeFactor = 1;
  addStar(10, 10, 0);
  // The Sun's slot and anything after the count are not main stars to draw.
  StarRecord& sun = StarTable[static_cast<size_t>(StarTable.capacity)];
  sun.flags = star_flags::InsideChart;
  sun.screenX = 60;
  sun.screenY = 60;
  fill(kWhite);
  DrawStars(1);
  EXPECT_EQ(bitmap.pixel(10, 10), 0u);
  EXPECT_EQ(bitmap.pixel(60, 60), kWhite);
}

// The progress cursor runs through its ten frames over the stars visited, in style 1 over the
// nine class sweeps of the additional stars.
TEST_F(StarDrawingTest, ProgressCursorReachesItsLastFrame) {
  UseProgressCursor();
  for (int i = 0; i < 10; ++i) addZStar(5 + 9 * i, 50, static_cast<uint32_t>(i % 9));
  for (uint16_t style : {1, 2, 4}) {
    CurrentDisplayOptions.starStyle = style;
    desktop::setCursor(Cursors.progress[3]);
    DrawStars(0);
    EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.progress[9])) << style;
  }
  // During a time-lapse the run keeps its own cursor.
  CurrentRunState.timeLapseRunning = 1;
  desktop::setCursor(Cursors.progress[3]);
  DrawStars(0);
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.progress[3]));
}

// A sweep counts many items at once: the cursor stands at the same frame at every count as
// when the items are visited one by one, jumps over several tenths included.
TEST_F(StarDrawingTest, ProgressStepsCountedInJumpsShowTheSameFrames) {
  UseProgressCursor();
  auto frame = [] {
    for (int k = 0; k < 10; ++k)
      if (desktop::currentCursor().sameAs(Cursors.progress[static_cast<size_t>(k)])) return k;
    return -1;
  };
  const struct {
    int32_t total;
    std::vector<int32_t> counts;
  } cases[] = {
      {10, {1, 1, 5, 10}},
      {25, {2, 3, 9, 24, 25}},
      {1000, {99, 100, 101, 450, 450, 999, 1000}},
      {9 * 37, {36, 37, 38, 200, 333}},
  };
  for (const auto& c : cases) {
    std::vector<int> oneByOne, jumping;
    {
      ProgressSteps steps(c.total);
      int32_t visited = 0;
      for (int32_t count : c.counts) {
        for (; visited < count; ++visited) steps.visit();
        oneByOne.push_back(frame());
      }
    }
    {
      ProgressSteps steps(c.total);
      for (int32_t count : c.counts) {
        steps.visitUpTo(count);
        jumping.push_back(frame());
      }
    }
    EXPECT_EQ(jumping, oneByOne) << c.total;
    EXPECT_EQ(jumping.back(), 9) << c.total;
  }
}

}  // namespace
}  // namespace noctar
