// What the catalogue adds to the deep-sky objects of the source list from public facts, and
// the class codes the atlas describes in words, made from the source's morphology texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace catalogue {

struct DeepSkyFact {
  const char* name;        // primary name as the catalogue holds it: "M 42", "NGC 7293"
  double distance_ly;      // 0: unknown
  const char* class_text;  // nullptr: none; for diffuse nebulae the exciting stars' spectrum
  int star_count;          // open clusters; 0: unknown
  double extra_mag;        // planetary nebulae: the central star; diffuse nebulae: the exciting
                           // stars; 99: unknown
  double visual_mag = 99;  // V, where the sources' is missing or wrong; 99: from the sources
  double blue_mag = 99;    // B (photographic), the same
};

const DeepSkyFact* FindDeepSkyFact(const std::string& primary);

// Visual (V) and photographic (B) magnitudes; 99: unknown.
struct DeepSkyMagnitudes {
  double visual = 99;
  double blue = 99;
};

// The two magnitudes of an object of the given kind from the deep-sky source's one magnitude
// (its B where it has one, else its V) and the morphology list's magnitude and colour index
// (its V where it has one, with B - V): where the three agree both are known; otherwise the
// single magnitude is a galaxy's B and any other object's V. Then the facts, where given, win,
// and a B that does not fit the V with a colour the kind can have is dropped.
DeepSkyMagnitudes SplitMagnitudes(int16_t kind, double source_mag, double list_mag, double list_bv,
                                  const DeepSkyFact* fact);

// The French common name of a named object (UTF-8), or nullptr; and all of them.
const char* FrenchCommonName(const std::string& primary);
std::vector<std::string> FrenchCommonNames();

// Class codes from morphology texts of the source; empty when the text has no code that the
// atlas describes.
std::string GalaxyClass(const std::string& morphology);           // "SAB(rs)bc" -> "Sb"
std::string OpenClusterClass(const std::string& trumpler);        // "II2m" -> "e"
std::string GlobularClusterClass(const std::string& morphology);  // "IV-V" -> "IV"
std::string PlanetaryNebulaClass(const std::string& morphology);  // "3b" -> "IIIb"

}  // namespace catalogue
