// A picture: what an image control, a picture box, a form background or a mouse icon
// shows. Pictures are shared values: copying one (Image2(s).picture() into Image1(i))
// is cheap and both show the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/types.h"

namespace forms {

class Canvas;

namespace detail {
struct PictureData;
}

class Picture {
 public:
  // No picture ("none").
  Picture();

  // A picture from a file or a Qt resource path (":/ribosyn/knob.xpm"): XPM, SVG, PNG,
  // BMP. An SVG is rendered at its own size. Throws Error(kErrFileNotFound) when the
  // file is missing and Error(kErrInvalidPicture) when it cannot be read as a picture.
  static Picture fromFile(const std::string& path);
  // An XPM picture compiled into the program ("None" pixels are transparent).
  static Picture fromXpm(const char* const* xpm);
  // An SVG text rendered at the given size in pixels.
  static Picture fromSvg(const std::string& svg, int widthPixels, int heightPixels);
  // Art drawn in code: a widthPixels x heightPixels picture, filled with background
  // (transparent when transparentBackground), drawn by draw() with pixel coordinates.
  static Picture draw(int widthPixels, int heightPixels, Colour background,
                      const std::function<void(Canvas&)>& draw, bool transparentBackground = false);

  // A mouse icon's hot spot (pixels from its top left); a picture made from an XPM
  // with a hot spot in its header takes that one.
  Picture withHotSpot(int x, int y) const;
  int hotSpotX() const;
  int hotSpotY() const;

  bool isNone() const;
  int widthPixels() const;
  int heightPixels() const;
  // Colour of one pixel (kBlack outside); transparent pixels read as kSysWindowBackground.
  Colour pixel(int x, int y) const;
  bool isTransparentAt(int x, int y) const;

  const detail::PictureData* data() const { return data_.get(); }
  explicit Picture(std::shared_ptr<const detail::PictureData> data);

 private:
  std::shared_ptr<const detail::PictureData> data_;
};

}  // namespace forms
