// The real pace of a run with the real timers: the whole default run of 50 balls at the
// start pace (1 ms, which ticks every 15.625 ms, seven steps per row: 42 ticks a ball),
// and ten balls at the fastest (one step per row: 6 ticks a ball). Reports the time per
// ball and per tick, and the share of a core the program uses meanwhile (it sleeps
// between ticks).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "benchmarks/support/core_share.h"
#include "simulations/maths/quincunx/frm_main.h"

namespace {

void RunBalls(benchmark::State& state, std::int16_t speedStep, int ballCount, int ticksPerBall) {
  quincunx::frmMain form;
  form.show();
  QApplication::processEvents();
  form.speedStep = speedStep;
  form.Label3.setCaption(std::to_string(ballCount));
  const bench::CoreShare share;
  for (auto _ : state) form.Label2.onClick();
  state.counters["cpu_share_pct"] = share.percent();
  const double balls = static_cast<double>(ballCount) * state.iterations();
  state.counters["ms_per_ball"] =
      benchmark::Counter(balls / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ms_per_tick"] = benchmark::Counter(
      balls * ticksPerBall / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FiftyBallsStartPace(benchmark::State& state) {
  RunBalls(state, 0, 50, 42);
}
BENCHMARK(BM_FiftyBallsStartPace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TenBallsFastest(benchmark::State& state) {
  RunBalls(state, 5, 10, 6);
}
BENCHMARK(BM_TenBallsFastest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
