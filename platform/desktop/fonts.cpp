// Fonts: the one place where the programs' face names meet the installed fonts.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <cstdlib>

#include "platform/desktop/internal.h"

namespace desktop {

namespace {

// "MS Sans Serif" and "Symbol" come from Debian's fonts-wine; the three others are served
// by the metric-compatible Liberation faces.
struct FaceMap {
  const char* asked;
  const char* family;
};
constexpr FaceMap kFaces[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
};

// Adds a font file to the application's fonts and returns the first family it provides. The result
// is empty when the file cannot be added or names no family.
QString loadedFamily(const char* file) {
  int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  if (id < 0) return {};
  const QStringList fams = QFontDatabase::applicationFontFamilies(id);
  return fams.isEmpty() ? QString() : fams.first();
}

// Face names are compared trimmed and lowercased. The two file-backed faces come first, falling
// back to stock families when their files are absent. Then comes the table, then the name as
// given. For example, " Courier " gives "Liberation Mono".
QString familyFor(const std::string& face) {
  static bool loaded = false;
  static QString sansSerif, symbol;
  if (!loaded) {
    // Set before loading, so a missing file is tried only once, not on every call.
    loaded = true;
    sansSerif = loadedFamily("/usr/share/wine/fonts/ms_sans_serif.ttf");
    symbol = loadedFamily("/usr/share/wine/fonts/symbol.ttf");
  }
  const QString asked = QString::fromStdString(face).trimmed().toLower();
  if (asked == QLatin1String("ms sans serif"))
    return sansSerif.isEmpty() ? QStringLiteral("Liberation Sans") : sansSerif;
  if (asked == QLatin1String("symbol")) return symbol.isEmpty() ? QStringLiteral("Symbol") : symbol;
  for (const auto& m : kFaces)
    if (asked == QLatin1String(m.asked)) return QString::fromLatin1(m.family);
  // An unknown name passes through as given, untrimmed and in its original case. An empty one gets
  // the default family.
  return asked.isEmpty() ? QStringLiteral("Liberation Sans") : QString::fromStdString(face);
}

}  // namespace

QFont qtFontFor(const FontRequest& request) {
  QFont f(familyFor(request.face));
  f.setStyleHint(QFont::SansSerif);
  // Zero asks for the default 13 px. A negative height asks for the character height, taken as its
  // magnitude.
  int px = request.height == 0 ? 13 : std::abs(request.height);
  f.setPixelSize(std::max(1, px));
  if (request.height > 0) {
    // A positive height asks for the whole cell (ascent plus descent).
    QFontMetrics m(f);
    // Scales so the cell, not the glyphs, matches the request. For example, asking 20 when the
    // metrics give a cell of 25 sets 20*20/25 = 16 px.
    if (m.height() > 0) f.setPixelSize(std::max(1, px * px / m.height()));
  }
  // Only two weights exist here: 600 and above is bold, anything lighter is normal.
  f.setWeight(request.weight >= 600 ? QFont::Bold : QFont::Normal);
  f.setItalic(request.italic);
  f.setUnderline(request.underline);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

Font Font::create(const FontRequest& request) {
  auto impl = std::make_shared<Impl>();
  impl->request = request;
  impl->font = qtFontFor(request);
  QFontMetrics m(impl->font);
  impl->lineHeight = m.height();
  impl->ascent = m.ascent();
  Font f;
  f.impl_ = std::move(impl);
  return f;
}

const FontRequest& Font::request() const {
  static const FontRequest none;
  // A default-constructed Font has no impl and reads as an empty request with zero metrics.
  return impl_ ? impl_->request : none;
}
int Font::lineHeight() const {
  return impl_ ? impl_->lineHeight : 0;
}
int Font::ascent() const {
  return impl_ ? impl_->ascent : 0;
}

const Font& defaultFont() {
  // A negative height, so 11 px is the character height. Weight 400 is normal.
  static const Font f = Font::create({"MS Sans Serif", -11, 400, false, false, 0});
  return f;
}

}  // namespace desktop
