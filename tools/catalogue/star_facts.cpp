/*
 * Looks up the facts the catalogue adds to source stars. It searches linearly through a table of
 * French names and spectral classes, and through a table of double-star separations, both keyed by
 * the same text that Key builds. SpectralWithLuminosity stands apart from the tables: it turns
 * apparent magnitude and parallax into an absolute magnitude and compares it with the main
 * sequence interpolated by MainSequenceMagnitude to choose a luminosity prefix. IsFrenchStarName
 * depends on ToLatin1 from the writer, so it compares against the table's names converted to
 * Latin-1.
 */
#include "tools/catalogue/star_facts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>

#include "tools/catalogue/writer.h"

namespace catalogue {

namespace {

// French names of the bright stars and their spectral classes (MK types of the literature,
// the luminosity class written as the prefix).
constexpr StarFact kStars[] = {
    {"alp CMa", "Sirius", "dA1"},
    {"alp Car", "Canopus", "cgF0"},
    {"alp1 Cen", "Rigil Kentaurus", "dG2"},
    {"alp Boo", "Arcturus", "gK1"},
    {"alp Lyr", "Véga", "dA0"},
    {"alp Aur", "Capella", "gK0+gG1"},
    {"bet Ori", "Rigel", "cB8"},
    {"alp CMi", "Procyon", "dF5"},
    {"alp Eri", "Achernar", "dB6"},
    {"alp Ori", "Bételgeuse", "cM2"},
    {"bet Cen", "Hadar", "gB1"},
    {"alp Aql", "Altaïr", "dA7"},
    {"alp2 Cru", "Acrux", "sgB0+dB1"},
    {"alp Tau", "Aldébaran", "gK5"},
    {"alp Vir", "L'Épi", "gB1+dB2"},
    {"alp Sco", "Antarès", "cM1"},
    {"bet Gem", "Pollux", "gK0"},
    {"alp PsA", "Fomalhaut", "dA3"},
    {"alp Cyg", "Deneb", "cA2"},
    {"bet Cru", "Mimosa", "gB0"},
    {"alp Leo", "Régulus", "sgB8"},
    {"eps CMa", "Adhara", "cgB2"},
    {"alp Gem", "Castor", "dA1+dA2"},
    {"gam Cru", "Gacrux", "gM3"},
    {"lam Sco", "Shaula", "sgB2"},
    {"gam Ori", "Bellatrix", "gB2"},
    {"bet Tau", "Elnath", "gB7"},
    {"bet Car", "Miaplacidus", "gA1"},
    {"eps Ori", "Alnilam", "cB0"},
    {"alp Gru", "Alnaïr", "dB6"},
    {"zet Ori", "Alnitak", "cO9"},
    {"eps UMa", "Alioth", "gA1"},
    {"alp Per", "Mirfak", "cF5"},
    {"alp UMa", "Dubhe", "gK0"},
    {"gam Vel", "Regor", "W8+O7"},
    {"del CMa", "Wezen", "cF8"},
    {"eps Sgr", "Kaus Australis", "gB9"},
    {"eta UMa", "Alkaïd", "dB3"},
    {"bet Aur", "Menkalinan", "sgA1"},
    {"alp TrA", "Atria", "cK2"},
    {"gam Gem", "Alhena", "sgA1"},
    {"alp Pav", "Peacock", "dB3"},
    {"bet CMa", "Mirzam", "gB1"},
    {"alp Hya", "Alphard", "gK3"},
    {"alp UMi", "Polaire", "cF7"},
    {"gam Leo", "Algieba", "gK1"},
    {"alp Ari", "Hamal", "gK2"},
    {"bet Cet", "Diphda", "gK0"},
    {"sig Sgr", "Nunki", "dB2"},
    {"tet Cen", "Menkent", "gK0"},
    {"alp And", "Alphératz", "sgB8"},
    {"bet And", "Mirach", "gM0"},
    {"kap Ori", "Saïph", "cB0"},
    {"bet UMi", "Kochab", "gK4"},
    {"alp Oph", "Rasalhague", "gA5"},
    {"bet Per", "Algol", "dB8"},
    {"gam And", "Almach", "cgK3"},
    {"bet Leo", "Denebola", "dA3"},
    {"gam Cas", "Tsih", "sgB0"},
    {"zet Pup", "Naos", "cO4"},
    {"iot Car", "Aspidiske", "cA9"},
    {"alp CrB", "Alphecca", "dA0"},
    {"lam Vel", "Suhail", "cK4"},
    {"zet UMa", "Mizar", "dA2"},
    {"bet Peg", "Scheat", "gM2"},
    {"alp Peg", "Markab", "gB9"},
    {"gam Dra", "Eltanin", "gK5"},
    {"eps Cyg", "Aljanah", "gK0"},
    {"del Ori", "Mintaka", "cgO9"},
    {"bet Cas", "Caph", "gF2"},
    {"alp Cas", "Schedar", "gK0"},
    {"eps Boo", "Izar", "gK0"},
    {"alp Lep", "Arneb", "cF0"},
    {"del Sco", "Dschubba", "sgB0"},
    {"alp Cep", "Alderamin", "sgA7"},
    {"bet Lib", "Zubeneschamali", "dB8"},
    {"alp2 Lib", "Zubenelgenubi", "sgA3"},
    {"alp Col", "Phact", "sgB7"},
    {"bet Dra", "Rastaban", "cG2"},
    {"bet Cyg", "Albireo", "cgK3+dB9"},
    {"alp Her", "Rasalgethi", "cM5"},
    {"alp Cet", "Menkar", "gM1"},
    {"omi Cet", "Mira", "gM7"},
    {"alp Aqr", "Sadalmelik", "cG2"},
    {"bet Aqr", "Sadalsuud", "cG0"},
    {"del Cap", "Deneb Algedi", "gA7"},
    {"eta Tau", "Alcyone", "gB7"},
    {"alp CVn", "Cor Caroli", nullptr},
    {"alp Del", "Sualocin", "sgB9"},
    {"bet Del", "Rotanev", "sgF5"},
    {"bet UMa", "Merak", "sgA1"},
    {"gam UMa", "Phecda", "dA0"},
    {"del UMa", "Megrez", "dA3"},
    {"alp Dra", "Thuban", "gA0"},
    {"bet Boo", "Nekkar", "gG8"},
    {"gam Boo", "Seginus", "sgA7"},
    {"eps Vir", "Vindemiatrix", "gG8"},
    {"gam Vir", "Porrima", "dF0+dF0"},
    {"bet Lyr", "Sheliak", "dB7"},
    {"gam Lyr", "Sulafat", "gB9"},
    {"gam Aql", "Tarazed", "cgK3"},
    {"alp Sgr", "Rukbat", "dB8"},
    {"alp Ser", "Unukalhai", "gK2"},
    {"gam Crv", "Gienah", "gB8"},
    {"bet Eri", "Cursa", "gA3"},
    {"eta Oph", "Sabik", "sgA1"},
    {"alp Phe", "Ankaa", "gK0"},
    {"eps Peg", "Enif", "cK2"},
    {"bet Her", "Kornephoros", "gG7"},
    {"bet2 Sco", "Acrab", "sgB1"},
    {"gam Ari", "Mesarthim", "dA1"},
};

// A double star's separation, keyed by the same text as kStars; lookups return the first match, so
// a repeated key leaves the later entry unreachable.
struct Separation {
  const char* key;
  double arcseconds;
};

// Separations of well-known double stars between their two brightest components.
constexpr Separation kDoubles[] = {
    {"bet Cyg", 34.4}, {"zet UMa", 14.4}, {"alp Gem", 5.0},  {"bet Ori", 9.5},
    {"alp Sco", 2.7},  {"alp UMi", 18.2}, {"alp2 Cru", 4.0}, {"gam Leo", 4.7},
    {"gam Vir", 3.0},  {"eps Boo", 2.9},  {"zet Ori", 2.3},  {"del Ori", 52.0},
    {"alp Her", 4.6},  {"gam And", 9.6},  {"alp CVn", 19.3}, {"bet2 Sco", 13.6},
    {"eta Cas", 13.0}, {"gam Ari", 7.5},  {"del Cep", 41.0}, {"61 Cyg", 31.0},
    {"gam Del", 9.0},  {"zet Aqr", 2.3},  {"bet Mon", 7.1},  {"alp Psc", 1.8},
    {"eps Mon", 12.1}, {"iot Cnc", 30.5}, {"nu Dra", 62.0},  {"omi1 Cyg", 107.0},
    {"xi Boo", 5.0},   {"rho Her", 4.1},  {"zet Lyr", 43.7}, {"tet Ser", 22.4},
    {"sig Ori", 12.9}, {"lam Ori", 4.3},  {"bet Cep", 13.3}, {"mu Cyg", 1.5},
    {"alp Cen", 8.0},  {"gam Cas", 2.1},  {"del Her", 11.0}, {"eta Lyr", 28.0},
};

// Joins letter and index without a space and puts the constellation after one: ("alp", "1", "Cen")
// gives "alp1 Cen", and an empty index gives "alp Cen".
std::string Key(const std::string& letter, const std::string& index,
                const std::string& constellation) {
  return letter + index + " " + constellation;
}

// Absolute visual magnitude of the main sequence by spectral code (O0 0 ... M9 69).
double MainSequenceMagnitude(int code) {
  // kCode and kMag are paired by position, so they must keep the same length, and kCode must stay
  // ascending for the search below.
  static constexpr double kCode[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 69};
  static constexpr double kMag[] = {-6.0, -5.7, -4.0, -1.2, 0.6, 1.9,  2.7, 3.5,
                                    4.4,  5.1,  5.9,  7.4,  8.8, 12.3, 16.0};
  // Finds the first tabulated code at or above the given one and interpolates linearly from the
  // point before it. Example: K2 is code 52, between 50 (5.9) and 55 (7.4), so t = 0.4 and the
  // result is 6.5.
  for (std::size_t i = 1; i < std::size(kCode); ++i)
    if (code <= kCode[i]) {
      const double t = (code - kCode[i - 1]) / (kCode[i] - kCode[i - 1]);
      return kMag[i - 1] + t * (kMag[i] - kMag[i - 1]);
    }
  // Reached only for codes above 69, which get the last tabulated value.
  return kMag[std::size(kMag) - 1];
}

}  // namespace

// Scans kStars in order and returns the first entry whose key matches; nullptr means the table
// holds neither a name nor a class for this star.
const StarFact* FindStarFact(const std::string& letter, const std::string& index,
                             const std::string& constellation) {
  const std::string key = Key(letter, index, constellation);
  for (const StarFact& f : kStars)
    if (key == f.key) return &f;
  return nullptr;
}

// Converts each UTF-8 table name with ToLatin1 before comparing, so the argument must already be
// Latin-1; entries with a null name are skipped.
bool IsFrenchStarName(const std::string& latin1) {
  for (const StarFact& f : kStars)
    if (f.name && ToLatin1(f.name) == latin1) return true;
  return false;
}

// Uses the same key and scan as FindStarFact, but over kDoubles, which also holds stars absent
// from kStars, such as "61 Cyg", whose letter is a Flamsteed number.
double DoubleStarSeparation(const std::string& letter, const std::string& index,
                            const std::string& constellation) {
  const std::string key = Key(letter, index, constellation);
  for (const Separation& d : kDoubles)
    if (key == d.key) return d.arcseconds;
  return 0.0;
}

std::string SpectralWithLuminosity(const std::string& spectral, double mag, double parallax_mas) {
  static constexpr const char* kLetters = "OBAFGKM";
  // An empty class, or a parallax under 5 mas (a star farther than 200 pc), is returned unchanged,
  // because the absolute magnitude could not be told reliably.
  if (spectral.empty() || parallax_mas < 5.0) return spectral;
  const char* at = std::strchr(kLetters, spectral[0]);
  // strchr also matches the string's terminating null, so a leading '\0' has to be rejected
  // separately; a first letter outside OBAFGKM returns the text unchanged.
  if (!at || spectral[0] == '\0') return spectral;
  // The code is the letter's place in OBAFGKM times ten, plus the first digit if there is one:
  // "K2" gives 5*10+2 = 52, and a bare "K" gives 50.
  int code = static_cast<int>(at - kLetters) * 10;
  if (spectral.size() > 1 && std::isdigit(static_cast<unsigned char>(spectral[1])))
    code += spectral[1] - '0';
  // Distance modulus with the parallax converted to arcseconds: m = 1.0 at 10 mas gives 1 + 5 +
  // 5*log10(0.01) = -4.0.
  const double absolute = mag + 5.0 + 5.0 * std::log10(parallax_mas / 1000.0);
  const double above = MainSequenceMagnitude(code) - absolute;  // brighter than the dwarfs
  const char* prefix = "d";
  // Supergiants are chosen by absolute magnitude alone: brighter than -6 for O and B (codes below
  // 20), brighter than -4.5 for every other class. Otherwise the height above the main sequence
  // decides, with thresholds rising from A–F to G–M. Example: K2 at -4.0 lies 6.5 - (-4.0) = 10.5
  // above, so it gets "g".
  if (absolute < (code < 20 ? -6.0 : -4.5)) {
    prefix = "c";
  } else if (code < 20) {
    if (above > 1.5) prefix = "g";
  } else if (code < 40) {
    if (above > 2.0)
      prefix = "g";
    else if (above > 0.9)
      prefix = "sg";
  } else {
    if (above > 2.5)
      prefix = "g";
    else if (above > 1.0)
      prefix = "sg";
  }
  // Only "d", "sg", "g" or "c" can come from here; "cg" and the paired classes appear only in
  // kStars.
  return prefix + spectral;
}

}  // namespace catalogue
