// Our own body pictures: the symbols (set 1), the pictures (set 2), the Moon's phases, the comet
// and minor-planet pictures as XPM, and the equinox arrow of the solar-system view drawn from its
// pixel list.
#include <array>
#include <string>

#include "skyatlas/window/chart/body_pictures.h"

// clang-format off
#include "skyatlas/resources/bodies/bitmap_erde.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_erde.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_jupiter.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_kleinplanet.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_komet.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mars.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_merkur.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mond_gibb_ab.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mond_gibb_zu.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mond_halb_ab.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mond_halb_zu.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mond_sich_ab.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mond_sich_zu.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_mond_voll.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_neptun.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_pluto.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_saturn.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_sonne.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_uranus.xpm"
#include "skyatlas/resources/bodies/bitmap_icon_venus.xpm"
#include "skyatlas/resources/bodies/bitmap_jupiter.xpm"
#include "skyatlas/resources/bodies/bitmap_kleinplanet.xpm"
#include "skyatlas/resources/bodies/bitmap_komet.xpm"
#include "skyatlas/resources/bodies/bitmap_mars.xpm"
#include "skyatlas/resources/bodies/bitmap_merkur.xpm"
#include "skyatlas/resources/bodies/bitmap_mond.xpm"
#include "skyatlas/resources/bodies/bitmap_neptun.xpm"
#include "skyatlas/resources/bodies/bitmap_pluto.xpm"
#include "skyatlas/resources/bodies/bitmap_saturn.xpm"
#include "skyatlas/resources/bodies/bitmap_sonne.xpm"
#include "skyatlas/resources/bodies/bitmap_uranus.xpm"
#include "skyatlas/resources/bodies/bitmap_venus.xpm"
// clang-format on

namespace noctar {

namespace {

// Pairs the name that BodyPicture looks up with that picture's XPM data.
struct BodyArt {
  const char* name;
  const char* const* xpm;
};

// The array size must equal the number of entries, because the lookup compares the name against
// every element. The gamma arrow is not listed here because it is built in code.
const std::array<BodyArt, 32> kBodyArt = {{
    {"BitmapSonne", bitmap_sonne_xpm},
    {"BitmapMerkur", bitmap_merkur_xpm},
    {"BitmapVenus", bitmap_venus_xpm},
    {"BitmapErde", bitmap_erde_xpm},
    {"BitmapMars", bitmap_mars_xpm},
    {"BitmapJupiter", bitmap_jupiter_xpm},
    {"BitmapSaturn", bitmap_saturn_xpm},
    {"BitmapUranus", bitmap_uranus_xpm},
    {"BitmapNeptun", bitmap_neptun_xpm},
    {"BitmapPluto", bitmap_pluto_xpm},
    {"BitmapMond", bitmap_mond_xpm},
    {"BitmapKomet", bitmap_komet_xpm},
    {"BitmapKleinplanet", bitmap_kleinplanet_xpm},
    {"BitmapIconSonne", bitmap_icon_sonne_xpm},
    {"BitmapIconMerkur", bitmap_icon_merkur_xpm},
    {"BitmapIconVenus", bitmap_icon_venus_xpm},
    {"BitmapIconErde", bitmap_icon_erde_xpm},
    {"BitmapIconMars", bitmap_icon_mars_xpm},
    {"BitmapIconJupiter", bitmap_icon_jupiter_xpm},
    {"BitmapIconSaturn", bitmap_icon_saturn_xpm},
    {"BitmapIconUranus", bitmap_icon_uranus_xpm},
    {"BitmapIconNeptun", bitmap_icon_neptun_xpm},
    {"BitmapIconPluto", bitmap_icon_pluto_xpm},
    {"BitmapIconKomet", bitmap_icon_komet_xpm},
    {"BitmapIconKleinplanet", bitmap_icon_kleinplanet_xpm},
    {"BitmapIconMondSichZu", bitmap_icon_mond_sich_zu_xpm},
    {"BitmapIconMondHalbZu", bitmap_icon_mond_halb_zu_xpm},
    {"BitmapIconMondGibbZu", bitmap_icon_mond_gibb_zu_xpm},
    {"BitmapIconMondVoll", bitmap_icon_mond_voll_xpm},
    {"BitmapIconMondGibbAb", bitmap_icon_mond_gibb_ab_xpm},
    {"BitmapIconMondHalbAb", bitmap_icon_mond_halb_ab_xpm},
    {"BitmapIconMondSichAb", bitmap_icon_mond_sich_ab_xpm},
}};

// The equinox arrow: white on black, the shaft along row 3, the arrowhead at the right end and
// a gamma below.
desktop::Bitmap makeGamma() {
  // Each pair is an (x, y) pixel. Row 3 is absent because the loop below lights that entire row.
  static constexpr int kLit[][2] = {
      {12, 0}, {13, 1}, {14, 2}, {14, 4}, {13, 5}, {12, 6}, {1, 7},
      {9, 7},  {2, 8},  {8, 8},  {3, 9},  {7, 9},  {3, 10}, {7, 10},
      {4, 11}, {6, 11}, {4, 12}, {6, 12}, {5, 13}, {5, 14}, {5, 15},
  };
  // The art test counts 16 pixels from row 3 plus the 21 listed ones, 37 in all. It therefore
  // expects every pixel set nowhere here to read 0.
  desktop::Bitmap b = desktop::Bitmap::create(16, 16);
  for (int x = 0; x < 16; ++x) b.setPixel(x, 3, 0xFFFFFF);
  for (const auto& p : kLit) b.setPixel(p[0], p[1], 0xFFFFFF);
  return b;
}

}  // namespace

// Each call builds a new bitmap, from the pixel list for the gamma arrow and by decoding the XPM
// for the rest. Nothing is cached. A name not found gives a default-constructed bitmap, which the
// tests expect to be null.
desktop::Bitmap BodyPicture(const std::string& name) {
  if (name == "BitmapGamma") return makeGamma();
  for (const BodyArt& a : kBodyArt)
    if (name == a.name) return desktop::Bitmap::fromXpm(a.xpm);
  return {};
}

}  // namespace noctar
