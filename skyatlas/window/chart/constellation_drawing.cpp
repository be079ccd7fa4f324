/*
 * Turns each constellation's figure into label data and lines on the chart surface. A figure is a
 * list of star indices, ended by an end mark, with a bit marking each new stroke.
 * PlaceConstellationLabels runs after the stars are projected and stores a label state, points and
 * rectangles. DrawConstellationFigure relies on that state to decide whether to draw and whether
 * to wrap lines. Both resolve figure stars through figureStarOnChart.
 */
#include "skyatlas/window/chart/constellation_drawing.h"

#include <algorithm>
#include <cmath>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

int32_t constellationSlots() {
  return std::min({ConstellationCount, ConstellationTable.count, ConstellationTable.SlotCount()});
}

// With identification links and additional stars shown, a figure star stands for its linked
// additional star.
bool viaZStars() {
  return CurrentMiscSettings.useIdentification != 0 && CurrentDisplayOptions.showZStars != 0;
}

// Whether a figure star lies on the chart, and its pixel there.
bool figureStarOnChart(uint32_t entry, bool zstars, int32_t& x, int32_t& y) {
  // The new-stroke bit is masked off to get the star index. An index past the stars counts as off
  // the chart.
  const uint32_t index = entry & ~FigureNewStroke;
  if (index >= static_cast<uint32_t>(std::min(StarTable.count, StarTable.SlotCount())))
    return false;
  const StarRecord& st = StarTable[index];
  // Here only the linked star's flag and pixel count. A star without a valid link therefore breaks
  // the figure.
  if (zstars) {
    const int32_t link = st.zstarLink;
    if (link < 0 || link >= std::min(ZStarTable.count, ZStarTable.SlotCount())) return false;
    const ZStarRecord& z = ZStarTable[static_cast<size_t>(link)];
    if (!(z.flags & zstar_flags::InsideChart)) return false;
    x = z.screenX;
    y = z.screenY;
    return true;
  }
  if (!(st.flags & star_flags::InsideChart)) return false;
  x = st.screenX;
  y = st.screenY;
  return true;
}

// The figure entries before the end mark (at most the list's length).
int32_t figureEntries(const ConstellationRecord& c) {
  int32_t n = 0;
  while (n < FigureLength && c.figure[n] != FigureEndMark) ++n;
  return n;
}

struct Extent {
  int32_t count = 0;
  // The sentinels let the first add set the bounds. An extent that never gets a star keeps them,
  // and they are copied into labelRect as they are.
  int32_t minX = 30000, maxX = -30000, minY = 30000, maxY = -30000;
  int64_t sumX = 0, sumY = 0;
  void add(int32_t x, int32_t y) {
    ++count;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    sumX += x;
    sumY += y;
  }
};

}  // namespace

void PlaceConstellationLabels() {
  const ChartSettings& chart = CurrentChart;
  bool splitCapable = false;
  // The kind is read as signed 16 bits so that kinds -7 and -8 match too.
  const int32_t kind = static_cast<int16_t>(chart.chartKind);
  // A gnomonic chart never runs round the sky; its section limits are those of an earlier chart.
  const bool gnomonic = kind == 7 || kind == 8 || kind == -7 || kind == -8;
  if (chart.sectionDefined && !gnomonic) {
    double span = chart.raLeft - chart.raRight + 24;
    // A negative span is raised by whole days. For example, raLeft 23.98 and raRight 0 give 47.98,
    // whose fmod 23.98 exceeds 12, so figures may split. raLeft 8 and raRight 2 give 6, which
    // never splits.
    if (span < 0) span += 24 * std::ceil(-span / 24);
    splitCapable = std::fmod(span, 24.0) > 12;
  }
  // A split needs stars in both outer quarters. At width 200 that means x < 50 and x > 150.
  const int32_t q = ChartLayout.width / 4;
  const int32_t q3 = 3 * q;
  const bool zstars = viaZStars();
  const int32_t slots = constellationSlots();

  ProgressSteps progress(ConstellationCount);
  for (int32_t i = 0; i < slots; ++i) {
    progress.visit();
    ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
    if (!(c.flags & constellation_flags::FigureDefined)) {
      c.labelState = 1;
      continue;
    }
    const int32_t entries = figureEntries(c);
    bool anyOn = false, anyOff = false, hasLeft = false, hasRight = false;
    for (int32_t k = 0; k < entries; ++k) {
      int32_t x = 0, y = 0;
      if (figureStarOnChart(c.figure[k], zstars, x, y)) {
        anyOn = true;
        hasLeft = hasLeft || x < q;
        hasRight = hasRight || x > q3;
      } else {
        anyOff = true;
      }
    }
    const bool split = splitCapable && hasLeft && hasRight;
    Extent left, right;
    // For a split figure, stars right of the three-quarter line form the right extent and all
    // others the left.
    for (int32_t k = 0; k < entries; ++k) {
      int32_t x = 0, y = 0;
      if (!figureStarOnChart(c.figure[k], zstars, x, y)) continue;
      (split && x > q3 ? right : left).add(x, y);
    }
    // The points are stored as left x, right x, left y, right y, each a truncated mean. For
    // example, x values 10 and 20 give 15.
    int32_t point[4] = {NoValueMark, NoValueMark, NoValueMark, NoValueMark};
    if (left.count) {
      point[0] = static_cast<int32_t>(left.sumX / left.count);
      point[2] = static_cast<int32_t>(left.sumY / left.count);
    }
    if (right.count) {
      point[1] = static_cast<int32_t>(right.sumX / right.count);
      point[3] = static_cast<int32_t>(right.sumY / right.count);
    }
    int16_t state = 2;
    if (anyOn)
      state = anyOff ? 4 : 5;
    else if (anyOff)
      state = 3;
    // States 2 and 3 clear both x values but leave the y values.
    if (state <= 3) point[0] = point[1] = NoValueMark;
    c.labelState = state;
    c.flags = anyOn ? (c.flags | constellation_flags::StarOnChart)
                    : (c.flags & ~constellation_flags::StarOnChart);
    std::copy(std::begin(point), std::end(point), c.labelPoint);

    // Each side of a split figure is stretched to its chart edge and both sides share one vertical
    // extent. For example, x values 10, 20 and 190 at width 200 give 0..20 and 190..199.
    if (left.count && right.count) {
      left.minX = ChartLayout.left;
      right.maxX = ChartLayout.right;
      const int32_t top = std::min(left.minY, right.minY);
      const int32_t bottom = std::max(left.maxY, right.maxY);
      left.minY = right.minY = top;
      left.maxY = right.maxY = bottom;
    }
    const int32_t rect[8] = {left.minX, left.maxX, right.minX, right.maxX,
                             left.minY, left.maxY, right.minY, right.maxY};
    std::copy(std::begin(rect), std::end(rect), c.labelRect);
  }
}

void DrawConstellationFigures() {
  if (!ChartDeviceContext) return;
  desktop::Surface& s = *ChartDeviceContext;
  // With erase off, the background is opaque in BackgroundColour, so the gaps of a dotted pen are
  // painted.
  s.setBackgroundMode(CurrentMiscSettings.erase ? desktop::BackgroundMode::Transparent
                                                : desktop::BackgroundMode::Opaque);
  s.setBackgroundColour(BackgroundColour);
  const desktop::Pen oldPen =
      s.selectPen(CurrentDisplayOptions.starStyle == 4 ? DrawingObjects.figureBlack
                                                       : DrawingObjects.figureColour);
  for (int32_t i = 0; i < ConstellationCount; ++i) DrawConstellationFigure(i);
  s.selectPen(oldPen);
  s.setBackgroundMode(desktop::BackgroundMode::Opaque);
}

int16_t DrawConstellationFigure(int32_t index) {
  if (index < 0 || index >= constellationSlots() || !ConstellationTable.figuresValid) return 1;
  ConstellationRecord& c = ConstellationTable[static_cast<size_t>(index)];
  if (!(c.flags & constellation_flags::FigureDefined)) return 1;
  if (!(c.flags & constellation_flags::FigureShown)) return 3;
  const int16_t state = c.labelState;
  // Only states 4 and 5 draw. The state comes from the last PlaceConstellationLabels, so labels
  // must be placed first.
  if ((state != 4 && state != 5) || !ChartDeviceContext) return state;

  desktop::Surface& s = *ChartDeviceContext;
  const bool zstars = viaZStars();
  // A split figure (its stars on both edges of a chart that runs round the sky) draws a line
  // longer than half the chart as two pieces running off the two edges.
  const bool wrap = CurrentChart.chartKind != 7 && c.labelPoint[1] != NoValueMark;
  const int32_t chartWidth = ChartLayout.right - ChartLayout.left;
  const int32_t centre = ChartLayout.centreX;
  const int32_t entries = figureEntries(c);
  bool previousOn = false;
  int32_t px = 0, py = 0;
  for (int32_t k = 0; k < entries; ++k) {
    const uint32_t entry = c.figure[k];
    int32_t x = 0, y = 0;
    const bool on = figureStarOnChart(entry, zstars, x, y);
    if (on) {
      c.flags = c.flags | constellation_flags::FigureDrawn;
      // A new stroke or an off-chart predecessor starts a fresh line, so stars off the chart break
      // the figure.
      if ((entry & FigureNewStroke) || !previousOn) {
        s.moveTo(x, y);
      } else if (wrap && std::abs(x - px) > centre) {
        const int32_t shift = x > centre ? chartWidth : -chartWidth;
        s.lineTo(x - shift, y);
        s.moveTo(px + shift, py);
        s.lineTo(x, y);
      } else {
        s.lineTo(x, y);
      }
      px = x;
      py = y;
    }
    previousOn = on;
  }
  return state;
}

}  // namespace noctar
