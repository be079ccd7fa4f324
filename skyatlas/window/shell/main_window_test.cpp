// The window procedure, the paint and the start view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "platform/desktop/clock.h"
#include "platform/desktop/dialog.h"
#include "platform/desktop/menu.h"
#include "platform/desktop/message_box.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/data_files.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/testing/computer_clock.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/window/chart/bodies.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/interaction/keyboard_commands.h"
#include "skyatlas/window/interaction/run_restore.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"
#include "skyatlas/window/views/trail_marks.h"
#include "tools/catalogue/settings_files.h"
#include "tools/catalogue/writer.h"

namespace noctar {
namespace {

using desktop::Message;
using desktop::MessageKind;

// Records the boxes and lets a test act while one is shown. With no bodies, the sky chart's
// centre body is missing: every sky chart drawn says so in a box, from inside the draw.
class BoxHost : public testsupport::RecordingHost {
 public:
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override {
    if (request.number == OpCentreObjectMissing) {
      ++chartDraws;
      if (duringChartDraw) duringChartDraw();
    }
    return RecordingHost::ShowMessageBox(request);
  }
  int chartDraws = 0;
  std::function<void()> duringChartDraw;
};

class WindowProcTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    SetDefaultFontSlots();
    CaptionFont = MakeFont(FontSlots[FontCaptionBar - 1].description);
    DrawingObjects = DrawingObjectSet{};
    DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
    DrawingObjects.whiteBrush = desktop::stockBrush(desktop::Stock::WhiteBrush);
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    LoadCursors();
    CurrentRunState = RunState{};
    KeyboardEnabled = 1;
    CursorRingSuppression = 0;
    FirstPaintPending = 1;
    OffscreenBitmap = {};
    OffscreenBitmapCreations = 0;
    CloseDeferred = 0;
    ShutdownDone = 0;
    LastClockReading.reset();
    Pan = PanState{};
    RunRestore = RunRestoreState{};
    window = std::make_unique<desktop::Window>("t", MainWindowProc, 400, 300);
    MainWindowHandle = window.get();
    window->show(desktop::ShowState::Normal);
    window->validate();
    beeps.clear();
    previousBeep = desktop::setBeepHook([this](desktop::Beep b) { beeps.push_back(b); });
  }
  void TearDown() override {
    desktop::setBeepHook(previousBeep);
    SetComputerClockSource({});
    MainWindowHandle = nullptr;
    window.reset();
    ChartDeviceContext = nullptr;
    ResetGlobalState();
  }
  std::int64_t send(MessageKind k) {
    Message m;
    m.kind = k;
    return window->send(m);
  }
  void paint() {
    Message m;
    m.kind = MessageKind::Paint;
    m.rect = window->clientRect();
    window->send(m);
  }
  std::int64_t key(int vk, bool shift = false, bool control = false, bool alt = false) {
    Message m;
    m.kind = MessageKind::KeyDown;
    m.key = vk;
    m.shift = shift;
    m.control = control;
    m.alt = alt;
    return window->send(m);
  }
  // A ready program on a 400 by 400 window with the sky chart centred on 6h, 0 degrees, 40
  // degrees high.
  void showSkySection() {
    CurrentRunState.initialised = 1;
    window->resize(400, 400);
    LayOutChart();
    BodyTable.Allocate(20);
    BodyTable.count = 13;
    CurrentChart.viewKind = ViewSky;
    CentreChartOn(6, 0, 40);
  }
  BoxHost host;
  std::unique_ptr<desktop::Window> window;
  std::vector<desktop::Beep> beeps;
  desktop::BeepHook previousBeep;
};

TEST_F(WindowProcTest, TheWindowCannotBeMadeSmallerThan270By200) {
  Message m;
  m.kind = MessageKind::MinMaxInfo;
  MainWindowProc(*window, m);
  EXPECT_EQ(m.minTrackSize, (desktop::Size{270, 200}));
}

TEST_F(WindowProcTest, BeforeTheDataThePaintShowsTheCentredStartPicture) {
  const desktop::Bitmap pic = MakeStartPicture();
  window->resize(pic.width() + 100, pic.height() + 60);
  paint();
  const desktop::Bitmap front = window->frontImage();
  EXPECT_EQ(front.pixel(10, 10), 0u) << "black around the picture";
  EXPECT_EQ(front.pixel(50 + 5, 30 + 5), pic.pixel(5, 5));
  EXPECT_EQ(front.pixel(50 + 240, 30 + 100), pic.pixel(240, 100));
  // A window smaller than the picture shows its top-left part at (0, 0).
  window->resize(300, 200);
  paint();
  EXPECT_EQ(window->frontImage().pixel(3, 3), pic.pixel(3, 3));
  EXPECT_EQ(window->frontImage().pixel(299, 150), pic.pixel(299, 150));
}

TEST_F(WindowProcTest, ThePaintDrawsThroughOneOffscreenBitmapPerWindowSize) {
  CurrentRunState.initialised = 1;
  // The overview's outline, in grey, shows the chart on the window.
  DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, 0x808080};
  CurrentChart.outline = 1;
  const uint16_t grid = CurrentDisplayOptions.gridShown;
  host.duringChartDraw = [&] {
    EXPECT_EQ(ChartDeviceContext->bitmap().sameAs(OffscreenBitmap), true);
    EXPECT_EQ(KeyboardEnabled, 0) << "keys wait while the chart is drawn";
    key('G');
  };
  paint();
  EXPECT_EQ(host.chartDraws, 1);
  EXPECT_EQ(+CurrentDisplayOptions.gridShown, grid) << "the key was ignored";
  EXPECT_EQ(KeyboardEnabled, 1);
  const desktop::Bitmap front = window->frontImage();
  int grey = 0, differing = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      grey += front.pixel(x, y) == 0x808080u;
      differing += front.pixel(x, y) != OffscreenBitmap.pixel(x, y);
    }
  EXPECT_GT(grey, 0) << "the outline is on the window";
  EXPECT_EQ(differing, 0) << "copied whole from the bitmap";
  EXPECT_EQ(FramePainted, 1);
  EXPECT_EQ(FirstPaintPending, 0);
  EXPECT_EQ(OffscreenBitmapCreations, 1);
  EXPECT_EQ(OffscreenBitmap.size(), (desktop::Size{400, 300}));
  paint();
  EXPECT_EQ(OffscreenBitmapCreations, 1) << "kept from paint to paint";
  window->resize(500, 320);
  paint();
  paint();
  EXPECT_EQ(OffscreenBitmapCreations, 2) << "made again once after a resize";
  EXPECT_EQ(OffscreenBitmap.size(), (desktop::Size{500, 320}));
  EXPECT_EQ(window->title().rfind("Ciel: ", 0), 0u) << window->title();
  EXPECT_EQ(CurrentRunState.painting, 0);
}

// The calculator and progress cursors of a paint reach the screen only when it is slow; the
// crosshair that follows the first paint is a change of its own.
TEST_F(WindowProcTest, AQuickPaintChangesNoCursorASlowOneShowsItsOwn) {
  CurrentRunState.initialised = 1;
  CurrentMiscSettings.progressCursor = 1;
  std::int64_t now = 1000;
  const desktop::ElapsedSource kept = desktop::setElapsedSource([&] { return now; });
  desktop::setCursor(desktop::Cursor::standard(desktop::StandardCursor::Arrow));
  const std::int64_t start = desktop::shownCursorChanges();
  paint();
  EXPECT_EQ(desktop::shownCursorChanges(), start + 1) << "the crosshair only";
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.crosshair));
  const std::int64_t base = desktop::shownCursorChanges();
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  paint();
  EXPECT_EQ(desktop::shownCursorChanges(), base) << "a quick paint";
  // A paint that draws for 150 ms shows its cursor once it is slow, then the crosshair again.
  int whileDrawing = -1;
  host.duringChartDraw = [&] {
    now += 150;
    DispatchPendingMessages();
    whileDrawing = int(desktop::shownCursorChanges() - base);
  };
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  paint();
  EXPECT_EQ(whileDrawing, 1);
  EXPECT_EQ(desktop::shownCursorChanges(), base + 2);
  EXPECT_TRUE(desktop::currentCursor().sameAs(Cursors.crosshair));
  desktop::setElapsedSource(kept);
}

// Without the progress cursor (a settings file may say so) nothing changes the cursor while a
// repaint draws its stars; the drawing loop lets the held calculator out once the paint is
// slow, with no message pump and no further cursor change to carry it.
TEST_F(WindowProcTest, ASlowPaintShowsTheCalculatorAlsoWithoutTheProgressCursor) {
  CurrentRunState.initialised = 1;
  CurrentMiscSettings.progressCursor = 0;
  ASSERT_TRUE(StarTable.Allocate(200));
  StarTable.count = 200;
  for (int32_t i = 0; i < StarTable.count; ++i) {
    StarTable[size_t(i)].zstarLink = -1;
    StarTable[size_t(i)].constellation = -1;
  }
  CurrentDisplayOptions.showStars = 1;
  paint();  // projects the stars; the first paint's crosshair
  ASSERT_EQ(Recompute.projectStars, 0) << "the repaint below only draws";
  // Each look at the clock finds it 30 ms later: the paint is as slow as it looks. The looks
  // also see what the screen shows.
  std::int64_t now = 1000;
  int calculatorSeen = 0, looks = 0;
  const desktop::ElapsedSource kept = desktop::setElapsedSource([&] {
    ++looks;
    calculatorSeen += desktop::shownCursor().sameAs(Cursors.computing);
    return now += 30;
  });
  paint();
  desktop::setElapsedSource(kept);
  EXPECT_GT(calculatorSeen, 0) << "on the screen while the stars are drawn";
  EXPECT_LT(calculatorSeen, looks) << "not from the start: a quick paint would not show it";
  EXPECT_TRUE(desktop::shownCursor().sameAs(Cursors.crosshair)) << "and the crosshair after";
}

// Star style 5 with a symbol size of 4 puts a planet's label 44 pixels off the planet: Shift+click
// brings all of the label to the window, Ctrl+click takes all of it away.
TEST_F(WindowProcTest, ALabelFortyFourPixelsOffIsShownAndHiddenWhole) {
  showSkySection();
  testsupport::MakeDefaultChartFonts();
  SkyCatalogueFlags.bodies = 1;
  CurrentDisplayOptions.starStyle = 5;
  CurrentDisplayOptions.minSymbolSize2 = 4;
  CurrentDisplayOptions.bodyPictureSet = 1;
  CurrentDisplayOptions.anyBodyShown = 1;
  CurrentDisplayOptions.gridShown = 0;
  CurrentChart.displayFlags &= ~chart_flags::Legend;
  Recompute = RecomputeFlags{};  // the planet stays where it is put
  BodyRecord& mars = BodyTable[BodyMars];
  mars.flags = body_flags::Shown | body_flags::InsideChart;
  mars.screenX = 120;
  mars.screenY = 200;
  ASSERT_EQ(BodyLabelOffset(BodyMars), 44);
  const std::string text = FormatObjectLabel(5, BodyMars, 0);
  ASSERT_FALSE(text.empty());
  desktop::Bitmap measuring = desktop::Bitmap::create(1, 1);
  desktop::Surface measure = desktop::Surface::onBitmap(measuring);
  measure.selectFont(DrawingObjects.chartFonts[FontBodyLabels - 1]);
  const int32_t w = measure.textExtent(text).width, h = measure.textExtent(text).height;
  // The label's own box, right of the planet's symbol; nothing else is drawn there.
  const desktop::Rect label{120 + 45, 200 - h / 2, 120 + 45 + w, 200 - h / 2 + h};
  auto screenShowsTheChart = [&] {
    const desktop::Bitmap front = window->frontImage();
    int differing = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) differing += front.pixel(x, y) != OffscreenBitmap.pixel(x, y);
    return differing;
  };
  auto labelInk = [&] {
    const desktop::Bitmap front = window->frontImage();
    int ink = 0;
    for (int y = label.top; y < label.bottom; ++y)
      for (int x = label.left; x < label.right; ++x) ink += front.pixel(x, y) != 0xFFFFFFu;
    return ink;
  };
  // The first paint finds the chart's size new and projects the planet again: put back.
  paint();
  mars.flags = body_flags::Shown | body_flags::InsideChart;
  mars.screenX = 120;
  mars.screenY = 200;
  window->invalidate();
  window->paintNow();
  ASSERT_NE(mars.flags & body_flags::Drawn, 0u);
  ASSERT_EQ(labelInk(), 0);
  ASSERT_EQ(screenShowsTheChart(), 0);
  auto click = [&](bool shift, bool control) {
    Message m;
    m.kind = MessageKind::LeftButtonDown;
    m.point = {120, 200};
    m.shift = shift;
    m.control = control;
    window->send(m);
    window->paintNow();
  };
  click(true, false);
  EXPECT_NE(mars.flags & body_flags::Label, 0u);
  EXPECT_GT(labelInk(), 0) << "shown";
  EXPECT_EQ(screenShowsTheChart(), 0) << "all of it, its right end included";
  click(false, true);
  EXPECT_EQ(mars.flags & body_flags::Label, 0u);
  EXPECT_EQ(labelInk(), 0) << "hidden, nothing left";
  EXPECT_EQ(screenShowsTheChart(), 0);
}

// A part of the window asked to be repainted changes only there: the rest keeps what the screen
// shows, marks included.
TEST_F(WindowProcTest, APartialRepaintChangesOnlyItsPart) {
  CurrentRunState.initialised = 1;
  paint();
  desktop::Surface s = window->surface();
  s.setPixel(10, 10, 0x00FF00);
  s.setPixel(200, 150, 0x00FF00);
  window->takeDrawnAreas();
  Message m;
  m.kind = MessageKind::Paint;
  m.rect = {190, 140, 220, 160};
  window->send(m);
  EXPECT_EQ(window->frontImage().pixel(10, 10), 0x00FF00u) << "outside: as it was";
  EXPECT_EQ(window->frontImage().pixel(200, 150), OffscreenBitmap.pixel(200, 150));
  EXPECT_NE(window->frontImage().pixel(200, 150), 0x00FF00u) << "inside: the chart again";
  EXPECT_EQ(window->takeDrawnAreas(), (std::vector<desktop::Rect>{{190, 140, 220, 160}}));
}

TEST_F(WindowProcTest, WithoutTheMemoryBitmapTheChartIsDrawnStraightOnTheWindow) {
  CurrentRunState.initialised = 1;
  CurrentMiscSettings.memoryBitmap = 0;
  DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, 0x808080};
  CurrentChart.outline = 1;
  int hiddenWhileDrawing = 0;
  host.duringChartDraw = [&] {
    EXPECT_TRUE(ChartDeviceContext->bitmap().isNull());
    hiddenWhileDrawing = desktop::cursorDisplayCount();
  };
  const int before = desktop::cursorDisplayCount();
  paint();
  EXPECT_EQ(host.chartDraws, 1);
  EXPECT_EQ(hiddenWhileDrawing, before - 1) << "the mouse pointer is hidden while drawing";
  EXPECT_EQ(desktop::cursorDisplayCount(), before);
  const desktop::Bitmap front = window->frontImage();
  int grey = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) grey += front.pixel(x, y) == 0x808080u;
  EXPECT_GT(grey, 0) << "the outline is on the window";
  EXPECT_TRUE(OffscreenBitmap.isNull());
}

TEST_F(WindowProcTest, TitlesAndCaptionByView) {
  CurrentRunState.initialised = 1;
  CaptionText = "Carte";
  CurrentChart.viewKind = ViewSolarSystem;
  CurrentChart.solarTilt = 89.5;
  paint();
  EXPECT_TRUE(CaptionText.empty());
  const std::string t = window->title();
  EXPECT_EQ(t.rfind("Système solaire : ", 0), 0u) << t;
  const double ppa = CurrentChart.pixelsPerAu;
  EXPECT_NE(t.find(FormatText("%6.2lfP./UA 90°", ppa)), std::string::npos) << t;
  CurrentChart.viewKind = ViewEarth;
  CurrentChart.displayFlags |= chart_flags::EarthFlatMap;
  paint();
  EXPECT_EQ(window->title().rfind("Terre: ", 0), 0u);
  CurrentChart.displayFlags &= ~chart_flags::EarthFlatMap;
  LayOutChart();
  CurrentChart.earthZoom = 150.7 / CurrentChart.globeBaseRadius;
  paint();
  EXPECT_EQ(window->title().rfind("Terre, rayon 151 : ", 0), 0u) << window->title();
  // A white background for star style 4.
  CurrentDisplayOptions.starStyle = 4;
  CurrentChart.viewKind = ViewSky;
  paint();
  EXPECT_EQ(BackgroundColour, 0xFFFFFFu);
  EXPECT_EQ(window->frontImage().pixel(20, 20), 0xFFFFFFu);
}

TEST_F(WindowProcTest, ACloseDuringAPaintWaitsForItsEnd) {
  CurrentRunState.initialised = 1;
  bool existedAfterClose = false;
  host.duringChartDraw = [&] {
    send(MessageKind::Close);  // as the paint's message pump could deliver it
    existedAfterClose = window->exists();
  };
  paint();  // the draw goes on after the box: the objects are all still there
  EXPECT_EQ(host.chartDraws, 1);
  EXPECT_TRUE(existedAfterClose);
  EXPECT_FALSE(window->exists()) << "closed once the paint ended";
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_TRUE(desktop::quitPosted());
  EXPECT_EQ(desktop::runMessageLoop(), 0) << "the quit reaches the program's loop";
  // A second destroy changes nothing.
  ShutdownApplication();
  EXPECT_EQ(ShutdownDone, 1);
}

TEST_F(WindowProcTest, ClosingDuringARunEndsTheRunFirst) {
  struct Case {
    const char* name;
    bool trail;
  } cases[] = {{"time-lapse", false}, {"planet trails", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentRunState = RunState{};
    CurrentRunState.initialised = 1;
    CurrentRunState.busy = 1;
    CursorRingSuppression = 1;
    CurrentMiscSettings.statusLine = 0;
    RunRestore = RunRestoreState{};
    RunRestore.savedStatusLine = 1;
    RunRestore.savedLegend = 1;
    RunRestore.savedAnyBodyShown = 1;
    RunRestore.toolbarToReopen = 1;
    CurrentDisplayOptions.anyBodyShown = 0;
    CurrentChart.displayFlags &= ~chart_flags::Legend;
    if (c.trail)
      CurrentRunState.trailMode = 2;
    else
      CurrentRunState.timeLapseRunning = 1;
    const TimeSettings time = CurrentTime;
    send(MessageKind::Close);
    EXPECT_FALSE(window->exists()) << "the window closes";
    EXPECT_EQ(CurrentRunState.timeLapseRunning, 0);
    EXPECT_EQ(CurrentRunState.trailMode, 0u);
    EXPECT_EQ(CurrentRunState.busy, 0);
    EXPECT_EQ(CursorRingSuppression, 0);
    EXPECT_EQ(RunRestore.toolbarToReopen, 0) << "reopened, then closed with the window";
    EXPECT_EQ(std::memcmp(&CurrentTime, &time, sizeof time), 0) << "the time stays";
    if (c.trail) {
      EXPECT_NE(CurrentChart.displayFlags & chart_flags::Legend, 0u);
      EXPECT_EQ(CurrentDisplayOptions.anyBodyShown, 1);
    } else {
      EXPECT_EQ(CurrentMiscSettings.statusLine, 1);
    }
    // A fresh window for the next case.
    window = std::make_unique<desktop::Window>("t", MainWindowProc, 400, 300);
    MainWindowHandle = window.get();
    window->show(desktop::ShowState::Normal);
    ShutdownDone = 0;
  }
}

TEST_F(WindowProcTest, PanModeStillRefusesToClose) {
  CurrentRunState.panMode = 1;
  CurrentRunState.busy = 1;
  send(MessageKind::Close);
  EXPECT_TRUE(window->exists());
}

TEST_F(WindowProcTest, BusyRefusesClosingAndTheEndOfTheSession) {
  CurrentRunState.busy = 1;
  send(MessageKind::Close);
  EXPECT_TRUE(window->exists());
  EXPECT_EQ(send(MessageKind::QueryEndSession), 0);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Info");
  EXPECT_EQ(host.boxes[0].text,
            "Noctar est en cours d'utilisation,\nimpossible de quitter Windows maintenant !");
  EXPECT_EQ(beeps, std::vector<desktop::Beep>{desktop::Beep::Exclamation});
  CurrentRunState.busy = 0;
  EXPECT_EQ(send(MessageKind::QueryEndSession), 1);
}

TEST_F(WindowProcTest, TheRealTimeClockStepsOneMinutePerClockMinute) {
  CurrentRunState.initialised = 1;
  CurrentTime.realTimeClock = 1;
  testsupport::ScopedComputerClock clock(testsupport::UtInstant(2024, 5, 6, 21, 30, 0));
  const double f0 = CurrentTime.dayFraction;
  const int32_t d0 = CurrentTime.julianDay;
  auto minutes = [&] {
    return (CurrentTime.julianDay - d0) * 1440.0 + (CurrentTime.dayFraction - f0) * 1440.0;
  };
  StatusLineText = "Véga";
  send(MessageKind::Timer);
  EXPECT_NEAR(minutes(), 0, 1e-6) << "the first tick only takes the reading";
  EXPECT_EQ(StatusLineText, "Véga");
  clock.now += std::chrono::seconds(30);
  send(MessageKind::Timer);
  EXPECT_NEAR(minutes(), 0, 1e-6);
  clock.now += std::chrono::seconds(30);
  send(MessageKind::Timer);
  EXPECT_NEAR(minutes(), 1, 1e-6);
  EXPECT_TRUE(StatusLineText.empty());
  // The computer's zone changes nothing: its minutes are counted in universal time.
  {
    testsupport::ScopedComputerZone zone("Asia/Kolkata");
    clock.now += std::chrono::minutes(1);
    send(MessageKind::Timer);
    EXPECT_NEAR(minutes(), 2, 1e-6);
  }
  CurrentTime.realTimeClock = 0;
  clock.now += std::chrono::minutes(1);
  send(MessageKind::Timer);
  EXPECT_NEAR(minutes(), 2, 1e-6);
}

TEST_F(WindowProcTest, TheRealTimeClockSwitchedOnWithZKeepsTheComputersMinute) {
  CurrentRunState.initialised = 1;
  CurrentChart.viewKind = ViewEarth;
  testsupport::ScopedComputerClock clock(testsupport::UtInstant(2024, 5, 6, 21, 30, 20));
  ASSERT_EQ(HandleKeyCommand('U', 0, 0), 1);
  const double atU = CurrentTime.julianDay + CurrentTime.dayFraction;
  ASSERT_EQ(HandleKeyCommand('Z', 0, 0), 1);  // on, and its own minute's step
  auto minutes = [&] { return (CurrentTime.julianDay + CurrentTime.dayFraction - atU) * 1440.0; };
  EXPECT_NEAR(minutes(), 1, 1e-6);
  clock.now += std::chrono::seconds(1);
  send(MessageKind::Timer);
  EXPECT_NEAR(minutes(), 1, 1e-6) << "the minute it was switched on in is not stepped again";
  clock.now += std::chrono::seconds(40);
  send(MessageKind::Timer);
  EXPECT_NEAR(minutes(), 2, 1e-6);
}

TEST_F(WindowProcTest, DroppedFilesAreSettingsFilesByTheirDot) {
  // The first file of a drop is read when its name says it is a settings file; these do not
  // exist, and the reader tells so, naming them.
  auto drop = [&](const std::string& path) {
    Message m;
    m.kind = MessageKind::DropFiles;
    m.files = {path, "/tmp/OTHER.EIN"};
    window->send(m);
  };
  drop("/CARTES/SOIR.EIN");
  drop("/CARTES/SOIR");
  drop("/CARTES/SOIR.TXT");
  drop("/CARTES.EIN/SOIR.TXT");
  drop("/" + std::string(300, 'A') + ".EIN");
  std::vector<std::string> loaded;
  int refused = 0;
  for (const auto& b : host.boxes) {
    if (b.text == OperationMessageText(OpDropExtensions)) {
      ++refused;
      continue;
    }
    for (const char* p : {"/CARTES/SOIR.EIN", "/CARTES.EIN/SOIR.TXT", "/tmp/OTHER.EIN"})
      if (b.text.find(p) != std::string::npos) loaded.push_back(p);
  }
  EXPECT_EQ(loaded, (std::vector<std::string>{"/CARTES/SOIR.EIN", "/CARTES.EIN/SOIR.TXT"}));
  EXPECT_EQ(refused, 3) << "hint 4 for the three refused drops";
  EXPECT_EQ(host.boxes.size(), 5u);
}

// A settings file as the program reads it: header, the blocks, the constellation flags, a header
// copy, ten font records, a header copy.
std::vector<unsigned char> SettingsFileFor(const ChartSettings& chart,
                                           const std::array<FontSlot, 10>& fonts) {
  auto put32 = [](std::vector<unsigned char>& v, size_t at, int32_t x) {
    std::memcpy(v.data() + at, &x, 4);
  };
  std::vector<unsigned char> h(228, 0);
  std::memcpy(h.data(), SettingsFileKind, std::strlen(SettingsFileKind) + 1);
  const int16_t version = SettingsFileVersion;
  std::memcpy(h.data() + 102, &version, 2);
  put32(h, 104, 228);
  const int32_t sizes[] = {342, 262, 322, 210, 672, 88, 0, 50, 46, 10, 0};
  for (size_t i = 0; i < 11; ++i) put32(h, 108 + 4 * i, sizes[i]);
  std::vector<unsigned char> f = h;
  auto add = [&](const auto& block, size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(&block);
    f.insert(f.end(), p, p + size);
  };
  add(chart, 342);
  add(chart, 342);
  add(PlaceSettings::Defaults(), 262);
  add(TimeSettings::Defaults(), 322);
  add(DisplayOptions::Defaults(), 210);
  add(MiscSettings::Defaults(), 672);
  f.insert(f.end(), 176, 0);
  f.insert(f.end(), h.begin(), h.end());
  for (const FontSlot& slot : fonts) {
    std::vector<unsigned char> r(96, 0);
    const int16_t height = static_cast<int16_t>(slot.description.height);
    std::memcpy(r.data(), &height, 2);
    std::memcpy(r.data() + 18, slot.description.faceName, std::strlen(slot.description.faceName));
    std::memcpy(r.data() + 50 + 18, &slot.dialog.colour, 4);
    f.insert(f.end(), r.begin(), r.end());
  }
  f.insert(f.end(), h.begin(), h.end());
  return f;
}

bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// The chart block of a settings file that shows a section of the sky.
ChartSettings SectionSettings(double raLeft, double raRight, double decTop, double decBottom) {
  ChartSettings chart = ChartSettings::Defaults();
  chart.viewKind = ViewSky;
  chart.chartKind = ChartSection;
  chart.sectionDefined = 1;
  chart.raLeft = raLeft;
  chart.raRight = raRight;
  chart.decTop = decTop;
  chart.decBottom = decBottom;
  return chart;
}

TEST_F(WindowProcTest, ADroppedSettingsFileFitsItsSectionAndBringsItsFontsAndColours) {
  SetModelHost(&WindowHost());
  CurrentRunState.initialised = 1;
  LayOutChart();
  // A section of 4h by 40 degrees saved from a window of another shape.
  const ChartSettings chart = SectionSettings(8, 4, 20, -20);
  std::array<FontSlot, 10> fonts{};
  for (FontSlot& f : fonts) {
    f.description.height = -8;
    SetField(f.description.faceName, "Arial");
    f.dialog.colour = 0x808080;
  }
  fonts[1].description.height = -15;  // star labels, and so the Greek letters
  fonts[6].dialog.colour = 0x0000FF;  // sky chart texts in red
  fonts[9].description.height = -21;  // the caption bar
  const auto path = std::filesystem::temp_directory_path() / "revshell_SOIR.EIN";
  {
    const std::vector<unsigned char> bytes = SettingsFileFor(chart, fonts);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  Message m;
  m.kind = MessageKind::DropFiles;
  m.files = {path.string()};
  window->send(m);
  std::filesystem::remove(path);
  SetModelHost(&host);

  EXPECT_EQ(CurrentChart.chartKind, ChartSection);
  EXPECT_NEAR(CurrentChart.decTop, 20, 1e-9);
  EXPECT_NEAR(CurrentChart.decBottom, -20, 1e-9);
  const ChartLayoutRecord& L = ChartLayout;
  const double width = static_cast<double>(L.width) / L.height * 40 / 15;
  EXPECT_NEAR(WrapHours(CurrentChart.raLeft - CurrentChart.raRight), width, 1e-9)
      << "the section is fitted to this window";
  EXPECT_NEAR(CurrentChart.raRight + width / 2, 6, 1e-9);
  EXPECT_EQ(DrawingObjects.chartFonts[1].request().height, -15);
  EXPECT_EQ(DrawingObjects.greekFont.request().height, -15);
  EXPECT_EQ(DrawingObjects.greekFont.request().face, "Symbol");
  EXPECT_EQ(CaptionFont.request().height, -21);
  EXPECT_EQ(FontSlotColours[FontSkyChartTexts - 1], 0x0000FFu);
  EXPECT_EQ(FontSlotColours[FontChartTexts - 1], 0x808080u);
}

// A file manager's drop is finished as soon as the window takes it: the box a dropped file
// brings comes from the event loop afterwards, so the file manager is not kept waiting.
TEST_F(WindowProcTest, ADropIsFinishedBeforeItsBoxAppears) {
  paint();  // the chart laid out on this window, as before any drop
  window->acceptFiles(true);
  QWidget* target = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->acceptDrops()) target = w;
  ASSERT_NE(target, nullptr);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::array<FontSlot, 10> fonts{};
  for (FontSlot& f : fonts) SetField(f.description.faceName, "Arial");
  std::vector<unsigned char> truncated = SettingsFileFor(ChartSettings::Defaults(), fonts);
  truncated.resize(truncated.size() / 2);
  ChartSettings unreadable = ChartSettings::Defaults();
  unreadable.raLeft = unreadable.decTop = std::numeric_limits<double>::quiet_NaN();
  const std::string text = "Orion ce soir\n";

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::function<std::string(const std::string&)> box;
  };
  const Case cases[] = {
      {"NOTES.TXT",
       {text.begin(), text.end()},
       [](const std::string&) { return OperationMessageText(OpDropExtensions); }},
      {"COUPE.EIN", truncated,
       [](const std::string& path) { return ErrorMessageText(ErrRead, path, 0, 0); }},
      {"NAN.EIN", SettingsFileFor(unreadable, fonts),
       [](const std::string& path) { return ErrorMessageText(ErrDefective, path, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.filePath(c.name).toStdString();
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    const ChartSettings chart = CurrentChart;
    host.Clear();

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(host.boxes.empty()) << "no box before the drop is finished";

    desktop::dispatchPendingMessages();
    EXPECT_EQ(host.Texts(), std::vector<std::string>{c.box(path)});
    EXPECT_EQ(std::memcmp(&CurrentChart, &chart, sizeof chart), 0);
  }
}

// A drop handled from a box that a paint shows while it draws would change the chart under the
// drawing, and the draw would go on from the old chart (here: the missing centre body turns the
// chart into the overview after the box). The dropped file is read once the paint is over.
TEST_F(WindowProcTest, ADropThatArrivesDuringAPaintIsReadOnceThePaintIsOver) {
  showSkySection();
  CurrentChart.centreBody = 15;  // not among the 13 bodies: the draw says so in a box
  const ChartSettings section = SectionSettings(8, 4, 21, -19);
  std::array<FontSlot, 10> fonts{};
  for (FontSlot& f : fonts) SetField(f.description.faceName, "Arial");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("ORION.EIN").toStdString();
  ASSERT_TRUE(WriteBytes(path, SettingsFileFor(section, fonts)));

  bool dropped = false, readDuringThePaint = false;
  host.duringChartDraw = [&] {
    if (std::exchange(dropped, true)) return;
    Message m;
    m.kind = MessageKind::DropFiles;
    m.files = {path};
    window->post(m);
    desktop::dispatchPendingMessages();  // as the box's own loop delivers it
    readDuringThePaint = CurrentChart.decTop == 21;
  };
  paint();
  EXPECT_EQ(host.chartDraws, 1);
  EXPECT_FALSE(readDuringThePaint);
  EXPECT_EQ(CurrentChart.chartKind, ChartSection) << "the dropped file's section";
  EXPECT_NEAR(CurrentChart.decTop, 21, 1e-9);
  EXPECT_NEAR(CurrentChart.decBottom, -19, 1e-9);
  EXPECT_TRUE(window->hasUpdateRect()) << "drawn again";
}

TEST(SettingsFilePath, FromTheFirstDotOn) {
  struct Case {
    const char* path;
    bool yes;
  };
  const Case cases[] = {{"SOIR.EIN", true},  {"soir.ein", true},  {"C:\\CARTES\\SOIR.EIN", true},
                        {"SOIR", false},     {"SOIR.TXT", false}, {"CARTES.EIN/SOIR.TXT", true},
                        {"a.b.ein.x", true}, {"EIN", false}};
  for (const Case& c : cases) EXPECT_EQ(IsSettingsFilePath(c.path), c.yes) << c.path;
}

TEST_F(WindowProcTest, KeysGoToTheKeyboardCommandsUnlessAPaintIsDrawing) {
  showSkySection();
  const int32_t d0 = CurrentTime.julianDay;
  const double f0 = CurrentTime.dayFraction;
  auto minutes = [&] {
    return (CurrentTime.julianDay - d0) * 1440.0 + (CurrentTime.dayFraction - f0) * 1440.0;
  };
  key('J', true, false);  // ten minutes on
  EXPECT_NEAR(minutes(), 10, 1e-6);
  key('J', true, true);  // a day on
  EXPECT_NEAR(minutes(), 1450, 1e-6);
  KeyboardEnabled = 0;
  key('H');
  EXPECT_NEAR(minutes(), 1450, 1e-6) << "ignored while a paint is drawing";
  KeyboardEnabled = 1;
  key('H', false, false, true);  // Alt: the system's
  EXPECT_NEAR(minutes(), 1450, 1e-6);
  key(desktop::key::Tab);
  EXPECT_EQ(CurrentRunState.panMode, 1);
  key(desktop::key::Tab);  // pan mode's own key ends it
  EXPECT_EQ(CurrentRunState.panMode, 0);
  key(desktop::key::Tab, true);  // Shift+Tab is a key command, which takes it not
  EXPECT_EQ(CurrentRunState.panMode, 0);
  EXPECT_NEAR(minutes(), 1450, 1e-6);
  // The wheel gives its keys to the key commands, which take none of them: nothing moves.
  const ChartSettings chart = CurrentChart;
  Message w;
  w.kind = MessageKind::Wheel;
  w.wheelDelta = 120;
  window->send(w);
  w.wheelDelta = -120;
  window->send(w);
  EXPECT_EQ(std::memcmp(&CurrentChart, &chart, sizeof chart), 0);
  EXPECT_NEAR(minutes(), 1450, 1e-6);
}

TEST_F(WindowProcTest, TheRightButtonsMenuChoiceArrivesAsACommandAfterTheClick) {
  CurrentRunState.initialised = 1;
  CurrentChart.displayFlags &= ~chart_flags::Legend;
  std::vector<int> menus;
  desktop::setMenuHook([&](const desktop::PopupMenu& menu, desktop::Point) {
    menus.push_back(static_cast<int>(menu.items().size()));
    return menu.find(10104) ? 10104 : 0;  // "Légende"
  });
  Message m;
  m.kind = MessageKind::RightButtonDown;
  m.point = {100, 80};
  window->send(m);
  EXPECT_EQ(menus.size(), 1u);
  EXPECT_EQ(CursorRingSuppression, 0) << "the button's handling is over";
  EXPECT_EQ(CurrentChart.displayFlags & chart_flags::Legend, 0u) << "not yet";
  desktop::dispatchPendingMessages();
  EXPECT_NE(CurrentChart.displayFlags & chart_flags::Legend, 0u);

  // While busy the right button opens no menu.
  CurrentRunState.busy = 1;
  window->send(m);
  EXPECT_EQ(menus.size(), 1u);
  CurrentRunState.busy = 0;

  // A command that arrives during a paint runs once the paint is over.
  CurrentChart.displayFlags &= ~chart_flags::Legend;
  bool legendDuringPaint = true;
  host.duringChartDraw = [&] {
    Message c;
    c.kind = MessageKind::Command;
    c.command = 10104;
    window->send(c);  // as the paint's message pump could deliver it
    legendDuringPaint = (CurrentChart.displayFlags & chart_flags::Legend) != 0;
  };
  const int draws = host.chartDraws;
  paint();
  EXPECT_EQ(host.chartDraws, draws + 1);
  EXPECT_FALSE(legendDuringPaint);
  EXPECT_NE(CurrentChart.displayFlags & chart_flags::Legend, 0u);
  desktop::setMenuHook({});
}

TEST_F(WindowProcTest, DuringATimeLapseAKeyStopsItButF1OpensTheHelp) {
  CurrentRunState.timeLapseRunning = 1;
  CurrentRunState.busy = 1;
  std::vector<std::string> helps;
  desktop::setDialogHook([&](desktop::Dialog& d) {
    EXPECT_EQ(CurrentDialogNumber, 0);
    helps.push_back(d.templateName());
    d.click(1);
  });
  key(desktop::key::F1);
  key(desktop::key::F2);
  desktop::setDialogHook({});
  EXPECT_EQ(helps, (std::vector<std::string>{"DialogHilfeBedienung", "DialogHilfeTastenbelegung"}));
  EXPECT_EQ(CurrentRunState.timeLapseStopRequest, 0);
  key(desktop::key::F1, true);
  EXPECT_EQ(CurrentRunState.timeLapseStopRequest, 1);
  EXPECT_EQ(beeps.size(), 1u);
  // The next paint takes no step and ends the run.
  CurrentRunState.initialised = 1;
  const TimeSettings before = CurrentTime;
  CurrentTime.lapseStepDays = 1;
  paint();
  EXPECT_EQ(CurrentRunState.timeLapseRunning, 0);
  EXPECT_EQ(CurrentRunState.busy, 0);
  EXPECT_EQ(+CurrentTime.julianDay, +before.julianDay);
}

TEST_F(WindowProcTest, ATimeLapseStepsOncePerPaintAndStopsAtTheDateLimit) {
  CurrentRunState.initialised = 1;
  CurrentRunState.timeLapseRunning = 1;
  CurrentRunState.busy = 1;
  CurrentTime.lapseStepDays = 10;
  CurrentTime.lapseStepFraction = 0;
  const int32_t d0 = CurrentTime.julianDay;
  paint();
  EXPECT_EQ(CurrentTime.julianDay - d0, 10);
  EXPECT_TRUE(window->hasUpdateRect()) << "each step asks for the next frame";
  CurrentTime.julianDay = MaxJulianDay - 5;
  paint();
  EXPECT_EQ(+CurrentTime.julianDay, MaxJulianDay - 5) << "the last good step stays";
  EXPECT_EQ(CurrentRunState.timeLapseRunning, 0);
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_EQ(host.boxes.back().text, OperationMessageText(OpLapseDateLimit));
}

TEST_F(WindowProcTest, APlanetTrailRedrawsItsFirstFrameAndRestoresTheSwitchesAtItsEnd) {
  CurrentRunState.initialised = 1;
  TrailMarksDrawn = {};
  const auto marks = [] {
    std::vector<int32_t> v(size_t(TrailMarksDrawn.first), 1);
    v.insert(v.end(), size_t(TrailMarksDrawn.further), 2);
    return v;
  };
  // As the run's start leaves it: the switches off, their values kept, trail mode 1.
  CurrentDisplayOptions.anyBodyShown = 0;
  CurrentChart.solarBodies = 0;
  CurrentChart.solarSwitch112 = 0;
  RunRestore.savedAnyBodyShown = 1;
  RunRestore.savedSolarBodies = 1;
  RunRestore.savedSolarSwitch112 = 0;  // left alone by the run
  RunRestore.savedLegend = 1;
  CurrentChart.displayFlags &= ~chart_flags::Legend;
  CurrentTime.trailStepDays = 2;
  CurrentTime.trailStepFraction = 0.5;
  CurrentTime.mouseTrailSpeed = 0;
  CurrentTime.trailTitleUpdate = 1;
  CurrentRunState.trailMode = 1;
  CurrentRunState.busy = 1;
  ++CursorRingSuppression;
  const int32_t d0 = CurrentTime.julianDay;
  const double f0 = CurrentTime.dayFraction;
  auto days = [&] { return CurrentTime.julianDay - d0 + (CurrentTime.dayFraction - f0); };

  window->setTitle("t");
  paint();
  EXPECT_EQ(window->title().rfind("Ciel: ", 0), 0u) << "the title follows the trail";
  EXPECT_EQ(host.chartDraws, 1) << "the first frame is painted whole";
  EXPECT_EQ(marks(), std::vector<int32_t>{1});
  EXPECT_EQ(CurrentRunState.trailMode, 2);
  EXPECT_NEAR(days(), 2.5, 1e-9);
  EXPECT_EQ(CurrentRunState.painting, 0);
  EXPECT_TRUE(window->hasUpdateRect()) << "each step asks for the next frame";
  window->takeDrawnAreas();
  paint();
  EXPECT_EQ(host.chartDraws, 1) << "later frames only add the marks";
  EXPECT_TRUE(window->takeDrawnAreas().empty()) << "no body on the chart: nothing changes";
  EXPECT_EQ(marks(), (std::vector<int32_t>{1, 2}));
  EXPECT_NEAR(days(), 5, 1e-9);

  // A key asks for the end; the next frame ends the run.
  key('J');
  EXPECT_EQ(CurrentRunState.trailStopRequest, 1);
  paint();
  EXPECT_EQ(CurrentRunState.trailMode, 0);
  EXPECT_EQ(CurrentRunState.busy, 0);
  EXPECT_EQ(CursorRingSuppression, 0);
  EXPECT_NEAR(days(), 5, 1e-9) << "no step after the stop request";
  EXPECT_NE(CurrentChart.displayFlags & chart_flags::Legend, 0u);
  EXPECT_EQ(CurrentDisplayOptions.anyBodyShown, 1);
  EXPECT_EQ(CurrentChart.solarBodies, 1);
  EXPECT_EQ(CurrentChart.solarSwitch112, 0);
  EXPECT_EQ(marks().size(), 2u);
}

TEST_F(WindowProcTest, APlanetTrailEndsAtTheDateLimitOnItsLastGoodStep) {
  CurrentRunState.initialised = 1;
  CurrentRunState.trailMode = 2;
  CurrentRunState.busy = 1;
  ++CursorRingSuppression;
  CurrentTime.trailStepDays = 10;
  CurrentTime.trailStepFraction = 0;
  CurrentTime.julianDay = MaxJulianDay - 5;
  paint();
  EXPECT_EQ(+CurrentTime.julianDay, MaxJulianDay - 5);
  EXPECT_EQ(CurrentRunState.trailMode, 0);
  EXPECT_EQ(CurrentRunState.busy, 0);
  ASSERT_FALSE(host.boxes.empty());
  EXPECT_EQ(host.boxes.back().text, OperationMessageText(OpTrailDateLimit));
}

TEST_F(WindowProcTest, PanModeWidensTheSectionByATenthPerMouseEvent) {
  showSkySection();
  CurrentRunState.panMode = 1;
  CurrentRunState.busy = 1;
  FramePainted = 1;
  Message down;
  down.kind = MessageKind::LeftButtonDown;
  down.point = {100, 100};
  window->send(down);
  EXPECT_NEAR(CurrentChart.decTop - CurrentChart.decBottom, 44, 1e-9);
  EXPECT_EQ(FramePainted, 0);
  Message move;
  move.kind = MessageKind::MouseMove;
  move.point = {101, 100};
  window->send(move);
  EXPECT_NEAR(CurrentChart.decTop - CurrentChart.decBottom, 44, 1e-9) << "waits for the frame";
  for (int i = 0; i < 30; ++i) {
    FramePainted = 1;
    move.point.x += 1;
    window->send(move);
  }
  EXPECT_LE(CurrentChart.decTop - CurrentChart.decBottom, 180 + 1e-9);
  // Tab leaves pan mode.
  key(desktop::key::Tab);
  EXPECT_EQ(CurrentRunState.panMode, 0);
  EXPECT_EQ(CurrentRunState.busy, 0);
}

TEST_F(WindowProcTest, TheCaptionBarNamesTheObjectUnderTheMouse) {
  CurrentRunState.initialised = 1;
  CurrentChart.viewKind = ViewSky;
  CurrentChart.titleMode = 2;
  CurrentMiscSettings.statusLine = 1;
  CurrentDisplayOptions.showStars = 1;
  LayOutChart();
  LastObjectKind = NoValueMark;  // as at the start
  ASSERT_TRUE(StarTable.Allocate(1));
  StarTable.count = 1;
  SetField(StarTable[0].properName, "Rigel");
  StarTable[0].constellation = -1;
  StarTable[0].flags = star_flags::Drawn;
  StarTable[0].screenX = 100;
  StarTable[0].screenY = 120;
  SkyCatalogueFlags.stars = 1;
  Message move;
  move.kind = MessageKind::MouseMove;
  move.point = {110, 125};  // within reach of the star
  window->takeDrawnAreas();
  window->send(move);
  EXPECT_EQ(CaptionBarState, 2);
  // Only the bar (and its text, which starts a pixel above it) is drawn again.
  const std::vector<desktop::Rect> drawn = window->takeDrawnAreas();
  ASSERT_FALSE(drawn.empty());
  for (const desktop::Rect& r : drawn) {
    EXPECT_GE(r.top, ChartLayout.bottom);
    EXPECT_LE(r.bottom, ChartLayout.fullBottom + 1);
  }
  EXPECT_EQ(StatusLineText.rfind("Rigel", 0), 0u) << StatusLineText;
  EXPECT_EQ(LastObjectKind, 1);
  // A time step or a zoom empties the text: the mouse resting on the star names it again.
  ForgetStatusLine();
  EXPECT_TRUE(StatusLineText.empty());
  move.point = {111, 125};
  window->send(move);
  EXPECT_EQ(CaptionBarState, 2);
  EXPECT_EQ(StatusLineText.rfind("Rigel", 0), 0u) << StatusLineText;
  ForgetStatusLine();
  move.point = {300, 250};  // nothing near: the caption comes back
  window->send(move);
  EXPECT_EQ(CaptionBarState, 1);
  EXPECT_EQ(LastObjectKind, NoValueMark);
  window->send(move);
  EXPECT_EQ(CaptionBarState, 1);
  CurrentMiscSettings.statusLine = 0;  // the option off: nothing is looked for
  move.point = {100, 120};
  window->send(move);
  EXPECT_EQ(CaptionBarState, 1);
}

TEST(TrailSpeed, ByTheMousePositionOnTheScreen) {
  struct Case {
    int x;
    double factor;
  };
  const int w = 1000;
  const Case cases[] = {{0, -1},           {1, -1},           {998, 1}, {999, 1},
                        {500, 0},          {495, 0},          {505, 0}, {506, 1.0 / 995},
                        {494, -1.0 / 995}, {700, 195.0 / 995}};
  for (const Case& c : cases) EXPECT_NEAR(TrailSpeedFactor(c.x, w), c.factor, 1e-12) << c.x;
}

TEST(StartView, FromTheCommandLinesFirstTwoLetters) {
  struct Case {
    const char* line;
    uint16_t view, kind, part;
  };
  const Case cases[] = {{"ou", 1, 1, 0}, {"Ou", 1, 1, 0}, {"OUEST", 1, 1, 0},
                        {"IS", 2, 0, 1}, {"as", 2, 0, 3}, {"O", 1, 5, 0},
                        {"I", 1, 5, 0},  {"", 1, 5, 0},   {"xyz", 1, 5, 0}};
  for (const Case& c : cases) {
    CurrentChart = ChartSettings::Defaults();
    CurrentChart.viewKind = ViewEarth;
    CurrentChart.chartKind = 0;
    CurrentChart.solarPart = 0;
    ApplyStartView(c.line);
    EXPECT_EQ(+CurrentChart.viewKind, c.view) << c.line;
    if (c.kind) {
      EXPECT_EQ(+CurrentChart.chartKind, c.kind) << c.line;
    }
    if (c.part) {
      EXPECT_EQ(+CurrentChart.solarPart, c.part) << c.line;
    }
  }
  ApplyStartView("OU");
  EXPECT_NEAR(+CurrentChart.raLeft, 23.98333, 1e-5);
  EXPECT_EQ(+CurrentChart.sectionDefined, 1);
  ApplyStartView("");
  EXPECT_EQ(+CurrentChart.sectionDefined, 0);
  // A start file's overview in galactic coordinates: the overview keeps them, the visible sky
  // that an empty command line asks for is drawn in the equatorial system.
  for (const char* line : {"OU", ""}) {
    CurrentChart = ChartSettings::Defaults();
    CurrentChart.chartKind = ChartOverview;
    CurrentChart.coordinateSystem = CoordGalactic;
    ApplyStartView(line);
    EXPECT_EQ(+CurrentChart.coordinateSystem, *line ? CoordGalactic : CoordEquatorial) << line;
  }
  CurrentChart = ChartSettings::Defaults();
}

}  // namespace
}  // namespace noctar

namespace noctar {
namespace {

// The whole program from its entry to its end, on no catalogue files or on a small catalogue.
TEST(Program, WithoutAnInstallationFileTheFatalBoxEndsTheStart) {
  const std::string dir = testing::TempDir() + "noctar_empty_start";
  std::filesystem::create_directories(dir);
  const auto kept = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::vector<desktop::MessageBoxRequest> boxes;
  auto previous = desktop::setMessageBoxHook([&](const desktop::MessageBoxRequest& r) {
    boxes.push_back(r);
    return desktop::Answer::Ok;
  });
  EXPECT_NE(WinMain("", desktop::ShowState::Normal), 0) << "a start that failed";
  desktop::setMessageBoxHook(previous);
  std::filesystem::current_path(kept);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Arrêt du programme");
  EXPECT_EQ(boxes[0].text.rfind("Lancement impossible :", 0), 0u) << boxes[0].text;
  EXPECT_EQ(MainWindowHandle, nullptr);
  EXPECT_TRUE(Cursors.disk.isNull()) << "cursors and interface fonts released";
}

// The working folder of a program run on a small catalogue of one star, for the length of a
// test.
class SmallCatalogueFolder {
 public:
  explicit SmallCatalogueFolder(const std::string& name)
      : dir_(testing::TempDir() + name), kept_(std::filesystem::current_path()) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    catalogue::CatalogueContent c;
    StarRecord star{};
    star.catalogueRa = 6;
    star.zstarLink = -1;
    star.constellation = -1;
    c.stars.push_back(star);
    c.constellations.resize(ConstellationCount);
    for (auto& k : c.constellations) k.figure[0] = FigureEndMark;
    c.outline.resize(12);
    catalogue::WriteCatalogueFile("NOCTAR.DAT", c);
    catalogue::WriteInstallationFile("NOCTAR.INS", c, "NOCTAR.DAT");
  }
  ~SmallCatalogueFolder() {
    std::filesystem::current_path(kept_);
    std::filesystem::remove_all(dir_);
  }
  SmallCatalogueFolder(const SmallCatalogueFolder&) = delete;
  SmallCatalogueFolder& operator=(const SmallCatalogueFolder&) = delete;

 private:
  std::filesystem::path dir_;
  std::filesystem::path kept_;
};

TEST(Program, RunsUntilItsWindowIsClosedAndReleasesEverything) {
  std::optional<SmallCatalogueFolder> folder;
  folder.emplace("noctar_small_start");
  // The start-up reads the clock last, with everything made. Then the window system asks for
  // the first paint and the user closes the window.
  int closes = 0;
  SetComputerClockSource([&] {
    if (DrawingObjectsCreated && MainWindowHandle && closes++ == 0) {
      EXPECT_EQ(CatalogueArraysAllocated, 1);
      EXPECT_NEAR(StarTable[0].catalogueRa, 6, 1e-6) << "the small catalogue is read";
      EXPECT_FALSE(DrawingObjects.starBitmaps[8].bitmap.isNull());
      desktop::Message m;
      m.kind = desktop::MessageKind::Paint;
      m.rect = MainWindowHandle->clientRect();
      MainWindowHandle->post(m);
      m.kind = desktop::MessageKind::Close;
      MainWindowHandle->post(m);
    }
    return testsupport::UtInstant(2024, 5, 6, 21, 30);
  });
  std::vector<desktop::MessageBoxRequest> boxes;
  auto previousBox = desktop::setMessageBoxHook([&](const desktop::MessageBoxRequest& r) {
    boxes.push_back(r);
    return desktop::Answer::Ok;
  });
  OffscreenBitmapCreations = 0;
  EXPECT_EQ(WinMain("OU", desktop::ShowState::Normal), 0);
  desktop::setMessageBoxHook(previousBox);
  SetComputerClockSource({});
  folder.reset();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(OffscreenBitmapCreations, 1) << "the chart painted once";
  EXPECT_EQ(+CurrentChart.chartKind, ChartOverview);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(DrawingObjectsCreated, 0);
  EXPECT_TRUE(OffscreenBitmap.isNull());
  EXPECT_EQ(MainWindowHandle, nullptr);
  EXPECT_FALSE(desktop::quitPosted());
  ResetGlobalState();
}

bool MessageLoopRuns() {
  return QThread::currentThread()->loopLevel() > 0;
}

// Once the program's message loop runs: the timer's tick, then the user closes the window.
// Asks again until then; stops asking once the run is over.
void TickThenCloseOnceTheLoopRuns(std::shared_ptr<bool> over, std::shared_ptr<bool> ticked) {
  if (*over) return;
  if (!MessageLoopRuns() || !MainWindowHandle) {
    QTimer::singleShot(0, [over, ticked] { TickThenCloseOnceTheLoopRuns(over, ticked); });
    return;
  }
  *ticked = true;
  desktop::Message m;
  m.kind = desktop::MessageKind::Timer;
  m.timerId = 1;
  MainWindowHandle->post(m);
  m.kind = desktop::MessageKind::Close;
  MainWindowHandle->post(m);
}

// A start file that switches the real-time clock on: start-up takes the clock's reading, so the
// minute the computer's clock turns right after it is a minute of the model's time too.
TEST(Program, TheRealTimeClockOfAStartFileKeepsTheComputersMinute) {
  SmallCatalogueFolder folder("noctar_clock_start");
  catalogue::SettingsContent start;
  start.time.realTimeClock = 1;
  start.time.timeMode = TimeComputerClock;
  catalogue::WriteSettingsFile("START.EIN", start);
  // The clock reads 21:30:59 while the program starts (the start file sets the time by it) and
  // 21:31 once its message loop runs; there the first tick comes, then the user closes the
  // window.
  SetComputerClockSource([] {
    const bool running = MessageLoopRuns();
    return testsupport::UtInstant(2024, 5, 6, 21, running ? 31 : 30, running ? 0 : 59);
  });
  const auto over = std::make_shared<bool>(false), ticked = std::make_shared<bool>(false);
  TickThenCloseOnceTheLoopRuns(over, ticked);
  std::vector<desktop::MessageBoxRequest> boxes;
  auto previousBox = desktop::setMessageBoxHook([&](const desktop::MessageBoxRequest& r) {
    boxes.push_back(r);
    return desktop::Answer::Ok;
  });
  EXPECT_EQ(WinMain("", desktop::ShowState::Normal), 0);
  *over = true;
  desktop::setMessageBoxHook(previousBox);
  SetComputerClockSource({});
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_TRUE(*ticked);
  EXPECT_EQ(+CurrentTime.realTimeClock, 1);
  const testsupport::UtDate u = testsupport::CurrentUtDate();
  EXPECT_EQ(u.day, 6);
  EXPECT_EQ(u.month, 5);
  EXPECT_EQ(u.year, 2024);
  EXPECT_EQ(static_cast<int>(u.hours * 60), 21 * 60 + 31)
      << "the computer's minute, not one behind";
  ResetGlobalState();
}

}  // namespace
}  // namespace noctar
