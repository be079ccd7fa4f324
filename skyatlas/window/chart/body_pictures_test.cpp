// Body pictures: the phase polygons, discs with phases and mirror bits, Saturn's rings by tilt,
// bodies in front of the Sun, the Earth's shadow, the eclipsed Sun with its corona (picture and
// fallback), Jupiter's moons, and the overlap test.
#include "skyatlas/window/chart/body_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

constexpr uint32_t kMoonColour = 0x00C0FF;
constexpr uint32_t kSunColour = 0x00FFFF;
constexpr uint32_t kSaturnColour = 0x60A0C0;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kDarkGrey = 0x404040;
constexpr uint32_t kPaleYellow = 0xC8FFFF;

TEST(PhasePolygonTest, VerticesByPhase) {
  // r = 20: steps of 10 degrees, 9 per quarter, 36 vertices. Index 0 is the limb's middle row,
  // 9 the top (terminator at 90 degrees), 18 the terminator's middle row.
  struct Case {
    const char* name;
    double phi;
    int32_t darkLimb, terminator, litLimb;  // x of the middle row
  };
  const Case cases[] = {
      {"full", 0, 80, 80, 120},
      {"first quarter", 90, 80, 100, 120},
      {"new", 180, 80, 120, 120},
      {"last quarter", -90, 120, 100, 80},
      {"waning crescent", -135, 120, 86, 80},  // terminator 20 cos 45 = 14.1 left of centre
      {"waxing crescent", 135, 80, 114, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PhasePolygons p = MakePhasePolygons(100, 50, 20, 20, c.phi);
    ASSERT_EQ(p.dark.size(), 36u);
    ASSERT_EQ(p.lit.size(), 36u);
    EXPECT_EQ(p.dark[0], (desktop::Point{c.darkLimb, 50}));
    EXPECT_EQ(p.lit[0], (desktop::Point{c.litLimb, 50}));
    EXPECT_EQ(p.dark[18], (desktop::Point{c.terminator, 50}));
    EXPECT_EQ(p.lit[18], (desktop::Point{c.terminator, 50}));
    // The top and bottom of the disc lie on the centre column.
    EXPECT_EQ(p.dark[9], (desktop::Point{100, 30}));
    EXPECT_EQ(p.dark[27], (desktop::Point{100, 70}));
    // Each polygon is symmetric about the middle row.
    for (size_t k = 1; k < 9; ++k) {
      EXPECT_EQ(p.dark[k].x, p.dark[36 - k].x) << k;
      EXPECT_EQ(p.dark[k].y - 50, 50 - p.dark[36 - k].y) << k;
    }
  }
}

TEST(PhasePolygonTest, LargeDiscsUseFiveDegreeSteps) {
  const PhasePolygons p = MakePhasePolygons(0, 0, 60, 54, 90);
  EXPECT_EQ(p.dark.size(), 72u);
  EXPECT_EQ(p.dark[18], (desktop::Point{0, -54}));  // the top, flattened by the axis ratio
}

TEST(EllipseBandTest, HalvesAndVertexCounts) {
  const std::vector<desktop::Point> up = EllipseBandPolygon(100, 100, 30, 10, 40, 15, 1);
  ASSERT_EQ(up.size(), 20u);
  // Along the outer half from left to right, back along the inner one; ends on the axis.
  // Rounding half up takes -39.5 to -39: the left ends lie one pixel in.
  EXPECT_EQ(up.front(), (desktop::Point{61, 100}));
  EXPECT_EQ(up[9], (desktop::Point{140, 100}));
  EXPECT_EQ(up[10], (desktop::Point{130, 100}));
  EXPECT_EQ(up.back(), (desktop::Point{71, 100}));
  for (const desktop::Point& q : up) EXPECT_LE(q.y, 100);
  const std::vector<desktop::Point> down = EllipseBandPolygon(100, 100, 30, 10, 40, 15, 0);
  for (const desktop::Point& q : down) EXPECT_GE(q.y, 100);
  EXPECT_EQ(EllipseBandPolygon(0, 0, 1, 1, 79, 1, 1).size(), 20u);
  EXPECT_EQ(EllipseBandPolygon(0, 0, 1, 1, 80, 1, 1).size(), 40u);
  EXPECT_EQ(EllipseBandPolygon(0, 0, 1, 1, 160, 1, 1).size(), 60u);
  EXPECT_EQ(EllipseBandPolygon(0, 0, 1, 1, 320, 1, 1).size(), 80u);
}

class BodyPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky();
    testsupport::DrawChartIntoBitmap(bitmap, surface, 400, 300);
    ChartLayout.colourCount = -1;
    CurrentChart.displayFlags = 0;
    CurrentDisplayOptions.starStyle = 1;
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
    DrawingObjects.nullPen = desktop::stockPen(desktop::Stock::NullPen);
    DrawingObjects.nullBrush = desktop::stockBrush(desktop::Stock::NullBrush);
    DrawingObjects.pictureGrey = {desktop::PenStyle::Solid, 0, kGrey};
    DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, kGrey};
    DrawingObjects.greyBrush.fill(desktop::Brush::solid(kGrey));
    DrawingObjects.darkGreyBrush = desktop::Brush::solid(kDarkGrey);
    DrawingObjects.lightGreyBrush = desktop::Brush::solid(0xC0C0C0);
    DrawingObjects.darkRedBrush.fill(desktop::Brush::solid(0x000040));
    const auto colour = [](int32_t body, uint32_t c) {
      DrawingObjects.bodyPen[size_t(body)] = {desktop::PenStyle::Solid, 0, c};
      DrawingObjects.bodyBrush[size_t(body)] = desktop::Brush::solid(c);
    };
    colour(BodyMoon, kMoonColour);
    colour(BodySun, kSunColour);
    colour(BodySaturn, kSaturnColour);
    colour(BodyJupiter, 0x80C0E0);
    ForgetCoronaPicture();
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    DrawingObjects = {};
    ForgetCoronaPicture();
    ResetGlobalState();
  }

  // Places a body as a disc with its apparent data taken as computed.
  BodyRecord& disc(int32_t body, int32_t x, int32_t y, int32_t r, double phase = 0) {
    BodyRecord& b = BodyTable[size_t(body)];
    b.screenX = x;
    b.screenY = y;
    b.drawnRadius[0] = r;
    b.axisRatio = 1.0;
    b.phaseAngle = phase;
    b.flags |= body_flags::InsideChart | body_flags::DrawnAtSize | body_flags::Shown |
               body_flags::ApparentDone | body_flags::GeoDone | body_flags::HelioDone;
    return b;
  }
  int count(uint32_t colour, int left = 0, int top = 0, int right = 399, int bottom = 299) const {
    return testsupport::CountPixels(bitmap, colour, left, top, right, bottom);
  }

  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(BodyPictureTest, MoonPhasesLightTheSideTowardsTheSun) {
  struct Case {
    const char* name;
    double phase;
    uint32_t mirror;
    int leftLit, rightLit;  // lit pixels in the left and right third of the disc
  };
  // Positive phase: east of the Sun, lit on the west (right) side; the horizontal mirror turns
  // the chart and the lit side with it.
  const Case cases[] = {
      {"full", 0, 0, 1, 1},
      {"new", 180, 0, 0, 0},
      {"first quarter", 90, 0, 0, 1},
      {"first quarter mirrored", 90, chart_flags::MirrorHorizontal, 1, 0},
      {"waning crescent", -135, 0, 1, 0},
      {"waning crescent mirrored", -135, chart_flags::MirrorHorizontal, 0, 1},
      {"mirrored vertically only", 90, chart_flags::MirrorVertical, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0x102030));
    CurrentChart.displayFlags = c.mirror;
    disc(BodyMoon, 200, 150, 30, c.phase);
    DrawBodyDisc(BodyMoon);
    const int left = count(kMoonColour, 170, 120, 189, 180);
    const int right = count(kMoonColour, 211, 120, 230, 180);
    EXPECT_EQ(left > 0, c.leftLit == 1) << left;
    EXPECT_EQ(right > 0, c.rightLit == 1) << right;
    // What is not lit inside the disc is black.
    EXPECT_EQ(count(0x102030, 180, 140, 220, 160), 0);
  }
}

TEST_F(BodyPictureTest, FullMoonHasNoDarkRim) {
  // The terminator of a full disc lies on its dark limb: no column of the disc stays black.
  for (int32_t r : {7, 12, 25, 33, 64}) {
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0x102030));
    disc(BodyMoon, 200, 150, r, 0.0 + 3.5);  // above every threshold but the smallest discs'
    BodyTable[BodyMoon].phaseAngle = r < 20 ? 15.5 : 5.5;
    BodyTable[BodyMoon].phaseAngle = 0;
    DrawBodyDisc(BodyMoon);
    EXPECT_EQ(count(0, 200 - r - 1, 150 - r - 1, 200 + r + 1, 150 + r + 1), 0) << r;
  }
}

TEST(PhaseThresholdTest, BySizeAndBody) {
  // Below the threshold a disc is drawn as a plain ellipse.
  struct Case {
    int32_t body, r;
    double threshold;
  };
  const Case cases[] = {
      {BodyMoon, 4, 15},   {BodyMoon, 5, 10},   {BodyMoon, 9, 10},     {BodyMoon, 10, 5},
      {BodyMoon, 19, 5},   {BodyMoon, 20, 3},   {BodyMoon, 300, 3},    {BodyVenus, 25, 3},
      {BodySaturn, 4, 15}, {BodySaturn, 19, 5}, {BodySaturn, 20, 1.0}, {FirstFileBody, 40, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PhaseThreshold(c.body, c.r), c.threshold) << c.body << " r " << c.r;
}

TEST_F(BodyPictureTest, NewMoonHasNoLitRim) {
  // The lit part of a new disc has no width: nothing of the body's colour is drawn.
  for (double phase : {180.0, -180.0}) {
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0x102030));
    disc(BodyMoon, 200, 150, 30, phase);
    DrawBodyDisc(BodyMoon);
    EXPECT_EQ(count(kMoonColour), 0) << phase;
    EXPECT_GT(count(0), 2700) << phase;
  }
}

TEST_F(BodyPictureTest, SaturnsRingsBehindAndInFrontByTilt) {
  // The ring halves: the grey band's middle lies 1.7 r |sin B| from the centre; the half behind
  // the disc is covered by it, the half in front shows.
  struct Case {
    double tilt;
    uint32_t mirror;
    bool frontBelow;
  };
  const Case cases[] = {
      {20, 0, true},
      {-20, 0, false},
      {20, chart_flags::MirrorVertical, false},
      {-20, chart_flags::MirrorVertical, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " mirror " << c.mirror);
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0x102030));
    CurrentChart.displayFlags = c.mirror;
    disc(BodySaturn, 200, 150, 40).ringTilt = c.tilt;
    DrawBodyDisc(BodySaturn);
    const int dy = 23;  // 1.7 * 40 * sin 20
    EXPECT_EQ(bitmap.pixel(200, 150 + dy), c.frontBelow ? kGrey : kSaturnColour);
    EXPECT_EQ(bitmap.pixel(200, 150 - dy), c.frontBelow ? kSaturnColour : kGrey);
    // Outside the disc both halves show, the outer band dark grey.
    EXPECT_EQ(bitmap.pixel(200 + 86, 150), kDarkGrey);
    EXPECT_EQ(bitmap.pixel(200 - 68, 150 + (c.frontBelow ? 1 : -1)), kGrey);
  }
}

TEST_F(BodyPictureTest, FlatRingsAtZeroTilt) {
  surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0x102030));
  disc(BodySaturn, 200, 150, 40).ringTilt = 0;
  DrawBodyDisc(BodySaturn);
  EXPECT_EQ(count(kGrey, 0, 0, 399, 148) + count(kGrey, 0, 152, 399, 299), 0);
  EXPECT_EQ(count(kDarkGrey, 0, 0, 399, 148) + count(kDarkGrey, 0, 152, 399, 299), 0);
}

TEST_F(BodyPictureTest, BodiesInFrontOfTheSunAreBlack) {
  BodyRecord& sun = disc(BodySun, 200, 150, 60);
  sun.apparentRa = 10.0;
  sun.apparentDec = 5.0;
  sun.apparentDiameter = 1900;
  BodyRecord& venus = disc(BodyVenus, 210, 150, 3, 60);
  venus.apparentRa = 10.0 + 0.1 / 15;
  venus.apparentDec = 5.0;
  venus.apparentDiameter = 60;
  DrawingObjects.bodyPen[BodyVenus] = {desktop::PenStyle::Solid, 0, 0xE0FFFF};
  DrawingObjects.bodyBrush[BodyVenus] = desktop::Brush::solid(0xE0FFFF);
  DrawBodyDisc(BodySun);
  DrawBodyDisc(BodyVenus);
  EXPECT_EQ(bitmap.pixel(210, 150), 0u);
  EXPECT_EQ(count(0xE0FFFF), 0);
  // Away from the Sun the same phase is drawn in colour.
  venus.apparentRa = 11.0;
  venus.screenX = 350;
  DrawBodyDisc(BodyVenus);
  EXPECT_GT(count(0xE0FFFF, 340, 140, 360, 160), 0);
}

TEST_F(BodyPictureTest, TheShadowDarkensTheMoonOnlyWhereTheyMeet) {
  BodyRecord& moon = disc(BodyMoon, 200, 150, 40);
  moon.apparentRa = 12.0;
  moon.apparentDec = 0;
  moon.apparentDiameter = 1800;
  BodyRecord& shadow = disc(BodyShadow, 220, 150, 50);
  shadow.drawnRadius[1] = 90;
  shadow.apparentDiameter = 2500;
  shadow.penumbraDiameter = 4500;
  shadow.apparentRa = 12.0 + 0.5 / 15;
  shadow.apparentDec = 0;
  DrawBodyDisc(BodyMoon);
  DrawBodyDisc(BodyShadow);
  // AND with dark red: the Moon's colour 0x00C0FF becomes 0x000040 inside the umbra; the
  // black sky stays black.
  EXPECT_EQ(bitmap.pixel(200, 150), 0x000040u);
  EXPECT_EQ(bitmap.pixel(300, 150), 0u);
  // Far from the Moon the shadow is not drawn at all.
  surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0xFFFFFF));
  shadow.apparentRa = 15.0;
  DrawBodyDisc(BodyShadow);
  EXPECT_EQ(count(0xFFFFFF), 400 * 300);
}

TEST_F(BodyPictureTest, OverlapOfDiscs) {
  struct Case {
    int32_t a, b;
    double raA, decA, raB, decB, sizeA, sizeB;
    int32_t overlap;
    double distance;
  };
  const Case cases[] = {
      // 0.4 degrees apart, radii 0.25 and 0.25 degrees.
      {BodySun, BodyMoon, 6.0, 10.0, 6.0, 10.4, 1800, 1800, 1, 0.4},
      {BodySun, BodyMoon, 6.0, 10.0, 6.0, 10.6, 1800, 1800, 0, 0.6},
      // Across 0h: 23h56m and 0h04m are 2 degrees apart, not 358.
      {BodySun, BodyVenus, 23.0 + 56.0 / 60, 0.0, 4.0 / 60, 0.0, 1800, 16000, 1, 2.0},
      {BodySun, BodyVenus, 23.0 + 56.0 / 60, 0.0, 4.0 / 60, 0.0, 1800, 12000, 0, 2.0},
      // Right ascension differences are taken without the cosine of the declination.
      // (1.5 degrees apart on the chart's scale, 0.75 on the sky; the radii add up to 1.)
      {BodySun, BodyMercury, 1.0, 60.0, 1.1, 60.0, 1800, 5400, 0, 1.5},
      // The shadow counts with its penumbra, 10 percent larger: (0.25 + 0.5) * 1.1 = 0.825.
      {BodyMoon, BodyShadow, 12.0, 0.0, 12.0, 0.8, 1800, 3600, 1, 0.8},
      {BodyMoon, BodyShadow, 12.0, 0.0, 12.0, 0.85, 1800, 3600, 0, 0.85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "-" << c.b << " " << c.distance);
    BodyRecord& A = disc(c.a, 0, 0, 1);
    BodyRecord& B = disc(c.b, 0, 0, 1);
    A.apparentRa = c.raA;
    A.apparentDec = c.decA;
    B.apparentRa = c.raB;
    B.apparentDec = c.decB;
    A.apparentDiameter = c.sizeA;
    B.apparentDiameter = c.b == BodyShadow ? 100 : c.sizeB;
    B.penumbraDiameter = c.sizeB;
    double d = -1;
    EXPECT_EQ(BodiesOverlap(c.a, c.b, d), c.overlap);
    EXPECT_NEAR(d, c.distance, 1e-9);
  }
}

// A small 24-bit picture file of w x h pixels, all one colour.
std::string bmpFile(int32_t w, int32_t h, uint32_t rgb) {
  const int32_t row = (w * 3 + 3) / 4 * 4;
  const int32_t size = 54 + row * h;
  std::string f(size_t(size), '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) f[at + size_t(k)] = char((v >> (8 * k)) & 0xFF);
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, uint32_t(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  f[26] = 1;
  f[28] = 24;
  put32(34, uint32_t(row * h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const size_t at = size_t(54 + y * row + x * 3);
      f[at] = char((rgb >> 16) & 0xFF);  // blue
      f[at + 1] = char((rgb >> 8) & 0xFF);
      f[at + 2] = char(rgb & 0xFF);
    }
  return f;
}

class CoronaTest : public BodyPictureTest {
 protected:
  void SetUp() override {
    BodyPictureTest::SetUp();
    folder =
        std::filesystem::temp_directory_path() / ("noctar_corona_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "B");
    // Two picture folders: the first without the file.
    InstallValues.pictureFolders = (folder / "A").string() + "/;" + (folder / "B").string() + "/";
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    BodyPictureTest::TearDown();
  }
  void write(const std::string& bytes) {
    std::ofstream(folder / "B" / "KORONA.BMP", std::ios::binary) << bytes;
  }
  // A total eclipse: the Moon a little larger than the Sun, centred on it.
  void eclipse() {
    BodyRecord& sun = disc(BodySun, 200, 150, 40);
    sun.apparentDiameter = 1900;
    BodyRecord& moon = disc(BodyMoon, 201, 150, 42, 179);
    moon.apparentDiameter = 1980;
  }
  std::filesystem::path folder;
};

TEST_F(CoronaTest, PictureIsReadOnceFromTheFirstFolderThatHoldsIt) {
  write(bmpFile(8, 8, 0x3060A0));
  const desktop::Bitmap b = CoronaPicture();
  ASSERT_FALSE(b.isNull());
  EXPECT_EQ(b.width(), 8);
  EXPECT_EQ(b.pixel(3, 3), 0x3060A0u);
  // Kept: a changed file is not read again.
  std::filesystem::remove(folder / "B" / "KORONA.BMP");
  EXPECT_TRUE(CoronaPicture().sameAs(b));
}

TEST_F(CoronaTest, RefusedPicturesFallBackToThePolygon) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string good = bmpFile(64, 64, 0x3060A0);
  std::string oversizedFile = bmpFile(8, 8, 0x3060A0);
  oversizedFile.resize(4 * 1024 * 1024 + 1, '\0');
  const Case cases[] = {
      {"missing", ""},
      {"truncated header", good.substr(0, 30)},
      {"truncated pixels", good.substr(0, 54 + 64 * 3 * 10)},
      {"file above 4 MB", oversizedFile},
      {"picture above 1024 x 1024", bmpFile(1025, 4, 0x3060A0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetCoronaPicture();
    std::filesystem::remove(folder / "B" / "KORONA.BMP");
    if (!c.bytes.empty()) write(c.bytes);
    EXPECT_TRUE(CoronaPicture().isNull());
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0));
    eclipse();
    DrawBodyDisc(BodySun);
    DrawBodyDisc(BodyMoon);
    // The wavy polygon reaches 1.05 r to 1.25 r from the centre, around the black Moon.
    EXPECT_EQ(bitmap.pixel(200, 150 + 45), kPaleYellow);
    EXPECT_EQ(bitmap.pixel(200, 150), 0u);
    EXPECT_EQ(bitmap.pixel(200 + 52, 150), 0u);
    EXPECT_EQ(count(0x3060A0), 0);
  }
}

TEST_F(CoronaTest, EclipsedSunShowsThePictureAroundTheMoon) {
  write(bmpFile(32, 32, 0x3060A0));
  eclipse();
  DrawBodyDisc(BodySun);
  DrawBodyDisc(BodyMoon);
  // A square of side 2.29592 r = 92 whose corner lies 1.14796 r = 46 up and left of the Sun.
  EXPECT_EQ(bitmap.pixel(200 - 46, 150 - 46), 0x3060A0u);
  EXPECT_EQ(bitmap.pixel(200 - 47, 150), 0u);
  EXPECT_EQ(bitmap.pixel(200 + 45, 150 + 45), 0x3060A0u);
  EXPECT_EQ(bitmap.pixel(200 + 46, 150), 0u);
  EXPECT_EQ(bitmap.pixel(200, 150), 0u);
  EXPECT_EQ(count(kSunColour), 0);
  // On white (style 4) the polygon is drawn, whatever the file holds.
  surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0xFFFFFF));
  CurrentDisplayOptions.starStyle = 4;
  DrawBodyDisc(BodySun);
  EXPECT_EQ(count(0x3060A0), 0);
  EXPECT_EQ(bitmap.pixel(200, 150 + 45), kPaleYellow);
}

TEST_F(CoronaTest, APartialEclipseDrawsTheSun) {
  write(bmpFile(32, 32, 0x3060A0));
  eclipse();
  BodyTable[BodyMoon].screenX = 205;  // more than 42 - 40 pixels off the Sun's centre
  DrawBodyDisc(BodySun);
  EXPECT_EQ(bitmap.pixel(200, 150), kSunColour);
  EXPECT_EQ(count(0x3060A0), 0);
}

TEST_F(BodyPictureTest, JupiterMoonsBehindAndInFrontOfTheDisc) {
  disc(BodyJupiter, 200, 150, 20).flags |= body_flags::ShowMoons;
  const int32_t xs[4] = {205, 195, 230, 170};
  for (int32_t n = 0; n < 4; ++n) {
    JupiterMoonRecord& m = JupiterMoons[size_t(n)];
    m.parent = BodyJupiter;
    m.screenX = xs[n];
    m.screenY = 150;
    m.drawnSize = 2;
    m.flags = moon_flags::SizeValid | moon_flags::InsideChart | moon_flags::Shown |
              (n % 2 == 0 ? moon_flags::InFront : 0u);
  }
  DrawBodyDisc(BodyJupiter);
  EXPECT_EQ(bitmap.pixel(205, 150), kGrey);      // in front of the disc
  EXPECT_EQ(bitmap.pixel(195, 150), 0x80C0E0u);  // behind it, covered
  EXPECT_EQ(bitmap.pixel(230, 150), kGrey);
  EXPECT_EQ(bitmap.pixel(170, 150), kGrey);
  for (const JupiterMoonRecord& m : JupiterMoons) EXPECT_TRUE(m.flags & moon_flags::Drawn);
}

TEST_F(BodyPictureTest, FileBodiesAreGrey) {
  const int32_t body = FirstFileBody;
  BodyTable.count = FirstFileBody + 1;
  ASSERT_TRUE(BodyTable.IsValidIndex(body));
  disc(body, 100, 100, 6);
  DrawBodyDisc(body);
  EXPECT_EQ(bitmap.pixel(100, 100), kGrey);
}

}  // namespace
}  // namespace noctar
