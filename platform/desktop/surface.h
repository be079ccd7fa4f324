// The drawing surface: pens, brushes, fonts, mix modes, clip rectangles and bitmap copies
// on a 32-bit image. The pixel rules are fixed: a line leaves out its end pixel, a
// rectangle or ellipse box leaves out its right and bottom edges, and every pixel of a
// figure is touched exactly once, so that drawing twice by exclusive-or or inversion
// restores the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/types.h"

namespace desktop {

// An image of 32-bit pixels (off-screen bitmaps, pictures, pattern tiles).
class Bitmap {
 public:
  Bitmap() = default;
  // A black bitmap; null when the size is not positive or memory runs out.
  static Bitmap create(int width, int height);
  // Loads a picture from the program's embedded resources by name, trying
  // ":/<name>.xpm", ":/<name>.png", ":/<name>.svg" and ":/<name>.bmp" (also under
  // ":/bitmaps/"); null when none exists or it cannot be read.
  static Bitmap load(const std::string& name);
  // Builds a bitmap from XPM text (lines as in an XPM file's string array).
  static Bitmap fromXpm(const char* const* xpm);
  // Reads a picture file from disk (BMP, PNG, ...); null when it cannot be read.
  static Bitmap readFile(const std::string& path);
  // The same, refusing a picture wider or higher than the limits before its pixels are read.
  static Bitmap readFile(const std::string& path, int maxWidth, int maxHeight);

  bool isNull() const { return !image_; }
  int width() const;
  int height() const;
  Size size() const { return {width(), height()}; }
  Colour pixel(int x, int y) const;  // 0 outside
  void setPixel(int x, int y, Colour c);
  // Same picture data shared (bitmaps are handles).
  bool sameAs(const Bitmap& o) const { return image_ == o.image_; }

  struct Image;  // held inside the layer
  std::shared_ptr<Image> image_;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 0;  // 0 and 1: one pixel
  Colour colour = 0;
  static Pen null() { return {PenStyle::Null, 0, 0}; }
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle : std::uint8_t { Solid, Null, Pattern };

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Colour colour = 0;
  Bitmap pattern;  // tiled from the surface origin (Pattern)
  static Brush solid(Colour c) { return {BrushStyle::Solid, c, {}}; }
  static Brush null() { return {BrushStyle::Null, 0, {}}; }
  static Brush fromPattern(const Bitmap& b) { return {BrushStyle::Pattern, 0, b}; }
};

// The stock objects every program may use.
enum class Stock : std::uint8_t {
  WhiteBrush,
  LightGreyBrush,
  GreyBrush,
  DarkGreyBrush,
  BlackBrush,
  NullBrush,
  WhitePen,
  BlackPen,
  NullPen
};
Brush stockBrush(Stock s);
Pen stockPen(Stock s);

// A font description: height in pixels (negative: character height, positive: cell height,
// 0: a default size), weight 400 normal / 700 bold, escapement in tenths of a degree
// (0 or 900: turned to run upwards).
struct FontRequest {
  std::string face = "Arial";
  int height = -8;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  int escapement = 0;
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

class Font {
 public:
  Font() = default;
  static Font create(const FontRequest& request);
  bool isNull() const { return !impl_; }
  const FontRequest& request() const;
  // Ascent plus descent, the height of a text line.
  int lineHeight() const;
  int ascent() const;

  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

// How a pen or brush pixel combines with the pixel under it.
enum class MixMode : std::uint8_t { Copy, Xor, And, Or, Invert, NotCopy };
enum class BackgroundMode : std::uint8_t { Transparent, Opaque };
// How a bitmap copy combines source and destination.
enum class RasterOp : std::uint8_t { Copy, Or, And, Xor, InvertDestination, NotCopy };

struct SurfaceTarget;

class Surface {
 public:
  Surface() = default;
  explicit Surface(std::shared_ptr<SurfaceTarget> target);
  // A surface drawing into an off-screen bitmap.
  static Surface onBitmap(const Bitmap& b);

  bool isNull() const { return !target_; }
  int width() const;
  int height() const;

  // Selections return what was selected before.
  Pen selectPen(const Pen& p);
  Brush selectBrush(const Brush& b);
  Font selectFont(const Font& f);
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  const Font& font() const { return font_; }
  MixMode setMixMode(MixMode m);
  MixMode mixMode() const { return mix_; }
  Colour setTextColour(Colour c);
  Colour setBackgroundColour(Colour c);
  BackgroundMode setBackgroundMode(BackgroundMode m);
  Colour textColour() const { return textColour_; }
  Colour backgroundColour() const { return backgroundColour_; }

  // Clip rectangle (right and bottom edges outside); every drawing call keeps inside it.
  void setClipRect(const Rect& r);
  void clearClip();
  bool hasClip() const { return clipOn_; }
  Rect clipRect() const;

  // Lines: the end pixel is left out, and a pen's style continues from one segment to the next.
  void moveTo(int x, int y);
  void lineTo(int x, int y);
  Point currentPosition() const { return pos_; }
  void line(int x1, int y1, int x2, int y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
  }
  void polyline(const std::vector<Point>& pts);
  // Boxes: pixels left..right-1 and top..bottom-1, outlined with the pen and filled with
  // the brush (with no pen, the fill covers left..right-2 and top..bottom-2).
  void rectangle(int left, int top, int right, int bottom);
  void ellipse(int left, int top, int right, int bottom);
  // Arc of the ellipse in the box from the direction of (xs, ys) to that of (xe, ye),
  // counterclockwise as the eye sees it.
  void arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
  // Filled polygon (even-odd), outlined with the pen.
  void polygon(const std::vector<Point>& pts);
  // Fills with a brush, mix mode not applied; a null brush fills nothing.
  void fillRect(const Rect& r, const Brush& b);
  void invertRect(const Rect& r);

  Colour pixel(int x, int y) const;  // 0xFFFFFFFF outside the surface or clip
  void setPixel(int x, int y, Colour c);

  // Text in the selected font, its top-left at (x, y) (for a turned font the start of the
  // text, running upwards), in the text colour; with the opaque background mode the text's
  // cell is filled with the background colour first.
  void textOut(int x, int y, const std::string& utf8);
  Size textExtent(const std::string& utf8) const;

  // Copies w x h pixels from (sx, sy) of a source to (x, y).
  void copyFrom(int x, int y, int w, int h, const Surface& src, int sx, int sy,
                RasterOp op = RasterOp::Copy);
  void copyFrom(int x, int y, int w, int h, const Bitmap& src, int sx, int sy,
                RasterOp op = RasterOp::Copy);
  // ORs the same w x h part (sx, sy) of a bitmap onto the surface with its top-left at each
  // point, in their order: the pixels of copyFrom(p.x, p.y, w, h, src, sx, sy, RasterOp::Or)
  // for every point, in one call (one small star bitmap at thousands of places).
  void orCopyEach(const std::vector<Point>& at, int w, int h, const Bitmap& src, int sx, int sy);
  // Stretched copy (nearest pixel) of the source rectangle onto the destination one.
  void stretchFrom(int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                   RasterOp op = RasterOp::Copy);

  // The bitmap a bitmap surface draws into (null for a window's surface).
  Bitmap bitmap() const;
  const std::shared_ptr<SurfaceTarget>& target() const { return target_; }

 private:
  void begin();  // starts a drawing call: fresh changed area, the clip in force
  void plot(int x, int y, std::uint32_t argb);
  void plotPen(int x, int y);
  void plotBrush(int x, int y);
  void brushRun(int x0, int x1, int y);  // the brush on pixels x0..x1-1 of row y
  void stampPen(int x, int y);
  void drawSegment(int x1, int y1, int x2, int y2);
  void drawSpanOutline(int left, int top, int right, int bottom,
                       const std::vector<std::pair<int, int>>& spans, bool fill,
                       const double* arcFrom, const double* arcTo);
  Rect effectiveClip() const;
  void touched(const Rect& r);

  std::shared_ptr<SurfaceTarget> target_;
  Pen pen_;
  Brush brush_ = Brush::solid(0xFFFFFF);
  Font font_;
  MixMode mix_ = MixMode::Copy;
  Colour textColour_ = 0;
  Colour backgroundColour_ = 0xFFFFFF;
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  Rect clip_;
  bool clipOn_ = false;
  Point pos_;
  int styleStep_ = 0;   // position in the pen's dash pattern
  int dashPeriod_ = 0;  // styleStep_ modulo dashPeriod_ is dashPhase_ while styleStep_ is dashStep_
  int dashStep_ = -1;
  int dashPhase_ = 0;
  Rect dirty_;
  Rect opClip_;
  std::uint8_t* opBits_ = nullptr;  // pixels of the current drawing call, taken at its first pixel
  std::size_t opStride_ = 0;
};

}  // namespace desktop
