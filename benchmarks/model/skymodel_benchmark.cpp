// Speed of the sky model's per-step work: all bodies after a time step, and the precession of
// the three catalogues.
#include <benchmark/benchmark.h>

#include <cmath>

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"

namespace noctar {
namespace {

// The 13 built-in bodies and 60 file bodies (minor planets and some comets), all shown.
void SetUpBodies() {
  testsupport::SkyCapacities c;
  c.fileBodies = 60;
  testsupport::SetUpSky(2451545, 0.3, c);
  BodyTable.count = BuiltInBodyCount + 60;
  for (int i = 0; i < 60; ++i) {
    BodyRecord& b = BodyTable[BuiltInBodyCount + i];
    b = BodyRecord{};
    b.bodyClass = i % 10 == 0 ? 4 : 3;
    b.orbitKind = i % 10 == 0 ? (i % 20 == 0 ? 2 : 3) : 1;
    b.semiMajorAxis = 2.0 + 0.02 * i;
    b.perihelionDistance = 0.5 + 0.01 * i;
    b.eccentricity = b.orbitKind == 3 ? 1.01 : (i % 9) * 0.1;
    b.inclination = i * 1.3;
    b.node = i * 5.0;
    b.perihelionArgument = i * 7.0;
    b.meanAnomaly = i * 11.0;
    b.epochDay = 2451000;
    b.magnitudeH = 10.0;
    b.slopeG = 0.15;
    b.diameter = 100.0;
    b.flags = body_flags::Shown;
  }
}

void BM_RecomputeAllBodies(benchmark::State& state) {
  SetUpBodies();
  for (auto _ : state) {
    AdvanceTime(0, 1.0 / 1440.0);  // one minute: every body is computed again
    RecomputeAllBodies();
    benchmark::DoNotOptimize(BodyTable[20].geoRa);
  }
}
BENCHMARK(BM_RecomputeAllBodies)->Unit(benchmark::kMicrosecond);

// state.range(0): the chart's coordinate system (1 equatorial, 2 ecliptic, 3 galactic).
void BM_PrecessCatalogues(benchmark::State& state) {
  testsupport::SkyCapacities c;
  c.stars = 3000;
  c.deepSky = 1200;
  c.zstars = 40000;
  testsupport::SetUpSky(2451545, 0.3, c);
  StarTable.count = c.stars;
  DeepSkyTable.count = c.deepSky;
  ZStarTable.count = c.zstars;
  for (int i = 0; i < c.zstars; ++i) {
    ZStarTable[i].catalogueRa = static_cast<float>(24.0 * i / c.zstars);
    ZStarTable[i].catalogueDec = static_cast<float>(80.0 * std::sin(i * 0.37));
  }
  for (int i = 0; i < c.stars; ++i) {
    StarTable[i].catalogueRa = static_cast<float>(24.0 * i / c.stars);
    StarTable[i].catalogueDec = static_cast<float>(80.0 * std::sin(i * 0.71));
  }
  for (int i = 0; i < c.deepSky; ++i) {
    DeepSkyTable[i].catalogueRa = static_cast<float>(24.0 * i / c.deepSky);
    DeepSkyTable[i].catalogueDec = static_cast<float>(80.0 * std::sin(i * 0.53));
  }
  CurrentTime.precessionOn = 1;
  CurrentTime.precessToDate = 1;
  CurrentChart.coordinateSystem = static_cast<uint16_t>(state.range(0));
  int32_t step = 0;
  for (auto _ : state) {
    CurrentTime.julianDay = 2451545 + 3650 + (step++ % 2) * 200;  // a new target every time
    PrecessCatalogues();
    benchmark::DoNotOptimize(ZStarTable[100].currentRa);
  }
}
BENCHMARK(BM_PrecessCatalogues)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace noctar

BENCHMARK_MAIN();
