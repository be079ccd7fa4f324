/*
 * Label paints its caption through a paint callback on its own widget. Setters that only change
 * looks just repaint. Those that can change the size (caption, autoSize, wordWrap, border, font,
 * width, height) run fit() first, and fit() only acts when autoSize is on. paint() fills the back
 * when opaque, draws a two-pixel sunken border, then draws the caption lines clipped to the area
 * inside the border.
 */
#include "platform/forms/label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/forms/detail.h"
#include "platform/forms/form.h"

namespace forms {

namespace {
// A sunken border, two pixels deep.
void sunkenBorder(QPainter& p, const QRect& r) {
  // Outer ring grey at top and left, white at bottom and right; inner ring black at top and left,
  // light grey at bottom and right.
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
}  // namespace

Label::Label(Container& parent, std::string name, const Props& props)
    : Label(parent, std::move(name), -1, props) {}

Label::Label(Container& parent, std::string name, std::int16_t index, const Props& props)
    : Control(parent, std::move(name), index, nullptr, props.left, props.top, props.width,
              props.height),
      caption_(props.caption),
      alignment_(props.alignment),
      autoSize_(props.autoSize),
      wordWrap_(props.wordWrap),
      backStyle_(props.backStyle),
      backColor_(props.backColor),
      foreColor_(props.foreColor),
      borderStyle_(props.borderStyle),
      font_(props.font) {
  setWidget(new detail::PaintWidget(parent.inside(), [this](QWidget* on) { paint(on); }));
  Control::setEnabled(props.enabled);
  setVisible(props.visible);
  setMousePointer(props.mousePointer);
  setMouseIcon(props.mouseIcon);
  setDragMode(props.dragMode);
  fit();
}

Label::~Label() = default;

void Label::setCaption(const std::string& text) {
  // An unchanged caption skips both the refit and the repaint.
  if (text == caption_) return;
  caption_ = text;
  fit();
  widget()->update();
}

void Label::setAlignment(Alignment a) {
  alignment_ = a;
  widget()->update();
}
void Label::setAutoSize(bool on) {
  autoSize_ = on;
  fit();
  widget()->update();
}
void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  fit();
  widget()->update();
}
void Label::setBackStyle(BackStyle s) {
  backStyle_ = s;
  widget()->update();
}
void Label::setBackColor(Colour c) {
  backColor_ = c;
  widget()->update();
}
void Label::setForeColor(Colour c) {
  // Skips the repaint when the colour is unchanged, as when a mouse-move handler sets the same
  // colour on every move.
  if (c == foreColor_) return;
  foreColor_ = c;
  widget()->update();
}
void Label::setBorderStyle(BorderStyle s) {
  borderStyle_ = s;
  fit();
  widget()->update();
}
void Label::setFont(const Font& f) {
  font_ = f;
  fit();
  widget()->update();
}
void Label::setFontBold(bool on) {
  // Each font setter copies the font, changes one field and goes through setFont, so the label
  // refits.
  Font f = font_;
  f.bold = on;
  setFont(f);
}
void Label::setFontSize(double points) {
  Font f = font_;
  f.size = points;
  setFont(f);
}
void Label::setFontUnderline(bool on) {
  Font f = font_;
  f.underline = on;
  setFont(f);
}

// After a new width, fit() runs: with autoSize and no wordWrap it sets its own width again; with
// wordWrap it rewraps at the new width and sets the height.
void Label::setWidth(double v) {
  Control::setWidth(v);
  fit();
}
void Label::setHeight(double v) {
  Control::setHeight(v);
  fit();
}
void Label::setEnabled(bool v) {
  Control::setEnabled(v);
  widget()->update();
}

void Label::fit() {
  if (!autoSize_) return;
  QFontMetrics fm(detail::toQFont(font_));
  QString text = detail::captionText(caption_);
  int border = borderStyle_ == BorderStyle::FixedSingle ? 2 : 0;
  int w, h;
  if (wordWrap_) {
    w = detail::twipsToPixels(widthTwips());
    // max(1, …) keeps the wrap width positive when the border takes the whole width.
    const auto lines = detail::wrapCaption(text, fm, std::max(1, w - 2 * border)).size();
    // Three wrapped lines of a 13-pixel font with a border give 3 × 13 + 4 = 43 pixels of height.
    h = static_cast<int>(lines) * fm.height() + 2 * border;
  } else {
    int lines = 0;
    int widest = 0;
    // An empty caption still splits into one empty line, so an empty autoSized label is one line
    // tall and 2 × border wide.
    for (const QString& l : text.split(QChar('\n'))) {
      widest = std::max(widest, fm.horizontalAdvance(l));
      ++lines;
    }
    w = widest + 2 * border;
    h = lines * fm.height() + 2 * border;
  }
  setPlaceTwips(leftTwips(), topTwips(), w * kTwipsPerPixel, h * kTwipsPerPixel);
}

void Label::paint(QWidget* on) {
  QPainter p(on);
  QRect r = on->rect();
  if (backStyle_ == BackStyle::Opaque) p.fillRect(r, detail::toQColor(backColor_));
  int border = 0;
  if (borderStyle_ == BorderStyle::FixedSingle) {
    sunkenBorder(p, r);
    border = 2;
  }
  QRect textRect = r.adjusted(border, border, -border, -border);
  const QFont f = detail::toQFont(font_);
  p.setPen(enabled() ? detail::toQColor(foreColor_) : QColor(128, 128, 128));
  // A label wraps its caption at its width unless it sizes itself to one line.
  const QFontMetrics fm(f);
  // Every case wraps at the inner width except autoSize without wordWrap.
  const bool wrap = !(autoSize_ && !wordWrap_);
  const QStringList lines =
      detail::wrapCaption(detail::captionText(caption_), fm, wrap ? textRect.width() : 0);
  // The clip keeps text off the border and cuts any line that runs past the inner rectangle.
  p.setClipRect(textRect);
  int y = textRect.top();
  for (const QString& line : lines) {
    const int width = fm.horizontalAdvance(line);
    int x = textRect.left();
    // A line wider than the label starts at its left edge and is cut at the right one.
    if (width < textRect.width()) {
      // QRect::right() is left + width − 1, so the +1 puts the line flush right: with an inner
      // left of 0 and a width of 100, a 40-pixel line starts at 60 when right-aligned and at 30
      // when centred.
      if (alignment_ == Alignment::Right)
        x = textRect.right() + 1 - width;
      else if (alignment_ == Alignment::Center)
        x = textRect.left() + (textRect.width() - width) / 2;
    }
    detail::drawCaptionLine(p, font_, x, y, line);
    y += fm.height();
    // Stops once the next line would start below the inner area; a line that starts inside but
    // runs past the bottom is still drawn and clipped.
    if (y > textRect.bottom()) break;
  }
}

}  // namespace forms
