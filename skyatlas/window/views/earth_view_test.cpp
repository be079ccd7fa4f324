// The Earth view: the antisolar point and the night bands at the solstices and equinoxes on the
// globe and the map, the bands closed along the globe's rim, the outline with its cache, the
// date line on the map, a one-point coast, the cities by zoom, and the whole view.
#include "skyatlas/window/views/earth_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kLightGrey = 0xC0C0C0, kGrey = 0x808080, kDarkGrey = 0x404040,
                   kBlack = 0x000000;

// Julian day numbers (noon) of solstices and an equinox of 2021.
constexpr int32_t kJuneSolstice = 2459387;      // 21 June 2021
constexpr int32_t kDecemberSolstice = 2459570;  // 21 December 2021
constexpr int32_t kMarchEquinox = 2459294;      // 20 March 2021

class EarthViewTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky(kJuneSolstice, 0.0);
    testsupport::MakeDefaultChartFonts();
    DrawingObjects.earthView = {desktop::PenStyle::Solid, 0, 0xFFC0C0};
    DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, kGrey};
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    DrawingObjects.nullPen = desktop::stockPen(desktop::Stock::NullPen);
    DrawingObjects.nullBrush = desktop::stockBrush(desktop::Stock::NullBrush);
    testsupport::DrawChartIntoBitmap(bitmap, surface, 800, 600);
    testsupport::SetPlainChartLayout(800, 600);
    ChartLayoutRecord& L = ChartLayout;
    L.radius = 250;
    L.roundCentreX = 400;
    L.symbolScale = 1;
    L.colourCount = 1 << 24;
    ChartSettings& c = CurrentChart;
    c.viewKind = ViewEarth;
    c.globeBaseRadius = 250;
    c.earthZoom = 1.0;
    c.globeRadius = 250;
    c.cityMode = 0;
    c.displayFlags |= chart_flags::EarthNightShade;
    c.displayFlags &= ~chart_flags::EarthFlatMap;
    CurrentMiscSettings.progressCursor = 0;
    SetPlace(0, 0);
    InvalidateEarthOutlineCache();
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    InvalidateEarthOutlineCache();
    ResetGlobalState();
  }
  static void SetPlace(double lat, double lon) {
    ObserverPlace.latitude = lat;
    ObserverPlace.sinLatitude = SinDeg(lat);
    ObserverPlace.cosLatitude = CosDeg(lat);
    ObserverPlace.longitude = lon;
    UpdateSkyState(ReasonEverything);
  }
  // Universal time: day number at noon, hours after midnight.
  static void SetTime(int32_t noonDay, double hoursUt) {
    testsupport::SetSkyTime(noonDay + (hoursUt < 12 ? -1 : 0),
                            WrapModulo((hoursUt - 12) / 24.0, 1.0));
  }
  void SetFlatMap(bool flat) {
    if (flat)
      CurrentChart.displayFlags |= chart_flags::EarthFlatMap;
    else
      CurrentChart.displayFlags &= ~chart_flags::EarthFlatMap;
  }
  // A small outline: polylines of (latitude, longitude) in degrees.
  static void SetOutline(const std::vector<std::vector<std::pair<double, double>>>& lines) {
    size_t n = 1;
    for (const auto& l : lines) n += l.size() + 1;
    EarthOutline.Allocate(int32_t(n));
    size_t i = 0;
    for (const auto& l : lines) {
      for (const auto& p : l) {
        EarthOutline[i].latitude = static_cast<int16_t>(std::lround(p.first * 100));
        EarthOutline[i].longitude = static_cast<int16_t>(std::lround(p.second * 100));
        ++i;
      }
      EarthOutline[i++].latitude = OutlinePenUp;
    }
    EarthOutline[i++].latitude = OutlineEnd;
    EarthOutline.count = int32_t(i);
  }
  int count(uint32_t colour) const {
    return testsupport::CountPixels(bitmap, colour, 0, 0, 799, 599);
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(EarthViewTest, TheAntisolarPointAtTheSolsticesAndTheEquinox) {
  struct Case {
    const char* name;
    int32_t day;
    double hoursUt;
    double latitude, longitude;
  } cases[] = {
      {"June solstice, noon UT", kJuneSolstice, 12, -23.44, 180},
      {"June solstice, midnight UT", kJuneSolstice, 0, -23.44, 0},
      {"December solstice, noon UT", kDecemberSolstice, 12, 23.44, 180},
      {"March equinox, 18h UT", kMarchEquinox, 18, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTime(c.day, c.hoursUt);
    double lat = 0, lon = 0;
    AntisolarPoint(lat, lon);
    EXPECT_NEAR(lat, c.latitude, 0.2);
    // The equation of time moves the point by up to 4 degrees.
    EXPECT_NEAR(std::fabs(WrapModulo(lon - c.longitude + 180, 360) - 180), 0, 4.5);
  }
}

TEST_F(EarthViewTest, AtTheEquinoxTheWidestBandPassesThroughBothPolesAndTheEquator) {
  SetPlace(0, 0);
  const auto polygons = NightBandPolygons(true, 90, 0, 0);  // the antisolar point faces us
  ASSERT_EQ(polygons.size(), 1u);
  const auto& p = polygons[0];
  ASSERT_EQ(p.size(), 72u) << "all visible: the first 72 points";
  int32_t x = 0, y = 0;
  // Azimuth 0 and 180: the equator 90 degrees east and west; 90 and 270: the poles.
  const struct {
    size_t k;
    double lat, lon;
  } on[] = {{0, 0, 90}, {18, 90, 0}, {36, 0, -90}, {54, -90, 0}};
  for (const auto& o : on) {
    SCOPED_TRACE(o.k);
    ASSERT_EQ(ProjectEarthPoint(1, x, o.lat, o.lon, y), 1);
    EXPECT_NEAR(p[o.k].x, x, 1);
    EXPECT_NEAR(p[o.k].y, y, 1);
  }
}

TEST_F(EarthViewTest, ABandWhollyOnTheFarSideFillsNothing) {
  SetPlace(0, 0);
  for (double rho : {72.0, 78.0, 84.0}) {
    SCOPED_TRACE(rho);
    EXPECT_TRUE(NightBandPolygons(true, rho, 0, 180).empty());
  }
}

TEST_F(EarthViewTest, APartlyHiddenBandIsClosedAlongTheRim) {
  SetPlace(0, 0);
  const auto polygons = NightBandPolygons(true, 84, 0, 90);  // sunset on the place
  ASSERT_EQ(polygons.size(), 1u);
  const auto& p = polygons[0];
  ASSERT_GT(p.size(), 72u);
  // The last 72 points run along the rim, counterclockwise from the run's end to its start.
  const double R = CurrentChart.globeRadius;
  for (size_t k = p.size() - 72; k < p.size(); ++k)
    EXPECT_NEAR(std::hypot(p[k].x - 400.0, p[k].y - 299.0), R, 1.0) << k;
  EXPECT_EQ(p.back(), p[0]) << "the rim ends where the run starts (within rounding)";
  // The night lies east of the place: the right half of the globe is filled.
  surface.selectPen(DrawingObjects.nullPen);
  surface.selectBrush(desktop::Brush::solid(kBlack));
  surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(kWhite));
  surface.polygon(p);
  EXPECT_EQ(bitmap.pixel(400 + 200, 299), kBlack);
  EXPECT_EQ(bitmap.pixel(400 + 100, 299 - 150), kBlack);
  EXPECT_EQ(bitmap.pixel(400 - 100, 299), kWhite);
  EXPECT_EQ(bitmap.pixel(400 + 20, 299), kWhite) << "the first 6 degrees are lighter";
}

TEST_F(EarthViewTest, OnTheMapABandAcrossTheEdgeIsFilledAsTwoPolygons) {
  SetFlatMap(true);
  struct Case {
    double lon;
    size_t polygons;
  } cases[] = {{0, 1}, {170, 2}, {-150, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lon);
    const auto polygons = NightBandPolygons(false, 72, 0, c.lon);
    ASSERT_EQ(polygons.size(), c.polygons);
    for (const auto& p : polygons) EXPECT_EQ(p.size(), 72u);
    if (c.polygons == 2) {
      for (const auto& pt : polygons[0]) EXPECT_LE(pt.x, 400);
      for (const auto& pt : polygons[1]) EXPECT_GE(pt.x, 400);
    }
  }
}

TEST_F(EarthViewTest, GlobeAndMapAtNoonAndMidnightOfTheSolstices) {
  SetPlace(0, 0);  // on the equator at Greenwich
  struct Case {
    const char* name;
    int32_t day;
    double hoursUt;
    bool flat;
    uint32_t place;  // the colour at the place's pixel
  } cases[] = {
      {"June, noon, globe", kJuneSolstice, 12, false, kWhite},
      {"June, midnight, globe", kJuneSolstice, 0, false, kBlack},
      {"December, noon, map", kDecemberSolstice, 12, true, kWhite},
      {"December, midnight, map", kDecemberSolstice, 0, true, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTime(c.day, c.hoursUt);
    SetFlatMap(c.flat);
    surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(0x123456));
    DrawEarthView();
    int32_t x = 400, y = 299;
    if (c.flat) ProjectEarthPoint(0, x, 0, 0, y);
    // The place's cross lies over the place: look just beside it.
    EXPECT_EQ(bitmap.pixel(x + 3, y + 5), c.place);
    EXPECT_EQ(count(0x123456), 0) << "the day side covers the chart";
    EXPECT_GT(count(kLightGrey), 0);
    EXPECT_GT(count(kGrey), 0);
    EXPECT_GT(count(kDarkGrey), 0);
  }
  // At the June solstice the north pole has no night: on the map the top row is white at
  // midnight UT below Greenwich and on the far side.
  SetTime(kJuneSolstice, 0);
  SetFlatMap(true);
  DrawEarthView();
  EXPECT_EQ(bitmap.pixel(400, 2), kWhite);
  EXPECT_EQ(bitmap.pixel(10, 2), kWhite);
  // ... and the south pole's night reaches round the whole map, whatever the time.
  for (double hours : {0.0, 12.0}) {
    SetTime(kJuneSolstice, hours);
    DrawEarthView();
    for (int x : {5, 200, 400, 600, 795}) EXPECT_EQ(bitmap.pixel(x, 597), kBlack) << x;
  }
  EXPECT_EQ(NightBandPolygons(false, 90, -23.44, 0).size(), 1u) << "one band across the map";
}

TEST_F(EarthViewTest, WithoutShadingOnlyTheCoastsRimAndCrossAreDrawn) {
  CurrentChart.displayFlags &= ~chart_flags::EarthNightShade;
  SetOutline({{{10, -10}, {10, 10}, {-10, 10}}});
  surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(kBlack));
  DrawEarthView();
  EXPECT_GT(count(0xFFC0C0), 20) << "the coasts";
  EXPECT_GT(count(kGrey), 1000) << "the rim and the cross";
  EXPECT_EQ(count(kBlack) + count(0xFFC0C0) + count(kGrey), 800 * 600);
}

TEST_F(EarthViewTest, TheOutlineCacheIsRenewedByPlaceZoomAndSizeButNotByTime) {
  SetOutline({{{10, -10}, {10, 10}}});
  CurrentChart.displayFlags &= ~chart_flags::EarthNightShade;
  const auto projections = [] { return EarthOutlineProjections; };
  DrawEarthView();
  const int32_t first = projections();
  DrawEarthView();
  EXPECT_EQ(projections(), first) << "unchanged: reused";
  SetTime(kJuneSolstice, 6);
  DrawEarthView();
  EXPECT_EQ(projections(), first) << "only the time moved";
  SetPlace(1, 0);
  DrawEarthView();
  EXPECT_EQ(projections(), first + 1) << "the place moved";
  CurrentChart.earthZoom = 1.5;
  DrawEarthView();
  EXPECT_EQ(projections(), first + 2) << "the zoom changed";
  ChartLayout.width = 700;
  DrawEarthView();
  EXPECT_EQ(projections(), first + 3) << "the chart's size changed";
  SetFlatMap(true);
  DrawEarthView();
  EXPECT_EQ(projections(), first + 4) << "the map instead of the globe";
  SetPlace(20, 30);
  DrawEarthView();
  EXPECT_EQ(projections(), first + 4) << "the map does not depend on the place";
}

TEST_F(EarthViewTest, OnTheMapACoastAcrossTheDateLineIsDrawnOnBothEdges) {
  SetFlatMap(true);
  SetOutline({{{30, 175}, {30, -175}}});
  surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(kBlack));
  surface.selectPen(DrawingObjects.earthView);
  DrawEarthOutline(0, 0);
  int32_t xr = 0, xl = 0, y = 0;
  ProjectEarthPoint(0, xr, 30, 175, y);
  ProjectEarthPoint(0, xl, 30, -175, y);
  // Nothing across the middle of the map, a stub at each edge.
  EXPECT_EQ(bitmap.pixel(400, y), kBlack);
  EXPECT_EQ(bitmap.pixel(xr + 3, y), 0xFFC0C0u);
  EXPECT_EQ(bitmap.pixel(xl - 3, y), 0xFFC0C0u);
}

TEST_F(EarthViewTest, ACoastOfOneRepeatedPointIsADot) {
  SetOutline({{{0, 0}, {0, 0}}});
  surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(kBlack));
  surface.selectPen(DrawingObjects.earthView);
  surface.selectBrush(DrawingObjects.nullBrush);
  DrawEarthOutline(1, 0);
  EXPECT_EQ(bitmap.pixel(400, 299), 0xFFC0C0u);
  EXPECT_EQ(count(0xFFC0C0), 1);
}

TEST_F(EarthViewTest, CitiesByTheirSwitchAndTheZoom) {
  CurrentChart.displayFlags &= ~chart_flags::EarthNightShade;
  CityTable.Allocate(1);
  CityTable.count = 1;
  std::strcpy(CityTable[0].name, "Essai");
  CityTable[0].latitude = 5;
  CityTable[0].longitude = 5;
  struct Case {
    uint16_t mode;
    double zoom;
    bool flat;
    bool shown;
  } cases[] = {
      {0, 4.0, false, false}, {2, 0.5, false, true}, {2, 1.0, true, true},
      {1, 2.5, false, false}, {1, 3.0, false, true}, {1, 3.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.zoom << " " << c.flat);
    CurrentChart.cityMode = c.mode;
    CurrentChart.cityZoom = 3.0;
    CurrentChart.earthZoom = c.zoom;
    SetFlatMap(c.flat);
    surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(kBlack));
    DrawEarthView();
    int32_t x = 0, y = 0;
    ProjectEarthPoint(c.flat ? 0 : 1, x, 5, 5, y);
    // The cross's arm two pixels up and left of the city.
    EXPECT_EQ(bitmap.pixel(x - 2, y - 2) == 0xFFC0C0u, c.shown);
  }
}

TEST_F(EarthViewTest, OnWhiteWithShadingTheCoastsAreInverted) {
  CurrentDisplayOptions.starStyle = 4;
  SetTime(kJuneSolstice, 0);  // the place in the night
  SetOutline({{{2, -2}, {2, 2}}});
  DrawEarthView();
  int32_t x = 0, y = 0;
  ProjectEarthPoint(1, x, 2, 1, y);  // beside the place's cross, which inverts too
  EXPECT_EQ(bitmap.pixel(x, y), kWhite) << "white over the black night";
}

}  // namespace
}  // namespace noctar
