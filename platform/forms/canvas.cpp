/*
 * Carries out the Canvas drawing calls on a QPainter. A drawing call converts its coordinates from
 * the scale's units to device pixels (unitsPerPixelX/Y, toPixelX/Y), opens the painter with
 * beginDrawing and closes it with endDrawing through the FORMS_DRAWING guard, sets the pen and
 * brush state it uses, and reports the changed pixels through drawn(). Pixel places far off the
 * surface are held within kFar, and a place that is no number draws nothing. The scale fields
 * (mode, origin, user extent) are shared by the converters and the setters, and shapes leave the
 * current point that lineTo and the text calls continue from. ImageCanvas gives a surface backed
 * by a QImage.
 */
#include "platform/forms/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/forms/conversions.h"
#include "platform/forms/detail.h"
#include "platform/forms/image_canvas.h"
#include "platform/forms/segment_clip.h"

namespace forms {

using detail::roundPixel;
using detail::toQColor;

namespace {
// Ends the painter's use when a drawing call leaves, also by an exception.
class Drawing {
 public:
  // Used by point(), which is const and so cannot expand FORMS_DRAWING; the destructor runs the
  // given end function when the scope is left.
  explicit Drawing(Canvas& c, QPainter* p, std::function<void()> end)
      : painter_(p), end_(std::move(end)) {
    (void)c;
  }
  ~Drawing() {
    if (end_) end_();
  }
  QPainter& operator*() const { return *painter_; }
  QPainter* operator->() const { return painter_; }

 private:
  QPainter* painter_;
  std::function<void()> end_;
};

// Transparent, and any style not listed, maps to NoBrush, which applyFill turns into no fill at
// all.
Qt::BrushStyle brushStyle(FillStyle s) {
  switch (s) {
    case FillStyle::Solid:
      return Qt::SolidPattern;
    case FillStyle::HorizontalLine:
      return Qt::HorPattern;
    case FillStyle::VerticalLine:
      return Qt::VerPattern;
    case FillStyle::UpwardDiagonal:
      return Qt::BDiagPattern;
    case FillStyle::DownwardDiagonal:
      return Qt::FDiagPattern;
    case FillStyle::Cross:
      return Qt::CrossPattern;
    case FillStyle::DiagonalCross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::NoBrush;
  }
}

// Pixel places far outside any surface are held at this distance, so that no conversion
// to a whole pixel overflows; what shows on the surface stays the same.
constexpr double kFar = 1 << 24;

// A pixel place held within kFar (a value that is no number lies far away: nothing shows).
int heldPixel(double v) {
  // A NaN goes to +kFar so the shape lands off the surface. A finite value is clamped first: 1e30
  // becomes 16777216 before rounding.
  if (std::isnan(v)) return static_cast<int>(kFar);
  return roundPixel(std::clamp(v, -kFar, kFar));
}

bool anyNan(std::initializer_list<double> values) {
  for (double v : values)
    if (std::isnan(v)) return true;
  return false;
}

// Cuts the segment a-b (pixels) to the square of side 2 kFar around the origin, keeping its
// direction. False when no part of it lies there, or an end is no number.
bool clipFar(double& ax, double& ay, double& bx, double& by) {
  // Infinities are clamped to 1e300 so that dx stays finite: ax = -inf and bx = +inf give dx =
  // 2e300 rather than inf - inf, which is NaN.
  if (anyNan({ax, ay, bx, by})) return false;
  constexpr double kHuge = 1e300;  // infinities become finite, their difference too
  ax = std::clamp(ax, -kHuge, kHuge);
  ay = std::clamp(ay, -kHuge, kHuge);
  bx = std::clamp(bx, -kHuge, kHuge);
  by = std::clamp(by, -kHuge, kHuge);
  const double dx = bx - ax, dy = by - ay;
  // A level or upright segment keeps its row or column when each coordinate is clamped on its own,
  // so no parametric cut is needed.
  if (dx == 0 || dy == 0) {  // level or upright: holding each end in is exact
    ax = std::clamp(ax, -kFar, kFar);
    ay = std::clamp(ay, -kFar, kFar);
    bx = std::clamp(bx, -kFar, kFar);
    by = std::clamp(by, -kFar, kFar);
    return true;
  }
  // A slanting line is cut where it leaves the square (one end far away is well placed;
  // with both ends astronomically far the line itself is only known roughly).
  double t0 = 0, t1 = 1;
  // Narrows [t0, t1], measured along a + t*d, to the part inside the square.
  if (!ClipSegmentToBox(ax, ay, dx, dy, -kFar, -kFar, kFar, kFar, t0, t1)) return false;
  // b is moved before a because b's new place is computed from a's original coordinates.
  if (t1 < 1) {
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
  }
  if (t0 > 0) {
    ax += t0 * dx;
    ay += t0 * dy;
  }
  return true;
}

// The pixels from a to b, both included, whichever way the line runs.
QRect spanOf(QPoint a, QPoint b) {
  // The two-corner QRect constructor includes both corners: (5,3) and (2,7) give x 2..5 and y
  // 3..7, a width of 4 and a height of 5.
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// CR LF is folded to LF so no CR stays at a line's end. Empty parts are kept, so an empty text is
// one empty line and a trailing newline adds one more.
QStringList linesOf(std::string_view text) {
  QString t = detail::toQString(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t.split(QChar('\n'));
}
}  // namespace

// Every drawing call sets the painter state it uses (the painter may be held between
// calls) and ends with endDrawing, also when it leaves by an exception.
#define FORMS_DRAWING(name)                               \
  QPainter* name = beginDrawing();                        \
  struct End_##name {                                     \
    Canvas* canvas;                                       \
    ~End_##name() { canvas->endDrawing(); }               \
  } end_##name{this};                                     \
  name->setRenderHint(QPainter::Antialiasing, false);     \
  name->setRenderHint(QPainter::TextAntialiasing, false); \
  name->setCompositionMode(QPainter::CompositionMode_SourceOver)

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::paintBackground(QPainter&) {}
void Canvas::drawn(const QRect&) {}

// What a pen's stroke along a shape may reach: half its width and a pixel of rounding
// beyond the shape's outline.
QRect Canvas::penReach(const QRect& shape) const {
  // Example: a DrawWidth of 5 widens the shape by 5/2 + 2 = 4 pixels on every side.
  const int m = drawWidth_ / 2 + 2;
  return shape.adjusted(-m, -m, m, m);
}

// Points divide twips by 20, since a point is 20 twips. User mode spreads userWidth_ over the
// inside: 100 units over 400 pixels gives 0.25. A zero width on either side falls back to 1.
double Canvas::unitsPerPixelX() const {
  switch (scaleMode_) {
    case ScaleMode::Pixels:
      return 1.0;
    case ScaleMode::Points:
      return twipsPerPixelX_ / 20.0;
    case ScaleMode::User: {
      int w = insideWidthPixels();
      return w > 0 && userWidth_ != 0 ? userWidth_ / w : 1.0;
    }
    default:
      return twipsPerPixelX_;
  }
}

double Canvas::unitsPerPixelY() const {
  switch (scaleMode_) {
    case ScaleMode::Pixels:
      return 1.0;
    case ScaleMode::Points:
      return twipsPerPixelY_ / 20.0;
    case ScaleMode::User: {
      int h = insideHeightPixels();
      return h > 0 && userHeight_ != 0 ? userHeight_ / h : 1.0;
    }
    default:
      return twipsPerPixelY_;
  }
}

// Subtracts the origin, then divides by the unit size: with ScaleLeft 10 and 0.25 units per pixel,
// x = 12 gives 8 pixels.
double Canvas::toPixelX(double x) const {
  return (x - scaleLeft_) / unitsPerPixelX();
}
double Canvas::toPixelY(double y) const {
  return (y - scaleTop_) / unitsPerPixelY();
}
double Canvas::fromPixelX(double p) const {
  return p * unitsPerPixelX() + scaleLeft_;
}
double Canvas::fromPixelY(double p) const {
  return p * unitsPerPixelY() + scaleTop_;
}
// Rounded and held within kFar, so a value that is no number or lies far away stays a safe
// integer.
int Canvas::px(double x) const {
  return heldPixel(toPixelX(x));
}
int Canvas::py(double y) const {
  return heldPixel(toPixelY(y));
}

// In User mode the stored extent is returned as is, so it may be negative; the other modes derive
// it from the inside's pixels.
double Canvas::scaleWidth() const {
  return scaleMode_ == ScaleMode::User ? userWidth_ : insideWidthPixels() * unitsPerPixelX();
}
double Canvas::scaleHeight() const {
  return scaleMode_ == ScaleMode::User ? userHeight_ : insideHeightPixels() * unitsPerPixelY();
}

// Entering User from another mode captures the current extent so the drawing does not jump: a
// 200-pixel inside at 15 twips per pixel gives userWidth_ 3000. Leaving User resets the origin to
// 0.
void Canvas::setScaleMode(ScaleMode m) {
  if (m == ScaleMode::User) {
    if (scaleMode_ != ScaleMode::User) {
      userWidth_ = scaleWidth();
      userHeight_ = scaleHeight();
    }
  } else {
    scaleLeft_ = scaleTop_ = 0;
  }
  scaleMode_ = m;
}

// Switches to User first, so the extent captured there is kept and only the origin changes.
void Canvas::setScaleLeft(double v) {
  setScaleMode(ScaleMode::User);
  scaleLeft_ = v;
}
void Canvas::setScaleTop(double v) {
  setScaleMode(ScaleMode::User);
  scaleTop_ = v;
}
// Zero is refused with an Error. A negative width is accepted and makes x grow to the left.
void Canvas::setScaleWidth(double v) {
  if (v == 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  setScaleMode(ScaleMode::User);
  userWidth_ = v;
}
void Canvas::setScaleHeight(double v) {
  if (v == 0) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  setScaleMode(ScaleMode::User);
  userHeight_ = v;
}

// Sets the mode directly, not through setScaleMode, so no extent is captured. scale(0, 0, 100,
// -50) gives a height of -50, so y grows upward.
void Canvas::scale(double x1, double y1, double x2, double y2) {
  if (x1 == x2 || y1 == y2) throw Error(kErrInvalidCall, "Appel de procédure incorrect");
  scaleMode_ = ScaleMode::User;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  userWidth_ = x2 - x1;
  userHeight_ = y2 - y1;
}

// Back to twips; setScaleMode also zeroes the origin.
void Canvas::resetScale() {
  setScaleMode(ScaleMode::Twips);
}

void Canvas::setDrawWidth(std::int16_t w) {
  if (w < 1) throw Error(kErrInvalidProperty, "Valeur de propriété incorrecte");
  drawWidth_ = w;
}

// Each font setter copies the font, changes one field and goes through the virtual setFont, so a
// subclass sees every change.
void Canvas::setFontName(const std::string& name) {
  Font f = font_;
  f.name = name;
  setFont(f);
}
void Canvas::setFontSize(double points) {
  Font f = font_;
  f.size = points;
  setFont(f);
}
void Canvas::setFontBold(bool on) {
  Font f = font_;
  f.bold = on;
  setFont(f);
}
void Canvas::setFontItalic(bool on) {
  Font f = font_;
  f.italic = on;
  setFont(f);
}
void Canvas::setFontUnderline(bool on) {
  Font f = font_;
  f.underline = on;
  setFont(f);
}

// An Invisible style removes only the pen; fills are still drawn. Thin pens get a square cap so a
// line covers its end pixel, and their dash lengths are multiplied by dashScale: with 4, dashes
// are four times longer in device pixels.
void Canvas::applyPen(QPainter& painter, Colour colour) const {
  if (drawStyle_ == DrawStyle::Invisible) {
    painter.setPen(Qt::NoPen);
    return;
  }
  QPen pen(toQColor(colour));
  if (drawWidth_ <= 1) {
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    pen.setStyle(detail::penStyle(drawStyle_));
    if (dashScale() != 1.0 && drawStyle_ != DrawStyle::Solid &&
        drawStyle_ != DrawStyle::InsideSolid) {
      QList<qreal> pattern = pen.dashPattern();
      for (qreal& v : pattern) v *= dashScale();
      pen.setDashPattern(pattern);
    }
  } else {
    // Wide pens are solid and round, as a wide pen of the original drawing layer.
    pen.setWidth(drawWidth_);
    // Wide pens ignore DrawStyle and are always solid.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setStyle(Qt::SolidLine);
  }
  painter.setPen(pen);
}

void Canvas::applyFill(QPainter& painter) const {
  Qt::BrushStyle s = brushStyle(fillStyle_);
  if (s == Qt::NoBrush)
    painter.setBrush(Qt::NoBrush);
  else
    painter.setBrush(QBrush(toQColor(fillColor_), s));
}

// Coordinates are converted before clipping because clipFar works in pixels. The current point
// moves to (x2, y2) even when nothing was drawn, after the guard's block has already ended
// drawing.
void Canvas::line(double x1, double y1, double x2, double y2, std::optional<Colour> colour) {
  {
    FORMS_DRAWING(p);
    double ax = toPixelX(x1), ay = toPixelY(y1), bx = toPixelX(x2), by = toPixelY(y2);
    if (clipFar(ax, ay, bx, by)) {
      applyPen(*p, colour.value_or(foreColor_));
      QPoint a(roundPixel(ax), roundPixel(ay)), b(roundPixel(bx), roundPixel(by));
      // Ends that round to the same pixel are drawn as a point, so a zero-length line still leaves
      // a mark.
      if (a == b)
        p->drawPoint(a);
      else
        p->drawLine(a, b);
      drawn(penReach(spanOf(a, b)));
    }
  }
  currentX_ = x2;
  currentY_ = y2;
}

void Canvas::lineTo(double x, double y, std::optional<Colour> colour) {
  line(currentX_, currentY_, x, y, colour);
}

void Canvas::box(double x1, double y1, double x2, double y2, std::optional<Colour> colour) {
  // The NaN test uses the raw pixel values, because px and py would already have turned a NaN into
  // kFar.
  if (!anyNan({toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2)})) {
    FORMS_DRAWING(p);
    int l = px(x1), t = py(y1), r = px(x2), b = py(y2);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // The fill is drawn first with no pen, so the outline drawn next lies on top of it.
    if (fillStyle_ != FillStyle::Transparent) {
      p->setPen(Qt::NoPen);
      applyFill(*p);
      p->drawRect(QRect(QPoint(l, t), QPoint(r, b)));
    }
    applyPen(*p, colour.value_or(foreColor_));
    p->setBrush(Qt::NoBrush);
    // A box of zero width or height is drawn as a line.
    if (l == r || t == b)
      p->drawLine(l, t, r, b);
    else
      p->drawRect(QRect(l, t, r - l, b - t));
    drawn(penReach(QRect(QPoint(l, t), QPoint(r, b))));
  }
  currentX_ = x2;
  currentY_ = y2;
}

void Canvas::filledBox(double x1, double y1, double x2, double y2, std::optional<Colour> colour) {
  if (!anyNan({toPixelX(x1), toPixelY(y1), toPixelX(x2), toPixelY(y2)})) {
    FORMS_DRAWING(p);
    int l = px(x1), t = py(y1), r = px(x2), b = py(y2);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // Filled with the line's colour rather than FillColor; fillRect uses neither the pen nor
    // DrawWidth.
    p->fillRect(QRect(QPoint(l, t), QPoint(r, b)), toQColor(colour.value_or(foreColor_)));
    drawn(QRect(QPoint(l, t), QPoint(r, b)));
  }
  currentX_ = x2;
  currentY_ = y2;
}

// Both radii come from the x scale. Example: a radius of 300 twips at 15 twips per pixel gives r =
// 20, and aspect 0.5 then gives rx 20 and ry 10. An aspect of 0 or less counts as 1.
void Canvas::circle(double x, double y, double radius, std::optional<Colour> colour,
                    std::optional<double> start, std::optional<double> end, double aspect) {
  // Breaking out of the do/while skips the drawing; the guard still ends drawing, and the current
  // point is still updated.
  do {
    FORMS_DRAWING(p);
    double cx = toPixelX(x), cy = toPixelY(y);
    double rx, ry;
    double r = std::abs(radius / unitsPerPixelX());
    if (aspect <= 0) aspect = 1;
    if (aspect <= 1) {
      rx = r;
      ry = r * aspect;
    } else {
      ry = r;
      rx = r / aspect;
    }
    if (anyNan({cx, cy, rx, ry})) break;  // nothing to draw
    // Whole pixels, as the original layer's ellipses: the box from centre - r to centre + r.
    int icx = heldPixel(cx), icy = heldPixel(cy);
    int irx = heldPixel(rx), iry = heldPixel(ry);
    QRect box(icx - irx, icy - iry, 2 * irx, 2 * iry);
    drawn(penReach(box));  // the arc, its fill and its radii lie in the box
    applyPen(*p, colour.value_or(foreColor_));
    if (!start && !end) {
      applyFill(*p);
      p->drawEllipse(box);
    } else {
      const double twoPi = 2 * std::numbers::pi;
      double s = start.value_or(0.0), e = end.value_or(twoPi);
      // signbit also treats -0.0 as a pie end, though -0.0 < 0 is false.
      bool pieStart = s < 0 || (s == 0 && std::signbit(s));
      bool pieEnd = e < 0 || (e == 0 && std::signbit(e));
      // Example: start -π/2 and end π give s = π/2, e = π and a span of π/2. Equal angles give a
      // span of 2π, a full circle. drawArc takes sixteenths of a degree, so π/2 becomes 1440.
      s = std::fmod(std::abs(s), twoPi);
      e = std::fmod(std::abs(e), twoPi);
      double span = e - s;
      if (span <= 0) span += twoPi;
      int a16 = static_cast<int>(std::lround(s * 180.0 / std::numbers::pi * 16));
      int span16 = static_cast<int>(std::lround(span * 180.0 / std::numbers::pi * 16));
      // The wedge is filled only when both ends are pie ends.
      if (pieStart && pieEnd && fillStyle_ != FillStyle::Transparent) {
        QPainterPath path;
        path.moveTo(icx, icy);
        path.arcTo(QRectF(box), s * 180.0 / std::numbers::pi, span * 180.0 / std::numbers::pi);
        path.closeSubpath();
        p->fillPath(path, QBrush(toQColor(fillColor_), brushStyle(fillStyle_)));
      }
      p->setBrush(Qt::NoBrush);
      p->drawArc(box, a16, span16);
      // The radii end on the arc's own end points.
      auto end = [&](double a) {
        // The sine is subtracted because the angles run counterclockwise while pixel y grows
        // downward.
        return QPoint(roundPixel(icx + irx * std::cos(a)), roundPixel(icy - iry * std::sin(a)));
      };
      if (pieStart) p->drawLine(QPoint(icx, icy), end(s));
      if (pieEnd) p->drawLine(QPoint(icx, icy), end(s + span));
    }
  } while (false);
  currentX_ = x;
  currentY_ = y;
}

void Canvas::pset(double x, double y, std::optional<Colour> colour) {
  // A thin pen on a direct image sets the pixel without a painter. A pixel off the image is
  // skipped, yet the current point still moves.
  if (drawWidth_ <= 1) {
    if (QImage* image = directImage()) {
      int ix = px(x), iy = py(y);
      if (ix >= 0 && iy >= 0 && ix < image->width() && iy < image->height()) {
        image->setPixelColor(ix, iy, toQColor(colour.value_or(foreColor_)));
        drawn(QRect(ix, iy, 1, 1));
      }
      currentX_ = x;
      currentY_ = y;
      return;
    }
  }
  {
    FORMS_DRAWING(p);
    QColor c = toQColor(colour.value_or(foreColor_));
    int ix = px(x), iy = py(y);
    if (drawWidth_ <= 1) {
      p->setPen(QPen(c, 1));
      p->drawPoint(ix, iy);
    } else {
      p->setPen(Qt::NoPen);
      p->setBrush(c);
      // A dot DrawWidth pixels across, centred on the pixel's middle (+0.5).
      double r = drawWidth_ / 2.0;
      p->drawEllipse(QRectF(ix - r + 0.5, iy - r + 0.5, drawWidth_, drawWidth_));
    }
    drawn(penReach(QRect(ix, iy, 1, 1)));
  }
  currentX_ = x;
  currentY_ = y;
}

std::int32_t Canvas::point(double x, double y) const {
  // begin and endDrawing are not const, so const is cast away. Only a painter whose device is a
  // QImage can be read; any other device gives -1.
  Canvas* self = const_cast<Canvas*>(this);
  QPainter* painter = self->beginDrawing();
  Drawing d(*self, painter, [self] { self->endDrawing(); });
  auto* image = dynamic_cast<QImage*>(painter->device());
  int ix = px(x), iy = py(y);
  if (!image || ix < 0 || iy < 0 || ix >= image->width() || iy >= image->height()) return -1;
  return static_cast<std::int32_t>(detail::fromQColor(image->pixelColor(ix, iy)));
}

// Every line starts at the current point, with y at its top and the baseline at y plus the ascent.
// Each line except the last, or the last too with newLine, sends the current point to ScaleLeft
// and one line height lower, converted into the scale's units.
void Canvas::drawText(std::string_view text, bool newLine) {
  QStringList lines = linesOf(text);
  {
    FORMS_DRAWING(p);
    QFont f = detail::toQFont(font_, metricsDevice() != nullptr);
    p->setFont(f);
    QFontMetricsF fm(f, p->device());
    p->setPen(toQColor(foreColor_));
    for (int i = 0; i < lines.size(); ++i) {
      const int x = heldPixel(toPixelX(currentX_)), y = heldPixel(toPixelY(currentY_));
      const QPointF at(x, y + fm.ascent());
      p->drawText(at, lines[i]);
      // The line's box, and the ink that an italic or a wide glyph puts beyond it.
      const QRectF box(x, y, fm.horizontalAdvance(lines[i]), fm.height());
      // The reported area also takes in ink outside the advance box, widened by two pixels.
      drawn(box.united(fm.boundingRect(lines[i]).translated(at))
                .toAlignedRect()
                .adjusted(-2, -2, 2, 2));
      if (i + 1 < lines.size() || newLine) {
        currentX_ = scaleLeft_;
        currentY_ += fm.height() * unitsPerPixelY();
      } else {
        currentX_ += fm.horizontalAdvance(lines[i]) * unitsPerPixelX();
      }
    }
  }
}

void Canvas::print(std::string_view text) {
  drawText(text, false);
}
void Canvas::printLine(std::string_view text) {
  drawText(text, true);
}

void Canvas::printNumber(double value, bool lineEnd) {
  drawText(SignPlaceText(value) + " ", lineEnd);
}

void Canvas::printNumber(float value, bool lineEnd) {
  drawText(SignPlaceText(value) + " ", lineEnd);
}

double Canvas::textWidth(std::string_view text) const {
  QFont f = detail::toQFont(font_, metricsDevice() != nullptr);
  QPaintDevice* dev = metricsDevice();
  QFontMetricsF fm = dev ? QFontMetricsF(f, dev) : QFontMetricsF(f);
  double w = 0;
  // The width is the widest line, measured at the metrics device's resolution, or the default when
  // there is none.
  for (const QString& l : linesOf(text)) w = std::max(w, fm.horizontalAdvance(l));
  return w * unitsPerPixelX();
}

double Canvas::textHeight(std::string_view text) const {
  QFont f = detail::toQFont(font_, metricsDevice() != nullptr);
  QPaintDevice* dev = metricsDevice();
  QFontMetricsF fm = dev ? QFontMetricsF(f, dev) : QFontMetricsF(f);
  return linesOf(text).size() * fm.height() * unitsPerPixelY();
}

void Canvas::cls() {
  {
    FORMS_DRAWING(p);
    QRect all(0, 0, insideWidthPixels(), insideHeightPixels());
    // Source composition replaces the pixels, so a translucent BackColor clears the surface
    // instead of blending over it; SourceOver comes back before the background picture is drawn.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(all, toQColor(backColor_));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintBackground(*p);
    drawn(all);
  }
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
}

namespace detail {

// Uses pixel scale. A transparent image starts fully transparent instead of filled with the
// background colour.
ImageCanvas::ImageCanvas(int width, int height, Colour background, bool transparent)
    : image_(width, height, QImage::Format_ARGB32_Premultiplied), transparent_(transparent) {
  setScaleMode(ScaleMode::Pixels);
  setBackColor(background);
  setForeColor(kBlack);
  if (transparent_)
    image_.fill(Qt::transparent);
  else
    image_.fill(toQColor(background));
}

ImageCanvas::~ImageCanvas() = default;

// A transparent image is cleared to transparent rather than to BackColor, and the current point
// goes to (0, 0).
void ImageCanvas::cls() {
  if (transparent_) {
    image_.fill(Qt::transparent);
    setCurrentX(0);
    setCurrentY(0);
  } else {
    Canvas::cls();
  }
}

// A new QPainter is made on the image for each drawing call, and endDrawing destroys it.
QPainter* ImageCanvas::beginDrawing() {
  painter_ = std::make_unique<QPainter>(&image_);
  return painter_.get();
}

void ImageCanvas::endDrawing() {
  painter_.reset();
}

}  // namespace detail
}  // namespace forms
