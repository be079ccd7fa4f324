/*
 * Maps positions to pixels for the solar-system view and the Earth view, and inverts the globe
 * projection for mouse clicks. Both projections read the shared chart layout, chart settings and
 * observer's place, so these must be set before any call. The inverse has no closed form: it calls
 * the globe projection again and again, first on a 30-degree grid and then in windows that shrink
 * fivefold around the best point. Pixel offsets are rounded through one clamp so that far or
 * undefined values stay finite.
 */
#include "skyatlas/window/views/solar_earth_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180.0;
// A pixel offset further out than this is held there, so that a far body stays far off the
// chart instead of wrapping round the 32-bit range onto it.
constexpr double FarPixelLimit = 1.0e6;
// Beyond this distance in pixels no search point counts as near the clicked pixel.
constexpr double SearchLimit = 20000.0;
// A point this close to the clicked pixel is the answer at once.
constexpr double HitDistance = 0.5;

// A NaN offset becomes 0, putting the point on the centre line.
int32_t roundOffset(double v) {
  if (std::isnan(v)) return 0;
  return RoundToLong(std::clamp(v, -FarPixelLimit, FarPixelLimit));
}

// Globe projection with the visibility value: negative on the far side, where x and y are not
// written.
double projectGlobe(double lat, double lon, int32_t& x, int32_t& y) {
  const ChartLayoutRecord& L = ChartLayout;
  const double R = CurrentChart.globeRadius;
  const double sinPhi0 = ObserverPlace.sinLatitude, cosPhi0 = ObserverPlace.cosLatitude;
  const double dLon = (lon - ObserverPlace.longitude) * RadPerDeg;
  const double phi = lat * RadPerDeg;
  const double sinLat = std::sin(phi), cosLat = std::cos(phi);
  const double c = std::cos(dLon) * cosLat;
  const double visibility = c * cosPhi0 + sinLat * sinPhi0;
  // The visibility is the cosine of the angle from the observer's place, so exactly 90 degrees
  // away still counts as near side.
  if (visibility < 0) return visibility;
  x = L.roundCentreX + roundOffset(R * cosLat * std::sin(dLon));
  y = L.halfBottom - roundOffset(R * (sinLat * cosPhi0 - c * sinPhi0));
  return visibility;
}

struct SearchPoint {
  double lat = 0;
  double lon = 0;
  double distance = 0;
};

// Distance of a near-side point from the target pixel; a negative value for a far-side point.
double distanceFrom(double lat, double lon, double tx, double ty) {
  int32_t px = 0, py = 0;
  if (projectGlobe(lat, lon, px, py) < 0) return -1.0;
  return std::hypot(px - tx, py - ty);
}

}  // namespace

int16_t ProjectBodySolarView(BodyRecord& body, uint16_t checkX) {
  const ChartLayoutRecord& L = ChartLayout;
  const ChartSettings& c = CurrentChart;
  const double lambda = body.helioLongitude * RadPerDeg;
  const double beta = body.helioLatitude * RadPerDeg;
  const double r = body.helioDistance;
  const double rho = r * std::cos(beta);
  const int32_t x = L.centreX + roundOffset(rho * std::cos(lambda) * c.pixelsPerAu);
  // With checkX set, an off-chart column returns before screenX or screenY is touched, so the
  // caller's old values stay.
  if (checkX && (x < L.left || x > L.right)) return 0;
  body.screenX = x;
  const double up = rho * std::sin(lambda) * c.sinSolarTilt + r * std::sin(beta) * c.cosSolarTilt;
  const int32_t y = L.centreY - roundOffset(up * c.pixelsPerAu);
  body.screenY = y;
  // The position is already stored, so a body under the legend keeps its coordinates but reports
  // 0.
  if (LegendReserved && LegendRect.Contains(x, y)) return 0;
  return (x >= L.left && x <= L.right && y >= L.top && y <= L.bottom) ? 1 : 0;
}

int16_t ProjectEarthPoint(uint16_t globe, int32_t& x, double lat, double lon, int32_t& y) {
  const ChartLayoutRecord& L = ChartLayout;
  if (globe) {
    if (projectGlobe(lat, lon, x, y) < 0) {
      x = NoValueMark;
      return 0;
    }
    return 1;
  }
  // One wrap by the width is enough for longitudes within one turn of the range: 179.9 gives
  // 799.8, rounds to 800, passes right 799 and becomes 0.
  x = roundOffset((lon + 180.0) * L.width / 360.0);
  if (x > L.right)
    x -= L.width;
  else if (x < 0)
    x += L.width;
  // This scales by bottom, not by the height: latitude -90 maps to bottom itself.
  y = roundOffset((90.0 - lat) * L.bottom / 180.0);
  return 1;
}

void UnprojectEarthPoint(int32_t x, int32_t y, double& lat, double& lon) {
  const ChartLayoutRecord& L = ChartLayout;
  const double R = CurrentChart.globeRadius;
  // The inverse works on the row above the given pixel, so a click one row below a projected point
  // finds that point.
  const double tx = x, ty = static_cast<double>(y) - 1.0;
  const double d = std::hypot(tx - L.roundCentreX, ty - L.centreY);
  // With R 250 the floor is 0.18, so steps 30, 6, 1.2, 0.24 and 0.048 mean four refinement rounds;
  // a radius of 0 gives a 45-degree floor and stops after one round.
  const double smallestStep = std::max(R > 0 ? 45.0 / R : 45.0, 0.01);
  double step = 30.0;
  SearchPoint best{ObserverPlace.latitude, ObserverPlace.longitude, SearchLimit};

  // Near the centre the refinement starts straight from the observer's place and skips the grid.
  if (!(d < 0.33 * R)) {
    // Coarse search over the 30-degree grid.
    bool found = false;
    for (int32_t la = -90; la <= 90; la += 30) {
      for (int32_t lo = -180; lo < 180; lo += 30) {
        const double dist = distanceFrom(la, lo, tx, ty);
        if (dist < 0 || dist >= best.distance) continue;
        best = {static_cast<double>(la), static_cast<double>(lo), dist};
        found = true;
        if (dist <= HitDistance) {
          lat = best.lat;
          lon = best.lon;
          return;
        }
      }
    }
    // No near-side grid point came within SearchLimit pixels, so the observer's place is returned.
    if (!found) {
      lat = best.lat;
      lon = best.lon;
      return;
    }
  }

  do {
    double latLow = best.lat - step, latHigh = best.lat + step;
    // Once the latitude window meets a pole, every longitude is near it, so the whole circle is
    // sampled at 30 degrees.
    const bool clamped = (ClampLatitude(latLow) | ClampLatitude(latHigh)) != 0;
    const double newStep = step * 0.2;
    double lonLow, lonHigh, lonStep;
    if (clamped) {
      lonLow = -180.0;
      lonHigh = 180.0;
      lonStep = 30.0;
    } else {
      lonLow = best.lon - step;
      lonHigh = best.lon + step;
      lonStep = newStep;
    }
    step = newStep;
    SearchPoint round{0, 0, HUGE_VAL};
    for (double la = latLow; la <= latHigh; la += step) {
      for (double lo = lonLow; lo < lonHigh; lo += lonStep) {
        double wrapped = lo;
        WrapLongitude(wrapped);
        const double dist = distanceFrom(la, wrapped, tx, ty);
        if (dist < 0 || dist >= round.distance) continue;
        round = {la, wrapped, dist};
        if (dist <= HitDistance) {
          lat = round.lat;
          lon = round.lon;
          return;
        }
      }
    }
    // HUGE_VAL remains only when every sample lay on the far side; the previous best is kept.
    if (round.distance > SearchLimit) break;
    best = round;
  } while (step > smallestStep);

  lat = best.lat;
  lon = best.lon;
}

int16_t ClampToLimit(int32_t& value, int32_t limit) {
  if (value > limit) {
    value = limit;
    return 1;
  }
  if (value < -limit) {
    value = -limit;
    return 1;
  }
  return 0;
}

}  // namespace noctar
