/*
 * Runs the program's modal dialogs and serves them. RunDialog saves the number and pointer of any
 * dialog already open, shows a template with SharedDialogProc and restores both afterwards, so one
 * dialog can run from inside another. SharedDialogProc points CurrentDialog at its dialog on every
 * message, and every control helper here acts on that pointer and does nothing while it is null.
 * By CurrentDialogNumber, each message goes to FillDialog on opening, ReadBackDialog on control 1,
 * CancelDialog on control 2 and DialogControlAction otherwise, and these forward to the per-dialog
 * functions. Help pages run under their own procedure, which sets only HelpPage, so CurrentDialog
 * stays on the dialog beneath them.
 */
#include "skyatlas/window/dialogs/dialog_framework.h"

#include <locale.h>

#include <QString>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <thread>

#include "platform/desktop/window.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/dialogs/settings_dialogs.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

desktop::Dialog* CurrentDialog = nullptr;
int32_t CurrentDialogNumber = 0;
int32_t DialogResult = 0;
desktop::Dialog* HelpPage = nullptr;

namespace {

// Yields the thread on each dialog message, but only when IsWindowsNT is set.
void giveUpTimeSlice() {
  if (IsWindowsNT) std::this_thread::yield();
}

// Maps the platform notification to the codes that DialogResult and the per-dialog actions use;
// any value outside the four listed reads as NotifyClicked.
int32_t notificationCode(desktop::Notification n) {
  switch (n) {
    case desktop::Notification::Clicked:
      return NotifyClicked;
    case desktop::Notification::Changed:
      return NotifyChanged;
    case desktop::Notification::SelectionChanged:
      return NotifySelectionChanged;
    case desktop::Notification::DoubleClicked:
      return NotifyDoubleClicked;
  }
  return NotifyClicked;
}

// The lists whose double click confirms their dialog.
bool isConfirmingList(int32_t number, int32_t control) {
  // A double click on one of these controls reads the dialog back as if "OK" were pressed; every
  // other dialog number has no such list.
  switch (number) {
    case DialogPlace:
      return control == 1266 || control == 1056;
    case DialogObjectSearch:
      return control == 1271;
    case DialogConstellationSearch:
      return control == 1272 || control == 1276 || control == 1278;
    case DialogFoundObjects:
    case DialogClickedObjects:
      return control == 1442;
    default:
      return false;
  }
}

// Control characters and the space count as blank; zero and bytes above 127 do not, so UTF-8 text
// is never trimmed.
bool isBlank(char c) {
  return c >= 1 && c <= 32;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Runners

int32_t RunDialog(int32_t number, const std::string& templateName) {
  // The outer dialog's number and pointer are kept so that a dialog run from inside another hands
  // both back when it closes.
  const int32_t outerNumber = CurrentDialogNumber;
  CurrentDialogNumber = number;
  // Reset so that a dialog closed without any command returns 0.
  DialogResult = 0;
  // The calls with 1 before and 2 after bracket the modal run, and the suppression count rises by
  // one meanwhile, so nested runs leave it balanced.
  UpdateCursorRings(1);
  ++CursorRingSuppression;
  desktop::Dialog* outer = CurrentDialog;
  const int shown = desktop::runModalDialog(templateName, SharedDialogProc);
  CurrentDialog = outer;
  CurrentDialogNumber = outerNumber;
  --CursorRingSuppression;
  UpdateCursorRings(2);
  // DialogResult holds the last command as SharedDialogProc packed it, 1 after "OK" and 2 after
  // cancel; a negative value from runModalDialog becomes -1.
  return shown < 0 ? -1 : DialogResult;
}

void RunHelpDialog(int32_t number, const std::string& templateName) {
  (void)number;  // every help page is number 0
  // Restored afterwards so a closing help page hands the pointer back; the page is parented to
  // CurrentDialog, which its procedure leaves untouched.
  desktop::Dialog* previous = HelpPage;
  desktop::runModalDialog(templateName, HelpDialogProc, CurrentDialog);
  HelpPage = previous;
}

// ---------------------------------------------------------------------------------------------
// Placing

desktop::Point ComputeDialogPlace(int32_t w, int32_t h, int32_t screenW, int32_t screenH,
                                  int32_t mode) {
  // Any mode but 2 centres the dialog; the clamps below then keep it on the screen.
  int32_t x = (screenW - w) / 2;
  int32_t y = (screenH - h) / 2;
  if (mode == 2) {
    // Beside a single object the dialog goes 10 pixels right of and below its point, flipped to
    // the left or above when the rest of the screen is narrower or shorter than the dialog.
    const ObjectHighlightRecord& o = ObjectHighlight;
    if (!o.isConstellation) {
      x = o.x + 10;
      y = o.y + 10;
      if (screenW - x < w) x = o.x - w - 10;
      if (screenH - y < h) y = o.y - h - 10;
    } else {
      // The first label's rectangle, or the second when the first label is not placed.
      const int32_t* r = o.x == NoValueMark ? o.rightRect : o.leftRect;
      // The rectangle holds left, right, top and bottom: the dialog starts 10 past its right and
      // bottom edges, or ends 10 before its left and top ones when it would not fit.
      x = r[1] + 10;
      y = r[3] + 10;
      if (screenW - x < w) x = r[0] - w - 10;
      if (screenH - y < h) y = r[2] - h - 10;
    }
    // The flip tests use chart client coordinates; the client origin is added only afterwards, so
    // the clamps below still act on screen coordinates.
    x += ChartLayout.originX;
    y += ChartLayout.originY;
  }
  // Far edges are clamped before near ones, so a dialog larger than the screen ends at 0. For
  // example, the rectangle {850, 990, 700, 790} with origin (5, 20) gives x = 850 - 200 - 10 + 5 =
  // 645 and y = 700 - 100 - 10 + 20 = 610 for a 200 by 100 dialog on a 1000 by 800 screen.
  if (y + h > screenH) y = screenH - h;
  if (x + w > screenW) x = screenW - w;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  return {x, y};
}

void PlaceDialog(desktop::Dialog& dialog, int32_t mode) {
  const desktop::Size size = dialog.size();
  const desktop::Size screen = desktop::screenSize();
  dialog.move(ComputeDialogPlace(size.width, size.height, screen.width, screen.height, mode));
}

// ---------------------------------------------------------------------------------------------
// Control helpers

void SetDialogItemFormatted(int32_t control, const char* format, ...) {
  // With no dialog open, the text is not even formatted.
  if (!CurrentDialog) return;
  std::string text;
  {
    // The formatting happens inside a CLocaleScope; the locale test expects a decimal point from
    // it even under a French locale.
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    // The list is walked twice: first on a copy to measure the output, because a va_list can be
    // consumed only once, then to write into a buffer one byte longer for the terminating null,
    // which is dropped afterwards.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A format error or empty output leaves the text empty, which still clears the control.
    if (n > 0) {
      text.resize(static_cast<size_t>(n) + 1);
      std::vsnprintf(text.data(), text.size(), format, args);
      text.resize(static_cast<size_t>(n));
    }
    va_end(args);
  }
  // Leading blanks are dropped, so "%6.2lf" of -3.5, which formats as " -3.50", shows as "-3.50".
  size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  CurrentDialog->setText(control, text.substr(first));
}

std::string GetDialogItemText(int32_t control, size_t maxCharacters) {
  if (!CurrentDialog) return {};
  // The text is counted in UTF-16 units, and a surrogate pair counts as one character: a limit of
  // 2 on a pair followed by a letter keeps 3 units.
  const QString text = QString::fromStdString(CurrentDialog->text(control));
  // Cut by characters, never inside one.
  size_t count = 0;
  qsizetype end = 0;
  while (end < text.size() && count < maxCharacters) {
    // A lone high surrogate at the very end counts as one unit.
    end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    ++count;
  }
  return text.left(end).toStdString();
}

bool ParseDialogNumber(const std::string& text, double& value) {
  // Set first so that every false return leaves 0.
  value = 0.0;
  std::string t = text.substr(0, 125);
  // Only the first comma becomes a point, so "1,2,3" keeps its second comma and the filter below
  // refuses it.
  const size_t comma = t.find(',');
  if (comma != std::string::npos) t[comma] = '.';
  size_t first = 0;
  while (first < t.size() && isBlank(t[first])) ++first;
  size_t last = t.size();
  while (last > first && isBlank(t[last - 1])) --last;
  // A text of nothing but blanks is accepted as 0.
  if (first == last) return true;  // an empty field reads as 0
  const char* begin = t.data() + first;
  const char* end = t.data() + last;
  // from_chars takes no leading '+', so it is skipped here; another '+' right after it is left to
  // from_chars, which stops on it, and the text is refused.
  if (*begin == '+') ++begin;
  // Only plain decimal numbers: from_chars would also take "inf" and "nan".
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  }
  double v = 0.0;
  // The whole trimmed text must be consumed; an out-of-range value such as "1e999" comes back with
  // an error code and is refused.
  const auto [ptr, ec] = std::from_chars(begin, end, v, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadDialogItemNumber(int32_t control, double& value) {
  // With no dialog open, the read succeeds with 0.
  if (!CurrentDialog) {
    value = 0.0;
    return true;
  }
  return ParseDialogNumber(CurrentDialog->text(control), value);
}

double GetDialogItemNumber(int32_t control) {
  // The success flag is dropped; a refused text reads as 0 because ParseDialogNumber zeroes the
  // value first.
  double v = 0.0;
  ReadDialogItemNumber(control, v);
  return v;
}

void CheckDialogButton(int32_t control) {
  SetDialogButtonCheck(control, 1);
}

void UncheckDialogButton(int32_t control) {
  SetDialogButtonCheck(control, 0);
}

void SetDialogButtonCheck(int32_t control, uint16_t state) {
  if (CurrentDialog) CurrentDialog->setChecked(control, state != 0);
}

uint16_t IsDialogButtonChecked(int32_t control) {
  // Also 0 when no dialog is open.
  return CurrentDialog && CurrentDialog->checked(control) ? 1 : 0;
}

void EnableDialogItem(int32_t control, uint16_t enable) {
  if (CurrentDialog) CurrentDialog->enable(control, enable != 0);
}

// ---------------------------------------------------------------------------------------------
// The shared procedure

bool SharedDialogProc(desktop::Dialog& dialog, const desktop::DialogMessage& m) {
  giveUpTimeSlice();
  // Set on every message, so the control helpers called from the fill, read-back and action
  // functions act on this dialog.
  CurrentDialog = &dialog;
  using K = desktop::DialogMessageKind;
  switch (m.kind) {
    case K::Init:
      FillDialog(CurrentDialogNumber);
      return true;
    case K::Paint:
      // Only the about box paints; for other dialogs the message is returned unhandled.
      if (CurrentDialogNumber != DialogAbout) return false;
      PaintAboutBox(dialog);
      return true;
    case K::Command: {
      const int32_t code = notificationCode(m.notification);
      // The notification code goes in the high 16 bits and the control in the low ones; a click on
      // control 1 packs to 1 and on control 2 to 2, which RunDialog then returns.
      DialogResult = (code << 16) | (m.control & 0xFFFF);
      if (m.control == 1) {
        // A read-back that returns 0 keeps the dialog open.
        if (ReadBackDialog(CurrentDialogNumber)) dialog.end(1);
        return true;
      }
      if (m.control == 2) {
        // Cancelling first undoes what the dialog changed, then ends it with 2.
        CancelDialog(CurrentDialogNumber);
        dialog.end(2);
        return true;
      }
      DialogControlAction(CurrentDialogNumber, m.control, code);
      // The control's own action runs first, and the ended check stops a read-back when that
      // action has already closed the dialog; a confirming double click then stands as "OK" in
      // DialogResult.
      if (code == NotifyDoubleClicked && isConfirmingList(CurrentDialogNumber, m.control) &&
          !dialog.ended()) {
        DialogResult = 1;
        if (ReadBackDialog(CurrentDialogNumber)) dialog.end(1);
      }
      return true;
    }
    default:
      return false;
  }
}

// Leaves CurrentDialog alone, so the dialog beneath still works with the helpers; controls 1 and 2
// end the page with their own number, and every other command is taken and ignored.
bool HelpDialogProc(desktop::Dialog& dialog, const desktop::DialogMessage& m) {
  giveUpTimeSlice();
  HelpPage = &dialog;
  using K = desktop::DialogMessageKind;
  if (m.kind == K::Init) return true;
  if (m.kind != K::Command) return false;
  if (m.control == 1 || m.control == 2) dialog.end(m.control);
  return true;
}

// ---------------------------------------------------------------------------------------------
// By dialog number

void FillDialog(int32_t number) {
  // Every dialog is centred before it is filled.
  if (CurrentDialog) PlaceDialog(*CurrentDialog, 1);
  switch (number) {
    case DialogTime:
      FillTimeDialog();
      break;
    case DialogPlace:
      FillPlaceDialog();
      break;
    case DialogConstellations:
      FillConstellationDialog();
      break;
    case DialogAbout:
      FillAboutBox();
      break;
    case DialogObjectSearch:
    case DialogFoundObjects:
    case DialogClickedObjects:
    case DialogConstellationSearch:
      FillSearchDialog(number);
      break;
    default:
      break;
  }
}

uint16_t ReadBackDialog(int32_t number) {
  switch (number) {
    case DialogTime:
      return ReadBackTimeDialog();
    case DialogPlace:
      return ReadBackPlaceDialog();
    case DialogConstellations:
      return ReadBackConstellationDialog();
    case DialogObjectSearch:
    case DialogFoundObjects:
    case DialogClickedObjects:
    case DialogConstellationSearch:
      return ReadBackSearchDialog(number);
    default:
      // Dialogs without a read-back, such as the about box and templates run as number 0, close at
      // once on "OK".
      return 1;
  }
}

void CancelDialog(int32_t number) {
  // Only the place dialog has anything to undo.
  if (number == DialogPlace) CancelPlaceDialog();
}

void DialogControlAction(int32_t number, int32_t control, int32_t notification) {
  // Numbers without actions ignore their controls.
  switch (number) {
    case DialogTime:
      TimeDialogAction(control, notification);
      break;
    case DialogPlace:
      PlaceDialogAction(control, notification);
      break;
    case DialogConstellations:
      ConstellationDialogAction(control, notification);
      break;
    case DialogObjectSearch:
    case DialogFoundObjects:
    case DialogClickedObjects:
    case DialogConstellationSearch:
      SearchDialogAction(number, control, notification);
      break;
    default:
      break;
  }
}

}  // namespace noctar
