// Builds the catalogue content from the public source packages.
#pragma once

#include <QString>
#include <map>
#include <string>

#include "tools/catalogue/writer.h"

namespace catalogue {

// Builds the whole content from the source packages.
struct SourcePaths {
  QString stars;      // kstars-data stars.dat
  QString deep_sky;   // kstars-data OpenNGC.kscat
  QString asteroids;  // kstars-data asteroids.dat
  QString comets;     // kstars-data comets.dat
  QString d3_data;    // d3-celestial data folder
  QString cities;     // cities15000.txt
  QString land;       // world-atlas land-110m.json
};
CatalogueContent BuildContent(const SourcePaths& paths);

// How many records carry the fields the dialogs show.
struct FilledFields {
  int star_distances = 0, luminosity_classes = 0, separations = 0, french_names = 0;
  int deep_sky_classes = 0, deep_sky_distances = 0, star_counts = 0, further_magnitudes = 0;
  int french_deep_sky_names = 0;
};
FilledFields CountFilledFields(const CatalogueContent& c);

constexpr double LightYearsPerParsec = 3.2616;

// Class code, distance, star count and further magnitudes of a deep-sky object from the
// morphology of the source and the facts the catalogue knows.
void CompleteDeepSky(SourceDeepSky& d, const std::map<std::string, DeepSkyMorphology>& morphology);

}  // namespace catalogue
