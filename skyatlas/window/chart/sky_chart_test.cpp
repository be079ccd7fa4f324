// The sky chart's layers: the day sky and twilight limit, the chart texts by title mode, the
// marked point; the chart titles and the caption bar.
#include "skyatlas/window/chart/sky_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/chart/chart_titles.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"
#ifdef NOCTAR_HAVE_ERFA
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "skyatlas/model/data_files.h"
#include "skyatlas/model/testing/erfa_sky.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/window/chart/horizon_silhouette.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/interaction/keyboard_commands.h"
#endif

namespace noctar {
namespace {

// Each row gives a sun altitude in degrees with the expected twilight limit and day-sky blue
// level, where -1 means no day sky. The rows bracket the boundaries: -18.01 still gives 31000 and
// -1, while -18 itself gives 5499 and blue 0. From 0 degrees upward the results stay at -4000 and
// full blue 255.
TEST(TwilightTest, LimitAndSkyColourBySunAltitude) {
  struct Case {
    double h;
    int32_t limit, colour;
  };
  const Case cases[] = {
      {-30, 31000, -1},   {-18.01, 31000, -1}, {-18, 5499, 0},   {-17.5, 5499, 7},
      {-16, 5000, 28},    {-9, 2499, 128},     {-5.5, 499, 177}, {-4, -2000, 198},
      {-2.5, -3499, 220}, {-2, -4000, 227},    {0, -4000, 255},  {45, -4000, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(TwilightLimit(c.h), c.limit);
    // The blue level sits in the third byte of the colour value, so blue 128 is expected as
    // 0x800000; -1 is compared unshifted.
    EXPECT_EQ(DaySkyColour(c.h), c.colour < 0 ? -1 : c.colour << 16);  // blue alone
  }
}

// Draws into a 400 by 300 bitmap through the global device context. The chart is the visible sky
// at latitude 48 and longitude 0, with every object layer off, so each test sees only the layers
// it turns on.
class SkyChartTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky(2460000, 0.0);  // noon UT
    testsupport::MakeDefaultChartFonts();
    // Font slot numbers start at 1, so the caption bar's slot is read at index FontCaptionBar - 1.
    CaptionFont = MakeFont(FontSlots[FontCaptionBar - 1].description);
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    DrawingObjects.whitePen = desktop::stockPen(desktop::Stock::WhitePen);
    DrawingObjects.nullBrush = desktop::stockBrush(desktop::Stock::NullBrush);
    DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
    DrawingObjects.whiteBrush = desktop::stockBrush(desktop::Stock::WhiteBrush);
    // The grey pen's colour 0x808080 is what the outline and caption-frame tests read back from
    // the bitmap.
    DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, 0x808080};
    // White text on the black bitmap makes every drawn glyph show as non-zero pixels for
    // litPixels.
    for (uint32_t& c : FontSlotColours) c = 0xFFFFFF;
    bitmap = desktop::Bitmap::create(400, 300);
    surface = desktop::Surface::onBitmap(bitmap);
    // Drawing code writes through ChartDeviceContext into this fixture's bitmap; TearDown nulls
    // the pointer before the surface is destroyed.
    ChartDeviceContext = &surface;
    ChartLayoutRecord& L = ChartLayout;
    L = {};
    // The chart area is 400 by 280 (right 399, bottom 279), and the full height of 300 leaves rows
    // 280 to 299 for the caption bar. The round chart is centred at (250, 140) with radius 100, so
    // the horizon disc spans x 150 to 350 and y 40 to 240.
    L.right = 399;
    L.bottom = 279;
    L.fullBottom = 299;
    L.width = 400;
    L.height = 280;
    L.fullHeight = 300;
    L.centreX = 200;
    L.centreY = 140;
    L.radius = 100;
    L.roundCentreX = 250;
    CurrentDisplayOptions.showStars = 0;
    CurrentDisplayOptions.showZStars = 0;
    CurrentDisplayOptions.deepSkyMask = 0;
    CurrentDisplayOptions.anyBodyShown = 0;
    CurrentDisplayOptions.starStyle = 1;
    // The progress cursor stays off, so ProgressSteps never steps it. Erase on lets chart texts be
    // drawn; the compass test turns it off during a time-lapse and sees no text.
    CurrentMiscSettings.progressCursor = 0;
    CurrentMiscSettings.erase = 1;
    ObserverPlace.latitude = 48.0;
    // The sine and cosine are stored beside the latitude, so they are set here by hand before the
    // place-dependent state is refreshed.
    ObserverPlace.sinLatitude = SinDeg(48.0);
    ObserverPlace.cosLatitude = CosDeg(48.0);
    ObserverPlace.longitude = 0.0;
    UpdateSkyState(ReasonPlace);
    CurrentChart.chartKind = ChartVisibleSky;
    CurrentChart.sectionDefined = 0;
    CurrentChart.displayFlags = 0;
    CurrentChart.outline = 0;
    CaptionBarState = 0;
    CaptionText.clear();
    // The scale depends on the chart kind and its bounds, so it is set up after them. Tests that
    // change the kind call it again.
    SetUpChartScale();
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    MarkedPoint = {};
    // Clears the marked point and every other global, so the next test starts from a fresh state.
    ResetGlobalState();
  }
  // Counts non-zero pixels over the half-open box [left, right) by [top, bottom); litPixels(0, 0,
  // 400, 300) covers the whole bitmap.
  int litPixels(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += bitmap.pixel(x, y) != 0;
    return n;
  }
  // Blackens the bitmap so the next draw is judged on its own pixels alone.
  void clear() { surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0)); }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

// At noon the sun is up, so the whole horizon disc is filled with full blue (255 shifted to
// 0xFF0000). The display limit drops from the chart's 4499 to the day value of -4000, and that
// change raises the star and body classify flags.
TEST_F(SkyChartTest, DaySkyFillsTheHorizonDiscAndLowersTheLimitOnce) {
  CurrentChart.displayFlags = chart_flags::DaySky;
  CurrentChart.limitingMagnitude = 4499;
  ComputeBodyAltAz(BodySun);
  ASSERT_GT(BodyTable[BodySun].altitude, 0.0) << "noon at longitude 0";
  // The flags are cleared first, so the checks see only what this draw raised.
  Recompute = RecomputeFlags{};
  DrawSkyChart();
  EXPECT_EQ(bitmap.pixel(250, 140), 0xFF0000u) << "full blue at the zenith";
  EXPECT_EQ(bitmap.pixel(10, 10), 0u) << "nothing outside the disc";
  EXPECT_EQ(BackgroundColour, 0xFF0000u);
  EXPECT_EQ(CurrentDisplayOptions.limitingMagnitude, -4000);
  EXPECT_EQ(Recompute.classifyStars, 1);
  EXPECT_EQ(Recompute.classifyBodies, 1);
  // The same limit again raises nothing.
  Recompute = RecomputeFlags{};
  DrawSkyChart();
  EXPECT_EQ(Recompute.classifyStars, 0);
  // Star style 4 has no day sky.
  clear();
  // The disc keeps its earlier blue unless cleared, so the bitmap is blackened before the style-4
  // draw to show it leaves the zenith black.
  CurrentDisplayOptions.starStyle = 4;
  DrawSkyChart();
  EXPECT_EQ(bitmap.pixel(250, 140), 0u);
}

// Layer 11: the bodies shown and above the horizon are drawn, and marked drawn.
TEST_F(SkyChartTest, BodyLayerDrawsTheShownBodies) {
  CurrentDisplayOptions.anyBodyShown = 1;
  CurrentDisplayOptions.bodyPictureSet = 1;
  // Shown and Label are cleared on every body, then set back on the Sun alone. The classify and
  // project flags make the pass redo which bodies are shown and where they fall.
  for (int32_t i = 0; i < BodyTable.count; ++i)
    BodyTable[size_t(i)].flags &= ~(body_flags::Shown | body_flags::Label);
  BodyTable[BodySun].flags |= body_flags::Shown;
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  DrawSkyChart();
  const BodyRecord& sun = BodyTable[BodySun];
  ASSERT_TRUE(sun.flags & body_flags::InsideChart) << "noon at longitude 0";
  EXPECT_TRUE(sun.flags & body_flags::Drawn);
  // The pixel is read at the Sun's projected screen point.
  EXPECT_NE(bitmap.pixel(sun.screenX, sun.screenY), 0u) << "the centre of the symbol's cross";
  EXPECT_FALSE(BodyTable[BodyMoon].flags & body_flags::Drawn);
  // Hidden again, it is neither drawn nor marked.
  clear();
  BodyTable[BodySun].flags &= ~body_flags::Shown;
  // Only classification is redone; the screen point read below is the one kept from the first
  // draw.
  Recompute.RaiseClassifyFlags();
  DrawSkyChart();
  EXPECT_FALSE(BodyTable[BodySun].flags & body_flags::Drawn);
  EXPECT_EQ(bitmap.pixel(sun.screenX, sun.screenY), 0u);
}

TEST_F(SkyChartTest, NightKeepsTheChartsOwnLimit) {
  // At midnight there is no day sky: the disc centre stays black and the chart's own limit of 4499
  // replaces the 7000 held in the display options.
  testsupport::SetSkyTime(2460000, 0.5);  // midnight UT
  CurrentChart.displayFlags = chart_flags::DaySky;
  CurrentChart.limitingMagnitude = 4499;
  CurrentDisplayOptions.limitingMagnitude = 7000;
  DrawSkyChart();
  EXPECT_EQ(bitmap.pixel(250, 140), 0u);
  EXPECT_EQ(CurrentDisplayOptions.limitingMagnitude, 4499);
}

TEST_F(SkyChartTest, CompassLettersByTitleMode) {
  // The "S" below the horizon circle, the "O" to its right.
  const auto south = [&] { return litPixels(240, 241, 262, 262); };
  const auto west = [&] { return litPixels(351, 130, 370, 150); };
  // Title mode 1 draws both letters. Mode 2 drops the S for the caption bar and fills CaptionText.
  // Mode 0 draws no text, and mode 1 during a non-erasing time-lapse draws none either.
  CurrentChart.titleMode = 1;
  DrawSkyChart();
  EXPECT_GT(south(), 0);
  EXPECT_GT(west(), 0);
  clear();
  CurrentChart.titleMode = 2;
  DrawSkyChart();
  EXPECT_EQ(south(), 0) << "the caption bar takes the place of the S";
  EXPECT_GT(west(), 0);
  EXPECT_EQ(CaptionBarState, 1);
  // rfind(prefix, 0) == 0 tests that the caption starts with the prefix.
  EXPECT_EQ(CaptionText.rfind("Ciel visible, ", 0), 0u) << CaptionText;
  EXPECT_NE(CaptionText.find(" TL, latitude "), std::string::npos) << CaptionText;
  clear();
  CurrentChart.titleMode = 0;
  DrawSkyChart();
  EXPECT_EQ(litPixels(0, 0, 400, 300), 0) << "no chart text at all";
  CurrentChart.titleMode = 1;
  CurrentRunState.timeLapseRunning = 1;
  CurrentMiscSettings.erase = 0;
  DrawSkyChart();
  EXPECT_EQ(litPixels(0, 0, 400, 300), 0) << "none during a time-lapse that does not erase";
  CurrentRunState.timeLapseRunning = 0;
}

// The caption of the charts whose texts are not the title alone.
TEST_F(SkyChartTest, CaptionsOfPolarDirectionAndHorizonCharts) {
  struct Case {
    uint16_t kind, system, defined;
    int16_t pole;
    double edge;
    const char* start;
  };
  // pole sets polarNorth and also picks poleDec, +90 or -90. For the direction chart, 2 gives a
  // view from the north and 1 from the west. The edge of 45.999 degrees appears as +46°00', and
  // gnomonicField 1.0 appears as "taille 1".
  const Case cases[] = {
      // The pole chart's limit is rounded to the minute in the caption.
      {ChartPolar, CoordEquatorial, 0, 1, 45.999,
       "Environs du pôle Nord jusqu'à +46°00' déclinaison"},
      {ChartPolar, CoordEcliptic, 0, 0, -45.0,
       "Environs du pôle écliptique Sud jusqu'à -45°00' latitude"},
      {ChartPolar, CoordGalactic, 0, 1, 60.0,
       "Environs du pôle galactique Nord jusqu'à +60°00' latitude"},
      {ChartDirection, CoordEquatorial, 0, 2, 0, "Vue de Nord, "},
      {ChartDirection, CoordEquatorial, 0, 1, 0, "Vue de Ouest, "},
      {ChartGnomonicHorizon, CoordEquatorial, 1, 0, 0,
       "Carte gnomonique de l'horizon avec centre azimut "},
  };
  CurrentChart.titleMode = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    CurrentChart.chartKind = c.kind;
    CurrentChart.coordinateSystem = c.system;
    CurrentChart.sectionDefined = c.defined;
    CurrentChart.polarNorth = c.pole;
    CurrentChart.poleDec = c.pole ? 90.0 : -90.0;
    CurrentChart.edgeDec = c.edge;
    CurrentChart.gnomonicField = 1.0;
    // Each case changes the chart kind, so the scale is set up again before drawing.
    SetUpChartScale();
    DrawSkyChart();
    EXPECT_EQ(CaptionText.rfind(c.start, 0), 0u) << CaptionText;
    if (c.kind == ChartDirection) {
      EXPECT_NE(CaptionText.find(" TL, latitude "), std::string::npos) << CaptionText;
    }
    if (c.kind == ChartGnomonicHorizon) {
      EXPECT_NE(CaptionText.find(", taille 1, soleil "), std::string::npos) << CaptionText;
    }
  }
}

TEST_F(SkyChartTest, OutlineOfTheVisibleSky) {
  CurrentChart.titleMode = 0;
  CurrentChart.outline = 1;
  DrawSkyChart();
  // The grey outline lies on the horizon circle, radius 100 from (250, 140): its right point is
  // (350, 140) and its top is (250, 40).
  EXPECT_EQ(bitmap.pixel(250 + 100, 140), 0x808080u);
  EXPECT_EQ(bitmap.pixel(250, 140 - 100), 0x808080u);
}

TEST_F(SkyChartTest, MarkedPointDrawsItsFieldCirclesOnlyOnTheChart) {
  CurrentChart.titleMode = 0;
  CurrentChart.chartKind = ChartSection;
  CurrentChart.sectionDefined = 1;
  CurrentChart.raLeft = 6;
  // The section runs from 6 hours on the left to 4 on the right, and from +20 degrees at the top
  // to -8 at the bottom, which is 28 degrees over 280 rows.
  CurrentChart.raRight = 4;
  CurrentChart.decTop = 20;
  CurrentChart.decBottom = -8;
  SetUpChartScale();
  // The section's 28 degrees over 280 rows give 0.1 degree, 360 arcseconds, per pixel, that is 720
  // half-arcseconds.
  ChartLayout.halfArcsecPerPixel = 28.0 / 280 * 7200;  // 720: a circle of 7200" has radius 10
  CurrentMiscSettings.fieldCircles[0] = 7200;
  CurrentMiscSettings.fieldCircles[1] = 0;
  CurrentMiscSettings.fieldCircles[2] = 0;
  // Only the first field circle is non-zero, so a single circle is drawn around the point.
  MarkedPoint = {5.0, 6.0, 1};
  int32_t x = 0, y = 0;
  DrawSkyChart();
  const int lit = litPixels(0, 0, 400, 280);
  EXPECT_GT(lit, 0);
  // The circle is inverted on the black chart: its rightmost pixel is white.
  x = RoundHalfUpToLong(1.0 / CurrentChart.xScale);
  y = RoundHalfUpToLong(14.0 / CurrentChart.yScale);
  EXPECT_NE(bitmap.pixel(x + 10, y), 0u);
  clear();
  // 12 hours lies outside the section's 4 to 6 hours, so neither the point nor its circle may
  // light any pixel.
  MarkedPoint = {12.0, 6.0, 1};  // off the chart
  DrawSkyChart();
  EXPECT_EQ(litPixels(0, 0, 400, 300), 0);
}

// Reuses the sky-chart fixture, so titles are built against the same chart state.
class ChartTitleTest : public SkyChartTest {};

TEST_F(ChartTitleTest, SectionsGnomonicChartsAndChartsWithoutATitle) {
  CurrentChart.coordinateSystem = CoordEquatorial;
  CurrentChart.chartKind = ChartSection;
  CurrentChart.sectionDefined = 1;
  CurrentChart.raLeft = 2;
  CurrentChart.raRight = 22;
  CurrentChart.decTop = 10;
  CurrentChart.decBottom = -10;
  // The right-ascension span between 22 and 2 hours is 4 hours, 60 degrees or 216000 arcseconds.
  // The declination span from +10 to -10 is 20 degrees or 72000 arcseconds. Both are expected in
  // the title in the same word format.
  const std::string width = FormatValue(ValueArcsecWords, 0, 216000);
  const std::string height = FormatValue(ValueArcsecWords, 0, 72000);
  const std::string t = BuildChartTitle();
  EXPECT_EQ(t.rfind("AD ", 0), 0u) << t;
  EXPECT_NE(t.find("(" + width + " x " + height + ")"), std::string::npos) << t;
  EXPECT_NE(t.find(FormatValue(ValueHoursTenths, 0, 22) + ", DE "), std::string::npos) << t;
  CurrentChart.coordinateSystem = CoordGalactic;
  EXPECT_EQ(BuildChartTitle().rfind("galactique: l ", 0), 0u) << BuildChartTitle();
  CurrentChart.coordinateSystem = CoordEquatorial;
  CurrentChart.chartKind = ChartGnomonic;
  CurrentChart.gnomonicField = 123.456;
  const std::string g = BuildChartTitle();
  EXPECT_EQ(g.rfind("Carte gnomonique avec centre AD ", 0), 0u) << g;
  // A field of 123.456 shows as 123.4, not 123.5, so the size is cut to one decimal rather than
  // rounded.
  EXPECT_EQ(g.substr(g.size() - 12), "taille 123.4") << g;
  CurrentChart.chartKind = ChartGnomonicHorizon;
  EXPECT_EQ(BuildChartTitle().rfind("Carte gnomonique de l'horizon avec centre azimut ", 0), 0u);
  // These kinds have no built title; their caption text is built when the chart is drawn, as the
  // caption tests show.
  for (uint16_t kind : {ChartPolar, ChartVisibleSky, ChartDirection}) {
    CurrentChart.chartKind = kind;
    EXPECT_EQ(BuildChartTitle(), "") << kind;
  }
}

TEST_F(ChartTitleTest, CaptionBarShowsTheTextItsStateNames) {
  CaptionText = "La carte";
  StatusLineText = "Une étoile";
  // The text box, x 1 to 398 and y 282 to 298, lies inside the grey frame that starts at row 280.
  const auto textPixels = [&] { return litPixels(1, 282, 399, 299); };
  CaptionBarState = 0;
  DrawCaptionBar(surface);
  EXPECT_EQ(bitmap.pixel(0, 280), 0x808080u) << "the frame";
  EXPECT_EQ(textPixels(), 0) << "state 0: no text";
  CaptionBarState = 1;
  DrawCaptionBar(surface);
  const int caption = textPixels();
  EXPECT_GT(caption, 0);
  CaptionBarState = 2;
  DrawCaptionBar(surface);
  const int status = textPixels();
  EXPECT_GT(status, 0);
  // State 2 shows the status line instead of the caption, so its lit pixel count differs.
  EXPECT_NE(status, caption);
  // During a time-lapse the caption always shows.
  CurrentRunState.timeLapseRunning = 1;
  DrawCaptionBar(surface);
  // With a time-lapse running, state 2 still shows the caption, pixel for pixel.
  EXPECT_EQ(textPixels(), caption);
  CurrentRunState.timeLapseRunning = 0;
}

#ifdef NOCTAR_HAVE_ERFA
// The charts drawn against the horizon from the delivered start file with its chart kind and
// coordinate system changed, over Paris on 16.12.2026 at 08:10 (07:10 UT): whatever system the
// file names, every object stands where it stands on the sky, which is where the equatorial
// file puts it. (With the galactic system taken for right ascension and declination, Orion
// stood some 25 degrees up in the south, where it is below the horizon in the west-north-west.)
class HorizonChartsOnTheAtlas : public testing::Test {
 protected:
  void SetUp() override {
    // Without the generated catalogue data the whole fixture is skipped. Otherwise the atlas is
    // loaded through a recording host and the start file is read as raw bytes from the working
    // folder.
    if (testsupport::GeneratedDataFolder().empty()) GTEST_SKIP() << "no generated catalogue data";
    SetModelHost(&host);
    ASSERT_TRUE(atlas.Load());
    std::ifstream in("START.EIN", std::ios::binary);
    startFile.assign(std::istreambuf_iterator<char>(in), {});
    // The chart settings are read at byte offset 228, so the file must hold more than that many
    // bytes plus one ChartSettings.
    ASSERT_GT(startFile.size(), 228u + sizeof(ChartSettings));
    testsupport::SetRoundChartLayout800By600();
  }
  void TearDown() override {
    // Removes the variant written by ShowFile, then frees the atlas and detaches the host before
    // globals are reset.
    std::filesystem::remove(variantPath);
    atlas.Free();
    SetModelHost(nullptr);
    ResetGlobalState();
  }

  // Where the object pass put everything.
  struct Screen {
    std::vector<int32_t> points;
    bool operator==(const Screen&) const = default;
  };
  static Screen Snapshot() {
    Screen s;
    for (int32_t i = 0; i < StarTable.count; ++i)
      s.points.insert(s.points.end(), {StarTable[i].screenX, StarTable[i].screenY});
    for (int32_t i = 0; i < ZStarTable.count; ++i)
      s.points.insert(s.points.end(), {ZStarTable[i].screenX, ZStarTable[i].screenY});
    for (int32_t i = 0; i < DeepSkyTable.count; ++i)
      s.points.insert(s.points.end(), {DeepSkyTable[i].screenX, DeepSkyTable[i].screenY});
    for (int32_t i = 0; i < BodyTable.count; ++i)
      s.points.insert(s.points.end(), {BodyTable[i].screenX, BodyTable[i].screenY});
    for (const JupiterMoonRecord& m : JupiterMoons)
      s.points.insert(s.points.end(), {m.screenX, m.screenY});
    for (const ConstellationRecord& c : ConstellationTable.records) {
      // The record is packed: its fields are read by value.
      int32_t point[4], rect[8];
      std::memcpy(point,
                  reinterpret_cast<const char*>(&c) + offsetof(ConstellationRecord, labelPoint),
                  sizeof point);
      std::memcpy(rect,
                  reinterpret_cast<const char*>(&c) + offsetof(ConstellationRecord, labelRect),
                  sizeof rect);
      s.points.push_back(c.labelState);
      s.points.insert(s.points.end(), std::begin(point), std::end(point));
      s.points.insert(s.points.end(), std::begin(rect), std::end(rect));
    }
    return s;
  }
  // Returns -1 when the lists differ in length, otherwise the number of differing entries; 0 means
  // the same screen.
  static int Differences(const Screen& a, const Screen& b) {
    if (a.points.size() != b.points.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.points.size(); ++i) n += a.points[i] != b.points[i];
    return n;
  }

  // The start file as a dropped file of the given chart kind and system, applied and drawn at
  // the instant.
  Screen ShowFile(uint16_t kind, uint16_t system, double gnomonicField = 100.0) {
    std::vector<char> bytes = startFile;
    ChartSettings c;
    // memcpy moves the settings in and out at the raw offset, without assuming the byte buffer is
    // aligned for ChartSettings.
    std::memcpy(&c, bytes.data() + 228, sizeof c);
    c.chartKind = kind;
    c.coordinateSystem = system;
    if (kind == ChartDirection) {  // looking west
      c.sectionDefined = 0;
      c.polarNorth = 1;
      c.poleDec = 90.0;
    } else if (kind == ChartGnomonicHorizon) {  // toward the west, 15 degrees up
      c.sectionDefined = 1;
      // The centre's right ascension field holds the azimuth in hours: 6 hours, which the
      // comparison multiplies back by 15 to get 90 degrees. The declination field holds the
      // altitude.
      c.gnomonicRa = 90.0 / 15.0;
      c.gnomonicDec = 15.0;
      c.gnomonicField = gnomonicField;
    }
    std::memcpy(bytes.data() + 228, &c, sizeof c);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // LoadSettingsFile opens the file.
    std::ofstream(variantPath, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(LoadSettingsFile(variantPath, true), 1);
    int32_t day = 0;
    double fraction = 0;
    // Every variant is shown at the same instant whatever time the file sets: the instant is split
    // into model day and fraction, then the whole sky state is refreshed.
    testsupport::erfa::ModelDay(instant, day, fraction);
    CurrentTime.julianDay = day;
    CurrentTime.dayFraction = fraction;
    UpdateSkyState(ReasonEverything);
    SetUpChartScale();
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
    // Raising both flag sets makes the object pass reclassify and reproject everything, filling
    // the screen points that Snapshot reads.
    RunObjectPass();
    return Snapshot();
  }

  // The pixel of the visible-sky chart where ERFA puts a position of 2000.
  static void ErfaPixel(double raHours, double dec, double& x, double& y, double& altitude) {
    double azimuth = 0;
    testsupport::erfa::Horizontal(raHours, dec, instant, ObserverPlace.latitude,
                                  ObserverPlace.longitude, altitude, azimuth);
    // Distance from the centre grows linearly with zenith distance: altitude 45 lands half a
    // radius out. Azimuth 0 points straight down and 90 to the right, with y growing downward.
    const double r = (90.0 - altitude) * ChartLayout.radius / 90.0;
    const double theta = (azimuth - 90.0) * ERFA_DD2R;
    x = ChartLayout.roundCentreX + r * std::cos(theta);
    y = ChartLayout.centreY - r * std::sin(theta);
  }

  // One shared instant for ShowFile and for every ERFA comparison.
  inline static const testsupport::erfa::Instant instant =
      testsupport::erfa::UtcInstant(2026, 12, 16, 7, 10);
  const std::string variantPath = testing::TempDir() + "noctar_horizon_variant.EIN";
  testsupport::RecordingHost host;
  testsupport::GeneratedAtlas atlas;
  std::vector<char> startFile;
};

TEST_F(HorizonChartsOnTheAtlas, EveryCoordinateSystemShowsTheSkyOfThePlace) {
  for (uint16_t kind : {ChartVisibleSky, ChartDirection, ChartGnomonicHorizon}) {
    SCOPED_TRACE(testing::Message() << "chart kind " << kind);
    const Screen equatorial = ShowFile(kind, CoordEquatorial);
    int onChart = 0;
    // Counts coordinates, not objects, that are not NoValueMark.
    for (int32_t v : equatorial.points) onChart += v != NoValueMark;
    EXPECT_GT(onChart, 500) << "a chart with stars on it";
    for (uint16_t system : {CoordEcliptic, CoordGalactic}) {
      SCOPED_TRACE(testing::Message() << "system " << system);
      const Screen other = ShowFile(kind, system);
      // Whatever system the file names, the loaded chart ends up equatorial; the unary plus passes
      // the field's value rather than a reference to it.
      EXPECT_EQ(+CurrentChart.coordinateSystem, CoordEquatorial);
      EXPECT_EQ(Differences(other, equatorial), 0);
    }
  }
}

// The gnomonic horizon chart of the start file looking west, 15 degrees up, at size 0.5, with the
// atlas's landscape: plenty of ground below the horizon; after twenty presses of Up, at the
// zenith, none, as a file centred at 90, 89.99 or 89 degrees up shows none.
TEST_F(HorizonChartsOnTheAtlas, TheGnomonicHorizonChartLookingUpShowsNoGround) {
  desktop::Bitmap bitmap = desktop::Bitmap::create(800, 600);
  desktop::Surface surface = desktop::Surface::onBitmap(bitmap);
  ChartDeviceContext = &surface;
  // Each count blackens the bitmap and sets up the scale again, because the centre altitude may
  // have changed since the last draw, then counts every non-zero pixel of the 480000.
  const auto groundPixels = [&] {
    surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(0));
    SetUpChartScale();
    DrawHorizonSilhouette();
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) n += bitmap.pixel(x, y) != 0;
    return n;
  };
  ShowFile(ChartGnomonicHorizon, CoordEquatorial, 0.5);
  ASSERT_TRUE(CurrentChart.displayFlags & chart_flags::HorizonSilhouette);
  ASSERT_TRUE(CurrentChart.displayFlags & chart_flags::FillGround);
  CurrentDisplayOptions.starStyle = 1;
  const int at15 = groundPixels();
  EXPECT_GT(at15, 100000);
  // Twenty presses are expected to stop exactly at 90 degrees, not past the zenith.
  for (int i = 0; i < 20; ++i) HandleKeyCommand(desktop::key::Up, 0, 0);
  EXPECT_EQ(+CurrentChart.gnomonicDec, 90.0);
  EXPECT_EQ(groundPixels(), 0);
  for (double altitude : {90.0, 89.99, 89.0}) {
    // The altitude is set directly; groundPixels sets up the scale again, so the new centre takes
    // effect.
    CurrentChart.gnomonicDec = altitude;
    EXPECT_EQ(groundPixels(), 0) << altitude;
  }
  std::printf("ground pixels at 15 degrees: %d of 480000\n", at15);
  ChartDeviceContext = nullptr;
}

// On the gnomonic horizon chart looking west, 15 degrees up, against ERFA: the bright stars, the
// deep-sky objects and the bodies on it stand where their altitude and azimuth put them on the
// plane that touches the sky at the chart's centre, whatever system the file names.
TEST_F(HorizonChartsOnTheAtlas, TheGnomonicHorizonChartAgreesWithErfaInEveryCoordinateSystem) {
  const double r = ERFA_DD2R;
  // The pixel where the chart shows an altitude and azimuth (azimuth growing to the right).
  const auto pixel = [&](double raHours, double dec, double& x, double& y) {
    double altitude = 0, azimuth = 0;
    testsupport::erfa::Horizontal(raHours, dec, instant, ObserverPlace.latitude,
                                  ObserverPlace.longitude, altitude, azimuth);
    const ChartSettings& c = CurrentChart;
    // Gnomonic projection in altitude and azimuth: dA is the azimuth offset from the centre, h the
    // altitude and C the centre altitude. w is the cosine of the angle from the centre, and
    // dividing by it places a point on the tangent plane. At the centre itself, dA is 0 and h
    // equals C, so w is 1 and the point lands on (centreX, centreY).
    const double dA = (azimuth - c.gnomonicRa * 15.0) * r, h = altitude * r, C = c.gnomonicDec * r;
    const double w = std::cos(C) * std::cos(h) * std::cos(dA) + std::sin(C) * std::sin(h);
    x = ChartLayout.centreX + c.gnomonicScale * std::cos(h) * std::sin(dA) / w;
    y = ChartLayout.centreY -
        c.gnomonicScale * (std::cos(C) * std::sin(h) - std::sin(C) * std::cos(h) * std::cos(dA)) /
            w;
  };
  for (uint16_t system : {CoordEquatorial, CoordEcliptic, CoordGalactic}) {
    SCOPED_TRACE(testing::Message() << "system " << system);
    ShowFile(ChartGnomonicHorizon, system, 0.5);
    int stars = 0, deepSky = 0, bodies = 0;
    double worst = 0;
    // Measures the distance between the chart's pixel and the ERFA pixel, tracks the worst one for
    // the printed summary, and fails the named object past the limit.
    const auto check = [&](double raHours, double dec, int32_t sx, int32_t sy, double limit,
                           const std::string& name) {
      double x = 0, y = 0;
      pixel(raHours, dec, x, y);
      const double off = std::hypot(sx - x, sy - y);
      worst = std::max(worst, off);
      EXPECT_LT(off, limit) << name;
    };
    for (int32_t i = 0; i < StarTable.count; ++i) {
      const StarRecord& st = StarTable[i];
      // Only stars with a magnitude value up to 3000 that the pass placed are compared.
      if (st.magnitude > 3000 || st.screenX == NoValueMark) continue;
      ++stars;
      check(st.catalogueRa, st.catalogueDec, st.screenX, st.screenY, 1.5, FieldText(st.properName));
    }
    for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
      const DeepSkyRecord& d = DeepSkyTable[i];
      if (d.screenX == NoValueMark) continue;
      ++deepSky;
      check(d.catalogueRa, d.catalogueDec, d.screenX, d.screenY, 1.5, "deep-sky object");
    }
    for (int32_t b : {BodyMoon, BodyMercury, BodyVenus, BodyMars, BodyJupiter, BodySaturn,
                      BodyUranus, BodyNeptune}) {
      const BodyRecord& body = BodyTable[b];
      if (body.screenX == NoValueMark) continue;
      ++bodies;
      double ra = 0, dec = 0;
      testsupport::erfa::BodyJ2000(b, instant, ra, dec);
      // Within the bodies' accuracy: 40' is 5 pixels of this chart.
      check(ra, dec, body.screenX, body.screenY, 6.0, FieldText(body.name));
    }
    // At least 6 bright stars and 21 deep-sky objects must be compared, so an empty chart cannot
    // pass.
    EXPECT_GT(stars, 5);
    EXPECT_GT(deepSky, 20);
    std::printf("system %d: %d bright stars, %d deep-sky objects, %d bodies, worst %.2f px\n",
                system, stars, deepSky, bodies, worst);
  }
}

// On the visible sky, against ERFA: the bright stars and the bodies above the horizon stand at
// their altitude and azimuth, those below it are not drawn; Betelgeuse is below the horizon.
TEST_F(HorizonChartsOnTheAtlas, TheVisibleSkyAgreesWithErfaInEveryCoordinateSystem) {
  for (uint16_t system : {CoordEquatorial, CoordEcliptic, CoordGalactic}) {
    SCOPED_TRACE(testing::Message() << "system " << system);
    ShowFile(ChartVisibleSky, system);
    int brightChecked = 0, betelgeuse = 0;
    double worst = 0;
    for (int32_t i = 0; i < StarTable.count; ++i) {
      const StarRecord& s = StarTable[i];
      if (s.magnitude > 3000) continue;
      double x = 0, y = 0, altitude = 0;
      ErfaPixel(s.catalogueRa, s.catalogueDec, x, y, altitude);
      // Betelgeuse is picked out by its catalogue position, within 0.01 hour and 0.05 degree, and
      // exactly one star must match.
      if (std::fabs(s.catalogueRa - 5.9195) < 0.01 && std::fabs(s.catalogueDec - 7.407) < 0.05) {
        ++betelgeuse;
        EXPECT_LT(altitude, 0.0) << "Betelgeuse";
        EXPECT_EQ(s.screenX, NoValueMark) << "Betelgeuse";
      }
      // Stars more than half a degree below the horizon must be unplaced. A placed star above that
      // band must lie within 1.5 pixels, and an unplaced one there is not counted.
      if (altitude < -0.5) {
        EXPECT_EQ(s.screenX, NoValueMark) << FieldText(s.properName) << " below the horizon";
      } else if (s.screenX != NoValueMark) {
        ++brightChecked;
        const double off = std::hypot(s.screenX - x, s.screenY - y);
        worst = std::max(worst, off);
        EXPECT_LT(off, 1.5) << FieldText(s.properName);
      }
    }
    EXPECT_EQ(betelgeuse, 1);
    EXPECT_GT(brightChecked, 50);
    int bodies = 0;
    for (int32_t b : {BodyMoon, BodyMercury, BodyVenus, BodyMars, BodyJupiter, BodySaturn,
                      BodyUranus, BodyNeptune}) {
      double ra = 0, dec = 0, x = 0, y = 0, altitude = 0;
      testsupport::erfa::BodyJ2000(b, instant, ra, dec);
      ErfaPixel(ra, dec, x, y, altitude);
      const BodyRecord& r = BodyTable[b];
      // A body more than a degree below the horizon must be unplaced. A placed one is held to 3
      // pixels, and at least two bodies must be checked.
      if (altitude < -1.0) {
        EXPECT_EQ(r.screenX, NoValueMark) << FieldText(r.name);
      } else if (r.screenX != NoValueMark) {  // not behind the horizon's hills
        ++bodies;
        // Within the bodies' accuracy: 40' is 2.2 pixels of this chart.
        EXPECT_LT(std::hypot(r.screenX - x, r.screenY - y), 3.0) << FieldText(r.name);
      }
    }
    EXPECT_GE(bodies, 2) << "a planet or the Moon above the horizon";
    std::printf("system %d: %d bright stars, worst %.2f pixels; %d bodies\n", system, brightChecked,
                worst, bodies);
  }
}
#endif

}  // namespace
}  // namespace noctar
