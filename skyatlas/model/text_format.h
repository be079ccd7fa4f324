// printf-style formatting into a std::string of whatever length the result needs, always with
// a decimal point (the C locale) whatever the user's locale.
#pragma once

#include <locale.h>

#include <cstdint>
#include <string>

namespace noctar {

// The C locale, made once, set for the calling thread for the length of one formatting.
class CLocaleScope {
 public:
  CLocaleScope() {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (cLocale) previous_ = uselocale(cLocale);
  }
  ~CLocaleScope() {
    if (previous_) uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(0);
};

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Latin-1 text (as the Windows files hold it) to UTF-8; text that already is valid UTF-8 is
// returned as it is.
std::string ToUtf8(const std::string& text);
bool IsValidUtf8(const std::string& text);
// The length of the text without the start of a UTF-8 character that a cut left at its end
// (the whole length when its end holds no such start).
size_t LengthWithoutCutCharacter(const std::string& text);
// Calls visit(code point) for each character of a UTF-8 text, in order; false, at the first
// byte that breaks the encoding, when the text is not UTF-8.
template <class Visit>
bool ForEachUtf8Character(const std::string& text, Visit visit) {
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80                 ? 1
                          : c >= 0xC2 && c <= 0xDF ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || i + length > n) return false;
    uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    visit(code);
    i += length;
  }
  return true;
}

}  // namespace noctar
