// The solar-system view: the orbits of the shown bodies traced through time, the bodies, the
// legend, the marker of the vernal equinox and the scale bar in astronomical units.
#pragma once

#include <array>
#include <cstdint>

#include "platform/desktop/surface.h"

namespace noctar {

// Draws the whole view into the chart surface.
void DrawSolarSystemView();

// Traces the orbit of one body with the selected pen; the time block and the body's record are
// put back as they were (the record's computed-state bits cleared). Returns the number of
// positions computed; each pass stops after MaxOrbitPoints of them.
int32_t TraceOrbit(int32_t body);
constexpr int32_t MaxOrbitPoints = 20000;
// The start-point search of an elliptic orbit gives up after this many rounds.
constexpr int32_t MaxStartSearchRounds = 5000;

// The day step of the trace held by the body's distance from the Sun (AU): the nearer, the
// smaller the largest step.
int32_t LimitOrbitStep(int32_t days, double distance);

// The scale bar's length in AU for a chart width and scale: an eighth of the width, rounded to
// tenths up to 2 AU, then to whole AU, tens, hundreds and thousands.
double ScaleBarLength(int32_t width, double pixelsPerAu);

}  // namespace noctar
