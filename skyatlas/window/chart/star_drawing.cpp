#include "skyatlas/window/chart/star_drawing.h"

#include <algorithm>
#include <vector>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

const std::array<uint32_t, 80> SpectralColourTable = {
    0xFF0000, 0xFF0D0D, 0xFF1919, 0xFF2626, 0xFF3333, 0xFF4040, 0xFF4C4C, 0xFF5959, 0xFF6666,
    0xFF7272, 0xFF7F7F, 0xFF8D8D, 0xFF9999, 0xFFA6A6, 0xFFB3B3, 0xFFC0C0, 0xFFCCCC, 0xFFD9D9,
    0xFFE6E6, 0xFFF2F2, 0xFFFFFF, 0xF2FFFF, 0xE6FFFF, 0xD9FFFF, 0xCCFFFF, 0xC0FFFF, 0xB3FFFF,
    0xA6FFFF, 0x99FFFF, 0x8DFFFF, 0x7FFFFF, 0x72FFFF, 0x66FFFF, 0x59FFFF, 0x4CFFFF, 0x40FFFF,
    0x33FFFF, 0x26FFFF, 0x19FFFF, 0x0DFFFF, 0x00FFFF, 0x00F8FF, 0x00F2FF, 0x00EBFF, 0x00E5FF,
    0x00DEFF, 0x00D8FF, 0x00D1FF, 0x00CBFF, 0x00C4FF, 0x00BEFF, 0x00B7FF, 0x00B1FF, 0x00AAFF,
    0x00A3FF, 0x009DFF, 0x0096FF, 0x0090FF, 0x0089FF, 0x0083FF, 0x007CFF, 0x0076FF, 0x006FFF,
    0x0069FF, 0x0062FF, 0x005CFF, 0x0055FF, 0x004EFF, 0x0048FF, 0x0041FF, 0x003BFF, 0x0034FF,
    0x002EFF, 0x0027FF, 0x0021FF, 0x001AFF, 0x0014FF, 0x000DFF, 0x0007FF, 0x0000FF,
};

// Written by the object pass; defined here beside their reader.
int32_t ZStarRangeFirst = NotComputedMark;
int32_t ZStarRangeEnd = 0;

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Green = 0x00FF00;

const desktop::Bitmap& starBitmap(int32_t c) {
  static std::array<desktop::Bitmap, 9> drawn;
  const NamedBitmap& loaded = DrawingObjects.starBitmaps[static_cast<size_t>(c)];
  if (!loaded.bitmap.isNull()) return loaded.bitmap;
  desktop::Bitmap& b = drawn[static_cast<size_t>(c)];
  if (b.isNull()) b = MakeStarBitmap(c);
  return b;
}

// The box of a star bitmap's lit pixels: an OR copy of the black rest changes nothing, so
// copies are held to it (thousands of stars per chart).
desktop::Rect litBox(int32_t c) {
  struct Cached {
    desktop::Bitmap bitmap;
    desktop::Rect box;
  };
  static std::array<Cached, 9> cache;
  const desktop::Bitmap& b = starBitmap(c);
  Cached& k = cache[static_cast<size_t>(c)];
  if (!k.bitmap.sameAs(b)) {
    k.bitmap = b;
    k.box = {b.width(), b.height(), 0, 0};
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x)
        if (b.pixel(x, y) & 0xFFFFFF) k.box = k.box.united({x, y, x + 1, y + 1});
  }
  return k.box;
}

// ORs the part (sx, sy, w, h) of star bitmap c onto the surface at (x, y).
void orStarBitmap(desktop::Surface& s, int32_t c, int32_t x, int32_t y, int32_t sx, int32_t sy,
                  int32_t w, int32_t h) {
  const desktop::Rect box = litBox(c).intersected({sx, sy, sx + w, sy + h});
  if (box.empty()) return;
  s.copyFrom(x + box.left - sx, y + box.top - sy, box.width(), box.height(), starBitmap(c),
             box.left, box.top, desktop::RasterOp::Or);
}

// The additional stars of one class sweep that need no mark and no label, gathered so that
// their bitmap is OR-ed at all their places in one call; drawn before any star that is drawn
// on its own, so the drawing order stays that of the sweep.
class PlainStarSweep {
 public:
  PlainStarSweep(desktop::Surface& s, int32_t c) : s_(s) {
    const int32_t r = StarBitmapRadii[static_cast<size_t>(c)];
    if (c == 0) {
      // One white pixel: an OR with white sets it white whatever was there.
      static const desktop::Bitmap white = [] {
        desktop::Bitmap b = desktop::Bitmap::create(1, 1);
        b.setPixel(0, 0, White);
        return b;
      }();
      bitmap_ = white;
      box_ = {0, 0, 1, 1};
      return;
    }
    // The star's square, held to the bitmap's lit pixels as orStarBitmap does.
    bitmap_ = starBitmap(c);
    box_ = litBox(c).intersected({7 - r, 7 - r, 8 + r, 8 + r});
    offset_ = {box_.left - 7, box_.top - 7};
  }
  ~PlainStarSweep() { flush(); }

  void add(int32_t x, int32_t y) { at_.push_back({x + offset_.x, y + offset_.y}); }
  void flush() {
    if (!box_.empty() && !at_.empty())
      s_.orCopyEach(at_, box_.width(), box_.height(), bitmap_, box_.left, box_.top);
    at_.clear();
  }

 private:
  desktop::Surface& s_;
  desktop::Bitmap bitmap_;
  desktop::Rect box_;
  desktop::Point offset_;
  std::vector<desktop::Point> at_;
};

int32_t clampClass(uint32_t value) {
  return static_cast<int32_t>(std::min<uint32_t>(value, 8));
}

bool linksOn() {
  return CurrentMiscSettings.useIdentification != 0;
}

// The range of additional stars the object pass left inside the chart.
void zStarRange(int32_t& first, int32_t& end) {
  const int32_t n = std::min(ZStarTable.count, ZStarTable.SlotCount());
  if (ZStarRangeFirst == NotComputedMark) {
    first = 0;
    end = n;
    return;
  }
  first = std::clamp(ZStarRangeFirst, 0, n);
  end = std::clamp(ZStarRangeEnd, first, n);
}

// The linked main star of an additional star, or null.
StarRecord* linkedStar(const ZStarRecord& z) {
  const int32_t link = z.starLink;
  if (link < 0 || link >= StarTable.count || link >= StarTable.SlotCount()) return nullptr;
  return &StarTable[static_cast<size_t>(link)];
}

// Pixel styles: the point, the variable ring, the double dash; returns the label size.
int32_t plotPixelStar(int32_t x, int32_t y, uint32_t c, bool variable, bool isDouble) {
  const bool big = CurrentDisplayOptions.biggerPoints != 0;
  PlotStarPixel(x, y, c);
  if (big) {
    PlotStarPixel(x - 1, y, c);
    PlotStarPixel(x + 1, y, c);
    PlotStarPixel(x, y - 1, c);
    PlotStarPixel(x, y + 1, c);
  }
  const bool ring = variable && CurrentDisplayOptions.markVariables != 0;
  if (ring) {
    static constexpr int32_t bigRing[9][2] = {{-3, 0}, {-3, 1}, {-2, 2}, {-1, 3}, {0, 3},
                                              {1, 3},  {2, 2},  {3, 1},  {3, 0}};
    static constexpr int32_t smallRing[7][2] = {{-2, 0}, {-2, 1}, {-1, 2}, {0, 2},
                                                {1, 2},  {2, 1},  {2, 0}};
    if (big)
      for (const auto& p : bigRing) PlotStarPixel(x + p[0], y + p[1], c);
    else
      for (const auto& p : smallRing) PlotStarPixel(x + p[0], y + p[1], c);
  }
  const bool dash = isDouble && CurrentDisplayOptions.markDoubles != 0;
  if (dash) {
    const int32_t d = (big ? 3 : 2) + (ring ? 2 : 0);
    const int32_t w = ring ? (big ? 3 : 2) : 1;
    for (int32_t xx = x - w; xx <= x + w; ++xx) PlotStarPixel(xx, y + d, c);
  }
  return (big ? 1 : 0) + (ring ? 2 : 0) + (dash ? 1 : 0);
}

// Size styles: the star itself. Style 1 copies the class bitmap (whole for main stars, the
// star's square for additional stars and the legend, where class 0 is one white pixel);
// styles 4 and 5 draw a disc. Returns the star's radius s.
int32_t drawSizedStar(desktop::Surface& s, int32_t style, int32_t c, int32_t x, int32_t y,
                      int32_t f, int32_t o, bool wholeBitmap) {
  if (style == 1) {
    const int32_t r = StarBitmapRadii[static_cast<size_t>(c)];
    if (wholeBitmap) {
      orStarBitmap(s, c, x - 7, y - 7, 0, 0, 16, 16);
    } else if (c == 0) {
      s.setPixel(x, y, White);
    } else {
      orStarBitmap(s, c, x - r, y - r, 7 - r, 7 - r, 2 * r + 1, 2 * r + 1);
    }
    return r;
  }
  const int32_t r = c * f + o;
  DrawCircle(x, y, r + 1);
  return r;
}

// Size styles: the variable ring and the double dash below the star; returns the grown size.
int32_t drawSizedMarks(desktop::Surface& s, int32_t style, int32_t x, int32_t y, int32_t size,
                       int32_t f, bool variable, bool isDouble) {
  if (!variable && !isDouble) return size;
  const desktop::Pen markPen =
      desktop::stockPen(style == 1 ? desktop::Stock::WhitePen : desktop::Stock::BlackPen);
  const desktop::Pen before = s.selectPen(markPen);
  if (variable) {
    size = f + size + 1;
    DrawLowerArc(x, y, size);
  }
  if (isDouble) {
    if (size == 0) size = 1;
    const int32_t yy = y + f + size + 1;
    s.line(x - size, yy, x + size + 1, yy);
  }
  s.selectPen(before);
  return size;
}

void drawPixelStars(uint16_t mainCatalogue) {
  const int32_t style = CurrentDisplayOptions.starStyle;
  if (mainCatalogue) {
    const int32_t n = std::min(StarTable.count, StarTable.SlotCount());
    ProgressSteps progress(n);
    for (int32_t i = 0; i < n; ++i) {
      progress.visit();
      StarRecord& st = StarTable[static_cast<size_t>(i)];
      const uint32_t flags = st.flags;
      if (!(flags & star_flags::InsideChart)) continue;
      const int32_t size = plotPixelStar(st.screenX, st.screenY, st.drawnColour,
                                         flags & star_flags::Variable, flags & star_flags::Double);
      if (flags & star_flags::Label) DrawObjectLabel(1, i, size);
      st.flags = st.flags | star_flags::Drawn;
    }
    return;
  }
  int32_t first = 0, end = 0;
  zStarRange(first, end);
  ProgressSteps progress(end - first);
  for (int32_t i = first; i < end; ++i) {
    progress.visit();
    ZStarRecord& z = ZStarTable[static_cast<size_t>(i)];
    if (!(z.flags & zstar_flags::InsideChart)) continue;
    const StarRecord* main = style == 3 && linksOn() ? linkedStar(z) : nullptr;
    int32_t size;
    bool label;
    if (main) {
      const uint32_t flags = main->flags;
      size = plotPixelStar(z.screenX, z.screenY, main->drawnColour, flags & star_flags::Variable,
                           flags & star_flags::Double);
      label = flags & star_flags::Label;
    } else {
      size = plotPixelStar(z.screenX, z.screenY, z.drawnColour, false, false);
      label = z.flags & zstar_flags::Label;
    }
    if (label) DrawObjectLabel(3, i, size);
    z.flags = static_cast<uint16_t>(z.flags | zstar_flags::Drawn);
  }
}

}  // namespace

void PlotStarPixel(int32_t x, int32_t y, uint32_t colour) {
  if (!ChartDeviceContext) return;
  desktop::Surface& s = *ChartDeviceContext;
  if (CurrentChart.displayFlags & chart_flags::KeepBrighterStars) {
    const uint32_t old = s.pixel(x, y);
    if (desktop::redOf(colour) <= desktop::redOf(old) &&
        desktop::greenOf(colour) <= desktop::greenOf(old) &&
        desktop::blueOf(colour) <= desktop::blueOf(old))
      return;
  }
  s.setPixel(x, y, colour & 0xFFFFFF);
}

uint32_t ColourForSpectralCode(int32_t code, int32_t brightness) {
  // Codes past the table (no such class) are treated as unknown, like negative ones.
  const uint32_t c = code < 0 || code >= static_cast<int32_t>(SpectralColourTable.size())
                         ? Green
                         : SpectralColourTable[static_cast<size_t>(code)];
  const uint32_t b = static_cast<uint32_t>(std::clamp(brightness, 0, 255));
  const uint32_t red = (c & 0xFF) * b / 255;
  const uint32_t green = ((c >> 8) & 0xFF) * b / 255;
  const uint32_t blue = ((c >> 16) & 0xFF) * b / 255;
  return red | (green << 8) | (blue << 16);
}

void DrawStars(uint16_t mainCatalogue) {
  if (!ChartDeviceContext) return;
  switch (CurrentDisplayOptions.starStyle) {
    case 1:
    case 4:
    case 5:
      DrawStarsBySize(mainCatalogue);
      break;
    case 2:
    case 3:
      drawPixelStars(mainCatalogue);
      break;
    default:
      break;
  }
}

void DrawStarsBySize(uint16_t mainCatalogue) {
  if (!ChartDeviceContext) return;
  desktop::Surface& s = *ChartDeviceContext;
  const int32_t style = CurrentDisplayOptions.starStyle;
  if (style != 1 && style != 4 && style != 5) return;
  const desktop::Pen oldPen = s.selectPen(desktop::stockPen(desktop::Stock::WhitePen));
  const desktop::Brush oldBrush = s.brush();
  int32_t f = 1, o = 0;
  if (style != 1) {
    s.selectBrush(desktop::stockBrush(desktop::Stock::BlackBrush));
    f = CurrentDisplayOptions.discSizeFactor;
    o = CurrentDisplayOptions.discSizeOffset;
  }
  const bool markVariables = CurrentDisplayOptions.markVariables != 0;
  const bool markDoubles = CurrentDisplayOptions.markDoubles != 0;

  if (mainCatalogue) {
    const int32_t n = std::min({StarTable.count, StarTable.capacity + 1, StarTable.SlotCount()});
    ProgressSteps progress(StarTable.capacity + 1);
    for (int32_t i = 0; i < n; ++i) {
      progress.visit();
      StarRecord& st = StarTable[static_cast<size_t>(i)];
      const uint32_t flags = st.flags;
      if (!(flags & star_flags::InsideChart)) continue;
      const int32_t x = st.screenX, y = st.screenY;
      int32_t size = drawSizedStar(s, style, clampClass(st.drawnColour), x, y, f, o, true);
      size =
          drawSizedMarks(s, style, x, y, size, f, markVariables && (flags & star_flags::Variable),
                         markDoubles && (flags & star_flags::Double));
      if (flags & star_flags::Label) DrawObjectLabel(1, i, size);
      st.flags = st.flags | star_flags::Drawn;
    }
  } else {
    int32_t first = 0, end = 0;
    zStarRange(first, end);
    auto drawZStar = [&](int32_t i) {
      ZStarRecord& z = ZStarTable[static_cast<size_t>(i)];
      const int32_t c = clampClass(z.drawnColour);
      const int32_t x = z.screenX, y = z.screenY;
      int32_t size = drawSizedStar(s, style, c, x, y, f, o, false);
      const StarRecord* main = linksOn() ? linkedStar(z) : nullptr;
      bool label;
      if (main) {
        const uint32_t flags = main->flags;
        size =
            drawSizedMarks(s, style, x, y, size, f, markVariables && (flags & star_flags::Variable),
                           markDoubles && (flags & star_flags::Double));
        label = flags & star_flags::Label;
      } else {
        label = z.flags & zstar_flags::Label;
      }
      if (label) DrawObjectLabel(3, i, size);
      z.flags = static_cast<uint16_t>(z.flags | zstar_flags::Drawn);
    };
    const int32_t range = end - first;
    if (style != 1) {
      ProgressSteps progress(range);
      for (int32_t i = first; i < end; ++i) {
        progress.visit();
        if (ZStarTable[static_cast<size_t>(i)].flags & zstar_flags::InsideChart) drawZStar(i);
      }
    } else {
      // Style 1 draws class by class, so that one bitmap serves a whole sweep; the stars of
      // each class are gathered in one look over the range. A star without mark or label is
      // only its bitmap: it is taken with its point and drawn bit in that look, and the
      // sweep ORs the bitmap at all such points together (see PlainStarSweep).
      struct Gathered {
        int32_t index;
        int32_t x, y;
        bool plain;
      };
      auto plain = [&](const ZStarRecord& z) {
        const StarRecord* main = linksOn() ? linkedStar(z) : nullptr;
        if (!main) return !(z.flags & zstar_flags::Label);
        const uint32_t flags = main->flags;
        return !(flags & star_flags::Label) && !(markVariables && (flags & star_flags::Variable)) &&
               !(markDoubles && (flags & star_flags::Double));
      };
      static std::array<std::vector<Gathered>, 9> byClass;
      for (auto& v : byClass) v.clear();
      for (int32_t i = first; i < end; ++i) {
        ZStarRecord& z = ZStarTable[static_cast<size_t>(i)];
        if (!(z.flags & zstar_flags::InsideChart)) continue;
        const bool isPlain = plain(z);
        if (isPlain) z.flags = static_cast<uint16_t>(z.flags | zstar_flags::Drawn);
        byClass[static_cast<size_t>(clampClass(z.drawnColour))].push_back(
            {i, z.screenX, z.screenY, isPlain});
      }
      ProgressSteps progress(9 * range);
      for (int32_t c = 0; c < 9; ++c) {
        PlainStarSweep sweep(s, c);
        for (const Gathered& g : byClass[static_cast<size_t>(c)]) {
          progress.visitUpTo(c * range + (g.index - first) + 1);
          if (g.plain) {
            sweep.add(g.x, g.y);
          } else {
            sweep.flush();
            drawZStar(g.index);
          }
        }
        sweep.flush();
        progress.visitUpTo((c + 1) * range);
      }
    }
  }
  s.selectPen(oldPen);
  s.selectBrush(oldBrush);
}

int32_t DrawStarSymbol(uint32_t value, int32_t x, int32_t y, uint16_t isDouble,
                       uint16_t isVariable) {
  if (!ChartDeviceContext) return 0;
  desktop::Surface& s = *ChartDeviceContext;
  const int32_t style = CurrentDisplayOptions.starStyle;
  if (style == 2 || style == 3) return plotPixelStar(x, y, value, isVariable, isDouble);
  if (style != 1 && style != 4 && style != 5) return 0;
  const desktop::Pen oldPen = s.selectPen(desktop::stockPen(desktop::Stock::WhitePen));
  const desktop::Brush oldBrush = s.brush();
  int32_t f = 1, o = 0;
  if (style != 1) {
    s.selectBrush(desktop::stockBrush(desktop::Stock::BlackBrush));
    f = CurrentDisplayOptions.discSizeFactor;
    o = CurrentDisplayOptions.discSizeOffset;
  }
  int32_t size = drawSizedStar(s, style, clampClass(value), x, y, f, o, false);
  size = drawSizedMarks(s, style, x, y, size, f,
                        isVariable && CurrentDisplayOptions.markVariables != 0,
                        isDouble && CurrentDisplayOptions.markDoubles != 0);
  s.selectPen(oldPen);
  s.selectBrush(oldBrush);
  return size;
}

ProgressSteps::ProgressSteps(int32_t total)
    : on_(CurrentMiscSettings.progressCursor != 0 && CurrentRunState.timeLapseRunning == 0 &&
          total >= 10),
      total_(total) {
  if (on_) StepProgressCursor(1, next_, total_);
}

void ProgressSteps::visitUpTo(int32_t count) {
  desktop::showDeferredCursor();
  if (!on_) return;
  // From one cursor step to the next, not item by item: a sweep covers ten thousands.
  while (visited_ < count) {
    if (next_ > visited_ && next_ <= count) {
      visited_ = next_;
      StepProgressCursor(0, next_, total_);
    } else {
      visited_ = count;
    }
  }
}

}  // namespace noctar
