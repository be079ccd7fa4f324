/*
 * Runs a floating tool window on a Qt widget: ToolWidget turns Qt input, move and close events
 * into ToolMessages, and Impl::deliver hands them to the program's procedure. Repaint requests
 * gather in an AreaList, and a single low-priority posted event makes deliverPaint send one Paint
 * message per gathered area. A real paint event with areas pending does the same first, and the
 * widget then copies the front image to the screen. The procedure draws into the shared front
 * SurfaceTarget, whose changed callback asks the widget to update the touched area. Because the
 * procedure may destroy the ToolWindow, deliveries keep a nesting count and a chain of stack
 * flags, and the destructor detaches the widget and defers its deletion while a delivery runs.
 */
#include "platform/desktop/tool_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "platform/desktop/internal.h"
#include "platform/desktop/window_internal.h"

namespace desktop {

namespace {
// Registered once per process, so event() can tell the posted "deliver pending paints" request
// apart from Qt's own events.
const QEvent::Type kToolPaintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

class ToolWidget : public QWidget {
 public:
  ToolWidget(ToolWindow::Impl* owner, QWidget* parent);
  // Nulled by ~ToolWindow, which may run before a deferred delete takes the widget, so every
  // handler checks it before use.
  ToolWindow::Impl* owner_;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override { mouse(ToolMessageKind::MouseMove, e); }
  void mousePressEvent(QMouseEvent* e) override {
    // Only the left button becomes a message; other presses are dropped.
    if (e->button() == Qt::LeftButton) mouse(ToolMessageKind::LeftButtonDown, e);
  }
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent* e) override { key(ToolMessageKind::KeyDown, e); }
  void keyReleaseEvent(QKeyEvent* e) override { key(ToolMessageKind::KeyUp, e); }
  void moveEvent(QMoveEvent*) override;
  void closeEvent(QCloseEvent* e) override;
  // Returning false keeps Tab and Backtab as key presses instead of moving focus, so they reach
  // key() and the procedure.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void mouse(ToolMessageKind kind, QMouseEvent* e);
  void key(ToolMessageKind kind, QKeyEvent* e);
};

struct ToolWindow::Impl {
  ToolWindow* window = nullptr;
  ToolProcedure procedure;
  QPointer<ToolWidget> widget;
  std::shared_ptr<SurfaceTarget> front;
  AreaList updates;  // asked to be repainted
  // Counts only the invalidate calls whose clipped area is not empty.
  int invalidations = 0;
  // True from posting the paint request until deliverPaint runs, so at most one request waits in
  // the queue.
  bool paintPosted = false;
  int delivering = 0;    // > 0 while the procedure runs
  bool* gone = nullptr;  // set to true when the window goes during a delivery

  // The procedure is copied to the stack because it may destroy the ToolWindow and this Impl with
  // it. gone is pointed at a local flag and the outer one is saved. If the destructor sets the
  // flag, the outer delivery is told too, and nothing of this Impl is touched again.
  void deliver(const ToolMessage& m) {
    if (!procedure) return;
    // The procedure may close the window: keep what the call needs on the stack.
    ToolProcedure p = procedure;
    bool destroyed = false;
    bool* outer = gone;
    gone = &destroyed;
    ++delivering;
    p(*window, m);
    if (destroyed) {
      if (outer) *outer = true;
      return;
    }
    --delivering;
    gone = outer;
  }

  // The size is clamped to at least 1x1. An unchanged size keeps the picture, and any other size
  // starts from a filled blank image without copying the old one, so setClientSize invalidates
  // everything afterwards.
  void resizeFront(int w, int h) {
    QImage& img = front->image->image;
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (img.width() == w && img.height() == h) return;
    QImage next(w, h, QImage::Format_RGB32);
    next.fill(0xFF000000u);
    img = std::move(next);
  }

  void requestPaint() {
    if (paintPosted || !widget) return;
    paintPosted = true;
    // Low priority lets input events already queued run first, so more invalidations gather before
    // the paint.
    QCoreApplication::postEvent(widget, new QEvent(kToolPaintRequest), Qt::LowEventPriority);
  }

  // One Paint message for each area asked for, so that two buttons far apart are two small
  // paints rather than one box over everything between them.
  void deliverPaint() {
    // Cleared first, so an invalidate made by the procedure while painting posts a fresh request
    // instead of being dropped.
    paintPosted = false;
    // The areas are taken out before delivery, so areas invalidated by the procedure during the
    // loop go to the next round.
    const std::vector<Rect> areas = updates.take();
    // The same flag chain as deliver: a procedure that destroys the window ends the loop at once.
    bool destroyed = false;
    bool* outer = gone;
    gone = &destroyed;
    for (const Rect& r : areas) {
      ToolMessage m;
      m.kind = ToolMessageKind::Paint;
      m.rect = r;
      deliver(m);
      if (destroyed) {
        if (outer) *outer = true;
        return;
      }
    }
    gone = outer;
  }
};

// A Qt::Tool window parented to the main widget floats over it, with a caption and close box only.
ToolWidget::ToolWidget(ToolWindow::Impl* owner, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint),
      owner_(owner) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Showing it leaves the keyboard focus with the main window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Mouse tracking gives MouseMove messages without a button held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

bool ToolWidget::event(QEvent* e) {
  if (e->type() == kToolPaintRequest) {
    if (owner_) owner_->deliverPaint();
    return true;
  }
  return QWidget::event(e);
}

void ToolWidget::paintEvent(QPaintEvent* e) {
  if (!owner_) return;
  // A repaint asked for by the program is drawn first, so what is shown is current.
  if (!owner_->updates.empty()) owner_->deliverPaint();
  if (!owner_) return;
  QPainter p(this);
  // Copies the region one rectangle at a time, so areas apart are not drawn as one box.
  for (const QRect& r : e->region()) p.drawImage(r, owner_->front->image->image, r);
}

void ToolWidget::mouse(ToolMessageKind kind, QMouseEvent* e) {
  if (!owner_) return;
  ToolMessage m;
  m.kind = kind;
  // The fractional position is truncated to whole pixels.
  m.point = {static_cast<int>(e->position().x()), static_cast<int>(e->position().y())};
  m.shift = e->modifiers() & Qt::ShiftModifier;
  m.control = e->modifiers() & Qt::ControlModifier;
  owner_->deliver(m);
}

void ToolWidget::leaveEvent(QEvent*) {
  if (!owner_) return;
  ToolMessage m;
  m.kind = ToolMessageKind::MouseLeave;
  owner_->deliver(m);
}

void ToolWidget::key(ToolMessageKind kind, QKeyEvent* e) {
  if (!owner_) return;
  ToolMessage m;
  m.kind = kind;
  m.key.kind = kind == ToolMessageKind::KeyDown ? MessageKind::KeyDown : MessageKind::KeyUp;
  m.key.key = virtualKeyOf(e);
  m.key.autoRepeat = e->isAutoRepeat();
  fillModifiers(m.key, e->modifiers());
  // virtualKeyOf maps Backtab to Tab, so Shift is forced on to keep it Shift+Tab.
  if (e->key() == Qt::Key_Backtab) m.key.shift = true;
  // A key virtualKeyOf does not know is ignored, so Qt passes it on to the parent.
  if (m.key.key == 0) {
    e->ignore();
    return;
  }
  owner_->deliver(m);
}

void ToolWidget::moveEvent(QMoveEvent*) {
  if (!owner_) return;
  ToolMessage m;
  m.kind = ToolMessageKind::Moved;
  // Tool windows are top-level, so pos() is the window's place on the screen.
  m.point = {pos().x(), pos().y()};
  owner_->deliver(m);
}

void ToolWidget::closeEvent(QCloseEvent* e) {
  // The close is always refused: the window goes only if the procedure destroys the ToolWindow.
  e->ignore();
  if (!owner_) return;
  ToolMessage m;
  m.kind = ToolMessageKind::Close;
  owner_->deliver(m);
}

ToolWindow::ToolWindow(const std::string& title, Size clientSize, ToolProcedure procedure)
    : impl_(std::make_unique<Impl>()) {
  impl_->window = this;
  impl_->procedure = std::move(procedure);
  impl_->front = std::make_shared<SurfaceTarget>();
  impl_->front->image = std::make_shared<Bitmap::Image>();
  impl_->front->isBitmap = false;
  // The parent is the most recently created main Window's widget, or null if none exists.
  auto* w = new ToolWidget(impl_.get(), mainWidget());
  w->setWindowTitle(QString::fromUtf8(title.c_str()));
  impl_->widget = w;
  QPointer<ToolWidget> guard = w;
  // The callback holds a QPointer to the widget, not the Impl, so it does nothing once the widget
  // is deleted.
  impl_->front->changed = [guard](const Rect& r) {
    if (guard) guard->update(QRect(r.left, r.top, r.width(), r.height()));
  };
  // Sizes the picture, fixes the widget size and queues a full repaint, which is the first counted
  // invalidation.
  setClientSize(clientSize);
}

ToolWindow::~ToolWindow() {
  // Tells any running delivery that the Impl is about to be freed.
  if (impl_->gone) *impl_->gone = true;
  ToolWidget* w = impl_->widget.data();
  if (!w) return;
  w->owner_ = nullptr;
  // Once the application is gone (a window left open at exit) nothing can be deleted safely.
  if (!QCoreApplication::instance()) return;
  w->hide();
  // Inside one of its own events the widget must outlive the call.
  if (impl_->delivering > 0)
    w->deleteLater();
  else
    delete w;
}

void ToolWindow::show() {
  if (!impl_->widget) return;
  impl_->widget->show();
  // A full invalidate schedules the first paint of the shown window.
  invalidate();
}

bool ToolWindow::visible() const {
  return impl_->widget && impl_->widget->isVisible();
}

std::string ToolWindow::title() const {
  return impl_->widget ? impl_->widget->windowTitle().toStdString() : std::string();
}

Point ToolWindow::position() const {
  if (!impl_->widget) return {};
  const QPoint p = impl_->widget->pos();
  return {p.x(), p.y()};
}

void ToolWindow::move(Point screen) {
  if (impl_->widget) impl_->widget->move(screen.x, screen.y);
}

void ToolWindow::raise() {
  if (impl_->widget) impl_->widget->raise();
}

// Taken from the picture, so it is always at least 1x1, even without a widget.
Size ToolWindow::clientSize() const {
  const QImage& img = impl_->front->image->image;
  return {img.width(), img.height()};
}

void ToolWindow::setClientSize(Size s) {
  impl_->resizeFront(s.width, s.height);
  // A fixed size leaves the user no way to resize the window.
  if (impl_->widget) impl_->widget->setFixedSize(std::max(s.width, 1), std::max(s.height, 1));
  invalidate();
}

void ToolWindow::invalidate() {
  const Size s = clientSize();
  invalidate({0, 0, s.width, s.height});
}

void ToolWindow::invalidate(const Rect& r) {
  const Size s = clientSize();
  // For example, on a 106x160 client, {70,105,107,142} becomes {70,105,106,142}, and
  // {200,200,300,300} becomes empty and is dropped.
  const Rect clipped = r.intersected({0, 0, s.width, s.height});
  if (clipped.empty()) return;
  ++impl_->invalidations;
  impl_->updates.add(clipped);
  impl_->requestPaint();
}

void ToolWindow::paintNow() {
  // Delivers synchronously; a request still posted later finds no areas and sends nothing.
  impl_->deliverPaint();
}

bool ToolWindow::updatePending() const {
  return !impl_->updates.empty();
}

std::vector<Rect> ToolWindow::pendingUpdates() const {
  return impl_->updates.areas();
}

int ToolWindow::invalidationCount() const {
  return impl_->invalidations;
}

Surface ToolWindow::surface() {
  return Surface(impl_->front);
}

Bitmap ToolWindow::frontImage() const {
  Bitmap b;
  // The Bitmap holds the same image pointer as the surface.
  b.image_ = impl_->front->image;
  return b;
}

void ToolWindow::send(const ToolMessage& m) {
  if (m.kind == ToolMessageKind::Paint) {
    // A Paint goes through the normal gathering, so the procedure gets the pending areas as
    // joined, with an empty rect meaning the whole client.
    invalidate(m.rect.empty() ? Rect{0, 0, clientSize().width, clientSize().height} : m.rect);
    paintNow();
    return;
  }
  impl_->deliver(m);
}

}  // namespace desktop
