// Every text that names an object: spelled-out Greek letters, the forms of star, deep-sky,
// body and moon names, the French names of deep-sky kinds and the labels drawn on the chart;
// and two small text utilities (spectral code, wildcard match). Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace noctar {

// "Alpha" for "@a"; "?" for an empty designation; otherwise the designation itself.
std::string GreekLetterName(const std::string& designation);

// O/W 0, B 10, A 20, F 30, G 40, K 50, M 60, C/N/R/S 70, plus the subclass digit; -1 none.
int32_t SpectralClassCode(const std::string& classText);

// 1 when text matches pattern ('*' any run, '?' one character), exact comparison. Runs in
// time proportional to the product of the lengths at worst, never exponential.
uint16_t MatchWildcard(const std::string& text, const std::string& pattern);

// The form in which the searches compare a name and a typed pattern, so that "m31" finds
// "M 31" and "vega" finds "Véga": blanks left out, upper case, accented letters folded to their
// base letter ("Æ" and "ß" to two), one byte per character otherwise (a character beyond
// Latin-1 becomes one mark). '*' and '?' stay. The text may be UTF-8 or Latin-1.
std::string SearchForm(const std::string& text);

// Matching with the readings of the text's blanks: the text matches when some reading of its
// blanks matches the pattern as MatchWildcard does, each blank of the text taken by a '?', by
// a '*' or by a blank of the pattern, or passed over. A blank of the pattern takes a blank of
// the text or nothing, so blanks typed never decide a match: "M ?2" is "M?2", which finds
// "M 2" ('?' takes the blank) and "M 12" to "M 92" (the blank passed over); "m 3 1" finds
// "M 31". A set of states over the pattern, advanced once per character of the text: time
// proportional to the text's length times the pattern's in 64-element words, never exponential.
class WildcardOverBlanks {
 public:
  explicit WildcardOverBlanks(const std::string& pattern);
  uint16_t Match(const std::string& text) const;

 private:
  size_t elements_ = 0;           // the pattern without its blanks, runs of '*' taken as one
  size_t words_ = 1;              // per state set: one bit for each element and one for the end
  std::vector<uint64_t> accept_;  // per character, the elements that take it
  std::vector<uint64_t> stars_;   // the '*' elements
};
uint16_t MatchWildcardOverBlanks(const std::string& text, const std::string& pattern);

// A typed pattern in search form (SearchForm), ready for MatchSearchName.
struct SearchPattern {
  explicit SearchPattern(const std::string& typed) : form(SearchForm(typed)), matcher(form) {}
  std::string form;
  WildcardOverBlanks matcher;
};
// 1 when the name, in search form with its blanks kept, matches the pattern
// (WildcardOverBlanks): "alpha?yrae" finds "Alpha Lyrae", "vega" finds "Véga".
uint16_t MatchSearchName(const std::string& name, const SearchPattern& pattern);

// Variants 1 to 5, or 11 to 15 for the short forms without the constellation.
std::string FormatStarName(int32_t index, int32_t variant);
std::string FormatDeepSkyName(int32_t index, int32_t variant);
std::string DeepSkyKindName(int32_t type, uint16_t plural);
// Variants 1 and 2 name a body, 3 and 4 a moon of Jupiter.
std::string FormatBodyName(int32_t index, int32_t variant);
// The label of any object; longForm 1 for dialogs, lists and the status line, 0 for the chart.
// Kinds without a label (trajectory points, unknown kinds) give an empty text.
std::string FormatObjectLabel(int32_t kind, int32_t index, uint16_t longForm);

}  // namespace noctar
