// The mouse on the chart: the observer's place from the Earth view, the marked point, labels
// shown and hidden by Shift and Control, constellation figures by the middle button, and the
// zoom rectangle's section and its loop.
#include "skyatlas/window/interaction/mouse_interaction.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cmath>
#include <vector>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {
namespace {

// Each test starts from reset globals, an 800 by 600 chart area with a 20-pixel strip below it,
// and small star, additional-star, deep-sky and constellation tables.
class MouseTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    SetDefaultFontSlots();
    for (int slot = 1; slot <= FontSlotCount; ++slot)
      DrawingObjects.chartFonts[static_cast<size_t>(slot - 1)] =
          MakeFont(FontSlots[slot - 1].description);
    ChartLayoutRecord& L = ChartLayout;
    L = {};
    L.right = 799;
    L.bottom = 599;
    L.fullBottom = 619;
    L.width = 800;
    L.height = 600;
    L.fullHeight = 620;
    L.centreX = 400;
    L.centreY = 300;
    L.halfBottom = 300;
    L.roundCentreX = 400;
    L.radius = 290;
    CurrentChart.viewKind = ViewSky;
    CurrentChart.displayFlags = 0;
    // The default section runs from 6h to 2h and from +30 to -10 degrees, so a click at (0, 0)
    // lies at 6h, +30.
    section(6.0, 2.0, 30.0, -10.0);
    ShiftState = ControlState = 0;
    // Stars 0 to 3 belong to constellations -1 to 2; stars 4 and 5 both to constellation 7.
    ASSERT_TRUE(StarTable.Allocate(6, 1));
    StarTable.count = 6;
    for (int32_t i = 0; i < 6; ++i) {
      StarTable[static_cast<size_t>(i)].constellation = static_cast<int16_t>(i < 4 ? i - 1 : 7);
      StarTable[static_cast<size_t>(i)].screenX = StarTable[static_cast<size_t>(i)].screenY =
          NoValueMark;
    }
    // Additional star 0 is linked to main star 2, which lies in constellation 1; additional star 1
    // has no link.
    ASSERT_TRUE(ZStarTable.Allocate(2));
    ZStarTable.count = 2;
    ZStarTable[0].starLink = 2;
    ZStarTable[1].starLink = -1;
    ASSERT_TRUE(DeepSkyTable.Allocate(1));
    DeepSkyTable.count = 1;
    DeepSkyTable[0].type = DeepSkyGalaxy;
    InstallValues.identification = 1;
    CurrentMiscSettings.useIdentification = 1;
    // The information window of a clicked object is answered at once.
    previousHook = desktop::setDialogHook([this](desktop::Dialog& d) {
      infoWindows.push_back(d.title());
      d.end(1);
    });
    // All 88 constellations start with a figure defined and not shown.
    ASSERT_TRUE(ConstellationTable.Allocate(88));
    ConstellationTable.count = 88;
    for (auto& c : ConstellationTable.records) c.flags = constellation_flags::FigureDefined;
  }
  void TearDown() override {
    desktop::setDialogHook(previousHook);
    ShiftState = ControlState = 0;
    ResetGlobalState();
  }
  // SetUpChartScale must follow each change of the limits so that projection and unprojection use
  // the new section.
  static void section(double raLeft, double raRight, double decTop, double decBottom) {
    ChartSettings& c = CurrentChart;
    c.chartKind = ChartSection;
    c.sectionDefined = 1;
    c.raLeft = raLeft;
    c.raRight = raRight;
    c.decTop = decTop;
    c.decBottom = decBottom;
    SetUpChartScale();
  }
  // Puts the object where the clicks of these tests land (every click is within reach of
  // (7, 7)) and nothing else on the chart; a constellation is given by two of its stars.
  void find(int32_t kind, int32_t index) {
    // Clearing every Drawn flag leaves only the objects placed below as candidates for the search.
    for (auto& r : StarTable.records) r.flags &= ~star_flags::Drawn;
    for (auto& r : ZStarTable.records) r.flags &= ~zstar_flags::Drawn;
    for (auto& r : DeepSkyTable.records) r.flags &= ~deepsky_flags::Drawn;
    // All catalogues and every deep-sky type are switched on, so only the Drawn flags decide what
    // can be found.
    SkyCatalogueFlags.stars = SkyCatalogueFlags.zstars = SkyCatalogueFlags.deepSky = 1;
    CurrentDisplayOptions.deepSkyMask = 0x3F;
    CurrentMiscSettings.listNearObjects = 0;
    auto put = [](int32_t k, int32_t i, int32_t x, int32_t y) {
      const size_t n = static_cast<size_t>(i);
      // Kinds 1, 2 and 3 here stand for the main-star, deep-sky and additional-star tables.
      if (k == 1) {
        StarTable[n].flags |= star_flags::Drawn;
        StarTable[n].screenX = x;
        StarTable[n].screenY = y;
      } else if (k == 2) {
        DeepSkyTable[n].flags |= deepsky_flags::Drawn;
        DeepSkyTable[n].screenX = x;
        DeepSkyTable[n].screenY = y;
      } else if (k == 3) {
        ZStarTable[n].flags |= zstar_flags::Drawn;
        ZStarTable[n].screenX = static_cast<int16_t>(x);
        ZStarTable[n].screenY = static_cast<int16_t>(y);
      }
    };
    // Kind 4 places two stars of constellation 7 close together, with near-object listing on, so
    // that the search reports their constellation.
    if (kind == 4) {
      ASSERT_EQ(index, 7) << "stars 4 and 5 stand for constellation 7";
      CurrentMiscSettings.listNearObjects = 1;
      put(1, 4, 6, 6);
      put(1, 5, 7, 7);
    } else if (kind != 0) {
      // Additional stars can be found only while they are shown.
      if (kind == 3) CurrentDisplayOptions.showZStars = 1;
      put(kind, index, 7, 7);
    }
  }

  // The object search shows its cursor while it looks.
  bool searched() const {
    for (const std::string& c : host.cursorLog)
      if (c.find("CursorSuchen") != std::string::npos) return true;
    return false;
  }

  testsupport::RecordingHost host;
  desktop::DialogHook previousHook;
  std::vector<std::string> infoWindows;  // the title of each information window opened
};

TEST_F(MouseTest, FlatMapClickSetsThePlaceButNotTheTimeZone) {
  CurrentChart.viewKind = ViewEarth;
  CurrentChart.displayFlags = chart_flags::EarthFlatMap;
  // With bottom 600, rows divide evenly: row 300 is the equator and row 600 is still on the map,
  // at latitude -90.
  ChartLayout.bottom = 600;
  struct Case {
    int32_t x, y;
    double longitude, latitude;
  } cases[] = {
      {0, 300, -180.0, 0.0},
      {400, 0, 0.0, 90.0},
      {600, 600, 90.0, -90.0},
      {200, 150, -90.0, 45.0},
  };
  for (const Case& c : cases) {
    // The time zone is set before every click to show that the flat map never changes it.
    ObserverPlace.timeZone = 2.0;
    OnLeftClick(c.x, c.y, 0, 0);
    EXPECT_DOUBLE_EQ(ObserverPlace.longitude, c.longitude) << c.x;
    EXPECT_DOUBLE_EQ(ObserverPlace.latitude, c.latitude) << c.y;
    EXPECT_NEAR(ObserverPlace.sinLatitude, std::sin(c.latitude * M_PI / 180.0), 1e-9)
        << "the sky state follows the new place";
    EXPECT_EQ(ObserverPlace.timeZone, 2.0);
  }
  EXPECT_TRUE(host.beeps.empty());
  EXPECT_EQ(host.cursorLog, (std::vector<std::string>{}))
      << "the model host sees no cursor: the window shows it";
}

TEST_F(MouseTest, ClicksOffTheEarthOnlyBeep) {
  CurrentChart.viewKind = ViewEarth;
  CurrentChart.displayFlags = chart_flags::EarthFlatMap;
  ObserverPlace.latitude = 12.0;
  ObserverPlace.longitude = 34.0;
  // bottom + 1 is the first row past the map, so it is refused.
  OnLeftClick(100, ChartLayout.bottom + 1, 0, 0);  // on the caption bar
  EXPECT_EQ(host.beeps.size(), 1u);

  CurrentChart.displayFlags = 0;  // the globe
  CurrentChart.globeRadius = 200.0;
  // The point is 201 pixels right of the centre at the same row (301 - 1 = 300), so it lies just
  // outside the radius of 200.
  OnLeftClick(400 + 201, 301, 0, 0);  // just outside the limb
  EXPECT_EQ(host.beeps.size(), 2u);
  EXPECT_EQ(ObserverPlace.latitude, 12.0);
  EXPECT_EQ(ObserverPlace.longitude, 34.0);
  EXPECT_FALSE(searched()) << "no object search";
}

TEST_F(MouseTest, GlobeClickSetsThePlaceAndTheTimeZone) {
  CurrentChart.viewKind = ViewEarth;
  CurrentChart.displayFlags = 0;
  CurrentChart.globeRadius = 200.0;
  struct Case {
    double latitude, longitude, timeZone;
  } cases[] = {
      {10.0, 50.0, 3.0},
      {-20.0, -40.0, -3.0},
      {40.0, 20.0, 1.0},
      {0.0, -50.0, -3.0},
  };
  for (const Case& c : cases) {
    // The observer's place is reset for every case, so each click is converted from the same globe
    // orientation.
    ObserverPlace.latitude = 30.0;  // the globe turns to show the observer's place
    ObserverPlace.sinLatitude = 0.5;
    ObserverPlace.cosLatitude = std::sqrt(0.75);
    ObserverPlace.longitude = 10.0;
    ObserverPlace.timeZone = 7.0;
    int32_t x = 0, y = 0;
    // The projection gives the screen point of each target place; the click is one row lower,
    // matching the y - 1 in the limb test.
    ASSERT_EQ(ProjectEarthPoint(1, x, c.latitude, c.longitude, y), 1);
    OnLeftClick(x, y + 1, 0, 0);
    EXPECT_NEAR(ObserverPlace.latitude, c.latitude, 0.5) << c.longitude;
    EXPECT_NEAR(ObserverPlace.longitude, c.longitude, 0.5) << c.longitude;
    // Expected zones come from longitude / 15 rounded: 3.33 gives 3, -2.67 gives -3, 1.33 gives 1
    // and -3.33 gives -3.
    EXPECT_EQ(ObserverPlace.timeZone, c.timeZone) << c.longitude;
  }
  EXPECT_NEAR(ObserverPlace.sinLatitude, std::sin(ObserverPlace.latitude * M_PI / 180.0), 1e-9);
  EXPECT_TRUE(host.beeps.empty());
}

TEST_F(MouseTest, ShiftClickMarksAPointWhenTheRingSwitchIsOn) {
  CurrentChart.displayFlags = chart_flags::MarkedPointInUse;
  OnLeftClick(0, 0, 1, 0);
  EXPECT_EQ(MarkedPoint.set, 1);
  EXPECT_NEAR(MarkedPoint.ra, 6.0, 1e-9);
  EXPECT_NEAR(MarkedPoint.dec, 30.0, 1e-9);
  EXPECT_FALSE(searched()) << "no object search";

  MarkedPoint = {};
  // UnprojectSkyPoint fails on this chart kind, so the Shift click beeps and leaves the point
  // unset.
  CurrentChart.chartKind = ChartGnomonic;  // cannot be inverted
  OnLeftClick(10, 10, 1, 0);
  EXPECT_EQ(MarkedPoint.set, 0);
  EXPECT_EQ(host.beeps.size(), 1u);

  CurrentChart.displayFlags = 0;  // switch off: Shift labels the object instead
  CurrentChart.chartKind = ChartSection;
  // Star 1 is placed so the Shift click has an object to label once the switch is off.
  find(1, 1);
  OnLeftClick(10, 10, 1, 0);
  EXPECT_EQ(MarkedPoint.set, 0);
  EXPECT_EQ(IsObjectLabelled(1, 1), 1);
}

TEST_F(MouseTest, ShiftAndControlShowAndHideLabelsOnlyWhenThatChangesSomething) {
  struct Case {
    uint16_t labelledBefore, shift, control;
    uint16_t labelledAfter;
  } cases[] = {
      {0, 1, 0, 1}, {1, 1, 0, 1},  // Shift shows; on a labelled object nothing
      {1, 0, 1, 0}, {0, 0, 1, 0},  // Control hides; on an unlabelled object nothing
      {0, 0, 0, 0}, {1, 1, 1, 1},  // neither or both: highlight and information, no label
  };
  find(1, 2);
  for (const Case& c : cases) {
    // The label state is set before each click, so every case is checked on its own.
    SetObjectLabelled(1, 2, c.labelledBefore);
    OnLeftClick(5, 5, c.shift, c.control);
    EXPECT_EQ(IsObjectLabelled(1, 2), c.labelledAfter) << c.labelledBefore << c.shift << c.control;
    EXPECT_EQ(ObjectHighlight.kind, 0) << "the highlight is removed again";
  }
  // Only the cases with neither key and with both keys open the dialog, which the hook closes at
  // once.
  EXPECT_EQ(infoWindows.size(), 2u) << "the information window for neither and for both keys";
  EXPECT_TRUE(host.beeps.empty());
}

TEST_F(MouseTest, ALinkedAdditionalStarIsLabelledAsItsMainStar) {
  // With identification on, the label goes to main star 2 instead of the additional star that was
  // clicked.
  find(3, 0);  // linked to main star 2
  OnLeftClick(5, 5, 1, 0);
  EXPECT_EQ(IsObjectLabelled(1, 2), 1);
  EXPECT_EQ(IsObjectLabelled(3, 0), 0);

  // With identification off, the link is not followed and the additional star gets its own label.
  CurrentMiscSettings.useIdentification = 0;
  OnLeftClick(5, 5, 1, 0);
  EXPECT_EQ(IsObjectLabelled(3, 0), 1);
}

TEST_F(MouseTest, NothingFoundBeepsUnlessTheSearchHasToldTheUser) {
  // With nothing placed, the search fails without a message of its own, so the click beeps once.
  find(0, 0);
  OnLeftClick(5, 5, 0, 0);
  EXPECT_EQ(host.beeps.size(), 1u);
  EXPECT_TRUE(host.boxes.empty());

  // 150 objects at the click: the search tells the user once and the click adds nothing.
  ASSERT_TRUE(StarTable.Allocate(150));
  StarTable.count = 150;
  for (auto& r : StarTable.records) {
    r.flags = star_flags::Drawn;
    r.screenX = r.screenY = 6;
  }
  // 150 stars at one spot with near-object listing on make the search refuse and report it itself.
  CurrentMiscSettings.listNearObjects = 1;
  host.Clear();
  OnLeftClick(5, 5, 0, 0);
  // The middle click, like the left one, adds no beep of its own after the search's box.
  OnMiddleClick(5, 5);
  ASSERT_EQ(host.boxes.size(), 2u);
  EXPECT_EQ(host.boxes[0].number, OpTooManyNearClick);
  EXPECT_EQ(host.beeps.size(), 2u) << "the boxes' own sounds only";
}

TEST_F(MouseTest, MiddleClickTogglesTheFigureOfTheConstellationUnderTheMouse) {
  struct Case {
    const char* what;
    uint16_t view, showStars, showZStars, identification;
    int32_t kind, index;
    int beeps;
    int toggled;  // constellation whose figure changes, -1 none
  } cases[] = {
      {"constellation", ViewSky, 1, 0, 1, 4, 7, 0, 7},
      {"main star", ViewSky, 1, 0, 1, 1, 3, 0, 2},
      {"star without constellation", ViewSky, 1, 0, 1, 1, 0, 0, -1},
      {"linked additional star", ViewSky, 0, 1, 1, 3, 0, 0, 1},
      {"unlinked additional star", ViewSky, 1, 1, 1, 3, 1, 1, -1},
      {"deep-sky object", ViewSky, 1, 0, 1, 2, 0, 1, -1},
      {"no stars shown", ViewSky, 0, 1, 0, 4, 7, 1, -1},
      {"solar-system view", ViewSolarSystem, 1, 0, 1, 4, 7, 1, -1},
      {"Earth view", ViewEarth, 1, 0, 1, 4, 7, 1, -1},
  };
  for (const Case& c : cases) {
    host.Clear();
    // Flags are reset per case, so only that case's constellation can show a figure.
    for (auto& k : ConstellationTable.records) k.flags = constellation_flags::FigureDefined;
    CurrentChart.viewKind = c.view;
    CurrentDisplayOptions.showStars = c.showStars;
    CurrentDisplayOptions.showZStars = c.showZStars;
    CurrentMiscSettings.useIdentification = c.identification;
    // Expected toggles follow the star tables: star 3 is in constellation 2, star 0 in none, and
    // additional star 0 reaches constellation 1 through star 2.
    find(c.kind, c.index);
    OnMiddleClick(5, 5);
    EXPECT_EQ(static_cast<int>(host.beeps.size()), c.beeps) << c.what;
    for (int32_t i = 0; i < 88; ++i)
      EXPECT_EQ((ConstellationTable[static_cast<size_t>(i)].flags &
                 constellation_flags::FigureShown) != 0,
                i == c.toggled)
          << c.what << " " << i;
  }
  // Two middle clicks in a row on constellation 7 must leave its figure hidden.
  find(4, 7);
  CurrentChart.viewKind = ViewSky;
  OnMiddleClick(5, 5);
  OnMiddleClick(5, 5);
  EXPECT_EQ(ConstellationTable[7].flags & constellation_flags::FigureShown, 0u)
      << "a second click hides the figure again";
}

TEST_F(MouseTest, MiddleClickWithKeysOnlyAsksForASuggestion) {
  struct Case {
    uint16_t shift, control;
    const char* text;
  } cases[] = {
      {1, 0,
       "Die Funktion: Klick Mitte + Shift ist noch nicht belegt! Welche Aktion würden Sie dafür "
       "vorschlagen?"},
      {0, 1,
       "Die Funktion: Klick Mitte + Control ist noch nicht belegt! Welche Aktion würden Sie "
       "dafür vorschlagen?"},
      {1, 1,
       "Die Funktion: Klick Mitte + Shift + Control ist noch nicht belegt! Welche Aktion würden "
       "Sie dafür vorschlagen?"},
  };
  // Constellation 7 is under the mouse, so only the keys stop the toggle.
  find(4, 7);
  for (const Case& c : cases) {
    host.Clear();
    ShiftState = c.shift;
    ControlState = c.control;
    OnMiddleClick(5, 5);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, "Info");
    EXPECT_EQ(host.boxes[0].text, c.text);
    // The figure flag of constellation 7 is checked to stay unchanged.
    EXPECT_EQ(ConstellationTable[7].flags & constellation_flags::FigureShown, 0u);
  }
}

// The chart: 6h to 2h (800 pixels), +30 to -10 degrees (600 pixels).
TEST_F(MouseTest, ZoomPointsAreHeldInsideTheChartAndMirrored) {
  struct Case {
    int32_t x, y;
    uint32_t flags;
    int32_t cx, cy;
  } cases[] = {
      {-20, -5, 0, 0, 0},
      {65535, 65534, 0, 0, 0},  // -1 and -2 as signed 16-bit values
      {900, 700, 0, 799, 599},
      {100, 50, 0, 100, 50},
      {100, 50, chart_flags::MirrorHorizontal, 699, 50},
      {100, 50, chart_flags::MirrorVertical, 100, 549},
      {-3, 700, chart_flags::MirrorHorizontal | chart_flags::MirrorVertical, 799, 0},
  };
  // Case (-3, 700) with both mirrors: clamped to (0, 599) and then mirrored to (799, 0).
  for (const Case& c : cases) {
    CurrentChart.displayFlags = c.flags;
    int32_t x = c.x, y = c.y;
    ClampZoomPoint(x, y);
    EXPECT_EQ(x, c.cx) << c.x << "," << c.y;
    EXPECT_EQ(y, c.cy) << c.x << "," << c.y;
  }
}

TEST_F(MouseTest, ZoomSelectionKeepsTheWindowsAspect) {
  // Half the width at the equator: 2 hours wide, 2 h / 800 px * 600 px * 15 = 22.5 degrees.
  section(6.0, 2.0, 30.0, -30.0);
  // The drag spans columns 0 to 400 around row 300, the chart's equator row.
  ZoomSelection s = ComputeZoomSelection(0, 250, 400, 350);
  ASSERT_FALSE(s.wholeSky);
  EXPECT_NEAR(s.raLeft, 6.0, 1e-9);
  EXPECT_NEAR(s.raRight, 6.0 - 4.0 * 400 / 799, 1e-9);
  const double h = (s.raLeft - s.raRight) / 800 * 600 * 15;
  // The middle is 60 * 299 / 600 - 30 = -0.1 degrees, whose cosine is above 0.999.
  const double middle = 60.0 * (599 - 300.0) / 600 - 30.0;  // just below the equator
  EXPECT_NEAR(s.decTop - s.decBottom, h, 1e-9) << "cos above 0.999 keeps the height";
  EXPECT_NEAR((s.decTop + s.decBottom) / 2, middle, 1e-9);
  EXPECT_LT(s.frame.left, s.frame.right);
  EXPECT_LT(s.frame.top, s.frame.bottom);

  // Around declination 60 the height is halved.
  section(6.0, 2.0, 80.0, 40.0);
  // Rows 289 to 310 give a mid-row of 299.5, near declination 60, where the cosine is about 0.5.
  s = ComputeZoomSelection(0, 289, 400, 310);
  ASSERT_FALSE(s.wholeSky);
  const double middle60 = 40.0 * (599 - 299.5) / 600 + 40.0;
  EXPECT_NEAR((s.decTop + s.decBottom) / 2, middle60, 1e-9);
  EXPECT_NEAR(s.decTop - s.decBottom,
              (s.raLeft - s.raRight) / 800 * 600 * 15 * std::cos(middle60 * M_PI / 180), 1e-8);
}

TEST_F(MouseTest, ZoomSelectionNearTheEdgesIsShiftedIntoTheChart) {
  section(6.0, 2.0, 30.0, -30.0);
  // The middle lands near -29.7 degrees, so the band, about 19.6 degrees high, is shifted up to
  // start at -30.
  ZoomSelection s = ComputeZoomSelection(100, 590, 500, 599);  // at the lower edge
  ASSERT_FALSE(s.wholeSky);
  EXPECT_DOUBLE_EQ(s.decBottom, -30.0);
  EXPECT_GT(s.decTop, -30.0 + 15.0);
  // A rectangle along the top row is shifted down until its top meets +30.
  s = ComputeZoomSelection(100, 0, 500, 5);  // at the upper edge
  ASSERT_FALSE(s.wholeSky);
  EXPECT_DOUBLE_EQ(s.decTop, 30.0);
}

TEST_F(MouseTest, DegenerateZoomRectanglesSelectTheWholeSky) {
  section(6.0, 2.0, 10.0, -10.0);
  struct Case {
    const char* what;
    int32_t ax, ay, x, y;
  } cases[] = {
      {"a drag that ends where it started", 300, 300, 300, 300},
      {"zero width", 300, 100, 300, 500},
      // The whole width gives 45 degrees on a chart 20 degrees high: the corners lie outside.
      {"corners not both visible", 0, 0, 799, 599},
  };
  // For the full width, 4h gives about 45 degrees; after both edge shifts the band runs from about
  // -35 to +10, so the lower corner is below the chart and cannot be projected.
  for (const Case& c : cases) {
    const ZoomSelection s = ComputeZoomSelection(c.ax, c.ay, c.x, c.y);
    EXPECT_TRUE(s.wholeSky) << c.what;
    EXPECT_DOUBLE_EQ(s.raLeft, 23.98333) << c.what;
    EXPECT_DOUBLE_EQ(s.raRight, 0.0) << c.what;
    EXPECT_DOUBLE_EQ(s.decTop, 90.0) << c.what;
    EXPECT_DOUBLE_EQ(s.decBottom, -90.0) << c.what;
  }
}

// The loop itself, on a window whose handler offers every message to it first.
class ZoomLoopTest : public MouseTest {
 protected:
  // The handler offers each message to the loop first and records the kinds it then handles
  // itself.
  void SetUp() override {
    MouseTest::SetUp();
    window = std::make_unique<desktop::Window>(
        "zoom",
        [this](desktop::Window&, desktop::Message& m) -> std::int64_t {
          if (ZoomRectangleTakesMessage(m)) return 0;
          handled.push_back(m.kind);
          return 0;
        },
        800, 620);
    MainWindowHandle = window.get();
    window->show(desktop::ShowState::Normal);
    handled.clear();
    // A null context shows that the loop restores whatever context it found.
    ChartDeviceContext = nullptr;
    DrawingObjects.zoomFrame = {desktop::PenStyle::Solid, 0, 0x0000FF};
    DrawingObjects.nullBrush = desktop::Brush{};
    // The toolbar is opened so that the refresh after a zoom can be counted.
    OpenToolbar();
    ResetToolbarRefreshes();
  }
  void TearDown() override {
    CloseToolbar();
    MainWindowHandle = nullptr;
    window.reset();
    MouseTest::TearDown();
  }
  static desktop::Message mouse(desktop::MessageKind k, int32_t x, int32_t y) {
    desktop::Message m;
    m.kind = k;
    m.point = {x, y};
    return m;
  }
  // Sends the messages once the loop waits for them.
  void sendLater(std::vector<desktop::Message> messages) {
    // The messages are copied into the timer callback, which runs only once RunZoomRectangle is
    // waiting for messages.
    QTimer::singleShot(0, [this, messages] {
      for (desktop::Message m : messages) window->send(m);
    });
  }

  // What the window shows now (the front image itself changes as it is drawn on).
  std::vector<desktop::Colour> picture() const {
    const desktop::Bitmap b = window->frontImage();
    std::vector<desktop::Colour> p;
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) p.push_back(b.pixel(x, y));
    return p;
  }
  static int differences(const std::vector<desktop::Colour>& a,
                         const std::vector<desktop::Colour>& b) {
    int n = 0;
    // Pixels beyond the shorter picture are not compared.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }

  std::unique_ptr<desktop::Window> window;
  std::vector<desktop::MessageKind> handled;
  // The toolbar's refreshes since the last reset (0 while it is closed).
  void ResetToolbarRefreshes() {
    toolbarRefreshBase = ToolbarWindow() ? ToolbarRefreshRequests() : 0;
  }
  int ToolbarRefreshes() const {
    return ToolbarWindow() ? ToolbarRefreshRequests() - toolbarRefreshBase : 0;
  }
  int toolbarRefreshBase = 0;
};

TEST_F(ZoomLoopTest, ADraggedRectangleBecomesTheNewSection) {
  using K = desktop::MessageKind;
  section(6.0, 2.0, 30.0, -30.0);
  const std::vector<desktop::Colour> before = picture();
  // The expected section uses the clamped points: the press at x = -40 becomes 0.
  const ZoomSelection expected = ComputeZoomSelection(0, 250, 400, 350);
  desktop::Message key;
  key.kind = K::KeyDown;
  key.key = 'A';
  // The move before the press is dropped, the key is held back, the press sets the anchor, the
  // middle press is ignored and the move draws the frame.
  sendLater({mouse(K::MouseMove, 10, 10), key, mouse(K::LeftButtonDown, -40, 250),
             mouse(K::MiddleButtonDown, 100, 100), mouse(K::MouseMove, 400, 350)});
  std::vector<desktop::Colour> during;
  // After 120 ms the frame is on screen; the picture is taken before the release ends the loop.
  QTimer::singleShot(120, [&] {
    during = picture();
    window->send(mouse(K::LeftButtonUp, 400, 350));
  });
  // RunZoomRectangle returns only after the release sent by the timer.
  RunZoomRectangle();
  ASSERT_EQ(before.size(), 800u * 620u);
  ASSERT_EQ(during.size(), before.size());
  EXPECT_GT(differences(before, during), 1000) << "the frame is shown while dragging";
  EXPECT_NEAR(CurrentChart.raLeft, expected.raLeft, 1e-9);
  EXPECT_NEAR(CurrentChart.raRight, expected.raRight, 1e-9);
  EXPECT_NEAR(CurrentChart.decTop, expected.decTop, 1e-9);
  EXPECT_NEAR(CurrentChart.decBottom, expected.decBottom, 1e-9);
  EXPECT_EQ(CurrentChart.chartKind, ChartSection);
  EXPECT_EQ(Recompute.classifyStars, 1);
  EXPECT_EQ(Recompute.projectChart, 1);
  EXPECT_EQ(ToolbarRefreshes(), 1);
  ASSERT_FALSE(handled.empty());
  // The held-back key reaches the handler only after the loop, and no mouse message ever does.
  EXPECT_EQ(handled[0], K::KeyDown) << "the key waited for the loop";
  for (K k : handled) EXPECT_TRUE(k == K::KeyDown || k == K::Paint) << "no mouse message";
  EXPECT_FALSE(window->hasMouseCapture());
  EXPECT_EQ(ChartDeviceContext, nullptr);
  // Each frame was drawn twice in XOR mode, so the final picture equals the one before.
  EXPECT_EQ(differences(before, picture()), 0) << "every frame drawn was erased";
}

TEST_F(ZoomLoopTest, ARightClickWithoutMovingSelectsTheOverviewChart) {
  using K = desktop::MessageKind;
  section(6.0, 2.0, 30.0, -30.0);
  // Pressing and releasing at the same point gives a zero-width rectangle and so selects the whole
  // sky.
  sendLater({mouse(K::RightButtonDown, 300, 300), mouse(K::RightButtonUp, 300, 300)});
  RunZoomRectangle();
  // The whole-sky result goes to the overview chart instead of a section.
  EXPECT_EQ(CurrentChart.chartKind, ChartOverview);
  EXPECT_EQ(ToolbarRefreshes(), 1);
}

}  // namespace
}  // namespace noctar
