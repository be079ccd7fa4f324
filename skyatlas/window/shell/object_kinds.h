// The object kinds as the 32-bit numbers that the window's routines pass with an index.
#pragma once

#include <cstdint>

#include "skyatlas/model/sky_model.h"

namespace noctar {

inline constexpr int32_t kStar = static_cast<int32_t>(ObjectKind::Star);
inline constexpr int32_t kDeepSky = static_cast<int32_t>(ObjectKind::DeepSky);
inline constexpr int32_t kZStar = static_cast<int32_t>(ObjectKind::ZStar);
inline constexpr int32_t kConstellation = static_cast<int32_t>(ObjectKind::Constellation);
inline constexpr int32_t kBody = static_cast<int32_t>(ObjectKind::Body);
inline constexpr int32_t kTrajectory = static_cast<int32_t>(ObjectKind::TrajectoryPoint);
inline constexpr int32_t kMoon = static_cast<int32_t>(ObjectKind::JupiterMoon);

}  // namespace noctar
