// Drawing primitives, cursor rings, cursors, and text placement.
#include <gtest/gtest.h>

#include <set>

#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

// Checks the primitives pixel by pixel on a 200-by-200 bitmap that the fixture makes the chart
// surface, with a white pen so lit() finds every drawn pixel. The ring tests point
// MainWindowHandle at a real window and read its front image or the areas drawn on it, then set
// the handle back to null. The cursor tests register the cursor art and compare the current
// cursor. The anchor tests run tables of expected corners through AdjustTextAnchor with the chart
// clip off and on.
constexpr uint32_t kWhite = 0xFFFFFF;

class DrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    bitmap = desktop::Bitmap::create(200, 200);
    surface = desktop::Surface::onBitmap(bitmap);
    surface.selectPen({desktop::PenStyle::Solid, 0, kWhite});
    surface.selectBrush(desktop::Brush::null());
    ChartDeviceContext = &surface;
    ChartLayout = ChartLayoutRecord{};
    // Right and bottom of 199 make the whole bitmap the chart, which DrawDoubleCornerFrame reads.
    ChartLayout.right = 199;
    ChartLayout.bottom = 199;
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    ResetGlobalState();
  }
  // Any non-zero pixel counts as drawn; the exact counts below rely on an untouched bitmap reading
  // 0.
  std::set<std::pair<int, int>> lit() const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (bitmap.pixel(x, y) != 0) out.insert({x, y});
    return out;
  }
  // A sky chart in the window, where the cursor rings are drawn.
  static void ShowRingsOn(desktop::Window& w) {
    // Meets each condition UpdateCursorRings checks, and turns the camera field off so circles are
    // drawn, not the frame.
    w.show(desktop::ShowState::Normal);
    MainWindowHandle = &w;
    CurrentRunState.initialised = 1;
    CurrentChart.viewKind = ViewSky;
    CurrentChart.displayFlags |= chart_flags::MarkedPointInUse;
    CurrentChart.displayFlags &= ~chart_flags::CameraField;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(DrawingTest, RectangleIncludesBothCorners) {
  DrawRectangle(10, 10, 20, 20);
  const auto p = lit();
  // 4 sides of 11 less the 4 shared corners.
  EXPECT_EQ(p.size(), 40u);
  EXPECT_TRUE(p.count({10, 10}));
  EXPECT_TRUE(p.count({20, 20}));
  EXPECT_TRUE(p.count({20, 10}));
  EXPECT_FALSE(p.count({21, 20}));
  EXPECT_FALSE(p.count({20, 21}));
}

TEST_F(DrawingTest, FillSquareDrawsNLinesOfNPixels) {
  FillSquare(50, 60, 3);
  const auto p = lit();
  EXPECT_EQ(p.size(), 9u);
  EXPECT_TRUE(p.count({52, 62}));
  EXPECT_FALSE(p.count({53, 60}));
  EXPECT_FALSE(p.count({50, 63}));
}

TEST_F(DrawingTest, CircleAndEllipseBoxes) {
  DrawCircle(100, 100, 10);
  auto p = lit();
  EXPECT_TRUE(p.count({90, 100}));
  EXPECT_TRUE(p.count({110, 100}));
  EXPECT_TRUE(p.count({100, 90}));
  EXPECT_TRUE(p.count({100, 110}));
  EXPECT_FALSE(p.count({111, 100}));
  // Clears to 0 so lit() sees only the next shape.
  surface.fillRect({0, 0, 200, 200}, desktop::Brush::solid(0));
  DrawEllipse(100, 100, 20, 5);
  p = lit();
  EXPECT_TRUE(p.count({80, 100}));
  EXPECT_TRUE(p.count({120, 100}));
  EXPECT_TRUE(p.count({100, 95}));
  EXPECT_TRUE(p.count({100, 105}));
  surface.fillRect({0, 0, 200, 200}, desktop::Brush::solid(0));
  DrawLowerArc(100, 100, 10);
  for (auto [x, y] : lit()) EXPECT_GE(y, 100);
  EXPECT_TRUE(lit().count({100, 110}));
}

TEST_F(DrawingTest, CrossAndCrosshair) {
  const int h = DrawCross(100, 100);
  // After the layout reset symbolScale is 1, so h is 2 and the two 5-pixel diagonals share the
  // centre.
  EXPECT_EQ(h, 2);
  auto p = lit();
  EXPECT_TRUE(p.count({98, 98}));
  EXPECT_TRUE(p.count({102, 102}));
  EXPECT_TRUE(p.count({98, 102}));
  EXPECT_TRUE(p.count({102, 98}));
  EXPECT_EQ(p.size(), 9u);
  // Drawn by inversion the cross shows its centre inverted too.
  surface.fillRect({0, 0, 200, 200}, desktop::Brush::solid(0));
  surface.setMixMode(desktop::MixMode::Invert);
  DrawCross(100, 100);
  // The extra inversion brings the twice-inverted centre back to lit.
  EXPECT_EQ(bitmap.pixel(100, 100), kWhite);
  EXPECT_EQ(lit().size(), 9u);
  DrawCross(100, 100);
  EXPECT_TRUE(lit().empty()) << "a second inverted cross takes the first away";
  surface.setMixMode(desktop::MixMode::Copy);
  DrawCrosshair(100, 100);
  p = lit();
  // Four arms of 46 pixels each.
  EXPECT_EQ(p.size(), 4u * 46u);
  EXPECT_TRUE(p.count({100, 95}));
  EXPECT_FALSE(p.count({100, 96}));
  EXPECT_TRUE(p.count({100, 50}));
  EXPECT_FALSE(p.count({100, 49}));
}

TEST_F(DrawingTest, DoubleCornerFrame) {
  DrawDoubleCornerFrame();
  const auto p = lit();
  // The frame runs from 2 to 196; the marks lie 2 pixels inside it.
  EXPECT_TRUE(p.count({2, 2}));
  EXPECT_TRUE(p.count({196, 196}));
  EXPECT_FALSE(p.count({197, 196}));
  EXPECT_TRUE(p.count({4, 40}));  // upper-left mark from (4, 40) to (4, 4) to (40, 4)
  EXPECT_TRUE(p.count({39, 4}));
  EXPECT_FALSE(p.count({40, 4}));
  EXPECT_TRUE(p.count({194, 194}));  // lower-right corner point (R - 3, B - 3)
}

TEST_F(DrawingTest, CursorRingRadiiFollowTheChartScale) {
  desktop::Window w("rings", nullptr, 300, 300);
  ShowRingsOn(w);
  ChartLayout.halfArcsecPerPixel = 72;          // 0.01 degree per pixel
  CurrentMiscSettings.fieldCircles[0] = 3600;   // one degree: radius 50
  CurrentMiscSettings.fieldCircles[1] = 72;     // radius 1: not drawn
  CurrentMiscSettings.fieldCircles[2] = 72000;  // radius 1000: not drawn
  RingCentreX = 100;
  RingCentreY = 100;
  // DrawCursorRings draws on the surface it is given, here the fixture's bitmap rather than the
  // window.
  DrawCursorRings(surface);
  auto p = lit();
  // Only the 50-pixel ring shows, from x 50 to 150 on the centre row, with the centre clear.
  EXPECT_TRUE(p.count({50, 100}));
  EXPECT_TRUE(p.count({150, 100}));
  EXPECT_FALSE(p.count({151, 100}));
  EXPECT_FALSE(p.count({100, 100}));
  DrawCursorRings(surface);
  EXPECT_TRUE(lit().empty()) << "drawing the rings again takes them away";
  // Outside the chart an update with both bits erases the rings and leaves them off.
  CursorRingsShown = 1;
  RingCentreX = RingCentreY = 150;
  // The rings go on the window by hand so the update has a shown set to erase.
  desktop::Surface front = w.surface();
  DrawCursorRings(front);
  ChartLayout.originX = 100000;  // the mouse lies far left of the client area
  // Bit 1 erases at the stored centre; bit 2 then maps the mouse to a negative x, outside the
  // chart, so nothing is drawn and the flag drops.
  UpdateCursorRings(3);
  EXPECT_EQ(CursorRingsShown, 0);
  // Row 150 crosses the ring at x 100 and 200, so an all-zero row shows the erase reached the
  // window.
  for (int x = 0; x < 300; ++x) ASSERT_EQ(w.frontImage().pixel(x, 150), 0u);
  // The window is local, so the global must not outlive it.
  MainWindowHandle = nullptr;
}

// Moving the rings draws on the window only where the old and the new rings lie.
TEST_F(DrawingTest, MovingTheRingsRepaintsOnlyTheirBoxes) {
  desktop::Window w("rings", nullptr, 300, 300);
  ShowRingsOn(w);
  ChartLayout.halfArcsecPerPixel = 72;
  CurrentMiscSettings.fieldCircles[0] = 720;  // radius 10
  CurrentMiscSettings.fieldCircles[1] = 0;
  CurrentMiscSettings.fieldCircles[2] = 0;
  ChartLayout.right = ChartLayout.bottom = 299;
  const desktop::Point client = w.clientOrigin();
  // With the client origin as layout origin, the mouse at client (50, 60) gives ring centre (50,
  // 60).
  ChartLayout.originX = client.x;
  ChartLayout.originY = client.y;
  desktop::setCursorScreenPosition({client.x + 50, client.y + 60});
  UpdateCursorRings(3);
  ASSERT_EQ(CursorRingsShown, 1);
  const int32_t x0 = RingCentreX, y0 = RingCentreY;
  // Empties the record of drawn areas so only the move's drawing is compared.
  w.takeDrawnAreas();
  desktop::setCursorScreenPosition({client.x + 200, client.y + 220});
  UpdateCursorRings(3);
  ASSERT_EQ(CursorRingsShown, 1);
  // The ellipse box of a radius-10 circle, right and bottom left out.
  auto box = [](int32_t x, int32_t y) { return desktop::Rect{x - 10, y - 10, x + 11, y + 11}; };
  // The erase at the old centre comes first, then the draw at the new one.
  EXPECT_EQ(w.takeDrawnAreas(),
            (std::vector<desktop::Rect>{box(x0, y0), box(RingCentreX, RingCentreY)}));
  // Takes the rings off before the window goes away.
  UpdateCursorRings(1);
  MainWindowHandle = nullptr;
}

TEST_F(DrawingTest, ProgressCursorAdvancesByTenths) {
  RegisterCursorArt();
  for (int k = 0; k < 10; ++k)
    Cursors.progress[static_cast<size_t>(k)] =
        desktop::loadCursor("CursorRechner" + std::to_string(k));
  int32_t next = 0;
  StepProgressCursor(1, next, 25);
  // 25 / 10 gives a step of 2.
  EXPECT_EQ(next, 2);
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.progress[0]));
  std::vector<int> shown;
  for (int i = 0; i < 12; ++i) {
    const int32_t at = next;
    StepProgressCursor(0, next, 25);
    // Records a frame only when it changes, so one held over several calls counts once.
    for (int k = 0; k < 10; ++k)
      if (desktop::currentCursor().sameAs(Cursors.progress[static_cast<size_t>(k)]) &&
          (shown.empty() || shown.back() != k))
        shown.push_back(k);
    EXPECT_EQ(next, at + 2);
  }
  // Twelve calls take next from 2 to 24; frames 1 to 9 come at 2 to 18, in order, and later calls
  // keep frame 9.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A time-lapse keeps its own cursor.
  CurrentRunState.timeLapseRunning = 1;
  // The reset leaves frame 9 from the loop in place.
  StepProgressCursor(1, next, 25);
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.progress[9]));
  SetTemporaryCursor(Cursors.progress[3]);
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.progress[9]));
  CurrentRunState.timeLapseRunning = 0;
  SetTemporaryCursor(Cursors.progress[3]);
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.progress[3]));
  RestoreCursor();
  // RestoreCursor goes back to the cursor in place before the temporary one.
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.progress[9]));
}

TEST_F(DrawingTest, EveryCursorAndStarBitmapExists) {
  RegisterCursorArt();
  for (const char* name :
       {"CursorFadenkreuz", "CursorMove", "CursorDisk", "CursorRechner", "CursorSuchen",
        "CursorTeleskop", "CursorWartenIdent", "CursorWartenSortieren", "CursorWartenPraezession",
        "CursorRechner0", "CursorRechner9"})
    EXPECT_FALSE(desktop::loadCursor(name).isNull()) << name;
  // Nine star bitmaps, 16 by 16 and centred on (7,7); each disc reaches exactly StarBitmapRadii[c]
  // to the right and no farther on either side.
  for (int c = 0; c <= 8; ++c) {
    const desktop::Bitmap b = LoadNamedBitmap("BitmapStern" + std::to_string(c));
    ASSERT_EQ(b.size(), (desktop::Size{16, 16})) << c;
    const int r = StarBitmapRadii[static_cast<size_t>(c)];
    EXPECT_NE(b.pixel(7, 7), 0u) << c;
    EXPECT_NE(b.pixel(7 + r, 7), 0u) << c;
    EXPECT_EQ(b.pixel(7 + r + 1, 7), 0u) << c;
    EXPECT_EQ(b.pixel(7 - r - 1, 7), 0u) << c;
  }
  EXPECT_FALSE(LoadNamedBitmap("IconID0").isNull());
  EXPECT_FALSE(LoadNamedBitmap("BitmapZelimGross").isNull());
  EXPECT_TRUE(LoadNamedBitmap("BitmapStern9").isNull());
}

// ---------------------------------------------------------------------------------------------
// Text placement

TEST(TextAnchor, EveryCodeMovesThePointToTheBoxCorner) {
  // A plain test with no fixture reset, so the clip flag is set here to keep edges out of the
  // results.
  CurrentRunState.chartClipOn = 0;
  struct Case {
    int code, x, y;
  };
  // For a 41-by-13 box at (100,100): bottom anchors take 13 off y and middle ones 13/2 = 6, centre
  // anchors take 41/2 = 20 off x and right anchors 41; code 10 takes the height off x, and codes
  // outside 1 to 10 leave the point.
  const Case cases[] = {{1, 100, 87}, {2, 100, 94},  {3, 100, 100}, {4, 80, 87},
                        {5, 80, 94},  {6, 80, 100},  {7, 59, 87},   {8, 59, 94},
                        {9, 59, 100}, {10, 87, 100}, {0, 100, 100}, {11, 100, 100}};
  for (const Case& c : cases) {
    int32_t x = 100, y = 100;
    AdjustTextAnchor(c.code, 41, 13, x, y);
    EXPECT_EQ(x, c.x) << c.code;
    EXPECT_EQ(y, c.y) << c.code;
  }
}

TEST(TextAnchor, TheChartClipPushesLabelsBackInside) {
  ChartLayout = ChartLayoutRecord{};
  ChartLayout.left = 0;
  ChartLayout.top = 0;
  ChartLayout.right = 399;
  ChartLayout.bottom = 299;
  CurrentRunState.chartClipOn = 1;
  struct Case {
    int code, x, y, w, h, ex, ey;
  };
  // Each case gives point, box size and expected corner; a box passing the right edge ends on it,
  // so 395 + 40 past 399 becomes 399 - 40 = 359.
  const Case cases[] = {
      {1, 0, 3, 40, 13, 0, 0},          // above the top: moved down to start at the top
      {3, 395, 295, 40, 13, 359, 286},  // past the right and bottom edges
      {5, -30, 150, 40, 13, 0, 144},
      {3, 0, 0, 500, 400, -101, -101},  // larger than the chart: against right and bottom
      {10, 5, 100, 500, 13, 0, 299},    // turned, longer than the chart is high: starts at bottom
      {10, 395, 320, 40, 13, 382, 299},
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    AdjustTextAnchor(c.code, c.w, c.h, x, y);
    EXPECT_EQ(x, c.ex) << c.code << " " << c.x << "," << c.y;
    EXPECT_EQ(y, c.ey) << c.code << " " << c.x << "," << c.y;
  }
  CurrentRunState.chartClipOn = 0;
  int32_t x = -30, y = -5;
  AdjustTextAnchor(3, 40, 13, x, y);
  EXPECT_EQ(x, -30) << "without the clip labels may lie partly outside";
  EXPECT_EQ(y, -5);
}

TEST_F(DrawingTest, AnchoredTextMeasuresAndPlaces) {
  const desktop::Font f = desktop::Font::create({"Arial", -13, 400, false, false, 0});
  surface.selectFont(f);
  surface.setTextColour(kWhite);
  surface.setBackgroundMode(desktop::BackgroundMode::Transparent);
  // heightWanted 0 measures the width and 1 the height, which matches the font's line height.
  const int w = MeasureText(0, f, "Véga"), h = MeasureText(1, f, "Véga");
  EXPECT_GT(w, 10);
  EXPECT_EQ(h, f.lineHeight());
  // MeasureText must give back the surface's own font selection.
  EXPECT_TRUE(surface.font().impl_ == f.impl_) << "measuring leaves the font selection";
  EXPECT_TRUE(DrawAnchoredText(AnchorCentre, 100, 100, "Véga"));
  // Each lit pixel lies in the box centred on (100,100).
  for (auto [x, y] : lit()) {
    EXPECT_GE(x, 100 - w / 2);
    EXPECT_LE(x, 100 - w / 2 + w);
    EXPECT_GE(y, 100 - h / 2);
    EXPECT_LT(y, 100 - h / 2 + h);
  }
}

TEST_F(DrawingTest, XorTextTwiceLeavesTheChartAsItWas) {
  // A non-zero background and an odd pixel under the anchor make any lasting XOR change visible.
  surface.fillRect({0, 0, 200, 200}, desktop::Brush::solid(0x204060));
  surface.setPixel(60, 60, 0xABCDEF);
  std::vector<uint32_t> before;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) before.push_back(bitmap.pixel(x, y));
  const desktop::Font f = desktop::Font::create({"Arial", -11, 400, false, false, 0});
  // The font comes as an argument; the fixture selects none on the surface.
  DrawXorText(AnchorCentre, 60, 60, "Jupiter 12.3.1997", f);
  bool changed = false;
  for (int y = 0, i = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x, ++i)
      changed |= bitmap.pixel(x, y) != before[static_cast<size_t>(i)];
  EXPECT_TRUE(changed);
  // The same text at the same place XORed again restores every pixel.
  DrawXorText(AnchorCentre, 60, 60, "Jupiter 12.3.1997", f);
  for (int y = 0, i = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x, ++i)
      ASSERT_EQ(bitmap.pixel(x, y), before[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace noctar
