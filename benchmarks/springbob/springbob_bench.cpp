// The share of a core a run uses: five seconds of the pendulum's run with the real clock
// and timer (a tick every 30 ms draws four plot segments and moves spring and bob).
// Reports the process's processor time over the real time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <ctime>

#include "platform/forms/application.h"
#include "simulations/physics/springbob/frm_main.h"

namespace {

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double WallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void BM_RunFiveSeconds(benchmark::State& state) {
  springbob::frmMain form;
  form.show();
  QApplication::processEvents();
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    form.Label3_Click();  // "Démarrer"
    const double cpu0 = CpuSeconds(), wall0 = WallSeconds();
    forms::waitFor(5.0);
    cpu += CpuSeconds() - cpu0;
    wall += WallSeconds() - wall0;
    form.Label3_Click();  // "Arrêter"
  }
  state.counters["cpu_share_percent"] = 100 * cpu / wall;
}
BENCHMARK(BM_RunFiveSeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
