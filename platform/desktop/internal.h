// Qt-side pieces shared by the layer's own sources; never included outside platform/desktop.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/desktop/surface.h"

namespace desktop {

struct Bitmap::Image {
  QImage image;  // always Format_RGB32
  // A window's picture: the pixels it took from a bitmap by a whole copy (see writablePixels).
  const uchar* borrowed = nullptr;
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

// Areas waiting for a repaint: overlapping ones are joined, and past a dozen one box holds all,
// so that marks far apart never make one large box and many small ones stay cheap.
class AreaList {
 public:
  void add(Rect r) {
    if (r.empty()) return;
    for (auto it = areas_.begin(); it != areas_.end();) {
      if (it->intersected(r).empty()) {
        ++it;
        continue;
      }
      r = r.united(*it);
      areas_.erase(it);
      it = areas_.begin();
    }
    areas_.push_back(r);
    if (areas_.size() > kMostAreas) {
      Rect all;
      for (const Rect& a : areas_) all = all.united(a);
      areas_.assign(1, all);
    }
  }
  bool empty() const { return areas_.empty(); }
  const std::vector<Rect>& areas() const { return areas_; }
  Rect bounds() const {
    Rect all;
    for (const Rect& a : areas_) all = all.united(a);
    return all;
  }
  std::vector<Rect> take() { return std::exchange(areas_, {}); }
  void clear() { areas_.clear(); }

 private:
  static constexpr std::size_t kMostAreas = 12;
  std::vector<Rect> areas_;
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

// The pixels a drawing call on the target may write. A window that took the pixels of a bitmap by
// a whole copy (the off-screen picture of a chart) draws on them in place while the bitmap still
// shares them, so that the bitmap sees those marks too: a mark on the window never copies the
// whole picture, and the bitmap, drawn anew before it is copied again, loses nothing by it.
uchar* writablePixels(SurfaceTarget& t);
// Converts any loaded picture to the layer's pixel format.
QImage normalisedImage(const QImage& img);
// The default font of a fresh surface.
const Font& defaultFont();
// Qt font for a description, faces mapped to installed fonts.
QFont qtFontFor(const FontRequest& request);
QCursor qtCursorOf(const class Cursor& c);

}  // namespace desktop
