#include "skyatlas/window/chart/object_labels.h"

#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "skyatlas/model/object_access.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

ObjectHighlightRecord ObjectHighlight;

const std::array<GreekLetterEntry, 24> GreekLetterNames = {{
    {"Alpha", 'a'},  {"Beta", 'b'}, {"Gamma", 'g'}, {"Delta", 'd'}, {"Epsilon", 'e'},
    {"Zeta", 'z'},   {"Eta", 'h'},  {"Theta", 'J'}, {"Iota", 'i'},  {"Kappa", 'k'},
    {"Lambda", 'l'}, {"My", 'm'},   {"Ny", 'n'},    {"Xi", 'x'},    {"Omikron", 'o'},
    {"Pi", 'p'},     {"Rho", 'r'},  {"Sigma", 's'}, {"Tau", 't'},   {"Upsilon", 'u'},
    {"Phi", 'j'},    {"Chi", 'c'},  {"Psi", 'y'},   {"Omega", 'w'},
}};

bool SplitGreekLabel(const std::string& text, char& symbol, std::string& rest) {
  for (const GreekLetterEntry& g : GreekLetterNames) {
    const size_t n = std::strlen(g.name);
    if (text.compare(0, n, g.name) != 0) continue;
    if (text.size() == n || text[n] == ' ') {
      symbol = g.symbol;
      rest = text.substr(n);
      return true;
    }
  }
  return false;
}

namespace {

// The font slot of a kind's labels; 0 for kinds without labels on the chart.
int labelSlot(int32_t kind) {
  switch (kind) {
    case 1:
    case 3:
      return FontStarLabels;
    case 2:
      return FontDeepSkyLabels;
    case 4:
      return FontConstellationLabels;
    case 5:
    case 8:
      return FontBodyLabels;
    default:
      return 0;
  }
}

const desktop::Font& slotFont(int slot) {
  return DrawingObjects.chartFonts[static_cast<size_t>(slot - 1)];
}

uint32_t slotColour(int slot) {
  return CurrentDisplayOptions.starStyle == 4 ? BlackLabelColour
                                              : FontSlotColours[static_cast<size_t>(slot - 1)];
}

// An object whose label is drawn: a linked additional star is named by its main star.
using LabelKey = std::pair<int32_t, int32_t>;  // kind, index

// The areas the labels stand in on the chart as last drawn (a constellation's two names, a star
// drawn from both catalogues), and the labels switched on that no paint has drawn yet.
std::map<LabelKey, std::vector<desktop::Rect>> drawnLabels;
std::set<LabelKey> labelsToShow;

void invalidate(const desktop::Rect& r) {
  if (!r.empty()) InvalidateChartArea(r.left, r.top, r.right - 1, r.bottom - 1);
}

// Notes where a label was drawn, with the margin of a tenth of its width; one just switched on
// is copied to the window with the paint that draws it, also where the paint was not asked for.
void noteDrawnLabel(const LabelKey& key, const desktop::Rect& r) {
  if (r.empty()) return;
  const int32_t m = r.width() / 10;
  const desktop::Rect area{r.left - m, r.top - m, r.right + m, r.bottom + m};
  drawnLabels[key].push_back(area);
  if (labelsToShow.count(key)) RevealChartArea(area);
}

// The box of a text of extent e drawn at (x, y).
desktop::Rect textBox(int32_t x, int32_t y, const desktop::Size& e) {
  return {x, y, x + e.width, y + e.height};
}

// A constellation's right label point, or false when it has none.
bool rightLabelPoint(int32_t index, int32_t& x, int32_t& y) {
  if (!ConstellationTable.IsValidIndex(index)) return false;
  const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(index)];
  x = c.labelPoint[1];
  y = c.labelPoint[3];
  return x != NoValueMark;
}

}  // namespace

void ForgetDrawnLabels() {
  // The labels the last paint drew are on the window, whole.
  for (const auto& [key, areas] : drawnLabels) labelsToShow.erase(key);
  drawnLabels.clear();
}

void DrawObjectLabel(int32_t kind, int32_t index, int32_t size) {
  if (!ChartDeviceContext || ChartDeviceContext->isNull()) return;
  const int slot = labelSlot(kind);
  if (slot == 0) return;
  int32_t x = 0, y = 0;
  GetObjectScreenPoint(kind, index, x, y);
  if (kind == 3 && CurrentMiscSettings.useIdentification && ZStarTable.IsValidIndex(index)) {
    const int32_t link = ZStarTable[static_cast<size_t>(index)].starLink;
    if (link >= 0 && StarTable.IsValidIndex(link)) {
      kind = 1;
      index = link;
    }
  }
  const LabelKey key{kind, index};
  const std::string text = FormatObjectLabel(kind, index, 0);
  desktop::Surface& s = *ChartDeviceContext;
  s.setBackgroundColour(BackgroundColour);
  s.setBackgroundMode(CurrentMiscSettings.erase ? desktop::BackgroundMode::Transparent
                                                : desktop::BackgroundMode::Opaque);
  s.setTextColour(slotColour(slot));

  char symbol = 0;
  std::string rest;
  if (slot == FontStarLabels && CurrentMiscSettings.greekSymbols &&
      SplitGreekLabel(text, symbol, rest)) {
    const std::string letter(1, symbol);
    s.selectFont(DrawingObjects.greekFont);
    const int32_t gw = s.textExtent(letter).width;
    const int32_t h = s.textExtent(rest.empty() ? std::string("a") : rest).height;
    const int32_t gx = x + size + 2, gy = y - h / 2 - h / 11;
    s.textOut(gx, gy, letter);
    desktop::Rect area = textBox(gx, gy, s.textExtent(letter));
    s.selectFont(slotFont(slot));
    if (!rest.empty()) {
      s.textOut(gx + gw, y - h / 2, rest);
      area = area.united(textBox(gx + gw, y - h / 2, s.textExtent(rest)));
    }
    noteDrawnLabel(key, area);
    return;
  }

  s.selectFont(slotFont(slot));
  if (text.empty()) return;
  const desktop::Size ext = s.textExtent(text);
  if (kind == 4) {
    if (x != NoValueMark) {
      s.textOut(x - ext.width / 2, y - ext.height / 2, text);
      noteDrawnLabel(key, textBox(x - ext.width / 2, y - ext.height / 2, ext));
    }
    int32_t rx = 0, ry = 0;
    if (rightLabelPoint(index, rx, ry)) {
      s.textOut(rx - ext.width / 2, ry - ext.height / 2, text);
      noteDrawnLabel(key, textBox(rx - ext.width / 2, ry - ext.height / 2, ext));
    }
  } else {
    s.textOut(x + size + 1, y - ext.height / 2, text);
    noteDrawnLabel(key, textBox(x + size + 1, y - ext.height / 2, ext));
  }
}

void ShowObjectLabel(int32_t kind, int32_t index, uint16_t show) {
  SetObjectLabelled(kind, index, show);
  const int slot = labelSlot(kind);
  if (slot == 0) return;
  const LabelKey key{kind, index};
  if (show) {
    // The paint that draws it copies the whole label to the window.
    labelsToShow.insert(key);
  } else {
    labelsToShow.erase(key);
    const auto drawn = drawnLabels.find(key);
    if (drawn != drawnLabels.end()) {
      for (const desktop::Rect& r : drawn->second) invalidate(r);
      drawnLabels.erase(drawn);
      return;
    }
  }
  // Not drawn yet: where the label goes beside a symbol of up to 20 pixels. The paint this asks
  // for draws a label switched on and copies all of it to the window.
  int32_t x = 0, y = 0;
  GetObjectScreenPoint(kind, index, x, y);
  const std::string text = FormatObjectLabel(kind, index, 0);
  const desktop::Font& font = slotFont(slot);
  const int32_t w = MeasureText(0, font, text), h = MeasureText(1, font, text);
  const int32_t m = w / 10;
  const bool constellation = kind == 4;
  const int32_t width = constellation ? w : w + 20;
  auto invalidateAround = [&](int32_t px, int32_t py) {
    if (px == NoValueMark) return;
    const int32_t left = constellation ? px - w / 2 : px;
    const int32_t top = py - h / 2;
    InvalidateChartArea(left - m, top - m, left + width + m, top + h + m);
  };
  invalidateAround(x, y);
  int32_t rx = 0, ry = 0;
  if (constellation && rightLabelPoint(index, rx, ry)) invalidateAround(rx, ry);
}

void SetObjectHighlight(int32_t kind, int32_t index, uint16_t show) {
  ObjectHighlightRecord& o = ObjectHighlight;
  if (show) {
    o.kind = static_cast<uint16_t>(kind);
    o.isConstellation = kind == 4;
    o.isShadow = kind == 5 && index == 11;
    if (o.isConstellation) {
      if (ConstellationTable.IsValidIndex(index)) {
        const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(index)];
        o.x = c.labelPoint[0];
        o.y = c.labelPoint[1];
        // labelRect holds left rect l/r x, right rect l/r x, left rect t/b y, right rect t/b y.
        const int order[8] = {0, 1, 4, 5, 2, 3, 6, 7};
        for (int k = 0; k < 4; ++k) {
          o.leftRect[k] = c.labelRect[order[k]];
          o.rightRect[k] = c.labelRect[order[k + 4]];
        }
      } else {
        o.x = o.y = NoValueMark;
      }
    } else {
      GetObjectScreenPoint(kind, index, o.x, o.y);
      if (o.isShadow) {
        const BodyRecord* b =
            BodyTable.IsValidIndex(index) ? &BodyTable[static_cast<size_t>(index)] : nullptr;
        if (b && (b->flags & body_flags::DrawnAtSize)) {
          o.radius1 = b->drawnRadius[1];
          o.radius2 = b->drawnRadius[0];
        } else {
          o.isShadow = 0;
        }
      }
    }
  }
  if (!CurrentMiscSettings.highlight) {
    o.kind = 0;
    return;
  }
  if (show) {
    if (!MainWindowHandle || !MainWindowHandle->exists()) return;
    desktop::Surface screen = MainWindowHandle->surface();
    desktop::Surface* kept = ChartDeviceContext;
    ChartDeviceContext = &screen;
    DrawObjectHighlight();
    ChartDeviceContext = kept;
    return;
  }
  o.kind = 0;
  if (o.isConstellation) {
    if (o.x != NoValueMark)
      InvalidateChartArea(o.leftRect[0], o.leftRect[2], o.leftRect[1], o.leftRect[3]);
    if (o.y != NoValueMark)
      InvalidateChartArea(o.rightRect[0], o.rightRect[2], o.rightRect[1], o.rightRect[3]);
    return;
  }
  InvalidateChartArea(o.x - 50, o.y, o.x + 50, o.y);
  InvalidateChartArea(o.x, o.y - 50, o.x, o.y + 50);
  if (o.isShadow)
    InvalidateChartArea(o.x - o.radius1, o.y - o.radius1, o.x + o.radius1, o.y + o.radius1);
}

void DrawObjectHighlight() {
  const ObjectHighlightRecord& o = ObjectHighlight;
  if (o.kind == 0 || !ChartDeviceContext || ChartDeviceContext->isNull()) return;
  const uint16_t view = CurrentChart.viewKind;
  if (view != ViewSky && view != ViewSolarSystem) return;
  if (view == ViewSolarSystem && (o.isConstellation || o.isShadow)) return;
  desktop::Surface& s = *ChartDeviceContext;
  const desktop::Pen oldPen = s.selectPen(DrawingObjects.highlight);
  const desktop::Brush oldBrush = s.brush();
  if (o.isConstellation) {
    s.selectBrush(DrawingObjects.nullBrush);
    if (o.x != NoValueMark)
      DrawRectangle(o.leftRect[0], o.leftRect[2], o.leftRect[1], o.leftRect[3]);
    if (o.y != NoValueMark)
      DrawRectangle(o.rightRect[0], o.rightRect[2], o.rightRect[1], o.rightRect[3]);
  } else {
    DrawCrosshair(o.x, o.y);
    if (o.isShadow && view == ViewSky) {
      s.selectBrush(DrawingObjects.nullBrush);
      DrawCircle(o.x, o.y, o.radius1);
      DrawCircle(o.x, o.y, o.radius2);
    }
  }
  s.selectPen(oldPen);
  s.selectBrush(oldBrush);
}

}  // namespace noctar
