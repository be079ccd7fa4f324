// Redrawing a surface as a knob is released during a drag: the whole drawing (clear,
// projection, hidden-line walk, painting) must stay under 10 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/forms/application.h"
#include "simulations/maths/wavefield1/surface_model.h"
#include "simulations/maths/wavefield1/wavefield_form.h"

namespace {

// The walk alone, into a sink that draws nothing.
struct NullSink : wavefield1::DrawSink {
  int ops = 0;
  void Pixel(double, double) override { ++ops; }
  void Box(double, double, double, double) override { ++ops; }
};

void BM_WalkOnly(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  NullSink sink;
  for (auto _ : state) {
    wavefield1::DrawSurface(index, 0.47, 1.09, {320, 200, 200}, sink);
  }
  state.counters["ops"] = static_cast<double>(sink.ops) / state.iterations();
}
BENCHMARK(BM_WalkOnly)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// A knob released at a new place: the form's own redraw on the picture box, up to
// the screen.
void BM_KnobRedraw(benchmark::State& state) {
  wavefield1::Wavefield form;
  form.show();
  QApplication::processEvents();
  form.Combo1.setListIndex(static_cast<int16_t>(state.range(0)));
  float left = 1200;
  for (auto _ : state) {
    form.Image1(1).setLeft(left);
    form.Image1_MouseUp(1);
    QApplication::processEvents();  // the picture reaches the screen
    left = left >= 5300 ? 1200 : left + 60;
  }
}
BENCHMARK(BM_KnobRedraw)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  forms::detail::startApplication(argc, argv, "Wavefield1");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  forms::detail::stopApplication();
  return 0;
}
