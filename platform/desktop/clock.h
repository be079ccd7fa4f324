// The monotonic elapsed clock; tests put their own source in. (The wall clock is the sky
// model's: skyatlas/model/computer_clock.h.)
#pragma once

#include <cstdint>
#include <functional>

namespace desktop {

// Milliseconds of the monotonic clock: only differences mean something.
std::int64_t elapsedMilliseconds();
using ElapsedSource = std::function<std::int64_t()>;
// Replaces the elapsed clock (an empty source restores the real one); returns the previous one.
ElapsedSource setElapsedSource(ElapsedSource source);

}  // namespace desktop
