#include "skyatlas/window/chart/projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

uint16_t LegendReserved = 0;
ChartRect LegendRect;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double DegPerRad = 180.0 / Pi;
constexpr double RadPerDeg = Pi / 180.0;
// Beyond this many pixels from the centre a gnomonic point is never drawn.
constexpr double GnomonicLimit = 20000.0;
// Pixels written for far points of the negative kinds stay within what a line can be drawn to.
constexpr double FarPixelLimit = 1.0e6;

bool inLegend(int32_t x, int32_t y) {
  return LegendReserved && LegendRect.Contains(x, y);
}

int32_t farTruncate(double v) {
  if (std::isnan(v)) return 0;
  return TruncateToInt32(std::clamp(v, -FarPixelLimit, FarPixelLimit));
}

int16_t projectRectangular(int32_t& x, int32_t& y, double ra, double dec) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  if (dec < c.decBottom || dec > c.decTop) return 0;
  double dx;
  if (c.raReversed) {
    if (ra < c.raRight || ra > c.raLeft) return 0;
    dx = c.raLeft - ra;
  } else {
    // The section runs through 0h.
    if (ra < c.raRight && ra > c.raLeft) return 0;
    dx = c.raLeft - ra;
    if (dx < 0) dx += 24.0;
  }
  x = RoundHalfUpToLong(dx / c.xScale);
  if (c.displayFlags & chart_flags::MirrorHorizontal) x = L.right - x;
  y = RoundHalfUpToLong((c.decTop - dec) / c.yScale);
  if (c.displayFlags & chart_flags::MirrorVertical) y = L.bottom - y;
  return inLegend(x, y) ? 0 : 1;
}

// Horizontal coordinates of the observer: altitude in degrees, azimuth in degrees from the south
// through the west, with the exact values at the zenith and the poles.
void toHorizonDegrees(double ra, double dec, double& alt, double& az) {
  const double H = WrapModulo((CurrentTime.siderealTime - ra) * 15.0, 360.0);
  const double sinPhi = ObserverPlace.sinLatitude, cosPhi = ObserverPlace.cosLatitude;
  const double cosDec = CosDeg(dec), sinDec = SinDeg(dec);
  const double sinAlt = std::clamp(CosDeg(H) * cosDec * cosPhi + sinDec * sinPhi, -1.0, 1.0);
  alt = std::asin(sinAlt) * DegPerRad;
  if (std::fabs(alt) == 90.0) {
    az = 0.0;
  } else if (dec == 90.0) {
    az = 180.0;
  } else if (dec == -90.0) {
    az = 0.0;
  } else {
    const double q = -(sinDec * cosPhi - CosDeg(H) * cosDec * sinPhi) / std::cos(alt * RadPerDeg);
    az = std::acos(std::clamp(q, -1.0, 1.0)) * DegPerRad;
    if (H > 180.0) az = 360.0 - az;
  }
}

int16_t projectGnomonic(int32_t& x, int32_t& y, double ra, double dec, int32_t kind) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  const bool negative = kind < 0;
  const bool horizon = kind == 8 || kind == -8;
  bool outside = false;
  if (horizon) {
    double alt, az;
    ChartEquinoxToDate(ra, dec);
    toHorizonDegrees(ra, dec, alt, az);
    ra = az / 15.0;
    dec = alt;
  }
  const double dA = (c.gnomonicRa - ra) * 15.0 * RadPerDeg;
  const double tanDec = std::fabs(dec) > 89.999 ? SignOf(dec) * 57295.8 : TanDeg(dec);
  const double sinCentre = c.xScale, cosCentre = c.yScale;
  const double D = cosCentre * std::cos(dA) + sinCentre * tanDec;
  if (D <= 0.1) {
    if (!negative) return 0;
    outside = true;
  }
  // Far side of the sphere for the negative kinds: keep the division finite.
  const double k = c.gnomonicScale / (D == 0.0 ? 1e-12 : D);
  const double X = std::sin(dA) * k;
  if (std::fabs(X) > GnomonicLimit || std::isnan(X)) {
    if (!negative) return 0;
    outside = true;
  }
  int32_t px = horizon ? L.centreX - farTruncate(X) : L.centreX + farTruncate(X);
  if (c.displayFlags & chart_flags::MirrorHorizontal) px = L.right - px;
  if (px < L.left || px > L.right) {
    if (!negative) return 0;
    outside = true;
  }
  const double Y = (cosCentre * tanDec - sinCentre * std::cos(dA)) * k;
  if (std::fabs(Y) > GnomonicLimit || std::isnan(Y)) {
    if (!negative) return 0;
    outside = true;
  }
  int32_t py = L.centreY - farTruncate(Y);
  if (c.displayFlags & chart_flags::MirrorVertical) py = L.bottom - py;
  if (inLegend(px, py)) {
    if (!negative) return 0;
    outside = true;
  }
  x = px;
  y = py;
  const bool rowInside = py >= L.top && py <= L.bottom;
  return rowInside && !outside ? 1 : 0;
}

int16_t projectPolar(int32_t& x, int32_t& y, double ra, double dec) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  if (c.polarNorth ? dec < c.edgeDec : dec > c.edgeDec) return 0;
  const double r = std::fabs((c.poleDec - dec) * c.xScale);
  const double theta = c.yScale * ra;
  if (r > L.radius + 0.1) return 0;
  x = L.roundCentreX + RoundToLong(r * std::cos(theta));
  y = L.centreY - RoundToLong(r * std::sin(theta));
  return inLegend(x, y) ? 0 : 1;
}

int16_t horizonTest(double azRad, double altRad) {
  int32_t a = RoundHalfUpToLong(azRad * DegPerRad);
  for (int i = 0; i < 4 && a < 0; ++i) a += 360;
  for (int i = 0; i < 4 && a >= 360; ++i) a -= 360;
  a = std::clamp(a, 0, HorizonPoints - 1);
  return altRad * DegPerRad >= HorizonTable[static_cast<size_t>(a)] ? 1 : 0;
}

int16_t projectHorizon(int32_t& x, int32_t& y, double ra, double dec, int32_t kind) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  const bool negative = kind < 0;
  const double phi = ObserverPlace.latitude;
  // The sky seen from the place is the date's.
  ChartEquinoxToDate(ra, dec);
  if (!negative) {
    // Never rises.
    if (phi > 0 ? dec < phi - 90.0 : dec > phi + 90.0) return 0;
  }
  double H = (CurrentTime.siderealTime - ra) * Pi / 12.0;
  if (H < 0) H += 2.0 * Pi;
  const double cosDec = CosDeg(dec), sinDec = SinDeg(dec);
  const double sinPhi = ObserverPlace.sinLatitude, cosPhi = ObserverPlace.cosLatitude;
  const double alt =
      std::asin(std::clamp(std::cos(H) * cosDec * cosPhi + sinDec * sinPhi, -1.0, 1.0));
  if (!negative && alt < 0) return 0;
  double az;
  if (std::fabs(alt) >= Pi / 2.0) {
    az = 0.0;
  } else {
    const double q = (cosDec * std::cos(H) * sinPhi - sinDec * cosPhi) / std::cos(alt);
    if (std::fabs(q) >= 1.0)
      az = q < 0 ? Pi : 0.0;
    else
      az = std::acos(q);
    if (H > Pi) az = 2.0 * Pi - az;
  }
  const bool silhouette = c.displayFlags & chart_flags::HorizonSilhouette;

  if (kind == 5 || kind == -5) {
    const double r = (Pi / 2.0 - alt) * L.radius * 2.0 / Pi;
    const double theta = az - Pi / 2.0;
    const auto write = [&] {
      x = L.roundCentreX + RoundToLong(r * std::cos(theta));
      y = L.centreY - RoundToLong(r * std::sin(theta));
    };
    if (!silhouette) {
      if (r <= L.radius + 0.1) {
        write();
        return inLegend(x, y) ? 0 : 1;
      }
      if (negative) write();
      return 0;
    }
    write();
    if (inLegend(x, y)) return 0;
    return horizonTest(az, alt);
  }

  // Kind 6: half the horizon around the view azimuth, sinusoidal.
  double dA = az - c.poleDec * RadPerDeg;
  if (dA > Pi) dA -= 2.0 * Pi;
  if (dA < -Pi) dA += 2.0 * Pi;
  const bool beside = std::fabs(dA) > Pi / 2.0;
  if (!negative && beside) return 0;
  const int32_t px = L.centreX + RoundToLong(c.yScale * std::cos(alt) * dA);
  const bool offSides = px < L.left || px >= L.right;
  if (!negative && offSides) return 0;
  x = px;
  y = L.bottom - RoundHalfUpToLong(c.yScale * alt);
  if (inLegend(x, y)) return 0;
  if (negative && (beside || offSides || y > L.bottom)) return 0;
  if (!silhouette) return 1;
  return horizonTest(az, alt);
}

}  // namespace

int16_t ProjectSkyPoint(int32_t& x, int32_t& y, double ra, double dec) {
  const ChartSettings& c = CurrentChart;
  const int32_t kind = static_cast<int16_t>(c.chartKind);
  const int32_t magnitude = kind < 0 ? -kind : kind;
  if (c.sectionDefined) {
    if (magnitude == 7 || magnitude == 8) return projectGnomonic(x, y, ra, dec, kind);
    return projectRectangular(x, y, ra, dec);
  }
  if (magnitude == 4) return projectPolar(x, y, ra, dec);
  if (magnitude == 5 || magnitude == 6) return projectHorizon(x, y, ra, dec, kind);
  return 0;
}

int16_t UnprojectSkyPoint(int32_t x, int32_t y, double& ra, double& dec) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  const int32_t kind = static_cast<int16_t>(c.chartKind);
  const int32_t magnitude = kind < 0 ? -kind : kind;
  double r_a = -1.0, d = -1.0;
  if (c.sectionDefined) {
    if (magnitude != 7 && magnitude != 8) {
      const int32_t xp = (c.displayFlags & chart_flags::MirrorHorizontal) ? L.right - x : x;
      r_a = c.raLeft - xp * c.xScale;
      if (r_a < 0) r_a += 24.0;
      const int32_t yp = (c.displayFlags & chart_flags::MirrorVertical) ? L.bottom - y : y;
      d = c.decTop - yp * c.yScale;
    }
  } else if (magnitude == 4) {
    const double dx = x - L.roundCentreX, dy = L.centreY - y;
    const double r = std::sqrt(dx * dx + dy * dy);
    double theta = std::atan2(dy, dx);
    if (theta < 0) theta += 2.0 * Pi;
    if (r <= L.radius && c.xScale != 0.0 && c.yScale != 0.0) {
      d = c.poleDec - r / c.xScale;
      r_a = WrapHours(theta / c.yScale);
    }
  }
  ra = r_a;
  dec = d;
  return r_a < 0 ? 1 : 0;
}

}  // namespace noctar
