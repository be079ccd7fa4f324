// The share of a core a run uses: five seconds of the pendulum's run with the real clock
// and timer (a tick every 30 ms draws four plot segments and moves spring and bob).
// Reports the process's processor time over the real time.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "benchmarks/support/core_share.h"
#include "platform/forms/application.h"
#include "simulations/physics/springbob/frm_main.h"

namespace {

void BM_RunFiveSeconds(benchmark::State& state) {
  springbob::frmMain form;
  form.show();
  QApplication::processEvents();
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    form.Label3_Click();  // "Démarrer"
    const bench::CoreShare share;
    forms::waitFor(5.0);
    cpu += share.cpuSeconds();
    wall += share.wallSeconds();
    form.Label3_Click();  // "Arrêter"
  }
  state.counters["cpu_share_percent"] = 100 * cpu / wall;
}
BENCHMARK(BM_RunFiveSeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
