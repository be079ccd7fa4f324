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

// The observer's horizon as unit vectors: x to the south point, y to the west point, z to the
// zenith. The rotation from the chart's equatorial coordinates to it folds the turn from the
// chart's equinox to the date's into the turn by sidereal time and latitude, so that a pass turns
// each point once; it is made again when the chart's equinox, the date, the sidereal time or the
// latitude change.
struct HorizonRotation {
  int32_t equinox = 0, day = 0;
  double siderealTime = 0, sinLatitude = 0, cosLatitude = 0;
  bool made = false;
  double m[3][3] = {};
};

const HorizonRotation& horizonRotation() {
  static HorizonRotation r;
  const int32_t equinox = ChartEquatorialEquinox(), day = CurrentTime.julianDay;
  const double lst = CurrentTime.siderealTime;
  const double sp = ObserverPlace.sinLatitude, cp = ObserverPlace.cosLatitude;
  if (r.made && r.equinox == equinox && r.day == day && r.siderealTime == lst &&
      r.sinLatitude == sp && r.cosLatitude == cp)
    return r;
  r = {equinox, day, lst, sp, cp, true, {}};
  // Of the date's equinox: the hour angle H = sidereal time - right ascension gives
  // x = cos d cos H sin phi - sin d cos phi, y = cos d sin H, z = sin(altitude).
  const double t = lst * Pi / 12.0, ct = std::cos(t), st = std::sin(t);
  const double turn[3][3] = {{sp * ct, sp * st, -cp}, {st, -ct, 0.0}, {cp * ct, cp * st, sp}};
  double toDate[3][3];
  ChartEquinoxToDateMatrix(toDate);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = turn[i][0] * toDate[0][j] + turn[i][1] * toDate[1][j] + turn[i][2] * toDate[2][j];
  return r;
}

// A point of the chart (right ascension in hours, declination in degrees, of the chart's
// equinox) as a unit vector of the horizon.
void toHorizon(double ra, double dec, double h[3]) {
  const double(&m)[3][3] = horizonRotation().m;
  const double a = ra * Pi / 12.0, cosDec = CosDeg(dec);
  const double v0 = cosDec * std::cos(a), v1 = cosDec * std::sin(a), v2 = SinDeg(dec);
  for (int i = 0; i < 3; ++i) h[i] = m[i][0] * v0 + m[i][1] * v1 + m[i][2] * v2;
}

// Altitude (radians) of a horizon vector, and the cosine and sine of its azimuth (from the south
// through the west): azimuth 0 at the zenith and the nadir.
struct HorizonPlace {
  double alt, cosAz, sinAz;
  // The azimuth in radians, [0, 2 pi).
  double azimuth() const {
    const double az = std::atan2(sinAz, cosAz);
    return az < 0 ? az + 2.0 * Pi : az;
  }
};

HorizonPlace horizonPlace(const double h[3]) {
  HorizonPlace p{std::asin(std::clamp(h[2], -1.0, 1.0)), 1.0, 0.0};
  const double across = std::sqrt(h[0] * h[0] + h[1] * h[1]);
  if (std::fabs(p.alt) < Pi / 2.0 && across > 0.0) {
    p.cosAz = h[0] / across;
    p.sinAz = h[1] / across;
  }
  return p;
}

int16_t projectGnomonic(int32_t& x, int32_t& y, double ra, double dec, int32_t kind) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  const bool negative = kind < 0;
  const bool horizon = kind == 8 || kind == -8;
  bool outside = false;
  if (horizon) {
    double h[3];
    toHorizon(ra, dec, h);
    const HorizonPlace p = horizonPlace(h);
    ra = p.azimuth() * DegPerRad / 15.0;
    dec = p.alt * DegPerRad;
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
  // The sky seen from the place is the date's.
  double h[3];
  toHorizon(ra, dec, h);
  // Below the horizon now (which includes every star that never rises).
  if (!negative && h[2] < 0) return 0;
  const HorizonPlace p = horizonPlace(h);
  const double alt = p.alt;
  const bool silhouette = c.displayFlags & chart_flags::HorizonSilhouette;

  if (kind == 5 || kind == -5) {
    // At the angle azimuth - 90 degrees from the x axis: the south at the bottom, the west to the
    // right.
    const double r = (Pi / 2.0 - alt) * L.radius * 2.0 / Pi;
    const auto write = [&] {
      x = L.roundCentreX + RoundToLong(r * p.sinAz);
      y = L.centreY + RoundToLong(r * p.cosAz);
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
    return horizonTest(p.azimuth(), alt);
  }

  // Kind 6: half the horizon around the view azimuth, sinusoidal.
  const double az = p.azimuth();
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
