/*
 * Implements the atlas's number helpers: degree-and-minute forms, wrapping into ranges, truncation
 * and rounding to 32-bit integers, trigonometry in degrees, and number text that ignores the
 * locale. The minute conversions print the value with six decimals through FormatFixed and split
 * that text at its point, so their rounding is that of the printed value. TruncateToInt32 is the
 * common step behind the rounding helpers.
 */
#include "skyatlas/model/numeric.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace noctar {

// Everything after the first point goes into the fraction, so "1.2.3" gives "1" and "0.2.3". An
// empty whole part stays empty.
void SplitAtDecimalPoint(const std::string& number, std::string& whole, std::string& fraction) {
  size_t dot = number.find('.');
  if (dot == std::string::npos) {
    whole = number;
    fraction.clear();
    return;
  }
  whole = number.substr(0, dot);
  fraction = "0." + number.substr(dot + 1);
}

// The inner fmod keeps the sign of x, adding y makes it positive, and the outer fmod brings it
// into [0, y). For example, −30 with 360 gives −30, then 330, then 330.
double WrapModulo(double x, double y) {
  return std::fmod(std::fmod(x, y) + y, y);
}

// The fraction is read as minutes with the point moved: 23.59 gives 23 + 0.59 × 1.6667 = 23.98333.
// Minutes of 60 or more are not rejected.
double SexagesimalToDecimal(double x) {
  double w = std::trunc(x);
  double f = x - w;
  return w + f * InverseMinutesFactor;
}

double DecimalToSexagesimalUnrounded(double x) {
  double w = std::trunc(x);
  double f = x - w;
  // The fraction is scaled by 0.6 without rounding, so 12.9925 gives 12.5955. If the minutes part
  // comes out at 0.6 or more, one whole unit is carried in the sign of w instead.
  double v = w + MinutesFactor * f;
  double av = std::fabs(v);
  if (av - std::trunc(av) >= 0.6) return w + SignOf(w);
  return v;
}

namespace {

// "%f" of x cut at the point: the whole-part text and the fraction text "0.xxxxxx".
void SixDecimalParts(double x, std::string& whole, std::string& fraction) {
  SplitAtDecimalPoint(FormatFixed(x, 6), whole, fraction);
}

}  // namespace

double DecimalToSexagesimal(double x) {
  std::string whole, fraction;
  SixDecimalParts(x, whole, fraction);
  double w = ParseNumber(whole);
  double m = MinutesFactor * ParseNumber(fraction);
  // The sign is taken from x, because a whole text of "-0" parses to zero. So −0.5 gives −0 + (−1
  // × 0.3) = −0.3.
  double s = SignOf(x);
  // From "12.992500", m = 0.6 × 0.9925 = 0.5955, which reaches 0.595 and carries to 13. For 23.99,
  // m = 0.594, so the result stays 23.594.
  if (m >= 0.595) {
    m = 0.0;
    w += s;
  }
  return w + s * m;
}

void SplitWholeAndMinutes(double x, int32_t& whole, int32_t& minutes) {
  std::string w, f;
  SixDecimalParts(x, w, f);
  whole = ParseInteger(w);
  // Minutes are truncated from the six-decimal fraction, and the whole part already carries the
  // text's rounding. So 12.9999999 prints as "13.000000" and gives 13 and 0, and −0.5 gives 0 and
  // 30.
  minutes = TruncateToInt32(60.0 * ParseNumber(f));
  if (minutes >= 60) {
    minutes = 0;
    whole += x >= 0 ? 1 : -1;
  }
}

double SignOf(double x) {
  if (x > 0) return 1.0;
  if (x < 0) return -1.0;
  return 0.0;
}

double SinDeg(double x) {
  return std::sin(x * DegToRad);
}
double CosDeg(double x) {
  return std::cos(x * DegToRad);
}
double TanDeg(double x) {
  return std::tan(x * DegToRad);
}
double AsinDeg(double x) {
  return std::asin(x) * RadToDeg;
}
double AcosDeg(double x) {
  return std::acos(x) * RadToDeg;
}
double AtanDeg(double x) {
  return std::atan(x) * RadToDeg;
}
double AtanRad(double x) {
  return std::atan(x);
}

double WrapHours(double x) {
  if (!std::isfinite(x)) return 0.0;
  // fmod is exact for every finite x; adding 24 while negative would never end once 24 is
  // below the value's spacing (about 2^58 hours).
  double r = std::fmod(x, 24.0);
  if (r < 0) r += 24.0;
  return r < 24.0 ? r : 0.0;  // a tiny negative remainder rounds up to 24
}

double FractionalPart(double x) {
  return x - std::trunc(x);
}

uint16_t NearlyEqual(double a, double b) {
  return std::fabs(a - b) <= EqualityTolerance ? 1 : 0;
}

int32_t TruncateToInt32(double x) {
  if (!std::isfinite(x)) return 0;
  double t = std::trunc(x);
  // Values whose truncation fits in int32 convert directly. Larger ones wrap by 2^32: 4294967297
  // gives 1, and −4294967297 becomes 4294967295, which is −1.
  if (t >= -2147483648.0 && t < 2147483648.0) return static_cast<int32_t>(t);
  // Keep the low 32 bits, as the conversion of the original platform does.
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(m));
}

int32_t RoundToLong(double x) {
  return TruncateToInt32(x > 0 ? x + 0.5 : x - 0.5);
}
// Because the step truncates toward zero, halves round up only for positive values. For example,
// −2.5 gives −2.0 and then −2, and −0.7 gives −0.2 and then 0.
int32_t RoundHalfUpToLong(double x) {
  return TruncateToInt32(x + 0.5);
}
double TruncateToWhole(double x) {
  return static_cast<double>(TruncateToInt32(x));
}

uint16_t ClampLatitude(double& latitude) {
  if (latitude > 90.0) {
    latitude = 90.0;
    return 1;
  }
  if (latitude < -90.0) {
    latitude = -90.0;
    return 1;
  }
  return 0;
}

// The value moves by at most one turn, since after adding 360 it can no longer exceed 180. So 600
// gives 240, and ±180 stay as they are.
uint16_t WrapLongitude(double& longitude) {
  uint16_t changed = 0;
  if (longitude < -180.0) {
    longitude += 360.0;
    changed = 1;
  }
  if (longitude > 180.0) {
    longitude -= 360.0;
    changed = 1;
  }
  return changed;
}

double AngularDistance(double l1, double b1, double l2, double b2) {
  double dx = CosDeg(l1) * CosDeg(b1) - CosDeg(l2) * CosDeg(b2);
  double dy = SinDeg(l1) * CosDeg(b1) - SinDeg(l2) * CosDeg(b2);
  double dz = SinDeg(b1) - SinDeg(b2);
  // The chord between the two unit vectors is twice the sine of half the angle. The half chord is
  // capped at 1 so that rounding cannot push asin out of its domain.
  double chord = std::sqrt(dx * dx + dy * dy + dz * dz);
  double h = chord * 0.5;
  if (h > 1.0) h = 1.0;
  double angle = 2.0 * AsinDeg(h);
  // The sign gives the direction. For (350, 0) against (10, 0) the difference wraps to 340, which
  // is at least 180, so the result is −20.
  if (WrapModulo(l1 - l2, 360.0) >= 180.0) return -angle;
  return angle;
}

std::string FormatFixed(double x, int decimals) {
  // Numbers go through to_chars: a decimal point whatever the locale, and no fixed buffer to
  // overrun however large the value.
  if (decimals < 0) decimals = 0;
  if (std::isnan(x)) return std::signbit(x) ? "-nan" : "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // The buffer starts at 32 characters and doubles until to_chars fits. For example, 1e300 with
  // two decimals needs 304 characters, so it is printed into 512 and cut to 304.
  std::string out(32, '\0');
  for (;;) {
    auto [end, ec] =
        std::to_chars(out.data(), out.data() + out.size(), x, std::chars_format::fixed, decimals);
    if (ec == std::errc()) {
      out.resize(static_cast<size_t>(end - out.data()));
      return out;
    }
    out.resize(out.size() * 2);
  }
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

double ParseNumber(const std::string& text, bool* ok) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  if (first < last && *first == '+') ++first;  // from_chars takes no '+'
  double v = 0.0;
  // Reading stops at the first character that cannot continue the number, so "  -12.5xyz" gives
  // −12.5 with ok set.
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Keep the sign and saturate as strtod does.
    bool negative = first < last && *first == '-';
    if (ok) *ok = true;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (ec != std::errc()) {
    if (ok) *ok = false;
    return 0.0;
  }
  (void)ptr;
  if (ok) *ok = true;
  return v;
}

int32_t ParseInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    // Capping at 2^31 while reading keeps the int64 from overflowing on long digit runs and still
    // lets "-2147483648" through. Positive values are then capped at 2147483647.
    if (v > 2147483648LL) v = 2147483648LL;
    ++i;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  return static_cast<int32_t>(v);
}

}  // namespace noctar
