/*
 * Runs a codon slot game and a codon decoder on a Board of colours and texts that a window paints.
 * Spin stakes one credit and draws tick lengths from the chance source. Tick advances one lit row
 * shared by all three columns and stops column 1, then 2, then 3, each when the shared PhaseTicks
 * count reaches PhaseLength. ReelButton lets the player respin column 1 once while its offer is
 * open, or stop columns 2 and 3 at the lit row. Stopping a column writes the lit row's letter into
 * its codon box; two boxes fill the amino-acid list, and the third triggers GewinnAuswertung,
 * which pays. Decoder and ChooseBase reuse the same board to look up a pair without spinning.
 */
#include "simulations/life/tripletta/codon_game.h"

#include <cmath>
#include <utility>

namespace tripletta {
namespace {

// Flags follow the form's convention, where true is -1; tests only ever check them for non-zero.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// One row per first-two-bases pair; entries are ordered by third base U, C, A, G, the same order
// as RowLetter, so entries[row] is the codon ending in that row's base.
struct CodonRow {
  std::string_view pair;
  std::array<std::string_view, 4> entries;
};

constexpr std::array<CodonRow, 16> kCodonTable{{
    {"UU", {"Phe - phénylalanine", "Phe - phénylalanine", "Leu - leucine", "Leu - leucine"}},
    {"UC", {"Ser - sérine", "Ser - sérine", "Ser - sérine", "Ser - sérine"}},
    {"UA", {"Tyr - tyrosine", "Tyr - tyrosine", "STOP", "STOP"}},
    {"UG", {"Cys - cystéine", "Cys - cystéine", "STOP", "Trp - tryptophane"}},
    {"CU", {"Leu - leucine", "Leu - leucine", "Leu - leucine", "Leu - leucine"}},
    {"CC", {"Pro - proline", "Pro - proline", "Pro - proline", "Pro - proline"}},
    {"CA", {"His - histidine", "His - histidine", "Gln - glutamine", "Gln - glutamine"}},
    {"CG", {"Arg - arginine", "Arg - arginine", "Arg - arginine", "Arg - arginine"}},
    {"AU",
     {"Ile - isoleucine", "Ile - isoleucine", "Ile - isoleucine", "Met - méthionine (DÉPART)"}},
    {"AC", {"Thr - thréonine", "Thr - thréonine", "Thr - thréonine", "Thr - thréonine"}},
    {"AA", {"Asn - asparagine", "Asn - asparagine", "Lys - lysine", "Lys - lysine"}},
    // Spelt without the accent in this row, as the players have always seen it.
    {"AG", {"Ser - serine", "Ser - serine", "Arg - arginine", "Arg - arginine"}},
    {"GU", {"Val - valine", "Val - valine", "Val - valine", "Val - valine"}},
    {"GC", {"Ala - alanine", "Ala - alanine", "Ala - alanine", "Ala - alanine"}},
    {"GA",
     {"Asp - acide aspartique", "Asp - acide aspartique", "Glu - acide glutamique",
      "Glu - acide glutamique"}},
    {"GG", {"Gly - glycine", "Gly - glycine", "Gly - glycine", "Gly - glycine"}},
}};

// Whole codons that pay, with the two prize-table labels they light.
struct CodonPrize {
  // Either a whole codon or, in kPairPrizes, just its first two bases.
  std::string_view codon;
  int prize;
  // Indices into Board::prizeText that LightPrize turns red.
  int left, right;
};
constexpr std::array<CodonPrize, 5> kCodonPrizes{{
    {"AUG", 10, 1, 13},
    {"UAA", 6, 2, 14},
    {"UAG", 6, 3, 15},
    {"UGA", 6, 4, 16},
    {"UGG", 10, 5, 17},
}};
// A matching first two bases pays 3 whatever the third base is, and can pay on top of a
// kCodonPrizes match: "UCA" pays only here, so 10 minus the stake plus 3 gives 12.
constexpr std::array<CodonPrize, 4> kPairPrizes{{
    {"UC", 3, 7, 18},
    {"CU", 3, 8, 19},
    {"CC", 3, 9, 20},
    {"CG", 3, 10, 21},
}};
// Added whenever the first base is "G" and lights labels 12 and 23; "GAA" gives 9 + 2 = 11.
constexpr int kFirstBaseG = 2;

constexpr std::array<std::string_view, 4> kLetters{"U", "C", "A", "G"};

// 16-bit counters wrap rather than fail when a click out of turn leaves one
// counting past its length.
std::int16_t Plus1(std::int16_t v) {
  // Wrapping is well defined here because the sum is computed in int and then narrowed.
  return static_cast<std::int16_t>(v + 1);
}

}  // namespace

std::string_view RowLetter(int row) {
  // at() throws std::out_of_range for a row outside 0 to 3.
  return kLetters.at(static_cast<std::size_t>(row));
}

const std::array<std::string_view, 4>* AminoAcidsFor(std::string_view firstTwoBases) {
  // Linear, exact-match search; the pointer refers to the static table, so it stays valid for the
  // whole program.
  for (const CodonRow& r : kCodonTable)
    if (r.pair == firstTwoBases) return &r.entries;
  return nullptr;
}

std::string EntryName(std::string_view entry) {
  if (entry == "STOP") return "STOP";
  // Six characters is the width of a "Xyz - " prefix: "Trp - tryptophane" gives "tryptophane".
  if (entry.size() <= 6) return {};
  return std::string(entry.substr(6));
}

std::int16_t DrawLength(double r, int factor) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(r >= 0.0)) r = 0.0;
  // Keeps r * factor below factor, so r = 1.0 with factor 100 gives 119 rather than 120.
  if (r >= 1.0) r = std::nextafter(1.0, 0.0);
  // Ranges are 20 to 119 for 100, 20 to 79 for 60 and 20 to 39 for 20; r = 0.5 with factor 20
  // gives 10 + 20 = 30.
  return static_cast<std::int16_t>(static_cast<int>(std::floor(r * factor)) + 20);
}

CodonGame::CodonGame(Chance chance) : chance_(std::move(chance)) {
  for (int row = 0; row < kRows; ++row) board_.cells[2][row].back = kLightYellow;
  board_.prizeText.fill(kWhite);
}

std::string CodonGame::CreditText() const {
  return std::to_string(board_.credits);
}

std::int16_t CodonGame::Draw(int factor) {
  // Each call takes one number from the source, so the order of calls decides which number sets
  // which length.
  return DrawLength(chance_(), factor);
}

bool CodonGame::HasRedCell(int column) const {
  for (const Cell& c : board_.cells[column])
    if (c.back == kRed) return true;
  return false;
}

void CodonGame::StopColumn(int column) {
  for (int row = 0; row < kRows; ++row)
    if (board_.cells[column][row].back == kRed) board_.codon[column] = RowLetter(row);
}

void CodonGame::GreyColumn(int column) {
  for (Cell& c : board_.cells[column])
    if (c.back == kWhite) c.fore = kLightGrey;
}

void CodonGame::LightPrize(int left, int right) {
  board_.prizeText[left] = kRed;
  board_.prizeText[right] = kRed;
}

void CodonGame::NewGame() {
  state_.DecoderMode = kFalse;
  state_.SpinActive = kFalse;
  board_.gameControlsVisible = true;
  board_.decoderHintVisible = false;
  board_.clearVisible = false;
  board_.startEnabled = true;
  board_.codon.fill({});
  for (ListEntry& e : board_.list) e.text.clear();
  board_.aminoAcid.clear();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < 2; ++column)
      board_.cells[column][row] = {.back = kWhite, .fore = kBlack, .hand = false};
    board_.cells[2][row].hand = false;
    board_.cells[2][row].back = kLightYellow;
    board_.list[row].fore = kBlack;
  }
  // Label 0 is not reset; no prize lights it.
  for (int i = 1; i < kPrizeLabels; ++i) board_.prizeText[i] = kWhite;
  // Only SpinActive is cleared; the reel flags and the button colours stay as they were, and Tick
  // stops because it checks SpinActive first.
  board_.credits = 10;
  board_.message.clear();
}

void CodonGame::Spin() {
  if (!board_.startEnabled) return;  // "Démarrer" is disabled in the decoder
  // A spin whose reels still run goes on; a second one would restart them and spend
  // another amino acid.
  if (Spinning()) return;
  // The message is set only here and in GewinnAuswertung, so it survives later spins until an
  // evaluation or a new game rewrites it.
  if (board_.credits < 1) {
    board_.message = kNoAminoAcidLeft;
    return;
  }
  for (int row = 0; row < kRows; ++row) {
    for (auto& column : board_.cells) column[row].fore = kBlack;
    board_.list[row].fore = kBlack;
  }
  state_.RespinUsed = kFalse;
  state_.Reel1Spinning = state_.Reel2Spinning = state_.Reel3Spinning = kTrue;
  state_.SpinActive = kTrue;
  // The phase length is drawn before the window length; a source giving 0.0 then 0.99999 yields a
  // first run of 20 and an offer of 79.
  state_.PhaseLength = Draw(100);
  state_.PhaseTicks = 0;
  state_.WindowLength = Draw(60);
  state_.WindowTicks = 0;
  board_.codon.fill({});
  for (ListEntry& e : board_.list) e.text.clear();
  board_.aminoAcid.clear();
  for (int i = 1; i < kPrizeLabels; ++i) board_.prizeText[i] = kWhite;
  board_.credits -= 1;
}

bool CodonGame::Spinning() const {
  return state_.SpinActive &&
         (state_.Reel1Spinning || state_.Reel2Spinning || state_.Reel3Spinning);
}

void CodonGame::CloseOffer() {
  StopColumn(0);
  board_.buttons[0] = kPaleRed;
  board_.buttons[1] = kRed;
  GreyColumn(0);
  // Column 2's run restarts from zero with a fresh length; if the window count later hits
  // WindowLength again, CloseOffer runs once more and restarts column 2 again.
  state_.PhaseLength = Draw(100);
  state_.PhaseTicks = 0;
}

void CodonGame::EndSpin() {
  StopColumn(2);
  // SpinActive stays set, so Tick keeps moving the row and greying column 2 until a new game or
  // the decoder clears it.
  board_.buttons.fill(kPaleRed);
  state_.Reel3Spinning = kFalse;
  state_.PhaseTicks = 0;
  for (int row = 0; row < kRows; ++row) {
    if (board_.cells[2][row].back != kRed) {
      board_.cells[2][row].fore = kBlack;
      board_.list[row].fore = kBlack;
    }
  }
  // CurrentRow is the row lit on the stopping tick, or at the moment of the button click. An empty
  // list gives an empty name.
  board_.aminoAcid = EntryName(board_.list[state_.CurrentRow].text);
  GewinnAuswertung();
}

void CodonGame::Tick() {
  SpinState& s = state_;
  if (!s.SpinActive) return;
  // The row advances before painting, so starting from row 0 a first run of 20 stops column 1 on
  // row 20 mod 4 = 0, which is "U".
  s.CurrentRow = Plus1(s.CurrentRow);
  if (s.CurrentRow > 3) s.CurrentRow = 0;
  const int lit = s.CurrentRow;

  for (int row = 0; row < kRows; ++row) {
    if (s.Reel1Spinning) board_.cells[0][row].back = kWhite;
    Cell& second = board_.cells[1][row];
    // A stopped column 2 greys its unchosen letters from the tick after it stopped.
    if (s.Reel2Spinning)
      second.back = kWhite;
    else if (second.back == kWhite)
      second.fore = kLightGrey;
    if (s.Reel3Spinning) {
      board_.cells[2][row].back = kLightYellow;
      board_.list[row].fore = kBlack;
    }
  }

  // The offer counts only while column 1 stands and the other two run.
  if (!s.Reel1Spinning && s.Reel2Spinning && s.Reel3Spinning) {
    // On the tick column 1 stops, this branch has already run, so the reel-1 branch below adds
    // that tick's count itself.
    s.WindowTicks = Plus1(s.WindowTicks);
    if (s.WindowTicks == s.WindowLength) CloseOffer();
  }

  if (s.Reel1Spinning) {
    board_.cells[0][lit].back = kRed;
    s.PhaseTicks = Plus1(s.PhaseTicks);
    if (s.PhaseTicks == s.PhaseLength) {
      s.Reel1Spinning = kFalse;
      s.PhaseTicks = 0;
      // After a respin there is no second offer: column 1 stopping closes the offer immediately.
      if (s.RespinUsed) {
        CloseOffer();
      } else {
        StopColumn(0);
        board_.buttons[0] = kRed;
        s.WindowTicks = Plus1(s.WindowTicks);
        if (s.WindowTicks == s.WindowLength) CloseOffer();
      }
    }
  }

  if (s.Reel2Spinning) {
    board_.cells[1][lit].back = kRed;
    // Column 2 shares PhaseTicks and keeps column 1's length, so with no respin it stops after the
    // same number of ticks again, counting from the tick column 1 stopped.
    if (!s.Reel1Spinning) {
      s.PhaseTicks = Plus1(s.PhaseTicks);
      if (s.PhaseTicks == s.PhaseLength) {
        StopColumn(1);
        board_.buttons[0] = board_.buttons[1] = kPaleRed;
        board_.buttons[2] = kRed;
        GreyColumn(0);
        s.Reel2Spinning = kFalse;
        s.PhaseTicks = 0;
        Label7Fuellen();
      }
    }
  }

  if (s.Reel3Spinning) {
    board_.cells[2][lit].back = kRed;
    // On the tick column 2 stops, this already counts as 1, so column 3 also runs PhaseLength
    // ticks from that tick.
    const bool othersStand = !s.Reel1Spinning && !s.Reel2Spinning;
    if (othersStand) {
      s.PhaseTicks = Plus1(s.PhaseTicks);
      board_.list[lit].fore = kRed;
    }
    if (othersStand && s.PhaseTicks == s.PhaseLength) EndSpin();
  }
}

void CodonGame::ReelButton(int index) {
  if (index < 0 || index >= kColumns) return;
  if (!board_.gameControlsVisible) return;  // hidden in the decoder
  if (board_.buttons[index] != kRed) return;
  switch (index) {
    case 0:
      // RespinUsed limits the respin to one per spin; the new run length comes from Draw(20),
      // giving 20 to 39 ticks.
      if (state_.RespinUsed) return;
      board_.codon[0].clear();
      board_.buttons[0] = kPaleRed;
      state_.PhaseLength = Draw(20);
      state_.PhaseTicks = 0;
      state_.Reel1Spinning = kTrue;
      state_.RespinUsed = kTrue;
      break;
    case 1:
      StopColumn(1);
      board_.buttons[0] = board_.buttons[1] = kPaleRed;
      board_.buttons[2] = kRed;
      state_.Reel2Spinning = kFalse;
      state_.PhaseTicks = 0;
      Label7Fuellen();
      break;
    case 2:
      EndSpin();
      break;
  }
}

void CodonGame::Label7Fuellen() {
  // If either box is empty the pair has fewer than two letters, so no row matches and the list is
  // left unchanged.
  const std::string pair = board_.codon[0] + board_.codon[1];
  if (const auto* entries = AminoAcidsFor(pair))
    for (int row = 0; row < kRows; ++row) board_.list[row].text = (*entries)[row];
}

void CodonGame::GewinnAuswertung() {
  // The codon match and the pair match are checked separately, so a single spin can pay from both.
  const std::string codon = board_.codon[0] + board_.codon[1] + board_.codon[2];
  for (const CodonPrize& p : kCodonPrizes) {
    if (codon == p.codon) {
      board_.credits += p.prize;
      LightPrize(p.left, p.right);
      break;
    }
  }
  const std::string pair = board_.codon[0] + board_.codon[1];
  for (const CodonPrize& p : kPairPrizes) {
    if (pair == p.codon) {
      board_.credits += p.prize;
      LightPrize(p.left, p.right);
      break;
    }
  }
  if (board_.codon[0] == "G") {
    board_.credits += kFirstBaseG;
    LightPrize(12, 23);
  }
  // Above 19, that is from 20 on, as the message has always said.
  if (board_.credits > 19)
    board_.message = kWellDone;
  else
    board_.message.clear();
}

void CodonGame::Decoder() {
  state_.DecoderMode = kTrue;
  // Clearing SpinActive freezes a running spin exactly where it is.
  state_.SpinActive = kFalse;
  board_.gameControlsVisible = false;
  board_.startEnabled = false;
  board_.decoderHintVisible = true;
  for (ListEntry& e : board_.list) e.text.clear();
  board_.aminoAcid.clear();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < 2; ++column)
      board_.cells[column][row] = {.back = kWhite, .fore = kBlack, .hand = true};
    board_.cells[2][row] = {.back = kLightYellow, .fore = kBlack, .hand = false};
    board_.list[row].fore = kBlack;
  }
  board_.codon.fill({});
}

void CodonGame::ChooseBase(int column, int row) {
  if (!state_.DecoderMode) return;
  // Only columns 0 and 1 can be chosen; column 2 never gets the hand pointer.
  if (column < 0 || column > 1 || row < 0 || row >= kRows) return;
  for (Cell& c : board_.cells[column]) c.back = kWhite;
  board_.cells[column][row].back = kRed;
  board_.codon[column] = RowLetter(row);
  // The list fills only once both columns have a red cell, so choosing in one column alone lists
  // nothing.
  if (HasRedCell(0) && HasRedCell(1)) Label7Fuellen();
}

void CodonGame::Clear() {
  for (ListEntry& e : board_.list) e.text.clear();
  board_.aminoAcid.clear();
  for (int row = 0; row < kRows; ++row) {
    // Only column 0 gets the hand pointer back here.
    board_.cells[0][row] = {.back = kWhite, .fore = kBlack, .hand = true};
    board_.cells[1][row] = {.back = kWhite, .fore = kBlack, .hand = false};
    board_.cells[2][row] = {.back = kLightYellow, .fore = kBlack, .hand = false};
    board_.list[row].fore = kBlack;
  }
  board_.codon.fill({});
}

}  // namespace tripletta
