// printf-style formatting into a std::string of whatever length the result needs, always with
// a decimal point (the C locale) whatever the user's locale.
#pragma once

#include <locale.h>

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
// One byte per character, so that a wildcard's '?' stands for an accented letter as for any
// other: UTF-8 to Latin-1, a character beyond Latin-1 to one mark (0x1A).
std::string OneBytePerCharacter(const std::string& utf8);

}  // namespace noctar
