// The processor's share while a figure is drawn slowly: five seconds of a drawing at
// the slowest delay (1000 units, 50 ms a step) and at the start delay (125 units),
// with the real clock; and the start figure (7 oscillations, 2200 steps) without delay.
// Reports the process's processor time over the real time and the steps per second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <chrono>

#include "simulations/physics/harmonograph/frm_main.h"

namespace {

double ProcessorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Draw(benchmark::State& state, std::int16_t delay, std::int16_t count = 50) {
  harmonograph::frmMain form;
  form.show();
  QApplication::processEvents();
  form.AnzahlSchwingungen = count;
  form.Verzoegerungswert = delay;
  double processor = 0;
  double real = 0;
  long steps = 0;
  for (auto _ : state) {
    const long before = form.stepsDrawn;
    QTimer::singleShot(5000, [&form] { form.Label4_Click(); });
    const double startProcessor = ProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    form.Label3_Click();
    real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    processor += ProcessorSeconds() - startProcessor;
    steps += form.stepsDrawn - before;
  }
  state.counters["cpu_share_percent"] = 100 * processor / real;
  state.counters["steps_per_second"] = static_cast<double>(steps) / real;
}

void BM_SlowestDrawing(benchmark::State& state) {
  Draw(state, 1000);
}
BENCHMARK(BM_SlowestDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_StartDelayDrawing(benchmark::State& state) {
  Draw(state, 125);
}
BENCHMARK(BM_StartDelayDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_StartFigureWithoutDelay(benchmark::State& state) {
  Draw(state, 0, 7);
}
BENCHMARK(BM_StartFigureWithoutDelay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
