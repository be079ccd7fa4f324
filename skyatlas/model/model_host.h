// The one small interface through which the sky model reaches the screen: message boxes and
// beeps, cursors, and the few call-backs into the chart window. The program installs its
// implementation with SetModelHost; tests install a recording one (testing/recording_host.h).
// Without an installed host the model uses a quiet one that shows nothing and answers OK.
#pragma once

#include <string>

namespace noctar {

enum class MessageIcon { None, Exclamation, Stop, Information, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageSound { None, Exclamation, Stop };
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageBoxRequest {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8, '\n' breaks lines
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  int defaultButton = 1;  // 1 the first button, 2 the second
};

class ModelHost {
 public:
  virtual ~ModelHost() = default;

  // A system sound.
  virtual void Beep(MessageSound sound) = 0;
  // A modal box owned by the main window; returns the button pressed.
  virtual MessageAnswer ShowMessageBox(const MessageBoxRequest& request) = 0;

  // Shows the named cursor (resource names such as "CursorWartenPraezession", "CursorDisk",
  // "CursorRechner") until RestoreCursor puts the previous one back.
  virtual void SetTemporaryCursor(const std::string& name) { (void)name; }
  virtual void RestoreCursor() {}
};

// The installed host (the quiet one when none is installed). Never null.
ModelHost& Host();
// Installs a host; nullptr goes back to the quiet one. The host must outlive its use.
void SetModelHost(ModelHost* host);

// Shows a temporary cursor for the length of a scope.
class TemporaryCursor {
 public:
  explicit TemporaryCursor(const std::string& name) { Host().SetTemporaryCursor(name); }
  ~TemporaryCursor() { Host().RestoreCursor(); }
  TemporaryCursor(const TemporaryCursor&) = delete;
  TemporaryCursor& operator=(const TemporaryCursor&) = delete;
};

}  // namespace noctar
