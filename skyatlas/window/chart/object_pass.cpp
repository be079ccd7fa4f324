/*
 * Runs one pass over the catalogues: bodies, stars, deep-sky objects and additional stars are
 * first classified and then projected to screen points. Classification drops records fainter than
 * the limiting magnitude or outside the spectral filter, and stores a class, grey or colour for
 * drawing through a MagnitudeScale built by scaleFor. Each classify step clears its own Recompute
 * flag and sets the matching project flag; RunObjectPass clears project flags after each
 * projection runs. The pass shares PassContext, the tables' flag bits and screen fields,
 * SkyCatalogueFlags and ChartLayout.halfArcsecPerPixel, which must be set before any projection
 * reads it.
 */
#include "skyatlas/window/chart/object_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/jupiter_moons.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/window/chart/constellation_drawing.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

// Set on every pass: bodies always, the other catalogues only outside the solar-system view.
SkyCatalogueFlagSet SkyCatalogueFlags;
// When nonzero, the pass places constellation labels even if no figure flag asks for it, provided
// figures are valid and some projection runs; the pass then resets it.
uint16_t ConstellationLabelRequest = 0;

namespace {

// Nine bits: bits 0 to 7 for the spectral code's tens, bit 8 for unknown codes.
constexpr int32_t AllSpectralClasses = 0x1FF;
constexpr int32_t UnknownSpectralClass = 0x100;
// Sizes of this many pixels or more are not drawn at size.
constexpr double LargestDrawnSize = 10000.0;

// One catalogue loop's progress cursor; every 64 items it lets out a cursor change held back
// for long work.
struct Progress {
  // Only true when the progress-cursor setting is on and no time lapse runs.
  bool on = false;
  int32_t next = 0;
  int32_t total = 0;
  void Reset(int32_t count) {
    total = count;
    if (on) StepProgressCursor(1, next, total);
  }
  void Step(int32_t index) {
    if ((index & 63) == 0) desktop::showDeferredCursor();
    if (on && index == next) StepProgressCursor(0, next, total);
  }
};

// What the whole pass needs to know once.
struct PassContext {
  // True while a time lapse runs; it suppresses the computing and progress cursors.
  bool run = false;
  bool skyView = true;
  bool links = false;
  int32_t style = 1;
  int32_t limit = 0;  // L
  // R in the ramp F + R; RunObjectPass sets it to L + 1000 when L is negative.
  int32_t range = 1000;
  // Smallest deep-sky extent in pixels drawn at true size; tripled from minSymbolSize in styles 4
  // and 5.
  int32_t minExtent = 5;
  // Smallest body radius in pixels drawn as a disc, likewise tripled in styles 4 and 5.
  int32_t minDisc = 3;
  bool colourByType = false;
  Progress progress;
};

// Codes 0 to 79 map to bit code / 10, so 25 gives 1 << 2; negative codes and codes above 79 give
// the unknown bit.
int32_t spectralMaskBit(int32_t code) {
  if (code < 0 || code > 79) return UnknownSpectralClass;
  return 1 << (code / 10);
}

// F, B and K of a catalogue by the magnitude-class mode; faintestCandidate is the largest
// magnitude among the catalogue's candidates (mode 1), fixedClass the fixed faintest class
// (mode 3; negative: mode 3 behaves as mode 2).
MagnitudeScale scaleFor(const PassContext& p, int32_t faintestCandidate, int32_t fixedClass) {
  // Example in mode 1 with L = 6500 and faintest candidate 5200: F = 5200 and classBase = 5700 /
  // 1000 = 5. In mode 3 with fixed class 6, F = 6499.
  MagnitudeScale s;
  const int32_t L = p.limit;
  uint16_t mode = CurrentDisplayOptions.classMode;
  if (mode == 3 && fixedClass < 0) mode = 2;
  if (mode == 1) {
    s.faintest = std::min(faintestCandidate, L);
    s.classBase = (s.faintest + 500) / 1000;
  } else if (mode == 3) {
    s.classBase = fixedClass;
    s.faintest = fixedClass * 1000 + 499;
  } else {
    // Mode 2, and the undefined modes.
    s.faintest = L;
    s.classBase = (L + 500) / 1000;
  }
  // A negative limit can make F + R zero: the ramp then runs over one thousandth.
  int32_t divisor = s.faintest + p.range;
  // With L = -500 in mode 2, F = -500 and R = -500 + 1000 = 500, so F + R would be zero.
  if (divisor == 0) divisor = 1;
  s.brightness = 255.0 / divisor;
  return s;
}

// The value stored in a record's drawn-colour field: the class or a colour by the star style.
uint32_t drawnValue(const PassContext& p, const MagnitudeScale& s, int32_t m, int32_t offset,
                    int32_t spectralCode, bool greyInStyle3) {
  // Style 2, and style 3 for records that ask for grey, store the grey in all three bytes, so grey
  // 128 gives 0x808080; other styles store the class 0 to 8.
  if (p.style == 2 || (p.style == 3 && greyInStyle3))
    return static_cast<uint32_t>(MagnitudeGrey(s, m)) * 0x010101u;
  if (p.style == 3) return ColourForSpectralCode(spectralCode, MagnitudeGrey(s, m));
  return static_cast<uint32_t>(MagnitudeClass(s, m, offset));
}

// A fixed spectral code per body, used for its colour in style 3; bodies not listed get 20.
int32_t bodySpectralCode(int32_t index) {
  switch (index) {
    case BodySun:
    case BodySaturn:
      return 40;
    case BodyMercury:
      return 20;
    case BodyVenus:
    case BodyUranus:
      return 15;
    case BodyEarth:
      return 0;
    case BodyMars:
      return 79;
    case BodyJupiter:
      return 25;
    case BodyNeptune:
      return -1;
    default:
      return 20;
  }
}

// A body stays on the sky chart only while the limit L is greater than its threshold.
bool hiddenByLimit(int32_t index, int32_t L) {
  // Example: Uranus is hidden at L = 5000 and shown from 5001; Earth is always hidden on the sky
  // chart, and bodies not listed never are.
  switch (index) {
    case BodyMercury:
      return L <= -3000;
    case BodyVenus:
      return L <= -5000;
    case BodyMars:
      return L <= -4000;
    case BodyJupiter:
      return L <= -3000;
    case BodySaturn:
      return L <= -1000;
    case BodyUranus:
      return L <= 5000;
    case BodyNeptune:
      return L <= 7000;
    case BodyPluto:
      return L <= 12000;
    case BodyEarth:
      return true;
    default:
      return false;
  }
}

// ShownThisPass is rebuilt from Shown, apparent data is computed for shown bodies, then the scale
// and drawn values follow; the magnitude limit applies only in the sky view, while the
// solar-system view hides the Moon and the shadow instead.
void classifyBodies(PassContext& p) {
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t n = BodyTable.count;
  for (int32_t i = 0; i < n; ++i) {
    BodyRecord& b = BodyTable[size_t(i)];
    // Starting from Shown each pass lets a body hidden by an earlier limit come back when L rises.
    b.flags = (b.flags & ~body_flags::ShownThisPass) |
              ((b.flags & body_flags::Shown) ? body_flags::ShownThisPass : 0u);
    const bool hide = p.skyView ? hiddenByLimit(i, p.limit) : (i == BodyMoon || i == BodyShadow);
    if (hide) b.flags &= ~body_flags::ShownThisPass;
  }
  // The cursor counts all bodies, but Step is called only for shown ones.
  p.progress.Reset(n);
  for (int32_t i = 0; i < n; ++i) {
    BodyRecord& b = BodyTable[size_t(i)];
    b.flags &= ~(body_flags::InsideChart | body_flags::PassesFilters);
    if (!(b.flags & body_flags::ShownThisPass)) continue;
    p.progress.Step(i);
    // Runs before the magnitude comparison on the next line.
    ComputeApparentData(i);
    if (!p.skyView || b.magnitude <= p.limit) b.flags |= body_flags::PassesFilters;
  }
  // The solar-system view has no limit of its own: its bodies are scaled as on the sky chart.
  int32_t faintest = NoMagnitude;
  // The faintest shown body, within the limit or not, feeds scaleFor in mode 1.
  for (int32_t i = 0; i < n; ++i) {
    const BodyRecord& b = BodyTable[size_t(i)];
    if (b.flags & body_flags::ShownThisPass) faintest = std::max<int32_t>(faintest, b.magnitude);
  }
  // The additional stars' fixed class applies whenever additional stars are shown.
  const int32_t fixed = o.showZStars ? o.fixedFaintestClassZ : o.fixedFaintestClass;
  const MagnitudeScale s = scaleFor(p, faintest, fixed);
  for (int32_t i = 0; i < n; ++i) {
    BodyRecord& b = BodyTable[size_t(i)];
    if (!(b.flags & body_flags::ShownThisPass)) continue;
    if (p.skyView && b.magnitude > p.limit) continue;
    b.flags |= body_flags::PassesFilters;
    const uint32_t value = drawnValue(p, s, b.magnitude, 0, bodySpectralCode(i), false);
    // Bodies keep the drawn value as raw bytes in drawData328.
    std::memcpy(b.drawData328, &value, sizeof value);
  }
  Recompute.classifyBodies = 0;
  Recompute.projectBodies = 1;
}

void classifyStars(PassContext& p) {
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t mask = o.spectralFilter & AllSpectralClasses;
  const bool filtering = o.spectralFilter != AllSpectralClasses;
  const int32_t n = std::min(StarTable.count, StarTable.capacity + 1);
  int32_t faintest = NoMagnitude;
  // Only mode 1 reads the faintest candidate, so the scan is skipped otherwise.
  if (o.classMode == 1)
    for (int32_t i = 0; i < n; ++i)
      faintest = std::max<int32_t>(faintest, StarTable[size_t(i)].magnitude);
  const MagnitudeScale s = scaleFor(p, faintest, o.fixedFaintestClass);
  // The class offset applies only in mode 2; MagnitudeClass subtracts it.
  const int32_t offset = (o.classMode == 2 && o.classOffset != 0) ? o.classOffset : 0;
  p.progress.Reset(n);
  for (int32_t i = 0; i < n; ++i) {
    p.progress.Step(i);
    StarRecord& r = StarTable[size_t(i)];
    const int32_t m = r.magnitude;
    // A star drops out when its spectral bit is not in the mask or its magnitude exceeds L, losing
    // both InsideChart and PassesFilters.
    if ((filtering && !(mask & spectralMaskBit(r.spectralCode))) || m > p.limit) {
      r.flags &= ~(star_flags::InsideChart | star_flags::PassesFilters);
      continue;
    }
    r.flags |= star_flags::PassesFilters;
    r.drawnColour = drawnValue(p, s, m, offset, r.spectralCode, false);
  }
  Recompute.classifyStars = 0;
  Recompute.projectStars = 1;
}

void classifyDeepSky(PassContext& p) {
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t n = DeepSkyTable.count;
  int32_t faintest = NoMagnitude;
  if (o.classMode == 1)
    for (int32_t i = 0; i < n; ++i) faintest = std::max<int32_t>(faintest, GetDeepSkyMagnitude(i));
  // A fixed class of -1 makes mode 3 scale deep-sky objects as in mode 2.
  const MagnitudeScale s = scaleFor(p, faintest, -1);
  // Grey by brightness only when no type colouring is asked for by style 4 or 5, the star style,
  // or the deep-sky colour mode.
  const bool byBrightness = !p.colourByType && p.style < 4 && o.deepSkyColourMode == 0;
  p.progress.Reset(n);
  for (int32_t i = 0; i < n; ++i) {
    p.progress.Step(i);
    DeepSkyRecord& r = DeepSkyTable[size_t(i)];
    // The type value is 1000 plus the type read as unsigned 16 bits.
    const uint32_t byType = 1000u + static_cast<uint32_t>(static_cast<uint16_t>(r.type));
    // Catalogue-marked objects skip the magnitude test: they are kept or dropped by
    // keepMarkedDeepSky alone.
    if (r.flags & deepsky_flags::CatalogueMark) {
      if (o.keepMarkedDeepSky) {
        r.flags |= deepsky_flags::PassesFilters;
        r.drawnColour = byBrightness ? 0x007F00u : byType;
      } else {
        r.flags &= ~(deepsky_flags::InsideChart | deepsky_flags::PassesFilters);
      }
      continue;
    }
    const int32_t m = GetDeepSkyMagnitude(i);
    if (m > p.limit) {
      r.flags &= ~(deepsky_flags::InsideChart | deepsky_flags::PassesFilters);
      continue;
    }
    r.flags |= deepsky_flags::PassesFilters;
    if (byBrightness) {
      const int32_t g = MagnitudeGrey(s, m, false);
      // The grey goes into the second byte, negatives becoming 0, so grey 200 gives 0x00C800.
      r.drawnColour = static_cast<uint32_t>(std::max(g, 0)) * 0x000100u;
    } else {
      r.drawnColour = byType;
    }
  }
  Recompute.classifyDeepSky = 0;
  Recompute.projectDeepSky = 1;
}

void classifyZStars(PassContext& p) {
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t mask = o.spectralFilter & AllSpectralClasses;
  // Additional stars are filtered by spectrum only with identification on, using the linked main
  // star's code; an invalid link counts as unknown.
  const bool filtering = p.links && o.spectralFilter != AllSpectralClasses;
  const int32_t n = ZStarTable.count;
  int32_t faintest = NoMagnitude;
  if (o.classMode == 1)
    for (int32_t i = 0; i < n; ++i)
      faintest = std::max<int32_t>(faintest, ZStarTable[size_t(i)].magnitude);
  const MagnitudeScale s = scaleFor(p, faintest, o.fixedFaintestClassZ);
  p.progress.Reset(n);
  for (int32_t i = 0; i < n; ++i) {
    p.progress.Step(i);
    ZStarRecord& z = ZStarTable[size_t(i)];
    bool out = z.magnitude > p.limit;
    if (!out && filtering) {
      const int32_t link = z.starLink;
      const int32_t bit = StarTable.IsValidIndex(link)
                              ? spectralMaskBit(StarTable[size_t(link)].spectralCode)
                              : UnknownSpectralClass;
      out = !(mask & bit);
    }
    if (out) {
      z.flags &= static_cast<uint16_t>(~(zstar_flags::InsideChart | zstar_flags::PassesFilters));
      continue;
    }
    z.flags |= zstar_flags::PassesFilters;
    // Spectral code -1 and grey in style 3, as additional stars carry no code of their own here.
    z.drawnColour = drawnValue(p, s, z.magnitude, 0, -1, true);
  }
  Recompute.classifyZStars = 0;
  Recompute.projectZStars = 1;
}

void projectStars(PassContext& p) {
  const int32_t n = StarTable.count;
  p.progress.Reset(n);
  // In the solar-system view the progress cursor is reset but star records keep their last screen
  // points.
  if (!p.skyView) return;
  for (int32_t i = 0; i < n; ++i) {
    p.progress.Step(i);
    StarRecord& r = StarTable[size_t(i)];
    int32_t x = NoValueMark, y = NoValueMark;
    // ProjectSkyPoint is called only for stars that passed the filters; any other result than 1
    // counts as outside.
    const bool inside = (r.flags & star_flags::PassesFilters) &&
                        ProjectSkyPoint(x, y, r.currentRa, r.currentDec) == 1;
    if (inside) {
      r.flags |= star_flags::InsideChart;
      r.screenX = x;
      r.screenY = y;
    } else {
      r.flags &= ~star_flags::InsideChart;
      r.screenX = r.screenY = NoValueMark;
    }
  }
}

void projectDeepSky(PassContext& p) {
  const int32_t n = DeepSkyTable.count;
  p.progress.Reset(n);
  if (!p.skyView) return;
  const double scale = ChartLayout.halfArcsecPerPixel;
  const bool trueExtent = CurrentDisplayOptions.deepSkyTrueExtent != 0;
  for (int32_t i = 0; i < n; ++i) {
    p.progress.Step(i);
    DeepSkyRecord& r = DeepSkyTable[size_t(i)];
    int32_t x = NoValueMark, y = NoValueMark;
    const bool inside = (r.flags & deepsky_flags::PassesFilters) &&
                        ProjectSkyPoint(x, y, r.currentRa, r.currentDec) == 1;
    if (!inside) {
      r.flags &= ~(deepsky_flags::InsideChart | deepsky_flags::TrueExtent);
      r.screenX = r.screenY = NoValueMark;
      continue;
    }
    r.flags |= deepsky_flags::InsideChart;
    r.screenX = x;
    r.screenY = y;
    // Cleared on each pass so an extent from an earlier scale never lingers.
    r.flags &= ~deepsky_flags::TrueExtent;
    if (!trueExtent || scale <= 0) continue;
    double w = 0, h = 0;
    GetDeepSkyDimensions(i, w, h);
    w /= scale;
    h /= scale;
    // Example: a width of 600 at a scale of 60 is 10 pixels, at least minExtent 5, so extentX
    // becomes 10 after rounding by + 0.5; either axis reaching minExtent is enough, but both must
    // stay under LargestDrawnSize.
    if ((w >= p.minExtent || h >= p.minExtent) && w < LargestDrawnSize && h < LargestDrawnSize) {
      r.extentX = static_cast<int32_t>(w + 0.5);
      r.extentY = static_cast<int32_t>(h + 0.5);
      r.flags |= deepsky_flags::TrueExtent;
    }
  }
}

void setZStarOff(ZStarRecord& z) {
  z.flags &= static_cast<uint16_t>(~zstar_flags::InsideChart);
  z.screenX = z.screenY = static_cast<int16_t>(NoValueMark);
}

void projectZStars(PassContext& p) {
  const ChartSettings& c = CurrentChart;
  const int32_t n = ZStarTable.count;
  // Read as a signed 16-bit value so kinds -7 and -8 compare correctly.
  const int32_t kind = static_cast<int16_t>(c.chartKind);
  const bool fast =
      c.sectionDefined && kind != 7 && kind != 8 && kind != -7 && kind != -8 && c.raReversed &&
      c.coordinateSystem == CoordEquatorial && !CurrentTime.precessionOn &&
      !(c.displayFlags & (chart_flags::MirrorHorizontal | chart_flags::MirrorVertical));
  // The fast path maps right ascension and declination linearly, relying on the table being sorted
  // by ascending right ascension so only the slice from raRight to raLeft is examined.
  if (fast && c.xScale > 0 && c.yScale > 0) {
    // The current positions are the catalogue positions, by which the stars are sorted.
    const double raLeft = c.raLeft, raRight = c.raRight, decTop = c.decTop, decBottom = c.decBottom,
                 xScale = c.xScale, yScale = c.yScale;
    int32_t i = 0;
    // Every star with right ascension below raRight lies off the section's right edge.
    for (; i < n && ZStarTable[size_t(i)].currentRa < raRight; ++i)
      setZStarOff(ZStarTable[size_t(i)]);
    // ZStarRangeFirst and ZStarRangeEnd bound the slice from raRight to raLeft; the slow path
    // leaves ZStarRangeFirst at the NotComputedMark set by RunObjectPass.
    ZStarRangeFirst = i;
    p.progress.Reset(n);
    for (; i < n && ZStarTable[size_t(i)].currentRa <= raLeft; ++i) {
      p.progress.Step(i);
      ZStarRecord& z = ZStarTable[size_t(i)];
      const double dec = z.currentDec;
      if ((z.flags & zstar_flags::PassesFilters) && dec >= decBottom && dec <= decTop) {
        z.flags |= zstar_flags::InsideChart;
        // Right ascension grows to the left: raLeft 10, ra 9 and xScale 0.01 give x = 100.5,
        // stored as 100.
        z.screenX = static_cast<int16_t>((raLeft - z.currentRa) / xScale + 0.5);
        z.screenY = static_cast<int16_t>((decTop - dec) / yScale + 0.5);
      } else {
        setZStarOff(z);
      }
    }
    ZStarRangeEnd = i;
    for (; i < n; ++i) setZStarOff(ZStarTable[size_t(i)]);
    return;
  }
  p.progress.Reset(n);
  for (int32_t i = 0; i < n; ++i) {
    p.progress.Step(i);
    ZStarRecord& z = ZStarTable[size_t(i)];
    int32_t x = NoValueMark, y = NoValueMark;
    if ((z.flags & zstar_flags::PassesFilters) &&
        ProjectSkyPoint(x, y, z.currentRa, z.currentDec) == 1) {
      z.flags |= zstar_flags::InsideChart;
      z.screenX = static_cast<int16_t>(x);
      z.screenY = static_cast<int16_t>(y);
    } else {
      setZStarOff(z);
    }
  }
}

void projectBodies(PassContext& p) {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  const int32_t n = BodyTable.count;
  const double scale = L.halfArcsecPerPixel;
  p.progress.Reset(n);
  // Moons lose InsideChart before the loop; ComputeJupiterMoons is called only for bodies found
  // inside.
  for (JupiterMoonRecord& moon : JupiterMoons) moon.flags &= ~moon_flags::InsideChart;
  for (int32_t i = 0; i < n; ++i) {
    BodyRecord& b = BodyTable[size_t(i)];
    if (!(b.flags & body_flags::ShownThisPass)) continue;
    p.progress.Step(i);
    if (!p.skyView) {
      // The solar-system view projects through ProjectBodySolarView and never draws bodies at
      // size.
      const bool inside = ProjectBodySolarView(b, 1) != 0;
      b.flags = inside ? (b.flags | body_flags::InsideChart) : (b.flags & ~body_flags::InsideChart);
      b.flags &= ~body_flags::DrawnAtSize;
      continue;
    }
    b.flags &= ~body_flags::InsideChart;
    if (!(b.flags & body_flags::PassesFilters)) {
      b.screenX = b.screenY = NoValueMark;
      continue;
    }
    int32_t x = NoValueMark, y = NoValueMark;
    const bool inside = ProjectSkyPoint(x, y, b.apparentRa, b.apparentDec) == 1;
    if (inside) {
      // On a surroundings chart centred on this body, a point within 2 pixels of the centre snaps
      // onto it.
      if (c.chartKind == ChartSurroundings && c.centreBody == i && std::abs(x - L.centreX) <= 2 &&
          std::abs(y - L.centreY) <= 2) {
        x = L.centreX;
        y = L.centreY;
      }
      b.flags |= body_flags::InsideChart;
      b.screenX = x;
      b.screenY = y;
      ComputeJupiterMoons(i);
    } else {
      b.screenX = b.screenY = NoValueMark;
    }
    // Sizes are computed for every body passing the filters, inside the chart or not.
    b.flags &= ~body_flags::DrawnAtSize;
    if (scale <= 0) continue;
    if (i == BodyShadow) {
      const double r = b.apparentDiameter / scale, pen = b.penumbraDiameter / scale;
      // The shadow is drawn at size only when its umbra reaches minDisc and its penumbra stays
      // under LargestDrawnSize; radius 0 is the umbra, radius 1 the penumbra.
      if (r >= p.minDisc && pen < LargestDrawnSize) {
        b.drawnRadius[0] = static_cast<int32_t>(r + 0.5);
        b.drawnRadius[1] = static_cast<int32_t>(pen + 0.5);
        b.flags |= body_flags::DrawnAtSize;
      }
    } else {
      const double r = b.apparentDiameter / scale;
      // Bodies with ShowMoons are drawn at size from 1 pixel, others from minDisc.
      const double least = (b.flags & body_flags::ShowMoons) ? 1.0 : p.minDisc;
      if (r >= least && r < LargestDrawnSize) {
        b.drawnRadius[0] = static_cast<int32_t>(r + 0.5);
        b.flags |= body_flags::DrawnAtSize;
      }
    }
  }
}

double chartScaleNow() {
  const ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  const int32_t kind = static_cast<int16_t>(c.chartKind);
  // A zero pixel count returns the value undivided rather than dividing by zero.
  const auto per = [](double v, int32_t pixels) { return pixels > 0 ? v / pixels : v; };
  if (c.sectionDefined) {
    if (kind == 7 || kind == 8)
      return c.gnomonicScale > 0 ? 411000.0 / c.gnomonicScale : L.halfArcsecPerPixel;
    // Example: a declination span of 10 over 600 pixels gives 10 / 600 * 7200 = 120.
    return per(c.decTop - c.decBottom, L.height) * 7200.0;
  }
  if (kind == ChartPolar) return per(std::fabs(c.poleDec - c.edgeDec), L.radius) * 7200.0;
  if (kind == ChartVisibleSky) return per(648000.0, L.radius);
  return per(648000.0, L.height);
}

}  // namespace

int32_t MagnitudeClass(const MagnitudeScale& s, int32_t m, int32_t offset) {
  // Integer division truncates toward zero: with classBase 7, m = 2300 gives 7 + (-2800 / 1000) =
  // 7 - 2 = 5, and m = 6400 gives 7 - 6 = 1; brighter magnitudes give higher classes, clamped to 0
  // to 8.
  const int32_t c = s.classBase + (-500 - m) / 1000 - offset;
  return std::clamp(c, 0, 8);
}

int32_t MagnitudeGrey(const MagnitudeScale& s, int32_t m, bool lowerClamp) {
  // Example: F = 6500 and R = 1000 give brightness 0.034; m = -1000 yields 255, m = 6500 yields 0,
  // which the lower clamp raises to 8.
  const double v = (s.faintest - m) * s.brightness + 0.5;
  // Clamped before conversion so a huge ramp value cannot overflow the int conversion.
  const int32_t g = static_cast<int32_t>(std::clamp(v, -1.0e9, 1.0e9));
  return lowerClamp ? std::clamp(g, 8, 255) : std::min(g, 255);
}

void RunObjectPass() {
  RunState& run = CurrentRunState;
  if (!run.initialised) return;
  const DisplayOptions& o = CurrentDisplayOptions;
  const ChartSettings& c = CurrentChart;
  RecomputeFlags& R = Recompute;

  // Its calculator and progress cursors show only when the pass is slow.
  const desktop::DeferredCursorChanges deferred;
  PassContext p;
  p.run = run.timeLapseRunning != 0;
  p.progress.on = CurrentMiscSettings.progressCursor && !p.run;
  p.skyView = c.viewKind != ViewSolarSystem;
  p.links = CurrentMiscSettings.useIdentification != 0;
  p.style = o.starStyle;

  SkyCatalogueFlagSet& sky = SkyCatalogueFlags;
  sky.bodies = 1;
  // The solar-system view turns off every catalogue but the bodies.
  sky.stars = sky.deepSky = sky.zstars = sky.constellations = sky.nearSearch = p.skyView ? 1 : 0;
  ZStarRangeFirst = NotComputedMark;

  // Computed first, since projectDeepSky and projectBodies read it.
  ChartLayout.halfArcsecPerPixel = chartScaleNow();
  if (p.style == 4 || p.style == 5) {
    p.minExtent = 3 * o.minSymbolSize;
    p.minDisc = 3 * o.minSymbolSize2;
    p.colourByType = true;
  }
  // Replaced for the whole pass unless a time lapse runs; restored at the end under the same
  // condition.
  if (!p.run) SetTemporaryCursor(Cursors.computing);
  p.limit = o.limitingMagnitude;
  p.range = p.limit < 0 ? p.limit + 1000 : 1000;

  // Classification.
  if (sky.bodies && o.anyBodyShown && R.classifyBodies) classifyBodies(p);
  const bool anyClassify =
      R.classifyStars || R.classifyDeepSky || R.classifyZStars || R.classifyBodies;
  const bool starsShown = sky.stars && o.showStars;
  const bool zstarsShown = sky.zstars && o.showZStars;
  // Stars are also classified when linked additional stars need classifying.
  if (anyClassify &&
      ((starsShown && R.classifyStars) || (p.links && zstarsShown && R.classifyZStars)))
    classifyStars(p);
  if (sky.deepSky && o.deepSkyMask && R.classifyDeepSky) classifyDeepSky(p);
  if (zstarsShown && R.classifyZStars) classifyZStars(p);

  // Projection.
  if (c.chartKind == ChartSurroundings) CentreChartOn(0, 0, -1);
  const bool anyProject = R.projectStars || R.projectDeepSky || R.projectZStars ||
                          R.projectBodies || R.projectFiguresByStars || R.projectFiguresByZStars ||
                          R.projectChart;
  // SetUpChartScale runs only when some projection is pending.
  if (anyProject) {
    SetUpChartScale();
    // Stars are also projected when linked additional stars need projection.
    if ((starsShown && R.projectStars) || (p.links && zstarsShown && R.projectZStars)) {
      ForgetStatusLine();
      projectStars(p);
      R.projectStars = 0;
    }
    if (sky.deepSky && o.deepSkyMask && R.projectDeepSky) {
      ForgetStatusLine();
      projectDeepSky(p);
      R.projectDeepSky = 0;
    }
    if (zstarsShown && R.projectZStars) {
      ForgetStatusLine();
      projectZStars(p);
      R.projectZStars = 0;
    }
    const bool figureStarsShown = p.links ? (o.showStars || o.showZStars) : o.showStars;
    const bool figureSkyFlag = p.links ? (sky.stars || sky.zstars) : sky.stars;
    if (ConstellationTable.figuresValid &&
        (ConstellationLabelRequest || (figureStarsShown && figureSkyFlag && sky.constellations &&
                                       (R.projectFiguresByStars || R.projectFiguresByZStars)))) {
      ForgetStatusLine();
      // During a time lapse labels are placed only when constellations are on, that is, in the sky
      // view.
      if (!p.run || sky.constellations) PlaceConstellationLabels();
      ConstellationLabelRequest = 0;
      // Figure flags are cleared only for catalogues that are shown, so hidden ones keep their
      // request.
      if (o.showStars) R.projectFiguresByStars = 0;
      if (p.links && o.showZStars) R.projectFiguresByZStars = 0;
    }
    if (sky.bodies && o.anyBodyShown && R.projectBodies) {
      ForgetStatusLine();
      projectBodies(p);
      R.projectBodies = 0;
    }
  }

  // Records the chart size this pass worked on.
  LayoutAtLastPass.width = ChartLayout.width;
  LayoutAtLastPass.height = ChartLayout.height;
  if (!p.run) RestoreCursor();
}

}  // namespace noctar
