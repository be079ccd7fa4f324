/*
 * Computes a body's apparent data and, when the body is Jupiter, also Jupiter's two central
 * meridians and the screen point, distances, apparent size and magnitude of each of its first four
 * moons. A chain of angles in days since Julian day 2415020 gives Jupiter's position terms, a
 * retarded time t, and each moon's angle u and orbit radius in Jupiter radii. Each moon record
 * then copies Jupiter's directions and is offset from Jupiter's screen point, so Jupiter must
 * already have been placed on the chart before this runs.
 */
#include "skyatlas/model/jupiter_moons.h"

#include <cmath>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"

namespace noctar {

namespace {

constexpr double kKmPerAu = 149597870.0;
// The reciprocal of kKmPerAu, used to turn a kilometre offset into AU.
constexpr double kAuPerKm = 6.684587153547039e-09;
constexpr double kArcsecPerRad = 206264.806236;
// Twice kArcsecPerRad; used only for the screen offsets, while the drawn size uses the single
// factor.
constexpr double kTwiceArcsecPerRad = 412529.612472;
// Added to Jupiter's stored magnitude, in its own integer units, and indexed by moon number minus
// one.
constexpr int16_t kMagnitudeOffsets[4] = {7770, 7970, 7370, 8570};

}  // namespace

void ComputeJupiterMoons(int32_t index) {
  ComputeApparentData(index);
  // ComputeApparentData runs for every index; the rest runs only for Jupiter, and only when the
  // body table actually holds an entry at that index.
  if (index != BodyJupiter || BodyTable.count <= BodyJupiter) return;
  BodyRecord& jupiter = BodyTable[BodyJupiter];

  const double d =
      (static_cast<double>(CurrentTime.julianDay) - 2415020.0) + CurrentTime.dayFraction;
  const double V = 134.63 + 0.00111587 * d;
  const double M = 358.47583 + 0.98560003 * d;
  const double N = 225.32833 + 0.0830853 * d + 0.33 * SinDeg(V);
  const double J = 221.647 + 0.9025179 * d - 0.33 * SinDeg(V);
  const double A = 1.916 * SinDeg(M) + 0.02 * SinDeg(2 * M);
  const double B = 5.552 * SinDeg(N) + 0.167 * SinDeg(2 * N);
  const double K = J + A - B;
  const double R = 1.00014 - 0.01672 * CosDeg(M) - 0.00014 * CosDeg(2 * M);
  const double r = 5.20867 - 0.25192 * CosDeg(N) - 0.0061 * CosDeg(2 * N);
  const double Delta = std::sqrt(r * r + R * R - 2 * r * R * CosDeg(K));
  // The sine ratio is clamped to [-1, 1] so that rounding cannot push AsinDeg out of its domain.
  const double psi = AsinDeg(std::fmax(-1.0, std::fmin(1.0, R * SinDeg(K) / Delta)));
  // The meridian and moon angles below use t, which is d moved back by Delta/173 days, while the
  // planet-level angles above keep d.
  const double t = d - Delta / 173.0;

  // The inner fmod can be negative for negative input; adding 360 and taking fmod again lands in
  // [0, 360), so -30 gives 330.
  jupiter.meridianI =
      std::fmod(std::fmod(268.28 + 877.8169088 * t + psi - B, 360.0) + 360.0, 360.0);
  jupiter.meridianII =
      std::fmod(std::fmod(290.28 + 870.1869088 * t + psi - B, 360.0) + 360.0, 360.0);

  const double common = psi - B;
  const double u1 = 84.5506 + 203.405863 * t + common;
  const double u2 = 41.5015 + 101.2916323 * t + common;
  const double u3 = 109.977 + 50.2345169 * t + common;
  const double u4 = 176.3586 + 21.4879802 * t + common;
  const double G = 187.3 + 50.310674 * t;
  const double H = 311.1 + 21.569229 * t;
  // c holds each moon's periodic correction to its angle, and radii holds its distance in Jupiter
  // radii; both arrays are indexed by moon number minus one.
  const double c[4] = {0.472 * SinDeg(2 * (u1 - u2)), 1.073 * SinDeg(2 * (u2 - u3)),
                       0.174 * SinDeg(G), 0.845 * SinDeg(H)};
  const double radii[4] = {5.9061 - 0.0244 * CosDeg(2 * (u1 - u2)),
                           9.3972 - 0.0889 * CosDeg(2 * (u2 - u3)), 14.9894 - 0.0227 * CosDeg(G),
                           26.3649 - 0.1944 * CosDeg(H)};
  const double u[4] = {u1, u2, u3, u4};
  const double lambda = 238.05 + 0.083091 * d + 0.33 * SinDeg(V) + B;
  const double De = 3.07 * SinDeg(lambda + 44.5) - 2.15 * SinDeg(psi) * CosDeg(lambda + 24.0) -
                    1.31 * ((r - Delta) / Delta) * SinDeg(lambda - 99.4);

  const ChartGeometry g = Host().GetChartGeometry();
  // A zero or negative scale from the host falls back to 1, so the divisions below never divide by
  // zero.
  const double halfArcsec = g.halfArcsecPerPixel > 0 ? g.halfArcsecPerPixel : 1.0;
  const double jupiterRadiusKm = jupiter.diameter / 2.0;
  const uint32_t flags = CurrentChart.displayFlags;

  for (JupiterMoonRecord& moon : JupiterMoons) {
    // Records with another parent, or with numbers outside 1 to 4, are left untouched.
    if (moon.parent != BodyJupiter || moon.number < 1 || moon.number > 4) continue;
    const int n = moon.number - 1;
    const double un = u[n] + c[n];
    const double X = radii[n] * SinDeg(un);
    const double Z = radii[n] * CosDeg(un);
    // X and Y are the moon's offsets from Jupiter across the sky in Jupiter radii; Z only tilts Y
    // by De and decides InFront when it is positive.
    const double Y = Z * SinDeg(De);
    if (Z > 0)
      moon.flags |= moon_flags::InFront;
    else
      moon.flags &= ~moon_flags::InFront;

    // Z times Jupiter's radius in km, converted to AU; a moon in front (Z > 0) therefore comes out
    // closer than Jupiter by rho in all three distances.
    const double rho = jupiterRadiusKm * Z * kAuPerKm;
    moon.geoRa = +jupiter.geoRa;
    moon.geoDec = +jupiter.geoDec;
    moon.apparentRa = +jupiter.apparentRa;
    moon.apparentDec = +jupiter.apparentDec;
    moon.helioLongitude = +jupiter.helioLongitude;
    moon.helioLatitude = +jupiter.helioLatitude;
    moon.geoLongitude = +jupiter.geoLongitude;
    moon.geoLatitude = +jupiter.geoLatitude;
    moon.phaseAngle = +jupiter.phaseAngle;
    moon.helioDistance = jupiter.helioDistance - rho;
    moon.observerDistance = jupiter.observerDistance - rho;
    moon.geoDistance = jupiter.geoDistance - rho;

    const double diameter = moon.diameter / (moon.observerDistance * kKmPerAu) * kArcsecPerRad;
    moon.apparentDiameter = diameter;
    const double s = diameter / halfArcsec;
    // Sizes below 1, or of 10000 and more, clear SizeValid and leave drawnSize at its old value; s
    // = 3.6 stores 4.
    if (s >= 1.0 && s < 10000.0) {
      moon.drawnSize = static_cast<int32_t>(s + 0.5);
      moon.flags |= moon_flags::SizeValid;
    } else {
      moon.flags &= ~moon_flags::SizeValid;
    }

    const double distanceKm = moon.observerDistance * kKmPerAu;
    // X times the radius over the distance is the offset angle in radians; the factor and the
    // half-pixel scale turn it into rounded screen units.
    const int32_t dx =
        RoundToLong(X * jupiterRadiusKm / distanceKm * kTwiceArcsecPerRad / halfArcsec);
    const int32_t dy =
        RoundToLong(Y * jupiterRadiusKm / distanceKm * kTwiceArcsecPerRad / halfArcsec);
    // The mirror flags flip the sign of the offset on each axis, so the moons follow a mirrored
    // chart.
    const int32_t x =
        (flags & chart_flags::MirrorHorizontal) ? jupiter.screenX - dx : jupiter.screenX + dx;
    const int32_t y =
        (flags & chart_flags::MirrorVertical) ? jupiter.screenY - dy : jupiter.screenY + dy;
    moon.screenX = x;
    moon.screenY = y;
    // The bounds are inclusive on all four sides.
    if (x >= g.left && x <= g.right && y >= g.top && y <= g.bottom)
      moon.flags |= moon_flags::InsideChart;
    else
      moon.flags &= ~moon_flags::InsideChart;
    const int32_t magnitude = jupiter.magnitude + kMagnitudeOffsets[n];
    // Only the upper end is clamped to the int16 range, and the sum is taken in int32 so that it
    // cannot wrap before the check.
    moon.magnitude = static_cast<int16_t>(magnitude > 32767 ? 32767 : magnitude);
  }
}

}  // namespace noctar
