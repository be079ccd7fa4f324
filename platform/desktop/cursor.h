// Cursors by name, the temporary cursor with its restore, the mouse cursor's display count
// and the ten frames of the progress cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace desktop {

enum class StandardCursor : std::uint8_t {
  Arrow,
  Wait,
  Cross,
  IBeam,
  SizeAll,
  PointingHand,
  Blank
};

class Cursor {
 public:
  Cursor() = default;
  static Cursor standard(StandardCursor s);
  // A cursor from XPM text; colour "None" is transparent.
  static Cursor fromXpm(const char* const* xpm, int hotX, int hotY);
  bool isNull() const { return !impl_; }
  bool sameAs(const Cursor& o) const { return impl_ == o.impl_; }
  int hotX() const;
  int hotY() const;

  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

// Cursors the program registers under their names; loadCursor finds them, or else an embedded
// ":/cursors/<name>.xpm" with its hot spot at the centre; null when neither exists.
void registerCursor(const std::string& name, const Cursor& c);
Cursor loadCursor(const std::string& name);

// The cursor shown over the program's main window; returns the one shown before.
Cursor setCursor(const Cursor& c);
Cursor currentCursor();
// One level of temporary cursor: a second call before restoreCursor loses the first saved one.
void setTemporaryCursor(const Cursor& c);
void restoreCursor();
// Raises (show) or lowers the display count; the cursor is visible while it is 0 or more.
int showCursor(bool show);
int cursorDisplayCount();

// Frame k (0 to 9) of the progress cursor: a dial whose k tenths are filled.
Cursor progressCursorFrame(int k);

// Long work (a paint, an object pass): while one of these lives (they nest), the cursor changes
// made meanwhile reach the screen only once the outermost has run 100 ms, and then at most ten
// times a second, the latest one each time; when it ends, the screen gets the cursor then current
// unless it shows it already. A quick drawing thus changes no cursor on the screen at all, and a
// slow one shows its calculator and progress cursors without a display request at every step.
class DeferredCursorChanges {
 public:
  DeferredCursorChanges();
  ~DeferredCursorChanges();
  DeferredCursorChanges(const DeferredCursorChanges&) = delete;
  DeferredCursorChanges& operator=(const DeferredCursorChanges&) = delete;
};

// Shows the change that long work holds back once its time has come. The loops of long work
// call it now and then, so that a held change reaches the screen also when no further change
// and no message pump follow (a long paint without progress cursor shows its calculator).
void showDeferredCursor();

// How often the cursor shown over the main window has changed on the screen, and the one it
// shows now (the blank cursor while hidden) (tests, measurements).
std::int64_t shownCursorChanges();
Cursor shownCursor();

}  // namespace desktop
