// One step of a knob drag redraws the unit circle and rewrites every value text; it
// must stay well inside a screen frame (16 ms) for the knob to follow the mouse. A
// choice in the list redraws the third panel.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/forms/application.h"
#include "platform/forms/types.h"
#include "simulations/maths/dizar/frm_main.h"
#include "simulations/maths/dizar/trigonometry.h"

namespace {

void BM_Texts(benchmark::State& state) {
  std::int16_t angle = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dizar::TextsFor(angle, dizar::kTangent));
    angle = static_cast<std::int16_t>((angle + 1) % 361);
  }
}
BENCHMARK(BM_Texts)->Unit(benchmark::kMicrosecond);

// A move of the knob with the left button held, up to the screen.
void BM_DragStep(benchmark::State& state) {
  dizar::frmMain form;
  form.show();
  QApplication::processEvents();
  form.Image1_MouseDown(forms::kLeftButton, 240);
  float x = 240;
  float step = 15;
  for (auto _ : state) {
    x += step;
    form.Image1_MouseMove(forms::kLeftButton, x);
    QApplication::processEvents();
    if (form.Image1.left() >= 7500 || form.Image1.left() <= 3930) step = -step;
  }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// A choice in the list: the third panel cleared and drawn again.
void BM_ListChoice(benchmark::State& state) {
  dizar::frmMain form;
  form.show();
  QApplication::processEvents();
  std::int16_t index = 0;
  for (auto _ : state) {
    index = static_cast<std::int16_t>((index + 1) % 4);
    form.Combo1.setListIndex(index);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ListChoice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  forms::detail::startApplication(argc, argv, "Dizar");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  forms::detail::stopApplication();
  return 0;
}
