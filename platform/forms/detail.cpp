/*
 * Bridges the run time's colour, font, picture, cursor and pen values to their Qt counterparts,
 * and holds small painting and widget helpers. Font requests pass through familyFor, which
 * registers the font files once and maps requested names to installed families. toQFont builds the
 * layout font from that, and screenFont swaps the bitmap family under a scaled screen;
 * drawCaptionLine reconciles the two by squeezing text to the layout width. captionText normalises
 * line ends before wrapCaption breaks lines at blanks. Widgets carry a pointer back to their
 * Control in a dynamic property.
 */
#include "platform/forms/detail.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QVariant>
#include <mutex>

#include "platform/forms/control.h"

namespace forms::detail {

// A value with its top bit set is no RGB value: its low byte picks a fixed colour from the table,
// and any low byte not listed gives the button-face grey.
QColor toQColor(Colour c) {
  if (c & 0x80000000u) {
    switch (c & 0xFF) {
      case 0x05:
        c = 0xFFFFFF;
        break;  // window background
      case 0x08:
        c = 0x000000;
        break;  // window text
      case 0x0F:
        c = 0xC0C0C0;
        break;  // button face
      case 0x12:
        c = 0x000000;
        break;  // button text
      case 0x0D:
        c = 0x800000;
        break;  // highlight (navy)
      case 0x0E:
        c = 0xFFFFFF;
        break;  // highlight text
      case 0x10:
        c = 0x808080;
        break;  // button shadow
      case 0x11:
        c = 0x808080;
        break;  // grey text
      case 0x14:
        c = 0xFFFFFF;
        break;  // button highlight
      default:
        c = 0xC0C0C0;
        break;
    }
  }
  // Red sits in the low byte, green in the next and blue in the third, so 0x0000FF becomes pure
  // red; the top byte is ignored.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Alpha is not carried over.
Colour fromQColor(const QColor& c) {
  return rgb(c.red(), c.green(), c.blue());
}

namespace {
// The family names the font files register under, with defaults used until loadApplicationFonts
// replaces them.
struct FontFamilies {
  QString msSansSerif = QStringLiteral("MS Sans Serif");
  QString symbol = QStringLiteral("Symbol");
};

// A function-local static, built on first use rather than at program start.
FontFamilies& families() {
  static FontFamilies f;
  return f;
}

// Returns the first family the file registers, or the fallback when the file is missing, Qt
// refuses it, or it names no family.
QString addFont(const char* path, const QString& fallback) {
  if (!QFile::exists(QString::fromUtf8(path))) return fallback;
  int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
  if (id < 0) return fallback;
  QStringList names = QFontDatabase::applicationFontFamilies(id);
  return names.isEmpty() ? fallback : names.first();
}
}  // namespace

// call_once runs the registration a single time even when several threads ask for fonts at once;
// later calls return immediately.
void loadApplicationFonts() {
  static std::once_flag once;
  std::call_once(once, [] {
    families().msSansSerif =
        addFont("/usr/share/wine/fonts/ms_sans_serif.ttf", QStringLiteral("Liberation Sans"));
    families().symbol = addFont("/usr/share/wine/fonts/symbol.ttf", QStringLiteral("Symbol"));
  });
}

// Names are compared trimmed and lower-cased, so ' Arial ' and 'ARIAL' map alike. Any unknown name
// falls to the sans-serif default.
QString familyFor(const std::string& name) {
  loadApplicationFonts();
  QString n = QString::fromStdString(name).trimmed().toLower();
  if (n == "arial") return QStringLiteral("Liberation Sans");
  if (n == "times new roman") return QStringLiteral("Liberation Serif");
  if (n == "courier new") return QStringLiteral("Liberation Mono");
  if (n == "symbol") return families().symbol;
  return families().msSansSerif;  // "MS Sans Serif" and every name not installed
}

// Pixels are points × 96 / 72 rounded half up, so the default 8.25 points gives exactly 11 pixels,
// the bitmap family's one size, and 10 points gives 13. Printer fonts keep the point size, and
// screen fonts take whole pixels without antialiasing. With kerning off, a line's width is the sum
// of its characters' advances.
QFont toQFont(const Font& f, bool forPrinter) {
  double size = f.size > 0 ? f.size : 8.25;
  int px = static_cast<int>(std::floor(size * 96.0 / 72.0 + 0.5));
  // A tiny size still gets one pixel.
  if (px < 1) px = 1;
  QString family = familyFor(f.name);
  // The installed "MS Sans Serif" is a bitmap font of the 8-point size alone, without
  // bold or italic: other sizes and styles take its metric-compatible outline neighbour.
  if (family == families().msSansSerif && (forPrinter || px != 11 || f.bold || f.italic))
    family = QStringLiteral("Liberation Sans");
  QFont q(family);
  if (forPrinter) {
    q.setPointSizeF(size);
  } else {
    q.setPixelSize(px);
    q.setStyleStrategy(QFont::NoAntialias);
  }
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikethrough);
  q.setKerning(false);
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

namespace {
// Zero or below means no override, and screenScale then asks the running application.
double gScreenScale = 0;
}

double screenScale() {
  if (gScreenScale > 0) return gScreenScale;
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Without a GUI application the scale is 1.0.
  return app ? app->devicePixelRatio() : 1.0;
}

void setScreenScale(double scale) {
  gScreenScale = scale;
}

// Under any screen scale other than 1 the bitmap family is replaced by the outline one. toQFont
// still gives the layout font, so positions stay those of the unscaled layout.
QFont screenFont(const Font& f) {
  QFont q = toQFont(f);
  if (q.family() == families().msSansSerif && screenScale() != 1.0)
    q.setFamily(QStringLiteral("Liberation Sans"));
  return q;
}

// The baseline comes from the layout font's ascent, so lines stand where the layout measured them.
// A wider screen rendering is squeezed by want / have, for example 100 / 110 ≈ 0.91, while
// narrower text keeps its own width. save and restore keep the font and transform from leaking to
// the caller.
void drawCaptionLine(QPainter& p, const Font& f, int x, int top, const QString& line) {
  const QFont layout = toQFont(f);
  const QFontMetrics lm(layout);
  const QFont screen = screenFont(f);
  p.save();
  p.setFont(screen);
  p.translate(x, top + lm.ascent());
  if (screen.family() != layout.family()) {
    const double want = lm.horizontalAdvance(line);
    const double have = QFontMetricsF(screen).horizontalAdvance(line);
    if (have > want && have > 0) p.scale(want / have, 1.0);
  }
  p.drawText(QPointF(0, 0), line);
  p.restore();
}

QString toQString(std::string_view s) {
  // Passing the size means the view needs no terminating null.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string fromQString(const QString& s) {
  return s.toStdString();
}

// CRLF must become one line feed before lone CRs are converted, or 'a\r\nb' would split into three
// lines with an empty middle one.
QString captionText(const std::string& s) {
  QString t = toQString(s);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  return t;
}

// Each paragraph gives at least one line, an empty one included, and a width of zero or less turns
// wrapping off. A piece of blanks plus a word joins the line when it fits or the line is still
// empty, so an overlong word stands alone. After a break, the word starts the next line without
// its blanks.
QStringList wrapCaption(const QString& text, const QFontMetrics& fm, int width) {
  QStringList lines;
  for (const QString& para : text.split(QChar('\n'))) {
    if (width <= 0) {
      lines << para;
      continue;
    }
    QString line;
    bool fresh = true;  // nothing placed on the line yet
    const qsizetype n = para.size();
    qsizetype i = 0;
    while (i < n) {
      qsizetype j = i;
      while (j < n && para[j] == QChar(' ')) ++j;
      qsizetype k = j;
      while (k < n && para[k] != QChar(' ')) ++k;
      const QString piece = para.mid(i, k - i);  // blanks, then a word
      i = k;
      if (fresh || fm.horizontalAdvance(line + piece) <= width) {
        line += piece;
        fresh = false;
      } else if (j < k) {
        lines << line;
        line = para.mid(j, k - j);
      }
      // Blanks at the end that do not fit are dropped.
    }
    lines << line;
  }
  return lines;
}

// Solid and any style not listed draw a solid line.
Qt::PenStyle penStyle(DrawStyle s) {
  switch (s) {
    case DrawStyle::Dash:
      return Qt::DashLine;
    case DrawStyle::Dot:
      return Qt::DotLine;
    case DrawStyle::DashDot:
      return Qt::DashDotLine;
    case DrawStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case DrawStyle::Invisible:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

// Custom uses the picture with its hot spot. Without a picture, like any pointer not listed, it
// falls back to the arrow.
QCursor cursorFor(MousePointer p, const Picture& icon) {
  switch (p) {
    case MousePointer::Arrow:
      return QCursor(Qt::ArrowCursor);
    case MousePointer::Cross:
      return QCursor(Qt::CrossCursor);
    case MousePointer::IBeam:
      return QCursor(Qt::IBeamCursor);
    case MousePointer::SizeNESW:
      return QCursor(Qt::SizeBDiagCursor);
    case MousePointer::SizeNS:
      return QCursor(Qt::SizeVerCursor);
    case MousePointer::SizeNWSE:
      return QCursor(Qt::SizeFDiagCursor);
    case MousePointer::SizeWE:
      return QCursor(Qt::SizeHorCursor);
    case MousePointer::UpArrow:
      return QCursor(Qt::UpArrowCursor);
    case MousePointer::Hourglass:
      return QCursor(Qt::WaitCursor);
    case MousePointer::NoDrop:
      return QCursor(Qt::ForbiddenCursor);
    case MousePointer::SizeAll:
      return QCursor(Qt::SizeAllCursor);
    case MousePointer::Custom:
      if (!icon.isNone())
        return QCursor(QPixmap::fromImage(imageOf(icon)), icon.hotSpotX(), icon.hotSpotY());
      return QCursor(Qt::ArrowCursor);
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

// The image is converted to premultiplied ARGB once here and is held through a pointer to const,
// so no Picture holding it can change it.
Picture makePicture(QImage image, int hotX, int hotY) {
  auto d = std::make_shared<PictureData>();
  d->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  d->hotX = hotX;
  d->hotY = hotY;
  return Picture(std::shared_ptr<const PictureData>(std::move(d)));
}

// A picture without data yields a static empty image, so the returned reference stays valid.
const QImage& imageOf(const Picture& p) {
  static const QImage none;
  return p.data() ? p.data()->image : none;
}

// The widget takes neither mouse events nor focus, so input reaches whatever lies beneath; it only
// paints through the callback.
PaintWidget::PaintWidget(QWidget* parent, std::function<void(QWidget*)> paint)
    : QWidget(parent), paint_(std::move(paint)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void PaintWidget::paintEvent(QPaintEvent* e) {
  // paintRect_ holds this event's area while the callback runs; without a callback nothing is
  // drawn.
  paintRect_ = e->rect();
  if (paint_) paint_(this);
}

static const char* kControlProperty = "formsControl";

// The pointer is stored untyped in a dynamic property. The widget does not own the Control.
void tagWidget(QWidget* w, Control* c) {
  w->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(c)));
}

// A widget that was never tagged has no such property and gives nullptr.
Control* controlOf(const QWidget* w) {
  QVariant v = w->property(kControlProperty);
  return v.isValid() ? static_cast<Control*>(v.value<void*>()) : nullptr;
}

}  // namespace forms::detail
