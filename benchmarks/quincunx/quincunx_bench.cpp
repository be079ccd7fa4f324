// The real pace of a run: ten balls with the real timers, at the start pace (1 ms,
// seven steps per row: 42 ticks a ball) and at the fastest (1 ms, one step per row:
// 6 ticks a ball). Reports the time per ball and per tick.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "simulations/maths/quincunx/frm_main.h"

namespace {

void RunBalls(benchmark::State& state, std::int16_t speedStep, int ticksPerBall) {
  quincunx::frmMain form;
  form.show();
  QApplication::processEvents();
  form.speedStep = speedStep;
  form.Label3.setCaption("10");
  for (auto _ : state) form.Label2.onClick();
  const double balls = 10.0 * state.iterations();
  state.counters["ms_per_ball"] =
      benchmark::Counter(balls / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ms_per_tick"] = benchmark::Counter(
      balls * ticksPerBall / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TenBallsStartPace(benchmark::State& state) {
  RunBalls(state, 0, 42);
}
BENCHMARK(BM_TenBallsStartPace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_TenBallsFastest(benchmark::State& state) {
  RunBalls(state, 5, 6);
}
BENCHMARK(BM_TenBallsFastest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
