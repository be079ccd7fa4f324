// The about box (901) and its two pictures, drawn here: a round star chart ("BitmapZelim") and
// an evening sky with the evening star and the young Moon ("BitmapVespera"), each also in the
// sixteen colours of a 16- or 256-colour screen.
#include "skyatlas/window/dialogs/about_box.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/desktop/surface.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

constexpr int32_t VersionLine = 1036;
constexpr int32_t TitleLine = 1543;

using desktop::rgb;

// The sixteen colours of the standard VGA palette.
constexpr std::array<uint32_t, 16> kVgaColours = {
    rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
    rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
    rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};

// The picture's colours, or their nearest VGA colours for the sixteen-colour versions.
struct Palette {
  bool reduced = false;
  uint32_t operator()(int r, int g, int b) const {
    const uint32_t c = rgb(r, g, b);
    if (!reduced) return c;
    uint32_t best = kVgaColours[0];
    long bestDistance = -1;
    for (const uint32_t v : kVgaColours) {
      const long dr = static_cast<long>(v & 0xFF) - r;
      const long dg = static_cast<long>((v >> 8) & 0xFF) - g;
      const long db = static_cast<long>((v >> 16) & 0xFF) - b;
      const long d = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = v;
      }
    }
    return best;
  }
};

// A small repeatable sequence for star positions.
struct StarSeed {
  uint32_t state;
  int next(int range) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>(((state >> 8) & 0xFFFF) % static_cast<uint32_t>(range));
  }
};

void star(desktop::Surface& s, int x, int y, int size, uint32_t colour) {
  s.setPixel(x, y, colour);
  for (int d = 1; d <= size; ++d) {
    s.setPixel(x - d, y, colour);
    s.setPixel(x + d, y, colour);
    s.setPixel(x, y - d, colour);
    s.setPixel(x, y + d, colour);
  }
}

// 96 x 96: a round chart of the sky with its rim, a grid circle, stars and one figure.
desktop::Bitmap drawChartDisc(bool reduced) {
  const Palette c{reduced};
  const int n = 96;
  desktop::Bitmap b = desktop::Bitmap::create(n, n);
  desktop::Surface s = desktop::Surface::onBitmap(b);
  s.fillRect({0, 0, n, n}, desktop::Brush::solid(reduced ? c(192, 192, 192) : c(239, 239, 239)));
  s.selectPen({desktop::PenStyle::Solid, 3, c(200, 170, 60)});
  s.selectBrush(desktop::Brush::solid(c(10, 20, 70)));
  s.ellipse(3, 3, n - 3, n - 3);
  s.selectBrush(desktop::Brush::null());
  s.selectPen({desktop::PenStyle::Dot, 0, c(70, 90, 160)});
  s.ellipse(24, 24, n - 24, n - 24);
  s.line(n / 2, 8, n / 2, n - 8);
  s.line(8, n / 2, n - 8, n / 2);
  StarSeed seed{977};
  const double centre = (n - 1) / 2.0;
  for (int i = 0; i < 90; ++i) {
    const int x = seed.next(n), y = seed.next(n);
    if (std::hypot(x - centre, y - centre) > 40) continue;
    const int g = 140 + seed.next(116);
    s.setPixel(x, y, c(g, g, g));
  }
  // A figure of five stars.
  const std::array<desktop::Point, 5> figure = {{{28, 40}, {42, 32}, {55, 42}, {66, 30}, {62, 60}}};
  s.selectPen({desktop::PenStyle::Solid, 0, c(90, 160, 220)});
  for (size_t i = 1; i < figure.size(); ++i)
    s.line(figure[i - 1].x, figure[i - 1].y, figure[i].x, figure[i].y);
  for (const desktop::Point& p : figure) star(s, p.x, p.y, 1, c(255, 255, 255));
  star(s, 36, 66, 2, c(255, 230, 150));
  return b;
}

// 96 x 72: dusk over the hills, the evening star with its rays, a thin crescent.
desktop::Bitmap drawEveningSky(bool reduced) {
  const Palette c{reduced};
  const int w = 96, h = 72;
  desktop::Bitmap b = desktop::Bitmap::create(w, h);
  desktop::Surface s = desktop::Surface::onBitmap(b);
  for (int y = 0; y < h; ++y) {
    const double t = static_cast<double>(y) / (h - 1);
    const int r = static_cast<int>(20 + 200 * t * t);
    const int g = static_cast<int>(30 + 90 * t * t);
    const int bl = static_cast<int>(110 - 60 * t);
    s.fillRect({0, y, w, y + 1}, desktop::Brush::solid(c(r, g, bl)));
  }
  StarSeed seed{4242};
  for (int i = 0; i < 25; ++i) {
    const int x = seed.next(w), y = seed.next(h / 2);
    s.setPixel(x, y, c(220, 220, 230));
  }
  // The young Moon: a bright disc with a darker one over most of it.
  s.selectPen(desktop::Pen::null());
  s.selectBrush(desktop::Brush::solid(c(255, 250, 210)));
  s.ellipse(60, 8, 80, 28);
  s.selectBrush(desktop::Brush::solid(c(30, 40, 110)));
  s.ellipse(64, 6, 84, 26);
  // The evening star.
  const int sx = 30, sy = 30;
  const uint32_t bright = c(255, 255, 255);
  star(s, sx, sy, 5, c(255, 240, 190));
  star(s, sx, sy, 2, bright);
  for (int d = 1; d <= 3; ++d) {
    s.setPixel(sx - d, sy - d, c(255, 240, 190));
    s.setPixel(sx + d, sy - d, c(255, 240, 190));
    s.setPixel(sx - d, sy + d, c(255, 240, 190));
    s.setPixel(sx + d, sy + d, c(255, 240, 190));
  }
  // Hills.
  s.selectBrush(desktop::Brush::solid(c(20, 50, 25)));
  s.selectPen({desktop::PenStyle::Solid, 0, c(20, 50, 25)});
  s.ellipse(-40, 56, 60, 110);
  s.ellipse(30, 60, 140, 120);
  return b;
}

}  // namespace

desktop::Bitmap AboutBoxPicture(const std::string& name) {
  if (name == "BitmapZelim") return drawChartDisc(false);
  if (name == "BitmapZelim16") return drawChartDisc(true);
  if (name == "BitmapVespera") return drawEveningSky(false);
  if (name == "BitmapVespera16") return drawEveningSky(true);
  return {};
}

void FillAboutBox() {
  SetDialogItemFormatted(VersionLine, "Version %s / rév. %s du %s", "1.0a", "832", "12. 7. 1997");
  SetDialogItemFormatted(TitleLine, "Noctar %s", IsWindowsNT ? "NT " : "95 ");
}

void PaintAboutBox(desktop::Dialog& dialog) {
  const bool fewColours = ChartLayout.colourCount < 257 && ChartLayout.colourCount > 0;
  // Loaded for this paint only.
  const desktop::Bitmap zelim = LoadNamedBitmap(fewColours ? "BitmapZelim16" : "BitmapZelim");
  const desktop::Bitmap vespera = LoadNamedBitmap(fewColours ? "BitmapVespera16" : "BitmapVespera");
  desktop::Surface s = dialog.surface();
  if (!zelim.isNull()) {
    const int y = (s.height() - zelim.height()) / 3 - 3;
    s.copyFrom(53, y, zelim.width(), zelim.height(), zelim, 0, 0);
  }
  if (!vespera.isNull()) s.copyFrom(304, 20, vespera.width(), vespera.height(), vespera, 0, 0);
}

}  // namespace noctar
