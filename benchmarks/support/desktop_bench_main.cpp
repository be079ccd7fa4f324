// The benchmarks of the desktop layer and the sky atlas run inside an offscreen application.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/desktop/application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  desktop::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
