// The solids of the program, their formulas and the rules of the six entry
// boxes. Free of controls: the form passes texts, carets and selections in and
// writes back what comes out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/constants.h"
#include "frame/entry_box.h"

namespace duvurorudazo {

inline constexpr int kSolidCount = 16;
inline constexpr int kEntryRows = 6;
inline constexpr int kResultRows = 4;

// The constants as the program has always written them (15 significant digits,
// so pi is not the double nearest to pi).
inline constexpr double kPi = frame::kPiFifteenDigits;
inline constexpr double kTwoPi = frame::kTwoPiFifteenDigits;
inline constexpr double kFourPi = 12.56637061435916;
inline constexpr double kHalfPi = 1.570796326794895;

struct ResultRow {
  const char* caption;
  const char* unit;
};

struct Solid {
  const char* listText;
  std::vector<const char*> entryCaptions;  // one per entry row shown
  std::vector<ResultRow> results;          // one per result row shown
  double imageLeft, imageTop;              // twips
};

// The sixteen solids in list order; a solid's position is also its drawing's index.
const std::array<Solid, kSolidCount>& Solids();
// The position of the solid whose list text is exactly this text.
std::optional<int> FindSolid(std::string_view listText);

// The solid's results in row order from its inputs in entry-box order (unused
// inputs are ignored). Nothing for a position outside the list.
std::vector<double> ComputeSolid(int solid, const std::array<double, kEntryRows>& in);

// --- Entry boxes ------------------------------------------------------------

// What the form keeps for each entry box: its saved copy.
using EntryState = frame::EntryCopy;

using frame::kKeyBackspace;
using frame::kKeyEnter;

// The boxes take digits, the decimal comma or point and the minus sign.
inline constexpr frame::EntryRules kEntryRules{.accepted = "0123456789,-."};

// A key press in a box whose text is boxLength characters long, with the caret
// (start of the selection) at caret and selLength characters selected. Builds the
// box's next text in the copy: a digit, ",", "-" or "." is inserted at the caret
// (a selection is kept); Backspace deletes the character before the caret, or lets
// the box delete the selection itself; other keys leave the copy alone.
void EntryKeyPress(EntryState& entry, std::int32_t boxLength, std::int32_t caret,
                   std::int32_t selLength, std::int16_t keyAscii);

// A number as typed: with the locale-aware conversion when the text holds a comma,
// with the plain number reader otherwise. Nothing when the locale-aware conversion
// cannot read it or the number lies beyond the range of a double.
std::optional<double> ReadEntryNumber(std::string_view text);

// A box's text after tidying, and whether it was read as a number (then the text is
// the number's text; else the text as far as it was tidied).
struct Tidied {
  std::string text;
  bool read = false;
};
// "Calculer": an empty text becomes "0", a leading "," or "." gets a "0" before it,
// then the number is read and written back.
Tidied TidyForCalculate(std::string_view text);
// Enter in the last box: an empty text becomes "0", leading double minus signs are
// dropped one by one, the text is cut before a minus sign behind the first
// character (not one behind an exponent mark), then the number is read and
// written back.
Tidied TidyForEnter(std::string_view text);

// The results of the solid named by listText from the texts of the visible entry
// boxes (nothing for a hidden box), read with the locale-aware conversion. Nothing
// when a visible box cannot be read (the calculation is abandoned before any
// result); no results when the text names no solid.
std::optional<std::vector<double>> Calculate(
    std::string_view listText, const std::array<std::optional<std::string>, kEntryRows>& boxes);

}  // namespace duvurorudazo
