// A small modeless dialog that floats over the main window (a toolbar): a caption with a close
// box, a client picture the program paints itself, and one procedure that gets its paints,
// mouse moves, left clicks, the mouse leaving it, keys, moves and the close box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/surface.h"
#include "platform/desktop/types.h"
#include "platform/desktop/window.h"

namespace desktop {

enum class ToolMessageKind : std::uint8_t {
  Paint,
  MouseMove,
  LeftButtonDown,
  MouseLeave,
  KeyDown,
  KeyUp,
  Moved,
  Close
};

struct ToolMessage {
  ToolMessageKind kind = ToolMessageKind::Paint;
  Point point;  // mouse: client position; Moved: the window's new top left on the screen
  Rect rect;    // Paint: the area to draw (the handler fills it)
  bool shift = false, control = false;  // mouse: modifier keys held
  Message key;                          // KeyDown, KeyUp: the key as the main window would get it
};

class ToolWindow;
using ToolProcedure = std::function<void(ToolWindow&, const ToolMessage&)>;

class ToolWindow {
 public:
  // Creates the window (not yet shown), owned by the main window.
  ToolWindow(const std::string& title, Size clientSize, ToolProcedure procedure);
  // May run inside the window's own procedure (its close box): the widget goes afterwards.
  ~ToolWindow();
  ToolWindow(const ToolWindow&) = delete;
  ToolWindow& operator=(const ToolWindow&) = delete;

  // Shows the window without taking the keyboard from the main window.
  void show();
  bool visible() const;
  std::string title() const;
  Point position() const;  // top left on the screen
  void move(Point screen);
  void raise();
  Size clientSize() const;
  void setClientSize(Size s);

  // Repaint requests gather until the queue is idle: then one Paint message for each area asked
  // for (overlapping ones joined).
  void invalidate();
  void invalidate(const Rect& r);
  // Delivers the pending Paint messages now.
  void paintNow();
  bool updatePending() const;
  std::vector<Rect> pendingUpdates() const;
  int invalidationCount() const;  // how often a repaint was asked for (tests)
  // The client picture (what the procedure paints on).
  Surface surface();
  Bitmap frontImage() const;

  // Delivers a message to the procedure as the user's action would (tests, scripts).
  void send(const ToolMessage& m);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
