// The date and time dialog (401) and the command that runs it: a date the calendar refuses
// brings the dialog back with the fields as typed.
#include <algorithm>
#include <cmath>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/computer_clock.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/dialogs/settings_dialogs.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

const std::array<const char*, 7> WeekdayNames = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                                 "Vendredi", "Samedi", "Dimanche"};

namespace {

constexpr int32_t DayField = 1200;
constexpr int32_t MonthField = 1201;
constexpr int32_t YearField = 1202;
constexpr int32_t TimeField = 1203;
constexpr int32_t ZoneTimeButton = 1204;
constexpr int32_t ComputerClockButton = 1207;
constexpr int32_t RealTimeClockBox = 1409;
constexpr int32_t WeekdayLabel = 1455;
constexpr int32_t TimeHelpButton = 1001;

constexpr uint16_t TimeModeZone = 3;
constexpr uint16_t TimeModeClock = 5;

// A whole number for a date field, held to the range the field can keep so that an absurd
// entry stays absurd (and is refused by the calendar) instead of wrapping into a valid one.
bool readWhole(int32_t control, double low, double high, double& value) {
  if (!ReadDialogItemNumber(control, value)) return false;
  if (value != std::trunc(value)) return false;
  value = std::clamp(value, low, high);
  return true;
}

// The date fields as last confirmed, and whether the dialog opens again with them: after the
// calendar refused the date, so that the user corrects the one wrong field.
std::array<std::string, 4> TypedDateTexts;
bool RefillTypedDate = false;
constexpr size_t DateTextLimit = 125;  // characters: all that a field's number is read from

}  // namespace

void FillTimeDialog() {
  const int32_t weekday = DayOfWeek(TimeModeZone);
  SetDialogItemFormatted(WeekdayLabel, "%s,",
                         WeekdayNames[static_cast<size_t>(std::clamp(weekday, 1, 7) - 1)]);
  SetDialogButtonCheck(RealTimeClockBox, CurrentTime.realTimeClock ? 1 : 0);
  int32_t day = 0, month = 0, year = 0;
  double hours = 0;
  JulianDayToDate(day, month, year, hours, TimeModeZone);
  SetDialogItemFormatted(DayField, "%u", static_cast<unsigned>(day));
  SetDialogItemFormatted(MonthField, "%u", static_cast<unsigned>(month));
  SetDialogItemFormatted(YearField, "%d", year);
  SetDialogItemFormatted(TimeField, "%5.2lf", DecimalToSexagesimal(hours));
  UncheckDialogButton(ZoneTimeButton);
  UncheckDialogButton(ComputerClockButton);
  if (CurrentTime.timeMode == TimeModeZone) CheckDialogButton(ZoneTimeButton);
  if (CurrentTime.timeMode == TimeModeClock) CheckDialogButton(ComputerClockButton);
  if (RefillTypedDate) {
    for (int32_t k = 0; k < 4; ++k)
      SetDialogItemFormatted(DayField + k, "%s", TypedDateTexts[static_cast<size_t>(k)].c_str());
    CheckDialogButton(ZoneTimeButton);
    UncheckDialogButton(ComputerClockButton);
  }
}

void TimeDialogAction(int32_t control, int32_t notification) {
  if (control >= DayField && control <= TimeField && notification == NotifyChanged) {
    CheckDialogButton(ZoneTimeButton);
    UncheckDialogButton(ComputerClockButton);
    return;
  }
  if (control == TimeHelpButton && notification == NotifyClicked)
    RunHelpDialog(DialogHelpPage, "DialogEinZeitHilfe");
}

uint16_t ReadBackTimeDialog() {
  if (IsDialogButtonChecked(ComputerClockButton)) {
    CurrentTime.realTimeClock = IsDialogButtonChecked(RealTimeClockBox);
    CurrentTime.timeMode = TimeModeClock;
    return 1;
  }
  double day = 0, month = 0, year = 0, time = 0;
  if (!readWhole(DayField, 0, 65535, day) || !readWhole(MonthField, 0, 65535, month) ||
      !readWhole(YearField, -32768, 32767, year) || !ReadDialogItemNumber(TimeField, time)) {
    // Not a number: the calendar's own words for a bad date, and the dialog stays as typed.
    ShowErrorMessage(ErrBadDate);
    return 0;
  }
  for (int32_t k = 0; k < 4; ++k)
    TypedDateTexts[static_cast<size_t>(k)] = GetDialogItemText(DayField + k, DateTextLimit);
  CurrentTime.realTimeClock = IsDialogButtonChecked(RealTimeClockBox);
  CurrentTime.enteredDay = static_cast<uint16_t>(day);
  CurrentTime.enteredMonth = static_cast<uint16_t>(month);
  CurrentTime.enteredYear = static_cast<int16_t>(year);
  CurrentTime.enteredHours = SexagesimalToDecimal(time);
  CurrentTime.timeMode = TimeModeZone;
  return 1;
}

void RunTimeDialog() {
  int32_t dayNumber = 0;
  double fraction = 0;
  for (;;) {
    const int32_t result = RunDialog(DialogTime, "DialogEinZeit");
    RefillTypedDate = false;
    if (result != DialogOk) return;
    uint16_t valid = 0;
    if (CurrentTime.timeMode == TimeModeClock) {
      valid = ComputerClockToJulianDay(ReadComputerClock(), dayNumber, fraction, 1);
    } else {
      valid =
          DateToJulianDay(CurrentTime.enteredDay, CurrentTime.enteredMonth, CurrentTime.enteredYear,
                          CurrentTime.enteredHours, dayNumber, fraction, 1);
    }
    if (valid) break;
    RefillTypedDate = CurrentTime.timeMode != TimeModeClock;
  }
  CurrentTime.julianDay = dayNumber;
  CurrentTime.dayFraction = fraction;
  // A typed date is zone time; the computer's clock is universal time already.
  if (CurrentTime.timeMode != TimeModeClock) AdvanceTime(0, -ObserverPlace.timeZone / 24.0);
  if (CurrentTime.realTimeClock) TakeClockReading();
  UpdateSkyState(0);
  PrecessCatalogues();
  InvalidateChart();
}

}  // namespace noctar
