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

// A point of the gnomonic charts on the plane that touches the sphere at the chart's centre: X to
// the right and Y up, in pixels from the centre (before the horizon chart turns X round and
// before the mirrors), with the divisor D that says how far round the sphere the point lies.
struct TangentPoint {
  double X = 0, Y = 0, D = 0;
};

// The arguments of the gnomonic formulas: on the horizon chart, azimuth (hours) and altitude.
void gnomonicArguments(double& ra, double& dec, bool horizon) {
  if (!horizon) return;
  double h[3];
  toHorizon(ra, dec, h);
  const HorizonPlace p = horizonPlace(h);
  ra = p.azimuth() * DegPerRad / 15.0;
  dec = p.alt * DegPerRad;
}

TangentPoint tangentPoint(double ra, double dec) {
  const ChartSettings& c = CurrentChart;
  const double dA = (c.gnomonicRa - ra) * 15.0 * RadPerDeg;
  const double tanDec = std::fabs(dec) > 89.999 ? SignOf(dec) * 57295.8 : TanDeg(dec);
  const double sinCentre = c.xScale, cosCentre = c.yScale;
  TangentPoint t;
  t.D = cosCentre * std::cos(dA) + sinCentre * tanDec;
  // Far side of the sphere for the negative kinds: keep the division finite.
  const double k = c.gnomonicScale / (t.D == 0.0 ? 1e-12 : t.D);
  t.X = std::sin(dA) * k;
  t.Y = (cosCentre * tanDec - sinCentre * std::cos(dA)) * k;
  return t;
}

// The chart pixel of a tangent-plane point. A point far off the chart is brought in along its
// direction from the centre, so that a line drawn towards it leaves the chart where it should.
void tangentPixel(double X, double Y, bool horizon, int32_t& x, int32_t& y) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  if (std::isnan(X)) X = 0;
  if (std::isnan(Y)) Y = 0;
  if (std::isinf(X) || std::isinf(Y)) {
    X = std::isinf(X) ? std::copysign(FarPixelLimit, X) : 0.0;
    Y = std::isinf(Y) ? std::copysign(FarPixelLimit, Y) : 0.0;
  }
  const double far = std::max(std::fabs(X), std::fabs(Y));
  if (far > FarPixelLimit) {
    X *= FarPixelLimit / far;
    Y *= FarPixelLimit / far;
  }
  x = horizon ? L.centreX - TruncateToInt32(X) : L.centreX + TruncateToInt32(X);
  if (c.displayFlags & chart_flags::MirrorHorizontal) x = L.right - x;
  y = L.centreY - TruncateToInt32(Y);
  if (c.displayFlags & chart_flags::MirrorVertical) y = L.bottom - y;
}

int16_t projectGnomonic(int32_t& x, int32_t& y, double ra, double dec, int32_t kind) {
  const ChartLayoutRecord& L = ChartLayout;
  const bool negative = kind < 0;
  const bool horizon = kind == 8 || kind == -8;
  bool outside = false;
  gnomonicArguments(ra, dec, horizon);
  const TangentPoint t = tangentPoint(ra, dec);
  if (t.D <= 0.1) {
    if (!negative) return 0;
    outside = true;
  }
  if (std::fabs(t.X) > GnomonicLimit || std::isnan(t.X)) {
    if (!negative) return 0;
    outside = true;
  }
  int32_t px = 0, py = 0;
  tangentPixel(t.X, t.Y, horizon, px, py);
  if (px < L.left || px > L.right) {
    if (!negative) return 0;
    outside = true;
  }
  if (std::fabs(t.Y) > GnomonicLimit || std::isnan(t.Y)) {
    if (!negative) return 0;
    outside = true;
  }
  if (inLegend(px, py)) {
    if (!negative) return 0;
    outside = true;
  }
  x = px;
  y = py;
  const bool rowInside = py >= L.top && py <= L.bottom;
  return rowInside && !outside ? 1 : 0;
}

// Cutting the gnomonic charts' lines and outlines. A point keeps its tangent-plane place as the
// projection computed it; a point made by a cut is computed from the directions (u, v, w): the
// same point as X = scale u / w and Y = scale v / w, w > 0 on the near side. A line of the sky is
// a straight line of directions, so it can be cut where w is small.
struct CutPoint {
  double X, Y;
  double u, v, w;
};

// Nearer than this to the plane through the observer parallel to the chart, a direction would
// project beyond any pixel.
constexpr double NearSideLimit = 1e-6;

bool gnomonicChart() {
  const int32_t kind = static_cast<int16_t>(CurrentChart.chartKind);
  return CurrentChart.sectionDefined && (kind == 7 || kind == -7 || kind == 8 || kind == -8);
}

CutPoint cutPoint(const SkyPoint& p) {
  const ChartSettings& c = CurrentChart;
  const int32_t kind = static_cast<int16_t>(c.chartKind);
  double ra = p.ra, dec = p.dec;
  gnomonicArguments(ra, dec, kind == 8 || kind == -8);
  const TangentPoint t = tangentPoint(ra, dec);
  const double dA = (c.gnomonicRa - ra) * 15.0 * RadPerDeg;
  const double sinCentre = c.xScale, cosCentre = c.yScale;
  const double cosDec = CosDeg(dec), sinDec = SinDeg(dec);
  return {t.X, t.Y, std::sin(dA) * cosDec, cosCentre * sinDec - sinCentre * std::cos(dA) * cosDec,
          cosCentre * std::cos(dA) * cosDec + sinCentre * sinDec};
}

// Where the line from a to b meets the edge of the near side.
CutPoint nearSideCrossing(const CutPoint& a, const CutPoint& b) {
  const double f = (NearSideLimit - a.w) / (b.w - a.w);
  const double u = a.u + f * (b.u - a.u), v = a.v + f * (b.v - a.v);
  const double scale = CurrentChart.gnomonicScale / NearSideLimit;
  return {u * scale, v * scale, u, v, NearSideLimit};
}

// Half the side of the square around the chart's centre that lines and outlines are cut to: it
// holds the whole chart with room to spare, and keeps what is drawn short.
double guardHalfSide() {
  const ChartLayoutRecord& L = ChartLayout;
  return 2.0 * (std::abs(L.right - L.left) + std::abs(L.bottom - L.top)) + 64.0;
}

// One edge of the guard square: which coordinate (0 X, 1 Y) and on which side (+1 or -1).
struct GuardEdge {
  int axis;
  double side;
};
constexpr GuardEdge GuardEdges[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};

double along(const CutPoint& p, int axis) {
  return axis == 0 ? p.X : p.Y;
}

bool insideEdge(const CutPoint& p, const GuardEdge& e, double half) {
  return e.side * along(p, e.axis) <= half;
}

CutPoint edgeCrossing(const CutPoint& a, const CutPoint& b, const GuardEdge& e, double half) {
  const double f = (e.side * half - along(a, e.axis)) / (along(b, e.axis) - along(a, e.axis));
  CutPoint m = a;
  m.X = a.X + f * (b.X - a.X);
  m.Y = a.Y + f * (b.Y - a.Y);
  return m;
}

// Keeps the part of a closed outline on the inner side of one boundary (Sutherland-Hodgman).
template <class Inside, class Crossing>
std::vector<CutPoint> keepInside(const std::vector<CutPoint>& in, Inside inside,
                                 Crossing crossing) {
  std::vector<CutPoint> out;
  out.reserve(in.size() + 4);
  for (size_t i = 0; i < in.size(); ++i) {
    const CutPoint& a = in[i];
    const CutPoint& b = in[(i + 1) % in.size()];
    const bool aIn = inside(a), bIn = inside(b);
    if (aIn) out.push_back(a);
    if (aIn != bIn) out.push_back(crossing(a, b));
  }
  return out;
}

desktop::Point cutPixel(const CutPoint& p) {
  const int32_t kind = static_cast<int16_t>(CurrentChart.chartKind);
  desktop::Point q;
  tangentPixel(p.X, p.Y, kind == 8 || kind == -8, q.x, q.y);
  return q;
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

std::vector<desktop::Point> ProjectGnomonicOutline(const std::vector<SkyPoint>& outline) {
  if (!gnomonicChart() || outline.size() < 3) return {};
  std::vector<CutPoint> pts;
  pts.reserve(outline.size());
  for (const SkyPoint& p : outline) pts.push_back(cutPoint(p));
  pts = keepInside(
      pts, [](const CutPoint& p) { return p.w >= NearSideLimit; }, nearSideCrossing);
  const double half = guardHalfSide();
  for (const GuardEdge& e : GuardEdges) {
    if (pts.empty()) break;
    pts = keepInside(
        pts, [&](const CutPoint& p) { return insideEdge(p, e, half); },
        [&](const CutPoint& a, const CutPoint& b) { return edgeCrossing(a, b, e, half); });
  }
  std::vector<desktop::Point> pixels;
  pixels.reserve(pts.size());
  for (const CutPoint& p : pts) pixels.push_back(cutPixel(p));
  return pixels;
}

bool ProjectGnomonicLine(const SkyPoint& from, const SkyPoint& to, desktop::Point& a,
                         desktop::Point& b) {
  if (!gnomonicChart()) return false;
  CutPoint p = cutPoint(from), q = cutPoint(to);
  if (p.w < NearSideLimit && q.w < NearSideLimit) return false;
  if (p.w < NearSideLimit) p = nearSideCrossing(q, p);
  if (q.w < NearSideLimit) q = nearSideCrossing(p, q);
  const double half = guardHalfSide();
  for (const GuardEdge& e : GuardEdges) {
    const bool pIn = insideEdge(p, e, half), qIn = insideEdge(q, e, half);
    if (!pIn && !qIn) return false;
    if (!pIn) p = edgeCrossing(q, p, e, half);
    if (!qIn) q = edgeCrossing(p, q, e, half);
  }
  a = cutPixel(p);
  b = cutPixel(q);
  return true;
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
