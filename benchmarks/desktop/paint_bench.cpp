// One full paint of an empty sky chart at 1920 x 1080 through the off-screen bitmap: the
// background fill, the copy to the window's front image, the title. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/desktop/application.h"
#include "platform/desktop/window.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"

namespace {

// state.range(0): 1 with the window on the screen (Qt's own repaint of the window is timed
// too), 0 with the window hidden (the paint alone).
void BM_PaintEmptySkyChart(benchmark::State& state) {
  using namespace noctar;
  ResetGlobalState();
  SetStateBlockDefaults();
  SetDefaultFontSlots();
  CaptionFont = MakeFont(FontSlots[FontCaptionBar - 1].description);
  DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
  DrawingObjects.whiteBrush = desktop::stockBrush(desktop::Stock::WhiteBrush);
  LoadCursors();
  desktop::Window window("bench", MainWindowProc, 1920, 1080);
  MainWindowHandle = &window;
  window.show(state.range(0) ? desktop::ShowState::Normal : desktop::ShowState::Hidden);
  window.resize(1920, 1080);
  CurrentRunState.initialised = 1;
  LayOutChart();
  desktop::Message m;
  m.kind = desktop::MessageKind::Paint;
  m.rect = window.clientRect();
  window.send(m);  // the first paint makes the bitmap
  for (auto _ : state) {
    window.send(m);
    benchmark::DoNotOptimize(window.frontImage().pixel(960, 540));
  }
  state.counters["width"] = ChartLayout.width;
  state.counters["fullHeight"] = ChartLayout.fullHeight;
  MainWindowHandle = nullptr;
}
BENCHMARK(BM_PaintEmptySkyChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
