/*
 * Tests of the numeric helpers through worked cases: wrapping, whole-and-minutes forms, rounding,
 * trigonometry in degrees, angular distance and number text. Several cases sit at limits, such as
 * huge or tiny wrap inputs, the 0.595 carry threshold, 32-bit overflow and a French numeric
 * locale.
 */
#include "skyatlas/model/numeric.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>

namespace noctar {
namespace {

TEST(Numeric, Wrapping) {
  struct Case {
    double x, y, expected;
  };
  // −1e-20 plus 360 rounds to 360, which the outer fmod turns into 0.
  for (const Case& c : {Case{-30, 360, 330}, Case{720, 360, 0}, Case{-360, 360, 0},
                        Case{370, 360, 10}, Case{-1e-20, 360, 0}})
    EXPECT_DOUBLE_EQ(WrapModulo(c.x, c.y), c.expected) << c.x;
  // fmod(−49.5, 24) is −1.5, and adding 24 gives 22.5.
  EXPECT_DOUBLE_EQ(WrapHours(-49.5), 22.5);
  EXPECT_DOUBLE_EQ(WrapHours(24), 0);
  EXPECT_DOUBLE_EQ(WrapHours(23.5), 23.5);
  EXPECT_DOUBLE_EQ(WrapHours(-1e7), WrapModulo(-1e7, 24));  // no long loop
  EXPECT_DOUBLE_EQ(WrapHours(NAN), 0.0);
  // Values far beyond 24 hours in either direction end in [0, 24) at once.
  for (double x : {-1.5e35, -1e305, -DBL_MAX, DBL_MAX, -288230376151711744.0, -1e-300, 1e300})
    EXPECT_TRUE(WrapHours(x) >= 0.0 && WrapHours(x) < 24.0) << x;
  // Here fmod leaves −1e-300, adding 24 rounds to exactly 24, and the final check turns that into
  // 0. The value −288230376151711744 in the loop above is −2^58, where 24 falls below the spacing
  // of the values.
  EXPECT_DOUBLE_EQ(WrapHours(-1e-300), 0.0);

  struct LongitudeCase {
    double in, out;
    uint16_t changed;
  };
  // The case 600 shows that only one turn is removed. ±180 lie inside the range and stay
  // unchanged.
  for (const auto& c :
       {LongitudeCase{190, -170, 1}, LongitudeCase{-540, -180, 1}, LongitudeCase{180, 180, 0},
        LongitudeCase{-180, -180, 0}, LongitudeCase{-190, 170, 1}, LongitudeCase{600, 240, 1}}) {
    double v = c.in;
    EXPECT_EQ(WrapLongitude(v), c.changed) << c.in;
    EXPECT_DOUBLE_EQ(v, c.out) << c.in;
  }
  for (const auto& c : {LongitudeCase{95, 90, 1}, LongitudeCase{-90.5, -90, 1},
                        LongitudeCase{90, 90, 0}, LongitudeCase{-12, -12, 0}}) {
    double v = c.in;
    EXPECT_EQ(ClampLatitude(v), c.changed) << c.in;
    EXPECT_DOUBLE_EQ(v, c.out);
  }
}

TEST(Numeric, WholeMinutesForms) {
  EXPECT_NEAR(SexagesimalToDecimal(12.30), 12.5, 1e-12);
  EXPECT_NEAR(SexagesimalToDecimal(-0.30), -0.5, 1e-12);
  EXPECT_NEAR(SexagesimalToDecimal(23.59), 23.983333333333, 1e-9);
  EXPECT_NEAR(SexagesimalToDecimal(-23.59), -23.983333333333, 1e-9);
  EXPECT_NEAR(SexagesimalToDecimal(23.75), 24.25, 1e-12);  // minutes are not checked

  struct Case {
    double in, out;
  };
  // 12.9925 crosses the 0.595 carry and 23.99 does not. 1e22 has a zero fraction and comes back
  // unchanged.
  for (const Case& c :
       {Case{12.5, 12.3}, Case{12.9925, 13.0}, Case{-12.9925, -13.0}, Case{23.99, 23.594},
        Case{23.9999, 24.0}, Case{-0.5, -0.3}, Case{0.0, 0.0}, Case{1e22, 1e22}})
    EXPECT_NEAR(DecimalToSexagesimal(c.in), c.out, 1e-9 * std::max(1.0, std::fabs(c.out))) << c.in;

  EXPECT_NEAR(DecimalToSexagesimalUnrounded(12.5), 12.3, 1e-12);
  EXPECT_NEAR(DecimalToSexagesimalUnrounded(-12.5), -12.3, 1e-12);
  EXPECT_NEAR(DecimalToSexagesimalUnrounded(12.9925), 12.5955, 1e-9);  // no carry below 60'

  struct SplitCase {
    double x;
    int32_t whole, minutes;
  };
  // −0.5 gives whole 0 and minutes 30, because with a zero whole part the sign is lost.
  for (const SplitCase& c :
       {SplitCase{12.75, 12, 45}, SplitCase{-0.5, 0, 30}, SplitCase{12.9999999, 13, 0},
        SplitCase{-12.9999999, -13, 0}, SplitCase{5.0, 5, 0}}) {
    int32_t w = -1, m = -1;
    SplitWholeAndMinutes(c.x, w, m);
    EXPECT_EQ(w, c.whole) << c.x;
    EXPECT_EQ(m, c.minutes) << c.x;
  }
}

TEST(Numeric, WholeMinutesIgnoreTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  // The test is skipped when the French locale is missing. Otherwise LC_NUMERIC uses a comma as
  // the decimal separator, which these helpers must ignore, and the saved LC_ALL setting is put
  // back at the end.
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale";
  EXPECT_NEAR(DecimalToSexagesimal(12.5), 12.3, 1e-12);
  EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
  EXPECT_EQ(ParseNumber("2.25"), 2.25);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Numeric, SplitAtDecimalPoint) {
  struct Case {
    const char* in;
    const char* whole;
    const char* fraction;
  };
  // The fraction of "1.2.3" keeps its second point, since only the first point splits the text.
  for (const Case& c : {Case{"12", "12", ""}, Case{".5", "", "0.5"}, Case{"-3.25", "-3", "0.25"},
                        Case{"1.2.3", "1", "0.2.3"}, Case{"", "", ""}}) {
    std::string w = "junk", f = "junk";
    SplitAtDecimalPoint(c.in, w, f);
    EXPECT_EQ(w, c.whole) << c.in;
    EXPECT_EQ(f, c.fraction) << c.in;
  }
}

TEST(Numeric, RoundingAndTolerance) {
  EXPECT_EQ(NearlyEqual(1.0, 1.000009), 1);
  EXPECT_EQ(NearlyEqual(1.0, 1.000011), 0);
  EXPECT_EQ(NearlyEqual(-5, -5), 1);
  struct Case {
    double x;
    int32_t away, halfUp;
  };
  // −0.5 and −2.5 separate the two roundings. Half away from zero gives −1 and −3, while
  // truncating x + 0.5 gives 0 and −2.
  for (const Case& c : {Case{-0.5, -1, 0}, Case{0.0, 0, 0}, Case{2.5, 3, 3}, Case{-2.5, -3, -2},
                        Case{-0.7, -1, 0}, Case{-1.7, -2, -1}, Case{1.49, 1, 1}}) {
    EXPECT_EQ(RoundToLong(c.x), c.away) << c.x;
    EXPECT_EQ(RoundHalfUpToLong(c.x), c.halfUp) << c.x;
  }
  EXPECT_EQ(TruncateToWhole(-3.9), -3.0);
  EXPECT_EQ(TruncateToWhole(3.9), 3.0);
  EXPECT_EQ(TruncateToInt32(4294967297.0), 1);  // low 32 bits
  EXPECT_EQ(TruncateToInt32(NAN), 0);
  // −0.0 is neither above nor below zero, so its sign is 0.
  EXPECT_EQ(SignOf(-0.0), 0.0);
  EXPECT_EQ(SignOf(-2), -1.0);
  EXPECT_EQ(SignOf(3), 1.0);
  EXPECT_DOUBLE_EQ(FractionalPart(-2.75), -0.75);
}

TEST(Numeric, TrigonometryInDegrees) {
  EXPECT_NEAR(SinDeg(30), 0.5, 1e-9);
  EXPECT_NEAR(CosDeg(60), 0.5, 1e-9);
  EXPECT_NEAR(TanDeg(45), 1.0, 1e-9);
  EXPECT_NEAR(AsinDeg(0.5), 30, 1e-7);
  EXPECT_NEAR(AcosDeg(0.5), 60, 1e-7);
  EXPECT_NEAR(AtanDeg(1), 45, 1e-7);
  EXPECT_NEAR(AtanRad(1), 0.785398163397, 1e-12);
  // The conversion factor is fixed to this exact double.
  EXPECT_EQ(DegToRad, 0.017453292520882225);
}

TEST(Numeric, AngularDistance) {
  EXPECT_NEAR(AngularDistance(10, 0, 350, 0), 20, 1e-7);
  // Swapping the points flips the sign, because the longitude difference now wraps to 340.
  EXPECT_NEAR(AngularDistance(350, 0, 10, 0), -20, 1e-7);
  EXPECT_EQ(AngularDistance(123, 45, 123, 45), 0);
  EXPECT_NEAR(AngularDistance(0, 90, 0, -90), 180, 1e-6);
  // The opposite point returns about −180, because 0 − 180 wraps to 180; the test checks only its
  // size.
  EXPECT_NEAR(std::fabs(AngularDistance(0, 0, 180, 0)), 180, 1e-6);
}

TEST(Numeric, NumberTexts) {
  // 1e300 prints as 301 digits, a point and two decimals.
  EXPECT_EQ(FormatFixed(1e300, 2).size(), 304u);  // no fixed buffer to overrun
  EXPECT_EQ(FormatFixed(-0.5, 6), "-0.500000");
  bool ok = false;
  EXPECT_EQ(ParseNumber("  -12.5xyz", &ok), -12.5);
  EXPECT_TRUE(ok);
  EXPECT_EQ(ParseNumber("abc", &ok), 0.0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ParseNumber("+3"), 3.0);
  // ParseInteger stops at the comma, and the two long digit runs saturate at the int32 limits.
  EXPECT_EQ(ParseInteger(" -42,X"), -42);
  EXPECT_EQ(ParseInteger("99999999999"), 2147483647);
  EXPECT_EQ(ParseInteger("-99999999999"), -2147483647 - 1);
  EXPECT_EQ(ParseInteger(""), 0);
}

}  // namespace
}  // namespace noctar
