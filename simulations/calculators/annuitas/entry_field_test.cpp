/*
 * Tests the entry filter through a model text box that drives it in the run time's order: the key
 * filter, the box's own edit, the change check, then key up setting the box back to the filter's
 * saved copy. The same file checks NormalisedEntry under French, US, Persian and Arabic settings,
 * including numbers beyond the double range, and ReadEntry's split between the locale reader and
 * the plain one.
 */
#include "simulations/calculators/annuitas/entry_field.h"

#include <gtest/gtest.h>

#include <QString>

#include "platform/forms/conversions.h"
#include "platform/forms/locale.h"

namespace annuitas {
namespace {

// A text box as the run time drives it: key filter, the box's own edit, change rule,
// key up.
struct Box {
  QString text;
  int selStart = 0;
  int selLength = 0;
  EntryFilter filter;

  void Set(const QString& t) {
    text = t;
    OnChange();
  }
  // A restore sets the text back, clamps the caret to its length and clears the selection; nullopt
  // keeps the box's own edit.
  void OnChange() {
    if (auto r = filter.Change(text.toStdString())) {
      text = QString::fromStdString(r->text);
      selStart = std::min(r->caret, static_cast<int>(text.size()));
      selLength = 0;
    }
  }
  // `key` is a character code, or 127 for Delete (no KeyPress), or -1 for a paste of `paste`.
  void Key(int key, const QString& paste = {}) {
    // Delete and paste skip KeyPress, so the filter sees them only through Change.
    if (key == -1 || key == 127) {
      if (key == -1) {
        text.replace(selStart, selLength, paste);
        selStart += static_cast<int>(paste.size());
      } else if (selLength > 0) {
        text.remove(selStart, selLength);
      } else {
        text.remove(selStart, 1);
      }
      selLength = 0;
      OnChange();
      text = QString::fromStdString(filter.saved());
      return;
    }
    // The filter sees the text before the edit; a 0 (Enter) or another code below 32 that is not
    // Backspace edits nothing.
    const int passed = filter.KeyPress(key, text.toStdString(), selStart, selLength);
    const QString before = text;
    if (passed == kKeyBackspace) {
      if (selLength > 0) {
        text.remove(selStart, selLength);
      } else if (selStart > 0) {
        text.remove(--selStart, 1);
      }
      selLength = 0;
    } else if (passed >= 32) {
      text.replace(selStart, selLength, QChar(passed));
      ++selStart;
      selLength = 0;
    }
    // Change runs only when the edit altered the text, so Backspace at caret 0 raises none.
    if (text != before) OnChange();
    // Whatever the edit did, the box ends holding saved(), so the tests read the filter's accepted
    // text.
    text = QString::fromStdString(filter.saved());  // key up
  }
  void Select(int start, int length) {
    selStart = start;
    selLength = length;
  }
};

Box Typed(const char* keys) {
  Box b;
  for (const char* k = keys; *k; ++k) b.Key(*k);
  return b;
}

TEST(EntryFilter, AcceptsDigitsPointAndCommaOnly) {
  struct Case {
    const char* keys;
    const char* text;
  } cases[] = {{"12.5", "12.5"},  {"1a2", "12"}, {"-3", "3"},
               {"1,5e3", "1,53"}, {" 7", "7"},   {"x", ""}};
  for (const Case& c : cases) {
    Box b = Typed(c.keys);
    EXPECT_EQ(b.text, QString::fromUtf8(c.text)) << c.keys;
    EXPECT_EQ(QString::fromStdString(b.filter.saved()), b.text) << c.keys;
  }
  Box b = Typed("12");
  b.Select(1, 0);
  b.Key('a');
  EXPECT_EQ(b.text, "12");
  EXPECT_EQ(b.selStart, 1);  // the caret stays where it was
}

TEST(EntryFilter, DigitOverASelectionKeepsTheSelection) {
  Box b = Typed("1234");
  b.Select(1, 2);
  // The box's own replace would give "194"; the key-up restore writes "19234", the text the filter
  // saved during KeyPress.
  b.Key('9');
  EXPECT_EQ(b.text, "19234");
  EXPECT_EQ(b.selStart, 2);
}

TEST(EntryFilter, Backspace) {
  Box b = Typed("1234");
  b.Select(2, 0);
  b.Key(kKeyBackspace);
  EXPECT_EQ(b.text, "134");
  EXPECT_EQ(b.selStart, 1);
  b.Select(0, 0);
  b.Key(kKeyBackspace);
  EXPECT_EQ(b.text, "134");
  b.Select(1, 2);
  b.Key(kKeyBackspace);
  EXPECT_EQ(b.text, "1");
  EXPECT_EQ(b.filter.saved(), "1");
}

TEST(EntryFilter, DeleteAndPasteAreUndoneUnlessASelectionWasJustErased) {
  Box b = Typed("1234");
  b.Select(0, 0);
  // Delete at 0 would leave "234"; Change undoes it to the saved text and caret 4.
  b.Key(127);
  EXPECT_EQ(b.text, "1234");
  EXPECT_EQ(b.selStart, 4);  // the caret the last key press saved
  b.Key(-1, "xy");
  EXPECT_EQ(b.text, "1234");

  b.Select(0, 2);
  b.Key(kKeyBackspace);
  EXPECT_EQ(b.text, "34");
  b.Select(0, 0);
  // Right after Backspace erased a selection, even the refused 'x' is taken over and saved.
  b.Key(-1, "9x");
  EXPECT_EQ(b.text, "9x34");
  EXPECT_EQ(b.filter.saved(), "9x34");
  b.Key('5');  // the next key press ends the taking over
  b.Key(-1, "z");
  EXPECT_EQ(b.text, QString::fromStdString(b.filter.saved()));
  EXPECT_FALSE(b.text.contains('z'));
}

TEST(EntryFilter, EnterIsDiscarded) {
  EntryFilter f;
  EXPECT_EQ(f.KeyPress(kKeyEnter, "12", 2, 0), 0);
  EXPECT_EQ(f.KeyPress('5', "12", 2, 0), '5');
}

TEST(EntryFilter, ProgramWritesStayOnlyThroughTheSavedCopy) {
  Box b = Typed("12");
  // A write that bypasses the saved copy is undone; writing the copy first makes it stay.
  b.Set("99");
  EXPECT_EQ(b.text, "12");
  b.filter.SetSaved("100");
  b.Set("100");
  EXPECT_EQ(b.text, "100");
}

TEST(NormalisedEntry, FrenchTable) {
  forms::ScopedUserLocale pin(QLocale(QLocale::French, QLocale::France));
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"1.5", "1,5"},   {"1,50", "1,5"},  {"007", "7"},   {"1.2.3", "1,2"},
               {"1.000,5", "1"}, {"1,2,3", "1"},   {"", ""},       {".", "0"},
               {",", "0"},       {"0,25", "0,25"}, {"100", "100"}, {"2,", "2"}};
  for (const Case& c : cases) {
    EXPECT_EQ(NormalisedEntry(c.in), c.out) << c.in;
  }
}

TEST(NormalisedEntry, UsTable) {
  forms::ScopedUserLocale pin(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"1.5", "1.5"}, {"1,5", "1"}, {"1.000,5", "1"}, {"007", "7"}};
  for (const Case& c : cases) {
    EXPECT_EQ(NormalisedEntry(c.in), c.out) << c.in;
  }
}

// A number too large for a double normalises to the largest one, and normalising the result
// again changes nothing (it once went "21E830" -> "INF" -> "0").
TEST(NormalisedEntry, BeyondTheDoubleRangeIsStable) {
  for (const QLocale& locale : {QLocale(QLocale::French, QLocale::France),
                                QLocale(QLocale::English, QLocale::UnitedStates)}) {
    forms::ScopedUserLocale pin(locale);
    for (const std::string& in :
         {std::string("21E830"), std::string(400, '9'), std::string("1.5e400")}) {
      const std::string once = NormalisedEntry(in);
      EXPECT_NE(once.find("E+308"), std::string::npos) << in << " -> " << once;
      EXPECT_EQ(NormalisedEntry(once), once) << in;
      EXPECT_TRUE(forms::TryReadLocaleNumber(once).has_value()) << once;
    }
  }
}

// Where the locale's separator is neither comma nor point, the normalised text holds that
// separator and reads back as the same number.
TEST(NormalisedEntry, LocalSeparatorReadsBack) {
  for (const QLocale& locale :
       {QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
    forms::ScopedUserLocale pin(locale);
    // The normalised text holds the locale's own separator, which sends ReadEntry to the locale
    // reader.
    const std::string once = NormalisedEntry("1.5");
    EXPECT_EQ(ReadEntry(once), 1.5) << once;
    EXPECT_EQ(NormalisedEntry(once), once);
  }
}

TEST(ReadEntry, CommaTextsGoThroughTheLocale) {
  forms::ScopedUserLocale pin(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(ReadEntry("100,5"), 100.5);
  EXPECT_EQ(ReadEntry("100.5"), 100.5);
  EXPECT_FALSE(ReadEntry("1,2,3"));
  EXPECT_EQ(ReadEntryOrPlain("1,2,3"), 1);
  // An empty text has no comma, so the plain reader gives 0 rather than nullopt.
  EXPECT_EQ(ReadEntry(""), 0);
}

}  // namespace
}  // namespace annuitas
