// Number boxes with a saved copy: the box's key-press handler builds the box's
// next text in the copy, its change handler puts the copy back (or, after a
// Backspace over a selection, takes the box's own text into the copy), and its
// key-up handler writes the copy back. The program writes every text of its own
// into the copy first and then into the box. What differs between programs is a
// box's rules: the characters it accepts and its greatest length.
//
//   frame::EntryCopy copy;                                       // one per box
//   const frame::EntryRules rules{.accepted = "0123456789,-."};
//   Text1_KeyPress:  frame::EntryKeyPress(copy, rules, box.text(), box.selStart(),
//                                         box.selLength(), keyAscii);
//   Text1_Change:    if (auto r = frame::EntryChange(copy, rules, box.text())) {
//                      box.setText(r->text); box.setSelStart(r->caret); }
//   Text1_KeyUp:     box.setText(copy.savedText);
//
// Texts are UTF-8; lengths and carets count characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frame {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;

// A box's saved copy of its accepted text.
struct EntryCopy {
  std::string savedText;
  std::int16_t savedCaret = 0;
  // Set by Backspace over a selection: the box's next change is taken into the
  // copy.
  bool acceptChange = false;
};

struct EntryRules {
  // The characters typed into the box (one byte each).
  std::string_view accepted = "0123456789";
  // A character typed when the copy holds this many is dropped; 0: no limit.
  int maxLength = 0;
};

// The key press, given the box's text length, its caret (the selection's start)
// and the selection's length. Notes the caret and clears the accept flag; an
// accepted character goes into the copy at the caret (a selection stays: the
// text behind the caret is taken from the box's length); Backspace without a
// selection deletes the character before the caret; Backspace over a selection
// sets the accept flag. Any other key leaves the copy alone. Gives true when the
// key edits the box (a character inserted or deleted, or the flag set).
bool EntryKeyPress(EntryCopy& copy, const EntryRules& rules, int boxLength, int caret,
                   int selLength, int key);
// The same with the box's text, whose characters give its length.
bool EntryKeyPress(EntryCopy& copy, const EntryRules& rules, std::string_view boxText, int caret,
                   int selLength, int key);

// What the box is set back to after a change: its text and caret.
struct EntryRestore {
  std::string text;
  int caret = 0;
  friend bool operator==(const EntryRestore&, const EntryRestore&) = default;
};
// The box's change. Without the accept flag the box gets the copy and the saved
// caret back. With it the box's text goes into the copy (cut to the greatest
// length, and then the cut text goes back into the box with the caret at its
// end); nothing to do when the copy is what the box holds.
std::optional<EntryRestore> EntryChange(EntryCopy& copy, const EntryRules& rules,
                                        std::string_view boxText);

// The number of characters of a UTF-8 text.
int CharacterCount(std::string_view text);
// The first n characters (none for n <= 0) and the last n characters (none for
// n <= 0, all for n beyond the length).
std::string LeftChars(std::string_view text, int n);
std::string RightChars(std::string_view text, int n);

}  // namespace frame
