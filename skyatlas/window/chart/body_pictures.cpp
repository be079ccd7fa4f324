#include "skyatlas/window/chart/body_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/file_access.h"
#include "skyatlas/model/info_files.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

constexpr uint32_t LightGrey = 0xC0C0C0;
constexpr uint32_t PaleYellow = 0xC8FFFF;
constexpr int64_t CoronaFileLimit = 4 * 1024 * 1024;
constexpr int CoronaSideLimit = 1024;

// Sines of 0, 5, ..., 90 degrees to six decimals: the heights of the phase polygons.
constexpr std::array<double, 19> SineTable = {0.000000, 0.087156, 0.173648, 0.258819, 0.342020,
                                              0.422618, 0.500000, 0.573576, 0.642788, 0.707107,
                                              0.766044, 0.819152, 0.866025, 0.906308, 0.939693,
                                              0.965926, 0.984808, 0.996195, 1.000000};

desktop::Surface& dc() {
  return *ChartDeviceContext;
}

bool hasAll(uint32_t flags, uint32_t bits) {
  return (flags & bits) == bits;
}

int32_t sizeFactor() {
  return std::max<int32_t>(1, CurrentDisplayOptions.minSymbolSize2);
}

// A picture as the start-up loaded it, else our own.
desktop::Bitmap loadedOr(const NamedBitmap& loaded, const char* name) {
  if (!loaded.bitmap.isNull()) return loaded.bitmap;
  return BodyPicture(name);
}

const char* const SymbolNames[13] = {
    "BitmapSonne",   "BitmapMerkur", "BitmapVenus",      "BitmapErde",   "BitmapMars",
    "BitmapJupiter", "BitmapSaturn", "BitmapUranus",     "BitmapNeptun", "BitmapPluto",
    "BitmapMond",    "BitmapKomet",  "BitmapKleinplanet"};
const char* const PictureNames[10] = {"BitmapIconSonne",  "BitmapIconMerkur", "BitmapIconVenus",
                                      "BitmapIconErde",   "BitmapIconMars",   "BitmapIconJupiter",
                                      "BitmapIconSaturn", "BitmapIconUranus", "BitmapIconNeptun",
                                      "BitmapIconPluto"};
const char* const MoonPhaseNames[7] = {
    "BitmapIconMondSichZu", "BitmapIconMondHalbZu", "BitmapIconMondGibbZu", "BitmapIconMondVoll",
    "BitmapIconMondGibbAb", "BitmapIconMondHalbAb", "BitmapIconMondSichAb"};

enum class Look { Body, Comet, MinorPlanet };

// The symbol of set 1: slot 0 to 10 by body, 11 the comet, 12 a minor planet.
desktop::Bitmap symbolBitmap(size_t slot) {
  return loadedOr(DrawingObjects.bodyPictures[slot], SymbolNames[slot]);
}

double mirroredPhase(double phi) {
  return (CurrentChart.displayFlags & chart_flags::MirrorHorizontal) ? -phi : phi;
}

// The Moon's picture of set 2 by its phase angle (after the mirror sign).
desktop::Bitmap moonPhasePicture(double phi) {
  const double a = std::fabs(phi);
  const bool waxing = phi >= 0;
  size_t slot = 3;
  if (a > 120)
    slot = waxing ? 0 : 6;
  else if (a > 60)
    slot = waxing ? 1 : 5;
  else if (a > 20)
    slot = waxing ? 2 : 4;
  return loadedOr(DrawingObjects.moonPhases[slot], MoonPhaseNames[slot]);
}

// The symbol slot of a body index as the pictures see it.
size_t symbolSlot(int32_t body, Look look) {
  if (look == Look::Comet) return 11;
  if (look == Look::MinorPlanet) return 12;
  return static_cast<size_t>(body);
}

desktop::Bitmap pictureBitmap(int32_t body, Look look, double moonPhase) {
  if (look == Look::Comet) return loadedOr(DrawingObjects.cometIcon, "BitmapIconKomet");
  if (look == Look::MinorPlanet)
    return loadedOr(DrawingObjects.minorPlanetIcon, "BitmapIconKleinplanet");
  if (body == BodyMoon) return moonPhasePicture(moonPhase);
  return loadedOr(DrawingObjects.icons[static_cast<size_t>(7 + body)],
                  PictureNames[static_cast<size_t>(body)]);
}

// The box of lit pixels of a picture: an OR copy of the black rest changes nothing. Kept per
// picture (a few dozen of them).
desktop::Rect litBox(const desktop::Bitmap& b) {
  struct Known {
    desktop::Bitmap bitmap;
    desktop::Rect box;
  };
  static std::vector<Known> known;
  for (const Known& k : known)
    if (k.bitmap.sameAs(b)) return k.box;
  desktop::Rect box{b.width(), b.height(), 0, 0};
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) & 0xFFFFFF) box = box.united({x, y, x + 1, y + 1});
  if (known.size() >= 64) known.clear();
  known.push_back({b, box});
  return box;
}

// Draws a picture at (x, y): styles 1 to 3 OR the bitmap onto the chart, styles 4 and 5 draw
// the set-1 symbol's lit pixels as squares of the body size factor with the current pen.
void drawPicture(int32_t body, Look look, double moonPhase, int32_t x, int32_t y) {
  const DisplayOptions& o = CurrentDisplayOptions;
  desktop::Surface& s = dc();
  if (o.starStyle < 4) {
    const bool symbols = o.bodyPictureSet != 2;
    const desktop::Bitmap b =
        symbols ? symbolBitmap(symbolSlot(body, look)) : pictureBitmap(body, look, moonPhase);
    if (b.isNull()) return;
    const int32_t left = symbols ? x - 1 : x - 7;
    const desktop::Rect box = litBox(b);
    if (!box.empty())
      s.copyFrom(left + box.left, y - 7 + box.top, box.width(), box.height(), b, box.left, box.top,
                 desktop::RasterOp::Or);
    return;
  }
  const desktop::Bitmap b = symbolBitmap(symbolSlot(body, look));
  const int32_t f = sizeFactor();
  for (int r = 0; r < b.height(); ++r)
    for (int c = 0; c < b.width(); ++c)
      if (b.pixel(c, r) & 0xFFFFFF) FillSquare(x - f / 2 + (c - 1) * f, y - f / 2 + (r - 7) * f, f);
}

Look lookOf(int32_t body) {
  if (body >= 0 && body <= BodyMoon) return Look::Body;
  if (BodyTable.IsValidIndex(body) && BodyTable[size_t(body)].bodyClass == 4) return Look::Comet;
  return Look::MinorPlanet;
}

// The drawing value of Jupiter's moon n: the class (styles 1, 4, 5) follows Jupiter's by the
// difference of their magnitudes; the pixel styles draw a light grey point.
uint32_t moonDrawingValue(const JupiterMoonRecord& m) {
  const int32_t style = CurrentDisplayOptions.starStyle;
  if (style == 2 || style == 3) return LightGrey;
  int32_t parentValue = 0, parentMagnitude = m.magnitude;
  const int32_t parent = m.parent;
  if (BodyTable.IsValidIndex(parent)) {
    const BodyRecord& p = BodyTable[size_t(parent)];
    uint32_t v = 0;
    std::memcpy(&v, p.drawData328, sizeof v);
    parentValue = static_cast<int32_t>(std::min<uint32_t>(v, 8));
    parentMagnitude = p.magnitude;
  }
  const int32_t c = parentValue - (m.magnitude - parentMagnitude + 500) / 1000;
  return static_cast<uint32_t>(std::clamp(c, 0, 8));
}

}  // namespace

int32_t DrawBodyPoint(uint32_t value, int32_t x, int32_t y) {
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t style = o.starStyle;
  if (style == 4) {
    const int32_t r = static_cast<int32_t>(std::min<uint32_t>(value, 8)) * sizeFactor() + 1;
    DrawCircle(x, y, r);
    return r;
  }
  if (style == 1) {
    const size_t k = std::min<uint32_t>(value, 8);
    const NamedBitmap& loaded = DrawingObjects.starBitmaps[k];
    const desktop::Bitmap b =
        loaded.bitmap.isNull() ? MakeStarBitmap(static_cast<int>(k)) : loaded.bitmap;
    dc().copyFrom(x - 7, y - 7, 16, 16, b, 0, 0, desktop::RasterOp::Or);
    return StarBitmapRadii[k];
  }
  PlotStarPixel(x, y, value);
  if (!o.biggerPoints) return 0;
  PlotStarPixel(x - 1, y, value);
  PlotStarPixel(x + 1, y, value);
  PlotStarPixel(x, y - 1, value);
  PlotStarPixel(x, y + 1, value);
  return 1;
}

namespace {

// The corona of the eclipsed Sun as the pale-yellow wavy polygon.
void drawCoronaPolygon(int32_t x, int32_t y, int32_t r) {
  desktop::Surface& s = dc();
  const desktop::Pen oldPen = s.selectPen(DrawingObjects.nullPen);
  const desktop::Brush oldBrush = s.selectBrush(desktop::Brush::solid(PaleYellow));
  std::vector<desktop::Point> p(90);
  for (int k = 0; k < 90; ++k) {
    const double a = 4.0 * k;
    const double rho = r * (1.15 + 0.1 * SinDeg(2 * a - 20));
    p[size_t(k)] = {x + RoundToLong(rho * CosDeg(a) + 0.5), y + RoundToLong(rho * SinDeg(a) + 0.5)};
  }
  s.polygon(p);
  s.selectBrush(oldBrush);
  s.selectPen(oldPen);
}

// The corona picture stretched around the Sun; false when there is none.
bool drawCoronaPicture(int32_t x, int32_t y, int32_t r) {
  const desktop::Bitmap b = CoronaPicture();
  if (b.isNull()) return false;
  const int32_t side = static_cast<int32_t>(2.29592 * r + 0.5);
  const int32_t offset = static_cast<int32_t>(1.14796 * r + 0.5);
  dc().stretchFrom(x - offset, y - offset, side, side, b, 0, 0, b.width(), b.height());
  return true;
}

bool totalEclipse(const BodyRecord& sun, int32_t r) {
  if (!BodyTable.IsValidIndex(BodyMoon)) return false;
  const BodyRecord& moon = BodyTable[size_t(BodyMoon)];
  if (!hasAll(moon.flags, body_flags::InsideChart | body_flags::DrawnAtSize | body_flags::Shown))
    return false;
  const int32_t moonR = moon.drawnRadius[0];
  if (moon.apparentDiameter < sun.apparentDiameter || moonR < r) return false;
  const double dx = moon.screenX - sun.screenX, dy = moon.screenY - sun.screenY;
  return std::hypot(dx, dy) <= moonR - r;
}

// A polygon without area (the lit part of a new disc, the dark part of a full one) is left
// out: its outline alone would draw a rim of the wrong colour along the limb.
bool flat(const std::vector<desktop::Point>& p) {
  int64_t twiceArea = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const desktop::Point& a = p[k];
    const desktop::Point& b = p[(k + 1) % p.size()];
    twiceArea += int64_t{a.x} * b.y - int64_t{b.x} * a.y;
  }
  return twiceArea == 0;
}

void drawMoonsOf(int32_t body, bool inFront) {
  for (int32_t n = 0; n < JupiterMoonCount; ++n) {
    const JupiterMoonRecord& m = JupiterMoons[size_t(n)];
    if (m.parent != body) continue;
    if (!hasAll(m.flags, moon_flags::InsideChart | moon_flags::Shown)) continue;
    if (((m.flags & moon_flags::InFront) != 0) != inFront) continue;
    DrawJupiterMoon(n);
  }
}

void drawRings(int32_t x, int32_t y, int32_t r, double B, bool upper) {
  desktop::Surface& s = dc();
  const double sB = std::fabs(SinDeg(B));
  const auto band = [&](double inner, double outer, const desktop::Brush& brush) {
    s.selectBrush(brush);
    DrawEllipseBand(x, y, RoundHalfUpToLong(inner * r), RoundHalfUpToLong(inner * r * sB),
                    RoundHalfUpToLong(outer * r), RoundHalfUpToLong(outer * r * sB), upper);
  };
  s.selectPen(DrawingObjects.nullPen);
  band(1.47, 1.94, DrawingObjects.greyBrush[0]);
  band(2.0, 2.317, DrawingObjects.darkGreyBrush);
}

// The Earth's shadow on the Moon: masked darkening with the colours, outlines on white.
void drawShadow(const BodyRecord& b, int32_t r) {
  desktop::Surface& s = dc();
  const int32_t x = b.screenX, y = b.screenY, penumbra = b.drawnRadius[1];
  if (CurrentDisplayOptions.starStyle < 4) {
    const desktop::MixMode oldMix = s.setMixMode(desktop::MixMode::And);
    s.selectPen(DrawingObjects.nullPen);
    const int32_t colours = ChartLayout.colourCount;
    s.selectBrush((colours < 0 || colours > 16) ? DrawingObjects.lightGreyBrush
                                                : DrawingObjects.greyBrush[0]);
    DrawCircle(x, y, penumbra);
    s.selectBrush(DrawingObjects.darkRedBrush[0]);
    DrawCircle(x, y, r);
    s.setMixMode(oldMix);
    return;
  }
  s.selectBrush(DrawingObjects.nullBrush);
  s.selectPen(DrawingObjects.chartGrey);
  DrawCircle(x, y, penumbra);
  s.selectPen(DrawingObjects.blackPen);
  DrawCircle(x, y, r);
}

}  // namespace

std::vector<desktop::Point> EllipseBandPolygon(int32_t cx, int32_t cy, int32_t innerRx,
                                               int32_t innerRy, int32_t outerRx, int32_t outerRy,
                                               uint16_t upper) {
  const int32_t n = outerRx < 80 ? 20 : outerRx < 160 ? 40 : outerRx < 320 ? 60 : 80;
  const int32_t half = n / 2;
  // The angles run from -180 to 0 degrees, where the sine is not positive: s = 1 puts the band
  // above the axis on the screen.
  const int32_t s = upper ? 1 : -1;
  std::vector<desktop::Point> p(static_cast<size_t>(n));
  for (int32_t k = 0; k < half; ++k) {
    const double t = -180.0 + k * 180.0 / (half - 1);
    const double c = CosDeg(t), sn = SinDeg(t);
    p[size_t(k)] = {cx + RoundHalfUpToLong(outerRx * c), cy + s * RoundHalfUpToLong(outerRy * sn)};
    p[size_t(n - 1 - k)] = {cx + RoundHalfUpToLong(innerRx * c),
                            cy + s * RoundHalfUpToLong(innerRy * sn)};
  }
  return p;
}

void DrawEllipseBand(int32_t cx, int32_t cy, int32_t innerRx, int32_t innerRy, int32_t outerRx,
                     int32_t outerRy, uint16_t upper) {
  if (!ChartDeviceContext) return;
  dc().polygon(EllipseBandPolygon(cx, cy, innerRx, innerRy, outerRx, outerRy, upper));
}

PhasePolygons MakePhasePolygons(int32_t x, int32_t y, int32_t r, int32_t ry, double phi) {
  const int32_t step = r < 50 ? 10 : 5;
  const int32_t rows = 90 / step;
  const double c = CosDeg(180.0 - std::fabs(phi));
  const int32_t side = phi >= 0 ? 1 : -1;
  std::vector<int32_t> h(size_t(rows + 1)), wl(size_t(rows + 1)), wt(size_t(rows + 1));
  for (int32_t i = 0; i <= rows; ++i) {
    const int32_t a = i * step;
    h[size_t(i)] = a == 90 ? ry : static_cast<int32_t>(ry * SineTable[size_t(a / 5)] + 0.5);
    const double q = ry > 0 ? std::clamp(double(h[size_t(i)]) / ry, -1.0, 1.0) : (a == 90 ? 1 : 0);
    const double w = r * std::cos(std::asin(q));
    wl[size_t(i)] = RoundHalfUpToLong(w);
    // Rounded by its size, whatever its sign: at full phase the terminator lies on the dark
    // limb, not a pixel inside it.
    const double t = c * w;
    wt[size_t(i)] = t >= 0 ? RoundHalfUpToLong(t) : -RoundHalfUpToLong(-t);
  }
  const auto limb = [&](int32_t i, int32_t sign, int32_t row) {
    return desktop::Point{x + sign * side * wl[size_t(i)], y + row * h[size_t(i)]};
  };
  const auto terminator = [&](int32_t i, int32_t row) {
    return desktop::Point{x + side * wt[size_t(i)], y + row * h[size_t(i)]};
  };
  // Each polygon: its limb from the middle row up to the top, the terminator down to the
  // bottom, its limb back to the middle.
  const auto build = [&](int32_t limbSign) {
    std::vector<desktop::Point> p;
    p.reserve(size_t(4 * rows));
    for (int32_t i = 0; i < rows; ++i) p.push_back(limb(i, limbSign, -1));
    for (int32_t i = rows; i >= 1; --i) p.push_back(terminator(i, -1));
    for (int32_t i = 0; i < rows; ++i) p.push_back(terminator(i, 1));
    for (int32_t i = rows; i >= 1; --i) p.push_back(limb(i, limbSign, 1));
    return p;
  };
  return {build(-1), build(1)};
}

double PhaseThreshold(int32_t body, int32_t r) {
  if (r < 5) return 15;
  if (r < 10) return 10;
  if (r < 20) return 5;
  return body == BodySaturn ? 1.0 : 3.0;
}

int32_t BodiesOverlap(int32_t a, int32_t b, double& distance) {
  distance = 0;
  if (!BodyTable.IsValidIndex(a) || !BodyTable.IsValidIndex(b)) return 0;
  ComputeApparentData(a);
  ComputeApparentData(b);
  const BodyRecord& A = BodyTable[size_t(a)];
  const BodyRecord& B = BodyTable[size_t(b)];
  double dRa = std::fabs(A.apparentRa - B.apparentRa) * 15.0;
  if (dRa > 180.0) dRa = 360.0 - dRa;
  const double dDec = A.apparentDec - B.apparentDec;
  distance = std::sqrt(dDec * dDec + dRa * dRa);
  const double sizeA = a == BodyShadow ? A.penumbraDiameter : A.apparentDiameter;
  const double sizeB = b == BodyShadow ? B.penumbraDiameter : B.apparentDiameter;
  const double f = (a == BodyShadow || b == BodyShadow) ? 1.1 : 1.0;
  return (sizeA / 2 + sizeB / 2) / 3600.0 * f > distance ? 1 : 0;
}

void DrawBodyDisc(int32_t body) {
  if (!ChartDeviceContext || !BodyTable.IsValidIndex(body)) return;
  desktop::Surface& s = dc();
  const BodyRecord& b = BodyTable[size_t(body)];
  const int32_t style = CurrentDisplayOptions.starStyle;
  const uint32_t chartFlags = CurrentChart.displayFlags;

  // 1. Pen and brush: light grey for every disc on white, and for the Moon on white.
  desktop::Pen pen;
  desktop::Brush brush;
  if ((body == BodyMoon && (style == 4 || style == 5)) || style == 4) {
    pen = {desktop::PenStyle::Solid, 1, LightGrey};
    brush = desktop::Brush::solid(LightGrey);
  } else if (body < BuiltInBodyCount) {
    pen = DrawingObjects.bodyPen[size_t(body)];
    brush = DrawingObjects.bodyBrush[size_t(body)];
  } else {
    pen = DrawingObjects.pictureGrey;
    brush = DrawingObjects.greyBrush[0];
  }
  const desktop::Pen oldPen = s.selectPen(pen);
  const desktop::Brush oldBrush = s.selectBrush(brush);
  const auto own = [&] {
    s.selectPen(pen);
    s.selectBrush(brush);
  };

  // 2.
  const double phi = mirroredPhase(b.phaseAngle);
  const int32_t x = b.screenX, y = b.screenY;
  const int32_t r = b.drawnRadius[0];
  const int32_t ry = RoundHalfUpToLong(r * b.axisRatio);
  const bool moons = (b.flags & body_flags::ShowMoons) != 0;

  // 3. Moons behind the disc.
  if (moons) {
    drawMoonsOf(body, false);
    own();
  }

  // 4. Saturn's rings behind the disc.
  double tilt = 0;
  if (body == BodySaturn) {
    tilt = (chartFlags & chart_flags::MirrorVertical) ? -b.ringTilt : b.ringTilt;
    drawRings(x, y, r, tilt, tilt > 0);
    own();
  }
  const double threshold = PhaseThreshold(body, r);

  const uint32_t onChart = body_flags::InsideChart | body_flags::DrawnAtSize | body_flags::Shown;
  const bool sunOnChart =
      BodyTable.IsValidIndex(BodySun) && hasAll(BodyTable[size_t(BodySun)].flags, onChart);
  double distance = 0;
  if (body == BodySun && totalEclipse(b, r)) {
    // 5. The corona around the eclipsed Sun; the Moon drawn later covers the disc.
    if (!(r <= 2500 && style < 4 && drawCoronaPicture(x, y, r))) drawCoronaPolygon(x, y, r);
  } else if ((body == BodyMoon || body == BodyMercury || body == BodyVenus) && sunOnChart &&
             BodiesOverlap(BodySun, body, distance)) {
    // 6. In front of the Sun.
    s.selectPen(DrawingObjects.blackPen);
    s.selectBrush(DrawingObjects.blackBrush);
    DrawEllipse(x, y, r, ry);
  } else if (body == BodyShadow) {
    // 7. Only where it falls on the Moon.
    const bool moonOnChart =
        BodyTable.IsValidIndex(BodyMoon) && hasAll(BodyTable[size_t(BodyMoon)].flags, onChart);
    if (moonOnChart && BodiesOverlap(BodyMoon, BodyShadow, distance)) drawShadow(b, r);
  } else if (std::fabs(phi) < threshold) {
    // 8.
    DrawEllipse(x, y, r, ry);
  } else {
    // 9. The dark part, then the lit part.
    const PhasePolygons p = MakePhasePolygons(x, y, r, ry, phi);
    s.selectPen(DrawingObjects.blackPen);
    s.selectBrush(DrawingObjects.blackBrush);
    if (!flat(p.dark)) s.polygon(p.dark);
    own();
    if (!flat(p.lit)) s.polygon(p.lit);
  }

  // 10, 11. Moons and rings in front.
  if (moons) {
    drawMoonsOf(body, true);
    own();
  }
  if (body == BodySaturn) drawRings(x, y, r, tilt, tilt < 0);

  // 12.
  s.selectBrush(oldBrush);
  s.selectPen(oldPen);
}

void DrawJupiterMoon(int32_t n) {
  if (!ChartDeviceContext || n < 0 || n >= JupiterMoonCount) return;
  desktop::Surface& s = dc();
  JupiterMoonRecord& m = JupiterMoons[size_t(n)];
  const int32_t x = m.screenX, y = m.screenY;
  constexpr int32_t MoonKind = static_cast<int32_t>(ObjectKind::JupiterMoon);
  if (m.flags & moon_flags::SizeValid) {
    const desktop::Pen oldPen = s.selectPen(DrawingObjects.pictureGrey);
    const desktop::Brush oldBrush = s.selectBrush(DrawingObjects.greyBrush[0]);
    DrawEllipse(x, y, m.drawnSize, m.drawnSize);
    s.selectBrush(oldBrush);
    s.selectPen(oldPen);
    if (m.flags & moon_flags::Label) DrawObjectLabel(MoonKind, n, 0);
    m.flags |= moon_flags::Drawn;
    return;
  }
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t style = o.starStyle;
  const desktop::Pen oldPen = s.pen();
  const desktop::Brush oldBrush = s.brush();
  if (style == 4) {
    s.selectPen(DrawingObjects.blackPen);
    s.selectBrush(DrawingObjects.blackBrush);
  }
  int32_t offset = 0;
  if (o.bodyPictureSet == 1 || o.bodyPictureSet == 2) {
    DrawPlanetPicture(-1 - n);
    offset = (style == 4 || style == 5) ? 8 * sizeFactor() : o.bodyPictureSet == 2 ? 3 : 8;
  } else {
    offset = DrawBodyPoint(moonDrawingValue(m), x, y);
  }
  s.selectBrush(oldBrush);
  s.selectPen(oldPen);
  if (m.flags & moon_flags::Label) DrawObjectLabel(MoonKind, n, offset);
  m.flags |= moon_flags::Drawn;
}

void DrawPlanetPicture(int32_t body) {
  if (!ChartDeviceContext) return;
  if (body < 0) {
    const int32_t n = -1 - body;
    if (n >= JupiterMoonCount) return;
    const JupiterMoonRecord& m = JupiterMoons[size_t(n)];
    drawPicture(-1, Look::MinorPlanet, 0, m.screenX, m.screenY);
    return;
  }
  if (!BodyTable.IsValidIndex(body)) return;
  const BodyRecord& b = BodyTable[size_t(body)];
  drawPicture(body, lookOf(body), mirroredPhase(b.phaseAngle), b.screenX, b.screenY);
}

void DrawLegendPlanetPicture(int32_t body, int32_t x, int32_t y) {
  if (!ChartDeviceContext) return;
  Look look = Look::MinorPlanet;
  if (body >= 0 && body <= BodyMoon)
    look = Look::Body;
  else if (body == BodyComet)
    look = Look::Comet;
  double phase = 0;
  if (body == BodyMoon && BodyTable.IsValidIndex(BodyMoon))
    phase = mirroredPhase(BodyTable[size_t(BodyMoon)].phaseAngle);
  drawPicture(body, look, phase, x, y);
}

namespace {

struct CoronaCache {
  bool read = false;
  desktop::Bitmap picture;
};
CoronaCache Corona;

uint32_t little32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Whether a bitmap file is whole: the file size its header states, and for uncompressed
// pixels the rows it describes, must lie within the file. The header's values are only
// compared with the true size, never used to read.
bool wholeBitmapFile(const std::string& path, uintmax_t size) {
  unsigned char h[54] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  if (h[0] != 'B' || h[1] != 'M') return true;  // another format: its reader checks it
  if (little32(h + 2) > size) return false;
  if (little32(h + 14) < 40) return true;  // the old short header: its reader checks the rows
  const uint64_t offset = little32(h + 10);
  const uint64_t width = little32(h + 18);
  const int64_t height = static_cast<int32_t>(little32(h + 22));
  const uint64_t bits = uint64_t{h[28]} | uint64_t{h[29]} << 8;
  const uint32_t compression = little32(h + 30);
  if (compression != 0 && compression != 3) return true;
  const uint64_t row = (width * bits + 31) / 32 * 4;
  const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
  return width <= static_cast<uint64_t>(CoronaSideLimit) &&
         rows <= static_cast<uint64_t>(CoronaSideLimit) && offset + row * rows <= size;
}

// The picture of one file, or null: a file above the size limit, a cut one or a picture above
// the side limit is refused before its pixels are read.
desktop::Bitmap readCorona(const std::string& path) {
  const std::string resolved = ResolveDataPath(path);
  std::error_code ec;
  const auto size = std::filesystem::file_size(resolved, ec);
  if (ec || size > static_cast<uintmax_t>(CoronaFileLimit)) return {};
  if (!wholeBitmapFile(resolved, size)) return {};
  return desktop::Bitmap::readFile(resolved, CoronaSideLimit, CoronaSideLimit);
}

}  // namespace

desktop::Bitmap CoronaPicture() {
  if (Corona.read) return Corona.picture;
  Corona.read = true;
  const std::string& folders = InstallValues.pictureFolders;
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(';', start), folders.size());
    const std::string path = folders.substr(start, end - start) + "KORONA.BMP";
    if (InfoFileExists(path, 0)) {
      Corona.picture = readCorona(path);
      break;
    }
    start = end + 1;
  }
  return Corona.picture;
}

void ForgetCoronaPicture() {
  Corona = {};
}

}  // namespace noctar
