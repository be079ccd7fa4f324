// What a time-lapse or planet-trail run keeps at its start and gives back at its end.
#pragma once

#include <cstdint>

namespace noctar {

struct RunRestoreState {
  uint16_t savedStatusLine = 0;  // the status-line option before a time-lapse
  uint16_t savedLegend = 0;      // the legend bit before a trail run
  uint32_t displaySwitches = 0;  // chart display bits a trail run switched off
  uint16_t toolbarToReopen = 0;  // the toolbar was open at the start
  uint16_t fullRedrawRequest = 0;
};

extern RunRestoreState RunRestore;

}  // namespace noctar
