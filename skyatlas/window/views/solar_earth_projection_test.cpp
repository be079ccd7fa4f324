// Solar-system and Earth projections: the body placement with its tilt, off-chart and legend
// cases, the globe and the flat map, the clamp, and clicks on the globe found back.
#include "skyatlas/window/views/solar_earth_projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

class SolarEarthProjectionTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    testsupport::SetPlainChartLayout(800, 600);
    ChartLayoutRecord& L = ChartLayout;
    L.radius = 290;
    L.roundCentreX = 495;
    LegendReserved = 0;
    CurrentChart.pixelsPerAu = 100.0;
    setTilt(90.0);
    CurrentChart.globeRadius = 250.0;
    setPlace(48.0, 2.0);
  }
  void TearDown() override {
    LegendReserved = 0;
    ResetGlobalState();
  }
  static void setTilt(double t) {
    CurrentChart.solarTilt = t;
    CurrentChart.sinSolarTilt = SinDeg(t);
    CurrentChart.cosSolarTilt = CosDeg(t);
  }
  static void setPlace(double lat, double lon) {
    ObserverPlace.latitude = lat;
    ObserverPlace.sinLatitude = SinDeg(lat);
    ObserverPlace.cosLatitude = CosDeg(lat);
    ObserverPlace.longitude = lon;
  }
  static BodyRecord body(double lambda, double beta, double r) {
    BodyRecord b{};
    b.helioLongitude = lambda;
    b.helioLatitude = beta;
    b.helioDistance = r;
    b.screenX = NoValueMark;
    b.screenY = NoValueMark;
    return b;
  }
};

TEST_F(SolarEarthProjectionTest, BodyPlacementWithTilt) {
  struct Case {
    double tilt, lambda, beta, r;
    int32_t x, y;
    int16_t onChart;
  } cases[] = {
      {90, 90, 0, 1, 400, 200, 1},       // seen from the north: one AU above the centre
      {0, 90, 0, 1, 400, 300, 1},        // edge-on: on the centre row
      {90, 0, 0, 1, 500, 300, 1},        // the vernal direction to the right
      {90, 180, 0, 2.5, 150, 300, 1},    // the opposite side
      {0, 0, 90, 2, 400, 100, 1},        // edge-on, height above the ecliptic goes up
      {90, 0, 90, 2, 400, 300, 1},       // from the north, the pole sits on the Sun
      {90, 270, 0, 3.5, 400, 650, 0},    // below the bottom: stored, off the chart
      {30, 90, 0, 2, 400, 200, 1},       // sin 30 = 0.5
      {90, 45, 0, 1, 471, 229, 1},       // 70.71 rounds to 71
      {90, -90, 0, 0.005, 400, 301, 1},  // 0.5 pixel rounds away from zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " lambda " << c.lambda << " beta "
                                    << c.beta << " r " << c.r);
    setTilt(c.tilt);
    BodyRecord b = body(c.lambda, c.beta, c.r);
    EXPECT_EQ(ProjectBodySolarView(b, 1), c.onChart);
    EXPECT_EQ(b.screenX, c.x);
    EXPECT_EQ(b.screenY, c.y);
  }
}

TEST_F(SolarEarthProjectionTest, OffChartColumnsAndLegend) {
  // Beyond the right or left edge: with checkX nothing is stored, without it the position is.
  for (double lambda : {0.0, 180.0}) {
    SCOPED_TRACE(lambda);
    BodyRecord b = body(lambda, 0, 10);
    EXPECT_EQ(ProjectBodySolarView(b, 1), 0);
    EXPECT_EQ(b.screenX, NoValueMark);
    EXPECT_EQ(b.screenY, NoValueMark);
    EXPECT_EQ(ProjectBodySolarView(b, 0), 0);
    EXPECT_EQ(b.screenX, lambda == 0 ? 1400 : -600);
    EXPECT_EQ(b.screenY, 300);
  }
  // Under the legend: stored, but not visible; outside it visible again.
  LegendReserved = 1;
  LegendRect = {450, 250, 550, 350};
  BodyRecord b = body(0, 0, 1);
  EXPECT_EQ(ProjectBodySolarView(b, 1), 0);
  EXPECT_EQ(b.screenX, 500);
  EXPECT_EQ(b.screenY, 300);
  b = body(180, 0, 1);
  EXPECT_EQ(ProjectBodySolarView(b, 1), 1);
  // A very far body stays far off the chart instead of wrapping round onto it.
  LegendReserved = 0;
  CurrentChart.pixelsPerAu = 1.0e4;
  b = body(0, 0, 1.0e6);
  EXPECT_EQ(ProjectBodySolarView(b, 0), 0);
  EXPECT_GT(b.screenX, ChartLayout.right);
  b = body(90, 0, 1.0e6);
  EXPECT_EQ(ProjectBodySolarView(b, 0), 0);
  EXPECT_LT(b.screenY, 0);
}

TEST_F(SolarEarthProjectionTest, GlobePoints) {
  struct Case {
    double placeLat, placeLon, lat, lon;
    int16_t placed;
    int32_t x, y;
  } cases[] = {
      {48, 2, 48, 2, 1, 495, 299},            // the observer's own place at the centre
      {48, 2, -48, -178, 0, NoValueMark, 7},  // its antipode
      {0, 0, 90, 0, 1, 495, 49},              // the pole straight up
      {0, 0, -90, 0, 1, 495, 549},            //
      {0, 0, 0, 90, 1, 745, 299},             // on the limb, east to the right
      {0, 0, 0, -90, 1, 245, 299},            //
      {0, 0, 0, 90.001, 0, NoValueMark, 7},   // just behind the limb
      {0, 170, 0, -170, 1, 581, 299},         // across the date line: 250 sin 20 = 85.5
      {90, 0, 1, 0, 1, 495, 299 + 250},       // from the pole, latitude 1 lies at the limb
      {-30, 0, -30, 30, 1, 603, 314},         // 108.25 and -14.50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.placeLat << "," << c.placeLon << " point "
                                    << c.lat << "," << c.lon);
    setPlace(c.placeLat, c.placeLon);
    int32_t x = 0, y = 7;
    EXPECT_EQ(ProjectEarthPoint(1, x, c.lat, c.lon, y), c.placed);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(SolarEarthProjectionTest, FlatMapPoints) {
  struct Case {
    double lat, lon;
    int32_t x, y;
  } cases[] = {
      {0, 0, 400, 300},       // 299.5 rounds away from zero
      {90, -180, 0, 0},       //
      {-90, 180, 0, 599},     // 800 is beyond the right edge and wraps to 0
      {45, 179.9, 0, 150},    // 799.8 rounds to 800 and wraps
      {45, 179.7, 799, 150},  //
      {-45, -179.8, 0, 449},  // 449.25
      {10, 90, 600, 266},     // 266.17
      {10, 200, 44, 266},     // beyond 180 wraps back in
      {10, -200, 756, 266},   // below -180 wraps forward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lat << "," << c.lon);
    int32_t x = -1, y = -1;
    EXPECT_EQ(ProjectEarthPoint(0, x, c.lat, c.lon, y), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(SolarEarthProjectionTest, ClampToLimit) {
  struct Case {
    int32_t value, limit, result;
    int16_t changed;
  } cases[] = {
      {0, 20, 0, 0},     {20, 20, 20, 0},           {21, 20, 20, 1},          {-20, 20, -20, 0},
      {-21, 20, -20, 1}, {123456, 10000, 10000, 1}, {-99999, 2500, -2500, 1}, {-49, 50, -49, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " within " << c.limit);
    int32_t v = c.value;
    EXPECT_EQ(ClampToLimit(v, c.limit), c.changed);
    EXPECT_EQ(v, c.result);
  }
}

// A click on a projected point finds a place that projects back within a pixel or so; the
// inverse looks one row above the pixel it is given.
TEST_F(SolarEarthProjectionTest, GlobeClicksFoundBack) {
  struct Case {
    double placeLat, placeLon, lat, lon;
  } cases[] = {
      {48, 2, 48, 2},         // the centre itself
      {48, 2, 50, 5},         // a small move, searched from the current place
      {48, 2, 40, -10},       //
      {48, 2, 10, 60},        // near the limb, searched from the coarse grid
      {48, 2, -30, 40},       //
      {48, 2, 85, 120},       // over the pole
      {80, 0, 89, 100},       // near the pole: the latitude range is clamped
      {-20, 175, -25, -170},  // across the date line
      {0, 0, 0, 85},          // close to the limb
      {0, 0, -70, 0},         //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.placeLat << "," << c.placeLon << " point "
                                    << c.lat << "," << c.lon);
    setPlace(c.placeLat, c.placeLon);
    int32_t px = 0, py = 0;
    ASSERT_EQ(ProjectEarthPoint(1, px, c.lat, c.lon, py), 1);
    double lat = 999, lon = 999;
    UnprojectEarthPoint(px, py + 1, lat, lon);
    ASSERT_GE(lat, -90.0);
    ASSERT_LE(lat, 90.0);
    ASSERT_GE(lon, -180.0);
    ASSERT_LE(lon, 180.0);
    int32_t qx = 0, qy = 0;
    ASSERT_EQ(ProjectEarthPoint(1, qx, lat, lon, qy), 1);
    EXPECT_LE(std::hypot(qx - px, qy - py), 1.5);
  }
}

TEST_F(SolarEarthProjectionTest, ClickOnTheCentreRowBelowIsThePlace) {
  // The place projects to (495, 299); the click one row below it finds the place itself.
  double lat = 999, lon = 999;
  UnprojectEarthPoint(495, 300, lat, lon);
  EXPECT_DOUBLE_EQ(lat, 48.0);
  EXPECT_DOUBLE_EQ(lon, 2.0);
}

TEST_F(SolarEarthProjectionTest, ClicksOffTheGlobeAndWithoutRadius) {
  // Outside the globe the nearest place on the limb is chosen; both outputs are written.
  double lat = 999, lon = 999;
  UnprojectEarthPoint(5, 5, lat, lon);
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectEarthPoint(1, x, lat, lon, y), 1);
  EXPECT_LT(x, ChartLayout.roundCentreX);
  EXPECT_LT(y, ChartLayout.halfBottom);
  // A far click: no grid point comes within reach, the current place stays.
  lat = lon = 999;
  UnprojectEarthPoint(1000000, 1000000, lat, lon);
  EXPECT_DOUBLE_EQ(lat, 48.0);
  EXPECT_DOUBLE_EQ(lon, 2.0);
  // A globe of no size: every point lies on the centre, the search still ends.
  CurrentChart.globeRadius = 0;
  lat = lon = 999;
  UnprojectEarthPoint(495, 300, lat, lon);
  EXPECT_GE(lat, -90.0);
  EXPECT_LE(lat, 90.0);
}

}  // namespace
}  // namespace noctar
