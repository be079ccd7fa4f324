#include "skyatlas/model/coordinate_systems.h"

#include <cmath>

#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"

namespace noctar {

namespace {

struct Rotation {
  double cosTilt, sinTilt, before, after;
};

constexpr double kGalacticCos = 0.46019978;
constexpr double kGalacticSin = 0.88781539;

Rotation ToSystem(uint16_t system) {
  if (system == CoordEcliptic)
    return {CurrentTime.cosObliquity, CurrentTime.sinObliquity, 0.0, 0.0};
  return {kGalacticCos, kGalacticSin, 282.25, 33.0};
}

Rotation FromSystem(uint16_t system) {
  if (system == CoordEcliptic)
    return {CurrentTime.cosObliquity, -CurrentTime.sinObliquity, 0.0, 0.0};
  return {kGalacticCos, -kGalacticSin, 33.0, 282.25};
}

void Rotate(const Rotation& r, double l, double b, double& lOut, double& bOut) {
  const double a = (l - r.before) * DegToRad;
  const double br = b * DegToRad;
  const double sinA = std::sin(a), cosA = std::cos(a);
  const double sinB = std::sin(br), cosB = std::cos(br);
  double s = sinB * r.cosTilt - cosB * sinA * r.sinTilt;
  s = std::fmax(-1.0, std::fmin(1.0, s));  // rounding must not leave asin's domain
  const double target = std::asin(s);
  const double x = cosB * cosA;
  const double y = cosB * sinA * r.cosTilt + sinB * r.sinTilt;
  // atan2 rather than the half-angle form, which divides by zero at the poles and opposite
  // the source longitude.
  double lon = std::atan2(y, x) * RadToDeg + r.after;
  lon = std::fmod(lon, 360.0);
  if (lon < 0.0) lon += 360.0;
  if (lon >= 360.0) lon -= 360.0;
  lOut = lon;
  bOut = target * RadToDeg;
}

bool IsOtherSystem(uint16_t system) {
  return system == CoordEcliptic || system == CoordGalactic;
}

}  // namespace

void EquatorialToChartSystem(double raHours, double dec, uint16_t system, double& longitude,
                             double& latitude) {
  if (!IsOtherSystem(system)) return;
  Rotate(ToSystem(system), raHours * 15.0, dec, longitude, latitude);
}

void ChartSystemToEquatorial(double longitude, double latitude, uint16_t system, double& raHours,
                             double& dec) {
  if (!IsOtherSystem(system)) return;
  double ra;
  Rotate(FromSystem(system), longitude, latitude, ra, dec);
  raHours = ra / 15.0;
}

void ChartSystemMatrix(uint16_t system, double m[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = i == j ? 1.0 : 0.0;
  if (!IsOtherSystem(system)) return;
  const Rotation r = ToSystem(system);
  // Rz(after) * Rx(tilt) * Rz(-before), Rz(a) adding a to the longitude.
  const double cp = std::cos(-r.before * DegToRad), sp = std::sin(-r.before * DegToRad);
  const double cq = std::cos(r.after * DegToRad), sq = std::sin(r.after * DegToRad);
  const double c = r.cosTilt, s = r.sinTilt;
  const double first[3][3] = {{cp, -sp, 0}, {sp, cp, 0}, {0, 0, 1}};
  const double tilt[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
  const double last[3][3] = {{cq, -sq, 0}, {sq, cq, 0}, {0, 0, 1}};
  double t[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      t[i][j] = 0;
      for (int k = 0; k < 3; ++k) t[i][j] += tilt[i][k] * first[k][j];
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      m[i][j] = 0;
      for (int k = 0; k < 3; ++k) m[i][j] += last[i][k] * t[k][j];
    }
}

void ConvertStarsToChartSystem(uint16_t system) {
  if (!IsOtherSystem(system)) return;
  const Rotation r = ToSystem(system);
  for (int32_t i = 0; i < StarTable.count; ++i) {
    StarRecord& s = StarTable[i];
    double l, b;
    Rotate(r, s.currentRa * 15.0, s.currentDec, l, b);
    s.currentRa = l / 15.0;
    s.currentDec = b;
  }
}

void ConvertDeepSkyToChartSystem(uint16_t system) {
  if (!IsOtherSystem(system)) return;
  const Rotation r = ToSystem(system);
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
    DeepSkyRecord& d = DeepSkyTable[i];
    double l, b;
    Rotate(r, d.currentRa * 15.0, d.currentDec, l, b);
    d.currentRa = l / 15.0;
    d.currentDec = b;
  }
}

void ConvertZStarsToChartSystem(uint16_t system) {
  if (!IsOtherSystem(system)) return;
  const Rotation r = ToSystem(system);
  for (int32_t i = 0; i < ZStarTable.count; ++i) {
    ZStarRecord& z = ZStarTable[i];
    double l, b;
    Rotate(r, static_cast<double>(z.currentRa) * 15.0, z.currentDec, l, b);
    z.currentRa = static_cast<float>(l / 15.0);
    z.currentDec = static_cast<float>(b);
  }
}

void SwitchCoordinateSystem(uint16_t from, uint16_t to) {
  if (from == to) return;
  TemporaryCursor cursor("CursorRechner");
  CurrentChart.coordinateSystem = to;
  // One operation makes the current coordinates from the catalogue coordinates: precessed to
  // the target when precession is on, and in the new system.
  if (CurrentTime.precessionOn) {
    MarkCataloguesNotPrecessed();
    PrecessCatalogues();
    // Outside the sky view precession does not run; the system must still take effect.
    if (!CataloguesAreIn(to)) SetCatalogueCoordinates(to, NotComputedMark);
  } else {
    SetCatalogueCoordinates(to, NotComputedMark);
  }
  if (CurrentRunState.markedPointSet || MarkedPoint.set) {
    // The marked point is kept in the chart's system as longitude / 15 and latitude.
    double l = MarkedPoint.ra * 15.0, b = MarkedPoint.dec;
    double ra = MarkedPoint.ra, dec = MarkedPoint.dec;
    if (IsOtherSystem(from)) ChartSystemToEquatorial(l, b, from, ra, dec);
    if (IsOtherSystem(to)) {
      double lon = ra * 15.0, lat = dec;
      EquatorialToChartSystem(ra, dec, to, lon, lat);
      ra = lon / 15.0;
      dec = lat;
    }
    MarkedPoint.ra = ra;
    MarkedPoint.dec = dec;
  }
  Recompute.RaiseProjectFlags();
}

}  // namespace noctar
