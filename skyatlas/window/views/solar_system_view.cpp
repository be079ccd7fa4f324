/*
 * Draws the solar-system view by moving the global time, recomputing each shown body's
 * heliocentric position and projecting it, then drawing the bodies, the legend, the equinox marker
 * and the scale bar. TraceOrbit saves CurrentTime and the body's record, chooses the elliptic or
 * the open trace by orbitKind, and puts both back afterwards. The traces move CurrentTime through
 * setTime and AdvanceTime and read positions back from BodyTable. Their step in days adapts so
 * that points stay a few pixels or a few degrees apart, and LimitOrbitStep caps it by distance
 * from the Sun.
 */
#include "skyatlas/window/views/solar_system_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/chart/bodies.h"
#include "skyatlas/window/chart/legend.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

namespace {

// Orbits below this eccentricity are stepped by a 10 degree longitude target, others by 5 degrees
// (see TraceOrbit).
constexpr double SmallEccentricity = 0.3;
// Near the chart the points of an elliptic orbit lie 7 to 15 pixels apart, those of an open
// orbit 5 to 10.
constexpr double NearPixelsSmall = 7, NearPixelsLarge = 15;
constexpr double OpenPixelsSmall = 5, OpenPixelsLarge = 10;

struct TimeStamp {
  int32_t day;
  double fraction;
};

// Only the day and the fraction are captured; TraceOrbit restores the whole time block at the end.
TimeStamp now() {
  return {CurrentTime.julianDay, CurrentTime.dayFraction};
}

void setTime(const TimeStamp& t) {
  CurrentTime.julianDay = t.day;
  CurrentTime.dayFraction = t.fraction;
}

// The body's heliocentric position at the current time.
void recompute(int32_t body) {
  // HelioDone is cleared first so that the call computes the position at the time just set rather
  // than leaving the one from the previous step.
  BodyTable[size_t(body)].flags &= ~body_flags::HelioDone;
  ComputeHeliocentricPosition(body);
}

struct ScreenPoint {
  int32_t x = 0, y = 0;
  bool onChart = false;
};

// The point is stored even when it lies off the chart, so that distances can be measured.
ScreenPoint project(int32_t body) {
  BodyRecord& b = BodyTable[size_t(body)];
  ScreenPoint p;
  p.onChart = ProjectBodySolarView(b, 0) != 0;
  p.x = b.screenX;
  p.y = b.screenY;
  return p;
}

double pixelDistance(const ScreenPoint& a, const ScreenPoint& b) {
  return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// Doubles the step when points are only too close, and halves it when they are only too far; a
// step of 1 or -1 is never halved, so it cannot reach 0. Integer division truncates: -3 halves to
// -1.
void adaptStep(int32_t& d, bool small, bool large) {
  if (small && !large)
    d *= 2;
  else if (large && !small && std::abs(d) > 1)
    d /= 2;
}

// With no device context, drawing goes to a static empty surface, so callers never need to test
// for null.
desktop::Surface& surface() {
  static desktop::Surface none;
  return ChartDeviceContext ? *ChartDeviceContext : none;
}

// One pass of an elliptic orbit from the start point; dir +1 runs with D, -1 against it.
// Returns true when the orbit closed on the start point.
bool ellipticPass(int32_t body, const TimeStamp& t0, double lambda0, const ScreenPoint& start,
                  int32_t d, int dir, double angleStep, int32_t& points) {
  desktop::Surface& s = surface();
  const ChartLayoutRecord& L = ChartLayout;
  BodyRecord& b = BodyTable[size_t(body)];
  setTime(t0);
  if (start.onChart) s.moveTo(start.x, start.y);
  ScreenPoint previous = start;
  double previousLambda = lambda0;
  bool wrapped = false, closed = false;
  const int32_t sign = d < 0 ? -1 : 1;
  // The first move is a single day in the trace's direction, whatever the size of d, so the first
  // point lies near the start.
  AdvanceTime(dir * sign, 0.0);
  for (int32_t n = 0; !closed && IsTimeInRange() && n < MaxOrbitPoints; ++n) {
    recompute(body);
    ++points;
    double lambda = b.helioLongitude;
    // A pass closes only after the longitude has first fallen behind lambda0 (the wrap through
    // 360) and then passed it again. With lambda0 = 100 going forward, 110 … 350 are neither, 5
    // sets wrapped, and 103 closes. The time is then reset to t0, so the last segment ends exactly
    // on the start point.
    const bool before = dir > 0 ? lambda < lambda0 : lambda > lambda0;
    const bool beyond = dir > 0 ? lambda > lambda0 : lambda < lambda0;
    if (before) wrapped = true;
    if (wrapped && beyond) {
      setTime(t0);
      recompute(body);
      lambda = b.helioLongitude;
      closed = true;
    }
    const ScreenPoint p = project(body);
    const double turned = dir > 0 ? WrapModulo(lambda - previousLambda + 360, 360)
                                  : WrapModulo(previousLambda - lambda + 360, 360);
    // The angle test is used by default. Within one chart size around the chart (x from -right to
    // 2*right), the pixel test takes its place, because only there is the spacing visible.
    bool small = turned<angleStep / 2, large = turned> angleStep;
    if (p.x >= -L.right && p.x <= 2 * L.right && p.y >= -L.bottom && p.y <= 2 * L.bottom) {
      const double pixels = pixelDistance(p, previous);
      small = pixels < NearPixelsSmall;
      large = pixels > NearPixelsLarge;
    }
    adaptStep(d, small, large);
    d = LimitOrbitStep(d, b.helioDistance);
    if (p.onChart) {
      if (previous.onChart)
        s.lineTo(p.x, p.y);
      else
        s.moveTo(p.x, p.y);
    }
    previous = p;
    previousLambda = lambda;
    // d keeps its own sign, so dir * d runs forward for dir = +1 and backward for dir = -1.
    AdvanceTime(dir * d, 0.0);
  }
  return closed;
}

void traceElliptic(int32_t body, int32_t d, double angleStep, int32_t& points) {
  BodyRecord& b = BodyTable[size_t(body)];
  // A retrograde orbit has decreasing heliocentric longitude, so the step is reversed to make the
  // trace move toward growing longitude.
  if (b.inclination > 90) d = -d;  // the trace runs so that the longitude grows
  // The start point lies strictly between 60 and 300 degrees of longitude, away from the wrap.
  TimeStamp t0 = now();
  double lambda = 0, previousLambda = 0;
  bool found = false;
  // The start must sit away from 0/360; otherwise the before/beyond comparisons in ellipticPass
  // would see a wrap at once. For example, from 330 degrees the search steps forward until the
  // longitude exceeds 60.
  for (int32_t round = 0; round < MaxStartSearchRounds && IsTimeInRange(); ++round) {
    t0 = now();
    recompute(body);
    ++points;
    lambda = b.helioLongitude;
    if (lambda > 60 && lambda < 300) {
      found = true;
      break;
    }
    // Round 0 has no previous longitude to compare with, so the step is left as given.
    if (round > 0) {
      const double turned = WrapModulo(lambda - previousLambda + 360, 360);
      adaptStep(d, turned<angleStep / 2, turned> angleStep);
    }
    d = LimitOrbitStep(d, b.helioDistance);
    previousLambda = lambda;
    AdvanceTime(d, 0.0);
  }
  // If no start is found within the rounds or the calendar, nothing is drawn.
  if (!found) return;
  const ScreenPoint start = project(body);
  if (ellipticPass(body, t0, lambda, start, d, 1, angleStep, points)) return;
  // Not closed before the calendar's end: the rest is traced backward from the start point.
  if (!IsTimeInRange()) ellipticPass(body, t0, lambda, start, d, -1, angleStep, points);
}

void traceOpen(int32_t body, int32_t d, int32_t& points) {
  desktop::Surface& s = surface();
  const BodyRecord& b = BodyTable[size_t(body)];
  const TimeStamp epoch{b.epochDay, b.epochFraction};
  // Two passes run from the epoch point, forward then backward. Each stops at its first off-chart
  // point or at the calendar's end. This path applies no LimitOrbitStep.
  for (int dir : {1, -1}) {
    setTime(epoch);
    recompute(body);
    ++points;
    ScreenPoint previous = project(body);
    if (!previous.onChart) return;  // the perihelion lies off the chart: no orbit at all
    s.moveTo(previous.x, previous.y);
    int32_t step = dir;
    // The first move is one day. After that, days carries the adapted signed step, which starts
    // from d.
    int32_t days = dir * d;
    for (int32_t n = 0; n < MaxOrbitPoints; ++n) {
      AdvanceTime(step, 0.0);
      if (!IsTimeInRange()) break;
      recompute(body);
      ++points;
      const ScreenPoint p = project(body);
      if (!p.onChart) break;
      s.lineTo(p.x, p.y);
      const double pixels = pixelDistance(p, previous);
      adaptStep(days, pixels<OpenPixelsSmall, pixels> OpenPixelsLarge);
      previous = p;
      step = days;
    }
  }
}

bool hasOrbitHere(int32_t body) {
  return body != BodySun && body != BodyMoon && body != BodyShadow &&
         (BodyTable[size_t(body)].flags & body_flags::Shown);
}

// The bodies are counted first so that the progress display knows its total before any tracing.
void traceOrbits() {
  const int32_t n = BodyTable.count;
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i) count += hasOrbitHere(i) ? 1 : 0;
  ProgressSteps progress(count);
  for (int32_t i = 0; i < n; ++i) {
    if (!hasOrbitHere(i)) continue;
    progress.visit();
    TraceOrbit(i);
  }
}

// The equinox marker at the right edge on the centre row, then the scale bar above it.
void drawMarkerAndScaleBar() {
  desktop::Surface& s = surface();
  const ChartLayoutRecord& L = ChartLayout;
  const ChartSettings& c = CurrentChart;
  const uint16_t style = CurrentDisplayOptions.starStyle;
  // Style 4 draws in black, as on a white background; every other style uses the grey pen and the
  // font slot's colour.
  const desktop::Pen keptPen =
      s.selectPen(style == 4 ? DrawingObjects.blackPen : DrawingObjects.solarViewGrey);
  const desktop::BackgroundMode keptMode =
      s.setBackgroundMode(desktop::BackgroundMode::Transparent);
  const uint32_t keptColour =
      s.setTextColour(style == 4 ? 0x000000 : FontSlotColours[size_t(FontSolarSystem - 1)]);
  const desktop::Font keptFont =
      s.selectFont(DrawingObjects.chartFonts[size_t(FontSolarSystem - 1)]);
  const int32_t scale = std::max(1, RoundHalfUpToLong(L.symbolScale));

  const desktop::Bitmap& gamma = DrawingObjects.gamma.bitmap;
  if (gamma.isNull()) {
  } else if (style >= 1 && style <= 3) {
    // The 16×16 marker is ORed with its left edge at right - 18 and its row 3 on the centre row.
    s.copyFrom(L.right - 18, L.centreY - 3, 16, 16, gamma, 0, 0, desktop::RasterOp::Or);
  } else if (style == 4 || style == 5) {
    // Each lit pixel of the marker as a square, the shaft ending at the right edge.
    for (int32_t r = 0; r < 16; ++r)
      for (int32_t col = 0; col < 16; ++col)
        if (gamma.pixel(col, r) & 0xFFFFFF)
          FillSquare(L.right - 16 * scale + col * scale, L.centreY - scale / 2 + (r - 3) * scale,
                     scale);
  }

  const double pixelsPerAu = c.pixelsPerAu;
  // Zero, negative, infinite or NaN scales skip the bar and its label; the marker is still drawn.
  if (pixelsPerAu > 0 && std::isfinite(pixelsPerAu)) {
    const double au = ScaleBarLength(L.width, pixelsPerAu);
    const int32_t length = RoundHalfUpToLong(pixelsPerAu * au);
    // With scale 1, the bar lies 5 pixels left of the right edge and 12 rows above the centre row.
    const int32_t x0 = L.right - 5 * scale, y0 = L.centreY - 3 * (3 * scale + 1);
    const int32_t x1 = x0 - length;
    s.line(x1, y0 - 4 * scale, x1, y0 + 5 * scale);
    s.line(x1, y0, x0, y0);
    s.line(x0, y0 - 4 * scale, x0, y0 + 5 * scale);
    DrawAnchoredText(AnchorBottomCentre, (x1 + x0) / 2, y0,
                     FormatText("%s UA", FormatValue(ValuePlainNumber, 0, au).c_str()));
  }

  // The surface settings are put back in the reverse order of their selection.
  s.selectFont(keptFont);
  s.setTextColour(keptColour);
  s.setBackgroundMode(keptMode);
  s.selectPen(keptPen);
}

}  // namespace

// The step is first held to ±10000. Every tier whose threshold exceeds the distance then clamps
// again, and because the limits fall, the nearest tier wins. For example, 400 days at 7 AU passes
// below 100, 50, 20 and 10 and ends at 100. The sign is kept, so -5000 at 30 AU gives -1000.
int32_t LimitOrbitStep(int32_t days, double distance) {
  ClampToLimit(days, 10000);
  const struct {
    double below;
    int32_t limit;
  } limits[] = {{100, 2500}, {50, 1000}, {20, 250}, {10, 100}, {5, 50}, {3, 20}};
  for (const auto& l : limits)
    if (distance < l.below) ClampToLimit(days, l.limit);
  return days;
}

double ScaleBarLength(int32_t width, double pixelsPerAu) {
  // width / 8 is an integer division. For example, 800 px at 0.8 px/AU gives 125 AU, which rounds
  // half up to tens as 130.
  const double l = (width / 8) / pixelsPerAu;
  if (l <= 2) return RoundHalfUpToLong(10 * l) * 0.1;
  if (l <= 20) return RoundHalfUpToLong(l);
  if (l <= 200) return RoundHalfUpToLong(l / 10) * 10.0;
  if (l <= 2000) return RoundHalfUpToLong(l / 100) * 100.0;
  return RoundHalfUpToLong(l / 1000) * 1000.0;
}

int32_t TraceOrbit(int32_t body) {
  if (!BodyTable.IsValidIndex(body)) return 0;
  BodyRecord& b = BodyTable[size_t(body)];
  // The mean elements are brought up to date before the copy, so the restored record keeps them.
  UpdateMeanElements(body, &b);
  const BodyRecord keptRecord = b;
  const TimeSettings keptTime = CurrentTime;
  int32_t points = 0;
  if (HasValidOrbit(body)) {
    const double angleStep = b.eccentricity < SmallEccentricity ? 10.0 : 5.0;
    const int32_t d = OrbitStepDays(body);
    // orbitKind 1 takes the elliptic trace; every other kind takes the open one.
    if (b.orbitKind == 1)
      traceElliptic(body, d, angleStep, points);
    else
      traceOpen(body, d, points);
  }
  CurrentTime = keptTime;
  b = keptRecord;
  // The record is restored whole, so it would still claim positions computed for the trace's last
  // time. Invalidating clears those bits.
  InvalidateBodyComputations(body);
  return points;
}

void DrawSolarSystemView() {
  desktop::Surface& s = surface();
  ChartSettings& c = CurrentChart;
  const DisplayOptions& o = CurrentDisplayOptions;
  const desktop::Pen keptPen =
      s.selectPen(o.starStyle == 4 ? DrawingObjects.blackPen : DrawingObjects.orbit);
  const desktop::Font keptFont =
      s.selectFont(DrawingObjects.chartFonts[size_t(FontBodyLabels - 1)]);

  LegendReserved = 0;
  CurrentTime.precessionOn = 0;
  SetUpChartScale();
  // Drawn is cleared on every body so that only what DrawBodies draws in this pass ends up marked.
  for (int32_t i = 0; i < BodyTable.count; ++i) BodyTable[size_t(i)].flags &= ~body_flags::Drawn;
  UpdateMeanElements(-1, nullptr);
  UpdateLocalSiderealTime();

  if (c.solarSwitch112) {
    traceOrbits();
    // Once the orbits are traced, the pen in place before the view was drawn is selected again.
    s.selectPen(keptPen);
  }
  const bool legend = (c.displayFlags & chart_flags::Legend) != 0;
  if (legend) DrawLegend(1);
  UpdateSkyState(ReasonTime);
  if (c.solarBodies) {
    // The object pass runs only when classification or projection has been flagged for
    // recomputation; the mouse cursor is shown while it runs.
    if (Recompute.classifyBodies || Recompute.projectBodies) {
      ShowMouseCursor();
      RunObjectPass();
      HideMouseCursor();
    }
    DrawBodies(0, 1, 0);
  }
  // During a running time lapse, the marker and bar are skipped unless the chart is erased between
  // frames.
  if (c.solarSwitch154 && (!CurrentRunState.timeLapseRunning || CurrentMiscSettings.erase))
    drawMarkerAndScaleBar();
  if (legend) DrawLegend(0);
  DrawObjectHighlight();

  s.selectFont(keptFont);
  s.selectPen(keptPen);
}

}  // namespace noctar
