/*
 * Checks the dice game's rules and the texts and bars built from them, then plays scripted throws
 * through DiceGame. The Game wrapper gives the game a random source that walks a list of faces, so
 * each throw's dice are known in advance. The throw tests then read back dice, counts, stakes,
 * winnings, balances, the zero message and deviations from the game's accessors.
 */
#include "simulations/maths/virizoz/dice_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace virizoz {
namespace {

// A random number that gives the face v.
double ForFace(int v) {
  // This is the middle of the sixth of [0, 1) that DieFromRandom turns into v. For example, v = 3
  // gives 2.5 / 6 ≈ 0.417, which lies between 2/6 and 3/6.
  return (v - 0.5) / 6.0;
}

// A game whose dice show the listed faces in turn (die 1, die 2, die 1, ...).
class Game {
 public:
  // The lambda wraps around the list with next_ % size, so {3, 4} repeats on every throw, and {3,
  // 4, 1, 1} gives (3, 4) and then a double one.
  explicit Game(std::vector<int> faces)
      : faces_(std::move(faces)),
        game([this] { return ForFace(faces_[next_++ % faces_.size()]); }) {}

 private:
  // These are declared before game so they are built before game's constructor receives the lambda
  // that reads them.
  std::vector<int> faces_;
  std::size_t next_ = 0;

 public:
  DiceGame game;
};

TEST(Rules, EveryRowWinsOnExactlyItsShareOfTheOutcomes) {
  // Over all 36 ordered pairs of faces, the number of winning pairs must equal the row's outcomes
  // field.
  for (int row = 1; row <= kRows; ++row) {
    int wins = 0;
    for (int a = 1; a <= 6; ++a) {
      for (int b = 1; b <= 6; ++b) wins += RowWins(row, a, b) ? 1 : 0;
    }
    EXPECT_EQ(wins, Rule(row).outcomes) << row;
  }
}

TEST(Rules, ProbabilityTextsAreTheSharesCutAfterTwoDecimals) {
  const std::array<float, kRows> expected = ExpectedPercents();
  for (int k = 0; k < kRows; ++k) {
    // Cuts the share after two decimals without rounding, so 100/36 = 2.777… becomes 2.77 and the
    // text "2,77 %" with a decimal comma. The 1e-6 keeps a value stored just below a hundredth
    // from losing it.
    const double cut = std::floor(static_cast<double>(expected[k]) * 100 + 1e-6) / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", cut);
    std::string want(text);
    want[want.find('.')] = ',';
    EXPECT_EQ(kRowRules[k].probability, want) << k;
  }
  // Row 1 has 1 outcome in 36; row 12 has 15.
  EXPECT_FLOAT_EQ(expected[0], 100.0f / 36.0f);
  EXPECT_FLOAT_EQ(expected[11], 1500.0f / 36.0f);
}

TEST(Rules, DiceComeFromTheWholeRangeOfTheRandomNumbers) {
  // The die is floor(6r) + 1: 0 → 1, and the boundary 1/6 already belongs to 2.
  EXPECT_EQ(DieFromRandom(0.0), 1);
  EXPECT_EQ(DieFromRandom(1.0 / 6), 2);
  EXPECT_EQ(DieFromRandom(0.999999), 6);
  EXPECT_EQ(DieFromRandom(1.0), 6);  // kept on the die even from a faulty source
}

TEST(Rules, FacesShowTheirPips) {
  // The indices are the seven pip places. In frm_main.cpp index 6 is the centre, 0–2 the upper row
  // and 3–5 the lower row, so face 1 lights only the centre.
  const std::vector<std::vector<int>> pips = {{6},          {2, 3},          {2, 3, 6},
                                              {0, 2, 3, 5}, {0, 2, 3, 5, 6}, {0, 1, 2, 3, 4, 5}};
  for (int v = 1; v <= 6; ++v) {
    std::array<bool, 7> want{};
    for (int p : pips[v - 1]) want[p] = true;
    EXPECT_EQ(DieFace(v), want) << v;
  }
}

TEST(Bars, DeviationIsHeldWithinThirtySixPoints) {
  // Deviation takes the throws, the row's count and its expected percent, and gives the count's
  // share in percent minus that expected percent, held within −36..36. One throw and one hit on
  // "7" gives 100 − 16.67, which is held at 36.
  const std::array<float, kRows> e = ExpectedPercents();
  EXPECT_DOUBLE_EQ(Deviation(1, 1, e[5]), 36);    // 100 - 16.67
  EXPECT_DOUBLE_EQ(Deviation(1, 0, e[11]), -36);  // -41.67
  EXPECT_NEAR(Deviation(1, 0, e[0]), -2.7778, 1e-4);
  EXPECT_NEAR(Deviation(36, 6, e[5]), 0, 1e-5);

  // A bar is 15 units wide per point and starts from the zero line at 6000. Positive bars grow
  // right from it, and negative bars end on it: 36 points gives width 540 and a red left edge at
  // 5460.
  const Bar blue = BarFor(36);
  EXPECT_TRUE(blue.positive);
  EXPECT_DOUBLE_EQ(blue.left, 6000);
  EXPECT_DOUBLE_EQ(blue.width, 540);
  const Bar red = BarFor(-36);
  EXPECT_FALSE(red.positive);
  EXPECT_DOUBLE_EQ(red.left, 5460);
  EXPECT_DOUBLE_EQ(red.width, 540);
  const Bar small = BarFor(Deviation(1, 0, e[0]));
  EXPECT_NEAR(small.width, 41.67, 0.01);
  EXPECT_NEAR(small.left + small.width, 6000, 1e-9);
  const Bar zero = BarFor(0);
  EXPECT_FALSE(zero.positive);
  EXPECT_DOUBLE_EQ(zero.width, 0);
}

TEST(BetTexts, ThrowAndEnterCleanUps) {
  struct Case {
    const char* text;
    const char* atThrow;
    const char* whole;
    std::int64_t value;
  };
  // ThrowBetText fills an empty box with "0" and caps anything above 999, but keeps leading zeros
  // and decimals. WholeBetText drops leading zeros and decimals and keeps four digits. BetValue
  // reads the number, with 17 digits ending at 10^15.
  const Case cases[] = {
      {"", "0", "0", 0},
      {"0", "0", "0", 0},
      {"7", "7", "7", 7},
      {"007", "007", "7", 7},
      {"999", "999", "999", 999},
      {"1234", "999", "1234", 1234},
      {"12.7", "12.7", "12", 12},
      // Sixteen digits and more: cut to the highest bet, not written as "1,2E+16".
      {"12345678901234567", "999", "999", 1000000000000000},
      {"999999999999999", "999", "999999999999999", 999999999999999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThrowBetText(c.text), c.atThrow) << c.text;
    // WholeBetText is only tried on non-empty text.
    if (*c.text) {
      EXPECT_EQ(WholeBetText(c.text), c.whole) << c.text;
    }
    EXPECT_EQ(BetValue(c.text), c.value) << c.text;
  }
}

TEST(BetTexts, KeysEditTheSavedText) {
  struct Case {
    const char* saved;
    std::size_t boxLength;
    std::int32_t caret, selLength;
    std::int16_t key;
    const char* want;
    std::int16_t wantCaret;
    bool accept;
  };
  // Each case edits the saved copy, not the box text, from the box length, caret and selection.
  // Accept is true only where the box's own edit must be taken over, and key 13 (Enter) changes
  // nothing.
  const Case cases[] = {
      {"", 0, 0, 0, '5', "5", 1, false},       {"12", 2, 1, 0, '5', "152", 2, false},
      {"12", 2, 1, 1, '5', "152", 2, false},    // over a selection: the selection stays
      {"123", 3, 3, 0, '4', "1234", 4, false},  // a fourth digit still enters the copy
      {"123", 3, 2, 0, 8, "13", 1, false},      // Backspace before the caret
      {"123", 3, 0, 0, 8, "123", 0, false},     // nothing before the caret
      {"123", 3, 1, 2, 8, "123", 1, true},      // over a selection: the box's edit is taken
      {"12", 2, 1, 0, 'a', "12", 1, false},     // no letters
      {"12", 2, 2, 0, 13, "12", 2, false},
  };
  for (const Case& c : cases) {
    const BetEdit e = EditSavedText(c.saved, c.boxLength, c.caret, c.selLength, c.key);
    EXPECT_EQ(e.saved, c.want) << c.saved << " " << c.key;
    EXPECT_EQ(e.caret, c.wantCaret) << c.saved << " " << c.key;
    EXPECT_EQ(e.accept, c.accept) << c.saved << " " << c.key;
  }
}

DiceGame::Bets NoBets() {
  return {};
}

TEST(Throw, WithoutBetsTheBalancesStayAndTheRowsCount) {
  Game g({3, 4});
  g.game.Throw(NoBets());
  EXPECT_EQ(g.game.Die1(), 3);
  EXPECT_EQ(g.game.Die2(), 4);
  EXPECT_EQ(g.game.Sum(), 7);
  EXPECT_EQ(g.game.Throws(), 1);
  for (int p = 0; p < kPlayers; ++p) {
    EXPECT_EQ(g.game.Balance(p), 100);
    EXPECT_EQ(g.game.Stake(p), 0);
    EXPECT_EQ(g.game.Winnings(p), 0);
  }
  // A sum of 7 counts only row 6, index 5.
  for (int k = 0; k < kRows; ++k) EXPECT_EQ(g.game.Count(k), k == 5 ? 1 : 0) << k;
}

TEST(Throw, WinningRowsOfTheFaces) {
  struct Case {
    int d1, d2;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {3, 4, {6}},           // a 7 pays only "7"
      {6, 6, {11, 13, 14}},  // "12", "Grand 7", "Paire"
      {1, 1, {1, 12, 14}},   // "2", "Petit 7", "Paire"
      {2, 5, {6}},          {5, 4, {8, 13}}, {1, 2, {2, 12}},
  };
  for (const Case& c : cases) {
    Game g({c.d1, c.d2});
    // Every row bet 1 by player 1, 2 by player 2.
    DiceGame::Bets bets;
    // Every one of the 14 rows is bet on, so the stakes are 14 and 28.
    for (int k = 0; k < kRows; ++k) {
      bets[0][k] = 1;
      bets[1][k] = 2;
    }
    g.game.Throw(bets);
    std::int64_t pays = 0;
    for (int row = 1; row <= kRows; ++row) {
      const bool want = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
      EXPECT_EQ(g.game.RowWon(row), want) << c.d1 << c.d2 << " row " << row;
      EXPECT_EQ(g.game.Count(row - 1), want ? 1 : 0);
      if (want) pays += Rule(row).multiple;
    }
    // Winnings are the sum of the winning rows' multiples times each bet. The balance drops by the
    // stake and rises by those winnings.
    EXPECT_EQ(g.game.Stake(0), 14);
    EXPECT_EQ(g.game.Stake(1), 28);
    EXPECT_EQ(g.game.Winnings(0), pays);
    EXPECT_EQ(g.game.Winnings(1), 2 * pays);
    EXPECT_EQ(g.game.Balance(0), 100 - 14 + pays);
  }
}

TEST(Throw, SevenAndPetitSevenOnThreeAndFour) {
  Game g({3, 4});
  DiceGame::Bets bets{};
  bets[0][5] = 10;   // "7"
  bets[0][11] = 10;  // "Petit 7"
  g.game.Throw(bets);
  EXPECT_EQ(g.game.Stake(0), 20);
  // The 60 comes from the "7" bet alone, since for 3 and 4 only row 6 wins. Balance: 100 − 20 + 60
  // = 140.
  EXPECT_EQ(g.game.Winnings(0), 60);
  EXPECT_EQ(g.game.Balance(0), 140);
  EXPECT_EQ(g.game.Balance(1), 100);
}

TEST(Throw, TheZeroMessageFollowsTheBalance) {
  Game g({1, 2});  // sum 3: a bet on "12" loses
  DiceGame::Bets bets{};
  bets[0][10] = 99;   // leaves 1: the balance still shows
  bets[1][10] = 100;  // leaves 0
  g.game.Throw(bets);
  EXPECT_EQ(g.game.Balance(0), 1);
  EXPECT_FALSE(g.game.Broke(0));
  EXPECT_EQ(g.game.Balance(1), 0);
  EXPECT_TRUE(g.game.Broke(1));

  // The stake is taken whatever the balance; winnings that lift it above zero end
  // the message.
  DiceGame::Bets win{};
  win[0][1] = 5;  // "3" pays 18 x
  win[1][1] = 10;
  g.game.Throw(win);
  // 1 − 5 + 5 × 18 = 86.
  EXPECT_EQ(g.game.Balance(0), 1 - 5 + 90);
  EXPECT_EQ(g.game.Balance(1), 0 - 10 + 180);
  EXPECT_FALSE(g.game.Broke(1));

  DiceGame::Bets big{};
  big[0][0] = 999;
  g.game.Throw(big);
  // The balance goes below zero, 86 − 999 = −913, and the player still counts as broke.
  EXPECT_EQ(g.game.Balance(0), 86 - 999);
  EXPECT_TRUE(g.game.Broke(0));

  g.game.NewGame();
  for (int p = 0; p < kPlayers; ++p) {
    EXPECT_EQ(g.game.Balance(p), 100);
    EXPECT_FALSE(g.game.Broke(p));
  }
  EXPECT_EQ(g.game.Throws(), 0);
  EXPECT_EQ(g.game.Count(1), 0);
  EXPECT_EQ(g.game.Die1(), 1);  // the dice stay
}

TEST(Throw, DeviationsFollowTheCounts) {
  Game g({3, 4, 1, 1});
  g.game.Throw(NoBets());
  // After one throw, each count's share is 100 % or 0 %, so most deviations hit the ±36 limit. Row
  // index 0 at 0 − 2.78 stays inside it.
  EXPECT_DOUBLE_EQ(g.game.DeviationOf(5), 36);
  EXPECT_DOUBLE_EQ(g.game.DeviationOf(11), -36);
  EXPECT_DOUBLE_EQ(g.game.DeviationOf(12), -36);
  EXPECT_NEAR(g.game.DeviationOf(0), -2.78, 0.01);
  g.game.Throw(NoBets());                       // double one
  EXPECT_DOUBLE_EQ(g.game.DeviationOf(0), 36);  // 50 - 2.78, held at 36
  EXPECT_NEAR(g.game.DeviationOf(11), 50 - 41.6667, 1e-4);
  EXPECT_NEAR(g.game.DeviationOf(13), 50 - 16.6667, 1e-4);
}

}  // namespace
}  // namespace virizoz
