// The wildcard matchers against a plain table over every pair of places in the text and the
// pattern, written from their rules: MatchWildcard ('*' any run, the empty one and runs holding
// '*' too; '?' one character; anything else itself) and MatchWildcardOverBlanks (the same, in
// some reading of the text's blanks: each taken by a '?', a '*' or a typed blank, or passed
// over; a typed blank takes a blank or nothing).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "skyatlas/model/object_names.h"

namespace {

bool Reference(const std::string& text, const std::string& pattern, bool readingsOfBlanks) {
  const size_t n = text.size(), m = pattern.size();
  // matches[i * (m + 1) + j]: text[i, n) matches pattern[j, m).
  std::vector<char> matches((n + 1) * (m + 1), 0);
  auto at = [&](size_t i, size_t j) -> char& { return matches[i * (m + 1) + j]; };
  for (size_t i = n + 1; i-- > 0;) {
    for (size_t j = m + 1; j-- > 0;) {
      const bool blankInText = i < n && text[i] == ' ';
      bool result = i == n && j == m;
      if (readingsOfBlanks && blankInText && at(i + 1, j)) result = true;  // passed over
      if (j < m) {
        const char p = pattern[j];
        if (p == '*') {
          result = result || at(i, j + 1) || (i < n && at(i + 1, j));
        } else if (readingsOfBlanks && p == ' ') {
          result = result || at(i, j + 1) || (blankInText && at(i + 1, j + 1));
        } else if (i < n && (p == '?' || p == text[i])) {
          result = result || at(i + 1, j + 1);
        }
      }
      at(i, j) = result;
    }
  }
  return at(0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Text and pattern separated by the first zero byte; without one the whole input is matched
  // against itself taken as a pattern.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string text = zero == std::string::npos ? input : input.substr(0, zero);
  const std::string pattern = zero == std::string::npos ? input : input.substr(zero + 1);
  if (text.size() > 1024 || pattern.size() > 1024) return 0;
  FUZZ_CHECK(noctar::MatchWildcard(text, pattern) == (Reference(text, pattern, false) ? 1 : 0));
  FUZZ_CHECK(noctar::MatchWildcardOverBlanks(text, pattern) ==
             (Reference(text, pattern, true) ? 1 : 0));
  return 0;
}
