// The keys of the main window: moves, zooms and turns of the chart, time steps, the observer's
// place, the grid, figure, legend and toolbar switches, and the searches.
#pragma once

#include <cstdint>

namespace noctar {

// Steps chosen by the modifiers held with a key.
struct KeySteps {
  double degrees;  // moves and turns
  double zoom;     // zoom factor
  double days;     // time step
};
KeySteps KeyStepsFor(uint16_t shift, uint16_t control);

// Carries out one key (a Windows virtual-key code); 1 when the key is one of the program's
// (also when it then does nothing, and for every key while busy), 0 for the default handling.
int32_t HandleKeyCommand(int32_t key, uint16_t shift, uint16_t control);

// Switches the sky chart to the overview (kind 1; flag: centred on 12h) or the visible sky
// (kind 5, in equatorial coordinates).
void SetSkyChartKind(uint16_t kind, uint16_t flag);

}  // namespace noctar
