// The computer's clock, read as a true instant. The system knows its own zone, so the reading is
// universal time whatever zone the computer is set to; the charts show it in the place's zone.
// Tests put their own instant in.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace noctar {

using ClockInstant = std::chrono::system_clock::time_point;
using ComputerClockSource = std::function<ClockInstant()>;
// Replaces the clock (an empty source restores the real one); returns the previous source.
ComputerClockSource SetComputerClockSource(ComputerClockSource source);

// A reading of the computer's clock: the date and time in universal time.
struct ComputerClockReading {
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
ComputerClockReading ReadComputerClock();

// The reading as the model's instant, to the minute (the seconds left out, as the clock's minute
// steps count whole minutes); 1 when the calendar takes it, with `report` its errors shown.
uint16_t ComputerClockToJulianDay(const ComputerClockReading& reading, int32_t& dayNumber,
                                  double& fraction, uint16_t report);
// The current time becomes the computer's present time; 0 (time unchanged) when the calendar
// refuses the date.
uint16_t SetTimeToComputerClock(uint16_t report);

}  // namespace noctar
