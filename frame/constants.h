// The circle constants as the simulations write them. Most take π to eight
// digits (degrees to radians as 3.1415926 / 180, 2π as 6.2831852); the geometry
// and the three-cycle chart take them to fifteen.
#pragma once

namespace frame {

inline constexpr double kPiEightDigits = 3.1415926;
inline constexpr double kTwoPiEightDigits = 6.2831852;
inline constexpr double kPiFifteenDigits = 3.14159265358979;
inline constexpr double kTwoPiFifteenDigits = 6.28318530717958;

}  // namespace frame
