// The ecosystem of rabbits and foxes on a 20 x 12 board: board state, settings,
// the litter table, one turn (Bewegung), placing, the run history and the
// figures of the statistics page, the turn-count arrows and the history graph.
// Free of controls: the form reads and writes it, the tests play it directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace warrenfox {

constexpr int16_t Breite = 20;
constexpr int16_t Hoehe = 12;
constexpr int16_t LastCellIndex = Breite * Hoehe - 1;
constexpr int CellCount = Breite * Hoehe;

// Feldart, the kind of a cell. An animal's kind carries its ground.
enum Feldart : int16_t {
  Wiese = 0,           // meadow
  Bau = 1,             // burrow
  Hase = 2,            // rabbit on meadow
  HaseImBau = 3,       // rabbit in its burrow
  Fuchs = 4,           // fox on meadow
  Abgegrast = 5,       // grazed meadow
  HaseAbgegrast = 6,   // rabbit on grazed meadow
  FuchsAbgegrast = 7,  // fox on grazed meadow
};
constexpr int KindCount = 8;

constexpr bool IsRabbit(int16_t kind) {
  return kind == Hase || kind == HaseImBau || kind == HaseAbgegrast;
}
constexpr bool IsFox(int16_t kind) {
  return kind == Fuchs || kind == FuchsAbgegrast;
}
constexpr bool IsGreen(int16_t kind) {
  return kind == Wiese || kind == Hase || kind == Fuchs;
}

// Uniform draws in [0, 1). The program seeds one from the clock; tests script them.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double Uniform() = 0;
};

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  double Uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937 engine_;
};

// The fifteen settings, in the order of their knobs on the settings page.
enum SettingIndex : int {
  RabbitMaxAgeSetting = 0,
  RabbitMaxEnergySetting,
  RabbitFoodEnergySetting,
  RabbitMoveCostSetting,
  RabbitMinBreedingAgeSetting,
  RabbitLitterIntervalSetting,
  PlantRegrowthTurnsSetting,
  RabbitMeanLitterSetting,
  FoxMaxAgeSetting,
  FoxMaxEnergySetting,
  FoxFoodEnergySetting,
  FoxMoveCostSetting,
  FoxMinBreedingAgeSetting,
  FoxLitterIntervalSetting,
  FoxMeanLitterSetting,
};
constexpr int SettingCount = 15;

// The breeding ages end at nine tenths of the maximum age, at least 1.
constexpr int16_t MaxBreedingAge(int16_t maxAge) {
  const int v = maxAge * 9 / 10;
  return static_cast<int16_t>(v < 1 ? 1 : v);
}

struct Settings {
  int16_t RabbitMaxAge = 16;
  int16_t RabbitMaxEnergy = 7;
  int16_t RabbitFoodEnergy = 3;
  int16_t RabbitMoveCost = 2;
  int16_t RabbitMinBreedingAge = 4;
  int16_t RabbitLitterInterval = 3;
  int16_t PlantRegrowthTurns = 2;
  int16_t RabbitMeanLitter = 6;
  int16_t FoxMaxAge = 40;
  int16_t FoxMaxEnergy = 20;
  int16_t FoxFoodEnergy = 8;
  int16_t FoxMoveCost = 3;
  int16_t FoxMinBreedingAge = 7;
  int16_t FoxLitterInterval = 5;
  int16_t FoxMeanLitter = 2;
  // Follow the maximum ages; set through Set().
  int16_t RabbitMaxBreedingAge = MaxBreedingAge(16);
  int16_t FoxMaxBreedingAge = MaxBreedingAge(40);

  int16_t Get(int k) const;
  // Sets setting k; a maximum age also sets that animal's maximum breeding age.
  void Set(int k, int16_t value);
};

// The settings knobs: left edge L (twips on the settings page) <-> value.
struct KnobScale {
  int16_t step;     // twips per unit
  int16_t base;     // L of the value 0
  int16_t least;    // smallest value
  int16_t most;     // largest value
  int16_t minLeft;  // the knob's range of travel
  int16_t maxLeft;
};
const KnobScale& SettingKnob(int k);
// Where the settings page puts knob k for a value.
int16_t KnobLeftForValue(int k, int16_t value);
// The value of knob k standing at L: the value whose place is nearest, so that
// a knob put in place for a value reads back that value.
int16_t ValueForKnobLeft(int k, int L);

// The two random-placement knobs (60 to 1500 twips) give 0 to 25 percent.
constexpr int PlacementKnobMinLeft = 60;
constexpr int PlacementKnobMaxLeft = 1500;
int16_t PercentForPlacementKnob(int L);
// The speed knob (3300 to 4800 twips) gives the pause after a turn in 100 ms ticks.
constexpr int SpeedKnobMinLeft = 3300;
constexpr int SpeedKnobMaxLeft = 4800;
int16_t WartezeitForSpeedKnob(int L);

// Cumulative litter table, Wurftabelle(m, n) for mean litter m and litter n, 1 to 8.
class Wurftabelle {
 public:
  Wurftabelle();
  int16_t operator()(int m, int n) const { return table_[m - 1][n - 1]; }
  // Litter size for a draw r of 1 to 100 with mean litter m.
  int16_t LitterSize(int m, int r) const;

 private:
  int16_t table_[8][8];
};

// Neighbour directions 1 to 8, clockwise from the upper left.
constexpr int DirectionColumn[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
constexpr int DirectionRow[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};

// Per-cell state, each indexed by cell = row * Breite + column.
struct Board {
  std::array<int16_t, CellCount> Feld{};
  std::array<int16_t, CellCount> Alter{};
  std::array<int16_t, CellCount> Energie{};
  std::array<int16_t, CellCount> Gealtert{};  // true (-1): aged and paid this turn
  std::array<int16_t, CellCount> Gezogen{};   // true (-1): arrived this turn
  std::array<int16_t, CellCount> Nachwachsen{};
};

constexpr int CellIndex(int column, int row) {
  return row * Breite + column;
}

// The population counts of one moment.
struct Counts {
  int16_t rabbits = 0;
  int16_t foxes = 0;
  int16_t green = CellCount;
};

// Counts after the last turn, index t for turn t (0 to 1000).
constexpr int HistoryLast = 1000;

class Ecosystem {
 public:
  explicit Ecosystem(RandomSource& random);

  Settings settings;
  Board board;
  int16_t AnzahlHasen = 0;
  int16_t AnzahlFuechse = 0;
  int16_t AnzahlPflanzen = CellCount;
  int32_t Zugzahl = 0;  // turns played since the last clearing or placing
  std::array<int16_t, HistoryLast + 1> VerlaufHasen{};
  std::array<int16_t, HistoryLast + 1> VerlaufFuechse{};
  std::array<int16_t, HistoryLast + 1> VerlaufPflanzen{};

  const Wurftabelle& litterTable() const { return wurftabelle_; }
  int16_t Kind(int column, int row) const { return board.Feld[CellIndex(column, row)]; }

  // One turn over the whole board; ends with the recount.
  void Bewegung();
  // One turn of a run: the turn, the turn number and the history entry.
  void PlayTurn();

  // Parts of a turn, public so that single steps can be tried.
  int16_t VirizoznHase(int16_t column, int16_t row);
  int16_t VirizoznFuchs(int16_t column, int16_t row);
  void SetzenHase(int16_t column, int16_t row, int16_t direction);
  void SetzenFuchs(int16_t column, int16_t row, int16_t direction);
  void HasenVermehrung(int16_t column, int16_t row);
  void FuchsVermehrung(int16_t column, int16_t row);

  // A palette piece (0 meadow ... 4 fox) dropped on a cell, then the recount.
  void DropPiece(int cell, int16_t piece);
  // "Tout effacer": all meadow, regrowth counts kept, turn number 0.
  void ClearBoard();
  // "Placer": clear, then foxes and rabbits on random cells (percent of the cells).
  void PlaceAtRandom(int16_t rabbitPercent, int16_t foxPercent);

  // Counts of the board as it stands (no deaths).
  Counts CountBoard() const;

 private:
  bool NeighbourExists(int column, int row, int direction) const;
  int Neighbour(int column, int row, int direction) const;
  int16_t ChooseMove(int16_t column, int16_t row, bool fox);
  void Breed(int16_t column, int16_t row, bool fox);
  // Removes the old and starved animals and counts the rest.
  void Recount(bool cutEnergy);
  void RecordTurn(int32_t turn, const Counts& counts);
  void ClearCells();

  RandomSource& random_;
  Wurftabelle wurftabelle_;
};

// The cell under the pointer, as the statistics page knows it.
enum HoveredKind : int16_t { HoverNothing = 0, HoverRabbit = 1, HoverFox = 2, HoverGrazed = 3 };
int16_t HoveredCellKind(int16_t kind);

// What the cell inspector writes for a cell.
struct Inspection {
  int16_t hovered = HoverNothing;
  std::string age;                    // Label3(0)
  std::optional<std::string> energy;  // Label3(1); none: keeps its text
  bool grazed = false;                // "Croissance" and the energy hidden
};
Inspection InspectCell(const Ecosystem& model, int cell);

// The figures of the statistics page. A value that cannot be computed (a
// division by zero, a caption that is no number, a negative width) is none:
// its control keeps what it showed.
struct Statistics {
  std::string rabbitCount, foxCount;
  std::optional<int> rabbitBar, foxBar;
  std::string greenPercent;
  std::optional<int> greenBar;
  std::string rabbitShare, foxShare;
  std::optional<int> rabbitShareBar, foxShareBar;
  std::string ageText, energyText;
  std::optional<int> ageBar, energyBar;
};
Statistics Statistik(const Counts& counts, int16_t hovered, const std::string& ageCaption,
                     const std::string& energyCaption, const Settings& settings);

// The turn count of the arrows: one tick of the 100 ms timer while an arrow is held.
int16_t SpinTick(int16_t count, int16_t startCount, bool downHeld, bool upHeld);

// The history graph, in twips of the graph page.
struct GraphSegment {
  int series;  // 0 rabbits, 1 foxes, 2 green cells
  double x0, y0, x1, y1;
};
struct Graph {
  int n = 0;                // turns shown
  double turnWidth = 1140;  // twips per turn
  std::array<int32_t, 5> axisLabels{};
  std::vector<GraphSegment> segments;
};
constexpr double GraphLeft = 1080;
constexpr double GraphTop = 480;
constexpr double GraphBottom = 3780;
constexpr double GraphRight = 6780;
Graph PlanGraph(const Ecosystem& model);

}  // namespace warrenfox
