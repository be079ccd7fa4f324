// Unit conversions, wrap and rounding rules and the equality tolerance of the whole sky atlas.
// Every computation uses these rather than its own: their factors and directions decide the
// numbers shown everywhere.
#pragma once

#include <cstdint>
#include <string>

namespace noctar {

constexpr double DegToRad = 0.017453292520882225;  // the double nearest to 1/57.29577951
constexpr double RadToDeg = 57.29577951;
constexpr double MinutesFactor = 0.6;
constexpr double InverseMinutesFactor = 1.6666666666666667;
constexpr double EqualityTolerance = 0.00001;

// Whole part (before the first '.') and "0.<rest>" (empty when there is no '.').
void SplitAtDecimalPoint(const std::string& number, std::string& whole, std::string& fraction);

double WrapModulo(double x, double y);  // in [0, y) for y > 0
double SexagesimalToDecimal(double x);  // d.mm to decimal: 23.59 -> 23.98333
double DecimalToSexagesimalUnrounded(double x);
double DecimalToSexagesimal(double x);  // decimal to d.mm, rounded through six decimals
// Whole part and whole minutes of |x| style values; the sign is carried by the whole part alone.
void SplitWholeAndMinutes(double x, int32_t& whole, int32_t& minutes);
double SignOf(double x);

double SinDeg(double x);
double CosDeg(double x);
double TanDeg(double x);
double AsinDeg(double x);
double AcosDeg(double x);
double AtanDeg(double x);
double AtanRad(double x);

double WrapHours(double x);  // [0, 24)
double FractionalPart(double x);
uint16_t NearlyEqual(double a, double b);
int32_t RoundToLong(double x);        // half away from zero
int32_t RoundHalfUpToLong(double x);  // trunc(x + 0.5)
double TruncateToWhole(double x);
// Truncation toward zero keeping the low 32 bits (the rule for every float-to-integer step).
int32_t TruncateToInt32(double x);
uint16_t ClampLatitude(double& latitude);
uint16_t WrapLongitude(double& longitude);
double AngularDistance(double l1, double b1, double l2, double b2);

// Number texts with a decimal point whatever the locale; never overrun.
std::string FormatFixed(double x, int decimals);  // "%.*f"
// Reads a decimal number at the start of text (after blanks); 0 when there is none.
// Accepts only a decimal point. Sets *ok when given.
double ParseNumber(const std::string& text, bool* ok = nullptr);
// Reads a decimal integer like atol (leading blanks, sign, digits); 0 when none; saturates.
int32_t ParseInteger(const std::string& text);

}  // namespace noctar
