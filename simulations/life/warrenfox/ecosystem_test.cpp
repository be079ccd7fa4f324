/*
 * Exercises the rabbit-and-fox model without any controls: the litter table, settings and knob
 * scales, single steps and whole turns, placing, the cell inspector, the statistics figures, the
 * turn-count arrows and the history graph. A scripted random source stands in for the seeded one,
 * so each test fixes the exact draws a turn consumes and can check how many were taken. Fixture
 * builds a fresh Ecosystem over that source for each test and writes cells straight into the board
 * before calling the step under test. Tests that loop over cases reset the board with Board{} so
 * that no case inherits grazed ground, young or flags.
 */
#include "simulations/life/warrenfox/ecosystem.h"

#include <gtest/gtest.h>

#include <deque>

namespace warrenfox {
namespace {

// Hands out the draws it was given, then a fixed value; counts every draw.
class ScriptedRandom : public RandomSource {
 public:
  // Scripted draws are handed out front first; once they run out, every call returns after, so a
  // turn that needs more draws than were scripted still runs on the fixed value.
  explicit ScriptedRandom(std::deque<double> draws = {}, double after = 0.5)
      : draws_(std::move(draws)), after_(after) {}
  double Uniform() override {
    // Counted before the empty check, so draws served from after are counted too; the 118-draw
    // placement test depends on that.
    ++used;
    if (draws_.empty()) return after_;
    const double u = draws_.front();
    draws_.pop_front();
    return u;
  }
  // Replaces any draws still pending instead of appending, so a test can rescript between calls
  // without leftovers.
  void Script(std::deque<double> draws) { draws_ = std::move(draws); }
  // Zero left after a turn shows that the turn consumed every scripted draw.
  size_t left() const { return draws_.size(); }
  int used = 0;

 private:
  std::deque<double> draws_;
  double after_;
};

// The draw that picks direction d (1 to 8) from floor(u * 8) + 1.
constexpr double Dir(int d) {
  // Example: d = 4 gives 3/8 + 0.01 = 0.385, and 0.385 * 8 = 3.08, floor 3, plus 1 is 4. The 0.01
  // keeps the product off the integer edge, so rounding cannot drop it to the direction below.
  return (d - 1) / 8.0 + 0.01;
}

struct Fixture : ::testing::Test {
  ScriptedRandom random;
  // Declared after random, so the source exists before the model binds its reference to it.
  Ecosystem model{random};
  // Writes kind, age and energy only; the aged, arrived and regrowth arrays keep their values,
  // which is why tests reset Regrowth by hand when reusing a cell.
  void Put(int column, int row, int16_t kind, int16_t age = 0, int16_t energy = 0) {
    const int i = CellIndex(column, row);
    model.board.Feld[i] = kind;
    model.board.Alter[i] = age;
    model.board.Energie[i] = energy;
  }
  int16_t Kind(int column, int row) const { return model.board.Feld[CellIndex(column, row)]; }
  int16_t Age(int column, int row) const { return model.board.Alter[CellIndex(column, row)]; }
  int16_t Energy(int column, int row) const { return model.board.Energie[CellIndex(column, row)]; }
  // Returns a reference so tests can set or clear a regrowth count directly.
  int16_t& Regrowth(int column, int row) { return model.board.Nachwachsen[CellIndex(column, row)]; }
};

TEST(LitterTable, MatchesTheCumulativeTable) {
  // Each row m is cumulative in percent and ends at 100, so the last litter size of every row is
  // always reachable.
  const int16_t expected[8][8] = {
      {79, 93, 98, 99, 100, 100, 100, 100}, {34, 86, 95, 98, 99, 100, 100, 100},
      {18, 46, 89, 96, 99, 100, 100, 100},  {11, 27, 52, 90, 97, 99, 100, 100},
      {7, 17, 32, 56, 91, 97, 99, 100},     {4, 11, 21, 35, 58, 92, 98, 100},
      {3, 7, 13, 23, 38, 60, 94, 100},      {2, 5, 9, 16, 26, 41, 65, 100},
  };
  Wurftabelle table;
  for (int m = 1; m <= 8; ++m)
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(table(m, n), expected[m - 1][n - 1]) << m << "," << n;
}

TEST(LitterTable, LitterSizeForDrawsWithMeanSix) {
  Wurftabelle table;
  const struct {
    int draw, size;
  } cases[] = {{1, 1},  {4, 1},  {5, 2},  {11, 2}, {12, 3}, {21, 3}, {22, 4}, {35, 4},
               {36, 5}, {58, 5}, {59, 6}, {92, 6}, {93, 7}, {98, 7}, {99, 8}, {100, 8}};
  for (auto c : cases) EXPECT_EQ(table.LitterSize(6, c.draw), c.size) << c.draw;
  // A mean outside 1 to 8 reads the nearest row instead of memory beside the table.
  EXPECT_EQ(table.LitterSize(0, 50), table.LitterSize(1, 50));
  EXPECT_EQ(table.LitterSize(9, 50), table.LitterSize(8, 50));
}

TEST(SettingsTest, DefaultsAndBreedingAges) {
  Settings s;
  const int16_t defaults[SettingCount] = {16, 7, 3, 2, 4, 3, 2, 6, 40, 20, 8, 3, 7, 5, 2};
  for (int k = 0; k < SettingCount; ++k) EXPECT_EQ(s.Get(k), defaults[k]) << k;
  // 16 * 9 / 10 is 14.4, truncated to 14; 40 * 9 / 10 is 36.
  EXPECT_EQ(s.RabbitMaxBreedingAge, 14);
  EXPECT_EQ(s.FoxMaxBreedingAge, 36);
  s.Set(RabbitMaxAgeSetting, 15);
  EXPECT_EQ(s.RabbitMaxBreedingAge, 13);
  // 1 * 9 / 10 truncates to 0 and 0 gives 0; both are raised to the floor of 1.
  s.Set(FoxMaxAgeSetting, 1);
  EXPECT_EQ(s.FoxMaxBreedingAge, 1);
  s.Set(FoxMaxAgeSetting, 0);
  EXPECT_EQ(s.FoxMaxBreedingAge, 1);
  s.Set(FoxMaxAgeSetting, 50);
  EXPECT_EQ(s.FoxMaxBreedingAge, 45);
}

TEST(SettingKnobs, DefaultPlacesAndEveryValueReadsBack) {
  Settings s;
  const int16_t places[SettingCount] = {553,  184,  252,  2328, 157,  2664, 336, 3420,
                                        5760, 4880, 5112, 6852, 4671, 7440, 7020};
  for (int k = 0; k < SettingCount; ++k) {
    // The places listed are the left edges for the default values, in setting order.
    EXPECT_EQ(KnobLeftForValue(k, s.Get(k)), places[k]) << k;
    const KnobScale& scale = SettingKnob(k);
    // Every value from least to most must land inside the travel and read back unchanged, so the
    // two mappings stay inverse across the whole range.
    for (int16_t v = scale.least; v <= scale.most; ++v) {
      const int L = KnobLeftForValue(k, v);
      EXPECT_GE(L, scale.minLeft) << k;
      EXPECT_LE(L, scale.maxLeft) << k;
      EXPECT_EQ(ValueForKnobLeft(k, L), v) << "knob " << k << " value " << v;
    }
    // The ends of the travel give the least and the largest value.
    EXPECT_EQ(ValueForKnobLeft(k, scale.minLeft), scale.least) << k;
    EXPECT_EQ(ValueForKnobLeft(k, scale.maxLeft), scale.most) << k;
  }
  // The default rabbit energy 7 stands at 184 and reads 7 again.
  EXPECT_EQ(ValueForKnobLeft(RabbitMaxEnergySetting, 184), 7);
  // A litter-frequency knob at the very left still gives 1.
  EXPECT_EQ(ValueForKnobLeft(RabbitLitterIntervalSetting, 2160), 1);
  EXPECT_EQ(ValueForKnobLeft(FoxLitterIntervalSetting, 6600), 1);
}

TEST(OtherKnobs, PlacementPercentAndSpeed) {
  EXPECT_EQ(PercentForPlacementKnob(1500), 25);
  // 117 and 118 sit on either side of the first step: one twip decides between 0 and 1 percent.
  EXPECT_EQ(PercentForPlacementKnob(117), 0);
  EXPECT_EQ(PercentForPlacementKnob(118), 1);
  EXPECT_EQ(PercentForPlacementKnob(60), 0);
  EXPECT_EQ(PercentForPlacementKnob(300), 4);
  EXPECT_EQ(PercentForPlacementKnob(240), 3);
  // The ends of the speed travel give no pause and 15 ticks, that is 1.5 seconds.
  EXPECT_EQ(WartezeitForSpeedKnob(3300), 0);
  EXPECT_EQ(WartezeitForSpeedKnob(4800), 15);
}

using TurnRules = Fixture;

TEST_F(TurnRules, RabbitWithEnergyTwoDiesOnGrazedMeadowButLivesOnMeadow) {
  Put(5, 5, Hase, 1, 2);
  Put(6, 5, Abgegrast);
  Regrowth(6, 5) = 3;
  // The first draw 0.5 decides against breeding; the second sends the rabbit east onto grazed
  // meadow with no food, so 2 energy minus the move cost 2 leaves 0 and the recount removes it.
  random.Script({0.5, Dir(4)});
  model.Bewegung();
  EXPECT_EQ(Kind(6, 5), Abgegrast);  // arrived with 0 energy and died there
  EXPECT_EQ(Energy(6, 5), 0);
  EXPECT_EQ(Kind(5, 5), Abgegrast);  // grazed on leaving
  EXPECT_EQ(Regrowth(5, 5), 3);
  EXPECT_EQ(model.AnzahlHasen, 0);

  Put(5, 5, Hase, 1, 2);
  // The previous turn left counts on both cells; they are cleared so both cells start as plain
  // meadow.
  Regrowth(5, 5) = 0;
  Put(6, 5, Wiese);
  Regrowth(6, 5) = 0;
  random.Script({0.5, Dir(4)});
  model.Bewegung();
  EXPECT_EQ(Kind(6, 5), Hase);
  // On meadow it eats: 2 - 2 + 3 = 3 energy, and age 1 becomes 2.
  EXPECT_EQ(Energy(6, 5), 3);
  EXPECT_EQ(Age(6, 5), 2);
  EXPECT_EQ(model.AnzahlHasen, 1);
}

TEST_F(TurnRules, RabbitDiesInTheTurnItPassesItsMaximumAge) {
  Put(0, 0, HaseImBau, 16, 7);
  // Directions 4, 5 and 6 from the corner are (1, 0), (1, 1) and (0, 1), the only neighbours on
  // the board.
  for (int d : {4, 5, 6}) Put(DirectionColumn[d], DirectionRow[d], Hase, 0, 7);  // boxed in
  model.settings.RabbitLitterInterval = 1;  // k is always 0, but age 16 is past breeding
  model.Bewegung();
  // Age 16 becomes 17, past the maximum of 16, so the rabbit is removed and its burrow stays
  // behind.
  EXPECT_EQ(Kind(0, 0), Bau);
  EXPECT_EQ(model.AnzahlHasen, 3);
}

TEST_F(TurnRules, FirstTryAndFallbackReachTheLastColumn) {
  // Column 18, row 0: only the east neighbour is free.
  for (int d : {5, 6, 7, 8}) Put(18 + DirectionColumn[d], DirectionRow[d], HaseImBau, 0, 7);
  // From row 0 directions 1 to 3 lie off the board, and 5 to 8 are filled above, so only direction
  // 4, cell (19, 0), is open.
  Put(18, 0, Hase, 3, 7);
  random.Script({Dir(4)});
  EXPECT_EQ(model.VirizoznHase(18, 0), 4);
  // Clears the aged-this-turn marks of the first call, so the second call is again an animal's
  // first move of a turn.
  model.board.Gealtert.fill(0);
  random.Script({Dir(8), Dir(1)});  // west is taken; the search from 1 finds 4
  EXPECT_EQ(model.VirizoznHase(18, 0), 4);
  model.SetzenHase(18, 0, 4);
  EXPECT_EQ(Kind(19, 0), Hase);
  EXPECT_EQ(Kind(18, 0), Abgegrast);
}

TEST_F(TurnRules, MoveAgesOncePaysAndStaysWhenNothingIsFree) {
  // Only directions 4, 5 and 6 exist from the corner, and all three hold foxes.
  Put(0, 0, Fuchs, 3, 10);
  for (int d : {4, 5, 6}) Put(DirectionColumn[d], DirectionRow[d], Fuchs, 0, 10);
  random.Script({Dir(4), Dir(2)});
  EXPECT_EQ(model.VirizoznFuchs(0, 0), 0);
  // Staying put still costs: age 3 becomes 4 and energy 10 becomes 7 after the move cost of 3.
  EXPECT_EQ(Age(0, 0), 4);
  EXPECT_EQ(Energy(0, 0), 7);
  // Already aged this turn: a second call draws again but neither ages nor pays.
  random.Script({Dir(4), Dir(2)});
  EXPECT_EQ(model.VirizoznFuchs(0, 0), 0);
  EXPECT_EQ(Age(0, 0), 4);
  EXPECT_EQ(Energy(0, 0), 7);
}

TEST_F(TurnRules, FoxReachesRabbitsOutsideBurrowsOnly) {
  Put(5, 5, Fuchs, 3, 10);
  // All eight neighbours are burrow rabbits, which the fox can neither eat nor pass through.
  for (int d = 1; d <= 8; ++d) Put(5 + DirectionColumn[d], 5 + DirectionRow[d], HaseImBau, 2, 5);
  random.Script({Dir(1), Dir(1)});
  EXPECT_EQ(model.VirizoznFuchs(5, 5), 0);  // rabbits in burrows are out of reach

  Put(4, 6, HaseAbgegrast, 9, 5);  // direction 7
  Regrowth(4, 6) = 2;
  // Directions 3 and 2 are still burrow rabbits, so the move ends at direction 7, the only
  // reachable rabbit.
  random.Script({Dir(3), Dir(2)});
  EXPECT_EQ(model.VirizoznFuchs(5, 5), 7);
  model.SetzenFuchs(5, 5, 7);
  EXPECT_EQ(Kind(4, 6), Fuchs);  // eaten: the fox stands on meadow
  EXPECT_EQ(Age(4, 6), 4);       // the rabbit's values are overwritten by the fox's
  // Move cost 3 off and food energy 8 on, giving 15; the fox left meadow, so meadow stays behind,
  // and it is marked as arrived.
  EXPECT_EQ(Energy(4, 6), 10 - 3 + 8);
  EXPECT_EQ(Kind(5, 5), Wiese);
  EXPECT_EQ(model.board.Gezogen[CellIndex(4, 6)], -1);
}

TEST_F(TurnRules, MovesTurnTheGroundIntoTheRightKinds) {
  const struct {
    int16_t from, to, fromAfter, toAfter;
    bool fox;
  } cases[] = {
      {Hase, Wiese, Abgegrast, Hase, false},
      {Hase, Bau, Abgegrast, HaseImBau, false},
      {HaseImBau, Abgegrast, Bau, HaseAbgegrast, false},
      {HaseAbgegrast, Wiese, Abgegrast, Hase, false},
      {Fuchs, Abgegrast, Wiese, FuchsAbgegrast, true},
      {FuchsAbgegrast, Wiese, Abgegrast, Fuchs, true},
      {FuchsAbgegrast, Hase, Abgegrast, Fuchs, true},
  };
  for (const auto& c : cases) {
    // Put overwrites kind, age and energy of both cells, so each case starts from its own pair
    // without a board reset.
    Put(3, 3, c.from, 5, 5);
    Put(4, 3, c.to, 1, 1);
    if (c.fox)
      model.SetzenFuchs(3, 3, 4);
    else
      model.SetzenHase(3, 3, 4);
    EXPECT_EQ(Kind(3, 3), c.fromAfter) << c.from << "->" << c.to;
    EXPECT_EQ(Kind(4, 3), c.toAfter) << c.from << "->" << c.to;
    // The mover's age goes with it and the cell it left is emptied to age 0 and energy 0, whatever
    // the ground.
    EXPECT_EQ(Age(4, 3), 5);
    EXPECT_EQ(Age(3, 3), 0);
    EXPECT_EQ(Energy(3, 3), 0);
  }
}

TEST_F(TurnRules, MovedRabbitIsNotMovedAgainButBreedsThere) {
  Put(0, 0, Hase, 5, 7);
  // 0.9: no breeding at cell 0 (k = 2); east; at cell 1: k = 0, breeds, draw 1 gives one
  // young (east of it); the young at cell 2 draws k and a direction but stays.
  random.Script({0.9, Dir(4), 0.0, 0.0, 0.0, Dir(4)});
  model.Bewegung();
  EXPECT_EQ(random.left(), 0u);
  EXPECT_EQ(random.used, 6);
  EXPECT_EQ(Kind(0, 0), Abgegrast);
  EXPECT_EQ(Kind(1, 0), Hase);
  // After the move age is 6 and energy 7 - 2 + 3 = 8; at cell 1 it is not moved again but still
  // draws for breeding.
  EXPECT_EQ(Age(1, 0), 6);
  EXPECT_EQ(Energy(1, 0), 7);  // 7 - 2 + 3 = 8 during the turn, cut in the recount
  EXPECT_EQ(Kind(2, 0), Hase);
  EXPECT_EQ(Age(2, 0), 0);
  EXPECT_EQ(Energy(2, 0), 7);
  EXPECT_EQ(model.AnzahlHasen, 2);
  // Only cell 0 is grazed; both rabbits stand on meadow, which counts as green, giving 239.
  EXPECT_EQ(model.AnzahlPflanzen, 239);
}

TEST_F(TurnRules, BreedingNeedsAgeChanceAndEnergy) {
  // Default rabbit: ages 5 to 13, energy at least 4 (7 / 2 = 3.5).
  const struct {
    int16_t age, energy;
    double chance;
    bool breeds;
  } cases[] = {
      {4, 7, 0.0, false},  {5, 7, 0.0, true}, {13, 7, 0.0, true}, {14, 7, 0.0, false},
      {8, 7, 0.34, false}, {8, 4, 0.0, true}, {8, 3, 0.0, false},
  };
  for (const auto& c : cases) {
    // Resets all six arrays, including regrowth and the arrived marks left by the previous case.
    model.board = Board{};
    Put(10, 5, Hase, c.age, c.energy);
    // The first draw picks breeding with interval 3 only below one third; the second is either the
    // litter draw, which gives one young, or the move direction.
    random.Script({c.chance, 0.0});
    model.Bewegung();
    EXPECT_EQ(model.AnzahlHasen == 2, c.breeds) << c.age << " " << c.energy << " " << c.chance;
    // This includes energy 3 at age 8: chosen to breed but too weak, it neither breeds nor moves.
    if (c.age > 4 && c.age < 14 && c.chance < 1.0 / 3) {
      // Chosen to breed: it keeps its cell, age and energy, bred or not.
      EXPECT_EQ(Kind(10, 5), Hase);
      EXPECT_EQ(Age(10, 5), c.age);
      EXPECT_EQ(Energy(10, 5), c.energy);
    } else {
      EXPECT_EQ(Kind(10, 5), Abgegrast);  // it moved on
    }
  }
  // A fox at 8 to 35 with energy 7 (20 / 3).
  for (int16_t energy : {6, 7}) {
    model.board = Board{};
    Put(10, 5, Fuchs, 8, energy);
    random.Script({0.0, 0.0});
    model.Bewegung();
    EXPECT_EQ(model.AnzahlFuechse == 2, energy == 7) << energy;
  }
}

TEST_F(TurnRules, LitterFillsDirectionsInOrderAndLosesTheRest) {
  // Column 18: the young go 1, 2, 3 (north row), then 4 (column 19).
  Put(18, 5, Hase, 6, 7);
  Put(17, 4, Hase, 1, 1);
  Put(18, 4, Fuchs, 1, 1);
  Put(19, 4, HaseImBau, 1, 1);
  Put(18, 6, Wiese);
  // 0.98 becomes the draw 99, above 98 in row 6, so eight young.
  random.Script({0.98});  // draw 99: eight young with mean 6
  model.HasenVermehrung(18, 5);
  EXPECT_EQ(Kind(19, 5), Hase);
  EXPECT_EQ(Kind(19, 6), Hase);
  EXPECT_EQ(Kind(18, 6), Hase);
  EXPECT_EQ(Kind(17, 6), Hase);
  EXPECT_EQ(Kind(17, 5), Hase);  // five places, three young lost
  EXPECT_EQ(model.board.Gezogen[CellIndex(17, 5)], -1);
  EXPECT_EQ(Energy(17, 5), 7);
  EXPECT_EQ(Age(18, 5), 6);  // the parent keeps everything
  EXPECT_EQ(Energy(18, 5), 7);

  // Fox young take meadow and grazed meadow only, never burrows.
  model.board = Board{};
  Put(0, 0, Fuchs, 10, 20);
  Put(1, 0, Bau);
  Put(1, 1, Abgegrast);
  // Row 2 is {34, 86, 95, 98, 99, ...}, so draw 99 gives five young; the burrow at direction 4 is
  // refused, which leaves directions 5 and 6.
  random.Script({0.98});  // draw 99: five young with mean 2, room for two
  model.FuchsVermehrung(0, 0);
  EXPECT_EQ(Kind(1, 0), Bau);
  // A fox born on grazed meadow takes the grazed fox kind, so the ground is kept.
  EXPECT_EQ(Kind(1, 1), FuchsAbgegrast);
  EXPECT_EQ(Kind(0, 1), Fuchs);
}

TEST_F(TurnRules, GrazedMeadowGrowsBack) {
  Put(0, 0, Hase, 1, 7);
  random.Script({0.5, Dir(4)});
  model.Bewegung();  // grazed, count 3
  // With the default regrowth setting the grazed cell starts at 3 and counts down once per turn,
  // becoming meadow when it reaches 0.
  EXPECT_EQ(Regrowth(0, 0), 3);
  Put(1, 0, Wiese);  // the rabbit leaves the board
  model.Bewegung();
  EXPECT_EQ(Kind(0, 0), Abgegrast);
  model.Bewegung();
  EXPECT_EQ(Kind(0, 0), Abgegrast);
  EXPECT_EQ(Regrowth(0, 0), 1);
  model.Bewegung();
  EXPECT_EQ(Kind(0, 0), Wiese);  // in the third turn after grazing
  EXPECT_EQ(Regrowth(0, 0), 0);

  // Count out under an animal: grazed until it leaves, meadow the turn after.
  Put(5, 5, FuchsAbgegrast, 1, 20);
  Regrowth(5, 5) = 1;
  // Burrow rabbits box the fox in, so it stays on its grazed cell while the count runs out.
  for (int d = 1; d <= 8; ++d) Put(5 + DirectionColumn[d], 5 + DirectionRow[d], HaseImBau, 1, 7);
  model.Bewegung();
  EXPECT_EQ(Kind(5, 5), FuchsAbgegrast);
  EXPECT_EQ(Regrowth(5, 5), 0);
  // Builds a fresh board from positional members: a new Feld and zeroed age, energy and flags,
  // with only Nachwachsen carried over.
  model.board = Board{Board{}.Feld, {}, {}, {}, {}, model.board.Nachwachsen};
  Put(5, 5, Abgegrast);  // the fox left, nobody else about
  model.Bewegung();
  EXPECT_EQ(Kind(5, 5), Wiese);
}

TEST_F(TurnRules, TurnWithoutAnimalsOnlyCountsRegrowthDown) {
  Put(0, 0, Bau);
  Put(19, 11, Bau);
  Put(3, 3, Abgegrast);
  Regrowth(3, 3) = 2;
  model.Bewegung();
  EXPECT_EQ(random.used, 0);
  // 240 cells less two burrows and one grazed cell is 237; with no animals no draw is made.
  EXPECT_EQ(model.AnzahlPflanzen, 237);
  EXPECT_EQ(Kind(3, 3), Abgegrast);
  model.Bewegung();
  // The count went 2 to 1 in the first turn and reaches 0 in the second, so the cell is meadow
  // again and green rises to 238.
  EXPECT_EQ(model.AnzahlPflanzen, 238);
  EXPECT_EQ(model.AnzahlHasen, 0);
  EXPECT_EQ(model.AnzahlFuechse, 0);
}

TEST_F(TurnRules, TurnNumberAndHistory) {
  Put(0, 0, Fuchs, 1, 20);
  model.PlayTurn();
  EXPECT_EQ(model.Zugzahl, 1);
  EXPECT_EQ(model.VerlaufFuechse[1], 1);
  // A fox on meadow keeps its cell green, so all 240 cells count.
  EXPECT_EQ(model.VerlaufPflanzen[1], 240);
  model.Zugzahl = 999;
  model.PlayTurn();
  EXPECT_EQ(model.VerlaufFuechse[1000], 1);
  model.PlayTurn();  // turn 1001 is shown but not recorded
  EXPECT_EQ(model.Zugzahl, 1001);
  // Zugzahl is 32-bit, so it keeps counting past 32767, while the history stops at index 1000.
  model.Zugzahl = 40000;  // past the 16-bit range
  model.PlayTurn();
  EXPECT_EQ(model.Zugzahl, 40001);
}

using Placing = Fixture;

TEST_F(Placing, DroppedAnimalsTakeTheGroundAndMaximumEnergy) {
  model.DropPiece(CellIndex(2, 2), Hase);
  EXPECT_EQ(Kind(2, 2), Hase);
  EXPECT_EQ(Energy(2, 2), 7);
  Regrowth(3, 2) = 1;
  // Dropped on a cell whose regrowth count is still running, a rabbit takes the grazed-ground
  // kind, whatever kind the piece names.
  model.DropPiece(CellIndex(3, 2), HaseImBau);
  EXPECT_EQ(Kind(3, 2), HaseAbgegrast);
  Regrowth(4, 2) = 2;
  model.DropPiece(CellIndex(4, 2), Fuchs);
  EXPECT_EQ(Kind(4, 2), FuchsAbgegrast);
  EXPECT_EQ(Energy(4, 2), 20);
  model.DropPiece(CellIndex(5, 2), Bau);
  EXPECT_EQ(Kind(5, 2), Bau);
  EXPECT_EQ(model.AnzahlHasen, 2);
  EXPECT_EQ(model.AnzahlFuechse, 1);
  EXPECT_EQ(model.AnzahlPflanzen, 240 - 1 - 1 - 1 - 1 + 1);  // rabbit on meadow is green
  // Still setting up: turn 0 holds these counts.
  EXPECT_EQ(model.VerlaufHasen[0], 2);
  EXPECT_EQ(model.VerlaufFuechse[0], 1);
  // With a maximum energy of 0 a dropped rabbit starves at once.
  model.settings.RabbitMaxEnergy = 0;
  model.DropPiece(CellIndex(9, 9), Hase);
  // The recount after the drop removes the rabbit at once, leaving meadow and the rabbit count
  // unchanged at 2.
  EXPECT_EQ(Kind(9, 9), Wiese);
  EXPECT_EQ(model.AnzahlHasen, 2);
  // A piece number outside the palette is ignored.
  model.DropPiece(CellIndex(9, 9), 7);
  model.DropPiece(240, Hase);
  EXPECT_EQ(Kind(9, 9), Wiese);
}

TEST_F(Placing, ClearingEmptiesEveryCellAndKeepsRegrowth) {
  for (int i = 0; i < CellCount; ++i) model.board.Feld[i] = Fuchs;
  Regrowth(7, 7) = 2;
  model.Zugzahl = 12;
  model.VerlaufHasen[0] = 9;
  model.ClearBoard();
  for (int i = 0; i < CellCount; ++i) EXPECT_EQ(model.board.Feld[i], Wiese) << i;
  EXPECT_EQ(model.Zugzahl, 0);
  // Slot 0 is rewritten with the counts of the cleared board: no rabbits and 240 green cells.
  EXPECT_EQ(model.VerlaufHasen[0], 0);
  EXPECT_EQ(model.VerlaufPflanzen[0], 240);
  model.DropPiece(CellIndex(7, 7), Hase);
  // The regrowth count of 2 survived the clearing, so a dropped rabbit lands on grazed ground.
  EXPECT_EQ(Kind(7, 7), HaseAbgegrast);
}

TEST_F(Placing, RandomPlacementDrawsAndSkipsOccupiedCells) {
  // 25 %: 59 draws per species; every draw 0 picks cell 1, never cell 0.
  ScriptedRandom zeros({}, 0.0);
  Ecosystem m(zeros);
  m.Zugzahl = 5;
  m.PlaceAtRandom(25, 25);
  // 59 draws for each of the two species: 118.
  EXPECT_EQ(zeros.used, 118);
  EXPECT_EQ(m.board.Feld[0], Wiese);
  EXPECT_EQ(m.board.Feld[1], Fuchs);
  EXPECT_EQ(m.board.Energie[1], 20);
  EXPECT_EQ(m.CountBoard().rabbits, 0);  // every rabbit draw hit the fox
  EXPECT_EQ(m.Zugzahl, 0);
  EXPECT_EQ(m.VerlaufFuechse[0], 1);
  // Placing writes the board and history slot 0 but does not recount, so the public counters still
  // read 0.
  EXPECT_EQ(m.AnzahlFuechse, 0);  // the counters wait for the next drop or turn

  ScriptedRandom last({}, 0.99999);
  Ecosystem n(last);
  n.PlaceAtRandom(1, 0);
  // One percent of rabbits and no foxes take two draws in all; 0.99999 selects the last cell, 239.
  EXPECT_EQ(last.used, 2);
  EXPECT_EQ(n.board.Feld[239], Hase);
  EXPECT_EQ(n.board.Energie[239], 7);
}

TEST_F(Placing, InspectorTexts) {
  Put(1, 1, Fuchs, 12, 9);
  Put(2, 1, Abgegrast);
  Regrowth(2, 1) = 2;
  Put(3, 1, Bau);
  Inspection fox = InspectCell(model, CellIndex(1, 1));
  EXPECT_EQ(fox.hovered, HoverFox);
  EXPECT_EQ(fox.age, "12");
  EXPECT_EQ(fox.energy, "9");
  Inspection grazed = InspectCell(model, CellIndex(2, 1));
  EXPECT_EQ(grazed.hovered, HoverGrazed);
  // A grazed cell shows its regrowth count negated as the age, and its energy is none, so that
  // label keeps its text.
  EXPECT_EQ(grazed.age, "-2");
  EXPECT_FALSE(grazed.energy.has_value());
  EXPECT_TRUE(grazed.grazed);
  Inspection burrow = InspectCell(model, CellIndex(3, 1));
  EXPECT_EQ(burrow.hovered, HoverNothing);
  EXPECT_EQ(burrow.age, "");
  // Unlike the grazed cell, the burrow's energy is an empty string, which blanks the label.
  EXPECT_EQ(burrow.energy, "");
}

TEST(StatisticsPage, CountsSharesAndBars) {
  Settings s;
  Statistics meadow = Statistik({0, 0, 240}, HoverNothing, "", "", s);
  EXPECT_EQ(meadow.rabbitCount, "0");
  EXPECT_EQ(meadow.rabbitBar, 0);
  EXPECT_EQ(meadow.rabbitShare, "0");
  EXPECT_EQ(meadow.rabbitShareBar, 15);
  EXPECT_EQ(meadow.foxShareBar, 15);
  EXPECT_EQ(meadow.greenPercent, "100");
  // A full board gives the whole 2000-twip bar; with no animals both share bars and the age and
  // energy bars stand at 15.
  EXPECT_EQ(meadow.greenBar, 2000);
  EXPECT_EQ(meadow.ageBar, 15);
  EXPECT_EQ(meadow.energyBar, 15);
  EXPECT_EQ(meadow.ageText, "");

  Statistics green = Statistik({0, 0, 239}, HoverNothing, "", "", s);
  EXPECT_EQ(green.greenPercent, "99");
  // 239 of 240 is 99.6 percent, shown as 99, while 239 / 240 of 2000 is 1991.7, shown as 1992.
  EXPECT_EQ(green.greenBar, 1992);

  Statistics one = Statistik({1, 0, 240}, HoverNothing, "", "", s);
  EXPECT_EQ(one.rabbitShare, "100");
  EXPECT_EQ(one.rabbitShareBar, 2000);
  EXPECT_EQ(one.foxShare, "0");
  EXPECT_EQ(one.foxShareBar, 0);

  Statistics many = Statistik({97, 0, 200}, HoverNothing, "", "", s);
  EXPECT_EQ(many.rabbitShare, "99");
  EXPECT_EQ(many.rabbitShareBar, 1980);
  EXPECT_EQ(many.rabbitCount, "97");
  // 97 / 240 of 2000 is 808.3, shown as 808.
  EXPECT_EQ(many.rabbitBar, 808);
}

TEST(StatisticsPage, HoveredCellBars) {
  Settings s;
  Statistics rabbit = Statistik({1, 0, 240}, HoverRabbit, "8", "7", s);
  // Age 8 of the maximum 16 gives half of 2000; energy 7 of 7 gives all of it.
  EXPECT_EQ(rabbit.ageBar, 1000);
  EXPECT_EQ(rabbit.energyBar, 2000);
  EXPECT_EQ(rabbit.ageText, "8");
  Statistics fox = Statistik({0, 1, 240}, HoverFox, "10", "5", s);
  // Fox age 10 of 40 and energy 5 of 20 both give a quarter, 500.
  EXPECT_EQ(fox.ageBar, 500);
  EXPECT_EQ(fox.energyBar, 500);
  Statistics grazed = Statistik({0, 0, 239}, HoverGrazed, "-2", "7", s);
  EXPECT_EQ(grazed.ageText, "-2");
  // The caption -2 gives 1333, two thirds of 2000.
  EXPECT_EQ(grazed.ageBar, 1333);
  EXPECT_FALSE(grazed.energyBar.has_value());  // left alone
  // A maximum age of 0 skips only the age bar.
  s.RabbitMaxAge = 0;
  Statistics noAge = Statistik({1, 0, 240}, HoverRabbit, "8", "7", s);
  EXPECT_FALSE(noAge.ageBar.has_value());
  EXPECT_EQ(noAge.energyBar, 2000);
  EXPECT_EQ(noAge.rabbitCount, "1");
  // An empty caption (the pointer met meadow before) fails its bar alone.
  Statistics empty = Statistik({1, 0, 240}, HoverRabbit, "", "7", s);
  EXPECT_FALSE(empty.ageBar.has_value());
  EXPECT_EQ(empty.energyBar, 2000);
}

TEST(TurnCountArrows, HeldArrowSequences) {
  // Holds one arrow from a start value, keeping that value as startCount, and records each new
  // count until a tick changes nothing or 200 ticks pass.
  auto hold = [](int16_t from, bool down) {
    std::vector<int16_t> seen;
    int16_t v = from;
    for (int tick = 0; tick < 200; ++tick) {
      const int16_t next = SpinTick(v, from, down, !down);
      if (next == v) break;
      v = next;
      seen.push_back(v);
    }
    return seen;
  };
  std::vector<int16_t> down505;
  for (int v = 504; v >= 485; --v) down505.push_back(static_cast<int16_t>(v));
  // After twenty single steps the count moves by ten, and near the bottom single steps return: 15,
  // then 5, 4, 3, 2, 1.
  for (int v = 475; v >= 15; v -= 10) down505.push_back(static_cast<int16_t>(v));
  for (int v : {5, 4, 3, 2, 1}) down505.push_back(static_cast<int16_t>(v));
  EXPECT_EQ(hold(505, true), down505);

  std::vector<int16_t> up1;
  for (int v = 2; v <= 21; ++v) up1.push_back(static_cast<int16_t>(v));
  for (int v = 31; v <= 991; v += 10) up1.push_back(static_cast<int16_t>(v));
  for (int v = 992; v <= 1000; ++v) up1.push_back(static_cast<int16_t>(v));
  EXPECT_EQ(hold(1, false), up1);

  std::vector<int16_t> up985;
  // From 985 twenty single steps already reach 1000, so no step of ten appears.
  for (int v = 986; v <= 1000; ++v) up985.push_back(static_cast<int16_t>(v));
  EXPECT_EQ(hold(985, false), up985);

  std::vector<int16_t> down1000;
  for (int v = 999; v >= 980; --v) down1000.push_back(static_cast<int16_t>(v));
  for (int v = 970; v >= 10; v -= 10) down1000.push_back(static_cast<int16_t>(v));
  for (int v = 9; v >= 1; --v) down1000.push_back(static_cast<int16_t>(v));
  EXPECT_EQ(hold(1000, true), down1000);

  // At the end of the range a held arrow changes nothing, so the sequence is empty.
  EXPECT_TRUE(hold(1, true).empty());
  EXPECT_TRUE(hold(1000, false).empty());
  EXPECT_EQ(SpinTick(7, 7, false, false), 7);
}

TEST_F(Fixture, GraphAxisAndCurves) {
  Graph none = PlanGraph(model);
  EXPECT_EQ(none.n, 0);
  // With no turns the axis shows 1 to 5 and nothing is drawn.
  EXPECT_EQ(none.axisLabels, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(none.segments.empty());

  model.ClearBoard();
  for (int t = 0; t < 3; ++t) model.PlayTurn();
  Graph three = PlanGraph(model);
  // 5700 twips across divided by at least five turns: three turns still get 5700 / 5 = 1140 each.
  EXPECT_EQ(three.turnWidth, 1140);
  // One segment per series per turn, interleaved rabbits, foxes and green: 3 * 3 = 9.
  ASSERT_EQ(three.segments.size(), 9u);
  EXPECT_EQ(three.segments[2].series, 2);
  // The green history starts at 240 of 240 cells, the top of the graph.
  EXPECT_DOUBLE_EQ(three.segments[2].y0, GraphTop);  // the green curve starts at 240
  EXPECT_DOUBLE_EQ(three.segments[0].y0, GraphBottom);
  EXPECT_DOUBLE_EQ(three.segments[8].x1, GraphLeft + 3 * 1140);

  model.Zugzahl = 7;
  Graph seven = PlanGraph(model);
  // Fifths of 7 are 1.4, 2.8, 4.2, 5.6 and 7, truncated to 1, 2, 4, 5 and 7; the width is 5700 /
  // 7.
  EXPECT_EQ(seven.axisLabels, (std::array<int32_t, 5>{1, 2, 4, 5, 7}));
  EXPECT_NEAR(seven.turnWidth, 814.2857, 1e-3);

  model.Zugzahl = 5;
  EXPECT_EQ(PlanGraph(model).axisLabels, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));

  model.Zugzahl = 1234;
  model.VerlaufHasen[1000] = 120;
  Graph full = PlanGraph(model);
  // Zugzahl 1234 is capped at the 1000 recorded turns, so each turn gets 5700 / 1000 = 5.7 twips.
  EXPECT_EQ(full.n, 1000);
  EXPECT_EQ(full.axisLabels, (std::array<int32_t, 5>{200, 400, 600, 800, 1000}));
  EXPECT_NEAR(full.turnWidth, 5.7, 1e-9);
  EXPECT_NEAR(full.segments[2997].x1, GraphRight, 1e-6);
  // Segment 2997 is the rabbit curve of turn 1000; 120 of 240 cells lifts it half of the 3300-twip
  // height, 1650.
  EXPECT_NEAR(full.segments[2997].y1, GraphBottom - 1650, 1e-6);
}

}  // namespace
}  // namespace warrenfox
