/*
 * Keeps the entries in items_ and the chosen one in listIndex_, and makes the QComboBox mirror
 * both through showIndex with its signals blocked. Only the widget's activated signal, editKey,
 * editChar, setListIndex and setText lead to Click. Inserting or removing shifts listIndex_ so the
 * same entry stays chosen. Colours and font live in the fields and reach the widget through
 * restyle.
 */
#include "platform/forms/combo_box.h"

#include <QComboBox>
#include <QPalette>

#include "platform/forms/detail.h"
#include "platform/forms/form.h"

namespace forms {

namespace {
QComboBox* combo(const Control& c) {
  return static_cast<QComboBox*>(c.widget());
}
}  // namespace

ComboBox::ComboBox(Container& parent, std::string name, const Props& props)
    : ComboBox(parent, std::move(name), -1, props) {}

ComboBox::ComboBox(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      backColor_(props.backColor),
      foreColor_(props.foreColor),
      font_(props.font),
      tabIndex_(props.tabIndex) {
  auto* cb = new QComboBox(parent.inside());
  cb->setEditable(false);
  cb->setFocusPolicy(Qt::ClickFocus);
  cb->setMaxVisibleItems(8);
  setWidget(cb);
  QObject::connect(cb, qOverload<int>(&QComboBox::activated),
                   [this](int i) { userChose(static_cast<std::int16_t>(i)); });
  for (const std::string& item : props.items) addItem(item);
  restyle();
  setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
}

ComboBox::~ComboBox() = default;

void ComboBox::restyle() {
  QComboBox* cb = combo(*this);
  QPalette pal = cb->palette();
  pal.setColor(QPalette::Base, detail::toQColor(backColor_));
  pal.setColor(QPalette::Button, detail::toQColor(backColor_));
  pal.setColor(QPalette::Text, detail::toQColor(foreColor_));
  pal.setColor(QPalette::ButtonText, detail::toQColor(foreColor_));
  cb->setPalette(pal);
  cb->setFont(detail::screenFont(font_));
  // The height follows the font, as a drop-down list's does.
  placeWidget();
}

void ComboBox::showIndex() {
  QComboBox* cb = combo(*this);
  // Signals stay blocked so following listIndex_ raises nothing; an index of -1 leaves the widget
  // with no current entry.
  QSignalBlocker block(cb);
  cb->setCurrentIndex(listIndex_);
}

void ComboBox::addItem(const std::string& text, std::int16_t index) {
  // An index equal to the count appends, as a negative one does; only a larger one throws.
  if (index > static_cast<std::int16_t>(items_.size()))
    throw Error(kErrInvalidCall, "Appel de procédure incorrect");
  if (index < 0) index = static_cast<std::int16_t>(items_.size());
  items_.insert(items_.begin() + index, text);
  {
    QSignalBlocker block(combo(*this));
    combo(*this)->insertItem(index, detail::toQString(text));
  }
  // Keeps the same entry chosen: with entry 2 chosen, inserting at 1 moves it to 3; with nothing
  // chosen (-1) nothing moves.
  if (listIndex_ >= index) ++listIndex_;
  showIndex();
}

void ComboBox::removeItem(std::int16_t index) {
  if (index < 0 || index >= static_cast<std::int16_t>(items_.size()))
    throw Error(kErrInvalidCall, "Appel de procédure incorrect");
  items_.erase(items_.begin() + index);
  {
    QSignalBlocker block(combo(*this));
    combo(*this)->removeItem(index);
  }
  // Removing the chosen entry leaves nothing chosen; removing one before it, e.g. entry 0 while 2
  // is chosen, makes it 1.
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  showIndex();
}

void ComboBox::clear() {
  items_.clear();
  listIndex_ = -1;
  QSignalBlocker block(combo(*this));
  combo(*this)->clear();
}

std::int16_t ComboBox::listCount() const {
  return static_cast<std::int16_t>(items_.size());
}

std::string ComboBox::list(std::int16_t index) const {
  if (index < 0 || index >= listCount()) return {};
  return items_[static_cast<std::size_t>(index)];
}

void ComboBox::setListIndex(std::int16_t index) {
  if (index < -1 || index >= listCount())
    throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  listIndex_ = index;
  showIndex();
  // A copy of the handler is called, so the call survives the handler replacing onClick.
  auto h = onClick;
  if (h) h();
}

std::string ComboBox::text() const {
  return list(listIndex_);
}

void ComboBox::setText(const std::string& text) {
  for (std::int16_t i = 0; i < listCount(); ++i) {
    if (items_[static_cast<std::size_t>(i)] == text) {
      setListIndex(i);
      return;
    }
  }
  // The loop stops at the first match, so with duplicate texts the lowest index is chosen; a text
  // in no entry throws.
  throw Error(kErrPropertyReadOnly, "Propriété en lecture seule");
}

void ComboBox::userChose(std::int16_t index) {
  // Indexes outside the list leave the choice as it was.
  if (index < 0 || index >= listCount()) return;
  listIndex_ = index;
  showIndex();
  auto h = onClick;
  if (h) h();
}

void ComboBox::editKey(std::int16_t keyCode, std::int16_t shift) {
  if (!enabled() || items_.empty()) return;
  // Alt+Down opens the list without changing the choice.
  if (keyCode == kKeyDown && (shift & kAltMask)) {
    combo(*this)->showPopup();
    return;
  }
  std::int16_t i = listIndex_;
  switch (keyCode) {
    case kKeyDown:
    case kKeyRight:
      // Clamped to the ends: from -1, Down or Up both choose entry 0, and Down on the last entry
      // stays there.
      i = std::min<std::int16_t>(static_cast<std::int16_t>(i + 1), listCount() - 1);
      break;
    case kKeyUp:
    case kKeyLeft:
      i = std::max<std::int16_t>(static_cast<std::int16_t>(i - 1), 0);
      break;
    case kKeyHome:
      i = 0;
      break;
    case kKeyEnd:
      i = static_cast<std::int16_t>(listCount() - 1);
      break;
    default:
      return;
  }
  // Only a change fires Click, so Home on entry 0 raises nothing.
  if (i != listIndex_) userChose(i);
}

void ComboBox::editChar(std::int16_t keyAscii) {
  if (!enabled() || items_.empty() || keyAscii < 32 || keyAscii > 255) return;
  QChar typed = QChar(keyAscii).toLower();
  std::int16_t n = listCount();
  // Searches case-insensitively from the entry after the chosen one, wrapping round: with 3
  // entries and entry 1 chosen, it tries 2, 0, then 1 itself; with none chosen it starts at 0.
  for (std::int16_t step = 1; step <= n; ++step) {
    std::int16_t i = static_cast<std::int16_t>((listIndex_ + step + n) % n);
    QString item = detail::toQString(items_[static_cast<std::size_t>(i)]);
    if (!item.isEmpty() && item.at(0).toLower() == typed) {
      if (i != listIndex_) userChose(i);
      return;
    }
  }
}

void ComboBox::mousePressed(std::int16_t button, std::int16_t shift, int px, int py) {
  Control::mousePressed(button, shift, px, py);
  if (button == kLeftButton && enabled()) {
    auto h = onDropDown;
    if (h) h();
    // The DropDown handler runs first; if it hid the control, the list stays shut.
    if (combo(*this)->isVisible()) combo(*this)->showPopup();
  }
}

void ComboBox::setBackColor(Colour c) {
  backColor_ = c;
  restyle();
}
void ComboBox::setForeColor(Colour c) {
  foreColor_ = c;
  restyle();
}
void ComboBox::setFont(const Font& f) {
  font_ = f;
  restyle();
}

void ComboBox::setEnabled(bool v) {
  Control::setEnabled(v);
  // The base only records the flag and repaints; the Qt widget must be disabled too.
  combo(*this)->setEnabled(v);
}

void ComboBox::setFocus() {
  if (!visible() || !enabled()) throw Error(kErrInvalidCall, "Appel de procédure incorrect");
  form().setFocusTo(this);
}

bool ComboBox::hasFocus() const {
  return form().activeControl() == this;
}

}  // namespace forms
