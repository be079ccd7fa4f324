#include <gtest/gtest.h>

#include "tools/catalogue/deep_sky_facts.h"
#include "tools/catalogue/star_facts.h"
#include "tools/catalogue/writer.h"

namespace {

TEST(ClassCodes, FromTheSourceMorphology) {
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
  for (const std::string& name : catalogue::FrenchCommonNames())
    EXPECT_LE(catalogue::ToLatin1(name).size(), 27u) << name;
  EXPECT_STREQ(catalogue::FrenchCommonName("M 42"), "Nébuleuse d'Orion");
  EXPECT_EQ(catalogue::FrenchCommonName("M 2"), nullptr);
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
  EXPECT_EQ(catalogue::ToLatin1(spica->name), "L'\xc9pi");
  EXPECT_TRUE(catalogue::IsFrenchStarName("V\xe9ga"));
  EXPECT_EQ(catalogue::FindStarFact("alp", "1", "Vir"), nullptr);
  EXPECT_GT(catalogue::DoubleStarSeparation("bet", "", "Cyg"), 30.0);
  EXPECT_EQ(catalogue::DoubleStarSeparation("bet", "", "Vir"), 0.0);
}

TEST(Text, Latin1FromUtf8) {
  EXPECT_EQ(catalogue::ToLatin1("Alta\xc3\xafr"), "Alta\xefr");
  EXPECT_EQ(catalogue::ToLatin1("c\xc5\x93ur"), "c?ur");      // outside Latin-1
  EXPECT_EQ(catalogue::ToLatin1("\xe9t\xc3"), "?t?");         // broken sequences
  EXPECT_EQ(catalogue::ToLatin1("\xf0\x9f\x8c\x9f!"), "?!");  // four bytes, one character
}

}  // namespace
