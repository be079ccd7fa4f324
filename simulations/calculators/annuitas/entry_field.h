// The filtered number entries: each keeps a saved copy of its accepted text, and any
// change that did not come through its own key filter is undone by putting it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/entry_box.h"

namespace annuitas {

using frame::kKeyBackspace;
using frame::kKeyEnter;

// The entries take digits and the decimal point or comma.
inline constexpr frame::EntryRules kEntryRules{.accepted = "0123456789.,"};

// The value of an entry's text: the locale's reader when the text holds a comma (nullopt
// when it cannot read it), the plain number reader otherwise.
std::optional<double> ReadEntry(std::string_view text);
// As ReadEntry, with the plain reader's value where the locale's reader fails.
double ReadEntryOrPlain(std::string_view text);
// The text an entry is given when the focus leaves it: empty stays empty, anything
// else becomes the text of the number it reads as.
std::string NormalisedEntry(std::string_view text);

class EntryFilter {
 public:
  // Texts are UTF-8; the selection is counted in characters.
  // Before the box handles a key: returns the key code to pass on (0 discards Enter).
  int KeyPress(int key, std::string_view boxText, int selectionStart, int selectionLength);

  struct Restore {
    std::string text;
    int caret;  // in characters
  };
  // After every change of the box's text: the text and caret the box must be set back
  // to, or nullopt when the change is taken over.
  std::optional<Restore> Change(std::string_view boxText);

  // The program's own writes go into the saved copy first.
  void SetSaved(const std::string& text);
  std::string saved() const { return copy_.savedText; }
  int savedCaret() const { return copy_.savedCaret; }
  bool accepting() const { return copy_.acceptChange; }

 private:
  frame::EntryCopy copy_;
};

}  // namespace annuitas
