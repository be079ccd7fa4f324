/*
 * Tests the object accessors over small, freshly built tables. SetUp clears the global state,
 * applies the state-block defaults and allocates four stars, four deep-sky objects, every
 * constellation and the built-in bodies. TearDown clears the state again so no test sees another's
 * records. The DeepSky helper writes raw type values into a deep-sky record, and the tests read
 * them back through the typed getters. They also cover the label bit shared by the Sun's star slot
 * and body 0, the no-value answers for unknown objects and the constellation show-state summary.
 */
#include "skyatlas/model/object_access.h"

#include <gtest/gtest.h>

#include <cstring>

#include "skyatlas/model/sky_model.h"

namespace noctar {
namespace {

class ObjectAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    StarTable.Allocate(4, 1);
    StarTable.count = 4;
    DeepSkyTable.Allocate(4);
    DeepSkyTable.count = 4;
    ConstellationTable.Allocate(ConstellationCount);
    ConstellationTable.count = ConstellationCount;
    BodyTable.Allocate(BuiltInBodyCount);
    BodyTable.count = BuiltInBodyCount;
  }
  void TearDown() override { ResetGlobalState(); }
  // Offsets are given as if typeData began at 12, so offset 20 writes typeData bytes 8 to 11.
  // Floats take four bytes and shorts two, copied byte by byte so that alignment never matters.
  static void DeepSky(int i, int16_t type, std::initializer_list<std::pair<int, float>> floats,
                      std::initializer_list<std::pair<int, uint16_t>> shorts) {
    auto& d = DeepSkyTable[static_cast<size_t>(i)];
    d.type = type;
    for (auto [offset, v] : floats) std::memcpy(d.typeData + (offset - 12), &v, 4);
    for (auto [offset, v] : shorts) std::memcpy(d.typeData + (offset - 12), &v, 2);
  }
};

TEST_F(ObjectAccessTest, SunLabelIsShared) {
  // Labelling the Sun through its star slot must show up on body 0, and clearing body 0 must clear
  // the star slot.
  SetObjectLabelled(1, SunStarIndex(), 1);
  EXPECT_EQ(IsObjectLabelled(5, 0), 1);
  SetObjectLabelled(5, 0, 0);
  EXPECT_EQ(IsObjectLabelled(1, SunStarIndex()), 0);
  SetObjectLabelled(1, 2, 3);  // only the lowest bit counts
  EXPECT_EQ(IsObjectLabelled(1, 2), 1);
  EXPECT_EQ(IsObjectLabelled(5, 0), 0);
}

TEST_F(ObjectAccessTest, DeepSkyTypeValues) {
  // For type 2 the magnitude comes from offset 32 (6500 thousandths, 6.5). The single extent at
  // offset 20 fills both outputs.
  DeepSky(0, 2, {{20, 600.0f}, {24, 7000.0f}}, {{34, NoMagnitudeMark}, {32, 6500}});
  EXPECT_EQ(GetDeepSkyMagnitude(0), 6500);
  EXPECT_DOUBLE_EQ(GetObjectMagnitude(2, 0), 6.5);
  double a = -1, b = -1;
  GetDeepSkyDimensions(0, a, b);
  EXPECT_EQ(a, 600.0);
  EXPECT_EQ(b, 600.0);  // one stored value serves both

  // Type 32 keeps two extents at offsets 12 and 16. No magnitude or distance is written, so the
  // getters answer -32222 and 0.0.
  DeepSky(1, 32, {{12, 10.0f}, {16, 20.0f}}, {});
  EXPECT_EQ(GetDeepSkyMagnitude(1), -32222);
  EXPECT_DOUBLE_EQ(GetObjectMagnitude(2, 1), -32.222);
  EXPECT_EQ(GetDeepSkyDistance(1), 0.0);
  GetDeepSkyDimensions(1, a, b);
  EXPECT_EQ(a, 10.0);
  EXPECT_EQ(b, 20.0);

  DeepSky(2, 3, {{12, 10.0f}}, {});
  // The -7 sentinels show that a type without extents leaves both outputs untouched.
  a = b = -7;
  GetDeepSkyDimensions(2, a, b);
  EXPECT_EQ(a, -7);
  EXPECT_EQ(b, -7);
  EXPECT_EQ(GetDeepSkyDistance(2), 0.0);
  EXPECT_EQ(GetDeepSkyMagnitude(2), -32222);
}

TEST_F(ObjectAccessTest, NoMagnitudeWithoutComputing) {
  // The Moon, a constellation and a city have no magnitude until something computes one.
  EXPECT_DOUBLE_EQ(GetObjectMagnitude(5, BodyMoon), -32.222);
  EXPECT_DOUBLE_EQ(GetObjectMagnitude(4, 3), -32.222);
  EXPECT_DOUBLE_EQ(GetObjectMagnitude(6, 0), -32.222);
}

TEST_F(ObjectAccessTest, OutOfRangeAnswersNoValue) {
  for (auto [kind, index] : std::initializer_list<std::pair<int32_t, int32_t>>{
           {1, -1}, {1, 99}, {2, 4}, {3, 0}, {5, 13}, {7, 0}, {8, 4}, {42, 0}}) {
    double a = 0, b = 0;
    GetObjectPosition(kind, index, a, b);
    EXPECT_EQ(a, NoValueMark) << kind << "/" << index;
    int32_t x = 0, y = 0;
    GetObjectScreenPoint(kind, index, x, y);
    EXPECT_EQ(x, NoValueMark);
    EXPECT_EQ(IsObjectLabelled(kind, index), 0);
    SetObjectLabelled(kind, index, 1);  // must not write anywhere
    EXPECT_DOUBLE_EQ(GetObjectMagnitude(kind, index), -32.222);
  }
}

TEST_F(ObjectAccessTest, ConstellationShowState) {
  for (int i = 0; i < 80; ++i)
    ConstellationTable[static_cast<size_t>(i)].flags = constellation_flags::FigureDefined;
  UpdateConstellationShowState(2);
  EXPECT_EQ(CurrentDisplayOptions.figureSummary, 2);
  EXPECT_FALSE(ConstellationTable[85].flags & constellation_flags::FigureShown);
  EXPECT_TRUE(ConstellationTable[5].flags & constellation_flags::FigureShown);
  // Mode 1 only recomputes the summary. With figures shown for the first 80 only, it reads 1
  // (some); once mode 0 has hidden them all, it reads 0.
  UpdateConstellationShowState(1);
  EXPECT_EQ(CurrentDisplayOptions.figureSummary, 1);
  UpdateConstellationShowState(0);
  UpdateConstellationShowState(1);
  EXPECT_EQ(CurrentDisplayOptions.figureSummary, 0);
}

}  // namespace
}  // namespace noctar
