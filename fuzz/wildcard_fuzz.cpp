// MatchWildcard against a plain table-driven matcher: '*' any run (the empty one and runs
// holding '*' too), '?' one character, anything else itself; and MatchWildcardOverBlanks, where
// anything else is itself after any blanks, and blanks may end the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "skyatlas/model/object_names.h"

namespace {

// With passOverBlanks, a character other than '*' and '?' matches itself after any blanks, and
// blanks may end the text.
bool Reference(const std::string& text, const std::string& pattern, bool passOverBlanks) {
  // matches[j]: pattern[0, i) matches text[0, j).
  std::vector<char> matches(text.size() + 1, 0), next(text.size() + 1, 0);
  matches[0] = 1;
  for (char p : pattern) {
    next.assign(text.size() + 1, 0);
    if (p == '*') {
      char any = 0;
      for (size_t j = 0; j <= text.size(); ++j) next[j] = any = any || matches[j];
    } else {
      // Reached with only blanks passed over since a place the pattern so far matched.
      char reached = 0;
      for (size_t j = 1; j <= text.size(); ++j) {
        reached = matches[j - 1] || (passOverBlanks && p != '?' && reached && text[j - 2] == ' ');
        next[j] = reached && (p == '?' || p == text[j - 1]);
      }
    }
    matches.swap(next);
  }
  for (size_t j = text.size() + 1; j-- > 0;) {
    if (matches[j]) return true;
    if (!passOverBlanks || (j > 0 && text[j - 1] != ' ')) break;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Text and pattern separated by the first zero byte; without one the whole input is matched
  // against itself taken as a pattern.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string text = zero == std::string::npos ? input : input.substr(0, zero);
  const std::string pattern = zero == std::string::npos ? input : input.substr(zero + 1);
  if (text.size() > 4096 || pattern.size() > 4096) return 0;
  FUZZ_CHECK(noctar::MatchWildcard(text, pattern) == (Reference(text, pattern, false) ? 1 : 0));
  // Search patterns hold no blanks.
  std::string blankless = pattern;
  std::erase(blankless, ' ');
  FUZZ_CHECK(noctar::MatchWildcardOverBlanks(text, blankless) ==
             (Reference(text, blankless, true) ? 1 : 0));
  return 0;
}
