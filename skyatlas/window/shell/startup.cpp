// Start-up and shutdown of the sky atlas: the entry routine, the main window and every drawing
// object by role, the fonts, cursors and bitmaps, the start view, and the release of it all.
#include "skyatlas/model/startup.h"

#include <cctype>
#include <cstring>

#include "platform/desktop/message_box.h"
#include "skyatlas/model/computer_clock.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/interaction/run_restore.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

// The pens, brushes, bitmaps and fonts the chart drawings use; filled by InitInstance and cleared
// by ShutdownApplication.
DrawingObjectSet DrawingObjects;
// One radius per star bitmap, paired by index with the nine pictures loadBitmaps loads.
const std::array<int32_t, 9> StarBitmapRadii = {0, 1, 1, 2, 2, 3, 3, 4, 4};
uint32_t BlackLabelColour = 0;
// Text colours by font slot, copied from the slots' dialog colours by SetDefaultFontSlots and
// RecreateChartFonts.
std::array<uint32_t, FontSlotCount> FontSlotColours{};
FontDescription GreekFontDescription{};
desktop::Font ToolbarFont;
desktop::Font CaptionFont;
CursorSet Cursors;

std::string CommandLineCopy;
// The file handed to InitialiseSkyData; WinMain sets it again on every start.
std::string InstallationFileName = "NOCTAR.INS";
uint16_t IsWindowsNT = 1;
// These flags record what start-up created and whether shutdown has run, so ShutdownApplication
// releases only what exists, and only once.
uint16_t DrawingObjectsCreated = 0;
uint16_t ShutdownDone = 0;
uint16_t CatalogueArraysAllocated = 0;

namespace {

// The model's boxes, sounds and cursors through the desktop layer.
class WindowModelHost : public ModelHost {
 public:
  // Each model sound maps to the desktop beep of the same name; None plays nothing.
  void Beep(MessageSound sound) override {
    switch (sound) {
      case MessageSound::None:
        return;
      case MessageSound::Exclamation:
        desktop::beep(desktop::Beep::Exclamation);
        return;
      case MessageSound::Stop:
        desktop::beep(desktop::Beep::Stop);
        return;
    }
  }
  MessageAnswer ShowMessageBox(const MessageBoxRequest& r) override {
    desktop::MessageBoxRequest q;
    q.text = r.text;
    q.caption = r.caption;
    switch (r.buttons) {
      case MessageButtons::Ok:
        q.buttons = desktop::Buttons::Ok;
        break;
      case MessageButtons::YesNo:
        q.buttons = desktop::Buttons::YesNo;
        break;
      case MessageButtons::OkCancel:
        q.buttons = desktop::Buttons::OkCancel;
        break;
    }
    switch (r.icon) {
      case MessageIcon::None:
        q.icon = desktop::Icon::None;
        break;
      case MessageIcon::Exclamation:
        q.icon = desktop::Icon::Exclamation;
        break;
      case MessageIcon::Stop:
        q.icon = desktop::Icon::Stop;
        break;
      case MessageIcon::Information:
        q.icon = desktop::Icon::Information;
        break;
      case MessageIcon::Question:
        q.icon = desktop::Icon::Question;
        break;
    }
    // The desktop answer passes through by its numeric value, so both answer enums must number
    // their answers alike.
    return static_cast<MessageAnswer>(static_cast<int>(desktop::messageBox(q)));
  }
  void SetTemporaryCursor(const std::string& name) override {
    noctar::SetTemporaryCursor(CursorByName(name));
  }
  void RestoreCursor() override { noctar::RestoreCursor(); }
  void SetUpChartScale() override { noctar::SetUpChartScale(); }
  bool ProjectSkyPoint(double ra, double dec, int32_t& x, int32_t& y) override {
    // The projection takes x and y first and reports success as 1; any other result gives false.
    return noctar::ProjectSkyPoint(x, y, ra, dec) == 1;
  }
  bool ProjectBodySolarView(BodyRecord& body, bool checkX) override {
    // checkX becomes 0 or 1, and any nonzero projection result gives true.
    return noctar::ProjectBodySolarView(body, checkX ? 1 : 0) != 0;
  }
  // A settings file (at start-up or dropped) and the data start-up call these.
  void GetScreenSize(int32_t& width, int32_t& height) override {
    const desktop::Size s = desktop::screenSize();
    width = s.width;
    height = s.height;
  }
  void RecreateChartFonts(bool withSlot11) override { noctar::RecreateChartFonts(withSlot11); }
  void ReopenToolbar() override {
    // The position and state just read are the ones to open with, whatever closing keeps.
    const MiscSettings read = CurrentMiscSettings;
    if (ToolbarIsOpen()) CloseToolbar();
    CurrentMiscSettings.toolbarLeft = read.toolbarLeft;
    CurrentMiscSettings.toolbarTop = read.toolbarTop;
    CurrentMiscSettings.toolbarShown = read.toolbarShown;
    if (CurrentMiscSettings.toolbarShown) noctar::OpenToolbar();
  }
  void OpenToolbar() override { noctar::OpenToolbar(); }
  void CentreChartOn(double height) override { noctar::CentreChartOn(0, 0, height); }
  void FitChartSection() override { noctar::FitChartSection(); }
  void SetOverviewChart() override { noctar::SetOverviewChart(0); }
  void StartSecondTimer() override {
    // Timer 1 at 1000 ms is the same timer that InitInstance starts and ShutdownApplication kills.
    if (MainWindowHandle) MainWindowHandle->setTimer(1, 1000);
  }
  ChartGeometry GetChartGeometry() override { return CurrentChartGeometry(); }
};

std::unique_ptr<desktop::Window>& mainWindow() {
  // Owns the main window; MainWindowHandle is a plain pointer into it, and ReleaseMainWindow
  // clears both.
  static std::unique_ptr<desktop::Window> w;
  return w;
}

desktop::Pen solid(uint32_t c) {
  return {desktop::PenStyle::Solid, 0, c};
}
desktop::Pen styled(desktop::PenStyle s, uint32_t c) {
  return {s, 0, c};
}

// A missing bitmap shows an error box and leaves the slot with zero width and height.
void loadInto(NamedBitmap& slot, const std::string& name) {
  slot.bitmap = LoadNamedBitmap(name);
  if (slot.bitmap.isNull()) {
    ShowErrorMessage(ErrLoadBitmap, name);
    slot.width = slot.height = 0;
    return;
  }
  slot.width = slot.bitmap.width();
  slot.height = slot.bitmap.height();
}

// N is deduced from both arrays, so a names list and a slot array of different lengths do not
// compile.
template <size_t N>
void loadGroup(std::array<NamedBitmap, N>& slots, const char* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i) loadInto(slots[i], names[i]);
}

const char* const kDeepSkyNames[7] = {"BitmapNebel",   "BitmapOffHauf", "BitmapKugHauf",
                                      "BitmapDiffNeb", "BitmapPlanNeb", "BitmapGalaxie",
                                      "BitmapRadioqu"};
const char* const kBodyNames[13] = {
    "BitmapSonne",   "BitmapMerkur", "BitmapVenus",      "BitmapErde",   "BitmapMars",
    "BitmapJupiter", "BitmapSaturn", "BitmapUranus",     "BitmapNeptun", "BitmapPluto",
    "BitmapMond",    "BitmapKomet",  "BitmapKleinplanet"};
const char* const kIconNames[17] = {"BitmapIconNebel",   "BitmapIconOffHauf", "BitmapIconKugHauf",
                                    "BitmapIconDiffNeb", "BitmapIconPlanNeb", "BitmapIconGalaxie",
                                    "BitmapIconRadioqu", "BitmapIconSonne",   "BitmapIconMerkur",
                                    "BitmapIconVenus",   "BitmapIconErde",    "BitmapIconMars",
                                    "BitmapIconJupiter", "BitmapIconSaturn",  "BitmapIconUranus",
                                    "BitmapIconNeptun",  "BitmapIconPluto"};
const char* const kMoonNames[7] = {
    "BitmapIconMondSichZu", "BitmapIconMondHalbZu", "BitmapIconMondGibbZu", "BitmapIconMondVoll",
    "BitmapIconMondGibbAb", "BitmapIconMondHalbAb", "BitmapIconMondSichAb"};
const char* const kPatternNames[3] = {"BitmapNebelscheibe", "BitmapNebelSchwarzWeiss",
                                      "BitmapNebelFarb"};

// Each group of pictures is drawn with the chart drawing that uses it; a group whose art is
// not drawn yet is not asked for at start-up (each missing picture would stop the start with
// an error box). The icons hold the deep-sky group (0 to 6) and the body group (7 to 16).
bool groupDrawn(const char* firstName) {
  // Loads the group's first picture only to test whether it exists; the real load follows.
  return !LoadNamedBitmap(firstName).isNull();
}

void loadBitmaps() {
  // Star bitmaps are always loaded, each named by its index 0 to 8.
  for (int c = 0; c < 9; ++c)
    loadInto(DrawingObjects.starBitmaps[static_cast<size_t>(c)],
             FormatText("BitmapStern%ld", static_cast<long>(c)));
  if (groupDrawn(kDeepSkyNames[0])) {
    loadGroup(DrawingObjects.deepSkySymbols, kDeepSkyNames);
    // Icons 0 to 6 go with the deep-sky group.
    for (size_t i = 0; i < 7; ++i) loadInto(DrawingObjects.icons[i], kIconNames[i]);
    for (size_t i = 0; i < 3; ++i) {
      const desktop::Bitmap b = LoadNamedBitmap(kPatternNames[i]);
      // A missing pattern shows an error and leaves that brush as it was; the loop goes on.
      if (b.isNull()) {
        ShowErrorMessage(ErrFindResource, kPatternNames[i]);
        continue;
      }
      DrawingObjects.patternBrushes[i] = desktop::Brush::fromPattern(b);
    }
  }
  if (groupDrawn(kBodyNames[0])) {
    loadGroup(DrawingObjects.bodyPictures, kBodyNames);
    // Icons 7 to 16 go with the body group.
    for (size_t i = 7; i < 17; ++i) loadInto(DrawingObjects.icons[i], kIconNames[i]);
    loadGroup(DrawingObjects.moonPhases, kMoonNames);
    loadInto(DrawingObjects.cometIcon, "BitmapIconKomet");
    loadInto(DrawingObjects.minorPlanetIcon, "BitmapIconKleinplanet");
    loadInto(DrawingObjects.gamma, "BitmapGamma");
  }
}

void createPensAndBrushes() {
  DrawingObjectSet& d = DrawingObjects;
  using S = desktop::PenStyle;
  d.chartGrey = solid(0x808080);
  d.deepSkyGreen = solid(0x00FF00);
  d.orbit = solid(0x425096);
  d.solarViewGrey = solid(0x808080);
  d.earthView = solid(0xFFC0C0);
  d.zoomFrame = solid(0x0000FF);
  d.highlight = solid(0xFFFF00);
  d.figureColour = styled(S::Dot, 0xFF00FF);
  d.figureBlack = styled(S::Dot, 0x000000);
  d.gridDashDotDot = styled(S::DashDotDot, 0x808000);
  d.gridDashed = styled(S::Dash, 0x808000);
  d.gridDashDotDotBlack = styled(S::DashDotDot, 0x000000);
  d.gridDashedBlack = styled(S::Dash, 0x000000);
  d.pictureGrey = solid(0x808080);
  d.pictureFrameGrey = solid(0x808080);
  d.greyBrush.fill(desktop::Brush::solid(0x808080));
  d.darkGreyBrush = desktop::Brush::solid(0x404040);
  d.darkRedBrush.fill(desktop::Brush::solid(0x000040));
  d.lightGreyBrush = desktop::Brush::solid(0xC0C0C0);
  // Each built-in body gets a solid pen, a dotted pen and a brush in its table colour; a body
  // beyond the table's slot count falls back to grey 0x808080.
  for (int32_t i = 0; i < BuiltInBodyCount; ++i) {
    const uint32_t colour =
        i < BodyTable.SlotCount() ? BodyTable[static_cast<size_t>(i)].colour : 0x808080;
    d.bodyPen[static_cast<size_t>(i)] = solid(colour);
    d.bodyDottedPen[static_cast<size_t>(i)] = styled(S::Dot, colour);
    d.bodyBrush[static_cast<size_t>(i)] = desktop::Brush::solid(colour);
  }
}

void getStockObjects() {
  DrawingObjectSet& d = DrawingObjects;
  d.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
  d.whitePen = desktop::stockPen(desktop::Stock::WhitePen);
  d.nullPen = desktop::stockPen(desktop::Stock::NullPen);
  d.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
  d.whiteBrush = desktop::stockBrush(desktop::Stock::WhiteBrush);
  d.nullBrush = desktop::stockBrush(desktop::Stock::NullBrush);
}

void createChartFonts() {
  for (int slot = 1; slot <= FontSlotCount; ++slot) {
    if (slot == FontCaptionBar) continue;  // the caption bar's font is the interface font
    DrawingObjects.chartFonts[static_cast<size_t>(slot - 1)] =
        MakeFont(FontSlots[slot - 1].description);
  }
  // The caption bar slot takes CaptionFont instead of a font of its own.
  DrawingObjects.chartFonts[FontCaptionBar - 1] = CaptionFont;
  DrawingObjects.greekFont = MakeFont(GreekFontDescription);
}

}  // namespace

// Copies the layout's bounds, centre and scale into the record the model reads through its host.
ChartGeometry CurrentChartGeometry() {
  const ChartLayoutRecord& L = ChartLayout;
  ChartGeometry g;
  g.left = L.left;
  g.right = L.right;
  g.top = L.top;
  g.bottom = L.bottom;
  g.centreX = L.centreX;
  g.centreY = L.centreY;
  g.halfArcsecPerPixel = L.halfArcsecPerPixel;
  return g;
}

ModelHost& WindowHost() {
  // A function-local static built on first use; WinMain hands it to the model before start-up.
  static WindowModelHost h;
  return h;
}

void RecreateChartFonts(bool withSlot11) {
  DrawingObjectSet& d = DrawingObjects;
  // Slots 1 through the caption bar slot are remade, and CaptionFont follows the new caption font;
  // the last slot is remade only when withSlot11 asks for it.
  for (int slot = 1; slot <= FontCaptionBar; ++slot)
    d.chartFonts[static_cast<size_t>(slot - 1)] = MakeFont(FontSlots[slot - 1].description);
  CaptionFont = d.chartFonts[FontCaptionBar - 1];
  if (withSlot11)
    d.chartFonts[FontSlotCount - 1] = MakeFont(FontSlots[FontSlotCount - 1].description);
  // The Greek font copies slot 2's description with the face set to Symbol, so it follows that
  // slot's size and style.
  GreekFontDescription = FontSlots[1].description;
  SetField(GreekFontDescription.faceName, "Symbol");
  d.greekFont = MakeFont(GreekFontDescription);
  // The texts are drawn in the colours the slots now hold.
  for (int i = 0; i < FontSlotCount; ++i)
    FontSlotColours[static_cast<size_t>(i)] = FontSlots[i].dialog.colour;
}

desktop::Font MakeFont(const FontDescription& d) {
  desktop::FontRequest request;
  request.face = FieldText(d.faceName);
  request.height = d.height;
  // A weight of 0 stands for normal weight 400.
  request.weight = d.weight == 0 ? 400 : d.weight;
  request.italic = d.italic != 0;
  request.underline = d.underline != 0;
  request.escapement = d.escapement;
  return desktop::Font::create(request);
}

void SetDefaultFontSlots() {
  // Every slot starts as Arial at height -8 with the same dialog record; the lines below then set
  // the sizes that differ.
  FontDescription base{};
  base.height = -8;
  SetField(base.faceName, "Arial");
  FontDialogDescription dialog{};
  dialog.structSize = 60;
  dialog.flags = 0x541;
  for (int i = 0; i < FontSlotCount; ++i) {
    FontSlots[i].description = base;
    FontSlots[i].dialog = dialog;
  }
  GreekFontDescription = base;
  SetField(GreekFontDescription.faceName, "Symbol");
  // Slots 7 to 11: sky texts, chart texts, solar view, caption bar, grid labels.
  FontSlots[6].description.height = -17;
  FontSlots[7].description.height = -13;
  FontSlots[8].description.height = -11;
  FontSlots[9].description.height = -13;
  FontSlots[10].description.height = -10;
  // Slot 1 is height -11, italic and underlined.
  FontSlots[0].description.height = -11;
  FontSlots[0].description.italic = 1;
  FontSlots[0].description.underline = 1;
  for (int i = 0; i < FontSlotCount; ++i) {
    // Indexes 6 and 9, which are slots 7 and 10, get light grey 0xC0C0C0; all others get grey
    // 0x808080.
    const uint32_t colour = (i == 6 || i == 9) ? 0xC0C0C0 : 0x808080;
    FontSlotColours[static_cast<size_t>(i)] = colour;
    FontSlots[i].dialog.colour = colour;
  }
  BlackLabelColour = 0;
}

void ApplyStartView(const std::string& commandLine) {
  // Only the first two letters count, compared in upper case: "ou" picks the overview, and an
  // empty or unmatched command line picks the visible sky.
  std::string head = commandLine.substr(0, 2);
  for (char& ch : head) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  ChartSettings& c = CurrentChart;
  if (head == "OU") {
    c.viewKind = ViewSky;
    c.chartKind = ChartOverview;
    // The overview runs from this raLeft to raRight 0 and over the whole declination range from 90
    // to -90.
    c.raLeft = SexagesimalToDecimal(23.59);
    c.raRight = 0;
    c.decTop = 90;
    c.decBottom = -90;
    c.sectionDefined = 1;
    SetUpChartScale();
  } else if (head == "IS") {
    c.viewKind = ViewSolarSystem;
    // IS opens solar part 1 and AS opens part 3; neither changes the chart kind.
    c.solarPart = 1;
  } else if (head == "AS") {
    c.viewKind = ViewSolarSystem;
    c.solarPart = 3;
  } else {
    c.viewKind = ViewSky;
    c.chartKind = ChartVisibleSky;
    c.sectionDefined = 0;
    KeepHorizonChartEquatorial();
  }
}

int InitInstance(desktop::ShowState show) {
  // Both flags start cleared, so after a failed start-up ShutdownApplication has none of these to
  // free.
  CatalogueArraysAllocated = 0;
  DrawingObjectsCreated = 0;
  const std::string title =
      FormatText("Noctar version %s / rév. %s du %s", "1.0a", "832", "12. 7. 1997");
  // The window is created, shown and painted before any data exist; while initialised is still 0,
  // that paint shows the start picture.
  mainWindow() = std::make_unique<desktop::Window>(title, MainWindowProc, 1024, 700);
  MainWindowHandle = mainWindow().get();
  MainWindowHandle->setIcon(LoadNamedBitmap("IconID0"));
  MainWindowHandle->show(show);
  MainWindowHandle->paintNow();

  // Font slots, interface fonts and cursors are set up before InitialiseSkyData, because the
  // host's font and cursor routines use them.
  SetDefaultFontSlots();
  ToolbarFont = desktop::Font::create({"MS Sans Serif", 10, 400, false, false, 0});
  CaptionFont = MakeFont(FontSlots[FontCaptionBar - 1].description);

  LoadCursors();

  // On failure only the cursors and interface fonts are released; WinMain then drops the window
  // and returns 1.
  if (!InitialiseSkyData(InstallationFileName)) {
    ReleaseCursorsAndInterfaceFonts();
    return 0;
  }
  CatalogueArraysAllocated = 1;

  ApplyStartView(CommandLineCopy);
  // The pens take their colours from the body table, so they are made only after the sky data
  // load.
  createPensAndBrushes();
  getStockObjects();
  loadBitmaps();
  createChartFonts();
  MainWindowHandle->setTimer(1, 1000);
  // Set only once every drawing object and the timer exist, so shutdown frees them only after a
  // full start.
  DrawingObjectsCreated = 1;
  RefreshToolbar();
  // The real-time clock of a start file counts the computer's minutes from here.
  TakeClockReading();
  return 1;
}

void LoadCursors() {
  RegisterCursorArt();
  Cursors.crosshair = desktop::loadCursor("CursorFadenkreuz");
  Cursors.move = desktop::loadCursor("CursorMove");
  Cursors.disk = desktop::loadCursor("CursorDisk");
  Cursors.computing = desktop::loadCursor("CursorRechner");
  for (int k = 0; k < 10; ++k)
    Cursors.progress[static_cast<size_t>(k)] =
        desktop::loadCursor("CursorRechner" + std::to_string(k));
  Cursors.search = desktop::loadCursor("CursorSuchen");
  Cursors.telescope = desktop::loadCursor("CursorTeleskop");
}

void ReleaseCursorsAndInterfaceFonts() {
  // The disk cursor shows whether cursors were loaded; once cleared, a second call returns at
  // once.
  if (Cursors.disk.isNull()) return;
  Cursors = CursorSet{};
  ToolbarFont = {};
  CaptionFont = {};
}

void ShutdownApplication() {
  // Refusing dropped files and clearing initialised happen on every call; everything after the
  // guard runs only once.
  if (MainWindowHandle) MainWindowHandle->acceptFiles(false);
  CurrentRunState.initialised = 0;
  if (ShutdownDone) return;
  ShutdownDone = 1;
  // Drawing objects, the timer, cursors and interface fonts are released only if start-up finished
  // creating them.
  if (DrawingObjectsCreated) {
    DrawingObjects = DrawingObjectSet{};
    if (MainWindowHandle) MainWindowHandle->killTimer(1);
    ReleaseCursorsAndInterfaceFonts();
    DrawingObjectsCreated = 0;
  }
  // Only this program's own window, which is already on its way out.
  if (MainWindowHandle) MainWindowHandle->destroy();
  CloseToolbar();
  OffscreenBitmap = {};
  // The sky tables are freed if either this file or the model marks them allocated.
  if (CatalogueArraysAllocated || SkyTablesAllocated) {
    CatalogueArraysAllocated = 0;
    FreeSkyTables();
  }
}

void ReleaseMainWindow() {
  // The model host is detached before the window it reaches is destroyed.
  SetModelHost(nullptr);
  mainWindow().reset();
  MainWindowHandle = nullptr;
}

void UpdateSystemMenuState() {
  // Dropped files are accepted only while the program is not busy.
  if (MainWindowHandle && MainWindowHandle->exists())
    MainWindowHandle->acceptFiles(CurrentRunState.busy == 0);
}

int WinMain(const std::string& commandLine, desktop::ShowState show) {
  // The run, cursor, keyboard, restore and paint state is reset here, so a repeated WinMain starts
  // as fresh as the first.
  ResetGlobalState();
  CurrentRunState = RunState{};
  KeyboardEnabled = 1;
  CursorRingSuppression = 0;
  CursorRingsShown = 0;
  ShiftState = ControlState = 0;
  RunRestore = RunRestoreState{};
  OffscreenBitmap = {};
  LastObjectKind = NoValueMark;
  CurrentChart.solarExtent = 1.7;
  ShutdownDone = 0;
  FirstPaintPending = 1;

  CommandLineCopy = commandLine;
  InstallationFileName = "NOCTAR.INS";
  IsWindowsNT = 1;
  // The host is installed before InitInstance, since data start-up reaches the window through it.
  SetModelHost(&WindowHost());

  // A normal show request opens the window maximised; other show states pass through unchanged.
  if (!InitInstance(show == desktop::ShowState::Normal ? desktop::ShowState::Maximised : show)) {
    ReleaseMainWindow();
    return 1;  // the program could not start: say so to whoever started it
  }
  // After a successful start, the chart is laid out, the whole sky state recomputed and the chart
  // invalidated before the message loop runs. The loop's exit code is returned after the window is
  // released.
  LayOutChart();
  UpdateSkyState(ReasonEverything);
  InvalidateChart();
  const int code = desktop::runMessageLoop();
  ReleaseMainWindow();
  return code;
}

}  // namespace noctar
