// The shared main() of the desktop and sky atlas benchmarks.
#pragma once

#include <functional>

namespace noctar::benchsupport {

// A step run after the last benchmark, before the application ends (last registered first).
void AtBenchmarksEnd(std::function<void()> step);

}  // namespace noctar::benchsupport
