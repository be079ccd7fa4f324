/*
 * Converts positions between the equatorial system and the ecliptic and galactic ones, and from
 * the chart's equinox to the date's. Ecliptic conversions of single points use a closed-form
 * spherical rotation tilted by the current obliquity. Galactic ones build a 3×3 matrix that first
 * precesses to GalacticEquinoxDay and then rotates, and matrices also carry whole catalogues.
 * Right ascension travels in hours and is multiplied by 15 into degrees at each boundary.
 * SwitchCoordinateSystem ties these together: it changes the chart's system, remakes the catalogue
 * coordinates, moves the marked point through equatorial coordinates and invalidates the bodies.
 */
#include "skyatlas/model/coordinate_systems.h"

#include <cmath>

#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"

namespace noctar {

namespace {

// A rotation about the x axis by a tilt, given as its cosine and sine. It is framed by a longitude
// taken off before it (before) and one added after it (after), both in degrees.
struct Rotation {
  double cosTilt, sinTilt, before, after;
};

// Cosine and sine of the galactic tilt, rounded to eight digits, so matrices built from them are
// orthogonal only to a few parts in 1e9.
constexpr double kGalacticCos = 0.46019978;
constexpr double kGalacticSin = 0.88781539;

// The ecliptic tilts by the current date's obliquity with no longitude shifts. Any other system is
// treated as galactic: 282.25 is taken off before the tilt and 33 added after, so the node at
// 282.25 degrees comes out at longitude 33.
Rotation ToSystem(uint16_t system) {
  if (system == CoordEcliptic)
    return {CurrentTime.cosObliquity, CurrentTime.sinObliquity, 0.0, 0.0};
  return {kGalacticCos, kGalacticSin, 282.25, 33.0};
}

// The inverse of ToSystem: the same cosine with the sine negated and the two longitude shifts
// exchanged, so the tilt runs back.
Rotation FromSystem(uint16_t system) {
  if (system == CoordEcliptic)
    return {CurrentTime.cosObliquity, -CurrentTime.sinObliquity, 0.0, 0.0};
  return {kGalacticCos, -kGalacticSin, 33.0, 282.25};
}

// Turns longitude l and latitude b (degrees) by r. Example for the ecliptic: l = 90, b = 0 gives s
// = -sin(obliquity), so bOut = -obliquity; then x = 0 and y = cos(obliquity) > 0, so lOut = 90.
void Rotate(const Rotation& r, double l, double b, double& lOut, double& bOut) {
  const double a = (l - r.before) * DegToRad;
  const double br = b * DegToRad;
  const double sinA = std::sin(a), cosA = std::cos(a);
  const double sinB = std::sin(br), cosB = std::cos(br);
  // Sine of the new latitude: the z component of the tilted unit vector.
  double s = sinB * r.cosTilt - cosB * sinA * r.sinTilt;
  s = std::fmax(-1.0, std::fmin(1.0, s));  // rounding must not leave asin's domain
  const double target = std::asin(s);
  const double x = cosB * cosA;
  // x and y are the tilted vector's components in the new equator plane; their angle is the new
  // longitude before r.after is added.
  const double y = cosB * sinA * r.cosTilt + sinB * r.sinTilt;
  // atan2 rather than the half-angle form, which divides by zero at the poles and opposite
  // the source longitude.
  double lon = std::atan2(y, x) * RadToDeg + r.after;
  // fmod keeps the sign of its argument, so a negative result is lifted by a turn. The last check
  // catches a value that rounds to exactly 360 after that addition.
  lon = std::fmod(lon, 360.0);
  if (lon < 0.0) lon += 360.0;
  if (lon >= 360.0) lon -= 360.0;
  lOut = lon;
  bOut = target * RadToDeg;
}

// Only these two systems need a conversion; equatorial and unknown values pass through untouched.
bool IsOtherSystem(uint16_t system) {
  return system == CoordEcliptic || system == CoordGalactic;
}

// Computes out = a × b. out must not alias a or b, because each entry is cleared before both
// inputs are fully read.
void Multiply(const double a[3][3], const double b[3][3], double out[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      out[i][j] = 0;
      for (int k = 0; k < 3; ++k) out[i][j] += a[i][k] * b[k][j];
    }
}

// The rotation of the system's own constants (the galactic ones for 1950).
void PlainSystemMatrix(uint16_t system, double m[3][3]) {
  const Rotation r = ToSystem(system);
  // Rz(after) * Rx(tilt) * Rz(-before), Rz(a) adding a to the longitude.
  const double cp = std::cos(-r.before * DegToRad), sp = std::sin(-r.before * DegToRad);
  const double cq = std::cos(r.after * DegToRad), sq = std::sin(r.after * DegToRad);
  const double c = r.cosTilt, s = r.sinTilt;
  const double first[3][3] = {{cp, -sp, 0}, {sp, cp, 0}, {0, 0, 1}};
  const double tilt[3][3] = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
  const double last[3][3] = {{cq, -sq, 0}, {sq, cq, 0}, {0, 0, 1}};
  double t[3][3];
  // In the product, first acts on a column vector before tilt, and tilt before last, matching the
  // order Rotate works in.
  Multiply(tilt, first, t);
  Multiply(last, t, m);
}

// Galactic coordinates: equatorial ones of another equinox than 1950 are precessed there first.
void GalacticMatrix(int32_t equinoxDay, double m[3][3]) {
  double g[3][3], p[3][3];
  PlainSystemMatrix(CoordGalactic, g);
  // p precesses from the given equinox to 1950. As the right factor it acts first, so g receives
  // coordinates of 1950.
  Precession(equinoxDay, GalacticEquinoxDay).Matrix(p);
  Multiply(g, p, m);
}

// Unit vector to longitude in [0, 360) and latitude. z is clamped so that rounding in a matrix
// product cannot push asin out of its domain.
void ToSpherical(const double w[3], double& lonDeg, double& latDeg) {
  double lon = std::atan2(w[1], w[0]) * RadToDeg;
  lon = std::fmod(lon, 360.0);
  if (lon < 0.0) lon += 360.0;
  if (lon >= 360.0) lon -= 360.0;
  lonDeg = lon;
  latDeg = std::asin(std::fmax(-1.0, std::fmin(1.0, w[2]))) * RadToDeg;
}

// Longitude and latitude in degrees to a unit vector, with x toward longitude 0 and z toward the
// pole.
void FromSpherical(double lonDeg, double latDeg, double v[3]) {
  const double a = lonDeg * DegToRad, d = latDeg * DegToRad;
  v[0] = std::cos(d) * std::cos(a);
  v[1] = std::cos(d) * std::sin(a);
  v[2] = std::sin(d);
}

// Rotates one direction by m through a unit vector, so the poles and the far side of the rotation
// need no special cases.
void ApplyMatrix(const double m[3][3], double lonDeg, double latDeg, double& lonOut,
                 double& latOut) {
  double v[3], w[3];
  FromSpherical(lonDeg, latDeg, v);
  for (int i = 0; i < 3; ++i) w[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  ToSpherical(w, lonOut, latOut);
}

// The rotation from the chart's equinox to the date's, made again when either changes.
struct EquinoxRotation {
  // from and to are the equinox day numbers the matrix was made for. identity tells callers to
  // skip the matrix, and m is then left unfilled.
  int32_t from = 0, to = 0;
  bool identity = true;
  double m[3][3] = {};
};

// A single static cache: the precession matrix is rebuilt only when the chart's equinox or the
// date's day number changes. The returned reference stays valid, but its contents change on the
// next call made with other days.
const EquinoxRotation& ChartToDateRotation() {
  static EquinoxRotation r;
  const int32_t from = ChartEquatorialEquinox(), to = CurrentTime.julianDay;
  if (r.from != from || r.to != to) {
    r.from = from;
    r.to = to;
    // An equinox of 0 or below is taken as the date's, so no rotation is made.
    r.identity = from == to || from <= 0;
    if (!r.identity) Precession(from, to).Matrix(r.m);
  }
  return r;
}

// Right ascension in hours passes through a degree matrix. dec serves as both input and output,
// which works because ApplyMatrix takes the latitude by value before it writes the output.
void RotateHours(const double m[3][3], double& raHours, double& dec) {
  double lon = 0;
  ApplyMatrix(m, raHours * 15.0, dec, lon, dec);
  raHours = lon / 15.0;
}

}  // namespace

// Each call may rebuild the cached matrix when the day has changed.
void ChartEquinoxToDate(double& raHours, double& dec) {
  const EquinoxRotation& r = ChartToDateRotation();
  if (!r.identity) RotateHours(r.m, raHours, dec);
}

// Copies the cached matrix or writes the identity, so callers can always apply m.
void ChartEquinoxToDateMatrix(double m[3][3]) {
  const EquinoxRotation& r = ChartToDateRotation();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = r.identity ? (i == j ? 1.0 : 0.0) : r.m[i][j];
}

// first is right ascension in hours for equatorial charts and longitude / 15 otherwise. It is
// multiplied back to degrees before the system is undone, and the equinox rotation follows.
void ChartPositionToDate(double first, double second, double& raHours, double& dec) {
  raHours = first;
  dec = second;
  const uint16_t system = CurrentChart.coordinateSystem;
  if (IsOtherSystem(system)) ChartSystemToEquatorial(first * 15.0, second, system, raHours, dec);
  ChartEquinoxToDate(raHours, dec);
}

// With precession on, the target is the date's day when precessing to date, otherwise the chosen
// equinox day. With precession off, it is the star catalogue's equinox from the installation
// values.
int32_t ChartEquatorialEquinox() {
  if (CurrentTime.precessionOn)
    return CurrentTime.precessToDate ? CurrentTime.julianDay : CurrentTime.equinoxJulianDay;
  return InstallValues.starEquinox;
}

// The ecliptic path ignores equinoxDay and always uses the current obliquity. The galactic path
// precesses from equinoxDay to 1950 first.
void EquatorialToChartSystem(double raHours, double dec, uint16_t system, int32_t equinoxDay,
                             double& longitude, double& latitude) {
  if (system == CoordEcliptic) {
    Rotate(ToSystem(system), raHours * 15.0, dec, longitude, latitude);
  } else if (system == CoordGalactic) {
    double m[3][3];
    GalacticMatrix(equinoxDay, m);
    ApplyMatrix(m, raHours * 15.0, dec, longitude, latitude);
  }
}

void EquatorialToChartSystem(double raHours, double dec, uint16_t system, double& longitude,
                             double& latitude) {
  EquatorialToChartSystem(raHours, dec, system, ChartEquatorialEquinox(), longitude, latitude);
}

// Inverse of EquatorialToChartSystem; raHours and dec are written only for the two known systems.
void ChartSystemToEquatorial(double longitude, double latitude, uint16_t system, int32_t equinoxDay,
                             double& raHours, double& dec) {
  double ra = 0;
  if (system == CoordEcliptic) {
    Rotate(FromSystem(system), longitude, latitude, ra, dec);
  } else if (system == CoordGalactic) {
    double m[3][3], v[3], w[3];
    GalacticMatrix(equinoxDay, m);
    FromSpherical(longitude, latitude, v);
    // The inverse of a rotation is its transpose.
    for (int i = 0; i < 3; ++i) w[i] = m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2];
    ToSpherical(w, ra, dec);
  } else {
    // Unknown system: both outputs stay as the caller left them.
    return;
  }
  raHours = ra / 15.0;
}

void ChartSystemToEquatorial(double longitude, double latitude, uint16_t system, double& raHours,
                             double& dec) {
  ChartSystemToEquatorial(longitude, latitude, system, ChartEquatorialEquinox(), raHours, dec);
}

// Starts from the identity, so unknown systems receive it. The ecliptic case overwrites it with
// the obliquity rotation and ignores equinoxDay.
void ChartSystemMatrix(uint16_t system, int32_t equinoxDay, double m[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = i == j ? 1.0 : 0.0;
  if (system == CoordEcliptic) PlainSystemMatrix(system, m);
  if (system == CoordGalactic) GalacticMatrix(equinoxDay, m);
}

// One matrix serves every record. Each call turns whatever currentRa and currentDec hold, so a
// second call converts a second time.
void ConvertStarsToChartSystem(uint16_t system) {
  if (!IsOtherSystem(system)) return;
  double m[3][3];
  ChartSystemMatrix(system, ChartEquatorialEquinox(), m);
  for (int32_t i = 0; i < StarTable.count; ++i) {
    StarRecord& s = StarTable[i];
    double l, b;
    ApplyMatrix(m, s.currentRa * 15.0, s.currentDec, l, b);
    s.currentRa = l / 15.0;
    s.currentDec = b;
  }
}

void ConvertDeepSkyToChartSystem(uint16_t system) {
  if (!IsOtherSystem(system)) return;
  double m[3][3];
  ChartSystemMatrix(system, ChartEquatorialEquinox(), m);
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
    DeepSkyRecord& d = DeepSkyTable[i];
    double l, b;
    ApplyMatrix(m, d.currentRa * 15.0, d.currentDec, l, b);
    d.currentRa = l / 15.0;
    d.currentDec = b;
  }
}

void ConvertZStarsToChartSystem(uint16_t system) {
  if (!IsOtherSystem(system)) return;
  double m[3][3];
  ChartSystemMatrix(system, ChartEquatorialEquinox(), m);
  for (int32_t i = 0; i < ZStarTable.count; ++i) {
    ZStarRecord& z = ZStarTable[i];
    double l, b;
    ApplyMatrix(m, static_cast<double>(z.currentRa) * 15.0, z.currentDec, l, b);
    // These records hold floats, so each result is rounded back to float precision.
    z.currentRa = static_cast<float>(l / 15.0);
    z.currentDec = static_cast<float>(b);
  }
}

void SwitchCoordinateSystem(uint16_t from, uint16_t to) {
  // Equal systems return at once: no cursor is shown and no recompute flag is raised.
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
  // The marked point is converted when either flag says it is set. It goes from the old system
  // back to equatorial coordinates of the chart's equinox, then into the new system; an equatorial
  // end leaves ra and dec as they are.
  if (CurrentRunState.markedPointSet || MarkedPoint.set) {
    // The marked point is kept in the chart's system as longitude / 15 and latitude.
    double l = MarkedPoint.ra * 15.0, b = MarkedPoint.dec;
    double ra = MarkedPoint.ra, dec = MarkedPoint.dec;
    if (IsOtherSystem(from)) ChartSystemToEquatorial(l, b, from, ra, dec);
    if (IsOtherSystem(to)) {
      // lon and lat start from the equatorial values only as a default; both are overwritten for
      // the two known systems.
      double lon = ra * 15.0, lat = dec;
      EquatorialToChartSystem(ra, dec, to, lon, lat);
      ra = lon / 15.0;
      dec = lat;
    }
    MarkedPoint.ra = ra;
    MarkedPoint.dec = dec;
  }
  // The bodies' positions are kept in the chart's system: they are computed afresh.
  for (int32_t i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);
  // The bodies are reclassified and the projection flags raised, so the chart is drawn again in
  // the new system.
  Recompute.classifyBodies = 1;
  Recompute.RaiseProjectFlags();
}

bool IsHorizonChartKind(uint16_t chartKind) {
  return chartKind == ChartVisibleSky || chartKind == ChartDirection ||
         chartKind == ChartGnomonicHorizon;
}

// Switches from whatever system the chart holds, so the catalogues, the marked point and the
// bodies follow as with any switch. Nothing happens for other chart kinds or when the chart is
// already equatorial.
void KeepHorizonChartEquatorial() {
  const uint16_t system = CurrentChart.coordinateSystem;
  if (IsHorizonChartKind(CurrentChart.chartKind) && system != CoordEquatorial)
    SwitchCoordinateSystem(system, CoordEquatorial);
}

}  // namespace noctar
