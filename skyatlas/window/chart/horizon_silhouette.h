// The ground on the charts that look at the observer's horizon: the landscape outline of the
// horizon table filled in grey above the mathematical horizon, and on the gnomonic horizon
// chart everything below the horizon.
#pragma once

namespace noctar {

// Draws on ChartDeviceContext; any chart kind but 5, 6 and 8 draws nothing.
void DrawHorizonSilhouette();

}  // namespace noctar
