// The forms run time's number and date readers and writers, in many locales, with the
// round-trip property: what a program writes, the same program's reader reads back. Also the
// two calculators' own layers on them: Lifewave's dates and Annuitas's entry normalising.
#include <QLocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/forms/conversions.h"
#include "platform/forms/locale.h"
#include "simulations/calculators/annuitas/entry_field.h"
#include "simulations/calculators/lifewave/date_text.h"

namespace {

const QLocale& PickLocale(uint8_t b) {
  // French first (the programs' own), then locales with other separators, other date orders
  // and digits of their own script.
  static const QLocale locales[] = {
      QLocale(QLocale::French, QLocale::France),
      QLocale(QLocale::English, QLocale::UnitedStates),
      QLocale(QLocale::German, QLocale::Germany),
      QLocale(QLocale::German, QLocale::Switzerland),
      QLocale(QLocale::Persian, QLocale::Iran),
      QLocale(QLocale::Arabic, QLocale::Egypt),
      QLocale(QLocale::Arabic, QLocale::SaudiArabia),
      QLocale(QLocale::Marathi, QLocale::India),
      QLocale(QLocale::Bengali, QLocale::Bangladesh),
      QLocale(QLocale::Hindi, QLocale::India),
      QLocale(QLocale::Thai, QLocale::Thailand),
      QLocale(QLocale::Chinese, QLocale::China),
      QLocale(QLocale::Japanese, QLocale::Japan),
      QLocale(QLocale::Korean, QLocale::SouthKorea),
      QLocale(QLocale::Hungarian, QLocale::Hungary),
      QLocale(QLocale::Finnish, QLocale::Finland),
      QLocale(QLocale::Russian, QLocale::Russia),
      QLocale(QLocale::English, QLocale::UnitedKingdom),
      QLocale(QLocale::Dutch, QLocale::Netherlands),
      QLocale(QLocale::Swedish, QLocale::Sweden),
      QLocale(QLocale::Hebrew, QLocale::Israel),
      QLocale(QLocale::Urdu, QLocale::Pakistan),
      QLocale(QLocale::Burmese, QLocale::Myanmar),
      QLocale(QLocale::Nepali, QLocale::Nepal),
      QLocale::c(),
  };
  return locales[b % (sizeof locales / sizeof locales[0])];
}

double DoubleFrom(const uint8_t* data, size_t size) {
  uint64_t bits = 0;
  std::memcpy(&bits, data, std::min<size_t>(size, 8));
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

// A finite number's text reads back, and writing what was read gives the same text.
void NumberRoundTrip(double v) {
  if (!std::isfinite(v)) return;
  const std::string text = forms::NumberText(v);
  const auto back = forms::TryReadLocaleNumber(text);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(forms::NumberText(*back) == text);
  FUZZ_CHECK(std::fabs(*back - v) <= std::fabs(v) * 1e-14 + 1e-320);
  FUZZ_CHECK(forms::ReadLocaleNumber(forms::SignPlaceText(v)) == *back);

  const float f = static_cast<float>(v);
  if (std::isfinite(f)) {
    const std::string single = forms::NumberText(f);
    const auto b = forms::TryReadLocaleNumber(single);
    FUZZ_CHECK(b.has_value());
    FUZZ_CHECK(forms::NumberText(static_cast<float>(*b)) == single);
  }
  for (int decimals : {0, 1, 2, 3}) {
    const std::string fixed = forms::FormatFixed(v, decimals);
    const auto b = forms::TryReadLocaleNumber(fixed);
    FUZZ_CHECK(b.has_value());
    FUZZ_CHECK(forms::FormatFixed(*b, decimals) == fixed);
  }
}

// A date's short text reads back as the date where the text holds the whole year (or a
// two-digit year of the reader's window); Lifewave's four-digit text always reads back.
void DateRoundTrip(const uint8_t* data, size_t size) {
  if (size < 4) return;
  const int year = 100 + (data[0] | (data[1] << 8)) % 9900;
  const int month = 1 + data[2] % 12;
  const int day = 1 + data[3] % 31;
  const forms::Date date{year, month, day};
  const std::string text = forms::ShortDateText(date);
  if (text.empty()) return;  // no such day
  const auto back = forms::TryParseDate(text);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(back->month == month && back->day == day);
  FUZZ_CHECK(back->year == year ||
             (back->year >= 1930 && back->year <= 2029 && back->year % 100 == year % 100));
  const forms::Date today{2026, 12, 14};
  const std::string full = lifewave::DateText(date);
  FUZZ_CHECK(lifewave::ReadDateText(full, today) == date);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  forms::SetToday(forms::Date{2026, 12, 14});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  forms::ScopedUserLocale locale(PickLocale(data[0]));
  const uint8_t mode = data[1] % 3;
  data += 2;
  size -= 2;
  const std::string text(reinterpret_cast<const char*>(data), size);
  switch (mode) {
    case 0: {
      // Any text: the readers never fail but by their result, and what they read writes back.
      const double plain = forms::ReadPlainNumber(text);
      NumberRoundTrip(plain);
      if (const auto v = forms::TryReadLocaleNumber(text)) NumberRoundTrip(*v);
      (void)forms::TryParseDate(text);
      (void)lifewave::ReadDateText(text, forms::Date{2026, 12, 14});
      // Leaving an Annuitas entry: the result reads back and stays as it is the next time.
      const std::string once = annuitas::NormalisedEntry(text);
      if (!text.empty()) {
        FUZZ_CHECK(forms::TryReadLocaleNumber(once).has_value());
        FUZZ_CHECK(annuitas::NormalisedEntry(once) == once);
      }
      break;
    }
    case 1:
      NumberRoundTrip(DoubleFrom(data, size));
      break;
    case 2:
      DateRoundTrip(data, size);
      break;
  }
  return 0;
}
