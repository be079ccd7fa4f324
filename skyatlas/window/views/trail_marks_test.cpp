// Trail marks: what is drawn by exclusive or goes away exactly when drawn again, the trail stays,
// the Earth lines, arcs and distances with their conditions, and the sky chart's limits.
#include "skyatlas/window/views/trail_marks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/desktop/window.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class TrailMarksTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky();
    testsupport::MakeDefaultChartFonts();
    DrawingObjects.whitePen = desktop::stockPen(desktop::Stock::WhitePen);
    // Small pictures of our own: a filled square with a corner cut, distinct per set.
    for (auto* set : {&DrawingObjects.bodyPictures}) {
      for (NamedBitmap& nb : *set) nb.bitmap = picture(0x00FF00);
    }
    for (NamedBitmap& nb : DrawingObjects.icons) nb.bitmap = picture(0xFF0000);
    for (NamedBitmap& nb : DrawingObjects.moonPhases) nb.bitmap = picture(0x0000FF);
    DrawingObjects.cometIcon.bitmap = picture(0xFF00FF);
    DrawingObjects.minorPlanetIcon.bitmap = picture(0x00FFFF);
    testsupport::DrawChartIntoBitmap(bitmap, surface, 400, 300);
    // A background that is not plain, so that any pixel left behind shows.
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) bitmap.setPixel(x, y, uint32_t((x * 7 + y * 13) & 0x3F3F3F));
    ChartLayout.width = 400;
    ChartLayout.height = 300;
    CurrentChart.viewKind = ViewSolarSystem;
    CurrentTime.trailMarkMode = 0;
    CurrentTime.trailDisplayBits = 0x0F;
    for (int32_t i = 0; i < BodyTable.count; ++i) {
      BodyTable[size_t(i)].flags &= ~(body_flags::InsideChart | 0x80u);
      BodyTable[size_t(i)].geoLongitude = 0;
    }
    // The Sun in the middle, the Earth below it, Mars and Venus about.
    Place(BodySun, 200, 150, 0);
    Place(BodyEarth, 200, 220, 180);
    Place(BodyMars, 300, 100, 60);
    Place(BodyVenus, 150, 130, 340);
    BodyTable[size_t(BodyMars)].observerDistance = 1.52;
    BodyTable[size_t(BodyVenus)].observerDistance = 0.45;
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    ResetGlobalState();
  }
  static desktop::Bitmap picture(uint32_t colour) {
    desktop::Bitmap b = desktop::Bitmap::create(16, 16);
    for (int y = 3; y < 12; ++y)
      for (int x = 3; x < 12; ++x)
        if (x + y > 8) b.setPixel(x, y, colour);
    return b;
  }
  static void Place(int32_t body, int32_t x, int32_t y, double eclipticLongitude) {
    BodyRecord& b = BodyTable[size_t(body)];
    b.screenX = x;
    b.screenY = y;
    b.flags |= body_flags::InsideChart | body_flags::Shown;
    b.geoLongitude = eclipticLongitude;
    b.geoRa = eclipticLongitude / 15.0;
    b.geoDec = 0;
  }
  static void LeaveChart() {
    for (int32_t i = 0; i < BodyTable.count; ++i)
      BodyTable[size_t(i)].flags &= ~body_flags::InsideChart;
  }
  std::vector<uint32_t> pixels() const {
    std::vector<uint32_t> v;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) v.push_back(bitmap.pixel(x, y));
    return v;
  }
  int differences(const std::vector<uint32_t>& a) const {
    const std::vector<uint32_t> b = pixels();
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(TrailMarksTest, MarksDrawnTwiceLeaveThePictureByteForByte) {
  for (uint16_t set : {1, 2}) {
    SCOPED_TRACE(set);
    CurrentDisplayOptions.bodyPictureSet = set;
    const std::vector<uint32_t> before = pixels();
    DrawTrailMarks(1);
    EXPECT_GT(differences(before), 300) << "pictures, lines, an arc and texts";
    for (int32_t b : {int32_t{BodyMars}, int32_t{BodyVenus}})
      EXPECT_EQ(BodyTable[size_t(b)].flags & (0x100u | 0x200u | 0x8000u), 0x8300u) << b;
    // The same places again: the old marks go, the same new ones come.
    const std::vector<uint32_t> drawn = pixels();
    DrawTrailMarks(2);
    EXPECT_EQ(differences(drawn), 0);
    // Every body off the chart: all that moves is removed, exactly.
    LeaveChart();
    DrawTrailMarks(2);
    EXPECT_EQ(differences(before), 0);
    for (int32_t i = 0; i < BodyTable.count; ++i)
      EXPECT_EQ(BodyTable[size_t(i)].flags & (0x80u | 0x100u | 0x200u | 0x8000u), 0u) << i;
    for (int32_t b : {int32_t{BodySun}, int32_t{BodyEarth}, int32_t{BodyMars}, int32_t{BodyVenus}})
      BodyTable[size_t(b)].flags |= body_flags::InsideChart;
  }
}

TEST_F(TrailMarksTest, TheTrailStaysWhenThePicturesMove) {
  CurrentTime.trailDisplayBits = 0;
  CurrentTime.trailMarkMode = 2;  // lines
  const std::vector<uint32_t> before = pixels();
  DrawTrailMarks(1);
  Place(BodyMars, 330, 100, 61);    // 30 pixels on
  Place(BodyVenus, 150, 260, 341);  // 130 pixels: too far for a line
  DrawTrailMarks(2);
  LeaveChart();
  DrawTrailMarks(2);
  for (int x = 300; x < 330; ++x) EXPECT_EQ(bitmap.pixel(x, 100), kWhite) << x;
  EXPECT_NE(bitmap.pixel(150, 200), kWhite) << "a long step leaves a gap";
  // Nothing else is left.
  EXPECT_EQ(differences(before), 30);
}

// Drawn on the window, a step changes the screen only where its marks lie.
TEST_F(TrailMarksTest, OnTheWindowAStepRepaintsOnlyItsMarks) {
  desktop::Window w("trail", nullptr, 400, 300);
  desktop::Surface front = w.surface();
  ChartDeviceContext = &front;
  CurrentTime.trailDisplayBits = 0;
  CurrentTime.trailMarkMode = 2;
  DrawTrailMarks(1);
  w.takeDrawnAreas();
  Place(BodyMars, 330, 100, 61);
  DrawTrailMarks(2);
  int area = 0;
  for (const desktop::Rect& r : w.takeDrawnAreas()) area += r.width() * r.height();
  EXPECT_GT(area, 2 * 16 * 16) << "Mars's old and new pictures at least";
  EXPECT_LT(area, 20 * 16 * 16) << "the pictures and the trail, not the chart";
  ChartDeviceContext = nullptr;
}

TEST_F(TrailMarksTest, DotsInTheFirstStepToo) {
  CurrentTime.trailDisplayBits = 0;
  CurrentTime.trailMarkMode = 1;
  DrawTrailMarks(1);
  LeaveChart();
  DrawTrailMarks(2);
  EXPECT_EQ(bitmap.pixel(300, 100), kWhite);
  EXPECT_EQ(bitmap.pixel(150, 130), kWhite);
}

TEST_F(TrailMarksTest, NoLineOrArcWhereTheyWouldMeanNothing) {
  struct Case {
    const char* name;
    int32_t x, y;
    double longitude;
    uint32_t flags;  // line 0x100, arc 0x200, distance 0x8000
  } cases[] = {
      {"at the Earth's pixel", 200, 220, 60, 0},
      {"within 10 pixels of the Sun", 205, 155, 60, 0x8100},
      {"within a degree of the Sun's longitude", 300, 100, 0.5, 0x8100},
      {"well away", 300, 100, 60, 0x8300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(BodyMars, c.x, c.y, c.longitude);
    DrawTrailMarks(1);
    EXPECT_EQ(BodyTable[size_t(BodyMars)].flags & 0x8300u, c.flags);
  }
}

TEST_F(TrailMarksTest, TheArcRunsFromTheSunEastwardAndTheDistanceIsKept) {
  DrawTrailMarks(1);
  const TrailMarkState mars = ReadTrailMarkState(BodyTable[size_t(BodyMars)]);
  // Mars 60 degrees east of the Sun: from the Sun's direction to Mars's.
  EXPECT_EQ(mars.arc[4], 200);
  EXPECT_EQ(mars.arc[5], 150);
  EXPECT_EQ(mars.arc[6], 300);
  EXPECT_EQ(mars.arc[7], 100);
  EXPECT_EQ(mars.angle, 60);
  EXPECT_EQ(mars.angleX, (200 + 200 + 300) / 3);
  EXPECT_FLOAT_EQ(mars.distance, 1.52f);
  EXPECT_EQ(mars.distanceY, 85);
  // Venus 20 degrees west: from Venus to the Sun.
  const TrailMarkState venus = ReadTrailMarkState(BodyTable[size_t(BodyVenus)]);
  EXPECT_EQ(venus.arc[4], 150);
  EXPECT_EQ(venus.arc[6], 200);
  EXPECT_EQ(venus.angle, 20);
  // The Earth's record keeps the start of the lines.
  const TrailMarkState earth = ReadTrailMarkState(BodyTable[size_t(BodyEarth)]);
  EXPECT_EQ(earth.lineEndX, 200);
  EXPECT_EQ(earth.lineEndY, 220);
  // Mars lies above the Earth, more than 20 pixels off its row: the line ends at the top.
  EXPECT_EQ(mars.lineEndY, 0);
  EXPECT_EQ(mars.lineEndX, 200 + (0 - 220) * (300 - 200) / (100 - 220) + 0);
}

TEST_F(TrailMarksTest, OnTheSkyChartOnlyPicturesAndTrails) {
  CurrentChart.viewKind = ViewSky;
  Place(BodyMoon, 50, 50, 10);
  const std::vector<uint32_t> before = pixels();
  DrawTrailMarks(1);
  for (int32_t i = 0; i < BodyTable.count; ++i)
    EXPECT_EQ(BodyTable[size_t(i)].flags & 0x8300u, 0u) << i;
  EXPECT_EQ(BodyTable[size_t(BodyEarth)].flags & 0x80u, 0u) << "no Earth on the sky chart";
  EXPECT_NE(BodyTable[size_t(BodyMoon)].flags & 0x80u, 0u);
  LeaveChart();
  DrawTrailMarks(2);
  EXPECT_EQ(differences(before), 0);
}

}  // namespace
}  // namespace noctar
