/*
 * Builds shared read-only picture data from files, XPM arrays, SVG text or drawing code; each path
 * makes a QImage that detail::makePicture wraps. A Picture without data is "none", and every
 * accessor answers 0, black or transparent for it. Loaders throw an Error instead of returning an
 * empty picture.
 */
#include "platform/forms/picture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/forms/canvas.h"
#include "platform/forms/detail.h"
#include "platform/forms/image_canvas.h"

namespace forms {

Picture::Picture() = default;
Picture::Picture(std::shared_ptr<const detail::PictureData> data) : data_(std::move(data)) {}

Picture Picture::fromFile(const std::string& path) {
  QString p = detail::toQString(path);
  if (!QFile::exists(p)) throw Error(kErrFileNotFound, "Fichier introuvable : " + path);
  QImage img;
  // The extension alone, compared case-insensitively, chooses SVG rendering at the SVG's default
  // size onto a transparent image; every other file goes through QImageReader.
  if (p.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer r(p);
    if (!r.isValid()) throw Error(kErrInvalidPicture, "Image incorrecte : " + path);
    QSize s = r.defaultSize();
    img = QImage(s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    r.render(&painter);
  } else {
    QImageReader reader(p);
    img = reader.read();
    if (img.isNull()) throw Error(kErrInvalidPicture, "Image incorrecte : " + path);
  }
  return detail::makePicture(img);
}

Picture Picture::fromXpm(const char* const* xpm) {
  QImage img(xpm);
  if (img.isNull()) throw Error(kErrInvalidPicture, "Image incorrecte");
  // An XPM header "w h colours chars hotx hoty" gives a hot spot.
  int w = 0, h = 0, n = 0, c = 0, hx = 0, hy = 0;
  // Fewer than six numbers resets both coordinates, since with five the fifth would already sit in
  // hx.
  if (std::sscanf(xpm[0], "%d %d %d %d %d %d", &w, &h, &n, &c, &hx, &hy) < 6) hx = hy = 0;
  return detail::makePicture(img, hx, hy);
}

Picture Picture::fromSvg(const std::string& svg, int widthPixels, int heightPixels) {
  QSvgRenderer r(QByteArray::fromStdString(svg));
  // A size of zero or less throws the same kErrInvalidPicture as unreadable SVG text.
  if (!r.isValid() || widthPixels <= 0 || heightPixels <= 0)
    throw Error(kErrInvalidPicture, "Image incorrecte");
  QImage img(widthPixels, heightPixels, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter painter(&img);
  r.render(&painter);
  // The painter is ended before the image is wrapped, so the rendering is complete in it.
  painter.end();
  return detail::makePicture(img);
}

Picture Picture::draw(int widthPixels, int heightPixels, Colour background,
                      const std::function<void(Canvas&)>& draw, bool transparentBackground) {
  if (widthPixels <= 0 || heightPixels <= 0) throw Error(kErrInvalidCall, "Taille incorrecte");
  detail::ImageCanvas canvas(widthPixels, heightPixels, background, transparentBackground);
  // An empty function leaves the picture filled with its background only.
  if (draw) draw(canvas);
  return detail::makePicture(canvas.image());
}

Picture Picture::withHotSpot(int x, int y) const {
  // A none picture stays none; otherwise a new picture is made from the same image with the given
  // hot spot.
  if (!data_) return *this;
  return detail::makePicture(data_->image, x, y);
}

int Picture::hotSpotX() const {
  return data_ ? data_->hotX : 0;
}
int Picture::hotSpotY() const {
  return data_ ? data_->hotY : 0;
}
bool Picture::isNone() const {
  return !data_ || data_->image.isNull();
}
int Picture::widthPixels() const {
  return data_ ? data_->image.width() : 0;
}
int Picture::heightPixels() const {
  return data_ ? data_->image.height() : 0;
}

Colour Picture::pixel(int x, int y) const {
  if (isNone() || x < 0 || y < 0 || x >= widthPixels() || y >= heightPixels()) return kBlack;
  QColor c = data_->image.pixelColor(x, y);
  if (c.alpha() == 0) return kSysWindowBackground;
  return detail::fromQColor(c);
}

bool Picture::isTransparentAt(int x, int y) const {
  // Points outside the image, and every point of a none picture, count as transparent.
  if (isNone() || x < 0 || y < 0 || x >= widthPixels() || y >= heightPixels()) return true;
  return data_->image.pixelColor(x, y).alpha() == 0;
}

}  // namespace forms
