/*
 * Draws in software on 32-bit RGB pictures: Bitmap owns a shared Image, and a Surface draws lines,
 * shapes, text and copies onto the Image of its SurfaceTarget, which may be a bitmap or a window.
 * Each drawing call first runs begin(), which fixes the clip and clears the dirty rectangle;
 * pixels then go through plot(), which fetches writable pixels at the first pixel, and touched()
 * finally reports the changed rectangle to the target's changed callback. Pictures may share pixel
 * buffers: a whole-picture copy shares the source's buffer, and writablePixels decides whether a
 * window writes in place on borrowed pixels or detaches them first. Buffers given up by
 * whole-picture fills and copies wait in a small spare list for reuse.
 */
#include "platform/desktop/surface.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>

#include "platform/desktop/internal.h"

namespace desktop {

// ---------------------------------------------------------------- bitmaps

QImage normalisedImage(const QImage& img) {
  // A null picture stays null, and one already in RGB32 is returned as it is, sharing its pixels.
  if (img.isNull()) return {};
  if (img.format() == QImage::Format_RGB32) return img;
  if (img.hasAlphaChannel()) {
    // Transparent parts of a picture become black, as on a black chart.
    QImage out(img.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.drawImage(0, 0, img);
    return out;
  }
  // Other formats without alpha are converted, so every Bitmap holds RGB32 and the pixel code can
  // read one uint32 per pixel.
  return img.convertToFormat(QImage::Format_RGB32);
}

// A null image gives a null Bitmap; otherwise a new Image holds the normalised pixels, so no two
// Bitmaps made here share an Image object.
static Bitmap wrap(QImage img) {
  Bitmap b;
  if (img.isNull()) return b;
  b.image_ = std::make_shared<Bitmap::Image>();
  b.image_->image = normalisedImage(img);
  return b;
}

Bitmap Bitmap::create(int width, int height) {
  // A size of zero or below, or a failed allocation, gives a null bitmap; new pixels start as
  // opaque black.
  if (width <= 0 || height <= 0) return {};
  QImage img(width, height, QImage::Format_RGB32);
  if (img.isNull()) return {};
  img.fill(0xFF000000u);
  return wrap(std::move(img));
}

// Searches the resource prefixes ":/" and then ":/bitmaps/", trying for each the extensions .xpm,
// .png and .bmp and then .svg; the first that loads wins. Example for name "x": ":/x.xpm",
// ":/x.png", ":/x.bmp", ":/x.svg", then ":/bitmaps/x.xpm" and so on; nothing found gives a null
// bitmap.
Bitmap Bitmap::load(const std::string& name) {
  const QString n = QString::fromStdString(name);
  for (const QString& prefix : {QStringLiteral(":/"), QStringLiteral(":/bitmaps/")}) {
    for (const char* ext : {".xpm", ".png", ".bmp"}) {
      const QString path = prefix + n + QLatin1String(ext);
      if (QFile::exists(path)) {
        QImage img(path);
        if (!img.isNull()) return wrap(img);
      }
    }
    const QString svg = prefix + n + QStringLiteral(".svg");
    if (QFile::exists(svg)) {
      QSvgRenderer r(svg);
      // An invalid SVG moves on to the next prefix instead of giving up.
      if (!r.isValid()) continue;
      QImage img(r.defaultSize(), QImage::Format_RGB32);
      img.fill(Qt::black);
      QPainter p(&img);
      r.render(&p);
      // Painting is ended before the picture is wrapped, so the copy holds the finished drawing.
      p.end();
      return wrap(img);
    }
  }
  return {};
}

Bitmap Bitmap::fromXpm(const char* const* xpm) {
  return wrap(QPixmap(xpm).toImage());
}

Bitmap Bitmap::readFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  return wrap(reader.read());
}

// Reads only the header size first and refuses, before decoding any pixels, a picture larger than
// the limits or one whose size cannot be read.
Bitmap Bitmap::readFile(const std::string& path, int maxWidth, int maxHeight) {
  QImageReader reader(QString::fromStdString(path));
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > maxWidth || size.height() > maxHeight) return {};
  return wrap(reader.read());
}

int Bitmap::width() const {
  return image_ ? image_->image.width() : 0;
}
int Bitmap::height() const {
  return image_ ? image_->image.height() : 0;
}

// Out-of-range coordinates and a null bitmap give 0; the scanline is read as uint32 because every
// Bitmap is RGB32.
Colour Bitmap::pixel(int x, int y) const {
  if (!image_ || !image_->image.rect().contains(x, y)) return 0;
  return fromArgb(reinterpret_cast<const std::uint32_t*>(image_->image.constScanLine(y))[x]);
}

// A window drawing on pixels it borrowed, while they are still shared.
static bool drawsInPlace(const SurfaceTarget& t) {
  const Bitmap::Image& i = *t.image;
  return !t.isBitmap && i.borrowed && i.borrowed == i.image.constBits() && !i.image.isDetached();
}

// In place, the shared bits are returned without detaching, so the writes also reach the picture
// they were copied from. Otherwise borrowed is cleared so later calls no longer count as in place,
// and bits() gives the picture its own pixels if they were shared.
uchar* writablePixels(SurfaceTarget& t) {
  Bitmap::Image& i = *t.image;
  if (drawsInPlace(t)) return const_cast<uchar*>(i.image.constBits());
  i.borrowed = nullptr;
  return i.image.bits();
}

// scanLine() on a shared image detaches it first, so setting a pixel never changes another Bitmap
// that shared the pixels.
void Bitmap::setPixel(int x, int y, Colour c) {
  if (!image_ || !image_->image.rect().contains(x, y)) return;
  reinterpret_cast<std::uint32_t*>(image_->image.scanLine(y))[x] = toArgb(c);
}

// ---------------------------------------------------------------- stock objects

Brush stockBrush(Stock s) {
  switch (s) {
    case Stock::WhiteBrush:
      return Brush::solid(0xFFFFFF);
    case Stock::LightGreyBrush:
      return Brush::solid(0xC0C0C0);
    case Stock::GreyBrush:
      return Brush::solid(0x808080);
    case Stock::DarkGreyBrush:
      return Brush::solid(0x404040);
    case Stock::BlackBrush:
      return Brush::solid(0);
    default:
      return Brush::null();
  }
}

// The stock pens have width 0, which stampPen draws one pixel wide like width 1; other Stock
// values give a null pen.
Pen stockPen(Stock s) {
  switch (s) {
    case Stock::WhitePen:
      return {PenStyle::Solid, 0, 0xFFFFFF};
    case Stock::BlackPen:
      return {PenStyle::Solid, 0, 0};
    default:
      return Pen::null();
  }
}

// ---------------------------------------------------------------- surface

namespace {

// Pixel buffers no picture uses any more, kept for the next whole-picture fill.
std::vector<QImage>& spareImages() {
  static std::vector<QImage> spares;
  return spares;
}

// Only buffers nothing else holds are kept, at most two, the oldest dropped first.
void releaseImage(QImage img) {
  if (img.isNull() || !img.isDetached()) return;  // still in use elsewhere
  auto& spares = spareImages();
  if (spares.size() >= 2) spares.erase(spares.begin());
  spares.push_back(std::move(img));
}

// A spare of the same size still unshared is reused; otherwise a new buffer is made uninitialised,
// which is enough because the whole-picture fill that asks for it writes every pixel.
QImage takeSpareImage(QSize size) {
  auto& spares = spareImages();
  for (auto it = spares.begin(); it != spares.end(); ++it) {
    if (it->size() == size && it->isDetached()) {
      QImage img = std::move(*it);
      spares.erase(it);
      return img;
    }
  }
  return QImage(size, QImage::Format_RGB32);
}

// Every mode except Copy and Or forces the alpha byte to opaque. Example: Xor of 0xFF123456 with
// itself gives 0, then 0xFF000000, opaque black.
std::uint32_t mix(MixMode m, std::uint32_t dst, std::uint32_t src) {
  switch (m) {
    case MixMode::Copy:
      return src;
    case MixMode::Xor:
      return (dst ^ src) | 0xFF000000u;
    case MixMode::And:
      return (dst & src) | 0xFF000000u;
    case MixMode::Or:
      return dst | src;
    case MixMode::Invert:
      return ~dst | 0xFF000000u;
    case MixMode::NotCopy:
      return ~src | 0xFF000000u;
  }
  return src;
}

// The raster operations of bitmap copies, with the same alpha rules as mix.
std::uint32_t raster(RasterOp op, std::uint32_t dst, std::uint32_t src) {
  switch (op) {
    case RasterOp::Copy:
      return src;
    case RasterOp::Or:
      return dst | src;
    case RasterOp::And:
      return (dst & src) | 0xFF000000u;
    case RasterOp::Xor:
      return (dst ^ src) | 0xFF000000u;
    case RasterOp::InvertDestination:
      return ~dst | 0xFF000000u;
    case RasterOp::NotCopy:
      return ~src | 0xFF000000u;
  }
  return src;
}

// Dash patterns of the styled one-pixel pens: one period, whether each of its pixels is drawn
// (built from the runs on, off, on, off ... in pixels). A period of 0 is a solid pen.
struct Dashes {
  // Pixels in one period; 0 means the pen has no pattern.
  int period = 0;
  std::array<bool, 24> on{};
};

// Example: runs {1, 2} give period 3 with on = true, false, false. The runs must total at most 24;
// kDashDotDot, the longest, totals 22.
constexpr Dashes makeDashes(std::initializer_list<int> runs) {
  Dashes d;
  bool draw = true;
  for (int n : runs) {
    for (int i = 0; i < n; ++i) d.on[static_cast<std::size_t>(d.period++)] = draw;
    draw = !draw;
  }
  return d;
}

constexpr Dashes kSolid{};
constexpr Dashes kDash = makeDashes({9, 3});
constexpr Dashes kDot = makeDashes({1, 2});
constexpr Dashes kDashDot = makeDashes({9, 3, 2, 3});
constexpr Dashes kDashDotDot = makeDashes({9, 3, 2, 3, 2, 3});

// Null, Solid and any other style fall back to kSolid (period 0), which plotPen draws with
// stampPen.
const Dashes& dashesOf(PenStyle s) {
  switch (s) {
    case PenStyle::Dash:
      return kDash;
    case PenStyle::Dot:
      return kDot;
    case PenStyle::DashDot:
      return kDashDot;
    case PenStyle::DashDotDot:
      return kDashDotDot;
    default:
      return kSolid;
  }
}

// Pixel spans of the ellipse inscribed in a w x h box, one [lo, hi] per row (box-relative).
std::vector<std::pair<int, int>> ellipseSpans(int w, int h) {
  // A pixel belongs to a row when its centre x + 0.5 lies within xe of the centre cx; the 1e-9
  // tolerance keeps centres exactly on the ellipse inside.
  std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(h));
  const double cx = w / 2.0, ry = h / 2.0;
  const int midLo = (w - 1) / 2, midHi = w / 2;
  for (int j = 0; j < h; ++j) {
    const double py = j + 0.5 - ry;
    const double t = 1.0 - (py / ry) * (py / ry);
    const double xe = cx * std::sqrt(std::max(t, 0.0));
    int lo = static_cast<int>(std::ceil(cx - xe - 0.5 - 1e-9));
    int hi = static_cast<int>(std::floor(cx + xe - 0.5 + 1e-9));
    // The clamps keep each span inside 0..w-1 and always covering the middle column or columns, so
    // no row is empty. Example w = 4, h = 2: midLo 1, midHi 2, and both rows come out as [0, 3].
    lo = std::max(0, std::min(lo, midLo));
    hi = std::min(w - 1, std::max(hi, midHi));
    spans[static_cast<std::size_t>(j)] = {lo, hi};
  }
  return spans;
}

}  // namespace

Surface::Surface(std::shared_ptr<SurfaceTarget> target) : target_(std::move(target)) {}

// The target holds the bitmap's own Image object, so drawing on the surface changes what the
// bitmap holds.
Surface Surface::onBitmap(const Bitmap& b) {
  if (b.isNull()) return {};
  auto t = std::make_shared<SurfaceTarget>();
  t->image = b.image_;
  return Surface(t);
}

int Surface::width() const {
  return target_ ? target_->image->image.width() : 0;
}
int Surface::height() const {
  return target_ ? target_->image->image.height() : 0;
}

// A window surface gives a null bitmap; only a bitmap target hands back its Image.
Bitmap Surface::bitmap() const {
  Bitmap b;
  if (target_ && target_->isBitmap) b.image_ = target_->image;
  return b;
}

// Each select and set call returns the value it replaces, so a caller can put it back after
// drawing.
Pen Surface::selectPen(const Pen& p) {
  Pen old = pen_;
  pen_ = p;
  return old;
}
Brush Surface::selectBrush(const Brush& b) {
  Brush old = brush_;
  brush_ = b;
  return old;
}
Font Surface::selectFont(const Font& f) {
  Font old = font_;
  font_ = f;
  return old;
}
MixMode Surface::setMixMode(MixMode m) {
  return std::exchange(mix_, m);
}
Colour Surface::setTextColour(Colour c) {
  return std::exchange(textColour_, c);
}
Colour Surface::setBackgroundColour(Colour c) {
  return std::exchange(backgroundColour_, c);
}
BackgroundMode Surface::setBackgroundMode(BackgroundMode m) {
  return std::exchange(backgroundMode_, m);
}

// The clip may reach outside the picture, because effectiveClip always intersects it with the
// picture's bounds; clearClip only switches it off and keeps the rectangle.
void Surface::setClipRect(const Rect& r) {
  clip_ = r;
  clipOn_ = true;
}
void Surface::clearClip() {
  clipOn_ = false;
}
Rect Surface::clipRect() const {
  return effectiveClip();
}

Rect Surface::effectiveClip() const {
  Rect all{0, 0, width(), height()};
  return clipOn_ ? all.intersected(clip_) : all;
}

// Empty rectangles and targets without a changed callback report nothing.
void Surface::touched(const Rect& r) {
  if (target_ && target_->changed && !r.empty()) target_->changed(r);
}

// Every drawing call runs this first: the clip is fixed for the call, the dirty area starts empty,
// and the pixel pointer is dropped because fills and whole-picture copies can swap the image's
// buffer between calls, leaving an old pointer on released pixels.
void Surface::begin() {
  dirty_ = {};
  opClip_ = effectiveClip();
  opBits_ = nullptr;
}

void Surface::plot(int x, int y, std::uint32_t argb) {
  // The clip already lies inside the picture, so a pixel that passes this test is inside the
  // picture too.
  if (!opClip_.contains(x, y)) return;
  if (!opBits_) {
    // Taken at the first pixel of a call (a shared picture is detached only when drawn on).
    opBits_ = writablePixels(*target_);
    opStride_ = static_cast<std::size_t>(target_->image->image.bytesPerLine());
  }
  auto* line = reinterpret_cast<std::uint32_t*>(opBits_ + opStride_ * static_cast<std::size_t>(y));
  // A copy does not read the pixel: long lines over a large picture would wait on each.
  line[x] = mix_ == MixMode::Copy ? argb : mix(mix_, line[x], argb);
  // The dirty rectangle grows to cover each written pixel and is what touched() reports when the
  // call ends.
  dirty_ = dirty_.united({x, y, x + 1, y + 1});
}

// Wide pens draw a width x width square around the point. Example width 3: lo = -1, covering
// x-1..x+1; width 4: lo is also -1, covering x-1..x+2.
void Surface::stampPen(int x, int y) {
  const std::uint32_t c = toArgb(pen_.colour);
  if (pen_.width <= 1) {
    plot(x, y, c);
    return;
  }
  const int lo = -(pen_.width - 1) / 2;
  for (int dy = 0; dy < pen_.width; ++dy)
    for (int dx = 0; dx < pen_.width; ++dx) plot(x + lo + dx, y + lo + dy, c);
}

// Dash patterns apply only to one-pixel pens; wider pens and patternless styles are stamped solid.
void Surface::plotPen(int x, int y) {
  const Dashes& d = dashesOf(pen_.style);
  if (d.period == 0 || pen_.width > 1) {
    stampPen(x, y);
    return;
  }
  // The place in the period is styleStep_ modulo the period, followed from pixel to pixel
  // (a division at every pixel of a long dotted line is slow); worked out again after the
  // pattern was restarted or the pen changed.
  if (dashPeriod_ != d.period || dashStep_ != styleStep_) {
    dashPeriod_ = d.period;
    dashPhase_ = styleStep_ % d.period;
  }
  const bool on = d.on[static_cast<std::size_t>(dashPhase_)];
  dashStep_ = ++styleStep_;
  if (++dashPhase_ == d.period) dashPhase_ = 0;
  // Gaps are drawn in the background colour only in opaque mode; otherwise they are left
  // untouched.
  if (on)
    plot(x, y, toArgb(pen_.colour));
  else if (backgroundMode_ == BackgroundMode::Opaque)
    plot(x, y, toArgb(backgroundColour_));
}

void Surface::plotBrush(int x, int y) {
  switch (brush_.style) {
    case BrushStyle::Null:
      return;
    case BrushStyle::Solid:
      plot(x, y, toArgb(brush_.colour));
      return;
    case BrushStyle::Pattern: {
      const int pw = brush_.pattern.width(), ph = brush_.pattern.height();
      if (pw <= 0 || ph <= 0) return;
      // Patterns tile from the picture's origin, not the shape's; the double modulo keeps negative
      // coordinates in range. Example x = -1, pw = 8: ((-1 % 8) + 8) % 8 = 7.
      const int px = ((x % pw) + pw) % pw, py = ((y % ph) + ph) % ph;
      plot(x, y, toArgb(brush_.pattern.pixel(px, py)));
      return;
    }
  }
}

// Fills the half-open run [x0, x1) of row y, clipped. Pattern brushes go pixel by pixel through
// plotBrush, while a solid colour is worked out once for the row.
void Surface::brushRun(int x0, int x1, int y) {
  if (brush_.style == BrushStyle::Null || y < opClip_.top || y >= opClip_.bottom) return;
  x0 = std::max(x0, opClip_.left);
  x1 = std::min(x1, opClip_.right);
  if (brush_.style == BrushStyle::Pattern) {
    for (int x = x0; x < x1; ++x) plotBrush(x, y);
    return;
  }
  if (x0 >= x1) return;
  const std::uint32_t c = toArgb(brush_.colour);
  for (int x = x0; x < x1; ++x) plot(x, y, c);
}

// Bresenham's line: draws steps pixels from (x1, y1) and leaves out the end point, so joined
// segments do not plot their shared corner twice and a zero-length segment draws nothing. On a tie
// (err == 0) the minor axis steps only when the major axis runs forward. Example (0,0) to (2,1):
// err starts at 0 and sx > 0, giving the pixels (0,0) and (1,1).
void Surface::drawSegment(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const int steps = std::max(dx, dy);
  int x = x1, y = y1;
  if (dx >= dy) {
    int err = 2 * dy - dx;
    for (int i = 0; i < steps; ++i) {
      plotPen(x, y);
      if (err > 0 || (err == 0 && sx > 0)) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
      x += sx;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i < steps; ++i) {
      plotPen(x, y);
      if (err > 0 || (err == 0 && sy > 0)) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
      y += sy;
    }
  }
}

void Surface::moveTo(int x, int y) {
  pos_ = {x, y};
  // Moving restarts the dash pattern at its first pixel.
  styleStep_ = 0;
}

// With a null pen the position still moves to the end point.
void Surface::lineTo(int x, int y) {
  if (!target_) return;
  begin();
  if (pen_.style != PenStyle::Null) drawSegment(pos_.x, pos_.y, x, y);
  pos_ = {x, y};
  touched(dirty_);
}

// Each segment is its own lineTo and reports its own change; the dash pattern carries on across
// segments because only moveTo restarts it.
void Surface::polyline(const std::vector<Point>& pts) {
  if (pts.empty()) return;
  moveTo(pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) lineTo(pts[i].x, pts[i].y);
}

// right and bottom are exclusive. Without a pen only the brush fills left..right-2 by
// top..bottom-2, one pixel short on the right and bottom. Example (0,0,4,4): a 3 x 3 fill; with a
// pen, the interior is 1..2 and the outline is the ring 0..3.
void Surface::rectangle(int left, int top, int right, int bottom) {
  if (!target_) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  begin();
  if (pen_.style == PenStyle::Null) {
    for (int y = top; y < bottom - 1; ++y)
      for (int x = left; x < right - 1; ++x) plotBrush(x, y);
    touched(dirty_);
    return;
  }
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  for (int y = top + 1; y < bottom - 1; ++y)
    for (int x = left + 1; x < right - 1; ++x) plotBrush(x, y);
  styleStep_ = 0;
  // One pixel wide or tall: the four segments would run over the same pixels twice (an Xor mix
  // would cancel them out), so each pixel is plotted once instead.
  if (w == 1 || h == 1) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) plotPen(x, y);
  } else {
    // Each segment leaves out its end point, so every corner is plotted exactly once and the ring
    // closes.
    drawSegment(left, top, right - 1, top);
    drawSegment(right - 1, top, right - 1, bottom - 1);
    drawSegment(right - 1, bottom - 1, left, bottom - 1);
    drawSegment(left, bottom - 1, left, top);
  }
  touched(dirty_);
}

void Surface::drawSpanOutline(int left, int top, int right, int bottom,
                              const std::vector<std::pair<int, int>>& spans, bool fill,
                              const double* arcFrom, const double* arcTo) {
  const int w = right - left, h = bottom - top;
  auto inside = [&](int i, int j) {
    if (j < 0 || j >= h) return false;
    const auto& s = spans[static_cast<std::size_t>(j)];
    return i >= s.first && i <= s.second;
  };
  const double twoPi = 2 * std::numbers::pi;
  double sweep = 0;
  if (arcFrom) {
    // The sweep runs counterclockwise from the start angle to the end angle, in [0, 2π); equal
    // angles give a full circle. Example: from π/2 to 0 gives 3π/2.
    sweep = std::fmod(*arcTo - *arcFrom + 2 * twoPi, twoPi);
    if (sweep < 1e-12) sweep = twoPi;
  }
  const bool hasPen = pen_.style != PenStyle::Null;
  // The fast path is for one-pixel pens on whole ellipses. stampPen is used rather than plotPen,
  // so ellipse outlines ignore dash styles.
  if (!arcFrom && pen_.width <= 1) {
    // Every pixel is touched once by its own pen or brush, in any order: row by row, the
    // inside run (inside also in the rows above and below) between the two edge runs.
    for (int j = 0; j < h; ++j) {
      const auto& s = spans[static_cast<std::size_t>(j)];
      int a = s.second + 1, b = s.second;  // inside run [a, b], empty on the first and last row
      if (j > 0 && j < h - 1) {
        const auto& up = spans[static_cast<std::size_t>(j - 1)];
        const auto& down = spans[static_cast<std::size_t>(j + 1)];
        // The inside run of a row is the part also inside the rows above and below, one pixel in
        // from each end. Example: up [2,5], this row [1,6], down [1,6] give a = 2, b = 5, leaving
        // edges at 1 and 6.
        a = std::max({s.first + 1, up.first, down.first});
        b = std::min({s.second - 1, up.second, down.second});
        // Without an inside run the whole row is edge: the first edge run then covers
        // s.first..s.second, and the fill and the second run are empty.
        if (a > b) a = s.second + 1, b = s.second;
      }
      auto edgeRun = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
          if (hasPen)
            stampPen(left + i, top + j);
          else if (fill)
            plotBrush(left + i, top + j);
        }
      };
      edgeRun(s.first, a - 1);
      if (fill) brushRun(left + a, left + b + 1, top + j);
      edgeRun(b + 1, s.second);
    }
    return;
  }
  for (int j = 0; j < h; ++j) {
    const auto& s = spans[static_cast<std::size_t>(j)];
    for (int i = s.first; i <= s.second; ++i) {
      // In the general path a pixel is an edge when any of its four neighbours lies outside the
      // ellipse; wide pens stamp on each edge pixel.
      const bool edge =
          !inside(i - 1, j) || !inside(i + 1, j) || !inside(i, j - 1) || !inside(i, j + 1);
      if (arcFrom) {
        if (!edge) continue;
        // The angle of the pixel centre from the box centre, with y flipped so angles grow
        // counterclockwise on screen, as for the arc's end points.
        const double a = std::atan2(-(j + 0.5 - h / 2.0), i + 0.5 - w / 2.0);
        const double d = std::fmod(a - *arcFrom + 2 * twoPi, twoPi);
        if (d <= sweep + 1e-9) stampPen(left + i, top + j);
      } else if (edge && hasPen) {
        stampPen(left + i, top + j);
      } else if (fill) {
        plotBrush(left + i, top + j);
      }
    }
  }
}

// Without a pen the box shrinks by one on the right and bottom, as a rectangle's pen-less fill
// does; a box left with no width or height draws nothing.
void Surface::ellipse(int left, int top, int right, int bottom) {
  if (!target_) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (pen_.style == PenStyle::Null) {
    --right;
    --bottom;
  }
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  begin();
  drawSpanOutline(left, top, right, bottom, ellipseSpans(w, h), true, nullptr, nullptr);
  touched(dirty_);
}

// Draws only the outline, counterclockwise from the angle of (xs, ys) to that of (xe, ye), both
// measured from the box centre; without a pen nothing is drawn.
void Surface::arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  if (!target_ || pen_.style == PenStyle::Null) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  const double cx = left + w / 2.0, cy = top + h / 2.0;
  const double from = std::atan2(-(ys + 0.5 - cy), xs + 0.5 - cx);
  const double to = std::atan2(-(ye + 0.5 - cy), xe + 0.5 - cx);
  begin();
  drawSpanOutline(left, top, right, bottom, ellipseSpans(w, h), false, &from, &to);
  touched(dirty_);
}

void Surface::polygon(const std::vector<Point>& pts) {
  if (!target_ || pts.size() < 2) return;
  begin();
  // Even-odd scanline fill, which needs at least three points: each row is sampled at its centre y
  // + 0.5. The edge test counts a vertex lying on the sample line once and skips horizontal edges.
  if (brush_.style != BrushStyle::Null && pts.size() >= 3) {
    int ymin = pts[0].y, ymax = pts[0].y;
    for (const auto& p : pts) {
      ymin = std::min(ymin, p.y);
      ymax = std::max(ymax, p.y);
    }
    const Rect c = effectiveClip();
    ymin = std::max(ymin, c.top);
    ymax = std::min(ymax, c.bottom);
    std::vector<double> xs;
    for (int y = ymin; y < ymax; ++y) {
      const double sy = y + 0.5;
      xs.clear();
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point a = pts[i], b = pts[(i + 1) % pts.size()];
        if ((a.y <= sy) != (b.y <= sy))
          xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        // A pixel is filled when its centre x + 0.5 lies in [xs[k], xs[k+1]). Example: crossings
        // at 1.0 and 4.0 give x0 = 1 and x1 = 4, filling pixels 1..3.
        const int x0 = static_cast<int>(std::ceil(xs[k] - 0.5));
        const int x1 = static_cast<int>(std::ceil(xs[k + 1] - 0.5));
        for (int x = std::max(x0, c.left); x < std::min(x1, c.right); ++x) plotBrush(x, y);
      }
    }
  }
  // The outline is drawn after the fill, over its edge, and closes back from the last point to the
  // first with the dash pattern restarted.
  if (pen_.style != PenStyle::Null) {
    styleStep_ = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Point a = pts[i], b = pts[(i + 1) % pts.size()];
      drawSegment(a.x, a.y, b.x, b.y);
    }
  }
  touched(dirty_);
}

// The solid path writes rows directly and ignores the mix mode; the pattern path forces Copy for
// the call and restores the caller's brush and mix mode after.
void Surface::fillRect(const Rect& r, const Brush& b) {
  if (!target_ || b.style == BrushStyle::Null) return;
  const Rect a = r.intersected(effectiveClip());
  if (a.empty()) return;
  QImage& img = target_->image->image;
  if (b.style == BrushStyle::Solid) {
    const std::uint32_t c = toArgb(b.colour);
    // Covering the whole picture needs none of its old pixels: a picture that shares its
    // pixels with a copy takes a spare buffer instead of copying them first.
    if (a == Rect{0, 0, img.width(), img.height()} && !img.isDetached()) {
      QImage fresh = takeSpareImage(img.size());
      // The old buffer goes to releaseImage, which keeps it as a spare only if nothing else holds
      // it.
      releaseImage(std::exchange(img, std::move(fresh)));
    }
    // One row by value, the others copied from it (the fastest way to fill a large area).
    uchar* bits = writablePixels(*target_);
    const auto stride = static_cast<std::size_t>(img.bytesPerLine());
    auto* first =
        reinterpret_cast<std::uint32_t*>(bits + stride * static_cast<std::size_t>(a.top)) + a.left;
    std::fill(first, first + a.width(), c);
    const std::size_t rowBytes = static_cast<std::size_t>(a.width()) * sizeof(std::uint32_t);
    for (int y = a.top + 1; y < a.bottom; ++y)
      std::memcpy(
          bits + stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(a.left) * 4, first,
          rowBytes);
  } else {
    const Brush saved = brush_;
    const MixMode m = mix_;
    begin();
    brush_ = b;
    mix_ = MixMode::Copy;
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x) plotBrush(x, y);
    brush_ = saved;
    mix_ = m;
  }
  touched(a);
}

// Inverts every colour bit in the clipped rectangle whatever the mix mode, keeping the alpha byte
// opaque.
void Surface::invertRect(const Rect& r) {
  if (!target_) return;
  const Rect a = r.intersected(effectiveClip());
  if (a.empty()) return;
  uchar* bits = writablePixels(*target_);
  const auto stride = static_cast<std::size_t>(target_->image->image.bytesPerLine());
  for (int y = a.top; y < a.bottom; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(bits + stride * static_cast<std::size_t>(y));
    for (int x = a.left; x < a.right; ++x) line[x] = ~line[x] | 0xFF000000u;
  }
  touched(a);
}

// Reads only inside the clip; outside it, or with no target, the result is 0xFFFFFFFF.
Colour Surface::pixel(int x, int y) const {
  if (!target_ || !effectiveClip().contains(x, y)) return 0xFFFFFFFFu;
  return fromArgb(
      reinterpret_cast<const std::uint32_t*>(target_->image->image.constScanLine(y))[x]);
}

// Writes one pixel without the mix mode and reports only that pixel.
void Surface::setPixel(int x, int y, Colour c) {
  if (!target_ || !effectiveClip().contains(x, y)) return;
  const auto stride = static_cast<std::size_t>(target_->image->image.bytesPerLine());
  reinterpret_cast<std::uint32_t*>(writablePixels(*target_) +
                                   stride * static_cast<std::size_t>(y))[x] = toArgb(c);
  touched({x, y, x + 1, y + 1});
}

// ---------------------------------------------------------------- text

Size Surface::textExtent(const std::string& utf8) const {
  // Without a selected font the default font is measured; the height is the font's line height,
  // not the text's ink.
  const Font& f = font_.isNull() ? defaultFont() : font_;
  QFontMetrics m(f.impl_->font);
  return {m.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()))),
          m.height()};
}

// y is the top of the text box: the baseline is put at the font's ascent. The escapement is in
// tenths of a degree counterclockwise, so 900 turns the text to run upward from (x, y).
void Surface::textOut(int x, int y, const std::string& utf8) {
  if (!target_ || utf8.empty()) return;
  const Font& f = font_.isNull() ? defaultFont() : font_;
  const QString text = QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
  QFontMetrics m(f.impl_->font);
  const int w = m.horizontalAdvance(text), h = m.height();
  const bool turned = f.request().escapement != 0;
  const Rect clip = effectiveClip();
  {
    // On borrowed pixels the painter draws in place (a painter on the image itself would detach
    // it); otherwise on the image, whose paint engine is kept from text to text.
    QImage& img = target_->image->image;
    QImage borrowed;
    if (drawsInPlace(*target_))
      borrowed = QImage(writablePixels(*target_), img.width(), img.height(), img.bytesPerLine(),
                        img.format());
    QPainter p(borrowed.isNull() ? &img : &borrowed);
    p.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
    p.setFont(f.impl_->font);
    p.translate(x, y);
    if (turned) p.rotate(-f.request().escapement / 10.0);
    // In opaque mode the whole w x h box behind the text is filled first.
    if (backgroundMode_ == BackgroundMode::Opaque)
      p.fillRect(QRect(0, 0, w, h), toQColor(backgroundColour_));
    p.setPen(toQColor(textColour_));
    p.drawText(0, m.ascent(), text);
  }
  // The reported box assumes a quarter turn when the text is turned. Example: w = 50, h = 12 at
  // (10, 100) gives {10, 50, 22, 100}.
  const Rect box = turned ? Rect{x, y - w, x + h, y} : Rect{x, y, x + w, y + h};
  touched(box.intersected(clip));
}

// ---------------------------------------------------------------- bitmap copies

static void blit(SurfaceTarget& dst, const Rect& dclip, const QImage& srcImg, int x, int y, int w,
                 int h, int sx, int sy, RasterOp op, Rect& out) {
  // Keep source and destination inside their images and the clip.
  if (sx < 0) {
    // A negative source start moves the destination right and narrows the copy. Example: sx = -3,
    // x = 10, w = 20 become x = 13, w = 17, sx = 0.
    x -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    h += sy;
    sy = 0;
  }
  // The copy is cut to what the source holds from (sx, sy) on.
  w = std::min(w, srcImg.width() - sx);
  h = std::min(h, srcImg.height() - sy);
  Rect d = Rect{x, y, x + w, y + h}.intersected(dclip);
  if (d.empty()) return;
  // The source start moves by however much the clip cut off the destination's left and top.
  sx += d.left - x;
  sy += d.top - y;
  // Row pointers from the images' first lines: asking Qt for every row costs more than the
  // copy itself for the many small copies (star bitmaps, symbols).
  const auto sstride = static_cast<std::size_t>(srcImg.bytesPerLine());
  const auto dstride = static_cast<std::size_t>(dst.image->image.bytesPerLine());
  const uchar* sbits = srcImg.constBits() + sstride * static_cast<std::size_t>(sy);
  uchar* dbits = writablePixels(dst) + dstride * static_cast<std::size_t>(d.top);
  const int n = d.width();
  for (int row = 0; row < d.height(); ++row) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(sbits + sstride * row) + sx;
    auto* t = reinterpret_cast<std::uint32_t*>(dbits + dstride * row) + d.left;
    switch (op) {
      case RasterOp::Copy:
        std::copy(s, s + n, t);
        break;
      case RasterOp::Or:
        // Or gets its own loop without forcing alpha, as raster would leave it for Or anyway.
        for (int i = 0; i < n; ++i) t[i] |= s[i];
        break;
      default:
        for (int i = 0; i < n; ++i) t[i] = raster(op, t[i], s[i]);
        break;
    }
  }
  // out is set only when something was copied; otherwise it keeps the caller's empty rectangle.
  out = d;
}

// Copies from another surface; when both share one buffer, the source is copied first so
// overlapping rows are not read after being overwritten.
void Surface::copyFrom(int x, int y, int w, int h, const Surface& src, int sx, int sy,
                       RasterOp op) {
  if (!target_ || src.isNull() || w <= 0 || h <= 0) return;
  const QImage& dimg = target_->image->image;
  const QImage& simg = src.target_->image->image;
  Rect out;
  if (simg.constBits() == dimg.constBits()) {  // the same pixels: read from a copy
    const QImage copy = simg.copy();
    blit(*target_, effectiveClip(), copy, x, y, w, h, sx, sy, op, out);
  } else {
    blit(*target_, effectiveClip(), simg, x, y, w, h, sx, sy, op, out);
  }
  touched(out);
}

void Surface::copyFrom(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, RasterOp op) {
  if (!target_ || src.isNull() || w <= 0 || h <= 0) return;
  QImage& dimg = target_->image->image;
  Rect out;
  const QImage& simg = src.image_->image;
  // Pixels are shared by two pictures at most, and never passed on by a window that borrowed
  // them: a window drawing in place then never draws on a third picture.
  const bool whole = op == RasterOp::Copy && x == 0 && y == 0 && sx == 0 && sy == 0 &&
                     simg.size() == dimg.size() && w >= dimg.width() && h >= dimg.height() &&
                     effectiveClip() == Rect{0, 0, dimg.width(), dimg.height()} &&
                     src.image_ != target_->image;
  // The destination already holds these very pixels: nothing is copied, but the whole picture is
  // still reported as changed.
  if (whole && simg.constBits() == dimg.constBits()) {
    touched({0, 0, dimg.width(), dimg.height()});  // the same pixels already
    return;
  }
  // The source may be shared only when no third picture holds its pixels and they are not pixels a
  // window borrowed.
  const bool shareable =
      simg.isDetached() && (!src.image_->borrowed || src.image_->borrowed != simg.constBits());
  if (whole && shareable) {
    // A copy of the whole picture shares its pixels until either side is drawn on again.
    releaseImage(std::exchange(dimg, simg));
    // A window remembers the shared bits so drawsInPlace lets it write through them; a bitmap
    // forgets them, so its next drawing detaches.
    target_->image->borrowed = target_->isBitmap ? nullptr : dimg.constBits();
    touched({0, 0, dimg.width(), dimg.height()});
    return;
  }
  if (simg.constBits() == dimg.constBits()) {  // the same pixels: read from a copy
    const QImage copy = src.image_->image.copy();
    blit(*target_, effectiveClip(), copy, x, y, w, h, sx, sy, op, out);
  } else {
    blit(*target_, effectiveClip(), src.image_->image, x, y, w, h, sx, sy, op, out);
  }
  touched(out);
}

// Or-copies one source block to many places. It falls back to copyFrom per point when the source
// is the target's own pixels or the block reaches outside the source.
void Surface::orCopyEach(const std::vector<Point>& at, int w, int h, const Bitmap& src, int sx,
                         int sy) {
  if (!target_ || src.isNull() || w <= 0 || h <= 0 || at.empty()) return;
  if (src.image_->image.constBits() == target_->image->image.constBits() || sx < 0 || sy < 0 ||
      sx + w > src.width() || sy + h > src.height()) {
    for (const Point& p : at) copyFrom(p.x, p.y, w, h, src, sx, sy, RasterOp::Or);
    return;
  }
  QImage& dimg = target_->image->image;
  const QImage& simg = src.image_->image;
  const Rect clip = effectiveClip();
  // The copies that lie wholly inside the clip go straight to the pixels, the next ones'
  // rows fetched ahead (the places are scattered over a picture far larger than the cache);
  // the others go through the clipped copy.
  const Rect inner{clip.left, clip.top, clip.right - w + 1, clip.bottom - h + 1};
  const auto sstride = static_cast<std::size_t>(simg.bytesPerLine());
  const auto dstride = static_cast<std::size_t>(dimg.bytesPerLine());
  const uchar* sbits =
      simg.constBits() + sstride * static_cast<std::size_t>(sy) + static_cast<std::size_t>(sx) * 4;
  uchar* dbits = writablePixels(*target_);
  auto rowOf = [&](const Point& p, int row) {
    return reinterpret_cast<std::uint32_t*>(dbits + dstride * static_cast<std::size_t>(p.y + row)) +
           p.x;
  };
  // Rows of the block eight places ahead are prefetched for writing.
  constexpr std::size_t ahead = 8;
  Rect changed;
  for (std::size_t k = 0; k < at.size(); ++k) {
    if (k + ahead < at.size() && inner.contains(at[k + ahead].x, at[k + ahead].y))
      for (int row = 0; row < h; ++row) __builtin_prefetch(rowOf(at[k + ahead], row), 1);
    const Point p = at[k];
    if (!inner.contains(p.x, p.y)) {
      Rect out;
      blit(*target_, clip, simg, p.x, p.y, w, h, sx, sy, RasterOp::Or, out);
      changed = changed.united(out);
      continue;
    }
    for (int row = 0; row < h; ++row) {
      const auto* s =
          reinterpret_cast<const std::uint32_t*>(sbits + sstride * static_cast<std::size_t>(row));
      std::uint32_t* t = rowOf(p, row);
      for (int i = 0; i < w; ++i) t[i] |= s[i];
    }
    // The changed area grows over every block written, in the clip or through blit.
    changed = changed.united({p.x, p.y, p.x + w, p.y + h});
  }
  touched(changed);
}

// Nearest-neighbour scaling: each destination pixel maps back by the ratio of sizes. Example: w =
// 4, sw = 2 map offsets 0..3 to source offsets 0, 0, 1, 1.
void Surface::stretchFrom(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw,
                          int sh, RasterOp op) {
  if (!target_ || src.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  // The source is copied first, so a bitmap stretched onto its own pixels reads unchanged values.
  const QImage simg = src.image_->image.copy();
  const Rect d = Rect{x, y, x + w, y + h}.intersected(effectiveClip());
  if (d.empty()) return;
  uchar* dbits = writablePixels(*target_);
  const auto dstride = static_cast<std::size_t>(target_->image->image.bytesPerLine());
  for (int ty = d.top; ty < d.bottom; ++ty) {
    const int py = sy + static_cast<int>((static_cast<long long>(ty - y) * sh) / h);
    // Rows and columns that map outside the source are skipped, leaving those destination pixels
    // as they were.
    if (py < 0 || py >= simg.height()) continue;
    const auto* s = reinterpret_cast<const std::uint32_t*>(simg.constScanLine(py));
    auto* t = reinterpret_cast<std::uint32_t*>(dbits + dstride * static_cast<std::size_t>(ty));
    for (int tx = d.left; tx < d.right; ++tx) {
      const int px = sx + static_cast<int>((static_cast<long long>(tx - x) * sw) / w);
      if (px < 0 || px >= simg.width()) continue;
      t[tx] = raster(op, t[tx], s[px]);
    }
  }
  touched(d);
}

}  // namespace desktop
