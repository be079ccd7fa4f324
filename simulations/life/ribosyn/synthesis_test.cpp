/*
 * Checks the genetic-code helpers against a code table written by codon, then plays whole runs of
 * Synthesis on VirtualHost, a RunHost whose clock jumps from event to event. A test schedules user
 * actions at virtual times; each DoEvents either performs a due action or advances to the next
 * tick or action, so handlers run nested inside the model's pauses as they do on the form. The
 * host records timer intervals, the strand at each hop pause, changes of the box and of the panel
 * colour. Tests compare these records with times worked out from the pause constants.
 */
#include "simulations/life/ribosyn/synthesis.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ribosyn {
namespace {

// ---------------------------------------------------------------------------
// The genetic code

TEST(GeneticCode, EveryCodonReadsItsAminoAcidThroughTheAnticodon) {
  // The standard code, written by codon, independently of the anticodon table.
  const std::map<std::string, std::vector<std::string>> code = {
      {"Phe", {"UUU", "UUC"}},
      {"Leu", {"UUA", "UUG", "CUU", "CUC", "CUA", "CUG"}},
      {"Ser", {"UCU", "UCC", "UCA", "UCG", "AGU", "AGC"}},
      {"Tyr", {"UAU", "UAC"}},
      {"STOP", {"UAA", "UAG", "UGA"}},
      {"Cys", {"UGU", "UGC"}},
      {"Trp", {"UGG"}},
      {"Pro", {"CCU", "CCC", "CCA", "CCG"}},
      {"His", {"CAU", "CAC"}},
      {"Gln", {"CAA", "CAG"}},
      {"Arg", {"CGU", "CGC", "CGA", "CGG", "AGA", "AGG"}},
      {"Ile", {"AUU", "AUC", "AUA"}},
      {"Met", {"AUG"}},
      {"Thr", {"ACU", "ACC", "ACA", "ACG"}},
      {"Asn", {"AAU", "AAC"}},
      {"Lys", {"AAA", "AAG"}},
      {"Val", {"GUU", "GUC", "GUA", "GUG"}},
      {"Ala", {"GCU", "GCC", "GCA", "GCG"}},
      {"Asp", {"GAU", "GAC"}},
      {"Glu", {"GAA", "GAG"}},
      {"Gly", {"GGU", "GGC", "GGA", "GGG"}},
  };
  // The 21 entries with their codons must add up to 64, so every entry of the anticodon table is
  // reached by exactly one codon.
  int codons = 0;
  for (const auto& [abbreviation, list] : code) {
    for (const auto& codon : list) {
      const auto found = LookupAnticodon(Anticodon(codon));
      ASSERT_TRUE(found.has_value()) << codon;
      EXPECT_EQ(*found, abbreviation) << codon;
      ++codons;
    }
  }
  EXPECT_EQ(codons, 64);
}

TEST(GeneticCode, PairingKeepsTheCodonsOrderAndSkipsNonBases) {
  // The pair is written in the codon's order: A-U, U-A, G-C gives "UAC".
  EXPECT_EQ(Anticodon("AUG"), "UAC");
  EXPECT_EQ(Anticodon("GCU"), "CGA");
  EXPECT_EQ(Anticodon("A-G"), "UC");
  EXPECT_EQ(Anticodon(""), "");
  // Only the four upper-case letters U, C, A and G are bases, so 'T' and 'u' have no pair.
  EXPECT_EQ(PairBase('T'), '\0');
  EXPECT_EQ(PairBase('u'), '\0');
}

TEST(GeneticCode, TextsThatAreNoAnticodonFindNothing) {
  // Only an exact three-letter upper-case anticodon matches.
  for (const char* text : {"", "U", "UA", "UACU", "uac", "UAT", " UA"}) {
    EXPECT_FALSE(LookupAnticodon(text).has_value()) << '"' << text << '"';
  }
}

TEST(GeneticCode, ChainNames) {
  bool started = false;
  EXPECT_EQ(ChainName("Phe", started), "phénylalanine");
  EXPECT_FALSE(started);
  EXPECT_EQ(ChainName("Met", started), "méthionine (dép.)");
  EXPECT_TRUE(started);
  // Once a run has started, every later Met gets the short name.
  EXPECT_EQ(ChainName("Met", started), "méthionin");
  EXPECT_EQ(ChainName("Asp", started), "acide aspartique");
  EXPECT_EQ(ChainName("Glu", started), "acide glutamique");
  EXPECT_EQ(ChainName("STOP", started), "");
  EXPECT_EQ(ChainName("", started), "");
}

TEST(GeneticCode, EvenCodonsAreBlue) {
  for (int length = 1; length <= kMaxBases; ++length) {
    // (length + 2) / 3 is the codon's number from 1: length 4 gives 2, blue; length 33 gives 11,
    // black.
    const int codon = (length + 2) / 3;
    EXPECT_EQ(IsBlueLength(length), codon % 2 == 0) << length;
  }
}

// ---------------------------------------------------------------------------
// The run on a virtual clock

// Plays the run time: one DoEvents handles one event, either a scripted user
// action that is due or the next tick of the form's timer, to which the virtual
// clock jumps.
class VirtualHost : public RunHost {
 public:
  // A new interval restarts the timer, with the next tick one interval from now. A hop pause has
  // 10 ms, so the strand last shown is the hop's position, because GenstrangKette shows before it
  // pauses.
  void SetTimerInterval(int milliseconds) override {
    interval = milliseconds;
    nextTick = now + milliseconds;
    intervals.push_back(milliseconds);
    if (milliseconds == kHopPause) hops.push_back(last.strand);
  }

  void DoEvents() override {
    // The limit turns a run that never returns into a failed test instead of a hang.
    if (++events > 1'000'000) throw std::runtime_error("the run never ends");
    // A due action comes first and takes the whole call; it may call the model's handlers, which
    // then run nested inside the pause that is waiting.
    if (!actions.empty() && actions.begin()->first <= now) {
      auto action = std::move(actions.begin()->second);
      actions.erase(actions.begin());
      action();
      return;
    }
    // Otherwise the clock jumps to the earlier of the next tick and the next action; when the
    // action comes first no tick fires, and the next call performs it.
    int64_t next = nextTick;
    if (!actions.empty()) next = std::min(next, actions.begin()->first);
    now = next;
    if (now == nextTick) {
      nextTick += interval;
      model->TimerTick();
    }
  }

  // The box and the panel are recorded only on change, and last keeps the newest display for
  // ExpectIdle to compare.
  void Show(const Display& display) override {
    if (display.box != last.box) boxes.push_back(display.box);
    if (display.panelColour != last.panelColour) panels.emplace_back(now, display.panelColour);
    last = display;
  }

  void At(int64_t time, std::function<void()> action) { actions.emplace(time, std::move(action)); }

  Synthesis* model = nullptr;
  int64_t now = 0;
  int interval = 2;
  int64_t nextTick = 2;
  int64_t events = 0;
  // A multimap keeps actions with the same time in the order they were scheduled.
  std::multimap<int64_t, std::function<void()>> actions;
  Display last;
  std::vector<int> intervals;
  std::vector<std::array<std::string, kStrandCells>> hops;  // strand at each hop pause
  std::vector<std::string> boxes;                           // every change of the box
  std::vector<std::pair<int64_t, uint32_t>> panels;         // chain panel colour changes
};

class RunTest : public ::testing::Test {
 protected:
  // The host needs the model to deliver timer ticks to it.
  RunTest() { host.model = &model; }

  // Schedules a user action this many milliseconds from now.
  void After(int64_t milliseconds, std::function<void()> action) {
    host.At(host.now + milliseconds, std::move(action));
  }

  void Enter(std::string_view bases) {
    for (char b : bases) {
      const std::string_view letters = "UCAG";
      // The index is the letter's place in "UCAG", BaseLetter's order. Each click returns only
      // after its base has flown in, so entering takes virtual time.
      model.BaseClicked(static_cast<int>(letters.find(b)));
    }
  }

  // Starts a run and returns its length in virtual milliseconds.
  int64_t Run() {
    // The records are cleared so that they hold this run only.
    host.boxes.clear();
    host.panels.clear();
    start = host.now;
    // The whole run plays inside this call, so the clock difference is its length.
    model.StartClicked();
    return host.now - start;
  }

  void ExpectIdle() {
    EXPECT_FALSE(model.Running());
    EXPECT_EQ(model.TickCount(), 0);
    EXPECT_FALSE(model.TickArmed());
    EXPECT_FALSE(model.EndPhase());
    // Once the model is at rest, nothing it changed may still be waiting to be shown.
    EXPECT_EQ(host.last, model.display()) << "the controls lag behind the model";
  }

  std::vector<std::string> Chain() const {
    return {model.display().chain.begin(), model.display().chain.end()};
  }

  VirtualHost host;
  Synthesis model{host};
  int64_t start = 0;
};

TEST_F(RunTest, TheThirtyThirdBaseLandsInCell32AndTheThirtyFourthIsRefused) {
  Enter("AUGUUUAUGUUUAUGUUUAUGUUUAUGUUUAU");
  ASSERT_EQ(model.Genstrang().size(), 32u);
  // With n = 32 the hop loop runs once, at i = 32, so the base lands directly.
  model.BaseClicked(3);
  EXPECT_EQ(model.Genstrang().size(), 33u);
  EXPECT_EQ(model.display().strand[32], "G");
  EXPECT_EQ(model.display().strand[33], "");

  const int64_t before = host.now;
  const Display shown = model.display();
  // The size check returns before any Show or Pause. BaseClicked's own Show changes nothing,
  // because the warning is already hidden and the panel normal.
  model.BaseClicked(0);
  EXPECT_EQ(model.Genstrang().size(), 33u);
  EXPECT_EQ(model.display(), shown);
  EXPECT_EQ(host.now, before) << "a refused base takes no time";
  ExpectIdle();
}

TEST_F(RunTest, TheFirstBaseFliesInSeventeenHopsAndAfterAnOddCountTheLastHopIsOneCell) {
  // Hop h shows the base at cell 32 - 2h, and 17 hops of 10 ms take 170 ms.
  model.BaseClicked(2);  // A onto an empty strand
  ASSERT_EQ(host.hops.size(), 17u);
  for (size_t h = 0; h < host.hops.size(); ++h) {
    const int cell = 32 - 2 * static_cast<int>(h);
    for (int c = 0; c < kStrandCells; ++c) {
      EXPECT_EQ(host.hops[h][c], c == cell ? "A" : "") << "hop " << h << " cell " << c;
    }
  }
  EXPECT_EQ(host.now, 17 * kHopPause);

  host.hops.clear();
  model.BaseClicked(3);  // G after one base: 16 hops, the last one lands on cell 1
  ASSERT_EQ(host.hops.size(), 16u);
  EXPECT_EQ(host.hops.back()[1], "G");
  EXPECT_EQ(host.hops.back()[2], "");
  // hops[14] is the hop at i = 4; hop 15 is at i = 2, where the base moves back to cell 1.
  EXPECT_EQ(host.hops[14][4], "G");
  EXPECT_EQ(model.display().strand[0], "A");
  EXPECT_EQ(model.display().strand[1], "G");
  EXPECT_EQ(model.Genstrang(), "AG");
  ExpectIdle();
}

TEST_F(RunTest, EvenCodonsShowInBlueUntilEffacer) {
  Enter("UUUCCCAAAGGGUUUCCCAAAGGGUUUCCCAAA");
  for (int c = 0; c < kStrandCells; ++c) {
    // Codons 2, 4, ..., 10 are blue: cells 3-5, 9-11, ..., 27-29; cells 30-32, the 11th codon, are
    // black.
    const bool blue = c < 33 && (c / 3) % 2 == 1;
    EXPECT_EQ(model.display().strandColour[c], blue ? kStrandBlue : kStrandBlack) << c;
  }
  model.ClearClicked();
  EXPECT_EQ(model.Genstrang(), "");
  for (int c = 0; c < kStrandCells; ++c) {
    EXPECT_EQ(model.display().strand[c], "") << c;
    EXPECT_EQ(model.display().strandColour[c], kStrandBlack) << c;
  }
}

TEST_F(RunTest, ASecondBaseClickDuringAHopIsIgnored) {
  // At 35 ms the first flight is in its fourth hop pause, so the counter is above 0 and the click
  // is refused.
  After(35, [&] { model.BaseClicked(0); });
  model.BaseClicked(1);
  EXPECT_EQ(model.Genstrang(), "C");
  // An empty action list proves that the click really happened during the flight.
  EXPECT_TRUE(host.actions.empty());
  ExpectIdle();
}

struct StopRunCase {
  const char* name;
  const char* strand;
  std::vector<std::string> boxes;
  std::vector<std::string> chain;  // from the bottom (cell 0) up
  // One second for each codon read before the stop, including the empty first frame: AUG UUU UAA
  // gives 3000.
  int64_t length;                  // of the run, in milliseconds
};

class StopRunTest : public RunTest, public ::testing::WithParamInterface<StopRunCase> {};

TEST_P(StopRunTest, ReadsCodonByCodonAndEndsAtTheStop) {
  const StopRunCase& c = GetParam();
  Enter(c.strand);
  const int64_t length = Run();
  EXPECT_EQ(host.boxes, c.boxes);
  std::vector<std::string> chain = c.chain;
  chain.resize(kChainCells);
  EXPECT_EQ(Chain(), chain);
  EXPECT_EQ(length, c.length);
  EXPECT_FALSE(model.display().warningVisible);
  EXPECT_EQ(model.display().panelColour, kPanelNormal);
  EXPECT_TRUE(host.panels.empty());
  ExpectIdle();
}

// In StopBeforeAnyStart UUU is read before any start and the stop ends the run before AUG is
// reached, so the chain holds only STOP. In MoreThanSix, ten codons fill the chain past its seven
// cells, pushing out méthionine, phénylalanine, leucine and sérine. In
// TheFrameIsThatOfTheFirstBase, the frame starts at the first U and reads UAU GUU UAA.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopRunTest,
    ::testing::Values(
        StopRunCase{"StartAminoAcidStop",
                    "AUGUUUUAA",
                    {"Met", "Phe", "STOP"},
                    {"STOP", "phénylalanine", "méthionine (dép.)"},
                    3000},
        StopRunCase{"SecondMethionine",
                    "AUGUUUAUGUAG",
                    {"Met", "Phe", "Met", "STOP"},
                    {"STOP", "méthionin", "phénylalanine", "méthionine (dép.)"},
                    4000},
        StopRunCase{"StopBeforeAnyStart", "UUUUGAAUGCCC", {"Phe", "STOP"}, {"STOP"}, 2000},
        StopRunCase{"AminoAcidsBeforeTheStartStayInTheBox",
                    "GGGAUGUGGUAA",
                    {"Gly", "Met", "Trp", "STOP"},
                    {"STOP", "tryptophane", "méthionine (dép.)"},
                    4000},
        StopRunCase{
            "MoreThanSixPushTheOldestOut",
            "AUGUUUCUUUCUUAUUGUUGGCCUCAUCAAUAA",
            {"Met", "Phe", "Leu", "Ser", "Tyr", "Cys", "Trp", "Pro", "His", "Gln", "STOP"},
            {"STOP", "glutamine", "histidine", "proline", "tryptophane", "cystéine", "tyrosine"},
            11000},
        StopRunCase{"OneLoneBaseAfterTheLastCodonIsNeverRead",
                    "AUGUAAG",
                    {"Met", "STOP"},
                    {"STOP", "méthionine (dép.)"},
                    2000},
        StopRunCase{
            "TheFrameIsThatOfTheFirstBase", "UAUGUUUAA", {"Tyr", "Val", "STOP"}, {"STOP"}, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, TwoTrailingBasesAreNeverRead) {
  // AUG CCC and a lone "UA" that would read as a stop with one more base.
  Enter("AUGCCCUA");
  // The reads at k = 6, 9 and 12 end at 3000 ms and the decay begins there; at k = 12 the frame
  // holds CCC, and k never reaches 15.
  After(3500, [&] { model.BaseClicked(0); });  // during the decay: ends the run
  Run();
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"Met", "Pro"}));
  EXPECT_EQ(model.Genstrang(), "AUGCCCUA");
  ExpectIdle();
}

TEST_F(RunTest, TheWindowSlidesOneCellPerStepAndTheAnticodonPairsTheFrame) {
  Enter("AUGUUUUAA");
  // Look at the window at each codon pause.
  host.intervals.clear();
  std::vector<std::array<std::string, kWindowCells>> windows;
  std::vector<std::array<std::string, 3>> anticodons;
  // Samples fall halfway through each pause; the pauses start at 0, 1000 and 2000, because sliding
  // the window takes no virtual time.
  for (int64_t t = 500; t < 3000; t += 1000) {
    After(t, [&] {
      windows.push_back(model.display().window);
      anticodons.push_back(model.display().anticodon);
    });
  }
  Run();
  ASSERT_EQ(windows.size(), 3u);
  // k = 6: the strand's first six letters in cells 6 to 11, the frame empty.
  EXPECT_EQ(windows[0], (std::array<std::string, kWindowCells>{"", "", "", "", "", "", "A", "U",
                                                               "G", "U", "U", "U"}));
  EXPECT_EQ(anticodons[0], (std::array<std::string, 3>{"", "", ""}));
  // k = 9: AUG in the frame, paired to UAC.
  EXPECT_EQ(windows[1], (std::array<std::string, kWindowCells>{"", "", "", "A", "U", "G", "U", "U",
                                                               "U", "U", "A", "A"}));
  EXPECT_EQ(anticodons[1], (std::array<std::string, 3>{"U", "A", "C"}));
  // k = 12: UUU in the frame, the strand's end passed into the window.
  EXPECT_EQ(windows[2], (std::array<std::string, kWindowCells>{"A", "U", "G", "U", "U", "U", "U",
                                                               "A", "A", "", "", ""}));
  EXPECT_EQ(anticodons[2], (std::array<std::string, 3>{"A", "A", "A"}));
  // Entering recorded the hop intervals, which were cleared above; the stop leaves no decay
  // interval.
  EXPECT_EQ(host.intervals, (std::vector<int>{1000, 1000, 1000}));
}

TEST_F(RunTest, WithoutAStopTheChainFallsApartAndThePanelBlinksBesideTheWarning) {
  Enter("AUGUUUUUU");
  std::vector<std::vector<std::string>> decay;
  // The decay starts at 4000, after pauses for the empty frame, AUG, UUU and UUU. At 4050 the
  // counter is still -1, and ticks at 4100, 4200 and 4300 clear cells 0, 1 and 2.
  for (int64_t t = 4050; t < 4400; t += 100) After(t, [&] { decay.push_back(Chain()); });
  bool warningDuringDecay = true;
  // The warning comes only at 4800, after the eighth decay tick.
  After(4750, [&] { warningDuringDecay = model.display().warningVisible; });
  const int64_t length = Run();

  EXPECT_EQ(host.boxes, (std::vector<std::string>{"Met", "Phe"}));
  ASSERT_EQ(decay.size(), 4u);
  EXPECT_EQ(decay[0], (std::vector<std::string>{"phénylalanine", "phénylalanine",
                                                "méthionine (dép.)", "", "", "", ""}));
  EXPECT_EQ(decay[1],
            (std::vector<std::string>{"", "phénylalanine", "méthionine (dép.)", "", "", "", ""}));
  EXPECT_EQ(decay[2], (std::vector<std::string>{"", "", "méthionine (dép.)", "", "", "", ""}));
  EXPECT_EQ(decay[3], std::vector<std::string>(kChainCells));
  EXPECT_FALSE(warningDuringDecay);

  // 4 one-second pauses, 0.8 s of decay, 19 s of warning.
  EXPECT_EQ(length, 4000 + 800 + 19000);
  EXPECT_TRUE(model.display().warningVisible) << "the warning stays after its 19 seconds";
  EXPECT_EQ(model.display().panelColour, kPanelNormal);
  // The panel turns pale at each even second of the warning and back at each odd one.
  ASSERT_EQ(host.panels.size(), 18u);
  for (size_t i = 0; i < host.panels.size(); ++i) {
    // Count 2 turns the panel pale one second into the warning, and every later second flips it,
    // up to count 19 at 22800.
    EXPECT_EQ(host.panels[i].first, start + 4800 + 1000 * static_cast<int64_t>(i + 1)) << i;
    EXPECT_EQ(host.panels[i].second, i % 2 == 0 ? kPanelPale : kPanelNormal) << i;
  }
  ExpectIdle();

  // The next base hides the warning and is added.
  model.BaseClicked(0);
  EXPECT_FALSE(model.display().warningVisible);
  EXPECT_EQ(model.Genstrang(), "AUGUUUUUUU");
}

TEST_F(RunTest, ABaseClickDuringTheWarningEndsItWithThePanelPaleAndAddsNoBase) {
  Enter("AUG");
  // Pauses for the empty frame and AUG take 2000 ms and the decay 800, so the click falls 5.5 s
  // into the warning.
  After(2000 + 800 + 5500, [&] {
    ASSERT_TRUE(model.display().warningVisible);
    model.BaseClicked(1);
  });
  const int64_t length = Run();
  EXPECT_EQ(length, 2000 + 800 + 5500);
  EXPECT_FALSE(model.display().warningVisible);
  EXPECT_EQ(model.display().panelColour, kPanelPale);
  EXPECT_EQ(model.Genstrang(), "AUG");
  ExpectIdle();
}

TEST_F(RunTest, ABaseClickAtTheVeryStartOfTheDecayEndsTheRunLikeAnyOther) {
  Enter("AUGGGG");
  // The decay begins right after the third pause; the click is the first event
  // it handles, while the tick counter is still -1.
  After(3000, [&] {
    ASSERT_TRUE(model.EndPhase());
    ASSERT_EQ(model.TickCount(), -1);
    model.BaseClicked(2);
  });
  const int64_t length = Run();
  EXPECT_EQ(length, 3000);
  EXPECT_EQ(model.Genstrang(), "AUGGGG");
  EXPECT_EQ(model.display().panelColour, kPanelPale);
  EXPECT_FALSE(model.display().warningVisible);
  EXPECT_EQ(Chain()[0], "glycine") << "the chain stops falling apart";
  ExpectIdle();
}

TEST_F(RunTest, DemarrerWithAnEmptyStrandRunsOneEmptyPauseThenTheWarning) {
  // An empty strand still has steps k = 1..6 and the empty read at k = 6: one pause, then the
  // decay and the full warning.
  const int64_t length = Run();
  EXPECT_EQ(length, 1000 + 800 + 19000);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_TRUE(model.display().warningVisible);
  EXPECT_EQ(host.intervals, (std::vector<int>{1000, 100, 1000}));
  ExpectIdle();
}

TEST_F(RunTest, DemarrerEffacerAndBasesWaitWhileARunIsUnderWay) {
  Enter("AUGUUUUAA");
  // All three clicks fall inside pauses of the running model and are refused.
  After(500, [&] { model.StartClicked(); });
  After(1500, [&] { model.ClearClicked(); });
  After(2500, [&] { model.BaseClicked(0); });
  const int64_t length = Run();
  EXPECT_TRUE(host.actions.empty());
  EXPECT_EQ(length, 3000);
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"Met", "Phe", "STOP"}));
  EXPECT_EQ(model.Genstrang(), "AUGUUUUAA");
  EXPECT_EQ(model.display().strand[8], "A");
  ExpectIdle();

  // Afterwards the strand stays and runs again the same way, from an empty box.
  EXPECT_EQ(Run(), 3000);
  // The second run clears the STOP left in the box by the first, so its first box change is "".
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"", "Met", "Phe", "STOP"}));
}

TEST_F(RunTest, DemarrerAndEffacerWaitWhileABaseFliesIn) {
  // Both clicks fall inside hop pauses of the 170 ms flight, where Busy refuses them.
  After(45, [&] { model.StartClicked(); });
  After(95, [&] { model.ClearClicked(); });
  model.BaseClicked(0);
  EXPECT_TRUE(host.actions.empty());
  EXPECT_EQ(model.Genstrang(), "U");
  EXPECT_EQ(model.display().strand[0], "U");
  EXPECT_EQ(host.now, 170) << "no run started inside the flight";
  ExpectIdle();
}

}  // namespace
}  // namespace ribosyn
