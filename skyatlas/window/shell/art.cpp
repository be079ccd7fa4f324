/*
 * Draws the program's own pictures in code and registers its cursors. RegisterCursorArt turns each
 * XPM cursor into a registered cursor with its hot spot and adds ten progress-cursor frames.
 * MakeStarBitmap, MakeIcon and MakeStartPicture paint bitmaps through a surface; the start picture
 * reuses the star bitmaps. LoadNamedBitmap maps a resource name to one of these pictures, then
 * tries the deep-sky, body and about-box pictures, and finally loads the bitmap by name.
 */
#include "skyatlas/window/shell/art.h"

#include <algorithm>
#include <cmath>

#include "skyatlas/window/chart/body_pictures.h"
#include "skyatlas/window/chart/deep_sky_drawing.h"
#include "skyatlas/window/dialogs/about_box.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

// One cursor: the name it is registered under, its XPM lines and its hot spot in pixels.
struct CursorArt {
  const char* name;
  const char* const* xpm;
  int hotX, hotY;
};

}  // namespace

void RegisterCursorArt() {
  // The static flag makes every later call return at once, so each name is registered a single
  // time.
  static bool done = false;
  if (done) return;
  done = true;
  const CursorArt art[] = {
      {"CursorFadenkreuz", kCursorFadenkreuz, 15, 15},
      {"CursorMove", kCursorMove, 15, 15},
      {"CursorDisk", kCursorDisk, 15, 15},
      {"CursorRechner", kCursorRechner, 15, 15},
      {"CursorSuchen", kCursorSuchen, 11, 11},
      {"CursorTeleskop", kCursorTeleskop, 2, 2},
      {"CursorWartenIdent", kCursorWartenIdent, 15, 15},
      {"CursorWartenSortieren", kCursorWartenSortieren, 15, 15},
      {"CursorWartenPraezession", kCursorWartenPraezession, 15, 15},
  };
  for (const CursorArt& a : art)
    desktop::registerCursor(a.name, desktop::Cursor::fromXpm(a.xpm, a.hotX, a.hotY));
  // The names CursorRechner0 to CursorRechner9 take the ten frames of the progress cursor.
  for (int k = 0; k < 10; ++k)
    desktop::registerCursor("CursorRechner" + std::to_string(k), desktop::progressCursorFrame(k));
}

desktop::Bitmap MakeStarBitmap(int c) {
  // Classes outside 0 to 8 are clamped, so -1 draws class 0 and 12 draws class 8; the class then
  // indexes StarBitmapRadii.
  c = std::clamp(c, 0, 8);
  desktop::Bitmap b = desktop::Bitmap::create(16, 16);
  const int r = StarBitmapRadii[static_cast<size_t>(c)];
  // Brightness at the rim rises with the class; the odd class of a radius has the brighter rim.
  const double rim = 96 + 18 * c;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // This is the pixel's distance from the centre (7, 7). Pixels farther than the radius plus
      // half a pixel keep whatever Bitmap::create gave them.
      const double d = std::hypot(x - 7, y - 7);
      if (d > r + 0.5) continue;
      // t runs from 0 at the centre to just under 1 at the rim. A zero radius leaves only the
      // centre pixel, which gets t = 0.
      const double t = r == 0 ? 0 : d / (r + 0.5);
      // The grey falls with t squared from 255 at the centre towards rim. For class 4 rim is 168,
      // so a pixel at t = 0.5 gets 255 - 87 * 0.25 = 233.
      const int v = static_cast<int>(255 - (255 - rim) * t * t);
      // Class 0 is painted flat at grey 160 whatever the distance.
      const int g = c == 0 ? 160 : std::clamp(v, 0, 255);
      b.setPixel(x, y, desktop::rgb(g, g, g));
    }
  }
  return b;
}

desktop::Bitmap MakeIcon() {
  desktop::Bitmap b = desktop::Bitmap::create(32, 32);
  desktop::Surface s = desktop::Surface::onBitmap(b);
  s.fillRect({0, 0, 32, 32}, desktop::Brush::solid(desktop::rgb(0, 0, 64)));
  s.selectPen({desktop::PenStyle::Solid, 0, desktop::rgb(128, 128, 0)});
  s.selectBrush(desktop::Brush::null());
  // The olive globe outline and its equator are drawn, plus an arc of a wider ellipse running from
  // the top to the bottom of the disc.
  s.ellipse(2, 2, 30, 30);
  s.line(2, 16, 30, 16);
  s.arc(-10, 2, 42, 30, 16, 2, 16, 30);
  // Each star is x, y and radius. Radius 0 sets one pixel; a larger radius fills a white disc
  // whose box reaches one pixel past the far edge, keeping it symmetric about the point.
  const int stars[][3] = {{9, 8, 2}, {21, 10, 1}, {14, 21, 2}, {24, 22, 1}, {7, 19, 0}, {17, 5, 0}};
  for (const auto& st : stars) {
    s.selectPen({desktop::PenStyle::Solid, 0, 0xFFFFFF});
    s.selectBrush(desktop::Brush::solid(0xFFFFFF));
    if (st[2] == 0)
      s.setPixel(st[0], st[1], 0xFFFFFF);
    else
      s.ellipse(st[0] - st[2], st[1] - st[2], st[0] + st[2] + 1, st[1] + st[2] + 1);
  }
  return b;
}

desktop::Bitmap MakeStartPicture() {
  const int w = 480, h = 300;
  desktop::Bitmap b = desktop::Bitmap::create(w, h);
  desktop::Surface s = desktop::Surface::onBitmap(b);
  // A night sky fading to the horizon, a few hundred stars and the name.
  for (int y = 0; y < h; ++y) {
    // The blue rises from 20 on the top row to just under 80 at the bottom, with green a quarter
    // of it.
    const int blue = 20 + 60 * y / h;
    s.fillRect({0, y, w, y + 1}, desktop::Brush::solid(desktop::rgb(0, blue / 4, blue)));
  }
  // The fixed seed and linear congruential step give the same star field on every call.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // The result is bits 8 to 23 of the state, so 0 to 65535.
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < 300; ++i) {
    // Stars stay above the bottom 60 rows, where the hill is painted. Their grey is 120 to 255.
    const int x = static_cast<int>(next() % w), y = static_cast<int>(next() % (h - 60));
    const int g = 120 + static_cast<int>(next() % 136);
    s.setPixel(x, y, desktop::rgb(g, g, g));
  }
  for (const auto& p :
       {std::array<int, 3>{90, 70, 3}, {380, 50, 2}, {300, 150, 2}, {150, 160, 1}}) {
    // Radii 1, 2 and 3 pick star classes 4, 6 and 8. Offsetting by 7 puts the bitmap's centre on
    // the point, and Or keeps the sky beneath the black corners.
    s.copyFrom(p[0] - 7, p[1] - 7, 16, 16, MakeStarBitmap(2 * p[2] + 2), 0, 0,
               desktop::RasterOp::Or);
  }
  s.selectPen({desktop::PenStyle::Solid, 0, desktop::rgb(20, 40, 20)});
  s.selectBrush(desktop::Brush::solid(desktop::rgb(10, 25, 10)));
  // A wide ellipse that reaches past both sides forms the hill over the last 60 rows.
  s.ellipse(-200, h - 60, w + 200, h + 400);
  s.setBackgroundMode(desktop::BackgroundMode::Transparent);
  s.selectFont(desktop::Font::create({"Times New Roman", -56, 700, true, false, 0}));
  s.setTextColour(desktop::rgb(230, 210, 140));
  // The title is centred across the width. The subtitle goes 4 pixels below the title's text
  // height.
  const desktop::Size ext = s.textExtent("Noctar");
  s.textOut((w - ext.width) / 2, 80, "Noctar");
  s.selectFont(desktop::Font::create({"Arial", -15, 400, false, false, 0}));
  s.setTextColour(desktop::rgb(200, 200, 200));
  const std::string line = "Atlas du ciel";
  s.textOut((w - s.textExtent(line).width) / 2, 80 + ext.height + 4, line);
  return b;
}

desktop::Bitmap LoadNamedBitmap(const std::string& name) {
  // "BitmapStern" followed by a single digit 0 to 8, 12 characters in all, gives the star bitmap
  // of that class.
  if (name.rfind("BitmapStern", 0) == 0 && name.size() == 12 && name[11] >= '0' && name[11] <= '8')
    return MakeStarBitmap(name[11] - '0');
  if (name == "BitmapZelimGross" || name == "BitmapZelim16Gross") return MakeStartPicture();
  if (name == "IconID0") return MakeIcon();
  // Each source answers with a null bitmap when it has no such picture, and the name passes on to
  // the next. Loading by name comes last.
  const desktop::Bitmap deepSky = DeepSkyPicture(name);
  if (!deepSky.isNull()) return deepSky;
  const desktop::Bitmap body = BodyPicture(name);
  if (!body.isNull()) return body;
  const desktop::Bitmap about = AboutBoxPicture(name);
  if (!about.isNull()) return about;
  return desktop::Bitmap::load(name);
}

}  // namespace noctar
