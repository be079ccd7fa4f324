// The legend on a 1920 x 1080 chart with both columns: reserving its box and drawing it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/desktop/application.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/legend.h"
#include "skyatlas/window/shell/chart_window.h"

namespace {

using namespace noctar;

// Kept at namespace scope because ChartDeviceContext points at the surface for every benchmark,
// long after setUp returns.
desktop::Bitmap bitmap;
desktop::Surface surface;

// main calls this once, before any benchmark runs. It builds a font for each slot. It leaves
// bottom 20 pixels above fullBottom (1059 against 1079).
void setUp() {
  ResetGlobalState();
  SetStateBlockDefaults();
  SetDefaultFontSlots();
  for (int i = 0; i < FontSlotCount; ++i)
    DrawingObjects.chartFonts[size_t(i)] = MakeFont(FontSlots[i].description);
  DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
  DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
  DrawingObjects.whiteBrush = desktop::stockBrush(desktop::Stock::WhiteBrush);
  DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, 0x808080};
  bitmap = desktop::Bitmap::create(1920, 1080);
  surface = desktop::Surface::onBitmap(bitmap);
  ChartDeviceContext = &surface;
  ChartLayout = {};
  ChartLayout.right = 1919;
  ChartLayout.bottom = 1059;
  ChartLayout.fullBottom = 1079;
  CurrentChart.viewKind = ViewSky;
  CurrentDisplayOptions.anyBodyShown = 1;
  CurrentDisplayOptions.showStars = 1;
}

void BM_LegendReserve(benchmark::State& state) {
  for (auto _ : state) {
    // Cleared before each call so that every iteration reserves the box from scratch.
    LegendReserved = 0;
    DrawLegend(1);
    benchmark::DoNotOptimize(LegendRect);
  }
}
BENCHMARK(BM_LegendReserve);

void BM_LegendDraw(benchmark::State& state) {
  CurrentDisplayOptions.starStyle = static_cast<uint16_t>(state.range(0));
  for (auto _ : state) DrawLegend(0);
  // Puts back style 1 so the next argument's run and later benchmarks do not inherit this run's
  // style.
  CurrentDisplayOptions.starStyle = 1;
}
BENCHMARK(BM_LegendDraw)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // With overwrite 0, a platform already set in the environment is kept.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  desktop::Application app(argc, argv);
  setUp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Cleared before return so that no global is left pointing at the surface once the globals are
  // destroyed.
  ChartDeviceContext = nullptr;
  return 0;
}
