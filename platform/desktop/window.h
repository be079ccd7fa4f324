// The main window: one handler function receives every message (paint, close, session end,
// size limits, timer, dropped files, keys, mouse buttons and moves, the wheel).
// Everything drawn on the window goes into a front image that the screen shows, so
// exclusive-or and inversion drawn straight on the window stay exact.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/surface.h"
#include "platform/desktop/types.h"

namespace desktop {

enum class MessageKind : std::uint8_t {
  Create,
  Size,
  Paint,
  Close,
  QueryEndSession,
  Destroy,
  MinMaxInfo,
  Timer,
  DropFiles,
  KeyDown,
  KeyUp,
  MouseMove,
  LeftButtonDown,
  LeftButtonUp,
  LeftButtonDoubleClick,
  RightButtonDown,
  RightButtonUp,
  MiddleButtonDown,
  MiddleButtonUp,
  Wheel,
  Command
};

// Virtual-key codes of the keys that have no letter or digit (letters and digits use their
// upper-case character code).
namespace key {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
              Pause = 0x13, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23,
              Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D,
              Delete = 0x2E, Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D,
              Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, F2 = 0x71, F12 = 0x7B;
}

struct Message {
  MessageKind kind = MessageKind::Create;
  int key = 0;           // virtual-key code (keys)
  bool shift = false;    // Shift held (keys, mouse, wheel)
  bool control = false;  // Control held
  bool alt = false;      // Alt held (keys)
  bool autoRepeat = false;
  Point point;                     // client position (mouse, wheel)
  Point screenPoint;               // screen position (mouse, wheel)
  int wheelDelta = 0;              // 120 per notch, positive away from the user
  int timerId = 0;                 // (Timer)
  int command = 0;                 // (Command)
  Rect rect;                       // area to repaint (Paint); new client size (Size)
  std::vector<std::string> files;  // (DropFiles) local paths, UTF-8
  Size minTrackSize;               // (MinMaxInfo) filled by the handler
};

class Window;
// Returns the message's result; unhandled messages go to Window::defaultHandling.
using MessageHandler = std::function<std::int64_t(Window&, Message&)>;

enum class ShowState : std::uint8_t { Normal, Maximised, Minimised, Hidden };

class Window {
 public:
  // Creates the main window (not yet shown) with its handler; a Create message follows at once
  // and a MinMaxInfo message asks for the size limits.
  Window(const std::string& title, MessageHandler handler, int width = 800, int height = 600);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What happens to a message nobody handles: Close destroys the window, QueryEndSession
  // agrees (1), everything else gives 0.
  std::int64_t defaultHandling(Message& m);

  void show(ShowState s);
  bool isMinimised() const;
  void restore();
  bool exists() const;  // false once destroyed
  // Sends Destroy to the handler, then removes the window. A second call does nothing.
  void destroy();

  void setTitle(const std::string& utf8);
  std::string title() const;
  void setIcon(const Bitmap& icon);
  Rect clientRect() const;  // (0, 0, width, height)
  void resize(int width, int height);
  Point clientOrigin() const;  // the client area's top left on the screen

  // Repaint requests are gathered and answered by one Paint message once the queue is idle.
  void invalidate();
  void invalidate(const Rect& r);
  void validate();
  bool hasUpdateRect() const;
  Rect updateRect() const;
  // Delivers a pending Paint message now (tests and modal loops).
  void paintNow();

  // A surface drawing straight on the window (the front image).
  Surface surface();
  // The picture the window shows now (tests, screenshots).
  Bitmap frontImage() const;
  // The areas drawn on the window since the last call, joined where they overlap: only these
  // go to the screen (tests). They are collected from the first call on, so a program that never
  // asks keeps no list of them.
  std::vector<Rect> takeDrawnAreas();

  void setTimer(int id, int milliseconds);
  void killTimer(int id);
  // Files dropped while on arrive as one posted DropFiles message (the drop itself is accepted
  // at once).
  void acceptFiles(bool on);
  bool acceptsFiles() const;
  // While captured, the window gets every mouse message, also from outside its client area
  // (a rectangle dragged on the chart).
  void setMouseCapture(bool on);
  bool hasMouseCapture() const;

  // Sends a message to the handler at once (as the system would); for Command messages too.
  std::int64_t send(Message m);
  // Queues a message: the handler gets it after the messages already waiting (a command chosen
  // from a popup menu arrives so, once the handler that showed the menu has returned).
  void post(Message m);

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

// The message loop: runs until postQuit and returns its code; a quit posted while no loop
// runs (during a pump or before the loop) ends the next loop at once. quitPosted is true
// from postQuit until a loop has taken the request.
int runMessageLoop();
void postQuit(int code);
bool quitPosted();
// True while a modal dialog, a message box or a popup menu runs its own loop.
bool modalLoopRunning();
// Handles every message already waiting, then returns (the paint pump of long drawings).
void dispatchPendingMessages();
// Waits until at least one message has arrived (or the time has passed) and handles what is
// waiting: the step of a loop of one's own that follows the mouse.
void waitForMessages(int maxMilliseconds);

// Screen metrics and the mouse.
Size screenSize();
Point cursorScreenPosition();
void setCursorScreenPosition(Point p);

}  // namespace desktop
