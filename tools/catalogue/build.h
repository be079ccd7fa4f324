// Builds the catalogue content from the public source packages.
#pragma once

#include <QString>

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

}  // namespace catalogue
