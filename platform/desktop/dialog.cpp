/*
 * Builds dialogs from Qt Designer XML with a QUiLoader whose root widget is a DialogWidget, then
 * numbers the widgets by the digits ending their object names. Qt signals from those controls, and
 * the widget's mouse, paint and close events, become DialogMessages. Impl::send passes each
 * message to the program's procedure and ends the dialog itself on an unhandled click of control 1
 * or 2. The background is an image in a SurfaceTarget that the procedure draws on Paint and
 * paintEvent copies to the screen. Both runModalDialog and openModelessDialog send Init first and
 * show nothing when the procedure ends the dialog during it.
 */
#include "platform/desktop/dialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QUiLoader>
#include <map>

#include "platform/desktop/internal.h"
#include "platform/desktop/window_internal.h"
#include "platform/utf16_cut.h"

namespace desktop {

namespace {

// Templates registered as text, looked up by name before the embedded resources.
std::map<std::string, std::string>& templates() {
  static std::map<std::string, std::string> t;
  return t;
}
DialogHook& dialogHook() {
  static DialogHook h;
  return h;
}

// A text for an edit field, cut to the field's greatest length at a character (Qt would keep
// half of a character beyond the basic plane).
QString fitToField(const QLineEdit& e, QString text) {
  platform::CutToUtf16Units(text, e.maxLength());
  return text;
}

// What the user pasted into a full field was cut by Qt where the room ended: half a character
// left there goes.
void dropHalfCharacters(QLineEdit& e) {
  const QString text = e.text();
  QString whole;
  whole.reserve(text.size());
  // Each dropped unit before the cursor moves it back by one, so the cursor stays after the same
  // character. Example: "ab" plus a lone high surrogate, with the cursor at 3, becomes "ab" with
  // the cursor at 2.
  const int typedCursor = e.cursorPosition();
  int cursor = typedCursor;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A surrogate pair is kept whole; a surrogate without its partner is dropped.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      whole += c;
      whole += text.at(++i);
    } else if (!c.isSurrogate()) {
      whole += c;
    } else if (i < typedCursor) {
      --cursor;
    }
  }
  // When nothing was dropped, the field keeps its text, cursor and undo history untouched.
  if (whole.size() == text.size()) return;
  e.setText(whole);
  e.setCursorPosition(cursor);
}

// Example: "Edit_1266" gives 1266 and "label" gives 0. Trailing digits too large for int fail
// toInt and also give 0, which means no control number.
int controlNumber(const QString& name) {
  if (name == QLatin1String("IDOK")) return 1;
  if (name == QLatin1String("IDCANCEL")) return 2;
  static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
  const auto m = digits.match(name);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const int n = m.captured(1).toInt(&ok);
  return ok ? n : 0;
}

// An empty result, from a missing or unreadable template, makes build fail.
QByteArray templateText(const std::string& name) {
  auto it = templates().find(name);
  if (it != templates().end()) return QByteArray::fromStdString(it->second);
  QFile f(QStringLiteral(":/dialogs/") + QString::fromStdString(name) + QStringLiteral(".ui"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace

class DialogWidget : public QDialog {
 public:
  // The widget does not own owner_; the Dialog owns both the Impl and, through it, this widget.
  DialogWidget(Dialog::Impl* owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
  Dialog::Impl* owner_;
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override { mouse(DialogMessageKind::MouseMove, e); }
  void mousePressEvent(QMouseEvent* e) override {
    // Only the left button is reported; other buttons send no message.
    if (e->button() == Qt::LeftButton) mouse(DialogMessageKind::LeftButtonDown, e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) mouse(DialogMessageKind::LeftButtonUp, e);
  }
  void leaveEvent(QEvent*) override;
  void mouse(DialogMessageKind kind, QMouseEvent* e);
  void closeEvent(QCloseEvent* e) override {
    // The close box is routed through command 2 like Escape, so a procedure that handles that
    // command keeps the dialog open.
    e->ignore();
    reject();
  }
};

struct Dialog::Impl {
  Dialog* self = nullptr;
  std::string name;
  QPointer<DialogWidget> widget;
  // Points at children of the widget, which owns them; filled once by build.
  std::map<int, QWidget*> controls;
  DialogProcedure procedure;
  // Set by the first end, or by runModalDialog when exec returns without one.
  bool ended = false;
  bool modal = true;
  int result = 0;
  int quiet = 0;  // > 0 while the program itself changes a list
  // The background picture that the procedure draws on and paintEvent copies.
  std::shared_ptr<SurfaceTarget> front;

  QWidget* control(int id) const {
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : it->second;
  }

  void send(const DialogMessage& m) {
    // After end, only Paint still reaches the procedure, so a closing dialog can draw but receives
    // no more commands or mouse messages.
    if (ended && m.kind != DialogMessageKind::Paint) return;
    bool handled = procedure ? procedure(*self, m) : false;
    // This is the default handling that the header describes: clicks of 1 and 2 that the procedure
    // declines end the dialog with that number.
    if (!handled && m.kind == DialogMessageKind::Command &&
        m.notification == Notification::Clicked && (m.control == 1 || m.control == 2))
      self->end(m.control);
  }
  void command(int id, Notification n) {
    DialogMessage m;
    m.kind = DialogMessageKind::Command;
    m.control = id;
    m.notification = n;
    send(m);
  }

  // As a dialog opens: the field that gets the focus (the one the procedure chose, else the
  // first in the tab order) has its whole text selected, so that typing replaces it.
  void takeOpeningFocus() {
    if (!widget) return;
    QWidget* f = widget->focusWidget();
    if (f == nullptr) {
      // Walks the focus chain from the dialog until it comes back round to the dialog, taking the
      // first tab-focusable, enabled and visible widget.
      for (QWidget* w = widget->nextInFocusChain(); w != widget; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(widget)) {
          f = w;
          break;
        }
      }
    }
    if (f == nullptr) return;
    f->setFocus(Qt::TabFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
  }

  void paintBackground() {
    if (!widget) return;
    QImage& img = front->image->image;
    // expandedTo keeps the image at least 1 x 1, so a zero-size widget still gets a non-null
    // image.
    const QSize sz = widget->size().expandedTo(QSize(1, 1));
    if (img.size() != sz) img = QImage(sz, QImage::Format_RGB32);
    // The image is reallocated only on a size change but refilled every time, so the procedure
    // draws over a clean window colour.
    img.fill(widget->palette().color(QPalette::Window));
    DialogMessage m;
    m.kind = DialogMessageKind::Paint;
    send(m);
    // Schedules a repaint of the whole widget, since the procedure may have drawn anywhere.
    widget->update();
  }
};

void DialogWidget::reject() {
  // Escape reaches this through QDialog; the widget does not close itself but sends command 2 to
  // the procedure.
  owner_->command(2, Notification::Clicked);
}

void DialogWidget::mouse(DialogMessageKind kind, QMouseEvent* e) {
  DialogMessage m;
  m.kind = kind;
  // Qt's fractional position is truncated to whole client pixels.
  m.point = {static_cast<int>(e->position().x()), static_cast<int>(e->position().y())};
  owner_->send(m);
}

void DialogWidget::leaveEvent(QEvent*) {
  DialogMessage m;
  m.kind = DialogMessageKind::MouseLeave;
  owner_->send(m);
}

void DialogWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QImage& img = owner_->front->image->image;
  // The image is still null before the first paintBackground, so the widget falls back to the
  // window colour.
  if (img.isNull())
    p.fillRect(e->rect(), palette().color(QPalette::Window));
  else
    p.drawImage(e->rect(), img, e->rect());
}

// ---------------------------------------------------------------- template loading

namespace {

// Qt's loader makes, as it is made, every designer plugin found under the library paths (some
// bring whole modules: Qt Quick and QML, 15 ms and 6 MB); templates use Qt's own widgets
// only, so the paths are taken away while it is made and given back right after.
struct WithoutLibraryPaths {
  WithoutLibraryPaths() : kept(QCoreApplication::libraryPaths()) {
    QCoreApplication::setLibraryPaths({});
  }
  QStringList kept;
};

// Qt's own loader, with the dialog's root made as our DialogWidget so that it keeps the
// background picture, the mouse and the cancel routing.
class TemplateLoader : private WithoutLibraryPaths, public QUiLoader {
 public:
  // As the first base, WithoutLibraryPaths is built before QUiLoader, so the paths are empty
  // exactly while QUiLoader's constructor runs; this body gives them back.
  explicit TemplateLoader(Dialog::Impl* owner) : owner_(owner) {
    QCoreApplication::setLibraryPaths(kept);
  }
  DialogWidget* root = nullptr;

  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
    // The first widget the loader asks for is the root. A root that is neither QDialog nor QWidget
    // returns null, and build then fails.
    if (root == nullptr) {
      if (className != QLatin1String("QDialog") && className != QLatin1String("QWidget"))
        return nullptr;
      root = new DialogWidget(owner_, parent);
      root->setObjectName(name);
      return root;
    }
    return QUiLoader::createWidget(className, parent, name);
  }

 private:
  Dialog::Impl* owner_;
};

void connectControl(Dialog::Impl* d, int id, QWidget* w) {
  // Push buttons, check boxes and radio buttons all match here, and each sends Clicked.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QObject::connect(b, &QAbstractButton::clicked, b,
                     [d, id] { d->command(id, Notification::Clicked); });
    if (auto* pb = qobject_cast<QPushButton*>(w)) {
      // Return presses the default button only.
      if (!pb->isDefault()) pb->setAutoDefault(false);
    }
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // textEdited fires only on user edits, not on setText, so the program's own changes send no
    // Changed; typeText sends its own.
    QObject::connect(e, &QLineEdit::textEdited, e, [d, id, e] {
      dropHalfCharacters(*e);
      d->command(id, Notification::Changed);
    });
  } else if (auto* l = qobject_cast<QListWidget*>(w)) {
    QObject::connect(l, &QListWidget::currentRowChanged, l, [d, id] {
      // Silenced while quiet is raised, so the program's clear, add and setCurrentIndex calls do
      // not come back as SelectionChanged.
      if (d->quiet == 0) d->command(id, Notification::SelectionChanged);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                     [d, id] { d->command(id, Notification::DoubleClicked); });
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // activated fires only on a user's choice, so setCurrentIndex on a combo box sends nothing.
    QObject::connect(c, &QComboBox::activated, c,
                     [d, id] { d->command(id, Notification::SelectionChanged); });
  }
}

std::unique_ptr<Dialog> build(const std::string& name, DialogProcedure proc, QWidget* parent) {
  const QByteArray xml = templateText(name);
  if (xml.isEmpty()) return nullptr;
  auto impl = std::make_unique<Dialog::Impl>();
  impl->name = name;
  impl->procedure = std::move(proc);
  impl->front = std::make_shared<SurfaceTarget>();
  impl->front->image = std::make_shared<Bitmap::Image>();
  impl->front->isBitmap = false;
  TemplateLoader loader(impl.get());
  QBuffer buffer;
  buffer.setData(xml);
  buffer.open(QIODevice::ReadOnly);
  QWidget* loaded = loader.load(&buffer, parent);
  DialogWidget* w = loader.root;
  // Fails unless the loader's result is the DialogWidget root itself.
  if (loaded == nullptr || loaded != w) {
    delete loaded;
    if (loaded != w) delete w;
    return nullptr;
  }
  // Mouse tracking makes MouseMove arrive without a button held.
  w->setMouseTracking(true);
  impl->widget = w;
  // Controls in creation order; the first of a number wins.
  for (QWidget* c : w->findChildren<QWidget*>()) {
    const int id = controlNumber(c->objectName());
    // Name-less controls and repeated numbers are skipped, so later duplicates cannot be
    // addressed.
    if (id != 0 && !impl->controls.count(id)) impl->controls[id] = c;
  }
  w->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The dialog keeps the size that the template gives it.
  w->setFixedSize(w->size());
  for (auto& [id, c] : impl->controls) connectControl(impl.get(), id, c);
  auto* front = impl->front.get();
  QPointer<DialogWidget> guard = w;
  // Drawing on the surface updates only the rectangle drawn; the guard turns this into nothing
  // once the widget has been destroyed.
  front->changed = [guard](const Rect& rc) {
    if (guard) guard->update(QRect(rc.left, rc.top, rc.width(), rc.height()));
  };
  auto d = std::make_unique<Dialog>(std::move(impl));
  return d;
}

}  // namespace

// ---------------------------------------------------------------- Dialog

Dialog::Dialog(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  // self lets send pass the Dialog to the procedure, so the Dialog must not move after
  // construction; it is held by unique_ptr.
  impl_->self = this;
}

Dialog::~Dialog() {
  // Deleting the widget also deletes every control it holds; the QPointer is null if Qt destroyed
  // it already.
  if (impl_->widget) delete impl_->widget.data();
}

const std::string& Dialog::templateName() const {
  return impl_->name;
}
bool Dialog::hasControl(int id) const {
  return impl_->control(id) != nullptr;
}

std::string Dialog::text(int id) const {
  QWidget* w = impl_->control(id);
  QString s;
  // Types are tried in this order. An unknown number, or a control of another type, gives an empty
  // string.
  if (auto* l = qobject_cast<QLabel*>(w))
    s = l->text();
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    s = b->text();
  else if (auto* e = qobject_cast<QLineEdit*>(w))
    s = e->text();
  else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
    s = t->toPlainText();
  else if (auto* te = qobject_cast<QTextEdit*>(w))
    s = te->toPlainText();
  else if (auto* g = qobject_cast<QGroupBox*>(w))
    s = g->title();
  else if (auto* c = qobject_cast<QComboBox*>(w))
    s = c->currentText();
  else if (auto* lw = qobject_cast<QListWidget*>(w))
    s = lw->currentItem() ? lw->currentItem()->text() : QString();
  return s.toStdString();
}

void Dialog::setText(int id, const std::string& utf8) {
  QWidget* w = impl_->control(id);
  const QString s = QString::fromUtf8(utf8.c_str());
  if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setTextFormat(Qt::PlainText);  // texts from files are shown as they are, never as markup
    l->setText(s);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(s);
  else if (auto* e = qobject_cast<QLineEdit*>(w))
    e->setText(fitToField(*e, s));
  else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
    t->setPlainText(s);
  else if (auto* te = qobject_cast<QTextEdit*>(w))
    te->setPlainText(s);
  else if (auto* g = qobject_cast<QGroupBox*>(w))
    g->setTitle(s);
  else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // A non-editable combo box ignores setText; its entries change only through the list calls.
    if (c->isEditable()) c->setEditText(s);
  }
}

void Dialog::setBold(int id, bool bold) {
  QWidget* w = impl_->control(id);
  if (!w) return;
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

bool Dialog::checked(int id) const {
  auto* b = qobject_cast<QAbstractButton*>(impl_->control(id));
  return b && b->isChecked();
}

void Dialog::setChecked(int id, bool on) {
  if (auto* b = qobject_cast<QAbstractButton*>(impl_->control(id))) {
    // Any button is made checkable first, so this works on plain push buttons too.
    b->setCheckable(true);
    if (!on && b->isChecked() && b->autoExclusive()) {
      // Qt keeps one radio button of a group checked; the program may clear them all.
      b->setAutoExclusive(false);
      b->setChecked(false);
      b->setAutoExclusive(true);
    } else {
      b->setChecked(on);
    }
  }
}

void Dialog::enable(int id, bool on) {
  if (QWidget* w = impl_->control(id)) w->setEnabled(on);
}
bool Dialog::isEnabled(int id) const {
  QWidget* w = impl_->control(id);
  return w && w->isEnabled();
}
void Dialog::showControl(int id, bool on) {
  if (QWidget* w = impl_->control(id)) w->setVisible(on);
}
void Dialog::setFocus(int id) {
  if (QWidget* w = impl_->control(id)) w->setFocus();
}

void Dialog::clearList(int id) {
  // quiet is raised so that clearing sends no SelectionChanged. Only one of the two casts can
  // match.
  ++impl_->quiet;
  if (auto* l = qobject_cast<QListWidget*>(impl_->control(id))) l->clear();
  if (auto* c = qobject_cast<QComboBox*>(impl_->control(id))) c->clear();
  --impl_->quiet;
}

int Dialog::addString(int id, const std::string& utf8) {
  const QString s = QString::fromUtf8(utf8.c_str());
  int index = -1;
  ++impl_->quiet;
  if (auto* l = qobject_cast<QListWidget*>(impl_->control(id))) {
    l->addItem(s);
    // The index is that of the appended entry, count minus one; it is -1 when the control is
    // neither a list nor a combo box.
    index = l->count() - 1;
  } else if (auto* c = qobject_cast<QComboBox*>(impl_->control(id))) {
    c->addItem(s);
    index = c->count() - 1;
  }
  --impl_->quiet;
  return index;
}

int Dialog::count(int id) const {
  if (auto* l = qobject_cast<QListWidget*>(impl_->control(id))) return l->count();
  if (auto* c = qobject_cast<QComboBox*>(impl_->control(id))) return c->count();
  return 0;
}

int Dialog::currentIndex(int id) const {
  if (auto* l = qobject_cast<QListWidget*>(impl_->control(id))) return l->currentRow();
  if (auto* c = qobject_cast<QComboBox*>(impl_->control(id))) return c->currentIndex();
  return -1;
}

void Dialog::setCurrentIndex(int id, int index) {
  ++impl_->quiet;
  if (auto* l = qobject_cast<QListWidget*>(impl_->control(id))) {
    l->setCurrentRow(index);
    // The new current row is scrolled into view; an out-of-range index leaves no current item and
    // no scroll.
    if (l->currentItem()) l->scrollToItem(l->currentItem());
  } else if (auto* c = qobject_cast<QComboBox*>(impl_->control(id))) {
    c->setCurrentIndex(index);
  }
  --impl_->quiet;
}

std::string Dialog::itemText(int id, int index) const {
  if (auto* l = qobject_cast<QListWidget*>(impl_->control(id)))
    return index >= 0 && index < l->count() ? l->item(index)->text().toStdString() : std::string();
  if (auto* c = qobject_cast<QComboBox*>(impl_->control(id)))
    return index >= 0 && index < c->count() ? c->itemText(index).toStdString() : std::string();
  return {};
}

void Dialog::setTitle(const std::string& utf8) {
  if (impl_->widget) impl_->widget->setWindowTitle(QString::fromUtf8(utf8.c_str()));
}
std::string Dialog::title() const {
  return impl_->widget ? impl_->widget->windowTitle().toStdString() : std::string();
}
Size Dialog::size() const {
  if (!impl_->widget) return {};
  // frameGeometry includes the window frame, so size and position describe the whole window, not
  // the client area.
  const QSize s = impl_->widget->frameGeometry().size();
  return {s.width(), s.height()};
}
Point Dialog::position() const {
  if (!impl_->widget) return {};
  const QPoint p = impl_->widget->frameGeometry().topLeft();
  return {p.x(), p.y()};
}
void Dialog::move(Point screen) {
  if (impl_->widget) impl_->widget->move(screen.x, screen.y);
}

void Dialog::end(int result) {
  // Only the first end counts; later calls keep the first result.
  if (impl_->ended) return;
  impl_->ended = true;
  impl_->result = result;
  if (impl_->widget) {
    // done returns from exec with the result. A dialog ended before exec, during Init or the hook,
    // or a modeless one, is only hidden.
    if (impl_->modal && impl_->widget->isVisible())
      impl_->widget->done(result);
    else
      impl_->widget->hide();
  }
}
bool Dialog::ended() const {
  return impl_->ended;
}
int Dialog::result() const {
  return impl_->result;
}

Surface Dialog::surface() {
  return Surface(impl_->front);
}
void Dialog::repaint() {
  impl_->paintBackground();
}

void Dialog::click(int id) {
  // Goes through Qt, so the clicked signal sends the command exactly as a user click would.
  if (auto* b = qobject_cast<QAbstractButton*>(impl_->control(id))) b->click();
}
void Dialog::doubleClick(int id) {
  // No Qt event is involved; the command is sent directly whenever the control exists.
  if (impl_->control(id)) impl_->command(id, Notification::DoubleClicked);
}
void Dialog::typeText(int id, const std::string& utf8) {
  if (auto* e = qobject_cast<QLineEdit*>(impl_->control(id))) {
    e->setText(fitToField(*e, QString::fromUtf8(utf8.c_str())));
    // setText emits no textEdited, so Changed is sent here explicitly.
    impl_->command(id, Notification::Changed);
  }
}
void Dialog::typeKeys(const std::string& utf8) {
  QWidget* f = impl_->widget ? impl_->widget->focusWidget() : nullptr;
  if (f == nullptr) return;
  const QString text = QString::fromUtf8(utf8.c_str());
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate pair is sent as one key carrying both units.
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString one = text.mid(i, n);
    // Qt names the keys of letters by their capital.
    const int key = n == 1 ? one.at(0).toUpper().unicode() : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, one);
    QCoreApplication::sendEvent(f, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, one);
    QCoreApplication::sendEvent(f, &release);
    i += n;
  }
}

int Dialog::focusedControl() const {
  QWidget* f = impl_->widget ? impl_->widget->focusWidget() : nullptr;
  // A linear search over the numbered controls; focus on an un-numbered widget gives 0.
  for (const auto& [id, c] : impl_->controls)
    if (c == f && f != nullptr) return id;
  return 0;
}

void Dialog::mouse(DialogMessageKind kind, Point p) {
  DialogMessage m;
  m.kind = kind;
  m.point = p;
  impl_->send(m);
}

void Dialog::choose(int id, int index) {
  if (!impl_->control(id)) return;
  // setCurrentIndex is quiet, so exactly one SelectionChanged follows, as after a user's choice.
  setCurrentIndex(id, index);
  impl_->command(id, Notification::SelectionChanged);
}

// ---------------------------------------------------------------- running

DialogHook setDialogHook(DialogHook hook) {
  // Returns the previous hook so that a caller can put it back.
  return std::exchange(dialogHook(), std::move(hook));
}

void registerDialogTemplate(const std::string& name, const std::string& uiXml) {
  // A second registration under the same name replaces the first.
  templates()[name] = uiXml;
}

int runModalDialog(const std::string& templateName, DialogProcedure procedure, Dialog* owner) {
  // The owner dialog's widget is the parent when it still exists; otherwise the main window is.
  QWidget* parent = owner && owner->impl()->widget ? owner->impl()->widget.data() : mainWidget();
  std::unique_ptr<Dialog> d = build(templateName, std::move(procedure), parent);
  if (!d) return -1;
  Dialog::Impl* impl = d->impl();
  impl->widget->setModal(true);
  DialogMessage init;
  init.kind = DialogMessageKind::Init;
  // Init comes first, so the procedure can fill its controls or end the dialog before anything is
  // shown.
  impl->send(init);
  if (!impl->ended) {
    impl->paintBackground();
    impl->takeOpeningFocus();
  }
  // A hook that ends the dialog makes exec never run.
  if (!impl->ended && dialogHook()) dialogHook()(*d);
  if (!impl->ended && impl->widget) {
    impl->widget->exec();
    // If exec returned without end, the dialog counts as cancelled with result 2.
    if (!impl->ended) {
      impl->ended = true;
      impl->result = 2;
    }
  }
  return impl->result;
}

std::unique_ptr<Dialog> openModelessDialog(const std::string& templateName,
                                           DialogProcedure procedure) {
  std::unique_ptr<Dialog> d = build(templateName, std::move(procedure), mainWidget());
  if (!d) return nullptr;
  Dialog::Impl* impl = d->impl();
  impl->modal = false;
  // As a tool window it stays above the main window without blocking it.
  impl->widget->setWindowFlag(Qt::Tool, true);
  DialogMessage init;
  init.kind = DialogMessageKind::Init;
  impl->send(init);
  if (!impl->ended) {
    impl->takeOpeningFocus();
    impl->widget->show();
    impl->paintBackground();
  }
  // Returned even when the procedure ended the dialog during Init; its widget is then never shown.
  return d;
}

}  // namespace desktop
