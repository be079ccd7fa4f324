// Dialogs built from Qt Designer templates (".ui" files embedded as ":/dialogs/<name>.ui",
// loaded with Qt's QUiLoader), whose controls are addressed by number: a control named "c1266"
// or "Edit_1266" is control 1266 (the digits at the end of its name); "IDOK" is 1 and
// "IDCANCEL" is 2. Controls without a number (static texts, frames) need names that do not end
// in digits. Positions come from each widget's geometry, as in a fixed dialog template.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/surface.h"
#include "platform/desktop/types.h"

namespace desktop {

// Mouse messages come from the dialog's own background (between its controls), in client
// pixels: a dialog that draws its own buttons (a toolbar) answers them.
enum class DialogMessageKind : std::uint8_t {
  Init,
  Command,
  Paint,
  MouseMove,
  LeftButtonDown,
  LeftButtonUp,
  MouseLeave
};
enum class Notification : std::uint8_t { Clicked, Changed, SelectionChanged, DoubleClicked };

struct DialogMessage {
  DialogMessageKind kind = DialogMessageKind::Init;
  int control = 0;  // (Command) the control's number
  Notification notification = Notification::Clicked;
  Point point;  // (mouse messages) client position
};

class Dialog;
// Returns true when it handled the message. Unhandled commands of the buttons 1 and 2 end the
// dialog with that number; Escape and the window's close box send command 2.
using DialogProcedure = std::function<bool(Dialog&, const DialogMessage&)>;

class Dialog {
 public:
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  const std::string& templateName() const;
  bool hasControl(int id) const;

  std::string text(int id) const;  // UTF-8; a list's or combo box's current entry
  void setText(int id, const std::string& utf8);
  bool checked(int id) const;
  void setChecked(int id, bool on);
  void enable(int id, bool on);
  bool isEnabled(int id) const;
  void showControl(int id, bool on);
  void setFocus(int id);
  // The control's font in bold or in the dialog's own weight.
  void setBold(int id, bool bold);

  // List boxes and combo boxes.
  void clearList(int id);
  int addString(int id, const std::string& utf8);  // index of the new entry, -1 on failure
  int count(int id) const;
  int currentIndex(int id) const;  // -1 when none
  void setCurrentIndex(int id, int index);
  std::string itemText(int id, int index) const;

  void setTitle(const std::string& utf8);
  std::string title() const;
  Size size() const;
  Point position() const;  // top left on the screen
  void move(Point screen);
  // Ends a modal dialog with its result (or closes a modeless one).
  void end(int result);
  bool ended() const;
  int result() const;

  // The dialog's background picture, under its controls (drawn on Paint).
  Surface surface();
  void repaint();

  // What the user's actions would send (tests and scripted runs).
  void click(int id);
  void doubleClick(int id);
  void typeText(int id, const std::string& utf8);
  // Types the text key by key into the control that has the focus, as the user's keyboard.
  void typeKeys(const std::string& utf8);
  // The number of the control that has the focus; 0 when none.
  int focusedControl() const;
  void choose(int id, int index);
  void mouse(DialogMessageKind kind, Point p);

  struct Impl;
  Impl* impl() const { return impl_.get(); }
  explicit Dialog(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

// Shows the template modally over the main window (or over the given dialog) and returns the
// result given to end(); -1 when the template is missing or unreadable.
int runModalDialog(const std::string& templateName, DialogProcedure procedure,
                   Dialog* owner = nullptr);
// Opens the template without waiting; null when the template is missing or unreadable.
std::unique_ptr<Dialog> openModelessDialog(const std::string& templateName,
                                           DialogProcedure procedure);

// A template given as text (tests); it wins over an embedded one of the same name.
void registerDialogTemplate(const std::string& name, const std::string& uiXml);

// Called with every modal dialog after its Init message, before it waits for the user; a hook
// that ends the dialog answers it without showing it (tests, headless runs).
using DialogHook = std::function<void(Dialog&)>;
DialogHook setDialogHook(DialogHook hook);

}  // namespace desktop
