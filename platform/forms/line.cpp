/*
 * Line keeps its two end points in twips from its container's top left, and it converts them to
 * and from the container's scale through originX/Y and unitTwipsX/Y. setEnds stores the converted
 * ends and places the control on their bounding box. placeWidget sets the widget's own geometry
 * instead, padded by the pen width so that wide pens are not clipped. paint moves the ends into
 * the widget's own coordinates and draws a dashed thin line, a filled band for a wide level or
 * upright line, or a round-capped stroke for a wide slanted one.
 */
#include "platform/forms/line.h"

#include <QPainter>

#include "platform/forms/detail.h"

namespace forms {

Line::Line(Container& parent, std::string name, const Props& props)
    : Line(parent, std::move(name), -1, props) {}

// The control's box is the ends' bounding box, so reversed ends still give a positive width and
// height.
Line::Line(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, std::min(props.x1, props.x2),
              std::min(props.y1, props.y2), std::abs(props.x2 - props.x1),
              std::abs(props.y2 - props.y1)),
      x1Tw_(props.x1),
      y1Tw_(props.y1),
      x2Tw_(props.x2),
      y2Tw_(props.y2),
      borderColor_(props.borderColor),
      borderStyle_(props.borderStyle),
      borderWidth_(props.borderWidth) {
  setWidget(new detail::PaintWidget(parent.inside(), [this](QWidget* on) { paint(on); }));
  setVisible(props.visible);
}

double Line::x1() const {
  // The container's scale from twips: with origin 0 and unitTwipsX 1, x1() is the twip value
  // itself.
  return container().originX() + x1Tw_ / container().unitTwipsX();
}
double Line::y1() const {
  return container().originY() + y1Tw_ / container().unitTwipsY();
}
double Line::x2() const {
  return container().originX() + x2Tw_ / container().unitTwipsX();
}
double Line::y2() const {
  return container().originY() + y2Tw_ / container().unitTwipsY();
}

void Line::setEnds(double x1, double y1, double x2, double y2) {
  const double ax = (x1 - container().originX()) * container().unitTwipsX();
  const double ay = (y1 - container().originY()) * container().unitTwipsY();
  const double bx = (x2 - container().originX()) * container().unitTwipsX();
  const double by = (y2 - container().originY()) * container().unitTwipsY();
  // Ends that are all unchanged leave the place and the widget untouched.
  if (ax == x1Tw_ && ay == y1Tw_ && bx == x2Tw_ && by == y2Tw_) return;
  x1Tw_ = ax;
  y1Tw_ = ay;
  x2Tw_ = bx;
  y2Tw_ = by;
  setPlaceTwips(std::min(x1Tw_, x2Tw_), std::min(y1Tw_, y2Tw_), std::abs(x2Tw_ - x1Tw_),
                std::abs(y2Tw_ - y1Tw_));
}

// The other three ends go through the getters and back through setEnds, which converts them to
// twips again.
void Line::setX1(double v) {
  setEnds(v, y1(), x2(), y2());
}
void Line::setY1(double v) {
  setEnds(x1(), v, x2(), y2());
}
void Line::setX2(double v) {
  setEnds(x1(), y1(), v, y2());
}
void Line::setY2(double v) {
  setEnds(x1(), y1(), x2(), v);
}

void Line::setBorderColor(Colour c) {
  borderColor_ = c;
  widget()->update();
}
void Line::setBorderStyle(DrawStyle s) {
  borderStyle_ = s;
  widget()->update();
}
void Line::setBorderWidth(std::int16_t w) {
  // Widths below one pixel raise an Error before anything changes.
  if (w < 1) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  borderWidth_ = w;
  // The widget's padding depends on the pen width, so the widget is placed again.
  placeWidget();
  widget()->update();
}

void Line::placeWidget() {
  // Nothing is placed while no widget has been set.
  if (!widget()) return;
  int ax = detail::twipsToPixels(x1Tw_), ay = detail::twipsToPixels(y1Tw_);
  int bx = detail::twipsToPixels(x2Tw_), by = detail::twipsToPixels(y2Tw_);
  // Padding of width + 1 on every side: ends (10,10)-(40,10) with width 3 give m = 4 and a box at
  // (6,6) that is 39 pixels wide and 9 high.
  int m = borderWidth_ + 1;
  const QRect place(std::min(ax, bx) - m, std::min(ay, by) - m, std::abs(bx - ax) + 2 * m + 1,
                    std::abs(by - ay) + 2 * m + 1);
  // The same box may hold the other diagonal: the line is drawn anew all the same.
  if (place == widget()->geometry())
    widget()->update();
  else
    widget()->setGeometry(place);
}

void Line::paint(QWidget* on) {
  // An Invisible line paints nothing, but it keeps its place.
  if (borderStyle_ == DrawStyle::Invisible) return;
  QPainter p(on);
  // The widget's position is taken off each end to get points local to the widget.
  QPoint o = on->pos();
  QPoint a(detail::twipsToPixels(x1Tw_) - o.x(), detail::twipsToPixels(y1Tw_) - o.y());
  QPoint b(detail::twipsToPixels(x2Tw_) - o.x(), detail::twipsToPixels(y2Tw_) - o.y());
  QPen pen(detail::toQColor(borderColor_), borderWidth_);
  // Dash styles apply only at width 1; wider pens are always solid.
  pen.setStyle(borderWidth_ == 1 ? detail::penStyle(borderStyle_) : Qt::SolidLine);
  pen.setCapStyle(borderWidth_ == 1 ? Qt::SquareCap : Qt::FlatCap);
  p.setPen(pen);
  if (borderWidth_ > 1) {
    int w = borderWidth_;
    QColor c = detail::toQColor(borderColor_);
    // With w = 4 at row 20 the band covers rows 18 to 21; with w = 3 it covers rows 19 to 21.
    if (a.y() == b.y()) {
      // A wide level or upright line covers w rows (or columns) around its own, the
      // extra one above (left), from its first point to its last.
      p.fillRect(QRect(QPoint(std::min(a.x(), b.x()), a.y() - w / 2),
                       QPoint(std::max(a.x(), b.x()), a.y() - w / 2 + w - 1)),
                 c);
    } else if (a.x() == b.x()) {
      p.fillRect(QRect(QPoint(a.x() - w / 2, std::min(a.y(), b.y())),
                       QPoint(a.x() - w / 2 + w - 1, std::max(a.y(), b.y()))),
                 c);
    } else {
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      // The half-pixel shift aims the stroke at pixel centres, and the round caps close its ends.
      p.drawLine(QPointF(a) + QPointF(0.5, 0.5), QPointF(b) + QPointF(0.5, 0.5));
    }
  } else {
    p.drawLine(a, b);
  }
}

}  // namespace forms
