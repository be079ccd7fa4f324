/*
 * Lays out and draws the chart legend. LegendBox places a fixed 145 by 260 box 14 pixels in from a
 * chosen corner and rejects it if it does not fit. DrawLegend records a fitting box in LegendRect
 * and LegendReserved and, unless it is only reserving, frames and fills it. It then draws a
 * planets column of body symbols with names and a stars column whose rows ComputeLegendStarRows
 * derives from the display options. Finally it restores the pen, brush, font, text mode and colour
 * it changed and resets the clip.
 */
#include "skyatlas/window/chart/legend.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/bodies.h"
#include "skyatlas/window/chart/body_pictures.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

constexpr int32_t BoxWidth = 145;
constexpr int32_t BoxHeight = 260;
constexpr int32_t Inset = 14;
// Vertical pixel steps between rows of the planets and stars columns; rows start FirstRowOffset
// below the box top, under the headings.
constexpr int32_t BodyRowStep = 20;
constexpr int32_t StarRowStep = 18;
constexpr int32_t FirstRowOffset = 25;
// The slot is one-based: the font and colour tables are indexed with LegendFontSlot - 1.
constexpr int32_t LegendFontSlot = 9;

// The comet and body 13 get fixed names; every other body is named by FormatBodyName.
std::string bodyRowName(int32_t body) {
  if (body == BodyComet) return "Comète";
  if (body == 13) return "Astéroïde";
  return FormatBodyName(body, 1);
}

void drawPlanetsColumn(desktop::Surface& dc, const ChartRect& box, bool skyView) {
  const DisplayOptions& o = CurrentDisplayOptions;
  dc.textOut(box.left + 2, box.top, "Planètes :");
  int32_t y = box.top + FirstRowOffset;
  // Covers bodies 0 to 13, skipping the shadow and, depending on the view, the Earth on the sky
  // chart or the Moon elsewhere. y advances only for drawn rows, so skipped bodies leave no gap.
  for (int32_t i = 0; i <= 13; ++i) {
    if (i == BodyShadow) continue;
    if (skyView ? i == BodyEarth : i == BodyMoon) continue;
    DrawLegendPlanetPicture(i, box.left + 10, y);
    const int32_t off =
        BodyLabelOffsetFor(i, o.starStyle, o.bodyPictureSet, o.minSymbolSize2, i == FirstFileBody);
    // The name starts two pixels past the offset BodyLabelOffsetFor gives for this body, star
    // style and picture set.
    DrawAnchoredText(AnchorMiddleLeft, box.left + 10 + off + 2, y, bodyRowName(i));
    y += BodyRowStep;
  }
}

void drawStarsColumn(desktop::Surface& dc, const ChartRect& box) {
  dc.textOut(box.left + 82, box.top, "Etoiles");
  const LegendStarRows rows = ComputeLegendStarRows();
  int32_t y = box.top + FirstRowOffset;
  for (int32_t k = 0; k < rows.count; ++k) {
    const LegendStarRow& r = rows.rows[size_t(k)];
    const int32_t w = DrawStarSymbol(r.value, box.left + 90, y, 0, 0);
    char text[32];
    // Integer division truncates toward zero: -1000 prints "taille -1" and 0 prints "taille 0".
    std::snprintf(text, sizeof text, "taille %d", static_cast<int>(r.magnitude / 1000));
    DrawAnchoredText(AnchorMiddleLeft, box.left + 90 + w + 2, y, text);
    y += StarRowStep;
  }
}

}  // namespace

bool LegendBox(uint16_t corner, const ChartRect& chart, ChartRect& box) {
  // Corner 7 is top left, 8 top right and 9 bottom left; any other value is bottom right. Example:
  // corner 8 in {0, 0, 399, 299} gives left 240, top 14, right 385, bottom 274.
  const bool leftSide = corner == 7 || corner == 9;
  const bool topSide = corner == 7 || corner == 8;
  if (leftSide) {
    box.left = chart.left + Inset;
    box.right = chart.left + Inset + BoxWidth;
  } else {
    box.right = chart.right - Inset;
    box.left = box.right - BoxWidth;
  }
  if (topSide) {
    box.top = chart.top + Inset;
    box.bottom = chart.top + Inset + BoxHeight;
  } else {
    box.bottom = chart.bottom - Inset;
    box.top = box.bottom - BoxHeight;
  }
  // Edges are compared inclusively: in a chart whose right is 158, corner 7 gives right 159 and
  // the box is rejected.
  return box.left >= chart.left && box.right <= chart.right && box.top >= chart.top &&
         box.bottom <= chart.bottom;
}

LegendStarRows ComputeLegendStarRows() {
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t limit = o.limitingMagnitude;
  int32_t F = limit, B = 0;
  // F is the faint limit and B the faintest class. Mode 3 takes B fixed from the options (the
  // Z-star value when Z stars are shown) and makes F the faint end of that class: B 4 gives F
  // 4499.
  if (o.classMode == 3) {
    B = o.showZStars ? o.fixedFaintestClassZ : o.fixedFaintestClass;
    F = B * 1000 + 499;
  } else {
    // Modes 1 and 2; any other mode is read as mode 2, as the object pass does.
    B = (F + 500) / 1000;
  }
  constexpr int32_t Entries = 36;
  std::array<uint32_t, Entries> table{};
  // Entries are whole magnitudes from -5000 to 30000, in thousandths.
  const auto magnitudeAt = [](int32_t k) { return -5000 + 1000 * k; };
  for (int32_t k = 0; k < Entries; ++k) {
    const int32_t m = magnitudeAt(k);
    if (o.starStyle == 2) {
      // A zero span becomes 1 so the division is defined. With F 4499, magnitude 2000 gives 2499 ×
      // 255 / 3499 ≈ 182, repeated in all three bytes; magnitudes fainter than F go negative and
      // clamp to 8.
      const int32_t span = F - 1000 == 0 ? 1 : F - 1000;
      const int32_t g = RoundHalfUpToLong(static_cast<double>(F - m) * 255.0 / span);
      table[size_t(k)] = static_cast<uint32_t>(std::clamp(g, 8, 255)) * 0x010101u;
    } else {
      // The class falls by one per magnitude, and the truncating division puts -1000 and 0 in the
      // same class. With B 4, both get 4 and 1000 gets 3.
      table[size_t(k)] = static_cast<uint32_t>(std::clamp(B + (-500 - m) / 1000, 0, 8));
    }
  }
  // first moves to the last entry of the leading run equal to entry 0, and last moves to the first
  // entry of the trailing run equal to the final entry. Clamped extremes therefore show only once.
  int32_t first = 0;
  while (first + 1 < Entries && table[size_t(first + 1)] == table[0]) ++first;
  int32_t last = Entries - 1;
  while (last > 0 && table[size_t(last - 1)] == table[Entries - 1]) --last;

  LegendStarRows out;
  // At most 10 entries are examined from first, and skipped ones still count, which keeps count
  // within the array. With B 4 in a class style, first is -5000, entries -5000 to 4000 are
  // examined, the four below -1000 are skipped, and six rows remain.
  for (int32_t k = first, looked = 0; k <= last && looked < 10; ++k, ++looked) {
    const int32_t m = magnitudeAt(k);
    // An entry is dropped when its magnitude minus 500 lies beyond the limit, or when it is
    // brighter than -1: with limit 3000, 3000 stays and 4000 goes.
    if (m - 500 > limit || m / 1000 < -1) continue;
    out.rows[size_t(out.count++)] = {m, table[size_t(k)]};
  }
  return out;
}

void DrawLegend(uint16_t drawIt) {
  const ChartLayoutRecord& L = ChartLayout;
  ChartRect box;
  // LegendRect and LegendReserved change only when the box fits; otherwise they keep their earlier
  // values.
  if (!LegendBox(CurrentChart.legendCorner, {L.left, L.top, L.right, L.bottom}, box)) return;
  LegendRect = box;
  LegendReserved = 1;
  // In reserve mode, or without a device context, the call stops once the rectangle is recorded.
  if (drawIt == 1 || !ChartDeviceContext) return;

  desktop::Surface& dc = *ChartDeviceContext;
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t style = o.starStyle;
  // Styles 4 and 5 draw a black frame on white and the others a grey frame on black; only style 4
  // also switches the text to black.
  const bool onWhite = style == 4 || style == 5;
  const desktop::Pen oldPen =
      dc.selectPen(onWhite ? DrawingObjects.blackPen : DrawingObjects.chartGrey);
  const desktop::Brush oldBrush =
      dc.selectBrush(onWhite ? DrawingObjects.whiteBrush : DrawingObjects.blackBrush);
  // Both corners included: the layer's rectangle leaves out the right and bottom edges.
  dc.rectangle(box.left, box.top, box.right + 1, box.bottom + 1);
  const desktop::Font oldFont =
      dc.selectFont(DrawingObjects.chartFonts[size_t(LegendFontSlot - 1)]);
  const desktop::BackgroundMode oldMode =
      dc.setBackgroundMode(desktop::BackgroundMode::Transparent);
  const desktop::Colour oldText =
      dc.setTextColour(style == 4 ? 0x000000u : FontSlotColours[size_t(LegendFontSlot - 1)]);
  // Drawing is clipped to the box with its left and top frame lines left out.
  dc.setClipRect({box.left + 1, box.top + 1, box.right, box.bottom});

  const uint16_t view = CurrentChart.viewKind;
  const bool skyView = view == ViewSky;
  if (o.bodyPictureSet != 0 && o.anyBodyShown && (skyView || view == ViewSolarSystem))
    drawPlanetsColumn(dc, box, skyView);
  if ((o.showStars || o.showZStars) && skyView && style != 3) drawStarsColumn(dc, box);

  dc.setTextColour(oldText);
  dc.setBackgroundMode(oldMode);
  dc.selectPen(oldPen);
  dc.selectFont(oldFont);
  dc.selectBrush(oldBrush);
  // The clip is reset to the whole layout down to fullBottom, not to a clip saved earlier.
  dc.setClipRect({L.left, L.top, L.right + 1, L.fullBottom + 1});
}

}  // namespace noctar
