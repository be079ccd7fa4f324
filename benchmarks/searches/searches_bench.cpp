// The searches over the full generated catalogue on a 1920 x 1080 whole-sky chart: the object
// under the mouse (the caption bar asks on every mouse move) and wildcard name searches that
// find one object, none, or must look at every name.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "benchmarks/support/atlas_start.h"
#include "platform/desktop/application.h"
#include "platform/desktop/dialog.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/window/chart/sky_chart.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/shell/chart_window.h"

namespace {

using namespace noctar;

bool startOnce() {
  if (!benchsupport::StartAtlasOnce()) return false;
  static bool drawn = false;
  if (drawn) return true;
  drawn = true;
  DisplayOptions& o = CurrentDisplayOptions;
  o.showStars = 1;
  o.showZStars = 1;
  o.deepSkyMask = 0x3F;
  o.limitingMagnitude = 7000;
  UpdateConstellationShowState(2);
  SetOverviewChart(0);
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  benchsupport::PaintChart();
  // Lists and boxes (too many hits) are answered at once: only the search itself is timed.
  desktop::setDialogHook([](desktop::Dialog& d) { d.end(2); });
  desktop::setMessageBoxHook([](const desktop::MessageBoxRequest&) { return desktop::Answer::Ok; });
  return true;
}

void BM_ObjectUnderTheMouse(benchmark::State& state) {
  if (!startOnce()) {
    state.SkipWithError("no catalogue data");
    return;
  }
  int32_t x = 0, y = 0, found = 0;
  for (auto _ : state) {
    x = (x + 37) % 1920;
    y = (y + 23) % 1040;
    int32_t index = 0;
    found += FindObjectNearClick(x, y, index, ClickSearchNearest) != 0;
  }
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
  state.counters["stars"] = StarTable.count;
  state.counters["zstars"] = ZStarTable.count;
  state.counters["deepSky"] = DeepSkyTable.count;
}
BENCHMARK(BM_ObjectUnderTheMouse)->Unit(benchmark::kMicrosecond);

void BM_NameSearch(benchmark::State& state, const char* pattern) {
  if (!startOnce()) {
    state.SkipWithError("no catalogue data");
    return;
  }
  for (auto _ : state) {
    int32_t index = 0;
    benchmark::DoNotOptimize(SearchObjectsByName(pattern, index));
  }
  state.counters["hits"] = static_cast<double>(SearchHitList.size());
}
BENCHMARK_CAPTURE(BM_NameSearch, OneStar, "véga")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearch, Nothing, "xyz*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearch, Messier, "M*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearch, Orion, "*Orion*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearch, Alpha, "alpha*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearch, M42, "M 42")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NameSearch, M4x, "M 4*")->Unit(benchmark::kMillisecond);

}  // namespace
