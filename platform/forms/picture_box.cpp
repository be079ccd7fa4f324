/*
 * Gives a PictureBox an off-screen RGB32 image as its drawing surface, shown by an inner widget
 * placed inside an outer widget that paints the border. Canvas drawing uses one painter made on
 * demand by beginDrawing and released whenever the image is replaced, refilled as a whole or
 * copied out, and drawn areas are marked for repaint. Without autoRedraw, showing, resizing and
 * refresh reach exposed(), which refills the image with the back colour and picture and raises
 * onPaint; a pending flag merges queued exposures.
 */
#include "platform/forms/picture_box.h"

#include <QEvent>
#include <QPainter>

#include "platform/forms/detail.h"
#include "platform/forms/form.h"
#include "platform/forms/repaint.h"

namespace forms {

namespace {
// Notes when the inside becomes visible (a first showing, or shown again): an exposure.
class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(PictureBox& box) : box_(box) {}

 protected:
  // Returns false, so the Show event still reaches the widget; the box is only told.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) box_.scheduleExposure();
    return false;
  }

 private:
  PictureBox& box_;
};
}  // namespace

// exposurePending merges queued exposures into one; inPaint makes an exposure reached during
// onPaint do nothing.
struct PictureBox::State {
  QImage image;
  std::unique_ptr<QPainter> painter;
  detail::PaintWidget* inside = nullptr;
  std::unique_ptr<ShowWatcher> watcher;
  bool exposurePending = false;
  bool inPaint = false;
};

PictureBox::PictureBox(Container& parent, std::string name, const Props& props)
    : PictureBox(parent, std::move(name), -1, props) {}

PictureBox::PictureBox(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      s_(new State),
      autoRedraw_(props.autoRedraw),
      borderStyle_(props.borderStyle),
      picture_(props.picture) {
  // Canvas::setBackColor is named so the PictureBox override, which also clears the drawing, is
  // not used while constructing.
  Canvas::setBackColor(props.backColor);
  Canvas::setForeColor(props.foreColor);
  setFillColor(props.fillColor);
  setFillStyle(props.fillStyle);
  setDrawWidth(props.drawWidth < 1 ? 1 : props.drawWidth);
  setDrawStyle(props.drawStyle);
  Canvas::setFont(props.font);
  setScaleMode(props.scaleMode);
  auto* outer = new detail::PaintWidget(parent.inside(), [this](QWidget* on) { paintOuter(on); });
  s_->inside = new detail::PaintWidget(outer, [this](QWidget* on) { paintInside(on); });
  detail::tagWidget(s_->inside, this);
  // Mouse events pass through the inner widget to the outer one, so the control gets them over the
  // border and the inside alike.
  s_->inside->setAttribute(Qt::WA_TransparentForMouseEvents);
  s_->watcher = std::make_unique<ShowWatcher>(*this);
  s_->inside->installEventFilter(s_->watcher.get());
  setWidget(outer);
  Control::setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
  resizeSurface();
}

PictureBox::~PictureBox() {
  releasePainter();
  if (s_->inside) s_->inside->removeEventFilter(s_->watcher.get());
  delete s_;
}

int PictureBox::border() const {
  return borderStyle_ == BorderStyle::FixedSingle ? 2 : 0;
}

QWidget* PictureBox::inside() const {
  return s_->inside;
}
const QImage& PictureBox::surface() const {
  return s_->image;
}

int PictureBox::insideWidthPixels() const {
  return s_->image.width();
}
int PictureBox::insideHeightPixels() const {
  return s_->image.height();
}

double PictureBox::unitTwipsX() const {
  double w = scaleWidth();
  // Twips per user unit: an inside 100 pixels wide with scaleWidth 100 gives kTwipsPerPixel; a
  // zero scale or an empty inside gives 1.
  return w != 0 && insideWidthPixels() > 0 ? insideWidthPixels() * kTwipsPerPixel / w : 1.0;
}
double PictureBox::unitTwipsY() const {
  double h = scaleHeight();
  return h != 0 && insideHeightPixels() > 0 ? insideHeightPixels() * kTwipsPerPixel / h : 1.0;
}

double PictureBox::unitsX(int px) const {
  // Mouse pixels count from the outer widget, so with FixedSingle pixel 2 becomes inside pixel 0.
  return fromPixelX(px - border());
}
double PictureBox::unitsY(int py) const {
  return fromPixelY(py - border());
}
void PictureBox::insideOffset(int* x, int* y) const {
  *x = border();
  *y = border();
}

void PictureBox::setPlaceTwips(double left, double top, double width, double height) {
  // Compared before the base call changes the size; a move alone keeps the surface and queues no
  // exposure.
  bool resized = width != widthTwips() || height != heightTwips();
  Control::setPlaceTwips(left, top, width, height);
  if (resized && s_ && s_->inside) {
    resizeSurface();
    if (widget()->isVisible()) scheduleExposure();
  }
}

void PictureBox::releasePainter() const {
  s_->painter.reset();
}

void PictureBox::resizeSurface() {
  releasePainter();
  int b = border();
  QWidget* outer = widget();
  // The inside is the outer size less the border on each side: 85 x 85 pixels with FixedSingle
  // gives 81 x 81, never below 0.
  int w = std::max(0, outer->width() - 2 * b), h = std::max(0, outer->height() - 2 * b);
  s_->inside->setGeometry(b, b, w, h);
  if (s_->image.width() == w && s_->image.height() == h) return;
  QImage old = s_->image;
  // A zero dimension leaves a null image; any other size gets a new image filled with the back
  // colour, then the picture, then the old drawing at the top left, so growing keeps what was
  // drawn and shrinking crops it.
  s_->image = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  if (w == 0 || h == 0) s_->image = QImage(w, h, QImage::Format_RGB32);
  if (s_->image.isNull()) return;
  s_->image.fill(detail::toQColor(backColor()));
  QPainter p(&s_->image);
  if (!picture_.isNone()) p.drawImage(0, 0, detail::imageOf(picture_));
  if (!old.isNull()) p.drawImage(0, 0, old);
}

void PictureBox::paintBackground(QPainter& painter) {
  if (!picture_.isNone()) painter.drawImage(0, 0, detail::imageOf(picture_));
}

QPainter* PictureBox::beginDrawing() {
  // A null surface is replaced by a 1 x 1 image, so the returned painter always has a target.
  if (s_->image.isNull()) {
    releasePainter();
    s_->image = QImage(1, 1, QImage::Format_RGB32);
  }
  if (!s_->painter) s_->painter = std::make_unique<QPainter>(&s_->image);
  return s_->painter.get();
}

QImage* PictureBox::directImage() {
  return s_->image.isNull() ? nullptr : &s_->image;
}

void PictureBox::drawn(const QRect& rect) {
  detail::markDrawn(s_->inside, rect);
}

void PictureBox::drawnAll() {
  detail::markDrawn(s_->inside, s_->inside->rect());
}

void PictureBox::paintOuter(QWidget* on) {
  QPainter p(on);
  QRect r = on->rect();
  // A sunken 2-pixel frame: grey then black on the top and left, white then light grey on the
  // bottom and right.
  if (border() == 2) {
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(QColor(0, 0, 0));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
    p.setPen(QColor(192, 192, 192));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
  }
}

void PictureBox::paintInside(QWidget* on) {
  detail::framePainted();
  QPainter p(on);
  // Only the damaged part of the image is copied to the screen.
  const QRect r = static_cast<detail::PaintWidget*>(on)->paintRect();
  p.drawImage(r.topLeft(), s_->image, r);
}

void PictureBox::setAutoRedraw(bool on) {
  autoRedraw_ = on;
}

void PictureBox::setBorderStyle(BorderStyle s) {
  borderStyle_ = s;
  resizeSurface();
  widget()->update();
}

void PictureBox::cls() {
  Canvas::cls();
}

void PictureBox::setBackColor(Colour c) {
  // A new background colour erases the drawing.
  Canvas::setBackColor(c);
  cls();
}

void PictureBox::setPicture(const Picture& p) {
  picture_ = p;
  // QPainter allows one active painter per image, so the shared one is released before this fill.
  releasePainter();
  {
    QPainter painter(&s_->image);
    painter.fillRect(s_->image.rect(), detail::toQColor(backColor()));
    paintBackground(painter);
  }
  drawnAll();
  // A box on the screen repaints before this returns; a hidden one when it shows.
  if (!autoRedraw_ && s_->inside->isVisible()) exposed();
}

Picture PictureBox::image() const {
  releasePainter();  // a copy shares the pixels: the next drawing must not reach it
  return detail::makePicture(s_->image);
}

void PictureBox::scheduleExposure() {
  // With autoRedraw nothing is erased; while one exposure is pending, further requests add no
  // queued call.
  if (autoRedraw_ || s_->exposurePending) return;
  s_->exposurePending = true;
  QMetaObject::invokeMethod(
      s_->inside,
      [this] {
        // Rechecks the flag, since flushExposure or a direct exposed() may already have run it.
        if (s_->exposurePending) exposed();
      },
      Qt::QueuedConnection);
}

void PictureBox::flushExposure() {
  if (s_->exposurePending) exposed();
}

void PictureBox::exposed() {
  s_->exposurePending = false;
  // The flag is cleared first; a direct exposure while onPaint runs, as refresh from the handler,
  // returns without erasing what the handler has drawn.
  if (autoRedraw_ || s_->inPaint) return;
  releasePainter();
  {
    QPainter painter(&s_->image);
    painter.fillRect(s_->image.rect(), detail::toQColor(backColor()));
    paintBackground(painter);
  }
  drawnAll();
  auto h = onPaint;
  if (!h) return;
  // The guard clears inPaint even when the handler throws.
  struct InPaint {
    bool& flag;
    explicit InPaint(bool& f) : flag(f) { flag = true; }
    ~InPaint() { flag = false; }
  } guard(s_->inPaint);
  h();
}

void PictureBox::refresh() {
  // A visible box without autoRedraw is erased and redrawn by onPaint before the screen is
  // updated.
  if (!autoRedraw_ && s_->inside->isVisible()) exposed();
  detail::repaintNow(s_->inside);
}

void PictureBox::drawFocusRect(int left, int top, int right, int bottom) {
  releasePainter();
  QImage& img = s_->image;
  auto flip = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    // XOR with 0x00FFFFFF inverts the colour bits, so a second call gives back the original pixel.
    img.setPixel(x, y, img.pixel(x, y) ^ 0x00FFFFFFu);
  };
  if (right <= left || bottom <= top) return;
  for (int x = left; x < right; ++x) {
    // Dots fall on every other perimeter pixel, phased by distance from the top left: with left =
    // top = 0 and bottom = 5, the bottom edge flips x = 0, 2, 4, where x + 4 is even.
    if ((x - left) % 2 == 0) flip(x, top);
    if (bottom - 1 != top && (x - left + bottom - 1 - top) % 2 == 0) flip(x, bottom - 1);
  }
  for (int y = top + 1; y < bottom - 1; ++y) {
    if ((y - top) % 2 == 0) flip(left, y);
    if (right - 1 != left && (right - 1 - left + y - top) % 2 == 0) flip(right - 1, y);
  }
  drawn(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

}  // namespace forms
