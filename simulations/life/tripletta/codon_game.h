// Tripletta's game, free of controls: the three columns of bases, the codon
// boxes, the amino-acid list, the reel buttons, the credit count, the prize
// table and the decoder. The form shows what this keeps; every click and every
// timer tick comes in through one of the event routines below.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tripletta {

using Colour = std::uint32_t;  // 0xBBGGRR

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kPaleRed = 0xC0C0FF;
inline constexpr Colour kLightYellow = 0x80FFFF;
inline constexpr Colour kLightGrey = 0xE0E0E0;

inline constexpr int kColumns = 3;
inline constexpr int kRows = 4;
inline constexpr int kPrizeLabels = 24;

inline constexpr std::string_view kNoAminoAcidLeft = "Vous ne possédez plus d'acide aminé.";
inline constexpr std::string_view kWellDone =
    "C'est très bien. Vous possédez à présent plus de 20 acides aminés.";

// The base of a row, in every column: 0 "U", 1 "C", 2 "A", 3 "G".
std::string_view RowLetter(int row);

// The four list entries (third base U, C, A, G) for the first two bases, or
// nullptr when the text is not one of the sixteen pairs (compared exactly).
const std::array<std::string_view, 4>* AminoAcidsFor(std::string_view firstTwoBases);

// The name shown for a list entry: "STOP" as it is, any other entry without
// its three-letter code and " - ". An entry too short for that gives "".
std::string EntryName(std::string_view entry);

// A length in ticks: the whole part of r times the factor, plus 20.
std::int16_t DrawLength(double r, int factor);

// The cell of a column: its background, its text colour and whether it shows
// the hand pointer.
struct Cell {
  Colour back = kWhite;
  Colour fore = kBlack;
  bool hand = false;
};

struct ListEntry {
  std::string text;
  Colour fore = kBlack;
};

// Everything the window shows that the game changes.
struct Board {
  std::array<std::array<Cell, kRows>, kColumns> cells{};  // [column][row]
  std::array<ListEntry, kRows> list{};
  std::array<std::string, kColumns> codon{};  // the codon boxes
  std::string aminoAcid;                      // the name beside "="
  std::array<Colour, kColumns> buttons{kPaleRed, kPaleRed, kPaleRed};
  std::array<Colour, kPrizeLabels> prizeText{};  // text colour of each prize-table label
  std::int64_t credits = 10;
  std::string message;
  bool gameControlsVisible = true;  // codon boxes, "=", reel buttons, credit line, hint
  bool decoderHintVisible = false;
  bool clearVisible = false;  // "Effacer", which no state of the game shows
  bool startEnabled = true;   // "Démarrer"
};

// The form-level counters and flags of a spin (16-bit; true is -1).
struct SpinState {
  std::int16_t SpinActive = 0;
  std::int16_t Reel1Spinning = 0;
  std::int16_t Reel2Spinning = 0;
  std::int16_t Reel3Spinning = 0;
  std::int16_t CurrentRow = 0;
  std::int16_t PhaseLength = 0;
  std::int16_t PhaseTicks = 0;
  std::int16_t WindowLength = 0;
  std::int16_t WindowTicks = 0;
  std::int16_t RespinUsed = 0;
  std::int16_t DecoderMode = 0;
};

class CodonGame {
 public:
  // Numbers in [0, 1); the program draws them from the seeded run-time source.
  using Chance = std::function<double()>;

  explicit CodonGame(Chance chance);

  // "Nouvelle partie": a fresh game with 10 amino acids, out of the decoder.
  void NewGame();
  // "Démarrer": a spin, refused without amino acids; ignored while the reels run.
  void Spin();
  // A spin's reels run (a new game or the decoder stops them where they stand).
  bool Spinning() const;
  // The reel buttons under the columns, 0 to 2.
  void ReelButton(int index);
  // The 50 ms tick.
  void Tick();
  // "Décodeur": the decoder mode, or its choices cleared when it is on.
  void Decoder();
  // A click on a base of column 0 or 1 (the decoder's choice).
  void ChooseBase(int column, int row);
  // "Effacer".
  void Clear();
  // Fills the list from the first two codon boxes; leaves it when they name no pair.
  void Label7Fuellen();
  // Pays the codon in the three boxes and sets the message line.
  void GewinnAuswertung();

  const Board& board() const { return board_; }
  const SpinState& state() const { return state_; }
  // The credit count as the window writes it ("9", "22").
  std::string CreditText() const;
  void SetCredits(std::int64_t credits) { board_.credits = credits; }

 private:
  std::int16_t Draw(int factor);
  void StopColumn(int column);
  void GreyColumn(int column);
  void CloseOffer();
  void EndSpin();
  void LightPrize(int left, int right);
  bool HasRedCell(int column) const;

  Chance chance_;
  Board board_;
  SpinState state_;
};

}  // namespace tripletta
