// The two runs started from the popup menu (a time-lapse and a planet-trail run) and the pan
// step that moves, zooms or turns the sky chart section by a fraction of its size. The frames
// of a run and its end belong to the window procedure.
#pragma once

#include <cstdint>

namespace noctar {

// Pan directions.
enum PanDirection : int32_t {
  PanZoomIn = 1,
  PanZoomOut = 2,
  PanRight = 3,
  PanLeft = 4,
  PanSouth = 5,
  PanNorth = 6,
};

// The fraction of the section a pan step moves by: none 0.125, Shift 0.25, Control 0.5, both 1.
double PanFraction(bool shift, bool control);

// Starts a time-lapse with the step and place drifts of the settings.
void RunTimeLapse();
// Starts a planet-trail run.
void RunPlanetTrails();
// One pan step of the sky chart in a direction, its size by the modifier keys.
void PanChart(int32_t direction, bool shift, bool control);
// Starts pan mode (the Tab key): the mouse then moves the chart until Tab again.
void EnterPanMode();
// Brings the sky state up to date and lets the window paint one frame before returning.
void RecomputeAndPaintNow();

}  // namespace noctar
