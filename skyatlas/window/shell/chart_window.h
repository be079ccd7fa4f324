// The chart window's shared state: the main window, the drawing surface, the layout of the
// client area, the drawing objects by role, and the routines of start-up, the window procedure,
// layout and scale, chart sections, drawing primitives, cursors, repaint and text placement.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/desktop/cursor.h"
#include "platform/desktop/surface.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/computer_clock.h"
#include "skyatlas/model/descriptions.h"  // StatusLineText
#include "skyatlas/model/sky_model.h"

namespace noctar {

class ModelHost;
struct ChartGeometry;

// ---------------------------------------------------------------------------------------------
// Layout of the main window's client area

struct ChartLayoutRecord {
  int32_t left = 0;
  int32_t top = 0;
  int32_t originX = 0;  // the client area's origin on the screen
  int32_t originY = 0;
  int32_t right = 0;   // client right edge minus 1, at least 1
  int32_t bottom = 0;  // lowest chart row (caption bar left out), at least 1
  int32_t halfBottom = 0;
  int32_t fullBottom = 0;  // client bottom minus 1 (caption bar included), at least 1
  int32_t width = 0;
  int32_t height = 0;
  int32_t fullHeight = 0;
  int32_t centreX = 0;
  int32_t centreY = 0;
  int32_t radius = 0;
  int32_t roundCentreX = 0;
  int32_t colourPlanes = 0;
  int32_t bitsPerPixel = 0;
  int32_t colourCount = 0;
  double halfArcsecPerPixel = 0;  // twice the arcseconds per pixel; 0 until a sky chart is drawn
  double symbolScale = 1.0;
};

extern ChartLayoutRecord ChartLayout;
// The surface every drawing primitive draws on: the off-screen bitmap or the window.
extern desktop::Surface* ChartDeviceContext;
// The main window, owner of every box and dialog.
extern desktop::Window* MainWindowHandle;

// Chart size at the last object pass; the paint compares the new layout with it.
struct LastPassSize {
  int32_t width = 0;
  int32_t height = 0;
};
extern LastPassSize LayoutAtLastPass;

// ---------------------------------------------------------------------------------------------
// Drawing objects by role (created by InitInstance, released by ShutdownApplication)

struct NamedBitmap {
  desktop::Bitmap bitmap;
  int32_t width = 0;
  int32_t height = 0;
};

struct DrawingObjectSet {
  desktop::Pen chartGrey, deepSkyGreen, orbit, solarViewGrey, earthView, zoomFrame, highlight;
  desktop::Pen figureColour, figureBlack;
  desktop::Pen gridDashDotDot, gridDashed, gridDashDotDotBlack, gridDashedBlack;
  desktop::Pen pictureGrey, pictureFrameGrey;
  std::array<desktop::Brush, 3> greyBrush;
  desktop::Brush darkGreyBrush;
  std::array<desktop::Brush, 2> darkRedBrush;
  desktop::Brush lightGreyBrush;
  std::array<desktop::Pen, BuiltInBodyCount> bodyPen, bodyDottedPen;
  std::array<desktop::Brush, BuiltInBodyCount> bodyBrush;
  desktop::Pen blackPen, whitePen, nullPen;
  desktop::Brush blackBrush, whiteBrush, nullBrush;

  std::array<NamedBitmap, 9> starBitmaps;
  std::array<NamedBitmap, 7> deepSkySymbols;
  std::array<NamedBitmap, 13> bodyPictures;
  std::array<NamedBitmap, 17> icons;
  std::array<NamedBitmap, 7> moonPhases;
  NamedBitmap cometIcon, minorPlanetIcon, gamma;
  std::array<desktop::Brush, 3> patternBrushes;

  // Chart fonts of slots 1 to 11 (index 0 to 10) and the Greek-letter copy of slot 2.
  std::array<desktop::Font, FontSlotCount> chartFonts;
  desktop::Font greekFont;
};
extern DrawingObjectSet DrawingObjects;
extern const std::array<int32_t, 9> StarBitmapRadii;  // 0, 1, 1, 2, 2, 3, 3, 4, 4
// The label colour used instead of the slot colours on the white background (star style 4).
extern uint32_t BlackLabelColour;
// The colours of the eleven font slots (0x00BBGGRR).
extern std::array<uint32_t, FontSlotCount> FontSlotColours;
// The Greek-letter copy of slot 2 (face "Symbol").
extern FontDescription GreekFontDescription;

extern desktop::Font ToolbarFont;
extern desktop::Font CaptionFont;

// Cursors loaded by name at start-up.
struct CursorSet {
  desktop::Cursor crosshair, move, disk, computing, search, telescope;
  std::array<desktop::Cursor, 10> progress;
};
extern CursorSet Cursors;

// A font of the layer made from a font description of the model.
desktop::Font MakeFont(const FontDescription& d);
// Makes the chart fonts again from font slots 1 to 10 (the caption bar's font among them), and
// 11 when asked, with the Greek-letter copy of slot 2, and takes over the slots' colours.
void RecreateChartFonts(bool withSlot11);

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

extern std::string CommandLineCopy;
extern std::string InstallationFileName;  // "NOCTAR.INS"
extern uint16_t IsWindowsNT;
extern uint16_t DrawingObjectsCreated;
extern uint16_t ShutdownDone;
extern uint16_t CatalogueArraysAllocated;

// The window's side of the sky model: boxes, cursors, scale, sections, fonts, timer, toolbar.
ModelHost& WindowHost();
// The chart's pixel geometry as the model reads it.
ChartGeometry CurrentChartGeometry();
// Runs the program: returns the exit code.
int WinMain(const std::string& commandLine, desktop::ShowState show);
int InitInstance(desktop::ShowState show);
// Registers the cursors' art and loads every cursor of Cursors by its name.
void LoadCursors();
void ReleaseCursorsAndInterfaceFonts();
void ShutdownApplication();
// Deletes the main window object (after shutdown, while the application still exists) and
// leaves the model without a window.
void ReleaseMainWindow();
void UpdateSystemMenuState();
// Sets the start view from the command line's first two letters (after the start settings).
void ApplyStartView(const std::string& commandLine);
// Sets the font slots to their start values.
void SetDefaultFontSlots();

// ---------------------------------------------------------------------------------------------
// The main window procedure

std::int64_t MainWindowProc(desktop::Window& window, desktop::Message& m);

extern uint16_t KeyboardEnabled;
extern uint16_t ShiftState;
extern uint16_t ControlState;
extern int32_t LastObjectKind;
extern int32_t LastObjectIndex;
extern int32_t CaptionBarState;
// Empties the caption bar's object text and forgets the object it named, so that the next mouse
// message composes the text again, also over the same object.
void ForgetStatusLine();
extern uint16_t CloseDeferred;  // a close or session end met a paint under way

// The last clock reading of the real-time mode; none until start-up takes the first (a tick
// without one only takes it).
extern std::optional<ComputerClockReading> LastClockReading;
// Takes the reading at start-up and when the real-time mode is switched on: the model steps a
// minute each time the computer's minute changes from then on, never for the minute it was
// switched on in.
void TakeClockReading();

// Pan mode's mouse state.
struct PanState {
  int32_t lastX = NoValueMark;
  int32_t lastY = 0;
  uint16_t leftHeld = 0, rightHeld = 0;
  uint16_t leftHeldGnomonic = 0, rightHeldGnomonic = 0;
};
extern PanState Pan;

// True when a dropped path names a settings file (its text from the first dot on, upper-cased,
// contains ".EIN").
bool IsSettingsFilePath(const std::string& path);
// The trail speed factor from the mouse's screen x position.
double TrailSpeedFactor(int32_t x, int32_t screenWidth);

// ---------------------------------------------------------------------------------------------
// Layout, views, chart scale, chart sections

void LayOutChart();
void SetUpChartScale();
void SetOverviewChart(uint16_t startAtNoon);
void SetViewKind(uint16_t view);
void GetMovementAvailability(uint16_t& zoomIn, uint16_t& zoomOut, uint16_t& leftRight, uint16_t& up,
                             uint16_t& down);
void InvalidateChart();
void InvalidateChartArea(int32_t left, int32_t top, int32_t right, int32_t bottom);
void CentreChartOn(double ra, double dec, double height);
void FitChartSection();

// Screen capabilities the layout reads (a test may set its own).
struct ScreenCapabilities {
  int32_t planes = 1;
  int32_t bitsPerPixel = 24;
  int32_t colours = -1;  // as the device reports it (-1: more than it can count)
};
extern ScreenCapabilities Screen;

// ---------------------------------------------------------------------------------------------
// Drawing primitives and cursors

void DrawCircle(int32_t x, int32_t y, int32_t r);
void DrawLowerArc(int32_t x, int32_t y, int32_t r);
void DrawEllipse(int32_t x, int32_t y, int32_t rx, int32_t ry);
void DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void FillSquare(int32_t x, int32_t y, int32_t n);
void DrawDoubleCornerFrame();
void DrawCrosshair(int32_t x, int32_t y);
int32_t DrawCross(int32_t x, int32_t y);

void SetTemporaryCursor(const desktop::Cursor& c);
void RestoreCursor();
void StepProgressCursor(uint16_t reset, int32_t& next, int32_t total);
void ShowMouseCursor();
void HideMouseCursor();
void UpdateCursorRings(int32_t mode);  // bit 1 erase, bit 2 draw
void DrawCursorRings(desktop::Surface& dc);
// Loads a cursor by its resource name (the model asks for some by name).
desktop::Cursor CursorByName(const std::string& name);

extern int32_t CursorRingSuppression;
extern uint16_t CursorRingsShown;
extern int32_t RingCentreX;
extern int32_t RingCentreY;

// ---------------------------------------------------------------------------------------------
// Repaint

void PaintMainWindow(const desktop::Rect& repaint);
void DispatchPendingMessages();
// The paint under way copies this part of its off-screen bitmap to the window too, beyond the
// area it was asked to repaint (a label just switched on, drawn farther than foreseen); outside
// such a paint nothing happens.
void RevealChartArea(const desktop::Rect& area);

extern desktop::Bitmap OffscreenBitmap;
extern int32_t OffscreenBitmapWidth;
extern int32_t OffscreenBitmapHeight;
extern int32_t OffscreenBitmapCreations;  // how often the bitmap was made (for tests)
extern uint32_t BackgroundColour;
extern uint16_t FramePainted;
extern uint16_t FirstPaintPending;
extern std::string CaptionText;

// The window title of the current view (the model's value texts give date, time and place).
std::string ComposeWindowTitle();

// ---------------------------------------------------------------------------------------------
// Text placement

enum TextAnchor : int32_t {
  AnchorBottomLeft = 1,
  AnchorMiddleLeft = 2,
  AnchorTopLeft = 3,
  AnchorBottomCentre = 4,
  AnchorCentre = 5,
  AnchorTopCentre = 6,
  AnchorBottomRight = 7,
  AnchorMiddleRight = 8,
  AnchorTopRight = 9,
  AnchorTurned = 10,
};

void AdjustTextAnchor(int32_t code, int32_t w, int32_t h, int32_t& x, int32_t& y);
bool DrawAnchoredText(int32_t code, int32_t x, int32_t y, const std::string& text);
void DrawXorText(int32_t code, int32_t x, int32_t y, const std::string& text,
                 const desktop::Font& font);
int32_t MeasureText(uint16_t heightWanted, const desktop::Font& font, const std::string& text);

}  // namespace noctar
