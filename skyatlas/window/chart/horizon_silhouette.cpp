#include "skyatlas/window/chart/horizon_silhouette.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

// The gnomonic projection of kind 7 without rejection; on the horizon chart its arguments are
// an azimuth in hours and an altitude in degrees.
constexpr uint16_t GnomonicUnrejected = static_cast<uint16_t>(-7);

double tableAltitude(int32_t azimuth) {
  int32_t i = azimuth % HorizonPoints;
  if (i < 0) i += HorizonPoints;
  return HorizonTable[static_cast<size_t>(i)];
}

bool tablePresent() {
  return std::any_of(HorizonTable.begin(), HorizonTable.end(), [](double h) { return h != 0.0; });
}

desktop::Brush groundBrush() {
  const uint16_t style = CurrentDisplayOptions.starStyle;
  return desktop::stockBrush(style == 4 || style == 5 ? desktop::Stock::LightGreyBrush
                                                      : desktop::Stock::DarkGreyBrush);
}

// Puts the chart kind back to 8 however the drawing of the gnomonic horizon chart ends, and the
// legend's reservation: the legend is drawn over the chart later, and where it stands must not
// move the ground.
struct KindRestorer {
  bool active = false;
  uint16_t legend = LegendReserved;
  ~KindRestorer() {
    if (active) CurrentChart.chartKind = ChartGnomonicHorizon;
    LegendReserved = legend;
  }
};

void fillGround(desktop::Surface& dc) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  int32_t x = 0, y = 0;
  if (!ProjectSkyPoint(x, y, c.gnomonicRa, 0.0)) {
    if (c.gnomonicDec >= 0) return;  // the horizon lies below the chart, or all round it
    // The horizon lies above the chart: the whole chart is ground.
    dc.fillRect({L.left, L.top, L.right, L.bottom}, groundBrush());
    return;
  }
  // Turned upside down, the ground lies above the horizon's row.
  if (c.displayFlags & chart_flags::MirrorVertical)
    dc.fillRect({L.left, L.top, L.right, y + 1}, groundBrush());
  else
    dc.fillRect({L.left, y, L.right, L.bottom}, groundBrush());
}

int32_t halfWidthBySize(double s) {
  if (s < 0.5) return 80;
  if (s < 1) return 60;
  if (s < 2) return 40;
  if (s < 4) return 20;
  return 10;
}

void gnomonicOutline(desktop::Surface& dc) {
  const ChartLayoutRecord& L = ChartLayout;
  const int32_t a0 = TruncateToInt32(CurrentChart.gnomonicRa * 15.0 + 0.5);
  const int32_t W = halfWidthBySize(CurrentChart.gnomonicField);
  for (const int32_t first : {a0 - W + 1, a0}) {
    const int32_t last = first + W;
    std::vector<SkyPoint> outline;
    outline.reserve(static_cast<size_t>(2 * (W + 1)));
    for (int32_t a = first; a <= last; ++a) outline.push_back({a / 15.0, 0.0});
    for (int32_t a = last; a >= first; --a) {
      const int32_t wrapped = a < 0 ? a + 360 : a;
      outline.push_back({wrapped / 15.0, tableAltitude(wrapped)});
    }
    // Only the part in front of the observer has a place on the chart: the horizon of a chart
    // looking at the zenith lies all round it, infinitely far out.
    std::vector<desktop::Point> pts = ProjectGnomonicOutline(outline);
    if (pts.size() < 3) continue;
    for (desktop::Point& p : pts) p.x = L.right - p.x;
    dc.polygon(pts);
  }
}

void visibleSkyQuarter(desktop::Surface& dc, int32_t q) {
  const ChartLayoutRecord& L = ChartLayout;
  const double R = L.radius;
  std::vector<desktop::Point> pts;
  pts.reserve(182);
  for (int32_t a = q; a <= q + 90; ++a)
    pts.push_back({L.roundCentreX + RoundToLong(CosDeg(a - 90.0) * R),
                   L.centreY - RoundToLong(SinDeg(a - 90.0) * R)});
  for (int32_t a = q + 90; a >= q; --a) {
    const double rho = (90.0 - tableAltitude(a)) * R / 90.0;
    pts.push_back({L.roundCentreX + RoundToLong(CosDeg(a - 90.0) * rho),
                   L.centreY - RoundToLong(SinDeg(a - 90.0) * rho)});
  }
  dc.polygon(pts);
}

void directionQuarter(desktop::Surface& dc, int32_t q) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  const double X = c.xScale;
  const auto d = [&](int32_t a) {
    double v = a - c.poleDec;
    if (v > 180.0) v -= 360.0;
    if (v < -180.0) v += 360.0;
    return v;
  };
  std::vector<desktop::Point> pts;
  pts.reserve(182);
  for (int32_t a = q; a <= q + 90; ++a)
    pts.push_back({L.centreX + RoundToLong(X * d(a)), L.bottom + 1});
  for (int32_t a = q + 90; a >= q; --a) {
    const double h = tableAltitude(a);
    pts.push_back(
        {L.centreX + RoundToLong(CosDeg(h) * X * d(a)), L.bottom + 1 - RoundHalfUpToLong(X * h)});
  }
  dc.polygon(pts);
}

}  // namespace

void DrawHorizonSilhouette() {
  ChartSettings& c = CurrentChart;
  const int32_t kind = c.chartKind;
  if (kind != ChartVisibleSky && kind != ChartDirection && kind != ChartGnomonicHorizon) return;
  if (!ChartDeviceContext) return;
  desktop::Surface& dc = *ChartDeviceContext;

  KindRestorer restore;
  LegendReserved = 0;
  if (kind == ChartGnomonicHorizon) {
    restore.active = true;
    c.chartKind = GnomonicUnrejected;
    if (c.displayFlags & chart_flags::FillGround) fillGround(dc);
  }

  if (!tablePresent() || !(c.displayFlags & chart_flags::HorizonSilhouette)) return;
  if (kind == ChartGnomonicHorizon && !(c.gnomonicField < 5)) return;

  const desktop::Pen oldPen = dc.selectPen(desktop::stockPen(desktop::Stock::NullPen));
  const desktop::Brush oldBrush = dc.selectBrush(groundBrush());
  if (kind == ChartGnomonicHorizon) {
    gnomonicOutline(dc);
  } else if (kind == ChartVisibleSky) {
    for (const int32_t q : {0, 90, 180, 270}) visibleSkyQuarter(dc, q);
  } else {
    // The two quarters that face the view, by its quarter-turn index.
    static constexpr int32_t Facing[4][2] = {{0, 270}, {0, 90}, {90, 180}, {180, 270}};
    const int32_t turn = c.polarNorth;
    if (turn >= 0 && turn < 4)
      for (const int32_t q : Facing[turn]) directionQuarter(dc, q);
  }
  dc.selectPen(oldPen);
  dc.selectBrush(oldBrush);
}

}  // namespace noctar
