/*
 * Builds one small catalogue in memory and passes it to the catalogue tool's writers, either as
 * the files NOCTAR.DAT and NOCTAR.INS in the working folder or as bytes returned to the caller.
 * SmallInstallationText goes through the files, so it needs a writable working folder and replaces
 * both files there.
 */
#include "fuzz/sky_setup.h"

#include <fstream>
#include <sstream>

#include "skyatlas/model/sky_model.h"
#include "tools/catalogue/writer.h"

namespace fuzzing {

namespace {

using namespace noctar;

// Six stars, whose right ascensions run 0 to 17.5, declinations -30 to 30 and magnitudes -1000 to
// 3500 in steps of 900; stars 0, 2 and 4 are in constellation 0.
catalogue::CatalogueContent SmallCatalogue() {
  catalogue::CatalogueContent c;
  for (int i = 0; i < 6; ++i) {
    StarRecord s{};
    s.catalogueRa = static_cast<float>(i * 3.5);
    s.catalogueDec = static_cast<float>(i * 12 - 30);
    s.magnitude = static_cast<int16_t>(i * 900 - 1000);
    s.zstarLink = -1;
    s.constellation = static_cast<int16_t>(i % 2);
    SetField(s.designation, i % 2 ? "@a" : "61 A");
    SetField(s.spectralClass, "G2");
    if (i == 0) SetField(s.properName, "Sirius");
    c.stars.push_back(s);
  }
  for (int i = 0; i < 3; ++i) {
    DeepSkyRecord d{};
    SetField(d.name, "NGC " + std::to_string(224 + i));
    d.type = i == 0 ? DeepSkyGalaxy : DeepSkyOpenCluster;
    d.catalogueRa = static_cast<float>(i * 5);
    d.catalogueDec = static_cast<float>(i * 20);
    c.deep_sky.push_back(d);
  }
  for (int i = 0; i < 4; ++i) {
    ZStarRecord z{};
    z.catalogueRa = static_cast<float>(i * 6 + 1);
    z.catalogueDec = static_cast<float>(i * 10);
    z.starLink = -1;
    c.zstars.push_back(z);
  }
  // Every constellation gets a figure that starts with the end mark. Only constellation 0 holds
  // entries before it (FigureNewStroke with 0, then 2) and is flagged as defined.
  c.constellations.resize(ConstellationCount);
  for (auto& k : c.constellations) k.figure[0] = FigureEndMark;
  c.constellations[0].figure[0] = FigureNewStroke | 0;
  c.constellations[0].figure[1] = 2;
  c.constellations[0].figure[2] = FigureEndMark;
  c.constellations[0].flags = constellation_flags::FigureDefined;
  BodyRecord b{};
  SetField(b.name, "Ceres");
  b.bodyClass = 3;
  b.semiMajorAxis = 2.77;
  b.eccentricity = 0.08;
  c.bodies = {b};
  CityRecord city{};
  SetField(city.name, "Paris");
  c.cities = {city};
  for (int i = 0; i < 20; ++i) {
    EarthOutlinePoint p{};
    p.latitude = static_cast<int16_t>(i * 100);
    p.longitude = static_cast<int16_t>(i * 300);
    c.outline.push_back(p);
  }
  return c;
}

// Reads the whole file as bytes; a file that cannot be opened gives empty text.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

void WriteSmallSky() {
  const catalogue::CatalogueContent c = SmallCatalogue();
  catalogue::WriteCatalogueFile("NOCTAR.DAT", c);
  catalogue::WriteInstallationFile("NOCTAR.INS", c, "NOCTAR.DAT");
}

// The same content as NOCTAR.DAT, produced without writing any file.
std::string SmallCatalogueBytes() {
  const std::vector<unsigned char> b = catalogue::CatalogueFileBytes(SmallCatalogue());
  return std::string(b.begin(), b.end());
}

// Writes both files first, then returns the installation file just written.
std::string SmallInstallationText() {
  WriteSmallSky();
  return FileText("NOCTAR.INS");
}

}  // namespace fuzzing
