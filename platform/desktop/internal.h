// Qt-side pieces shared by the layer's own sources; never included outside platform/desktop.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>
#include <functional>
#include <memory>

#include "platform/desktop/surface.h"

namespace desktop {

struct Bitmap::Image {
  QImage image;  // always Format_RGB32
};

struct SurfaceTarget {
  std::shared_ptr<Bitmap::Image> image;
  std::function<void(const Rect&)> changed;  // told about every drawn area (window surfaces)
  bool isBitmap = true;
};

struct Font::Impl {
  FontRequest request;
  QFont font;
  int lineHeight = 0;
  int ascent = 0;
};

inline std::uint32_t toArgb(Colour c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(redOf(c)) << 16) |
         (static_cast<std::uint32_t>(greenOf(c)) << 8) | static_cast<std::uint32_t>(blueOf(c));
}
inline Colour fromArgb(std::uint32_t p) {
  return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}
inline QColor toQColor(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Converts any loaded picture to the layer's pixel format.
QImage normalisedImage(const QImage& img);
// The default font of a fresh surface.
const Font& defaultFont();
// Qt font for a description, faces mapped to installed fonts.
QFont qtFontFor(const FontRequest& request);
QCursor qtCursorOf(const class Cursor& c);

}  // namespace desktop
