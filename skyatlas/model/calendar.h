// Calendar dates and the Julian day number of the current instant. Years count without a year
// zero (the year before 1 is -1); the Julian calendar holds up to 4 October 1582, the
// Gregorian from 15 October 1582 on. Hours are decimal hours of the day.
#pragma once

#include <cstdint>

namespace noctar {

constexpr int32_t MinJulianDay = 10;
constexpr int32_t MaxJulianDay = 9999990;

bool IsLeapYear(int32_t year);
int32_t DaysInMonth(int32_t month, int32_t year);  // 0 for a month outside 1 to 12

// 1 when the date is valid, else 0; dayNumber and fraction are written in every case. With
// report set, an invalid date shows its error box (codes 100 to 104).
uint16_t DateToJulianDay(int32_t day, int32_t month, int32_t year, double hours, int32_t& dayNumber,
                         double& fraction, uint16_t report);

// The date of the current instant; mode 2 universal time, 1 local mean time, other zone time.
void JulianDayToDate(int32_t& day, int32_t& month, int32_t& year, double& hours, int32_t mode);
// The same for a given instant (the current time is not read).
void JulianDayToDateOf(int32_t dayNumber, double fraction, int32_t& day, int32_t& month,
                       int32_t& year, double& hours, int32_t mode);

// 1 Monday to 7 Sunday; mode 1 local mean time, 3 zone time, other universal time.
int32_t DayOfWeek(int32_t mode);

// Carries whole days of a fraction into the day number: the fraction lies in [0, 1) afterwards.
void CarryWholeDays(int32_t& dayNumber, double& fraction);

// Moves the current time; 1 while the day number stays within 10 to 9999990.
uint16_t AdvanceTime(int32_t days, double fraction);
uint16_t IsTimeInRange();

}  // namespace noctar
