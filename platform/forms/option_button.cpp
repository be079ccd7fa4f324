/*
 * Draws an option button itself on a paint widget and keeps the group rule: making one true clears
 * every other OptionButton of the form that has the same container. A left-button release inside
 * selects the button through setValue, which raises Click, or raises Click directly when it was
 * already selected. Each setter stores the property and repaints.
 */
#include "platform/forms/option_button.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/forms/detail.h"
#include "platform/forms/form.h"

namespace forms {

OptionButton::OptionButton(Container& parent, std::string name, const Props& props)
    : OptionButton(parent, std::move(name), -1, props) {}

// value_ is taken from props without setValue, so a true initial value clears no sibling and
// raises no Click.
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
  setWidget(new detail::PaintWidget(parent.inside(), [this](QWidget* on) { paint(on); }));
  widget()->setFocusPolicy(Qt::ClickFocus);
  value_ = props.value;
  setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
}

void OptionButton::restyle() {
  widget()->update();
}

void OptionButton::paint(QWidget* on) {
  QPainter p(on);
  QRect r = on->rect();
  p.fillRect(r, detail::toQColor(backColor_));
  // The round button, 13 pixels across, and the caption beside it.
  int d = 12;
  // Right alignment puts the circle at the far right: an 81-pixel-wide button gets bx = 81 - 12 -
  // 1 = 68, and the caption fills the space to its left.
  int bx = alignment_ == Alignment::Right ? r.width() - d - 1 : 0;
  int by = (r.height() - d) / 2;
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QColor(128, 128, 128));
  p.setBrush(enabled() ? QColor(255, 255, 255) : QColor(192, 192, 192));
  p.drawEllipse(QRectF(bx + 0.5, by + 0.5, d, d));
  if (value_) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    // The 4-pixel dot is centred in the circle: for by = 0 both span around 6.5 pixels from the
    // top (4.5 to 8.5 for the dot).
    p.drawEllipse(QRectF(bx + d / 2.0 - 1.5, by + d / 2.0 - 1.5, 4, 4));
  }
  p.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics fm(detail::toQFont(font_));
  p.setPen(enabled() ? detail::toQColor(foreColor_) : QColor(128, 128, 128));
  const QRect text = alignment_ == Alignment::Right
                         ? QRect(0, 0, r.width() - d - 5, r.height())
                         : QRect(d + 5, 0, r.width() - d - 5, r.height());
  const QStringList lines = detail::captionText(caption_).split(QChar('\n'));
  // Centres the block of lines vertically: two 16-pixel lines in a 40-pixel box start at y = (40 -
  // 32) / 2 = 4.
  int y = (text.height() - static_cast<int>(lines.size()) * fm.height()) / 2;
  for (const QString& line : lines) {
    const int x = alignment_ == Alignment::Right ? text.right() + 1 - fm.horizontalAdvance(line)
                                                 : text.left();
    detail::drawCaptionLine(p, font_, x, y, line);
    y += fm.height();
  }
}

void OptionButton::setValue(bool on) {
  // Clearing touches only this button: no Click is raised and the group is left as it is.
  if (!on) {
    value_ = false;
    widget()->update();
    return;
  }
  // Setting true on a selected button raises no second Click.
  if (value_) return;
  // The group is found by scanning the form's components and comparing container addresses, so
  // option buttons in two frames of one form are independent.
  for (Component* comp : form().components()) {
    auto* o = dynamic_cast<OptionButton*>(comp);
    if (o && o != this && &o->container() == &container() && o->value_) {
      o->value_ = false;
      o->widget()->update();
    }
  }
  value_ = true;
  widget()->update();
  auto h = onClick;
  if (h) h();
}

void OptionButton::mouseReleased(std::int16_t button, std::int16_t shift, int px, int py,
                                 bool inside) {
  // MouseUp is raised on every release, in the control's units, before the click test.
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
  widget()->update();
}

void OptionButton::setFocus() {
  // Throws kErrInvalidCall when the button is hidden or disabled.
  if (!visible() || !enabled()) throw Error(kErrInvalidCall, "Appel de procédure incorrect");
  form().setFocusTo(this);
}

}  // namespace forms
