/*
 * Checks the number, rounding, text and date conversions against tables of inputs and expected
 * results. Each test pins the user's locale with a ScopedUserLocale, so separators and date order
 * are fixed for that scope and restored after it. Readers are checked for what they accept and
 * what they reject, and writers for their exact texts. Several tests feed a writer's text back
 * into a reader to show the two agree. Date cases that depend on the current year read it from
 * Today() or pin it with SetToday and release it afterwards.
 */
#include "platform/forms/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/forms/locale.h"

namespace forms {
namespace {

// French writes a decimal comma and day-month-year dates, and American a decimal point and
// month-first dates. German is used for its short date form with a two-digit year.
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kAmerican(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Runs without a pinned locale, since the plain reader looks only at '.' and never fails. Text
// with no number gives 0, and '1e-400' underflows to 0 instead of failing.
TEST(PlainNumberReader, Table) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0},
      {"1200", 1200},
      {"1200 ", 1200},
      {"800 300", 800300},
      {" \t\n 42", 42},
      {"4\t2\n0", 420},
      {"-12.5", -12.5},
      {"+7", 7},
      {"- 5", -5},
      {"3,5", 3},  // a comma ends the number
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"5.", 5},
      {"#3", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"--5", 0},
      {"5-3", 5},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2.5e+2x", 250},
      {"1e", 1},
      {"1e+", 1},
      {"1 e 3", 1000},
      {"12abc", 12},
      {"1200 800 #3", 1200800},
      {"0", 0},
      {"00012", 12},
      {"1e-400", 0},
      {"0.0000000001e-400", 0},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so '1E-2' matches 0.01 even if the two
  // binary values differ. The text is streamed so a failure names its case.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ReadPlainNumber(c.text), c.expected) << c.text;
  }
}

// Overflow gives an infinity, not an error: 400 nines is about 1e400, beyond the double maximum
// near 1.8e308. A twenty-digit exponent still gives negative infinity.
TEST(PlainNumberReader, HugeValuesGiveInfinityOfTheirSign) {
  EXPECT_EQ(ReadPlainNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadPlainNumber("-1e99999999999999999999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadPlainNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
}

// Under French settings the comma still ends the number, so '2,5' reads 2; the plain reader takes
// no separator from the locale.
TEST(PlainNumberReader, IgnoresTheLocale) {
  ScopedUserLocale french(kFrench);
  EXPECT_DOUBLE_EQ(ReadPlainNumber("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(ReadPlainNumber("2,5"), 2);
}

// A case with an empty expected value must fail. Blanks inside digits ('1 000'), a point, a second
// comma, a bare exponent and the out-of-range '1e400' all fail as a whole; no prefix is read.
TEST(LocaleNumberReader, FrenchTable) {
  ScopedUserLocale french(kFrench);
  const struct {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"2,5", 2.5},  {" -2,5 ", -2.5}, {"+3", 3},     {"1,5E3", 1500}, {"1,5e-1", 0.15},
      {",5", 0.5},   {"5,", 5},        {"0", 0},      {"2.5", {}},     {"", {}},
      {" ", {}},     {"abc", {}},      {"1,2,3", {}}, {"12a", {}},     {"1E", {}},
      {"1 000", {}}, {"-", {}},        {",", {}},     {"1e400", {}},   {"--1", {}},
  };
  for (const auto& c : cases) {
    const auto value = TryReadLocaleNumber(c.text);
    // Presence is asserted first, so the values are compared only when both sides hold one.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text;
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.expected) << c.text;
    }
  }
}

// Under American settings the point is the separator, and the comma is rejected; it is not read as
// a thousands separator.
TEST(LocaleNumberReader, UsesOnlyTheLocalesSeparator) {
  ScopedUserLocale american(kAmerican);
  EXPECT_EQ(TryReadLocaleNumber("2.5"), 2.5);
  EXPECT_EQ(TryReadLocaleNumber("2,5"), std::nullopt);
}

// The throwing reader tells text that is no number (13) from a number beyond the double range (6),
// where TryReadLocaleNumber gives nullopt for both.
TEST(LocaleNumberReader, FailuresAreReportedAsErrors) {
  ScopedUserLocale french(kFrench);
  try {
    ReadLocaleNumber("x");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.number(), kTypeMismatchError);
    EXPECT_FALSE(error.description().empty());
  }
  try {
    ReadLocaleNumber("1e999");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.number(), kOverflowError);
  }
  EXPECT_DOUBLE_EQ(ReadLocaleNumber("3,25"), 3.25);
}

// Exact halves go to the even neighbour, negatives included (-2.5 to -2, -1.5 to -2). Values just
// off a half, such as 2.4999 and 2.5001, round normally, and the whole number 1e300 passes
// through.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    double expected;
  } cases[] = {
      {100.5, 100}, {200.5, 200}, {2.5, 2},    {3.5, 4},    {0.5, 0},   {1.5, 2}, {-0.5, 0},
      {-1.5, -2},   {-2.5, -2},   {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7},   {1e300, 1e300},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(Rounding, SixteenAndThirtyTwoBitsReportOverflow) {
  EXPECT_EQ(TryRoundToInt16(32767.4), 32767);
  EXPECT_EQ(TryRoundToInt16(32767.5), std::nullopt);  // rounds to 32768
  EXPECT_EQ(TryRoundToInt16(-32768.5), -32768);       // even neighbour stays inside
  EXPECT_EQ(TryRoundToInt16(-32769), std::nullopt);
  EXPECT_EQ(TryRoundToInt16(std::nan("")), std::nullopt);
  EXPECT_EQ(TryRoundToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(TryRoundToInt32(2147483647.5), std::nullopt);
  // Writing -2147483647 - 1 gives the smallest 32-bit value as an int expression, without a
  // literal too large for int.
  EXPECT_EQ(TryRoundToInt32(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(TryRoundToInt32(1e10), std::nullopt);
  EXPECT_EQ(TryRoundToInt32(-std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(RoundToInt32(100.5), 100);
  EXPECT_EQ(RoundToInt16(-2.5), -2);
  try {
    RoundToInt16(40000);
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.number(), kOverflowError);
  }
  EXPECT_THROW(RoundToInt32(3e9), ConversionError);
}

// Int rounds toward minus infinity rather than truncating, so any negative fraction, however
// small, drops to the next lower whole number.
TEST(Rounding, IntRoundsDown) {
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Int(-2.5), -3);
  EXPECT_EQ(Int(-0.0000001), -1);
  EXPECT_EQ(Int(5), 5);
}

// Doubles show 15 significant digits. 0.1 + 0.2 is 0.30000000000000004 in binary but shows '0,3',
// and 2/3 rounds its last digit up to 7. Fifteen integer digits print in full, while 1e15 needs
// sixteen and takes the exponent form, as do values below 0.0001. Negative zero shows '0'.
TEST(NumberText, DoubleTable) {
  ScopedUserLocale french(kFrench);
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {9, "9"},
      {-9, "-9"},
      {0.5, "0,5"},
      {-0.25, "-0,25"},
      {1234.5678, "1234,5678"},
      {0.1 + 0.2, "0,3"},  // 15 significant digits hide the binary noise
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456789.0, "1,23456789012346E+18"},
      {0.0001, "0,0001"},
      {0.00001, "1E-05"},
      {-1.5e-7, "-1,5E-07"},
      {1e100, "1E+100"},
      {100, "100"},
      {3.1415926, "3,1415926"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), std::string(c.expected)) << c.value;
}

// Floats get 7 digits: 1234567 prints in full, while 12345678 has eight and takes the exponent
// form, rounded to 1,234568.
TEST(NumberText, SinglePrecisionHasSevenDigits) {
  ScopedUserLocale french(kFrench);
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0.1f, "0,1"},          {1.0f / 3, "0,3333333"},      {3.1415926f, "3,141593"},
      {1234567.f, "1234567"}, {12345678.f, "1,234568E+07"}, {-2.5f, "-2,5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), std::string(c.expected)) << c.value;
}

// The integer overloads ignore the locale and accept any width or signedness through
// std::to_string.
TEST(NumberText, WholeNumbersAndLocales) {
  ScopedUserLocale american(kAmerican);
  EXPECT_EQ(NumberText(2.5), "2.5");
  EXPECT_EQ(NumberText(-32768), "-32768");
  EXPECT_EQ(NumberText(1234567890123LL), "1234567890123");
  EXPECT_EQ(NumberText(std::int64_t{-5}), "-5");
  EXPECT_EQ(NumberText(std::int16_t{7}), "7");
  EXPECT_EQ(NumberText(3u), "3");
}

// Numbers that are not negative get a leading blank, zero included, and unsigned types always do.
TEST(NumberText, SignPlaceForm) {
  ScopedUserLocale french(kFrench);
  EXPECT_EQ(SignPlaceText(9), " 9");
  EXPECT_EQ(SignPlaceText(-9), "-9");
  EXPECT_EQ(SignPlaceText(0), " 0");
  EXPECT_EQ(SignPlaceText(2.5), " 2,5");
  EXPECT_EQ(SignPlaceText(-2.5), "-2,5");
  EXPECT_EQ(SignPlaceText(0.5f), " 0,5");
  EXPECT_EQ(SignPlaceText(10LL), " 10");
  EXPECT_EQ(SignPlaceText(std::int64_t{-10}), "-10");
  EXPECT_EQ(SignPlaceText(std::int16_t{10}), " 10");
  EXPECT_EQ(SignPlaceText(3u), " 3");
}

// Rounding works on the 15-digit decimal the user sees: 1.005 is stored slightly below 1.005 yet
// gives '1,01'. 9.995 carries into a new integer digit, '10,00'. A negative that rounds to zero
// loses its sign. '00' pads 7 to '07', and 1e20 prints all its digits with no exponent.
TEST(FixedFormats, HalvesRoundAwayFromZero) {
  ScopedUserLocale french(kFrench);
  const struct {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {55.125, "0.00", "55,13"},
      {1157.625, "0.00", "1157,63"},
      {-55.125, "0.00", "-55,13"},
      {1.005, "0.00", "1,01"},  // read as the decimal the user sees
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.05, "0.0", "0,1"},
      {0.25, "0.0", "0,3"},
      {9.995, "0.00", "10,00"},
      {99.96, "0.0", "100,0"},
      {0, "0.000", "0,000"},
      {1.23456, "0.000", "1,235"},
      {0.0004, "0.000", "0,000"},
      {0.0005, "0.000", "0,001"},
      {-0.0004, "0.000", "0,000"},  // no "-" before a zero
      {-0.001, "0.00", "0,00"},
      {123456789.125, "0.00", "123456789,13"},
      {1e20, "0.0", "100000000000000000000,0"},
      {0.5, "0.##", "0,5"},
      {3, "0.0#", "3,0"},
      {31.6227766, "0.00", "31,62"},
      {7, "00", "07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern), std::string(c.expected))
        << c.value << " " << c.pattern;
  }
  // The half is rounded up here as in the patterns, and 0 decimals writes no separator.
  EXPECT_EQ(FormatFixed(2.345, 2), "2,35");
  EXPECT_EQ(FormatFixed(2.345, 0), "2");
}

// The largest and smallest doubles give texts that the locale's reader takes back: rounding
// to 15 digits must not carry a value past the double range.
TEST(NumberText, ExtremesReadBack) {
  // The ratio check allows for the digits dropped by 15-digit rounding, and min() is the smallest
  // normal double, about 2.2e-308. Both separators are tried.
  for (const QLocale& locale : {kFrench, kAmerican}) {
    ScopedUserLocale pinned(locale);
    for (double v : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                     1.7976931348623e308, std::numeric_limits<double>::min(), 1e308}) {
      const std::string text = NumberText(v);
      const auto back = TryReadLocaleNumber(text);
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_NEAR(*back / v, 1.0, 1e-14) << text;
      const std::string fixed = FormatFixed(v, 2);
      EXPECT_TRUE(TryReadLocaleNumber(fixed).has_value()) << fixed;
    }
  }
  ScopedUserLocale french(kFrench);
  // The 15-digit text of the largest double, 1.7976931348623157e308, ends in 231. Rounding up to
  // 232 would read back above the maximum.
  EXPECT_EQ(NumberText(std::numeric_limits<double>::max()), "1,79769313486231E+308");
  // The same for single precision: its largest value stays within the single range.
  EXPECT_EQ(NumberText(std::numeric_limits<float>::max()), "3,402823E+38");
}

// The French table's case again, with the point as separator.
TEST(FixedFormats, FollowTheLocale) {
  ScopedUserLocale american(kAmerican);
  EXPECT_EQ(FormatNumber(55.125, "0.00"), "55.13");
}

// this_year comes from the clock, so '05/03' matches whatever year the test runs in. '12.05.29'
// and '12.05.30' sit on the two edges of the 1930 to 2029 window. 29 February 1900 fails because
// 1900 is not a leap year. Digits without separators, an extra field, a time or a five-digit year
// also fail.
TEST(Dates, ParseFrenchOrder) {
  ScopedUserLocale french(kFrench);
  const int this_year = Today().year;
  const struct {
    const char* text;
    std::optional<Date> expected;
  } cases[] = {
      {"05.03.1962", Date{1962, 3, 5}},
      {"05/03/1962", Date{1962, 3, 5}},
      {"5-3-1962", Date{1962, 3, 5}},
      {" 5 3 1962 ", Date{1962, 3, 5}},
      {"12.05.60", Date{1960, 5, 12}},
      {"12.05.29", Date{2029, 5, 12}},
      {"12.05.30", Date{1930, 5, 12}},
      {"29/02/2000", Date{2000, 2, 29}},
      {"1962-03-05", Date{1962, 3, 5}},
      {"5 mars 1962", Date{1962, 3, 5}},
      {"5 MARS 1962", Date{1962, 3, 5}},
      {"1 févr. 2001", Date{2001, 2, 1}},
      {"mars 1962", Date{1962, 3, 1}},
      {"03/1962", Date{1962, 3, 1}},
      {"05/03", Date{this_year, 3, 5}},
      {"1.1.100", Date{100, 1, 1}},
      {"31.12.9999", Date{9999, 12, 31}},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"31/02/2000", std::nullopt},
      {"29/02/1900", std::nullopt},
      {"13/13/2000", std::nullopt},
      {"0/1/2000", std::nullopt},
      {"05031962", std::nullopt},
      {"5/3/1962/1", std::nullopt},
      {"5", std::nullopt},
      {"5 truc 1962", std::nullopt},
      {"05/03/1962 10:00", std::nullopt},
      {"1.1.99999", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto date = TryParseDate(c.text);
    ASSERT_EQ(date.has_value(), c.expected.has_value()) << c.text;
    if (date) {
      EXPECT_EQ(*date, *c.expected) << c.text;
    }
  }
}

// American order puts the month first, so '13/5/1962' fails on month 13; the day and month are not
// swapped.
TEST(Dates, ParseAmericanOrder) {
  ScopedUserLocale american(kAmerican);
  EXPECT_EQ(TryParseDate("3/5/1962"), (Date{1962, 3, 5}));
  EXPECT_EQ(TryParseDate("3/5/62"), (Date{1962, 3, 5}));
  EXPECT_EQ(TryParseDate("March 5 1962"), (Date{1962, 3, 5}));
  EXPECT_EQ(TryParseDate("13/5/1962"), std::nullopt);
}

// A two-number date takes the pinned year, which must be a leap year for 29 February to parse.
// SetToday(nullopt) returns to the clock.
TEST(Dates, TodayCanBePinned) {
  ScopedUserLocale french(kFrench);
  SetToday(Date{2024, 2, 29});
  EXPECT_EQ(Today(), (Date{2024, 2, 29}));
  EXPECT_EQ(TryParseDate("29/02"), (Date{2024, 2, 29}));
  SetToday(std::nullopt);
  EXPECT_NE(Today().year, 0);
}

// Text that is no date throws error 13 rather than returning a default date.
TEST(Dates, FailureIsAnError) {
  ScopedUserLocale french(kFrench);
  try {
    ParseDate("pas une date");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.number(), kTypeMismatchError);
  }
  EXPECT_EQ(ParseDate("01.01.2000"), (Date{2000, 1, 1}));
}

// Each locale's short text parses back to the same date, German's '62' through the two-digit year
// window. An impossible date, 29 February 2001, gives an empty text instead of an error.
TEST(Dates, ShortTextByLocale) {
  const Date date{1962, 3, 5};
  {
    ScopedUserLocale french(kFrench);
    EXPECT_EQ(ShortDateText(date), "05/03/1962");
    EXPECT_EQ(TryParseDate(ShortDateText(date)), date);
  }
  {
    ScopedUserLocale german(kGerman);
    EXPECT_EQ(ShortDateText(date), "05.03.62");
    EXPECT_EQ(TryParseDate(ShortDateText(date)), date);
  }
  {
    ScopedUserLocale american(kAmerican);
    EXPECT_EQ(TryParseDate(ShortDateText(date)), date);
  }
  EXPECT_EQ(ShortDateText(Date{2001, 2, 29}), "");
}

// Locales that write dates in digits of their own script read them back.
TEST(Dates, LocalDigitsReadBack) {
  // The locale name and the written text are streamed, so a failure shows which script was not
  // read back.
  const Date date{1962, 3, 5};
  for (const QLocale& locale :
       {QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Marathi, QLocale::India)}) {
    ScopedUserLocale pinned(locale);
    EXPECT_EQ(TryParseDate(ShortDateText(date)), date)
        << locale.name().toStdString() << " " << ShortDateText(date);
  }
}

}  // namespace
}  // namespace forms
