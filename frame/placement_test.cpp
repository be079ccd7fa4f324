#include "frame/placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace frame {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Placement, FromCommandLineTable) {
  const struct {
    const char* text;
    std::optional<FormPosition> expected;
  } cases[] = {
      {"", std::nullopt},  // stays centred
      {"1200 800", FormPosition{1200, 800}},
      {"0 0", FormPosition{0, 0}},
      {"1200", FormPosition{0, 1200}},  // no blank: the top alone
      {"1200 800 #3", FormPosition{1200, 800}},
      {"1200 800 300", FormPosition{1200, 800300}},  // the blank inside the top is passed over
      {"abc def", FormPosition{0, 0}},
      {"1200 x", FormPosition{1200, 0}},
      {"100.5 200.5", FormPosition{100, 200}},  // halves to even
      {"101.5 -0.5", FormPosition{102, 0}},
      {"-300 -450", FormPosition{-300, -450}},
      {" 1200 800", FormPosition{0, 1200800}},  // the first blank comes first
      {"1200  800", FormPosition{1200, 800}},
      {"1200,5 800", FormPosition{1200, 800}},  // a comma is no decimal sign
      {"1e3 2E3", FormPosition{1000, 2000}},
      {" ", FormPosition{0, 0}},
      {"\t1200 800", FormPosition{1200, 800}},
      {"99999999999 -99999999999", FormPosition{kMax, kMin}},  // clamped to 32 bits
      {"1e400 -1e400", FormPosition{kMax, kMin}},
      {"2147483647 -2147483648", FormPosition{kMax, kMin}},
      {"2147483646.5 0", FormPosition{2147483646, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlacementFromCommandLine(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Placement, ClampedTwips) {
  EXPECT_EQ(ClampedTwips(2.5), 2);
  EXPECT_EQ(ClampedTwips(3.5), 4);
  EXPECT_EQ(ClampedTwips(2147483647.5), kMax);
  EXPECT_EQ(ClampedTwips(-2147483648.5), kMin);
  EXPECT_EQ(ClampedTwips(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace frame
