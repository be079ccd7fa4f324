// What a time-lapse or planet-trail run keeps at its start and gives back at its end.
#pragma once

#include <cstdint>

namespace noctar {

struct RunRestoreState {
  uint16_t savedStatusLine = 0;  // the status-line option before a time-lapse
  uint16_t savedLegend = 0;      // the legend bit before a trail run
  // The three display switches a trail run switches off, each with the value it had (0 when
  // the run left it alone): bodies shown on the chart, and the bodies switch and the second
  // switch of the solar-system view.
  uint16_t savedAnyBodyShown = 0;
  uint16_t savedSolarBodies = 0;
  uint16_t savedSolarSwitch112 = 0;
  uint16_t toolbarToReopen = 0;  // the toolbar was open at the start
  uint16_t fullRedrawRequest = 0;
};

extern RunRestoreState RunRestore;

}  // namespace noctar
