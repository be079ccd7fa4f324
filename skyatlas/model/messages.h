// The five message boxes of the sky atlas: information, the numbered hint table
// ("Opération impossible"), the numbered warning table ("Avertissement !" / "Conseil :"), the
// error box ("Erreur") and the fatal start box. All are shown through the model host.
#pragma once

#include <cstdint>
#include <string>

namespace noctar {

// Numbers of the hint table "Opération impossible" that operations request.
enum OperationMessageId : int {
  OpBeepOnly = 0,
  OpTooManyNearClick = 2,
  OpTooManyFound = 3,
  OpDropExtensions = 4,
  OpMeaninglessSettings = 6,
  OpCentreObjectMissing = 22,
  OpTrailDateLimit = 101,
  OpLapseDateLimit = 102,
};

// Numbers of the warning table that operations request.
enum WarningMessageId : int {
  WarnInstallBadValue = 5,
  WarnInstallUnknownLine = 6,
  WarnInstallMissing = 7,
  WarnInstallRepeated = 8,
  WarnSolarNeedsNoPrecession = 12,
  WarnAngleIn16Colours = 17,
};

// Codes of the error box "Erreur".
enum ErrorCode : int {
  ErrMemory = 1,
  ErrOpen = 10,
  ErrRead = 14,
  ErrClose = 16,
  ErrDefective = 20,
  ErrDefectiveSizes = 21,
  ErrVersion = 22,
  ErrUnknownVersion = 23,
  ErrConstellationCount = 30,
  ErrYearZero = 100,
  ErrYearRange = 101,
  ErrCalendarGap = 102,
  ErrBadDate = 103,
  ErrJulianDayRange = 104,
  ErrLoadBitmap = 220,
  ErrFindResource = 221,
  ErrLoadResource = 222,
  ErrLockResource = 223,
  ErrPatternBrush = 224,
  ErrClickMapping = 300,
};

// The composed texts (UTF-8), for the boxes and for tests.
std::string OperationMessageText(int number);  // empty for numbers without an entry
std::string WarningMessageText(int number, const std::string& first, const std::string& second);
std::string ErrorMessageText(int code, const std::string& text, int64_t first, int64_t second);

void ShowInfoBox(const std::string& text);
// Beeps (exclamation) and shows the hint; number 0 only beeps.
void ShowOperationMessage(int number);
// Returns 1 when the answer is No or Cancel, else 0.
int ShowWarningMessage(int number, const std::string& first = "", const std::string& second = "");
// Returns the box's answer.
int ShowErrorMessage(int code, const std::string& text = "", int64_t first = 0, int64_t second = 0);
// "Lancement impossible :\n\n<text>" in the box "Arrêt du programme"; always returns 0.
int ShowFatalStartMessage(const std::string& text);

}  // namespace noctar
