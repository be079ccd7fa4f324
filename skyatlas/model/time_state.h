// Delta T, local sidereal time, the observer vector, and the update of everything that depends
// on time, place and the body computation switch.
#pragma once

#include <cstdint>

namespace noctar {

enum SkyStateReason : int32_t {
  ReasonFindOut = 0,
  ReasonTime = 1,
  ReasonPlace = 2,
  ReasonDisplay = 3,
  ReasonEverything = 9,
};

// Returns 0 nothing done, 1 time, 2 place, 3 time and place (or a display change).
int32_t UpdateSkyState(int32_t reason);
// Forgets the remembered time, place and switch: the next update finds everything changed.
void ResetSkyStateMemory();

// Delta T (hours) of the current time, stored in CurrentTime.
double UpdateDeltaT();
void UpdateLocalSiderealTime();
void UpdateObserverVector();
// Mode 2 universal time at the observer's longitude, 3 zone time there, other universal time
// for Greenwich sidereal time.
double SiderealToSolarTime(int32_t mode, double siderealTime);
// The instant (day number and day fraction from noon UT) when the local sidereal time is
// siderealTime, in the night that holds the current time: from noon to noon of the place's zone
// time. Every instant of one night gives the same answer. Where the night reaches beyond the
// calendar's range (MinJulianDay to MaxJulianDay), the answer is the same sidereal time one
// sidereal day later or earlier, inside the range.
void SiderealTimeInNight(double siderealTime, int32_t& day, double& fraction);

}  // namespace noctar
