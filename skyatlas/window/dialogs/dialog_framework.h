// The modal dialogs of the sky atlas: one runner that shows a template by name with the shared
// dialog procedure, a runner for the help pages opened from inside a dialog, the placing of a
// dialog on the screen, and the helpers that read and write the controls of the dialog that is
// open. The shared procedure fills each dialog, routes its controls to the dialog's own actions
// and reads it back on "OK", by the dialog's number.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/dialog.h"

namespace noctar {

// The numbers the program gives its dialogs.
enum DialogNumber : int32_t {
  DialogHelpPage = 0,
  DialogTime = 401,
  DialogPlace = 501,
  DialogConstellations = 504,
  DialogObjectSearch = 801,
  DialogFoundObjects = 802,
  DialogClickedObjects = 803,
  DialogConstellationSearch = 804,
  DialogAbout = 901,
};

// Results of RunDialog (the control number in the low 16 bits).
constexpr int32_t DialogOk = 1;
constexpr int32_t DialogCancel = 2;

// Notification codes in the high 16 bits of DialogResult.
constexpr int32_t NotifyClicked = 0;
constexpr int32_t NotifySelectionChanged = 1;
constexpr int32_t NotifyDoubleClicked = 2;
constexpr int32_t NotifyChanged = 0x300;

// The dialog now open (every control helper acts on it), its number, and the last command
// notification it received (the runner's result). Null when none is open.
extern desktop::Dialog* CurrentDialog;
extern int32_t CurrentDialogNumber;
extern int32_t DialogResult;
// The help page open inside a dialog, or null.
extern desktop::Dialog* HelpPage;

// Shows the template modally over the main window with the shared procedure; the cursor rings
// are off meanwhile. Returns the dialog result (1 after "OK", 2 after "Annuler"), or -1 when the
// template cannot be loaded.
int32_t RunDialog(int32_t number, const std::string& templateName);
// Shows a help page modally over the current dialog; its buttons 1 and 2 close it.
void RunHelpDialog(int32_t number, const std::string& templateName);

// Where a dialog of size (w, h) goes on a screen of size (screenW, screenH): mode 1 centred,
// mode 2 beside the highlighted object (ObjectHighlight, client coordinates moved by the
// client origin); always kept on the screen.
desktop::Point ComputeDialogPlace(int32_t w, int32_t h, int32_t screenW, int32_t screenH,
                                  int32_t mode);
void PlaceDialog(desktop::Dialog& dialog, int32_t mode);

// Control helpers: on CurrentDialog, controls by number; they do nothing when none is open.
void SetDialogItemFormatted(int32_t control, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The control's text (UTF-8), cut to at most maxCharacters characters.
std::string GetDialogItemText(int32_t control, size_t maxCharacters);
// The control's number: the first "," read as ".", leading blanks skipped; 0 when the text is
// empty or not a number.
double GetDialogItemNumber(int32_t control);
void CheckDialogButton(int32_t control);
void UncheckDialogButton(int32_t control);
void SetDialogButtonCheck(int32_t control, uint16_t state);
uint16_t IsDialogButtonChecked(int32_t control);
void EnableDialogItem(int32_t control, uint16_t enable);

// Reads a number typed in a dialog: up to 125 characters, a decimal point or the first comma,
// blanks before and after. True with the value for a number and for an empty text (0); false
// for anything else (the value is then 0). Independent of the user's locale.
bool ParseDialogNumber(const std::string& text, double& value);
// The control's number as ParseDialogNumber reads it.
bool ReadDialogItemNumber(int32_t control, double& value);

// The procedures the runners give their templates.
bool SharedDialogProc(desktop::Dialog& dialog, const desktop::DialogMessage& m);
bool HelpDialogProc(desktop::Dialog& dialog, const desktop::DialogMessage& m);

// Per dialog number: fill on opening, read back on "OK" (0 keeps the dialog open), undo on
// "Annuler", and the actions of the other controls.
void FillDialog(int32_t number);
uint16_t ReadBackDialog(int32_t number);
void CancelDialog(int32_t number);
void DialogControlAction(int32_t number, int32_t control, int32_t notification);

// The about box.
void FillAboutBox();
void PaintAboutBox(desktop::Dialog& dialog);

}  // namespace noctar
