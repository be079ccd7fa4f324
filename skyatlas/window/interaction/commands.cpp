/*
 * Routes the numbered commands of the main window and builds its right-button popup menu.
 * DispatchCommand drops any number missing from kCommands, queues one that arrives during a paint
 * in DeferredCommands for RunDeferredCommands, refuses one with a beep while a run, pan mode or
 * modal loop is under way, and otherwise hands it to carryOut. ShowChartPopupMenu chooses between
 * the middle click, a constellation label and the menu, then posts the chosen entry to the main
 * window. The posted command comes back later through DispatchCommand. The menu and carryOut share
 * zoomRectangleOffered, so the zoom entry is offered exactly where the command is accepted.
 */
#include "skyatlas/window/interaction/commands.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/desktop/window.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/label_groups.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/dialogs/settings_dialogs.h"
#include "skyatlas/window/interaction/keyboard_commands.h"
#include "skyatlas/window/interaction/mouse_interaction.h"
#include "skyatlas/window/interaction/runs_and_pans.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"

namespace noctar {

namespace {

// Key codes given to HandleKeyCommand, so the Earth zoom entries act as the numpad + and - keys
// do.
constexpr int32_t kKeyNumpadAdd = 0x6B, kKeyNumpadSubtract = 0x6D;

// Commands that came while a paint was under way, in their order.
std::vector<int32_t> DeferredCommands;

// The single feedback for every refused command or empty click: a beep with no message box.
void hintBeep() {
  ShowOperationMessage(OpBeepOnly);
}

// The run states that refuse a command. Painting is not among them, because DispatchCommand defers
// that case instead of refusing it.
bool runOrPanUnderWay() {
  const RunState& r = CurrentRunState;
  return r.busy || r.timeLapseRunning || r.trailMode || r.panMode;
}

bool isSkyView() {
  return CurrentChart.viewKind == ViewSky;
}

// The zoom rectangle needs a defined section that is not gnomonic.
bool zoomRectangleOffered() {
  const ChartSettings& c = CurrentChart;
  return isSkyView() && c.sectionDefined && c.chartKind != ChartGnomonic &&
         c.chartKind != ChartGnomonicHorizon;
}

// The view is changed only when it is not already the sky. The chart kind is set in every case.
void switchToSkyChart(uint16_t kind) {
  if (!isSkyView()) SetViewKind(ViewSky);
  SetSkyChartKind(kind, 0);
}

// The part is set after the view switch, so a command from the sky lands on the requested part. A
// command from the solar view only changes the part.
void showSolarPart(uint16_t part) {
  if (CurrentChart.viewKind != ViewSolarSystem) SetViewKind(ViewSolarSystem);
  CurrentChart.solarPart = part;
  InvalidateChart();
}

// Reached only through DispatchCommand, after the number has been checked against kCommands and
// the run state. The default case is never hit for a listed number.
void carryOut(int32_t command) {
  switch (command) {
    case CmdZoomRectangle:
      if (zoomRectangleOffered())
        RunZoomRectangle();
      else
        hintBeep();
      break;
    case CmdBackToSky:
      SetViewKind(ViewSky);
      break;
    case CmdEarthZoomIn:
      // Goes through the key handler. In the tests the zoom goes from 1.0 to 1.33 and back to 1.0.
      HandleKeyCommand(kKeyNumpadAdd, 0, 0);
      break;
    case CmdEarthZoomOut:
      HandleKeyCommand(kKeyNumpadSubtract, 0, 0);
      break;
    case CmdEarthPlaceDialog:
      RunDialog(DialogPlace, "DialogEinOrt");
      break;
    case CmdAbout:
      RunDialog(DialogAbout, "DialogInfoUeber");
      break;
    case CmdPlanetTrails:
      RunPlanetTrails();
      break;
    case CmdTimeLapse:
      RunTimeLapse();
      break;
    case CmdShowToolbar:
      // The flag is set first, so the full menu stops offering this entry once the toolbar is
      // open.
      CurrentMiscSettings.toolbarShown = 1;
      OpenToolbar();
      break;
    case CmdShowLegend:
      CurrentChart.displayFlags |= chart_flags::Legend;
      // The legend's box is off the chart for the projections, as after the key F9.
      Recompute.RaiseProjectFlags();
      InvalidateChart();
      break;
    case CmdOverviewChart:
      switchToSkyChart(ChartOverview);
      break;
    case CmdVisibleSky:
      switchToSkyChart(ChartVisibleSky);
      break;
    case CmdInnerSolarSystem:
      showSolarPart(1);
      break;
    case CmdOuterSolarSystem:
      showSolarPart(3);
      break;
    case CmdTimeDialog:
      RunTimeDialog();
      break;
    case CmdObservingPlace:
      // The Earth view always opens at zoom 1.0, whatever zoom was left from before. The tests
      // start it at 4.0.
      CurrentChart.earthZoom = 1.0;
      SetViewKind(ViewEarth);
      break;
    case CmdConstellationDialog:
      RunDialog(DialogConstellations, "DialogEinSternbilder");
      break;
    case CmdObjectSearch:
      RunObjectSearch(1, "");
      break;
    case CmdConstellationSearch:
      RunConstellationSearch();
      break;
    case CmdLabelPlanets:
      LabelObjectGroup(kLabelGroupPlanets);
      break;
    case CmdLabelStars:
      LabelObjectGroup(kLabelGroupStars);
      break;
    case CmdLabelConstellations:
      LabelObjectGroup(kLabelGroupConstellations);
      break;
    case CmdLabelObjectsWithText:
      LabelObjectGroup(kLabelGroupWithText);
      break;
    case CmdClearLabels:
      LabelObjectGroup(kLabelGroupClear);
      break;
    default:
      break;
  }
}

// The filter that DispatchCommand applies. Each case of carryOut must appear here, or
// DispatchCommand will drop that command without a beep.
constexpr ChartCommand kCommands[] = {
    CmdZoomRectangle,        CmdBackToSky,
    CmdEarthZoomIn,          CmdEarthZoomOut,
    CmdEarthPlaceDialog,     CmdAbout,
    CmdPlanetTrails,         CmdTimeLapse,
    CmdShowToolbar,          CmdShowLegend,
    CmdOverviewChart,        CmdVisibleSky,
    CmdInnerSolarSystem,     CmdOuterSolarSystem,
    CmdTimeDialog,           CmdObservingPlace,
    CmdConstellationDialog,  CmdObjectSearch,
    CmdConstellationSearch,  CmdLabelPlanets,
    CmdLabelStars,           CmdLabelConstellations,
    CmdLabelObjectsWithText, CmdClearLabels,
};

// A linear search over the 24 entries. Any number not found, such as 0 or 10002, is ignored.
bool isKnownCommand(int32_t command) {
  return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

// The short menu of the Earth view is fixed and has no conditions.
desktop::PopupMenu earthMenu() {
  desktop::PopupMenu m;
  m.append(CmdBackToSky, "Retour au ciel");
  m.append(CmdEarthZoomIn, "Agrandir\t+");
  m.append(CmdEarthZoomOut, "Réduire\t-");
  m.append(CmdEarthPlaceDialog, "Définir le lieu");
  m.appendSeparator();
  m.append(CmdAbout, "A propos de Noctar...");
  return m;
}

// Most entries appear only when they would change something. The legend entry appears only while
// the legend is hidden, the toolbar entry only while the toolbar is closed, and the change entries
// leave out the chart already shown.
desktop::PopupMenu fullMenu() {
  const ChartSettings& c = CurrentChart;
  const bool sky = isSkyView();
  const uint16_t kind = c.chartKind;
  desktop::PopupMenu show, change, define, search, labels, menu;

  // For each of the eight sky chart kinds exactly one of trails or time-lapse is offered. Outside
  // the sky view, trails are offered and time-lapse is not.
  if (!sky || kind == ChartOverview || kind == ChartSection || kind == ChartPolar ||
      kind == ChartGnomonic)
    show.append(CmdPlanetTrails, "Trajectoire des planètes");
  if (sky && (kind == ChartSurroundings || kind == ChartVisibleSky || kind == ChartDirection ||
              kind == ChartGnomonicHorizon))
    show.append(CmdTimeLapse, "Mouvement");
  if (!CurrentMiscSettings.toolbarShown) show.append(CmdShowToolbar, "Boîte à outils\tF 12");
  if (!(c.displayFlags & chart_flags::Legend)) show.append(CmdShowLegend, "Légende\tF 9");

  if (!(sky && kind == ChartOverview))
    change.append(CmdOverviewChart, "Carte de vue d'ensemble\tOrigine");
  if (!(sky && kind == ChartVisibleSky)) change.append(CmdVisibleSky, "Ciel visible\tInser");
  const bool solar = c.viewKind == ViewSolarSystem;
  // The inner part is offered from the sky, or from the solar view while another part is shown.
  // With solarPart 1 only the outer entry remains.
  if (sky || (solar && c.solarPart != 1))
    change.append(CmdInnerSolarSystem, "Système solaire intérieur");
  if (sky || c.solarPart != 3) change.append(CmdOuterSolarSystem, "Système solaire extérieur");

  define.append(CmdTimeDialog, "Temps...");
  // The place and constellation entries, and later the stars, constellation search and
  // constellation labels, exist only in the sky view.
  if (sky) {
    define.append(CmdObservingPlace, "Lieu d'observation");
    define.append(CmdConstellationDialog, "Constellations...");
  }

  search.append(CmdObjectSearch, "Objet...\tO");
  if (sky) search.append(CmdConstellationSearch, "Constellation...\tS");

  labels.append(CmdLabelPlanets, "Planètes");
  if (sky) {
    labels.append(CmdLabelStars, "Etoiles");
    labels.append(CmdLabelConstellations, "Constellations");
  }
  labels.append(CmdLabelObjectsWithText, "Tous les objets avec texte");
  labels.appendSeparator();
  labels.append(CmdClearLabels, "Effacer");

  menu.appendSubmenu("Afficher", std::move(show));
  menu.appendSubmenu("Changer vers", std::move(change));
  menu.appendSubmenu("Définir", std::move(define));
  menu.appendSubmenu("Recherche", std::move(search));
  menu.appendSubmenu("Descriptions", std::move(labels));
  // Uses the same predicate as the CmdZoomRectangle case, so choosing this entry never beeps.
  if (zoomRectangleOffered()) {
    menu.appendSeparator();
    menu.append(CmdZoomRectangle, "Agrandir");
  }
  menu.appendSeparator();
  menu.append(CmdAbout, "A propos de Noctar...");
  return menu;
}

// Shift or Control with the right button: the label of the constellation under the mouse.
void labelConstellationAt(int32_t x, int32_t y, bool show) {
  const DisplayOptions& d = CurrentDisplayOptions;
  const bool identification = CurrentMiscSettings.useIdentification != 0;
  if (!d.showStars && !(d.showZStars && identification)) {
    hintBeep();
    return;
  }
  int32_t index = 0;
  const int32_t kind = FindObjectNearClick(x, y, index, ClickSearchConstellation);
  int32_t constellation = -1;
  if (kind == kConstellation) {
    constellation = index;
  } else {
    int32_t star = -1;
    if (kind == kStar) {
      star = index;
    } else if (kind == kZStar && identification && ZStarTable.IsValidIndex(index)) {
      // starLink can be -1. An invalid link is caught by the IsValidIndex check below and beeps.
      star = ZStarTable[static_cast<size_t>(index)].starLink;
    }
    if (!StarTable.IsValidIndex(star)) {
      hintBeep();
      return;
    }
    constellation = StarTable[static_cast<size_t>(star)].constellation;
  }
  // A star without a constellation, such as one stored with -1, returns silently, without a beep.
  if (constellation < 0 || !ConstellationTable.IsValidIndex(constellation)) return;
  // Changes the label only when its state differs from the request. Repeating a Shift click or a
  // Control click does nothing.
  const bool labelled = IsObjectLabelled(kConstellation, constellation) != 0;
  if (show && !labelled) ShowObjectLabel(kConstellation, constellation, 1);
  if (!show && labelled) ShowObjectLabel(kConstellation, constellation, 0);
}

}  // namespace

// The checks run in order. An unknown number exits without a beep. During a paint the command is
// queued even when a run is also under way, and that run state is only checked when the command is
// redispatched.
void DispatchCommand(int32_t command) {
  if (!isKnownCommand(command)) return;
  // A command never runs inside a paint, a run or another loop of its own.
  if (CurrentRunState.painting) {
    DeferredCommands.push_back(command);
    return;
  }
  if (runOrPanUnderWay() || desktop::modalLoopRunning()) {
    hintBeep();
    return;
  }
  carryOut(command);
}

// The queue is swapped out before redispatch. A command that is deferred again goes into a fresh
// queue instead of the one being iterated. Each queued command passes through DispatchCommand's
// checks again, so it can still be refused with a beep.
void RunDeferredCommands() {
  if (DeferredCommands.empty() || CurrentRunState.painting) return;
  std::vector<int32_t> waiting;
  waiting.swap(DeferredCommands);
  for (int32_t command : waiting) DispatchCommand(command);
}

desktop::PopupMenu BuildChartPopupMenu() {
  return CurrentChart.viewKind == ViewEarth ? earthMenu() : fullMenu();
}

void ShowChartPopupMenu(int32_t x, int32_t y, uint16_t shift, uint16_t control) {
  desktop::Window* window = MainWindowHandle;
  // Both modifiers: the global modifier states are cleared before OnMiddleClick runs, so it sees
  // neither held.
  if (shift && control) {
    ShiftState = ControlState = 0;
    OnMiddleClick(x, y);
    return;
  }
  // In the Earth view a single modifier is ignored and the short menu is shown.
  if (CurrentChart.viewKind != ViewEarth && (shift || control)) {
    labelConstellationAt(x, y, shift != 0);
    return;
  }
  const desktop::PopupMenu menu = BuildChartPopupMenu();
  // The client point becomes a screen point through the window's client origin. Without a main
  // window it is used as given.
  desktop::Point at{x, y};
  if (window) {
    const desktop::Point origin = window->clientOrigin();
    at = {origin.x + x, origin.y + y};
  }
  // Zero means the menu was left without a choice. The window is checked again because it may be
  // gone once tracking ends.
  const int chosen = menu.track(at, true);
  if (chosen == 0 || !window || !window->exists()) return;
  desktop::Message m;
  m.kind = desktop::MessageKind::Command;
  m.command = chosen;
  // Posted rather than dispatched, so the command runs only after this handler has returned.
  window->post(m);
}

}  // namespace noctar
