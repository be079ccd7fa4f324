#include "tools/catalogue/horizon.h"

#include <gtest/gtest.h>

#include <algorithm>

// The landscape draws: not flat, never below the mathematical horizon, low enough to leave the
// sky near the horizon visible, and joined smoothly across azimuth 0.
TEST(Horizon, GentleAndNotFlat) {
  const std::vector<double> h = catalogue::HorizonProfile();
  ASSERT_EQ(h.size(), 360u);
  const auto [low, high] = std::minmax_element(h.begin(), h.end());
  EXPECT_GE(*low, 0.5);
  EXPECT_LE(*high, 15.0);
  EXPECT_GT(*high - *low, 5.0);
  EXPECT_LT(std::abs(h[359] - h[0]), 1.0);
}
