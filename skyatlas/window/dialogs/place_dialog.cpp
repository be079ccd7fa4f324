// The place dialog (501): a city from the list or found by a pattern sets the observer's
// coordinates at once; the zone comes from the city, a zone row or the zone field; "OK" stores
// zone, daylight saving and name, "Annuler" puts the coordinates back.
#include <algorithm>
#include <cmath>

#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/dialogs/settings_dialogs.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

// Keeps the observer's coordinates, the zone field and the rows selected in the city and zone
// lists in step while the dialog is open. FillPlaceDialog saves the coordinates and fills
// everything. PlaceDialogAction answers list choices, the daylight-saving box, the search button
// and the help button. ReadBackPlaceDialog checks the zone field and then stores zone, daylight
// saving and name, while CancelPlaceDialog restores only the coordinates. SyncCityList derives the
// city selection from the observer, and SyncZoneList derives the zone selection from the zone
// field.
constexpr int32_t PlaceNameField = 1055;
constexpr int32_t SearchButton = 1001;
constexpr int32_t CityList = 1266;
constexpr int32_t DaylightSavingBox = 1059;
constexpr int32_t ZoneField = 1054;
constexpr int32_t ZoneList = 1056;
constexpr int32_t PlaceHelpButton = 1002;
constexpr size_t PlaceTextLimit = 50;  // characters read from the name and zone fields

// The coordinates as the dialog found them, for "Annuler".
double SavedLatitude = 0;
double SavedLongitude = 0;

// Row i of the city list is table entry i, so filling the list and checking a chosen index both
// use this same bound.
int32_t listedCities() {
  return std::min<int32_t>(CityTable.count, MaxListedCities);
}

// A city whose zone lies outside the standard range leaves the zone field blank instead of showing
// that zone.
bool cityHasZone(const CityRecord& c) {
  return IsStandardZone(c.timeZone);
}

// The field is written and read in hours.minutes, so decimal hours are converted first: 5.5 shows
// as 5.30.
void showZone(double hours) {
  SetDialogItemFormatted(ZoneField, "%6.2lf", DecimalToSexagesimal(hours));
}

// The coordinates and zone of a city chosen in the list or found by the search.
void takeCity(int32_t city) {
  // The coordinates change here rather than on OK, which is why CancelPlaceDialog must put back
  // the saved ones.
  const CityRecord& c = CityTable[static_cast<size_t>(city)];
  ObserverPlace.latitude = c.latitude;
  ObserverPlace.longitude = c.longitude;
  if (cityHasZone(c))
    showZone(c.timeZone);
  else
    SetDialogItemFormatted(ZoneField, "%s", "");
  SetDialogItemFormatted(PlaceNameField, "%s", CityName(city).c_str());
}

void searchCity() {
  const std::string pattern = GetDialogItemText(PlaceNameField, PlaceTextLimit);
  // An empty pattern only beeps and leaves every field and list as it is.
  if (pattern.empty()) {
    ShowOperationMessage(OpBeepOnly);
    return;
  }
  const int32_t city = FindCityByPattern(pattern);
  if (city >= 0) {
    takeCity(city);
    // A found city's zone is a standard one, so the daylight-saving box is cleared to match it.
    UncheckDialogButton(DaylightSavingBox);
  } else {
    ShowInfoBox(FormatText("Il n'a rien été trouvé au lieu : \"%s\" !", pattern.c_str()));
  }
  // Runs after either outcome: the city row follows the observer's coordinates, and the zone row
  // follows whatever the zone field now holds.
  SyncCityList();
  SyncZoneList();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dialog

void SyncZoneList() {
  if (!CurrentDialog) return;
  const std::string text = GetDialogItemText(ZoneField, PlaceTextLimit);
  double value = 0;
  // Blank or non-numeric text selects no zone row (-1) rather than matching a row with zone 0.
  const bool blank = text.find_first_not_of(" \t") == std::string::npos;
  if (blank || !ParseDialogNumber(text, value)) {
    CurrentDialog->setCurrentIndex(ZoneList, -1);
    return;
  }
  // The zone is clamped to the standard range before matching, and the box decides between rows
  // with the same offset: 1.00 unchecked selects row 0, while checked it selects row 1.
  const double zone = HeldToStandardZones(SexagesimalToDecimal(value));
  CurrentDialog->setCurrentIndex(ZoneList,
                                 FindTimeZoneRow(zone, IsDialogButtonChecked(DaylightSavingBox)));
}

void SyncCityList() {
  if (!CurrentDialog) return;
  // Takes the first listed city within 0.02 degrees of the observer in both coordinates, and -1
  // clears the selection. A match with a standard zone also overwrites the zone field.
  const int32_t city = FindCityAtObserver();
  CurrentDialog->setCurrentIndex(CityList, city);
  if (city >= 0 && cityHasZone(CityTable[static_cast<size_t>(city)]))
    showZone(CityTable[static_cast<size_t>(city)].timeZone);
}

void FillPlaceDialog() {
  if (!CurrentDialog) return;
  // Saved before anything can move the observer, so Cancel returns to the coordinates the dialog
  // opened with.
  SavedLatitude = ObserverPlace.latitude;
  SavedLongitude = ObserverPlace.longitude;
  SetDialogItemFormatted(PlaceNameField, "%s", ToUtf8(FieldText(ObserverPlace.name)).c_str());
  SetDialogButtonCheck(DaylightSavingBox, ObserverPlace.daylightSaving ? 1 : 0);
  CurrentDialog->clearList(CityList);
  const int32_t n = listedCities();
  for (int32_t i = 0; i < n; ++i)
    if (CurrentDialog->addString(CityList, CityName(i)) < 0) break;
  SyncCityList();
  // The zone in force, not the city's: a zone the user set is shown as it is kept.
  showZone(ZoneShownForStored(ObserverPlace.timeZone, ObserverPlace.daylightSaving));
  CurrentDialog->clearList(ZoneList);
  for (const TimeZoneRow& r : TimeZoneRows) CurrentDialog->addString(ZoneList, r.name);
  // Must run after the zone field is set, because it matches against that text. A stored 2.0 with
  // daylight saving shows 1.00 and selects the central European summer row.
  SyncZoneList();
}

void PlaceDialogAction(int32_t control, int32_t notification) {
  if (!CurrentDialog) return;
  // Only a selection change or a double click acts; any other list notification is ignored.
  const bool chosen = notification == NotifySelectionChanged || notification == NotifyDoubleClicked;
  switch (control) {
    case CityList: {
      const int32_t city = CurrentDialog->currentIndex(CityList);
      if (!chosen || city < 0 || city >= listedCities()) return;
      takeCity(city);
      SyncZoneList();
      return;
    }
    case ZoneList: {
      const int32_t row = CurrentDialog->currentIndex(ZoneList);
      if (!chosen || row < 0 || row >= static_cast<int32_t>(TimeZoneRows.size())) return;
      const TimeZoneRow& r = TimeZoneRows[static_cast<size_t>(row)];
      showZone(r.offset);
      // A zone row sets both the field and the box, so the row matched from them is the chosen row
      // again.
      SetDialogButtonCheck(DaylightSavingBox, r.daylightSaving);
      return;
    }
    case DaylightSavingBox:
      // Rows differ by their daylight-saving flag, so toggling the box re-matches the row for the
      // unchanged field.
      SyncZoneList();
      return;
    case SearchButton:
      searchCity();
      return;
    case PlaceHelpButton:
      RunHelpDialog(DialogHelpPage, "DialogEinOrtHilfe");
      return;
    default:
      return;
  }
}

namespace {

// What is wrong with the zone field, or "" when its zone can be kept.
std::string zoneFieldMessage(bool isNumber, double entered) {
  // Sets the precedence of the messages: a non-number first, then 60 or more minutes, then a zone
  // outside the standard range.
  const ZoneEntryFault fault = isNumber ? FindZoneEntryFault(entered) : ZoneEntryFault::None;
  const char* text = nullptr;
  if (!isNumber)
    text =
        "La différence temps légal/universel \"%s\" n'est pas un nombre !\n"
        "Entrez-la en heures.minutes, par exemple 1.00 ou -3.30.";
  else if (fault == ZoneEntryFault::SixtyMinutes)
    text =
        "La différence temps légal/universel \"%s\" a 60 minutes ou plus !\n"
        "Entrez-la en heures.minutes, les minutes au-dessous de 60 : 5.30 pour cinq heures et "
        "demie.";
  else if (fault == ZoneEntryFault::OutsideZones)
    text =
        "La différence temps légal/universel \"%s\" n'est pas comprise entre -12.00 et 14.00 !\n"
        "Entrez-la en heures.minutes, par exemple 1.00 ou -3.30.";
  if (!text) return {};
  // The message quotes the field's own text, not the parsed number.
  return FormatText(text, GetDialogItemText(ZoneField, PlaceTextLimit).c_str());
}

}  // namespace

uint16_t ReadBackPlaceDialog() {
  double entered = 0;
  const bool isNumber = ReadDialogItemNumber(ZoneField, entered);
  // A faulty zone shows its message and returns 0 with nothing stored, and the coordinates keep
  // whatever the city choices set.
  if (const std::string message = zoneFieldMessage(isNumber, entered); !message.empty()) {
    ShowInfoBox(message);
    return 0;
  }
  const uint16_t daylightSaving = IsDialogButtonChecked(DaylightSavingBox);
  // Stored as clamped decimal hours plus one when daylight saving is checked: -3.30 unchecked
  // gives -3.5, and 2.00 checked gives 3.0.
  ObserverPlace.timeZone = ZoneStoredFromDialog(SexagesimalToDecimal(entered), daylightSaving);
  ObserverPlace.daylightSaving = daylightSaving;
  // Cut to the name field's size less its terminating byte, without splitting a UTF-8 character.
  SetField(ObserverPlace.name, CutUtf8(GetDialogItemText(PlaceNameField, PlaceTextLimit),
                                       sizeof(ObserverPlace.name) - 1));
  // Recomputes the sky state and redraws the chart for the new zone and for coordinates set while
  // the dialog was open.
  UpdateSkyState(0);
  InvalidateChart();
  return 1;
}

void CancelPlaceDialog() {
  // Zone, daylight saving and name are written only on OK, so only the coordinates need putting
  // back.
  ObserverPlace.latitude = SavedLatitude;
  ObserverPlace.longitude = SavedLongitude;
}

}  // namespace noctar
