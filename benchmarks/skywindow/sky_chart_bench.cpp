// The sky chart at 1920 x 1080 with the full generated catalogue, drawn off-screen with the
// shipped settings: the whole object pass plus the paint of the whole-sky chart (goal under
// 10 ms; also at 3840 x 2160), a repaint of the unchanged chart (under 3 ms), the visible sky
// after a one-minute step (under 10 ms), and each layer on its own for the shares.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchmarks/support/atlas_start.h"
#include "platform/desktop/application.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/constellation_drawing.h"
#include "skyatlas/window/chart/deep_sky_drawing.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/chart/sky_chart.h"
#include "skyatlas/window/chart/star_drawing.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"

namespace {

using namespace noctar;

// Starts the program once, with every star, additional star, deep-sky object and figure shown.
bool startOnce() {
  if (!benchsupport::StartAtlasOnce()) return false;
  static bool shown = false;
  if (shown) return true;
  shown = true;
  DisplayOptions& o = CurrentDisplayOptions;
  o.showStars = 1;
  o.showZStars = 1;
  o.deepSkyMask = 0x3F;
  o.deepSkyColourMode = 1;
  o.anyBodyShown = 0;
  o.limitingMagnitude = 7000;
  UpdateConstellationShowState(2);
  CurrentChart.limitingMagnitude = 7000;
  return true;
}

void wholeSky() {
  SetOverviewChart(0);
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  benchsupport::PaintChart();
}

void counters(benchmark::State& state) {
  int32_t stars = 0, zstars = 0, deepSky = 0, zpass = 0;
  for (int32_t i = 0; i < ZStarTable.count; ++i)
    zpass += (ZStarTable[size_t(i)].flags & zstar_flags::PassesFilters) != 0;
  state.counters["zstarsPassing"] = zpass;
  state.counters["zstarCount"] = ZStarTable.count;
  for (int32_t i = 0; i < StarTable.count; ++i)
    stars += (StarTable[size_t(i)].flags & star_flags::InsideChart) != 0;
  for (int32_t i = 0; i < ZStarTable.count; ++i)
    zstars += (ZStarTable[size_t(i)].flags & zstar_flags::InsideChart) != 0;
  for (int32_t i = 0; i < DeepSkyTable.count; ++i)
    deepSky += (DeepSkyTable[size_t(i)].flags & deepsky_flags::InsideChart) != 0;
  state.counters["stars"] = stars;
  state.counters["zstars"] = zstars;
  state.counters["deepSky"] = deepSky;
  state.counters["width"] = ChartLayout.width;
  state.counters["height"] = ChartLayout.fullHeight;
}

// At the window size given (width, height); the other benchmarks keep 1920 x 1080.
void BM_WholeSkyPassAndPaint(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  benchsupport::ResizeWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  wholeSky();
  for (auto _ : state) {
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
    benchsupport::PaintChart();
  }
  counters(state);
  benchsupport::ResizeWindow(1920, 1080);
}
BENCHMARK(BM_WholeSkyPassAndPaint)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

void BM_WholeSkyRepaint(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  wholeSky();
  benchsupport::PaintChart();
  for (auto _ : state) benchsupport::PaintChart();
  counters(state);
}
BENCHMARK(BM_WholeSkyRepaint)->Unit(benchmark::kMillisecond);

void BM_VisibleSkyAfterOneMinute(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.sectionDefined = 0;
  SetUpChartScale();
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  benchsupport::PaintChart();
  for (auto _ : state) {
    AdvanceTime(0, 1.0 / 1440.0);
    UpdateSkyState(ReasonTime);
    PrecessCatalogues();
    benchsupport::PaintChart();
  }
  counters(state);
  SetOverviewChart(0);
}
BENCHMARK(BM_VisibleSkyAfterOneMinute)->Unit(benchmark::kMillisecond);

// The same step without the paint: time update, precession check and object pass.
void BM_VisibleSkyPassAfterOneMinute(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.sectionDefined = 0;
  SetUpChartScale();
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  benchsupport::PaintChart();
  for (auto _ : state) {
    AdvanceTime(0, 1.0 / 1440.0);
    UpdateSkyState(ReasonTime);
    PrecessCatalogues();
    RunObjectPass();
  }
  counters(state);
  SetOverviewChart(0);
}
BENCHMARK(BM_VisibleSkyPassAfterOneMinute)->Unit(benchmark::kMillisecond);

// A click's mark on a star, drawn on the window right after a whole paint (which lends the
// window the off-screen bitmap's pixels): a few lines, never a copy of the whole picture.
void BM_StarHighlightAfterPaint(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  wholeSky();
  int32_t star = -1;
  for (int32_t i = 0; i < StarTable.count && star < 0; ++i)
    if (StarTable[size_t(i)].flags & star_flags::InsideChart) star = i;
  if (star < 0) return state.SkipWithError("no star on the chart");
  for (auto _ : state) {
    state.PauseTiming();
    benchsupport::PaintChart();
    state.ResumeTiming();
    SetObjectHighlight(kStar, star, 1);
  }
  ObjectHighlight.kind = 0;
}
BENCHMARK(BM_StarHighlightAfterPaint)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The layers of the whole-sky chart one by one, on the off-screen bitmap.
enum Layer { Pass, DeepSky, Figures, Stars, ZStars, Texts };

void BM_WholeSkyLayer(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  wholeSky();
  desktop::Surface surface = desktop::Surface::onBitmap(OffscreenBitmap);
  ChartDeviceContext = &surface;
  surface.selectPen(DrawingObjects.chartGrey);
  for (auto _ : state) {
    switch (state.range(0)) {
      case Pass:
        Recompute.RaiseClassifyFlags();
        Recompute.RaiseProjectFlags();
        RunObjectPass();
        break;
      case DeepSky:
        DrawDeepSkyObjects();
        break;
      case Figures:
        DrawConstellationFigures();
        break;
      case Stars:
        DrawStars(1);
        break;
      case ZStars:
        DrawStars(0);
        break;
      default:
        surface.fillRect({0, 0, ChartLayout.width, ChartLayout.fullHeight},
                         DrawingObjects.blackBrush);
        break;
    }
  }
  ChartDeviceContext = nullptr;
  static const char* const names[] = {"object pass", "deep-sky", "figures",
                                      "stars",       "zstars",   "fill"};
  state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_WholeSkyLayer)->DenseRange(Pass, Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
