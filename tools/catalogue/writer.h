// Builds the sky atlas's records from the source data and writes the catalogue data file
// and the installation file.
#pragma once

#include <string>
#include <vector>

#include "skyatlas/model/data_files.h"
#include "skyatlas/model/sky_model.h"
#include "tools/catalogue/source_records.h"

namespace catalogue {

struct CatalogueContent {
  std::vector<noctar::StarRecord> stars;
  std::vector<noctar::DeepSkyRecord> deep_sky;
  std::vector<noctar::ZStarRecord> zstars;
  std::vector<noctar::ConstellationRecord> constellations;  // always 88
  std::vector<noctar::BodyRecord> bodies;                   // the file's bodies only
  std::vector<noctar::CityRecord> cities;
  std::vector<noctar::EarthOutlinePoint> outline;
  std::vector<double> horizon = std::vector<double>(360, 0.0);
  bool figures_present = true;
  // J2000 as the installation file's year 2000 gives it, so that loading does not precess.
  int32_t star_equinox_day = noctar::EquinoxDayOfYear(2000);
  int32_t deep_sky_equinox_day = noctar::EquinoxDayOfYear(2000);
  int32_t zstar_equinox_day = noctar::EquinoxDayOfYear(2000);
};

// UTF-8 text as the atlas's records and text files hold it: Latin-1, every character outside
// it replaced by '?'.
std::string ToLatin1(const std::string& utf8);

// Converters from source values to records.
noctar::StarRecord MakeStar(const SourceStar& s, int16_t constellation);
noctar::ZStarRecord MakeZStar(const SourceStar& s);
noctar::DeepSkyRecord MakeDeepSky(const SourceDeepSky& d);
noctar::CityRecord MakeCity(const SourceCity& c);
noctar::BodyRecord MakeBody(const SourceBody& b);
std::vector<noctar::EarthOutlinePoint> MakeOutline(
    const std::vector<std::vector<std::pair<double, double>>>& lines);

// Designation text of a star: '@' and the Greek letter's code (a numbered letter spelled out,
// "Alpha 2"), or the Flamsteed number.
std::string StarDesignation(const SourceStar& s);

// Links every main star to its additional star by the nearest-neighbour rule the atlas
// uses at start-up; links are written both ways. zstars must be sorted by right ascension.
void LinkStars(std::vector<noctar::StarRecord>& stars, std::vector<noctar::ZStarRecord>& zstars);

// The 228-byte header of the catalogue data file.
std::vector<unsigned char> CatalogueHeader(const CatalogueContent& c);

// The whole catalogue data file as bytes.
std::vector<unsigned char> CatalogueFileBytes(const CatalogueContent& c);

// Writes the whole catalogue data file; throws on a write failure.
void WriteCatalogueFile(const std::string& path, const CatalogueContent& c);

// Writes the installation file naming capacities that fit the content.
void WriteInstallationFile(const std::string& path, const CatalogueContent& c,
                           const std::string& data_file_name);

}  // namespace catalogue
