// The run time's own helpers (Qt stays behind this header): colours, fonts, pictures,
// pixel conversion and the widgets that stand for controls.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/picture.h"
#include "platform/forms/types.h"

namespace forms {
class Control;
class Timer;
}  // namespace forms

namespace forms::detail {

struct PictureData {
  QImage image;  // ARGB32_Premultiplied
  int hotX = 0, hotY = 0;
};

QColor toQColor(Colour c);
Colour fromQColor(const QColor& c);

// Screen fonts use pixel sizes (96 dots per inch) and no anti-aliasing; printer fonts
// point sizes. This is the font that lays text out (line breaks, sizes, TextWidth).
QFont toQFont(const Font& f, bool forPrinter = false);
// The font that draws a control's text on the screen: the same, but on a scaled screen
// the 8-point bitmap font gives way to its scalable match (bitmap glyphs do not grow
// with the screen, only their advances, which spaces the letters apart).
QFont screenFont(const Font& f);
// Device pixels per pixel of the screen (Qt's scaling of the desktop, 1 when off).
double screenScale();
// Tests: stands in for the screen's scale (0: the screen's own again).
void setScreenScale(double scale);
// Draws one line of a control's caption with its top left at (x, top), in the screen
// font on the layout font's baseline, narrowed where the screen font runs wider than
// the layout font, so that the text keeps the place it was laid out in.
void drawCaptionLine(QPainter& p, const Font& f, int x, int top, const QString& line);
// The family that a font name maps to (the one mapping table).
QString familyFor(const std::string& name);
void loadApplicationFonts();

QString toQString(std::string_view s);
std::string fromQString(const QString& s);
// A caption's lines: CR LF, CR or LF break lines.
QString captionText(const std::string& s);
// The lines of a caption wrapped at a width in pixels: lines break at line breaks and at
// blanks only (the blanks at a break go); a word wider than the width keeps its line
// whole, to be cut at the right edge. width <= 0: line breaks only.
QStringList wrapCaption(const QString& text, const QFontMetrics& fm, int width);

// Whole pixels of a place or size in twips, held within 2^24 pixels either way (a place far
// off the form stays far off on its side; no conversion overflows). No number gives 0.
inline int twipsToPixels(double twips) {
  constexpr double kFar = 1 << 24;
  const double pixels = std::floor(twips / kTwipsPerPixel + 0.5);
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::clamp(pixels, -kFar, kFar));
}
inline int roundPixel(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

Qt::PenStyle penStyle(DrawStyle s);
QCursor cursorFor(MousePointer p, const Picture& icon);

Picture makePicture(QImage image, int hotX = 0, int hotY = 0);
const QImage& imageOf(const Picture& p);

// A widget that a control paints itself on; mouse input goes to the form, which routes
// it (capture, clicks, drags).
class PaintWidget : public QWidget {
 public:
  PaintWidget(QWidget* parent, std::function<void(QWidget*)> paint);
  void setPainter(std::function<void(QWidget*)> paint) { paint_ = std::move(paint); }
  // The part being painted, during a paint.
  const QRect& paintRect() const { return paintRect_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<void(QWidget*)> paint_;
  QRect paintRect_;
};

// Marks a widget as standing for a control (for hit tests).
void tagWidget(QWidget* w, Control* c);
Control* controlOf(const QWidget* w);

// Timers run in virtual time (tests: the driver raises their ticks) instead of on the
// event loop.
bool virtualTime();
void setVirtualTime(bool on);
std::vector<Timer*> allTimers();
// The earliest time (elapsed clock, s) at which a running waitFor wants to wake, or a
// negative value when none waits; virtual time stops there as at a timer's tick.
double wakeAt();

}  // namespace forms::detail
