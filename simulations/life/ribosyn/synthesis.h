// Ribosyn's model: the genetic code seen through the anticodon, the strand that
// the base buttons build, and the translation run with its pauses. It knows no
// control: it keeps what the form shows in a Display and reaches the run time
// only through RunHost (timer interval, pending events, repaint), so that a test
// can play a whole run on a virtual clock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ribosyn {

// Colours as blue-green-red values.
inline constexpr uint32_t kStrandBlack = 0x000000;
inline constexpr uint32_t kStrandBlue = 0xFF0000;
inline constexpr uint32_t kPanelNormal = 0x80C0FF;
inline constexpr uint32_t kPanelPale = 0xC0E0FF;

inline constexpr int kMaxBases = 33;     // 11 codons
inline constexpr int kStrandCells = 35;  // Label10(0..34)
inline constexpr int kWindowCells = 12;  // Label4(0..11)
inline constexpr int kFrameFirst = 3;    // the reading frame: window cells 3, 4, 5
inline constexpr int kChainCells = 7;    // Label9(0..6), newest in cell 0

// Pause lengths in milliseconds.
inline constexpr int kHopPause = 10;
inline constexpr int kDecayPause = 100;
inline constexpr int kCodonPause = 1000;
inline constexpr int kWarningLastTick = 19;

// The base of the button with this index (0 U, 1 C, 2 A, 3 G); '\0' for others.
char BaseLetter(int index);

// The paired base: U-A, A-U, C-G, G-C; '\0' for anything that is no base.
char PairBase(char base);

// The anticodon of a codon, letter by letter in the codon's order; letters that
// are no base add nothing.
std::string Anticodon(std::string_view codon);

// The three-letter abbreviation ("Met", ..., "STOP") of one of the 64
// anticodons; nothing for any other text.
std::optional<std::string_view> LookupAnticodon(std::string_view anticodon);

// The French name of an amino acid for the chain, "" for "STOP" or an unknown
// abbreviation. The first methionine of a run is the start ("méthionine (dép.)")
// and sets chainStarted; later ones are "méthionin".
std::string_view ChainName(std::string_view abbreviation, bool& chainStarted);

// True when the strand's new letter, which makes it `length` letters long,
// belongs to an even codon (2nd, 4th, ... 10th) and shows in blue.
bool IsBlueLength(int length);

// What the form shows of the model.
struct Display {
  std::array<std::string, kStrandCells> strand{};  // Label10
  std::array<uint32_t, kStrandCells> strandColour{};
  std::array<std::string, kWindowCells> window{};  // Label4(0..11)
  std::array<std::string, 3> anticodon{};          // Label4(12..14)
  std::string box;                                 // Label6
  std::array<std::string, kChainCells> chain{};    // Label9
  bool warningVisible = false;                     // Label14(6)
  uint32_t panelColour = kPanelNormal;             // Label7

  bool operator==(const Display&) const = default;
};

// The services of the run time that the pauses need.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // Sets the interval of the form's timer; its next tick comes one interval later.
  virtual void SetTimerInterval(int milliseconds) = 0;
  // Lets the run time handle pending events: timer ticks, clicks, keys, painting.
  // Handlers of the model may run nested inside it.
  virtual void DoEvents() = 0;
  // Handles events as DoEvents does until `done()` holds (at once when it holds).
  virtual void WaitUntil(const std::function<bool()>& done) {
    while (!done()) DoEvents();
  }
  // Brings the controls up to date with the display and repaints them at once.
  virtual void Show(const Display& display) = 0;
};

class Synthesis {
 public:
  explicit Synthesis(RunHost& host) : host_(host) {}
  Synthesis(const Synthesis&) = delete;
  Synthesis& operator=(const Synthesis&) = delete;

  // Handlers of the form.
  void StartClicked();          // "Démarrer"
  void ClearClicked();          // "Effacer"
  void BaseClicked(int index);  // the base buttons U, C, A, G
  void TimerTick();             // every tick of the form's timer

  // Adds one base to the strand, flying in from the right.
  void GenstrangKette(std::string_view buchstabe);
  // The translation run.
  void StartCodierung();

  const Display& display() const { return display_; }
  const std::string& Genstrang() const { return genstrang_; }
  int16_t TickCount() const { return tickCount_; }
  bool TickArmed() const { return tickArmed_; }
  bool EndPhase() const { return endPhase_; }
  bool Running() const { return running_; }
  // True while a base flies in or a run is under way.
  bool Busy() const { return running_ || tickCount_ > 0; }

 private:
  void Pause(int milliseconds);
  void ShiftChain(std::string_view newest);
  void Show() { host_.Show(display_); }
  void CodonStep(bool& chainStarted, bool& stopped);
  void EndPhaseRun();

  RunHost& host_;
  Display display_{};
  std::string genstrang_;
  int16_t tickCount_ = 0;
  bool tickArmed_ = false;
  bool endPhase_ = false;
  bool running_ = false;
};

}  // namespace ribosyn
