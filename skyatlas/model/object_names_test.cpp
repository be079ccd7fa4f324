/*
 * Checks the naming and search functions. The free tests cover Greek letters, spectral codes,
 * exact wildcards, search folding and blank-aware pattern matching, including long patterns that
 * span several state words and inputs that would make a backtracking matcher slow. The
 * ObjectNamesTest fixture fills a few stars, deep-sky objects, constellations and bodies, plus the
 * moons of Jupiter. The fixture tests then switch CurrentMiscSettings and compare the name
 * variants and labels. TearDown resets the global state so that changed settings never carry into
 * the next test.
 */
#include "skyatlas/model/object_names.h"

#include <gtest/gtest.h>

#include "skyatlas/model/sky_model.h"

namespace noctar {
namespace {

class ObjectNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    StarTable.Allocate(8, 1);
    StarTable.count = 8;
    DeepSkyTable.Allocate(4);
    DeepSkyTable.count = 4;
    ConstellationTable.Allocate(ConstellationCount);
    ConstellationTable.count = ConstellationCount;
    BodyTable.Allocate(BuiltInBodyCount + 2);
    BodyTable.count = BuiltInBodyCount + 2;
    // The moons' parent is the body named Jupiter in this fixture, which is what the "satellite de
    // Jupiter" checks rely on.
    ResetJupiterMoons();
    auto& cma = ConstellationTable[9];
    SetField(cma.abbreviation, "CMa");
    SetField(cma.genitive, "Canis Majoris");
    SetField(cma.latinName, "Canis Major");
    SetField(cma.name, "Grand Chien");
    // Only constellations 9 and 30 get fields. Constellation 0 stays nameless and falls back to
    // "Constellation".
    auto& cyg = ConstellationTable[30];
    SetField(cyg.abbreviation, "Cyg");
    SetField(cyg.genitive, "Cygni");
    Star(0, "@a", "Sirius", 9, -1440);
    Star(1, "61 A", "", 30, 5200);
    Star(2, "", "", 9, 5000);
    // Star 2 has an empty designation, which becomes "?". Star 3 has constellation -1, so all its
    // names are empty and its labels fall back to the magnitude.
    Star(3, "", "", -1, 5320);
    DeepSky(0, "NGC 224", "Andromede");
    DeepSky(1, "M 42", "Orion: partie nord");
    Body(5, "Jupiter", 2);
    // Bodies after the built-in ones carry the asteroid and comet classes for the article tests.
    Body(BuiltInBodyCount, "Ceres", 3);
    Body(BuiltInBodyCount + 1, "Halley", 4);
  }
  void TearDown() override { ResetGlobalState(); }
  static void Star(int i, const char* designation, const char* proper, int16_t constellation,
                   int16_t magnitude) {
    auto& s = StarTable[static_cast<size_t>(i)];
    SetField(s.designation, designation);
    SetField(s.properName, proper);
    s.constellation = constellation;
    s.magnitude = magnitude;
  }
  static void DeepSky(int i, const char* name, const char* second) {
    SetField(DeepSkyTable[static_cast<size_t>(i)].name, name);
    SetField(DeepSkyTable[static_cast<size_t>(i)].secondName, second);
  }
  static void Body(int i, const char* name, int16_t bodyClass) {
    SetField(BodyTable[static_cast<size_t>(i)].name, name);
    BodyTable[static_cast<size_t>(i)].bodyClass = bodyClass;
  }
};

TEST(GreekAndCodes, Tables) {
  EXPECT_EQ(GreekLetterName("@a"), "Alpha");
  // The lookup is case-sensitive: 'T' is Tau and 't' is Theta.
  EXPECT_EQ(GreekLetterName("@T"), "Tau");
  EXPECT_EQ(GreekLetterName("@t"), "Theta");
  EXPECT_EQ(GreekLetterName("@a2"), "Alpha");
  EXPECT_EQ(GreekLetterName("@q"), "@q");
  EXPECT_EQ(GreekLetterName("61"), "61");
  EXPECT_EQ(GreekLetterName(""), "?");
  // "dG2" finds G at position 1 and gives 42. "pec" has no upper-case class letter. "xyzA0" has
  // its letter past the third character.
  for (auto [text, code] : std::initializer_list<std::pair<const char*, int>>{{"dG2", 42},
                                                                              {"sdB5", 15},
                                                                              {"K", 50},
                                                                              {"B9.5", 19},
                                                                              {"pec", -1},
                                                                              {"", -1},
                                                                              {"xyzA0", -1},
                                                                              {"W", 0},
                                                                              {"S3", 73}})
    EXPECT_EQ(SpectralClassCode(text), code) << text;
}

TEST(Wildcard, MatchesAndStaysFast) {
  struct C {
    const char* text;
    const char* pattern;
    uint16_t expected;
  };
  // Exact matching: case counts ("alpha" fails against "ALPHA"), blanks are ordinary characters
  // and the whole text must be used.
  for (const C& c : {C{"ALPHA CMA", "AL*", 1}, C{"ALPHA", "AL?HA", 1}, C{"ALPHA", "*A", 1},
                     C{"ALPHA", "alpha", 0}, C{"", "*", 1}, C{"", "?", 0}, C{"AB", "A", 0},
                     C{"ABC", "*B*", 1}, C{"ABC", "*D*", 0},
                     // A '*' in the text is an ordinary character that '*' and '?' match.
                     C{"*A", "*", 1}, C{"*", "*", 1}, C{"A*B", "A*", 1}, C{"**X", "*X", 1},
                     C{"*", "?", 1}, C{"A*", "*B", 0},
                     // Blanks are characters like any other here.
                     C{"M 12", "M ?2", 1}, C{"M 2", "M ?2", 0}, C{"ALPHA LYRAE", "ALPHA?YRAE", 0}})
    EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
  const std::string hostile(20000, 'a');
  // Eight '*' with no 'b' in the text would explode a naive backtracking matcher. Retrying only
  // the last '*' keeps this quadratic at worst.
  EXPECT_EQ(MatchWildcard(hostile, "*a*a*a*a*a*a*a*a*b"), 0);
}

TEST(SearchForm, BlanksOutAccentsFoldedUpperCaseOneBytePerCharacter) {
  struct C {
    const char* text;
    const char* form;
  };
  for (const C& c :
       {C{"M 31", "M31"}, C{"m31", "M31"}, C{" m\t3 1 ", "M31"}, C{"Véga", "VEGA"},
        C{"V\xE9ga", "VEGA"},  // UTF-8 and Latin-1 alike
        C{"Bételgeuse", "BETELGEUSE"}, C{"BÉTEL*", "BETEL*"}, C{"*andromède*", "*ANDROMEDE*"},
        C{"Galaxie d'Andromède", "GALAXIED'ANDROMEDE"},
        C{"àáâãäåçèéêëìíîïñòóôõöøùúûüýÿ", "AAAAAACEEEEIIIINOOOOOOUUUUYY"},
        C{"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝ", "AAAAAACEEEEIIIINOOOOOOUUUUY"}, C{"Æsir", "AESIR"},
        C{"Gießen", "GIESSEN"}, C{"cœur", "COEUR"},
        C{"a\xC2\xA0"
          "b",
          "AB"},  // a no-break space is a blank too
        C{"2×3",
          "2\xD7"
          "3"},
        C{"°", "\xB0"}, C{"α?", "\x1A?"}, C{"", ""}})
    EXPECT_EQ(SearchForm(c.text), c.form) << c.text;
}

// A name matches when some reading of its blanks matches what was typed: each blank taken by a
// '?', a '*' or a typed blank, or passed over. Typed blanks take a blank or nothing.
TEST(SearchPattern, ANameMatchesInSomeReadingOfItsBlanks) {
  struct C {
    const char* name;
    const char* typed;
    uint16_t expected;
  };
  for (const C& c : {
           // A wildcard next to a blank: the blank passed over, the '?' takes the letter.
           C{"Alpha Lyrae", "alpha?yrae", 1},
           C{"Alpha Lyrae", "alpha??yrae", 1},  // the blank taken, then the letter
           C{"Alpha Lyrae", "alpha???yrae", 0}, C{"Alpha Lyrae", "alpha*yrae", 1},
           C{"Alpha Lyrae", "alpha lyrae", 1}, C{"Grande Ourse", "grande?urse", 1},
           C{"New York", "new?ork", 1}, C{"New York", "new ?ork", 1}, C{"New York", "new? ork", 1},
           C{"New York", "newyork", 1},
           // A '?' takes the blank or the digit after it: a list to choose from.
           C{"M 2", "M?2", 1}, C{"M 12", "M?2", 1}, C{"M 92", "M?2", 1}, C{"M 2", "M ?2", 1},
           C{"M 12", "M ?2", 1}, C{"M 102", "M?2", 0}, C{"M 2", "M??2", 0}, C{"M 42", "M?42", 1},
           C{"M 42", "M??42", 0}, C{"NGC 7000", "NGC?7000", 1}, C{"NGC 7000", "ngc*7000", 1},
           C{"NGC 7000", "NGC7*", 1},
           // Typed blanks where the name has none stand for nothing.
           C{"M 31", "m31", 1}, C{"M 31", "M 31", 1}, C{"M 31", "m 3 1", 1},
           C{"M 31", " m  31 ", 1}, C{"Paris", "p aris", 1}, C{"Paris", "par?is", 0},
           C{"M 31", "M3?", 1}, C{"M 31", "m3", 0}, C{"Véga", "vega", 1},
           C{"Véga", "v?ga", 1},  // '?' stands for an accented letter
           // The whole name must match.
           C{"Hydre femelle", "hydre", 0}, C{"Hydre femelle", "hydre*", 1},
           C{"Hydre femelle", "hydre ?emelle", 1}, C{"M 31 ", "m31", 1},
           C{"Gamma Orionis", "gamma*", 1}, C{"Gamma Orionis", "*orionis", 1},
           C{"", "*", 0},  // an empty name never matches
       })
    EXPECT_EQ(MatchSearchName(c.name, SearchPattern(c.typed)), c.expected)
        << c.name << " / " << c.typed;
  // The typed blanks and the tab all vanish from the stored form.
  EXPECT_EQ(SearchPattern("  m\t?42 ").form, "M?42");
}

TEST(SearchPattern, LongAndHostilePatternsStayExactAndFast) {
  // Past 64 elements the state set takes several words; the carry between them counts.
  std::string spaced;
  // spaced has 200 characters: 100 'A', each followed by a blank. 100 'A' match with every blank
  // passed over. 200 '?' take every character, 100 '?' take the letters only, and one fewer or one
  // more fails.
  for (int i = 0; i < 100; ++i) spaced += "A ";
  struct C {
    std::string pattern;
    uint16_t expected;
  };
  for (const C& c :
       {C{std::string(100, 'A'), 1}, C{std::string(99, 'A'), 0}, C{std::string(200, '?'), 1},
        C{std::string(201, '?'), 0}, C{std::string(100, '?'), 1}, C{std::string(99, '?'), 0}})
    EXPECT_EQ(MatchWildcardOverBlanks(spaced, c.pattern), c.expected) << c.pattern.size();
  std::string taken;
  // Two hundred elements in which each '?' takes a blank. One extra 'A' has nothing left to take.
  for (int i = 0; i < 100; ++i) taken += "A?";
  EXPECT_EQ(MatchWildcardOverBlanks(spaced, taken), 1);
  EXPECT_EQ(MatchWildcardOverBlanks(spaced, taken + "A"), 0);
  // The 63 '*' collapse to one, so this is 72 elements across two words, and the carry between
  // words decides the result.
  EXPECT_EQ(MatchWildcardOverBlanks(spaced, std::string(63, '*') + std::string(70, 'A') + "*"), 1);

  std::string hostile;
  // The text holds 10000 characters. The first pattern needs a 'b' that never occurs. The second
  // needs "a?a", which the "a a" runs supply.
  for (int i = 0; i < 2500; ++i) hostile += "a a ";
  EXPECT_EQ(MatchWildcardOverBlanks(hostile, "*a*a*a*a*a*a*a*a*b"), 0);
  EXPECT_EQ(MatchWildcardOverBlanks(hostile, "*a?a*a?a*a?a*a?a*"), 1);
  EXPECT_EQ(MatchWildcardOverBlanks(hostile + "b", std::string(60, '?') + "*a*a*a*b"), 1);
}

TEST_F(ObjectNamesTest, StarNameVariants) {
  // Variant 5 uses the genitive, 1 the abbreviation and 11 drops the constellation entirely.
  EXPECT_EQ(FormatStarName(0, 5), "Sirius (Alpha Canis Majoris)");
  EXPECT_EQ(FormatStarName(0, 4), "Sirius");
  EXPECT_EQ(FormatStarName(0, 1), "Alpha CMa");
  EXPECT_EQ(FormatStarName(0, 11), "Alpha");
  // The component letter "A" moves after the genitive.
  EXPECT_EQ(FormatStarName(1, 2), "61 Cygni A");
  EXPECT_EQ(FormatStarName(1, 12), "61 A");
  EXPECT_EQ(FormatStarName(1, 3), "61 Cygni A");
  EXPECT_EQ(FormatStarName(2, 1), "? CMa");
  for (int v = 1; v <= 5; ++v) EXPECT_EQ(FormatStarName(3, v), "") << v;
  EXPECT_EQ(FormatStarName(0, 7), "");
  EXPECT_EQ(FormatStarName(99, 1), "");
}

TEST_F(ObjectNamesTest, StarLabels) {
  // Star 3 has no name, so its label is its magnitude, 5320 thousandths, with the French prefix
  // only in long form.
  EXPECT_EQ(FormatObjectLabel(1, 3, 1), "Magnitude de l'étoile 5.32");
  EXPECT_EQ(FormatObjectLabel(1, 3, 0), "5.32");
  EXPECT_EQ(FormatObjectLabel(1, 0, 0), "Sirius");
  // Order 1 puts the designation first. Bit 0x08 then shortens chart labels only, so the long form
  // keeps "CMa".
  CurrentMiscSettings.starLabelOrder = 1;
  EXPECT_EQ(FormatObjectLabel(1, 0, 0), "Alpha CMa");
  CurrentMiscSettings.labelOptions |= 0x08;
  EXPECT_EQ(FormatObjectLabel(1, 0, 0), "Alpha");
  EXPECT_EQ(FormatObjectLabel(1, 0, 1), "Alpha CMa");
}

TEST_F(ObjectNamesTest, DeepSkyNamesAndOptions) {
  // Variant 5 puts the stored second name first and the primary name in parentheses.
  EXPECT_EQ(FormatDeepSkyName(0, 5), "Andromede (NGC 224)");
  EXPECT_EQ(FormatDeepSkyName(0, 4), "NGC 224");
  CurrentMiscSettings.deepSkyNameOption = 2;
  EXPECT_EQ(FormatDeepSkyName(1, 1), "Orion");
  CurrentMiscSettings.deepSkyNameOption = 3;
  EXPECT_EQ(FormatDeepSkyName(1, 1), "partie nord");
  EXPECT_EQ(FormatDeepSkyName(1, 2), "Orion: partie nord");
  DeepSky(2, "NGC 1", "Nebel (liegt in Orion)");
  DeepSky(3, "NGC 2", "liegt bei M 42");
  CurrentMiscSettings.deepSkyNameOption = 1;
  // The LIEGT remark after " (" is cut off. A text that contains it without " (" is cleared, and
  // variant 3 and the long label then fall back to "NGC 2".
  EXPECT_EQ(FormatDeepSkyName(2, 1), "Nebel");
  EXPECT_EQ(FormatDeepSkyName(3, 1), "");
  EXPECT_EQ(FormatDeepSkyName(3, 3), "NGC 2");
  EXPECT_EQ(FormatObjectLabel(2, 3, 1), "NGC 2");
  EXPECT_EQ(DeepSkyKindName(8, 1), "Nébuleuses diffuses");
  EXPECT_EQ(DeepSkyKindName(3, 0), "");
}

TEST_F(ObjectNamesTest, BodiesMoonsAndFallbacks) {
  // The article comes from the body class: 2 planet, 3 asteroid, 4 comet.
  EXPECT_EQ(FormatBodyName(5, 2), "la planète Jupiter");
  EXPECT_EQ(FormatBodyName(BuiltInBodyCount, 2), "l'astéroïde Ceres");
  EXPECT_EQ(FormatBodyName(BuiltInBodyCount + 1, 2), "la comète Halley");
  EXPECT_EQ(FormatBodyName(0, 4), "satellite de Jupiter : Io");
  EXPECT_EQ(FormatObjectLabel(8, 1, 0), "satellite de Jupiter : Europa");
  // A nonzero bodyLabelForm gives the bare moon name.
  CurrentMiscSettings.bodyLabelForm = 1;
  EXPECT_EQ(FormatObjectLabel(8, 1, 0), "Europa");
  // Body 4 was given no name, so the label falls back to "Planète".
  EXPECT_EQ(FormatObjectLabel(5, 4, 0), "Planète");  // empty name falls back
  CurrentMiscSettings.constellationNameForm = 1;
  EXPECT_EQ(FormatObjectLabel(4, 9, 0), "Grand Chien");
  // Form 3 is not 1 or 2, so the abbreviation is used.
  CurrentMiscSettings.constellationNameForm = 3;
  EXPECT_EQ(FormatObjectLabel(4, 9, 0), "CMa");
  EXPECT_EQ(FormatObjectLabel(4, 0, 0), "Constellation");
  // Kind 7 and unknown kinds have no label at all.
  EXPECT_EQ(FormatObjectLabel(7, 0, 1), "");
  EXPECT_EQ(FormatObjectLabel(42, 0, 1), "");
}

}  // namespace
}  // namespace noctar
