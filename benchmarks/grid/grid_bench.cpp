// The coordinate grid alone at 1920 x 1080 with its labels, one chart kind per run, so that its
// share of a repaint with the grid shown can be read off.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/desktop/application.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/coordinate_grid.h"
#include "skyatlas/window/shell/chart_window.h"

namespace {

using namespace noctar;

// Fills the layout for a 1920 x 1080 bitmap with right and bottom at 1919 and 1079, centre at 960,
// 540 and radius 530, then sets a section that depends on the kind. Kind 1 spans declination 90 to
// -90 with raLeft 23 + 0.59 / 0.6 ≈ 23.983 and raRight 0. The other kinds use raLeft 7, raRight 4
// and declination 22 to -18. sectionDefined is true for kinds 1 to 3, 7 and 8, and false for 4 to
// 6.
void setUpChart(int kind) {
  ResetGlobalState();
  SetStateBlockDefaults();
  SetDefaultFontSlots();
  ChartLayoutRecord& L = ChartLayout;
  L = {};
  L.right = 1919;
  L.bottom = 1079;
  L.fullBottom = 1079;
  L.width = 1920;
  L.height = 1080;
  L.fullHeight = 1080;
  L.centreX = 960;
  L.centreY = 540;
  L.radius = 530;
  L.roundCentreX = 1380;
  ChartSettings& c = CurrentChart;
  c.viewKind = ViewSky;
  c.chartKind = static_cast<uint16_t>(kind);
  c.displayFlags = 0;
  c.sectionDefined = kind <= 3 || kind >= 7;
  c.raLeft = kind == 1 ? 23.0 + 0.59 / 0.6 : 7.0;
  c.raRight = kind == 1 ? 0.0 : 4.0;
  c.decTop = kind == 1 ? 90 : 22;
  c.decBottom = kind == 1 ? -90 : -18;
  c.polarNorth = kind == 4 ? 1 : 0;
  c.poleDec = kind == 4 ? 90 : 0;
  c.edgeDec = 30;
  c.gnomonicRa = kind == 8 ? 6.0 : 5.6;
  c.gnomonicDec = kind == 8 ? 25 : 0;
  c.gnomonicField = 0.8;
  ObserverPlace.latitude = 48.86;
  ObserverPlace.sinLatitude = SinDeg(48.86);
  ObserverPlace.cosLatitude = CosDeg(48.86);
  CurrentTime.siderealTime = 1.5;
  // Runs only after the layout, chart section, observer place and sidereal time above have been
  // filled in.
  SetUpChartScale();
  DrawingObjects.gridDashDotDot = {desktop::PenStyle::DashDotDot, 0, 0x808000};
  DrawingObjects.gridDashed = {desktop::PenStyle::Dash, 0, 0x808000};
  DrawingObjects.nullBrush = desktop::Brush::null();
  // Only the font at index 10 is built here.
  DrawingObjects.chartFonts[10] = MakeFont(FontSlots[10].description);
  CurrentDisplayOptions.gridShown = 1;
  CurrentDisplayOptions.gridLabelOptions[0] = 1;
}

// Chart kinds 1 (whole sky), 2 (section), 4 (polar), 5 (visible sky), 6 (direction), 7 and 8
// (gnomonic).
void BM_Grid(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  desktop::Bitmap bitmap = desktop::Bitmap::create(1920, 1080);
  desktop::Surface surface = desktop::Surface::onBitmap(bitmap);
  ChartDeviceContext = &surface;
  setUpChart(kind);
  for (auto _ : state) {
    DrawCoordinateGrid();
    // Keeps the grid's writes to the bitmap from being dropped as unused.
    benchmark::ClobberMemory();
  }
  // The surface is local and dies when the function returns, so the global pointer must not
  // outlive it.
  ChartDeviceContext = nullptr;
  // Drops the pens, brush and font made for this kind, so they do not carry over to the next
  // kind's run.
  DrawingObjects = DrawingObjectSet{};
}
// Kind 3 is left out of the runs.
BENCHMARK(BM_Grid)->Arg(1)->Arg(2)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(8)->Unit(
    benchmark::kMicrosecond);

}  // namespace
