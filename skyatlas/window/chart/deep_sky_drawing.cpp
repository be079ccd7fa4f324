/*
 * Draws every deep-sky object that the object pass marked inside the chart and whose type is in
 * the display mask. DrawDeepSkyObjects picks one of three drawings by star style and colour mode:
 * block glyphs for styles 4 and 5, one or five star pixels for colour mode 0, or 16×16 bitmap
 * symbols ORed onto the surface for modes 1 and 2. Each path hands a per-object lambda to
 * drawObject, which draws the true-extent ellipse instead when that is enabled and flagged, then
 * the label sized by the lambda's return value, then sets the Drawn bit. Symbols and pattern
 * brushes come from what start-up loaded, else from the embedded XPM pictures, which
 * DeepSkyPicture builds once per name and caches.
 */
#include "skyatlas/window/chart/deep_sky_drawing.h"

#include <array>
#include <map>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/chart/star_drawing.h"

namespace noctar {

namespace {

#include "skyatlas/resources/deep_sky/bitmap_diff_neb.xpm"
#include "skyatlas/resources/deep_sky/bitmap_galaxie.xpm"
#include "skyatlas/resources/deep_sky/bitmap_icon_diff_neb.xpm"
#include "skyatlas/resources/deep_sky/bitmap_icon_galaxie.xpm"
#include "skyatlas/resources/deep_sky/bitmap_icon_kug_hauf.xpm"
#include "skyatlas/resources/deep_sky/bitmap_icon_nebel.xpm"
#include "skyatlas/resources/deep_sky/bitmap_icon_off_hauf.xpm"
#include "skyatlas/resources/deep_sky/bitmap_icon_plan_neb.xpm"
#include "skyatlas/resources/deep_sky/bitmap_icon_radioqu.xpm"
#include "skyatlas/resources/deep_sky/bitmap_kug_hauf.xpm"
#include "skyatlas/resources/deep_sky/bitmap_nebel.xpm"
#include "skyatlas/resources/deep_sky/bitmap_nebel_farb.xpm"
#include "skyatlas/resources/deep_sky/bitmap_nebel_schwarz_weiss.xpm"
#include "skyatlas/resources/deep_sky/bitmap_nebelscheibe.xpm"
#include "skyatlas/resources/deep_sky/bitmap_off_hauf.xpm"
#include "skyatlas/resources/deep_sky/bitmap_plan_neb.xpm"
#include "skyatlas/resources/deep_sky/bitmap_radioqu.xpm"

// A symbol of the bitmap drawing: the slot in the loaded symbol and icon groups (the generic
// symbol first, then by type as the start-up loads them), the resource names and the label
// sizes of the small and the large set.
struct SymbolArt {
  // Type code the entry stands for; 0 marks the generic symbol, which symbolFor never matches by
  // type and returns only as the fallback.
  int16_t type;
  // Index into both DrawingObjects.icons and DrawingObjects.deepSkySymbols.
  size_t slot;
  const char* smallName;
  // Returned by the symbol lambda and passed on to DrawObjectLabel as the label size.
  int32_t smallLabel;
  const char* iconName;
  int32_t iconLabel;
};

constexpr std::array<SymbolArt, 7> kSymbols = {{
    {0, 0, "BitmapNebel", 2, "BitmapIconNebel", 6},
    {DeepSkyOpenCluster, 1, "BitmapOffHauf", 3, "BitmapIconOffHauf", 4},
    {DeepSkyGlobularCluster, 2, "BitmapKugHauf", 2, "BitmapIconKugHauf", 7},
    {DeepSkyDiffuseNebula, 3, "BitmapDiffNeb", 4, "BitmapIconDiffNeb", 6},
    {DeepSkyPlanetaryNebula, 4, "BitmapPlanNeb", 3, "BitmapIconPlanNeb", 7},
    {DeepSkyGalaxy, 5, "BitmapGalaxie", 4, "BitmapIconGalaxie", 5},
    {DeepSkyRadioSource, 6, "BitmapRadioqu", 4, "BitmapIconRadioqu", 6},
}};

// The symbol of a type code; the generic symbol for codes that are none of the six.
const SymbolArt& symbolFor(int32_t type) {
  for (const SymbolArt& a : kSymbols)
    if (a.type != 0 && a.type == type) return a;
  return kSymbols[0];
}

// The bitmap of a symbol in colour mode 1 (small set) or 2 (icons): as loaded at start-up,
// else our own picture.
desktop::Bitmap symbolBitmap(const SymbolArt& a, bool icons) {
  const NamedBitmap& loaded =
      icons ? DrawingObjects.icons[a.slot] : DrawingObjects.deepSkySymbols[a.slot];
  // A null loaded bitmap falls back to the embedded picture found by resource name.
  if (!loaded.bitmap.isNull()) return loaded.bitmap;
  return DeepSkyPicture(icons ? a.iconName : a.smallName);
}

// Block glyphs of styles 4 and 5, rows from top to bottom, columns -3 to +3.
struct Glyph {
  int16_t type;
  int32_t firstRow;
  // Five-row glyphs leave the last two pointers null, and the drawing loop stops at the first null
  // row.
  std::array<const char*, 7> rows;
};

// Row i is drawn at cell offset firstRow + i and character j at column j − 3; e.g. the galaxy's
// row 2, character 0 lands three cells left of and one cell above the object.
constexpr std::array<Glyph, 6> kGlyphs = {{
    {DeepSkyOpenCluster, -2, {".#.#.#.", ".......", ".#.#.#.", ".......", ".#.#.#."}},
    {DeepSkyGlobularCluster, -2, {"...#...", "..#.#..", ".#.#.#.", "..#.#..", "...#..."}},
    {DeepSkyPlanetaryNebula, -2, {"..###..", ".#...#.", ".#...#.", ".#...#.", "..###.."}},
    {DeepSkyDiffuseNebula, -2, {"..###..", ".#####.", ".#####.", ".#####.", "..###.."}},
    {DeepSkyGalaxy,
     -3,
     {"...##..", "..#....", "#.####.", "#.###.#", ".####.#", "....#..", "..##..."}},
    {DeepSkyRadioSource,
     -3,
     {"..###..", ".......", "#..#..#", "#.###.#", "#..#..#", ".......", "..###.."}},
}};

// The glyph of a type code, or null.
const Glyph* glyphFor(int32_t type) {
  for (const Glyph& g : kGlyphs)
    if (g.type == type) return &g;
  return nullptr;
}

desktop::Brush patternBrush(size_t i) {
  static const char* const names[3] = {"BitmapNebelscheibe", "BitmapNebelSchwarzWeiss",
                                       "BitmapNebelFarb"};
  // A loaded brush is used only when it is a pattern brush with a non-null pattern; i is 0 for
  // styles 1 to 3, 1 for style 4 and 2 for style 5.
  const desktop::Brush& loaded = DrawingObjects.patternBrushes[i];
  if (loaded.style == desktop::BrushStyle::Pattern && !loaded.pattern.isNull()) return loaded;
  return desktop::Brush::fromPattern(DeepSkyPicture(names[i]));
}

// Draws one object: its true extent when it has one, else its symbol through drawSymbol
// (which returns the label size); then its label and its drawn bit.
template <class SymbolFn>
void drawObject(int32_t index, SymbolFn drawSymbol) {
  DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(index)];
  int32_t labelSize;
  // The ellipse needs both the display option and the record's flag; it gives a label size of 0.
  if (CurrentDisplayOptions.deepSkyTrueExtent != 0 && (d.flags & deepsky_flags::TrueExtent)) {
    DrawEllipse(d.screenX, d.screenY, d.extentX, d.extentY);
    labelSize = 0;
  } else {
    labelSize = drawSymbol(d);
  }
  if (d.flags & deepsky_flags::Label) DrawObjectLabel(2, index, labelSize);
  // The Drawn bit is set on every object passed in, whichever way it was drawn.
  d.flags = d.flags | deepsky_flags::Drawn;
}

bool shown(const DeepSkyRecord& d) {
  // The type is tested as bits against the mask, so one mask selects several types at once.
  return (d.type & CurrentDisplayOptions.deepSkyMask) != 0 &&
         (d.flags & deepsky_flags::InsideChart) != 0;
}

}  // namespace

desktop::Bitmap DeepSkyPicture(const std::string& name) {
  static const std::map<std::string, const char* const*> xpms = {
      {"BitmapNebel", bitmap_nebel_xpm},
      {"BitmapOffHauf", bitmap_off_hauf_xpm},
      {"BitmapKugHauf", bitmap_kug_hauf_xpm},
      {"BitmapDiffNeb", bitmap_diff_neb_xpm},
      {"BitmapPlanNeb", bitmap_plan_neb_xpm},
      {"BitmapGalaxie", bitmap_galaxie_xpm},
      {"BitmapRadioqu", bitmap_radioqu_xpm},
      {"BitmapIconNebel", bitmap_icon_nebel_xpm},
      {"BitmapIconOffHauf", bitmap_icon_off_hauf_xpm},
      {"BitmapIconKugHauf", bitmap_icon_kug_hauf_xpm},
      {"BitmapIconDiffNeb", bitmap_icon_diff_neb_xpm},
      {"BitmapIconPlanNeb", bitmap_icon_plan_neb_xpm},
      {"BitmapIconGalaxie", bitmap_icon_galaxie_xpm},
      {"BitmapIconRadioqu", bitmap_icon_radioqu_xpm},
      {"BitmapNebelscheibe", bitmap_nebelscheibe_xpm},
      {"BitmapNebelSchwarzWeiss", bitmap_nebel_schwarz_weiss_xpm},
      {"BitmapNebelFarb", bitmap_nebel_farb_xpm},
  };
  // Only names found in xpms get a cache entry, so an unknown name never adds to the map.
  static std::map<std::string, desktop::Bitmap> made;
  const auto it = xpms.find(name);
  if (it == xpms.end()) return {};
  desktop::Bitmap& b = made[name];
  if (b.isNull()) b = desktop::Bitmap::fromXpm(it->second);
  return b;
}

void DrawDeepSkyObjects() {
  if (!ChartDeviceContext) return;
  desktop::Surface& s = *ChartDeviceContext;
  const DisplayOptions& o = CurrentDisplayOptions;
  const int32_t style = o.starStyle;
  // Styles outside 1 to 5 draw nothing; colour modes above 2 draw nothing unless block glyphs are
  // in use.
  if (style < 1 || style > 5) return;
  const bool blocks = style >= 4;
  const uint16_t colourMode = o.deepSkyColourMode;
  if (!blocks && colourMode > 2) return;

  const desktop::Pen green = DrawingObjectsCreated
                                 ? DrawingObjects.deepSkyGreen
                                 : desktop::Pen{desktop::PenStyle::Solid, 0, 0x00FF00};
  // Style 4 uses the stock black pen, the others green; without created drawing objects a pure
  // green pen is made here.
  const desktop::Pen oldPen =
      s.selectPen(style == 4 ? desktop::stockPen(desktop::Stock::BlackPen) : green);
  const desktop::Brush oldBrush = s.selectBrush(patternBrush(style <= 3 ? 0 : style == 4 ? 1 : 2));

  // Capping at the slot count keeps a count larger than the table from indexing past its slots.
  const int32_t n = std::min(DeepSkyTable.count, DeepSkyTable.SlotCount());
  const bool byType = o.deepSkyDrawing != 0;

  if (blocks) {
    const int32_t side = o.minSymbolSize;
    ProgressSteps progress(n);
    for (int32_t i = 0; i < n; ++i) {
      progress.visit();
      if (!shown(DeepSkyTable[static_cast<size_t>(i)])) continue;
      drawObject(i, [&](const DeepSkyRecord& d) {
        // Top-left corner of the object's own cell; e.g. side 3 at x = 100 gives left 99, and cell
        // c starts at left + c·3.
        const int32_t left = d.screenX - side / 2, top = d.screenY - side / 2;
        // Without drawing by type, the eight cells around the centre form a hollow 3×3 ring and
        // the label size is 2·side.
        if (!byType) {
          for (int32_t r = -1; r <= 1; ++r)
            for (int32_t c = -1; c <= 1; ++c)
              if (r != 0 || c != 0) FillSquare(left + c * side, top + r * side, side);
          return 2 * side;
        }
        // In this mode drawnColour holds 1000 plus the type code; any other value finds no glyph
        // and draws nothing, yet still returns 3·side.
        if (const Glyph* g = glyphFor(static_cast<int32_t>(d.drawnColour) - 1000)) {
          for (size_t row = 0; row < g->rows.size() && g->rows[row]; ++row)
            for (int32_t c = -3; c <= 3; ++c)
              if (g->rows[row][c + 3] == '#')
                FillSquare(left + c * side, top + (g->firstRow + static_cast<int32_t>(row)) * side,
                           side);
        }
        return 3 * side;
      });
    }
  } else if (colourMode == 0) {
    const bool big = o.biggerPoints != 0;
    ProgressSteps progress(n);
    for (int32_t i = 0; i < n; ++i) {
      progress.visit();
      if (!shown(DeepSkyTable[static_cast<size_t>(i)])) continue;
      drawObject(i, [&](const DeepSkyRecord& d) {
        const int32_t x = d.screenX, y = d.screenY;
        const uint32_t c = d.drawnColour;
        PlotStarPixel(x, y, c);
        // A single pixel gives label size 0; the cross of five pixels gives 1.
        if (!big) return 0;
        PlotStarPixel(x - 1, y, c);
        PlotStarPixel(x + 1, y, c);
        PlotStarPixel(x, y - 1, c);
        PlotStarPixel(x, y + 1, c);
        return 1;
      });
    }
  } else {
    const bool icons = colourMode == 2;
    auto drawWith = [&](const SymbolArt& art) {
      const desktop::Bitmap b = symbolBitmap(art, icons);
      const int32_t label = icons ? art.iconLabel : art.smallLabel;
      return [&s, b, label](const DeepSkyRecord& d) {
        // The offset of −7 puts the bitmap's pixel (7, 7) on the object; the OR raster op adds the
        // symbol to what is already drawn without erasing it.
        s.copyFrom(d.screenX - 7, d.screenY - 7, 16, 16, b, 0, 0, desktop::RasterOp::Or);
        return label;
      };
    };
    // Bit 0x01 selects sweeps, in which drawWith builds each symbol's bitmap once per sweep
    // instead of once per object.
    if (o.deepSkyFlags & 0x01) {
      // Sweeps: each symbol is selected once for all the objects that use it.
      if (!byType) {
        ProgressSteps progress(n);
        const auto draw = drawWith(kSymbols[0]);
        for (int32_t i = 0; i < n; ++i) {
          progress.visit();
          if (shown(DeepSkyTable[static_cast<size_t>(i)])) drawObject(i, draw);
        }
      } else {
        // Six sweeps over all n objects, one per type; a type missing from the mask is skipped
        // without visiting its objects.
        ProgressSteps progress(6 * n);
        for (int16_t type : {DeepSkyRadioSource, DeepSkyGalaxy, DeepSkyDiffuseNebula,
                             DeepSkyPlanetaryNebula, DeepSkyGlobularCluster, DeepSkyOpenCluster}) {
          if (!(type & o.deepSkyMask)) continue;
          const auto draw = drawWith(symbolFor(type));
          for (int32_t i = 0; i < n; ++i) {
            progress.visit();
            const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(i)];
            // Objects are matched to the sweep's symbol by drawnColour (1000 plus type), not by
            // their type field.
            if (shown(d) && d.drawnColour == 1000u + static_cast<uint32_t>(type))
              drawObject(i, draw);
          }
        }
      }
    } else {
      ProgressSteps progress(n);
      for (int32_t i = 0; i < n; ++i) {
        progress.visit();
        const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(i)];
        if (!shown(d)) continue;
        // Here the symbol follows the record's type field, with the generic symbol for unknown
        // codes.
        drawObject(i, drawWith(byType ? symbolFor(d.type) : kSymbols[0]));
      }
    }
  }
  // Restores the pen and brush selected before drawing, leaving the surface as the caller had it.
  s.selectPen(oldPen);
  s.selectBrush(oldBrush);
}

}  // namespace noctar
