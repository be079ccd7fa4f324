// The cost of one tick of a run (value label, one segment in each plot, the wagon
// moved down the ramp) against the 100 ms between ticks, with the clock moved on by
// 100 ms before each tick; a run that ends starts again.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/forms/clock.h"
#include "simulations/physics/rampwagon/frm_main.h"

namespace {

class StepClock : public forms::Clock {
 public:
  double secondsSinceMidnight() const override { return now; }
  double elapsedSeconds() const override { return now; }
  double now = 36000;
};

void BM_Tick(benchmark::State& state) {
  StepClock clock;
  forms::setClock(&clock);
  {
    rampwagon::frmMain form;
    form.show();
    QApplication::processEvents();
    form.command1.onClick();
    for (auto _ : state) {
      clock.now += 0.1;
      form.Timer1.onTimer();
      if (!form.IsRunning) form.command1.onClick();
    }
    form.command2.onClick();
  }
  forms::setClock(nullptr);
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
