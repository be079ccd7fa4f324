/*
 * Turns catalogue codes into French sentences and builds the one-line status text for an object. A
 * spectral class is read letter by letter into a colour and a size word. A deep-sky class is
 * matched against a table chosen by the object's type, either exactly or by prefix, with extra
 * rules for galaxies. ComposeObjectStatusLine reads the global star, z-star, body and
 * constellation tables and the current chart settings. It joins the label, magnitude, spectrum,
 * altitude or distances, trims the result to 255 bytes and stores it in StatusLineText, which
 * every call overwrites.
 */
#include "skyatlas/model/descriptions.h"

#include <strings.h>

#include <cstring>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/object_names.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/value_format.h"

namespace noctar {

// Written only by ComposeObjectStatusLine; each call replaces the previous text whole.
std::string StatusLineText;

namespace {

// One code and its French sentence; both point to string literals, so the tables own nothing.
struct Entry {
  const char* key;
  const char* text;
};

// Linear scan with exact std::string comparison; returns the first matching text, or nullptr when
// the key is absent, so a code that is not spelled out in full in a table, such as "Sbc", gets no
// sentence.
const char* Lookup(const std::string& key, const Entry* table, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (key == table[i].key) return table[i].text;
  return nullptr;
}

constexpr Entry OpenClusters[] = {{"c", "très léger et irrégulier"},
                                  {"d", "léger et pauvre"},
                                  {"e", "moyennement concentré"},
                                  {"f", "relativement lumineux"},
                                  {"g", "considérablement lumineux et concentré"}};

// Matched exactly, so a code like "XIII" that is not listed finds nothing.
constexpr Entry GlobularClusters[] = {{"I", "la plus forte concentration"},
                                      {"II", "concentration extrêmement forte"},
                                      {"III", "très forte concentration"},
                                      {"IV", "forte concentration"},
                                      {"V", "concentration relativement forte"},
                                      {"VI", "concentration moyenne"},
                                      {"VII", "concentration moyenne"},
                                      {"VIII", "concentration relativement faible"},
                                      {"IX", "concentration faible"},
                                      {"X", "très faible concentration"},
                                      {"XI", "concentration extrêmement faible"},
                                      {"XII", "concentration la plus faible"}};

// Tested as prefixes, in this order.
constexpr Entry PlanetaryNebulae[] = {{"IIIb", "Ovale, lumi. irrégulière avec auréole"},
                                      {"IIIa", "Ovale et lumi. irrégulière"},
                                      {"III", "Ovale et lumi. irrégulière"},
                                      {"IIa", "Ovale, lumi. régulière et concentrée"},
                                      {"IIb", "Ovale, lumi. régulière sans concentration"},
                                      {"II", "Ovale et lumi. régulière"},
                                      {"IV", "Circulaire"},
                                      {"VI", "Forme inhabituelle"},
                                      {"V", "Forme irrégulière"},
                                      {"I", "En forme d'étoile"}};

// Searched by exact match only; the galaxy case in DeepSkyDescription handles barred irregular,
// irregular and peculiar codes before reaching this table.
constexpr Entry Galaxies[] = {{"E0", "Forme ronde"},
                              {"E1", "Forme très légèrement elliptique"},
                              {"E2", "Forme légèrement elliptique"},
                              {"E3", "Forme moyennement elliptique"},
                              {"E4", "Forme relativement elliptique"},
                              {"E5", "Forme fortement elliptique"},
                              {"E6", "Forme fortement très elliptique"},
                              {"E7", "Forme extrêmement elliptique"},
                              {"E8", "Forme extrêmement elliptique"},
                              {"E9", "Forme extrêmement elliptique"},
                              {"E", "Galaxie elliptique"},
                              {"SB0", "Spirale barrée de type SO"},
                              {"SBa", "Nervures très distinctes, petite structure de spirale"},
                              {"SBb", "Barres distinctes, bras presque fermés en anneaux"},
                              {"SBc", "Petit noyau ; bras de spirale ouverts en S"},
                              {"SBd", "Très petits noyaux de barres, bras de spirales dominants"},
                              {"SBm", "Type intermédiaire entre spirale barrée et irrégulière"},
                              {"SB", "Spirale barrée"},
                              {"S0", "Noyau clair ; enveloppe faible, presque inexistante"},
                              {"Sa", "Très gros noyau avec bras réduits"},
                              {"Sb", "Bras de spirale et noyau très nets"},
                              {"Sc", "Petit noyau ; bras multiples et nets"},
                              {"Sd", "Très petit noyau, bras de spirale dominant"},
                              {"Sm", "Type interméd. entre spirale et irrégulière"},
                              {"S", "Galaxie spirale"}};

// Exact-match table for type 32.
constexpr Entry RadioSources[] = {{"MC", "Nébuleuse de molécules"},
                                  {"Q", "Quasar"},
                                  {"PL", "Planète"},
                                  {"H2", "Région H II"},
                                  {"PLNE", "Nuage planétaire"},
                                  {"SNR", "Résidu de supernovae"},
                                  {"RG", "Radiogalaxie"},
                                  {"DC", "Nébuleuse obscure"},
                                  {"RS", "Etoile radio"},
                                  {"P", "Pulsar"}};

// Picks the table by the numeric type: 1, 2 and 32 use exact lookup, 4 uses prefix matching, 16
// applies the galaxy rules, and any other type gives nullptr.
const char* DeepSkyDescription(int16_t type, const std::string& c) {
  switch (type) {
    case 1:
      return Lookup(c, OpenClusters, std::size(OpenClusters));
    case 2:
      return Lookup(c, GlobularClusters, std::size(GlobularClusters));
    case 4:
      // The first entry whose key starts the class wins, so longer keys sharing a start come
      // first: "IIIb+V" meets "IIIb" before "III", "VI" is tried before "V", and "I" is last
      // because it begins many of the other codes.
      for (const Entry& e : PlanetaryNebulae)
        if (c.rfind(e.key, 0) == 0) return e.text;
      return nullptr;
    case 16:
      // Order matters: "IBm" is caught here before the broader test below, which matches an 'I'
      // anywhere. The 'p' test is lower-case only, so "Pec" needs its own comparison.
      if (c.rfind("IB", 0) == 0) return "Galaxie barrée irrégulière";
      if (c.find('I') != std::string::npos) return "Galaxie irrégulière";
      if (c.find('p') != std::string::npos || c == "Pec")
        return "La galaxie a une forme inhabituelle";
      return Lookup(c, Galaxies, std::size(Galaxies));
    case 32:
      return Lookup(c, RadioSources, std::size(RadioSources));
    default:
      return nullptr;
  }
}

}  // namespace

// The colour comes from the first table row any of whose letters occurs anywhere in the class, so
// "B0+A2" is blue-white because the B row comes before the A row. Size words are tried in order:
// 'g' giant, 'D' or 'w' dwarf, 's' directly before 'd' subdwarf, any other 'd' main star, and
// otherwise plain star. For "sdB", B gives "bleu-blanc /", and 's' at 0 with 'd' at 1 gives "
// naine inférieure".
std::string DescribeSpectralClass(const std::string& c) {
  struct Colour {
    const char* letters;
    const char* word;
  };
  static constexpr Colour Colours[] = {
      {"OW", "bleu /"}, {"B", "bleu-blanc /"}, {"A", "blanc /"}, {"F", "jaune-blanc /"},
      {"G", "jaune /"}, {"K", "orange /"},     {"M", "rouge /"}, {"CRNS", "rouge foncé /"}};
  const char* colour = nullptr;
  for (const Colour& k : Colours)
    if (c.find_first_of(k.letters) != std::string::npos) {
      colour = k.word;
      break;
    }
  // Without any colour letter, only "Pec" in any letter case gets a sentence; everything else,
  // including an empty class, returns an empty string.
  if (!colour) return strcasecmp(c.c_str(), "Pec") == 0 ? "L'étoile a un spectre inhabituel" : "";
  std::string text = colour;
  // Both positions are kept so the subdwarf test can require 's' immediately before 'd'; a class
  // with 'd' but no adjacent 's' falls through to the main-star wording.
  const size_t d = c.find('d'), s = c.find('s');
  if (c.find('g') != std::string::npos)
    text += " étoiles géantes";
  else if (c.find_first_of("Dw") != std::string::npos)
    text += " étoiles naines";
  else if (d != std::string::npos && s != std::string::npos && s + 1 == d)
    text += " naine inférieure";
  else if (d != std::string::npos)
    text += " étoile principale";
  else
    text += " étoile";
  // Applied last so the prefix lands in front of both colour and size word, as in "plus clair
  // jaune-blanc / étoile" for "cF5".
  if (c.find('c') != std::string::npos) text = "plus clair " + text;
  return text;
}

// Out-of-range indices and records with an empty class give an empty string. The raw field text is
// matched against the tables, while the UTF-8 conversion is used only for display inside the
// quotes.
std::string DescribeDeepSkyType(int32_t index) {
  if (index < 0 || index >= DeepSkyTable.count) return {};
  const DeepSkyRecord& r = DeepSkyTable[static_cast<size_t>(index)];
  const std::string c = FieldText(r.classText);
  if (c.empty()) return {};
  const std::string shown = ToUtf8(c);
  const char* description = DeepSkyDescription(r.type, c);
  return description ? FormatText("Type \"%s\" : %s", shown.c_str(), description)
                     : FormatText("Type \"%s\"", shown.c_str());
}

// Kind is a numeric code. Constellation and spectrum are added only for kind 1, and the magnitude
// phrase for every kind except 3. Altitude is added for every kind except 7, in equatorial sky
// charts. Distances are added for kind 5 in the solar-system view. Other views keep only the
// label.
void ComposeObjectStatusLine(int32_t kind, int32_t index) {
  // With identification on, a z-star that links to a valid star is described as that star, so both
  // produce the same line.
  if (kind == 3 && CurrentMiscSettings.useIdentification && index >= 0 &&
      index < ZStarTable.count) {
    const int32_t link = ZStarTable[static_cast<size_t>(index)].starLink;
    if (link != -1 && link >= 0 && link < StarTable.count) {
      kind = 1;
      index = link;
    }
  }
  std::string text = FormatObjectLabel(kind, index, 1);
  const double magnitude = GetObjectMagnitude(kind, index);
  const bool star = kind == 1 && index >= 0 && index < StarTable.SlotCount();
  if (CurrentChart.viewKind == ViewSky) {
    if (star) {
      const int16_t constellation = StarTable[static_cast<size_t>(index)].constellation;
      if (constellation >= 0 && constellation < ConstellationCount)
        text += " - Constellation " + FormatObjectLabel(4, constellation, 1);
    }
    // Magnitudes at or below -29 are left out.
    if (kind != 3 && magnitude > -29.0) text += FormatValue(ValueMagnitudePhrase, 1, magnitude);
    if (star) {
      const std::string spectrum = FieldText(StarTable[static_cast<size_t>(index)].spectralClass);
      if (!spectrum.empty()) text += " - Spectre " + ToUtf8(spectrum);
    }
    if (CurrentChart.coordinateSystem == CoordEquatorial && kind != 7) {
      double ra = 0, dec = 0, altitude = 0, azimuth = 0;
      GetObjectPosition(kind, index, ra, dec);
      // NoValueMark in ra means the position is unknown, so the altitude part is dropped instead
      // of being computed from zeros.
      if (ra != NoValueMark) {
        ChartPositionToHorizontal(ra, dec, altitude, azimuth);
        text += " - Hauteur " + FormatValue(ValueAltitude, 1, altitude);
        if (altitude < 0) text += " (sous l'horizon)";
      }
    }
  } else if (CurrentChart.viewKind == ViewSolarSystem && kind == 5 && index >= 0 &&
             index < BodyTable.count) {
    const BodyRecord& b = BodyTable[static_cast<size_t>(index)];
    // The Earth gets no magnitude and no distance from the Earth, the Sun no distance from the
    // Sun, and the Moon its Earth distance in kilometres only; magnitudes at or below -31 are
    // omitted.
    if (index != BodyEarth && magnitude > -31.0)
      text += " - Magnitude " + FormatValue(ValueMagnitude, 1, magnitude);
    if (index != BodySun)
      text += " - Distance du Soleil " + FormatValue(ValueAu, 0, b.helioDistance) + " / " +
              FormatValue(ValueAuInKm, 0, b.helioDistance);
    if (index != BodyEarth) {
      text += " - Distance de la Terre ";
      if (index == BodyMoon)
        text += FormatValue(ValueAuInKm, 0, b.geoDistance);
      else
        text += FormatValue(ValueAu, 0, b.geoDistance) + " / " +
                FormatValue(ValueAuInKm, 0, b.geoDistance);
    }
  }
  // At most 255 bytes, never cutting a character in two.
  if (text.size() > 255) {
    // Backs up over UTF-8 continuation bytes (10xxxxxx) so the cut lands on a character's first
    // byte, which resize then drops as well. If "é" fills bytes 254 and 255, text[255] is a
    // continuation byte, cut moves to 254, and the result keeps bytes 0 to 253.
    size_t cut = 255;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  StatusLineText = text;
}

}  // namespace noctar
