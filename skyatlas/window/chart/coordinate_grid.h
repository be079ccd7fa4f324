// The coordinate grid of the sky charts: meridians and parallels of the chart's coordinate
// system with their value labels, built by chart kind.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/surface.h"

namespace noctar {

// Draws the whole grid of the current sky chart on ChartDeviceContext.
void DrawCoordinateGrid();

// Importance of a meridian at h hours: 1 near 0, 6, 12, 18 h; 2 near 3, 9, 15, 21 h; 3 near
// another whole hour; 4 otherwise ("near": closer than half the meridian step).
int32_t MeridianClass(double h, double meridianStep);
// How close to the pole a meridian is drawn, by its class and the chart kind.
double MeridianEndDeclination(double h, double meridianStep);

// The label text of a grid value: hours (or longitude degrees) for a meridian, signed degrees
// for a parallel.
std::string GridLabelText(double value, uint16_t isFirstCoordinate);
void DrawGridLabel(int32_t x, int32_t y, double value, uint16_t isFirstCoordinate, int32_t anchor);

// One meridian or parallel of the gnomonic chart; 1 when any point of it was visible.
uint16_t DrawGnomonicMeridian(const desktop::Pen& restorePen, const desktop::Pen& zeroPen, double h,
                              double startDec, double decStep, double meridianStep,
                              uint16_t withLabel);
uint16_t DrawGnomonicParallel(const desktop::Pen& restorePen, const desktop::Pen& zeroPen,
                              double centreH, double dec, double meridianStep, uint16_t withLabel,
                              uint16_t poleVisible);

// The pixel where the sky segment between two points crosses the border of the visible chart;
// NoValueMark in both when neither end is visible.
void FindChartEdgePoint(double h1, double d1, double h2, double d2, int32_t& x, int32_t& y);

}  // namespace noctar
