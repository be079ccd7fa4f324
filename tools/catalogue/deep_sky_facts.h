// What the catalogue adds to the deep-sky objects of the source list from public facts, and
// the class codes the atlas describes in words, made from the source's morphology texts.
#pragma once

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
};

const DeepSkyFact* FindDeepSkyFact(const std::string& primary);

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
