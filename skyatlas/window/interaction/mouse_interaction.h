// The mouse on the chart: a left click sets the observer's place on the Earth view, marks a
// point or opens an object on the sky and solar-system views, and with Shift or Control shows or
// hides an object's label; a middle click shows or hides a constellation's figure; "Agrandir"
// drags a rectangle that becomes the new chart section.
#pragma once

#include <cstdint>

#include "platform/desktop/window.h"
#include "skyatlas/window/chart/projection.h"

namespace noctar {

void OnLeftClick(int32_t x, int32_t y, uint16_t shift, uint16_t control);
// Reads the key flags of the click from ShiftState and ControlState.
void OnMiddleClick(int32_t x, int32_t y);
// Lets the user drag the new chart section with the mouse, in a loop of its own: the command
// "Agrandir". While it runs, the window procedure first offers every message to
// ZoomRectangleTakesMessage: the mouse messages are taken for the loop, the others wait until
// it ends.
void RunZoomRectangle();
// True when the message was taken (the handler then does nothing more with it).
bool ZoomRectangleTakesMessage(const desktop::Message& m);

// A mouse position of the zoom rectangle: the coordinates are read as signed 16-bit values,
// held inside the chart and mirrored as the chart is.
void ClampZoomPoint(int32_t& x, int32_t& y);

// The section the rectangle between the anchor and the current point selects, and the frame
// that shows it (the whole chart when wholeSky).
struct ZoomSelection {
  bool wholeSky = true;
  double raLeft = 0.0;
  double raRight = 0.0;
  double decTop = 0.0;
  double decBottom = 0.0;
  ChartRect frame;
};
ZoomSelection ComputeZoomSelection(int32_t anchorX, int32_t anchorY, int32_t x, int32_t y);

}  // namespace noctar
