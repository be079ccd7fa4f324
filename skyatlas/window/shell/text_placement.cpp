// Texts placed by their anchor point, drawn plainly or by exclusive-or, and measured.
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

// Moves (x, y) from the chosen anchor point to the text box's top-left corner. For example,
// AnchorCentre with w 40 and h 10 at (100, 50) gives (80, 45). AnchorTurned shifts x by the
// height, since turned text lies on its side.
void AdjustTextAnchor(int32_t code, int32_t w, int32_t h, int32_t& x, int32_t& y) {
  switch (code) {
    case AnchorBottomLeft:
      y -= h;
      break;
    case AnchorMiddleLeft:
      y -= h / 2;
      break;
    case AnchorTopLeft:
      break;
    case AnchorBottomCentre:
      x -= w / 2;
      y -= h;
      break;
    case AnchorCentre:
      x -= w / 2;
      y -= h / 2;
      break;
    case AnchorTopCentre:
      x -= w / 2;
      break;
    case AnchorBottomRight:
      x -= w;
      y -= h;
      break;
    case AnchorMiddleRight:
      x -= w;
      y -= h / 2;
      break;
    case AnchorTopRight:
      x -= w;
      break;
    case AnchorTurned:
      x -= h;
      break;
    default:
      break;
  }
  // With chart clipping on, the box is pushed back inside the layout. The right and bottom checks
  // run last, so a box wider than the chart ends flush with the right edge.
  if (!CurrentRunState.chartClipOn) return;
  const ChartLayoutRecord& L = ChartLayout;
  if (code != AnchorTurned) {
    if (x < L.left) x = L.left;
    if (y < L.top) y = L.top;
    if (x + w > L.right) x = L.right - w;
    if (y + h > L.bottom) y = L.bottom - h;
  } else {
    if (x < L.left) x = L.left;
    if (y - w < L.top) y = L.top + w;
    if (x + h > L.right) x = L.right - h;
    if (y > L.bottom) y = L.bottom;
  }
}

// Returns false only when no usable surface exists. The text is measured in the surface's current
// font.
bool DrawAnchoredText(int32_t code, int32_t x, int32_t y, const std::string& text) {
  if (!ChartDeviceContext || ChartDeviceContext->isNull()) return false;
  const desktop::Size ext = ChartDeviceContext->textExtent(text);
  AdjustTextAnchor(code, ext.width, ext.height, x, y);
  ChartDeviceContext->textOut(x, y, text);
  return true;
}

int32_t MeasureText(uint16_t heightWanted, const desktop::Font& font, const std::string& text) {
  if (!ChartDeviceContext) return 0;
  // The font is selected only for measuring and the previous one restored. A nonzero heightWanted
  // returns the height, and zero returns the width.
  const desktop::Font kept = ChartDeviceContext->selectFont(font);
  const desktop::Size ext = ChartDeviceContext->textExtent(text);
  ChartDeviceContext->selectFont(kept);
  return heightWanted ? ext.height : ext.width;
}

void DrawXorText(int32_t code, int32_t x, int32_t y, const std::string& text,
                 const desktop::Font& font) {
  if (!ChartDeviceContext || ChartDeviceContext->isNull() || text.empty()) return;
  const int32_t w = MeasureText(0, font, text), h = MeasureText(1, font, text);
  desktop::Bitmap bmp = desktop::Bitmap::create(w, h);
  if (bmp.isNull()) return;
  desktop::Surface mem = desktop::Surface::onBitmap(bmp);
  mem.selectFont(font);
  // White text on an opaque black background, so the exclusive-or leaves pixels under the black
  // unchanged and a second identical call erases the text.
  mem.setTextColour(0xFFFFFF);
  mem.setBackgroundColour(0);
  mem.setBackgroundMode(desktop::BackgroundMode::Opaque);
  mem.textOut(0, 0, text);
  AdjustTextAnchor(code, w, h, x, y);
  ChartDeviceContext->copyFrom(x, y, w, h, bmp, 0, 0, desktop::RasterOp::Xor);
}

}  // namespace noctar
