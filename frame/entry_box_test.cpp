/*
 * Checks the entry rules case by case: what each key press makes of the copy, the caret and the
 * accept flag, how the change handler restores or takes text, and that counts and cuts go by UTF-8
 * characters.
 */
#include "frame/entry_box.h"

#include <gtest/gtest.h>

namespace frame {
namespace {

struct KeyCase {
  const char* what;
  const char* saved;
  int boxLength, caret, selLength, key;
  const char* wantSaved;
  int wantCaret;
  bool wantAccept, wantEdit;
};

TEST(EntryKeyPress, BuildsTheNextTextInTheCopy) {
  const EntryRules rules{.accepted = "0123456789,-.", .maxLength = 6};
  // In the selection case, "1" + '9' + the last 4 - 1 = 3 characters "234" gives "19234"; in the
  // full case, the copy reaches maxLength 6 before anything is inserted.
  const KeyCase cases[] = {
      {"a digit at the end", "12", 2, 2, 0, '3', "123", 3, false, true},
      {"a comma in the middle", "12", 2, 1, 0, ',', "1,2", 2, false, true},
      {"typed over a selection: the selection stays", "1234", 4, 1, 2, '9', "19234", 2, false,
       true},
      {"a refused letter", "12", 2, 1, 0, 'a', "12", 1, false, false},
      {"Enter is no character", "12", 2, 2, 0, kKeyEnter, "12", 2, false, false},
      {"Backspace deletes before the caret", "123", 3, 2, 0, kKeyBackspace, "13", 1, false, true},
      {"Backspace at the start", "123", 3, 0, 0, kKeyBackspace, "123", 0, false, false},
      {"Backspace over a selection: the box's deletion is taken", "123", 3, 0, 2, kKeyBackspace,
       "123", 0, true, true},
      {"a full copy drops the character", "123456", 6, 6, 0, '7', "123456", 6, false, false},
      {"characters, not bytes", "é1", 2, 1, 0, '5', "é51", 2, false, true},
      {"a caret beyond the copy appends", "12", 2, 5, 0, '3', "123", 6, false, true},
  };
  for (const KeyCase& c : cases) {
    // The flag starts opposite to the wanted value, so each case proves that the press sets or
    // clears it.
    EntryCopy copy{.savedText = c.saved, .savedCaret = 0, .acceptChange = !c.wantAccept};
    EXPECT_EQ(EntryKeyPress(copy, rules, c.boxLength, c.caret, c.selLength, c.key), c.wantEdit)
        << c.what;
    EXPECT_EQ(copy.savedText, c.wantSaved) << c.what;
    EXPECT_EQ(copy.savedCaret, c.wantCaret) << c.what;
    EXPECT_EQ(copy.acceptChange, c.wantAccept) << c.what;
  }
}

TEST(EntryKeyPress, TakesTheLengthFromTheBoxText) {
  EntryCopy copy{.savedText = "10"};
  // The box holds a character more than the copy: the tail follows the box's length.
  EXPECT_TRUE(EntryKeyPress(copy, EntryRules{}, std::string_view("100"), 1, 0, '5'));
  // That is Left("10", 1) "1", then the key, then the last 3 - 1 = 2 characters "10".
  EXPECT_EQ(copy.savedText, "1510");
}

TEST(EntryChange, PutsTheCopyBackOrTakesTheBoxText) {
  const EntryRules unlimited{};
  const EntryRules short3{.maxLength = 3};
  EntryCopy copy{.savedText = "12", .savedCaret = 1};
  // Without the flag, the box's "1x2" is replaced by the copy and the saved caret.
  EXPECT_EQ(EntryChange(copy, unlimited, "1x2"), (EntryRestore{"12", 1}));

  copy.acceptChange = true;
  // With the flag, a box text left unchanged by cutting goes into the copy and needs no restore.
  EXPECT_EQ(EntryChange(copy, unlimited, "1"), std::nullopt);
  EXPECT_EQ(copy.savedText, "1");

  // Cut to three characters, the box must be set back to "987" with the caret at 3.
  EXPECT_EQ(EntryChange(copy, short3, "98765"), (EntryRestore{"987", 3}));
  EXPECT_EQ(copy.savedText, "987");
  EXPECT_EQ(EntryChange(copy, short3, "987"), std::nullopt);
}

TEST(EntryText, CountsAndCutsCharacters) {
  EXPECT_EQ(CharacterCount("sphère"), 6);
  EXPECT_EQ(LeftChars("sphère", 4), "sphè");
  EXPECT_EQ(LeftChars("abc", -1), "");
  EXPECT_EQ(LeftChars("abc", 9), "abc");
  EXPECT_EQ(RightChars("sphère", 3), "ère");
  EXPECT_EQ(RightChars("abc", 0), "");
  EXPECT_EQ(RightChars("abc", 9), "abc");
}

}  // namespace
}  // namespace frame
