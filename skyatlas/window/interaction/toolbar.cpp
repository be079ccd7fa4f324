/*
 * Runs the twelve-button toolbar window and keeps its state in one file-wide record that opening,
 * closing, painting and mouse handling all share. ToolbarButton builds each button's picture, key,
 * hover text and availability afresh from the current chart, so every caller sees the view as it
 * is now. Window messages arrive at ToolbarDialogProc, which forwards keys, and the keys of
 * clicked buttons, to the main window, updates the hover text and paints through paintToolbar and
 * DrawToolbarButton. RefreshToolbar compares each button's current look with the look recorded at
 * its last paint and invalidates only the cells that differ, so painting must record looks for
 * that comparison to hold.
 */
#include "skyatlas/window/interaction/toolbar.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "platform/desktop/window.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

#include "skyatlas/resources/toolbar/fulei_disabled.xpm"
#include "skyatlas/resources/toolbar/fulei_gradnetz.xpm"
#include "skyatlas/resources/toolbar/fulei_selected.xpm"
#include "skyatlas/resources/toolbar/fulei_sichtbar.xpm"
#include "skyatlas/resources/toolbar/fulei_such_bild.xpm"
#include "skyatlas/resources/toolbar/fulei_such_objekt.xpm"
#include "skyatlas/resources/toolbar/fulei_uebersichtskarte.xpm"
#include "skyatlas/resources/toolbar/fulei_vergroessern.xpm"
#include "skyatlas/resources/toolbar/fulei_verkleinern.xpm"
#include "skyatlas/resources/toolbar/fulei_verschieben_links.xpm"
#include "skyatlas/resources/toolbar/fulei_verschieben_oben.xpm"
#include "skyatlas/resources/toolbar/fulei_verschieben_rechts.xpm"
#include "skyatlas/resources/toolbar/fulei_verschieben_unten.xpm"
#include "skyatlas/resources/toolbar/fulei_zeit_vor.xpm"
#include "skyatlas/resources/toolbar/fulei_zeit_zurueck.xpm"

// Keys for the arrow, view-switch and zoom buttons; ToolbarButton puts them into the button states
// and a click forwards them unchanged.
constexpr int32_t kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;
constexpr int32_t kKeyHome = 0x24, kKeyInsert = 0x2D;
constexpr int32_t kKeyOemPlus = 0xBB, kKeyOemMinus = 0xBD;
constexpr int32_t kNoButtonKey = 0;  // the key of "no button" for the hover state

// How a button was last drawn, so that a refresh draws again only the buttons that changed.
struct ButtonLook {
  // Stays false in a freshly reset record, while lookOf always sets it true, so the first refresh
  // after opening finds every undrawn button different.
  bool drawn = false;
  std::string picture;
  bool available = false;
  bool selected = false;
  friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// The look a button would have if drawn now; key and hover text are left out because neither is
// drawn in the cell.
ButtonLook lookOf(const ToolbarButtonState& b) {
  return {true, b.picture, b.available, b.selected};
}

// The one toolbar: window is null while closed, looks are indexed like ToolbarButtonNumbers,
// refreshes counts RefreshToolbar calls made while open, shownKey is the key whose text the strip
// holds, lastPoint filters repeated mouse points and textHeight sizes the strip.
struct ToolbarState {
  std::unique_ptr<desktop::ToolWindow> window;
  std::array<ButtonLook, 12> looks;
  int32_t refreshes = 0;
  std::string hoverText;
  int32_t shownKey = kToolbarNoKeyShown;
  desktop::Point lastPoint{-1, -1};
  int32_t textHeight = 0;
};
ToolbarState Toolbar;

// Linear search of the twelve numbers; numbers such as 3, 13 or 40 come out of the grid arithmetic
// but are no button.
bool isButton(int32_t n) {
  return std::find(std::begin(ToolbarButtonNumbers), std::end(ToolbarButtonNumbers), n) !=
         std::end(ToolbarButtonNumbers);
}

// Clamps a screen coordinate into the 16-bit settings fields, so 40000 is stored as 32767 and
// -40000 as -32768 instead of wrapping.
int16_t toShort(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// Height of one line in the toolbar font, measured on a scratch 8 x 8 bitmap because the window
// that needs it does not exist yet; without a toolbar font the surface's default font is measured.
int32_t measureTextHeight() {
  desktop::Bitmap b = desktop::Bitmap::create(8, 8);
  desktop::Surface s = desktop::Surface::onBitmap(b);
  if (!ToolbarFont.isNull()) s.selectFont(ToolbarFont);
  return s.textExtent("W").height;
}

// Number 21 gives x 35, y 70 and the rectangle {35, 70, 72, 107}: the extra pixel right and below
// makes the 37-wide area that refresh invalidates and paint tests against.
desktop::Rect buttonCell(int32_t number) {
  const int32_t x = (number % 10) * kToolbarGrid, y = (number / 10) * kToolbarGrid;
  return {x, y, x + kToolbarCell + 1, y + kToolbarCell + 1};
}

// Covers everything from the bottom of the buttons to the bottom of the client area, where the
// hover text is drawn.
void invalidateTextStrip() {
  if (!Toolbar.window) return;
  const desktop::Size size = Toolbar.window->clientSize();
  Toolbar.window->invalidate({0, kToolbarButtonsHeight, size.width, size.height});
}

// The mouse at a point of the toolbar (also a click, after its key was sent).
void hover(desktop::Point p) {
  // n is -1 off the buttons; ToolbarButton then returns a default state whose key is not used.
  const int32_t n = ToolbarButtonAt(p.x, p.y);
  const ToolbarButtonState b = ToolbarButton(n);
  const int32_t key = n < 0 ? kNoButtonKey : b.key;
  // Nothing is redrawn while the mouse stays over the same key, or stays off the buttons, since
  // kNoButtonKey stands for every point off them.
  if (key == Toolbar.shownKey) return;
  Toolbar.hoverText = n < 0 ? std::string() : b.text;
  Toolbar.shownKey = key;
  invalidateTextStrip();
}

void paintToolbar(desktop::ToolWindow& w, const desktop::Rect& update) {
  // Nothing is drawn until the shared drawing objects exist, so the window keeps whatever it
  // showed before.
  if (!DrawingObjectsCreated || update.empty()) return;
  desktop::Surface s = w.surface();
  // The area is cleared to black first, so the text strip and the gaps between cells come out
  // black.
  s.fillRect(update, desktop::Brush::solid(0));
  if (!ToolbarFont.isNull()) s.selectFont(ToolbarFont);
  s.setTextColour(FontSlotColours[FontCaptionBar - 1]);
  s.setBackgroundMode(desktop::BackgroundMode::Transparent);
  // The text always starts at the left edge; the clip keeps it inside the area being drawn.
  s.setClipRect(update);
  s.textOut(0, kToolbarButtonsHeight, Toolbar.hoverText);
  s.clearClip();
  // An area lying wholly in the text strip needs no buttons.
  if (update.top >= kToolbarButtonsHeight) return;
  for (size_t i = 0; i < std::size(ToolbarButtonNumbers); ++i) {
    const int32_t n = ToolbarButtonNumbers[i];
    // Only cells meeting the area are drawn and only their looks recorded, so a cell never painted
    // keeps a look with drawn false.
    if (buttonCell(n).intersected(update).empty()) continue;
    const ToolbarButtonState b = ToolbarButton(n);
    DrawToolbarButton(s, update, n, b.selected, b.available);
    // Recording what was actually drawn is what lets RefreshToolbar skip unchanged buttons.
    Toolbar.looks[i] = lookOf(b);
  }
}

}  // namespace

// Rows of three: the tens give the row and the units the column, so 21 is the middle of the third
// row.
const int32_t ToolbarButtonNumbers[12] = {0, 1, 2, 10, 11, 12, 20, 21, 22, 30, 31, 32};

// Grid step 35 each way: (50, 50) gives 1 + 1 * 10 = 11 and (105, 0) gives 3, no button; negative
// coordinates are rejected first because integer division would round them towards zero into row
// or column 0.
int32_t ToolbarButtonAt(int32_t x, int32_t y) {
  if (x < 0 || y < 0) return -1;
  const int32_t n = x / kToolbarGrid + (y / kToolbarGrid) * 10;
  return isButton(n) ? n : -1;
}

ToolbarButtonState ToolbarButton(int32_t number) {
  ToolbarButtonState b;
  // The state keeps its default, number -1, for any number outside the twelve.
  if (!isButton(number)) return b;
  const ChartSettings& c = CurrentChart;
  const bool sky = c.viewKind == ViewSky, solar = c.viewKind == ViewSolarSystem,
             earth = c.viewKind == ViewEarth;
  // Filled by GetMovementAvailability; each non-zero flag makes the matching move or zoom button
  // available.
  uint16_t zoomIn = 0, zoomOut = 0, leftRight = 0, up = 0, down = 0;
  GetMovementAvailability(zoomIn, zoomOut, leftRight, up, down);
  b.number = number;
  switch (number) {
    case 0:
      // Object search works in the sky and solar-system views only.
      b = {number, "FuleiSuchObjekt", 'O', "Recherche d'objets", sky || solar, false};
      break;
    case 1:
      // Constellation search also needs valid constellation figures.
      b = {number,
           "FuleiSuchBild",
           'S',
           "Rech. de constellation",
           sky && ConstellationTable.figuresValid != 0,
           false};
      break;
    case 2: {
      // Selected while the grid is shown; the text ends in '-' then and in '+' while hidden.
      const bool grid = CurrentDisplayOptions.gridShown != 0;
      b = {number, "FuleiGradnetz",
           'G',    std::string("Méridiens/parallèles") + " " + (grid ? "-" : "+"),
           sky,    grid};
      break;
    }
    case 10:
      b = {number, "FuleiZeitZurueck", 'H', "Retarder le temps", sky || solar || earth, false};
      break;
    case 11:
      // In the Earth view the arrow buttons name moves of the observer's place, elsewhere moves of
      // the view.
      b = {number,  "FuleiVerschiebenOben",
           kKeyUp,  earth ? "Lieu vers Nord" : "Vue en haut",
           up != 0, false};
      break;
    case 12:
      b = {number, "FuleiZeitVor", 'J', "Avancer le temps", sky || solar || earth, false};
      break;
    case 20:
      b = {number,         "FuleiVerschiebenLinks",
           kKeyLeft,       earth ? "Lieu vers Ouest" : "Vue à gauche",
           leftRight != 0, false};
      break;
    case 21:
      // Only a sky overview offers the visible sky with Insert; every other view and chart kind,
      // the solar system included, offers the overview with Home. Either way it is available.
      if (sky && c.chartKind == ChartOverview)
        b = {number, "FuleiSichtbar", kKeyInsert, "Ciel visible", true, false};
      else
        b = {number, "FuleiUebersichtskarte", kKeyHome, "Vue d'ensemble", true, false};
      break;
    case 22:
      b = {number,         "FuleiVerschiebenRechts",
           kKeyRight,      earth ? "Lieu vers Est" : "Vue à droite",
           leftRight != 0, false};
      break;
    case 30:
      // Zoom out and zoom in depend only on the zoom flags, whatever the view.
      b = {number, "FuleiVerkleinern", kKeyOemMinus, "Réduire la sélection", zoomOut != 0, false};
      break;
    case 31:
      b = {number,    "FuleiVerschiebenUnten",
           kKeyDown,  earth ? "Lieu vers Sud" : "Vue en bas",
           down != 0, false};
      break;
    case 32:
      b = {number, "FuleiVergroessern", kKeyOemPlus, "Agrandir la sélection", zoomIn != 0, false};
      break;
    default:
      break;
  }
  return b;
}

bool ToolbarIsOpen() {
  return Toolbar.window != nullptr;
}

void OpenToolbar() {
  // The shown word is set even when the window already exists, which then stays as it is; the
  // resets below make a reopened toolbar start blank and repaint every button on its first
  // refresh.
  CurrentMiscSettings.toolbarShown = 1;
  if (Toolbar.window) return;
  Toolbar.hoverText.clear();
  Toolbar.looks = {};
  // Measured before the window is made because the client height is the buttons' 141 plus one text
  // line.
  Toolbar.textHeight = measureTextHeight();
  Toolbar.shownKey = kToolbarNoKeyShown;
  Toolbar.lastPoint = {-1, -1};
  Toolbar.window = std::make_unique<desktop::ToolWindow>(
      "Outils", desktop::Size{kToolbarWidth, kToolbarButtonsHeight + Toolbar.textHeight},
      ToolbarDialogProc);
  // The stored position is kept current by Moved messages and by CloseToolbar.
  Toolbar.window->move({CurrentMiscSettings.toolbarLeft, CurrentMiscSettings.toolbarTop});
  Toolbar.window->show();
  Toolbar.window->raise();
}

void CloseToolbar() {
  if (!Toolbar.window) return;
  // The position is stored before the window goes, so the next OpenToolbar reopens it at the same
  // place.
  const desktop::Point p = Toolbar.window->position();
  CurrentMiscSettings.toolbarLeft = toShort(p.x);
  CurrentMiscSettings.toolbarTop = toShort(p.y);
  // The window may be closing from inside its own message (its close box): it then goes
  // once that message is done.
  std::unique_ptr<desktop::ToolWindow> closing = std::move(Toolbar.window);
  CurrentMiscSettings.toolbarShown = 0;
  closing.reset();
}

void RefreshToolbar() {
  if (!Toolbar.window) return;
  // Counts only requests made while open; a change in view or options invalidates just the
  // affected cells, and the following paint records their new looks.
  ++Toolbar.refreshes;
  for (size_t i = 0; i < std::size(ToolbarButtonNumbers); ++i) {
    const int32_t n = ToolbarButtonNumbers[i];
    if (lookOf(ToolbarButton(n)) != Toolbar.looks[i]) Toolbar.window->invalidate(buttonCell(n));
  }
}

// Sends a move to (-1, -1) through the message handler, which finds no button there and clears the
// text; a second call is dropped because the point equals the last one.
void ToolbarMouseLeft() {
  if (!Toolbar.window) return;
  desktop::ToolMessage m;
  m.kind = desktop::ToolMessageKind::MouseMove;
  m.point = {-1, -1};
  ToolbarDialogProc(*Toolbar.window, m);
}

int32_t ToolbarRefreshRequests() {
  return Toolbar.refreshes;
}

desktop::ToolWindow* ToolbarWindow() {
  return Toolbar.window.get();
}

const std::string& ToolbarHoverText() {
  return Toolbar.hoverText;
}

// Each picture is built from its XPM data on the first request for that name and served from the
// cache afterwards; names not in the table give a default bitmap, which callers test with isNull.
desktop::Bitmap ToolbarPicture(const std::string& name) {
  static const std::map<std::string, const char* const*> xpms = {
      {"FuleiSuchObjekt", fulei_such_objekt_xpm},
      {"FuleiSuchBild", fulei_such_bild_xpm},
      {"FuleiGradnetz", fulei_gradnetz_xpm},
      {"FuleiZeitZurueck", fulei_zeit_zurueck_xpm},
      {"FuleiVerschiebenOben", fulei_verschieben_oben_xpm},
      {"FuleiZeitVor", fulei_zeit_vor_xpm},
      {"FuleiVerschiebenLinks", fulei_verschieben_links_xpm},
      {"FuleiSichtbar", fulei_sichtbar_xpm},
      {"FuleiUebersichtskarte", fulei_uebersichtskarte_xpm},
      {"FuleiVerschiebenRechts", fulei_verschieben_rechts_xpm},
      {"FuleiVerkleinern", fulei_verkleinern_xpm},
      {"FuleiVerschiebenUnten", fulei_verschieben_unten_xpm},
      {"FuleiVergroessern", fulei_vergroessern_xpm},
      {"FuleiDisabled", fulei_disabled_xpm},
      {"FuleiSelected", fulei_selected_xpm},
  };
  static std::map<std::string, desktop::Bitmap> loaded;
  auto it = loaded.find(name);
  if (it != loaded.end()) return it->second;
  auto x = xpms.find(name);
  if (x == xpms.end()) return {};
  desktop::Bitmap b = desktop::Bitmap::fromXpm(x->second);
  loaded[name] = b;
  return b;
}

void DrawToolbarButton(desktop::Surface& s, const desktop::Rect& update, int32_t number,
                       bool selected, bool available) {
  // Layers in this order: the picture, the disabled mask ANDed over it, the two grey frame
  // rectangles, then the selected mark XORed over the picture, so a button can be both greyed and
  // marked.
  const int32_t x = (number % 10) * kToolbarGrid, y = (number / 10) * kToolbarGrid;
  // Cells outside the area are skipped, so callers may pass any button.
  if (buttonCell(number).intersected(update).empty()) return;
  const desktop::Bitmap picture = ToolbarPicture(ToolbarButton(number).picture);
  if (!picture.isNull()) s.copyFrom(x + 2, y + 2, 32, 32, picture, 0, 0);
  if (!available)
    s.copyFrom(x + 2, y + 2, 32, 32, ToolbarPicture("FuleiDisabled"), 0, 0, desktop::RasterOp::And);
  // The previous pen and brush are kept and put back after the frame; the null brush leaves the
  // picture inside the rectangles unfilled.
  const desktop::Pen pen = s.selectPen(DrawingObjects.pictureFrameGrey);
  const desktop::Brush brush = s.selectBrush(desktop::Brush::null());
  s.rectangle(x, y, x + kToolbarCell, y + kToolbarCell);
  s.rectangle(x + 1, y + 1, x + kToolbarCell - 1, y + kToolbarCell - 1);
  s.selectPen(pen);
  s.selectBrush(brush);
  if (selected)
    s.copyFrom(x + 2, y + 2, 32, 32, ToolbarPicture("FuleiSelected"), 0, 0, desktop::RasterOp::Xor);
}

void ToolbarDialogProc(desktop::ToolWindow& window, const desktop::ToolMessage& m) {
  using K = desktop::ToolMessageKind;
  switch (m.kind) {
    case K::Moved:
      // Stores the new place at once, so the stored place is current even before CloseToolbar
      // runs.
      CurrentMiscSettings.toolbarLeft = toShort(m.point.x);
      CurrentMiscSettings.toolbarTop = toShort(m.point.y);
      break;
    case K::Close:
      CloseToolbar();
      break;
    case K::KeyDown:
    case K::KeyUp:
      // Every key goes to the keyboard commands of the main window.
      if (MainWindowHandle && MainWindowHandle->exists()) MainWindowHandle->send(m.key);
      break;
    case K::Paint:
      paintToolbar(window, m.rect);
      break;
    case K::MouseLeave:
    case K::MouseMove:
    case K::LeftButtonDown: {
      // A mouse leave counts as a move to (-1, -1), the same point ToolbarMouseLeft uses.
      const desktop::Point p = m.kind == K::MouseLeave ? desktop::Point{-1, -1} : m.point;
      // Repeated moves to the same point do nothing; clicks always go through.
      if (m.kind != K::LeftButtonDown && p == Toolbar.lastPoint) return;
      Toolbar.lastPoint = p;
      if (m.kind == K::LeftButtonDown) {
        const int32_t n = ToolbarButtonAt(p.x, p.y);
        if (n < 0) return;
        // In the Earth view a click on the constellation search sends nothing.
        if (n == 1 && CurrentChart.viewKind == ViewEarth) return;
        const int32_t key = ToolbarButton(n).key;
        // The key acts as if it were pressed, Shift and Control as held during the click.
        Toolbar.shownKey = key + 1;
        // Because shownKey now differs from this button's key, hover below rewrites the strip
        // although the mouse stayed on the button, so a text the key changed, such as the grid's
        // sign, shows at once.
        desktop::Message k;
        k.kind = desktop::MessageKind::KeyDown;
        k.key = key;
        k.shift = m.shift;
        k.control = m.control;
        if (MainWindowHandle && MainWindowHandle->exists()) MainWindowHandle->send(k);
        // The key may have closed the toolbar (or the whole program).
        if (Toolbar.window.get() != &window) return;
      }
      // Clicks end here too, once their key has been sent.
      hover(p);
      break;
    }
  }
}

}  // namespace noctar
