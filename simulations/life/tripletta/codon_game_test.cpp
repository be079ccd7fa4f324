#include "simulations/life/tripletta/codon_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace tripletta {
namespace {

int RowOf(char base) {
  return static_cast<int>(std::string_view("UCAG").find(base));
}

// r giving a first run of 20 + k ticks.
double FirstRun(int k) {
  return (k + 0.5) / 100.0;
}

class GameTest : public ::testing::Test {
 protected:
  // The chance numbers to come, given in turn; 0 once they are used up.
  void Make(std::vector<double> chance) { queue->assign(chance.begin(), chance.end()); }

  // Ticks until the condition holds; fails after a bound.
  template <typename F>
  void TickUntil(F done) {
    for (int i = 0; i < 1000 && !done(); ++i) game->Tick();
    ASSERT_TRUE(done());
  }

  const Board& b() const { return game->board(); }
  const SpinState& s() const { return game->state(); }

  // Plays one spin from `credits` that stops on the given codon: column 1 by
  // itself, the other two with their buttons when the wanted row is lit.
  void Play(std::string_view codon) {
    const int k = ((RowOf(codon[0]) - s().CurrentRow - 20) % 4 + 4) % 4;
    Make({FirstRun(k), 0.0, 0.999});
    game->SetCredits(credits);
    game->Spin();
    TickUntil([&] { return b().buttons[1] == kRed; });
    EXPECT_EQ(b().codon[0], std::string(1, codon[0]));
    TickUntil([&] { return s().CurrentRow == RowOf(codon[1]); });
    game->ReelButton(1);
    TickUntil([&] { return s().CurrentRow == RowOf(codon[2]); });
    game->ReelButton(2);
  }

  std::int64_t credits = 10;
  std::shared_ptr<std::deque<double>> queue = std::make_shared<std::deque<double>>();
  std::unique_ptr<CodonGame> game = std::make_unique<CodonGame>([q = queue] {
    if (q->empty()) return 0.0;
    const double r = q->front();
    q->pop_front();
    return r;
  });
};

TEST(CodonTable, ListsTheFourAminoAcidsOfAPair) {
  struct Case {
    std::string_view pair;
    std::array<std::string_view, 4> entries;
  };
  const Case cases[] = {
      {"AU",
       {"Ile - isoleucine", "Ile - isoleucine", "Ile - isoleucine", "Met - méthionine (DÉPART)"}},
      {"UG", {"Cys - cystéine", "Cys - cystéine", "STOP", "Trp - tryptophane"}},
      {"UC", {"Ser - sérine", "Ser - sérine", "Ser - sérine", "Ser - sérine"}},
      {"AG", {"Ser - serine", "Ser - serine", "Arg - arginine", "Arg - arginine"}},
      {"GA",
       {"Asp - acide aspartique", "Asp - acide aspartique", "Glu - acide glutamique",
        "Glu - acide glutamique"}},
  };
  for (const Case& c : cases) {
    const auto* e = AminoAcidsFor(c.pair);
    ASSERT_NE(e, nullptr) << c.pair;
    EXPECT_EQ(*e, c.entries) << c.pair;
  }
  for (std::string_view bad : {"", "A", "U ", "au", "AUG", "UT"})
    EXPECT_EQ(AminoAcidsFor(bad), nullptr) << bad;
  int pairs = 0;
  for (char a : std::string_view("UCAG"))
    for (char c : std::string_view("UCAG")) pairs += AminoAcidsFor(std::string{a, c}) != nullptr;
  EXPECT_EQ(pairs, 16);
}

TEST(CodonTable, EntryNameCutsTheCode) {
  EXPECT_EQ(EntryName("STOP"), "STOP");
  EXPECT_EQ(EntryName("Met - méthionine (DÉPART)"), "méthionine (DÉPART)");
  EXPECT_EQ(EntryName("Trp - tryptophane"), "tryptophane");
  EXPECT_EQ(EntryName(""), "");
  EXPECT_EQ(EntryName("Abc -"), "");
}

TEST(CodonTable, LengthsCoverTheirRanges) {
  EXPECT_EQ(DrawLength(0.0, 100), 20);
  EXPECT_EQ(DrawLength(0.99999, 100), 119);
  EXPECT_EQ(DrawLength(0.99999, 60), 79);
  EXPECT_EQ(DrawLength(0.99999, 20), 39);
  EXPECT_EQ(DrawLength(0.5, 20), 30);
  EXPECT_EQ(DrawLength(1.0, 100), 119);  // a source out of range stays inside
  EXPECT_EQ(DrawLength(-0.5, 100), 20);
}

TEST_F(GameTest, StartsWithTenAndNothingRunning) {
  EXPECT_EQ(game->CreditText(), "10");
  EXPECT_EQ(b().buttons, (std::array<Colour, 3>{kPaleRed, kPaleRed, kPaleRed}));
  EXPECT_EQ(b().cells[2][0].back, kLightYellow);
  EXPECT_EQ(b().cells[0][0].back, kWhite);
  game->Tick();
  EXPECT_EQ(s().CurrentRow, 0);  // the tick waits for a spin
}

// First run 20, offer 79: column 2 stops by itself during the offer, on its
// first-run length, and column 3 after as many ticks again.
TEST_F(GameTest, ColumnsStopByThemselves) {
  Make({0.0, 0.99999, 0.5});
  game->Spin();
  EXPECT_EQ(game->CreditText(), "9");
  EXPECT_EQ(s().PhaseLength, 20);
  EXPECT_EQ(s().WindowLength, 79);
  for (int i = 0; i < 19; ++i) game->Tick();
  EXPECT_TRUE(s().Reel1Spinning);
  EXPECT_EQ(b().cells[0][3].back, kRed);
  game->Tick();  // tick 20 lights row 0
  EXPECT_FALSE(s().Reel1Spinning);
  EXPECT_EQ(b().codon[0], "U");
  EXPECT_EQ(b().buttons[0], kRed);
  EXPECT_EQ(s().WindowTicks, 1);
  EXPECT_EQ(s().PhaseTicks, 1);               // column 2 counts from the stopping tick
  for (int i = 0; i < 19; ++i) game->Tick();  // tick 39 lights row 3
  EXPECT_FALSE(s().Reel2Spinning);
  EXPECT_EQ(b().codon[1], "G");
  EXPECT_EQ(b().buttons, (std::array<Colour, 3>{kPaleRed, kPaleRed, kRed}));
  EXPECT_EQ(b().list[0].text, "Cys - cystéine");
  EXPECT_EQ(b().list[3].text, "Trp - tryptophane");
  EXPECT_EQ(b().list[3].fore, kRed);  // column 3 counted this tick
  for (int row : {1, 2, 3}) EXPECT_EQ(b().cells[0][row].fore, kLightGrey);
  EXPECT_EQ(b().cells[0][0].fore, kBlack);
  game->Tick();
  EXPECT_EQ(b().cells[1][0].fore, kLightGrey);  // greyed from the next tick on
  EXPECT_EQ(b().cells[1][3].fore, kBlack);
  for (int i = 0; i < 18; ++i) game->Tick();  // tick 58 lights row 2
  EXPECT_FALSE(s().Reel3Spinning);
  EXPECT_EQ(b().codon[2], "A");
  EXPECT_EQ(b().aminoAcid, "STOP");
  EXPECT_EQ(game->CreditText(), "15");
  EXPECT_EQ(b().prizeText[4], kRed);
  EXPECT_EQ(b().prizeText[16], kRed);
  EXPECT_EQ(b().list[2].fore, kRed);
  EXPECT_EQ(b().list[3].fore, kBlack);
  EXPECT_EQ(b().cells[2][2].back, kRed);
  EXPECT_EQ(b().buttons, (std::array<Colour, 3>{kPaleRed, kPaleRed, kPaleRed}));
  // The tick goes on: the row moves and column 2's other letters turn grey.
  EXPECT_TRUE(s().SpinActive);
  game->Tick();
  EXPECT_EQ(s().CurrentRow, 3);
  EXPECT_EQ(b().cells[1][1].fore, kLightGrey);
  EXPECT_EQ(game->CreditText(), "15");
}

TEST_F(GameTest, EqualFirstRunAndOfferLengthsCloseTheOfferFirst) {
  Make({0.0, 0.0, 0.99999});
  game->Spin();
  for (int i = 0; i < 20; ++i) game->Tick();
  EXPECT_EQ(b().buttons[0], kRed);
  for (int i = 0; i < 19; ++i) game->Tick();
  EXPECT_TRUE(s().Reel2Spinning);  // not stopped on the first-run length
  EXPECT_EQ(b().buttons[0], kPaleRed);
  EXPECT_EQ(b().buttons[1], kRed);
  EXPECT_EQ(s().PhaseLength, 119);
  EXPECT_EQ(s().PhaseTicks, 1);
  EXPECT_EQ(b().cells[0][1].fore, kLightGrey);
}

TEST_F(GameTest, SecondRunOnceASpin) {
  // First run 20, offer 79, second run 39, then long phases.
  Make({0.0, 0.99999, 0.99999, 0.99999});
  game->Spin();
  for (int i = 0; i < 20; ++i) game->Tick();
  for (int i = 0; i < 5; ++i) game->Tick();
  EXPECT_EQ(s().WindowTicks, 6);
  game->ReelButton(0);
  EXPECT_TRUE(s().RespinUsed);
  EXPECT_TRUE(s().Reel1Spinning);
  EXPECT_EQ(b().codon[0], "");
  EXPECT_EQ(b().buttons[0], kPaleRed);
  EXPECT_EQ(s().PhaseLength, 39);
  game->ReelButton(0);  // inactive now
  EXPECT_EQ(s().PhaseLength, 39);
  for (int i = 0; i < 38; ++i) game->Tick();
  EXPECT_EQ(s().WindowTicks, 6);  // the offer does not count meanwhile
  game->Tick();
  // Column 1 stops again and the offer closes at once.
  EXPECT_FALSE(s().Reel1Spinning);
  EXPECT_NE(b().codon[0], "");
  EXPECT_EQ(b().buttons[1], kRed);
  EXPECT_EQ(s().PhaseLength, 119);
  // The offer's count goes on and closes it a second time, restarting column 2.
  for (int i = 0; i < 72; ++i) game->Tick();
  EXPECT_EQ(s().WindowTicks, 78);
  EXPECT_EQ(s().PhaseTicks, 73);
  game->Tick();
  EXPECT_EQ(s().WindowTicks, 79);
  EXPECT_EQ(s().PhaseTicks, 1);
  EXPECT_TRUE(s().Reel2Spinning);
  // Button 0 stays out of reach.
  game->ReelButton(0);
  EXPECT_FALSE(s().Reel1Spinning);
}

TEST_F(GameTest, PaysThePrizeTable) {
  struct Case {
    std::string_view codon;
    std::int64_t credits;  // after the spin, from 10
    std::vector<int> lit;
    std::string_view name;
  };
  const Case cases[] = {
      {"AUG", 19, {1, 13}, "méthionine (DÉPART)"},
      {"UAA", 15, {2, 14}, "STOP"},
      {"UAG", 15, {3, 15}, "STOP"},
      {"UGA", 15, {4, 16}, "STOP"},
      {"UGG", 19, {5, 17}, "tryptophane"},
      {"UCA", 12, {7, 18}, "sérine"},
      {"CUU", 12, {8, 19}, "leucine"},
      {"CCG", 12, {9, 20}, "proline"},
      {"CGC", 12, {10, 21}, "arginine"},
      {"GAA", 11, {12, 23}, "acide glutamique"},
      {"CAU", 9, {}, "histidine"},
  };
  for (const Case& c : cases) {
    game->NewGame();
    Play(c.codon);
    ASSERT_FALSE(s().Reel3Spinning) << c.codon;
    EXPECT_EQ(b().codon[0] + b().codon[1] + b().codon[2], c.codon);
    EXPECT_EQ(b().credits, c.credits) << c.codon;
    EXPECT_EQ(b().aminoAcid, c.name) << c.codon;
    for (int i = 0; i < kPrizeLabels; ++i) {
      const bool lit = std::find(c.lit.begin(), c.lit.end(), i) != c.lit.end();
      EXPECT_EQ(b().prizeText[i], lit ? kRed : kWhite) << c.codon << " label " << i;
    }
  }
}

TEST_F(GameTest, MessageFromTwentyOn) {
  credits = 10;  // 9 after the stake, + 10 for "UGG" = 19
  Play("UGG");
  EXPECT_EQ(b().credits, 19);
  EXPECT_EQ(b().message, "");
  credits = 11;
  Play("UGG");
  EXPECT_EQ(b().credits, 20);
  EXPECT_EQ(b().message, kWellDone);
  // A spin keeps the message; an evaluation above 19 keeps it too.
  credits = 21;
  Play("CAU");
  EXPECT_EQ(b().credits, 20);
  EXPECT_EQ(b().message, kWellDone);
  credits = 20;
  Play("CAU");
  EXPECT_EQ(b().message, "");
}

TEST_F(GameTest, LastAminoAcidThenRefused) {
  Make({FirstRun(2), 0.0, 0.999});  // column 1 stops on "A"
  game->SetCredits(1);
  game->Spin();
  EXPECT_EQ(game->CreditText(), "0");
  TickUntil([&] { return b().buttons[1] == kRed; });
  game->ReelButton(1);
  game->ReelButton(2);
  EXPECT_EQ(b().codon[0], "A");
  EXPECT_EQ(game->CreditText(), "0");
  game->Spin();
  EXPECT_EQ(b().message, kNoAminoAcidLeft);
  EXPECT_EQ(game->CreditText(), "0");
  EXPECT_FALSE(s().Reel1Spinning);
  game->SetCredits(5);
  game->Spin();  // the refusal stays on the message line during a spin
  EXPECT_EQ(b().message, kNoAminoAcidLeft);
  game->NewGame();
  EXPECT_EQ(b().message, "");
  EXPECT_EQ(game->CreditText(), "10");
}

TEST_F(GameTest, ClicksOutOfTurnDoNotFail) {
  Make({0.0, 0.99999, 0.5});
  game->Spin();
  for (int i = 0; i < 39; ++i) game->Tick();
  ASSERT_EQ(b().buttons[2], kRed);
  // "Démarrer" while the reels run: ignored, no amino acid spent, the spin goes on.
  const int credits = b().credits;
  const int ticks = s().PhaseTicks;
  const std::string second = b().codon[1];
  ASSERT_NE(second, "");
  for (int i = 0; i < 15; ++i) game->Spin();
  EXPECT_EQ(b().credits, credits);
  EXPECT_EQ(s().PhaseTicks, ticks);
  EXPECT_EQ(b().codon[1], second);
  EXPECT_TRUE(s().Reel3Spinning);
  // A new game during the spin leaves button 2 active; clicked out of its turn it ends
  // a spin whose list is empty.
  game->NewGame();
  EXPECT_FALSE(game->Spinning());
  game->ReelButton(2);
  EXPECT_EQ(b().aminoAcid, "");
  game->NewGame();
  game->Spin();
  EXPECT_EQ(b().credits, 9);
  game->Tick();
  // A new game leaves the flags: nothing runs until the next spin.
  game->NewGame();
  const int row = s().CurrentRow;
  for (int i = 0; i < 200; ++i) game->Tick();
  EXPECT_EQ(s().CurrentRow, row);
}

TEST_F(GameTest, DecoderListsTheChosenPair) {
  game->ChooseBase(0, 2);  // in the game a cell click does nothing
  EXPECT_EQ(b().codon[0], "");
  EXPECT_EQ(b().cells[0][2].back, kWhite);

  game->Decoder();
  EXPECT_TRUE(s().DecoderMode);
  EXPECT_FALSE(b().gameControlsVisible);
  EXPECT_TRUE(b().decoderHintVisible);
  EXPECT_FALSE(b().startEnabled);
  EXPECT_TRUE(b().cells[0][0].hand);
  EXPECT_FALSE(b().cells[2][0].hand);
  game->ChooseBase(0, 2);  // "A"
  EXPECT_EQ(b().cells[0][2].back, kRed);
  EXPECT_EQ(b().list[0].text, "");  // one column alone lists nothing
  game->ChooseBase(1, 0);           // "U"
  EXPECT_EQ(b().list[0].text, "Ile - isoleucine");
  EXPECT_EQ(b().list[2].text, "Ile - isoleucine");
  EXPECT_EQ(b().list[3].text, "Met - méthionine (DÉPART)");
  game->ChooseBase(1, 3);  // "G"
  EXPECT_EQ(b().cells[1][0].back, kWhite);
  EXPECT_EQ(b().list[0].text, "Ser - serine");
  EXPECT_EQ(b().list[3].text, "Arg - arginine");
  for (const ListEntry& e : b().list) EXPECT_EQ(e.fore, kBlack);

  game->Decoder();  // clears the choices
  for (const ListEntry& e : b().list) EXPECT_EQ(e.text, "");
  EXPECT_EQ(b().cells[0][2].back, kWhite);
  EXPECT_EQ(b().codon[0], "");
  game->Spin();  // "Démarrer" takes no clicks here
  EXPECT_EQ(game->CreditText(), "10");

  game->NewGame();
  EXPECT_FALSE(s().DecoderMode);
  EXPECT_TRUE(b().gameControlsVisible);
  EXPECT_TRUE(b().startEnabled);
  EXPECT_FALSE(b().cells[0][0].hand);
}

TEST_F(GameTest, DecoderFreezesASpinAndKeepsTheMessageAndPrize) {
  Play("UGG");
  credits = 0;
  game->SetCredits(0);
  game->Spin();
  ASSERT_EQ(b().message, kNoAminoAcidLeft);
  game->SetCredits(3);
  game->Spin();
  game->Tick();
  game->Decoder();
  const int row = s().CurrentRow;
  for (int i = 0; i < 10; ++i) game->Tick();
  EXPECT_EQ(s().CurrentRow, row);
  EXPECT_EQ(b().message, kNoAminoAcidLeft);
  game->ReelButton(0);  // hidden buttons take no clicks
  EXPECT_FALSE(s().RespinUsed);
}

TEST_F(GameTest, DecoderKeepsTheLitPrizeRow) {
  Play("AUG");
  game->Decoder();
  EXPECT_EQ(b().prizeText[1], kRed);
  EXPECT_EQ(b().credits, 19);
}

TEST_F(GameTest, ClearLeavesOnlyColumnOneWithTheHand) {
  game->Decoder();
  game->ChooseBase(0, 1);
  game->ChooseBase(1, 1);
  game->Clear();
  EXPECT_EQ(b().codon[0], "");
  EXPECT_EQ(b().list[0].text, "");
  EXPECT_TRUE(b().cells[0][0].hand);
  EXPECT_FALSE(b().cells[1][0].hand);
  EXPECT_EQ(b().cells[0][1].back, kWhite);
}

}  // namespace
}  // namespace tripletta
