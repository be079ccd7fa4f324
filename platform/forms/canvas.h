// Drawing surface of picture boxes, the printer and pictures drawn in code: lines,
// boxes, circles and arcs, points and text at a current position, in the surface's
// scale. Coordinates are in the scale's units (twips, pixels or a scale of its own);
// DrawWidth is in pixels (device pixels on the printer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/types.h"

class QPainter;
class QPaintDevice;
class QImage;
class QRect;

namespace forms {

class Canvas {
 public:
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // --- drawing --------------------------------------------------------------------
  // Line (x1, y1)-(x2, y2): leaves the current point at (x2, y2). The end point is
  // drawn too (a line of one pixel width covers both ends).
  void line(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {});
  // Line -(x, y): from the current point.
  void lineTo(double x, double y, std::optional<Colour> colour = {});
  // Line (x1, y1)-(x2, y2), , B: an outlined box, filled with FillColor/FillStyle.
  void box(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {});
  // Line (x1, y1)-(x2, y2), , BF: a box filled with the line's colour.
  void filledBox(double x1, double y1, double x2, double y2, std::optional<Colour> colour = {});
  // Circle (x, y), radius, colour, start, end, aspect. Angles in radians counter-
  // clockwise from 3 o'clock; a negative angle also draws the radius to that end (a
  // pie). aspect < 1 flattens the circle, > 1 makes it tall; the radius is measured
  // along the x axis (along y when aspect > 1). Filled with FillColor/FillStyle.
  void circle(double x, double y, double radius, std::optional<Colour> colour = {},
              std::optional<double> start = {}, std::optional<double> end = {},
              double aspect = 1.0);
  // PSet (x, y), colour: one point, DrawWidth pixels across.
  void pset(double x, double y, std::optional<Colour> colour = {});
  // Point (x, y): the colour of a pixel, -1 outside the surface.
  std::int32_t point(double x, double y) const;
  // Print text;  - the text at the current point (its top left), which moves to the
  // end of the text.
  void print(std::string_view text);
  // Print text  - the text, then the current point moves to the next line's start
  // (x = ScaleLeft, y += the text's height).
  void printLine(std::string_view text = {});
  // Print number;  - a number with the place of its sign (a blank before a number that
  // is not negative) and one blank behind it; lineEnd as printLine. Single precision
  // numbers show at most 7 significant digits.
  void printNumber(double value, bool lineEnd = false);
  void printNumber(float value, bool lineEnd = false);
  // Width and height of a text in the current font, in the scale's units. A text of
  // several lines (CR LF or LF) gives the widest line and the sum of the lines.
  double textWidth(std::string_view text) const;
  double textHeight(std::string_view text) const;
  // Cls: clears to BackColor (and the background picture where there is one), and sets
  // the current point to (ScaleLeft, ScaleTop).
  virtual void cls();

  // --- state ----------------------------------------------------------------------
  double currentX() const { return currentX_; }
  double currentY() const { return currentY_; }
  void setCurrentX(double x) { currentX_ = x; }
  void setCurrentY(double y) { currentY_ = y; }

  Colour foreColor() const { return foreColor_; }
  virtual void setForeColor(Colour c) { foreColor_ = c; }
  Colour backColor() const { return backColor_; }
  virtual void setBackColor(Colour c) { backColor_ = c; }
  Colour fillColor() const { return fillColor_; }
  void setFillColor(Colour c) { fillColor_ = c; }
  FillStyle fillStyle() const { return fillStyle_; }
  void setFillStyle(FillStyle s) { fillStyle_ = s; }
  std::int16_t drawWidth() const { return drawWidth_; }
  // Throws Error(kErrInvalidProperty) for a width below 1.
  void setDrawWidth(std::int16_t w);
  DrawStyle drawStyle() const { return drawStyle_; }
  void setDrawStyle(DrawStyle s) { drawStyle_ = s; }

  const Font& font() const { return font_; }
  virtual void setFont(const Font& f) { font_ = f; }
  void setFontName(const std::string& name);
  void setFontSize(double points);
  void setFontBold(bool on);
  void setFontItalic(bool on);
  void setFontUnderline(bool on);

  // Scale: twips (default), pixels, or a scale of its own (User) with its origin at
  // (ScaleLeft, ScaleTop) and the inside measuring ScaleWidth x ScaleHeight units.
  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode m);
  double scaleLeft() const { return scaleLeft_; }
  double scaleTop() const { return scaleTop_; }
  double scaleWidth() const;
  double scaleHeight() const;
  void setScaleLeft(double v);
  void setScaleTop(double v);
  void setScaleWidth(double v);
  void setScaleHeight(double v);
  // Scale (x1, y1)-(x2, y2): a scale of its own with (x1, y1) at the top left and
  // (x2, y2) at the bottom right of the inside.
  void scale(double x1, double y1, double x2, double y2);
  // Scale of its own without arguments: back to twips.
  void resetScale();

  // Conversion between the scale's units and device pixels.
  double toPixelX(double x) const;
  double toPixelY(double y) const;
  double fromPixelX(double px) const;
  double fromPixelY(double py) const;
  double twipsPerPixelX() const { return twipsPerPixelX_; }
  double twipsPerPixelY() const { return twipsPerPixelY_; }

 protected:
  Canvas();
  // The painter that drawing goes to; begin/end bracket every drawing call. A failing
  // device (the printer) throws from begin.
  virtual QPainter* beginDrawing() = 0;
  virtual void endDrawing() {}
  // The inside of the surface in device pixels.
  virtual int insideWidthPixels() const = 0;
  virtual int insideHeightPixels() const = 0;
  // The background picture that Cls restores (none by default).
  virtual void paintBackground(QPainter& painter);
  // The device whose resolution text is measured in (nullptr: the screen).
  virtual QPaintDevice* metricsDevice() const { return nullptr; }
  // The image drawn on, where single points may be set directly (nullptr: none).
  virtual QImage* directImage() { return nullptr; }
  // What a drawing call changed, in device pixels (it may reach past the surface).
  virtual void drawn(const QRect& rect);
  // Device pixels per screen pixel: dash patterns of thin lines keep their screen length.
  virtual double dashScale() const { return 1.0; }
  void setTwipsPerPixel(double x, double y) {
    twipsPerPixelX_ = x;
    twipsPerPixelY_ = y;
  }

 private:
  double unitsPerPixelX() const;
  double unitsPerPixelY() const;
  QRect penReach(const QRect& shape) const;
  int px(double x) const;
  int py(double y) const;
  void applyPen(QPainter& painter, Colour colour) const;
  void applyFill(QPainter& painter) const;
  void drawText(std::string_view text, bool newLine);

  double currentX_ = 0, currentY_ = 0;
  Colour foreColor_ = kSysWindowText;
  Colour backColor_ = kSysWindowBackground;
  Colour fillColor_ = kBlack;
  FillStyle fillStyle_ = FillStyle::Transparent;
  std::int16_t drawWidth_ = 1;
  DrawStyle drawStyle_ = DrawStyle::Solid;
  Font font_{};
  ScaleMode scaleMode_ = ScaleMode::Twips;
  double scaleLeft_ = 0, scaleTop_ = 0;
  double userWidth_ = 0, userHeight_ = 0;  // scale of its own
  double twipsPerPixelX_ = kTwipsPerPixel, twipsPerPixelY_ = kTwipsPerPixel;
};

}  // namespace forms
