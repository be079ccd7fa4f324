/*
 * Frame draws itself through a paint callback on its own widget, and its setters only store a
 * value and ask for a repaint. Its inside() is that same widget, so controls built with the frame
 * as parent sit in it. paint() fills the back colour and, unless the border style is None, draws
 * an etched box lowered by half a font line, so the box's top edge runs through the middle of the
 * caption.
 */
#include "platform/forms/frame.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/forms/detail.h"

namespace forms {

// Delegates with index -1 where no index is given.
Frame::Frame(Container& parent, std::string name, const Props& props)
    : Frame(parent, std::move(name), -1, props) {}

Frame::Frame(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      caption_(props.caption),
      borderStyle_(props.borderStyle),
      backColor_(props.backColor),
      foreColor_(props.foreColor),
      font_(props.font) {
  // The widget sits on the parent's inside widget, and the callback sends each repaint to paint().
  setWidget(new detail::PaintWidget(parent.inside(), [this](QWidget* on) { paint(on); }));
  Control::setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
}

void Frame::setCaption(const std::string& text) {
  caption_ = text;
  widget()->update();
}
void Frame::setBackColor(Colour c) {
  backColor_ = c;
  widget()->update();
}
void Frame::setForeColor(Colour c) {
  foreColor_ = c;
  widget()->update();
}

void Frame::paint(QWidget* on) {
  QPainter p(on);
  QRect r = on->rect();
  p.fillRect(r, detail::toQColor(backColor_));
  if (borderStyle_ == BorderStyle::None) return;
  QFont f = detail::toQFont(font_);
  QFontMetrics fm(f);
  // Half the font's line height: the box's top edge is placed level with the middle of the
  // caption.
  int y = fm.height() / 2;
  // An etched border: grey, with a white line inside.
  p.setPen(QColor(128, 128, 128));
  p.drawRect(QRect(0, y, r.width() - 2, r.height() - y - 2));
  p.setPen(QColor(255, 255, 255));
  // The white box is one pixel right of and below the grey one, with the same size, so each grey
  // edge keeps a white line beside it.
  p.drawRect(QRect(1, y + 1, r.width() - 2, r.height() - y - 2));
  if (!caption_.empty()) {
    QString text = detail::captionText(caption_);
    int w = fm.horizontalAdvance(text);
    // Clears a strip from x 6, four pixels wider than the text, so the border lines do not show
    // through the caption drawn at x 8.
    p.fillRect(QRect(6, 0, w + 4, fm.height()), detail::toQColor(backColor_));
    p.setPen(enabled() ? detail::toQColor(foreColor_) : QColor(128, 128, 128));
    detail::drawCaptionLine(p, font_, 8, 0, text);
  }
}

}  // namespace forms
