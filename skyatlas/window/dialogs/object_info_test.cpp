// The object information window's pages: the lines of each object kind, the buttons' texts and
// states, the step between a star and its constellation, and the info text mode.
#include "skyatlas/window/dialogs/object_info.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/startup.h"
#include "skyatlas/model/testing/recording_host.h"
#ifdef NOCTAR_HAVE_ERFA
#include "skyatlas/model/testing/erfa_sky.h"
#include "skyatlas/model/testing/generated_atlas.h"
#endif
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/shell/object_kinds.h"
#include "skyatlas/window/testing/sky_records.h"

namespace noctar {
namespace {

// Builds a small sky: three stars (a variable one, a double one, one with nothing), two additional
// stars (one linked to Rigel, one free with its own place), Orion with a defined figure, the sky
// view in equatorial coordinates with identification on, and a temporary folder as the info text
// folder, so each test can write its own texts.
class ObjectInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SkyCapacities caps;
    caps.stars = 3;
    caps.deepSky = 2;
    caps.zstars = 2;
    testsupport::SetUpSky(2446500, 0.6252, caps);
    SetModelHost(&host);
    ASSERT_TRUE(folder.isValid());
    InstallValues.textFolder = folder.path().toStdString() + "/";
    testsupport::SetConstellationNames(0, "Orion", "Orion", "Orionis", "Ori");
    ConstellationRecord& c = ConstellationTable[0];
    c.flags = constellation_flags::FigureDefined;
    c.labelRa = 5.5;
    c.labelDec = 5.0;
    ConstellationTable.figuresValid = 1;

    StarTable.count = 3;
    StarRecord& s = StarTable[0];
    SetField(s.properName, "Bételgeuse");
    SetField(s.designation, "@a");
    SetField(s.spectralClass, "M2Iab");
    s.constellation = 0;
    // Star magnitudes are thousandths: 500 is shown as 0.50.
    s.magnitude = 500;
    s.flags = star_flags::Variable;
    // Gives the -6.01 absolute magnitude expected below: 0.50 + 5 - 5·log10(200).
    s.distance = 200.0f;
    s.currentRa = 5.919;
    s.currentDec = 7.407;
    StarRecord& d = StarTable[1];
    SetField(d.properName, "Rigel");
    SetField(d.designation, "@b");
    SetField(d.spectralClass, "B8Ia+B9");
    d.constellation = 0;
    d.magnitude = 120;
    d.flags = star_flags::Double;
    d.separation = 9.5f;
    d.currentRa = 5.242;
    d.currentDec = -8.2;
    StarRecord& n = StarTable[2];  // no constellation, no class, no distance
    n.constellation = -1;
    n.magnitude = 6000;

    ZStarTable.count = 2;
    ZStarTable[0].starLink = 1;
    ZStarTable[1].starLink = -1;
    // Shown as 7.25; this star has no link, so it keeps its own window.
    ZStarTable[1].magnitude = 7250;
    ZStarTable[1].currentRa = 1.0f;
    ZStarTable[1].currentDec = 20.0f;

    CurrentChart.viewKind = ViewSky;
    CurrentChart.coordinateSystem = CoordEquatorial;
    CurrentMiscSettings.useIdentification = 1;
  }
  // Model globals are reset so that one test's tables and flags do not reach the next.
  void TearDown() override {
    SetModelHost(nullptr);
    ResetGlobalState();
  }
  // Keeps the state in the fixture so a test can send commands to it afterwards and compose again.
  ObjectInfoPage page(int32_t kind, int32_t index) {
    state = MakeObjectInfoState(kind, index);
    return ComposeObjectInfo(state);
  }
  // Written in binary so '\r' and Latin-1 bytes reach the reader exactly as given.
  void writeText(const std::string& baseName, const std::string& bytes) {
    std::ofstream out(folder.path().toStdString() + "/" + baseName + ".TXT", std::ios::binary);
    out << bytes;
  }

  testsupport::RecordingHost host;
  QTemporaryDir folder;
  ObjectInfoState state;
};

TEST_F(ObjectInfoTest, AStarShowsItsConstellationMagnitudeSpectrumAndDistance) {
  const ObjectInfoPage p = page(1, 0);
  EXPECT_EQ(p.caption, "Etoile : Bételgeuse (Alpha Orionis)");
  EXPECT_EQ(p.lines[0], "Constellation : \"Orion\"");
  EXPECT_EQ(p.lines[1], "Nom latin : \"Orion\" - Abréviation : \"Ori\"");
  EXPECT_EQ(p.lines[2], "Magnitude apparente : 0.50 variable");
  EXPECT_EQ(p.lines[3], "Classe spectrale : M2Iab");
  EXPECT_FALSE(p.lines[4].empty()) << "the class described";
  EXPECT_TRUE(p.lines[5].empty()) << "not double";
  EXPECT_EQ(p.lines[6].rfind("Eloignement : ", 0), 0u) << p.lines[6];
  EXPECT_EQ(p.lines[7], "Magnitude absolue : -6.01");
  // 5.919 h is 5 h 55.14 min, shown to a tenth of a minute.
  EXPECT_EQ(p.lines[8].rfind("Ascension droite : 5h55.1m - Déclinaison : ", 0), 0u) << p.lines[8];
  EXPECT_EQ(p.lines[9].rfind("Longitude écliptique : ", 0), 0u);
  EXPECT_EQ(p.lines[10].rfind("Longitude galactique : ", 0), 0u);
  EXPECT_TRUE(p.lines[11].rfind("Hauteur", 0) == 0) << p.lines[11];
  EXPECT_TRUE(p.boldLines);
  EXPECT_EQ(p.textButton, "Afficher le texte");
  // No text file was written for this star, so the text button is disabled.
  EXPECT_FALSE(p.textEnabled) << "no info text";
  EXPECT_TRUE(p.constellationEnabled);
  EXPECT_EQ(p.constellationButton, "Afficher la constellation");
  EXPECT_TRUE(p.stepEnabled);
  EXPECT_EQ(p.stepButton, "-> Constellation");
}

TEST_F(ObjectInfoTest, ADoubleStarWithJoinedClassesAndASeparation) {
  const ObjectInfoPage p = page(1, 1);
  EXPECT_EQ(p.lines[2], "Magnitude apparente : 0.12");
  EXPECT_EQ(p.lines[3], "Classe spectrale : B8Ia+B9, jumelles");
  const std::string expected = DescribeSpectralClass("B8Ia") + "+" + DescribeSpectralClass("B9");
  // The '+' splits the class, and each half is described separately.
  EXPECT_EQ(p.lines[4], expected);
  EXPECT_EQ(p.lines[5].rfind("Distance entre les jumelles ", 0), 0u) << p.lines[5];
  // Rigel has no distance set, so neither the distance nor the absolute magnitude appears.
  EXPECT_TRUE(p.lines[6].empty() && p.lines[7].empty()) << "no distance";
  // A star without a constellation, class or distance keeps the other lines in their places.
  const ObjectInfoPage q = page(1, 2);
  // Star 2 has constellation -1, so its constellation buttons are disabled as well.
  EXPECT_TRUE(q.lines[0].empty() && q.lines[1].empty() && q.lines[3].empty());
  EXPECT_EQ(q.lines[2], "Magnitude apparente : 6.00");
  EXPECT_FALSE(q.constellationEnabled);
  EXPECT_FALSE(q.stepEnabled);
}

TEST_F(ObjectInfoTest, AdditionalStars) {
  // Linked to a main star with identification on: the main star's window.
  EXPECT_EQ(page(3, 0).caption, "Etoile : Rigel (Beta Orionis)");
  const ObjectInfoPage p = page(3, 1);
  EXPECT_EQ(p.caption, "Etoile : ");
  EXPECT_EQ(p.lines[2], "Magnitude apparente : 7.25");
  // A free additional star still gets its coordinate and altitude lines from its own place.
  EXPECT_EQ(p.lines[8].rfind("Ascension droite : 1h00.0m", 0), 0u) << p.lines[8];
  EXPECT_FALSE(p.lines[11].empty());
  EXPECT_FALSE(p.constellationEnabled || p.stepEnabled || p.textEnabled);
  CurrentMiscSettings.useIdentification = 0;
  // With identification off, the link is ignored.
  EXPECT_EQ(page(3, 0).caption, "Etoile : ");
}

TEST_F(ObjectInfoTest, FromTheStarToItsConstellationAndBack) {
  page(1, 0);
  // From a star, 1324 goes to the star's constellation.
  ASSERT_TRUE(ObjectInfoCommand(state, 1324));
  ObjectInfoPage p = ComposeObjectInfo(state);
  EXPECT_EQ(p.caption, "Constellation : Orion");
  const std::array<std::string, 8> names = {"Nom courant :",
                                            "\tOrion",
                                            "Nom latin / international :",
                                            "\tOrion",
                                            "Génitif latin / international :",
                                            "\tOrionis",
                                            "Abréviation internationale :",
                                            "\tOri"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(p.lines[i], names[i]);
  EXPECT_EQ(p.stepButton, "-> Etoile");
  EXPECT_TRUE(p.stepEnabled);
  // Showing the figure flips the flag and the button's text.
  ASSERT_TRUE(ObjectInfoCommand(state, 1322));
  EXPECT_TRUE(ConstellationTable[0].flags & constellation_flags::FigureShown);
  p = ComposeObjectInfo(state);
  EXPECT_EQ(p.constellationButton, "Effacer la constellation");
  // From a constellation reached from a star, 1324 returns to that star.
  ASSERT_TRUE(ObjectInfoCommand(state, 1324));
  EXPECT_EQ(ComposeObjectInfo(state).caption, "Etoile : Bételgeuse (Alpha Orionis)");
  // A constellation opened by itself has no star to go back to.
  EXPECT_FALSE(page(4, 0).stepEnabled);
  // Not defined: its figure cannot be shown; and on the solar system neither button works.
  ConstellationTable[0].flags = 0;
  EXPECT_FALSE(page(1, 0).constellationEnabled);
  ConstellationTable[0].flags = constellation_flags::FigureDefined;
  // Outside the sky view, constellationButtonsApply fails, so both buttons are disabled and no
  // altitude line is written.
  CurrentChart.viewKind = ViewSolarSystem;
  const ObjectInfoPage solar = page(1, 0);
  EXPECT_FALSE(solar.constellationEnabled || solar.stepEnabled);
  EXPECT_TRUE(solar.lines[11].empty()) << "no altitude outside the sky view";
}

TEST_F(ObjectInfoTest, TheMoonTheEarthAndAPlanet) {
  ObjectInfoPage moon = page(5, BodyMoon);
  EXPECT_EQ(moon.caption.empty(), false);
  EXPECT_EQ(moon.lines[2].rfind("Age de la Lune : ", 0), 0u) << moon.lines[2];
  EXPECT_EQ(moon.lines[7].rfind("Distance de la Terre : ", 0), 0u);
  EXPECT_EQ(moon.lines[7].find(" / "), std::string::npos) << "kilometres only: " << moon.lines[7];
  // The Moon skips the heliocentric distance line.
  EXPECT_TRUE(moon.lines[6].empty()) << "no distance from the Sun";

  CurrentChart.viewKind = ViewSolarSystem;
  const ObjectInfoPage earth = page(5, BodyEarth);
  // The Earth gets no magnitude, phase, diameter or distance from the Earth, and commonLines
  // returns before writing any coordinates.
  for (size_t i : {2, 3, 4, 7, 8, 9, 10, 11}) EXPECT_TRUE(earth.lines[i].empty()) << i;
  EXPECT_EQ(earth.lines[5].rfind("Longitude héliocentrique : ", 0), 0u);
  EXPECT_EQ(earth.lines[6].rfind("Distance du Soleil : ", 0), 0u);

  CurrentChart.viewKind = ViewSky;
  const ObjectInfoPage jupiter = page(5, BodyJupiter);
  // lines[1] is written only for Jupiter and Saturn.
  EXPECT_EQ(jupiter.lines[1].rfind("Méridien central System I ", 0), 0u) << jupiter.lines[1];
  EXPECT_EQ(jupiter.lines[2].rfind("Magnitude : ", 0), 0u);
  EXPECT_EQ(jupiter.lines[3].rfind("Angle de phase : ", 0), 0u);
  EXPECT_EQ(jupiter.lines[7].find(" / ") != std::string::npos, true);
  EXPECT_EQ(jupiter.lines[9].rfind("Longitude écliptique : ", 0), 0u) << "the body's own line";
  EXPECT_EQ(jupiter.lines[10].rfind("Longitude galactique : ", 0), 0u);
  EXPECT_EQ(page(5, BodySaturn).lines[1].rfind("Angle d'aperçu annulaire : ", 0), 0u);
}

// Writes a value of a deep-sky record at its byte offset in the record.
template <class T>
void putAt(DeepSkyRecord& r, size_t offset, T value) {
  // Mirrors recordI16 and recordF32 on the writing side, at the same byte offsets.
  std::memcpy(reinterpret_cast<char*>(&r) + offset, &value, sizeof value);
}

TEST_F(ObjectInfoTest, DeepSkyLinesByType) {
  DeepSkyTable.count = 1;
  DeepSkyRecord& o = DeepSkyTable[0];
  struct Case {
    int16_t type;
    const char* classText;
    std::function<void(DeepSkyRecord&)> values;
    // Lines whose text depends on formatting or descriptions are checked only for being present.
    std::array<const char*, 8> lines;  // line 1 to 8; "" empty, "*" not empty (any text)
  } cases[] = {
      {DeepSkyOpenCluster,
       "II2m",
       [](DeepSkyRecord& r) { putAt<int16_t>(r, 26, 120); },
       {"", "*", "*", "L'amas d'étoiles compte a peu près 120 étoiles", "", "", "", ""}},
      {DeepSkyGlobularCluster,
       "V",
       [](DeepSkyRecord& r) {
         putAt<int16_t>(r, 34, 5800);
         putAt<int16_t>(r, 32, 6400);
       },
       {"", "*", "Magnitude visuelle : 5.80", "Magnitude photographique : 6.40", "", "", "", ""}},
      {DeepSkyPlanetaryNebula,
       "4",
       [](DeepSkyRecord& r) { putAt<int16_t>(r, 30, NoMagnitude); },
       {"", "*", "*", "", "", "", "", ""}},  // no central star magnitude: no line 4
      {DeepSkyDiffuseNebula,
       "O7",
       [](DeepSkyRecord& r) { putAt<int16_t>(r, 28, 4700); },
       {"", "", "*", "Magnitude visuelle des étoiles excitatrices : 4.70", "",
        "Classe spectrale des étoiles excitatrices : O7", "", ""}},
      {DeepSkyGalaxy,
       "Sb",
       [](DeepSkyRecord& r) {
         putAt<int16_t>(r, 22, 3400);
         putAt<int16_t>(r, 20, 4300);
       },
       {"", "*", "Magnitude visuelle : 3.40", "Magnitude photographique : 4.30", "", "", "", ""}},
      {DeepSkyRadioSource,
       "SNR",
       [](DeepSkyRecord& r) {
         putAt<float>(r, 24, 1.5f);
         putAt<float>(r, 28, 0.0f);
         // The redshift is printed with %7.4lf, so 0.0158 takes a leading space after the label's
         // space: ":  0.0158".
         putAt<float>(r, 20, 0.0158f);
       },
       {"", "*", "*", "", "", "", "Décalage vers le rouge :  0.0158", ""}},
  };
  for (const Case& c : cases) {
    // The record is cleared for each case so values at one type's offsets do not leak into the
    // next type.
    o = DeepSkyRecord{};
    SetField(o.name, "M 99");
    SetField(o.classText, c.classText);
    o.type = c.type;
    c.values(o);
    const ObjectInfoPage p = page(2, 0);
    EXPECT_NE(p.caption.find("M 99"), std::string::npos) << p.caption;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const std::string want = c.lines[i];
      if (want == "*")
        EXPECT_FALSE(p.lines[i].empty()) << c.type << " line " << i + 1;
      else
        EXPECT_EQ(p.lines[i], want) << c.type << " line " << i + 1;
    }
  }
  // The record still holds the radio source case, whose 1.5 flux gives the 10 GHz line.
  EXPECT_EQ(page(2, 0).lines[2].rfind("Flux à 10 GHz ", 0), 0u);
}

// Galaxies and the Crab Nebula, a radio source, give their distance and, with a magnitude,
// their absolute magnitude.
TEST_F(ObjectInfoTest, GalaxiesAndRadioSourcesGiveTheirDistance) {
  DeepSkyTable.count = 1;
  DeepSkyRecord& o = DeepSkyTable[0];
  o = DeepSkyRecord{};
  SetField(o.name, "M 31");
  o.type = DeepSkyGalaxy;
  putAt<int16_t>(o, 22, 3440);
  putAt<int16_t>(o, 20, 4360);
  // The value at offset 24 is read as the distance in parsecs: 2.5 million light-years over 3.2616
  // light-years per parsec is 766.5 kpc. With the visual 3.44, the absolute magnitude is 3.44 + 5
  // - 5·5.8845 = -20.98.
  putAt<float>(o, 24, 2.5e6f / 3.2616f);
  ObjectInfoPage p = page(2, 0);
  EXPECT_EQ(p.lines[2], "Magnitude visuelle : 3.44");
  EXPECT_EQ(p.lines[3], "Magnitude photographique : 4.36");
  EXPECT_EQ(p.lines[6], "Eloignement : 766.5 kiloparsec(s) / 2.5 million(s) d'années-lumière");
  EXPECT_EQ(p.lines[7], "Magnitude absolue : -20.98");

  o = DeepSkyRecord{};
  SetField(o.name, "M 1");
  SetField(o.classText, "SNR");
  o.type = DeepSkyRadioSource;
  // 6500 / 3.2616 is 1992.9, shown as 1993 parsecs; the source has no magnitude, so no absolute
  // magnitude is written.
  putAt<float>(o, 32, 6500.0f / 3.2616f);
  p = page(2, 0);
  EXPECT_EQ(p.lines[6], "Eloignement : 1993 parsec(s) / 6500 année(s)-lumière");
  EXPECT_TRUE(p.lines[7].empty()) << "no magnitude, no absolute magnitude";
}

TEST_F(ObjectInfoTest, AComet) {
  testsupport::SetSkyTime(2446500, 0.5);  // March 1986, near perihelion
  // The test takes the last body entry to be Halley's comet, and the assertion below checks it.
  const int32_t halley = BodyTable.count - 1;
  ASSERT_EQ(FieldText(BodyTable[static_cast<size_t>(halley)].name).rfind("Halley", 0), 0u);
  const ObjectInfoPage p = page(5, halley);
  EXPECT_NE(p.caption.find("Halley"), std::string::npos) << p.caption;
  EXPECT_EQ(p.lines[2].rfind("Magnitude : ", 0), 0u);
  EXPECT_EQ(p.lines[3].rfind("Angle de phase : ", 0), 0u);
  EXPECT_EQ(p.lines[5].rfind("Longitude héliocentrique : ", 0), 0u);
  EXPECT_EQ(p.lines[6].rfind("Distance du Soleil : 0.", 0), 0u) << p.lines[6];
  EXPECT_EQ(p.lines[7].rfind("Distance de la Terre : ", 0), 0u);
  EXPECT_EQ(p.lines[8].rfind("Ascension droite : ", 0), 0u);
}

// A star a hair before 0h, and one a hair east of the meridian south of the zenith: the right
// ascension, the ecliptic longitude and the azimuth round to a full turn and show as 0.
TEST_F(ObjectInfoTest, AnglesThatRoundToAFullTurnShowAsZero) {
  StarRecord& s = StarTable[2];
  // 23.99999 h rounds to 24h00.0m, which must show as 0h00.0m; its ecliptic longitude likewise
  // rounds to 360° and shows as 0°00'.
  s.currentRa = 23.99999;
  s.currentDec = 0;
  ObjectInfoPage p = page(1, 2);
  EXPECT_EQ(p.lines[8], "Ascension droite : 0h00.0m - Déclinaison : +0°00'");
  EXPECT_EQ(p.lines[9].rfind("Longitude écliptique : 0°00' - Latitude : ", 0), 0u) << p.lines[9];

  // The chart's place whose place of the date stands 0.7 s of time before the meridian.
  const double ra = CurrentTime.siderealTime, dec = ObserverPlace.latitude - 30;
  double raOfDate = 0, decOfDate = 0;
  ChartPositionToDate(ra, dec, raOfDate, decOfDate);
  // WrapModulo(... + 12, 24) - 12 brings the offset between the date's place and the chart's place
  // into -12 to 12 h. Adding it, plus 0.0002 h (0.72 s of time), puts the date's right ascension
  // just past the sidereal time, so the azimuth rounds to a full turn.
  s.currentRa =
      WrapHours(ra + WrapModulo(CurrentTime.siderealTime - raOfDate + 12, 24) - 12 + 0.0002);
  s.currentDec = dec;
  p = page(1, 2);
  const std::string azimuth = " - Azimut : 0°00'";
  // Checked first so that substr below cannot start past the end of the string.
  ASSERT_GE(p.lines[11].size(), azimuth.size()) << p.lines[11];
  EXPECT_EQ(p.lines[11].substr(p.lines[11].size() - azimuth.size()), azimuth) << p.lines[11];
  EXPECT_EQ(p.lines[11].rfind("Hauteur : ", 0), 0u) << "above the horizon: " << p.lines[11];
}

// In the galactic system, lines[8] is the only coordinate line for stars, while a body still
// writes its own ecliptic place in lines[9].
TEST_F(ObjectInfoTest, InTheGalacticSystemLine9IsGalacticAnd10And11StayEmpty) {
  CurrentChart.coordinateSystem = CoordGalactic;
  const ObjectInfoPage star = page(1, 0);
  EXPECT_EQ(star.lines[8].rfind("Longitude galactique : ", 0), 0u) << star.lines[8];
  EXPECT_TRUE(star.lines[9].empty());
  EXPECT_TRUE(star.lines[10].empty());
  const ObjectInfoPage mars = page(5, BodyMars);
  EXPECT_EQ(mars.lines[9].rfind("Longitude écliptique : ", 0), 0u) << "a body keeps its own";
  CurrentChart.coordinateSystem = CoordEcliptic;
  const ObjectInfoPage ecliptic = page(5, BodyMars);
  EXPECT_EQ(ecliptic.lines[8].rfind("Longitude écliptique : ", 0), 0u) << ecliptic.lines[8];
  // In the ecliptic system, lines[8] carries the ecliptic place, so the body skips its own line.
  EXPECT_TRUE(ecliptic.lines[9].empty()) << "not twice";
  EXPECT_TRUE(ecliptic.lines[10].empty());
}

#ifdef NOCTAR_HAVE_ERFA
// Degrees of a "Hauteur : 41°23' - Azimut : ..." line (a sign when negative, whole degrees and
// minutes).
double altitudeOfLine(const std::string& line) {
  // Returns -999 when the line cannot be parsed, which fails the EXPECT_NEAR check.
  const size_t colon = line.find(" : ");
  if (colon == std::string::npos) return -999;
  int degrees = 0, minutes = 0;
  if (std::sscanf(line.c_str() + colon + 3, "%d\xC2\xB0%d'", &degrees, &minutes) != 2) return -999;
  // "-0°30'" parses as 0 degrees, so the '-' in the text is also checked to apply the minutes with
  // the right sign.
  return degrees < 0 || line[colon + 3] == '-' ? degrees - minutes / 60.0
                                               : degrees + minutes / 60.0;
}

TEST_F(ObjectInfoTest, TheAltitudeIsTheTrueOneInEveryEquinoxAndSystem) {
  // M 31 on a winter evening over Paris, its catalogue place of J2000 kept (precession off).
  const testsupport::erfa::Instant t = testsupport::erfa::UtcInstant(2024, 1, 15, 20, 0);
  int32_t day = 0;
  double fraction = 0;
  testsupport::erfa::ModelDay(t, day, fraction);
  CurrentTime.julianDay = day;
  CurrentTime.dayFraction = fraction;
  CurrentTime.precessionOn = 0;
  ObserverPlace.latitude = 48.85;
  ObserverPlace.longitude = 2.35;
  UpdateSkyState(9);
  DeepSkyTable.count = 2;
  DeepSkyTable[1].type = DeepSkyGalaxy;
  DeepSkyTable[1].catalogueRa = 0.7123139f;
  DeepSkyTable[1].catalogueDec = 41.26875f;
  double trueAltitude = 0, trueAzimuth = 0;
  testsupport::erfa::Horizontal(0.7123139, 41.26875, t, 48.85, 2.35, trueAltitude, trueAzimuth);
  // Each system converts the same catalogue place, and the altitude must come out the same.
  for (uint16_t system : {CoordEquatorial, CoordEcliptic, CoordGalactic}) {
    SCOPED_TRACE(system);
    CurrentChart.coordinateSystem = system;
    // The current coordinates are recomputed for the new system before composing.
    ResetCurrentCoordinates();
    const ObjectInfoPage p = page(2, 1);
    ASSERT_EQ(p.lines[11].rfind("Hauteur : ", 0), 0u) << p.lines[11];
    // Shown to the minute, rounded; the model leaves out nutation and aberration.
    EXPECT_NEAR(altitudeOfLine(p.lines[11]), trueAltitude, 1.5 / 60) << p.lines[11];
  }
  // Before the change: the catalogue's J2000 place taken for the date's.
  double staleAltitude = 0, staleAzimuth = 0;
  EquatorialToHorizontal(0.7123139, 41.26875, staleAltitude, staleAzimuth);
  // Shows that treating the J2000 place as the date's place would miss by more than ten minutes,
  // so the loop above can tell the two apart.
  EXPECT_GT(std::fabs(staleAltitude - trueAltitude) * 60, 10.0) << "the test can tell";
}
#endif

TEST_F(ObjectInfoTest, TheInfoTextModeShowsTheFileAsPlainBoundedLines) {
  // Expected: \xE9 converted from Latin-1, '\r' dropped, the tags kept as plain text, 200 x split
  // 89 + 89 + 22, and the tab turned into one space.
  writeText("ORI", std::string("Orion\xE9 en Latin-1\r\n<b>pas de balises</b>\n") +
                       std::string(200, 'x') + "\n\tfin\n");
  // The constellation's text name must match the base name "ORI" for the file to be found.
  ObjectInfoPage p = page(4, 0);
  EXPECT_TRUE(p.textEnabled);
  EXPECT_EQ(p.textButton, "Afficher le texte");
  EXPECT_EQ(p.lines[0], "Nom courant :") << "opens in data mode";
  ASSERT_TRUE(ObjectInfoCommand(state, 1319));
  p = ComposeObjectInfo(state);
  EXPECT_EQ(p.textButton, "Afficher les données");
  EXPECT_FALSE(p.boldLines);
  EXPECT_EQ(p.lines[0], "Orioné en Latin-1");
  EXPECT_EQ(p.lines[1], "<b>pas de balises</b>");
  EXPECT_EQ(p.lines[2], std::string(89, 'x'));
  EXPECT_EQ(p.lines[3], std::string(89, 'x'));
  EXPECT_EQ(p.lines[4], std::string(22, 'x'));
  EXPECT_EQ(p.lines[5], " fin");
  // From the star to its constellation's text, then back to the star, which has none: data.
  page(1, 0);
  ObjectInfoCommand(state, 1324);
  ComposeObjectInfo(state);
  ObjectInfoCommand(state, 1319);
  EXPECT_EQ(ComposeObjectInfo(state).lines[0], "Orioné en Latin-1");
  ObjectInfoCommand(state, 1324);
  p = ComposeObjectInfo(state);
  EXPECT_EQ(state.dataMode, 1);
  EXPECT_EQ(p.lines[0], "Constellation : \"Orion\"");
  // A text that vanished leaves data mode on.
  state = MakeObjectInfoState(4, 0);
  // Text mode is forced on a state whose file is then removed; composing must find no text and
  // fall back to data lines.
  state.dataMode = 0;
  QDir(folder.path()).remove("ORI.TXT");
  EXPECT_EQ(ComposeObjectInfo(state).lines[0], "Nom courant :");
}

// A text longer than what is read of it: the cut may fall inside a character.
TEST_F(ObjectInfoTest, AnInfoTextReadInPartKeepsItsEncoding) {
  // Matches kInfoFileReadLimit, so that each file below is longer than what is read.
  const size_t limit = 64 * 1024;
  struct Case {
    const char* what;
    std::string head;  // the first line as written
    std::string fill;  // repeated up to the limit
    std::string firstLine;
  } cases[] = {
      {"UTF-8 in one long line", "xé", "é", "xé"},
      {"UTF-8 in lines", "Véga!\n", "é", "Véga!"},
      {"UTF-8 of three bytes", "€", "€", "€"},
      {"Latin-1", "V\xE9ga\n", "\xE9", "Véga"},
  };
  for (const Case& c : cases) {
    std::string bytes = c.head;
    while (bytes.size() <= limit + 4) bytes += c.fill;
    writeText("ORI", bytes);
    const auto lines = ReadInfoTextLines(folder.path().toStdString() + "/ORI.TXT");
    EXPECT_EQ(lines[0].substr(0, c.firstLine.size()), c.firstLine) << c.what;
    EXPECT_TRUE(IsValidUtf8(lines[0]) && IsValidUtf8(lines[1])) << c.what;
  }
  // A trailing lead byte, or a lead byte with too few continuation bytes, is dropped; a complete
  // sequence is kept. A lone Latin-1 letter at the end is dropped too.
  EXPECT_EQ(LengthWithoutCutCharacter("ab\xC3"), 2u);
  EXPECT_EQ(LengthWithoutCutCharacter("ab\xE2\x82"), 2u);
  EXPECT_EQ(LengthWithoutCutCharacter("ab\xE2\x82\xAC"), 5u);
  EXPECT_EQ(LengthWithoutCutCharacter("ab\xF0\x9F\x98"), 2u);
  EXPECT_EQ(LengthWithoutCutCharacter("ab\xE9"), 2u) << "a Latin-1 letter at the end looks cut";
  EXPECT_EQ(LengthWithoutCutCharacter("abc"), 3u);
  EXPECT_EQ(LengthWithoutCutCharacter(""), 0u);
}

// The window on the generated atlas: every line of every object, data or info text, is shown
// whole in the template's font; M 31 gives its visual magnitude and its distance.
class ObjectInfoOnTheAtlas : public testing::Test {
 protected:
  // Skipped when no generated catalogue data exists, so the test needs no data checked in.
  void SetUp() override {
    if (testsupport::GeneratedDataFolder().empty()) GTEST_SKIP() << "no generated catalogue data";
    SetModelHost(&host);
    ASSERT_TRUE(atlas.Load());  // the info texts are found from the data folder
    RecomputeAllBodies();
  }
  void TearDown() override {
    desktop::setDialogHook({});
    atlas.Free();
    SetModelHost(nullptr);
    ResetGlobalState();
  }
  int32_t deepSky(const char* name) const {
    for (int32_t i = 0; i < DeepSkyTable.count; ++i)
      if (FieldText(DeepSkyTable[static_cast<size_t>(i)].name) == name) return i;
    return -1;
  }

  testsupport::RecordingHost host;
  testsupport::GeneratedAtlas atlas;
};

TEST_F(ObjectInfoOnTheAtlas, EveryLineIsShownWhole) {
  const int32_t m31 = deepSky("M 31");
  ASSERT_GE(m31, 0);
  // The twelve lines as the template lays them out, from the window itself.
  struct Box {
    QFont normal, bold;
    int width = 0;
  };
  std::array<Box, 12> boxes;
  int found = 0;
  // The hook runs while the dialog is open: it measures the twelve labels of the matching window,
  // then clicks 1317 to close it.
  desktop::setDialogHook([&](desktop::Dialog& d) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != QLatin1String("DialogInfo") ||
          w->windowTitle() != QString::fromStdString(d.title()))
        continue;
      for (size_t i = 0; i < boxes.size(); ++i) {
        const auto* label = w->findChild<QLabel*>(QString("c%1").arg(ObjectInfoLineControls[i]));
        if (!label) continue;
        ++found;
        boxes[i].normal = boxes[i].bold = label->font();
        boxes[i].normal.setBold(false);
        boxes[i].bold.setBold(true);
        const QRect inside = label->contentsRect();
        // The usable width is limited to what lies inside the window, for a label that reaches
        // past its edge.
        boxes[i].width = std::min(inside.width(), w->width() - label->x() - inside.x());
      }
    }
    d.click(1317);
  });
  OpenObjectInfoDialog(kDeepSky, m31);
  ASSERT_EQ(found, 12);

  int failures = 0;
  auto check = [&](const ObjectInfoPage& p, const std::string& what) {
    // Stops after ten failures so a layout change does not flood the output.
    for (size_t i = 0; i < p.lines.size() && failures < 10; ++i) {
      const QString text = QString::fromStdString(p.lines[i]);
      const int wide = std::max(QFontMetrics(boxes[i].normal).horizontalAdvance(text),
                                QFontMetrics(boxes[i].bold).horizontalAdvance(text));
      if (wide > boxes[i].width) {
        ++failures;
        ADD_FAILURE() << what << " line " << i + 1 << " is cut: \"" << p.lines[i] << "\" needs "
                      << wide << " of " << boxes[i].width << " pixels";
      }
    }
  };
  auto checkObject = [&](int32_t kind, int32_t index) {
    ObjectInfoState s = MakeObjectInfoState(kind, index);
    const ObjectInfoPage data = ComposeObjectInfo(s);
    check(data, data.caption);
    // Each object's text, when it has one, is checked too, through the same command the window
    // uses.
    if (s.hasText && ObjectInfoCommand(s, 1319)) check(ComposeObjectInfo(s), s.baseName + ".TXT");
  };
  // Both views are covered, because the altitude line and the button states differ between them.
  for (uint16_t view : {ViewSky, ViewSolarSystem}) {
    CurrentChart.viewKind = view;
    for (int32_t i = 0; i < StarTable.count; ++i) checkObject(kStar, i);
    for (int32_t i = 0; i < DeepSkyTable.count; ++i) checkObject(kDeepSky, i);
    for (int32_t i = 0; i < ConstellationCount; ++i) checkObject(kConstellation, i);
    for (int32_t i = 0; i < BodyTable.count; ++i) checkObject(kBody, i);
    for (int32_t i = 0; i < JupiterMoonCount; ++i) checkObject(kMoon, i);
  }
  // The longest line an info text can give: as many characters as the reader keeps.
  ObjectInfoPage longest;
  // The widest letter at the reader's maximum of 89 characters bounds any info text line.
  longest.lines.fill(std::string(89, 'W'));
  check(longest, "an info text line of 89 characters");

  CurrentChart.viewKind = ViewSky;
  ObjectInfoState s = MakeObjectInfoState(kDeepSky, m31);
  const ObjectInfoPage p = ComposeObjectInfo(s);
  // The loop above changed only the view and closed each window, so M 31's page is composed afresh
  // in the sky view.
  EXPECT_EQ(p.lines[2], "Magnitude visuelle : 3.44");
  EXPECT_EQ(p.lines[3], "Magnitude photographique : 4.36");
  EXPECT_NE(p.lines[6].find("2.5 million(s) d'années-lumière"), std::string::npos) << p.lines[6];
}

}  // namespace
}  // namespace noctar
