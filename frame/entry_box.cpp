/*
 * Key-press and change rules for number boxes over UTF-8 text, where characters are found by their
 * lead bytes. A key press builds the next text in the copy from the copy's left part and a tail
 * sized by the box's length. The change handler either restores the copy or, once flagged, takes
 * the box's text.
 */
#include "frame/entry_box.h"

#include <algorithm>

namespace frame {

namespace {

// A byte starts a character unless it is a UTF-8 continuation byte (10xxxxxx).
bool StartsCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The byte offset of character n (0 for n <= 0, the end beyond the text).
std::size_t Offset(std::string_view text, int n) {
  if (n <= 0) return 0;
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // seen counts the lead bytes before i, so the lead byte found when seen equals n starts
    // character n; for "é1" with n = 1, é's two bytes make seen 1 at '1', giving offset 2.
    if (StartsCharacter(text[i]) && seen++ == n) return i;
  }
  return text.size();
}

}  // namespace

int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

std::string LeftChars(std::string_view text, int n) {
  return std::string(text.substr(0, Offset(text, n)));
}

std::string RightChars(std::string_view text, int n) {
  if (n <= 0) return {};
  const int count = CharacterCount(text);
  // Skips count minus n characters; an n beyond count is clamped, so the whole text is kept.
  return std::string(text.substr(Offset(text, count - std::min(n, count))));
}

bool EntryKeyPress(EntryCopy& copy, const EntryRules& rules, int boxLength, int caret,
                   int selLength, int key) {
  copy.savedCaret = static_cast<std::int16_t>(caret);
  copy.acceptChange = false;
  const bool accepted =
      key > 0 && key < 128 && rules.accepted.find(static_cast<char>(key)) != std::string_view::npos;
  if (accepted) {
    // The limit counts the copy, not the box, so a selection being typed over is not subtracted.
    if (rules.maxLength > 0 && CharacterCount(copy.savedText) >= rules.maxLength) return false;
    // The tail is the copy's last boxLength - caret characters, so selected text stays; a caret
    // beyond the copy gives the whole copy plus no tail, which appends.
    copy.savedText = LeftChars(copy.savedText, caret) + static_cast<char>(key) +
                     RightChars(copy.savedText, boxLength - caret);
    copy.savedCaret = static_cast<std::int16_t>(caret + 1);
    return true;
  }
  if (key == kKeyBackspace && selLength == 0) {
    if (caret <= 0) return false;
    copy.savedText =
        LeftChars(copy.savedText, caret - 1) + RightChars(copy.savedText, boxLength - caret);
    copy.savedCaret = static_cast<std::int16_t>(caret - 1);
    return true;
  }
  // Only the flag is set: the box deletes the selection itself, and EntryChange then takes its
  // text.
  if (key == kKeyBackspace) {
    copy.acceptChange = true;
    return true;
  }
  return false;
}

bool EntryKeyPress(EntryCopy& copy, const EntryRules& rules, std::string_view boxText, int caret,
                   int selLength, int key) {
  return EntryKeyPress(copy, rules, CharacterCount(boxText), caret, selLength, key);
}

std::optional<EntryRestore> EntryChange(EntryCopy& copy, const EntryRules& rules,
                                        std::string_view boxText) {
  if (!copy.acceptChange) return EntryRestore{copy.savedText, copy.savedCaret};
  copy.savedText = rules.maxLength > 0 ? LeftChars(boxText, rules.maxLength) : std::string(boxText);
  if (copy.savedText == boxText) return std::nullopt;
  return EntryRestore{copy.savedText, CharacterCount(copy.savedText)};
}

}  // namespace frame
