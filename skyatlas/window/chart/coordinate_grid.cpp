/*
 * Draws the coordinate grid of the current sky chart on the shared chart surface, picking a
 * routine by the magnitude of CurrentChart.chartKind. DrawCoordinateGrid fills a GridContext with
 * pens, fonts and steps, sends it to the rectangular, polar, horizon, gnomonic or gnomonic-horizon
 * routine, then puts the surface state back. Each routine turns sky coordinates into GridPoints
 * through project and joins them with pen moves and lines. Where a segment crosses the chart
 * border, FindChartEdgePoint bisects to the border pixel. Several routines store the negative kind
 * in chartKind while they draw, MeridianEndDeclination reads only its magnitude, and the caller
 * stores the positive value again at the end.
 */
#include "skyatlas/window/chart/coordinate_grid.h"

#include <algorithm>
#include <cmath>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

// A grid point with its pixel and whether it is on the chart.
struct GridPoint {
  // Sky coordinates as passed to the projection, kept so an edge search can bisect between two
  // points.
  double h = 0, d = 0;
  int32_t x = 0, y = 0;
  bool visible = false;
};

// x and y are whatever ProjectSkyPoint wrote; visible is its nonzero result.
GridPoint project(double h, double d) {
  GridPoint p;
  p.h = h;
  p.d = d;
  p.visible = ProjectSkyPoint(p.x, p.y, h, d) != 0;
  return p;
}

// Callers rely on DrawCoordinateGrid having checked that ChartDeviceContext is set and not null.
desktop::Surface& dc() {
  return *ChartDeviceContext;
}

// On the gnomonic charts: the line of the sky from p to q, as much of it as lies in front of the
// observer. Unless it starts afresh, the pen's style runs on from the line before when this one
// starts where that one ended.
void gnomonicLine(const GridPoint& p, const GridPoint& q, bool fresh = false) {
  desktop::Point a, b;
  // Nothing is drawn when ProjectGnomonicLine reports no part of the segment in front.
  if (!ProjectGnomonicLine({p.h, p.d}, {q.h, q.d}, a, b)) return;
  if (fresh || dc().currentPosition() != a) dc().moveTo(a.x, a.y);
  dc().lineTo(b.x, b.y);
}

int32_t chartKindMagnitude() {
  // Reading through int16_t makes a kind stored as the uint16_t of a negative number come back
  // negative, so the magnitude is the same either way: stored 65529 reads as -7 and gives 7.
  const int32_t k = static_cast<int16_t>(CurrentChart.chartKind);
  return k < 0 ? -k : k;
}

// What one grid drawing works with.
struct GridContext {
  desktop::Pen linePen, zeroPen;
  desktop::Font labelFont, turnedFont;
  // Both are overwritten by DrawCoordinateGrid; decStep is in degrees, meridianStep in hours.
  double decStep = 15, meridianStep = 1;
  uint16_t labels = 0;
};

// Used when the options ask for it, or when the finer steps would crowd the chart.
void useCoarseSteps(GridContext& g) {
  g.decStep = 10.0;
  g.meridianStep = 1.0;
}

// Interval between the points of a gnomonic parallel.
double parallelInterval(double meridianStep) {
  double p = meridianStep;
  // Smoothness 2 halves the interval and 3 quarters it; the floor of 0.25 caps the point count, so
  // meridianStep 0.2 with smoothness 3 gives 0.25, not 0.05.
  if (CurrentDisplayOptions.gnomonicSmoothness == 2) p /= 2.0;
  if (CurrentDisplayOptions.gnomonicSmoothness == 3) p /= 4.0;
  return std::max(p, 0.25);
}

// Declinations 0, step, ... below 90, then -step, ... above -90.
template <class F>
void forEachParallel(double step, F f) {
  // 0 is visited only once, and ±90 never: step 30 gives 0, 30, 60, -30, -60.
  for (double d = 0; d < 90.0; d += step) f(d);
  for (double d = -step; d > -90.0; d -= step) f(d);
}

void drawRectangular(GridContext& g) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  // More than 40 meridians across the RA span switches to coarse steps: a 12 h span at 0.25 h
  // gives 48.
  if (WrapHours(c.raLeft - c.raRight) / g.meridianStep > 40.0) useCoarseSteps(g);
  // Example with step 1: raRight 5.3 truncates to 5, which is short of raRight, so the first
  // meridian is 6.
  double h = TruncateToWhole(c.raRight / g.meridianStep) * g.meridianStep;
  if (h < c.raRight) h += g.meridianStep;
  // Without reversal the bound is raLeft + 24, so a span through 0 h still runs; h over 24 is
  // folded for projection but passed unfolded to the label, where GridLabelText wraps it.
  const double bound = c.raLeft + (c.raReversed ? 0.0 : 24.0);
  const double middleDec = (c.decTop + c.decBottom) / 2.0;
  if (g.labels) dc().selectFont(g.turnedFont);
  for (; h < bound; h += g.meridianStep) {
    // Only x matters here, since each meridian spans the full layout height; the walk ends at the
    // first meridian off the chart.
    const GridPoint p = project(h >= 24.0 ? h - 24.0 : h, middleDec);
    if (!p.visible) break;
    // Both values mark the zero meridian because h can run past 24.
    const bool zero = NearlyEqual(h, 0) || NearlyEqual(h, 24);
    if (zero) dc().selectPen(g.zeroPen);
    dc().moveTo(p.x, L.top);
    dc().lineTo(p.x, L.bottom);
    if (zero) dc().selectPen(g.linePen);
    if (g.labels) DrawGridLabel(p.x, L.bottom - 1, h, 1, AnchorTurned);
  }
  double d = TruncateToWhole(c.decBottom / g.decStep) * g.decStep;
  if (d < c.decBottom) d += g.decStep;
  if (g.labels) dc().selectFont(g.labelFont);
  for (; d < c.decTop; d += g.decStep) {
    const GridPoint p = project(c.raLeft, d);
    if (!p.visible) break;
    // Parallels at ±90 are skipped, though a step that fails to reach the top still ends the loop.
    if (NearlyEqual(std::fabs(d), 90)) continue;
    const bool zero = NearlyEqual(d, 0);
    if (zero) dc().selectPen(g.zeroPen);
    dc().moveTo(L.left, p.y);
    dc().lineTo(L.right, p.y);
    if (zero) dc().selectPen(g.linePen);
    if (g.labels) DrawGridLabel(L.left + 1, p.y, d, 0, AnchorBottomLeft);
  }
}

void drawPolar(GridContext& g) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  // A meridian step under 0.24 h draws nothing on this chart.
  if (g.meridianStep < 0.24) return;
  const bool north = c.polarNorth != 0;
  // On a north chart declination rises from the edge toward the pole, on a south chart it falls.
  const double step = north ? g.decStep : -g.decStep;
  double d = TruncateToWhole(c.edgeDec / g.decStep) * g.decStep;
  // Starts at the first step multiple on the pole side of edgeDec.
  if (north ? d < c.edgeDec : d > c.edgeDec) d += step;
  for (; north ? d < c.poleDec : d > c.poleDec; d += step) {
    if (NearlyEqual(std::fabs(d), 90)) continue;
    const GridPoint p = project(0, d);
    if (!p.visible) continue;
    // The circle's radius is the x offset of the 0 h point from the round centre.
    const int32_t r = p.x - L.roundCentreX;
    const bool zero = NearlyEqual(d, 0);
    if (zero) dc().selectPen(g.zeroPen);
    DrawCircle(L.roundCentreX, L.centreY, r);
    if (zero) dc().selectPen(g.linePen);
    if (g.labels) DrawGridLabel(L.roundCentreX, L.centreY + r, d, 0, AnchorBottomCentre);
  }
  for (double h = 0; h < 24.0; h += g.meridianStep) {
    const GridPoint outer = project(h, c.edgeDec);
    // Lesser meridians end farther from the pole, by their class from MeridianEndDeclination.
    const GridPoint inner = project(h, MeridianEndDeclination(h, g.meridianStep));
    if (!outer.visible && !inner.visible) continue;
    const bool zero = h == 0;
    if (zero) dc().selectPen(g.zeroPen);
    dc().moveTo(outer.x, outer.y);
    dc().lineTo(inner.x, inner.y);
    if (zero) dc().selectPen(g.linePen);
    if (g.labels && outer.visible) DrawGridLabel(outer.x - 2, outer.y, h, 1, AnchorMiddleRight);
  }
}

// Joins the previous point to the new one on the visible-sky and direction charts; an edge point
// made on the way is written to e.
bool joinSegment(const GridPoint& p, const GridPoint& q, bool edgePoints, int32_t& ex,
                 int32_t& ey) {
  // Both ends on the chart: the line simply runs on from the current position.
  if (p.visible && q.visible) {
    dc().lineTo(q.x, q.y);
    return false;
  }
  if (!p.visible && !q.visible) return false;
  // Without edge points, a segment entering the chart restarts the pen at q and one leaving it is
  // dropped.
  if (!edgePoints) {
    if (q.visible) dc().moveTo(q.x, q.y);
    return false;
  }
  // The result is true only when a border pixel was found and a line drawn to or from it.
  FindChartEdgePoint(p.h, p.d, q.h, q.d, ex, ey);
  if (ex == NoValueMark) return false;
  if (p.visible) {
    dc().lineTo(ex, ey);
  } else {
    dc().moveTo(ex, ey);
    dc().lineTo(q.x, q.y);
  }
  return true;
}

void drawHorizonGrid(GridContext& g, int32_t kind) {
  const ChartLayoutRecord& L = ChartLayout;
  // Kind 5 reads gridOptions[0], kind 6 gridOptions[1]; a zero option or a step under 0.24 h draws
  // nothing.
  const uint16_t option = CurrentDisplayOptions.gridOptions[kind == 5 ? 0 : 1];
  if (!option || g.meridianStep < 0.24) return;
  const bool edgePoints = CurrentDisplayOptions.gridOptions[2] != 0;
  // Labels go to the candidate point horizontally nearest this x.
  const int32_t refX = kind == 5 ? L.roundCentreX : (L.left + L.right) / 2;
  // The negative kind stays stored until DrawCoordinateGrid restores the positive one.
  CurrentChart.chartKind = static_cast<uint16_t>(-kind);

  forEachParallel(g.decStep, [&](double d) {
    const bool zero = d == 0;
    if (zero) dc().selectPen(g.zeroPen);
    const GridPoint first = project(0, d);
    if (first.visible) dc().moveTo(first.x, first.y);
    GridPoint prev = first;
    bool haveLabel = false;
    // 30001 sits above any expected distance, so the first candidate always wins.
    int32_t lx = 0, ly = 0, bestDx = 30001;
    const auto candidate = [&](int32_t x, int32_t y) {
      const int32_t dx = std::abs(x - refX);
      if (dx < bestDx) {
        bestDx = dx;
        lx = x;
        ly = y;
        haveLabel = true;
      }
    };
    // 47 steps of 0.5 h plus the closing segment back to 0 h make 48 segments round the circle.
    for (int32_t k = 1; k <= 47; ++k) {
      const GridPoint q = project(0.5 * k, d);
      int32_t ex = 0, ey = 0;
      if (joinSegment(prev, q, edgePoints, ex, ey)) candidate(ex, ey);
      if (q.visible) candidate(q.x, q.y);
      prev = q;
    }
    int32_t ex = 0, ey = 0;
    joinSegment(prev, first, edgePoints, ex, ey);
    if (zero) dc().selectPen(g.linePen);
    if (g.labels && haveLabel) DrawGridLabel(lx, ly, d, 0, AnchorBottomCentre);
  });

  // For a northern observer limit is negative, so the walk starts at -limit above and steps down
  // by 7.5; a class 1 meridian runs 90, 82.5, ... to -90.
  const double step = ObserverPlace.latitude >= 0 ? -7.5 : 7.5;
  for (double h = 0; h < 24.0; h += g.meridianStep) {
    const double limit = MeridianEndDeclination(h, g.meridianStep);
    const bool zero = h == 0;
    if (zero) dc().selectPen(g.zeroPen);
    GridPoint prev = project(h, -limit);
    if (prev.visible) dc().moveTo(prev.x, prev.y);
    bool haveLabel = prev.visible;
    int32_t lx = prev.x, ly = prev.y;
    for (int32_t k = 1; k < 1000; ++k) {
      double d = -limit + k * step;
      // The 1e-9 tolerance keeps float drift from skipping the end, which is clamped exactly to
      // limit; k below 1000 caps the walk.
      const bool last = step < 0 ? d <= limit + 1e-9 : d >= limit - 1e-9;
      if (last) d = limit;
      const GridPoint q = project(h, d);
      int32_t ex = 0, ey = 0;
      if (joinSegment(prev, q, edgePoints, ex, ey)) {
        haveLabel = true;
        lx = ex;
        ly = ey;
      }
      if (q.visible) {
        // The label ends up at the last visible or border point of the walk.
        haveLabel = true;
        lx = q.x;
        ly = q.y;
      }
      prev = q;
      if (last) break;
    }
    if (zero) dc().selectPen(g.linePen);
    if (g.labels && haveLabel) DrawGridLabel(lx, ly, h, 1, AnchorMiddleRight);
  }
}

void drawGnomonic(GridContext& g) {
  const ChartSettings& c = CurrentChart;
  // A product of gnomonicField and decStep below 1 switches to coarse steps.
  if (c.gnomonicField * g.decStep < 1.0) useCoarseSteps(g);
  CurrentChart.chartKind = static_cast<uint16_t>(-7);
  // The centre is rounded to the nearest grid meridian and parallel, so the walks below stay on
  // the grid.
  const double centreH = RoundToLong(c.gnomonicRa / g.meridianStep) * g.meridianStep;
  const double centreD = RoundToLong(c.gnomonicDec / g.decStep) * g.decStep;
  const bool northVisible = project(centreH, 90.0).visible;
  // The south pole is tried only when the north pole is not visible.
  const bool southVisible = !northVisible && project(centreH, -90.0).visible;

  if (!northVisible && !southVisible) {
    // With no pole in view, up to 7 h of meridians are drawn each way from the centre, stopping at
    // the first with no visible point; step 0.5 gives 14 each way.
    const int32_t n = TruncateToInt32(7.0 / g.meridianStep);
    double h = centreH;
    for (int32_t i = 0; i < n; ++i, h += g.meridianStep)
      if (!DrawGnomonicMeridian(g.linePen, g.zeroPen, h, centreD, g.decStep, g.meridianStep,
                                g.labels))
        break;
    h = centreH - g.meridianStep;
    for (int32_t i = 0; i < n; ++i, h -= g.meridianStep)
      if (!DrawGnomonicMeridian(g.linePen, g.zeroPen, h, centreD, g.decStep, g.meridianStep,
                                g.labels))
        break;
  } else {
    // With a pole in view the meridians radiate from it over all 24 h, at least 1 h apart.
    if (g.meridianStep < 1.0) g.meridianStep = 1.0;
    for (double h = 0; h < 24.0; h += g.meridianStep) {
      double limit = MeridianEndDeclination(h, g.meridianStep);
      if (southVisible) limit = -limit;
      const GridPoint p = project(h, limit);
      if (!p.visible) continue;
      const bool zero = h == 0;
      if (zero) dc().selectPen(g.zeroPen);
      int32_t ex = 0, ey = 0;
      // The target at -0.9 times limit lies across the equator, so the edge search finds where
      // this meridian leaves the chart; p is visible, so a pixel is returned.
      FindChartEdgePoint(h, limit, h, -0.9 * limit, ex, ey);
      dc().moveTo(p.x, p.y);
      dc().lineTo(ex, ey);
      if (zero) dc().selectPen(g.linePen);
      if (g.labels) DrawGridLabel(ex, ey, h, 1, AnchorBottomCentre);
    }
  }

  const uint16_t poleVisible = northVisible || southVisible;
  // Each run draws parallels in one direction until DrawGnomonicParallel returns 0.
  const auto run = [&](double from, double step) {
    for (double d = from;; d += step)
      if (!DrawGnomonicParallel(g.linePen, g.zeroPen, centreH, d, g.meridianStep, g.labels,
                                poleVisible))
        break;
  };
  // A centre at a pole walks only away from it; otherwise one run goes north from the centre and
  // one south from a step below.
  if (NearlyEqual(centreD, -90)) {
    run(centreD + g.decStep, g.decStep);
  } else if (NearlyEqual(centreD, 90)) {
    run(centreD - g.decStep, -g.decStep);
  } else {
    run(centreD, g.decStep);
    run(centreD - g.decStep, -g.decStep);
  }
}

void drawGnomonicHorizon(GridContext& g) {
  const ChartLayoutRecord& L = ChartLayout;
  if (CurrentChart.gnomonicField * g.decStep < 1.0) useCoarseSteps(g);
  CurrentChart.chartKind = static_cast<uint16_t>(-8);
  // Label spots are chosen by distance from the chart centre.
  const auto distance = [&](const GridPoint& p) {
    return std::hypot(double(p.x - L.centreX), double(p.y - L.centreY));
  };
  const auto join = [](const GridPoint& p, const GridPoint& q) {
    // Each segment restarts the pen and is drawn only when an end is visible.
    if (p.visible || q.visible) gnomonicLine(p, q, true);
  };

  // Only the first meridian, 0 h, gets the zero pen; the line pen is selected after each one.
  dc().selectPen(g.zeroPen);
  double best = 1e10, labelMeridian = 0;
  bool meridianFound = false;
  for (double h = 0; h < 24.0; h += g.meridianStep) {
    const double limit = MeridianEndDeclination(h, g.meridianStep);
    GridPoint prev;
    for (int32_t k = 0; k < 10000; ++k) {
      double d = -limit + k * g.decStep;
      const bool last = d >= limit - 1e-9;
      if (last) d = limit;
      const GridPoint q = project(h, d);
      // The first point of a meridian has no predecessor, so nothing is joined at k 0.
      if (k > 0) join(prev, q);
      if (g.labels && q.visible && distance(q) < best) {
        best = distance(q);
        labelMeridian = h;
        meridianFound = true;
      }
      prev = q;
      if (last) break;
    }
    dc().selectPen(g.linePen);
  }
  if (g.labels && meridianFound) {
    // Declination labels go along the meridian whose visible point came closest to the centre.
    forEachParallel(g.decStep, [&](double d) {
      const GridPoint p = project(labelMeridian, d);
      if (p.visible) DrawGridLabel(p.x, p.y, d, 0, AnchorBottomCentre);
    });
  }

  const double p = parallelInterval(g.meridianStep);
  // n intervals cover 24 h, the last clamped to 24 so the ring closes: interval 0.25 gives 96.
  const int32_t n = RoundToLong(24.0 / p);
  best = 1e10;
  double labelParallel = 0, fullParallel = 0;
  bool parallelFound = false, fullFound = false;
  forEachParallel(g.decStep, [&](double d) {
    const bool zero = d == 0;
    if (zero) dc().selectPen(g.zeroPen);
    GridPoint prev = project(0, d);
    bool all = prev.visible;
    const auto measure = [&](const GridPoint& q) {
      if (g.labels && q.visible && distance(q) < best) {
        best = distance(q);
        labelParallel = d;
        parallelFound = true;
      }
    };
    measure(prev);
    for (int32_t k = 1; k <= n; ++k) {
      const GridPoint q = project(std::min(k * p, 24.0), d);
      join(prev, q);
      all = all && q.visible;
      measure(q);
      prev = q;
    }
    if (zero) dc().selectPen(g.linePen);
    // The first parallel wholly visible, in the order 0, north, south, is preferred for the hour
    // labels over the one nearest the centre.
    if (all && !fullFound) {
      fullFound = true;
      fullParallel = d;
    }
  });
  if (g.labels && (fullFound || parallelFound)) {
    const double at = fullFound ? fullParallel : labelParallel;
    for (double h = 0; h < 24.0; h += g.meridianStep) {
      const GridPoint q = project(h, at);
      if (q.visible) DrawGridLabel(q.x, q.y, h, 1, AnchorTopCentre);
    }
  }
}

}  // namespace

int32_t MeridianClass(double h, double meridianStep) {
  int32_t best = 4;
  for (int32_t k = 0; k < 24; ++k) {
    // Each whole hour within half a step of h is classed and the lowest class wins: h 6.2 with
    // step 0.5 is 0.2 from 6, so class 1.
    if (!(std::fabs(h - k) < meridianStep / 2.0)) continue;
    const int32_t c = k % 6 == 0 ? 1 : k % 3 == 0 ? 2 : 3;
    best = std::min(best, c);
  }
  return best;
}

double MeridianEndDeclination(double h, double meridianStep) {
  const int32_t c = MeridianClass(h, meridianStep);
  const ChartSettings& chart = CurrentChart;
  switch (chartKindMagnitude()) {
    // Class 1 reaches the pole and others stop short: pole 90 and edge 0 give 81, 72 and 60 for
    // classes 2, 3 and 4.
    case 4: {
      const double pole = chart.poleDec, edge = chart.edgeDec;
      switch (c) {
        case 1:
          return pole;
        case 2:
          return (9.0 * pole + edge) / 10.0;
        case 3:
          return (4.0 * pole + edge) / 5.0;
        default:
          return (2.0 * pole + edge) / 3.0;
      }
    }
    // Gives 90, 85, 80 or 75 by class, negated for an observer at or north of the equator.
    case 5:
    case 6: {
      const double v = 90.0 - 5.0 * (c - 1);
      return ObserverPlace.latitude >= 0 ? -v : v;
    }
    case 7:
    case 8:
      // Classes 1 to 4 stop 0, 2, 4 or 6 divided by gnomonicField short of 90.
      return 90.0 - 2.0 * (c - 1) / chart.gnomonicField;
    default:
      return meridianStep / 2.0;
  }
}

std::string GridLabelText(double value, uint16_t isFirstCoordinate) {
  // A nudge away from zero: a hair below a whole number prints as that number.
  double v = value + SignOf(value) * 0.000005;
  // Only meridian values wrap, since the rectangular walk can pass 24 h.
  if (isFirstCoordinate && v >= 24.0) v -= 24.0;
  const bool whole = NearlyEqual(v, TruncateToWhole(v));
  int32_t kind;
  if (isFirstCoordinate) {
    // Equatorial charts label meridians in hours; other systems show the same value as degrees.
    if (CurrentChart.coordinateSystem == CoordEquatorial)
      kind = whole ? ValueHoursWhole : ValueHoursTenths;
    else
      kind = whole ? ValueHoursAsDegrees : ValueHoursAsDegreesMinutes;
  } else {
    kind = whole ? ValueDegreesSigned : ValueDegreesMinutesSigned;
  }
  return FormatValue(kind, 0, v);
}

void DrawGridLabel(int32_t x, int32_t y, double value, uint16_t isFirstCoordinate, int32_t anchor) {
  DrawAnchoredText(anchor, x, y, GridLabelText(value, isFirstCoordinate));
}

uint16_t DrawGnomonicMeridian(const desktop::Pen& restorePen, const desktop::Pen& zeroPen, double h,
                              double startDec, double decStep, double meridianStep,
                              uint16_t withLabel) {
  const ChartLayoutRecord& L = ChartLayout;
  // Callers step h past 0 or 24, so it is wrapped before projecting and labelling.
  h = WrapHours(h);
  const GridPoint s = project(h, startDec);
  if (s.visible && withLabel) DrawGridLabel(s.x, s.y, h, 1, AnchorTopCentre);
  dc().moveTo(s.x, s.y);
  const bool zero = NearlyEqual(h, 0);
  if (zero) dc().selectPen(zeroPen);
  const double limit = MeridianEndDeclination(h, meridianStep);
  bool any = s.visible;
  // The northward half is drawn only when the start is north of the equator or on the chart.
  if (startDec > 0 || s.visible) {
    GridPoint prev = s;
    for (double d = startDec + decStep; d < startDec + 80.0; d += decStep) {
      const GridPoint q = project(h, std::min(d, limit));
      gnomonicLine(prev, q);
      prev = q;
      any = any || q.visible;
      // The walk stops on leaving the chart after a visible start, on reaching the clamped limit,
      // or above the top edge.
      if ((!q.visible && s.visible) || limit <= d || q.y < 0) break;
    }
  }
  // The southward half starts again from the same start pixel.
  dc().moveTo(s.x, s.y);
  if (startDec < 0 || s.visible) {
    GridPoint prev = s;
    for (double d = startDec - decStep; d > startDec - 80.0; d -= decStep) {
      const GridPoint q = project(h, std::max(d, -limit));
      gnomonicLine(prev, q);
      prev = q;
      any = any || q.visible;
      if ((!q.visible && s.visible) || -limit >= d || q.y > L.bottom) break;
    }
  }
  if (zero) dc().selectPen(restorePen);
  // Callers stop stepping outward when this returns 0.
  return any ? 1 : 0;
}

uint16_t DrawGnomonicParallel(const desktop::Pen& restorePen, const desktop::Pen& zeroPen,
                              double centreH, double dec, double meridianStep, uint16_t withLabel,
                              uint16_t poleVisible) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  // Poles and parallels 90 degrees or more from the chart's centre declination return 0 undrawn.
  if (std::fabs(dec) >= 90.0 || dec >= c.gnomonicDec + 90.0 || dec <= c.gnomonicDec - 90.0)
    return 0;
  const double p = parallelInterval(meridianStep);
  // n intervals each way cover 12 h on each side: interval 0.5 gives 24.
  const int32_t n = TruncateToInt32(12.0 / p);
  const GridPoint centre = project(centreH, dec);
  dc().moveTo(centre.x, centre.y);
  const bool zero = NearlyEqual(dec, 0);
  if (zero) dc().selectPen(zeroPen);
  bool labelDone = !withLabel;
  // The label goes at the centre point if visible, otherwise at the first visible point of either
  // half.
  if (withLabel && centre.visible) {
    DrawGridLabel(centre.x, centre.y, dec, 0, AnchorBottomCentre);
    labelDone = true;
  }
  const double absCentre = std::fabs(c.gnomonicDec);
  const bool bounded =
      !poleVisible || (absCentre > 70.0 ? std::fabs(dec) < 25.0 : std::fabs(dec) < 45.0);
  bool any = centre.visible;
  GridPoint prev = centre;
  const auto step = [&](double h) {
    const GridPoint q = project(h, dec);
    gnomonicLine(prev, q);
    prev = q;
    if (q.visible) {
      any = true;
      if (!labelDone) {
        DrawGridLabel(q.x, q.y, dec, 0, AnchorBottomCentre);
        labelDone = true;
      }
    }
    return !(bounded && (q.x < 0 || q.x > L.right));
  };
  // The eastward half steps up from the centre hour, the westward one down, both wrapped into 0 to
  // 24.
  double h = centreH + p;
  for (int32_t i = 0; i < n; ++i, h += p)
    if (!step(h >= 24.0 ? h - 24.0 : h)) break;
  dc().moveTo(centre.x, centre.y);
  prev = centre;
  h = centreH - p;
  for (int32_t i = 0; i < n; ++i, h -= p)
    if (!step(h < 0 ? h + 24.0 : h)) break;
  if (zero) dc().selectPen(restorePen);
  return any ? 1 : 0;
}

void FindChartEdgePoint(double h1, double d1, double h2, double d2, int32_t& x, int32_t& y) {
  GridPoint a = project(h1, d1), b = project(h2, d2);
  // Both outputs stay NoValueMark when neither end is visible.
  x = y = NoValueMark;
  if (!a.visible && !b.visible) return;
  bool haveMid = false;
  int32_t mx = 0, my = 0;
  // Ends by pixel coincidence; the cap only guards against a projection that never settles.
  for (int32_t pass = 0; pass < 64; ++pass) {
    if (a.x == b.x && a.y == b.y) {
      x = a.x;
      y = a.y;
      return;
    }
    double ha = a.h, hb = b.h;
    // Ends more than 12 h apart are shifted so the midpoint takes the short way: 23 and 1 become
    // -1 and 1, midpoint 0.
    if (std::fabs(ha - hb) > 12.0) {
      if (ha > 12.0) ha -= 24.0;
      if (hb > 12.0) hb -= 24.0;
    }
    double mh = (ha + hb) / 2.0;
    if (mh < 0) mh += 24.0;
    const GridPoint m = project(mh, (a.d + b.d) / 2.0);
    if (m.visible) {
      // A visible midpoint landing on the pixel of the one before means the search has converged.
      if (haveMid && m.x == mx && m.y == my) break;
      haveMid = true;
      mx = m.x;
      my = m.y;
      // Both ends visible: the next pass would return this same pixel.
      if (a.visible && b.visible) break;
    }
    if (a.visible && b.visible)
      b = m;
    else if (m.visible == a.visible)
      a = m;
    else
      b = m;
  }
  if (haveMid) {
    x = mx;
    y = my;
  } else {
    // Without a visible midpoint the visible end is used.
    const GridPoint& v = a.visible ? a : b;
    x = v.x;
    y = v.y;
  }
}

void DrawCoordinateGrid() {
  if (!ChartDeviceContext || ChartDeviceContext->isNull()) return;
  desktop::Surface& s = dc();
  const DisplayOptions& o = CurrentDisplayOptions;
  // LegendReserved is cleared while the grid draws and put back at the end.
  const uint16_t keptLegend = LegendReserved;
  LegendReserved = 0;
  s.setBackgroundMode(desktop::BackgroundMode::Transparent);
  // Star style 4 selects the black pens and the black label colour.
  const bool black = o.starStyle == 4;
  GridContext g;
  g.linePen = black ? DrawingObjects.gridDashDotDotBlack : DrawingObjects.gridDashDotDot;
  g.zeroPen = black ? DrawingObjects.gridDashedBlack : DrawingObjects.gridDashed;
  const desktop::Pen keptPen = s.selectPen(g.linePen);
  const desktop::Brush keptBrush = s.selectBrush(DrawingObjects.nullBrush);
  if (o.gridLabelOptions[1]) {
    useCoarseSteps(g);
  } else {
    // gridSpacing is in degrees; the meridian step is the same angle in hours, so 15 gives 1 h.
    g.decStep = o.gridSpacing;
    g.meridianStep = o.gridSpacing / 15.0;
  }
  g.labels = o.gridLabelOptions[0] ? 1 : 0;
  desktop::Font keptFont;
  if (g.labels) {
    s.setTextColour(black ? BlackLabelColour : FontSlotColours[10]);
    g.labelFont = DrawingObjects.chartFonts[10];
    keptFont = s.selectFont(g.labelFont);
    FontDescription turned = FontSlots[10].description;
    // The turned copy of slot 10's font is used for the rectangular chart's meridian labels.
    turned.escapement = 900;
    g.turnedFont = MakeFont(turned);
    // chartClipOn is set only when labels are drawn and cleared at the end.
    CurrentRunState.chartClipOn = 1;
  }

  // A step that is not a positive number would never end a loop.
  if (g.decStep > 0 && g.meridianStep > 0 && std::isfinite(g.decStep)) {
    switch (const int32_t kind = chartKindMagnitude()) {
      case 1:
      case 2:
      case 3:
        drawRectangular(g);
        break;
      case 4:
        drawPolar(g);
        break;
      case 5:
      case 6:
        drawHorizonGrid(g, kind);
        break;
      case 7:
        drawGnomonic(g);
        break;
      case 8:
        drawGnomonicHorizon(g);
        break;
      default:
        break;
    }
  }

  if (g.labels) s.selectFont(keptFont);
  // Routines that stored a negative kind get the positive one back here.
  CurrentChart.chartKind = static_cast<uint16_t>(chartKindMagnitude());
  CurrentRunState.chartClipOn = 0;
  s.selectPen(keptPen);
  s.selectBrush(keptBrush);
  s.setBackgroundMode(desktop::BackgroundMode::Opaque);
  LegendReserved = keptLegend;
}

}  // namespace noctar
