/*
 * Draws the body layer of a chart onto the chart surface, one body after another. BodyDrawingOrder
 * fixes the sequence. The built-in bodies come first, sorted farthest first on the sky view. The
 * catalogue bodies from FirstFileBody come next, and the Moon and the Earth's shadow come last so
 * they are drawn on top. DrawBodies walks that order and skips bodies excluded by their flags or
 * its three switches. It draws each remaining body as a disc, a picture or a point, then its
 * label, and marks it Drawn. It reads the display options and body flags at call time, so they
 * must be set first.
 */
#include "skyatlas/window/chart/bodies.h"

#include <algorithm>
#include <cstring>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/body_pictures.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

// Clamped to at least 1, so a zero or negative option still gives the unscaled symbol offset.
int32_t sizeFactor() {
  return std::max<int32_t>(1, CurrentDisplayOptions.minSymbolSize2);
}

// memcpy reads the first four bytes of the raw field without relying on its alignment.
uint32_t drawingValue(const BodyRecord& b) {
  uint32_t v = 0;
  std::memcpy(&v, b.drawData328, sizeof v);
  return v;
}

// A body needs both InsideChart and Shown; the Moon, the Earth and the shadow also need their
// switch to be nonzero.
bool wanted(int32_t i, uint16_t drawMoon, uint16_t drawEarth, uint16_t drawShadow) {
  const uint32_t flags = BodyTable[size_t(i)].flags;
  if (!(flags & body_flags::InsideChart) || !(flags & body_flags::Shown)) return false;
  if (i == BodyMoon) return drawMoon != 0;
  if (i == BodyEarth) return drawEarth != 0;
  if (i == BodyShadow) return drawShadow != 0;
  return true;
}

}  // namespace

// In styles 4 and 5 the symbol offset is scaled: Mars at scale 2 gives 11 * 2 = 22. Picture set 2
// uses its own fixed table, in which a minor planet gives 3. Every other case uses the unscaled
// symbol offset.
int32_t BodyLabelOffsetFor(int32_t body, int32_t style, int32_t pictureSet, int32_t symbolScale,
                           bool minorPlanet) {
  const auto bySymbol = [](int32_t i) {
    switch (i) {
      case BodyMars:
        return 11;
      case BodySaturn:
        return 10;
      case BodyJupiter:
        return 9;
      default:
        return 8;
    }
  };
  if (style == 4 || style == 5) return bySymbol(body) * symbolScale;
  if (pictureSet == 2) {
    switch (body) {
      case BodyJupiter:
        return 9;
      case BodyPluto:
        return 4;
      case BodyMercury:
        return 6;
      default:
        return minorPlanet ? 3 : 8;
    }
  }
  return bySymbol(body);
}

int32_t BodyLabelOffset(int32_t body) {
  const DisplayOptions& o = CurrentDisplayOptions;
  // Indices outside the table are not treated as minor planets; class 3 marks a minor planet here.
  const bool minorPlanet = BodyTable.IsValidIndex(body) && BodyTable[size_t(body)].bodyClass == 3;
  return BodyLabelOffsetFor(body, o.starStyle, o.bodyPictureSet, sizeFactor(), minorPlanet);
}

std::vector<int32_t> BodyDrawingOrder(bool skyView) {
  const int32_t count = BodyTable.count;
  std::vector<int32_t> list;
  // Only indices below both the table count and BuiltInBodyCount are sorted; catalogue bodies keep
  // their index order.
  for (int32_t i = 0; i < std::min(count, BuiltInBodyCount); ++i) list.push_back(i);
  if (skyView) {
    // Two-way bubble sort, farthest first: nearer bodies are drawn over farther ones.
    const auto farther = [](int32_t a, int32_t b) {
      return BodyTable[size_t(a)].observerDistance < BodyTable[size_t(b)].observerDistance;
    };
    // Swaps happen only on strict inequality, so bodies at equal distance keep their index order.
    // The passes stop after the first round with no swap.
    bool changed = true;
    while (changed) {
      changed = false;
      for (size_t k = 1; k < list.size(); ++k)
        if (farther(list[k - 1], list[k])) {
          std::swap(list[k - 1], list[k]);
          changed = true;
        }
      for (size_t k = list.size(); k-- > 1;)
        if (farther(list[k - 1], list[k])) {
          std::swap(list[k - 1], list[k]);
          changed = true;
        }
    }
  }
  // The Moon and the shadow are taken out of the sorted list and appended last, after the
  // catalogue bodies. Each is added only if its index exists in the table.
  std::vector<int32_t> order;
  for (int32_t i : list)
    if (i != BodyMoon && i != BodyShadow) order.push_back(i);
  for (int32_t i = FirstFileBody; i < count; ++i) order.push_back(i);
  if (count > BodyMoon) order.push_back(BodyMoon);
  if (count > BodyShadow) order.push_back(BodyShadow);
  return order;
}

void DrawBodies(uint16_t drawMoon, uint16_t drawEarth, uint16_t drawShadow) {
  // With no surface there is nothing to draw, and no flag is changed.
  if (!ChartDeviceContext) return;
  desktop::Surface& s = *ChartDeviceContext;
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t style = o.starStyle;
  const int32_t set = o.bodyPictureSet;
  ProgressSteps progress(BodyTable.count);

  const desktop::Pen oldPen = s.pen();
  const desktop::Brush oldBrush = s.brush();
  // Style 4 draws on black pen and brush. The layer objects are captured after this choice, so
  // each body's reset returns to black.
  if (style == 4) {
    s.selectPen(DrawingObjects.blackPen);
    s.selectBrush(DrawingObjects.blackBrush);
  }
  const desktop::Pen layerPen = s.pen();
  const desktop::Brush layerBrush = s.brush();

  for (int32_t i : BodyDrawingOrder(CurrentChart.viewKind == ViewSky)) {
    progress.visit();
    if (!wanted(i, drawMoon, drawEarth, drawShadow)) continue;
    BodyRecord& b = BodyTable[size_t(i)];
    int32_t offset = 0;
    if (b.flags & body_flags::DrawnAtSize) {
      DrawBodyDisc(i);
    } else if (i == BodyShadow) {
      // The shadow has no picture: only its disc is ever drawn.
    } else if (set == 1 || set == 2) {
      DrawPlanetPicture(i);
      // A picture from set 1 or 2 takes its label offset from the table; a point takes its offset
      // from what DrawBodyPoint returns.
      offset = BodyLabelOffset(i);
    } else {
      offset = DrawBodyPoint(drawingValue(b), b.screenX, b.screenY);
    }
    // The pictures may select their own objects; the next body starts from the layer's.
    s.selectPen(layerPen);
    s.selectBrush(layerBrush);
    if (b.flags & body_flags::Label)
      DrawObjectLabel(static_cast<int32_t>(ObjectKind::Body), i, offset);
    // Set for every body that passes the filter, even the shadow drawn without a disc, which
    // leaves nothing on the chart.
    b.flags |= body_flags::Drawn;
  }

  // The original brush and pen are restored so later layers start from the surface's earlier
  // state.
  s.selectBrush(oldBrush);
  s.selectPen(oldPen);
}

}  // namespace noctar
