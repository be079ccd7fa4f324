/*
 * Checks the solid table and formulas, the key filter of the entry boxes, both tidying rules and
 * Calculate, all without a form. The French fixture pins the locale for tests that compare results
 * as comma-decimal texts made by NumberText. The EntryKeys tests work on saved copies alone.
 */
#include "simulations/maths/duvurorudazo/stereometry.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/conversions.h"
#include "platform/forms/locale.h"

namespace duvurorudazo {
namespace {

class French : public ::testing::Test {
 protected:
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
};

// Writes each value as the program's number text, so tests compare the digits the form would show.
std::vector<std::string> Texts(const std::vector<double>& values) {
  std::vector<std::string> out;
  for (double v : values) out.push_back(forms::NumberText(v));
  return out;
}

// Looks a solid up by its list text. An unknown name fails the test and gives no texts.
std::vector<std::string> Compute(const char* solid, std::array<double, kEntryRows> in) {
  const std::optional<int> pos = FindSolid(solid);
  EXPECT_TRUE(pos) << solid;
  return pos ? Texts(ComputeSolid(*pos, in)) : std::vector<std::string>{};
}

TEST_F(French, FormulasGiveTheKnownDigits) {
  struct Case {
    const char* solid;
    std::array<double, kEntryRows> in;
    std::vector<std::string> expected;
  };
  // Inputs not listed stay zero. For example, a cube with a=2 gives 8, 6·4 = 24 and √3·2; the
  // paraboloid with r=1 and h=2 gives 1·(π/2)·2 = π.
  const Case cases[] = {
      {"sphère", {1}, {"4,18879020478639", "12,5663706143592"}},
      {"sphère", {2}, {"33,5103216382911", "50,2654824574366"}},
      {"sphère", {0}, {"0", "0"}},
      {"cube", {2}, {"8", "24", "3,46410161513775"}},
      {"cône", {3, 4, 5}, {"37,6991118430775", "47,1238898038469", "75,398223686155"}},
      {"coin", {3, 2, 4, 1}, {"5"}},
      {"obélisque", {6, 1, 2, 1, 2}, {"14"}},
      {"quadrilatère", {1, 2, 3}, {"6", "22", "3,74165738677394"}},
      {"tetraèdre", {1}, {"0,117851130197758", "1,73205080756888"}},
      // pi as written with 15 digits, not the double nearest to it.
      {"paraboloide de révolution", {1, 2}, {"3,14159265358979"}},
      {"cylindre droit", {1, 1}, {"3,14159265358979", "6,28318530717958", "12,5663706143592"}},
      // A negative length is used as it stands.
      {"cube", {-2}, {"-8", "24", "-3,46410161513775"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Compute(c.solid, c.in), c.expected) << c.solid;
}

// Each formula returns one value per result row of its table entry, each solid has 1 to 5 entry
// captions, and each list text finds its own position again.
TEST_F(French, EverySolidGivesOneValuePerResultRow) {
  const std::array<double, kEntryRows> in{1, 2, 3, 4, 5, 6};
  for (int i = 0; i < kSolidCount; ++i) {
    const Solid& s = Solids()[i];
    EXPECT_EQ(ComputeSolid(i, in).size(), s.results.size()) << s.listText;
    EXPECT_GE(s.entryCaptions.size(), 1u);
    EXPECT_LE(s.entryCaptions.size(), 5u);
    EXPECT_EQ(FindSolid(s.listText), i);
  }
  // Lookup is exact: a capital S does not match.
  EXPECT_FALSE(FindSolid("Sphère"));
  // A position past the table gives no results.
  EXPECT_TRUE(ComputeSolid(16, in).empty());
}

TEST_F(French, RoundSolidsWithTheirSlantSideAsGiven) {
  // The slant side is an input of its own, not derived from r and h.
  const std::array<double, kEntryRows> cut{1, 3, 1};
  const std::vector<double> c = ComputeSolid(*FindSolid("cylindre droit coupé"), cut);
  ASSERT_EQ(c.size(), 3u);
  // Cut cylinder with r=1, s1=3, s2=1: e = √(1+1) = √2, so the total area is (4+1+√2)π.
  EXPECT_DOUBLE_EQ(c[0], kPi / 2 * 4);
  EXPECT_DOUBLE_EQ(c[1], 4 * kPi);
  EXPECT_DOUBLE_EQ(c[2], (4 + 1 + std::sqrt(2.0)) * kPi);
  const std::vector<double> t = ComputeSolid(*FindSolid("tronc de cône"), {2, 1, 3, 10});
  // Truncated cone with r1=2, r2=1, h=3, s=10: the volume is (1+4+2)·π/3·3, the lateral area
  // (1+2)·10·π, and the total (4+1+3·10)π.
  EXPECT_DOUBLE_EQ(t[0], 7 * ((1.0 / 3) * kPi * 3));
  EXPECT_DOUBLE_EQ(t[1], 3 * 10 * kPi);
  EXPECT_DOUBLE_EQ(t[2], (5 + 30) * kPi);
}

// Replays each key into a fresh copy, at its current length and caret, with nothing selected.
EntryState Typed(const std::string& keys) {
  EntryState e;
  for (char k : keys) {
    const auto len = static_cast<std::int32_t>(e.savedText.size());
    EntryKeyPress(e, len, e.savedCaret, 0, k);
  }
  return e;
}

TEST(EntryKeys, AcceptsOnlyNumberCharacters) {
  EntryState e = Typed("1,x5");
  EXPECT_EQ(e.savedText, "1,5");
  EXPECT_EQ(e.savedCaret, 3);
  // Only the kind of character is checked, not its place: stray minus signs and separators stay,
  // while the space and the letter are dropped.
  e = Typed("-.,-9 a");
  EXPECT_EQ(e.savedText, "-.,-9");
}

TEST(EntryKeys, InsertsBeforeASelectionAndKeepsIt) {
  EntryState e{"123", 0, false};
  // Caret 0 with two characters selected: the 5 goes in before the selection, and the caret moves
  // to 1.
  EntryKeyPress(e, 3, 0, 2, '5');
  EXPECT_EQ(e.savedText, "5123");
  EXPECT_EQ(e.savedCaret, 1);
  EXPECT_FALSE(e.acceptChange);
}

TEST(EntryKeys, Backspace) {
  EntryState e{"123", 0, false};
  EntryKeyPress(e, 3, 0, 0, kKeyBackspace);  // at the start: nothing
  EXPECT_EQ(e.savedText, "123");
  EXPECT_EQ(e.savedCaret, 0);
  EntryKeyPress(e, 3, 2, 0, kKeyBackspace);
  EXPECT_EQ(e.savedText, "13");
  EXPECT_EQ(e.savedCaret, 1);
  EntryKeyPress(e, 2, 0, 2, kKeyBackspace);  // over a selection: the box deletes it
  EXPECT_EQ(e.savedText, "13");
  // Backspace over a selection leaves the copy at "13" and sets acceptChange, so the box's own
  // deletion is taken over when it arrives.
  EXPECT_TRUE(e.acceptChange);
  EntryKeyPress(e, 0, 0, 0, 'a');  // any key press clears the flag
  EXPECT_FALSE(e.acceptChange);
}

TEST_F(French, TidyingForCalculate) {
  struct Case {
    const char* in;
    const char* out;
    bool read;
  };
  // Only a leading separator gains a 0; minus signs are left to the reader. A text the reader
  // refuses comes back as tidied, with read false.
  const Case cases[] = {
      {"", "0", true},           {",5", "0,5", true},    {".5", "0,5", true},
      {"1.5", "1,5", true},      {"1-2", "1", true},     {"-", "0", true},
      {"--5", "0", true},        {"1,50", "1,5", true},  {"-,5", "-0,5", true},
      {"1,2,3", "1,2,3", false}, {",5,", "0,5,", false},
  };
  for (const Case& c : cases) {
    const Tidied t = TidyForCalculate(c.in);
    EXPECT_EQ(t.text, c.out) << c.in;
    EXPECT_EQ(t.read, c.read) << c.in;
  }
}

TEST_F(French, TidyingForEnter) {
  struct Case {
    const char* in;
    const char* out;
    bool read;
  };
  // Unlike Calculer, "--5" gives -5 and a later minus cuts the text. A minus behind E is kept, so
  // "-1,5E-05-3" is cut only at its last minus. ",5" still becomes "0,5" through the number's own
  // text.
  const Case cases[] = {
      {"", "0", true},
      {"--5", "-5", true},
      {"---5", "-5", true},
      {"5-3", "5", true},
      {"-", "0", true},
      {"-5-3", "-5", true},
      {",5", "0,5", true},
      {".5", "0,5", true},
      {"2.5", "2,5", true},
      {"1,2,3", "1,2,3", false},
      {"1,,2-", "1,,2", false},
      // The program's own text of a small number keeps its exponent.
      {"1E-05", "1E-05", true},
      {"1,5E-05", "1,5E-05", true},
      {"-1,5E-05-3", "-1,5E-05", true},
  };
  for (const Case& c : cases) {
    const Tidied t = TidyForEnter(c.in);
    EXPECT_EQ(t.text, c.out) << c.in;
    EXPECT_EQ(t.read, c.read) << c.in;
  }
}

TEST_F(French, CalculateReadsOnlyVisibleBoxes) {
  std::array<std::optional<std::string>, kEntryRows> boxes{};
  boxes[0] = "2";
  boxes[1] = "abc";  // a visible box that cannot be read abandons the calculation
  EXPECT_FALSE(Calculate("cube", boxes));
  boxes[1].reset();
  const auto r = Calculate("cube", boxes);
  ASSERT_TRUE(r);
  EXPECT_EQ(Texts(*r), (std::vector<std::string>{"8", "24", "3,46410161513775"}));
  // An empty list text names no solid, so the result exists but holds no values.
  EXPECT_TRUE(Calculate("", boxes)->empty());
  boxes[0] = "0,5";
  // "0,5" is read with the French comma, giving 0,5³ = 0,125.
  EXPECT_EQ(Texts(*Calculate("cube", boxes))[0], "0,125");
}

}  // namespace
}  // namespace duvurorudazo
