/*
 * Runs a main window on a top-level Qt widget: WindowWidget turns Qt events into Messages, and
 * Impl::deliver passes them to the handler, or to defaultHandling when there is none.
 * Invalidations unite into one updateRect and post one low-priority request. deliverPaint then
 * hands the rect to the handler and clears it, while the handler draws into the front
 * SurfaceTarget, whose changed callback schedules widget updates and can record drawn areas. The
 * destroyed flag, set by destroy() or the destructor, stops posted messages, paints and further
 * close handling. Free functions run the message loop with a shared quit flag and code, and wrap
 * screen and cursor queries.
 */
#include "platform/desktop/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <map>
#include <optional>

#include "platform/desktop/cursor.h"
#include "platform/desktop/internal.h"
#include "platform/desktop/window_internal.h"

namespace desktop {

namespace {

const QEvent::Type kPaintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());
// Marks a Message queued by Window::post, carried in a PostedMessageEvent.
const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

// A message queued with Window::post.
struct PostedMessageEvent : QEvent {
  explicit PostedMessageEvent(Message m) : QEvent(kPostedMessage), message(std::move(m)) {}
  Message message;
};

// Shared by postQuit and runMessageLoop: a quit asked for while no loop runs is kept here for the
// next loop.
int quitCode = 0;
bool quitFlag = false;
// The widget of the most recently constructed Window, which tool windows take as their parent; it
// becomes null when that widget is deleted.
QPointer<QWidget> lastMainWidget;

}  // namespace

// Letters give their uppercase character, for example Qt::Key_J gives 'A' + 9 = 'J'. Keypad keys
// are checked before the top-row digits, so keypad 5 gives key::Numpad0 + 5 and keypad plus gives
// key::Add, not the punctuation code below. F12 gives key::F1 + 11. Unknown keys give 0, which
// callers ignore.
int virtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (e->modifiers() & Qt::KeypadModifier) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return key::Numpad0 + (k - Qt::Key_0);
    switch (k) {
      case Qt::Key_Asterisk:
        return key::Multiply;
      case Qt::Key_Plus:
        return key::Add;
      case Qt::Key_Minus:
        return key::Subtract;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return key::Decimal;
      case Qt::Key_Slash:
        return key::Divide;
      default:
        break;
    }
  }
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return key::F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace:
      return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return key::Return;
    case Qt::Key_Shift:
      return key::Shift;
    case Qt::Key_Control:
      return key::Control;
    case Qt::Key_Alt:
      return key::Menu;
    case Qt::Key_Pause:
      return key::Pause;
    case Qt::Key_Escape:
      return key::Escape;
    case Qt::Key_Space:
      return key::Space;
    case Qt::Key_PageUp:
      return key::Prior;
    case Qt::Key_PageDown:
      return key::Next;
    case Qt::Key_End:
      return key::End;
    case Qt::Key_Home:
      return key::Home;
    case Qt::Key_Left:
      return key::Left;
    case Qt::Key_Up:
      return key::Up;
    case Qt::Key_Right:
      return key::Right;
    case Qt::Key_Down:
      return key::Down;
    case Qt::Key_Insert:
      return key::Insert;
    case Qt::Key_Delete:
      return key::Delete;
    // Punctuation keys by their place on a US keyboard.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return 0xDE;
    default:
      return 0;
  }
}

// Only Shift, Control and Alt are copied; other modifiers are dropped.
void fillModifiers(Message& m, Qt::KeyboardModifiers mods) {
  m.shift = mods & Qt::ShiftModifier;
  m.control = mods & Qt::ControlModifier;
  m.alt = mods & Qt::AltModifier;
}

class WindowWidget : public QWidget {
 public:
  // Unlike a tool window, it has no parent and takes focus when shown.
  explicit WindowWidget(Window::Impl* owner) : owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }
  Window::Impl* owner_;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override { key(e, MessageKind::KeyDown); }
  void keyReleaseEvent(QKeyEvent* e) override { key(e, MessageKind::KeyUp); }
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override { mouse(e, MessageKind::MouseMove); }
  void wheelEvent(QWheelEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void key(QKeyEvent* e, MessageKind kind);
  void mouse(QMouseEvent* e, MessageKind kind);
};

Window::Impl::Impl(Window* w, MessageHandler h) : window(w), handler(std::move(h)) {
  front = std::make_shared<SurfaceTarget>();
  front->image = std::make_shared<Bitmap::Image>();
  front->isBitmap = false;
  // Captures the Impl and checks the widget pointer, so drawing after the widget is gone updates
  // nothing.
  front->changed = [this](const Rect& r) {
    if (!widget) return;
    // Drawn areas are recorded only once takeDrawnAreas has been called.
    if (collectDrawn) drawn.add(r);
    widget->update(QRect(r.left, r.top, r.width(), r.height()));
  };
}

// Returns the handler's result; for QueryEndSession a result of 0 cancels the session's end.
std::int64_t Window::Impl::deliver(Message& m) {
  if (!handler) return window->defaultHandling(m);
  return handler(*window, m);
}

void Window::Impl::requestPaint() {
  // Nothing is posted after destroy, nor while a request already waits.
  if (paintPosted || !widget || destroyed) return;
  paintPosted = true;
  QCoreApplication::postEvent(widget, new QEvent(kPaintRequest), Qt::LowEventPriority);
}

void Window::Impl::deliverPaint() {
  paintPosted = false;
  // Also reached from the posted request after paintNow has already emptied the rect, and then it
  // does nothing.
  if (destroyed || updateRect.empty()) return;
  Message m;
  m.kind = MessageKind::Paint;
  m.rect = updateRect;
  // The handler owns the repaint from here, as after beginning a paint.
  updateRect = {};
  deliver(m);
}

// Unlike a tool window, this keeps the old picture at the top left: growing from 100x80 to 120x80
// fills only columns 100 to 119, and shrinking crops.
void Window::Impl::resizeFront(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  QImage& img = front->image->image;
  if (img.width() == w && img.height() == h) return;
  QImage next(w, h, QImage::Format_RGB32);
  next.fill(0xFF000000u);
  if (!img.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, img);
  }
  img = std::move(next);
}

bool WindowWidget::event(QEvent* e) {
  if (e->type() == kPaintRequest) {
    owner_->deliverPaint();
    return true;
  }
  if (e->type() == kPostedMessage) {
    // A message posted before destroy() is dropped if it arrives afterwards.
    if (!owner_->destroyed) owner_->deliver(static_cast<PostedMessageEvent*>(e)->message);
    return true;
  }
  return QWidget::event(e);
}

void WindowWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage& img = owner_->front->image->image;
  // Part by part: marks far apart (the caption bar and a ring) are not copied as one box.
  for (const QRect& r : e->region()) p.drawImage(r, img, r);
}

void WindowWidget::resizeEvent(QResizeEvent* e) {
  // The picture is resized before the Size message, so the handler can already draw at the new
  // size, and then the whole client is invalidated.
  owner_->resizeFront(e->size().width(), e->size().height());
  Message m;
  m.kind = MessageKind::Size;
  m.rect = {0, 0, e->size().width(), e->size().height()};
  owner_->deliver(m);
  owner_->window->invalidate();
}

void WindowWidget::closeEvent(QCloseEvent* e) {
  // Always refused; defaultHandling turns the Close message into destroy(), and a handler can
  // decline it by not doing so.
  e->ignore();
  if (owner_->destroyed) return;
  Message m;
  m.kind = MessageKind::Close;
  owner_->deliver(m);
}

void WindowWidget::key(QKeyEvent* e, MessageKind kind) {
  Message m;
  m.kind = kind;
  m.key = virtualKeyOf(e);
  m.autoRepeat = e->isAutoRepeat();
  fillModifiers(m, e->modifiers());
  // virtualKeyOf maps Backtab to Tab, so Shift is forced on.
  if (e->key() == Qt::Key_Backtab) m.shift = true;
  if (m.key == 0) {
    e->ignore();
    return;
  }
  owner_->deliver(m);
}

void WindowWidget::mouse(QMouseEvent* e, MessageKind kind) {
  Message m;
  m.kind = kind;
  // point is in client coordinates, screenPoint on the screen, both truncated to whole pixels.
  m.point = {static_cast<int>(e->position().x()), static_cast<int>(e->position().y())};
  m.screenPoint = {static_cast<int>(e->globalPosition().x()),
                   static_cast<int>(e->globalPosition().y())};
  fillModifiers(m, e->modifiers());
  owner_->deliver(m);
}

namespace {
// The message of a button event: left, right or middle; none for other buttons.
std::optional<MessageKind> ButtonMessage(Qt::MouseButton button, MessageKind left,
                                         MessageKind right, MessageKind middle) {
  switch (button) {
    case Qt::LeftButton:
      return left;
    case Qt::RightButton:
      return right;
    case Qt::MiddleButton:
      return middle;
    default:
      return std::nullopt;
  }
}
}  // namespace

void WindowWidget::mousePressEvent(QMouseEvent* e) {
  // Buttons other than left, right and middle give no message.
  if (auto kind = ButtonMessage(e->button(), MessageKind::LeftButtonDown,
                                MessageKind::RightButtonDown, MessageKind::MiddleButtonDown))
    mouse(e, *kind);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (auto kind = ButtonMessage(e->button(), MessageKind::LeftButtonUp, MessageKind::RightButtonUp,
                                MessageKind::MiddleButtonUp))
    mouse(e, *kind);
}

// A second press within the double-click time: only the left button has a message of its own.
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (auto kind = ButtonMessage(e->button(), MessageKind::LeftButtonDoubleClick,
                                MessageKind::RightButtonDown, MessageKind::MiddleButtonDown))
    mouse(e, *kind);
}

// Only the vertical delta is used, so a purely horizontal scroll has a delta of 0 and is not
// delivered.
void WindowWidget::wheelEvent(QWheelEvent* e) {
  Message m;
  m.kind = MessageKind::Wheel;
  m.wheelDelta = e->angleDelta().y();
  m.point = {static_cast<int>(e->position().x()), static_cast<int>(e->position().y())};
  m.screenPoint = {static_cast<int>(e->globalPosition().x()),
                   static_cast<int>(e->globalPosition().y())};
  fillModifiers(m, e->modifiers());
  if (m.wheelDelta != 0) owner_->deliver(m);
}

void WindowWidget::dragEnterEvent(QDragEnterEvent* e) {
  // Accepted only when the window takes files and the drag carries URLs; anything else is refused.
  if (owner_->acceptFiles && e->mimeData()->hasUrls())
    e->acceptProposedAction();
  else
    e->ignore();
}

void WindowWidget::dragMoveEvent(QDragMoveEvent* e) {
  if (owner_->acceptFiles && e->mimeData()->hasUrls())
    e->acceptProposedAction();
  else
    e->ignore();
}

void WindowWidget::dropEvent(QDropEvent* e) {
  if (!owner_->acceptFiles) {
    e->ignore();
    return;
  }
  Message m;
  m.kind = MessageKind::DropFiles;
  // Only local files are kept; a drop with none of them is accepted but delivers nothing.
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) m.files.push_back(u.toLocalFile().toStdString());
  e->acceptProposedAction();
  // Posted: the drag's source hears that the drop is finished once this returns, so a box the
  // handler shows must not keep it waiting.
  if (!m.files.empty()) owner_->window->post(std::move(m));
}

// ---------------------------------------------------------------- Window

Window::Window(const std::string& title, MessageHandler handler, int width, int height)
    : impl_(std::make_unique<Impl>(this, std::move(handler))) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    app->setQuitOnLastWindowClosed(false);
  impl_->widget = new WindowWidget(impl_.get());
  lastMainWidget = impl_->widget;
  impl_->widget->setWindowTitle(QString::fromStdString(title));
  // A hidden widget gets no resize event, so the picture is sized here directly.
  impl_->widget->resize(std::max(width, 1), std::max(height, 1));
  impl_->resizeFront(std::max(width, 1), std::max(height, 1));
#ifndef QT_NO_SESSIONMANAGER
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // Qt asks before the session ends; the handler's QueryEndSession answer of 0 cancels, and the
    // default answer of 1 lets it go on. The connection is kept so destroy() can cut it.
    impl_->sessionConnection = QObject::connect(app, &QGuiApplication::commitDataRequest,
                                                impl_->widget, [this](QSessionManager& sm) {
                                                  Message m;
                                                  m.kind = MessageKind::QueryEndSession;
                                                  if (impl_->deliver(m) == 0) sm.cancel();
                                                });
  }
#endif
  Message c;
  c.kind = MessageKind::Create;
  impl_->deliver(c);
  Message mm;
  mm.kind = MessageKind::MinMaxInfo;
  // The handler fills in the message it was given; only a positive width or height sets a minimum.
  impl_->deliver(mm);
  if (mm.minTrackSize.width > 0 || mm.minTrackSize.height > 0)
    impl_->widget->setMinimumSize(mm.minTrackSize.width, mm.minTrackSize.height);
}

Window::~Window() {
  // A window left to the end of the program (a static one) outlives the application: nothing
  // of Qt's can be deleted safely then.
  if (!QCoreApplication::instance()) return;
  if (impl_->widget) {
    // Set before deleting, so paints and closes reached during the deletion do nothing.
    impl_->destroyed = true;
    delete impl_->widget.data();
  }
}

std::int64_t Window::defaultHandling(Message& m) {
  switch (m.kind) {
    case MessageKind::Close:
      // Close by default destroys the window, and Paint by default just marks everything drawn.
      destroy();
      return 0;
    case MessageKind::QueryEndSession:
      return 1;
    case MessageKind::Paint:
      validate();
      return 0;
    default:
      return 0;
  }
}

void Window::show(ShowState s) {
  if (!impl_->widget) return;
  switch (s) {
    case ShowState::Normal:
      impl_->widget->showNormal();
      break;
    case ShowState::Maximised:
      // The work area first, so that the window fills it also without a window manager.
      if (QScreen* sc = QGuiApplication::primaryScreen())
        impl_->widget->setGeometry(sc->availableGeometry());
      impl_->widget->showMaximized();
      break;
    case ShowState::Minimised:
      impl_->widget->showMinimized();
      break;
    case ShowState::Hidden:
      impl_->widget->hide();
      break;
  }
  // The picture follows the widget's size after the state change, and the whole client is
  // repainted.
  impl_->resizeFront(impl_->widget->width(), impl_->widget->height());
  invalidate();
}

bool Window::isMinimised() const {
  return impl_->widget && impl_->widget->isMinimized();
}
void Window::restore() {
  if (impl_->widget) impl_->widget->showNormal();
}
bool Window::exists() const {
  // False right after destroy(), even while the widget still waits for its deferred deletion.
  return impl_->widget && !impl_->destroyed;
}

void Window::destroy() {
  // Runs once: timers go first so none fires after Destroy, then the handler hears Destroy while
  // the widget still exists. The widget is hidden and deleted later, since this may run inside one
  // of its own events.
  if (impl_->destroyed || !impl_->widget) return;
  impl_->destroyed = true;
  for (auto& [id, t] : impl_->timers) delete t;
  impl_->timers.clear();
  Message m;
  m.kind = MessageKind::Destroy;
  impl_->deliver(m);
  // Checked again because the handler may have deleted the widget, which nulls the pointer.
  if (impl_->widget) {
    QObject::disconnect(impl_->sessionConnection);
    impl_->widget->hide();
    impl_->widget->deleteLater();
  }
}

void Window::setTitle(const std::string& utf8) {
  if (impl_->widget) impl_->widget->setWindowTitle(QString::fromUtf8(utf8.c_str()));
}
void Window::setIcon(const Bitmap& icon) {
  if (impl_->widget && !icon.isNull())
    impl_->widget->setWindowIcon(QIcon(QPixmap::fromImage(icon.image_->image)));
}

std::string Window::title() const {
  return impl_->widget ? impl_->widget->windowTitle().toStdString() : std::string();
}

Rect Window::clientRect() const {
  const QImage& img = impl_->front->image->image;
  // Without a widget the picture's size stands in for the client.
  if (!impl_->widget) return {0, 0, img.width(), img.height()};
  return {0, 0, impl_->widget->width(), impl_->widget->height()};
}

void Window::resize(int width, int height) {
  if (!impl_->widget) return;
  impl_->widget->resize(std::max(width, 1), std::max(height, 1));
  // A hidden window gets no resize event until it is shown: its picture follows at once.
  impl_->resizeFront(impl_->widget->width(), impl_->widget->height());
}

Point Window::clientOrigin() const {
  if (!impl_->widget) return {};
  const QPoint p = impl_->widget->mapToGlobal(QPoint(0, 0));
  return {p.x(), p.y()};
}

void Window::invalidate() {
  invalidate(clientRect());
}
void Window::invalidate(const Rect& r) {
  const Rect a = r.intersected(clientRect());
  if (a.empty()) return;
  // Areas unite into one bounding box: {0,0,10,10} and {50,50,60,60} become {0,0,60,60}.
  impl_->updateRect = impl_->updateRect.united(a);
  impl_->requestPaint();
}
void Window::validate() {
  impl_->updateRect = {};
}
bool Window::hasUpdateRect() const {
  return !impl_->updateRect.empty();
}
Rect Window::updateRect() const {
  return impl_->updateRect;
}
void Window::paintNow() {
  impl_->deliverPaint();
}

Surface Window::surface() {
  return Surface(impl_->front);
}
Bitmap Window::frontImage() const {
  Bitmap b;
  b.image_ = impl_->front->image;
  return b;
}

std::vector<Rect> Window::takeDrawnAreas() {
  // The first call turns recording on and returns the areas drawn so far.
  impl_->collectDrawn = true;
  return impl_->drawn.take();
}

void Window::setTimer(int id, int milliseconds) {
  if (!impl_->widget || impl_->destroyed) return;
  // One QTimer per id, owned by the widget; calling again for the same id restarts it with the new
  // interval, clamped to at least 1 ms.
  QTimer*& t = impl_->timers[id];
  if (!t) {
    t = new QTimer(impl_->widget);
    // The widget is the connection's context, so the timer's messages stop when the widget goes.
    QObject::connect(t, &QTimer::timeout, impl_->widget, [this, id] {
      Message m;
      m.kind = MessageKind::Timer;
      m.timerId = id;
      impl_->deliver(m);
    });
  }
  t->start(std::max(milliseconds, 1));
}

void Window::killTimer(int id) {
  auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  delete it->second;
  impl_->timers.erase(it);
}

void Window::acceptFiles(bool on) {
  impl_->acceptFiles = on;
  if (impl_->widget) impl_->widget->setAcceptDrops(on);
}
void Window::setMouseCapture(bool on) {
  if (!impl_->widget) return;
  // The captured flag keeps grab and release from being repeated.
  if (on && !impl_->captured)
    impl_->widget->grabMouse();
  else if (!on && impl_->captured)
    impl_->widget->releaseMouse();
  impl_->captured = on;
}

bool Window::hasMouseCapture() const {
  return impl_->captured;
}

bool Window::acceptsFiles() const {
  return impl_->acceptFiles;
}

std::int64_t Window::send(Message m) {
  if (m.kind == MessageKind::Paint) {
    // An empty Paint rect means the whole client; the update rect is not touched.
    if (m.rect.empty()) m.rect = clientRect();
  }
  return impl_->deliver(m);
}

void Window::post(Message m) {
  if (!impl_->widget || impl_->destroyed) return;
  // Posted at normal priority, so it runs before a waiting low-priority paint request.
  QCoreApplication::postEvent(impl_->widget, new PostedMessageEvent(std::move(m)));
}

// ---------------------------------------------------------------- loop and screen

QWidget* mainWidget() {
  return lastMainWidget.data();
}

int runMessageLoop() {
  // The loop takes the quit request, as a message loop takes its quit message: one posted
  // while no loop ran ends this one after the messages already waiting.
  if (quitFlag) QTimer::singleShot(0, [] { QCoreApplication::exit(quitCode); });
  const int code = QApplication::exec();
  // After postQuit the posted code wins over exec's own, and the flag is reset so the next loop
  // runs.
  const int result = quitFlag ? quitCode : code;
  quitFlag = false;
  return result;
}

void postQuit(int code) {
  quitFlag = true;
  quitCode = code;
  // Ends a running loop now; with no loop running, the flag carries the request to the next
  // runMessageLoop.
  QCoreApplication::exit(code);
}

bool quitPosted() {
  return quitFlag;
}

bool modalLoopRunning() {
  return QApplication::activeModalWidget() != nullptr ||
         QApplication::activePopupWidget() != nullptr;
}

void waitForMessages(int maxMilliseconds) {
  // Blocks until events arrive or the time runs out; a negative limit counts as 0.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, std::max(maxMilliseconds, 0));
}

void dispatchPendingMessages() {
  // A deferred cursor is shown first, then all queued events are processed without waiting for new
  // ones.
  showDeferredCursor();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Size screenSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a primary screen a fixed size is returned.
  if (!s) return {1024, 768};
  return {s->geometry().width(), s->geometry().height()};
}

Point cursorScreenPosition() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void setCursorScreenPosition(Point p) {
  QCursor::setPos(p.x, p.y);
}

}  // namespace desktop
