// The benchmarks of the desktop layer and the sky atlas run inside an offscreen application.
#include "benchmarks/support/desktop_bench_main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/desktop/application.h"

namespace noctar::benchsupport {

namespace {
std::vector<std::function<void()>>& endSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}
}  // namespace

void AtBenchmarksEnd(std::function<void()> step) {
  endSteps().push_back(std::move(step));
}

}  // namespace noctar::benchsupport

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  desktop::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Windows and what they hold go while the application still exists.
  auto& steps = noctar::benchsupport::endSteps();
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)();
  steps.clear();
  return 0;
}
