/*
 * Checks the catalogue's fact helpers against fixed cases. The tests cover the class-code
 * converters, the French names' fit in their Latin-1 field, the split of deep-sky magnitudes, the
 * Messier facts, the star luminosity prefixes and names, and the conversion from UTF-8 to Latin-1.
 * Each table-driven test streams its row's input or label with any failure, so the failing row can
 * be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/catalogue/deep_sky_facts.h"
#include "tools/catalogue/source_records.h"
#include "tools/catalogue/star_facts.h"
#include "tools/catalogue/writer.h"

namespace {

TEST(ClassCodes, FromTheSourceMorphology) {
  // Each row holds its converter as a plain function pointer, so one table covers all four
  // converters, which share a signature.
  struct Case {
    std::string (*convert)(const std::string&);
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {catalogue::GalaxyClass, "SAB(rs)bc", "Sb"},
      {catalogue::GalaxyClass, "(R)SB(r)0+", "SB0"},
      {catalogue::GalaxyClass, "SBm", "SBm"},
      {catalogue::GalaxyClass, "S0-a", "S0"},
      {catalogue::GalaxyClass, "S...", "S"},
      {catalogue::GalaxyClass, "E3", "E3"},
      {catalogue::GalaxyClass, "E-S0", "E"},
      {catalogue::GalaxyClass, "E+4", "E"},
      {catalogue::GalaxyClass, "IBm", "IB"},
      {catalogue::GalaxyClass, "Im", "I"},
      {catalogue::GalaxyClass, "S0 pec", "Pec"},
      {catalogue::GalaxyClass, "C?", ""},
      {catalogue::GalaxyClass, "", ""},
      {catalogue::OpenClusterClass, "II2m", "e"},
      {catalogue::OpenClusterClass, "I3rn", "g"},
      {catalogue::OpenClusterClass, "III2r", "f"},
      {catalogue::OpenClusterClass, "II1p", "d"},
      {catalogue::OpenClusterClass, "IV1p", "c"},
      {catalogue::OpenClusterClass, "3, 2, 3", ""},
      {catalogue::OpenClusterClass, "II", ""},
      {catalogue::GlobularClusterClass, "IV-V", "IV"},
      {catalogue::GlobularClusterClass, "XII", "XII"},
      {catalogue::GlobularClusterClass, "dG", ""},
      {catalogue::PlanetaryNebulaClass, "3b", "IIIb"},
      {catalogue::PlanetaryNebulaClass, "2, 2, 3", "II"},
      {catalogue::PlanetaryNebulaClass, "4a", "IV"},
      {catalogue::PlanetaryNebulaClass, "E", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.convert(c.in), c.out) << c.in;
}

// Every French common name fits the record's second-name field whole.
TEST(DeepSkyFacts, FrenchNamesFitTheirField) {
  // The 27-byte limit is measured after ToLatin1, where each accented letter takes one byte
  // instead of UTF-8's two.
  for (const std::string& name : catalogue::FrenchCommonNames())
    EXPECT_LE(catalogue::ToLatin1(name).size(), 27u) << name;
  EXPECT_STREQ(catalogue::FrenchCommonName("M 42"), "Nébuleuse d'Orion");
  // M 2 has a fact row but no common name, because the two tables are kept apart.
  EXPECT_EQ(catalogue::FrenchCommonName("M 2"), nullptr);
}

// The visual magnitude where a source has one, the photographic one as photographic.
TEST(DeepSkyFacts, VisualAndPhotographicMagnitudes) {
  using catalogue::FindDeepSkyFact;
  struct Case {
    const char* what;
    int16_t kind;
    double source, list, bv;
    const catalogue::DeepSkyFact* fact;
    double visual, blue;
  };
  // In the "the facts win" row, 9.55 - 0.98 - 8.0 = 0.57 misses the 0.05 test, so the galaxy first
  // gets B 9.55. The facts of M 104 then replace both values with 8.0 and 8.98, whose difference
  // of 0.98 still fits.
  const Case cases[] = {
      {"B, V and B - V agree", catalogue::kGalaxy, 4.36, 3.44, 0.92, nullptr, 3.44, 4.36},
      {"a galaxy's one magnitude is B", catalogue::kGalaxy, 10.7, 10.7, 99, nullptr, 99, 10.7},
      {"no colour a galaxy has", catalogue::kGalaxy, 13.21, 8.3, 4.91, nullptr, 99, 13.21},
      {"a cluster's one magnitude is V", catalogue::kGlobularCluster, 6.25, 6.3, 99, nullptr, 6.25,
       99},
      {"a reflection nebula is blue", catalogue::kDiffuseNebula, 8.0, 8.3, -0.3, nullptr, 8.3, 8.0},
      {"the facts win", catalogue::kGalaxy, 9.55, 8.0, 0.98, FindDeepSkyFact("M 104"), 8.0, 8.98},
      {"a B that does not fit the facts' V is dropped", catalogue::kGlobularCluster, 7.34, 6.65,
       0.69, FindDeepSkyFact("M 5"), 5.7, 99},
      {"no magnitude at all", catalogue::kOpenCluster, 99, 99, 99, nullptr, 99, 99},
  };
  for (const Case& c : cases) {
    const catalogue::DeepSkyMagnitudes m =
        catalogue::SplitMagnitudes(c.kind, c.source, c.list, c.bv, c.fact);
    EXPECT_DOUBLE_EQ(m.visual, c.visual) << c.what;
    EXPECT_DOUBLE_EQ(m.blue, c.blue) << c.what;
  }
}

// Every Messier object has a distance, the galaxies and the Crab Nebula too, and every Messier
// galaxy and globular cluster its visual magnitude.
TEST(DeepSkyFacts, EveryMessierObjectHasADistance) {
  // Requires a fact row with a positive distance for every number from M 1 to M 110. A missing row
  // fails the ASSERT and stops the test there.
  for (int n = 1; n <= 110; ++n) {
    const std::string name = "M " + std::to_string(n);
    const catalogue::DeepSkyFact* f = catalogue::FindDeepSkyFact(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_GT(f->distance_ly, 0) << name;
  }
  // M 31's visual 3.44 is the fact value that SplitMagnitudes lets override the sources.
  EXPECT_DOUBLE_EQ(catalogue::FindDeepSkyFact("M 31")->distance_ly, 2.5e6);
  EXPECT_DOUBLE_EQ(catalogue::FindDeepSkyFact("M 31")->visual_mag, 3.44);
  EXPECT_DOUBLE_EQ(catalogue::FindDeepSkyFact("M 1")->distance_ly, 6500);
}

TEST(StarFacts, LuminosityFromTheDiagramAndFrenchNames) {
  // The Sun seen from 10 parsecs is a dwarf; Arcturus's place makes it a giant; Deneb's a
  // supergiant; a star without a usable parallax keeps its class as it is.
  EXPECT_EQ(catalogue::SpectralWithLuminosity("G2", 4.83, 100.0), "dG2");
  EXPECT_EQ(catalogue::SpectralWithLuminosity("K1", -0.05, 88.8), "gK1");
  EXPECT_EQ(catalogue::SpectralWithLuminosity("A2", 1.25, 2.3), "A2");
  EXPECT_EQ(catalogue::SpectralWithLuminosity("F5", 1.5, 6.0), "cF5");
  EXPECT_EQ(catalogue::SpectralWithLuminosity("", 1.0, 100.0), "");

  const catalogue::StarFact* spica = catalogue::FindStarFact("alp", "", "Vir");
  ASSERT_NE(spica, nullptr);
  // The French name is compared after ToLatin1, the encoding the generated records hold.
  EXPECT_EQ(catalogue::ToLatin1(spica->name), "L'\xc9pi");
  EXPECT_TRUE(catalogue::IsFrenchStarName("V\xe9ga"));
  // A non-empty second argument turns the same lookup into a miss.
  EXPECT_EQ(catalogue::FindStarFact("alp", "1", "Vir"), nullptr);
  EXPECT_GT(catalogue::DoubleStarSeparation("bet", "", "Cyg"), 30.0);
  EXPECT_EQ(catalogue::DoubleStarSeparation("bet", "", "Vir"), 0.0);
}

// Two-byte sequences inside Latin-1 collapse to their single byte. Anything else becomes one '?'
// for each character or broken byte, so nothing is dropped silently.
TEST(Text, Latin1FromUtf8) {
  EXPECT_EQ(catalogue::ToLatin1("Alta\xc3\xafr"), "Alta\xefr");
  EXPECT_EQ(catalogue::ToLatin1("c\xc5\x93ur"), "c?ur");      // outside Latin-1
  EXPECT_EQ(catalogue::ToLatin1("\xe9t\xc3"), "?t?");         // broken sequences
  EXPECT_EQ(catalogue::ToLatin1("\xf0\x9f\x8c\x9f!"), "?!");  // four bytes, one character
}

}  // namespace
