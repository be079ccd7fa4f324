#include "platform/forms/repaint.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/forms/clock.h"
#include "platform/forms/detail.h"

namespace forms::detail {

namespace {

struct Mark {
  QPointer<QWidget> widget;
  QRegion region;
};

struct Frames {
  std::vector<Mark> marks;
  double due = -1;     // elapsed clock; negative: nothing marked
  double last = -1e9;  // when the last frame began
  bool open = false;   // a frame began and has not been painted yet
  QPointer<QTimer> alarm;
};

Frames& frames() {
  static Frames f;
  return f;
}

// A region of many pieces paints as its bounding rectangle: one rectangle to copy out
// instead of a scatter of small ones.
constexpr int kMostPieces = 8;

void arm() {
  Frames& f = frames();
  if (f.due < 0 || virtualTime() || !QCoreApplication::instance()) {
    if (f.alarm) f.alarm->stop();
    return;
  }
  if (!f.alarm) {
    f.alarm = new QTimer(QCoreApplication::instance());
    f.alarm->setSingleShot(true);
    f.alarm->setTimerType(Qt::PreciseTimer);
    QObject::connect(f.alarm, &QTimer::timeout, [] {
      paintFrameIfDue();
      arm();  // early by a rounding: once more
    });
  }
  const double left = std::max(0.0, f.due - elapsed());
  f.alarm->start(static_cast<int>(std::ceil(left * 1000)));
}

void forget(std::vector<Mark>::iterator from, std::vector<Mark>::iterator to) {
  Frames& f = frames();
  f.marks.erase(from, to);
  if (f.marks.empty()) {
    f.due = -1;
    arm();
  }
}

// The window repaints the parts now, in one pass with whatever else of it changed,
// without a turn of the event loop.
void paintFrame() {
  Frames& f = frames();
  std::vector<Mark> marks;
  marks.swap(f.marks);
  f.due = -1;
  f.last = elapsed();
  f.open = false;
  arm();
  std::vector<Mark> windows;
  for (const Mark& m : marks) {
    if (!m.widget || !m.widget->isVisible()) continue;  // shown again, it repaints whole
    QWidget* window = m.widget->window();
    const QRegion r = m.region.translated(m.widget->mapTo(window, QPoint(0, 0)));
    auto it = std::find_if(windows.begin(), windows.end(),
                           [window](const Mark& w) { return w.widget == window; });
    if (it == windows.end())
      windows.push_back({window, r});
    else
      it->region += r;
  }
  for (const Mark& w : windows)
    if (w.widget) w.widget->repaint(w.region);
}

}  // namespace

void markDrawn(QWidget* widget, const QRect& rect) {
  if (!widget) return;
  const QRect r = rect.intersected(widget->rect());
  if (r.isEmpty()) return;
  Frames& f = frames();
  const double now = elapsed();
  const bool free = now + 1e-9 >= f.last + kFrameSeconds;
  if (f.due < 0 && (free || f.open)) {
    // A frame begins (or has begun, and is still to be painted): the part goes out with
    // the window's next repaint, which whatever else changed in the window brings about
    // too, at the next turn of the event loop.
    widget->update(r);
    if (free) f.last = now;
    f.open = true;
    return;
  }
  auto it = std::find_if(f.marks.begin(), f.marks.end(),
                         [widget](const Mark& m) { return m.widget == widget; });
  if (it == f.marks.end()) {
    f.marks.push_back({widget, QRegion(r)});
  } else {
    it->region += r;
    if (it->region.rectCount() > kMostPieces) it->region = it->region.boundingRect();
  }
  if (f.due < 0) {
    f.due = f.last + kFrameSeconds;
    arm();
  }
}

void repaintNow(QWidget* widget) {
  Frames& f = frames();
  forget(std::remove_if(f.marks.begin(), f.marks.end(),
                        [widget](const Mark& m) { return !m.widget || m.widget == widget; }),
         f.marks.end());
  if (widget && widget->isVisible()) widget->repaint();
}

void paintMarksIn(QWidget* window) {
  Frames& f = frames();
  auto kept = f.marks.begin();
  for (Mark& m : f.marks) {
    if (m.widget && m.widget->window() == window)
      m.widget->update(m.region);
    else if (m.widget) {
      if (&*kept != &m) *kept = std::move(m);
      ++kept;
    }
  }
  forget(kept, f.marks.end());
}

void framePainted() {
  frames().open = false;
}

double frameDueAt() {
  return frames().due;
}

bool paintFrameIfDue() {
  Frames& f = frames();
  if (f.due < 0 || elapsed() + 1e-9 < f.due) return false;
  paintFrame();
  return true;
}

void retimeFrame() {
  Frames& f = frames();
  f.last = -1e9;
  if (f.due >= 0) f.due = elapsed();
  arm();
}

}  // namespace forms::detail
