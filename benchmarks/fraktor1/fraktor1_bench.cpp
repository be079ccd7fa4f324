// The drawing of the start sector with 999 iterations against the bare escape-count
// loop over the same pixels.
#include <benchmark/benchmark.h>

#include <vector>

#include "simulations/maths/fraktor1/escape_model.h"

namespace {

void BM_BareEscapeLoop(benchmark::State& state) {
  std::vector<int32_t> counts(fraktor1::kImageWidth * fraktor1::kImageHeight);
  for (auto _ : state) {
    fraktor1::ComputeEscapeCounts(fraktor1::kStartSector, 999, counts.data());
    benchmark::DoNotOptimize(counts.data());
  }
}
BENCHMARK(BM_BareEscapeLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
