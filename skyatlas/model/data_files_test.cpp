/*
 * Tests the catalogue and settings loaders by building binary files in memory, writing them to a
 * temporary path and checking the global tables, the settings blocks and the message boxes that
 * RecordingHost collects. Catalogue bytes come from the catalogue writer and are then altered at
 * fixed header offsets. Settings bytes are put together here block by block: a header, the
 * payload, the header again, the font records and the header a third time. Each fixture resets
 * global state in SetUp and TearDown and sets table capacities before any load. Loops over cases
 * clear the host, or rerun SetUp, before each load so that boxes and tables from one case don't
 * carry into the next.
 */
#include "skyatlas/model/data_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/testing/computer_clock.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "tools/catalogue/writer.h"

namespace noctar {
namespace {

using testsupport::RecordingHost;

// Keeps one file in the system temporary directory, with the process id added to the name so that
// separate test processes given the same name use separate files; the destructor removes it.
class TempFile {
 public:
  explicit TempFile(const std::string& name)
      : path_((std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid())))
                  .string()) {}
  ~TempFile() { std::filesystem::remove(path_); }
  // Truncates on open, so each write replaces the whole previous content and a later load sees
  // only these bytes.
  void Write(const std::vector<unsigned char>& bytes) const {
    std::ofstream f(path_, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Copies the raw bytes of v at offset in host byte order; offset plus sizeof v must lie inside b.
// The offsets used follow the header layout, e.g. 102 for the version and 104 for the header size.
template <class T>
void Put(std::vector<unsigned char>& b, size_t offset, T v) {
  std::memcpy(b.data() + offset, &v, sizeof v);
}
// The header stands at the start and again at the end of a catalogue file.
template <class T>
void PutBoth(std::vector<unsigned char>& b, size_t offset, T v) {
  Put(b, offset, v);
  // The trailing copy starts 228 bytes before the end, so offset 112 is written a second time at
  // size - 116; both copies then agree and a failure comes from the value itself.
  Put(b, b.size() - 228 + offset, v);
}

// Zero-fills every field but the catalogue position, and sets zstarLink to -1.
StarRecord Star(float ra, float dec) {
  StarRecord s{};
  s.catalogueRa = ra;
  s.catalogueDec = dec;
  s.zstarLink = -1;
  return s;
}

// Star i stands at RA i * 0.5 h and Dec i degrees, e.g. three stars at (0, 0), (0.5, 1) and (1,
// 2). There is one deep-sky galaxy named "M 31", one ZStar at RA 1, one city, bodies named "Body
// i" and outline points whose latitude is their index, so tests can check which records were kept.
catalogue::CatalogueContent SmallCatalogue(int stars, int bodies, int outline) {
  catalogue::CatalogueContent c;
  for (int i = 0; i < stars; ++i) c.stars.push_back(Star(float(i) * 0.5f, float(i)));
  DeepSkyRecord d{};
  SetField(d.name, "M 31");
  d.type = DeepSkyGalaxy;
  c.deep_sky = {d};
  ZStarRecord z{};
  z.catalogueRa = 1;
  z.starLink = -1;
  c.zstars = {z};
  c.constellations.resize(ConstellationCount);
  // Each figure begins with the end mark, so every constellation starts with no figure.
  for (auto& k : c.constellations) k.figure[0] = FigureEndMark;
  if (stars > 0) {
    // A stroke that starts at star 0, which exists only when stars > 0; that is why this figure
    // and its FigureDefined flag are guarded.
    c.constellations[0].figure[0] = FigureNewStroke | 0;
    c.constellations[0].figure[1] = FigureEndMark;
    c.constellations[0].flags = constellation_flags::FigureDefined;
  }
  for (int i = 0; i < bodies; ++i) {
    BodyRecord b{};
    SetField(b.name, "Body " + std::to_string(i));
    c.bodies.push_back(b);
  }
  CityRecord city{};
  SetField(city.name, "Paris");
  c.cities = {city};
  for (int i = 0; i < outline; ++i) {
    EarthOutlinePoint p{};
    p.latitude = static_cast<int16_t>(i);
    c.outline.push_back(p);
  }
  return c;
}

class CatalogueFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    // Capacities: 10 stars, 5 deep-sky objects, 10 ZStars, room for two file bodies after the
    // built-in ones, 10 cities and 200 outline points.
    Allocate(10, 5, 10, 2 + BuiltInBodyCount, 10, 200);
    // A catalogue whose equinox day matches this one is taken unprecessed; the precession test
    // relies on the ZStar catalogue matching it.
    InstallValues.starEquinox = InstallValues.deepSkyEquinox = InstallValues.zstarEquinox = 2451544;
    // With 1 the loader appends the file's bodies after the built-in ones;
    // NoStarsMeansNoFiguresAndNoBodiesUnlessAsked sets 0 and expects only the built-ins.
    InstallValues.fileBodiesWanted = 1;
  }
  void TearDown() override { ResetGlobalState(); }
  // Sets the body count back to BuiltInBodyCount so that file bodies land right after the built-in
  // ones, whatever the capacity.
  static void Allocate(int stars, int deepSky, int zstars, int bodies, int cities, int outline) {
    StarTable.Allocate(stars, 1);
    DeepSkyTable.Allocate(deepSky);
    ZStarTable.Allocate(zstars);
    ConstellationTable.Allocate(ConstellationCount);
    BodyTable.Allocate(bodies);
    BodyTable.count = BuiltInBodyCount;
    CityTable.Allocate(cities);
    EarthOutline.Allocate(outline);
  }
  // Passes reportMissing as true, so a file that can't be opened also shows a box.
  uint16_t Load(const std::vector<unsigned char>& bytes) {
    file_.Write(bytes);
    return LoadCatalogueDataFile(true, file_.path());
  }
  // Builds the expected box text for this fixture's own path, so each comparison also covers the
  // file name and the two arguments.
  std::string ErrorText(int code, int32_t a = 0, int32_t b = 0) {
    return ErrorMessageText(code, file_.path(), a, b);
  }
  RecordingHost host_;
  TempFile file_{"noctar_catalogue_test.dat"};
};

// Three stars, two bodies and 20 outline points all fit. The loader overwrites the last two
// outline points, indices 18 and 19, with the pen-up and end marks, in place of their latitudes 18
// and 19.
TEST_F(CatalogueFileTest, SmallFileLoadsWhole) {
  ASSERT_EQ(Load(catalogue::CatalogueFileBytes(SmallCatalogue(3, 2, 20))), 1);
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(StarTable.count, 3);
  EXPECT_EQ(DeepSkyTable.count, 1);
  EXPECT_STREQ(DeepSkyTable[0].name, "M 31");
  EXPECT_EQ(ZStarTable.count, 1);
  // Valid because the file has stars and constellation 0 has a figure.
  EXPECT_EQ(ConstellationTable.figuresValid, 1);
  EXPECT_EQ(BodyTable.count, BuiltInBodyCount + 2);
  EXPECT_STREQ(BodyTable[BuiltInBodyCount + 1].name, "Body 1");
  EXPECT_STREQ(CityTable[0].name, "Paris");
  EXPECT_EQ(EarthOutline.count, 20);
  EXPECT_EQ(EarthOutline[18].latitude, OutlinePenUp);
  EXPECT_EQ(EarthOutline[19].latitude, OutlineEnd);
}

// Each case alters one header field of a fresh file; a and b are the numbers the expected message
// carries, e.g. version 2 found against 3 expected.
TEST_F(CatalogueFileTest, DefectiveHeadersAreRefusedWithTheirError) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<unsigned char>&);
    int error;
    int32_t a, b;
  };
  const Case cases[] = {
      {"settings kind", [](auto& f) { std::memcpy(f.data(), SettingsFileKind, 32); }, ErrDefective,
       0, 0},
      {"older version", [](auto& f) { Put<int16_t>(f, 102, 2); }, ErrVersion, 2, 3},
      {"newer version", [](auto& f) { Put<int16_t>(f, 102, 4); }, ErrUnknownVersion, 4, 3},
      {"header too large", [](auto& f) { Put<int32_t>(f, 104, 229); }, ErrDefectiveSizes, 0, 0},
      {"87 constellations", [](auto& f) { Put<int32_t>(f, 120, 87); }, ErrConstellationCount, 87,
       0},
  };
  for (const Case& c : cases) {
    host_.Clear();
    std::vector<unsigned char> f = catalogue::CatalogueFileBytes(SmallCatalogue(3, 0, 20));
    c.spoil(f);
    EXPECT_EQ(Load(f), 0) << c.what;
    ASSERT_FALSE(host_.boxes.empty()) << c.what;
    EXPECT_EQ(host_.boxes[0].text, ErrorText(c.error, c.a, c.b)) << c.what;
  }
}

// Offset 148 is the eleventh int32 after 108, checked as the planet record size: 500 against the
// expected 512 gives ErrDefectiveSizes, then a second box that lists each size as found and as
// expected.
TEST_F(CatalogueFileTest, WrongRecordSizeShowsTheDiagnosis) {
  std::vector<unsigned char> f = catalogue::CatalogueFileBytes(SmallCatalogue(3, 0, 20));
  Put<int32_t>(f, 148, 500);
  EXPECT_EQ(Load(f), 0);
  ASSERT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[0].text, ErrorText(ErrDefectiveSizes));
  EXPECT_NE(host_.boxes[1].text.find("Diagnose (Header,Soll):\nsize stern: 128,128\n"),
            std::string::npos);
  EXPECT_NE(host_.boxes[1].text.find("size planet: 500,512\n"), std::string::npos);
}

// Cuts the file after the header, one 128-byte star record and 50 more bytes, so reading the
// remaining records fails with ErrRead.
TEST_F(CatalogueFileTest, TruncatedOrNegativeCountsAreReadErrors) {
  std::vector<unsigned char> f = catalogue::CatalogueFileBytes(SmallCatalogue(3, 0, 20));
  f.resize(228 + 128 + 50);
  EXPECT_EQ(Load(f), 0);
  ASSERT_FALSE(host_.boxes.empty());
  EXPECT_EQ(host_.boxes.back().text, ErrorText(ErrRead));

  host_.Clear();
  f = catalogue::CatalogueFileBytes(SmallCatalogue(3, 0, 20));
  // A count of -1, written into both header copies, is refused with some box; the test doesn't fix
  // which message.
  PutBoth<int32_t>(f, 112, -1);
  EXPECT_EQ(Load(f), 0);
  EXPECT_FALSE(host_.boxes.empty());

  host_.Clear();
  f = catalogue::CatalogueFileBytes(SmallCatalogue(3, 0, 20));
  PutBoth<int32_t>(f, 116, 0x7fffffff);  // a count far beyond the file: nothing is read
  EXPECT_EQ(Load(f), 0);
  ASSERT_FALSE(host_.boxes.empty());
  EXPECT_EQ(host_.boxes.back().text, ErrorText(ErrRead));
}

// The file holds more than fits: 2 of 4 stars, 1 of 3 bodies and 50 of 100 outline points are
// kept. Surplus records are skipped, so the next catalogue is still read from its own place.
// Outline points 0 to 47 keep their latitudes and 48 and 49 become the marks.
TEST_F(CatalogueFileTest, CapacitiesClampEachCatalogueAndKeepTheLayout) {
  Allocate(2, 5, 10, 1 + BuiltInBodyCount, 10, 50);
  catalogue::CatalogueContent c = SmallCatalogue(4, 3, 100);
  ASSERT_EQ(Load(catalogue::CatalogueFileBytes(c)), 1);
  EXPECT_EQ(StarTable.count, 2);
  EXPECT_STREQ(DeepSkyTable[0].name, "M 31");  // found after the skipped stars
  EXPECT_EQ(BodyTable.count, BuiltInBodyCount + 1);
  EXPECT_STREQ(BodyTable[BuiltInBodyCount].name, "Body 0");
  EXPECT_EQ(EarthOutline.count, 50);
  EXPECT_EQ(EarthOutline[48].latitude, OutlinePenUp);
  EXPECT_EQ(EarthOutline[49].latitude, OutlineEnd);
  EXPECT_EQ(EarthOutline[47].latitude, 47);
}

// With zero stars SmallCatalogue defines no figure and figuresValid stays 0; with fileBodiesWanted
// 0 none of the three file bodies is appended.
TEST_F(CatalogueFileTest, NoStarsMeansNoFiguresAndNoBodiesUnlessAsked) {
  InstallValues.fileBodiesWanted = 0;
  ASSERT_EQ(Load(catalogue::CatalogueFileBytes(SmallCatalogue(0, 3, 20))), 1);
  EXPECT_EQ(ConstellationTable.figuresValid, 0);
  EXPECT_EQ(BodyTable.count, BuiltInBodyCount);
}

// A single point, fewer than the two closing marks take; the file is refused and the outline count
// stays 0.
TEST_F(CatalogueFileTest, TooShortOutlineIsRefused) {
  EXPECT_EQ(Load(catalogue::CatalogueFileBytes(SmallCatalogue(3, 0, 1))), 0);
  EXPECT_EQ(EarthOutline.count, 0);
}

// The file's stars are for day 2451545 while the installation asks for the 1950 equinox, so the
// star positions are precessed. The ZStars' day matches the fixture's and they are read unchanged.
TEST_F(CatalogueFileTest, CataloguesOfAnotherEquinoxArePrecessed) {
  catalogue::CatalogueContent c = SmallCatalogue(3, 0, 20);
  c.stars[1] = Star(6.0f, 20.0f);
  c.star_equinox_day = 2451545;  // J2000.0
  InstallValues.starEquinox = EquinoxDayOfYear(1950);
  ASSERT_EQ(Load(catalogue::CatalogueFileBytes(c)), 1);
  // Fifty years back move a star at 6h, +20 degrees, by about 178 s of right ascension.
  EXPECT_NEAR(StarTable[1].catalogueRa, 6.0 - 0.0495, 0.003);
  // Precession over fifty years moves this star's RA by about 0.0495 h, 0.0495 × 3600 = 178.2 s,
  // while its declination stays within 0.02 degrees.
  EXPECT_NEAR(StarTable[1].catalogueDec, 20.0, 0.02);
  EXPECT_FLOAT_EQ(ZStarTable[0].catalogueRa, 1.0f);  // its equinox matched: untouched
}

// A label point is where the constellation search turns the sky to: one that is no place on the
// sky refuses the file, as any defective catalogue.
TEST_F(CatalogueFileTest, ALabelPointOffTheSkyRefusesTheFile) {
  // The cases accept the ends of both ranges, RA 0 and 24 hours and Dec ±90 degrees, and refuse
  // NaN, infinities and values just outside them.
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Case {
    double ra, dec;
    bool taken;
  };
  const Case cases[] = {{0.0, -90.0, true},  {24.0, 90.0, true},  {17.3, -53.5, true},
                        {nan, -53.5, false}, {17.3, nan, false},  {inf, 0.0, false},
                        {0.0, -inf, false},  {-0.01, 0.0, false}, {24.01, 0.0, false},
                        {12.0, 90.5, false}, {12.0, -91.0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.ra << " " << k.dec);
    // Each case needs fresh tables, since an accepted or refused load leaves global state behind.
    TearDown();
    SetUp();
    host_.Clear();
    catalogue::CatalogueContent c = SmallCatalogue(3, 0, 20);
    // With equal equinox days no precession runs, so the stored label point must equal the file's
    // value exactly.
    c.star_equinox_day = InstallValues.starEquinox;  // taken as it is
    c.constellations[4].labelRa = k.ra;
    c.constellations[4].labelDec = k.dec;
    EXPECT_EQ(Load(catalogue::CatalogueFileBytes(c)), k.taken ? 1 : 0);
    if (k.taken) {
      EXPECT_TRUE(host_.boxes.empty());
      EXPECT_EQ(ConstellationTable.catalogueLabelRa[4], k.ra);
      EXPECT_EQ(ConstellationTable.catalogueLabelDec[4], k.dec);
    } else {
      ASSERT_EQ(host_.boxes.size(), 1u);
      EXPECT_EQ(host_.boxes[0].text, ErrorText(ErrDefective));
    }
  }
}

// A version of 9 in the trailing header copy is found only after the payload is read: the three
// stars are already in the table, yet Load returns 0.
TEST_F(CatalogueFileTest, BadHeaderCopyFailsAfterLoading) {
  std::vector<unsigned char> f = catalogue::CatalogueFileBytes(SmallCatalogue(3, 0, 20));
  Put<int16_t>(f, f.size() - 228 + 102, 9);
  EXPECT_EQ(Load(f), 0);
  EXPECT_EQ(StarTable.count, 3);
}

// Settings files.

std::vector<unsigned char> SettingsBytes(int fonts, int objectFlags,
                                         void (*edit)(TimeSettings&, MiscSettings&) = nullptr,
                                         void (*editChart)(ChartSettings&) = nullptr) {
  // The header carries the settings kind with its terminator, version 1, header size 228 and
  // eleven int32 values after offset 108: the five block sizes (the chart size counts once though
  // two chart blocks follow), then 88, 0, 50, 46, the font count and the object-flag count. After
  // the blocks come 176 constellation-flag bytes, 2000 bytes of object flags when that count is
  // positive, the header, the 96-byte font records and the header again.
  std::vector<unsigned char> h(228, 0);
  std::memcpy(h.data(), SettingsFileKind, std::strlen(SettingsFileKind) + 1);
  Put<int16_t>(h, 102, 1);
  Put<int32_t>(h, 104, 228);
  const int32_t values[] = {342, 262, 322, 210, 672, 88, 0, 50, 46, fonts, objectFlags};
  for (int i = 0; i < 11; ++i) Put<int32_t>(h, 108 + 4 * size_t(i), values[i]);
  std::vector<unsigned char> f = h;
  auto add = [&](const auto& block, size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(&block);
    f.insert(f.end(), p, p + size);
  };
  ChartSettings chart = ChartSettings::Defaults();
  TimeSettings time = TimeSettings::Defaults();
  MiscSettings misc = MiscSettings::Defaults();
  if (edit) edit(time, misc);
  if (editChart) editChart(chart);
  add(chart, 342);
  add(chart, 342);
  add(PlaceSettings::Defaults(), 262);
  add(time, 322);
  add(DisplayOptions::Defaults(), 210);
  add(misc, 672);
  std::vector<unsigned char> constellationFlags(176, 0);
  // 3 sets both bits that AcceptsTenToTwelveFontsAndAppliesBlocks expects on constellation 0:
  // FigureShown and Label.
  constellationFlags[0] = 3;
  f.insert(f.end(), constellationFlags.begin(), constellationFlags.end());
  // 2000 zero bytes hold 1000 16-bit entries, the count ObjectFlagListOnlyWhenCounted passes.
  if (objectFlags > 0) f.insert(f.end(), 2000, 0);
  f.insert(f.end(), h.begin(), h.end());
  for (int i = 0; i < fonts; ++i) {
    std::vector<unsigned char> font(96, 0);
    // Font i gets height -13 - i at offset 0 and a terminated face name at offset 18, so slot 0 is
    // expected to read -13.
    Put<int16_t>(font, 0, int16_t(-13 - i));
    std::memcpy(font.data() + 18, "Arial", 6);
    f.insert(f.end(), font.begin(), font.end());
  }
  f.insert(f.end(), h.begin(), h.end());
  return f;
}

// Reuses the catalogue fixture's reset, capacities and temporary file; loads pass reportMissing as
// true.
class SettingsFileTest : public CatalogueFileTest {
 protected:
  uint16_t LoadSettings(const std::vector<unsigned char>& bytes) {
    file_.Write(bytes);
    return LoadSettingsFile(file_.path(), true);
  }
};

TEST_F(SettingsFileTest, AcceptsTenToTwelveFontsAndAppliesBlocks) {
  ConstellationTable[0].flags = constellation_flags::FigureDefined;
  // 10, 11 and 12 fonts are accepted; 9 and 13 are refused below with a diagnosis line that names
  // the count found and 12.
  for (int fonts : {10, 11, 12}) {
    host_.Clear();
    ASSERT_EQ(LoadSettings(SettingsBytes(fonts, 0)), 1) << fonts;
    EXPECT_TRUE(host_.boxes.empty());
    EXPECT_EQ(FontSlots[0].description.height, -13);
    EXPECT_STREQ(FontSlots[0].description.faceName, "Arial");
    // 60 is the structure size the loader writes into each slot's dialog data; the file doesn't
    // contain it.
    EXPECT_EQ(FontSlots[0].dialog.structSize, 60u);
    // The file's flags are added to the FigureDefined bit set before the load, not put in its
    // place.
    EXPECT_EQ(ConstellationTable[0].flags, constellation_flags::FigureDefined |
                                               constellation_flags::FigureShown |
                                               constellation_flags::Label);
  }
  for (int fonts : {9, 13}) {
    host_.Clear();
    EXPECT_EQ(LoadSettings(SettingsBytes(fonts, 0)), 0) << fonts;
    ASSERT_EQ(host_.boxes.size(), 2u);
    EXPECT_EQ(host_.boxes[0].text, ErrorText(ErrDefectiveSizes));
    EXPECT_NE(host_.boxes[1].text.find("anz fonts: " + std::to_string(fonts) + ",12"),
              std::string::npos);
  }
}

// A count of 1000 reads the 2000-byte list; 0 means no list follows and the header comes next.
TEST_F(SettingsFileTest, ObjectFlagListOnlyWhenCounted) {
  EXPECT_EQ(LoadSettings(SettingsBytes(10, 1000)), 1);
  EXPECT_EQ(LoadSettings(SettingsBytes(10, 0)), 1);
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(SettingsFileTest, CatalogueKindIsRefused) {
  std::vector<unsigned char> f = SettingsBytes(10, 0);
  std::memcpy(f.data(), CatalogueFileKind, std::strlen(CatalogueFileKind) + 1);
  EXPECT_EQ(LoadSettings(f), 0);
  ASSERT_FALSE(host_.boxes.empty());
  EXPECT_EQ(host_.boxes[0].text, ErrorText(ErrDefective));
}

// The time block's julianDay of 5 refuses the whole file: the time is unchanged and the fonts,
// which follow in the file, are not applied either. A NaN day fraction is refused the same way.
TEST_F(SettingsFileTest, ImplausibleValuesChangeNothing) {
  CurrentTime = TimeSettings::Defaults();
  const int32_t before = CurrentTime.julianDay;
  FontSlots[0].description.height = 7;
  auto spoil = [](TimeSettings& t, MiscSettings&) { t.julianDay = 5; };
  EXPECT_EQ(LoadSettings(SettingsBytes(10, 0, spoil)), 0);
  EXPECT_EQ(CurrentTime.julianDay, before);
  EXPECT_EQ(FontSlots[0].description.height, 7);
  auto nan = [](TimeSettings& t, MiscSettings&) { t.dayFraction = std::nan(""); };
  EXPECT_EQ(LoadSettings(SettingsBytes(10, 0, nan)), 0);
}

// Values beyond what the model can use are refused before anything is applied: each of these
// once kept the program computing forever (a wrap that could not move the value, a delta T
// polynomial far beyond any time, a day fraction stepped one day at a time).
TEST_F(SettingsFileTest, ValuesOutsideTheModelsRangesAreRefusedWhole) {
  // Offsets of the blocks: charts at 228 and 570, place at 912, time at 1174 and display at 1496.
  constexpr size_t chartAt = 228, placeAt = 228 + 2 * 342, timeAt = placeAt + 262,
                   displayAt = timeAt + 322;
  struct Case {
    const char* what;
    size_t offset;
    double value;
  };
  // Each value is written as a double over one field. The load must fail with a single
  // ErrDefective box, and memcmp then shows that all five blocks kept their bytes.
  for (const Case& c : {
           Case{"raLeft", chartAt + offsetof(ChartSettings, raLeft), -1.5e35},
           Case{"raRight", chartAt + offsetof(ChartSettings, raRight), 1e300},
           Case{"decTop", chartAt + offsetof(ChartSettings, decTop), 1e10},
           Case{"second chart", chartAt + 342 + offsetof(ChartSettings, raLeft), -1.5e35},
           Case{"delta T c0", timeAt + offsetof(TimeSettings, deltaTCoefficients), -1e305},
           Case{"delta T c3", timeAt + offsetof(TimeSettings, deltaTCoefficients) + 24, 1e300},
           Case{"day fraction", timeAt + offsetof(TimeSettings, dayFraction), 1e300},
           Case{"latitude", placeAt + offsetof(PlaceSettings, latitude), 91},
           Case{"longitude drift", placeAt + offsetof(PlaceSettings, longitudeDrift), 1e300},
           Case{"grid step", displayAt + offsetof(DisplayOptions, gridSpacing), 1e-300},
       }) {
    // Current, stored and time settings are reset to their defaults; place and display are
    // compared as they stand, since neither is changed here.
    CurrentChart = ChartSettings::Defaults();
    StoredChart = ChartSettings::Defaults();
    CurrentTime = TimeSettings::Defaults();
    const ChartSettings chart = CurrentChart, stored = StoredChart;
    const TimeSettings time = CurrentTime;
    const PlaceSettings place = ObserverPlace;
    const DisplayOptions display = CurrentDisplayOptions;
    std::vector<unsigned char> f = SettingsBytes(10, 0);
    Put(f, c.offset, c.value);
    host_.Clear();
    EXPECT_EQ(LoadSettings(f), 0) << c.what;
    ASSERT_EQ(host_.boxes.size(), 1u) << c.what;
    EXPECT_EQ(host_.boxes[0].text, ErrorText(ErrDefective)) << c.what;
    EXPECT_EQ(std::memcmp(&chart, &CurrentChart, sizeof chart), 0) << c.what;
    EXPECT_EQ(std::memcmp(&stored, &StoredChart, sizeof stored), 0) << c.what;
    EXPECT_EQ(std::memcmp(&time, &CurrentTime, sizeof time), 0) << c.what;
    EXPECT_EQ(std::memcmp(&place, &ObserverPlace, sizeof place), 0) << c.what;
    EXPECT_EQ(std::memcmp(&display, &CurrentDisplayOptions, sizeof display), 0) << c.what;
  }
  // The defaults themselves, and the widest values the program writes, are taken.
  std::vector<unsigned char> f = SettingsBytes(10, 0);
  // The upper ends, RA 24 hours and a day fraction just under 1, are accepted.
  Put(f, chartAt + offsetof(ChartSettings, raLeft), 24.0);
  Put(f, timeAt + offsetof(TimeSettings, dayFraction), 0.999999);
  EXPECT_EQ(LoadSettings(f), 1);
}

// In computer-clock mode the file's julianDay of 2446500 is ignored and the time is taken from the
// computer's clock. The computer zone is fixed so that the result doesn't depend on the zone of
// the machine running the test.
TEST_F(SettingsFileTest, ComputerClockModeTakesThePresentInstant) {
  auto clock = [](TimeSettings& t, MiscSettings&) {
    t.timeMode = TimeComputerClock;
    t.julianDay = 2446500;
  };
  // A computer in New York, a place in zone 2 (daylight saving included): the instant is the
  // clock's, and the place's zone only shows it.
  testsupport::ScopedComputerZone zone("America/New_York");
  testsupport::ScopedComputerClock computer(testsupport::UtInstant(2024, 1, 15, 23, 26, 40));
  ASSERT_EQ(LoadSettings(SettingsBytes(10, 0, clock)), 1);
  int32_t day = 0, month = 0, year = 0;
  double hours = 0;
  // The last argument picks the zone the date is shown in: 2 gives 23:26 on day 15, and 3 gives
  // 01:26 on day 16, two hours later for the same instant.
  JulianDayToDate(day, month, year, hours, 2);
  EXPECT_EQ(day, 15);
  EXPECT_EQ(year, 2024);
  EXPECT_NEAR(hours, 23 + 26 / 60.0, 1.0 / 120);
  JulianDayToDate(day, month, year, hours, 3);
  EXPECT_EQ(day, 16);
  EXPECT_NEAR(hours, 1 + 26 / 60.0, 1.0 / 120);
}

// View 3 becomes ViewSky. Equinox year 0 becomes year 2000 with day 2451545 and tolerance 100; the
// 123 and 7 written next to it don't survive. On a 1024 × 768 screen a toolbar left of 5000
// becomes 1024 - 100 = 924 and a top of -20 becomes 0. A window width of 0 gives the placement 10,
// 10, 768, 512. The second load keeps a left of 30 and turns a top of 9000 into 768 - 50 = 718.
TEST_F(SettingsFileTest, ReplacedValuesAndTheToolbarKeptOnTheScreen) {
  // Offsets of the blocks in the file: header, two charts, place, time, display, misc.
  constexpr size_t Chart = 228, Time = Chart + 2 * 342 + 262, Misc = Time + 322 + 210;
  std::vector<unsigned char> f = SettingsBytes(10, 0);
  Put<uint16_t>(f, Chart + 0, 3);  // no such view
  Put<int16_t>(f, Time + 240, 0);  // equinox year 0
  Put<int32_t>(f, Time + 242, 123);
  Put<int32_t>(f, Time + 246, 7);
  Put<int16_t>(f, Misc + 264, 5000);  // toolbar beyond the screen (1024 x 768)
  Put<int16_t>(f, Misc + 266, -20);
  Put<int16_t>(f, Misc + 392 + 4, 0);  // window width 0
  ASSERT_EQ(LoadSettings(f), 1);
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(+CurrentChart.viewKind, ViewSky);
  EXPECT_EQ(+CurrentTime.equinoxYear, 2000);
  EXPECT_EQ(+CurrentTime.equinoxJulianDay, 2451545);
  EXPECT_EQ(+CurrentTime.precessionTolerance, 100);
  EXPECT_EQ(+CurrentMiscSettings.toolbarLeft, 1024 - 100);
  EXPECT_EQ(+CurrentMiscSettings.toolbarTop, 0);
  const int16_t placement[4] = {10, 10, 768, 512};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(+CurrentMiscSettings.windowPlacement[i], placement[i]);
  Put<int16_t>(f, Misc + 264, 30);
  Put<int16_t>(f, Misc + 266, 9000);
  ASSERT_EQ(LoadSettings(f), 1);
  EXPECT_EQ(+CurrentMiscSettings.toolbarLeft, 30);
  EXPECT_EQ(+CurrentMiscSettings.toolbarTop, 768 - 50);
}

// Display offset 42 holds the Sun's flags: 2 means labelled and not shown, and the star at
// SunStarIndex is labelled too. In each 16-bit entry, bit 1 shows a body, 2 labels a body, 4
// labels a Jupiter moon, 8 a star and 16 a deep-sky object. Entry 0 serves body 13, moon 0 and
// star 0; entry 1 serves body 14 and deep-sky object 1. Entry 5 is all ones and must not disturb
// anything.
TEST_F(SettingsFileTest, ObjectFlagsAndTheSunsLabel) {
  BodyTable.count = BuiltInBodyCount + 2;
  StarTable.count = 3;
  DeepSkyTable.count = 2;
  std::vector<unsigned char> f = SettingsBytes(10, 1000);
  constexpr size_t Display = 228 + 2 * 342 + 262 + 322;
  constexpr size_t Flags = Display + 210 + 672 + 176;
  Put<uint16_t>(f, Display + 42, 2);       // the Sun: label only, not shown
  Put<uint16_t>(f, Flags + 0, 1 | 4 | 8);  // body 13 shown, moon 0 and star 0 labelled
  Put<uint16_t>(f, Flags + 2, 2 | 16);     // body 14 labelled, deep-sky object 1 labelled
  Put<uint16_t>(f, Flags + 2 * 5, 0xFF);   // beyond every table but the bodies' capacity
  ASSERT_EQ(LoadSettings(f), 1);
  EXPECT_EQ(BodyTable[0].flags & (body_flags::Shown | body_flags::Label), body_flags::Label);
  EXPECT_TRUE(StarTable[size_t(SunStarIndex())].flags & star_flags::Label);
  EXPECT_EQ(BodyTable[13].flags & (body_flags::Shown | body_flags::Label), body_flags::Shown);
  EXPECT_EQ(BodyTable[14].flags & (body_flags::Shown | body_flags::Label), body_flags::Label);
  EXPECT_TRUE(JupiterMoons[0].flags & moon_flags::Label);
  EXPECT_FALSE(JupiterMoons[1].flags & moon_flags::Label);
  EXPECT_TRUE(StarTable[0].flags & star_flags::Label);
  EXPECT_FALSE(StarTable[1].flags & star_flags::Label);
  EXPECT_FALSE(DeepSkyTable[0].flags & deepsky_flags::Label);
  EXPECT_TRUE(DeepSkyTable[1].flags & deepsky_flags::Label);
}

// A file that changes the chart's coordinate system brings the bodies into the new system at
// once, not at the next change of time.
TEST_F(SettingsFileTest, BodiesFollowTheFilesCoordinateSystem) {
  // Mars is first computed in the equatorial system. The file switches to an ecliptic overview and
  // sets Recompute.classifyBodies. The next computation then holds ecliptic longitude in
  // apparentRa, in hours, so × 15 gives degrees, and latitude in apparentDec, and both differ from
  // the equatorial values by more than 0.1 together.
  testsupport::SetUpSky();
  CurrentChart.coordinateSystem = CoordEquatorial;
  ComputeApparentData(BodyMars);
  const double ra = BodyTable[BodyMars].apparentRa, dec = BodyTable[BodyMars].apparentDec;
  const auto ecliptic = [](ChartSettings& c) {
    c.chartKind = ChartOverview;
    c.coordinateSystem = CoordEcliptic;
  };
  ASSERT_EQ(LoadSettings(SettingsBytes(10, 0, nullptr, ecliptic)), 1);
  ASSERT_EQ(+CurrentChart.coordinateSystem, CoordEcliptic);
  EXPECT_EQ(Recompute.classifyBodies, 1);
  ComputeApparentData(BodyMars);
  double l = 0, b = 0;
  EquatorialToChartSystem(+BodyTable[BodyMars].equatorialRa, +BodyTable[BodyMars].equatorialDec,
                          CoordEcliptic, l, b);
  EXPECT_NEAR(BodyTable[BodyMars].apparentRa * 15.0, l, 1e-6);
  EXPECT_NEAR(+BodyTable[BodyMars].apparentDec, b, 1e-6);
  EXPECT_GT(std::fabs(BodyTable[BodyMars].apparentDec - dec) +
                std::fabs(BodyTable[BodyMars].apparentRa - ra),
            0.1);
}

// A dropped file's time block holds the obliquity and the mean arguments of the time it was
// written at, and nothing at all in the delivered files. The sky it shows is computed for its
// own time, also when that lies within the days the obliquity is otherwise kept for: a star at
// 6h 0° stands at ecliptic longitude 90° and latitude minus the obliquity of the date (23.4362°
// in 2026 by the IAU's formula), and Mars where it stands when computed afresh.
TEST_F(SettingsFileTest, AFilesOwnObliquityAndMeanArgumentsAreComputedForItsTime) {
  // The fixture stands at day 2461390 with fraction 0.3. The file names day 2461392 with fraction
  // 0.1, with zeroed obliquity and mean arguments, so the loader must recompute them for the
  // file's time. A star at 6h 0° then shows ecliptic longitude 90° and latitude minus the
  // obliquity, and Mars and the Moon must match a fresh setup at the same time within 1e-9.
  testsupport::SkyCapacities capacities;
  capacities.stars = 1;
  testsupport::SetUpSky(2461390, 0.3, capacities);  // 16.12.2026 19:12 UT
  StarTable.count = 1;
  StarTable[0] = Star(6.0f, 0.0f);
  ResetCurrentCoordinates();
  ComputeApparentData(BodyMars);  // the obliquity is kept from here for ten days
  const auto zeroTimeState = [](TimeSettings& t, MiscSettings&) {
    t.timeMode = TimeLocalMean;
    t.julianDay = 2461392;
    t.dayFraction = 0.1;
    t.obliquity = t.sinObliquity = t.cosObliquity = 0.0;
    t.moonMeanLongitude = t.moonMeanAnomaly = t.moonNode = 0.0;
    t.sunMeanLongitude = t.sunMeanAnomaly = 0.0;
  };
  const auto eclipticOverview = [](ChartSettings& c) {
    c.chartKind = ChartOverview;
    c.coordinateSystem = CoordEcliptic;
  };
  ASSERT_EQ(LoadSettings(SettingsBytes(10, 0, zeroTimeState, eclipticOverview)), 1);
  EXPECT_NEAR(+CurrentTime.obliquity, 23.4362, 1e-3);
  EXPECT_NEAR(StarTable[0].currentRa * 15.0, 90.0, 1e-3);
  EXPECT_NEAR(+StarTable[0].currentDec, -CurrentTime.obliquity, 1e-3);
  ComputeApparentData(BodyMars);
  ComputeApparentData(BodyMoon);
  const double mars[2] = {BodyTable[BodyMars].equatorialRa, BodyTable[BodyMars].equatorialDec};
  const double moon[2] = {BodyTable[BodyMoon].equatorialRa, BodyTable[BodyMoon].equatorialDec};
  testsupport::SetUpSky(2461392, 0.1, capacities);
  ComputeApparentData(BodyMars);
  ComputeApparentData(BodyMoon);
  EXPECT_NEAR(mars[0], BodyTable[BodyMars].equatorialRa, 1e-9);
  EXPECT_NEAR(mars[1], BodyTable[BodyMars].equatorialDec, 1e-9);
  EXPECT_NEAR(moon[0], BodyTable[BodyMoon].equatorialRa, 1e-9);
  EXPECT_NEAR(moon[1], BodyTable[BodyMoon].equatorialDec, 1e-9);
}

// The charts drawn against the horizon show the sky of the place whatever system a file names:
// they are drawn in the equatorial system. The other charts keep the file's system.
TEST_F(SettingsFileTest, HorizonChartsAreDrawnInTheEquatorialSystem) {
  // Every chart kind from the overview to the gnomonic horizon chart is tried with three systems.
  // The horizon kinds are forced to equatorial and keep the star at 6h +20°; the other kinds, in a
  // non-equatorial system, move its declination by more than one degree.
  testsupport::SetUpSky();
  StarTable.count = 1;
  StarTable[0] = Star(6.0f, 20.0f);
  ResetCurrentCoordinates();  // as a catalogue read leaves them, whatever the tests before did
  for (uint16_t kind = ChartOverview; kind <= ChartGnomonicHorizon; ++kind) {
    for (uint16_t system : {CoordEquatorial, CoordEcliptic, CoordGalactic}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " system " << system);
      // Static, so that the lambda below needs no capture and converts to the plain function
      // pointer SettingsBytes takes.
      static uint16_t fileKind, fileSystem;
      fileKind = kind;
      fileSystem = system;
      const auto chart = [](ChartSettings& c) {
        c.chartKind = fileKind;
        c.coordinateSystem = fileSystem;
      };
      ASSERT_EQ(LoadSettings(SettingsBytes(10, 0, nullptr, chart)), 1);
      const bool horizon =
          kind == ChartVisibleSky || kind == ChartDirection || kind == ChartGnomonicHorizon;
      EXPECT_EQ(IsHorizonChartKind(kind), horizon);
      EXPECT_EQ(+CurrentChart.coordinateSystem, horizon ? uint16_t{CoordEquatorial} : system);
      if (horizon || system == CoordEquatorial) {
        EXPECT_NEAR(+StarTable[0].currentRa, 6.0, 1e-6);
        EXPECT_NEAR(+StarTable[0].currentDec, 20.0, 1e-6);
      } else {
        EXPECT_GT(std::fabs(StarTable[0].currentDec - 20.0), 1.0);
      }
    }
  }
}

// A missing file returns 0 either way; only reportMissing true shows a box.
TEST_F(SettingsFileTest, MissingFileIsSilentUnlessAsked) {
  EXPECT_EQ(LoadSettingsFile("/nonexistent/START.EIN", false), 0);
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(LoadSettingsFile("/nonexistent/START.EIN", true), 0);
  EXPECT_EQ(host_.boxes.size(), 1u);
}

}  // namespace
}  // namespace noctar
