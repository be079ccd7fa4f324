// Start-up of the sky model on the full generated catalogue: installation file to the first
// computations. Run after ./run.sh --build has prepared the data (or set NOCTAR_DATA_DIR).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/startup.h"

static void BM_InitialiseSkyData(benchmark::State& state) {
  const char* env = std::getenv("NOCTAR_DATA_DIR");
  const std::filesystem::path dir = env ? env : NOCTAR_DEFAULT_DATA_DIR;
  if (!std::filesystem::exists(dir / "NOCTAR.DAT")) {
    state.SkipWithError("no generated catalogue data");
    return;
  }
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    noctar::ResetGlobalState();
    if (!noctar::InitialiseSkyData()) state.SkipWithError("start-up failed");
    benchmark::DoNotOptimize(noctar::StarTable.count);
  }
  noctar::FreeSkyTables();
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_InitialiseSkyData)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
