/*
 * Draws and erases per-body trail marks with XOR drawing, so drawing the same line, arc, text or
 * picture a second time removes it. Each body's previous point, Earth-line end, arc, angle label,
 * distance label and Moon phase live in its BodyRecord at fixed byte offsets, copied through
 * ReadTrailMarkState and WriteTrailMarkState. In mode 2, DrawTrailMarks first XORs away what the
 * flags EarthLine, Arc, Distance and PictureShown say is on screen, then draws the new marks and
 * stores them; other modes clear those flags and draw fresh. The Earth's record holds the shared
 * start point of the Earth lines.
 */
#include "skyatlas/window/views/trail_marks.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

// Counts the calls to DrawTrailMarks: further for mode 2, first for every other mode.
TrailMarkCount TrailMarksDrawn;

namespace {

// Where the trail state lies in a body record.
constexpr size_t PhaseAt = 288, PreviousPointAt = 364, LineEndAt = 372, ArcAt = 380,
                 AnglePointAt = 412, AngleAt = 420, DistanceAt = 486, DistancePointAt = 490;

// memcpy reads the bytes regardless of alignment and without breaking C++ aliasing rules, which a
// cast pointer would not allow.
template <class T>
T get(const BodyRecord& b, size_t at) {
  T v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&b) + at, sizeof v);
  return v;
}

template <class T>
void put(BodyRecord& b, size_t at, T v) {
  std::memcpy(reinterpret_cast<unsigned char*>(&b) + at, &v, sizeof v);
}

constexpr int32_t GapPixels = 100;      // a longer step leaves a gap in a line trail
constexpr int32_t EdgeBandPixels = 20;  // nearer in y, the Earth line ends at a side edge
constexpr int32_t NearSunPixels = 10;   // nearer the Sun, no arc
constexpr double NearSunDegrees = 1.0;  // nor within this much ecliptic longitude

desktop::Surface& surface() {
  static desktop::Surface none;
  return ChartDeviceContext ? *ChartDeviceContext : none;
}

const NamedBitmap& moonPhasePicture(double phase) {
  const auto& m = DrawingObjects.moonPhases;  // waxing crescent ... full ... waning crescent
  const double a = std::fabs(phase);
  const bool waxing = phase >= 0;
  // Only the magnitude of the phase selects the picture, and its sign picks the waxing or waning
  // side: -90 gives m[5], and 15 gives m[3].
  if (a > 120) return waxing ? m[0] : m[6];
  if (a > 60) return waxing ? m[1] : m[5];
  if (a > 20) return waxing ? m[2] : m[4];
  return m[3];
}

struct Picture {
  const NamedBitmap* bitmap;
  int32_t left;  // offset of the bitmap's left edge from the point
};

// Picture set 2 uses icons offset 7 pixels left of the point. The Moon gets a phase picture there
// only in the sky view, and class 4 takes the comet icon. Other sets use bodyPictures, offset 1
// pixel.
Picture pictureOf(int32_t body, bool sky, double phase) {
  const DrawingObjectSet& d = DrawingObjects;
  const BodyRecord& b = BodyTable[size_t(body)];
  const bool pictures = CurrentDisplayOptions.bodyPictureSet == 2;
  if (sky && pictures && body == BodyMoon) return {&moonPhasePicture(phase), -7};
  if (pictures) {
    if (body <= BodyPluto) return {&d.icons[size_t(7 + body)], -7};
    if (b.bodyClass == 4) return {&d.cometIcon, -7};
    return {&d.minorPlanetIcon, -7};
  }
  if (body <= BodyMoon) return {&d.bodyPictures[size_t(body)], -1};
  if (b.bodyClass == 4) return {&d.bodyPictures[11], -1};
  return {&d.bodyPictures[12], -1};
}

void xorPicture(const Picture& p, int32_t x, int32_t y) {
  if (p.bitmap->bitmap.isNull()) return;
  // The bitmap's top is 7 rows above the point. XOR makes the same call at the same place erase
  // the picture.
  surface().copyFrom(x + p.left, y - 7, 16, 16, p.bitmap->bitmap, 0, 0, desktop::RasterOp::Xor);
}

void xorLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  desktop::Surface& s = surface();
  // The previous mix mode is put back so that later drawing is not XORed.
  const desktop::MixMode kept = s.setMixMode(desktop::MixMode::Xor);
  s.line(x1, y1, x2, y2);
  s.setMixMode(kept);
}

void xorArc(const int32_t a[8]) {
  desktop::Surface& s = surface();
  const desktop::MixMode kept = s.setMixMode(desktop::MixMode::Xor);
  s.arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  s.setMixMode(kept);
}

const desktop::Font& textFont() {
  return DrawingObjects.chartFonts[size_t(FontChartTexts - 1)];
}

void xorAngle(int32_t angle, int32_t x, int32_t y) {
  DrawXorText(AnchorCentre, x, y, FormatText("%ld°", static_cast<long>(angle)), textFont());
}

void xorDistance(float distance, int32_t x, int32_t y) {
  DrawXorText(AnchorCentre, x, y, FormatText("%5.2lf UA", static_cast<double>(distance)),
              textFont());
}

// Where the line from the Earth E through the body B leaves the chart.
desktop::Point lineEnd(int32_t ex, int32_t ey, int32_t bx, int32_t by) {
  const ChartLayoutRecord& L = ChartLayout;
  if (ex == bx) return {ex, by < ey ? L.top : L.bottom};
  if (ey == by) return {bx < ex ? L.left : L.right, ey};
  if (std::abs(ey - by) < EdgeBandPixels) {
    const int32_t x = bx < ex ? L.left : L.right;
    const double y = by + double(x - bx) * (by - ey) / double(bx - ex) + 0.5;
    return {x, static_cast<int32_t>(std::clamp(y, -1.0e9, 1.0e9))};
  }
  const int32_t y = by < ey ? L.top : L.bottom;
  const double x = bx + double(y - by) * (bx - ex) / double(by - ey) + 0.5;
  return {static_cast<int32_t>(std::clamp(x, -1.0e9, 1.0e9)), y};
}

}  // namespace

TrailMarkState ReadTrailMarkState(const BodyRecord& b) {
  TrailMarkState s;
  s.previousPhase = get<double>(b, PhaseAt);
  s.previousX = get<int32_t>(b, PreviousPointAt);
  s.previousY = get<int32_t>(b, PreviousPointAt + 4);
  s.lineEndX = get<int32_t>(b, LineEndAt);
  s.lineEndY = get<int32_t>(b, LineEndAt + 4);
  for (size_t k = 0; k < 8; ++k) s.arc[k] = get<int32_t>(b, ArcAt + 4 * k);
  s.angleX = get<int32_t>(b, AnglePointAt);
  s.angleY = get<int32_t>(b, AnglePointAt + 4);
  s.angle = get<int32_t>(b, AngleAt);
  s.distance = get<float>(b, DistanceAt);
  s.distanceX = get<int32_t>(b, DistancePointAt);
  s.distanceY = get<int32_t>(b, DistancePointAt + 4);
  return s;
}

void WriteTrailMarkState(BodyRecord& b, const TrailMarkState& s) {
  put(b, PhaseAt, s.previousPhase);
  put(b, PreviousPointAt, s.previousX);
  put(b, PreviousPointAt + 4, s.previousY);
  put(b, LineEndAt, s.lineEndX);
  put(b, LineEndAt + 4, s.lineEndY);
  for (size_t k = 0; k < 8; ++k) put(b, ArcAt + 4 * k, s.arc[k]);
  put(b, AnglePointAt, s.angleX);
  put(b, AnglePointAt + 4, s.angleY);
  put(b, AngleAt, s.angle);
  put(b, DistanceAt, s.distance);
  put(b, DistancePointAt, s.distanceX);
  put(b, DistancePointAt + 4, s.distanceY);
}

void DrawTrailMarks(int32_t mode) {
  using namespace trail_flags;
  ++(mode == 2 ? TrailMarksDrawn.further : TrailMarksDrawn.first);
  desktop::Surface& s = surface();
  const desktop::Pen keptPen = s.selectPen(DrawingObjects.whitePen);
  const bool sky = CurrentChart.viewKind == ViewSky;
  const uint16_t options = CurrentTime.trailDisplayBits & 0xFF;
  // Each option depends on the one before it: Earth lines (0x01, never in the sky view), then
  // distances (0x08) and the Sun line (0x02), then arcs (0x04), which also need the Sun line.
  const bool earthLines = !sky && (options & 0x01);
  const bool distances = earthLines && (options & 0x08);
  const bool sunLine = earthLines && (options & 0x02);
  const bool arcs = sunLine && (options & 0x04);
  const uint16_t markMode = CurrentTime.trailMarkMode;
  const int32_t n = std::min(BodyTable.count, BodyTable.SlotCount());
  const bool haveEarth = BodyTable.IsValidIndex(BodyEarth);
  const bool haveSun = BodyTable.IsValidIndex(BodySun);

  TrailMarkState earthMarks;
  if (haveEarth) earthMarks = ReadTrailMarkState(BodyTable[size_t(BodyEarth)]);
  // The old line start is taken before the loop, because drawing a new line below overwrites the
  // Earth's stored end with its current position.
  const int32_t oldEx = earthMarks.lineEndX, oldEy = earthMarks.lineEndY;

  for (int32_t i = 0; i < n; ++i) {
    BodyRecord& b = BodyTable[size_t(i)];
    if (!(b.flags & body_flags::Shown)) continue;
    TrailMarkState m = ReadTrailMarkState(b);

    if (mode == 2) {
      if (b.flags & EarthLine) {
        // Each mark is erased by drawing it again with the stored values, and its flag is cleared
        // so it is not erased twice.
        xorLine(oldEx, oldEy, m.lineEndX, m.lineEndY);
        b.flags &= ~EarthLine;
      }
      if (b.flags & Arc) {
        xorArc(m.arc);
        xorAngle(m.angle, m.angleX, m.angleY);
        b.flags &= ~Arc;
      }
      if (b.flags & Distance) {
        xorDistance(m.distance, m.distanceX, m.distanceY);
        b.flags &= ~Distance;
      }
    } else {
      // Outside mode 2 nothing is assumed to be on screen, so the flags are cleared without
      // drawing.
      b.flags &= ~(EarthLine | Arc | Distance);
    }

    const bool onChart = (b.flags & body_flags::InsideChart) != 0;
    // In mode 2, a body that has left the chart is still visited so that its old picture can be
    // erased.
    if (mode == 2 && !(b.flags & PictureShown) && !onChart) continue;
    if (mode != 2 && !onChart) continue;
    if (i == BodyShadow || (sky && i == BodyEarth) || (!sky && i == BodyMoon)) continue;

    if (mode == 2 && (b.flags & PictureShown))
      xorPicture(pictureOf(i, sky, m.previousPhase), m.previousX, m.previousY);

    const int32_t bx = b.screenX, by = b.screenY;
    if (onChart) {
      // Mode 1 plots a lasting white dot. Mode 2 joins to the previous point only when the jump is
      // under GapPixels: a move from (100,100) to (180,160) is exactly 100 and leaves a gap.
      if (markMode == 1) {
        s.setPixel(bx, by, 0xFFFFFF);
      } else if (markMode == 2 && mode == 2) {
        if (std::hypot(double(bx) - m.previousX, double(by) - m.previousY) < GapPixels)
          s.line(m.previousX, m.previousY, bx, by);
      }

      const bool earthOnChart =
          haveEarth && (BodyTable[size_t(BodyEarth)].flags & body_flags::InsideChart);
      if (earthLines && i != BodyEarth && (i != BodySun || sunLine) && earthOnChart) {
        BodyRecord& earth = BodyTable[size_t(BodyEarth)];
        const int32_t ex = earth.screenX, ey = earth.screenY;
        TrailMarkState em = ReadTrailMarkState(earth);
        // The Earth's current position is stored as the line start, so that the next mode-2 call
        // erases from there.
        em.lineEndX = ex;
        em.lineEndY = ey;
        WriteTrailMarkState(earth, em);
        if (!(ex == bx && ey == by)) {
          const desktop::Point end = lineEnd(ex, ey, bx, by);
          xorLine(ex, ey, end.x, end.y);
          if (arcs && i != BodySun && haveSun) {
            const BodyRecord& sun = BodyTable[size_t(BodySun)];
            const int32_t sx = sun.screenX, sy = sun.screenY;
            const double lambdaB = b.geoLongitude, lambdaSun = sun.geoLongitude;
            // An arc needs the Sun on the chart, the body at least NearSunPixels from it, and the
            // plain longitude difference to be at least NearSunDegrees.
            if ((sun.flags & body_flags::InsideChart) &&
                std::hypot(double(bx) - sx, double(by) - sy) >= NearSunPixels &&
                std::fabs(lambdaB - lambdaSun) >= NearSunDegrees) {
              const bool east = WrapModulo(lambdaB - lambdaSun, 360.0) < 180.0;
              const int32_t r =
                  static_cast<int32_t>(std::hypot(double(bx) - ex, double(by) - ey) + 0.5);
              int32_t* a = m.arc;
              // The arc's box is centred on the Earth, with the Earth–body distance as radius. For
              // example, E(400,300) and B(430,340) give r = 50 and a box from (350,250) to
              // (451,351).
              a[0] = ex - r;
              a[1] = ey - r;
              a[2] = ex + r + 1;
              a[3] = ey + r + 1;
              // east decides whether the Sun or the body gives the start point (a[4], a[5]) and
              // which gives the end (a[6], a[7]).
              a[4] = east ? sx : bx;
              a[5] = east ? sy : by;
              a[6] = east ? bx : sx;
              a[7] = east ? by : sy;
              // The right ascensions are in hours; ×15 turns them into degrees. The separation is
              // rounded to a whole degree.
              m.angle = static_cast<int32_t>(std::fabs(AngularDistance(sun.geoRa * 15.0, sun.geoDec,
                                                                       b.geoRa * 15.0, b.geoDec)) +
                                             0.5);
              // The angle label sits at the centroid of the Sun, the Earth and the body.
              m.angleX = (sx + ex + bx) / 3;
              m.angleY = (sy + ey + by) / 3;
              xorArc(m.arc);
              xorAngle(m.angle, m.angleX, m.angleY);
              b.flags |= Arc;
            }
          }
          if (distances) {
            m.distance = static_cast<float>(b.observerDistance);
            m.distanceX = bx;
            m.distanceY = by - 15;
            xorDistance(m.distance, m.distanceX, m.distanceY);
            b.flags |= Distance;
          }
          m.lineEndX = end.x;
          m.lineEndY = end.y;
          b.flags |= EarthLine;
        }
      }
      xorPicture(pictureOf(i, sky, b.phaseAngle), bx, by);
    }

    m.previousX = bx;
    m.previousY = by;
    // Only the Moon's picture depends on the phase, so only its phase is kept for the erase.
    if (i == BodyMoon) m.previousPhase = b.phaseAngle;
    // The Earth's record may have been written above: keep its line start.
    if (i == BodyEarth) {
      const TrailMarkState now = ReadTrailMarkState(b);
      m.lineEndX = now.lineEndX;
      m.lineEndY = now.lineEndY;
    }
    WriteTrailMarkState(b, m);
    // PictureShown records whether the picture is now on screen, which the next mode-2 call reads
    // before erasing.
    b.flags = onChart ? (b.flags | PictureShown) : (b.flags & ~PictureShown);
  }
  s.selectPen(keptPen);
}

}  // namespace noctar
