// The numbered commands, the popup menu's entries by view and state, and the right button with
// Shift and Control.
#include "skyatlas/window/interaction/commands.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/dialog.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

using Rows = std::vector<std::string>;

// The menu as a list: one row per entry, "submenu > text", with " [x]" for a check mark and
// " (greyed)" for a greyed entry; separators are "-".
void Flatten(const desktop::PopupMenu& menu, const std::string& prefix, Rows& rows) {
  // Submenus recurse with a growing prefix. Every entry row ends with " =" and its id, as in
  // "Afficher > Légende\tF 9 =10104", so the cases also check the command numbers.
  for (const desktop::MenuItem& it : menu.items()) {
    if (it.separator) {
      rows.push_back(prefix + "-");
    } else if (it.submenu) {
      Flatten(*it.submenu, prefix + it.text + " > ", rows);
    } else {
      rows.push_back(prefix + it.text + (it.checked ? " [x]" : "") +
                     (it.greyed ? " (greyed)" : "") + " =" + std::to_string(it.id));
    }
  }
}

// Flattens the menu for the current global state, starting from an empty prefix.
Rows MenuRows() {
  Rows rows;
  Flatten(BuildChartPopupMenu(), "", rows);
  return rows;
}

class CommandsTest : public testing::Test {
 protected:
  // The default state matches the first popup case: the visible sky, no defined section, the
  // legend hidden and the toolbar shown. With no main window handle, ShowChartPopupMenu uses
  // client points unchanged and posts nothing.
  void SetUp() override {
    testsupport::SetUpSky(2460000, 0.25, {4, 0, 2, 1});
    ChartLayout = {};
    ChartLayout.width = 800;
    ChartLayout.height = 600;
    ChartLayout.right = 799;
    ChartLayout.bottom = 599;
    ChartLayout.radius = 300;
    MainWindowHandle = nullptr;
    CurrentChart.viewKind = ViewSky;
    CurrentChart.chartKind = ChartVisibleSky;
    CurrentChart.sectionDefined = 0;
    CurrentChart.displayFlags &= ~chart_flags::Legend;
    CurrentMiscSettings.toolbarShown = 1;
    ShiftState = ControlState = 0;
    Recompute = {};
    // Stars 0 to 3 get constellations -1, 0, 1 and 2, so star 0 has none. Additional star 0 links
    // to star 2 and additional star 1 links to no star.
    StarTable.count = 4;
    for (int32_t i = 0; i < 4; ++i)
      StarTable[static_cast<size_t>(i)].constellation = static_cast<int16_t>(i - 1);
    ZStarTable.count = 2;
    ZStarTable[0].starLink = 2;
    ZStarTable[1].starLink = -1;
  }
  // Removes the menu hook and resets the modifiers and run state, so a refused-run case or a
  // modifier click does not carry into the next test.
  void TearDown() override {
    desktop::setMenuHook({});
    ShiftState = ControlState = 0;
    CurrentRunState = RunState{};
  }
  // Only these objects are drawn, as the object pass leaves them: kind 1 a star, 2 a deep-sky
  // object, 3 an additional star, each at its point.
  struct Drawn {
    int32_t kind, index, x, y;
  };
  // Clears the drawn flag in all three tables and turns each catalogue on, so the search near the
  // mouse sees exactly the listed objects. Coordinates of additional stars are narrowed to
  // int16_t.
  static void DrawOnly(std::initializer_list<Drawn> objects) {
    for (int32_t i = 0; i < StarTable.count; ++i) StarTable[size_t(i)].flags &= ~star_flags::Drawn;
    for (int32_t i = 0; i < DeepSkyTable.count; ++i)
      DeepSkyTable[size_t(i)].flags &= ~deepsky_flags::Drawn;
    for (int32_t i = 0; i < ZStarTable.count; ++i)
      ZStarTable[size_t(i)].flags &= ~zstar_flags::Drawn;
    SkyCatalogueFlags.stars = SkyCatalogueFlags.deepSky = SkyCatalogueFlags.zstars = 1;
    for (const Drawn& o : objects) {
      const size_t i = size_t(o.index);
      if (o.kind == 1) {
        StarTable[i].flags |= star_flags::Drawn;
        StarTable[i].screenX = o.x;
        StarTable[i].screenY = o.y;
      } else if (o.kind == 2) {
        DeepSkyTable[i].flags |= deepsky_flags::Drawn;
        DeepSkyTable[i].screenX = o.x;
        DeepSkyTable[i].screenY = o.y;
      } else {
        ZStarTable[i].flags |= zstar_flags::Drawn;
        ZStarTable[i].screenX = static_cast<int16_t>(o.x);
        ZStarTable[i].screenY = static_cast<int16_t>(o.y);
      }
    }
  }
  // How often a search near the mouse ran: it shows the search cursor meanwhile.
  int Searches() const {
    return static_cast<int>(
        std::count(host.cursorLog.begin(), host.cursorLog.end(), "set CursorSuchen"));
  }

  // Records the beeps, message boxes and cursor changes. Tests call Clear before counting.
  testsupport::RecordingHost host;
};

// Each case sets six fields and compares the whole flattened menu. Only the overview case has a
// defined section, so only it shows the zoom entry. The solar cases leave out the part already
// shown, and the Earth case ignores the toolbar and legend fields.
TEST_F(CommandsTest, PopupEntriesByViewAndState) {
  struct Case {
    const char* what;
    uint16_t view, kind, defined, toolbarShown, legend, solarPart;
    Rows rows;
  } cases[] = {
      {"visible sky",
       ViewSky,
       ChartVisibleSky,
       0,
       1,
       0,
       1,
       {"Afficher > Mouvement =10102", "Afficher > Légende\tF 9 =10104",
        "Changer vers > Carte de vue d'ensemble\tOrigine =10201",
        "Changer vers > Système solaire intérieur =10203",
        "Changer vers > Système solaire extérieur =10204", "Définir > Temps... =10301",
        "Définir > Lieu d'observation =10302", "Définir > Constellations... =10303",
        "Recherche > Objet...\tO =10401", "Recherche > Constellation...\tS =10402",
        "Descriptions > Planètes =10501", "Descriptions > Etoiles =10502",
        "Descriptions > Constellations =10503", "Descriptions > Tous les objets avec texte =10504",
        "Descriptions > -", "Descriptions > Effacer =10505", "-", "A propos de Noctar... =10099"}},
      {"overview, toolbar closed, legend shown",
       ViewSky,
       ChartOverview,
       1,
       0,
       1,
       1,
       {"Afficher > Trajectoire des planètes =10101",
        "Afficher > Boîte à outils\tF 12 =10103",
        "Changer vers > Ciel visible\tInser =10202",
        "Changer vers > Système solaire intérieur =10203",
        "Changer vers > Système solaire extérieur =10204",
        "Définir > Temps... =10301",
        "Définir > Lieu d'observation =10302",
        "Définir > Constellations... =10303",
        "Recherche > Objet...\tO =10401",
        "Recherche > Constellation...\tS =10402",
        "Descriptions > Planètes =10501",
        "Descriptions > Etoiles =10502",
        "Descriptions > Constellations =10503",
        "Descriptions > Tous les objets avec texte =10504",
        "Descriptions > -",
        "Descriptions > Effacer =10505",
        "-",
        "Agrandir =10001",
        "-",
        "A propos de Noctar... =10099"}},
      {"inner solar system",
       ViewSolarSystem,
       ChartVisibleSky,
       0,
       1,
       0,
       1,
       {"Afficher > Trajectoire des planètes =10101", "Afficher > Légende\tF 9 =10104",
        "Changer vers > Carte de vue d'ensemble\tOrigine =10201",
        "Changer vers > Ciel visible\tInser =10202",
        "Changer vers > Système solaire extérieur =10204", "Définir > Temps... =10301",
        "Recherche > Objet...\tO =10401", "Descriptions > Planètes =10501",
        "Descriptions > Tous les objets avec texte =10504", "Descriptions > -",
        "Descriptions > Effacer =10505", "-", "A propos de Noctar... =10099"}},
      {"outer solar system",
       ViewSolarSystem,
       ChartOverview,
       1,
       1,
       1,
       3,
       {"Afficher > Trajectoire des planètes =10101",
        "Changer vers > Carte de vue d'ensemble\tOrigine =10201",
        "Changer vers > Ciel visible\tInser =10202",
        "Changer vers > Système solaire intérieur =10203", "Définir > Temps... =10301",
        "Recherche > Objet...\tO =10401", "Descriptions > Planètes =10501",
        "Descriptions > Tous les objets avec texte =10504", "Descriptions > -",
        "Descriptions > Effacer =10505", "-", "A propos de Noctar... =10099"}},
      {"earth",
       ViewEarth,
       ChartSection,
       1,
       0,
       0,
       1,
       {"Retour au ciel =10011", "Agrandir\t+ =10012", "Réduire\t- =10013",
        "Définir le lieu =10014", "-", "A propos de Noctar... =10099"}},
  };
  // displayFlags is overwritten as a whole, so the legend is the only flag left set.
  for (const Case& c : cases) {
    CurrentChart.viewKind = c.view;
    CurrentChart.chartKind = c.kind;
    CurrentChart.sectionDefined = c.defined;
    CurrentMiscSettings.toolbarShown = c.toolbarShown;
    CurrentChart.displayFlags = c.legend ? chart_flags::Legend : 0;
    CurrentChart.solarPart = c.solarPart;
    EXPECT_EQ(MenuRows(), c.rows) << c.what;
  }
}

// Mirrors the two kind conditions of the show submenu and the zoom predicate. Each kind is checked
// with the section both undefined and defined, and the zoom entry is expected only when the kind
// allows it and the section is defined.
TEST_F(CommandsTest, ShowEntriesAndTheZoomEntryFollowTheChartKind) {
  // Chart kind: planet trails offered, time-lapse offered, zoom rectangle offered (defined).
  struct Case {
    uint16_t kind;
    bool trails, lapse, zoom;
  } cases[] = {
      {ChartOverview, true, false, true},     {ChartSection, true, false, true},
      {ChartSurroundings, false, true, true}, {ChartPolar, true, false, true},
      {ChartVisibleSky, false, true, true},   {ChartDirection, false, true, true},
      {ChartGnomonic, true, false, false},    {ChartGnomonicHorizon, false, true, false},
  };
  for (const Case& c : cases) {
    CurrentChart.chartKind = c.kind;
    for (uint16_t defined : {0, 1}) {
      CurrentChart.sectionDefined = defined;
      const desktop::PopupMenu m = BuildChartPopupMenu();
      EXPECT_EQ(m.find(CmdPlanetTrails) != nullptr, c.trails) << c.kind;
      EXPECT_EQ(m.find(CmdTimeLapse) != nullptr, c.lapse) << c.kind;
      EXPECT_EQ(m.find(CmdZoomRectangle) != nullptr, c.zoom && defined) << c.kind;
    }
  }
}

// Every case starts from an ecliptic section chart with a defined section, part 5 and Earth zoom
// 4. The expectations show which fields each command leaves alone, for example the solar commands
// keep the chart kind.
TEST_F(CommandsTest, CommandsChangeTheView) {
  struct Case {
    const char* what;
    uint16_t fromView;
    int32_t command;
    uint16_t view, kind, coordinates, defined, solarPart;
  } cases[] = {
      {"back to the sky", ViewEarth, CmdBackToSky, ViewSky, ChartSection, 2, 1, 5},
      {"overview from the solar system", ViewSolarSystem, CmdOverviewChart, ViewSky, ChartOverview,
       2, 1, 5},
      {"visible sky is equatorial", ViewSky, CmdVisibleSky, ViewSky, ChartVisibleSky, 1, 0, 5},
      {"inner solar system", ViewSky, CmdInnerSolarSystem, ViewSolarSystem, ChartSection, 2, 1, 1},
      {"outer solar system", ViewSolarSystem, CmdOuterSolarSystem, ViewSolarSystem, ChartSection, 2,
       1, 3},
      {"observing place", ViewSky, CmdObservingPlace, ViewEarth, ChartSection, 2, 1, 5},
  };
  for (const Case& c : cases) {
    CurrentChart.viewKind = c.fromView;
    CurrentChart.chartKind = ChartSection;
    CurrentChart.coordinateSystem = CoordEcliptic;
    CurrentChart.sectionDefined = 1;
    CurrentChart.solarPart = 5;
    CurrentChart.earthZoom = 4.0;
    DispatchCommand(c.command);
    EXPECT_EQ(CurrentChart.viewKind, c.view) << c.what;
    EXPECT_EQ(CurrentChart.chartKind, c.kind) << c.what;
    EXPECT_EQ(CurrentChart.coordinateSystem, c.coordinates) << c.what;
    EXPECT_EQ(CurrentChart.sectionDefined, c.defined) << c.what;
    EXPECT_EQ(CurrentChart.solarPart, c.solarPart) << c.what;
    if (c.command == CmdObservingPlace) {
      const double zoom = CurrentChart.earthZoom;  // packed: copied before comparing
      EXPECT_EQ(zoom, 1.0);
    }
  }
  // None of the six commands was refused.
  EXPECT_TRUE(host.beeps.empty());
}

// The legend command also raises the projection flags, seen through projectStars. The toolbar is
// closed again so that later tests start without it.
TEST_F(CommandsTest, LegendToolbarAndEarthZoomCommands) {
  DispatchCommand(CmdShowLegend);
  EXPECT_TRUE(CurrentChart.displayFlags & chart_flags::Legend);
  EXPECT_EQ(Recompute.projectStars, 1);

  CurrentMiscSettings.toolbarShown = 0;
  DispatchCommand(CmdShowToolbar);
  EXPECT_EQ(CurrentMiscSettings.toolbarShown, 1);
  EXPECT_TRUE(ToolbarIsOpen());
  CloseToolbar();

  CurrentChart.viewKind = ViewEarth;
  CurrentChart.displayFlags = 0;  // the globe
  CurrentChart.globeBaseRadius = 200;
  CurrentChart.globeRadius = 200;
  CurrentChart.earthZoom = 1.0;
  DispatchCommand(CmdEarthZoomIn);
  double zoom = CurrentChart.earthZoom;  // packed: copied before comparing
  // One zoom-in step takes 1.0 to 1.33, and one zoom-out step returns it to 1.0.
  EXPECT_DOUBLE_EQ(zoom, 1.33);
  DispatchCommand(CmdEarthZoomOut);
  zoom = CurrentChart.earthZoom;
  EXPECT_DOUBLE_EQ(zoom, 1.0);
}

// Each label command adds its group. The clear command removes every group, checked on one member
// of each.
TEST_F(CommandsTest, LabelCommandsSetAndClearTheGroups) {
  DispatchCommand(CmdLabelStars);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(IsObjectLabelled(1, i), 1) << i;
  DispatchCommand(CmdLabelConstellations);
  EXPECT_EQ(IsObjectLabelled(4, 87), 1);
  DispatchCommand(CmdLabelPlanets);
  EXPECT_EQ(IsObjectLabelled(5, 4), 1);
  DispatchCommand(CmdClearLabels);
  EXPECT_EQ(IsObjectLabelled(1, 0), 0);
  EXPECT_EQ(IsObjectLabelled(4, 87), 0);
  EXPECT_EQ(IsObjectLabelled(5, 4), 0);
}

// Once the time-lapse has started, busy is set, so the trails command is refused with exactly one
// beep and trailMode stays 0.
TEST_F(CommandsTest, TimeLapseAndTrailsStartFromTheirCommands) {
  CurrentTime.lapseStep[1] = 1;  // one day a frame
  DispatchCommand(CmdTimeLapse);
  EXPECT_EQ(CurrentRunState.timeLapseRunning, 1);
  EXPECT_EQ(CurrentRunState.busy, 1);
  // A second command while the run goes on is refused.
  host.Clear();
  DispatchCommand(CmdPlanetTrails);
  EXPECT_EQ(CurrentRunState.trailMode, 0u);
  EXPECT_EQ(host.beeps.size(), 1u);
}

// The hook records the dialog number and template name, then clicks control 2 if the dialog has
// one and 1 otherwise, so each dialog ends. The single expected row shows each command opened its
// dialog exactly once.
TEST_F(CommandsTest, DialogCommandsOpenTheirDialogs) {
  const std::pair<int32_t, std::string> cases[] = {
      {CmdEarthPlaceDialog, "501 DialogEinOrt"},
      {CmdAbout, "901 DialogInfoUeber"},
      {CmdConstellationDialog, "504 DialogEinSternbilder"},
      {CmdTimeDialog, "401 DialogEinZeit"},
  };
  std::vector<std::string> opened;
  desktop::setDialogHook([&](desktop::Dialog& d) {
    opened.push_back(std::to_string(CurrentDialogNumber) + " " + d.templateName());
    d.click(d.hasControl(2) ? 2 : 1);
  });
  for (const auto& [command, dialog] : cases) {
    opened.clear();
    DispatchCommand(command);
    EXPECT_EQ(opened, Rows{dialog});
  }
  desktop::setDialogHook({});
}

// Both search dialogs are closed with control 2, and neither command beeps.
TEST_F(CommandsTest, TheSearchCommandsOpenTheirDialogs) {
  Rows opened;
  desktop::setDialogHook([&](desktop::Dialog& d) {
    opened.push_back(d.templateName());
    d.click(2);
  });
  DispatchCommand(CmdObjectSearch);
  DispatchCommand(CmdConstellationSearch);
  desktop::setDialogHook({});
  EXPECT_EQ(opened, (Rows{"DialogSuchObjekt", "DialogSuchSternbild"}));
  EXPECT_TRUE(host.beeps.empty());
}

// Each run field is set alone. Every case keeps the Earth view and beeps once.
TEST_F(CommandsTest, CommandsAreRefusedDuringRunsAndWaitForThePaint) {
  struct Case {
    const char* what;
    RunState state;
  } refused[] = {
      {"busy", {.busy = 1}},
      {"time-lapse", {.timeLapseRunning = 1}},
      {"trails", {.trailMode = 2}},
      {"pan mode", {.panMode = 1}},
  };
  for (const Case& c : refused) {
    host.Clear();
    CurrentRunState = c.state;
    CurrentChart.viewKind = ViewEarth;
    DispatchCommand(CmdBackToSky);
    EXPECT_EQ(CurrentChart.viewKind, ViewEarth) << c.what;
    EXPECT_EQ(host.beeps.size(), 1u) << c.what;
  }
  // During a paint the command waits, then runs once the paint is over.
  host.Clear();
  CurrentRunState = RunState{};
  CurrentRunState.painting = 1;
  DispatchCommand(CmdBackToSky);
  EXPECT_EQ(CurrentChart.viewKind, ViewEarth);
  RunDeferredCommands();
  EXPECT_EQ(CurrentChart.viewKind, ViewEarth) << "still painting";
  CurrentRunState.painting = 0;
  RunDeferredCommands();
  EXPECT_EQ(CurrentChart.viewKind, ViewSky);
  RunDeferredCommands();
  EXPECT_TRUE(host.beeps.empty());

  // Numbers outside the table do nothing, not even beep.
  for (int32_t n : {0, 10000, 10002, 10105, 10506, -1}) DispatchCommand(n);
  EXPECT_TRUE(host.beeps.empty());
}

// A command that arrives while a dialog or box runs its own loop is refused, not nested in it.
TEST_F(CommandsTest, CommandsAreRefusedInsideAModalLoop) {
  CurrentChart.viewKind = ViewEarth;
  QDialog dialog;
  QTimer::singleShot(0, &dialog, [&] {
    DispatchCommand(CmdBackToSky);
    dialog.done(0);
  });
  dialog.exec();
  EXPECT_EQ(CurrentChart.viewKind, ViewEarth);
  EXPECT_EQ(host.beeps.size(), 1u);
  DispatchCommand(CmdBackToSky);
  EXPECT_EQ(CurrentChart.viewKind, ViewSky);
}

// A gnomonic chart refuses the zoom rectangle even with a defined section.
TEST_F(CommandsTest, ZoomRectangleOnlyWhereTheMenuOffersIt) {
  CurrentChart.chartKind = ChartGnomonic;
  CurrentChart.sectionDefined = 1;
  DispatchCommand(CmdZoomRectangle);
  EXPECT_EQ(host.beeps.size(), 1u);
}

// Star 3 at (13,13) is the match, although the deep-sky object lies exactly under the mouse. Shift
// shows the label and Control hides it. All four clicks ran a search, including the two that
// changed nothing.
TEST_F(CommandsTest, RightButtonWithShiftOrControlLabelsTheConstellation) {
  CurrentDisplayOptions.showStars = 1;
  CurrentDisplayOptions.showZStars = 1;
  CurrentDisplayOptions.deepSkyMask = 0xFFFF;
  CurrentMiscSettings.useIdentification = 1;
  CurrentMiscSettings.listNearObjects = 0;
  DeepSkyTable.Allocate(1);
  DeepSkyTable.count = 1;
  DeepSkyTable[0].type = DeepSkyDiffuseNebula;
  // Star 3 lies in constellation 2; the deep-sky object right under the mouse is passed over,
  // as the search near the mouse looks at the stars alone.
  DrawOnly({{1, 3, 13, 13}, {2, 0, 10, 10}});
  ShowChartPopupMenu(10, 10, 1, 0);
  EXPECT_EQ(IsObjectLabelled(4, 2), 1);
  ShowChartPopupMenu(10, 10, 1, 0);  // already shown: nothing
  EXPECT_EQ(IsObjectLabelled(4, 2), 1);
  ShowChartPopupMenu(10, 10, 0, 1);
  EXPECT_EQ(IsObjectLabelled(4, 2), 0);
  ShowChartPopupMenu(10, 10, 0, 1);  // already hidden: nothing
  EXPECT_EQ(IsObjectLabelled(4, 2), 0);
  EXPECT_EQ(Searches(), 4);

  // A constellation itself: with the list option, the stars near the mouse all in one.
  CurrentMiscSettings.listNearObjects = 1;
  StarTable[1].constellation = StarTable[2].constellation = 17;
  DrawOnly({{1, 1, 10, 10}, {1, 2, 12, 12}});
  ShowChartPopupMenu(10, 10, 1, 0);
  EXPECT_EQ(IsObjectLabelled(4, 17), 1);
  CurrentMiscSettings.listNearObjects = 0;
  StarTable[1].constellation = 0;
  StarTable[2].constellation = 1;
  DrawOnly({{3, 0, 10, 10}});  // an additional star linked to main star 2 (constellation 1)
  ShowChartPopupMenu(10, 10, 1, 0);
  EXPECT_EQ(IsObjectLabelled(4, 1), 1);
  DrawOnly({{1, 0, 10, 10}});  // a star without a constellation: silently nothing
  ShowChartPopupMenu(10, 10, 1, 0);
  EXPECT_TRUE(host.beeps.empty());

  DrawOnly({{2, 0, 10, 10}});  // a deep-sky object alone
  ShowChartPopupMenu(10, 10, 1, 0);
  DrawOnly({{3, 1, 10, 10}});  // an additional star without a main star
  ShowChartPopupMenu(10, 10, 1, 0);
  DrawOnly({});  // nothing
  ShowChartPopupMenu(10, 10, 0, 1);
  EXPECT_EQ(host.beeps.size(), 3u);

  // Without the main stars (and the additional stars without identification) only a beep.
  host.Clear();
  CurrentDisplayOptions.showStars = 0;
  CurrentDisplayOptions.showZStars = 1;
  CurrentMiscSettings.useIdentification = 0;
  DrawOnly({{1, 3, 10, 10}});
  ShowChartPopupMenu(10, 10, 1, 0);
  EXPECT_EQ(host.beeps.size(), 1u);
  EXPECT_EQ(Searches(), 0);
}

// With both modifiers the click goes to the middle click, which switches on the figure of
// constellation 5. No box is asked, no label is set, and both modifier states end at 0.
TEST_F(CommandsTest, RightButtonWithShiftAndControlIsTheMiddleClick) {
  CurrentDisplayOptions.showStars = 1;
  // A star of constellation 5 drawn under the mouse.
  StarTable[3].constellation = 5;
  StarTable[3].flags |= star_flags::Drawn;
  StarTable[3].screenX = StarTable[3].screenY = 10;
  SkyCatalogueFlags.stars = 1;
  ShiftState = ControlState = 1;
  ConstellationTable[5].flags = constellation_flags::FigureDefined;
  ShowChartPopupMenu(10, 10, 1, 1);
  const uint32_t after = ConstellationTable[5].flags;
  EXPECT_TRUE(after & constellation_flags::FigureShown) << "the figure is toggled, no box asked";
  EXPECT_EQ(ShiftState, 0);
  EXPECT_EQ(ControlState, 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(IsObjectLabelled(4, 5), 0);

  // In the Earth view Shift or Control alone still give the short menu.
  CurrentChart.viewKind = ViewEarth;
  std::vector<int> shown;
  // The hook records the first entry of each menu and chooses nothing. Both single-modifier clicks
  // in the Earth view show the short menu, which starts with CmdBackToSky.
  desktop::setMenuHook([&](const desktop::PopupMenu& m, desktop::Point) {
    shown.push_back(m.items().front().id);
    return 0;
  });
  ShowChartPopupMenu(10, 10, 1, 0);
  ShowChartPopupMenu(10, 10, 0, 1);
  EXPECT_EQ(shown, (std::vector<int>{CmdBackToSky, CmdBackToSky}));
}

// The chosen entry arrives as a command message once the handler that showed the menu is done.
TEST_F(CommandsTest, AChosenEntryArrivesAsACommandMessage) {
  // The window handler records each command message and dispatches it, the way the main window
  // would.
  std::vector<int> commands;
  auto window = std::make_unique<desktop::Window>(
      "menu",
      [&](desktop::Window&, desktop::Message& m) -> std::int64_t {
        if (m.kind == desktop::MessageKind::Command) {
          commands.push_back(m.command);
          DispatchCommand(m.command);
        }
        return 0;
      },
      400, 300);
  MainWindowHandle = window.get();
  window->show(desktop::ShowState::Normal);
  desktop::Point at;
  // The hook records the screen point and chooses the inner solar system entry when the menu has
  // one.
  desktop::setMenuHook([&](const desktop::PopupMenu& m, desktop::Point p) {
    at = p;
    return m.find(CmdInnerSolarSystem) ? CmdInnerSolarSystem : 0;
  });
  ShowChartPopupMenu(120, 80, 0, 0);
  const desktop::Point origin = window->clientOrigin();
  // The client point (120,80) is shifted by the window's client origin.
  EXPECT_EQ(at, (desktop::Point{origin.x + 120, origin.y + 80}));
  EXPECT_TRUE(commands.empty()) << "not yet: the menu's handler is still running";
  EXPECT_EQ(CurrentChart.viewKind, ViewSky);
  // The posted command is handled only now. It switches to the solar view with part 1.
  desktop::dispatchPendingMessages();
  EXPECT_EQ(commands, (std::vector<int>{CmdInnerSolarSystem}));
  EXPECT_EQ(CurrentChart.viewKind, ViewSolarSystem);
  EXPECT_EQ(CurrentChart.solarPart, 1);

  // Leaving the menu without a choice sends nothing.
  desktop::setMenuHook([](const desktop::PopupMenu&, desktop::Point) { return 0; });
  ShowChartPopupMenu(120, 80, 0, 0);
  desktop::dispatchPendingMessages();
  EXPECT_EQ(commands.size(), 1u);
  // Reset because the window is destroyed at the end of the test and later tests expect no main
  // window.
  MainWindowHandle = nullptr;
}

}  // namespace
}  // namespace noctar
