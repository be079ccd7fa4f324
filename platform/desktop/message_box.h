// Message boxes owned by the main window, and beeps. Both can be replaced by a hook
// (tests, headless runs) that answers instead of the user.
#pragma once

#include <functional>
#include <string>

namespace desktop {

enum class Buttons : std::uint8_t { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon : std::uint8_t { None, Information, Exclamation, Stop, Question };
enum class Answer : std::uint8_t { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct MessageBoxRequest {
  std::string text;     // UTF-8, "\n" breaks lines
  std::string caption;  // UTF-8
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
};

// Shows a modal box over the main window and waits for the answer (Escape gives Cancel, or
// No for yes/no boxes, or Ok for a lone OK button).
Answer messageBox(const MessageBoxRequest& request);

using MessageBoxHook = std::function<Answer(const MessageBoxRequest&)>;
// Installs a hook that answers every box instead of the user; returns the previous hook.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

enum class Beep : std::uint8_t { Plain, Exclamation, Stop, Information, Question };
void beep(Beep kind = Beep::Plain);
using BeepHook = std::function<void(Beep)>;
BeepHook setBeepHook(BeepHook hook);

}  // namespace desktop
