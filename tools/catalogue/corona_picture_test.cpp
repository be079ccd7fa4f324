// The corona picture: a whole uncompressed bitmap file, bright at the Sun's limb and black at
// the square's edges, so that no square shows around the eclipsed Sun.
#include "tools/catalogue/corona_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace catalogue {
namespace {

uint32_t at32(const std::vector<unsigned char>& f, size_t at) {
  return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 |
         uint32_t(f[at + 3]) << 24;
}

TEST(CoronaPicture, WholeFileBrightLimbBlackEdges) {
  const int side = 256;
  const std::vector<unsigned char> f = CoronaPictureBytes(side);
  ASSERT_EQ(f.size(), 54u + 256u * 3u * 256u);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(at32(f, 2), f.size());
  EXPECT_EQ(at32(f, 10), 54u);
  EXPECT_EQ(at32(f, 18), 256u);
  EXPECT_EQ(at32(f, 22), 256u);
  EXPECT_EQ(f[28], 24);
  EXPECT_EQ(at32(f, 30), 0u);  // uncompressed
  const auto red = [&](int x, int y) {
    return f[54 + size_t(side - 1 - y) * 768 + size_t(x) * 3 + 2];
  };
  const int limb = static_cast<int>(128 + side / 2.29592 + 2);  // just outside the Sun
  EXPECT_GT(red(limb, 128), 60);
  EXPECT_GT(red(128, 255 - limb), 60);
  for (int k = 0; k < side; ++k) {
    EXPECT_EQ(red(k, 0), 0) << k;
    EXPECT_EQ(red(0, k), 0) << k;
    EXPECT_EQ(red(k, side - 1), 0) << k;
    EXPECT_EQ(red(side - 1, k), 0) << k;
  }
}

}  // namespace
}  // namespace catalogue
