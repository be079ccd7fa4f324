/*
 * Printf-style formatting inside a CLocaleScope, plus UTF-8 helpers: a validity check, trimming a
 * character cut at the end, and converting text that is not valid UTF-8 byte by byte, treating
 * each high byte as Latin-1.
 */
#include "skyatlas/model/text_format.h"

#include <locale.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>

namespace noctar {

std::string FormatText(const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up its va_list, so measuring runs on a copy and the original stays
  // for the real pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  // A length of 0 or a negative error code gives an empty string. The +1 leaves room for the
  // terminator, which is trimmed afterwards.
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

bool IsValidUtf8(const std::string& text) {
  return ForEachUtf8Character(text, [](uint32_t) {});
}

size_t LengthWithoutCutCharacter(const std::string& text) {
  const size_t n = text.size();
  size_t continuations = 0;
  // Up to three trailing continuation bytes are counted. A text ending in a lone 0xC3 has 0
  // continuations and a lead calling for 2 bytes, so n−1 is returned. Ending in 0xC3 0xA9 it has 1
  // continuation, the character is whole, and n is returned. A text made only of continuation
  // bytes keeps its full length.
  while (continuations < 3 && continuations < n &&
         (static_cast<unsigned char>(text[n - 1 - continuations]) & 0xC0) == 0x80)
    ++continuations;
  if (continuations == n) return n;
  const unsigned char lead = static_cast<unsigned char>(text[n - 1 - continuations]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length > continuations + 1 ? n - 1 - continuations : n;
}

std::string ToUtf8(const std::string& text) {
  if (IsValidUtf8(text)) return text;
  std::string out;
  out.reserve(text.size() * 2);
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead byte and the low six into the
      // continuation byte.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace noctar
