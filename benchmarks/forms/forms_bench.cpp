// The run time's drawing and yielding costs that animations pay per step: a whole
// 320 x 200 image of single points, lines, a label's new caption painted at once, and
// one yield with nothing pending; and a wait for a timer's tick, with the share of a core
// the waiting uses.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "benchmarks/support/core_share.h"
#include "platform/forms/forms.h"

namespace {

using namespace forms;

class BenchForm : public Form {
 public:
  BenchForm() : Form({.width = 6000, .height = 4000, .backColor = kBlack}) {}
  PictureBox Picture1{
      *this,
      "Picture1",
      {.width = 4860, .height = 3060, .autoRedraw = true, .scaleMode = ScaleMode::Pixels}};
  Label Label1{*this, "Label1", {.left = 5000, .top = 100, .caption = "0"}};
};

void BM_PSetImage(benchmark::State& state) {
  BenchForm f;
  f.show();
  for (auto _ : state) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) f.Picture1.pset(x, y, static_cast<Colour>(x * 9 + y));
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PSetImage)->Unit(benchmark::kMillisecond);

void BM_Line(benchmark::State& state) {
  BenchForm f;
  f.show();
  int i = 0;
  for (auto _ : state) {
    f.Picture1.line(0, i % 200, 319, (i * 7) % 200, kRed);
    ++i;
  }
}
BENCHMARK(BM_Line);

void BM_LabelCaptionRefresh(benchmark::State& state) {
  BenchForm f;
  f.show();
  int i = 0;
  for (auto _ : state) {
    f.Label1.setCaption(std::to_string(++i));
    f.Label1.refresh();
  }
}
BENCHMARK(BM_LabelCaptionRefresh);

void BM_DoEventsIdle(benchmark::State& state) {
  BenchForm f;
  f.show();
  for (auto _ : state) doEvents();
}
BENCHMARK(BM_DoEventsIdle);

// The animations' pause: a 1 ms timer (it ticks every 15.625 ms), wait for its next tick.
void BM_WaitForATick(benchmark::State& state) {
  BenchForm f;
  Timer timer{f, "Timer1", {.interval = 1}};
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  f.show();
  const bench::CoreShare share;
  for (auto _ : state) {
    const int seen = ticks;
    waitUntil([&] { return ticks != seen; });
  }
  state.counters["cpu_share_pct"] = share.percent();
}
BENCHMARK(BM_WaitForATick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(128);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
