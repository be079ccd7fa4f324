#include "platform/forms/option_button.h"

#include <QPalette>
#include <QRadioButton>

#include "platform/forms/detail.h"
#include "platform/forms/form.h"

namespace forms {

namespace {
QRadioButton* radio(const Control& c) {
  return static_cast<QRadioButton*>(c.widget());
}
}  // namespace

OptionButton::OptionButton(Container& parent, std::string name, const Props& props)
    : OptionButton(parent, std::move(name), -1, props) {}

OptionButton::OptionButton(Container& parent, std::string name, std::int16_t index,
                           const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      caption_(props.caption),
      value_(false),
      alignment_(props.alignment),
      backColor_(props.backColor),
      foreColor_(props.foreColor),
      font_(props.font),
      tabIndex_(props.tabIndex) {
  auto* rb = new QRadioButton(parent.inside());
  rb->setAutoExclusive(false);
  rb->setFocusPolicy(Qt::ClickFocus);
  rb->setAutoFillBackground(true);
  setWidget(rb);
  restyle();
  if (props.value) {
    value_ = true;
    rb->setChecked(true);
  }
  setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
}

void OptionButton::restyle() {
  QRadioButton* rb = radio(*this);
  QPalette pal = rb->palette();
  pal.setColor(QPalette::Window, detail::toQColor(backColor_));
  pal.setColor(QPalette::WindowText, detail::toQColor(foreColor_));
  pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  rb->setPalette(pal);
  rb->setFont(detail::toQFont(font_));
  rb->setText(detail::captionText(caption_));
  rb->setLayoutDirection(alignment_ == Alignment::Right ? Qt::RightToLeft : Qt::LeftToRight);
}

void OptionButton::setValue(bool on) {
  if (!on) {
    value_ = false;
    radio(*this)->setChecked(false);
    return;
  }
  if (value_) return;
  for (Component* comp : form().components()) {
    auto* o = dynamic_cast<OptionButton*>(comp);
    if (o && o != this && &o->container() == &container() && o->value_) {
      o->value_ = false;
      radio(*o)->setChecked(false);
    }
  }
  value_ = true;
  radio(*this)->setChecked(true);
  auto h = onClick;
  if (h) h();
}

void OptionButton::mouseReleased(std::int16_t button, std::int16_t shift, int px, int py,
                                 bool inside) {
  auto up = onMouseUp;
  if (up) up(button, shift, unitsX(px), unitsY(py));
  if (!inside || button != kLeftButton) return;
  if (!value_)
    setValue(true);
  else {
    auto h = onClick;
    if (h) h();
  }
}

void OptionButton::setCaption(const std::string& text) {
  caption_ = text;
  restyle();
}
void OptionButton::setBackColor(Colour c) {
  backColor_ = c;
  restyle();
}
void OptionButton::setForeColor(Colour c) {
  foreColor_ = c;
  restyle();
}
void OptionButton::setFont(const Font& f) {
  font_ = f;
  restyle();
}

void OptionButton::setEnabled(bool v) {
  Control::setEnabled(v);
  radio(*this)->setEnabled(v);
}

void OptionButton::setFocus() {
  if (!visible() || !enabled()) throw Error(kErrInvalidCall, "Appel de procédure incorrect");
  form().setFocusTo(this);
}

}  // namespace forms
