#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "skyatlas/model/testing/generated_atlas.h"
#include "tools/catalogue/sources.h"
#include "tools/catalogue/writer.h"

using namespace noctar;
using catalogue::CatalogueContent;

namespace {

StarRecord Star(double ra, double dec, double mag) {
  catalogue::SourceStar s;
  s.ra_hours = ra;
  s.dec_deg = dec;
  s.mag = mag;
  return catalogue::MakeStar(s, 0);
}

ZStarRecord ZStar(double ra, double dec, double mag) {
  catalogue::SourceStar s;
  s.ra_hours = ra;
  s.dec_deg = dec;
  s.mag = mag;
  return catalogue::MakeZStar(s);
}

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

template <class T>
T At(const std::vector<unsigned char>& b, std::size_t offset) {
  T v;
  std::memcpy(&v, b.data() + offset, sizeof(T));
  return v;
}

}  // namespace

TEST(StarLinks, NearestNeighbourRule) {
  struct Case {
    const char* what;
    double star_ra, star_dec;
    std::vector<std::pair<double, double>> zstars;  // ra, dec (all magnitude 5)
    int32_t expected;
  };
  const Case cases[] = {
      {"wraps past 0h", 0.02, 10.0, {{0.025, 10.0}, {12.0, 10.0}}, 0},
      // The search settles one past the window start, so the scan begins at index 1.
      {"equal scores: first scanned wins", 6.0, 0.0, {{5.0, 0.0}, {6.0, 0.05}, {6.0, -0.05}}, 1},
      // (|dra| * 15 + |ddec|) * 2 == 0.2 exactly: no link.
      {"score 0.2 links nothing", 6.0, 0.0, {{6.0, 0.1}}, -1},
      {"just below 0.2 links", 6.0, 0.0, {{6.0, 0.0999}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<StarRecord> stars{Star(c.star_ra, c.star_dec, 5)};
    std::vector<ZStarRecord> z;
    for (auto [ra, dec] : c.zstars) z.push_back(ZStar(ra, dec, 5));
    std::stable_sort(z.begin(), z.end(), [](const ZStarRecord& a, const ZStarRecord& b) {
      return a.catalogueRa < b.catalogueRa;
    });
    catalogue::LinkStars(stars, z);
    int32_t want = c.expected;
    if (want >= 0) {
      // Index after sorting: find the expected record by position.
      const auto& p = c.zstars[static_cast<std::size_t>(want)];
      want = -1;
      for (std::size_t k = 0; k < z.size(); ++k)
        if (std::fabs(z[k].catalogueRa - p.first) < 1e-6 &&
            std::fabs(z[k].catalogueDec - p.second) < 1e-6)
          want = static_cast<int32_t>(k);
    }
    EXPECT_EQ(stars[0].zstarLink, want) << c.what;
    if (want >= 0) {
      EXPECT_EQ(z[static_cast<std::size_t>(want)].starLink, 0) << c.what;
    }
  }
}

TEST(StarLinks, LaterStarTakesTheBackLinkAndLinksStayMutual) {
  std::vector<StarRecord> stars{Star(6.0, 0.0, 5), Star(6.0, 0.0, 5)};
  std::vector<ZStarRecord> z{ZStar(6.0, 0.0, 5)};
  catalogue::LinkStars(stars, z);
  EXPECT_EQ(z[0].starLink, 1);
  EXPECT_EQ(stars[1].zstarLink, 0);
  EXPECT_EQ(stars[0].zstarLink, -1);
}

TEST(Records, DesignationsAndDeepSkyFields) {
  struct D {
    const char* greek;
    const char* index;
    const char* flamsteed;
    const char* expected;
  };
  const D designations[] = {{"alp", "", "", "@a"},       {"eta", "", "", "@E"},
                            {"tau", "", "", "@T"},       {"ome", "", "", "@O"},
                            {"alp", "2", "", "Alpha 2"}, {"omi", "1", "", "Omikron 1"},
                            {"", "", "61", "61"}};
  for (const D& d : designations) {
    catalogue::SourceStar s;
    s.greek = d.greek;
    s.greek_index = d.index;
    s.flamsteed = d.flamsteed;
    EXPECT_EQ(catalogue::StarDesignation(s), d.expected);
  }

  catalogue::SourceDeepSky g;
  g.kind = DeepSkyGalaxy;
  g.visual_mag = 3.44;
  g.major_arcmin = 178;
  g.minor_arcmin = 70;
  DeepSkyRecord r = catalogue::MakeDeepSky(g);
  unsigned char bytes[128];
  WriteRecord(r, bytes);
  int16_t mag;
  float extent;
  std::memcpy(&mag, bytes + 22, 2);
  EXPECT_EQ(mag, 3440);
  std::memcpy(&extent, bytes + 12, 4);
  EXPECT_FLOAT_EQ(extent, 178 * 60.0f);  // arcseconds

  catalogue::SourceDeepSky none;
  none.kind = DeepSkyGlobularCluster;
  WriteRecord(catalogue::MakeDeepSky(none), bytes);
  uint16_t raw;
  std::memcpy(&raw, bytes + 34, 2);
  EXPECT_EQ(raw, NoMagnitudeMark);
}

TEST(CatalogueFile, LayoutHeaderAndOutlineMarkers) {
  CatalogueContent c;
  c.stars = {Star(1, 1, 1), Star(2, 2, 2)};
  c.zstars = {ZStar(1, 1, 1)};
  c.constellations.resize(88);
  for (auto& k : c.constellations) k.figure[0] = FigureEndMark;
  c.constellations[0].figure[0] = 0 | FigureNewStroke;
  c.constellations[0].figure[1] = 1;
  c.constellations[0].figure[2] = FigureEndMark;
  catalogue::SourceCity paris{"Paris", 48.85, 2.35, 1.0, 0, "FR", true};
  c.cities = {catalogue::MakeCity(paris)};
  c.outline = catalogue::MakeOutline({{{10, 20}, {11, 21}, {12, 20}}});
  ASSERT_EQ(c.outline.size(), 5u);
  EXPECT_EQ(c.outline[3].latitude, OutlinePenUp);
  EXPECT_EQ(c.outline[4].latitude, OutlineEnd);

  const std::string path =
      (std::filesystem::temp_directory_path() / "catalogue_test_NOCTAR.DAT").string();
  catalogue::WriteCatalogueFile(path, c);
  std::vector<unsigned char> f = ReadFile(path);
  std::filesystem::remove(path);
  const std::size_t expected = 228 + 2 * 128 + 1 * 32 + 88 * 370 + 1 * 64 + 5 * 16 + 2880 + 228;
  ASSERT_EQ(f.size(), expected);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())),
            "Vespera Windows komprimierte Daten\n\x1a");
  EXPECT_EQ(At<int16_t>(f, 102), 3);
  EXPECT_EQ(At<int32_t>(f, 104), 228);
  EXPECT_EQ(At<int32_t>(f, 108), 2);
  EXPECT_EQ(At<int32_t>(f, 120), 88);
  EXPECT_EQ(At<int32_t>(f, 144), 370);
  EXPECT_EQ(At<int32_t>(f, 174), 5);  // unaligned count
  EXPECT_EQ(At<int32_t>(f, 178), 16);
  EXPECT_EQ(std::memcmp(f.data(), f.data() + f.size() - 228, 228), 0);
  CityRecord city;
  ReadRecord(f.data() + 228 + 256 + 32 + 88 * 370, city);
  EXPECT_STREQ(city.name, "Paris");
  EXPECT_DOUBLE_EQ(city.timeZone, 1.0);
}

// Names of the minor-planet list: the number of a numbered one is dropped, an unnumbered one
// keeps its provisional designation whole.
TEST(Sources, MinorPlanetNames) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("noctar_asteroids_" + std::to_string(::getpid())))
          .string();
  {
    std::ofstream f(path);
    f << R"js({"fields":["full_name","H","G","diameter","epoch_mjd","e","a","q","i","om","w","ma"],)js"
      << R"js("data":[["     1 Ceres (A801 AA)",3.3,0.12,939.4,60200,0.079,2.77,2.55,10.6,80.3,73.6,60],)js"
      << R"js(["       (2014 UZ224)",3.5,null,635,60200,0.65,107,37.7,26.3,131,29,9],)js"
      << R"js(["532037 (2013 FY27)",3.2,null,740,60200,0.39,58.9,35.6,33.2,187,139,160]]})js";
  }
  const std::vector<catalogue::SourceBody> bodies =
      catalogue::ReadMinorPlanets(QString::fromStdString(path), 10);
  std::filesystem::remove(path);
  std::vector<std::string> names;
  for (const auto& b : bodies) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ceres", "(2013 FY27)", "(2014 UZ224)"}));
}

// The minor planets kept are the brightest seen from the Earth (at a mean opposition), not the
// largest: a distant dwarf planet of magnitude 19 gives way to Pallas.
TEST(Sources, MinorPlanetsBrightestAtOpposition) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("noctar_asteroids_" + std::to_string(::getpid())))
          .string();
  {
    std::ofstream f(path);
    f << R"js({"fields":["full_name","H","G","diameter","epoch_mjd","e","a","q","i","om","w","ma"],)js"
      << R"js("data":[["136199 Eris (2003 UB313)",-1.2,null,2326,60200,0.43,67.9,38.3,44,36,151,205],)js"
      << R"js(["     1 Ceres (A801 AA)",3.3,0.12,939.4,60200,0.079,2.77,2.55,10.6,80.3,73.6,60],)js"
      << R"js(["     2 Pallas (A802 FA)",4.1,0.11,513,60200,0.23,2.77,2.13,34.9,172.9,310.9,40]]})js";
  }
  const std::vector<catalogue::SourceBody> bodies =
      catalogue::ReadMinorPlanets(QString::fromStdString(path), 2);
  std::filesystem::remove(path);
  std::vector<std::string> names;
  for (const auto& b : bodies) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ceres", "Pallas"}));
}

// The comet law of the atlas is H0 + 5 log delta + 2.5 K log r: the list's total magnitude
// M1 goes with the usual 10 log r, so K is 4.
TEST(Sources, CometMagnitudeLaw) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("noctar_comets_" + std::to_string(::getpid())))
          .string();
  {
    std::ofstream f(path);
    f << R"js({"fields":["full_name","epoch.mjd","q","e","i","w","om","tp","M1","diameter",)js"
      << R"js("moid"],"data":[["    1P/Halley",49400,"0.586","0.967","162.26","111.33","58.42",)js"
      << R"js("2446467.395","5.5","11.0",".0638"]]})js";
  }
  const std::vector<catalogue::SourceBody> comets =
      catalogue::ReadComets(QString::fromStdString(path), 12.0);
  std::filesystem::remove(path);
  ASSERT_EQ(comets.size(), 1u);
  EXPECT_EQ(comets[0].name, "1P/Halley");
  EXPECT_DOUBLE_EQ(comets[0].h0, 5.5);
  EXPECT_DOUBLE_EQ(2.5 * comets[0].k, 10.0);
}

// The comets kept are the periodic ones that can look brightest from the Earth: M1 at
// perihelion and at the least distance from the Earth's orbit (at least 0.05 AU; without a
// distance, q - 1), to magnitude 12. A fragment is left out but not the comet it broke from,
// nor a name of several discoverers; a second orbit of a number already taken is left out.
TEST(Sources, CometsBrightestFromTheEarth) {
  struct Row {
    const char* name;
    const char *q, *e, *tp, *m1, *moid;  // moid nullptr: the source gives none
  };
  // The brightest is M1 + 5 log MOID + 10 log q.
  const Row rows[] = {
      {"    1P/Halley", ".586", ".967", "2446467.4", "5.5", ".0638"},
      {"    2P/Encke", ".336", ".848", "2457822.5", "15.4", ".173"},
      {"    2P/Encke", ".34", ".85", "2450000.5", "10.0", ".17"},
      {"   12P/Pons-Brooks", ".778", ".954", "2434885.7", "5.", ".1835"},
      {"   73P/Schwassmann-Wachmann 3-B", ".94", ".69", "2453894.4", "15.2", ".014"},
      {"   73P/Schwassmann-Wachmann 3", ".972", ".69", "2457829.3", "13.8", ".0144"},
      {"   67P/Churyumov-Gerasimenko", "1.2106", ".6497", "2459520.6", "13.1", ".22417"},
      {"  109P/Swift-Tuttle", ".9595", ".963", "2448968.5", "4.5", ".000892"},
      {"  237P/LINEAR", "1.97", ".439", "2457666.3", "4.7", ".965"},
      {"  999P/Faint", "1.5", ".5", "2457000.5", "18", ".5"},
      {"P/2004 V5-A (LINEAR-Hill)", "1.0", ".5", "2453300.5", "10", ".1"},
      {"P/2099 Z9 (Far)", "3.0", ".3", "2457000.5", "5.0", nullptr},
      {"C/1995 O1 (Hale-Bopp)", ".914", ".995", "2450539.6", "-0.8", ".4"},
  };
  const std::string path =
      (std::filesystem::temp_directory_path() / ("noctar_comets_" + std::to_string(::getpid())))
          .string();
  {
    std::ofstream f(path);
    f << R"js({"fields":["full_name","epoch.mjd","q","e","i","w","om","tp","M1","diameter",)js"
      << R"js("moid"],"data":[)js";
    for (const Row& r : rows) {
      f << (&r == rows ? "" : ",") << "[\"" << r.name << "\",0,\"" << r.q << "\",\"" << r.e
        << "\",\"10\",\"10\",\"10\",\"" << r.tp << "\",\"" << r.m1 << "\",null,";
      if (r.moid)
        f << "\"" << r.moid << "\"]";
      else
        f << "null]";
    }
    f << "]}";
  }
  const std::vector<catalogue::SourceBody> comets =
      catalogue::ReadComets(QString::fromStdString(path), 12.0);
  std::filesystem::remove(path);
  std::vector<std::string> names;
  for (const auto& b : comets) names.push_back(b.name);
  // Brightest: Halley -2.8; Swift-Tuttle -2.2 (at 0.05 AU, not -10.9 at its MOID); Pons-Brooks
  // 0.2; Encke 6.9; Schwassmann-Wachmann 3 7.2; LINEAR 7.6 (the smallest M1 but far from the
  // Earth); Churyumov-Gerasimenko 10.7; the far one without a MOID 11.3 (at 2 AU).
  EXPECT_EQ(names,
            (std::vector<std::string>{"1P/Halley", "109P/Swift-Tuttle", "12P/Pons-Brooks",
                                      "2P/Encke", "73P/Schwassmann-Wachmann 3", "237P/LINEAR",
                                      "67P/Churyumov-Gerasimenko", "P/2099 Z9 (Far)"}));
  ASSERT_EQ(comets.size(), 8u);
  // Encke's first orbit, not the repeat.
  EXPECT_DOUBLE_EQ(comets[3].h0, 15.4);
  EXPECT_DOUBLE_EQ(comets[3].q, 0.336);
  EXPECT_DOUBLE_EQ(comets[3].epoch_jd, 2457822.5);
}

// The city list names a city as an atlas does: without the "City" the source adds to a name it
// also gives as an alternate, unless that would name another country, take the name of the
// city's own country away, or give the city the name of another city of the list (as the
// searches compare names, without accents or blanks).
TEST(Sources, CitiesGoByTheNamesAnAtlasGives) {
  struct Row {
    const char* name;
    const char* alternates;
    const char* country;
    const char* feature;
    int population;
    const char* listed;
  };
  const Row rows[] = {
      {"New York City", "NYC,New York,New York City,Nueva York", "US", "PPL", 8175133, "New York"},
      {"Ho Chi Minh City", "Ho Chi Minh,Saigon", "VN", "PPLA", 3467331, "Ho Chi Minh"},
      // The word is part of the name: the source does not know the city without it.
      {"Kansas City", "KC,Kansas City,Kanzas-Siti", "US", "PPL", 459787, "Kansas City"},
      {"Changshu City", "", "CN", "PPL", 1047700, "Changshu City"},
      // A capital that bears its country's name without the word.
      {"Mexico City", "Ciudad de Mexico,Mexico,Mexico City", "MX", "PPLC", 12294193, "Mexico"},
      // The shorter name is another country's, or the longer one the city's own country's.
      {"Benin City", "Benin,Benin City,Benin-Stadt", "NG", "PPLA", 1125058, "Benin City"},
      {"Vatican City", "Vatican,Vatican City,Vaticano", "VA", "PPLC", 829, "Vatican City"},
      // Another city of the list has the shorter name, as it is or with an accent.
      {"London", "Londres,Londra", "GB", "PPLC", 8961989, "London"},
      {"City of London", "London,City of London", "GB", "PPLA3", 7556900, "City of London"},
      {"San José", "San Jose,San Jose de Costa Rica", "CR", "PPLC", 335007, "San José"},
      {"San Jose City", "San Jose,San Jose City", "PH", "PPL", 129424, "San Jose City"},
      // Two rows that would both take the same shorter name: the first in the list does.
      {"Cebu City", "Cebu,Cebu City", "PH", "PPLA", 798634, "Cebu"},
      {"City of Cebu", "Cebu", "PH", "PPL", 5000, "City of Cebu"},
  };
  const std::string path =
      (std::filesystem::temp_directory_path() / ("noctar_cities_" + std::to_string(::getpid())))
          .string();
  {
    std::ofstream f(path);
    int id = 0;
    for (const Row& r : rows) {
      // The row's latitude tells it in the list.
      ++id;
      f << id << '\t' << r.name << '\t' << r.name << '\t' << r.alternates << '\t' << id
        << "\t0\tP\t" << r.feature << '\t' << r.country << "\t\t\t\t\t\t" << r.population
        << "\t\t0\tEtc/UTC\t2024-01-01\n";
    }
  }
  const std::vector<catalogue::SourceCity> cities =
      catalogue::ReadCities(QString::fromStdString(path), std::size(rows));
  std::filesystem::remove(path);
  ASSERT_EQ(cities.size(), std::size(rows));
  for (const catalogue::SourceCity& c : cities) {
    const Row& r = rows[static_cast<std::size_t>(c.lat) - 1];
    EXPECT_EQ(c.name, catalogue::ToLatin1(r.listed)) << r.name;
  }
}

// Checks on the full generated data, when the build has prepared it.
TEST(GeneratedData, FiguresLinksAndWellKnownObjects) {
  const std::string dir = noctar::testsupport::GeneratedDataFolder();
  if (dir.empty()) GTEST_SKIP() << "no generated catalogue data";
  std::vector<unsigned char> f = ReadFile(dir + "/NOCTAR.DAT");
  ASSERT_GE(f.size(), 456u);
  const int32_t ns = At<int32_t>(f, 108), nd = At<int32_t>(f, 112), nz = At<int32_t>(f, 116);
  const int32_t nb = At<int32_t>(f, 124), nc = At<int32_t>(f, 128);
  ASSERT_EQ(At<int32_t>(f, 120), 88);
  std::size_t off = 228;
  std::vector<StarRecord> stars(static_cast<std::size_t>(ns));
  for (auto& s : stars) ReadRecord(f.data() + off, s), off += 128;
  std::vector<DeepSkyRecord> ds(static_cast<std::size_t>(nd));
  for (auto& d : ds) ReadRecord(f.data() + off, d), off += 128;
  std::vector<ZStarRecord> zs(static_cast<std::size_t>(nz));
  for (auto& z : zs) ReadRecord(f.data() + off, z), off += 32;
  std::vector<ConstellationRecord> cons(88);
  for (auto& k : cons) ReadRecord(f.data() + off, k), off += 370;
  off += static_cast<std::size_t>(nb) * 512;
  std::vector<CityRecord> cities(static_cast<std::size_t>(nc));
  for (auto& c : cities) ReadRecord(f.data() + off, c), off += 64;

  for (const auto& k : cons) {
    EXPECT_TRUE(k.flags & constellation_flags::FigureDefined) << k.latinName;
    for (int i = 0; i < FigureLength && k.figure[i] != FigureEndMark; ++i)
      EXPECT_LT(k.figure[i] & ~FigureNewStroke, static_cast<uint32_t>(ns)) << k.latinName;
  }
  for (int32_t i = 0; i < ns; ++i) {
    const int32_t z = stars[static_cast<std::size_t>(i)].zstarLink;
    if (z >= 0) {
      EXPECT_EQ(zs[static_cast<std::size_t>(z)].starLink, i);
    }
  }
  for (std::size_t i = 1; i < zs.size(); ++i) ASSERT_LE(zs[i - 1].catalogueRa, zs[i].catalogueRa);

  struct Named {
    const char* name;
    const char* designation;
    const char* abbreviation;
  };
  for (const Named& n : {Named{"Sirius", "@a", "CMa"}, Named{"V\xe9ga", "@a", "Lyr"},
                         Named{"Polaire", "@a", "UMi"}}) {
    bool found = false;
    for (const auto& s : stars) {
      if (std::strcmp(s.properName, n.name) != 0) continue;
      found = true;
      EXPECT_STREQ(s.designation, n.designation);
      ASSERT_GE(s.constellation, 0);
      EXPECT_STREQ(cons[static_cast<std::size_t>(s.constellation)].abbreviation, n.abbreviation);
    }
    EXPECT_TRUE(found) << n.name;
  }
  struct Deep {
    const char* name;
    int16_t type;
  };
  for (const Deep& d : {Deep{"M 31", DeepSkyGalaxy}, Deep{"M 42", DeepSkyDiffuseNebula},
                        Deep{"M 13", DeepSkyGlobularCluster}}) {
    bool found = false;
    for (const auto& r : ds) {
      if (std::strcmp(r.name, d.name) != 0) continue;
      found = true;
      EXPECT_EQ(r.type, d.type) << d.name;
    }
    EXPECT_TRUE(found) << d.name;
  }
  bool paris = false;
  for (const auto& c : cities)
    if (std::strcmp(c.name, "Paris") == 0) {
      paris = true;
      EXPECT_NEAR(c.latitude, 48.85, 0.05);
      EXPECT_NEAR(c.longitude, 2.35, 0.05);
      EXPECT_DOUBLE_EQ(c.timeZone, 1.0);
    }
  EXPECT_TRUE(paris);
}

// The values each deep-sky type keeps at its own offsets: distance, star count, the magnitude
// of central or exciting stars, the visual and the photographic magnitudes. An unknown
// magnitude is the no-magnitude mark, never 0 (which the info dialog would show as magnitude
// 0.00).
TEST(Records, DeepSkyTypeValuesAndMissingMagnitudes) {
  constexpr uint16_t kNo = NoMagnitudeMark;
  struct Case {
    int16_t kind;
    double distance, extra, visual, blue;
    int count;
    // Record offsets (0: not checked) and the raw values expected there.
    int distance_at, extra_at, visual_at, blue_at;
    uint16_t extra_raw, visual_raw, blue_raw;
  };
  const Case cases[] = {
      // One magnitude, shown as photographic: B, else V.
      {DeepSkyOpenCluster, 400, 99, 6.0, 6.4, 120, 16, 0, 0, 24, 0, 0, 6400},
      {DeepSkyOpenCluster, 400, 99, 6.0, 99, 0, 16, 0, 0, 24, 0, 0, 6000},
      {DeepSkyGlobularCluster, 7000, 99, 5.8, 6.5, 0, 24, 0, 34, 32, 0, 5800, 6500},
      {DeepSkyGlobularCluster, 7000, 99, 5.8, 99, 0, 24, 0, 34, 32, 0, 5800, kNo},
      {DeepSkyPlanetaryNebula, 700, 15.8, 8.8, 99, 0, 20, 30, 0, 28, 15800, 0, 8800},
      {DeepSkyPlanetaryNebula, 700, 99, 8.8, 9.7, 0, 20, 30, 0, 28, kNo, 0, 9700},
      // One magnitude, shown as visual: V, else B.
      {DeepSkyDiffuseNebula, 410, 5.1, 4.0, 99, 0, 20, 28, 30, 0, 5100, 4000, 0},
      {DeepSkyDiffuseNebula, 410, 99, 99, 6.6, 0, 20, 28, 30, 0, kNo, 6600, 0},
      {DeepSkyGalaxy, 766000, 99, 3.44, 4.36, 0, 24, 0, 22, 20, 0, 3440, 4360},
      {DeepSkyGalaxy, 0, 99, 99, 9.6, 0, 24, 0, 22, 20, 0, kNo, 9600},
      {DeepSkyRadioSource, 2000, 99, 99, 99, 0, 32, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    catalogue::SourceDeepSky d;
    d.kind = c.kind;
    d.mag = 6.0;
    d.major_arcmin = 5;
    d.distance_pc = c.distance;
    d.extra_mag = c.extra;
    d.visual_mag = c.visual;
    d.blue_mag = c.blue;
    d.star_count = c.count;
    unsigned char bytes[128];
    WriteRecord(catalogue::MakeDeepSky(d), bytes);
    SCOPED_TRACE(testing::Message() << "type " << c.kind << " V " << c.visual << " B " << c.blue
                                    << " extra " << c.extra);
    const std::vector<unsigned char> b(bytes, bytes + 128);
    EXPECT_FLOAT_EQ(At<float>(b, c.distance_at), c.distance);
    if (c.extra_at) {
      EXPECT_EQ(At<uint16_t>(b, c.extra_at), c.extra_raw);
    }
    if (c.visual_at) {
      EXPECT_EQ(At<uint16_t>(b, c.visual_at), c.visual_raw);
    }
    if (c.blue_at) {
      EXPECT_EQ(At<uint16_t>(b, c.blue_at), c.blue_raw);
    }
    if (c.count) {
      EXPECT_EQ(At<int16_t>(b, 26), c.count);
    }
  }
  // Without either magnitude the source's one is a galaxy's photographic magnitude and any
  // other kind's visual one.
  catalogue::SourceDeepSky single;
  single.kind = DeepSkyGalaxy;
  single.mag = 9.6;
  unsigned char bytes[128];
  WriteRecord(catalogue::MakeDeepSky(single), bytes);
  std::vector<unsigned char> b(bytes, bytes + 128);
  EXPECT_EQ(At<uint16_t>(b, 20), 9600);
  EXPECT_EQ(At<uint16_t>(b, 22), kNo);
  single.kind = DeepSkyGlobularCluster;
  WriteRecord(catalogue::MakeDeepSky(single), bytes);
  b.assign(bytes, bytes + 128);
  EXPECT_EQ(At<uint16_t>(b, 34), 9600);
  EXPECT_EQ(At<uint16_t>(b, 32), kNo);
}
