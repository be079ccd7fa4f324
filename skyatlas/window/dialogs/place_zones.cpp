// The time-zone rows of the place dialog, its zone arithmetic and its city look-ups.
#include <algorithm>
#include <cmath>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/window/dialogs/settings_dialogs.h"

namespace noctar {

const std::array<TimeZoneRow, 28> TimeZoneRows = {{
    {"TEC\tTemps de l'Europe centrale", 1.0, 0},
    {"TEEC\tTemps d'Eté de l'Europe centrale", 1.0, 1},
    {"TU\t(= GMT) Temps Universel", 0.0, 0},
    {"SAST\tSouth African Standard Time", 2.0, 0},
    {"TEE\tTemps d'Europe de l'Est", 2.0, 0},
    {"\tHeure de Moscou", 3.0, 0},
    {"\tHeure d'Iran", 3.5, 0},
    {"\tHeure d'Inde", 5.5, 0},
    {"\tHeure des côtes de Chine", 8.0, 0},
    {"\tHeure du Japon central", 9.0, 0},
    {"\tHeure d'Australie du Sud", 9.5, 0},
    {"\tHeure d'Australie de l'Est", 10.0, 0},
    {"\tHeure des Mers du Sud", 11.0, 0},
    {"\tHeure de Nouvelle-Zélande", 12.0, 0},
    {"HST\tHawaiian Standard Time", -10.0, 0},
    {"PST\tPacific Standard Time", -8.0, 0},
    {"PDT\tPacific Daylight Time", -8.0, 1},
    {"MST\tMountain Standard Time", -7.0, 0},
    {"MDT\tMountain Daylight Time", -7.0, 1},
    {"CST\tCentral Standard Time", -6.0, 0},
    {"CDT\tCentral Daylight Time", -6.0, 1},
    {"EST\tEastern Standard Time", -5.0, 0},
    {"EDT\tEastern Daylight Time", -5.0, 1},
    {"\tHeure de l'Atlantique", -4.0, 0},
    {"\tHeure de Terre-Neuve", -3.5, 0},
    {"\tHeure de l'Est du Brésil", -3.0, 0},
    {"\tHeure de l'Atlantique Sud", -2.0, 0},
    {"\tHeure d'Islande", -1.0, 0},
}};

namespace {

int32_t listedCities() {
  return std::min<int32_t>(CityTable.count, MaxListedCities);
}

}  // namespace

bool IsStandardZone(double hours) {
  // The tolerance takes in the binary rounding of texts such as "12.00" and "-12.00".
  return hours >= WestmostZone - 1e-9 && hours <= EastmostZone + 1e-9;
}

double HeldToStandardZones(double hours) {
  return std::clamp(hours, WestmostZone, EastmostZone);
}

double ZoneShownForStored(double storedZone, uint16_t daylightSaving) {
  double zone = storedZone;
  if (daylightSaving) {
    zone -= 1.0;
    // Only a zone no dialog stores (-12 with daylight saving) falls west of the range.
    if (zone < WestmostZone) zone += 24.0;
  }
  return zone;
}

double ZoneStoredFromDialog(double enteredZone, uint16_t daylightSaving) {
  // The zone in force keeps its value: New Zealand's summer time is +13, not -11.
  return HeldToStandardZones(enteredZone) + (daylightSaving ? 1.0 : 0.0);
}

ZoneEntryFault FindZoneEntryFault(double hoursMinutes) {
  const double magnitude = std::fabs(hoursMinutes);
  const double minutes = (magnitude - std::floor(magnitude)) * 100.0;
  // The tolerance takes in the binary rounding of texts such as "5.60". The minutes come first:
  // with 60 or more the hours.minutes reading itself means nothing.
  if (!(minutes < 60.0 - 1e-6)) return ZoneEntryFault::SixtyMinutes;
  if (!IsStandardZone(SexagesimalToDecimal(hoursMinutes))) return ZoneEntryFault::OutsideZones;
  return ZoneEntryFault::None;
}

int32_t FindTimeZoneRow(double zone, uint16_t daylightSaving) {
  for (size_t i = 0; i < TimeZoneRows.size(); ++i) {
    const TimeZoneRow& r = TimeZoneRows[i];
    if (NearlyEqual(r.offset, zone) && (r.daylightSaving != 0) == (daylightSaving != 0))
      return static_cast<int32_t>(i);
  }
  return -1;
}

std::string CityName(int32_t city) {
  if (!CityTable.IsValidIndex(city)) return {};
  return ToUtf8(FieldText(CityTable[static_cast<size_t>(city)].name));
}

int32_t FindCityByPattern(const std::string& pattern) {
  const SearchPattern wanted(pattern);
  const int32_t n = listedCities();
  for (int32_t i = 0; i < n; ++i)
    if (MatchSearchName(CityName(i), wanted)) return i;
  return -1;
}

int32_t FindCityAtObserver() {
  const int32_t n = listedCities();
  for (int32_t i = 0; i < n; ++i) {
    const CityRecord& c = CityTable[static_cast<size_t>(i)];
    if (std::fabs(c.latitude - ObserverPlace.latitude) < 0.02 &&
        std::fabs(c.longitude - ObserverPlace.longitude) < 0.02)
      return i;
  }
  return -1;
}

std::string CutUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t n = maxBytes;
  // Step back over continuation bytes to the start of the character that does not fit.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

}  // namespace noctar
