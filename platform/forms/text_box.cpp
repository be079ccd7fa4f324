/*
 * Implements a one-line text control over a QLineEdit that is set up so that edits arrive through
 * the run time. Key events reach editChar and editKey, mouse presses and moves set the caret and
 * selection, and program writes go through setText and the selection properties. Text changes made
 * through these paths funnel into changed, which compares the widget's text with text_, the last
 * text reported, and calls onChange only when they differ. maxLength counts UTF-16 units and cuts
 * both typed and written text. The style setters store their value and rebuild the palette, font
 * and alignment through restyle.
 */
#include "platform/forms/text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPalette>

#include "platform/forms/detail.h"
#include "platform/forms/form.h"
#include "platform/utf16_cut.h"

namespace forms {

namespace {
QLineEdit* edit(const Control& c) {
  // The constructor always installs a QLineEdit, so this cast holds for every TextBox.
  return static_cast<QLineEdit*>(c.widget());
}

}  // namespace

TextBox::TextBox(Container& parent, std::string name, const Props& props)
    : TextBox(parent, std::move(name), -1, props) {}

// Control gets no widget at first. The QLineEdit is created on the parent's inside and installed
// before restyle and the property setters, which reach it through edit().
TextBox::TextBox(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      maxLength_(props.maxLength),
      locked_(props.locked),
      alignment_(props.alignment),
      backColor_(props.backColor),
      foreColor_(props.foreColor),
      font_(props.font),
      tabIndex_(props.tabIndex) {
  auto* le = new QLineEdit(parent.inside());
  le->setFocusPolicy(Qt::ClickFocus);
  le->setContextMenuPolicy(Qt::NoContextMenu);
  // Every change goes through the run time's key events: no input method, no drops.
  le->setAttribute(Qt::WA_InputMethodEnabled, false);
  le->setAcceptDrops(false);
  le->setFrame(props.borderStyle == BorderStyle::FixedSingle);
  le->setTextMargins(0, 0, 0, 0);
  setWidget(le);
  std::string t = props.text;
  text_ = t;
  QString q = detail::toQString(t);
  if (maxLength_ > 0) platform::CutToUtf16Units(q, maxLength_);
  // text_ holds the text already cut to maxLength, so construction raises no Change.
  text_ = detail::fromQString(q);
  le->setText(q);
  le->setCursorPosition(0);
  restyle();
  setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
}

TextBox::~TextBox() = default;

// The active and inactive groups get the same colours, so losing the focus does not change the
// look. When disabled, the box keeps its back colour but shows grey text. Text is always
// vertically centred, and any alignment other than Right or Center is left.
void TextBox::restyle() {
  QLineEdit* le = edit(*this);
  QPalette pal = le->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Base, detail::toQColor(backColor_));
    pal.setColor(group, QPalette::Text, detail::toQColor(foreColor_));
  }
  pal.setColor(QPalette::Disabled, QPalette::Base, detail::toQColor(backColor_));
  pal.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  le->setPalette(pal);
  le->setFont(detail::screenFont(font_));
  Qt::Alignment a = Qt::AlignVCenter;
  a |= alignment_ == Alignment::Right    ? Qt::AlignRight
       : alignment_ == Alignment::Center ? Qt::AlignHCenter
                                         : Qt::AlignLeft;
  le->setAlignment(a);
}

QString TextBox::current() const {
  return edit(*this)->text();
}

void TextBox::setText(const std::string& text) {
  QString q = detail::toQString(text);
  if (maxLength_ > 0) platform::CutToUtf16Units(q, maxLength_);
  std::string cut = detail::fromQString(q);
  // The comparison is against text_, not the widget. With maxLength 3 and text_ "abc",
  // setText("abcd") cuts to "abc" and does nothing.
  if (cut == text_) return;  // the same text: no Change, the caret stays
  QLineEdit* le = edit(*this);
  le->setText(q);
  le->setCursorPosition(0);
  changed();
}

std::int32_t TextBox::selStart() const {
  QLineEdit* le = edit(*this);
  return le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
}

// A negative start throws. A start past the end is clamped, so 10 on "abc" gives 3. Setting the
// caret also drops any selection.
void TextBox::setSelStart(std::int32_t start) {
  if (start < 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  QLineEdit* le = edit(*this);
  le->setCursorPosition(
      std::min<std::int32_t>(start, static_cast<std::int32_t>(le->text().size())));
}

std::int32_t TextBox::selLength() const {
  return static_cast<std::int32_t>(edit(*this)->selectedText().size());
}

// The start is kept and the length is clamped to the units after it. On "hello" with start 3, a
// length of 10 becomes 2 and selects "lo". A length that ends up at 0 only places the caret.
void TextBox::setSelLength(std::int32_t length) {
  if (length < 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  QLineEdit* le = edit(*this);
  std::int32_t start = selStart();
  std::int32_t len = static_cast<std::int32_t>(le->text().size());
  length = std::min(length, len - start);
  if (length <= 0)
    le->setCursorPosition(start);
  else
    le->setSelection(start, length);
}

std::string TextBox::selText() const {
  return detail::fromQString(edit(*this)->selectedText());
}

void TextBox::setSelText(const std::string& text) {
  QString q = detail::toQString(text);
  replaceSelection(q.toStdU16String());
}

// An empty selection makes this an insertion at the caret. The caret lands after the inserted
// text. maxLength and locked are not checked here, so the callers must check them.
void TextBox::replaceSelection(const std::u16string& with) {
  QLineEdit* le = edit(*this);
  QString t = le->text();
  int start = selStart();
  int len = selLength();
  QString w = QString::fromStdU16String(with);
  t.replace(start, len, w);
  le->setText(t);
  le->setCursorPosition(start + static_cast<int>(w.size()));
  changed();
}

void TextBox::changed() {
  std::string now = detail::fromQString(edit(*this)->text());
  if (now == text_) return;
  text_ = now;
  // The handler is copied before it is called, so a handler that reassigns onChange still runs to
  // its end.
  auto h = onChange;
  if (h) h();
}

void TextBox::editChar(std::int16_t keyAscii) {
  // A locked or disabled box ignores every character here, copy included.
  if (locked_ || !enabled()) return;
  QLineEdit* le = edit(*this);
  if (keyAscii == 8) {
    if (le->hasSelectedText()) {
      replaceSelection(u"");
    } else if (le->cursorPosition() > 0) {
      // A length of -1 selects the one unit before the caret, and that unit is then removed.
      le->setSelection(le->cursorPosition(), -1);
      replaceSelection(u"");
    }
    return;
  }
  if (keyAscii == 22) {  // Ctrl+V
    QString paste = QApplication::clipboard()->text();
    paste.remove(QChar('\r'));
    paste = paste.section(QChar('\n'), 0, 0);
    if (maxLength_ > 0) {
      // room is the free space plus what the selection will free. With maxLength 5 and "abc" with
      // one unit selected, room is 3. An empty paste with no selection changes nothing and raises
      // no Change.
      int room = maxLength_ - static_cast<int>(le->text().size()) + selLength();
      platform::CutToUtf16Units(paste, std::max(0, room));
    }
    if (!paste.isEmpty() || le->hasSelectedText()) replaceSelection(paste.toStdU16String());
    return;
  }
  if (keyAscii == 3 || keyAscii == 24) {  // Ctrl+C, Ctrl+X
    if (le->hasSelectedText()) {
      QApplication::clipboard()->setText(le->selectedText());
      if (keyAscii == 24) replaceSelection(u"");
    }
    return;
  }
  // Only characters from 32 to 255 are inserted.
  if (keyAscii < 32 || keyAscii > 255) return;
  // Typing is refused when the result would pass maxLength. "abcd" with maxLength 4 gives 4 - 0 +
  // 1 = 5 and is refused, but with one unit selected it gives 4 and the key is taken.
  if (maxLength_ > 0 && le->text().size() - selLength() + 1 > maxLength_) return;
  replaceSelection(std::u16string(1, static_cast<char16_t>(keyAscii)));
}

// Caret keys work on a locked box, and only Delete respects locked. Shift extends the selection.
void TextBox::editKey(std::int16_t keyCode, std::int16_t shift) {
  if (!enabled()) return;
  QLineEdit* le = edit(*this);
  bool mark = shift & kShiftMask;
  switch (keyCode) {
    case kKeyLeft:
      le->cursorBackward(mark, 1);
      break;
    case kKeyRight:
      le->cursorForward(mark, 1);
      break;
    case kKeyHome:
      le->home(mark);
      break;
    case kKeyEnd:
      le->end(mark);
      break;
    case kKeyDelete:
      if (locked_) break;
      if (le->hasSelectedText()) {
        replaceSelection(u"");
      } else if (le->cursorPosition() < le->text().size()) {
        le->setSelection(le->cursorPosition(), 1);
        replaceSelection(u"");
      }
      break;
    default:
      break;
  }
}

void TextBox::mousePressed(std::int16_t button, std::int16_t shift, int px, int py) {
  if (button == kLeftButton) {
    QLineEdit* le = edit(*this);
    // The anchor is set only by a left press in this box, and later moves select from it.
    dragAnchor_ = le->cursorPositionAt(QPoint(px, py));
    le->setCursorPosition(dragAnchor_);
  }
  Control::mousePressed(button, shift, px, py);
}

void TextBox::mouseMoved(std::int16_t buttons, std::int16_t shift, int px, int py) {
  if ((buttons & kLeftButton) && dragAnchor_ >= 0) {
    QLineEdit* le = edit(*this);
    int pos = le->cursorPositionAt(QPoint(px, py));
    // A move to the left of the anchor gives a negative length, which selects backwards.
    le->setSelection(dragAnchor_, pos - dragAnchor_);
  } else if (!(buttons & kLeftButton)) {
    // A move without the left button clears the anchor, so a held move after that selects nothing.
    dragAnchor_ = -1;
  }
  Control::mouseMoved(buttons, shift, px, py);
}

void TextBox::setMaxLength(std::int32_t n) {
  if (n < 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  // Text already in the box is not cut. The limit applies only to later typing and writes.
  maxLength_ = n;
}
void TextBox::setLocked(bool on) {
  locked_ = on;
}
void TextBox::setAlignment(Alignment a) {
  alignment_ = a;
  restyle();
}
void TextBox::setBackColor(Colour c) {
  backColor_ = c;
  restyle();
}
void TextBox::setForeColor(Colour c) {
  foreColor_ = c;
  restyle();
}
void TextBox::setFont(const Font& f) {
  font_ = f;
  restyle();
}

void TextBox::setEnabled(bool v) {
  Control::setEnabled(v);
  // Both the run time's flag and the Qt widget follow, since the palette's disabled colours come
  // from the widget's own state.
  edit(*this)->setEnabled(v);
}

void TextBox::setFocus() {
  // A hidden or disabled box cannot take the focus.
  if (!visible() || !enabled()) throw Error(kErrInvalidCall, "Appel de procédure incorrect");
  form().setFocusTo(this);
}

bool TextBox::hasFocus() const {
  return form().activeControl() == this;
}

}  // namespace forms
