/*
 * Draws one sky chart onto the chart window's device context, layer by layer, from the global
 * chart settings, display options and object tables. DrawSkyChart drives everything: it saves the
 * pen, brush, font and text colour, clips to the chart rectangle, and paints the day sky on
 * horizon charts. It then draws deep-sky objects, constellations, stars and bodies; each layer
 * first clears its objects' drawn flags and runs the object pass when the Recompute flags ask for
 * it. The grid, horizon, outline, texts, legend, highlight and marked point follow, and the saved
 * objects are restored last.
 */
#include "skyatlas/window/chart/sky_chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/chart/bodies.h"
#include "skyatlas/window/chart/chart_titles.h"
#include "skyatlas/window/chart/constellation_drawing.h"
#include "skyatlas/window/chart/coordinate_grid.h"
#include "skyatlas/window/chart/deep_sky_drawing.h"
#include "skyatlas/window/chart/horizon_silhouette.h"
#include "skyatlas/window/chart/legend.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

constexpr double Pi = std::numbers::pi;
// Indexed by polarNorth normalised to 0..3, in the same order as the compass letter tables in
// drawCompass.
const char* const ViewDirectionNames[4] = {"Sud", "Ouest", "Nord", "Est"};

struct TwilightRow {
  double below;
  int32_t limit;
};
// Rows are scanned in order, and the first row whose bound lies above the altitude wins. For
// example, h = -10 passes -18 through -11 and stops at -8.5, giving 2499.
constexpr TwilightRow TwilightLimitTable[] = {
    {-18, 31000}, {-17, 5499}, {-15, 5000}, {-13, 4499}, {-11, 3499}, {-8.5, 2499},
    {-6, 1499},   {-5, 499},   {-4, -499},  {-3, -2000}, {-2, -3499},
};

// The object pass, with the pointer shown so that its progress cursor can be seen.
void runPass() {
  ShowMouseCursor();
  RunObjectPass();
  HideMouseCursor();
}

int32_t kindNow() {
  // The kind is narrowed to 16 bits and then sign-extended back to 32.
  return static_cast<int16_t>(CurrentChart.chartKind);
}

// The dome of the direction view: the top point, then 18 points down the left side and 18 up
// the right side.
std::vector<desktop::Point> domePolygon() {
  const ChartLayoutRecord& L = ChartLayout;
  const double S = CurrentChart.yScale;
  // Index 0 is the apex, 1..18 run down the left side, and 36..19 mirror them on the right. p[8]
  // and p[29] are the 50 degree points that drawCompass places its letters beside.
  std::vector<desktop::Point> p(37);
  p[0] = {L.centreX, L.top};
  for (int i = 1; i <= 18; ++i) {
    const double a = 90 - 5 * i;
    const int32_t dx = RoundToLong(CosDeg(a) * S * 1.5707963268794);
    // Angle a falls from 85 at i = 1 to 0 at i = 18, so the half-width grows toward the base. The
    // last point (a = 0) is pushed one pixel below the bottom instead of using the formula.
    const int32_t y = a < 2 ? L.bottom + 1 : L.bottom - RoundHalfUpToLong(S * 0.0174532925209 * a);
    p[size_t(i)] = {L.centreX - dx, y};
    p[size_t(37 - i)] = {L.centreX + dx, y};
  }
  return p;
}

void paintDaySky(desktop::Surface& dc, int32_t kind, int32_t colour) {
  const ChartLayoutRecord& L = ChartLayout;
  const uint32_t c = static_cast<uint32_t>(colour);
  // The colour is also stored globally, so drawing done after the sky can know its background.
  BackgroundColour = c;
  const desktop::Pen oldPen = dc.selectPen({desktop::PenStyle::Solid, 0, c});
  const desktop::Brush oldBrush = dc.selectBrush(desktop::Brush::solid(c));
  // Each shape matches its chart's outline: a circle for the visible sky, the dome for a direction
  // view, and the whole chart rectangle otherwise, with +1 on right and bottom as in the clip
  // rectangles.
  if (kind == ChartVisibleSky)
    DrawCircle(L.roundCentreX, L.centreY, L.radius);
  else if (kind == ChartDirection)
    dc.polygon(domePolygon());
  else
    dc.fillRect({L.left, L.top, L.right + 1, L.bottom + 1}, desktop::Brush::solid(c));
  dc.selectBrush(oldBrush);
  dc.selectPen(oldPen);
}

void daySkyAndLimit(desktop::Surface& dc, int32_t kind) {
  DisplayOptions& o = CurrentDisplayOptions;
  // Runs before the Sun's altitude is read, so bodies needing classification or projection are
  // brought up to date first.
  if (o.anyBodyShown && (Recompute.classifyBodies || Recompute.projectBodies)) runPass();
  // Style 4 charts and charts without the day-sky flag get neither the blue fill nor the twilight
  // limit.
  if (o.starStyle >= 4 || !(CurrentChart.displayFlags & chart_flags::DaySky)) return;
  if (!BodyTable.IsValidIndex(BodySun)) return;
  ComputeBodyAltAz(BodySun);
  const double h = BodyTable[BodySun].altitude;
  const int32_t colour = DaySkyColour(h);
  // A colour of -1 (Sun below -18 degrees) leaves the background unpainted, but the limit below is
  // still applied.
  if (colour >= 0) paintDaySky(dc, kind, colour);
  // The twilight value can only lower the chart's own limiting magnitude, never raise it.
  const int32_t limit = std::min<int32_t>(TwilightLimit(h), CurrentChart.limitingMagnitude);
  if (limit != o.limitingMagnitude) {
    o.limitingMagnitude = static_cast<int16_t>(limit);
    // Set before any layer is drawn, so the layers' Recompute checks that follow see the raised
    // classify flags and rerun the object pass.
    Recompute.RaiseClassifyFlags();
  }
}

void clearDrawnBits() {
  // Drawn bits are cleared even when the layer is hidden, so no object keeps a flag from an
  // earlier chart.
  for (int32_t i = 0; i < DeepSkyTable.count; ++i)
    DeepSkyTable[size_t(i)].flags &= ~deepsky_flags::Drawn;
}

void drawDeepSkyLayer() {
  clearDrawnBits();
  const DisplayOptions& o = CurrentDisplayOptions;
  if (!o.deepSkyMask) return;
  if (Recompute.classifyDeepSky || Recompute.projectDeepSky) runPass();
  DrawDeepSkyObjects();
}

void drawConstellationLayer() {
  for (int32_t i = 0; i < ConstellationTable.count; ++i)
    ConstellationTable[size_t(i)].flags &= ~constellation_flags::FigureDrawn;
  const DisplayOptions& o = CurrentDisplayOptions;
  const bool links = CurrentMiscSettings.useIdentification != 0;
  // With identification off, additional stars alone do not bring up figures or labels.
  if (!(o.showStars || (links && o.showZStars))) return;
  if ((o.showStars && Recompute.projectFiguresByStars) ||
      (o.showZStars && Recompute.projectFiguresByZStars))
    runPass();
  if (o.figureSummary) DrawConstellationFigures();
  // Labels are limited to the first ConstellationCount entries, even when the table holds more.
  const int32_t n = std::min(ConstellationTable.count, ConstellationCount);
  for (int32_t i = 0; i < n; ++i) {
    const ConstellationRecord& r = ConstellationTable[size_t(i)];
    // Only labels whose labelState is 4 or higher are drawn here.
    if ((r.flags & constellation_flags::Label) && r.labelState >= 4) DrawObjectLabel(4, i, 0);
  }
}

void drawStarLayers() {
  const DisplayOptions& o = CurrentDisplayOptions;
  // Clears one slot past count, capped by the table's slot count.
  const int32_t stars = std::min(StarTable.count + 1, StarTable.SlotCount());
  for (int32_t i = 0; i < stars; ++i) StarTable[size_t(i)].flags &= ~star_flags::Drawn;
  if (o.showStars) {
    if (Recompute.classifyStars || Recompute.projectStars) runPass();
    // The main stars are drawn with argument 1 and the additional stars with 0, each after its own
    // optional pass.
    DrawStars(1);
  }
  for (int32_t i = 0; i < ZStarTable.count; ++i)
    ZStarTable[size_t(i)].flags &= static_cast<uint16_t>(~zstar_flags::Drawn);
  if (o.showZStars) {
    if (Recompute.classifyZStars || Recompute.projectZStars) runPass();
    DrawStars(0);
  }
}

void drawBodyLayer() {
  for (int32_t i = 0; i < BodyTable.count; ++i) BodyTable[size_t(i)].flags &= ~body_flags::Drawn;
  if (!CurrentDisplayOptions.anyBodyShown) return;
  if (Recompute.classifyBodies || Recompute.projectBodies) runPass();
  DrawBodies(1, 0, 1);
}

void drawOutline(desktop::Surface& dc, int32_t kind) {
  const ChartLayoutRecord& L = ChartLayout;
  if (kind == ChartPolar || kind == ChartVisibleSky) {
    const desktop::Brush old = dc.selectBrush(DrawingObjects.nullBrush);
    DrawCircle(L.roundCentreX, L.centreY, L.radius);
    dc.selectBrush(old);
  } else if (kind == ChartDirection) {
    const std::vector<desktop::Point> p = domePolygon();
    dc.moveTo(p[0].x, p[0].y);
    // The two sides are drawn separately from the apex, and nothing joins p[18] to p[19], so the
    // base of the dome has no line.
    for (int i = 1; i <= 18; ++i) dc.lineTo(p[size_t(i)].x, p[size_t(i)].y);
    dc.moveTo(p[0].x, p[0].y);
    for (int i = 36; i >= 19; --i) dc.lineTo(p[size_t(i)].x, p[size_t(i)].y);
  }
}

void drawCompass(int32_t kind) {
  const ChartLayoutRecord& L = ChartLayout;
  if (kind == ChartVisibleSky) {
    const int32_t r = L.radius, cx = L.roundCentreX, cy = L.centreY;
    // The diagonal offset is r·√2/2, rounded. For example, r = 100 gives 70.71 + 0.5, truncated to
    // 71, so SO, SE, NO and NE sit on the circle's 45 degree directions.
    const int32_t d = static_cast<int32_t>(std::sqrt(2.0) * r * 0.5 + 0.5);
    // West (O) is on the right and east on the left, the mirror of a map, with each letter placed
    // just outside the circle.
    DrawAnchoredText(AnchorMiddleLeft, cx + r + 1, cy, "O");
    DrawAnchoredText(AnchorMiddleRight, cx - r - 1, cy, "E");
    DrawAnchoredText(AnchorBottomCentre, cx, cy - r - 1, "N");
    // S is skipped when the texts go to the caption bar (titleMode 2).
    if (CurrentChart.titleMode != 2) DrawAnchoredText(AnchorTopCentre, cx, cy + r + 1, "S");
    DrawAnchoredText(AnchorTopLeft, cx + d + 1, cy + d + 1, "SO");
    DrawAnchoredText(AnchorTopRight, cx - d - 1, cy + d + 1, "SE");
    DrawAnchoredText(AnchorBottomLeft, cx + d + 1, cy - d - 1, "NO");
    DrawAnchoredText(AnchorBottomRight, cx - d - 1, cy - d - 1, "NE");
  } else if (kind == ChartDirection) {
    static const char* const leftLetters[4] = {"E", "S", "O", "N"};
    static const char* const rightLetters[4] = {"O", "N", "E", "S"};
    const double S = CurrentChart.yScale;
    const int32_t cx = L.centreX;
    const int32_t dx = RoundToLong(CosDeg(50.0) * S * Pi / 2.0);
    const int32_t y = L.bottom - RoundHalfUpToLong(S * Pi / 180.0 * 50.0);
    // The double modulo keeps negative values in range. For example, -1 % 4 is -1, plus 4 is 3,
    // and 3 % 4 is 3.
    const size_t dir = static_cast<size_t>(((CurrentChart.polarNorth % 4) + 4) % 4);
    // With dir 0 ("Sud"), O is written at the right 50 degree dome point and E at the left, and
    // the other directions rotate the pair.
    DrawAnchoredText(AnchorBottomLeft, cx + dx + 1, y - 1, rightLetters[dir]);
    DrawAnchoredText(AnchorBottomRight, cx - dx - 1, y - 1, leftLetters[dir]);
  }
}

std::string systemWord() {
  switch (CurrentChart.coordinateSystem) {
    case CoordEcliptic:
      // The leading space lets the word be pasted directly after "pôle" in the titles.
      return " écliptique";
    case CoordGalactic:
      return " galactique";
    default:
      return "";
  }
}

std::string directionName() {
  return ViewDirectionNames[((CurrentChart.polarNorth % 4) + 4) % 4];
}

struct SkyTexts {
  std::string date, time, latitude, longitude, sun, moon;
};

SkyTexts skyTexts() {
  SkyTexts t;
  int32_t day = 0, month = 0, year = 0;
  double hours = 0;
  JulianDayToDate(day, month, year, hours, 3);
  t.date = FormatText("%ld. %ld. %ld", static_cast<long>(day), static_cast<long>(month),
                      static_cast<long>(year));
  t.time = FormatValue(ValueTimeOfDay, 0, hours);
  t.latitude = FormatValue(ValueLatitude, 1, ObserverPlace.latitude);
  t.longitude = FormatValue(ValueLongitude, 1, ObserverPlace.longitude);
  for (int32_t body : {static_cast<int32_t>(BodySun), static_cast<int32_t>(BodyMoon)}) {
    std::string& out = body == BodySun ? t.sun : t.moon;
    // A missing Sun or Moon leaves its text empty instead of stopping the other.
    if (!BodyTable.IsValidIndex(body)) continue;
    ComputeBodyAltAz(body);
    out = FormatValue(ValueAltitude, 1, BodyTable[size_t(body)].altitude);
  }
  return t;
}

std::string poleLimit(uint16_t round) {
  return FormatValue(ValueDegreesMinutesSigned, round, CurrentChart.edgeDec);
}
const char* limitWord() {
  return CurrentChart.coordinateSystem == CoordEquatorial ? "déclinaison" : "latitude";
}
const char* poleWord() {
  return CurrentChart.polarNorth ? "Nord" : "Sud";
}

void drawTextsOnChart(desktop::Surface& dc, int32_t kind, const std::string& title) {
  const int32_t style = CurrentDisplayOptions.starStyle;
  // Style 4 forces black text; otherwise the colour comes from this font's slot.
  dc.setTextColour(style == 4 ? 0x000000u : FontSlotColours[size_t(FontSkyChartTexts - 1)]);
  const desktop::Font& font = DrawingObjects.chartFonts[size_t(FontSkyChartTexts - 1)];
  dc.selectFont(font);
  // The height of "O" is used as the line pitch, so the lines stack from the top-left corner at 0,
  // H, 2H, and so on.
  const int32_t H = MeasureText(1, font, "O");
  std::vector<std::string> lines;
  if (kind == ChartPolar) {
    lines.push_back(FormatText("Environs du pôle%s %s", systemWord().c_str(), poleWord()));
    // The on-chart text uses rounding mode 0 for the edge declination, and the caption uses 1.
    lines.push_back(FormatText("jusqu'à %s %s", poleLimit(0).c_str(), limitWord()));
  } else if (kind == ChartVisibleSky || kind == ChartDirection) {
    const SkyTexts t = skyTexts();
    lines.push_back(kind == ChartVisibleSky ? std::string("Ciel visible")
                                            : FormatText("Vue %s", directionName().c_str()));
    lines.push_back(FormatText("%s  %s fuseau horaire", t.date.c_str(), t.time.c_str()));
    lines.push_back(FormatText("latitude  %s", t.latitude.c_str()));
    lines.push_back(FormatText("longitude %s", t.longitude.c_str()));
    lines.push_back(FormatText("Hauteur solaire %s", t.sun.c_str()));
    lines.push_back(FormatText("Hauteur lunaire    %s", t.moon.c_str()));
  } else {
    lines.push_back(title);
  }
  for (size_t i = 0; i < lines.size(); ++i) dc.textOut(0, static_cast<int32_t>(i) * H, lines[i]);
}

std::string captionFor(int32_t kind, const std::string& title) {
  // Builds a single-line version of drawTextsOnChart's lines, for the caption bar.
  if (kind == ChartPolar)
    return FormatText("Environs du pôle%s %s jusqu'à %s %s", systemWord().c_str(), poleWord(),
                      poleLimit(1).c_str(), limitWord());
  if (kind == ChartVisibleSky || kind == ChartDirection) {
    const SkyTexts t = skyTexts();
    const std::string view = kind == ChartVisibleSky
                                 ? std::string("Ciel visible")
                                 : FormatText("Vue de %s", directionName().c_str());
    return FormatText("%s, %s %s TL, latitude %s, longitude %s, Soleil %s, Lune %s", view.c_str(),
                      t.date.c_str(), t.time.c_str(), t.latitude.c_str(), t.longitude.c_str(),
                      t.sun.c_str(), t.moon.c_str());
  }
  // Only the gnomonic horizon chart adds Sun and Moon altitudes to the built title; every other
  // kind uses the title as it is.
  if (kind == ChartGnomonicHorizon) {
    const SkyTexts t = skyTexts();
    return FormatText("%s, soleil %s, lune %s", title.c_str(), t.sun.c_str(), t.moon.c_str());
  }
  return title;
}

void drawChartTexts(desktop::Surface& dc, int32_t kind) {
  const ChartSettings& c = CurrentChart;
  if (c.titleMode == 0) return;
  // While a time lapse runs without erasing, texts are skipped.
  if (CurrentRunState.timeLapseRunning && !CurrentMiscSettings.erase) return;
  const desktop::BackgroundMode oldMode =
      dc.setBackgroundMode(desktop::BackgroundMode::Transparent);
  // The compass is drawn in the chart-texts font; drawTextsOnChart then switches to the
  // sky-chart-texts font for its own lines.
  dc.selectFont(DrawingObjects.chartFonts[size_t(FontChartTexts - 1)]);
  drawCompass(kind);
  const std::string title = BuildChartTitle();
  if (c.titleMode == 1) {
    drawTextsOnChart(dc, kind, title);
  } else if (c.titleMode == 2) {
    CaptionText = captionFor(kind, title);
    // A bar state of 0 is raised to 1 before drawing; any other state is kept.
    if (CaptionBarState == 0) CaptionBarState = 1;
    DrawCaptionBar(dc);
  }
  dc.setBackgroundMode(oldMode);
}

void drawMarkedPoint(desktop::Surface& dc) {
  if (!MarkedPoint.set) return;
  int32_t x = 0, y = 0;
  // Only a projection result of 1 draws anything.
  if (ProjectSkyPoint(x, y, MarkedPoint.ra, MarkedPoint.dec) != 1) return;
  const ChartLayoutRecord& L = ChartLayout;
  const MiscSettings& m = CurrentMiscSettings;
  const double scale = L.halfArcsecPerPixel;
  // Guards the divisions by scale below.
  if (scale <= 0) return;
  dc.setClipRect({L.left, L.top, L.right + 1, L.bottom + 1});
  const desktop::Pen oldPen = dc.selectPen(DrawingObjects.blackPen);
  const desktop::Brush oldBrush = dc.selectBrush(DrawingObjects.nullBrush);
  // Invert mode keeps the frame and circles visible on any background.
  const desktop::MixMode oldMix = dc.setMixMode(desktop::MixMode::Invert);
  const desktop::BackgroundMode oldMode =
      dc.setBackgroundMode(desktop::BackgroundMode::Transparent);
  dc.setTextColour(CurrentDisplayOptions.starStyle == 4
                       ? 0x000000u
                       : FontSlotColours[size_t(FontCaptionBar - 1)]);
  dc.selectFont(DrawingObjects.chartFonts[size_t(FontCaptionBar - 1)]);
  CurrentRunState.chartClipOn = 0;
  // Sizes outside 1..29999 pixels are skipped, which drops both vanishing and huge outlines.
  const auto inRange = [](int32_t v) { return v >= 1 && v <= 29999; };
  if (CurrentChart.displayFlags & chart_flags::CameraField) {
    const double focal = m.cameraField[0], filmW = m.cameraField[1], filmH = m.cameraField[2];
    if (focal > 0) {
      // Half-width is atan(film/(2f)) in degrees, times 7200 half-arcseconds per degree, over
      // scale. For example, a ratio of 0.36 gives about 19.8 degrees; at scale 10 that is about
      // 14256 pixels, which is still in range.
      const int32_t w = static_cast<int32_t>(AtanDeg(filmW / (2.0 * focal)) / scale * 7200.0 + 0.5);
      const int32_t h = static_cast<int32_t>(AtanDeg(filmH / (2.0 * focal)) / scale * 7200.0 + 0.5);
      if (inRange(w) && inRange(h)) {
        dc.rectangle(x - w, y - h, x + w + 1, y + h + 1);
        // The three camera values are divided by 1000 for display.
        const std::string text = FormatText(
            "f = %s mm (à %s mm x %s mm)", FormatValue(ValuePlainNumber, 0, focal * 0.001).c_str(),
            FormatValue(ValuePlainNumber, 0, filmW * 0.001).c_str(),
            FormatValue(ValuePlainNumber, 0, filmH * 0.001).c_str());
        DrawAnchoredText(AnchorTopCentre, x, y + h + 1, text);
      }
    }
  } else {
    int32_t circles[3];
    // Three consecutive int32 values are copied starting at fieldCircles.
    std::memcpy(circles, &m.fieldCircles, sizeof circles);
    for (int32_t D : circles) {
      if (D == 0) continue;
      // D is converted to pixels with the same scale, rounded. A D of 0 means that slot is unused.
      const int32_t r = static_cast<int32_t>(D / scale + 0.5);
      if (!inRange(r)) continue;
      DrawCircle(x, y, r);
      DrawAnchoredText(AnchorTopCentre, x, y + r, FormatValue(ValueArcsecSigns, 1, D));
    }
  }
  dc.setBackgroundMode(oldMode);
  dc.setMixMode(oldMix);
  dc.selectBrush(oldBrush);
  dc.selectPen(oldPen);
  // The clip is left at the full height, as DrawSkyChart sets it for the texts.
  dc.setClipRect({L.left, L.top, L.right + 1, L.fullBottom + 1});
}

}  // namespace

int32_t TwilightLimit(double h) {
  for (const TwilightRow& row : TwilightLimitTable)
    if (h < row.below) return row.limit;
  // Reached when the altitude is -2 degrees or higher, where no row matches.
  return -4000;
}

int32_t DaySkyColour(double h) {
  if (h < -18.0) return -1;
  // Blue rises linearly from 0 at -18 degrees to 255 at 0 degrees. For example, h = -9 gives 9 ×
  // 14.1667 = 127.5, plus 0.5, truncated to 128.
  const int32_t blue = h >= 0 ? 255 : static_cast<int32_t>((h + 18.0) * (255.0 / 18.0) + 0.5);
  return static_cast<int32_t>(desktop::rgb(0, 0, std::clamp(blue, 0, 255)));
}

void DrawSkyChart() {
  // Without a device context, nothing is drawn and no state is touched.
  if (!ChartDeviceContext) return;
  desktop::Surface& dc = *ChartDeviceContext;
  const ChartLayoutRecord& L = ChartLayout;
  const int32_t style = CurrentDisplayOptions.starStyle;

  // 1. Outline pen, no brush, the star-label font; the previous three are kept.
  const desktop::Pen oldPen =
      dc.selectPen(style == 4 ? DrawingObjects.blackPen : DrawingObjects.chartGrey);
  const desktop::Brush oldBrush = dc.selectBrush(DrawingObjects.nullBrush);
  const desktop::Font oldFont =
      dc.selectFont(DrawingObjects.chartFonts[size_t(FontStarLabels - 1)]);
  const desktop::Colour oldText = dc.textColour();

  // 2. The legend's rectangle is off the chart for every projection.
  LegendReserved = 0;
  const bool legend = CurrentChart.displayFlags & chart_flags::Legend;
  // The legend is called with 1 here and again with 0 after the texts, bracketing the chart
  // drawing.
  if (legend) DrawLegend(1);

  // 3, 4.
  dc.setClipRect({L.left, L.top, L.right + 1, L.bottom + 1});
  // Runs before kindNow and the layers, which read the chart state it may set.
  CentreChartOn(0, 0, -1);
  const int32_t kind = kindNow();

  // 5, 6. The day sky and the twilight limit on the horizon charts.
  if (kind == ChartVisibleSky || kind == ChartDirection || kind == ChartGnomonicHorizon)
    daySkyAndLimit(dc, kind);
  if (kind == ChartGnomonicHorizon) DrawHorizonSilhouette();

  // 7 to 11. The objects.
  drawDeepSkyLayer();
  drawConstellationLayer();
  drawStarLayers();
  drawBodyLayer();

  // 12, 13, 14. Grid, horizon, outline.
  if (CurrentDisplayOptions.gridShown) DrawCoordinateGrid();
  if ((CurrentChart.displayFlags & chart_flags::HorizonSilhouette) && kind != ChartGnomonicHorizon)
    DrawHorizonSilhouette();
  if (CurrentChart.outline) {
    // The outline pen is selected again so that the outline is grey, or black in style 4, whatever
    // pen the layers left selected.
    dc.selectPen(style == 4 ? DrawingObjects.blackPen : DrawingObjects.chartGrey);
    drawOutline(dc, kind);
  }

  // 15 to 17. The texts, over the whole client area.
  dc.setClipRect({L.left, L.top, L.right + 1, L.fullBottom + 1});
  dc.setTextColour(style == 4 ? 0x000000u : FontSlotColours[size_t(FontChartTexts - 1)]);
  drawChartTexts(dc, kind);

  // 18 to 20.
  if (legend) DrawLegend(0);
  DrawObjectHighlight();
  drawMarkedPoint(dc);

  // 21.
  dc.setTextColour(oldText);
  dc.selectFont(oldFont);
  dc.selectBrush(oldBrush);
  dc.selectPen(oldPen);
}

}  // namespace noctar
