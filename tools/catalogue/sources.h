// Readers of the public data packages the catalogue files are built from.
// Each reader returns plain values; writing records is the writer's job.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/catalogue/source_records.h"

namespace catalogue {

std::vector<SourceStar> ReadStars(const QString& path, double mag_limit);

std::vector<SourceDeepSky> ReadDeepSky(const QString& sqlite_path, double mag_limit);

// Morphology by designation ("NGC 224", "M 45", "IC 434").
std::map<std::string, DeepSkyMorphology> ReadDeepSkyMorphology(const QString& d3_data_dir);

// The 88 constellations, in alphabetical order of their Latin names.
std::vector<SourceConstellation> ReadConstellations(const QString& d3_data_dir);

std::vector<FlamsteedStar> ReadFlamsteed(const QString& d3_data_dir);

// The capitals, then 60 cities of France and 60 of other French-speaking countries, then the
// others, the largest first, to the number wanted. Each is named as an atlas names it: without
// a word such as "City" the source adds to its name ("New York" for "New York City"), where no
// other city of the list has that name.
std::vector<SourceCity> ReadCities(const QString& cities_path, std::size_t wanted);

std::vector<SourceBody> ReadMinorPlanets(const QString& path, std::size_t wanted);
// The periodic comets that can look as bright as mag_limit from the Earth, the brightest first;
// fragments and further orbits of a comet are left out.
std::vector<SourceBody> ReadComets(const QString& path, double mag_limit);

// Land outline as polylines of (lat, lon) degrees, simplified to at most max_points
// points in all.
std::vector<std::vector<std::pair<double, double>>> ReadLandOutline(const QString& topojson_path,
                                                                    std::size_t max_points);

// A position of 2000 (hours, degrees) in the equinox of the constellation boundaries, 1875.
std::pair<double, double> ToBoundaryEquinox(double ra_hours, double dec_deg);
// Whether a constellation's boundary holds a position of 2000.
bool PointInBounds(const SourceConstellation& c, double ra_hours, double dec_deg);
// The index of the constellation whose boundary holds a position of 2000; -1 for none.
int ConstellationHolding(const std::vector<SourceConstellation>& cons, double ra_hours,
                         double dec_deg);

}  // namespace catalogue
