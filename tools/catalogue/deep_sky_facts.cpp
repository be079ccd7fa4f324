/*
 * Holds the hand-kept tables of deep-sky facts and French common names, and turns the source's
 * morphology texts and magnitudes into what the catalogue stores. Both lookups scan their table in
 * order and return the first entry whose name equals the primary name, or nullptr. SplitMagnitudes
 * takes the source magnitude, the list magnitude and colour, and an optional fact from
 * FindDeepSkyFact, and the fact's values override the sources'. The four class converters share
 * LeadingRoman and Roman, and each returns an empty string when a text gives no code it knows.
 */
#include "tools/catalogue/deep_sky_facts.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "tools/catalogue/source_records.h"

namespace catalogue {

namespace {

// Marks an unknown value in the table. SplitMagnitudes treats anything of 90 or more as missing,
// so 99 always lands on the unknown side.
constexpr double kNone = 99.0;

// Distances in light years, classes, star counts, the magnitudes of central or exciting stars,
// and visual and photographic magnitudes where the sources' are missing or wrong, as the
// literature gives them in round figures.
constexpr DeepSkyFact kFacts[] = {
    // Globular clusters: Shapley-Sawyer concentration class and V (the source gives B, or a V
    // from a smaller aperture).
    {"M 2", 37500, "II", 0, kNone, 6.5},
    {"M 3", 33900, "VI", 0, kNone, 6.2},
    {"M 4", 7200, "IX", 0, kNone, 5.6},
    {"M 5", 24500, "V", 0, kNone, 5.7},
    {"M 9", 25800, "VIII", 0, kNone, 8.4},
    {"M 10", 14300, "VII", 0, kNone, 6.6},
    {"M 12", 16000, "IX", 0, kNone, 6.7},
    {"M 13", 22200, "V", 0, kNone, 5.8},
    {"M 14", 30300, "VIII", 0, kNone, 7.6},
    {"M 15", 33600, "IV", 0, kNone, 6.2},
    {"M 19", 28700, "VIII", 0, kNone, 6.8},
    {"M 22", 10600, "VII", 0, kNone, 5.1},
    {"M 28", 17900, "IV", 0, kNone, 6.8},
    {"M 30", 26100, "V", 0, kNone, 7.2},
    {"M 53", 58000, "V", 0, kNone, 7.6},
    {"M 54", 87400, "III", 0, kNone, 7.6},
    {"M 55", 17600, "XI", 0, kNone, 6.3},
    {"M 56", 32900, "X", 0, kNone, 8.3},
    {"M 62", 22500, "IV", 0, kNone, 6.5},
    {"M 68", 33600, "X", 0, kNone, 7.8},
    {"M 69", 29700, "V", 0, kNone, 7.6},
    {"M 70", 29300, "V", 0, kNone, 7.9},
    {"M 71", 13000, "XI", 0, kNone, 8.2},
    {"M 72", 53400, "IX", 0, kNone, 9.3},
    {"M 75", 67500, "I", 0, kNone, 8.5},
    {"M 79", 41000, "V", 0, kNone, 7.7},
    {"M 80", 32600, "II", 0, kNone, 7.3},
    {"M 92", 26700, "IV", 0, kNone, 6.4},
    {"M 107", 20900, "X", 0, kNone, 7.9},
    // The Crab Nebula, kept among the radio sources as a supernova remnant.
    {"M 1", 6500, nullptr, 0, kNone},
    // Open clusters (and the three Messier objects that are star fields or a double star).
    {"M 6", 1600, nullptr, 80, kNone},
    {"M 7", 980, nullptr, 80, kNone},
    {"M 11", 6200, nullptr, 2900, kNone},
    {"M 18", 4900, nullptr, 20, kNone},
    {"M 21", 4250, nullptr, 57, kNone},
    {"M 23", 2150, nullptr, 150, kNone},
    {"M 24", 10000, nullptr, 0, kNone},
    {"M 25", 2000, nullptr, 30, kNone},
    {"M 26", 5000, nullptr, 90, kNone},
    {"M 29", 4000, nullptr, 50, kNone},
    {"M 34", 1500, nullptr, 100, kNone},
    {"M 35", 2800, nullptr, 200, kNone},
    {"M 36", 4100, nullptr, 60, kNone},
    {"M 37", 4500, nullptr, 500, kNone},
    {"M 38", 4200, nullptr, 100, kNone},
    {"M 39", 1000, nullptr, 30, kNone},
    {"M 40", 510, nullptr, 2, kNone},
    {"M 41", 2300, nullptr, 100, kNone},
    {"M 44", 577, nullptr, 1000, kNone},
    {"M 45", 444, nullptr, 1000, kNone},
    {"M 46", 5400, nullptr, 500, kNone},
    {"M 47", 1600, nullptr, 50, kNone},
    {"M 48", 1500, nullptr, 80, kNone},
    {"M 50", 3200, nullptr, 200, kNone},
    {"M 52", 5000, nullptr, 200, kNone},
    {"M 67", 2700, nullptr, 500, kNone},
    {"M 73", 2500, nullptr, 4, kNone},
    {"M 93", 3600, nullptr, 80, kNone},
    {"M 103", 8500, nullptr, 40, kNone},
    // Planetary nebulae: Vorontsov-Velyaminov class and the central star.
    {"M 27", 1360, "IIIb", 0, 13.8},
    {"M 57", 2300, "IV", 0, 15.8},
    {"M 76", 2500, "VI", 0, 16.6},
    {"M 97", 2030, "IIIa", 0, 16.0},
    {"NGC 7293", 650, "IV", 0, 13.5},
    {"NGC 6543", 3300, "IIIa", 0, 11.1},
    {"NGC 7009", 3900, "IV", 0, 12.8},
    {"NGC 3242", 4500, "IV", 0, 12.1},
    {"NGC 6826", 2000, "IIIa", 0, 10.6},
    {"NGC 7662", 2600, "IV", 0, 13.2},
    {"NGC 2392", 4200, "IIIb", 0, 10.5},
    // Diffuse nebulae: the spectrum and brightness of the stars that make them shine.
    {"M 8", 4100, "O4", 0, 5.9, 6.0},
    {"M 16", 7000, "O5", 0, 8.2},
    {"M 17", 5500, "O4", 0, kNone},
    {"M 20", 4100, "O7", 0, 7.6},
    {"M 42", 1344, "O7", 0, 5.1},
    {"M 43", 1600, "B0", 0, 6.8},
    {"M 78", 1350, "B2", 0, kNone},
    // Galaxies: Hubble type, distance, V as the info texts give it, and B where the source's
    // does not fit that V.
    {"M 31", 2.5e6, "Sb", 0, kNone, 3.44},
    {"M 32", 2.5e6, "E2", 0, kNone, 8.1},
    {"M 33", 2.7e6, "Sc", 0, kNone, 5.7},
    {"M 49", 56e6, "E4", 0, kNone, 8.4, 9.37},
    {"M 51", 23e6, "Sc", 0, kNone, 8.4},
    {"M 58", 62e6, "SBb", 0, kNone, 9.7},
    {"M 59", 60e6, "E5", 0, kNone, 9.6, 10.57},
    {"M 60", 55e6, "E2", 0, kNone, 8.8, 9.81},
    {"M 61", 52e6, "Sc", 0, kNone, 9.7},
    {"M 63", 29e6, "Sb", 0, kNone, 8.6},
    {"M 64", 17e6, "Sa", 0, kNone, 8.5},
    {"M 65", 35e6, "Sa", 0, kNone, 9.3, 10.25},
    {"M 66", 36e6, "Sb", 0, kNone, 8.9},
    {"M 74", 32e6, "Sc", 0, kNone, 9.4},
    {"M 77", 47e6, "Sb", 0, kNone, 8.9},
    {"M 81", 12e6, "Sa", 0, kNone, 6.9},
    {"M 82", 12e6, "I", 0, kNone, 8.4},
    {"M 83", 15e6, "SBc", 0, kNone, 7.5},
    {"M 84", 60e6, "E1", 0, kNone, 9.1, 10.09},
    {"M 85", 60e6, "S0", 0, kNone, 9.1},
    {"M 86", 52e6, "E3", 0, kNone, 8.9},
    {"M 87", 53e6, "E0", 0, kNone, 8.6},
    {"M 88", 47e6, "Sb", 0, kNone, 9.6, 10.36},
    {"M 89", 50e6, "E0", 0, kNone, 9.8},
    {"M 90", 60e6, "Sa", 0, kNone, 9.5},
    {"M 91", 63e6, "SBb", 0, kNone, 10.2, 11.02},
    {"M 94", 16e6, "Sa", 0, kNone, 8.2},
    {"M 95", 33e6, "SBb", 0, kNone, 9.7},
    {"M 96", 31e6, "Sa", 0, kNone, 9.2},
    {"M 98", 44e6, "Sb", 0, kNone, 10.1},
    {"M 99", 50e6, "Sc", 0, kNone, 9.9},
    {"M 100", 55e6, "Sb", 0, kNone, 9.3},
    {"M 101", 21e6, "Sc", 0, kNone, 7.9},
    {"M 102", 50e6, "S0", 0, kNone, 9.9},
    {"M 104", 31e6, "Sa", 0, kNone, 8.0, 8.98},
    {"M 105", 32e6, "E1", 0, kNone, 9.3, 10.24},
    {"M 106", 24e6, "Sb", 0, kNone, 8.4},
    {"M 108", 46e6, "Sc", 0, kNone, 10.0},
    {"M 109", 83e6, "SBb", 0, kNone, 9.8},
    {"M 110", 2.7e6, "E5", 0, kNone, 8.1},
};

// Pairs a primary name, matched exactly as FindDeepSkyFact matches its own table, with the French
// name in UTF-8. Several names may share one French text, as NGC 4038 and NGC 4039 do.
struct CommonName {
  const char* name;
  const char* french;
};

// French common names of the named objects.
constexpr CommonName kCommonNames[] = {
    {"M 1", "Nébuleuse du Crabe"},
    {"M 6", "Amas du Papillon"},
    {"M 7", "Amas de Ptolémée"},
    {"M 8", "Nébuleuse de la Lagune"},
    {"M 11", "Amas du Canard sauvage"},
    {"M 13", "Amas d'Hercule"},
    {"M 16", "Nébuleuse de l'Aigle"},
    {"M 17", "Nébuleuse Oméga"},
    {"M 20", "Nébuleuse Trifide"},
    {"M 24", "Nuage du Sagittaire"},
    {"M 27", "Nébuleuse de l'Haltère"},
    {"M 31", "Galaxie d'Andromède"},
    {"M 33", "Galaxie du Triangle"},
    {"M 42", "Nébuleuse d'Orion"},
    {"M 43", "Nébuleuse de De Mairan"},
    {"M 44", "La Crèche"},
    {"M 45", "Les Pléiades"},
    {"M 51", "Galaxie du Tourbillon"},
    {"M 57", "Nébuleuse de l'Anneau"},
    {"M 63", "Galaxie du Tournesol"},
    {"M 64", "Galaxie de l'Oeil noir"},
    {"M 76", "Petite Haltère"},
    {"M 81", "Galaxie de Bode"},
    {"M 82", "Galaxie du Cigare"},
    {"M 83", "Moulinet austral"},
    {"M 87", "Virgo A"},
    {"M 97", "Nébuleuse du Hibou"},
    {"M 99", "Moulinet de Coma"},
    {"M 101", "Galaxie du Moulinet"},
    {"M 104", "Galaxie du Sombrero"},
    {"NGC 40", "Nébuleuse du Noeud papillon"},
    {"NGC 104", "47 du Toucan"},
    {"NGC 253", "Galaxie du Sculpteur"},
    {"NGC 292", "Petit Nuage de Magellan"},
    {"NGC 457", "Amas de la Chouette"},
    {"NGC 869", "h de Persée"},
    {"NGC 884", "chi de Persée"},
    {"NGC 1499", "Nébuleuse Californie"},
    {"NGC 1555", "Nébuleuse de Hind"},
    {"IC 405", "Étoile flamboyante"},
    {"NGC 1981", "Haut de l'épée d'Orion"},
    {"NGC 1980", "Bas de l'épée d'Orion"},
    {"NGC 2070", "Nébuleuse de la Tarentule"},
    {"IC 434", "Nébuleuse de la Flamme"},
    {"IC 443", "Nébuleuse de la Méduse"},
    {"NGC 2238", "Nébuleuse de la Rosette"},
    {"NGC 2264", "Amas de l'Arbre de Noël"},
    {"NGC 2301", "Amas du Grand Oiseau"},
    {"NGC 2360", "Amas de Caroline"},
    {"NGC 2392", "Nébuleuse de l'Esquimau"},
    {"IC 2391", "Amas d'omicron des Voiles"},
    {"NGC 3115", "Galaxie du Fuseau"},
    {"NGC 3132", "Nébuleuse des Huit éclats"},
    {"NGC 3242", "Fantôme de Jupiter"},
    {"IC 2574", "Nébuleuse de Coddington"},
    {"NGC 3372", "Nébuleuse de la Carène"},
    {"NGC 3532", "Amas du Puits aux souhaits"},
    {"IC 2944", "Nébuleuse de lambda Cen"},
    {"NGC 3766", "Amas de la Perle"},
    {"NGC 4038", "Galaxies des Antennes"},
    {"NGC 4039", "Galaxies des Antennes"},
    {"NGC 4631", "Galaxie de la Baleine"},
    {"NGC 4609", "Amas du Sac de charbon"},
    {"NGC 4651", "Galaxie du Parapluie"},
    {"NGC 5139", "Oméga du Centaure"},
    {"NGC 6087", "Amas de S de la Règle"},
    {"IC 4604", "Nébuleuse de rho Oph"},
    {"NGC 6309", "Nébuleuse de la Boîte"},
    {"NGC 6543", "Nébuleuse de l'Oeil de chat"},
    {"NGC 6819", "Amas de la Tête de renard"},
    {"NGC 6818", "Petite Gemme"},
    {"NGC 6826", "Nébuleuse clignotante"},
    {"NGC 6888", "Nébuleuse du Croissant"},
    {"NGC 6905", "Nébuleuse de l'Éclair bleu"},
    {"NGC 6946", "Galaxie du Feu d'artifice"},
    {"NGC 6960", "Dentelles du Cygne"},
    {"IC 5070", "Nébuleuse du Pélican"},
    {"NGC 7000", "Nébuleuse Amérique du Nord"},
    {"NGC 7023", "Nébuleuse de l'Iris"},
    {"IC 5146", "Nébuleuse du Cocon"},
    {"NGC 7293", "Nébuleuse de l'Hélice"},
    {"NGC 7635", "Nébuleuse de la Bulle"},
    {"NGC 7662", "Boule de neige bleue"},
};

// Gives the Roman numeral of 1 to 6, the range PlanetaryNebulaClass checks before it calls. Any
// other number gives an empty string.
std::string Roman(int n) {
  // Index 0 is a placeholder, so that n indexes the table directly.
  static const char* kRoman[] = {"", "I", "II", "III", "IV", "V", "VI"};
  return n >= 1 && n <= 6 ? kRoman[n] : std::string();
}

// The Roman numeral a text begins with ("IV" of "IV-V"), empty when none.
std::string LeadingRoman(const std::string& s) {
  // Counts characters from the start while each is I, V or X, and does not check that the numeral
  // is well formed. "IIIV" comes back whole and "XIV-V" comes back as "XIV"; the callers reject
  // numerals they do not know.
  std::size_t n = 0;
  while (n < s.size() && std::strchr("IVX", s[n])) ++n;
  return s.substr(0, n);
}

}  // namespace

// Compares the whole primary name, so "M42" without the space, or "m 42", finds nothing. The
// pointer returned points into the static table and stays valid for the whole run.
const DeepSkyFact* FindDeepSkyFact(const std::string& primary) {
  for (const DeepSkyFact& f : kFacts)
    if (primary == f.name) return &f;
  return nullptr;
}

DeepSkyMagnitudes SplitMagnitudes(int16_t kind, double source_mag, double list_mag, double list_bv,
                                  const DeepSkyFact* fact) {
  // The integrated colours of galaxies and globular clusters, reddening included, lie in this
  // range; the lists hold some colour indexes far outside any object's.
  const bool paired = kind == kGalaxy || kind == kGlobularCluster;
  // Galaxies and globular clusters accept a B - V from 0.3 to 1.3. Every other kind accepts the
  // wider -0.5 to 2.0, so a bluish reflection nebula with -0.3 still passes.
  const double lowest = paired ? 0.3 : -0.5, highest = paired ? 1.3 : 2.0;
  // True when both magnitudes are known and B - V lies in the kind's range. The 1e-9 slack keeps a
  // colour of exactly 0.3 or 1.3 inside the range, since floating-point subtraction can land just
  // outside it.
  auto fits = [&](double visual, double blue) {
    return visual < 90 && blue < 90 && blue - visual >= lowest - 1e-9 &&
           blue - visual <= highest + 1e-9;
  };
  DeepSkyMagnitudes m;
  // The source's single magnitude counts as B when it equals the list's V plus the list's B - V
  // within 0.05, and that colour fits the kind. Example: 4.36, 3.44 and 0.92 give 4.36 - 0.92 -
  // 3.44 = 0, so V is 3.44 and B is 4.36. A missing colour of 99 can never pass this sum.
  if (source_mag < 90 && list_mag < 90 && std::fabs(source_mag - list_bv - list_mag) <= 0.05 &&
      fits(list_mag, list_mag + list_bv)) {
    m.visual = list_mag;
    m.blue = source_mag;
  } else if (kind == kGalaxy) {
    // Also reached when the three values agree but the colour does not fit. A galaxy with 13.21,
    // 8.3 and 4.91 keeps only B 13.21, and its V stays at 99.
    m.blue = source_mag;  // galaxy catalogues that give one magnitude give B
  } else {
    // Other kinds take the source's magnitude as V and fall back to the list's. When both are
    // missing, V stays 99.
    m.visual = source_mag < 90 ? source_mag : list_mag;
  }
  // Each fact value overrides on its own, so a fact that gives only V keeps the B found above.
  if (fact && fact->visual_mag < 90) m.visual = fact->visual_mag;
  if (fact && fact->blue_mag < 90) m.blue = fact->blue_mag;
  // Runs after the facts, so a fact's V can push the sources' B out of range. M 5 with 7.34, 6.65
  // and 0.69 first gets V 6.65 and B 7.34. The fact's V 5.7 then makes B - V 1.64, above 1.3, so B
  // is dropped. Other kinds never lose their B here.
  if (paired && m.visual < 90 && m.blue < 90 && !fits(m.visual, m.blue)) m.blue = 99;
  return m;
}

// Uses the same exact-name scan as FindDeepSkyFact; the returned text lives in the static table.
const char* FrenchCommonName(const std::string& primary) {
  for (const CommonName& c : kCommonNames)
    if (primary == c.name) return c.french;
  return nullptr;
}

// Returns every French name in table order with duplicates kept, so a shared name appears once for
// each entry that has it.
std::vector<std::string> FrenchCommonNames() {
  std::vector<std::string> out;
  for (const CommonName& c : kCommonNames) out.push_back(c.french);
  return out;
}

// Yields "Pec", "IB", "I", "E" or "E" with one digit, or "S" or "SB" followed by at most one stage
// letter. Any other text gives an empty string.
std::string GalaxyClass(const std::string& in) {
  // Peculiar and irregular forms first, as the atlas reads them.
  if (in.find("pec") != std::string::npos) return "Pec";
  // Tested before the plain I, so that "IBm" keeps its bar as "IB" instead of falling to "I".
  if (in.rfind("IB", 0) == 0) return "IB";
  if (!in.empty() && in[0] == 'I') return "I";
  // An E keeps its flattening digit only when nothing alphanumeric follows. "E3" stays "E3", while
  // "E+4", "E-S0" and "E35" give a plain "E".
  if (!in.empty() && in[0] == 'E') {
    const bool flattening = in.size() > 1 && std::isdigit(static_cast<unsigned char>(in[1]));
    const bool alone = in.size() == 2 || !std::isalnum(static_cast<unsigned char>(in[2]));
    return flattening && alone ? in.substr(0, 2) : "E";
  }
  // Spirals: drop the ring and arm notes in brackets, then family and first stage letter.
  std::string s;
  int depth = 0;
  // Copies only the text outside parentheses. '(' raises the depth before the copy test and ')'
  // lowers it after, so both brackets are dropped as well. "SAB(rs)bc" becomes "SABbc" and
  // "(R)SB(r)0+" becomes "SB0+". A ')' with no open bracket is copied and leaves the depth at 0.
  for (char ch : in) {
    depth += ch == '(';
    if (depth == 0) s.push_back(ch);
    depth -= ch == ')' && depth > 0;
  }
  // After stripping, a spiral must start with S, so "C?" and an empty text end here with no class.
  if (s.empty() || s[0] != 'S') return {};
  std::size_t at = 1;
  bool barred = false;
  // The family letters AB and A are skipped without marking a bar; only a lone B gives "SB". For a
  // bare "S", compare at position 1 reads an empty substring and finds no match rather than
  // throwing.
  if (s.compare(1, 2, "AB") == 0) {
    at = 3;
  } else if (s.compare(1, 1, "A") == 0) {
    at = 2;
  } else if (s.compare(1, 1, "B") == 0) {
    at = 2;
    barred = true;
  }
  // Holds at most S, B and one stage letter, so the fourth byte always stays 0 and ends the
  // string.
  char code[4] = {'S', 0, 0, 0};
  std::size_t n = 1;
  if (barred) code[n++] = 'B';
  // The '\0' test is needed because strchr matches its set's own terminator. A stage outside 0, a,
  // b, c, d and m, as in "S...", leaves just "S". "SABbc" gives "Sb", and its second stage letter
  // is ignored.
  if (at < s.size() && s[at] != '\0' && std::strchr("0abcdm", s[at])) code[n] = s[at];
  return code;
}

std::string OpenClusterClass(const std::string& t) {
  // Trumpler: concentration I to IV, range 1 to 3, richness p, m, r.
  const std::string concentration = LeadingRoman(t);
  if (concentration.empty() || concentration.size() > 3 ||
      concentration.find('X') != std::string::npos)
    return {};
  // Spaces may separate the three parts, so "II 2 m" reads the same as "II2m".
  std::size_t at = concentration.size();
  while (at < t.size() && t[at] == ' ') ++at;
  // A missing range digit, or one outside 1 to 3, gives no class. The '\0' test is needed because
  // strchr matches its set's terminator.
  if (at >= t.size() || !std::strchr("123", t[at]) || t[at] == '\0') return {};
  ++at;
  while (at < t.size() && t[at] == ' ') ++at;
  // Only the richness letter is read; anything after it, such as the n of "I3rn", is ignored.
  if (at >= t.size() || !std::strchr("pmr", t[at]) || t[at] == '\0') return {};
  const char richness = t[at];
  if (concentration == "IV") return "c";
  // Any other leading numeral, such as V, VI or IIV, gives no class.
  if (concentration != "I" && concentration != "II" && concentration != "III") return {};
  if (richness == 'p') return "d";
  if (richness == 'm') return "e";
  return concentration == "I" ? "g" : "f";
}

std::string GlobularClusterClass(const std::string& s) {
  const std::string r = LeadingRoman(s);
  static const char* kClasses[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                   "VII", "VIII", "IX",  "X",  "XI", "XII"};
  for (const char* c : kClasses)
    if (r == c) return r;
  return {};
}

// The first character must be a digit from 1 to 6, and only II and III keep a following a or b.
// "3b" gives "IIIb" and "4a" gives "IV". "2, 2, 3" gives "II" because the comma is ignored.
std::string PlanetaryNebulaClass(const std::string& s) {
  if (s.empty() || s[0] < '1' || s[0] > '6') return {};
  std::string r = Roman(s[0] - '0');
  if (s.size() > 1 && (s[1] == 'a' || s[1] == 'b') && (r == "II" || r == "III")) r += s[1];
  return r;
}

}  // namespace catalogue
