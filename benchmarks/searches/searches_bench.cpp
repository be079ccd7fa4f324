// The searches over the full generated catalogue on a 1920 x 1080 whole-sky chart: the object
// under the mouse (the caption bar asks on every mouse move) and wildcard name searches that
// find one object, none, or must look at every name.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/application.h"
#include "platform/desktop/dialog.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/window/chart/sky_chart.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/model_links.h"

namespace {

using namespace noctar;

bool startOnce() {
  static int state = 0;
  if (state) return state > 0;
  state = -1;
  const char* dir = std::getenv("NOCTAR_DATA_DIR");
  const std::string data = dir ? dir : NOCTAR_DEFAULT_DATA_DIR;
  if (chdir(data.c_str()) != 0) return false;
  ResetGlobalState();
  LinkLandedParts();
  CommandLineCopy.clear();
  if (!InitInstance(desktop::ShowState::Hidden)) return false;
  MainWindowHandle->resize(1920, 1080);
  DisplayOptions& o = CurrentDisplayOptions;
  o.showStars = 1;
  o.showZStars = 1;
  o.deepSkyMask = 0x3F;
  o.limitingMagnitude = 7000;
  UpdateConstellationShowState(2);
  CurrentMiscSettings.progressCursor = 0;
  LayOutChart();
  SetOverviewChart(0);
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  desktop::Message m;
  m.kind = desktop::MessageKind::Paint;
  m.rect = MainWindowHandle->clientRect();
  MainWindowHandle->send(m);
  // Lists are answered at once: only the search itself is timed.
  desktop::setDialogHook([](desktop::Dialog& d) { d.end(2); });
  state = CurrentRunState.initialised ? 1 : -1;
  return state > 0;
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

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  desktop::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
