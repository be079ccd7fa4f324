// The solar-system view (inner and outer, goal under 4 ms a repaint), the Earth view (globe and
// map with the night side, the outline from its cache, under 6 ms), a
// time-lapse step of the visible sky (time, object pass and paint, under 8 ms) and a step of a
// planet-trail run (bodies and marks, under 1 ms), at 1920 x 1080 off-screen with the full
// generated catalogue.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "benchmarks/support/atlas_start.h"
#include "platform/desktop/application.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/interaction/run_restore.h"
#include "skyatlas/window/interaction/runs_and_pans.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/earth_view.h"
#include "skyatlas/window/views/solar_system_view.h"
#include "skyatlas/window/views/trail_marks.h"

namespace {

using namespace noctar;

bool startOnce() {
  return benchsupport::StartAtlasOnce();
}

// The view as the keys and commands switch to it: everything recomputed once.
void showView(uint16_t view) {
  SetViewKind(view);
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  SetUpChartScale();
  benchsupport::PaintChart();
}

void BM_SolarSystemRepaint(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  CurrentChart.solarPart = static_cast<uint16_t>(state.range(0));
  CurrentDisplayOptions.anyBodyShown = 1;
  CurrentChart.solarBodies = CurrentChart.solarSwitch112 = CurrentChart.solarSwitch154 = 1;
  showView(ViewSolarSystem);
  int32_t traced = 0;
  for (int32_t i = 0; i < BodyTable.count; ++i)
    traced += (BodyTable[size_t(i)].flags & body_flags::Shown) && i != BodySun && i != BodyMoon &&
              i != BodyShadow;
  for (auto _ : state) benchsupport::PaintChart();
  state.counters["orbits"] = traced;
  state.SetLabel(state.range(0) == 1 ? "inner" : "outer");
}
BENCHMARK(BM_SolarSystemRepaint)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_EarthRepaint(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  ChartSettings& c = CurrentChart;
  c.displayFlags |= chart_flags::EarthNightShade;
  if (state.range(0))
    c.displayFlags |= chart_flags::EarthFlatMap;
  else
    c.displayFlags &= ~chart_flags::EarthFlatMap;
  c.cityMode = state.range(1) ? 2 : 0;
  if (state.range(2))
    c.displayFlags |= chart_flags::EarthNightShade;
  else
    c.displayFlags &= ~chart_flags::EarthNightShade;
  showView(ViewEarth);
  const int32_t projections = EarthOutlineProjections;
  for (auto _ : state) benchsupport::PaintChart();
  state.counters["outlinePoints"] = EarthOutline.count;
  state.counters["cities"] = CityTable.count;
  state.counters["reprojected"] = EarthOutlineProjections - projections;
  state.SetLabel(std::string(state.range(0) ? "map" : "globe") +
                 (state.range(1) ? ", cities" : "") + (state.range(2) ? ", night" : ""));
}
// Globe and map with the night side (the cities at the start settings' zoom are not shown),
// then with all 600 cities named, then without the night for the shares.
BENCHMARK(BM_EarthRepaint)
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Unit(benchmark::kMillisecond);

// One frame of a time-lapse of the visible sky: the paint, then the step it takes (one
// minute on, the sky state, precession when due).
void BM_TimeLapseStep(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  SetViewKind(ViewSky);
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.sectionDefined = 0;
  CurrentDisplayOptions.anyBodyShown = 1;
  showView(ViewSky);
  for (int16_t& s : CurrentTime.lapseStep) s = 0;
  CurrentTime.lapseStep[3] = 1;
  ObserverPlace.latitudeDrift = ObserverPlace.longitudeDrift = 0;
  RunTimeLapse();
  for (auto _ : state) benchsupport::PaintChart();
  CurrentRunState.timeLapseStopRequest = 1;
  benchsupport::PaintChart();
  state.SetLabel(CurrentRunState.timeLapseRunning ? "still running" : "visible sky");
}
BENCHMARK(BM_TimeLapseStep)->Unit(benchmark::kMillisecond);

// One step of a planet-trail run in the solar-system view: the time, every body, the marks.
void BM_TrailStep(benchmark::State& state) {
  if (!startOnce()) return state.SkipWithError("no generated catalogue");
  CurrentChart.solarPart = 1;
  showView(ViewSolarSystem);
  CurrentTime.trailMarkMode = 2;
  CurrentTime.trailDisplayBits = 0x0F;
  CurrentTime.mouseTrailSpeed = 0;
  RunPlanetTrails();
  benchsupport::PaintChart();  // the first frame, drawn whole
  for (auto _ : state) {
    AdvanceTime(CurrentTime.trailStepDays, CurrentTime.trailStepFraction);
    RecomputeAllBodies();
    DrawTrailMarks(2);
  }
  CurrentRunState.trailStopRequest = 1;
  benchsupport::PaintChart();
}
BENCHMARK(BM_TrailStep)->Unit(benchmark::kMicrosecond);

}  // namespace
