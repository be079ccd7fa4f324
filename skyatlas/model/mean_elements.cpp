/*
 * Keeps the orbital state of the built-in bodies current with the shared clock CurrentTime. This
 * covers the obliquity with its sine and cosine, each planet's mean elements, the Moon's and Sun's
 * mean arguments, and the comet's perihelion epoch. UpdateMeanElements reads CurrentTime and
 * writes either CurrentTime or the given record. For some bodies it remembers the day it last ran,
 * so they are recomputed only after the date has moved 10 days, and ResetMeanElementsMemory clears
 * that memory. PrecessOrbitElements turns a record's inclination, node and perihelion argument
 * into its fields of date, and OrbitStepDays is a plain lookup.
 */
#include "skyatlas/model/mean_elements.h"

#include <cmath>
#include <cstdlib>

#include "skyatlas/model/numeric.h"

namespace noctar {

namespace {

// Stored as int64 so that subtracting it from a Julian day cannot overflow.
constexpr int64_t kNever = -1000000000;  // far from any date: the first call computes
int64_t lastObliquityDay = kNever;
// Indexed by body index 0 to 12; only the remembered indices and the comet are ever written.
int64_t lastBodyDay[13] = {kNever, kNever, kNever, kNever, kNever, kNever, kNever,
                           kNever, kNever, kNever, kNever, kNever, kNever};

// Julian centuries from `epoch` split into whole centuries and the rest.
struct Centuries {
  double T;  // full
  double t;  // rest below one century, with the sign of T
};

// Division truncates toward zero, so rest keeps the sign of days: 40000 days gives whole 1, rest
// 3475, t ≈ 0.0951 and T ≈ 1.0951.
Centuries CenturiesSince(int32_t epoch) {
  int64_t days = int64_t{CurrentTime.julianDay} - epoch;
  int64_t whole = days / 36525;
  int64_t rest = days % 36525;
  double t = (static_cast<double>(rest) + CurrentTime.dayFraction) / 36525.0;
  return {static_cast<double>(whole) + t, t};
}

// K t for K a whole multiple of 360: whole turns dropped.
double Turns(double k, double t) {
  return std::fmod(k * t, 360.0);
}

bool RecentlyUpdated(int64_t last) {
  // True when the current day lies within 9 days on either side of last; kNever always gives
  // false.
  int64_t d = int64_t{CurrentTime.julianDay} - last;
  return d > -10 && d < 10;
}

constexpr int32_t kEarlierPassages[25] = {
    1633908, 1661808, 1689864, 1717324, 1745190, 1772639, 1800820, 1828916, 1857708,
    1885964, 1914910, 1942838, 1971165, 1998789, 2026831, 2054366, 2082539, 2110494,
    2139378, 2167665, 2196547, 2224687, 2253023, 2280493, 2308304};

}  // namespace

void ResetMeanElementsMemory() {
  lastObliquityDay = kNever;
  for (auto& d : lastBodyDay) d = kNever;
}

void CometEpochFor(int32_t day, int32_t& epochDay, double& epochFraction) {
  epochFraction = 0.0;
  // Before day 2321980, the first listed passage with p + 13950 > day is used: day 1650000 skips
  // 1633908 (sum 1647858) and takes 1661808, and the fraction stays 0.
  if (day < 2321980) {
    epochDay = kEarlierPassages[0];
    for (int32_t p : kEarlierPassages) {
      if (int64_t{p} + 13950 > day) {
        epochDay = p;
        return;
      }
    }
    epochDay = kEarlierPassages[24];  // not reached: the last entry always qualifies
    return;
  }
  struct Span {
    int32_t below, epoch;
    double fraction;
  };
  static constexpr Span kSpans[] = {{2349625, 2335655, 0.7},
                                    {2377596, 2363592, 0.6},
                                    {2405191, 2391599, 0.2},
                                    {2432627, 2418782, 0.0},
                                    {2460253, 2446470, 0.89}};
  // Later days take the first span whose bound lies above them, so day 2400000 gives 2391599 with
  // fraction 0.2; days from 2460253 on fall through to 2474035 with fraction 0.
  for (const Span& s : kSpans) {
    if (day < s.below) {
      epochDay = s.epoch;
      epochFraction = s.fraction;
      return;
    }
  }
  epochDay = 2474035;
}

void UpdateMeanElements(int32_t index, BodyRecord* record) {
  if (index == -1) {
    // The obliquity counts centuries from Julian day 2451545, unlike the body elements below, and
    // is skipped while the date stays inside the 10-day window.
    if (RecentlyUpdated(lastObliquityDay)) return;
    double T = (static_cast<double>(CurrentTime.julianDay) - 2451545.0 + CurrentTime.dayFraction) /
               36525.0;
    double e = 23.43929111 - 0.01300417 * T - 0.000000164 * T * T + 0.000000504 * T * T * T;
    CurrentTime.obliquity = e;
    CurrentTime.sinObliquity = SinDeg(e);
    CurrentTime.cosObliquity = CosDeg(e);
    lastObliquityDay = CurrentTime.julianDay;
    return;
  }
  if (!record) return;
  bool remembered =
      index == 1 || index == 2 || index == 4 || index == 5 || index == 6 || index == 12;
  // Remembered bodies return early inside the window; Earth and Moon are not remembered and so run
  // on every call; all other indices return with the record unchanged.
  if (remembered && RecentlyUpdated(lastBodyDay[index])) return;
  if (!remembered && index != BodyEarth && index != BodyMoon) return;

  BodyRecord& r = *record;
  // The comet gets only its perihelion epoch; no other element of its record is touched.
  if (index == BodyComet) {
    int32_t day;
    double fraction;
    CometEpochFor(CurrentTime.julianDay, day, fraction);
    r.epochDay = day;
    r.epochFraction = fraction;
    lastBodyDay[index] = CurrentTime.julianDay;
    return;
  }

  // Every other path stamps the record's epoch with the current instant, the Moon's record
  // included, although the Moon branch writes only to CurrentTime.
  r.epochDay = CurrentTime.julianDay;
  r.epochFraction = CurrentTime.dayFraction;
  const Centuries c = CenturiesSince(2415020);
  const double T = c.T, t = c.t, T2 = T * T, T3 = T2 * T;
  switch (index) {
    case BodyMercury:
      r.eccentricity = 0.205614 + 0.00002 * T;
      r.inclination = 7.0029 + 0.0019 * T;
      r.node = 47.146 + 1.185 * T;
      r.perihelionArgument = 28.7537 + 0.3705 * T;
      r.meanAnomaly = Turns(149400, t) + 72.5153 * T + 102.2794;
      break;
    case BodyVenus:
      r.eccentricity = 0.006821 - 0.000048 * T;
      r.inclination = 3.3936 + 0.001 * T;
      r.node = 75.78 + 0.9 * T;
      r.perihelionArgument = 54.3838 + 0.508 * T;
      r.meanAnomaly = Turns(58320, t) + 197.8039 * T + 212.6032;
      break;
    // Earth's inclination and node are not set here.
    case BodyEarth:
      r.eccentricity = 0.016751 - 0.000042 * T;
      r.perihelionArgument = 101.2208 + 1.7192 * T;
      r.meanAnomaly = Turns(35640, t) + 359.0498 * T + 358.4758;
      break;
    case BodyMars:
      r.eccentricity = 0.093313 + 0.000092 * T;
      r.inclination = 1.8503 - 0.0007 * T;
      r.node = 48.786 + 0.771 * T;
      r.perihelionArgument = 285.4322 + 1.0698 * T;
      r.meanAnomaly = Turns(19080, t) + 59.8585 * T + 319.5294;
      break;
    // For Jupiter and Saturn, the mean anomaly is a longitude from which both omega and node are
    // subtracted.
    case BodyJupiter: {
      r.eccentricity = 0.04833475 + 0.00016418 * T - 0.0000004676 * T2 - 0.0000000017 * T3;
      r.inclination = 1.30873611 - 0.005696111 * T + 0.000003888889 * T2;
      double node = 99.4434139 + 1.01053 * T + 0.0003522222 * T2 - 0.00000851111 * T3;
      double omega = 273.277558 + 0.599431667 * T + 0.00070405 * T2 + 0.00000507778 * T3;
      r.node = node;
      r.perihelionArgument = omega;
      r.meanAnomaly = Turns(2880, t) - omega - node + 238.132386 + 156.301983 * T +
                      0.0003346833 * T2 - 0.00000164889 * T3;
      break;
    }
    case BodySaturn: {
      r.eccentricity = 0.05589231 - 0.0003455 * T - 0.000000728 * T2 + 0.00000000074 * T3;
      r.inclination = 2.49251944 - 0.003918889 * T - 0.00001548889 * T2 + 0.0000000444444 * T3;
      double node = 112.790414 + 0.873195139 * T - 0.0001521806 * T2 - 0.00000530556 * T3;
      double omega = 338.3078 + 1.085220694 * T + 0.0009785417 * T2 + 0.00000991667 * T3;
      r.node = node;
      r.perihelionArgument = omega;
      r.meanAnomaly = Turns(1080, t) - omega - node + 266.597875 + 143.509884 * T +
                      0.0003245417 * T2 - 0.000000583333 * T3;
      break;
    }
    // The Moon's and Sun's mean arguments go to CurrentTime in radians; the lunar node's Turns
    // term is subtracted, so that angle runs backwards.
    case BodyMoon:
      CurrentTime.moonMeanLongitude =
          (Turns(480960, t) + 307.883142 * T - 0.001133 * T2 + 270.434164) * DegToRad;
      CurrentTime.moonMeanAnomaly =
          (Turns(477000, t) + 198.849108 * T + 0.009192 * T2 + 296.104608) * DegToRad;
      CurrentTime.moonNode =
          (259.183275 - Turns(1800, t) - 134.142008 * T + 0.002078 * T2) * DegToRad;
      CurrentTime.sunMeanLongitude =
          (Turns(36000, t) + 0.768925 * T + 0.000303 * T2 + 279.696678) * DegToRad;
      CurrentTime.sunMeanAnomaly =
          (Turns(35640, t) + 359.04975 * T - 0.00015 * T2 + 358.475833) * DegToRad;
      break;
    default:
      break;
  }
  if (remembered) lastBodyDay[index] = CurrentTime.julianDay;
}

// T is the centuries from Julian day 2451545 to fromDay, t the span from fromDay to toDay, and
// eta, pi and p come out in degrees from arcsecond series. Only the fields of date are written.
// When toDay equals fromDay, eta and p are 0 and the results equal the inputs, as long as the
// inclination is not 0.
void PrecessOrbitElements(int32_t fromDay, int32_t toDay, BodyRecord& record) {
  const double T = (static_cast<double>(fromDay) - 2451545.0) / 36525.0;
  const double t = (static_cast<double>(toDay) - static_cast<double>(fromDay)) / 36525.0;
  const double eta = ((47.0029 - 0.06603 * T + 0.000598 * T * T) * t +
                      (-0.03302 + 0.000598 * T) * t * t + 0.00006 * t * t * t) /
                     3600.0;
  const double pi =
      174.876384 +
      (3289.4789 * T + 0.60622 * T * T - (869.8089 + 0.50491 * T) * t + 0.03536 * t * t) / 3600.0;
  const double p = ((5029.0966 + 2.22226 * T - 0.000042 * T * T) * t +
                    (1.11113 - 0.000042 * T) * t * t - 0.000006 * t * t * t) /
                   3600.0;
  const double i = record.inclination;
  const double node = record.node;
  const double omega = record.perihelionArgument;
  const double a = SinDeg(i) * SinDeg(node - pi);
  const double b = CosDeg(eta) * SinDeg(i) * CosDeg(node - pi) - SinDeg(eta) * CosDeg(i);
  double inclination;
  // AsinDeg never returns more than 90 degrees, so above 45 the inclination comes from the cosine,
  // which can also give values above 90.
  if (i > 45.0) {
    double c = CosDeg(eta) * CosDeg(i) + SinDeg(eta) * SinDeg(i) * CosDeg(node - pi);
    inclination = AcosDeg(std::fmax(-1.0, std::fmin(1.0, c)));
  } else {
    inclination = AsinDeg(std::fmin(1.0, std::sqrt(a * a + b * b)));
  }
  record.positionInclination = inclination;
  // The node is not reduced to [0, 360).
  record.positionNode = pi + p + std::atan2(a, b) * RadToDeg;
  record.positionPerihelionArgument =
      omega + std::atan2(-SinDeg(eta) * SinDeg(node - pi),
                         SinDeg(i) * CosDeg(eta) - CosDeg(i) * SinDeg(eta) * CosDeg(node - pi)) *
                  RadToDeg;
}

int32_t OrbitStepDays(int32_t index) {
  static constexpr int32_t kSteps[13] = {5, 1, 3, 5, 9, 50, 140, 400, 700, 900, 1, 1, 1};
  // Indices outside 0 to 12 get a step of 1.
  if (index < 0 || index > 12) return 1;
  return kSteps[index];
}

}  // namespace noctar
