// The numbered commands of the main window (from the popup menu of the right button and from
// the toolbar), the popup menu itself with the entries the current view offers, and the right
// click with Shift or Control, which shows or hides the label of a constellation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/menu.h"

namespace noctar {

enum ChartCommand : int32_t {
  CmdZoomRectangle = 10001,
  CmdBackToSky = 10011,
  CmdEarthZoomIn = 10012,
  CmdEarthZoomOut = 10013,
  CmdEarthPlaceDialog = 10014,
  CmdAbout = 10099,
  CmdPlanetTrails = 10101,
  CmdTimeLapse = 10102,
  CmdShowToolbar = 10103,
  CmdShowLegend = 10104,
  CmdOverviewChart = 10201,
  CmdVisibleSky = 10202,
  CmdInnerSolarSystem = 10203,
  CmdOuterSolarSystem = 10204,
  CmdTimeDialog = 10301,
  CmdObservingPlace = 10302,
  CmdConstellationDialog = 10303,
  CmdObjectSearch = 10401,
  CmdConstellationSearch = 10402,
  CmdLabelPlanets = 10501,
  CmdLabelStars = 10502,
  CmdLabelConstellations = 10503,
  CmdLabelObjectsWithText = 10504,
  CmdClearLabels = 10505,
};

// Carries out one command; any other number does nothing. A command is refused (with the
// hint beep) while a run, pan mode or a modal loop is under way; one that arrives during a
// paint waits until the paint is over (RunDeferredCommands).
void DispatchCommand(int32_t command);
// Carries out the commands that arrived during a paint; the window procedure calls it after
// every paint.
void RunDeferredCommands();

// The popup menu of the current view and state (without Shift and Control).
desktop::PopupMenu BuildChartPopupMenu();

// The right button at a client point: the popup menu, or with Shift or Control the label of
// the constellation under the mouse, or with both the middle click. The chosen entry arrives
// as a command message.
void ShowChartPopupMenu(int32_t x, int32_t y, uint16_t shift, uint16_t control);

}  // namespace noctar
