// The rules of the dice game: the fourteen bet rows with their multiples and
// odds, the throw with its payouts and counts, the faces of the dice, the
// deviation bars and the texts a bet box holds. Free of controls: the form
// (frm_main.h) shows what the game keeps, and the dice come from a random
// source that tests replace.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/entry_box.h"

namespace virizoz {

inline constexpr int kRows = 14;
inline constexpr int kPlayers = 2;
inline constexpr std::int64_t kStartBalance = 100;
inline constexpr std::int64_t kMaxBet = 999;

// One bet row, numbered 1 to 14 on the form.
struct RowRule {
  const char* name;         // the row's name label
  int multiple;             // a winning bet of b pays b x multiple
  int outcomes;             // how many of the 36 outcomes win the row
  const char* payout;       // the payout caption
  const char* probability;  // the probability caption (cut after two decimals)
};

extern const std::array<RowRule, kRows> kRowRules;

// The rule of row r (1 to 14).
const RowRule& Rule(int row);
// Whether row r (1 to 14) wins with these dice.
bool RowWins(int row, int die1, int die2);
// The expected percentage of each row (index r - 1), n / 36 x 100 in single precision.
std::array<float, kRows> ExpectedPercents();

// A die from a random number in [0, 1): Int(6 x) + 1, always 1 to 6.
int DieFromRandom(double x);
// The pips (0 top left, 1 top middle, 2 top right, 3 bottom left, 4 bottom
// middle, 5 bottom right, 6 centre) that show the face 1 to 6.
std::array<bool, 7> DieFace(int value);

// The observed percentage of a row less its expected one, in percentage
// points, held within -36 and 36. throws must be at least 1.
double Deviation(std::int64_t throws, std::int64_t count, float expectedPercent);

// A deviation bar in twips: blue right of the zero line for a positive
// deviation, red left of it otherwise.
struct Bar {
  double left = 0;
  double width = 0;
  bool positive = false;
};
inline constexpr double kBarZero = 6000;
inline constexpr double kBarScale = 15;  // twips per percentage point
Bar BarFor(double deviation);

// A bet box's text read as a whole number (digits only after the throw's
// clean-up, but any text reads: the plain number reader, then Int).
std::int64_t BetValue(std::string_view text);
// The text a box holds after the throw's clean-up: an empty text is "0", a
// value above 999 is "999", any other text stays.
std::string ThrowBetText(std::string_view text);
// The text a non-empty box holds after Enter or on leaving it: the whole part
// of its value.
std::string WholeBetText(std::string_view text);

// What a key press does to a bet box's saved text: a digit goes in at the
// caret (keeping any selected characters), Backspace without a selection takes
// the character before the caret out, Backspace over a selection lets the
// box's own edit through; any other key changes nothing.
struct BetEdit {
  std::string saved;       // the saved text after the key
  std::int16_t caret = 0;  // the caret to put back
  bool accept = false;     // the box's next change is taken into the saved text
};
// The bet boxes take digits only.
inline constexpr frame::EntryRules kBetRules{.accepted = "0123456789"};
BetEdit EditSavedText(std::string_view saved, std::size_t boxLength, std::int32_t caret,
                      std::int32_t selLength, std::int16_t key);

// The game of two players: balances, the last throw and the counts.
class DiceGame {
 public:
  using Bets = std::array<std::array<std::int64_t, kRows>, kPlayers>;

  // random gives numbers in [0, 1).
  explicit DiceGame(std::function<double()> random);

  // One throw: takes both stakes, draws die 1 then die 2, pays every winning
  // row, counts the rows that came up. A stake is taken whatever the balance.
  void Throw(const Bets& bets);
  // Back to 100 units each, no throws, no counts; the dice stay.
  void NewGame();
  // The stakes and winnings shown go back to 0.
  void ClearStakes();
  // The stake of a player shown after Enter or on leaving a box.
  void SetStake(int player, std::int64_t stake);

  int Die1() const { return die1_; }
  int Die2() const { return die2_; }
  int Sum() const { return die1_ + die2_; }
  bool Thrown() const { return die1_ != 0; }
  std::int64_t Balance(int player) const { return balance_[player]; }
  std::int64_t Stake(int player) const { return stake_[player]; }
  std::int64_t Winnings(int player) const { return winnings_[player]; }
  // Whether the player's zero message shows: while the balance is below 1.
  bool Broke(int player) const { return balance_[player] < 1; }
  std::int64_t Count(int k) const { return count_[k]; }  // k = row - 1
  std::int64_t Throws() const { return throws_; }
  bool RowWon(int row) const { return won_[row - 1]; }
  // The deviation of row k + 1 after the last throw (0 before any).
  double DeviationOf(int k) const;

 private:
  std::function<double()> random_;
  std::array<float, kRows> expected_;
  std::array<std::int64_t, kPlayers> balance_{kStartBalance, kStartBalance};
  std::array<std::int64_t, kPlayers> stake_{};
  std::array<std::int64_t, kPlayers> winnings_{};
  std::array<std::int64_t, kRows> count_{};
  std::array<bool, kRows> won_{};
  std::int64_t throws_ = 0;
  int die1_ = 0;
  int die2_ = 0;
};

}  // namespace virizoz
