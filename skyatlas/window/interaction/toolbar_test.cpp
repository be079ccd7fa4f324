// The toolbar: its buttons by view, the hover texts, clicks and keys sent to the main window,
// its place kept between openings, and the greyed and selected pictures.
#include "skyatlas/window/interaction/toolbar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/desktop/window.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/interaction/keyboard_commands.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

using desktop::ToolMessage;
using desktop::ToolMessageKind;

// Starts from a sky section with a defined section, the grid hidden, valid constellation figures
// and drawing objects present, so all twelve buttons are available; a real main window stands
// behind MainWindowHandle.
class ToolbarTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky(2460000, 0.25);
    ChartLayout = {};
    ChartLayout.width = 800;
    ChartLayout.height = 600;
    CurrentChart.viewKind = ViewSky;
    CurrentChart.chartKind = ChartSection;
    CurrentChart.sectionDefined = 1;
    CurrentChart.decTop = 40;
    CurrentChart.decBottom = 10;
    CurrentDisplayOptions.gridShown = 0;
    ConstellationTable.figuresValid = 1;
    DrawingObjectsCreated = 1;
    DrawingObjects.pictureFrameGrey = {desktop::PenStyle::Solid, 0, 0x808080};
    // The main window takes the keys as the program's window procedure would.
    window = std::make_unique<desktop::Window>(
        "main",
        [this](desktop::Window& w, desktop::Message& m) -> std::int64_t {
          // Each key-down is recorded with Shift and Control and then carried out by the keyboard
          // commands, so clicks change the model as real keys would; key-ups are not recorded.
          if (m.kind == desktop::MessageKind::KeyDown) {
            keys.emplace_back(m.key, m.shift, m.control);
            HandleKeyCommand(m.key, m.shift, m.control);
            return 0;
          }
          return w.defaultHandling(m);
        },
        400, 300);
    // ToolbarDialogProc sends keys through this handle, so it points at the live window for the
    // whole test.
    MainWindowHandle = window.get();
  }
  void TearDown() override {
    // The toolbar is closed first, while the main window still exists; the handle is cleared
    // before the window is released.
    CloseToolbar();
    MainWindowHandle = nullptr;
    window.reset();
    DrawingObjectsCreated = 0;
  }
  static ToolMessage Mouse(ToolMessageKind kind, int32_t x, int32_t y, bool shift = false) {
    ToolMessage m;
    m.kind = kind;
    m.point = {x, y};
    m.shift = shift;
    return m;
  }
  // A point inside button n.
  static desktop::Point At(int32_t n) { return {(n % 10) * 35 + 10, (n / 10) * 35 + 10}; }
  void Move(int32_t n) {
    // At(21) gives (45, 80), ten pixels into the cell from its top-left corner.
    const desktop::Point p = At(n);
    ToolbarWindow()->send(Mouse(ToolMessageKind::MouseMove, p.x, p.y));
  }
  void Click(int32_t n, bool shift = false) {
    const desktop::Point p = At(n);
    ToolbarWindow()->send(Mouse(ToolMessageKind::LeftButtonDown, p.x, p.y, shift));
  }
  // The available buttons, in drawing order.
  static std::vector<int32_t> Available() {
    std::vector<int32_t> a;
    for (int32_t n : ToolbarButtonNumbers)
      if (ToolbarButton(n).available) a.push_back(n);
    return a;
  }

  testsupport::RecordingHost host;
  std::unique_ptr<desktop::Window> window;
  // Keys the main window received, as (key, Shift, Control).
  std::vector<std::tuple<int, bool, bool>> keys;
};

TEST_F(ToolbarTest, ButtonsAtPointsOfTheGrid) {
  struct Case {
    int32_t x, y, n;
  } cases[] = {{0, 0, 0},    {34, 34, 0},  {35, 0, 1},    {70, 0, 2},   {105, 0, -1},
               {0, 35, 10},  {50, 50, 11}, {104, 69, 12}, {0, 70, 20},  {70, 105, 32},
               {0, 140, -1}, {-1, -1, -1}, {-1, 10, -1},  {10, -1, -1}, {200, 200, -1}};
  for (const Case& c : cases) EXPECT_EQ(ToolbarButtonAt(c.x, c.y), c.n) << c.x << "," << c.y;
}

TEST_F(ToolbarTest, AvailabilityByView) {
  struct Case {
    const char* what;
    uint16_t view, kind, defined;
    uint32_t flags;
    // Each case sets a view and chart kind and compares the available buttons in drawing order;
    // move and zoom buttons follow the movement availability of that chart.
    std::vector<int32_t> available;
  } cases[] = {
      {"sky section", ViewSky, ChartSection, 1, 0, {0, 1, 2, 10, 11, 12, 20, 21, 22, 30, 31, 32}},
      {"overview", ViewSky, ChartOverview, 1, 0, {0, 1, 2, 10, 12, 20, 21, 22, 31, 32}},
      {"visible sky", ViewSky, ChartVisibleSky, 0, 0, {0, 1, 2, 10, 12, 21}},
      {"direction view", ViewSky, ChartDirection, 0, 0, {0, 1, 2, 10, 12, 20, 21, 22, 30}},
      {"polar chart", ViewSky, ChartPolar, 0, 0, {0, 1, 2, 10, 12, 21, 30, 32}},
      {"solar system", ViewSolarSystem, ChartSection, 1, 0, {0, 10, 11, 12, 21, 30, 31, 32}},
      {"globe", ViewEarth, ChartSection, 1, 0, {10, 11, 12, 20, 21, 22, 30, 31, 32}},
      {"flat map",
       ViewEarth,
       ChartSection,
       1,
       chart_flags::EarthFlatMap,
       {10, 11, 12, 20, 21, 22, 31}},
  };
  for (const Case& c : cases) {
    CurrentChart.viewKind = c.view;
    CurrentChart.chartKind = c.kind;
    CurrentChart.sectionDefined = c.defined;
    CurrentChart.displayFlags = c.flags;
    // Overview charts get a top declination of 90, the others 40; solar tilt, globe radius and
    // latitude are the same for every case.
    CurrentChart.decTop = c.kind == ChartOverview ? 90 : 40;
    CurrentChart.solarTilt = 30;
    CurrentChart.globeRadius = 200;
    ObserverPlace.latitude = 45;
    EXPECT_EQ(Available(), c.available) << c.what;
  }
  // Without valid constellation data there is no constellation search; while busy no move.
  CurrentChart.viewKind = ViewSky;
  CurrentChart.chartKind = ChartSection;
  CurrentChart.displayFlags = 0;
  ConstellationTable.figuresValid = 0;
  // With the figures invalid and the program busy, only object search, grid, the two time buttons
  // and the view switch stay available.
  CurrentRunState.busy = 1;
  EXPECT_EQ(Available(), (std::vector<int32_t>{0, 2, 10, 12, 21}));
  CurrentRunState.busy = 0;
}

TEST_F(ToolbarTest, TheViewSwitchAndTheEarthTexts) {
  // Button 21 switches between the visible sky with Insert and the overview with Home by chart
  // kind; the arrow texts switch by view.
  CurrentChart.chartKind = ChartOverview;
  ToolbarButtonState b = ToolbarButton(21);
  EXPECT_EQ(b.picture, "FuleiSichtbar");
  EXPECT_EQ(b.key, 0x2D);
  EXPECT_EQ(b.text, "Ciel visible");
  CurrentChart.chartKind = ChartSection;
  b = ToolbarButton(21);
  EXPECT_EQ(b.picture, "FuleiUebersichtskarte");
  EXPECT_EQ(b.key, 0x24);
  EXPECT_EQ(b.text, "Vue d'ensemble");
  // The solar-system view always offers the overview, whatever chart kind is stored.
  CurrentChart.viewKind = ViewSolarSystem;
  CurrentChart.chartKind = ChartOverview;
  EXPECT_EQ(ToolbarButton(21).text, "Vue d'ensemble");

  const std::vector<std::string> sky = {ToolbarButton(11).text, ToolbarButton(20).text,
                                        ToolbarButton(22).text, ToolbarButton(31).text};
  EXPECT_EQ(
      sky, (std::vector<std::string>{"Vue en haut", "Vue à gauche", "Vue à droite", "Vue en bas"}));
  CurrentChart.viewKind = ViewEarth;
  const std::vector<std::string> earth = {ToolbarButton(11).text, ToolbarButton(20).text,
                                          ToolbarButton(22).text, ToolbarButton(31).text};
  EXPECT_EQ(earth, (std::vector<std::string>{"Lieu vers Nord", "Lieu vers Ouest", "Lieu vers Est",
                                             "Lieu vers Sud"}));
  // 5 is inside the first row's number range but is no button, so the default state comes back.
  EXPECT_EQ(ToolbarButton(5).number, -1);
}

TEST_F(ToolbarTest, OpensWithItsSizeAndPlaceAndKeepsThePlace) {
  // Opening uses the stored place and sets the shown word; the place then follows moves and
  // survives a close.
  CurrentMiscSettings.toolbarLeft = 40;
  CurrentMiscSettings.toolbarTop = 70;
  CurrentMiscSettings.toolbarShown = 0;
  OpenToolbar();
  ASSERT_TRUE(ToolbarIsOpen());
  EXPECT_EQ(CurrentMiscSettings.toolbarShown, 1);
  desktop::ToolWindow* w = ToolbarWindow();
  EXPECT_EQ(w->title(), "Outils");
  EXPECT_EQ(w->clientSize().width, 106);
  EXPECT_GT(w->clientSize().height, 141) << "the hover text's line below the buttons";
  EXPECT_EQ(w->position(), (desktop::Point{40, 70}));
  OpenToolbar();  // a second opening keeps the same window
  EXPECT_EQ(ToolbarWindow(), w);

  // The move reaches the handler only once pending messages are dispatched, and its Moved case
  // stores the place.
  w->move({120, 90});
  desktop::dispatchPendingMessages();
  EXPECT_EQ(CurrentMiscSettings.toolbarLeft, 120);
  EXPECT_EQ(CurrentMiscSettings.toolbarTop, 90);
  CloseToolbar();
  EXPECT_FALSE(ToolbarIsOpen());
  EXPECT_EQ(CurrentMiscSettings.toolbarShown, 0);
  // Closing keeps the moved place, and the next opening uses it.
  EXPECT_EQ(CurrentMiscSettings.toolbarLeft, 120);
  OpenToolbar();
  EXPECT_EQ(ToolbarWindow()->position(), (desktop::Point{120, 90}));

  // The close box closes it from inside its own message.
  ToolMessage close;
  close.kind = ToolMessageKind::Close;
  ToolbarWindow()->send(close);
  // The close box goes through the same CloseToolbar, so the shown word is cleared too.
  EXPECT_FALSE(ToolbarIsOpen());
  EXPECT_EQ(CurrentMiscSettings.toolbarShown, 0);
  RefreshToolbar();  // nothing to refresh, nothing happens
  ToolbarMouseLeft();
  // Delivers pending deferred deletions so the window closed from inside its own message is gone
  // before the fixture tears down.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A settings file (at start-up or dropped) opens the toolbar where it says, or closes it.
TEST_F(ToolbarTest, SettingsFilesOpenAndCloseTheToolbar) {
  CurrentMiscSettings.toolbarShown = 1;
  CurrentMiscSettings.toolbarLeft = 30;
  CurrentMiscSettings.toolbarTop = 50;
  // ReopenToolbar follows the shown word and the stored place.
  WindowHost().ReopenToolbar();
  ASSERT_TRUE(ToolbarIsOpen());
  EXPECT_EQ(ToolbarWindow()->position(), (desktop::Point{30, 50}));
  // Another file with another place: the toolbar moves there.
  CurrentMiscSettings.toolbarLeft = 200;
  CurrentMiscSettings.toolbarTop = 10;
  WindowHost().ReopenToolbar();
  ASSERT_TRUE(ToolbarIsOpen());
  EXPECT_EQ(ToolbarWindow()->position(), (desktop::Point{200, 10}));
  // A file that hides it.
  CurrentMiscSettings.toolbarShown = 0;
  WindowHost().ReopenToolbar();
  EXPECT_FALSE(ToolbarIsOpen());
  // Hiding keeps the last stored place.
  EXPECT_EQ(CurrentMiscSettings.toolbarLeft, 200);
  // The start-up without a settings file.
  WindowHost().OpenToolbar();
  EXPECT_TRUE(ToolbarIsOpen());
  EXPECT_EQ(CurrentMiscSettings.toolbarShown, 1);
}

TEST_F(ToolbarTest, HoverTextsFollowTheMouseAndTheGridSwitch) {
  // The strip shows the text of the button under the mouse; a click on the grid button toggles the
  // grid and the new sign shows without another move.
  OpenToolbar();
  EXPECT_EQ(ToolbarHoverText(), "");
  Move(0);
  EXPECT_EQ(ToolbarHoverText(), "Recherche d'objets");
  Move(2);
  EXPECT_EQ(ToolbarHoverText(), "Méridiens/parallèles +");
  // The click sends 'G', the main window toggles the grid, and the handler forces the strip to be
  // written again.
  Click(2);
  EXPECT_EQ(CurrentDisplayOptions.gridShown, 1);
  EXPECT_EQ(ToolbarHoverText(), "Méridiens/parallèles -") << "changed at once";
  EXPECT_TRUE(ToolbarButton(2).selected);
  Click(2);
  EXPECT_EQ(ToolbarHoverText(), "Méridiens/parallèles +");
  Move(21);
  EXPECT_EQ(ToolbarHoverText(), "Vue d'ensemble");
  // Between the buttons, and onto the chart: no text.
  ToolbarWindow()->send(Mouse(ToolMessageKind::MouseMove, 30, 150));
  EXPECT_EQ(ToolbarHoverText(), "");
  Move(12);
  EXPECT_EQ(ToolbarHoverText(), "Avancer le temps");
  // ToolbarMouseLeft clears the text; the next Move shows it again, and a MouseLeave message
  // clears it the same way.
  ToolbarMouseLeft();
  EXPECT_EQ(ToolbarHoverText(), "");
  Move(12);
  ToolMessage leave;
  leave.kind = ToolMessageKind::MouseLeave;
  ToolbarWindow()->send(leave);
  EXPECT_EQ(ToolbarHoverText(), "");
}

TEST_F(ToolbarTest, ClicksSendTheButtonsKeyWithShiftAndControl) {
  OpenToolbar();
  // Shift+J through a click moves the time on by ten minutes, 10 / 1440 of a day.
  const double before = CurrentTime.julianDay + CurrentTime.dayFraction;
  Click(12, true);  // Shift: ten minutes, as Shift+J
  const double after = CurrentTime.julianDay + CurrentTime.dayFraction;
  EXPECT_NEAR(after - before, 10.0 / 1440.0, 1e-9);
  EXPECT_EQ(keys, (std::vector<std::tuple<int, bool, bool>>{{'J', true, false}}));

  // Clicks between the buttons send nothing; in the Earth view the constellation search
  // neither.
  keys.clear();
  // Nothing at (30, 150), and button 1 is ignored in the Earth view, so no key arrives.
  ToolbarWindow()->send(Mouse(ToolMessageKind::LeftButtonDown, 30, 150));
  CurrentChart.viewKind = ViewEarth;
  Click(1);
  EXPECT_TRUE(keys.empty());
  // The arrows move the observer on the Earth.
  ObserverPlace.latitude = 10;
  Click(11);
  EXPECT_DOUBLE_EQ(+ObserverPlace.latitude, 11.0);
  EXPECT_EQ(keys, (std::vector<std::tuple<int, bool, bool>>{{0x26, false, false}}));
}

TEST_F(ToolbarTest, KeysGoToTheMainWindow) {
  OpenToolbar();
  // A key-down and a key-up are both forwarded; the main window records only the key-down, and
  // Control+G shows the grid.
  for (ToolMessageKind kind : {ToolMessageKind::KeyDown, ToolMessageKind::KeyUp}) {
    ToolMessage m;
    m.kind = kind;
    m.key.kind = kind == ToolMessageKind::KeyDown ? desktop::MessageKind::KeyDown
                                                  : desktop::MessageKind::KeyUp;
    m.key.key = 'G';
    m.key.control = true;
    ToolbarWindow()->send(m);
  }
  EXPECT_EQ(keys, (std::vector<std::tuple<int, bool, bool>>{{'G', false, true}}));
  EXPECT_EQ(CurrentDisplayOptions.gridShown, 1);
}

// A refresh draws again only the buttons whose look changed.
TEST_F(ToolbarTest, ARefreshRepaintsOnlyTheButtonsThatChanged) {
  OpenToolbar();
  desktop::ToolWindow* w = ToolbarWindow();
  // A full paint records every button's look, so an immediate refresh finds nothing to invalidate.
  w->paintNow();
  RefreshToolbar();
  EXPECT_FALSE(w->updatePending()) << "nothing changed";
  // Only the grid button changes; its cell {70, 0, 107, 37} comes back as {70, 0, 106, 37}, ending
  // at the client width.
  CurrentDisplayOptions.gridShown = 1;  // the grid button is selected now
  RefreshToolbar();
  EXPECT_EQ(w->pendingUpdates(), (std::vector<desktop::Rect>{{70, 0, 106, 37}}));
  w->paintNow();
  // In the overview the view switch changes its picture; other cells may change with the chart
  // too, but none in the top row.
  CurrentChart.chartKind = ChartOverview;  // the view switch shows the visible sky's picture
  RefreshToolbar();
  const desktop::Rect viewSwitch{35, 70, 72, 107}, topRow{0, 0, 106, 35};
  bool switchPending = false;
  for (const desktop::Rect& r : w->pendingUpdates()) {
    // A pending rectangle covering the whole switch cell counts as its repaint.
    switchPending |= r.intersected(viewSwitch) == viewSwitch;
    EXPECT_TRUE(r.intersected(topRow).empty()) << "the search and grid buttons stay";
  }
  EXPECT_TRUE(switchPending);
}

// The picture of a button: copied, then greyed by AND and marked by XOR over it.
TEST_F(ToolbarTest, PaintDrawsGreyedAndSelectedButtons) {
  // In the visible sky with the grid shown, button 0 is available, 32 unavailable and 2 selected;
  // each cell is then checked pixel by pixel.
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.sectionDefined = 0;
  CurrentDisplayOptions.gridShown = 1;
  OpenToolbar();
  desktop::ToolWindow* w = ToolbarWindow();
  w->invalidate();
  w->paintNow();
  const desktop::Bitmap shown = w->frontImage();
  // Mode 0 is the plain picture, 1 the picture ANDed with the disabled mask, 2 the picture XORed
  // with the selected mark, all two pixels into the cell.
  auto cellMatches = [&](int32_t n, const desktop::Bitmap& picture, int mode) {
    const int32_t x0 = (n % 10) * 35 + 2, y0 = (n / 10) * 35 + 2;
    const desktop::Bitmap grey = ToolbarPicture("FuleiDisabled");
    const desktop::Bitmap mark = ToolbarPicture("FuleiSelected");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        desktop::Colour want = picture.pixel(x, y);
        if (mode == 1) want &= grey.pixel(x, y);
        if (mode == 2) want ^= mark.pixel(x, y);
        if (shown.pixel(x0 + x, y0 + y) != want) return false;
      }
    return true;
  };
  EXPECT_TRUE(cellMatches(0, ToolbarPicture("FuleiSuchObjekt"), 0)) << "available";
  EXPECT_TRUE(cellMatches(32, ToolbarPicture("FuleiVergroessern"), 1)) << "greyed";
  EXPECT_TRUE(cellMatches(2, ToolbarPicture("FuleiGradnetz"), 2)) << "selected";
  // (35, 35) is the top-left corner of button 11's frame, drawn with the grey pen; (100, 145) lies
  // under the buttons in the black fill.
  EXPECT_EQ(shown.pixel(35, 35), 0x808080u) << "the grey frame";
  EXPECT_EQ(shown.pixel(100, 145), 0x000000u) << "black under the buttons";
  // Every button's picture name resolves to a bitmap, while an unknown name gives null.
  for (int32_t n : ToolbarButtonNumbers)
    EXPECT_FALSE(ToolbarPicture(ToolbarButton(n).picture).isNull());
  EXPECT_TRUE(ToolbarPicture("FuleiNone").isNull());

  // Before the drawing objects exist the toolbar draws nothing.
  DrawingObjectsCreated = 0;
  // The window is painted white directly; with drawing objects missing the paint returns early and
  // the white stays.
  desktop::Surface s = w->surface();
  s.fillRect({0, 0, 106, 141}, desktop::Brush::solid(0xFFFFFF));
  w->invalidate();
  w->paintNow();
  EXPECT_EQ(w->frontImage().pixel(10, 10), 0xFFFFFFu);
}

}  // namespace
}  // namespace noctar
