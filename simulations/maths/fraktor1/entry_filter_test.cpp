/*
 * Tests the entry filter through Box, which replays a real text box's order of events:
 * EntryKeyPress sees each key before the edit, EntryChange sees the edited text and may hand back
 * a text and caret to restore, and a sector box's key release writes the filter's saved copy back.
 * The cases cover which characters each kind of box takes, its length limits, changes that come
 * without a key, and how SectorLeave and ReadSectorNumber normalise and read a sector text.
 */
#include "simulations/maths/fraktor1/entry_filter.h"

#include <gtest/gtest.h>

namespace fraktor1 {
namespace {

// A text box as the run time behaves: the key press comes first, then the box edits
// its own text (raising the change), then the key release.
struct Box {
  explicit Box(EntryKind k) : kind(k) {}
  EntryKind kind;
  SavedEntry entry;
  QString text;
  int caret = 0;
  int selStart = 0;
  int selLength = 0;

  // The program writes the text; then the user clicks behind it.
  void Write(const QString& t) {
    WriteProgramText(entry, t);
    SetText(t);
    caret = static_cast<int>(text.size());
  }
  void SetText(const QString& t) {
    // Setting the same text raises no change, so a restore that leaves the text as it is ends the
    // recursion in Changed.
    if (t == text) return;
    text = t;
    caret = static_cast<int>(t.size());
    selLength = 0;
    Changed();
  }
  void Changed() {
    if (auto restore = EntryChange(entry, kind, text)) {
      // A restored text is itself a change, so Changed runs again on it; the caret is then clamped
      // to the final length.
      if (restore->text != text) {
        text = restore->text;
        Changed();
      }
      caret = std::min(restore->caret, static_cast<int>(text.size()));
      selLength = 0;
    }
  }
  void Key(char16_t key) {
    // With a selection the edit starts at selStart, otherwise at the caret; the filter is told
    // about the key before the text is touched.
    const int start = selLength ? selStart : caret;
    EntryKeyPress(entry, kind, static_cast<int>(text.size()), start, selLength, key);
    QString edited = text;
    // Key 8 is Backspace: it removes the selection or the character before the caret, and does
    // nothing at caret 0. Other codes below 32 leave the text alone.
    if (key == 8) {
      if (selLength) {
        edited.remove(selStart, selLength);
        caret = selStart;
      } else if (caret > 0) {
        edited.remove(caret - 1, 1);
        --caret;
      }
    } else if (key >= 32) {
      // A character replaces the selection, or is inserted when selLength is 0.
      edited.replace(start, selLength, QChar(key));
      caret = start + 1;
    }
    selLength = 0;
    if (edited != text) {
      text = edited;
      Changed();
    }
    // Key release: the sector boxes write the copy back; the iteration box is the
    // caller's (it also reads the count).
    if (kind == EntryKind::Sector) SetText(entry.savedText);
  }
  void Type(const QString& keys) {
    for (QChar c : keys) Key(c.unicode());
  }
};

double PlainRead(const QString& t) {
  bool ok = false;
  // Leading digits only: enough for the iteration box.
  QString digits;
  for (QChar c : t) {
    if (!c.isDigit()) break;
    digits.append(c);
  }
  // A text with no leading digits gives an empty string, which fails to convert and so reads as 0.
  const double v = digits.toDouble(&ok);
  return ok ? v : 0;
}

std::optional<double> EntryRead(const QString& t) {
  return ReadSectorNumber(t);
}

QString Format(double v) {
  // Example: 0.5 becomes "0.5", then "0,5".
  return QString::number(v, 'g', 15).replace(u'.', u',');
}

TEST(EntryFilter, SectorBoxAcceptsOnlyNumberCharacters) {
  Box box(EntryKind::Sector);
  box.Write("1");
  box.Type("a-x,5.e");
  EXPECT_EQ(box.text, "1-,5.");
  EXPECT_EQ(box.entry.savedText, "1-,5.");
}

TEST(EntryFilter, IterationBoxAcceptsOnlyDigitsAndReadsAtEveryRelease) {
  Box box(EntryKind::Iterations);
  box.Write("20");
  box.Type("5");
  EXPECT_EQ(box.text, "205");
  EXPECT_EQ(IterationsKeyUp(box.entry, PlainRead), 205);
  box.Type("-,.x");
  EXPECT_EQ(box.text, "205");
  box.Key(8);
  box.Key(8);
  box.Key(8);
  EXPECT_EQ(box.text, "");
  EXPECT_EQ(IterationsKeyUp(box.entry, PlainRead), 0);
  // At most three digits.
  box.Type("12345");
  // This Box has no maximum length, so the three-digit limit comes from the filter alone.
  EXPECT_EQ(box.text, "123");
}

TEST(EntryFilter, TypedCharacterLandsAtTheCaret) {
  Box box(EntryKind::Sector);
  box.Write("-2");
  box.caret = 1;
  box.Key(u'1');
  EXPECT_EQ(box.text, "-12");
  EXPECT_EQ(box.caret, 2);
  box.Key(8);
  EXPECT_EQ(box.text, "-2");
  EXPECT_EQ(box.caret, 1);
  box.caret = 0;
  box.Key(8);
  EXPECT_EQ(box.text, "-2");
}

TEST(EntryFilter, TypingOverASelectionKeepsTheSelectedText) {
  Box box(EntryKind::Sector);
  box.Write("1234");
  box.selStart = 1;
  box.selLength = 2;
  box.Key(u'9');
  // The box alone would have made "194"; the expected text keeps "23" and has the 9 inserted at
  // the selection start.
  EXPECT_EQ(box.text, "19234");
}

TEST(EntryFilter, BackspaceOverASelectionIsTakenOver) {
  Box box(EntryKind::Sector);
  box.Write("1234");
  box.selStart = 1;
  box.selLength = 2;
  box.Key(8);
  EXPECT_EQ(box.text, "14");
  EXPECT_EQ(box.entry.savedText, "14");
  EXPECT_TRUE(box.entry.edited);
}

TEST(EntryFilter, ChangeWithoutKeyIsUndoneUnlessLastKeyWasBackspaceOverSelection) {
  Box box(EntryKind::Sector);
  box.Write("1,5");
  box.SetText("99");  // a paste
  // The change came without a key press and is undone to the saved "1,5".
  EXPECT_EQ(box.text, "1,5");
  box.selStart = 0;
  box.selLength = 1;
  box.Key(8);
  // The last key was a Backspace over a selection, so this keyless change is kept and saved.
  box.SetText("7,5");
  EXPECT_EQ(box.text, "7,5");
  EXPECT_EQ(box.entry.savedText, "7,5");
}

TEST(EntryFilter, SectorBoxHoldsAtMostEightTypedCharacters) {
  Box box(EntryKind::Sector);
  box.Write("");
  box.Type("0,1234567");
  // The ninth typed character, the 7, is refused.
  EXPECT_EQ(box.text, "0,123456");
  // A longer text written by the program stays whole.
  box.Write("-1,234568");
  EXPECT_EQ(box.text, "-1,234568");
}

TEST(EntryFilter, LeavingASectorBoxNormalisesTheText) {
  struct Case {
    const char* typed;
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"", "0", 0.0f},        {"--3", "-3", -3.0f}, {"---3", "-3", -3.0f},
      {"1-2", "1", 1.0f},     {"1-2-3", "1", 1.0f}, {",5", "0,5", 0.5f},
      {".25", "0,25", 0.25f}, {"1.5", "1,5", 1.5f}, {"-0,75", "-0,75", -0.75f},
      {"1,2,3", "1,2,3", {}}, {"-", "-", {}},       {"1.5,2", "1.5,2", {}},
  };
  for (const Case& c : cases) {
    Box box(EntryKind::Sector);
    box.Write("");
    box.Type(c.typed);
    // Every case clears edited; texts that do not read as one number, such as "1,2,3" or "-", stay
    // as typed and give no value.
    const std::optional<float> value = SectorLeave(box.entry, EntryRead, Format);
    EXPECT_EQ(box.entry.savedText, c.text) << c.typed;
    EXPECT_EQ(value, c.value) << c.typed;
    EXPECT_FALSE(box.entry.edited);
  }
}

TEST(EntryFilter, SectorNumbersReadWithCommaOrPoint) {
  EXPECT_EQ(ReadSectorNumber("1,5"), 1.5);
  EXPECT_EQ(ReadSectorNumber("1.5"), 1.5);
  EXPECT_EQ(ReadSectorNumber("-0,25"), -0.25);
  EXPECT_EQ(ReadSectorNumber("0,"), 0.0);
  EXPECT_EQ(ReadSectorNumber("-,5"), -0.5);
  for (const char* bad : {"", "-", ",", "1,2,3", "1.5,2", "1-2", "abc", "1e5"}) {
    EXPECT_EQ(ReadSectorNumber(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace fraktor1
