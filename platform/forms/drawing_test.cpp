// Picture-box drawing: pixel checks of lines, boxes, circles, points and text.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/forms/forms.h"
#include "platform/forms/testing/driver.h"

namespace {

using namespace forms;

// A 100 x 100 pixel inside (the border is 2 pixels on each side), white, drawing in pixels.
class DrawForm : public Form {
 public:
  DrawForm() : Form({.width = 3000, .height = 3000, .backColor = kBlack}) {}
  PictureBox Picture1{*this,
                      "Picture1",
                      {.left = 0,
                       .top = 0,
                       .width = 104 * 15,
                       .height = 104 * 15,
                       .autoRedraw = true,
                       .scaleMode = ScaleMode::Pixels,
                       .backColor = kWhite,
                       .foreColor = kBlack}};
};

class Drawing : public ::testing::Test {
 protected:
  DrawForm f;
  testkit::Driver d{f};
  PictureBox& p = f.Picture1;
  Colour at(int x, int y) { return d.pixel(p, x, y); }
  // Each test starts from a cleared white inside with the current point at (0, 0), since cls both
  // erases and resets it.
  void SetUp() override { p.cls(); }
};

// The 104-pixel box less its 2-pixel border on each side leaves a 100-pixel scale in each
// direction, with pixels 0 to 99 on the inside.
TEST_F(Drawing, InsideIsHundredPixels) {
  EXPECT_EQ(p.scaleWidth(), 100);
  EXPECT_EQ(p.scaleHeight(), 100);
  EXPECT_EQ(at(0, 0), kWhite);
  EXPECT_EQ(at(99, 99), kWhite);
}

// Points in `on` must come out black and points in `off` must stay white, all in the box's pixel
// scale.
struct LineCase {
  const char* what;
  double x1, y1, x2, y2;
  std::vector<std::pair<int, int>> on;
  std::vector<std::pair<int, int>> off;
};

// Both end points are drawn. For example, 10..20 on row 10 blackens columns 10 and 20 and leaves 9
// and 21 white, and a line from a point to itself still sets that one pixel.
TEST_F(Drawing, LinesCoverBothEnds) {
  const LineCase cases[] = {
      {"horizontal", 10, 10, 20, 10, {{10, 10}, {15, 10}, {20, 10}}, {{9, 10}, {21, 10}, {15, 11}}},
      {"vertical", 30, 5, 30, 15, {{30, 5}, {30, 10}, {30, 15}}, {{30, 4}, {30, 16}, {31, 10}}},
      {"diagonal", 40, 40, 45, 45, {{40, 40}, {42, 42}, {45, 45}}, {{46, 46}, {41, 40}}},
      {"backwards", 20, 60, 10, 60, {{10, 60}, {20, 60}}, {{9, 60}, {21, 60}}},
      {"one point", 70, 70, 70, 70, {{70, 70}}, {{71, 70}, {70, 71}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    p.cls();
    p.line(c.x1, c.y1, c.x2, c.y2);
    for (auto [x, y] : c.on) EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : c.off) EXPECT_EQ(at(x, y), kWhite) << x << "," << y;
    // The current point ends at the second end point, even for a line drawn backwards.
    EXPECT_EQ(p.currentX(), c.x2);
    EXPECT_EQ(p.currentY(), c.y2);
  }
}

// A graph may run far off the box (a tangent near its pole): what is drawn keeps its
// direction, and a value that is no number draws nothing.
TEST_F(Drawing, FarAndInvalidCoordinates) {
  const double nan = std::nan("");
  // The "steep" case moves half a pixel sideways over a trillion downward, so it stays in column
  // 50 down to the bottom row. The NaN case must leave even its finite end point (10, 10) white.
  const LineCase cases[] = {
      {"far right", 10, 50, 1e10, 50, {{10, 50}, {99, 50}}, {{5, 50}}},
      {"far down right", 0, 0, 1e12, 1e12, {{0, 0}, {50, 50}, {99, 99}}, {{50, 51}}},
      {"from far left", -1e15, 30, 20, 30, {{0, 30}, {20, 30}}, {{21, 30}}},
      {"across", -1e300, 70, 1e300, 70, {{0, 70}, {99, 70}}, {{50, 71}}},
      {"infinite", 40, 0, 40, HUGE_VAL, {{40, 0}, {40, 99}}, {{41, 50}}},
      {"steep", 50, 50, 50.5, 1e12, {{50, 60}, {50, 99}}, {{49, 99}, {51, 99}}},
      {"no number", 10, 10, nan, 10, {}, {{10, 10}, {0, 10}, {99, 10}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    p.cls();
    p.line(c.x1, c.y1, c.x2, c.y2);
    for (auto [x, y] : c.on) EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : c.off) EXPECT_EQ(at(x, y), kWhite) << x << "," << y;
  }

  p.cls();
  // Only the top edge, at y 20, crosses the inside. The sides and the bottom lie beyond it, and
  // (50, 21) stays white because the fill is transparent.
  p.box(-1e12, 20, 1e12, 1e12);  // its top edge crosses the box
  EXPECT_EQ(at(0, 20), kBlack);
  EXPECT_EQ(at(99, 20), kBlack);
  EXPECT_EQ(at(50, 21), kWhite);
  p.filledBox(-1e12, 40, 1e12, 41, kRed);
  // Rows 40 and 41 are both filled across all 100 columns, so 2 x 100 = 200 red pixels.
  EXPECT_EQ(d.countPixels(p, kRed, 0, 0, 100, 100), 200);
  // A NaN corner fills nothing at all.
  p.filledBox(nan, 60, 20, 61, kBlue);
  EXPECT_EQ(d.countPixels(p, kBlue, 0, 0, 100, 100), 0);

  p.cls();
  // Each of these circles and points either lies wholly off the inside or has a NaN coordinate,
  // and so is never drawn. Printing at x 1e12 also adds no ink, which the single count of black
  // pixels below covers.
  p.circle(50, 50, 1.5e9);  // far outside the box
  p.circle(50, 50, 1e12);
  p.circle(1e12, 50, 10);
  p.circle(50, nan, 10);
  p.pset(1e12, 3);
  p.pset(nan, 3);
  // Reading a point outside the inside gives -1.
  EXPECT_EQ(p.point(1e12, 3), -1);
  p.setCurrentX(1e12);
  p.print("x");
  EXPECT_EQ(d.countPixels(p, kBlack, 0, 0, 100, 100), 0);
}

// lineTo starts at the current point. Without a colour it uses the fore colour, black.
TEST_F(Drawing, LineToGoesOnFromTheCurrentPoint) {
  p.setCurrentX(10);
  p.setCurrentY(10);
  p.lineTo(20, 10, kRed);
  p.lineTo(20, 20);
  EXPECT_EQ(at(15, 10), kRed);
  EXPECT_EQ(at(20, 15), kBlack);
  EXPECT_EQ(p.currentX(), 20);
  EXPECT_EQ(p.currentY(), 20);
}

// Corners are inclusive and the default fill is transparent, so only the outline is drawn.
TEST_F(Drawing, BoxOutlineFilledAndSolid) {
  p.box(10, 10, 20, 15);
  EXPECT_EQ(at(10, 10), kBlack);
  EXPECT_EQ(at(20, 10), kBlack);
  EXPECT_EQ(at(10, 15), kBlack);
  EXPECT_EQ(at(20, 15), kBlack);
  EXPECT_EQ(at(15, 12), kWhite);  // transparent fill
  EXPECT_EQ(at(21, 12), kWhite);

  p.cls();
  p.setFillStyle(FillStyle::Solid);
  p.setFillColor(kRed);
  // With a solid fill, the colour passed draws the outline (blue) and the fill colour (red) paints
  // the inside.
  p.box(10, 10, 20, 15, kBlue);
  EXPECT_EQ(at(10, 10), kBlue);
  EXPECT_EQ(at(15, 12), kRed);
  EXPECT_EQ(at(21, 12), kWhite);

  p.cls();
  p.filledBox(10, 10, 20, 15, kGreen);
  // filledBox covers both corners: (20 - 10 + 1) x (15 - 10 + 1) = 11 x 6 = 66 pixels.
  EXPECT_EQ(d.countPixels(p, kGreen, 0, 0, 100, 100), 11 * 6);
  EXPECT_EQ(at(9, 10), kWhite);
  EXPECT_EQ(at(20, 16), kWhite);
}

TEST_F(Drawing, DrawWidthAndStyle) {
  // A width of 3 centred on row 50 covers rows 49 to 51 and leaves row 53 white.
  p.setDrawWidth(3);
  p.line(10, 50, 90, 50);
  EXPECT_EQ(at(50, 49), kBlack);
  EXPECT_EQ(at(50, 50), kBlack);
  EXPECT_EQ(at(50, 51), kBlack);
  EXPECT_EQ(at(50, 53), kWhite);
  EXPECT_THROW(p.setDrawWidth(0), Error);

  p.cls();
  p.setDrawWidth(1);
  p.setDrawStyle(DrawStyle::Dash);
  p.line(0, 20, 99, 20);
  // The bounds are loose: a dashed line must leave gaps yet still draw part of the 100 pixels,
  // without pinning the dash pattern.
  int on = d.countPixels(p, kBlack, 0, 20, 100, 21);
  EXPECT_GT(on, 30);
  EXPECT_LT(on, 90);

  p.cls();
  p.setDrawStyle(DrawStyle::Invisible);
  p.line(0, 30, 99, 30);
  EXPECT_EQ(d.countPixels(p, kBlack, 0, 0, 100, 100), 0);
}

TEST_F(Drawing, CircleArcAndPie) {
  // A radius of 10 puts the ring 10 pixels from the centre in each direction. The centre and a
  // point 12 pixels out stay white.
  p.circle(50, 50, 10);
  EXPECT_EQ(at(60, 50), kBlack);
  EXPECT_EQ(at(40, 50), kBlack);
  EXPECT_EQ(at(50, 40), kBlack);
  EXPECT_EQ(at(50, 60), kBlack);
  EXPECT_EQ(at(50, 50), kWhite);
  EXPECT_EQ(at(62, 50), kWhite);

  p.cls();
  p.setFillStyle(FillStyle::Solid);
  p.setFillColor(kRed);
  p.circle(50, 50, 10, kBlue);
  EXPECT_EQ(at(50, 50), kRed);
  EXPECT_EQ(at(60, 50), kBlue);
  EXPECT_EQ(at(70, 50), kWhite);

  // A quarter arc counter-clockwise from 3 o'clock to 12 o'clock.
  p.cls();
  p.setFillStyle(FillStyle::Transparent);
  // With y growing downward, 0 to pi/2 runs from (60, 50) up to (50, 40). The left and bottom of
  // the circle are not drawn.
  p.circle(50, 50, 10, {}, 0.0, std::numbers::pi / 2);
  EXPECT_EQ(at(60, 50), kBlack);
  EXPECT_EQ(at(50, 40), kBlack);
  EXPECT_EQ(at(40, 50), kWhite);
  EXPECT_EQ(at(50, 60), kWhite);

  // Negative angles draw the radii too.
  p.cls();
  // Negative angles draw radii to both ends, making a pie. (55, 50) lies on the radius to 3
  // o'clock and (50, 45) on the radius to 12 o'clock.
  p.circle(50, 50, 10, {}, -0.001, -std::numbers::pi / 2);
  EXPECT_EQ(at(55, 50), kBlack);
  EXPECT_EQ(at(50, 45), kBlack);
  EXPECT_EQ(at(45, 50), kWhite);

  // A flattened circle (aspect 0.5): 10 across, 5 up and down.
  p.cls();
  // Aspect 0.5 gives a vertical radius of 10 x 0.5 = 5. The ring sits at y 45, and y 40 stays
  // empty.
  p.circle(50, 50, 10, {}, {}, {}, 0.5);
  EXPECT_EQ(at(60, 50), kBlack);
  EXPECT_EQ(at(50, 45), kBlack);
  EXPECT_EQ(at(50, 40), kWhite);
}

TEST_F(Drawing, PointsAndPointReading) {
  p.pset(5, 6, kRed);
  EXPECT_EQ(at(5, 6), kRed);
  // point returns the colour value itself. Columns -1 and 100 fall outside 0..99 and read as -1.
  EXPECT_EQ(p.point(5, 6), static_cast<std::int32_t>(kRed));
  EXPECT_EQ(p.point(6, 6), static_cast<std::int32_t>(kWhite));
  EXPECT_EQ(p.point(-1, 6), -1);
  EXPECT_EQ(p.point(100, 6), -1);
  p.pset(-5, -5, kRed);  // outside: nothing
  p.pset(150, 10, kRed);
  // Both off-inside psets are dropped, so only the red pixel at (5, 6) counts.
  EXPECT_EQ(d.countPixels(p, kRed, 0, 0, 100, 100), 1);
  // A draw width of 5 makes a point about 5 pixels across, reaching column 52 but not 54.
  p.setDrawWidth(5);
  p.pset(50, 50, kBlue);
  EXPECT_EQ(at(50, 50), kBlue);
  EXPECT_EQ(at(52, 50), kBlue);
  EXPECT_EQ(at(54, 50), kWhite);
}

TEST_F(Drawing, ClippedToTheInside) {
  // The line is cut to columns 0..99 of row 10.
  p.line(-50, 10, 200, 10, kRed);
  EXPECT_EQ(at(0, 10), kRed);
  EXPECT_EQ(at(99, 10), kRed);
  // The circle is centred on the corner, so only its upper-left quarter shows, reaching (80, 99)
  // and (99, 80).
  p.circle(100, 100, 20, kBlue);
  EXPECT_EQ(at(80, 99), kBlue);
  EXPECT_EQ(at(99, 80), kBlue);
}

TEST_F(Drawing, PrintAtTheCurrentPointAndClipped) {
  p.setCurrentX(10);
  p.setCurrentY(20);
  double w = p.textWidth("Iy");
  double h = p.textHeight("Iy");
  EXPECT_GT(w, 3);
  // The default text is 13 pixels high. The ink check below spans rows 20 to 33, one line of text.
  EXPECT_EQ(h, 13);  // 8.25-point text
  p.print("Iy");
  // print advances x by the text's width and leaves y unchanged.
  EXPECT_DOUBLE_EQ(p.currentX(), 10 + w);
  EXPECT_EQ(p.currentY(), 20);
  int ink = d.countPixels(p, kBlack, 10, 20, 10 + static_cast<int>(w) + 1, 33);
  EXPECT_GT(ink, 5);
  EXPECT_EQ(d.countPixels(p, kBlack, 0, 0, 100, 20), 0);  // nothing above the text
  EXPECT_EQ(d.countPixels(p, kBlack, 0, 0, 10, 100), 0);  // nothing left of it

  // printLine ends the line: x returns to 0 and y moves down one text height, from 20 to 33.
  p.printLine(" 9");
  EXPECT_EQ(p.currentX(), 0);
  EXPECT_EQ(p.currentY(), 33);

  // A number has its sign's place before it and a blank behind it.
  double x0 = p.currentX();
  p.printNumber(9.0);
  // 9.0 prints as " 9 ", a blank for the sign and a blank after the number.
  EXPECT_DOUBLE_EQ(p.currentX(), x0 + p.textWidth(" 9 "));
  // The true argument ends the line after the number, so y moves from 33 to 46.
  p.printNumber(-9.0, true);
  EXPECT_EQ(p.currentX(), 0);
  EXPECT_EQ(p.currentY(), 46);

  // Text running over the right edge is cut there.
  p.cls();
  p.setCurrentX(95);
  p.setCurrentY(50);
  // Ink may appear only in columns 95..99. Nothing lands to the left of the starting point.
  p.print("MMMM");
  EXPECT_GT(d.countPixels(p, kBlack, 95, 50, 100, 63), 0);
  EXPECT_EQ(d.countPixels(p, kBlack, 0, 0, 95, 100), 0);

  // Two lines give 2 x 13 = 26. A text's width is the width of its widest line.
  EXPECT_EQ(p.textHeight("a\r\nb"), 26);
  EXPECT_EQ(p.textWidth("ab\r\nabab"), p.textWidth("abab"));
}

TEST_F(Drawing, ScalesTwipsPixelsAndOwn) {
  // At 15 twips per pixel the 100-pixel inside is 1500 twips wide. The line from 150 to 300 twips
  // covers pixels 10 through 20.
  p.setScaleMode(ScaleMode::Twips);
  EXPECT_EQ(p.scaleWidth(), 1500);
  p.line(150, 150, 300, 150, kRed);
  EXPECT_EQ(at(10, 10), kRed);
  EXPECT_EQ(at(20, 10), kRed);
  EXPECT_EQ(at(21, 10), kWhite);
  // This is 13 pixels x 15 twips.
  EXPECT_EQ(p.textHeight("I"), 195);

  p.cls();
  // Left 0, top 10, width 10, height -10: each unit is 10 pixels and y grows upward. For example,
  // (1, 9) maps to x 1 x 10 = 10 and y (10 - 9) x 10 = 10.
  p.scale(0, 10, 10, 0);  // y upwards
  p.pset(5, 5, kBlue);
  EXPECT_EQ(at(50, 50), kBlue);
  p.pset(1, 9, kBlue);
  EXPECT_EQ(at(10, 10), kBlue);
  EXPECT_EQ(p.scaleTop(), 10);
  EXPECT_EQ(p.scaleHeight(), -10);

  // Going back to pixels drops the user scale, so the left returns to 0 and the width to 100.
  p.setScaleMode(ScaleMode::Pixels);
  EXPECT_EQ(p.scaleLeft(), 0);
  EXPECT_EQ(p.scaleWidth(), 100);
}

TEST_F(Drawing, ClsClearsAndResetsTheCurrentPoint) {
  p.line(0, 0, 50, 50);
  p.cls();
  EXPECT_EQ(d.countPixels(p, kBlack, 0, 0, 100, 100), 0);
  EXPECT_EQ(p.currentX(), 0);
  EXPECT_EQ(p.currentY(), 0);
  // Changing the back colour repaints the whole inside.
  p.setBackColor(kYellow);  // a new background erases too
  EXPECT_EQ(at(50, 50), kYellow);
}

// The focus rectangle inverts its dotted outline. Drawing it a second time inverts the same pixels
// back, so all 100 x 100 pixels end white again.
TEST_F(Drawing, FocusRectangleTwiceLeavesNothing) {
  p.filledBox(0, 0, 99, 99, kWhite);
  p.drawFocusRect(10, 10, 30, 20);
  EXPECT_EQ(at(10, 10), kBlack);  // white inverted
  EXPECT_EQ(at(11, 10), kWhite);  // dotted
  EXPECT_EQ(at(15, 15), kWhite);
  p.drawFocusRect(10, 10, 30, 20);
  EXPECT_EQ(d.countPixels(p, kWhite, 0, 0, 100, 100), 100 * 100);
}

TEST(PictureDrawing, ArtDrawnInCode) {
  // A 16 x 16 picture drawn in code on black. With the final true argument, the corner outside the
  // red circle reads as transparent.
  Picture pic = Picture::draw(
      16, 16, kBlack,
      [](Canvas& c) {
        c.setFillStyle(FillStyle::Solid);
        c.setFillColor(kRed);
        c.circle(8, 8, 5, kRed);
      },
      true);
  EXPECT_EQ(pic.widthPixels(), 16);
  EXPECT_EQ(pic.pixel(8, 8), kRed);
  EXPECT_TRUE(pic.isTransparentAt(0, 0));
}

}  // namespace
