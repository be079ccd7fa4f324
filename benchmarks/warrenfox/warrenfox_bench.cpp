// Turns of the ecosystem model on a full board, without any control.
#include <benchmark/benchmark.h>

#include "simulations/life/warrenfox/ecosystem.h"

namespace {

using namespace warrenfox;

// Every cell holds an animal: rabbits (some in burrows) with a fox in every fourth cell.
void FillBoard(Ecosystem& model) {
  for (int i = 0; i < CellCount; ++i) {
    const bool fox = i % 4 == 1;
    model.board.Feld[i] = fox ? Fuchs : (i % 7 == 0 ? HaseImBau : Hase);
    model.board.Alter[i] = static_cast<int16_t>(i % 10);
    model.board.Energie[i] = fox ? model.settings.FoxMaxEnergy : model.settings.RabbitMaxEnergy;
  }
  model.Zugzahl = 0;
}

// 1,000 turns from a full board with the default settings.
void BM_ThousandTurnsFullBoard(benchmark::State& state) {
  for (auto _ : state) {
    SeededRandom random(12345);
    Ecosystem model(random);
    FillBoard(model);
    for (int t = 0; t < 1000; ++t) model.PlayTurn();
    benchmark::DoNotOptimize(model.AnzahlHasen);
    state.counters["rabbits"] = model.AnzahlHasen;
    state.counters["foxes"] = model.AnzahlFuechse;
  }
}
BENCHMARK(BM_ThousandTurnsFullBoard)->Unit(benchmark::kMillisecond);

// 1,000 turns on a board that stays crowded: long lives, cheap moves, rich meals.
void BM_ThousandTurnsCrowdedBoard(benchmark::State& state) {
  for (auto _ : state) {
    SeededRandom random(777);
    Ecosystem model(random);
    model.settings.Set(RabbitMaxAgeSetting, 50);
    model.settings.Set(FoxMaxAgeSetting, 50);
    model.settings.Set(RabbitMoveCostSetting, 0);
    model.settings.Set(FoxMoveCostSetting, 1);
    model.settings.Set(FoxFoodEnergySetting, 20);
    model.settings.Set(PlantRegrowthTurnsSetting, 1);
    FillBoard(model);
    int64_t animals = 0;
    for (int t = 0; t < 1000; ++t) {
      model.PlayTurn();
      animals += model.AnzahlHasen + model.AnzahlFuechse;
    }
    benchmark::DoNotOptimize(animals);
    state.counters["animals_per_turn"] = static_cast<double>(animals) / 1000.0;
  }
}
BENCHMARK(BM_ThousandTurnsCrowdedBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
