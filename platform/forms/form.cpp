/*
 * Turns Qt window, mouse and key events into the form's own events. A frameless FormWindow paints
 * the form and passes every mouse event to mouseInput as a kind (0 press, 1 move, 2 release, 3
 * double click) in pixels. An application-wide KeyFilter takes the keys of any widget in the
 * form's window and passes them to keyDown and keyUp. Both paths share the state in Form::Input:
 * the captured control or form, the buttons held, the focused control and any automatic drag in
 * progress. Hit tests walk the Qt widget tree from the top of the stacking order down, and focus
 * moves along tabOrder, which is rebuilt from the components at each use.
 */
#include "platform/forms/form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/detail.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/repaint.h"
#include "platform/forms/text_box.h"

namespace forms {

namespace {

// Packs Qt's modifiers into the run time's shift bits; Shift+Ctrl gives kShiftMask | kCtrlMask,
// and other modifiers such as the keypad flag add nothing.
std::int16_t shiftOf(Qt::KeyboardModifiers m) {
  std::int16_t s = 0;
  if (m & Qt::ShiftModifier) s |= kShiftMask;
  if (m & Qt::ControlModifier) s |= kCtrlMask;
  if (m & Qt::AltModifier) s |= kAltMask;
  return s;
}

// Packs Qt's buttons into the run time's button bits; presses and releases pass the one button
// that changed, moves pass every button still down.
std::int16_t buttonsOf(Qt::MouseButtons b) {
  std::int16_t r = 0;
  if (b & Qt::LeftButton) r |= kLeftButton;
  if (b & Qt::RightButton) r |= kRightButton;
  if (b & Qt::MiddleButton) r |= kMiddleButton;
  return r;
}

// Maps a Qt key to the run time's key code, or 0 when it has none. Digits, letters and F1 to F24
// are runs counted from their first member: 7 on the keypad gives kKeyNumpad0 + 7, and on the main
// row kKey0 + 7.
std::int16_t keyCodeOf(const QKeyEvent* e) {
  int k = e->key();
  // The keypad flag alone tells the numpad digits and decimal point apart from the main row.
  bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return static_cast<std::int16_t>((keypad ? kKeyNumpad0 : kKey0) + (k - Qt::Key_0));
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<std::int16_t>(kKeyA + (k - Qt::Key_A));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
    return static_cast<std::int16_t>(kKeyF1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace:
      return kKeyBack;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab; both give the Tab code, and keyDown reads the direction from
    // the shift bits.
    case Qt::Key_Backtab:
      return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyReturn;
    case Qt::Key_Shift:
      return kKeyShift;
    case Qt::Key_Control:
      return kKeyControl;
    case Qt::Key_Alt:
      return kKeyMenu;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_PageUp:
      return kKeyPageUp;
    case Qt::Key_PageDown:
      return kKeyPageDown;
    case Qt::Key_End:
      return kKeyEnd;
    case Qt::Key_Home:
      return kKeyHome;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Insert:
      return kKeyInsert;
    case Qt::Key_Delete:
      return kKeyDelete;
    // On the keypad both comma and period give the decimal key code.
    case Qt::Key_Comma:
      return keypad ? kKeyDecimal : kKeyComma;
    case Qt::Key_Minus:
      return kKeyMinus;
    case Qt::Key_Period:
      return keypad ? kKeyDecimal : kKeyPeriod;
    default:
      break;
  }
  // Any other key gives 0; keyDown still passes 0 to the form's preview but not to the control,
  // and the key's text still reaches keyPress.
  return 0;
}

// The form's window: paints the form, takes every mouse event of the form (the controls
// let the mouse through) and every key of its widgets.
class FormWindow : public QWidget {
 public:
  // Mouse tracking makes moves arrive with no button down, so the cursor and MouseMove follow the
  // pointer; with key compression off, each key event stays separate.
  explicit FormWindow(Form& form) : form_(form) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_KeyCompression, false);
  }

 protected:
  void paintEvent(QPaintEvent*) override { form_.paintForm(this); }
  void mousePressEvent(QMouseEvent* e) override {
    form_.mouseInput(0, e->position().toPoint().x(), e->position().toPoint().y(),
                     buttonsOf(e->button()), shiftOf(e->modifiers()));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    form_.mouseInput(3, e->position().toPoint().x(), e->position().toPoint().y(),
                     buttonsOf(e->button()), shiftOf(e->modifiers()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    form_.mouseInput(1, e->position().toPoint().x(), e->position().toPoint().y(),
                     buttonsOf(e->buttons()), shiftOf(e->modifiers()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    form_.mouseInput(2, e->position().toPoint().x(), e->position().toPoint().y(),
                     buttonsOf(e->button()), shiftOf(e->modifiers()));
  }
  // Qt's own focus moves on Tab are refused; the form moves the focus along tabOrder instead.
  bool focusNextPrevChild(bool) override { return false; }
  bool event(QEvent* e) override {
    // Tool tips are answered here because this window takes the mouse for all its controls, so the
    // control under the point is found by the form's hit test.
    if (e->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(e);
      int lx, ly;
      Control* c = form_.hit(help->pos().x(), help->pos().y(), &lx, &ly);
      // The control's own hint, else that of the nearest container that has one.
      auto hint = [](Control* k) {
        return k->toolTipText().empty() ? k->widget()->toolTip()
                                        : detail::toQString(k->toolTipText());
      };
      while (c && hint(c).isEmpty()) c = c->container().asControl();
      if (c)
        QToolTip::showText(help->globalPos(), hint(c), this);
      else
        QToolTip::hideText();
      // The event is taken in both cases, so Qt shows no tip of its own.
      return true;
    }
    return QWidget::event(e);
  }
  // Closed by the desktop (there is no close box): the program ends, as its only window.
  void closeEvent(QCloseEvent*) override { end(); }

 private:
  Form& form_;
};

// Takes the keys of the form's widgets before they do (the run time does the edits).
class KeyFilter : public QObject {
 public:
  explicit KeyFilter(Form& form) : form_(form) {}

 protected:
  // Installed on the whole application, this filter sees the events of every object. Only the keys
  // of widgets in this form's window are taken, and each one is swallowed so the widget never
  // edits itself.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
        e->type() != QEvent::ShortcutOverride)
      return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != form_.window()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Accepting ShortcutOverride makes Qt deliver the combination as an ordinary key press instead
    // of firing a shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
      k->accept();
      return true;
    }
    std::int16_t code = keyCodeOf(k);
    if (e->type() == QEvent::KeyPress) {
      form_.keyDown(code, shiftOf(k->modifiers()), k->text().toStdU16String());
    } else if (!k->isAutoRepeat()) {
      form_.keyUp(code, shiftOf(k->modifiers()));
    }
    return true;
  }

 private:
  Form& form_;
};

// Notes when the desktop exposes part of the window again (another window that covered
// it went away): the picture boxes there that do not keep their drawing are repainted.
// The first exposure is the window's first showing, which show() has painted already.
class ExposeWatcher : public QObject {
 public:
  explicit ExposeWatcher(Form& form) : form_(form) {}

 protected:
  // Returns false in every case, so Qt still handles each expose as usual; the form is only told
  // of it.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Expose) return false;
    auto* w = static_cast<QWindow*>(o);
    // An Expose that reports the window as no longer exposed is ignored.
    if (!w->isExposed()) return false;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QRegion region = static_cast<QExposeEvent*>(e)->region();
#pragma GCC diagnostic pop
    // The first exposure only sets seen_; the form is told of every later one.
    if (!seen_) {
      seen_ = true;
      return false;
    }
    form_.desktopExposed(region);
    return false;
  }

 private:
  Form& form_;
  bool seen_ = false;
};

// A window's place in pixels, held within the window system's 16-bit range: a form sent far
// off the screen stays off it on that side instead of wrapping round onto it.
int windowPlace(double twips) {
  // Example: a place that comes to 40000 pixels is held at 32767, and one of -40000 at -32768.
  return std::clamp(detail::twipsToPixels(twips), -32768, 32767);
}

// Only text boxes, combo boxes and option buttons can be tab stops.
bool focusable(const Control* c) {
  return dynamic_cast<const TextBox*>(c) || dynamic_cast<const ComboBox*>(c) ||
         dynamic_cast<const OptionButton*>(c);
}

// A picture box takes the focus when clicked (it is no tab stop here: Tab goes round the
// boxes, lists and option buttons only).
bool takesFocusOnClick(const Control* c) {
  return focusable(c) || dynamic_cast<const PictureBox*>(c);
}

// Controls of other kinds have no tab index and give -1.
std::int16_t tabIndexOf(const Control* c) {
  if (auto* t = dynamic_cast<const TextBox*>(c)) return t->tabIndex();
  if (auto* t = dynamic_cast<const ComboBox*>(c)) return t->tabIndex();
  if (auto* t = dynamic_cast<const OptionButton*>(c)) return t->tabIndex();
  return -1;
}

// A control counts as shown only when it and each container above it are visible and enabled; the
// climb ends at the form, whose asControl is null.
bool shownOnForm(const Control* c) {
  for (const Control* p = c; p; p = p->container().asControl()) {
    if (!p->visible() || !p->enabled()) return false;
  }
  return true;
}

}  // namespace

// Mouse, focus and drag state shared by mouseInput, the key methods and setFocusTo;
// removeComponent clears any pointer here to a component being removed.
struct Form::Input {
  // The control that gets every mouse event until all buttons are released; capturedForm instead
  // marks that the press landed on the form itself.
  Control* captured = nullptr;
  bool capturedForm = false;
  // Bits of the buttons pressed and not yet released; the capture ends when this returns to 0.
  std::int16_t held = 0;
  bool noClick = false;  // the release of a double click's second press
  Control* focused = nullptr;
  // Automatic drag.
  Control* dragSource = nullptr;
  // dragGrab is where the press fell on the source control and dragAt is the pointer on the form,
  // so the outline is drawn at dragAt - dragGrab.
  QPoint dragGrab;
  QPoint dragAt;
  // Drawn over the whole window, and shown only during a drag.
  detail::PaintWidget* overlay = nullptr;
  // Held here so the destructor can remove the filter from the application.
  std::unique_ptr<KeyFilter> keys;
  std::unique_ptr<ExposeWatcher> exposes;
};

Form::Form(const Props& props)
    : in_(std::make_unique<Input>()),
      caption_(props.caption),
      backColor_(props.backColor),
      foreColor_(props.foreColor),
      picture_(props.picture),
      keyPreview_(props.keyPreview),
      scaleMode_(props.scaleMode),
      scaleWidth_(props.scaleWidth),
      scaleHeight_(props.scaleHeight),
      widthTw_(props.width),
      heightTw_(props.height),
      startPosition_(props.startPosition),
      font_(props.font),
      mousePointer_(props.mousePointer),
      mouseIcon_(props.mouseIcon) {
  detail::loadApplicationFonts();
  auto* w = new FormWindow(*this);
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
  // Without showInTaskbar the window is a tool window, which keeps it out of the taskbar.
  if (!props.showInTaskbar) flags |= Qt::Tool;
  w->setWindowFlags(flags);
  // Closing this window quits the application, as the program's main window.
  w->setAttribute(Qt::WA_QuitOnClose, true);
  w->setWindowTitle(detail::toQString(caption_));
  // The size is fixed and at least 1 x 1 pixel, even when the twips round to 0.
  w->setFixedSize(std::max(1, detail::twipsToPixels(widthTw_)),
                  std::max(1, detail::twipsToPixels(heightTw_)));
  window_ = w;
  // A Manual place is set now and marks the form placed, so show() does not centre it.
  if (props.startPosition == StartPosition::Manual) {
    w->move(windowPlace(props.left), windowPlace(props.top));
    placed_ = true;
  }
  // Paints only during a drag: an outline of the source's size, drawn with XOR so it shows over
  // any background.
  in_->overlay = new detail::PaintWidget(w, [this](QWidget* on) {
    if (!in_->dragSource) return;
    QPainter p(on);
    QWidget* sw = in_->dragSource->widget();
    QRect r(in_->dragAt - in_->dragGrab, sw->size());
    QPen pen(Qt::black, 2);
    pen.setStyle(Qt::SolidLine);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(r.adjusted(1, 1, -1, -1));
  });
  // Stays hidden until mouseInput starts an automatic drag.
  in_->overlay->hide();
  in_->keys = std::make_unique<KeyFilter>(*this);
  // Filtering the whole application lets the keys of every child widget reach the form before the
  // widget sees them.
  qApp->installEventFilter(in_->keys.get());
  // Sets the cursor for whatever already lies under the pointer.
  refreshCursor();
}

Form::~Form() {
  // qApp is null once the application object is gone; the filter is removed only while it still
  // exists.
  if (qApp) qApp->removeEventFilter(in_->keys.get());
  delete window_;
}

QWidget* Form::window() const {
  return window_;
}
QWidget* Form::inside() const {
  return window_;
}

// Components are kept in creation order, which tabOrder, optionKey and find rely on.
void Form::addComponent(Component* c) {
  components_.push_back(c);
}

// Removing a component also clears it from capture, focus and drag, so later mouse and key input
// no longer reaches it.
void Form::removeComponent(Component* c) {
  components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
  if (in_->captured == c) in_->captured = nullptr;
  if (in_->focused == c) in_->focused = nullptr;
  if (in_->dragSource == c) in_->dragSource = nullptr;
}

// A linear search that returns the first match by name and index; an index of -1 finds a component
// that is not in an array.
Component* Form::find(const std::string& name, std::int16_t index) const {
  for (Component* c : components_)
    if (c->name() == name && c->index() == index) return c;
  return nullptr;
}

// Load is raised at most once: loaded_ is set before the handler runs, so a call to load() or
// show() from inside onLoad does not raise it again.
void Form::load() {
  if (loaded_) return;
  loaded_ = true;
  auto h = onLoad;
  if (h) h();
}

void Form::show() {
  load();
  // Centring happens at each show() until the form is placed, on the primary screen's full
  // geometry. Example: on a screen 1920 wide, a window 640 wide goes to x = 640.
  if (!placed_ && startPosition_ == StartPosition::CenterScreen) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect g = s->geometry();
      window_->move(g.x() + (g.width() - window_->width()) / 2,
                    g.y() + (g.height() - window_->height()) / 2);
    }
  }
  window_->show();
  // The offscreen platform is left without raise and activate.
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
    window_->raise();
    window_->activateWindow();
  }
  // The expose watcher needs the native window handle, so it is installed on the first show that
  // has one.
  if (!in_->exposes && window_->windowHandle()) {
    in_->exposes = std::make_unique<ExposeWatcher>(*this);
    window_->windowHandle()->installEventFilter(in_->exposes.get());
  }
  // The first paint of the boxes that do not keep their drawing comes before Activate.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* box = dynamic_cast<PictureBox*>(components_[i])) box->flushExposure();
  // Activate runs only on the first showing; if its handler set no focus, the first control in tab
  // order gets it.
  if (!activated_) {
    activated_ = true;
    auto h = onActivate;
    if (h) h();
    if (!in_->focused) {
      auto order = tabOrder();
      if (!order.empty()) setFocusTo(order.front());
    }
  }
}

// Hiding keeps the form loaded and activated, so a later show() raises neither Load nor Activate
// again.
void Form::hide() {
  window_->hide();
}

// Each visible picture box without autoRedraw whose inside, mapped to window pixels, overlaps the
// exposed region is scheduled for exposure; boxes with autoRedraw are skipped.
void Form::desktopExposed(const QRegion& region) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto* box = dynamic_cast<PictureBox*>(components_[i]);
    if (!box || box->autoRedraw() || !box->inside()->isVisible()) continue;
    QRect r(box->inside()->mapTo(window_, QPoint(0, 0)), box->inside()->size());
    if (region.intersects(r)) box->scheduleExposure();
  }
}
bool Form::isVisible() const {
  return window_->isVisible();
}

void Form::setCaption(const std::string& text) {
  caption_ = text;
  window_->setWindowTitle(detail::toQString(text));
}

// Left and top are read back from the window in pixels, so a place set in twips comes back rounded
// to whole pixels.
double Form::left() const {
  return window_->x() * kTwipsPerPixel;
}
double Form::top() const {
  return window_->y() * kTwipsPerPixel;
}
// Width and height return the twips last set, not the window's pixel size.
double Form::width() const {
  return widthTw_;
}
double Form::height() const {
  return heightTw_;
}

// Any move marks the form placed, so a later show() no longer centres it.
void Form::move(double left, double top) {
  placed_ = true;
  window_->move(windowPlace(left), windowPlace(top));
}

// The size is stored in twips before the move, and the window is kept at least 1 x 1 pixel.
void Form::move(double left, double top, double width, double height) {
  widthTw_ = width;
  heightTw_ = height;
  window_->setFixedSize(std::max(1, detail::twipsToPixels(width)),
                        std::max(1, detail::twipsToPixels(height)));
  move(left, top);
}

void Form::setBackColor(Colour c) {
  backColor_ = c;
  window_->update();
}
// The fore colour is only stored; paintForm does not use it, so no repaint is asked for.
void Form::setForeColor(Colour c) {
  foreColor_ = c;
}
void Form::setPicture(const Picture& p) {
  picture_ = p;
  window_->update();
}
void Form::setMousePointer(MousePointer p) {
  mousePointer_ = p;
  refreshCursor();
}
void Form::setMouseIcon(const Picture& icon) {
  mouseIcon_ = icon;
  refreshCursor();
}

// Twips per unit of the form's scale across. In User mode it is the width over scaleWidth, so 4800
// twips over 100 units gives 48. Points give 20, as a point is 20 twips. Twips, and User with a
// zero scale, give 1.
double Form::unitTwipsX() const {
  if (scaleMode_ == ScaleMode::Pixels) return kTwipsPerPixel;
  if (scaleMode_ == ScaleMode::Points) return 20.0;
  if (scaleMode_ == ScaleMode::User && scaleWidth_ != 0) return widthTw_ / scaleWidth_;
  return 1.0;
}
double Form::unitTwipsY() const {
  if (scaleMode_ == ScaleMode::Pixels) return kTwipsPerPixel;
  if (scaleMode_ == ScaleMode::Points) return 20.0;
  if (scaleMode_ == ScaleMode::User && scaleHeight_ != 0) return heightTw_ / scaleHeight_;
  return 1.0;
}
// Derived from the width in twips, so it follows any resize in every mode.
double Form::scaleWidth() const {
  return widthTw_ / unitTwipsX();
}
double Form::scaleHeight() const {
  return heightTw_ / unitTwipsY();
}
// Switching into User keeps the current scale: the width and height in the old mode's units, read
// before the mode changes, become the user scale, so the twips per unit stay the same.
void Form::setScaleMode(ScaleMode m) {
  if (m == ScaleMode::User && scaleMode_ != ScaleMode::User) {
    scaleWidth_ = scaleWidth();
    scaleHeight_ = scaleHeight();
  }
  scaleMode_ = m;
}
void Form::setScale(double width, double height) {
  // A zero size would give no unit, so it throws the invalid-property error and leaves the scale
  // as it was.
  if (width == 0 || height == 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  scaleMode_ = ScaleMode::User;
  scaleWidth_ = width;
  scaleHeight_ = height;
}

Control* Form::activeControl() const {
  return in_->focused;
}

// repaint() paints at once instead of waiting for the event loop, as update() would.
void Form::refresh() {
  detail::paintMarksIn(window_);
  window_->repaint();
}

// The back colour fills the whole inside, and the picture, if there is one, is drawn over it at
// the top left.
void Form::paintForm(QWidget* on) {
  QPainter p(on);
  p.fillRect(on->rect(), detail::toQColor(backColor_));
  if (!picture_.isNone()) p.drawImage(0, 0, detail::imageOf(picture_));
}

// --- hit tests ---------------------------------------------------------------------

static Control* hitIn(QWidget* parent, QPoint p, QPoint* local, bool forDrop) {
  // Children are tried last first, which is the top of the stacking order, so a control drawn
  // above wins.
  const QObjectList& kids = parent->children();
  for (qsizetype i = kids.size() - 1; i >= 0; --i) {
    auto* w = qobject_cast<QWidget*>(kids[i]);
    if (!w) continue;
    // Widgets that are no control, and hidden controls, are passed over together with everything
    // they contain.
    Control* c = detail::controlOf(w);
    if (!c || !c->visible() || !w->geometry().contains(p)) continue;
    QPoint onW = p - w->pos();
    // An enabled container is searched inside first. The point is made relative to its inside
    // widget, which may be the container's own widget or a child of it.
    if (auto* cont = dynamic_cast<Container*>(c); cont && c->enabled()) {
      QWidget* in = cont->inside();
      QPoint q = in == w ? onW : onW - in->pos();
      if (in->rect().contains(q)) {
        if (Control* inner = hitIn(in, q, local, forDrop)) return inner;
      }
    }
    // Controls that let the mouse through, and disabled ones, are skipped, so the search goes on
    // to the controls beneath them; null means the form.
    if (!c->takesMouse() || !c->enabled()) continue;
    *local = onW;
    return c;
  }
  return nullptr;
}

// With no control hit, the local point is the form point itself.
Control* Form::hit(int px, int py, int* localX, int* localY, bool forDrop) const {
  QPoint local;
  Control* c = hitIn(window_, QPoint(px, py), &local, forDrop);
  *localX = c ? local.x() : px;
  *localY = c ? local.y() : py;
  return c;
}

// Maps the control's widget corner through every container to the window; mouseInput subtracts it
// to get points local to a captured control.
void Form::origin(const Control& c, int* px, int* py) const {
  QPoint o = c.widget()->mapTo(window_, QPoint(0, 0));
  *px = o.x();
  *py = o.y();
}

void Form::refreshCursor() {
  if (!window_) return;
  int lx, ly;
  QPoint at = window_->mapFromGlobal(QCursor::pos());
  // While a control holds the capture its cursor stays, even when the pointer leaves it; a form
  // capture shows the form's cursor.
  Control* c = in_->captured ? in_->captured : hit(at.x(), at.y(), &lx, &ly);
  if (in_->capturedForm) c = nullptr;
  if (c) {
    MousePointer p = c->mousePointer();
    // A text box left at Default shows the I-beam.
    if (p == MousePointer::Default && dynamic_cast<TextBox*>(c)) p = MousePointer::IBeam;
    window_->setCursor(detail::cursorFor(p, c->mouseIcon()));
  } else {
    window_->setCursor(detail::cursorFor(mousePointer_, mouseIcon_));
  }
}

// --- mouse -------------------------------------------------------------------------

void Form::mouseInput(int kind, int px, int py, std::int16_t buttons, std::int16_t shift) {
  Input& in = *in_;
  // Converts pixels to the form's scale: in Twips mode px 10 gives 10 * kTwipsPerPixel, and in
  // Pixels mode 10 again.
  auto formX = [&](int x) { return x * kTwipsPerPixel / unitTwipsX(); };
  auto formY = [&](int y) { return y * kTwipsPerPixel / unitTwipsY(); };
  // Gives a point relative to a control's top left, for events sent to a captured control that the
  // pointer may have left.
  auto localTo = [&](Control* c, int* lx, int* ly) {
    int ox, oy;
    origin(*c, &ox, &oy);
    *lx = px - ox;
    *ly = py - oy;
  };

  // During an automatic drag, moves only redraw the outline, the release ends the drag and drops
  // the source, and presses are ignored.
  if (in.dragSource) {
    if (kind == 1) {
      in.dragAt = QPoint(px, py);
      in.overlay->update();
    } else if (kind == 2) {
      Control* source = in.dragSource;
      in.dragSource = nullptr;
      in.overlay->hide();
      int lx, ly;
      // Nothing excludes the source from this hit, so it can be its own drop target.
      Control* target = hit(px, py, &lx, &ly, true);
      if (!window_->rect().contains(px, py)) {
        // Released outside the form: nothing of the program lies under the pointer.
      } else if (target) {
        target->dropped(*source, lx, ly);
      } else {
        // A release over the form itself raises the form's DragDrop, with the point in its scale.
        auto h = onDragDrop;
        if (h) h(*source, formX(px), formY(py));
      }
      refreshCursor();
    }
    return;
  }

  if (kind == 0 || kind == 3) {
    // A press of a button still held: its release went elsewhere (a message box opened
    // meanwhile), so the old capture is over.
    if (in.held & buttons) {
      in.captured = nullptr;
      in.capturedForm = false;
      in.held = 0;
    }
    // Only the first button down takes a capture; later buttons go to the same target.
    if (!in.captured && !in.capturedForm) {
      int lx, ly;
      Control* c = hit(px, py, &lx, &ly);
      // Only a plain left press starts an automatic drag. It takes neither capture nor focus and
      // raises no MouseDown.
      if (c && c->dragMode() == DragMode::Automatic && buttons == kLeftButton) {
        in.dragSource = c;
        in.dragGrab = QPoint(lx, ly);
        in.dragAt = QPoint(px, py);
        in.overlay->setGeometry(window_->rect());
        in.overlay->raise();
        in.overlay->show();
        return;
      }
      in.captured = c;
      // A press on no control captures the form, so the following moves and release go to the
      // form's handlers even over controls.
      in.capturedForm = c == nullptr;
      if (c && takesFocusOnClick(c)) setFocusTo(c);
    }
    in.held |= buttons;
    // The second press of a double click raises DblClick instead of MouseDown, and its
    // release no Click: MouseDown, MouseUp, Click, DblClick, MouseUp.
    bool dbl = kind == 3 && buttons == kLeftButton;
    // Each press sets noClick afresh, so any later press clears a pending double click.
    in.noClick = dbl;
    if (in.captured) {
      Control* c = in.captured;
      int lx, ly;
      localTo(c, &lx, &ly);
      if (dbl) {
        auto h = c->onDblClick;
        if (h) h();
      } else {
        c->mousePressed(buttons, shift, lx, ly);
      }
    } else if (dbl) {
      auto d = onDblClick;
      if (d) d();
    } else {
      auto h = onMouseDown;
      if (h) h(buttons, shift, formX(px), formY(py));
    }
    return;
  }

  if (kind == 1) {
    Control* target = nullptr;
    bool onForm = false;
    // Under capture the target is fixed and the cursor is not recomputed; otherwise the point is
    // hit-tested on each move.
    if (in.captured || in.capturedForm) {
      target = in.captured;
      onForm = in.capturedForm;
    } else {
      int lx, ly;
      target = hit(px, py, &lx, &ly);
      onForm = target == nullptr;
      refreshCursor();
    }
    if (target) {
      int lx, ly;
      localTo(target, &lx, &ly);
      target->mouseMoved(buttons, shift, lx, ly);
    } else if (onForm) {
      auto h = onMouseMove;
      if (h) h(buttons, shift, formX(px), formY(py));
    }
    return;
  }

  // Clears this button's bit. The capture ends only with the last held button, so with left and
  // right down, releasing left keeps the capture for the right release.
  if (kind == 2) {
    Control* target = in.captured;
    bool onForm = in.capturedForm;
    in.held &= static_cast<std::int16_t>(~buttons);
    if (in.held == 0) {
      in.captured = nullptr;
      in.capturedForm = false;
    }
    int hx, hy;
    // The control under the pointer decides Click: a control gets one only when released over
    // itself.
    Control* under = hit(px, py, &hx, &hy);
    // noClick applies only to the left release after a double click, and that release clears it.
    bool noClick = in.noClick && buttons == kLeftButton;
    if (buttons == kLeftButton) in.noClick = false;
    if (target) {
      int lx, ly;
      localTo(target, &lx, &ly);
      target->mouseReleased(buttons, shift, lx, ly, under == target && !noClick);
    } else if (onForm) {
      auto up = onMouseUp;
      if (up) up(buttons, shift, formX(px), formY(py));
      // The form's Click needs the release to land on no control.
      if (under == nullptr && buttons == kLeftButton && !noClick) {
        auto click = onClick;
        if (click) click();
      }
    }
    refreshCursor();
  }
}

// --- focus and keys ----------------------------------------------------------------

std::vector<Control*> Form::tabOrder() const {
  // Pairs a sort key with each control. n counts every component, so controls without a tab index
  // keep their creation order after the indexed ones.
  std::vector<std::pair<int, Control*>> list;
  int n = 0;
  for (Component* comp : components_) {
    auto* c = dynamic_cast<Control*>(comp);
    if (!c || !focusable(c) || !shownOnForm(c)) {
      ++n;
      continue;
    }
    // Of an option group, only the chosen button is a tab stop.
    if (auto* o = dynamic_cast<OptionButton*>(c); o && !o->value()) {
      ++n;
      continue;
    }
    int t = tabIndexOf(c);
    // Example: tab indexes 2, none and 0 on components 0, 1 and 2 give keys 2, 100001 and 0, which
    // sort to 0, 2, 100001.
    list.emplace_back(t >= 0 ? t : 100000 + n, c);
    ++n;
  }
  // stable_sort keeps creation order among equal tab indexes.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Control*> out;
  for (auto& [k, c] : list) out.push_back(c);
  return out;
}

// The new control is recorded first, then the old one gets LostFocus and the new one GotFocus;
// null gives the focus to the form's window.
void Form::setFocusTo(Control* c) {
  Control* old = in_->focused;
  if (old == c) return;
  in_->focused = c;
  if (old) {
    if (auto* t = dynamic_cast<TextBox*>(old)) {
      auto h = t->onLostFocus;
      if (h) h();
    } else if (auto* cb = dynamic_cast<ComboBox*>(old)) {
      auto h = cb->onLostFocus;
      if (h) h();
    } else if (auto* o = dynamic_cast<OptionButton*>(old)) {
      auto h = o->onLostFocus;
      if (h) h();
    }
  }
  if (in_->focused != c) return;  // a LostFocus handler moved the focus
  if (c) {
    // The Qt widget focus moves before GotFocus runs.
    c->widget()->setFocus(Qt::OtherFocusReason);
    if (auto* t = dynamic_cast<TextBox*>(c)) {
      auto h = t->onGotFocus;
      if (h) h();
    } else if (auto* cb = dynamic_cast<ComboBox*>(c)) {
      auto h = cb->onGotFocus;
      if (h) h();
    } else if (auto* o = dynamic_cast<OptionButton*>(c)) {
      auto h = o->onGotFocus;
      if (h) h();
    }
  } else {
    window_->setFocus(Qt::OtherFocusReason);
  }
}

// A control that is not in the order goes to the first. Otherwise the focus steps once and wraps:
// at index 0 of 3, backwards gives (0 + 3 - 1) % 3 = 2.
void Form::tabFrom(Control* c, bool backwards) {
  auto order = tabOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), c);
  std::size_t i = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin());
  if (it != order.end())
    i = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
  setFocusTo(order[i]);
}

void Form::keyDown(std::int16_t keyCode, std::int16_t shift, const std::u16string& text) {
  Control* target = in_->focused;
  // A focused control that has become hidden or disabled gets no keys; they go to the form as if
  // nothing had the focus.
  if (target && !shownOnForm(target)) target = nullptr;
  std::int16_t code = keyCode;
  // Tab with a focused control only moves the focus, and neither the form nor the control sees it;
  // with nothing focused, Tab reaches the form's KeyDown.
  if (keyCode == kKeyTab && target) {
    tabFrom(target, shift & kShiftMask);
    return;
  }
  // The form sees the key first with keyPreview, or alone when no control can take it.
  if (keyPreview_ || !target) {
    auto h = onKeyDown;
    if (h) h(code, shift);
  }
  if (target && code != 0) {
    KeyHandler h;
    if (auto* t = dynamic_cast<TextBox*>(target)) h = t->onKeyDown;
    if (auto* cb = dynamic_cast<ComboBox*>(target)) h = cb->onKeyDown;
    if (auto* o = dynamic_cast<OptionButton*>(target)) h = o->onKeyDown;
    if (h) h(code, shift);
    // The control edits with the key only if its handler left the focus on it.
    if (code != 0 && in_->focused == target) {
      if (auto* t = dynamic_cast<TextBox*>(target)) t->editKey(code, shift);
      if (auto* cb = dynamic_cast<ComboBox*>(target)) cb->editKey(code, shift);
      if (auto* o = dynamic_cast<OptionButton*>(target)) optionKey(o, code);
    }
  }
  // The character the key gives (Backspace, Enter, Esc and Ctrl+letters included).
  if (!text.empty()) {
    char16_t ch = text[0];
    // Characters past 255, Tab and 127 raise no KeyPress.
    if (ch < 256 && ch != u'\t' && ch != 127) keyPress(static_cast<std::int16_t>(ch));
  }
}

// The arrow keys move the choice within an option button's group, as a click would.
void Form::optionKey(OptionButton* o, std::int16_t code) {
  // Down and Right step forward, Up and Left step back, and any other key does nothing.
  int step = (code == kKeyDown || code == kKeyRight) ? 1
             : (code == kKeyUp || code == kKeyLeft)  ? -1
                                                     : 0;
  if (step == 0) return;
  std::vector<OptionButton*> group;
  // The group is every shown option button in the same container, in creation order.
  for (Component* comp : components_) {
    auto* b = dynamic_cast<OptionButton*>(comp);
    if (b && &b->container() == &o->container() && shownOnForm(b)) group.push_back(b);
  }
  auto it = std::find(group.begin(), group.end(), o);
  if (it == group.end() || group.size() < 2) return;
  std::size_t i = static_cast<std::size_t>(it - group.begin());
  // Wraps round: at index 0 of 3, Up gives (0 + 3 - 1) % 3 = 2, the last button.
  OptionButton* next = group[(i + group.size() + step) % group.size()];
  // The focus moves before the value, so the new button's GotFocus runs before it is chosen.
  setFocusTo(next);
  next->setValue(true);
}

// Routed like keyDown: the form's handler runs first under keyPreview or when nothing has the
// focus, then the control's handler. The edit runs only while k is not 0 and the control keeps the
// focus.
void Form::keyPress(std::int16_t keyAscii) {
  Control* target = in_->focused;
  if (target && !shownOnForm(target)) target = nullptr;
  std::int16_t k = keyAscii;
  if (keyPreview_ || !target) {
    auto h = onKeyPress;
    if (h) h(k);
    // Without a target the key ends with the form.
    if (k == 0 || !target) return;
  }
  KeyPressHandler h;
  if (auto* t = dynamic_cast<TextBox*>(target)) h = t->onKeyPress;
  if (auto* cb = dynamic_cast<ComboBox*>(target)) h = cb->onKeyPress;
  if (auto* o = dynamic_cast<OptionButton*>(target)) h = o->onKeyPress;
  if (h) h(k);
  if (k == 0) return;
  // An option button takes no character edit.
  if (auto* t = dynamic_cast<TextBox*>(target); t && in_->focused == t) t->editChar(k);
  if (auto* cb = dynamic_cast<ComboBox*>(target); cb && in_->focused == cb) cb->editChar(k);
}

// Routed like keyPress. A Tab release with a focused control is dropped, as its press only moved
// the focus.
void Form::keyUp(std::int16_t keyCode, std::int16_t shift) {
  Control* target = in_->focused;
  if (target && !shownOnForm(target)) target = nullptr;
  std::int16_t code = keyCode;
  if (keyCode == kKeyTab && target) return;
  if (keyPreview_ || !target) {
    auto h = onKeyUp;
    if (h) h(code, shift);
    if (code == 0 || !target) return;
  }
  KeyHandler h;
  if (auto* t = dynamic_cast<TextBox*>(target)) h = t->onKeyUp;
  if (auto* cb = dynamic_cast<ComboBox*>(target)) h = cb->onKeyUp;
  if (auto* o = dynamic_cast<OptionButton*>(target)) h = o->onKeyUp;
  if (h) h(code, shift);
}

}  // namespace forms
