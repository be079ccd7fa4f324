/*
 * Implements the genetic-code helpers and the Synthesis model. Every wait is built on the host's
 * timer: Pause arms a tick counter, sets it to 1 and nests the host's event loop until TimerTick
 * lifts it to 2, so clicks are handled during a pause and see the counter through Busy.
 * GenstrangKette flies a base in from the right two cells per hop. StartCodierung slides the
 * strand through the window one cell per step and reads a codon every third step through
 * CodonStep. Without a stop it hands over to EndPhaseRun's decay and warning, which a base click
 * ends by clearing endPhase_.
 */
#include "simulations/life/ribosyn/synthesis.h"

#include <algorithm>

namespace ribosyn {
namespace {

struct AnticodonEntry {
  std::string_view anticodon;
  std::string_view abbreviation;
};

// The standard genetic code seen through the anticodon.
constexpr std::array<AnticodonEntry, 64> kAnticodons{{
    {"AAA", "Phe"}, {"AAG", "Phe"},  {"AAU", "Leu"},  {"AAC", "Leu"},  {"GAA", "Leu"},
    {"GAG", "Leu"}, {"GAU", "Leu"},  {"GAC", "Leu"},  {"AGA", "Ser"},  {"AGG", "Ser"},
    {"AGU", "Ser"}, {"AGC", "Ser"},  {"UCA", "Ser"},  {"UCG", "Ser"},  {"AUA", "Tyr"},
    {"AUG", "Tyr"}, {"AUU", "STOP"}, {"AUC", "STOP"}, {"ACU", "STOP"}, {"ACA", "Cys"},
    {"ACG", "Cys"}, {"ACC", "Trp"},  {"GGA", "Pro"},  {"GGG", "Pro"},  {"GGU", "Pro"},
    {"GGC", "Pro"}, {"GUA", "His"},  {"GUG", "His"},  {"GUU", "Gln"},  {"GUC", "Gln"},
    {"GCA", "Arg"}, {"GCG", "Arg"},  {"GCU", "Arg"},  {"GCC", "Arg"},  {"UCU", "Arg"},
    {"UCC", "Arg"}, {"UAA", "Ile"},  {"UAG", "Ile"},  {"UAU", "Ile"},  {"UAC", "Met"},
    {"UGA", "Thr"}, {"UGG", "Thr"},  {"UGU", "Thr"},  {"UGC", "Thr"},  {"UUA", "Asn"},
    {"UUG", "Asn"}, {"UUU", "Lys"},  {"UUC", "Lys"},  {"CAA", "Val"},  {"CAG", "Val"},
    {"CAU", "Val"}, {"CAC", "Val"},  {"CGA", "Ala"},  {"CGG", "Ala"},  {"CGU", "Ala"},
    {"CGC", "Ala"}, {"CUA", "Asp"},  {"CUG", "Asp"},  {"CUU", "Glu"},  {"CUC", "Glu"},
    {"CCA", "Gly"}, {"CCG", "Gly"},  {"CCU", "Gly"},  {"CCC", "Gly"},
}};

struct NameEntry {
  std::string_view abbreviation;
  std::string_view name;
};

// Met and STOP have no entry here: ChainName handles Met itself and returns "" for STOP.
constexpr std::array<NameEntry, 19> kNames{{
    {"Phe", "phénylalanine"}, {"Leu", "leucine"},          {"Ser", "sérine"},
    {"Tyr", "tyrosine"},      {"Cys", "cystéine"},         {"Trp", "tryptophane"},
    {"Pro", "proline"},       {"His", "histidine"},        {"Gln", "glutamine"},
    {"Arg", "arginine"},      {"Ile", "isoleucine"},       {"Thr", "thréonine"},
    {"Asn", "asparagine"},    {"Lys", "lysine"},           {"Val", "valine"},
    {"Ala", "alanine"},       {"Asp", "acide aspartique"}, {"Glu", "acide glutamique"},
    {"Gly", "glycine"},
}};

constexpr std::string_view kStop = "STOP";

}  // namespace

char BaseLetter(int index) {
  static constexpr char kLetters[] = {'U', 'C', 'A', 'G'};
  // An index outside 0..3 gives '\0', which BaseClicked treats as no base at all.
  return index >= 0 && index < 4 ? kLetters[index] : '\0';
}

char PairBase(char base) {
  switch (base) {
    case 'U':
      return 'A';
    case 'A':
      return 'U';
    case 'C':
      return 'G';
    case 'G':
      return 'C';
    default:
      return '\0';
  }
}

std::string Anticodon(std::string_view codon) {
  std::string out;
  for (char c : codon) {
    // Letters that are no base are skipped, so "A-G" gives "UC" and the result can be shorter than
    // the codon.
    if (char p = PairBase(c)) out += p;
  }
  return out;
}

std::optional<std::string_view> LookupAnticodon(std::string_view anticodon) {
  // Matches the whole text exactly and case-sensitively, so a text of any other length or with
  // lower-case letters finds nothing.
  for (const auto& e : kAnticodons) {
    if (e.anticodon == anticodon) return e.abbreviation;
  }
  return std::nullopt;
}

// chainStarted lives for one run and is shared by all of its codons; only the first Met sets it.
std::string_view ChainName(std::string_view abbreviation, bool& chainStarted) {
  if (abbreviation == "Met") {
    if (chainStarted) return "méthionin";
    chainStarted = true;
    return "méthionine (dép.)";
  }
  for (const auto& e : kNames) {
    if (e.abbreviation == abbreviation) return e.name;
  }
  return {};
}

bool IsBlueLength(int length) {
  // Lengths 4-6, 10-12, 16-18, 22-24 and 28-30: the even codons up to the 10th.
  return length >= 4 && length <= 30 && (length - 1) / 3 % 2 == 1;
}

void Synthesis::TimerTick() {
  // Ticks count only while a pause or the end phase armed the counter, so a tick between pauses
  // leaves Busy false.
  if (tickArmed_) ++tickCount_;
}

// The counter starts at 1 and the wait ends at 2, so a pause lasts one interval from
// SetTimerInterval. While it lasts the counter is above 0 and Busy refuses nested clicks; it is
// left at 2, and callers reset it to 0.
void Synthesis::Pause(int milliseconds) {
  host_.SetTimerInterval(milliseconds);
  tickArmed_ = true;
  tickCount_ = 1;
  host_.WaitUntil([this] { return tickCount_ >= 2; });
  tickArmed_ = false;
}

void Synthesis::StartClicked() {
  // A second run inside the pause of a running one, or a run started under a
  // flying base, would tangle the shared tick counter: the label waits.
  if (Busy()) return;
  display_.panelColour = kPanelNormal;
  display_.warningVisible = false;
  Show();
  StartCodierung();
}

void Synthesis::ClearClicked() {
  // Emptying the strand under a running window or a flying base would leave the
  // cells and the strand apart.
  if (Busy()) return;
  display_.warningVisible = false;
  display_.panelColour = kPanelNormal;
  genstrang_.clear();
  display_.strand.fill({});
  display_.strandColour.fill(kStrandBlack);
  Show();
}

void Synthesis::BaseClicked(int index) {
  const char letter = BaseLetter(index);
  // The warning and the panel are reset even when GenstrangKette then refuses the base; this is
  // how a click during the warning hides it.
  if (letter == '\0') return;
  display_.warningVisible = false;
  display_.panelColour = kPanelNormal;
  Show();
  GenstrangKette(std::string_view(&letter, 1));
}

void Synthesis::GenstrangKette(std::string_view buchstabe) {
  // The end phase is caught by its own flag too: early in the decay the tick
  // counter is still -1 or 0.
  if (static_cast<int>(genstrang_.size()) >= kMaxBases || tickCount_ > 0 || endPhase_ || running_) {
    if (endPhase_) {
      endPhase_ = false;
      tickCount_ = 0;
    }
    return;
  }
  if (buchstabe.size() != 1 || PairBase(buchstabe[0]) == '\0') return;

  const std::string letter(buchstabe);
  const int n = static_cast<int>(genstrang_.size());
  // i starts at 32 and steps down by 2 while i is at least n, each hop clearing the cell it left.
  // With n = 0 the base visits 32, 30, ..., 0: 17 hops of 10 ms. With n = 1 it stops at 2, and
  // this step moves it back to cell 1.
  for (int i = kMaxBases - 1; i >= n; i -= 2) {
    display_.strand[i] = letter;
    display_.strand[i + 2].clear();
    if (i == n + 1 && n % 2 == 1) {
      display_.strand[i - 1] = letter;
      display_.strand[i].clear();
    }
    Show();
    Pause(kHopPause);
  }
  genstrang_ += letter;
  display_.strandColour[n] = IsBlueLength(n + 1) ? kStrandBlue : kStrandBlack;
  Show();
  // Resets the counter that the last Pause left at 2, so Busy turns false again.
  tickCount_ = 0;
}

void Synthesis::ShiftChain(std::string_view newest) {
  // Every cell moves up one, the oldest in the last cell drops out, and cell 0 is freed for the
  // newest.
  std::move_backward(display_.chain.begin(), display_.chain.end() - 1, display_.chain.end());
  display_.chain[0] = std::string(newest);
}

void Synthesis::CodonStep(bool& chainStarted, bool& stopped) {
  std::string anticodon;
  for (int j = kFrameFirst; j < kFrameFirst + 3; ++j) {
    const std::string& cell = display_.window[j];
    // The frame is either full or empty: at step k it holds strand letters k-9..k-7, and k never
    // exceeds n + 6. At k = 6 it is empty, the anticodon stays "", and the box keeps its value.
    if (cell.size() != 1) continue;
    if (const char pair = PairBase(cell[0])) {
      display_.anticodon[j - kFrameFirst] = std::string(1, pair);
      anticodon += pair;
      Show();
    }
  }
  if (auto abbreviation = LookupAnticodon(anticodon)) {
    display_.box = std::string(*abbreviation);
    Show();
  }

  // A stop enters the chain even before the start, so a strand with no AUG still ends with "STOP"
  // in cell 0.
  if (display_.box == kStop) {
    ShiftChain(kStop);
    Show();
    stopped = true;
    return;
  }
  const std::string_view name = display_.box.empty() ? "" : ChainName(display_.box, chainStarted);
  // Before the first Met, amino acids appear in the box only; that Met sets chainStarted inside
  // ChainName and is itself the first to enter the chain.
  if (chainStarted) {
    ShiftChain(name);
    Show();
  }
}

void Synthesis::StartCodierung() {
  running_ = true;
  display_.window.fill({});
  display_.chain.fill({});
  display_.box.clear();
  Show();
  bool chainStarted = false;
  // The strand cannot change during the run (base clicks and "Effacer" wait), but
  // the run reads its own copy all the same.
  const std::string strand = genstrang_;
  const int n = static_cast<int>(strand.size());
  for (int k = 1; k <= n + 6; ++k) {
    for (int i = 0; i < kWindowCells; ++i) {
      // Window cell i shows strand letter p = i + k - 12, so the strand enters at cell 11 on step
      // 1 and moves one cell left per step; cells with p < 0 keep the empty text from the fill
      // above.
      const int p = i + k - kWindowCells;
      if (p >= 0 && p < n) {
        display_.window[i] = std::string(1, strand[p]);
      } else if (p > n - 1) {
        display_.window[i].clear();
      }
    }
    Show();
    // Codons are read at k = 6, 9, 12, ...; the read at k = 6 has an empty frame, so every run
    // pays one empty one-second pause first.
    if (k % 3 != 0 || k <= 5) continue;

    bool stopped = false;
    CodonStep(chainStarted, stopped);
    // A stop ends the run at once, with no pause, decay or warning: a run's length is one second
    // per codon read before the stop.
    if (stopped) {
      running_ = false;
      return;
    }
    Pause(kCodonPause);
    tickArmed_ = false;
    tickCount_ = 0;
  }
  // Reached only when no stop was read; one or two bases past the last full codon are never in the
  // frame.
  EndPhaseRun();
  running_ = false;
}

void Synthesis::EndPhaseRun() {
  // Decay: the chain falls apart from the bottom, one cell per tick.
  endPhase_ = true;
  tickArmed_ = true;
  host_.SetTimerInterval(kDecayPause);
  // Starting at -1 gives the first tick nothing to clear; ticks 0..6 clear chain cells 0..6 from
  // the bottom, and the count 7 ends the loop, which makes 8 ticks of 100 ms.
  tickCount_ = -1;
  while (tickCount_ < kChainCells) {
    if (tickCount_ >= 0 && !display_.chain[tickCount_].empty()) {
      display_.chain[tickCount_].clear();
      Show();
    }
    const int16_t seen = tickCount_;
    host_.WaitUntil([this, seen] { return tickCount_ != seen || !endPhase_; });
    // A base click cleared endPhase_ during the decay: the panel turns pale, the remaining chain
    // cells stay, and the counter comes to rest.
    if (!endPhase_) {
      display_.panelColour = kPanelPale;
      Show();
      tickArmed_ = false;
      tickCount_ = 0;
      return;
    }
  }

  // The warning, with the chain panel blinking once a second.
  host_.SetTimerInterval(kCodonPause);
  display_.warningVisible = true;
  Show();
  // Odd counts show the normal panel and even ones the pale one; the count runs from 1 past
  // kWarningLastTick, so 19 one-second ticks, ending on 19 and the normal colour.
  tickCount_ = 1;
  do {
    // Ending by itself, the warning stays visible and the next base is added as usual, because
    // endPhase_ is cleared here.
    if (tickCount_ > kWarningLastTick) {
      tickArmed_ = false;
      tickCount_ = 0;
      endPhase_ = false;
      return;
    }
    display_.panelColour = tickCount_ % 2 != 0 ? kPanelNormal : kPanelPale;
    Show();
    const int16_t seen = tickCount_;
    host_.WaitUntil([this, seen] { return tickCount_ != seen || !endPhase_; });
  } while (endPhase_);
  // Reached only when a base click cleared endPhase_ during the warning.
  display_.panelColour = kPanelPale;
  Show();
  tickArmed_ = false;
  tickCount_ = 0;
  endPhase_ = false;
}

}  // namespace ribosyn
