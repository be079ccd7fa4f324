/*
 * Image draws its Picture through a paint callback on its own widget. Every setter that can change
 * the size calls fit() before asking for a repaint.
 */
#include "platform/forms/image.h"

#include <QPainter>

#include "platform/forms/detail.h"

namespace forms {

Image::Image(Container& parent, std::string name, const Props& props)
    : Image(parent, std::move(name), -1, props) {}

Image::Image(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      picture_(props.picture),
      stretch_(props.stretch),
      borderStyle_(props.borderStyle) {
  setWidget(new detail::PaintWidget(parent.inside(), [this](QWidget* on) { paint(on); }));
  Control::setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
  setDragMode(props.dragMode);
  fit();
}

void Image::setPicture(const Picture& p) {
  picture_ = p;
  fit();
  widget()->update();
}

void Image::setStretch(bool on) {
  stretch_ = on;
  fit();
  widget()->update();
}

void Image::setBorderStyle(BorderStyle s) {
  borderStyle_ = s;
  fit();
  widget()->update();
}

void Image::fit() {
  // With stretch on, or with no picture, the control keeps the size it has.
  if (stretch_ || picture_.isNone()) return;
  // Two pixels for a one-pixel border on each side: a 32×32 picture with a border gives a 34×34
  // pixel control, stored as 34 × kTwipsPerPixel twips each way.
  int b = borderStyle_ == BorderStyle::FixedSingle ? 2 : 0;
  setPlaceTwips(leftTwips(), topTwips(), (picture_.widthPixels() + b) * kTwipsPerPixel,
                (picture_.heightPixels() + b) * kTwipsPerPixel);
}

void Image::paint(QWidget* on) {
  QPainter p(on);
  QRect r = on->rect();
  int b = 0;
  if (borderStyle_ == BorderStyle::FixedSingle) {
    p.setPen(Qt::black);
    // Shrunk by one pixel, because drawRect with a pen covers one pixel past the right and bottom
    // edges.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    b = 1;
  }
  if (picture_.isNone()) return;
  const QImage& img = detail::imageOf(picture_);
  if (stretch_)
    p.drawImage(r.adjusted(b, b, -b, -b), img);
  else
    p.drawImage(b, b, img);
}

}  // namespace forms
