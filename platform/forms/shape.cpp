/*
 * Draws a Shape control with QPainter onto a widget that calls back into paint, and every setter
 * stores the property and asks that widget to repaint. paint fits the kind of shape into the
 * control's rectangle. It then draws the same outline up to three times: in the back colour when
 * opaque, with the fill pattern when not transparent, and with the border on top.
 */
#include "platform/forms/shape.h"

#include <QPainter>

#include "platform/forms/detail.h"

namespace forms {

Shape::Shape(Container& parent, std::string name, const Props& props)
    : Shape(parent, std::move(name), -1, props) {}

Shape::Shape(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      p_(props) {
  setWidget(new detail::PaintWidget(parent.inside(), [this](QWidget* on) { paint(on); }));
  setVisible(props.visible);
}

#define FORMS_SHAPE_SETTER(Setter, field, Type) \
  void Shape::Setter(Type v) {                  \
    p_.field = v;                               \
    widget()->update();                         \
  }
FORMS_SHAPE_SETTER(setShape, shape, ShapeKind)
FORMS_SHAPE_SETTER(setBackStyle, backStyle, BackStyle)
FORMS_SHAPE_SETTER(setBackColor, backColor, Colour)
FORMS_SHAPE_SETTER(setBorderColor, borderColor, Colour)
FORMS_SHAPE_SETTER(setBorderStyle, borderStyle, DrawStyle)
FORMS_SHAPE_SETTER(setFillColor, fillColor, Colour)
FORMS_SHAPE_SETTER(setFillStyle, fillStyle, FillStyle)
#undef FORMS_SHAPE_SETTER

void Shape::setBorderWidth(std::int16_t w) {
  // Widths under 1 are rejected; an Invisible border style is the way to draw no border.
  if (w < 1) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  p_.borderWidth = w;
  widget()->update();
}

void Shape::paint(QWidget* on) {
  QPainter p(on);
  QRect r = on->rect();
  bool square = p_.shape == ShapeKind::Square || p_.shape == ShapeKind::Circle ||
                p_.shape == ShapeKind::RoundedSquare;
  if (square) {
    // A 100 x 60 control gives a 60-pixel square placed 20 pixels from the left.
    int side = std::min(r.width(), r.height());
    r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
  }
  int bw = p_.borderStyle == DrawStyle::Invisible ? 0 : p_.borderWidth;
  // The border lies inside the shape's box.
  QRectF body = QRectF(r).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
  // A 1-pixel border instead takes one pixel off the right and bottom, so the stroke of a 60-pixel
  // square stays within pixels 0 to 59.
  if (bw == 1) body = QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1);
  // A 60-pixel side gives corners of radius 10.
  double radius = std::min(r.width(), r.height()) / 6.0;
  auto draw = [&]() {
    switch (p_.shape) {
      case ShapeKind::Oval:
      case ShapeKind::Circle:
        p.drawEllipse(body);
        break;
      case ShapeKind::RoundedRectangle:
      case ShapeKind::RoundedSquare:
        p.drawRoundedRect(body, radius, radius);
        break;
      default:
        p.drawRect(body);
        break;
    }
  };
  // No pen while filling, so the back and fill passes leave the outline to the border pass.
  p.setPen(Qt::NoPen);
  if (p_.backStyle == BackStyle::Opaque) {
    p.setBrush(detail::toQColor(p_.backColor));
    draw();
  }
  if (p_.fillStyle != FillStyle::Transparent) {
    // Solid, and any style not listed below, fills with a plain colour.
    Qt::BrushStyle s = Qt::SolidPattern;
    switch (p_.fillStyle) {
      case FillStyle::HorizontalLine:
        s = Qt::HorPattern;
        break;
      case FillStyle::VerticalLine:
        s = Qt::VerPattern;
        break;
      case FillStyle::UpwardDiagonal:
        s = Qt::BDiagPattern;
        break;
      case FillStyle::DownwardDiagonal:
        s = Qt::FDiagPattern;
        break;
      case FillStyle::Cross:
        s = Qt::CrossPattern;
        break;
      case FillStyle::DiagonalCross:
        s = Qt::DiagCrossPattern;
        break;
      default:
        break;
    }
    p.setBrush(QBrush(detail::toQColor(p_.fillColor), s));
    draw();
  }
  if (bw > 0) {
    QPen pen(detail::toQColor(p_.borderColor), bw);
    // Dash styles apply only to a 1-pixel border; wider borders are drawn solid.
    pen.setStyle(bw == 1 ? detail::penStyle(p_.borderStyle) : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    draw();
  }
}

}  // namespace forms
