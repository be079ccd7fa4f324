// Object labels and the highlight: Greek letters in the symbol font, opaque or transparent
// backgrounds, split constellation names, the repainted areas, the highlight cross, frames and
// shadow circles in the sky and solar-system views.
#include "skyatlas/window/chart/object_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "skyatlas/model/object_access.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

// The highlight pen's colour; the highlight tests find the cross, frames and circles by comparing
// pixels with it.
constexpr uint32_t kCyan = 0xFFFF00;
// Size of the chart bitmap and of the test window; same() and count() scan all of it.
constexpr int kW = 200, kH = 100;

// A name splits only when the text is the name or the name is followed by a blank, and matching is
// case-sensitive: "Alphard" fails because 'r' follows "Alpha", "Etamin" because 'm' follows "Eta",
// and "alpha Cen" because no entry begins in lower case. The rest keeps its leading blank.
TEST(GreekLabelTest, SplitsOnlyAWholeLetterName) {
  struct Case {
    const char* text;
    bool split;
    char symbol;
    const char* rest;
  } cases[] = {
      {"Alpha Cen", true, 'a', " Cen"},
      {"Eta", true, 'h', ""},
      {"Theta 2 Ori", true, 'J', " 2 Ori"},
      {"Phi", true, 'j', ""},
      {"Omega Sco", true, 'w', " Sco"},
      {"Alphard", false, 0, ""},
      {"Etamin", false, 0, ""},
      {"alpha Cen", false, 0, ""},
      {"", false, 0, ""},
      {"Véga", false, 0, ""},
  };
  for (const Case& c : cases) {
    char symbol = 0;
    std::string rest;
    EXPECT_EQ(SplitGreekLabel(c.text, symbol, rest), c.split) << c.text;
    // Symbol and rest are only checked for texts that split.
    if (!c.split) continue;
    EXPECT_EQ(symbol, c.symbol) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

// Each test draws on an off-screen bitmap set as the chart surface; tests needing an update region
// or the window's front image also build a real window.
class LabelTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    SetDefaultFontSlots();
    for (int slot = 1; slot <= FontSlotCount; ++slot)
      DrawingObjects.chartFonts[static_cast<size_t>(slot - 1)] =
          MakeFont(FontSlots[slot - 1].description);
    DrawingObjects.greekFont = MakeFont(GreekFontDescription);
    DrawingObjects.highlight = {desktop::PenStyle::Solid, 0, kCyan};
    DrawingObjects.nullBrush = desktop::Brush{};
    // Every slot gets one colour, so expected() with its default colour fits labels of any kind.
    for (uint32_t& c : FontSlotColours) c = 0x0000FF;
    BlackLabelColour = 0;
    BackgroundColour = 0;
    // Erase on makes DrawObjectLabel draw with a transparent background, as expected() does, so
    // the pictures can match pixel for pixel.
    CurrentMiscSettings.erase = 1;
    CurrentMiscSettings.greekSymbols = 1;
    // Kind 3 labels stay on the additional star until addLinkedZStar switches identification on.
    CurrentMiscSettings.useIdentification = 0;
    CurrentMiscSettings.starLabelOrder = 0;
    CurrentMiscSettings.constellationNameForm = 2;
    // With the switch off SetObjectHighlight clears the record instead of drawing.
    CurrentMiscSettings.highlight = 1;
    CurrentDisplayOptions.starStyle = 1;
    CurrentChart.viewKind = ViewSky;
    bitmap = desktop::Bitmap::create(kW, kH);
    surface = desktop::Surface::onBitmap(bitmap);
    // DrawObjectLabel and DrawObjectHighlight draw on whatever ChartDeviceContext points at, here
    // the test bitmap.
    ChartDeviceContext = &surface;
    ASSERT_TRUE(StarTable.Allocate(10, 1));
    ASSERT_TRUE(ZStarTable.Allocate(10));
    ASSERT_TRUE(ConstellationTable.Allocate(ConstellationCount));
    // The constellation table counts all its entries so the indices the tests fill are valid.
    ConstellationTable.count = ConstellationCount;
    ASSERT_TRUE(BodyTable.Allocate(20));
    // A count of 13 takes in index 11, the body the shadow tests use.
    BodyTable.count = 13;
    // Drops label areas noted by an earlier test so ShowObjectLabel does not invalidate them here.
    ForgetDrawnLabels();
  }
  void TearDown() override {
    // The globals are cleared before the window and surface go away so none points at a destroyed
    // object.
    ChartDeviceContext = nullptr;
    MainWindowHandle = nullptr;
    window.reset();
    StarTable.Free();
    ZStarTable.Free();
    ConstellationTable.Free();
    BodyTable.Free();
    DrawingObjects = DrawingObjectSet{};
    ObjectHighlight = {};
    ResetGlobalState();
  }
  int addStar(int x, int y, const char* name) {
    // Appends at the next index and returns it; the screen point is set directly rather than
    // projected.
    const int i = StarTable.count++;
    StarRecord& s = StarTable[static_cast<size_t>(i)];
    s.screenX = x;
    s.screenY = y;
    std::strncpy(s.properName, name, sizeof s.properName - 1);
    s.zstarLink = -1;
    s.constellation = -1;
    return i;
  }
  // The first additional star, at (x, y) and linked to a main star, with identification on.
  static void addLinkedZStar(int x, int y, int mainStar) {
    // Always entry 0, so the tests pass index 0 for the additional star.
    ZStarRecord& z = ZStarTable[0];
    ZStarTable.count = 1;
    z.screenX = static_cast<int16_t>(x);
    z.screenY = static_cast<int16_t>(y);
    z.starLink = mainStar;
    z.magnitude = 1500;
    // DrawObjectLabel names a kind 3 object by its linked main star only with identification on.
    CurrentMiscSettings.useIdentification = 1;
  }
  ConstellationRecord& constellation(int i, const char* latin) {
    ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
    std::strncpy(c.latinName, latin, sizeof c.latinName - 1);
    // All label points start as NoValueMark, so a constellation has no right label point until
    // labelPoint[1] is set.
    for (int k = 0; k < 4; ++k) c.labelPoint[k] = NoValueMark;
    return c;
  }
  void makeWindow() {
    window = std::make_unique<desktop::Window>("t", nullptr, kW, kH);
    MainWindowHandle = window.get();
    window->show(desktop::ShowState::Normal);
    // Lets the window's first paint happen; validate then empties the update region, so tests see
    // only what their own calls invalidate.
    desktop::dispatchPendingMessages();
    window->validate();
  }
  // The picture of texts drawn in the given fonts at the given places.
  struct Piece {
    const desktop::Font* font;
    int x, y;
    std::string text;
  };
  // Draws the pieces with a transparent background on a new bitmap of the chart's size, to compare
  // with the chart bitmap through same().
  desktop::Bitmap expected(const std::vector<Piece>& pieces, uint32_t colour = 0x0000FF) {
    desktop::Bitmap b = desktop::Bitmap::create(kW, kH);
    desktop::Surface s = desktop::Surface::onBitmap(b);
    s.setTextColour(colour);
    s.setBackgroundMode(desktop::BackgroundMode::Transparent);
    for (const Piece& p : pieces) {
      s.selectFont(*p.font);
      s.textOut(p.x, p.y, p.text);
    }
    return b;
  }
  static bool same(const desktop::Bitmap& a, const desktop::Bitmap& b) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
  }
  static int count(const desktop::Bitmap& b, uint32_t colour, int x0 = 0, int x1 = kW) {
    // Counts in columns x0 to x1 - 1 over the whole height; CountPixels takes inclusive bounds.
    return testsupport::CountPixels(b, colour, x0, 0, x1 - 1, kH - 1);
  }
  // Measures on a throw-away 1x1 surface with the font selected, as DrawObjectLabel does.
  desktop::Size extent(const desktop::Font& f, const std::string& t) {
    desktop::Bitmap b = desktop::Bitmap::create(1, 1);
    desktop::Surface s = desktop::Surface::onBitmap(b);
    s.selectFont(f);
    return s.textExtent(t);
  }
  const desktop::Font& starFont() { return DrawingObjects.chartFonts[FontStarLabels - 1]; }
  const desktop::Font& greekFont() { return DrawingObjects.greekFont; }

  desktop::Bitmap bitmap;
  desktop::Surface surface;
  std::unique_ptr<desktop::Window> window;
};

TEST_F(LabelTest, AGreekNameIsDrawnAsTheSymbolFollowedByTheRestBlankIncluded) {
  // Star at (20, 50) with size 3: the letter starts at 20 + 3 + 2 = 25, raised a further h / 11,
  // and " Cen" follows at 25 plus the letter's width. h is measured in the Greek font because that
  // font is still selected when DrawObjectLabel measures the rest.
  DrawObjectLabel(1, addStar(20, 50, "Alpha Cen"), 3);
  const int gw = extent(greekFont(), "a").width, h = extent(greekFont(), " Cen").height;
  EXPECT_TRUE(same(bitmap, expected({{&greekFont(), 25, 50 - h / 2 - h / 11, "a"},
                                     {&starFont(), 25 + gw, 50 - h / 2, " Cen"}})));
}

TEST_F(LabelTest, AWholeGreekNameShowsOnlyTheSymbol) {
  // Size 0 puts the letter at 22; an empty rest takes its height from "a".
  DrawObjectLabel(1, addStar(20, 50, "Eta"), 0);
  const int h = extent(greekFont(), "a").height;
  EXPECT_TRUE(same(bitmap, expected({{&greekFont(), 22, 50 - h / 2 - h / 11, "h"}})));
  // DrawObjectLabel selects the star font again even when no rest is drawn.
  EXPECT_TRUE(surface.font().request() == starFont().request()) << "the star font stays selected";
}

TEST_F(LabelTest, WithoutTheGreekOptionTheNameIsPlainText) {
  CurrentMiscSettings.greekSymbols = 0;
  // A plain label begins one pixel past the symbol: 20 + 3 + 1 = 24.
  DrawObjectLabel(1, addStar(20, 50, "Alpha Cen"), 3);
  const int h = extent(starFont(), "Alpha Cen").height;
  EXPECT_TRUE(same(bitmap, expected({{&starFont(), 24, 50 - h / 2, "Alpha Cen"}})));
}

TEST_F(LabelTest, TheEraseSwitchDecidesBetweenTransparentAndOpaqueBackground) {
  // A background colour the label's own pixels do not use, so an opaque background shows in the
  // count.
  BackgroundColour = 0x203040;
  const int i = addStar(20, 50, "Vega");
  DrawObjectLabel(1, i, 0);
  EXPECT_EQ(count(bitmap, BackgroundColour), 0);
  CurrentMiscSettings.erase = 0;
  DrawObjectLabel(1, i, 0);
  // Erase off selects an opaque background, which fills the text box around the glyphs.
  EXPECT_GT(count(bitmap, BackgroundColour), 0);
}

TEST_F(LabelTest, StarStyleFourDrawsBlackLabels) {
  // A white ground so black text can be counted.
  surface.fillRect({0, 0, kW, kH}, desktop::Brush::solid(0xFFFFFF));
  // Style 4 replaces every slot colour with BlackLabelColour, 0 here.
  CurrentDisplayOptions.starStyle = 4;
  DrawObjectLabel(1, addStar(20, 50, "Vega"), 0);
  EXPECT_EQ(count(bitmap, 0x0000FF), 0);
  EXPECT_GT(count(bitmap, 0x000000), 0);
}

TEST_F(LabelTest, ASplitConstellationShowsItsNameTwiceCentredOnBothPoints) {
  ConstellationRecord& c = constellation(3, "Orion");
  // labelPoint[0] and [2] give the left point, [1] and [3] the right point rightLabelPoint reads.
  c.labelPoint[0] = 40, c.labelPoint[2] = 30;
  c.labelPoint[1] = 150, c.labelPoint[3] = 70;
  DrawObjectLabel(4, 3, 0);
  const desktop::Font& f = DrawingObjects.chartFonts[FontConstellationLabels - 1];
  const desktop::Size e = extent(f, "Orion");
  EXPECT_TRUE(same(bitmap, expected({{&f, 40 - e.width / 2, 30 - e.height / 2, "Orion"},
                                     {&f, 150 - e.width / 2, 70 - e.height / 2, "Orion"}})));
  // Not split: only the left one.
  c.labelPoint[1] = NoValueMark;
  // Clears the first picture before the second draw.
  surface.fillRect({0, 0, kW, kH}, desktop::Brush::solid(0));
  DrawObjectLabel(4, 3, 0);
  EXPECT_GT(count(bitmap, 0x0000FF, 0, 100), 0);
  EXPECT_EQ(count(bitmap, 0x0000FF, 100, kW), 0);
}

TEST_F(LabelTest, ALinkedAdditionalStarCarriesTheMainStarsNameAtItsOwnPoint) {
  // The screen point is taken before the redirect to the main star, so "Sirius" appears at the
  // additional star, 30 + 2 + 1 = 33.
  addLinkedZStar(30, 60, addStar(150, 20, "Sirius"));
  DrawObjectLabel(3, 0, 2);
  const int h = extent(starFont(), "Sirius").height;
  EXPECT_TRUE(same(bitmap, expected({{&starFont(), 33, 60 - h / 2, "Sirius"}})));
}

// Switching a label on asks for a paint (which copies the whole label to the window, see the
// window's tests); switching it off repaints the area it was drawn in, with a margin of a tenth
// of its width, however far off its symbol's size put it.
TEST_F(LabelTest, SwitchingALabelRepaintsTheAreaItIsDrawnIn) {
  makeWindow();
  const int i = addStar(40, 50, "Aldebaran");
  // Switching on marks the label as waiting to be shown and invalidates an estimated area, so the
  // window gets an update region.
  ShowObjectLabel(1, i, 1);
  EXPECT_EQ(IsObjectLabelled(1, i), 1);
  EXPECT_TRUE(window->hasUpdateRect());
  const desktop::Size e = extent(starFont(), "Aldebaran");
  // m is the tenth-of-width margin noteDrawnLabel adds.
  const int m = e.width / 10, top = 50 - e.height / 2;
  // Size 44 puts the label 45 pixels right of the star, beyond the 20-pixel allowance
  // ShowObjectLabel uses for undrawn labels; switching off must still repaint the noted area.
  for (int size : {0, 3, 44}) {
    ForgetDrawnLabels();
    DrawObjectLabel(1, i, size);
    // Clears what the draw may have revealed while the label was waiting to be shown.
    window->validate();
    ShowObjectLabel(1, i, 0);
    EXPECT_EQ(IsObjectLabelled(1, i), 0);
    const int left = 40 + size + 1;
    EXPECT_EQ(window->updateRect(),
              (desktop::Rect{left - m, top - m, left + e.width + m, top + e.height + m}))
        << size;
    // Sets the bit back directly, so no paint is asked for and the label is not marked as waiting.
    SetObjectLabelled(1, i, 1);
  }

  // The main star's label drawn at its linked additional star, which the click names by the
  // main star.
  addLinkedZStar(150, 20, i);
  ForgetDrawnLabels();
  // The area is noted under the main star's key, so switching off star i repaints at the
  // additional star, 150 + 2 + 1 = 153.
  DrawObjectLabel(3, 0, 2);
  window->validate();
  ShowObjectLabel(1, i, 0);
  EXPECT_EQ(window->updateRect(), (desktop::Rect{153 - m, 20 - e.height / 2 - m, 153 + e.width + m,
                                                 20 - e.height / 2 + e.height + m}));

  window->validate();
  ConstellationRecord& c = constellation(5, "Lyra");
  c.labelPoint[0] = 30, c.labelPoint[2] = 20;
  c.labelPoint[1] = 160, c.labelPoint[3] = 80;
  // Set directly, so the draw notes both areas without revealing them.
  SetObjectLabelled(4, 5, 1);
  DrawObjectLabel(4, 5, 0);
  window->validate();
  ShowObjectLabel(4, 5, 0);
  const desktop::Font& f = DrawingObjects.chartFonts[FontConstellationLabels - 1];
  const desktop::Size ce = extent(f, "Lyra");
  const int cm = ce.width / 10;
  // Both label areas; the repaint region's bounds reach from the one to the other.
  EXPECT_EQ(window->updateRect(), (desktop::Rect{30 - ce.width / 2 - cm, 20 - ce.height / 2 - cm,
                                                 160 - ce.width / 2 + ce.width + cm,
                                                 80 - ce.height / 2 + ce.height + cm}));
}

TEST_F(LabelTest, TheHighlightCrossReachesFromFiveToFiftyPixels) {
  const int i = addStar(100, 50, "Vega");
  SetObjectHighlight(1, i, 1);
  ASSERT_EQ(ObjectHighlight.kind, 1);
  DrawObjectHighlight();
  struct Case {
    int x, y;
    bool lit;
  } cases[] = {{100, 50, false}, {104, 50, false}, {105, 50, true}, {150, 50, true},
               {151, 50, false}, {95, 50, true},   {50, 50, true},  {49, 50, false},
               {100, 45, true},  {100, 46, false}, {100, 55, true}, {100, 99, true},
               {101, 60, false}};
  // The cases show a gap of four pixels around (100, 50) and arms reaching 50 pixels out; the
  // downward arm is cut at the bitmap's last row, 99.
  for (const Case& c : cases)
    EXPECT_EQ(bitmap.pixel(c.x, c.y) == kCyan, c.lit) << c.x << "," << c.y;
  EXPECT_FALSE(surface.pen().colour == kCyan) << "the pen is restored";
}

TEST_F(LabelTest, AConstellationHighlightFramesBothLabelRectangles) {
  ConstellationRecord& c = constellation(7, "Cygnus");
  // SetObjectHighlight copies labelPoint[0] and [1] into x and y, whose NoValueMark test decides
  // which frames are drawn.
  c.labelPoint[0] = 30, c.labelPoint[1] = 150;
  // Reordered by SetObjectHighlight, the left frame spans x 10 to 50, y 20 to 30, and the right
  // frame x 130 to 170, y 60 to 75.
  const int32_t rects[8] = {10, 50, 130, 170, 20, 30, 60, 75};
  std::memcpy(c.labelRect, rects, sizeof rects);
  SetObjectHighlight(4, 7, 1);
  DrawObjectHighlight();
  EXPECT_EQ(bitmap.pixel(10, 20), kCyan);
  EXPECT_EQ(bitmap.pixel(50, 30), kCyan);
  EXPECT_EQ(bitmap.pixel(130, 60), kCyan);
  EXPECT_EQ(bitmap.pixel(170, 75), kCyan);
  EXPECT_NE(bitmap.pixel(30, 25), kCyan) << "the frames are not filled";
  EXPECT_NE(bitmap.pixel(100, 50), kCyan) << "no cross";
}

TEST_F(LabelTest, TheShadowGetsItsTwoCirclesInTheSkyViewOnly) {
  BodyRecord& b = BodyTable[11];
  b.screenX = 100, b.screenY = 50;
  b.flags = body_flags::DrawnAtSize;
  b.drawnRadius[0] = 20;  // umbra
  b.drawnRadius[1] = 40;  // penumbra
  SetObjectHighlight(5, 11, 1);
  // radius1 takes drawnRadius[1], the penumbra, and radius2 drawnRadius[0].
  EXPECT_EQ(ObjectHighlight.radius1, 40);
  EXPECT_EQ(ObjectHighlight.radius2, 20);
  DrawObjectHighlight();
  // 40 pixels above the centre, on the penumbra circle and the upper arm.
  EXPECT_EQ(bitmap.pixel(100, 10), kCyan);  // penumbra circle (cross arm too)
  EXPECT_EQ(bitmap.pixel(120, 50), kCyan);  // umbra circle
  EXPECT_EQ(bitmap.pixel(60, 50), kCyan);
  EXPECT_NE(bitmap.pixel(100 + 8, 50 + 8), kCyan) << "not filled";

  surface.fillRect({0, 0, kW, kH}, desktop::Brush::solid(0));
  // DrawObjectHighlight returns before drawing the shadow in the solar-system view.
  CurrentChart.viewKind = ViewSolarSystem;
  DrawObjectHighlight();
  EXPECT_EQ(count(bitmap, kCyan), 0) << "the shadow is not highlighted in the solar system";

  b.flags = 0;  // not drawn as a disc: an ordinary cross
  // The view stays solar-system: with isShadow cleared the body gets the plain cross, which that
  // view draws.
  SetObjectHighlight(5, 11, 1);
  EXPECT_EQ(ObjectHighlight.isShadow, 0);
  DrawObjectHighlight();
  EXPECT_EQ(bitmap.pixel(110, 50), kCyan);
  // Near the old umbra circle but off both arms; the bitmap was cleared before, so it stays dark.
  EXPECT_NE(bitmap.pixel(120, 45), kCyan);
}

TEST_F(LabelTest, SolarAndEarthViewsDrawNoConstellationFrames) {
  ConstellationRecord& c = constellation(7, "Cygnus");
  c.labelPoint[0] = 30;
  // labelPoint[1] stays NoValueMark, so at most the left frame could be drawn.
  const int32_t rects[8] = {10, 50, 0, 0, 20, 30, 0, 0};
  std::memcpy(c.labelRect, rects, sizeof rects);
  SetObjectHighlight(4, 7, 1);
  // The solar-system view skips constellations, and the Earth view, being neither sky nor
  // solar-system, skips every kind.
  for (uint16_t view : {uint16_t(ViewSolarSystem), uint16_t(ViewEarth)}) {
    CurrentChart.viewKind = view;
    DrawObjectHighlight();
    EXPECT_EQ(count(bitmap, kCyan), 0) << view;
  }
}

TEST_F(LabelTest, ShowingDrawsOnTheWindowAtOnceAndHidingRepaintsTheCross) {
  makeWindow();
  const int i = addStar(100, 50, "Vega");
  // Showing swaps ChartDeviceContext for the window's surface, draws there and swaps back, so the
  // chart bitmap stays untouched and no update region is added.
  SetObjectHighlight(1, i, 1);
  EXPECT_EQ(ChartDeviceContext, &surface) << "the chart surface is restored";
  EXPECT_EQ(window->frontImage().pixel(120, 50), kCyan);
  EXPECT_EQ(count(bitmap, kCyan), 0);
  EXPECT_FALSE(window->hasUpdateRect());
  // Hiding invalidates the arms (50, 50) to (150, 50) and (100, 0) to (100, 100); their union's
  // right edge is 151, one past the inclusive 150, and the bottom is clipped to kH.
  SetObjectHighlight(1, i, 0);
  EXPECT_EQ(ObjectHighlight.kind, 0);
  EXPECT_EQ(window->updateRect(), (desktop::Rect{50, 0, 151, kH})) << "clipped to the window";
}

TEST_F(LabelTest, HidingTheShadowAlsoRepaintsItsPenumbra) {
  makeWindow();
  BodyRecord& b = BodyTable[11];
  b.screenX = 100, b.screenY = 50;
  b.flags = body_flags::DrawnAtSize;
  b.drawnRadius[0] = 30;
  b.drawnRadius[1] = 60;
  SetObjectHighlight(5, 11, 1);
  window->validate();
  SetObjectHighlight(5, 11, 0);
  // radius1 60 around (100, 50) spans 40 to 160, giving right edge 161.
  EXPECT_EQ(window->updateRect(), (desktop::Rect{40, 0, 161, kH})) << "wider than the cross";
}

TEST_F(LabelTest, WithTheHighlightSwitchOffNothingIsDrawnOrRepainted) {
  makeWindow();
  CurrentMiscSettings.highlight = 0;
  const int i = addStar(100, 50, "Vega");
  // With the switch off kind is zeroed before any drawing, and DrawObjectHighlight draws nothing
  // for kind 0.
  SetObjectHighlight(1, i, 1);
  EXPECT_EQ(ObjectHighlight.kind, 0);
  EXPECT_EQ(count(window->frontImage(), kCyan), 0);
  DrawObjectHighlight();
  EXPECT_EQ(count(bitmap, kCyan), 0);
  // Returns before any invalidation, so the window stays valid.
  SetObjectHighlight(1, i, 0);
  EXPECT_FALSE(window->hasUpdateRect());
}

}  // namespace
}  // namespace noctar
