// Drawing the start sector with 999 iterations, yields and painting included,
// against the bare escape-count loop over the same pixels (the drawing may take at
// most 1.3 times as long); and the longest wait of pending input during a drawing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/forms/application.h"
#include "simulations/maths/fraktor1/escape_model.h"
#include "simulations/maths/fraktor1/fraktor_form.h"

namespace {

using Clock = std::chrono::steady_clock;

double BareLoopSeconds() {
  std::vector<int32_t> counts(fraktor1::kImageWidth * fraktor1::kImageHeight);
  const auto start = Clock::now();
  fraktor1::ComputeEscapeCounts(fraktor1::kStartSector, 999, counts.data());
  benchmark::DoNotOptimize(counts.data());
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BareEscapeLoop(benchmark::State& state) {
  std::vector<int32_t> counts(fraktor1::kImageWidth * fraktor1::kImageHeight);
  for (auto _ : state) {
    fraktor1::ComputeEscapeCounts(fraktor1::kStartSector, 999, counts.data());
    benchmark::DoNotOptimize(counts.data());
  }
}
BENCHMARK(BM_BareEscapeLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawStartSector(benchmark::State& state) {
  fraktor1::FraktorForm form;
  form.show();
  QApplication::processEvents();
  form.iterationCount = 999;
  // The longest time between two turns of the event loop during a drawing: the
  // longest that a click or key can wait.
  Clock::time_point last;
  double longestGap = 0;
  int yields = 0;
  forms::setYieldHook([&] {
    const auto now = Clock::now();
    longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
    ++yields;
    QApplication::processEvents();
    last = Clock::now();
  });
  // The bare loop runs beside every drawing, so that both meet the same load.
  double drawSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bareSeconds += BareLoopSeconds();
    state.ResumeTiming();
    last = Clock::now();
    const auto start = last;
    form.Command1_Click();
    const auto end = Clock::now();
    longestGap = std::max(longestGap, std::chrono::duration<double>(end - last).count());
    drawSeconds += std::chrono::duration<double>(end - start).count();
  }
  forms::setYieldHook(nullptr);
  const double bare = bareSeconds / state.iterations();
  state.counters["bare_ms"] = bare * 1e3;
  state.counters["ratio_to_bare"] = drawSeconds / bareSeconds;
  state.counters["longest_input_wait_ms"] = longestGap * 1e3;
  state.counters["yields_per_drawing"] = static_cast<double>(yields) / state.iterations();
}
BENCHMARK(BM_DrawStartSector)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  forms::detail::startApplication(argc, argv, "Fraktor1");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  forms::detail::stopApplication();
  return 0;
}
