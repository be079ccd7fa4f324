// Consistency of the full generated data folder, when the build has prepared it: the class
// codes have descriptions, every info text is found by its object, names are unique, every
// text field is terminated Latin-1, the Messier objects' distances and visual magnitudes
// are those their info texts give, and every star lies in its constellation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/info_files.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/startup.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/text_format.h"
#include "tools/catalogue/build.h"
#include "tools/catalogue/info_texts.h"

using namespace noctar;

namespace {

class GeneratedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::GeneratedDataFolder();
    if (dir_.empty()) GTEST_SKIP() << "no generated catalogue data";
    ASSERT_TRUE(atlas_.Load());
    for (const std::string& text : host_.Texts()) ADD_FAILURE() << text;
  }
  void TearDown() override {
    atlas_.Free();
    ResetGlobalState();
  }

  // Base name of an object's info text, as the atlas builds it.
  static std::string BaseName(int32_t kind, int32_t index) {
    std::string path, base;
    BuildInfoFileName(path, base, kind, index, 0, 0);
    return base;
  }

  std::string dir_;
  testsupport::RecordingHost host_;
  testsupport::GeneratedAtlas atlas_;
};

TEST_F(GeneratedFolder, ClassCodesHaveDescriptions) {
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
    const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(i)];
    const std::string code = FieldText(d.classText);
    // Diffuse nebulae hold the spectrum of their stars, which has no description here.
    if (code.empty() || d.type == DeepSkyDiffuseNebula) continue;
    EXPECT_NE(DescribeDeepSkyType(i).find("\" : "), std::string::npos) << d.name << " " << code;
  }
  for (int32_t i = 0; i < StarTable.count; ++i) {
    const std::string spectral = FieldText(StarTable[static_cast<size_t>(i)].spectralClass);
    if (!spectral.empty()) {
      EXPECT_FALSE(DescribeSpectralClass(spectral).empty()) << spectral;
    }
  }
}

TEST_F(GeneratedFolder, EveryInfoTextIsFoundByItsObjectAndTheListedObjectsHaveOne) {
  std::map<std::string, std::string> objects;  // base name -> what has it
  for (int32_t i = 0; i < StarTable.count; ++i) objects[BaseName(1, i)] = "star";
  objects[BaseName(1, SunStarIndex())] = "Sun";
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) objects[BaseName(2, i)] = "deep-sky";
  for (int32_t i = 0; i < ConstellationCount; ++i) objects[BaseName(4, i)] = "constellation";
  for (int32_t i = 0; i < BodyTable.count; ++i) objects[BaseName(5, i)] = "body";
  for (int32_t i = 0; i < JupiterMoonCount; ++i) objects[BaseName(8, i)] = "moon";
  objects.erase("X");

  const std::vector<std::string> texts = catalogue::InfoTextNames(dir_ + "/INFOS");
  for (const std::string& t : texts) EXPECT_TRUE(objects.count(t)) << t << ".TXT has no object";

  std::vector<std::string> wanted;
  for (int32_t body : {BodySun, BodyMercury, BodyVenus, BodyEarth, BodyMars, BodyJupiter,
                       BodySaturn, BodyUranus, BodyNeptune, BodyPluto, BodyMoon})
    wanted.push_back(BaseName(5, body));
  for (int m = 1; m <= 110; ++m) wanted.push_back("M" + std::to_string(m));
  std::vector<int32_t> bright;
  for (int32_t i = 0; i < StarTable.count; ++i) bright.push_back(i);
  std::sort(bright.begin(), bright.end(), [](int32_t a, int32_t b) {
    return StarTable[static_cast<size_t>(a)].magnitude <
           StarTable[static_cast<size_t>(b)].magnitude;
  });
  for (int32_t k = 0; k < 20; ++k) wanted.push_back(BaseName(1, bright[static_cast<size_t>(k)]));
  for (const std::string& w : wanted)
    EXPECT_TRUE(std::binary_search(texts.begin(), texts.end(), w)) << "no " << w << ".TXT";
  // What the dialog shows: at most 12 lines of at most 55 characters, in Latin-1.
  for (const std::string& t : texts) {
    std::ifstream f(dir_ + "/INFOS/" + t + ".TXT", std::ios::binary);
    std::string line, all;
    int lines = 0;
    while (std::getline(f, line)) {
      ++lines;
      all += line;
      EXPECT_LE(line.size(), static_cast<std::size_t>(catalogue::InfoTextLineLength)) << t;
    }
    EXPECT_GE(lines, 1) << t;
    EXPECT_LE(lines, catalogue::InfoTextLines) << t;
    EXPECT_FALSE(IsValidUtf8(all) &&
                 std::any_of(all.begin(), all.end(), [](char c) { return c & 0x80; }))
        << t << " is UTF-8";
  }
}

TEST_F(GeneratedFolder, NamesAreUnique) {
  auto unique = [](const char* what, const std::vector<std::string>& names) {
    std::set<std::string> seen;
    for (const std::string& n : names)
      if (!n.empty()) {
        EXPECT_TRUE(seen.insert(n).second) << what << " " << n << " twice";
      }
  };
  std::vector<std::string> stars, deep, bodies;
  int halley = 0;
  for (int32_t i = 0; i < StarTable.count; ++i)
    stars.push_back(FieldText(StarTable[static_cast<size_t>(i)].properName));
  for (int32_t i = 0; i < DeepSkyTable.count; ++i)
    deep.push_back(FieldText(DeepSkyTable[static_cast<size_t>(i)].name));
  for (int32_t i = 0; i < BodyTable.count; ++i) {
    const BodyRecord& b = BodyTable[static_cast<size_t>(i)];
    bodies.push_back(FieldText(b.name));
    // The atlas's own Halley is not repeated by the catalogue's comets.
    halley += b.bodyClass == 4 && FieldText(b.name).find("Halley") != std::string::npos;
  }
  unique("star", stars);
  unique("deep-sky object", deep);
  unique("body", bodies);
  EXPECT_EQ(halley, 1);
}

// The periodic comets observers look for are there, each once, and what they type finds them;
// no fragment ("73P/Schwassmann-Wachmann 3-B") is.
TEST_F(GeneratedFolder, TheCometsObserversLookForAreFound) {
  const std::regex fragment("-[A-Z]{1,2}( \\(.*)?$");
  std::map<std::string, int> comets;
  for (int32_t i = BuiltInBodyCount; i < BodyTable.count; ++i) {
    const BodyRecord& b = BodyTable[static_cast<size_t>(i)];
    if (b.bodyClass != 4) continue;
    const std::string name = FieldText(b.name);
    ++comets[name];
    EXPECT_FALSE(std::regex_search(name, fragment)) << name;
  }
  const struct {
    const char* typed;
    const char* name;
  } wanted[] = {{"*encke*", "2P/Encke"},
                {"*pons*", "12P/Pons-Brooks"},
                {"*swift*", "109P/Swift-Tuttle"},
                {"*tempel*", "55P/Tempel-Tuttle"},
                {"67p*", "67P/Churyumov-Gerasimenko"}};
  for (const auto& w : wanted) {
    EXPECT_EQ(comets[w.name], 1) << w.name;
    const SearchPattern pattern(w.typed);
    bool found = false;
    for (int32_t i = BuiltInBodyCount; i < BodyTable.count; ++i) {
      const std::string name = FormatBodyName(i, 1);
      found = found || (name == w.name && MatchSearchName(name, pattern));
    }
    EXPECT_TRUE(found) << w.typed << " does not find " << w.name;
  }
}

// Decided: every text field is terminated inside its field and holds Latin-1, not UTF-8.
TEST_F(GeneratedFolder, TextFieldsAreTerminatedLatin1) {
  auto check = [](const char* field, std::size_t size) {
    const std::size_t n = strnlen(field, size);
    EXPECT_LT(n, size) << std::string(field, size);
    const std::string text(field, std::min(n, size));
    const bool high = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
    EXPECT_FALSE(high && IsValidUtf8(text)) << text << " is UTF-8";
  };
  for (int32_t i = 0; i < StarTable.count; ++i) {
    const StarRecord& s = StarTable[static_cast<size_t>(i)];
    check(s.spectralClass, sizeof s.spectralClass);
    check(s.designation, sizeof s.designation);
    check(s.properName, sizeof s.properName);
  }
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
    const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(i)];
    check(d.classText, sizeof d.classText);
    check(d.name, sizeof d.name);
    check(d.secondName, sizeof d.secondName);
  }
  for (int32_t i = 0; i < ConstellationCount; ++i) {
    const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(i)];
    for (const auto& [f, n] : {std::pair{c.name, sizeof c.name},
                               {c.latinName, sizeof c.latinName},
                               {c.genitive, sizeof c.genitive},
                               {c.abbreviation, sizeof c.abbreviation}})
      check(f, n);
  }
  for (int32_t i = 0; i < BodyTable.count; ++i)
    check(BodyTable[static_cast<size_t>(i)].name, sizeof BodyTable[0].name);
  for (int32_t i = 0; i < CityTable.count; ++i)
    check(CityTable[static_cast<size_t>(i)].name, sizeof CityTable[0].name);
}

// A magnitude of a deep-sky record at its offset in the record; 99 when it has none.
double MagnitudeAt(const DeepSkyRecord& d, int offset) {
  int16_t v = 0;
  std::memcpy(&v, d.typeData + (offset - 12), sizeof v);
  return static_cast<uint16_t>(v) == NoMagnitudeMark ? 99 : v * 0.001;
}

// The visual magnitude a type shows as such, and its photographic one; 99 when none.
std::pair<double, double> VisualAndPhotographic(const DeepSkyRecord& d) {
  switch (d.type) {
    case DeepSkyGlobularCluster:
      return {MagnitudeAt(d, 34), MagnitudeAt(d, 32)};
    case DeepSkyGalaxy:
      return {MagnitudeAt(d, 22), MagnitudeAt(d, 20)};
    case DeepSkyDiffuseNebula:
      return {MagnitudeAt(d, 30), 99};
    default:
      return {99, 99};
  }
}

// A number as the info texts write it: "37 500", "2,5".
double TextNumber(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  std::replace(s.begin(), s.end(), ',', '.');
  return std::stod(s);
}

TEST_F(GeneratedFolder, MessierDistancesAndMagnitudesAgreeWithTheirTexts) {
  const std::regex distance(
      "Distance : (?:environ )?([0-9][0-9 ]*(?:,[0-9]+)?) (millions d'ann\\S+-lumi\\S+|"
      "ann\\S+-lumi\\S+)");
  const std::regex magnitude("Magnitude ([0-9]+,[0-9])");
  int found = 0, distances = 0, magnitudes = 0;
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
    const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(i)];
    const std::string name = FieldText(d.name);
    if (name.rfind("M ", 0) != 0) continue;
    ++found;
    SCOPED_TRACE(name);
    const double ly = DeepSkyDistance(d) * catalogue::LightYearsPerParsec;
    EXPECT_GT(ly, 0) << "every Messier object has its distance";
    const auto [visual, blue] = VisualAndPhotographic(d);
    if (d.type == DeepSkyGalaxy || d.type == DeepSkyGlobularCluster) {
      EXPECT_LT(visual, 90) << "a visual magnitude";
    }
    if (visual < 90 && blue < 90) {
      EXPECT_GE(blue - visual, 0.3 - 1e-6) << "the photographic magnitude is the fainter";
      EXPECT_LE(blue - visual, 1.3 + 1e-6);
    }
    std::ifstream f(dir_ + "/INFOS/" + BaseName(2, i) + ".TXT", std::ios::binary);
    std::string text, line;
    while (std::getline(f, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // A word cut at the end of a line ("années-" / "lumière") is joined again.
      text += line + (!line.empty() && line.back() == '-' ? "" : " ");
    }
    text = ToUtf8(text);
    std::smatch m;
    if (std::regex_search(text, m, distance)) {
      const double said = TextNumber(m[1]) * (m[2].str().rfind("millions", 0) == 0 ? 1e6 : 1);
      EXPECT_NEAR(ly, said, said * 0.02) << m[0];
      ++distances;
    }
    if (visual < 90 && std::regex_search(text, m, magnitude)) {
      EXPECT_NEAR(visual, TextNumber(m[1]), 0.051) << m[0];
      ++magnitudes;
    }
  }
  EXPECT_EQ(found, 110);
  EXPECT_GE(distances, 100);
  EXPECT_GE(magnitudes, 60);

  // The values an observer checks first.
  struct Known {
    const char* name;
    double visual, blue, million_ly;
  };
  for (const Known& k : {Known{"M 31", 3.44, 4.36, 2.5}, Known{"M 33", 5.7, 6.27, 2.7},
                         Known{"M 81", 6.9, 7.89, 12}, Known{"M 104", 8.0, 8.98, 31}}) {
    bool seen = false;
    for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
      const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(i)];
      if (FieldText(d.name) != k.name) continue;
      seen = true;
      const auto [visual, blue] = VisualAndPhotographic(d);
      EXPECT_NEAR(visual, k.visual, 0.005) << k.name;
      EXPECT_NEAR(blue, k.blue, 0.005) << k.name;
      EXPECT_NEAR(DeepSkyDistance(d) * catalogue::LightYearsPerParsec / 1e6, k.million_ly,
                  k.million_ly * 0.01)
          << k.name;
    }
    EXPECT_TRUE(seen) << k.name;
  }
}

// Over the whole catalogue, a galaxy or globular cluster that has both magnitudes has the
// photographic one fainter by a colour such objects have.
TEST_F(GeneratedFolder, PhotographicMagnitudesAreFainterThanVisualOnes) {
  int pairs = 0;
  for (int32_t i = 0; i < DeepSkyTable.count; ++i) {
    const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(i)];
    const auto [visual, blue] = VisualAndPhotographic(d);
    if (visual >= 90 || blue >= 90) continue;
    ++pairs;
    EXPECT_GE(blue - visual, 0.3 - 1e-6) << d.name;
    EXPECT_LE(blue - visual, 1.3 + 1e-6) << d.name;
  }
  EXPECT_GT(pairs, 100);
}

// The constellation boundaries of kstars-data, drawn densely in the frame of 2000: a source
// independent of the one the catalogue is built from, and a test of another kind. A point lies
// inside a boundary that winds once round it, the bearings of the boundary's points as seen
// from the point adding up to a full turn.
class KstarsBoundaries {
 public:
  using Vec = std::array<double, 3>;
  explicit KstarsBoundaries(const std::string& dir) {
    std::map<std::string, std::string> abbreviations;  // upper-case Latin name
    std::ifstream names(dir + "/cnames.dat");
    std::string line;
    int cultures = 0;
    while (std::getline(names, line)) {
      if (line.rfind("C ", 0) == 0 && ++cultures > 1) break;  // the western names come first
      if (line.size() < 18 || line[0] == 'C' || line[0] == '#') continue;
      std::string abbreviation = line.substr(13, 3);
      if (abbreviation == "SCp" || abbreviation == "SCd") abbreviation = "Ser";
      abbreviations[line.substr(17)] = abbreviation;
    }
    std::ifstream bounds(dir + "/cbounds.dat");
    while (std::getline(bounds, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(":", 0) == 0) {
        std::string name = line.substr(1);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        rings_.push_back({abbreviations.count(name) ? abbreviations[name] : name, {}, {}, 0});
        continue;
      }
      double ra = 0, dec = 0;
      if (!rings_.empty() && std::sscanf(line.c_str(), "%lf %lf", &ra, &dec) == 2)
        rings_.back().points.push_back(Unit(ra, dec));
    }
    for (Ring& r : rings_) {
      Vec sum{};
      for (const Vec& p : r.points)
        for (int k = 0; k < 3; ++k) sum[k] += p[k];
      r.centre = Normal(sum);
      for (const Vec& p : r.points) r.reach = std::max(r.reach, Angle(r.centre, p));
    }
  }
  std::size_t size() const { return rings_.size(); }
  // The abbreviation of the constellation holding a position of 2000; "" for none, "?" for
  // more than one.
  std::string Holding(double ra_hours, double dec) const {
    const Vec q = Unit(ra_hours, dec);
    std::string found;
    for (const Ring& r : rings_) {
      if (Angle(q, r.centre) > r.reach + 0.01 || !Winds(r.points, q)) continue;
      found = found.empty() || found == r.abbreviation ? r.abbreviation : "?";
    }
    return found;
  }

 private:
  struct Ring {
    std::string abbreviation;
    std::vector<Vec> points;
    Vec centre;
    double reach;  // radians from the centre to the farthest point
  };
  static Vec Unit(double ra_hours, double dec) {
    const double a = ra_hours * M_PI / 12, d = dec * M_PI / 180;
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  }
  static Vec Normal(const Vec& v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / n, v[1] / n, v[2] / n};
  }
  static double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
  static Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  }
  static double Angle(const Vec& a, const Vec& b) {
    return std::atan2(std::sqrt(Dot(Cross(a, b), Cross(a, b))), Dot(a, b));
  }
  // The turn of the bearing from q along the ring: a whole turn round q, or none.
  static bool Winds(const std::vector<Vec>& ring, const Vec& q) {
    double turn = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Vec& a = ring[i];
      const Vec& b = ring[(i + 1) % ring.size()];
      turn += std::atan2(Dot(q, Cross(a, b)), Dot(a, b) - Dot(a, q) * Dot(b, q));
    }
    return std::fabs(turn) > M_PI;
  }
  std::vector<Ring> rings_;
};

// Every constellation stands inside itself (its label point, which its window shows), by the
// boundaries of another source.
TEST_F(GeneratedFolder, EveryConstellationStandsInsideItself) {
  const std::string kstars = "/usr/share/kstars";
  if (!std::filesystem::exists(kstars + "/cbounds.dat")) GTEST_SKIP() << "no kstars-data";
  const KstarsBoundaries bounds(kstars);
  for (int32_t i = 0; i < ConstellationCount; ++i) {
    const std::string own = FieldText(ConstellationTable[static_cast<size_t>(i)].abbreviation);
    const double ra = ConstellationTable.catalogueLabelRa[i];
    const double dec = ConstellationTable.catalogueLabelDec[i];
    EXPECT_EQ(bounds.Holding(ra, dec), own) << ra << " h " << dec << " deg";
  }
}

// Every star in the constellation whose boundary holds it; a star whose designation names a
// neighbouring constellation keeps that one, which spells its name, and stands near it.
TEST_F(GeneratedFolder, EveryStarLiesInItsConstellation) {
  const std::string kstars = "/usr/share/kstars";
  if (!std::filesystem::exists(kstars + "/cbounds.dat")) GTEST_SKIP() << "no kstars-data";
  const KstarsBoundaries bounds(kstars);
  ASSERT_EQ(bounds.size(), 89u);  // Serpens in two parts
  int beside = 0;
  for (int32_t i = 0; i < StarTable.count; ++i) {
    const StarRecord& s = StarTable[static_cast<size_t>(i)];
    ASSERT_TRUE(s.constellation >= 0 && s.constellation < ConstellationCount) << i;
    const std::string own =
        FieldText(ConstellationTable[static_cast<size_t>(s.constellation)].abbreviation);
    const std::string holding = bounds.Holding(s.catalogueRa, s.catalogueDec);
    if (holding == own) continue;
    const std::string what = FieldText(s.designation) + " at " + std::to_string(s.catalogueRa) +
                             " h " + std::to_string(s.catalogueDec) + " deg, " + own +
                             ", lies in " + holding;
    EXPECT_FALSE(FieldText(s.designation).empty()) << what;
    ++beside;
    // Within 6 degrees of its own constellation, in rings of 1.5 degrees.
    bool near = false;
    for (double step = 1.5; step <= 6 && !near; step += 1.5)
      for (int k = 0; k < 16 && !near; ++k) {
        const double a = k * M_PI / 8;
        const double dec = std::clamp(s.catalogueDec + step * std::sin(a), -90.0, 90.0);
        const double cos_dec = std::max(0.05, std::cos(s.catalogueDec * M_PI / 180));
        const double ra = std::fmod(s.catalogueRa + step * std::cos(a) / 15 / cos_dec + 24, 24.0);
        near = bounds.Holding(ra, dec) == own;
      }
    EXPECT_TRUE(near) << what << ", far from its own";
  }
  EXPECT_LE(beside, 20);
}

}  // namespace
