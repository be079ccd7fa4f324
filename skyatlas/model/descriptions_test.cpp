/*
 * Checks the French sentences for spectral and deep-sky classes, the info and picture file names
 * built from catalogue records, and the status line composed for stars, deep-sky objects and
 * solar-system bodies. The functions under test read global tables and settings. Each fixture
 * therefore calls ResetGlobalState and SetStateBlockDefaults before allocating and filling the few
 * records it needs, and resets again afterwards so no test sees another's data. Each expectation
 * pins one branch of the rules, such as table order, prefix versus exact matching, or a fallback
 * to a bare label or a default path.
 */
#include "skyatlas/model/descriptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "skyatlas/model/info_files.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"

namespace noctar {
namespace {

TEST(Descriptions, SpectralClasses) {
  struct C {
    const char* text;
    const char* expected;
  };
  // Each case exercises one branch: 'd' alone for main star, 'g' for giants, 'c' for the prefix,
  // 's' before 'd' for subdwarf, 'D' for dwarfs, "Pec" in both letter cases, no colour letter for
  // empty text, and "B0+A2" for the first row winning the colour.
  for (const C& c :
       {C{"dG2", "jaune / étoile principale"}, C{"gK0", "orange / étoiles géantes"},
        C{"cF5", "plus clair jaune-blanc / étoile"}, C{"sdB", "bleu-blanc / naine inférieure"},
        C{"DA", "blanc / étoiles naines"}, C{"M2", "rouge / étoile"},
        C{"Pec", "L'étoile a un spectre inhabituel"}, C{"pec", "L'étoile a un spectre inhabituel"},
        C{"XYZ", ""}, C{"C5", "rouge foncé / étoile"}, C{"B0+A2", "bleu-blanc / étoile"}})
    EXPECT_EQ(DescribeSpectralClass(c.text), c.expected) << c.text;
}

// Gives DescribeDeepSkyType a one-record table; Describe overwrites record 0 each time, so cases
// within a test do not build on each other.
class DeepSkyTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    DeepSkyTable.Allocate(1);
    DeepSkyTable.count = 1;
  }
  void TearDown() override { ResetGlobalState(); }
  std::string Describe(int16_t type, const char* classText) {
    DeepSkyTable[0].type = type;
    SetField(DeepSkyTable[0].classText, classText);
    return DescribeDeepSkyType(0);
  }
};

TEST_F(DeepSkyTypes, TablesByType) {
  EXPECT_EQ(Describe(2, "V"), "Type \"V\" : concentration relativement forte");
  // Exact matching only: "XIII" and "Sbc" are absent from their tables and yield the bare quoted
  // label.
  EXPECT_EQ(Describe(2, "XIII"), "Type \"XIII\"");
  EXPECT_EQ(Describe(16, "Sbc"), "Type \"Sbc\"");
  EXPECT_EQ(Describe(16, "SBb"),
            "Type \"SBb\" : Barres distinctes, bras presque fermés en anneaux");
  EXPECT_EQ(Describe(16, "IBm"), "Type \"IBm\" : Galaxie barrée irrégulière");
  EXPECT_EQ(Describe(16, "Pec"), "Type \"Pec\" : La galaxie a une forme inhabituelle");
  // Prefix matching lets "IIIb+V" take the IIIb sentence; "VI" shows it is tried before "V".
  EXPECT_EQ(Describe(4, "IIIb+V"), "Type \"IIIb+V\" : Ovale, lumi. irrégulière avec auréole");
  EXPECT_EQ(Describe(4, "VI"), "Type \"VI\" : Forme inhabituelle");
  EXPECT_EQ(Describe(1, "e"), "Type \"e\" : moyennement concentré");
  // Type 8 has no table, so only the quoted class is printed.
  EXPECT_EQ(Describe(8, "E"), "Type \"E\"");
  EXPECT_EQ(Describe(32, "Q"), "Type \"Q\" : Quasar");
  // An empty class suppresses the text entirely instead of printing empty quotes.
  EXPECT_EQ(Describe(32, ""), "");
}

// Fills four stars, four deep-sky records, bodies after the built-in ones and three constellation
// abbreviations, so BuildInfoFileName can be checked for each kind; Base returns only the base
// name.
class InfoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    StarTable.Allocate(4, 1);
    StarTable.count = 4;
    DeepSkyTable.Allocate(4);
    DeepSkyTable.count = 4;
    ConstellationTable.Allocate(ConstellationCount);
    BodyTable.Allocate(BuiltInBodyCount + 4);
    BodyTable.count = BuiltInBodyCount + 4;
    SetField(ConstellationTable[1].abbreviation, "CMa");
    SetField(ConstellationTable[2].abbreviation, "Cen");
    SetField(ConstellationTable[3].abbreviation, "Cet");
  }
  void TearDown() override { ResetGlobalState(); }
  std::string Base(int32_t kind, int32_t index) {
    std::string path, base;
    BuildInfoFileName(path, base, kind, index, 0, 0);
    return base;
  }
  void StarAt(int i, const char* designation, int16_t constellation) {
    SetField(StarTable[static_cast<size_t>(i)].designation, designation);
    StarTable[static_cast<size_t>(i)].constellation = constellation;
  }
};

TEST_F(InfoFiles, BaseNamesByKind) {
  StarAt(0, "@a", 1);
  std::string path, base;
  BuildInfoFileName(path, base, 1, 0, 0, 0);
  // The base joins the designation's spelled-out form with the upper-case constellation
  // abbreviation, and the text path sits in the INFOS folder with a .TXT extension.
  EXPECT_EQ(base, "ALPHACMA");
  EXPECT_EQ(path, "INFOS\\ALPHACMA.TXT");
  StarAt(1, "Alpha 2", 2);
  EXPECT_EQ(Base(1, 1), "ALPH2CEN");
  StarAt(2, "@o", 3);
  EXPECT_EQ(Base(1, 2), "OMIKRCET");
  // An empty designation falls back to the base "X", as does the purely numeric body name "2060"
  // below.
  StarAt(3, "", 1);
  EXPECT_EQ(Base(1, 3), "X");
  SetField(DeepSkyTable[0].name, "NGC 224");
  SetField(DeepSkyTable[1].name, "M 42-43");
  // Spaces are dropped, and only the part of "M 42-43" before the dash is kept.
  EXPECT_EQ(Base(2, 0), "NGC224");
  EXPECT_EQ(Base(2, 1), "M42");
  // Body names lose a leading number and a trailing designation, and '/' becomes '_'.
  const char* bodies[] = {"1 Ceres", "Halley 1982i", "P/Halley", "2060"};
  const char* expected[] = {"CERES", "HALLEY", "P_HALLEY", "X"};
  for (int i = 0; i < 4; ++i) {
    SetField(BodyTable[size_t(BuiltInBodyCount + i)].name, bodies[i]);
    EXPECT_EQ(Base(5, BuiltInBodyCount + i), expected[i]) << bodies[i];
  }
}

// Names containing path separators, dots or colons must not carry those characters into the base,
// so the built path stays under INFOS; body bases are also checked for brackets, caret and
// backquote.
TEST_F(InfoFiles, HostileNamesStayInTheFolder) {
  const char* hostile[] = {"../../etc/passwd", "..\\..\\WIN", "A/B\\C", "x.y:z"};
  for (const char* h : hostile) {
    SetField(DeepSkyTable[2].name, h);
    SetField(DeepSkyTable[2].secondName, h);
    std::string path, base;
    BuildInfoFileName(path, base, 2, 2, 0, 0);
    EXPECT_EQ(base.find_first_of("./\\:"), std::string::npos) << h << " -> " << base;
    EXPECT_EQ(path, "INFOS\\" + base + ".TXT");
    SetField(BodyTable[BuiltInBodyCount].name, h);
    BuildInfoFileName(path, base, 5, BuiltInBodyCount, 0, 0);
    EXPECT_EQ(base.find_first_of("./\\:[]^`"), std::string::npos) << h << " -> " << base;
  }
}

// Creates two picture folders in a per-process temporary directory and puts the picture only in
// the second, so the search must walk the semicolon-separated list past the first folder.
TEST_F(InfoFiles, PictureFolderList) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("noctar_info_" + std::to_string(::getpid()));
  fs::create_directories(root / "A");
  fs::create_directories(root / "B");
  std::ofstream(root / "B" / "NGC224.BMP") << "x";
  InstallValues.pictureFolders = (root / "A").string() + "/;" + (root / "B").string() + "/";
  SetField(DeepSkyTable[0].name, "NGC 224");
  std::string path, base;
  BuildInfoFileName(path, base, 2, 0, 1, 1);
  EXPECT_EQ(path, (root / "B" / "NGC224.BMP").string());
  EXPECT_EQ(InfoFileExists(path, 0), 1);
  SetField(DeepSkyTable[1].name, "NGC 1");
  BuildInfoFileName(path, base, 2, 1, 1, 1);
  // With no picture in either folder the call falls back to the text path, and InfoFileExists
  // reports it absent.
  EXPECT_EQ(path, "INFOS\\NGC1.TXT");
  EXPECT_EQ(InfoFileExists(path, 1), 0);
  fs::remove_all(root);
  // Matching ignores letter case; the third argument changes the outcome, with 2 finding
  // "alphacma" at position 1, while 1 or 0 give 0.
  EXPECT_EQ(FindBaseNameInList("ALPHACMA", {"NGC224", "alphacma"}, 2), 1);
  EXPECT_EQ(FindBaseNameInList("ALPHACMA", {"NGC224", "alphacma"}, 1), 0);
  EXPECT_EQ(FindBaseNameInList("ALPHACMA", {"alphacma"}, 0), 0);
}

}  // namespace
}  // namespace noctar

namespace noctar {
namespace {

// Star 0 and z-star 1 link to each other, a stored magnitude of -1440 prints as -1.44, and
// constellation 9 carries the CMa abbreviation; the deep-sky record has type 32.
class StatusLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    StarTable.Allocate(2, 1);
    StarTable.count = 2;
    ZStarTable.Allocate(2);
    ZStarTable.count = 2;
    DeepSkyTable.Allocate(1);
    DeepSkyTable.count = 1;
    ConstellationTable.Allocate(ConstellationCount);
    SetField(ConstellationTable[9].abbreviation, "CMa");
    SetField(ConstellationTable[9].genitive, "Canis Majoris");
    auto& s = StarTable[0];
    SetField(s.properName, "Sirius");
    SetField(s.designation, "@a");
    SetField(s.spectralClass, "A1");
    s.constellation = 9;
    s.magnitude = -1440;
    s.currentRa = 6.75;
    s.currentDec = -16.7;
    s.zstarLink = 1;
    ZStarTable[1].starLink = 0;
    ZStarTable[1].magnitude = -1440;
    DeepSkyTable[0].type = 32;
    SetField(DeepSkyTable[0].name, "3C 273");
    CurrentChart.viewKind = ViewSky;
  }
  void TearDown() override { ResetGlobalState(); }
};

TEST_F(StatusLine, LinkedZStarIsDescribedAsItsStar) {
  CurrentMiscSettings.useIdentification = 1;
  CurrentChart.coordinateSystem = CoordEcliptic;  // no altitude part
  ComposeObjectStatusLine(1, 0);
  const std::string star = StatusLineText;
  EXPECT_EQ(star, "Sirius - Constellation CMa. - Magnitude -1.44 - Spectre A1");
  // The linked z-star must produce exactly the star's line.
  ComposeObjectStatusLine(3, 1);
  EXPECT_EQ(StatusLineText, star);
  CurrentMiscSettings.useIdentification = 0;
  // Without identification the z-star keeps kind 3, which skips the magnitude phrase, so the whole
  // line is its own label.
  ComposeObjectStatusLine(3, 1);
  EXPECT_EQ(StatusLineText, "Magnitude de l'étoile -1.44");
}

TEST_F(StatusLine, NoMagnitudeNoMagnitudePartAndAltitudeInEquatorial) {
  CurrentChart.coordinateSystem = CoordEcliptic;
  // In ecliptic coordinates nothing follows the deep-sky name, while equatorial coordinates add
  // the altitude part for the star.
  ComposeObjectStatusLine(2, 0);
  EXPECT_EQ(StatusLineText, "3C 273");
  CurrentChart.coordinateSystem = CoordEquatorial;
  ComposeObjectStatusLine(1, 0);
  EXPECT_NE(StatusLineText.find(" - Hauteur "), std::string::npos) << StatusLineText;
}

TEST_F(StatusLine, StarBelowTheHorizon) {
  // Seen from the north pole, a star at declination -5° stands 5° below the horizon.
  ObserverPlace.latitude = 90.0;
  // Sine and cosine are set to agree with the latitude of 90 degrees.
  ObserverPlace.sinLatitude = 1.0;
  ObserverPlace.cosLatitude = 0.0;
  StarTable[0].currentDec = -5.0;
  CurrentChart.coordinateSystem = CoordEquatorial;
  ComposeObjectStatusLine(1, 0);
  EXPECT_EQ(StatusLineText,
            "Sirius - Constellation CMa. - Magnitude -1.44 - Spectre A1 - Hauteur -5°00' (sous "
            "l'horizon)");
}

// The solar-system view describes bodies by their distances: the Sun has no distance from the
// Sun, the Earth none from the Earth and no magnitude, the Moon its distance in kilometres only.
TEST(StatusLineSolarSystem, SunEarthMoonAndPlanet) {
  testsupport::SetUpSky();
  CurrentChart.viewKind = ViewSolarSystem;
  // Marks each body's positions as computed and stores the distances and magnitude the line
  // prints; a magnitude of -26860 shows as -26.86.
  auto fix = [](int32_t index, double helio, double geo, int16_t magnitude) {
    BodyRecord& b = BodyTable[static_cast<size_t>(index)];
    b.flags |= body_flags::HelioDone | body_flags::GeoDone | body_flags::ApparentDone;
    b.helioDistance = helio;
    b.geoDistance = geo;
    b.magnitude = magnitude;
  };
  fix(BodySun, 0.0, 0.99, -26860);
  fix(BodyEarth, 0.99, 0.0, 0);
  fix(BodyMoon, 0.99, 0.0025, 0);
  fix(BodyJupiter, 5.2, 4.5, -2500);
  // Each AU figure is followed by its kilometre form, as 0.99 AU with 148.10 million km.
  ComposeObjectStatusLine(5, BodySun);
  EXPECT_EQ(StatusLineText,
            "Soleil - Magnitude -26.86 - Distance de la Terre 0.990 UA / 148.10 million(s) de km");
  ComposeObjectStatusLine(5, BodyEarth);
  EXPECT_EQ(StatusLineText,
            "la planète Terre - Distance du Soleil 0.990 UA / 148.10 million(s) de km");
  ComposeObjectStatusLine(5, BodyMoon);
  EXPECT_EQ(StatusLineText,
            "Lune - Distance du Soleil 0.990 UA / 148.10 million(s) de km - Distance de la Terre "
            "373995 km");
  ComposeObjectStatusLine(5, BodyJupiter);
  EXPECT_EQ(StatusLineText,
            "la planète Jupiter - Magnitude -2.50 - Distance du Soleil 5.200 UA / 777.91 "
            "million(s) de km - Distance de la Terre 4.500 UA / 673.19 million(s) de km");
  // Other kinds, and the Earth view, add nothing to the label.
  ComposeObjectStatusLine(8, 0);
  EXPECT_EQ(StatusLineText, "satellite de Jupiter : Io");
  CurrentChart.viewKind = ViewEarth;
  ComposeObjectStatusLine(5, BodyJupiter);
  EXPECT_EQ(StatusLineText, "la planète Jupiter");
  // A plain TEST has no TearDown, so the global state is reset here.
  ResetGlobalState();
}

}  // namespace
}  // namespace noctar
