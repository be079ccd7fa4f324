// The sky chart's title (the section it shows) and the caption bar below the chart.
#pragma once

#include <string>

#include "platform/desktop/surface.h"

namespace noctar {

// The title of the current sky chart, leading blanks skipped; empty for the polar, visible-sky
// and direction charts.
std::string BuildChartTitle();

// Draws the caption bar with the chart's caption or the description of the object under the
// mouse, as CaptionBarState says (the caption always while a time-lapse runs).
void DrawCaptionBar(desktop::Surface& dc);

}  // namespace noctar
