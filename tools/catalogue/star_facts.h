// What the catalogue adds to the stars of the source list from public facts: French proper
// names, spectral classes with their luminosity class and separations of double stars.
//
// Spectral class texts carry the luminosity class as a lower-case prefix, the form the atlas
// describes in words: "d" dwarf (main sequence, V), "sg" subgiant (IV), "g" giant (III),
// "cg" bright giant (II), "c" supergiant (I), "sd" subdwarf, "D" white dwarf.
#pragma once

#include <string>

namespace catalogue {

struct StarFact {
  const char* key;       // Bayer letter with its index and the constellation: "alp1 Cen"
  const char* name;      // French proper name, UTF-8; nullptr: none
  const char* spectral;  // spectral class with luminosity prefix; nullptr: keep the source's
};

// The fact for a star of the source list, or nullptr. letter is the three-letter Bayer
// abbreviation ("alp") or a Flamsteed number, index the component digit ("1" or empty).
const StarFact* FindStarFact(const std::string& letter, const std::string& index,
                             const std::string& constellation);

// Whether a Latin-1 proper name is one of the French names above.
bool IsFrenchStarName(const std::string& latin1);

// Separation of a known double star in arcseconds, 0 when none is known.
double DoubleStarSeparation(const std::string& letter, const std::string& index,
                            const std::string& constellation);

// The source's spectral class ("K2") with a luminosity prefix estimated from the star's place
// in the Hertzsprung-Russell diagram (absolute magnitude from the parallax against the main
// sequence); unchanged when the parallax is too small to tell.
std::string SpectralWithLuminosity(const std::string& spectral, double mag, double parallax_mas);

}  // namespace catalogue
