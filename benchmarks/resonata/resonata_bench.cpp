// A run ticks every 100 ms: each tick computes three values and draws three
// segments, and must stay far below the tick so that the plots keep pace with
// the clock. A start also searches the span of the plots and draws the axis.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/forms/application.h"
#include "platform/forms/testing/driver.h"
#include "simulations/physics/resonata/circuit.h"
#include "simulations/physics/resonata/frm_main.h"

namespace {

class BenchClock : public resonata::RunClock {
 public:
  double Now() const override { return time; }
  double time = 36000;
};

constexpr resonata::PlotSize kBox{7995, 795};
constexpr resonata::PlotSizes kBoxes{kBox, kBox, kBox};

void BM_ModelStart(benchmark::State& state) {
  BenchClock clock;
  resonata::CircuitRun run(clock);
  for (auto _ : state) benchmark::DoNotOptimize(run.Start(resonata::Circuit{}, kBoxes));
}
BENCHMARK(BM_ModelStart)->Unit(benchmark::kMicrosecond);

void BM_ModelTick(benchmark::State& state) {
  BenchClock clock;
  resonata::CircuitRun run(clock);
  run.Start(resonata::Circuit{}, kBoxes);
  for (auto _ : state) {
    clock.time += 0.1;
    if (clock.time > 36017) clock.time = 36000;
    benchmark::DoNotOptimize(run.Tick(kBoxes));
  }
}
BENCHMARK(BM_ModelTick)->Unit(benchmark::kMicrosecond);

// A timer tick of the form, drawn and shown.
void BM_FormTick(benchmark::State& state) {
  resonata::frmMain form;
  forms::testkit::Driver d(form);
  d.click("Label2");
  for (auto _ : state) {
    d.clock().advance(0.1);
    d.tick("Timer1");
    d.processEvents();
    if (!form.Running()) d.click("Label2");
  }
}
BENCHMARK(BM_FormTick)->Unit(benchmark::kMillisecond);

// A click on "Démarrer": plots cleared, span searched, axis printed.
void BM_FormStart(benchmark::State& state) {
  resonata::frmMain form;
  forms::testkit::Driver d(form);
  for (auto _ : state) {
    d.click("Label2");
    d.processEvents();
    d.click("Label2");
  }
}
BENCHMARK(BM_FormStart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  forms::detail::startApplication(argc, argv, "Resonata");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  forms::detail::stopApplication();
  return 0;
}
