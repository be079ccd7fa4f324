/*
 * Keeps the shared time and place state current: delta T, local sidereal time, the observer's
 * position vector, and the recompute flags the chart needs after a change. UpdateSkyState compares
 * the current time, place and topocentric switch with the values it stored on its previous run. It
 * then refreshes mean elements, the latitude sine and cosine, sidereal time and the observer
 * vector, in that order, and raises flags according to the view. SiderealToSolarTime and
 * SiderealTimeInNight run the sidereal-time formula backwards to turn a sidereal time into an
 * instant. ResetSkyStateMemory clears the stored values, so the next update with reason 0 finds
 * time, place and switch all changed.
 */
#include "skyatlas/model/time_state.h"

#include <cmath>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/spherical.h"

namespace noctar {

namespace {

constexpr int32_t kSiderealReferenceDay = 2445700;
constexpr double kSiderealAtReference = 6.656783333;
constexpr double kDailyGain = 0.0657098242;
constexpr double kSiderealRatio = 1.0027379093;
constexpr double kInverseSiderealRatio = 0.9972695663796024;
constexpr double kSiderealDay = 23.9344696;
constexpr double kHalfKmToAu = 3.3422935767735194e-09;

// The values seen by the previous UpdateSkyState. The -4711 and NotComputedMark starting values
// differ from what time, place and switch ordinarily hold, so the first comparison after a reset
// reports a change.
struct Remembered {
  int32_t day = NotComputedMark;
  double fraction = -4711;
  double deltaT = -4711;
  double longitude = -4711;
  double latitude = -4711;
  int32_t bodySwitch = -4711;
};
Remembered remembered;

// Day number whose + 0.5 is 0h UT of the civil day of an instant.
int32_t CivilDayStart(int32_t day, double fraction) {
  // Day fractions count from noon, so a fraction below 0.5 lies before midnight. Day 2445700 at
  // fraction 0.3 is 19:12 UT, and its 0h UT is 2445699 + 0.5; at fraction 0.7 the 0h UT is 2445700
  // + 0.5.
  return fraction < 0.5 ? day - 1 : day;
}
int32_t CivilDayStart() {
  return CivilDayStart(CurrentTime.julianDay, CurrentTime.dayFraction);
}

// Local sidereal time (hours) at an instant, with the given delta T (hours).
double LocalSiderealTimeAt(int32_t day, double fraction, double deltaT) {
  const double d = CivilDayStart(day, fraction);
  // Trace for day 2445700 at fraction 0, longitude 0: d is 2445699 and g0 wraps -0.0657 to
  // 23.9343. ut is 12, scaled by the ratio to 12.0329. The sum 12.0329 + 23.9343 + 6.6568 wraps to
  // 18.6239 h. At fraction 0.5, g0 and ut are both 0, which leaves the reference value.
  const double g0 = WrapModulo((d - kSiderealReferenceDay) * kDailyGain, 24.0);
  const double ut = std::fmod((fraction + 0.5) * 24.0, 24.0);
  return WrapHours((ut + deltaT) * kSiderealRatio + ObserverPlace.longitude / 15.0 + g0 +
                   kSiderealAtReference);
}

void InvalidateAllBodies() {
  for (int32_t i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);
}

}  // namespace

void ResetSkyStateMemory() {
  remembered = Remembered{};
}

double UpdateDeltaT() {
  if (CurrentTime.deltaTFromPolynomial == 0) {
    CurrentTime.deltaT = 0.0;
    return 0.0;
  }
  // Centuries from day 2415021. The polynomial is evaluated on |t|, and the whole result, c0
  // included, changes sign before that day. The coefficients give seconds, which the division
  // turns into hours.
  double t = (static_cast<double>(CurrentTime.julianDay) - 2415021.0) / 36525.0;
  double a = std::fabs(t);
  const double c0 = CurrentTime.deltaTCoefficients[0], c1 = CurrentTime.deltaTCoefficients[1],
               c2 = CurrentTime.deltaTCoefficients[2], c3 = CurrentTime.deltaTCoefficients[3];
  double p = ((c3 * a + c2) * a + c1) * a + c0;
  if (t < 0) p = -p;
  CurrentTime.deltaT = p / 3600.0;
  return CurrentTime.deltaT;
}

void UpdateLocalSiderealTime() {
  const double deltaT = UpdateDeltaT();
  CurrentTime.siderealTime =
      LocalSiderealTimeAt(CurrentTime.julianDay, CurrentTime.dayFraction, deltaT);
}

void UpdateObserverVector() {
  // Falls back to a fixed Earth diameter in km when the body table does not reach Earth.
  double diameter = BodyTable.count > BodyEarth ? +BodyTable[BodyEarth].diameter : 12756.32;
  double x, y, z;
  // The sidereal time serves as the longitude of the observer's point, so UpdateLocalSiderealTime
  // must run first. The diameter is scaled to a radius in AU.
  SphericalToRectangular(CurrentTime.siderealTime * HoursToRad, ObserverPlace.latitude * DegToRad,
                         diameter * kHalfKmToAu, x, y, z);
  ObserverPlace.observerVector[0] = x;
  ObserverPlace.observerVector[1] = y;
  ObserverPlace.observerVector[2] = z;
}

double SiderealToSolarTime(int32_t mode, double siderealTime) {
  double d = CivilDayStart();
  double deltaT = UpdateDeltaT();
  // Solves the formula of LocalSiderealTimeAt for ut on the current civil day: remove the day's
  // gain and the reference value, undo the sidereal rate, then subtract delta T.
  double u = ((kSiderealReferenceDay - d) * kDailyGain + siderealTime - kSiderealAtReference) *
                 kInverseSiderealRatio -
             deltaT;
  if (mode == 3)
    u = u - ObserverPlace.longitude / 15.0 + ObserverPlace.timeZone;
  else if (mode == 2)
    u = u - ObserverPlace.longitude / 15.0;
  // Results outside one day are wrapped modulo a sidereal day rather than 24 h, so a time can come
  // back one sidereal day earlier than the original solar time.
  if (u >= 0.0 && u < 24.0) return u;
  return WrapModulo(u, kSiderealDay);
}

void SiderealTimeInNight(double siderealTime, int32_t& day, double& fraction) {
  // The night begins at noon of the zone's clock: a day number's noon in zone time is that day
  // number at the fraction -zone / 24.
  const double zone = ObserverPlace.timeZone / 24.0;
  day = CurrentTime.julianDay;
  // Noon itself begins a night, also where the sum rounds just below it.
  double f = CurrentTime.dayFraction + zone + 1e-9;
  // f is now the fraction of the zone's day, and day becomes the day number of the noon that
  // begins the current night.
  CarryWholeDays(day, f);
  fraction = -zone;
  // For zone +1, -1/24 carries to the previous day at 0.9583, which is 11:00 UT, noon on the
  // zone's clock.
  CarryWholeDays(day, fraction);
  const double start = LocalSiderealTimeAt(day, fraction, UpdateDeltaT());
  // The sidereal hours after the night's start, in solar hours: less than one day.
  fraction += WrapModulo(siderealTime - start, 24.0) * kInverseSiderealRatio / 24.0;
  CarryWholeDays(day, fraction);
  // At the ends of the calendar's range: the same sidereal time a sidereal day later or earlier.
  while (day < MinJulianDay) {
    fraction += kSiderealDay / 24.0;
    CarryWholeDays(day, fraction);
  }
  while (day > MaxJulianDay) {
    fraction -= kSiderealDay / 24.0;
    CarryWholeDays(day, fraction);
  }
}

int32_t UpdateSkyState(int32_t reason) {
  bool timeChange = false, placeChange = false, displayChange = false;
  // The topocentric switch is compared on every call, whatever the reason, so toggling it always
  // counts as a display change.
  int32_t bodySwitch = CurrentDisplayOptions.topocentric;
  if (bodySwitch != remembered.bodySwitch) {
    remembered.bodySwitch = bodySwitch;
    displayChange = true;
  }
  switch (reason) {
    case ReasonTime:
      timeChange = true;
      break;
    case ReasonPlace:
      placeChange = true;
      break;
    case ReasonDisplay:
      displayChange = true;
      break;
    case ReasonEverything:
      timeChange = placeChange = displayChange = true;
      Recompute.RaiseClassifyFlags();
      break;
    default: {
      // Reason 0 and any unknown reason find out for themselves what changed. Delta T is refreshed
      // first so that a change of polynomial coefficients also counts as a time change.
      UpdateDeltaT();
      if (CurrentTime.julianDay != remembered.day ||
          CurrentTime.dayFraction != remembered.fraction || CurrentTime.deltaT != remembered.deltaT)
        timeChange = true;
      if (ObserverPlace.longitude != remembered.longitude ||
          ObserverPlace.latitude != remembered.latitude)
        placeChange = true;
      break;
    }
  }
  if (!timeChange && !placeChange && !displayChange) return 0;

  int32_t result = 0;
  if (timeChange) {
    UpdateDeltaT();
    remembered.day = CurrentTime.julianDay;
    remembered.fraction = CurrentTime.dayFraction;
    remembered.deltaT = CurrentTime.deltaT;
    // With -1 and no body, this updates only the time-wide elements, such as the obliquity, not
    // one body.
    UpdateMeanElements(-1, nullptr);
    result = 1;
  }
  if (placeChange) {
    remembered.longitude = ObserverPlace.longitude;
    remembered.latitude = ObserverPlace.latitude;
    ObserverPlace.sinLatitude = SinDeg(ObserverPlace.latitude);
    ObserverPlace.cosLatitude = CosDeg(ObserverPlace.latitude);
    result += 2;
  }
  // Sidereal time must be refreshed before the observer vector, which reads it.
  if (timeChange || placeChange) {
    UpdateLocalSiderealTime();
    UpdateObserverVector();
  }
  // A display change returns 3 before the view-specific branches. That return also covers a
  // time-only or place-only update, whose 1 or 2 is lost.
  if (displayChange) {
    if (CurrentRunState.initialised) InvalidateAllBodies();
    Recompute.RaiseProjectFlags();
    Recompute.classifyBodies = 1;
    Host().SetUpChartScale();
    return 3;
  }
  // In the sky view, charts that depend on the horizon or on precession need every layer
  // reprojected. Other sky charts need only the bodies. An Earth view raises no flags and keeps
  // its bodies.
  if (CurrentChart.viewKind == ViewSky) {
    if (CurrentRunState.initialised) InvalidateAllBodies();
    Recompute.projectBodies = 1;
    Recompute.classifyBodies = 1;
    uint16_t kind = CurrentChart.chartKind;
    if (kind == ChartSurroundings || kind == ChartVisibleSky || kind == ChartDirection ||
        kind == ChartGnomonicHorizon || CurrentTime.precessionOn) {
      Recompute.projectChart = 1;
      Recompute.projectZStars = 1;
      Recompute.projectDeepSky = 1;
      Recompute.projectStars = 1;
    }
  } else if (CurrentChart.viewKind == ViewSolarSystem) {
    if (CurrentRunState.initialised) InvalidateAllBodies();
    Recompute.projectBodies = 1;
    Recompute.classifyBodies = 1;
  }
  // Figure flags follow the star flags that are set now, including flags raised before this call.
  if (Recompute.projectStars) Recompute.projectFiguresByStars = 1;
  if (Recompute.projectZStars) Recompute.projectFiguresByZStars = 1;
  return result;
}

}  // namespace noctar
