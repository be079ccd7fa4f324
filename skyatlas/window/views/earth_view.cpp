#include "skyatlas/window/views/earth_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/spherical.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

int32_t EarthOutlineProjections = 0;

namespace {

double Atan2Deg(double y, double x) {
  if (x == 0 && y == 0) return 0;
  return std::atan2(y, x) * 180.0 / 3.14159265358979323846;
}

constexpr double LargestGlobe = 16300.1, SmallestGlobe = 24.9999;
constexpr int32_t BandPoints = 73;  // azimuths 0, 5, ... 360
constexpr int32_t RimPoints = 72;

// What the screen positions kept in the outline points were computed for.
struct OutlineCacheKey {
  int32_t mode = -1;  // -1 none yet, 0 flat map, 1 globe
  double radius = 0, latitude = 0, longitude = 0;
  int32_t width = 0, height = 0;
};
OutlineCacheKey OutlineCache;

desktop::Surface& surface() {
  static desktop::Surface none;
  return ChartDeviceContext ? *ChartDeviceContext : none;
}

bool cacheValid(bool globe) {
  const OutlineCacheKey& k = OutlineCache;
  const ChartLayoutRecord& L = ChartLayout;
  if (k.mode != (globe ? 1 : 0) || k.width != L.width || k.height != L.height) return false;
  if (!globe) return true;
  return k.radius == CurrentChart.globeRadius && k.latitude == ObserverPlace.latitude &&
         k.longitude == ObserverPlace.longitude;
}

// Projects an outline point and keeps its position; false when it lies on the far side.
bool projectOutlinePoint(EarthOutlinePoint& p, bool globe) {
  const ChartLayoutRecord& L = ChartLayout;
  const double lat = p.latitude / 100.0, lon = p.longitude / 100.0;
  int32_t x = 0, y = 0;
  if (globe) {
    const double sinPhi = SinDeg(lat), cosPhi = CosDeg(lat);
    p.sinLatitude = static_cast<float>(sinPhi);
    p.cosLatitude = static_cast<float>(cosPhi);
    const double dLon = lon - ObserverPlace.longitude;
    const double sinPhi0 = ObserverPlace.sinLatitude, cosPhi0 = ObserverPlace.cosLatitude;
    const double cosDLon = CosDeg(dLon);
    if (sinPhi * sinPhi0 + cosPhi * cosDLon * cosPhi0 < 0) {
      p.screenX = static_cast<int16_t>(NoValueMark);
      return false;
    }
    const double R = CurrentChart.globeRadius;
    x = L.roundCentreX + RoundToLong(R * cosPhi * SinDeg(dLon));
    y = L.halfBottom - RoundToLong(R * (sinPhi * cosPhi0 - cosPhi * cosDLon * sinPhi0));
  } else {
    ProjectEarthPoint(0, x, lat, lon, y);
  }
  p.screenX = static_cast<int16_t>(std::clamp(x, -32768, 32767));
  p.screenY = static_cast<int16_t>(std::clamp(y, -32768, 32767));
  return true;
}

// The pixel runs [x0, x1) of each row inside a polygon (even-odd, pixel centres inside), as the
// surface's polygon fill covers them.
using RowSpans = std::vector<std::vector<std::pair<int32_t, int32_t>>>;
void addPolygonRows(const std::vector<desktop::Point>& pts, RowSpans& rows) {
  if (pts.size() < 3) return;
  // The crossings of each edge with the rows' centre lines, edge by edge.
  const int32_t height = static_cast<int32_t>(rows.size());
  static std::vector<std::vector<double>> crossings;
  crossings.resize(size_t(height));
  int32_t top = height, bottom = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const desktop::Point a = pts[i], b = pts[(i + 1) % pts.size()];
    if (a.y == b.y) continue;
    const int32_t y0 = std::max(std::min(a.y, b.y), 0);
    const int32_t y1 = std::min(std::max(a.y, b.y) + 1, height);
    for (int32_t y = y0; y < y1; ++y) {
      const double sy = y + 0.5;
      if ((a.y <= sy) == (b.y <= sy)) continue;
      crossings[size_t(y)].push_back(a.x +
                                     (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  for (int32_t y = top; y < bottom; ++y) {
    std::vector<double>& xs = crossings[size_t(y)];
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      const int32_t x0 = static_cast<int32_t>(std::ceil(xs[k] - 0.5));
      const int32_t x1 = static_cast<int32_t>(std::ceil(xs[k + 1] - 0.5));
      if (x0 < x1) rows[size_t(y)].push_back({x0, x1});
    }
    xs.clear();
  }
}

// The day side in white and the four bands, each over the one before, so that the night
// deepens toward the antisolar point. Each pixel is written once: row by row, every run takes
// the colour of the last band that covers it (the bands cover much of the chart at every
// repaint, and drawing them over each other would write it up to five times).
void drawNightSide(bool globe) {
  desktop::Surface& s = surface();
  const ChartLayoutRecord& L = ChartLayout;
  double lat = 0, lon = 0;
  AntisolarPoint(lat, lon);
  const struct {
    double rho;
    desktop::Stock brush;
  } bands[] = {{90, desktop::Stock::LightGreyBrush},
               {84, desktop::Stock::GreyBrush},
               {78, desktop::Stock::DarkGreyBrush},
               {72, desktop::Stock::BlackBrush}};
  constexpr size_t BandCount = 4;
  const int32_t width = L.width, height = std::max(L.height, 0);
  std::vector<RowSpans> spans(BandCount, RowSpans(size_t(height)));
  desktop::Brush brushes[BandCount + 1];
  brushes[0] = desktop::stockBrush(desktop::Stock::WhiteBrush);
  for (size_t b = 0; b < BandCount; ++b) {
    brushes[b + 1] = desktop::stockBrush(bands[b].brush);
    for (const auto& polygon : NightBandPolygons(globe, bands[b].rho, lat, lon))
      addPolygonRows(polygon, spans[b]);
  }
  std::vector<int32_t> cuts;
  for (int32_t y = 0; y < height; ++y) {
    cuts.assign({0, width});
    for (const RowSpans& band : spans)
      for (const auto& run : band[size_t(y)]) {
        cuts.push_back(std::clamp(run.first, 0, width));
        cuts.push_back(std::clamp(run.second, 0, width));
      }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // The colour of each piece between two cuts; neighbours of one colour are filled together.
    int32_t runStart = 0;
    size_t runColour = 0;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const int32_t x = cuts[k];
      size_t colour = 0;
      for (size_t b = BandCount; b-- > 0 && colour == 0;) {
        // The runs of one polygon are disjoint; a band of two polygons covers their union.
        int inside = 0;
        for (const auto& run : spans[b][size_t(y)]) inside |= (run.first <= x && x < run.second);
        if (inside) colour = b + 1;
      }
      if (k == 0) {
        runColour = colour;
      } else if (colour != runColour) {
        s.fillRect({runStart, y, x, y + 1}, brushes[runColour]);
        runStart = x;
        runColour = colour;
      }
    }
    s.fillRect({runStart, y, width, y + 1}, brushes[runColour]);
  }
}

bool citiesShown(bool globe) {
  const ChartSettings& c = CurrentChart;
  if (c.cityMode == 2) return true;
  if (c.cityMode == 0 || !globe) return false;
  const double zoom = c.earthZoom, least = c.cityZoom;
  return zoom >= least;
}

void drawCities(bool globe, bool xorText, bool white) {
  desktop::Surface& s = surface();
  const desktop::BackgroundMode keptMode =
      s.setBackgroundMode(desktop::BackgroundMode::Transparent);
  const uint32_t keptColour =
      s.setTextColour(white ? 0x000000 : FontSlotColours[size_t(FontEarthMap - 1)]);
  const desktop::Font& font = DrawingObjects.chartFonts[size_t(FontEarthMap - 1)];
  const int32_t n = std::min(CityTable.count, CityTable.SlotCount());
  for (int32_t i = 0; i < n; ++i) {
    const CityRecord& city = CityTable[size_t(i)];
    int32_t x = 0, y = 0;
    if (!ProjectEarthPoint(globe ? 1 : 0, x, city.latitude, city.longitude, y)) continue;
    const int32_t h = DrawCross(x, y);
    const std::string name = ToUtf8(FieldText(city.name));
    if (xorText)
      DrawXorText(AnchorMiddleLeft, x + h + 1, y, name, font);
    else
      DrawAnchoredText(AnchorMiddleLeft, x + h + 1, y, name);
  }
  s.setTextColour(keptColour);
  s.setBackgroundMode(keptMode);
}

}  // namespace

void InvalidateEarthOutlineCache() {
  OutlineCache = OutlineCacheKey{};
}

void AntisolarPoint(double& latitude, double& longitude) {
  double ra = 0, dec = 0;
  if (BodyTable.IsValidIndex(BodySun)) BodyPositionOfDate(BodySun, ra, dec);
  latitude = -dec;
  longitude =
      WrapModulo(ObserverPlace.longitude - 15.0 * (CurrentTime.siderealTime - ra) - 180.0, 360.0);
  if (longitude > 180) longitude -= 360;
}

std::vector<std::vector<desktop::Point>> NightBandPolygons(bool globe, double rho,
                                                           double antisolarLatitude,
                                                           double antisolarLongitude) {
  const ChartLayoutRecord& L = ChartLayout;
  std::vector<desktop::Point> points(BandPoints);
  const double sinA = SinDeg(antisolarLatitude), cosA = CosDeg(antisolarLatitude);
  // A hair inside the circle, so that the band of 90 degrees around a point facing the viewer
  // lies on the near side of the rim rather than on both, and one through a pole misses it.
  const double inner = rho - 1e-6;
  const double sinRho = SinDeg(inner), cosRho = CosDeg(inner);
  // The band is the true circle around the antisolar point. A circle drawn in the plane of
  // longitude and latitude would run over a pole into the band's other side: on the globe it
  // turns the band inside out where it is closed along the rim, and on the map it leaves the
  // polar night of the solstices in daylight.
  for (int32_t k = 0; k < BandPoints; ++k) {
    const double az = 5.0 * k;  // counterclockwise from the east
    const double lat = AsinDeg(sinA * cosRho + cosA * sinRho * SinDeg(az));
    double lon =
        antisolarLongitude + Atan2Deg(CosDeg(az) * sinRho * cosA, cosRho - sinA * SinDeg(lat));
    if (lon > 180)
      lon -= 360;
    else if (lon < -180)
      lon += 360;
    int32_t x = 0, y = 0;
    ProjectEarthPoint(globe ? 1 : 0, x, lat, lon, y);
    points[size_t(k)] = {x, y};
  }
  std::vector<std::vector<desktop::Point>> polygons;
  const auto first72 = [&](const std::vector<desktop::Point>& p) {
    return std::vector<desktop::Point>(p.begin(), p.begin() + RimPoints);
  };
  if (globe) {
    const auto visible = [&](int32_t k) { return points[size_t(k)].x != NoValueMark; };
    int32_t shown = 0;
    for (int32_t k = 0; k < RimPoints; ++k) shown += visible(k) ? 1 : 0;
    if (shown == 0) return polygons;
    if (shown == RimPoints) {
      polygons.push_back(first72(points));
      return polygons;
    }
    // The visible points as one run, starting after a hidden one, closed along the rim.
    int32_t start = 0;
    while (!(visible(start) && !visible((start + RimPoints - 1) % RimPoints))) ++start;
    std::vector<desktop::Point> run;
    for (int32_t k = 0; k < RimPoints; ++k) {
      const int32_t i = (start + k) % RimPoints;
      if (visible(i)) run.push_back(points[size_t(i)]);
    }
    const double R = CurrentChart.globeRadius;
    const auto angleOf = [&](const desktop::Point& p) {
      double a = 0, unusedLat = 0, unusedR = 0;
      RectangularToSphericalDeg(p.x - L.roundCentreX, L.halfBottom - p.y, 0.0, a, unusedLat,
                                unusedR);
      return a;
    };
    const double a1 = angleOf(run.back()), a2 = angleOf(run.front());
    const double step = WrapModulo(a2 - a1, 360.0) / (RimPoints - 1);
    for (int32_t k = 0; k < RimPoints; ++k) {
      const double a = a1 + k * step;
      run.push_back(
          {L.roundCentreX + RoundToLong(R * CosDeg(a)), L.halfBottom - RoundToLong(R * SinDeg(a))});
    }
    polygons.push_back(std::move(run));
    return polygons;
  }
  // On the map a band around a pole runs across the whole map: it is closed along the map's
  // edge on the pole's side.
  const bool north = 90 - antisolarLatitude < inner, south = 90 + antisolarLatitude < inner;
  if (north || south) {
    std::vector<desktop::Point> ring = first72(points);
    size_t wrap = 0;
    int32_t jump = -1;
    for (size_t k = 0; k < ring.size(); ++k) {
      const int32_t d = std::abs(ring[(k + 1) % ring.size()].x - ring[k].x);
      if (d > jump) {
        jump = d;
        wrap = k;
      }
    }
    std::vector<desktop::Point> across;
    for (size_t k = 1; k <= ring.size(); ++k) across.push_back(ring[(wrap + k) % ring.size()]);
    if (across.back().x < across.front().x) std::reverse(across.begin(), across.end());
    const int32_t edge = north ? -1 : L.bottom + 1;
    std::vector<desktop::Point> polygon{{0, across.front().y}};
    polygon.insert(polygon.end(), across.begin(), across.end());
    polygon.push_back({L.right + 1, across.back().y});
    polygon.push_back({L.right + 1, edge});
    polygon.push_back({0, edge});
    polygons.push_back(std::move(polygon));
    return polygons;
  }
  std::vector<desktop::Point> a = first72(points);
  int32_t least = a.front().x, most = a.front().x;
  for (const desktop::Point& p : a) {
    least = std::min(least, p.x);
    most = std::max(most, p.x);
  }
  if (most - least >= 3 * L.width / 4) {
    std::vector<desktop::Point> b = a;
    for (desktop::Point& p : a)
      if (p.x > L.centreX) p.x = 0;
    for (desktop::Point& p : b)
      if (p.x < L.centreX) p.x = L.right + 1;
    polygons.push_back(std::move(a));
    polygons.push_back(std::move(b));
  } else {
    polygons.push_back(std::move(a));
  }
  return polygons;
}

void DrawEarthOutline(uint16_t globe, uint16_t markPlace) {
  desktop::Surface& s = surface();
  const ChartLayoutRecord& L = ChartLayout;
  const bool isGlobe = globe != 0;
  const bool cached = cacheValid(isGlobe);
  if (!cached) ++EarthOutlineProjections;
  const int32_t n = std::min(EarthOutline.count, EarthOutline.SlotCount());
  ProgressSteps progress(n);
  const int32_t third = L.width / 3;
  int32_t i = 0;
  while (i < n && EarthOutline[size_t(i)].latitude != OutlineEnd) {
    // One polyline: up to the next pen-up code.
    bool first = true, previousVisible = false;
    int32_t px = 0, py = 0, index = 0;
    int16_t firstLat = 0, firstLon = 0;
    for (; i < n; ++i) {
      EarthOutlinePoint& p = EarthOutline[size_t(i)];
      if (p.latitude == OutlinePenUp || p.latitude == OutlineEnd) break;
      progress.visit();
      const bool visible =
          cached ? p.screenX != static_cast<int16_t>(NoValueMark) : projectOutlinePoint(p, isGlobe);
      int32_t x = p.screenX, y = p.screenY;
      if (index == 1 && p.latitude == firstLat && p.longitude == firstLon) ++x;  // a dot
      if (first) {
        firstLat = p.latitude;
        firstLon = p.longitude;
        if (visible) s.moveTo(x, y);
        first = false;
      } else if (isGlobe) {
        if (visible) {
          if (previousVisible)
            s.lineTo(x, y);
          else
            s.moveTo(x, y);
        }
      } else {
        s.moveTo(px, py);
        if (std::abs(x - px) < third) {
          s.lineTo(x, y);
        } else {
          // The segment crosses the map's edge: drawn on both sides.
          const bool fromRight = px > L.right / 2;
          s.lineTo(fromRight ? x + L.width : x - L.width, y);
          s.moveTo(fromRight ? px - L.width : px + L.width, py);
          s.lineTo(x, y);
        }
      }
      previousVisible = visible;
      px = p.screenX;
      py = p.screenY;
      ++index;
    }
    if (i < n && EarthOutline[size_t(i)].latitude == OutlinePenUp) ++i;
  }

  const desktop::Pen keptPen = s.selectPen(
      CurrentDisplayOptions.starStyle == 4 ? DrawingObjects.blackPen : DrawingObjects.chartGrey);
  const double R = CurrentChart.globeRadius;
  if (isGlobe) DrawCircle(L.roundCentreX, L.centreY, RoundHalfUpToLong(R));
  if (markPlace) {
    const int32_t arm = L.width / 8;
    int32_t cx = L.roundCentreX, cy = L.centreY;
    if (!isGlobe) ProjectEarthPoint(0, cx, ObserverPlace.latitude, ObserverPlace.longitude, cy);
    s.line(cx, cy - arm, cx, cy + arm);
    s.line(cx - arm, cy, cx + arm, cy);
  }
  s.selectPen(keptPen);
  OutlineCache = {isGlobe ? 1 : 0,         R,       ObserverPlace.latitude,
                  ObserverPlace.longitude, L.width, L.height};
}

void DrawEarthView() {
  desktop::Surface& s = surface();
  ChartSettings& c = CurrentChart;
  const bool globe = !(c.displayFlags & chart_flags::EarthFlatMap);
  const bool shade = (c.displayFlags & chart_flags::EarthNightShade) != 0;
  const bool white = CurrentDisplayOptions.starStyle == 4;
  const desktop::Pen keptPen = s.selectPen(DrawingObjects.earthView);
  const desktop::Brush keptBrush = s.selectBrush(DrawingObjects.nullBrush);
  const desktop::Font keptFont = s.selectFont(DrawingObjects.chartFonts[size_t(FontEarthMap - 1)]);

  const int16_t base = c.globeBaseRadius;
  double radius = base * c.earthZoom;
  if (radius > 16300.2) radius = LargestGlobe;
  if (radius < 24.9998) radius = SmallestGlobe;
  c.globeRadius = radius;
  if (base != 0) c.earthZoom = radius / base;

  if (shade) drawNightSide(globe);

  desktop::Pen outlinePen = DrawingObjects.earthView;
  if (white)
    outlinePen = DrawingObjects.blackPen;
  else if (ChartLayout.colourCount != 0 && ChartLayout.colourCount <= 16)
    outlinePen = {desktop::PenStyle::Solid, 0, 0xC00000};
  s.selectPen(outlinePen);
  s.selectBrush(DrawingObjects.nullBrush);
  const desktop::MixMode keptMix =
      shade && white ? s.setMixMode(desktop::MixMode::Invert) : s.mixMode();

  DrawEarthOutline(globe ? 1 : 0, 1);
  if (citiesShown(globe)) drawCities(globe, shade && white, white);

  s.setMixMode(keptMix);
  s.selectFont(keptFont);
  s.selectBrush(keptBrush);
  s.selectPen(keptPen);
  UpdateSkyState(ReasonFindOut);
}

}  // namespace noctar
