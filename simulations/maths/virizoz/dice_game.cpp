/*
 * Implements the rules of a two-player dice bet game with fourteen rows. It covers the table of
 * multiples and odds, which dice win which row, dice drawn from a random source, pip layouts, each
 * row's deviation from its expected frequency with its bar, and bet box texts. DiceGame keeps
 * balances, stakes, winnings and counts, and Throw is its one call that moves money and counts
 * together.
 */
#include "simulations/maths/virizoz/dice_game.h"

#include <cmath>
#include <utility>

#include "frame/entry_box.h"
#include "platform/forms/conversions.h"

namespace virizoz {

// Rows 1 to 11 are the sums 2 to 12, and outcomes counts the 36 ordered pairs giving each, six for
// sum 7. Rows 12 and 13 take sums below and above 7, 15 pairs each; row 14 takes the six pairs.
const std::array<RowRule, kRows> kRowRules{{
    {"2", 36, 1, "36 x mise", "2,77 %"},
    {"3", 18, 2, "18 x mise", "5,55 %"},
    {"4", 12, 3, "12 x mise", "8,33 %"},
    {"5", 9, 4, "  9 x mise", "11,11 %"},
    {"6", 7, 5, "  7 x mise", "13,88 %"},
    {"7", 6, 6, "  6 x mise", "16,66 %"},
    {"8", 7, 5, "  7 x mise", "13,88 %"},
    {"9", 9, 4, "  9 x mise", "11,11 %"},
    {"10", 12, 3, "12 x mise", "8,33 %"},
    {"11", 18, 2, "18 x mise", "5,55 %"},
    {"12", 36, 1, "36 x mise", "2,77 %"},
    {"Petit 7", 2, 15, "  2 x mise", "41,66 %"},
    {"Grand 7", 2, 15, "  2 x mise", "41,66 %"},
    {"Paire", 6, 6, "  6 x mise", "16,66 %"},
}};

// at() throws std::out_of_range for a row outside 1 to 14.
const RowRule& Rule(int row) {
  return kRowRules.at(static_cast<std::size_t>(row - 1));
}

bool RowWins(int row, int die1, int die2) {
  const int sum = die1 + die2;
  // Row r wins on the sum r + 1, so row 6 wins on 7; a row number outside 1 to 14 never wins.
  if (row >= 1 && row <= 11) return sum == row + 1;
  if (row == 12) return sum < 7;
  if (row == 13) return sum > 7;
  if (row == 14) return die1 == die2;
  return false;
}

std::array<float, kRows> ExpectedPercents() {
  std::array<float, kRows> expected{};
  for (int k = 0; k < kRows; ++k) {
    expected[k] = static_cast<float>(kRowRules[k].outcomes) / 36.0f * 100.0f;
  }
  return expected;
}

int DieFromRandom(double x) {
  // x = 0.5 gives Int(3) + 1 = 4; x just below 1 gives 6.
  const int die = static_cast<int>(forms::Int(6 * x)) + 1;
  // A source outside [0, 1) must not give a face the dice do not have.
  return die < 1 ? 1 : die > 6 ? 6 : die;
}

std::array<bool, 7> DieFace(int value) {
  std::array<bool, 7> pips{};
  auto show = [&pips](std::initializer_list<int> which) {
    for (int p : which) pips[p] = true;
  };
  switch (value) {
    case 1:
      show({6});
      break;
    case 2:
      show({2, 3});
      break;
    case 3:
      show({2, 3, 6});
      break;
    case 4:
      show({0, 2, 3, 5});
      break;
    case 5:
      show({0, 2, 3, 5, 6});
      break;
    case 6:
      show({0, 1, 2, 3, 4, 5});
      break;
    default:
      break;
  }
  return pips;
}

// 10 throws, count 6, expected 16.67: 60 - 16.67 = 43.33 points, held at 36.
double Deviation(std::int64_t throws, std::int64_t count, float expectedPercent) {
  double d = 100.0 / static_cast<double>(throws) * static_cast<double>(count) -
             static_cast<double>(expectedPercent);
  if (std::fabs(d) > 36) d = d > 0 ? 36 : -36;
  return d;
}

// Deviation 10 gives width 150 from left 6000; -10 gives left 5850, so the bar ends at the zero
// line. Zero is not positive and has width 0.
Bar BarFor(double deviation) {
  Bar bar;
  bar.positive = deviation > 0;
  bar.width = kBarScale * std::fabs(deviation);
  bar.left = bar.positive ? kBarZero : kBarZero - bar.width;
  return bar;
}

std::int64_t BetValue(std::string_view text) {
  const double v = forms::Int(forms::ReadPlainNumber(text));
  // Non-finite or huge values are held at ±1e15 before the cast, which fits an int64; NaN compares
  // false and becomes +1e15.
  if (!std::isfinite(v) || std::fabs(v) > 1e15) return v < 0 ? -1000000000000000 : 1000000000000000;
  return static_cast<std::int64_t>(v);
}

std::string ThrowBetText(std::string_view text) {
  if (text.empty()) return "0";
  // "1000" becomes "999"; "500" stays as typed.
  if (forms::ReadPlainNumber(text) > kMaxBet) return std::to_string(kMaxBet);
  return std::string(text);
}

std::string WholeBetText(std::string_view text) {
  const double whole = forms::Int(forms::ReadPlainNumber(text));
  // From 16 digits on a number's text is no longer digits ("1,11111111111111E+15") and
  // would read back as 1: such a bet is cut to the highest, as the throw cuts it.
  if (whole >= 1e15) return std::to_string(kMaxBet);
  return forms::NumberText(whole);
}

// Runs the shared entry-box key handler on a copy holding only the saved text, and returns the
// saved text, caret and accept flag it leaves.
BetEdit EditSavedText(std::string_view saved, std::size_t boxLength, std::int32_t caret,
                      std::int32_t selLength, std::int16_t key) {
  frame::EntryCopy copy{.savedText = std::string(saved)};
  frame::EntryKeyPress(copy, kBetRules, static_cast<int>(boxLength), caret, selLength, key);
  return {copy.savedText, copy.savedCaret, copy.acceptChange};
}

DiceGame::DiceGame(std::function<double()> random)
    : random_(std::move(random)), expected_(ExpectedPercents()) {}

// Stakes are all fourteen bets summed and taken before any payout, so losing bets are paid for
// too. With 10 on row 6 and dice 3 and 4, the balance goes 100 - 10 + 10 x 6 = 150.
void DiceGame::Throw(const Bets& bets) {
  die1_ = DieFromRandom(random_());
  die2_ = DieFromRandom(random_());
  for (int p = 0; p < kPlayers; ++p) {
    winnings_[p] = 0;
    stake_[p] = 0;
    for (int k = 0; k < kRows; ++k) stake_[p] += bets[p][k];
    balance_[p] -= stake_[p];
  }
  for (int row = 1; row <= kRows; ++row) {
    // won_ is rewritten for each row on every throw, so RowWon shows only the last throw.
    won_[row - 1] = RowWins(row, die1_, die2_);
    if (!won_[row - 1]) continue;
    ++count_[row - 1];
    for (int p = 0; p < kPlayers; ++p) winnings_[p] += bets[p][row - 1] * Rule(row).multiple;
  }
  for (int p = 0; p < kPlayers; ++p) balance_[p] += winnings_[p];
  ++throws_;
}

// Dice and won_ are kept, so the last throw still shows.
void DiceGame::NewGame() {
  balance_ = {kStartBalance, kStartBalance};
  stake_ = {};
  winnings_ = {};
  count_ = {};
  throws_ = 0;
}

void DiceGame::ClearStakes() {
  stake_ = {};
  winnings_ = {};
}

// Winnings go to 0 so a new stake never shows beside the last throw's payout.
void DiceGame::SetStake(int player, std::int64_t stake) {
  stake_[player] = stake;
  winnings_[player] = 0;
}

double DiceGame::DeviationOf(int k) const {
  // With no throws there is no share to compare, and returning 0 avoids dividing by zero.
  if (throws_ == 0) return 0;
  return Deviation(throws_, count_[k], expected_[k]);
}

}  // namespace virizoz
