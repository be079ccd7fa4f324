// The sky atlas as far as a settings file reaches it, without a window: the small sky started
// by the model's own start-up, and a host whose call-backs run the chart window's real
// routines (chart scale, section centring and fitting, the overview chart) on an 800 x 600
// chart.
#pragma once

namespace fuzzing {

// Enters a scratch folder, writes the small sky and starts it; aborts when it does not start.
void StartWindowSky(const char* name);

}  // namespace fuzzing
