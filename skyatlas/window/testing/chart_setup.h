// Test helpers: set the observer and the chart to a given kind and section, then the scale.
#pragma once

#include <cstdint>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar::testsupport {

inline void SetObserverLatitude(double phi) {
  ObserverPlace.latitude = phi;
  ObserverPlace.sinLatitude = SinDeg(phi);
  ObserverPlace.cosLatitude = CosDeg(phi);
}

inline void SetSectionChart(int kind, double raLeft, double raRight, double decTop,
                            double decBottom) {
  ChartSettings& c = CurrentChart;
  c.chartKind = static_cast<uint16_t>(kind);
  c.sectionDefined = 1;
  c.raLeft = raLeft;
  c.raRight = raRight;
  c.decTop = decTop;
  c.decBottom = decBottom;
  SetUpChartScale();
}

inline void SetPolarChart(bool north, double edge) {
  ChartSettings& c = CurrentChart;
  c.chartKind = ChartPolar;
  c.sectionDefined = 0;
  c.polarNorth = north ? 1 : 0;
  c.poleDec = north ? 90.0 : -90.0;
  c.edgeDec = edge;
  SetUpChartScale();
}

// Visible sky or direction view; direction in quarter turns.
inline void SetHorizonChart(int kind, int direction = 0) {
  ChartSettings& c = CurrentChart;
  c.chartKind = static_cast<uint16_t>(kind);
  c.sectionDefined = 0;
  c.polarNorth = static_cast<int16_t>(direction);
  SetUpChartScale();
}

inline void SetGnomonicChart(int kind, double ra, double dec, double field) {
  ChartSettings& c = CurrentChart;
  c.chartKind = static_cast<uint16_t>(kind);
  c.sectionDefined = 1;
  c.gnomonicRa = ra;
  c.gnomonicDec = dec;
  c.gnomonicField = field;
  SetUpChartScale();
}

}  // namespace noctar::testsupport
