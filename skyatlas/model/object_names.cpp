/*
 * Builds every displayed name from the global tables and the user's naming settings, and provides
 * the folding and wildcard matching that the searches use. Star names join a designation, with its
 * Greek letter spelled out, to the constellation's abbreviation or genitive. Deep-sky names cut
 * the second name by an option and strip location remarks. FormatObjectLabel dispatches by kind
 * and falls back to a French word when a name is empty. For searching, SearchForm folds text to
 * one byte per character. WildcardOverBlanks compiles a pattern into per-character bit masks once,
 * and Match then steps a bit set of pattern positions through the text.
 */
#include "skyatlas/model/object_names.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/text_format.h"

namespace noctar {

namespace {

// The code is the character after '@' in a designation. Case matters: 'e' is Epsilon but 'E' is
// Eta, 't' Theta but 'T' Tau, 'o' Omikron but 'O' Omega.
struct GreekLetter {
  char code;
  const char* name;
};
constexpr GreekLetter GreekLetters[] = {
    {'a', "Alpha"},  {'b', "Beta"}, {'g', "Gamma"}, {'d', "Delta"}, {'e', "Epsilon"},
    {'z', "Zeta"},   {'E', "Eta"},  {'t', "Theta"}, {'i', "Iota"},  {'k', "Kappa"},
    {'l', "Lambda"}, {'m', "My"},   {'n', "Ny"},    {'x', "Xi"},    {'o', "Omikron"},
    {'p', "Pi"},     {'r', "Rho"},  {'s', "Sigma"}, {'T', "Tau"},   {'y', "Upsilon"},
    {'f', "Phi"},    {'c', "Chi"},  {'P', "Psi"},   {'O', "Omega"},
};

// Each table lookup below first passes one of these checks, so a bad index yields an empty text
// rather than a read outside the table.
bool ValidStar(int32_t index) {
  return index >= 0 && index < StarTable.SlotCount();
}
bool ValidDeepSky(int32_t index) {
  return index >= 0 && index < DeepSkyTable.SlotCount();
}
bool ValidBody(int32_t index) {
  return index >= 0 && index < BodyTable.SlotCount();
}
bool ValidMoon(int32_t index) {
  return index >= 0 && index < JupiterMoonCount;
}
bool ValidConstellation(int32_t index) {
  // A constellation must lie within both the fixed count and the table's slots.
  return index >= 0 && index < ConstellationCount && index < ConstellationTable.SlotCount();
}

// Upper-cases a-z and the Latin-1 umlauts, as the catalogue texts are compared.
std::string UpperLatin1(std::string s) {
  for (char& ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 32);
    if (c == 0xE4 || c == 0xF6 || c == 0xFC) ch = static_cast<char>(c - 32);
  }
  return s;
}

// Form 1 gives the name, 2 the Latin name, and any other value the abbreviation. For example, form
// 1 gives "Grand Chien" and form 3 gives "CMa".
std::string ConstellationName(int32_t index) {
  if (!ValidConstellation(index)) return {};
  const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(index)];
  switch (CurrentMiscSettings.constellationNameForm) {
    case 1:
      return ToUtf8(FieldText(c.name));
    case 2:
      return ToUtf8(FieldText(c.latinName));
    default:
      return ToUtf8(FieldText(c.abbreviation));
  }
}

// The constellation word is the abbreviation for variant 1 and the genitive otherwise. It stays
// empty in short form. A star whose constellation is invalid gets an empty text in every variant.
std::string StarDesignationPart(const StarRecord& s, int32_t variant, bool shortForm) {
  const int32_t constellation = s.constellation;
  if (!ValidConstellation(constellation)) return {};
  const std::string d = GreekLetterName(ToUtf8(FieldText(s.designation)));
  std::string word;
  if (!shortForm) {
    const ConstellationRecord& c = ConstellationTable[static_cast<size_t>(constellation)];
    word = ToUtf8(variant == 1 ? FieldText(c.abbreviation) : FieldText(c.genitive));
  }
  const size_t n = d.size();
  // A designation ending in a blank and a capital letter names a component, and the constellation
  // goes before that letter. "61 A" with "Cygni" gives "61 Cygni A". n of at least 3 keeps a base
  // in front.
  if (n >= 3 && d[n - 2] == ' ' && d[n - 1] >= 'A' && d[n - 1] <= 'Z') {
    const std::string base = d.substr(0, n - 2);
    const char letter = d[n - 1];
    return shortForm ? FormatText("%s %c", base.c_str(), letter)
                     : FormatText("%s %s %c", base.c_str(), word.c_str(), letter);
  }
  return shortForm ? d : FormatText("%s %s", d.c_str(), word.c_str());
}

std::string MagnitudeText(int16_t thousandths) {
  // %6.2f pads to six columns and the blanks are then cut, so 5320 gives "  5.32", which becomes
  // "5.32".
  std::string t = FormatText("%6.2f", thousandths * 0.001);
  const size_t start = t.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : t.substr(start);
}

std::string StarLabel(int32_t index, uint16_t longForm) {
  if (!ValidStar(index)) return {};
  // Short labels drop the constellation and apply only to chart labels (longForm 0) when option
  // bit 0x08 is set.
  const bool shortLabels = !longForm && (CurrentMiscSettings.labelOptions & 0x08);
  std::string text;
  // A nonzero order tries the designation with abbreviation first (variant 1) and falls back to
  // proper name or designation (variant 4). Zero puts the proper name first.
  if (CurrentMiscSettings.starLabelOrder != 0) {
    text = FormatStarName(index, shortLabels ? 11 : 1);
    if (text.empty()) text = FormatStarName(index, shortLabels ? 14 : 4);
  } else {
    text = FormatStarName(index, shortLabels ? 14 : 4);
  }
  if (!text.empty()) return text;
  // With no name at all, the star is labelled by its magnitude, and long labels add a French
  // prefix.
  const std::string m = MagnitudeText(StarTable[static_cast<size_t>(index)].magnitude);
  return longForm ? "Magnitude de l'étoile " + m : m;
}

}  // namespace

std::string GreekLetterName(const std::string& designation) {
  if (designation.empty()) return "?";
  // Only the second character is looked up, so "@a2" gives "Alpha" and drops the rest. An unknown
  // code such as "@q" comes back unchanged.
  if (designation.size() >= 2 && designation[0] == '@')
    for (const GreekLetter& g : GreekLetters)
      if (g.code == designation[1]) return g.name;
  return designation;
}

int32_t SpectralClassCode(const std::string& text) {
  // Only the first three characters are searched for a class letter, so prefixes such as "sd" are
  // skipped. "sdB5" finds 'B' at 2 and gives 10 + 5 = 15, while "xyzA0" gives -1. The subclass
  // digit must follow at once: "B9.5" gives 19.
  for (size_t i = 0; i < text.size() && i < 3; ++i) {
    int32_t base = -1;
    switch (text[i]) {
      case 'O':
      case 'W':
        base = 0;
        break;
      case 'B':
        base = 10;
        break;
      case 'A':
        base = 20;
        break;
      case 'F':
        base = 30;
        break;
      case 'G':
        base = 40;
        break;
      case 'K':
        base = 50;
        break;
      case 'M':
        base = 60;
        break;
      case 'C':
      case 'N':
      case 'R':
      case 'S':
        base = 70;
        break;
      default:
        continue;
    }
    if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
      return base + (text[i + 1] - '0');
    return base;
  }
  return -1;
}

uint16_t MatchWildcard(const std::string& text, const std::string& pattern) {
  // Greedy, returning to the last '*' only: no exponential backtracking.
  size_t t = 0, p = 0, star = std::string::npos, mark = 0;
  // star holds the last '*' and mark the text position it was last tried against. On a mismatch,
  // that '*' takes one more character and matching resumes just after it. For "ABC" against "*B*",
  // 'A' fails against 'B', the '*' takes 'A', "B" matches, and the final '*' takes 'C'.
  while (t < text.size()) {
    // A '*' of the pattern is always a wildcard, also where the text holds a '*'.
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (star != std::string::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return 0;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size() ? 1 : 0;
}

WildcardOverBlanks::WildcardOverBlanks(const std::string& pattern) {
  std::string elements;
  elements.reserve(pattern.size());
  for (char c : pattern) {
    if (c == ' ') continue;  // takes a blank of the text or nothing: never needed
    // Runs of '*' collapse into one element, so that a single pass in Match can step over any '*'.
    if (c == '*' && !elements.empty() && elements.back() == '*') continue;
    elements += c;
  }
  elements_ = elements.size();
  // One more bit than there are elements is needed for the end state, so 64 elements already take
  // two words.
  words_ = elements_ / 64 + 1;
  // accept_ holds 256 rows of words_ words. Row c has bit j when element j is c or '?'. A '*' sits
  // only in stars_ and takes characters through the staying path in Match. For "M?2", bit 0 is in
  // row 'M', bit 1 in every row and bit 2 in row '2'.
  accept_.assign(256 * words_, 0);
  stars_.assign(words_, 0);
  for (size_t j = 0; j < elements_; ++j) {
    const size_t word = j / 64;
    const uint64_t bit = uint64_t{1} << (j % 64);
    const unsigned char c = static_cast<unsigned char>(elements[j]);
    if (c == '*') {
      stars_[word] |= bit;
    } else if (c == '?') {
      for (size_t k = 0; k < 256; ++k) accept_[k * words_ + word] |= bit;
    } else {
      accept_[c * words_ + word] |= bit;
    }
  }
}

uint16_t WildcardOverBlanks::Match(const std::string& text) const {
  // Bit j of the set: the pattern's first j elements match a reading of the text read so far.
  if (words_ == 1) {  // up to 63 elements, as typed patterns are: the same steps, one word
    const uint64_t stars = stars_[0];
    // A leading '*' may take nothing, so element 1 is reachable before any text.
    uint64_t states = 1 | (1 & stars) << 1;
    for (char c : text) {
      const uint64_t taken = states & accept_[static_cast<unsigned char>(c)];
      // Taken states advance one element. A blank keeps every state, so it can be passed over; any
      // other character keeps only states sitting at a '*'. Tracing "M 2" with "M?2" gives states
      // 1, then 2, then 6 after the blank, then 12, and bit 3 is the end.
      states = (taken << 1) | (c == ' ' ? states : states & stars);
      states |= (states & stars) << 1;
      // An empty set can never become nonempty again, so the text is rejected early.
      if (!states) return 0;
    }
    return (states >> elements_) & 1 ? 1 : 0;
  }
  // Up to four words (255 elements) live on the stack. Longer patterns use the vector.
  uint64_t local[4];
  std::vector<uint64_t> large;
  uint64_t* states = local;
  if (words_ > std::size(local)) {
    large.resize(words_);
    states = large.data();
  }
  std::fill(states, states + words_, 0);
  states[0] = 1;
  // A '*' reached may take nothing: the element after it is reached too (runs of '*' are one).
  auto passStars = [&]() {
    // carry moves bit 63 of one word into bit 0 of the next, so a '*' at element 63 also reaches
    // element 64. The result says whether any state is still live.
    uint64_t carry = 0, any = 0;
    for (size_t w = 0; w < words_; ++w) {
      const uint64_t atStar = states[w] & stars_[w];
      states[w] |= (atStar << 1) | carry;
      carry = atStar >> 63;
      any |= states[w];
    }
    return any != 0;
  };
  passStars();
  for (char c : text) {
    const uint64_t* accept = &accept_[static_cast<unsigned char>(c) * words_];
    uint64_t carry = 0;
    for (size_t w = 0; w < words_; ++w) {
      const uint64_t taken = states[w] & accept[w];
      // A blank may also be passed over: every state stays. Any other character is taken by
      // an element, or by a '*', which stays where it is.
      const uint64_t stay = c == ' ' ? states[w] : states[w] & stars_[w];
      // An element at bit 63 that takes the character reaches bit 0 of the following word through
      // carry.
      states[w] = (taken << 1) | carry | stay;
      carry = taken >> 63;
    }
    if (!passStars()) return 0;
  }
  // The end state is bit elements_ % 64 of word elements_ / 64.
  return (states[elements_ / 64] >> (elements_ % 64)) & 1 ? 1 : 0;
}

uint16_t MatchWildcardOverBlanks(const std::string& text, const std::string& pattern) {
  // The pattern is compiled on every call. SearchPattern keeps one compiled matcher for matching
  // many names.
  return WildcardOverBlanks(pattern).Match(text);
}

namespace {

// U+00C0 to U+00FF in search form: base letters, and the signs and letters without one kept
// as they are (upper case); a second letter or 0.
constexpr char kLatin1Folded[64][2] = {
    {'A', 0}, {'A', 0}, {'A', 0}, {'A', 0}, {'A', 0}, {'A', 0}, {'A', 'E'},  {'C', 0},
    {'E', 0}, {'E', 0}, {'E', 0}, {'E', 0}, {'I', 0}, {'I', 0}, {'I', 0},    {'I', 0},
    {'D', 0}, {'N', 0}, {'O', 0}, {'O', 0}, {'O', 0}, {'O', 0}, {'O', 0},    {'\xD7', 0},
    {'O', 0}, {'U', 0}, {'U', 0}, {'U', 0}, {'U', 0}, {'Y', 0}, {'\xDE', 0}, {'S', 'S'},
    {'A', 0}, {'A', 0}, {'A', 0}, {'A', 0}, {'A', 0}, {'A', 0}, {'A', 'E'},  {'C', 0},
    {'E', 0}, {'E', 0}, {'E', 0}, {'E', 0}, {'I', 0}, {'I', 0}, {'I', 0},    {'I', 0},
    {'D', 0}, {'N', 0}, {'O', 0}, {'O', 0}, {'O', 0}, {'O', 0}, {'O', 0},    {'\xF7', 0},
    {'O', 0}, {'U', 0}, {'U', 0}, {'U', 0}, {'U', 0}, {'Y', 0}, {'\xDE', 0}, {'Y', 0},
};

// Blanks are left out, or kept as one ' ' each.
void appendSearchForm(uint32_t c, std::string& out, bool keepBlanks) {
  // Tabs and no-break spaces count as blanks too.
  if (c == ' ' || c == '\t' || c == 0xA0) {
    if (keepBlanks) out += ' ';
    return;
  }
  if (c >= 'a' && c <= 'z') {
    out += static_cast<char>(c - 'a' + 'A');
  } else if (c < 0xC0) {
    out += static_cast<char>(c);
  } else if (c <= 0xFF) {
    // The table row is c - 0xC0. A nonzero second entry appends one more letter, as in "Æ" giving
    // "AE".
    const char* folded = kLatin1Folded[c - 0xC0];
    out += folded[0];
    if (folded[1]) out += folded[1];
  } else if (c == 0x152 || c == 0x153) {  // the French ligature
    out += "OE";
  } else {
    // Anything else becomes one mark byte, so that one '?' still covers it: "α?" gives the mark
    // followed by '?'.
    out += '\x1A';
  }
}

// UTF-8 decoded, anything else read as Latin-1, as ToUtf8 decides.
void appendSearchForm(const std::string& text, std::string& out, bool keepBlanks) {
  // start is kept so that, when ForEachUtf8Character reports failure, the output is cut back to it
  // and the bytes are read again as Latin-1.
  const size_t start = out.size();
  if (ForEachUtf8Character(
          text, [&out, keepBlanks](uint32_t c) { appendSearchForm(c, out, keepBlanks); }))
    return;
  out.resize(start);
  for (char c : text) appendSearchForm(static_cast<unsigned char>(c), out, keepBlanks);
}

std::string searchForm(const std::string& text, bool keepBlanks) {
  std::string out;
  out.reserve(text.size());
  appendSearchForm(text, out, keepBlanks);
  return out;
}

}  // namespace

std::string SearchForm(const std::string& text) {
  // The typed pattern drops its blanks. Only names keep theirs, for the matcher to read.
  return searchForm(text, false);
}

uint16_t MatchSearchName(const std::string& name, const SearchPattern& pattern) {
  // An empty name never matches, even the pattern "*".
  if (name.empty()) return 0;
  thread_local std::string form;  // the searches look at every name: one buffer for all
  form.clear();
  // The name keeps each blank as one ' ', since Match treats only ' ' as a blank that can be
  // passed over.
  appendSearchForm(name, form, true);
  return pattern.matcher.Match(form);
}

std::string FormatStarName(int32_t index, int32_t variant) {
  if (!ValidStar(index)) return {};
  const StarRecord& s = StarTable[static_cast<size_t>(index)];
  // Variants above 10 are the short forms: 11 to 15 act as 1 to 5 without the constellation word.
  const bool shortForm = variant > 10;
  const int32_t v = shortForm ? variant - 10 : variant;
  const std::string proper = ToUtf8(FieldText(s.properName));
  // Variant 1 gives the designation with the abbreviation and 2 with the genitive. Variant 3 gives
  // the proper name, or else 2, and 4 the proper name, or else 1. Variant 5 gives "Sirius (Alpha
  // Canis Majoris)".
  switch (v) {
    case 1:
    case 2:
      return StarDesignationPart(s, v, shortForm);
    case 3:
      return proper.empty() ? StarDesignationPart(s, 2, shortForm) : proper;
    case 4:
      return proper.empty() ? StarDesignationPart(s, 1, shortForm) : proper;
    case 5:
      if (proper.empty()) return StarDesignationPart(s, 2, shortForm);
      // Without a valid constellation the designation part would be empty, so the proper name
      // stands alone.
      if (!ValidConstellation(s.constellation)) return proper;
      return FormatText("%s (%s)", proper.c_str(), StarDesignationPart(s, 2, shortForm).c_str());
    default:
      return {};
  }
}

std::string FormatDeepSkyName(int32_t index, int32_t variant) {
  if (!ValidDeepSky(index)) return {};
  const DeepSkyRecord& d = DeepSkyTable[static_cast<size_t>(index)];
  const std::string stored = FieldText(d.secondName);
  const std::string primary = ToUtf8(FieldText(d.name));
  std::string second = stored;
  const size_t colon = second.find(':');
  // Option 2 keeps what precedes the first ':' and option 3 what follows it, without leading
  // blanks. "Orion: partie nord" gives "Orion" or "partie nord". A text without ':' is kept whole.
  switch (CurrentMiscSettings.deepSkyNameOption) {
    case 2:
      if (colon != std::string::npos) second = second.substr(0, colon);
      break;
    case 3:
      if (colon != std::string::npos) {
        second = second.substr(colon + 1);
        second.erase(0, second.find_first_not_of(' ') == std::string::npos
                            ? second.size()
                            : second.find_first_not_of(' '));
      }
      break;
    default:
      break;
  }
  // Cleaning: remarks about where an object lies are not names.
  std::string upper = UpperLatin1(second);
  const size_t liegt = upper.find("LIEGT");
  // A LIEGT remark preceded by " (" is cut at the first " (", so "Nebel (liegt in Orion)" gives
  // "Nebel". Any other text containing it is cleared, so "liegt bei M 42" gives "".
  if (liegt != std::string::npos) {
    if (liegt >= 2 && upper.compare(liegt - 2, 2, " (") == 0)
      second = second.substr(0, second.find(" ("));
    else
      second.clear();
    // The upper-case copy is refreshed so that the next checks see the cut text.
    upper = UpperLatin1(second);
  }
  if (upper.find("LICHTKNOTEN IN G") != std::string::npos ||
      upper.find("STERNHAUFEN+") != std::string::npos)
    second.clear();
  const std::string cleaned = ToUtf8(second);
  // Variant 2 returns the stored second name, uncut and uncleaned. Variant 3 returns the cleaned
  // name, or else the primary name, and 4 the primary name. Variant 5 combines stored and primary
  // only when both the cleaned and primary names exist. Every other variant gives the cleaned
  // name.
  switch (variant) {
    case 2:
      return ToUtf8(stored);
    case 3:
      return cleaned.empty() ? primary : cleaned;
    case 4:
      return primary;
    case 5:
      if (cleaned.empty()) return primary;
      if (primary.empty()) return cleaned;
      return FormatText("%s (%s)", ToUtf8(stored).c_str(), primary.c_str());
    default:
      return cleaned;
  }
}

std::string DeepSkyKindName(int32_t type, uint16_t plural) {
  // Types are single bits. A combination such as 3, or any unlisted value, gives an empty text.
  switch (type) {
    case 1:
      return plural ? "Amas d'étoiles ouverts" : "Amas d'étoiles ouvert";
    case 2:
      return plural ? "Amas globulaires" : "Amas globulaire";
    case 4:
      return plural ? "Nébuleuses planétaires" : "Nébuleuse planétaire";
    case 8:
      return plural ? "Nébuleuses diffuses" : "Nébuleuse diffuse";
    case 16:
      return plural ? "Galaxies" : "Galaxie";
    case 32:
      return plural ? "Radiosources" : "Radiosource";
    default:
      return {};
  }
}

std::string FormatBodyName(int32_t index, int32_t variant) {
  // Variants below 3 index the body table. Variant 2 adds a French article by body class, and a
  // class other than 2, 3 or 4 gets none. Higher variants index the moons of Jupiter.
  if (variant < 3) {
    if (!ValidBody(index)) return {};
    const BodyRecord& b = BodyTable[static_cast<size_t>(index)];
    const std::string name = ToUtf8(FieldText(b.name));
    if (variant != 2) return name;
    switch (b.bodyClass) {
      case 2:
        return "la planète " + name;
      case 3:
        return "l'astéroïde " + name;
      case 4:
        return "la comète " + name;
      default:
        return name;
    }
  }
  if (!ValidMoon(index)) return {};
  const JupiterMoonRecord& m = JupiterMoons[index];
  const std::string name = ToUtf8(FieldText(m.name));
  if (variant != 4) return name;
  const int32_t parent = m.parent;
  const std::string parentName =
      ValidBody(parent) ? ToUtf8(FieldText(BodyTable[static_cast<size_t>(parent)].name)) : "";
  return FormatText("satellite de %s : %s", parentName.c_str(), name.c_str());
}

std::string FormatObjectLabel(int32_t kind, int32_t index, uint16_t longForm) {
  std::string text;
  switch (kind) {
    case 1:
      return StarLabel(index, longForm);
    case 2: {
      // Chart labels (longForm 0) with deep-sky option 4 use the primary name. Every other case
      // takes the cleaned second name and falls back to the primary one.
      const int32_t v = !longForm && CurrentMiscSettings.deepSkyNameOption == 4 ? 4 : 3;
      text = FormatDeepSkyName(index, v);
      return text.empty() ? "Nébuleuse" : text;
    }
    case 3: {
      // ZStarTable entries carry no name, only a magnitude.
      if (index < 0 || index >= ZStarTable.SlotCount()) return {};
      const std::string m = MagnitudeText(ZStarTable[static_cast<size_t>(index)].magnitude);
      return longForm ? "Magnitude de l'étoile " + m : m;
    }
    case 4:
      text = ConstellationName(index);
      return text.empty() ? "Constellation" : text;
    case 5:
      // bodyLabelForm 0 selects the long forms 2 and 4, with article or parent, even on the chart.
      text = FormatBodyName(index, CurrentMiscSettings.bodyLabelForm == 0 ? 2 : 1);
      return text.empty() ? "Planète" : text;
    case 6:
      if (index >= 0 && index < CityTable.SlotCount())
        text = ToUtf8(FieldText(CityTable[static_cast<size_t>(index)].name));
      return text.empty() ? "Ville" : text;
    case 8:
      text = FormatBodyName(index, CurrentMiscSettings.bodyLabelForm == 0 ? 4 : 3);
      return text.empty() ? "Lune" : text;
    default:
      return {};
  }
}

}  // namespace noctar
