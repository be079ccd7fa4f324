/*
 * Simulates rabbits and foxes on a grid of cells and prepares what the screen shows of it.
 * Ecosystem keeps the board as parallel per-cell arrays: Feld for the kind, plus Alter, Energie,
 * Nachwachsen and the per-turn flags Gezogen and Gealtert. It also keeps the counts, the turn
 * number Zugzahl and the per-turn history. PlayTurn runs Bewegung, whose passes reset flags and
 * regrow Abgegrast, move or breed each animal through ChooseMove, the Setzen and Vermehrung
 * methods, then let Recount remove the dead and count. The free functions turn settings into
 * slider positions, captions into bar widths, held arrows into turn counts and the history into
 * graph segments.
 */
#include "simulations/life/warrenfox/ecosystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace warrenfox {

namespace {

// Flags are stored as int16_t with -1 for set and 0 for clear. Tests such as !b.Gealtert[i] read
// any non-zero value as set.
constexpr int16_t True = -1;
constexpr int16_t False = 0;

// step, base, least, most, travel from, travel to
constexpr KnobScale kKnobs[SettingCount] = {
    {33, 25, 0, 50, 0, 1680},      {22, 30, 0, 75, 0, 1680},       {84, 0, 0, 20, 0, 1680},
    {84, 2160, 0, 20, 2160, 3840}, {33, 25, 0, 50, 0, 1680},       {168, 2160, 1, 10, 2160, 3840},
    {168, 0, 1, 10, 0, 1680},      {210, 2160, 1, 8, 2160, 3840},  {33, 4440, 0, 50, 4440, 6120},
    {22, 4440, 0, 75, 4440, 6120}, {84, 4440, 0, 20, 4440, 6120},  {84, 6600, 0, 20, 6600, 8280},
    {33, 4440, 0, 50, 4440, 6120}, {168, 6600, 1, 10, 6600, 8280}, {210, 6600, 1, 8, 6600, 8280},
};

// A whole number as the labels show it: the full text, an optional sign and digits.
std::optional<long> StrictNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t i = 0;
  if (text[0] == '-' || text[0] == '+') i = 1;
  if (i == text.size()) return std::nullopt;
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  // Nine digits at most keep the value below 10^9, within any long, so strtol never saturates.
  // "+12" gives 12, while "-" and "1 2" give no number.
  if (text.size() - i > 9) return std::nullopt;
  return std::strtol(text.c_str(), nullptr, 10);
}

// A bar width in twips; a shape takes no negative or non-finite width.
std::optional<int> Width(double twips) {
  // lround rounds halves away from zero, so 12.5 twips give 13. Anything above 1e6 is refused,
  // like NaN.
  if (!std::isfinite(twips) || twips < 0 || twips > 1e6) return std::nullopt;
  return static_cast<int>(std::lround(twips));
}

}  // namespace

// An unknown k gives 0.
int16_t Settings::Get(int k) const {
  switch (k) {
    case RabbitMaxAgeSetting:
      return RabbitMaxAge;
    case RabbitMaxEnergySetting:
      return RabbitMaxEnergy;
    case RabbitFoodEnergySetting:
      return RabbitFoodEnergy;
    case RabbitMoveCostSetting:
      return RabbitMoveCost;
    case RabbitMinBreedingAgeSetting:
      return RabbitMinBreedingAge;
    case RabbitLitterIntervalSetting:
      return RabbitLitterInterval;
    case PlantRegrowthTurnsSetting:
      return PlantRegrowthTurns;
    case RabbitMeanLitterSetting:
      return RabbitMeanLitter;
    case FoxMaxAgeSetting:
      return FoxMaxAge;
    case FoxMaxEnergySetting:
      return FoxMaxEnergy;
    case FoxFoodEnergySetting:
      return FoxFoodEnergy;
    case FoxMoveCostSetting:
      return FoxMoveCost;
    case FoxMinBreedingAgeSetting:
      return FoxMinBreedingAge;
    case FoxLitterIntervalSetting:
      return FoxLitterInterval;
    case FoxMeanLitterSetting:
      return FoxMeanLitter;
    default:
      return 0;
  }
}

void Settings::Set(int k, int16_t value) {
  switch (k) {
    case RabbitMaxAgeSetting:
      RabbitMaxAge = value;
      // Setting a maximum age also recomputes the matching maximum breeding age, so the breeding
      // window in Bewegung follows the slider.
      RabbitMaxBreedingAge = MaxBreedingAge(value);
      break;
    case RabbitMaxEnergySetting:
      RabbitMaxEnergy = value;
      break;
    case RabbitFoodEnergySetting:
      RabbitFoodEnergy = value;
      break;
    case RabbitMoveCostSetting:
      RabbitMoveCost = value;
      break;
    case RabbitMinBreedingAgeSetting:
      RabbitMinBreedingAge = value;
      break;
    case RabbitLitterIntervalSetting:
      RabbitLitterInterval = value;
      break;
    case PlantRegrowthTurnsSetting:
      PlantRegrowthTurns = value;
      break;
    case RabbitMeanLitterSetting:
      RabbitMeanLitter = value;
      break;
    case FoxMaxAgeSetting:
      FoxMaxAge = value;
      FoxMaxBreedingAge = MaxBreedingAge(value);
      break;
    case FoxMaxEnergySetting:
      FoxMaxEnergy = value;
      break;
    case FoxFoodEnergySetting:
      FoxFoodEnergy = value;
      break;
    case FoxMoveCostSetting:
      FoxMoveCost = value;
      break;
    case FoxMinBreedingAgeSetting:
      FoxMinBreedingAge = value;
      break;
    case FoxLitterIntervalSetting:
      FoxLitterInterval = value;
      break;
    case FoxMeanLitterSetting:
      FoxMeanLitter = value;
      break;
    default:
      break;
  }
}

// k is clamped, so an out-of-range setting reads the first or the last scale.
const KnobScale& SettingKnob(int k) {
  return kKnobs[std::clamp(k, 0, SettingCount - 1)];
}

int16_t KnobLeftForValue(int k, int16_t value) {
  const KnobScale& s = SettingKnob(k);
  // With the first scale (step 33, base 25), a value of 50 puts the knob at 33 × 50 + 25 = 1675,
  // inside its travel of 0 to 1680.
  return static_cast<int16_t>(s.step * value + s.base);
}

int16_t ValueForKnobLeft(int k, int L) {
  const KnobScale& s = SettingKnob(k);
  // The inverse of KnobLeftForValue: it rounds to the nearest value and clamps to least..most.
  // With the first scale, a left of 1000 gives floor(975 / 33 + 0.5) = 30.
  const int v = static_cast<int>(std::floor((L - s.base) / static_cast<double>(s.step) + 0.5));
  return static_cast<int16_t>(std::clamp<int>(v, s.least, s.most));
}

int16_t PercentForPlacementKnob(int L) {
  // Each 57.6 (that is, 1440 / 25) beyond 60 adds one percent, floored, so a left of 1500 gives
  // 25.
  return static_cast<int16_t>(std::floor((L - 60) / (1440.0 / 25.0)));
}

int16_t WartezeitForSpeedKnob(int L) {
  // Each 100 beyond 3299 adds one, floored: 3299 gives 0 and 4299 gives 10.
  return static_cast<int16_t>(std::floor((L - 3299) / 100.0));
}

// For each mean m, size n = m weighs 0.66, and the weight falls off by powers of 0.66 below m and
// of 0.34 above it. The weights are scaled to sum to 100 and accumulated, so table_[m-1] holds a
// cumulative percent per litter size. For m = 1 the weights sum to about 0.835, giving about 79
// for n = 1 and 93 for n = 2.
Wurftabelle::Wurftabelle() {
  for (int m = 1; m <= 8; ++m) {
    // w is indexed 1 to 8; w[0] stays unused.
    float w[9];
    float sum = 0;
    for (int n = 1; n <= 8; ++n) {
      if (n == m)
        w[n] = 0.66f;
      else if (n < m)
        w[n] = static_cast<float>(std::pow(0.66, m - n + 1));
      else
        w[n] = static_cast<float>(std::pow(0.34, n - m + 1));
      sum += w[n];
    }
    double c = 0;
    for (int n = 1; n <= 8; ++n) {
      c += w[n] * (100.0 / sum);
      table_[m - 1][n - 1] = static_cast<int16_t>(std::nearbyint(c));  // halves to even
    }
  }
}

// Picks the first litter size n whose cumulative entry reaches r (1 to 100). With m = 1, an r of
// 79 gives 1 and 80 gives 2. Anything past the seventh entry gives 8, and m is clamped to 1–8.
int16_t Wurftabelle::LitterSize(int m, int r) const {
  m = std::clamp(m, 1, 8);
  for (int n = 1; n <= 7; ++n)
    if (r <= (*this)(m, n)) return static_cast<int16_t>(n);
  return 8;
}

Ecosystem::Ecosystem(RandomSource& random) : random_(random) {
  // Turn 0 starts recorded as all zero, so the history is defined before any piece is placed.
  RecordTurn(0, Counts{});
}

bool Ecosystem::NeighbourExists(int column, int row, int direction) const {
  const int c = column + DirectionColumn[direction];
  const int r = row + DirectionRow[direction];
  return c >= 0 && c < Breite && r >= 0 && r < Hoehe;
}

// No bounds check here; the callers in this file test NeighbourExists first, or use a direction
// that already passed it.
int Ecosystem::Neighbour(int column, int row, int direction) const {
  return CellIndex(column + DirectionColumn[direction], row + DirectionRow[direction]);
}

void Ecosystem::Bewegung() {
  Board& b = board;
  // Pass 1: the per-turn flags, and the meadow grows back.
  for (int i = 0; i < CellCount; ++i) {
    b.Gezogen[i] = False;
    b.Gealtert[i] = False;
    // Nachwachsen counts down once per turn. A cell grazed with PlantRegrowthTurns 3 starts at 4
    // and turns back to Wiese at the start of the fourth turn after.
    if (b.Nachwachsen[i] > 0) --b.Nachwachsen[i];
    if (b.Feld[i] == Abgegrast && b.Nachwachsen[i] == 0) b.Feld[i] = Wiese;
  }
  // Pass 2: the animals, by the kind each cell has when it is visited.
  for (int i = 0; i < CellCount; ++i) {
    const int16_t column = static_cast<int16_t>(i % Breite);
    const int16_t row = static_cast<int16_t>(i / Breite);
    const int16_t kind = b.Feld[i];
    if (IsRabbit(kind)) {
      // k is 0 when the draw times RabbitLitterInterval is below 1; with an interval of 4, that
      // means a draw below 0.25. Breeding also needs an age strictly between the two breeding
      // ages. An animal that breeds skips ChooseMove, so it neither ages nor pays a move cost this
      // turn.
      const int k = static_cast<int>(std::floor(random_.Uniform() * settings.RabbitLitterInterval));
      if (b.Alter[i] > settings.RabbitMinBreedingAge &&
          b.Alter[i] < settings.RabbitMaxBreedingAge && k == 0) {
        HasenVermehrung(column, row);
      } else {
        const int16_t d = VirizoznHase(column, row);
        if (d > 0) SetzenHase(column, row, d);
      }
    } else if (IsFox(kind)) {
      const int k = static_cast<int>(std::floor(random_.Uniform() * settings.FoxLitterInterval));
      if (b.Alter[i] > settings.FoxMinBreedingAge && b.Alter[i] < settings.FoxMaxBreedingAge &&
          k == 0) {
        FuchsVermehrung(column, row);
      } else {
        const int16_t d = VirizoznFuchs(column, row);
        if (d > 0) SetzenFuchs(column, row, d);
      }
    }
  }
  // Pass 3: deaths and counts.
  Recount(true);
}

void Ecosystem::PlayTurn() {
  Bewegung();
  ++Zugzahl;
  // Turns beyond HistoryLast still play but are no longer recorded.
  if (Zugzahl <= HistoryLast)
    RecordTurn(Zugzahl, Counts{AnzahlHasen, AnzahlFuechse, AnzahlPflanzen});
}

void Ecosystem::Recount(bool cutEnergy) {
  Board& b = board;
  AnzahlHasen = 0;
  AnzahlFuechse = 0;
  AnzahlPflanzen = 0;
  for (int i = 0; i < CellCount; ++i) {
    int16_t& kind = b.Feld[i];
    if (IsRabbit(kind)) {
      // The cap applies after the turn's eating, so food energy above the maximum is lost.
      // DropPiece passes false and leaves energy as placed.
      if (cutEnergy && b.Energie[i] > settings.RabbitMaxEnergy)
        b.Energie[i] = settings.RabbitMaxEnergy;
      if (b.Alter[i] > settings.RabbitMaxAge || b.Energie[i] < 1) {
        // A dead rabbit leaves the ground it stood on: Hase gives Wiese, HaseImBau gives Bau, and
        // any other rabbit kind gives Abgegrast.
        kind = kind == Hase ? Wiese : kind == HaseImBau ? Bau : Abgegrast;
        b.Alter[i] = 0;
        b.Energie[i] = 0;
      } else {
        ++AnzahlHasen;
      }
    } else if (IsFox(kind)) {
      if (cutEnergy && b.Energie[i] > settings.FoxMaxEnergy) b.Energie[i] = settings.FoxMaxEnergy;
      if (b.Alter[i] > settings.FoxMaxAge || b.Energie[i] < 1) {
        kind = kind == Fuchs ? Wiese : Abgegrast;
        b.Alter[i] = 0;
        b.Energie[i] = 0;
      } else {
        ++AnzahlFuechse;
      }
    }
    // Counted after any death has changed the kind, so the ground a dead animal leaves is counted
    // too.
    if (IsGreen(kind)) ++AnzahlPflanzen;
  }
}

int16_t Ecosystem::ChooseMove(int16_t column, int16_t row, bool fox) {
  Board& b = board;
  const int i = CellIndex(column, row);
  const int16_t r = static_cast<int16_t>(std::floor(random_.Uniform() * 8) + 1);
  // Ageing and the move cost are charged once per turn, even when no move is found. An animal that
  // already moved this turn is neither charged here nor moved again.
  if (!b.Gealtert[i] && !b.Gezogen[i]) {
    ++b.Alter[i];
    b.Energie[i] =
        static_cast<int16_t>(b.Energie[i] - (fox ? settings.FoxMoveCost : settings.RabbitMoveCost));
    b.Gealtert[i] = True;
  }
  if (b.Gezogen[i]) return 0;
  auto target = [&](int d) {
    if (!NeighbourExists(column, row, d)) return false;
    const int16_t k = b.Feld[Neighbour(column, row, d)];
    // Foxes may step onto Hase and HaseAbgegrast but not onto HaseImBau, while rabbits may enter
    // Bau.
    if (fox) return k == Wiese || k == Abgegrast || k == Hase || k == HaseAbgegrast;
    return k == Wiese || k == Bau || k == Abgegrast;
  };
  if (target(r)) return r;
  // If the random direction fails, all eight are tried from a second random start, wrapping round:
  // s = 6 tries 6, 7, 8, 1, and so on up to 5.
  const int s = static_cast<int>(std::floor(random_.Uniform() * 8) + 1);
  for (int j = 0; j < 8; ++j) {
    const int d = (s - 1 + j) % 8 + 1;
    if (target(d)) return static_cast<int16_t>(d);
  }
  return 0;
}

int16_t Ecosystem::VirizoznHase(int16_t column, int16_t row) {
  return ChooseMove(column, row, false);
}
int16_t Ecosystem::VirizoznFuchs(int16_t column, int16_t row) {
  return ChooseMove(column, row, true);
}

void Ecosystem::SetzenHase(int16_t column, int16_t row, int16_t direction) {
  Board& b = board;
  const int s = CellIndex(column, row);
  const int t = Neighbour(column, row, direction);
  switch (b.Feld[t]) {
    case Wiese:
      b.Feld[t] = Hase;
      // Food energy goes to the source before the copy below, so the rabbit carries it to its new
      // cell. Stepping onto Bau or Abgegrast gains nothing.
      b.Energie[s] = static_cast<int16_t>(b.Energie[s] + settings.RabbitFoodEnergy);
      break;
    case Bau:
      b.Feld[t] = HaseImBau;
      break;
    case Abgegrast:
      b.Feld[t] = HaseAbgegrast;
      break;
    default:
      break;
  }
  b.Alter[t] = b.Alter[s];
  b.Energie[t] = b.Energie[s];
  b.Gealtert[t] = b.Gealtert[s];
  // Gezogen marks the animal as moved, so the scan skips it if it reaches that cell later this
  // turn.
  b.Gezogen[t] = True;
  b.Energie[s] = 0;
  b.Alter[s] = 0;
  switch (b.Feld[s]) {
    case Hase:
      b.Feld[s] = Abgegrast;  // the rabbit has grazed the meadow
      // Regrowth starts one above PlantRegrowthTurns because pass 1 counts down before it checks.
      // A rabbit leaving HaseAbgegrast does not restart the timer.
      b.Nachwachsen[s] = static_cast<int16_t>(settings.PlantRegrowthTurns + 1);
      break;
    case HaseAbgegrast:
      b.Feld[s] = Abgegrast;
      break;
    case HaseImBau:
      b.Feld[s] = Bau;
      break;
    default:
      break;
  }
}

void Ecosystem::SetzenFuchs(int16_t column, int16_t row, int16_t direction) {
  Board& b = board;
  const int s = CellIndex(column, row);
  const int t = Neighbour(column, row, direction);
  switch (b.Feld[t]) {
    case Hase:
    case HaseAbgegrast:
      b.Feld[t] = Fuchs;
      // Both rabbit kinds become Fuchs when taken, and FoxFoodEnergy is added before the copy.
      b.Energie[s] = static_cast<int16_t>(b.Energie[s] + settings.FoxFoodEnergy);
      break;
    case Wiese:
      b.Feld[t] = Fuchs;
      break;
    case Abgegrast:
      b.Feld[t] = FuchsAbgegrast;
      break;
    default:
      break;
  }
  b.Alter[t] = b.Alter[s];
  b.Energie[t] = b.Energie[s];
  b.Gealtert[t] = b.Gealtert[s];
  b.Gezogen[t] = True;
  b.Energie[s] = 0;
  b.Alter[s] = 0;
  if (b.Feld[s] == FuchsAbgegrast)
    b.Feld[s] = Abgegrast;
  else if (b.Feld[s] == Fuchs)
    b.Feld[s] = Wiese;
}

void Ecosystem::Breed(int16_t column, int16_t row, bool fox) {
  Board& b = board;
  const int i = CellIndex(column, row);
  const int16_t maxEnergy = fox ? settings.FoxMaxEnergy : settings.RabbitMaxEnergy;
  const int divisor = fox ? 3 : 2;
  // Rabbits need at least half their maximum energy and foxes a third. With RabbitMaxEnergy 30, an
  // energy of 14 (28 < 30) stops here and 15 breeds. The parent keeps its energy.
  if (b.Energie[i] * divisor < maxEnergy) return;  // energy < maximum / divisor
  // r runs from 1 to 100 and picks the litter size from the table row of the mean litter setting.
  const int r = static_cast<int>(std::floor(random_.Uniform() * 100) + 1);
  const int n =
      wurftabelle_.LitterSize(fox ? settings.FoxMeanLitter : settings.RabbitMeanLitter, r);
  for (int young = 0; young < n; ++young) {
    int place = -1;
    // Each young takes the first free neighbour in direction order 1 to 8. The search restarts for
    // each young, so the litter fills the neighbours in turn.
    for (int d = 1; d <= 8 && place < 0; ++d) {
      if (!NeighbourExists(column, row, d)) continue;
      const int t = Neighbour(column, row, d);
      const int16_t k = b.Feld[t];
      if (k == Wiese || k == Abgegrast || (!fox && k == Bau)) place = t;
    }
    if (place < 0) return;  // no room: this young and the rest are lost
    int16_t& k = b.Feld[place];
    if (fox)
      k = k == Wiese ? Fuchs : FuchsAbgegrast;
    else
      k = k == Wiese ? Hase : k == Bau ? HaseImBau : HaseAbgegrast;
    b.Alter[place] = 0;
    // Young start at age 0 and full energy, marked as moved so they stay put this turn.
    b.Energie[place] = maxEnergy;
    b.Gezogen[place] = True;
  }
}

void Ecosystem::HasenVermehrung(int16_t column, int16_t row) {
  Breed(column, row, false);
}
void Ecosystem::FuchsVermehrung(int16_t column, int16_t row) {
  Breed(column, row, true);
}

// Counts without changing anything, unlike Recount, which also removes the dead.
Counts Ecosystem::CountBoard() const {
  Counts c{0, 0, 0};
  for (int16_t kind : board.Feld) {
    if (IsRabbit(kind)) ++c.rabbits;
    if (IsFox(kind)) ++c.foxes;
    if (IsGreen(kind)) ++c.green;
  }
  return c;
}

void Ecosystem::RecordTurn(int32_t turn, const Counts& counts) {
  if (turn < 0 || turn > HistoryLast) return;
  VerlaufHasen[turn] = counts.rabbits;
  VerlaufFuechse[turn] = counts.foxes;
  VerlaufPflanzen[turn] = counts.green;
}

void Ecosystem::DropPiece(int cell, int16_t piece) {
  // Cells outside the board, and pieces below 0 or above Fuchs, are ignored.
  if (cell < 0 || cell >= CellCount || piece < 0 || piece > Fuchs) return;
  Board& b = board;
  // A cell still regrowing gets the grazed variant of the animal.
  const bool grazed = b.Nachwachsen[cell] > 0;
  if (piece == Hase || piece == HaseImBau) {
    b.Feld[cell] = grazed ? static_cast<int16_t>(HaseAbgegrast) : piece;
    b.Alter[cell] = 0;
    b.Energie[cell] = settings.RabbitMaxEnergy;
  } else if (piece == Fuchs) {
    b.Feld[cell] = grazed ? FuchsAbgegrast : Fuchs;
    b.Alter[cell] = 0;
    b.Energie[cell] = settings.FoxMaxEnergy;
  } else {
    // Any other piece is written as given.
    b.Feld[cell] = piece;
  }
  Recount(false);
  // The board is still being set up: its counts are those of turn 0.
  if (Zugzahl == 0) RecordTurn(0, Counts{AnzahlHasen, AnzahlFuechse, AnzahlPflanzen});
}

// Nachwachsen and the per-turn flags keep their values.
void Ecosystem::ClearCells() {
  board.Feld.fill(Wiese);
  board.Alter.fill(0);
  board.Energie.fill(0);
}

void Ecosystem::ClearBoard() {
  ClearCells();
  Zugzahl = 0;
  RecordTurn(0, CountBoard());
}

void Ecosystem::PlaceAtRandom(int16_t rabbitPercent, int16_t foxPercent) {
  ClearCells();
  Zugzahl = 0;
  auto scatter = [&](int16_t percent, int16_t kind, int16_t energy) {
    // Cells are drawn from 1 to CellCount - 1; at the comment's 2.39 per percent, 10 percent gives
    // 23 draws. A draw that hits an occupied cell is not repeated, so fewer pieces may land.
    const int draws = percent * (CellCount - 1) / 100;  // j = 1 while j <= percent * 2.39
    for (int j = 1; j <= draws; ++j) {
      const int c = static_cast<int>(std::floor(random_.Uniform() * (CellCount - 1))) + 1;
      if (board.Feld[c] != Wiese) continue;  // an occupied draw is lost
      board.Feld[c] = kind;
      board.Alter[c] = 0;
      board.Energie[c] = energy;
    }
  };
  // Foxes go first, so rabbits can only land on cells the foxes left free.
  scatter(foxPercent, Fuchs, settings.FoxMaxEnergy);
  scatter(rabbitPercent, Hase, settings.RabbitMaxEnergy);
  RecordTurn(0, CountBoard());
}

int16_t HoveredCellKind(int16_t kind) {
  if (IsRabbit(kind)) return HoverRabbit;
  if (IsFox(kind)) return HoverFox;
  if (kind == Abgegrast) return HoverGrazed;
  return HoverNothing;
}

Inspection InspectCell(const Ecosystem& model, int cell) {
  Inspection out;
  // An out-of-range cell gives an Inspection with default fields.
  if (cell < 0 || cell >= CellCount) return out;
  const int16_t kind = model.board.Feld[cell];
  out.hovered = HoveredCellKind(kind);
  if (IsRabbit(kind) || IsFox(kind)) {
    out.age = std::to_string(model.board.Alter[cell]);
    out.energy = std::to_string(model.board.Energie[cell]);
  } else if (kind == Abgegrast) {
    // A grazed cell shows its regrowth count negated as its age, so Nachwachsen 3 shows "-3";
    // Statistik negates it back.
    out.age = std::to_string(-model.board.Nachwachsen[cell]);
    out.grazed = true;
  } else {
    out.energy = std::string();
  }
  return out;
}

Statistics Statistik(const Counts& counts, int16_t hovered, const std::string& ageCaption,
                     const std::string& energyCaption, const Settings& settings) {
  Statistics s;
  const double cells = CellCount;
  s.rabbitCount = std::to_string(counts.rabbits);
  s.foxCount = std::to_string(counts.foxes);
  // Bars scale so that a full board is 2000 wide: half the cells give 1000.
  s.rabbitBar = Width(2000.0 * counts.rabbits / cells);
  s.foxBar = Width(2000.0 * counts.foxes / cells);
  s.greenPercent = std::to_string(static_cast<long>(std::floor(100.0 * counts.green / cells)));
  s.greenBar = Width(2000.0 * counts.green / cells);
  const int total = counts.rabbits + counts.foxes;
  if (total > 0) {
    // Divide first, then multiply: 97 rabbits and no fox show 99.
    const long rabbitShare = static_cast<long>(std::floor((100.0 / total) * counts.rabbits));
    const long foxShare = static_cast<long>(std::floor((100.0 / total) * counts.foxes));
    s.rabbitShare = std::to_string(rabbitShare);
    s.foxShare = std::to_string(foxShare);
    // Shares are floored separately and may sum to less than 100: 2 rabbits and 1 fox give 66 and
    // 33, with bars of 1320 and 660.
    s.rabbitShareBar = Width(20.0 * rabbitShare);
    s.foxShareBar = Width(20.0 * foxShare);
  } else {
    s.rabbitShare = std::to_string(0);
    s.foxShare = std::to_string(0);
    // With no animals, both shares read 0 and both share bars get 15.
    s.rabbitShareBar = 15;
    s.foxShareBar = 15;
  }
  s.ageText = ageCaption;
  s.energyText = energyCaption;
  // The captions are parsed back, so a bar appears only for a caption that is a plain whole
  // number.
  const std::optional<long> age = StrictNumber(ageCaption);
  const std::optional<long> energy = StrictNumber(energyCaption);
  auto ratio = [](std::optional<long> v, int16_t max) -> std::optional<int> {
    // A missing number or a zero maximum leaves the bar empty.
    if (!v || max == 0) return std::nullopt;
    return Width(static_cast<double>(*v) * 2000.0 / max);
  };
  switch (hovered) {
    case HoverNothing:
      // With nothing hovered, both bars get 15.
      s.ageBar = 15;
      s.energyBar = 15;
      break;
    case HoverRabbit:
      s.ageBar = ratio(age, settings.RabbitMaxAge);
      s.energyBar = ratio(energy, settings.RabbitMaxEnergy);
      break;
    case HoverFox:
      s.ageBar = ratio(age, settings.FoxMaxAge);
      s.energyBar = ratio(energy, settings.FoxMaxEnergy);
      break;
    case HoverGrazed:
      // The negative age is negated back and set against PlantRegrowthTurns + 1: "-3" with
      // PlantRegrowthTurns 3 gives 3 × 2000 / 4 = 1500. The energy bar keeps its Statistics
      // default.
      if (age) s.ageBar = ratio(-*age, static_cast<int16_t>(settings.PlantRegrowthTurns + 1));
      break;
    default:
      break;
  }
  return s;
}

int16_t SpinTick(int16_t count, int16_t startCount, bool downHeld, bool upHeld) {
  const int s = startCount;
  int v = count;
  if (downHeld) {
    // Down steps by 1 within 20 of the start count and below 11, and by 10 elsewhere, never going
    // below 1. With a start of 100, the count runs 100, 99 ... 80, then 70, 60 ... 20, 10, then by
    // ones to 1.
    if ((v > 1 && v > s - 20) || (v > 1 && v < 11))
      v -= 1;
    else if (v > 10 && v < s - 19)
      v -= 10;
  }
  if (upHeld) {
    // Up mirrors it: ones within 20 of the start and above 989, tens in between, capped at 1000.
    // From 100 the count runs by ones to 120, then 130 ... 990, then by ones to 1000. When both
    // arrows are held, the down step comes first.
    if ((v < 1000 && v < s + 20) || (v < 1000 && v > 989))
      v += 1;
    else if (v < 990 && v > s + 19)
      v += 10;
  }
  return static_cast<int16_t>(v);
}

Graph PlanGraph(const Ecosystem& model) {
  Graph g;
  // n is clamped to the recorded range.
  g.n = std::clamp<int32_t>(model.Zugzahl, 0, HistoryLast);
  for (int i = 1; i <= 5; ++i)
    g.axisLabels[i - 1] = g.n > 4 ? static_cast<int32_t>(std::floor(i * (g.n / 5.0))) : i;
  // Up to 4 turns, each turn gets 1140, the width of one fifth of 5700.
  g.turnWidth = g.n > 4 ? 5700.0 / g.n : 1140.0;
  // A full board reaches 3300 above GraphBottom.
  const double perCell = 3300.0 / CellCount;
  const std::array<const std::array<int16_t, HistoryLast + 1>*, 3> series = {
      &model.VerlaufHasen, &model.VerlaufFuechse, &model.VerlaufPflanzen};
  g.segments.reserve(static_cast<size_t>(g.n) * 3);
  for (int k = 0; k < g.n; ++k) {
    for (int j = 0; j < 3; ++j) {
      // Each turn k adds one segment per series, from its count at k to its count at k + 1, with j
      // 0 for rabbits, 1 for foxes and 2 for green. k + 1 never exceeds n, so the reads stay
      // within the history.
      const auto& h = *series[j];
      g.segments.push_back({j, GraphLeft + k * g.turnWidth, GraphBottom - perCell * h[k],
                            GraphLeft + (k + 1) * g.turnWidth, GraphBottom - perCell * h[k + 1]});
    }
  }
  return g;
}

}  // namespace warrenfox
