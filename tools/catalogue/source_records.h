// Plain values read from the public data packages, before they become records.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace catalogue {

// One star of the kstars-data text catalogue (J2000).
struct SourceStar {
  double ra_hours = 0;
  double dec_deg = 0;
  double parallax_mas = 0;
  double mag = 99;
  std::string spectral;       // e.g. "A0"
  bool multiple = false;      // the catalogue's multiplicity flag
  bool variable = false;      // a variability range is given
  std::string greek;          // three-letter Bayer abbreviation ("alp"), empty if none
  std::string greek_index;    // superscript digit after the letter ("2" of "alp2")
  std::string constellation;  // IAU abbreviation from the designation, empty if none
  std::string flamsteed;      // Flamsteed number where known
  std::string name;           // proper name, Latin-1
  double separation = 0;      // of a double star, arcseconds
};

enum DeepSkyKind : int16_t {
  kOpenCluster = 1,
  kGlobularCluster = 2,
  kPlanetaryNebula = 4,
  kDiffuseNebula = 8,
  kGalaxy = 16,
  kRadioSource = 32,
};

struct SourceDeepSky {
  double ra_hours = 0, dec_deg = 0;
  double mag = 99;  // the source's one magnitude, which selects the object; 99: none
  double major_arcmin = 0, minor_arcmin = 0;
  int16_t kind = 0;
  std::string primary;      // "M 31" or "NGC 224"
  std::string second;       // common name, or the NGC/IC name of a Messier object
  std::string class_text;   // class code the atlas describes; for diffuse nebulae a spectrum
  std::string ngc;          // NGC or IC designation, empty if none
  std::string source_kind;  // "other" for a star cloud, double star or asterism
  bool messier = false;
  double distance_pc = 0;  // 0: unknown
  int star_count = 0;      // open clusters; 0: unknown
  double extra_mag = 99;   // central star or exciting stars; 99: none
  // Visual (V) and photographic (B) magnitudes; 99: unknown. When both are unknown the
  // record takes the source's one magnitude as the kind's usual one.
  double visual_mag = 99, blue_mag = 99;
};

// Morphology of a deep-sky object from d3-celestial: Hubble type, Trumpler class,
// concentration class; and its magnitude (V where known, else B) with B - V where both are.
struct DeepSkyMorphology {
  std::string text;
  double mag = 99;  // 99: none
  double bv = 99;   // 99: none
};

using BoundaryRing = std::vector<std::pair<double, double>>;

struct SourceConstellation {
  std::string abbreviation;  // "And"
  std::string latin, genitive, french;
  double label_ra_hours = 0, label_dec_deg = 0;
  // Figure strokes: each a list of (ra hours, dec degrees).
  std::vector<std::vector<std::pair<double, double>>> strokes;
  // Boundary polygons, for membership by position: right ascension (hours) and declination
  // (degrees) of the equinox of 1875, for which the boundaries run along meridians and
  // parallels. Serpens has two.
  std::vector<BoundaryRing> bounds;
};

// HIP-keyed Flamsteed numbers and constellations for bright stars, matched by position.
struct FlamsteedStar {
  double ra_hours, dec_deg, mag;
  std::string flamsteed, constellation;
};

struct SourceCity {
  std::string name;
  double lat = 0, lon = 0;
  double zone_hours = 99;
  int64_t population = 0;
  std::string country;
  bool capital = false;
};

struct SourceBody {
  std::string name;
  int16_t body_class = 3;  // 3 minor planet, 4 comet
  double a = 0, q = 0, e = 0, i = 0, node = 0, peri = 0, mean_anomaly = 0;
  double h = 0, g = 0.15, h0 = 0, k = 0;
  double diameter_km = 0;
  double epoch_jd = 0;  // full Julian date of the elements
};

}  // namespace catalogue
