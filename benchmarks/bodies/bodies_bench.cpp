// The whole-sky chart at 1920 x 1080 with the full generated catalogue and every solar-system
// body shown in pictures mode, drawn off-screen: object pass plus paint (goal under 3.5 ms),
// the same chart without bodies for comparison, and the body layer alone (under 0.3 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "benchmarks/support/atlas_start.h"
#include "platform/desktop/application.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/bodies.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/shell/chart_window.h"

namespace {

using namespace noctar;

// Starts the program once, with every star, additional star, deep-sky object and body shown,
// on 1986 March 11 (Halley's comet near the Sun).
bool startOnce() {
  if (!benchsupport::StartAtlasOnce()) return false;
  static bool set = false;
  if (set) return true;
  set = true;
  DisplayOptions& o = CurrentDisplayOptions;
  o.showStars = 1;
  o.showZStars = 1;
  o.deepSkyMask = 0x3F;
  o.deepSkyColourMode = 1;
  o.limitingMagnitude = 7000;
  o.bodyPictureSet = 2;
  CurrentChart.limitingMagnitude = 7000;
  CurrentTime.timeMode = TimeZone;
  CurrentTime.julianDay = 2446501;
  CurrentTime.dayFraction = 0.2;
  return true;
}

void showBodies(bool on) {
  for (int32_t i = 0; i < BodyTable.count; ++i) {
    BodyRecord& b = BodyTable[size_t(i)];
    b.flags = on ? (b.flags | body_flags::Shown | body_flags::Label)
                 : (b.flags & ~(body_flags::Shown | body_flags::Label));
  }
  SyncBodyAndMoonFlags();
  UpdateSkyState(ReasonEverything);
}

void wholeSky(bool bodies) {
  showBodies(bodies);
  SetOverviewChart(0);
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  benchsupport::PaintChart();
}

void counters(benchmark::State& state) {
  int32_t drawn = 0;
  for (int32_t i = 0; i < BodyTable.count; ++i)
    drawn += (BodyTable[size_t(i)].flags & body_flags::Drawn) != 0;
  state.counters["bodiesDrawn"] = drawn;
  state.counters["bodies"] = BodyTable.count;
  state.counters["width"] = ChartLayout.width;
  state.counters["height"] = ChartLayout.fullHeight;
}

void passAndPaint(benchmark::State& state, bool bodies) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  wholeSky(bodies);
  for (auto _ : state) {
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
    benchsupport::PaintChart();
  }
  counters(state);
}

void BM_WholeSkyWithBodiesPassAndPaint(benchmark::State& state) {
  passAndPaint(state, true);
}
BENCHMARK(BM_WholeSkyWithBodiesPassAndPaint)->Unit(benchmark::kMillisecond);

void BM_WholeSkyWithoutBodiesPassAndPaint(benchmark::State& state) {
  passAndPaint(state, false);
}
BENCHMARK(BM_WholeSkyWithoutBodiesPassAndPaint)->Unit(benchmark::kMillisecond);

// The body layer alone on the off-screen bitmap, after the pass has placed the bodies.
void BM_BodyLayer(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  wholeSky(true);
  desktop::Surface surface = desktop::Surface::onBitmap(OffscreenBitmap);
  ChartDeviceContext = &surface;
  for (auto _ : state) DrawBodies(1, 0, 1);
  counters(state);
  ChartDeviceContext = nullptr;
}
BENCHMARK(BM_BodyLayer)->Unit(benchmark::kMicrosecond);

}  // namespace
