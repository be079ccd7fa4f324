// The dialogs that set what the sky is computed for and what it shows: the place of observation
// with its time zone (501), the date and time (401) and the constellations whose figures are
// drawn (504). They run through RunDialog; each fills itself, answers its controls and applies
// what the user confirms.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace noctar {

// One row of the time-zone list: "abbreviation\tdescription", the standard offset in hours east
// of universal time, and whether the row means daylight saving.
struct TimeZoneRow {
  const char* name;
  double offset;
  uint16_t daylightSaving;
};
extern const std::array<TimeZoneRow, 28> TimeZoneRows;

// Standard zones in use run from 12 hours west of universal time to 14 hours east (Kiribati's
// Line Islands); a city's zone outside them (99) means it has none.
constexpr double WestmostZone = -12.0;
constexpr double EastmostZone = 14.0;
bool IsStandardZone(double hours);
double HeldToStandardZones(double hours);
// The zone the place dialog shows for a stored zone (the stored one includes the daylight-saving
// hour), and the zone stored for what the dialog holds (hours, not hours.minutes).
double ZoneShownForStored(double storedZone, uint16_t daylightSaving);
double ZoneStoredFromDialog(double enteredZone, uint16_t daylightSaving);
// What keeps a zone typed in hours.minutes from being kept: nothing, minutes of 60 or more, or a
// zone outside the standard zones (IsStandardZone).
enum class ZoneEntryFault { None, SixtyMinutes, OutsideZones };
ZoneEntryFault FindZoneEntryFault(double hoursMinutes);
// The first row with this standard offset (within the tolerance) and daylight-saving flag; -1
// when none.
int32_t FindTimeZoneRow(double zone, uint16_t daylightSaving);
// The city's name as UTF-8 (the data file may hold Latin-1 or UTF-8).
std::string CityName(int32_t city);
constexpr int32_t MaxListedCities = 32767;
// The first city (at most MaxListedCities are looked at) whose name matches the pattern with
// '*' and '?' as the object searches match names (MatchSearchName); -1 when none.
int32_t FindCityByPattern(const std::string& pattern);
// The first city within 0.02 degrees of the observer in latitude and longitude; -1 when none.
int32_t FindCityAtObserver();
// Text cut to a whole number of UTF-8 characters of at most maxBytes bytes.
std::string CutUtf8(const std::string& text, size_t maxBytes);

// The constellation groups of the quick buttons, as control numbers, each ended by 0.
extern const std::array<int32_t, 13> ZodiacConstellationBoxes;
extern const std::array<int32_t, 19> BrightestConstellationBoxes;
extern const std::array<int32_t, 17> ImportantConstellationBoxes;
constexpr int32_t FirstConstellationBox = 1095;
constexpr int32_t LastConstellationBox = 1182;

// Place dialog (501).
void FillPlaceDialog();
void PlaceDialogAction(int32_t control, int32_t notification);
uint16_t ReadBackPlaceDialog();
void CancelPlaceDialog();
void SyncZoneList();
void SyncCityList();

// Time dialog (401) and the command that runs it.
void FillTimeDialog();
void TimeDialogAction(int32_t control, int32_t notification);
uint16_t ReadBackTimeDialog();
void RunTimeDialog();
extern const std::array<const char*, 7> WeekdayNames;  // Monday first

// Constellation dialog (504).
void FillConstellationDialog();
void ConstellationDialogAction(int32_t control, int32_t notification);
uint16_t ReadBackConstellationDialog();

}  // namespace noctar
