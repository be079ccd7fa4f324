/*
 * Keeps one process-wide cursor state and puts it on the main window only through show, which
 * skips the display call when the window, the visibility and the cursor are all unchanged.
 * setCursor and showCursor update the state and then call apply. While a DeferredCursorChanges
 * lives, apply holds changes back until nextShowAt and marks them pending; showDeferredCursor or
 * the outermost destructor delivers them later. Cursors are shared handles, and standard,
 * registered and progress cursors are cached, so sameAs compares the identity of one cached
 * object.
 */
#include "platform/desktop/cursor.h"

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>
#include <map>

#include "platform/desktop/clock.h"
#include "platform/desktop/internal.h"
#include "platform/desktop/window_internal.h"

namespace desktop {

struct Cursor::Impl {
  QCursor cursor;
  int hotX = 0;
  int hotY = 0;
};

namespace {

std::map<std::string, Cursor>& registry() {
  static std::map<std::string, Cursor> r;
  return r;
}

// Work shorter than this shows no cursor of its own; longer work changes it at most this often.
constexpr std::int64_t kQuickWorkMs = 100;
constexpr std::int64_t kCursorFrameMs = 100;

struct CursorState {
  Cursor current;
  // The cursor that setTemporaryCursor replaced, which restoreCursor puts back.
  Cursor saved;
  int displayCount = 0;
  // What the window shows, so that only a real change goes to the display.
  QPointer<QWidget> shownOn;
  Cursor shown;
  bool shownBlank = false;
  // Counts only real display requests, for shownCursorChanges.
  std::int64_t changes = 0;
  // Long work: how deep, and when the screen may take the next change.
  int deferDepth = 0;
  std::int64_t nextShowAt = 0;
  bool pending = false;
};
CursorState& state() {
  static CursorState s;
  return s;
}

void show() {
  CursorState& s = state();
  s.pending = false;
  QWidget* w = mainWidget();
  if (!w) return;
  const bool blank = s.displayCount < 0;
  // Identity decides sameAs, so two cursors made separately from the same picture still count as a
  // change. While hidden, which cursor is current does not matter.
  if (s.shownOn == w && s.shownBlank == blank && (blank || s.shown.sameAs(s.current))) return;
  if (blank)
    w->setCursor(Qt::BlankCursor);
  else if (!s.current.isNull())
    w->setCursor(s.current.impl_->cursor);
  else
    w->unsetCursor();
  s.shownOn = w;
  // Recorded even while blank, so showing the cursor again compares against the cursor current at
  // hiding time.
  s.shown = s.current;
  s.shownBlank = blank;
  ++s.changes;
}

void apply() {
  CursorState& s = state();
  if (s.deferDepth == 0) {
    show();
    return;
  }
  const std::int64_t now = elapsedMilliseconds();
  // Example: work starting at t=1000 gets nextShowAt 1100. A change at 1050 is only marked
  // pending; one at 1120 is shown and moves nextShowAt to 1220.
  if (now < s.nextShowAt) {
    s.pending = true;
    return;
  }
  s.nextShowAt = now + kCursorFrameMs;
  show();
}

Cursor make(QCursor c, int hx, int hy) {
  // Each call makes a new shared Impl, so a result is sameAs only its own copies.
  auto impl = std::make_shared<Cursor::Impl>();
  impl->cursor = std::move(c);
  impl->hotX = hx;
  impl->hotY = hy;
  Cursor out;
  out.impl_ = std::move(impl);
  return out;
}

}  // namespace

QCursor qtCursorOf(const Cursor& c) {
  return c.isNull() ? QCursor() : c.impl_->cursor;
}

Cursor Cursor::standard(StandardCursor s) {
  // Cached so that repeated requests return the same handle and show sees no change between them.
  static std::map<StandardCursor, Cursor> cache;
  auto it = cache.find(s);
  if (it != cache.end()) return it->second;
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (s) {
    case StandardCursor::Arrow:
      shape = Qt::ArrowCursor;
      break;
    case StandardCursor::Wait:
      shape = Qt::WaitCursor;
      break;
    case StandardCursor::Cross:
      shape = Qt::CrossCursor;
      break;
    case StandardCursor::IBeam:
      shape = Qt::IBeamCursor;
      break;
    case StandardCursor::SizeAll:
      shape = Qt::SizeAllCursor;
      break;
    case StandardCursor::PointingHand:
      shape = Qt::PointingHandCursor;
      break;
    case StandardCursor::Blank:
      shape = Qt::BlankCursor;
      break;
  }
  // hotX and hotY report 0 for standard cursors, whatever hot spot the system shape uses.
  Cursor c = make(QCursor(shape), 0, 0);
  cache[s] = c;
  return c;
}

Cursor Cursor::fromXpm(const char* const* xpm, int hotX, int hotY) {
  QPixmap pm(xpm);
  // An unreadable XPM gives a null cursor, which show turns into the window's default through
  // unsetCursor.
  if (pm.isNull()) return {};
  return make(QCursor(pm, hotX, hotY), hotX, hotY);
}

int Cursor::hotX() const {
  return impl_ ? impl_->hotX : 0;
}
int Cursor::hotY() const {
  return impl_ ? impl_->hotY : 0;
}

void registerCursor(const std::string& name, const Cursor& c) {
  registry()[name] = c;
}

Cursor loadCursor(const std::string& name) {
  auto it = registry().find(name);
  if (it != registry().end()) return it->second;
  const QString path =
      QStringLiteral(":/cursors/") + QString::fromStdString(name) + QStringLiteral(".xpm");
  // A missing file is not cached, so each later call for that name checks the resources again.
  if (!QFile::exists(path)) return {};
  QPixmap pm(path);
  if (pm.isNull()) return {};
  // The hot spot is the centre by integer division: a 32 x 31 picture gets 16, 15. The result is
  // cached under the name so later loads return the same handle.
  Cursor c = make(QCursor(pm, pm.width() / 2, pm.height() / 2), pm.width() / 2, pm.height() / 2);
  registry()[name] = c;
  return c;
}

Cursor setCursor(const Cursor& c) {
  Cursor old = state().current;
  state().current = c;
  apply();
  return old;
}

Cursor currentCursor() {
  return state().current;
}

void setTemporaryCursor(const Cursor& c) {
  // There is only one saved slot, so restoreCursor returns to the cursor that was set just before
  // the latest temporary one.
  state().saved = setCursor(c);
}
void restoreCursor() {
  setCursor(state().saved);
}

int showCursor(bool show) {
  // This is a count, not a flag: two hides need two shows, and at -1 or below the blank cursor is
  // shown.
  state().displayCount += show ? 1 : -1;
  apply();
  return state().displayCount;
}

int cursorDisplayCount() {
  return state().displayCount;
}

DeferredCursorChanges::DeferredCursorChanges() {
  CursorState& s = state();
  // Only the outermost instance starts the quick-work window, during which nothing is shown for
  // kQuickWorkMs. It also clears any pending mark.
  if (s.deferDepth++ == 0) {
    s.nextShowAt = elapsedMilliseconds() + kQuickWorkMs;
    s.pending = false;
  }
}

DeferredCursorChanges::~DeferredCursorChanges() {
  CursorState& s = state();
  // The outermost end shows the current cursor at once. show skips it when the screen already has
  // it, so quick work makes no display change.
  if (--s.deferDepth == 0) show();
}

void showDeferredCursor() {
  // Only a held change is retried, and apply still respects nextShowAt.
  if (state().pending) apply();
}

std::int64_t shownCursorChanges() {
  return state().changes;
}

Cursor shownCursor() {
  const CursorState& s = state();
  return s.shownBlank ? Cursor::standard(StandardCursor::Blank) : s.shown;
}

Cursor progressCursorFrame(int k) {
  // Each frame is drawn once and kept, so a given k always returns the same handle.
  static std::array<Cursor, 10> frames;
  // An out-of-range k is clamped: -3 gives frame 0 and 12 gives frame 9.
  k = std::clamp(k, 0, 9);
  if (!frames[static_cast<std::size_t>(k)].isNull()) return frames[static_cast<std::size_t>(k)];
  // A 32 x 32 dial: white rim, black face, k white tenths from the top clockwise.
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF box(3, 3, 25, 25);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawEllipse(box);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < k; ++i) {
      // Qt counts angles counterclockwise from three o'clock in sixteenths of a degree.
      const int start = (90 - 36 * i) * 16;
      // The pie box is 3 pixels inside the face, so a black ring separates the tenths from the
      // white rim.
      p.drawPie(box.adjusted(3, 3, -3, -3), start, -34 * 16);
    }
    p.setPen(QPen(Qt::white, 1));
    p.drawPoint(15, 15);
  }
  // The hot spot 15,15 is the centre point drawn above.
  frames[static_cast<std::size_t>(k)] = make(QCursor(QPixmap::fromImage(img), 15, 15), 15, 15);
  return frames[static_cast<std::size_t>(k)];
}

}  // namespace desktop
