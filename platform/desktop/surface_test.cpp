/*
 * GoogleTest checks of the Surface and Bitmap drawing layer, run against off-screen bitmaps. Each
 * test builds one or more Canvas helpers, which are fresh bitmaps filled with one colour with a
 * surface drawing into them. It then draws through the surface and reads the result back through
 * the bitmap handle, so it checks the pixels that land in the image rather than the surface's own
 * state. The checks pin the header's pixel rules: end pixels left out, right and bottom box edges
 * excluded, each pixel touched once so that exclusive-or twice restores the picture, and clip and
 * image bounds respected by every call.
 */
#include "platform/desktop/surface.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace desktop {
namespace {

constexpr Colour kWhite = 0xFFFFFF;
// Red sits in the low byte of a Colour; the XPM check near the end reads "#FF0000" back as
// 0x0000FF.
constexpr Colour kRed = 0x0000FF;

// The bitmap and the surface share one image, so pixels read from bmp show what s drew.
struct Canvas {
  Bitmap bmp;
  Surface s;
  explicit Canvas(int w = 64, int h = 64, Colour fill = 0) {
    bmp = Bitmap::create(w, h);
    s = Surface::onBitmap(bmp);
    // With the default fill of 0, a lit pixel is simply one that is no longer black, which is what
    // pixelsNot(0) collects.
    s.fillRect({0, 0, w, h}, Brush::solid(fill));
  }
  // Coordinates of every pixel differing from c; a std::set, so tests can look up neighbours and
  // compare whole figures.
  std::set<std::pair<int, int>> pixelsNot(Colour c) const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < bmp.height(); ++y)
      for (int x = 0; x < bmp.width(); ++x)
        if (bmp.pixel(x, y) != c) out.insert({x, y});
    return out;
  }
  // Row-major copy of every pixel, for before/after and fast/general comparisons.
  std::vector<Colour> snapshot() const {
    std::vector<Colour> v;
    for (int y = 0; y < bmp.height(); ++y)
      for (int x = 0; x < bmp.width(); ++x) v.push_back(bmp.pixel(x, y));
    return v;
  }
};

TEST(Surface, LineLeavesOutItsEndPixel) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{5, 5, 20, 5},  {20, 5, 5, 5},  {5, 5, 5, 30},  {5, 30, 5, 5},
                        {5, 5, 25, 25}, {25, 25, 5, 5}, {5, 5, 40, 12}, {40, 12, 5, 5},
                        {5, 5, 12, 40}, {12, 40, 5, 5}, {30, 5, 5, 20}, {7, 7, 8, 7}};
  for (const Case& c : cases) {
    Canvas cv;
    cv.s.selectPen({PenStyle::Solid, 0, kWhite});
    cv.s.line(c.x1, c.y1, c.x2, c.y2);
    const auto lit = cv.pixelsNot(0);
    // A line with the end pixel left out lights its longer axis length: (5,5)->(40,12) lights
    // max(35,7) = 35 pixels.
    const int expected = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    EXPECT_EQ(static_cast<int>(lit.size()), expected);
    EXPECT_TRUE(lit.count({c.x1, c.y1}));
    EXPECT_FALSE(lit.count({c.x2, c.y2}));
    // lineTo leaves the current position on the end point even though that pixel is not drawn.
    EXPECT_EQ(cv.s.currentPosition(), (Point{c.x2, c.y2}));
  }
  // Same start and end: max(0,0) = 0 pixels expected.
  Canvas empty;
  empty.s.selectPen({PenStyle::Solid, 0, kWhite});
  empty.s.line(9, 9, 9, 9);
  EXPECT_TRUE(empty.pixelsNot(0).empty()) << "a line of length 0 draws nothing";
}

TEST(Surface, ClosedPolylineTouchesEveryPixelOnceUnderXor) {
  Canvas cv;
  cv.s.selectPen({PenStyle::Solid, 0, kWhite});
  cv.s.setMixMode(MixMode::Xor);
  cv.s.polyline({{10, 10}, {40, 14}, {30, 40}, {8, 30}, {10, 10}});
  // Every segment leaves out its end, which is the next one's start: no pixel is hit twice,
  // so none has been turned back to black.
  const int lengths = 30 + 26 + 22 + 20;
  // Segment lengths are max(|dx|,|dy|): 30, 26, 22 and 20. The closing point repeats the start,
  // which the first segment drew and the last leaves out.
  EXPECT_EQ(static_cast<int>(cv.pixelsNot(0).size()), lengths);
}

TEST(Surface, RectangleCoversBothCornersOfTheBoxButNotItsRightAndBottomEdges) {
  Canvas cv;
  cv.s.selectPen({PenStyle::Solid, 0, kWhite});
  cv.s.selectBrush(Brush::solid(kRed));
  // An inclusive 10..20 rectangle is drawn as the box (10, 10) to (21, 21).
  cv.s.rectangle(10, 10, 21, 21);
  // Box (10,10,21,21) gives the pen outline on columns and rows 10 and 20; column 21, row 21 and
  // column 9 stay black.
  for (int i = 10; i <= 20; ++i) {
    EXPECT_EQ(cv.bmp.pixel(i, 10), kWhite);
    EXPECT_EQ(cv.bmp.pixel(i, 20), kWhite);
    EXPECT_EQ(cv.bmp.pixel(10, i), kWhite);
    EXPECT_EQ(cv.bmp.pixel(20, i), kWhite);
    EXPECT_EQ(cv.bmp.pixel(21, i), 0u);
    EXPECT_EQ(cv.bmp.pixel(i, 21), 0u);
    EXPECT_EQ(cv.bmp.pixel(9, i), 0u);
  }
  EXPECT_EQ(cv.bmp.pixel(11, 11), kRed);
  EXPECT_EQ(cv.bmp.pixel(19, 19), kRed);
  // 11 x 11 = 121 pixels in all: the white border plus the 9 x 9 red inside.
  EXPECT_EQ(cv.pixelsNot(0).size(), 121u);
}

TEST(Surface, RectangleWithoutPenFillsOnePixelLess) {
  Canvas cv;
  cv.s.selectPen(Pen::null());
  cv.s.selectBrush(Brush::solid(kRed));
  cv.s.rectangle(10, 10, 20, 15);
  // With no pen the fill covers 10..18 by 10..13: 9 columns times 4 rows.
  EXPECT_EQ(cv.pixelsNot(0).size(), 9u * 4u);
  EXPECT_EQ(cv.bmp.pixel(18, 13), kRed);
  EXPECT_EQ(cv.bmp.pixel(19, 13), 0u);
}

TEST(Surface, EllipseStaysInsideItsBoxAndTouchesAllFourSides) {
  // Includes degenerate boxes: 1 pixel wide (5,5,6,30) and 2 x 2 (10,10,12,12).
  const Rect boxes[] = {{10, 10, 13, 13}, {10, 10, 21, 21}, {10, 10, 40, 20},
                        {5, 5, 6, 30},    {10, 10, 12, 12}, {3, 8, 60, 55}};
  for (const Rect& b : boxes) {
    Canvas cv;
    cv.s.selectPen({PenStyle::Solid, 0, kWhite});
    cv.s.selectBrush(Brush::solid(kRed));
    cv.s.ellipse(b.left, b.top, b.right, b.bottom);
    SCOPED_TRACE(testing::Message() << b.left << "," << b.top << "," << b.right << "," << b.bottom);
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (auto [x, y] : cv.pixelsNot(0)) {
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
      // Mirror symmetry inside the box.
      EXPECT_NE(cv.bmp.pixel(b.left + b.right - 1 - x, y), 0u);
      EXPECT_NE(cv.bmp.pixel(x, b.top + b.bottom - 1 - y), 0u);
    }
    EXPECT_EQ(minX, b.left);
    EXPECT_EQ(maxX, b.right - 1);
    EXPECT_EQ(minY, b.top);
    EXPECT_EQ(maxY, b.bottom - 1);
  }
}

TEST(Surface, CircleOutlineIsClosedAndFilledInside) {
  Canvas cv;
  cv.s.selectPen({PenStyle::Solid, 0, kWhite});
  cv.s.selectBrush(Brush::solid(kRed));
  const int x = 30, y = 30, r = 10;
  // Adding 1 to the right and bottom makes the box's pixels x-r..x+r, a 21-pixel circle centred on
  // (x, y).
  cv.s.ellipse(x - r, y - r, x + r + 1, y + r + 1);
  EXPECT_EQ(cv.bmp.pixel(x, y), kRed);
  EXPECT_EQ(cv.bmp.pixel(x - r, y), kWhite);
  EXPECT_EQ(cv.bmp.pixel(x + r, y), kWhite);
  EXPECT_EQ(cv.bmp.pixel(x, y - r), kWhite);
  EXPECT_EQ(cv.bmp.pixel(x, y + r), kWhite);
  // Walking outward from the centre along any row always crosses the outline first.
  for (int row = y - r + 1; row < y + r; ++row) {
    // Scans right through the red fill; the first non-red pixel must be the white outline, not
    // black, so the outline has no gap on that row.
    int col = x;
    while (cv.bmp.pixel(col, row) == kRed) ++col;
    EXPECT_EQ(cv.bmp.pixel(col, row), kWhite) << "row " << row;
  }
}

// The pixel rule of filled ellipses, for every box up to 22 x 22: the pen on each pixel of the
// figure that has a side neighbour outside it, the brush on the others; without a pen the brush
// covers all; a clip keeps exactly the part inside it.
TEST(Surface, EllipseOutlineIsThePixelsWithANeighbourOutside) {
  // Every box size from 1 x 1 to 22 x 22, placed at (3,4) on a 30 x 30 canvas.
  for (int w = 1; w <= 22; ++w) {
    for (int h = 1; h <= 22; ++h) {
      Canvas cv(30, 30);
      cv.s.selectPen({PenStyle::Solid, 0, kWhite});
      cv.s.selectBrush(Brush::solid(kRed));
      cv.s.ellipse(3, 4, 3 + w, 4 + h);
      const auto figure = cv.pixelsNot(0);
      ASSERT_FALSE(figure.empty());
      for (auto [x, y] : figure) {
        // A pixel counts as edge when any of its four side neighbours is outside the figure;
        // diagonal neighbours do not count.
        const bool edge = !figure.count({x - 1, y}) || !figure.count({x + 1, y}) ||
                          !figure.count({x, y - 1}) || !figure.count({x, y + 1});
        ASSERT_EQ(cv.bmp.pixel(x, y), edge ? kWhite : kRed)
            << w << "x" << h << " " << x << "," << y;
      }
      // A null brush must leave exactly the outline pixels of the filled drawing: the outline does
      // not change with the fill.
      Canvas hollow(30, 30);
      hollow.s.selectPen({PenStyle::Solid, 0, kWhite});
      hollow.s.selectBrush(Brush::null());
      hollow.s.ellipse(3, 4, 3 + w, 4 + h);
      std::set<std::pair<int, int>> outline;
      for (auto p : figure)
        if (cv.bmp.pixel(p.first, p.second) == kWhite) outline.insert(p);
      EXPECT_EQ(hollow.pixelsNot(0), outline) << w << "x" << h;
      // The clip (6,2)-(14,9) must keep the same pixels as the unclipped drawing inside it and
      // nothing outside it, so clipping cuts the figure but does not change its shape.
      Canvas clipped(30, 30);
      clipped.s.selectPen({PenStyle::Solid, 0, kWhite});
      clipped.s.selectBrush(Brush::solid(kRed));
      clipped.s.setClipRect({6, 2, 14, 9});
      clipped.s.ellipse(3, 4, 3 + w, 4 + h);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
          ASSERT_EQ(clipped.bmp.pixel(x, y),
                    x >= 6 && x < 14 && y >= 2 && y < 9 ? cv.bmp.pixel(x, y) : 0u)
              << w << "x" << h;
    }
  }
  // Without a pen the box is one pixel smaller and all brush.
  Canvas cv(30, 30), pen(30, 30);
  cv.s.selectPen(Pen::null());
  cv.s.selectBrush(Brush::solid(kRed));
  // Null pen on (2,2,20,15) must equal a red-pen, red-brush ellipse on (2,2,19,14): one pixel
  // smaller on the right and bottom.
  cv.s.ellipse(2, 2, 20, 15);
  pen.s.selectPen({PenStyle::Solid, 0, kRed});
  pen.s.selectBrush(Brush::solid(kRed));
  pen.s.ellipse(2, 2, 19, 14);
  EXPECT_EQ(cv.snapshot(), pen.snapshot());
}

TEST(Surface, LowerArcDrawsTheLowerHalfOnly) {
  Canvas cv;
  cv.s.selectPen({PenStyle::Solid, 0, kWhite});
  const int x = 30, y = 30, r = 12;
  // Start direction (x-r, y) points left and end (x+r+1, y-1) points right, just above the centre
  // row. Going counterclockwise on screen from the left passes through the bottom, so only rows at
  // or below y may be lit.
  cv.s.arc(x - r, y - r, x + r + 1, y + r + 1, x - r, y, x + r + 1, y - 1);
  const auto lit = cv.pixelsNot(0);
  ASSERT_FALSE(lit.empty());
  for (auto [px, py] : lit) EXPECT_GE(py, y);
  EXPECT_TRUE(lit.count({x, y + r}));
  EXPECT_TRUE(lit.count({x - r, y}));
  EXPECT_TRUE(lit.count({x + r, y}));
}

TEST(Surface, XorAndInvertTwiceRestoreThePicture) {
  Canvas cv(64, 64, 0x336699);
  cv.s.setPixel(20, 20, 0x123456);
  const auto before = cv.snapshot();
  // Each figure is drawn twice with a null brush. Because every outline pixel is hit exactly once
  // per call, the second pass undoes the first for both Xor and Invert.
  for (MixMode m : {MixMode::Xor, MixMode::Invert}) {
    cv.s.setMixMode(m);
    cv.s.selectPen({PenStyle::Solid, 0, 0x00FF80});
    cv.s.selectBrush(Brush::null());
    for (int pass = 0; pass < 2; ++pass) {
      cv.s.line(2, 3, 50, 41);
      cv.s.polyline({{5, 5}, {60, 5}, {60, 60}, {5, 5}});
      cv.s.rectangle(10, 10, 40, 30);
      cv.s.ellipse(12, 8, 50, 49);
      cv.s.arc(0, 0, 33, 33, 0, 16, 33, 15);
    }
    EXPECT_EQ(cv.snapshot(), before);
    // invertRect is not a self-cancelling no-op: one call changes the picture and a second
    // restores it.
    cv.s.invertRect({3, 3, 40, 40});
    EXPECT_NE(cv.snapshot(), before);
    cv.s.invertRect({3, 3, 40, 40});
    EXPECT_EQ(cv.snapshot(), before);
  }
}

TEST(Surface, MixModesCombinePenAndPixel) {
  const Colour dst = 0x0F0F0F, pen = 0x3355AA;
  struct Case {
    MixMode mode;
    Colour expected;
  };
  // With dst 0x0F0F0F and pen 0x3355AA: Xor gives 0x3C5AA5, And 0x03050A, Or 0x3F5FAF, Invert
  // 0xF0F0F0 and NotCopy 0xCCAA55. Results are compared in the low 24 bits only.
  const Case cases[] = {{MixMode::Copy, pen},
                        {MixMode::Xor, dst ^ pen},
                        {MixMode::And, dst & pen},
                        {MixMode::Or, dst | pen},
                        {MixMode::Invert, ~dst & 0xFFFFFF},
                        {MixMode::NotCopy, ~pen & 0xFFFFFF}};
  for (const Case& c : cases) {
    Canvas cv(8, 8, dst);
    cv.s.setMixMode(c.mode);
    cv.s.selectPen({PenStyle::Solid, 0, pen});
    cv.s.line(0, 0, 4, 0);
    // (1,0) lies on the line (0,0)-(4,0); (1,1) must keep dst.
    EXPECT_EQ(cv.bmp.pixel(1, 0), c.expected) << static_cast<int>(c.mode);
    EXPECT_EQ(cv.bmp.pixel(1, 1), dst);
  }
}

TEST(Surface, BitmapCopiesCombineSourceAndDestination) {
  Bitmap src = Bitmap::create(4, 4);
  // A temporary Surface on src paints through to the shared image.
  Surface(Surface::onBitmap(src)).fillRect({0, 0, 4, 4}, Brush::solid(0x0000F0));
  src.setPixel(0, 0, 0x00FF00);
  struct Case {
    RasterOp op;
    Colour expected;  // at (11, 11), source 0x0000F0 on 0x00300F
  };
  const Colour dst = 0x00300F;
  // The copy lands on 10..13, so (11,11) reads source (1,1), which is 0x0000F0, while (14,11) and
  // (9,10) fall just outside. For example, Or gives 0x0030FF.
  const Case cases[] = {{RasterOp::Copy, 0x0000F0},
                        {RasterOp::Or, 0x0000F0 | dst},
                        {RasterOp::And, 0x0000F0 & dst},
                        {RasterOp::Xor, 0x0000F0 ^ dst},
                        {RasterOp::InvertDestination, ~dst & 0xFFFFFF},
                        {RasterOp::NotCopy, ~0x0000F0u & 0xFFFFFF}};
  for (const Case& c : cases) {
    Canvas cv(32, 32, dst);
    cv.s.copyFrom(10, 10, 4, 4, src, 0, 0, c.op);
    EXPECT_EQ(cv.bmp.pixel(11, 11), c.expected) << static_cast<int>(c.op);
    EXPECT_EQ(cv.bmp.pixel(14, 11), dst);
    EXPECT_EQ(cv.bmp.pixel(9, 10), dst);
  }
  // OR-ing a picture keeps what is already lit (stars over a drawn background).
  Canvas lit(8, 8, 0x808080);
  lit.s.copyFrom(0, 0, 4, 4, src, 0, 0, RasterOp::Or);
  // Source (0,0) is 0x00FF00, and OR with 0x808080 gives 0x80FF80.
  EXPECT_EQ(lit.bmp.pixel(0, 0), 0x80FF80u);
  // XOR twice restores.
  Canvas twice(8, 8, 0x123456);
  twice.s.copyFrom(2, 2, 4, 4, src, 0, 0, RasterOp::Xor);
  twice.s.copyFrom(2, 2, 4, 4, src, 0, 0, RasterOp::Xor);
  EXPECT_TRUE(twice.pixelsNot(0x123456).empty());
}

TEST(Surface, CopiesAreCutToBothImagesAndTheClip) {
  Bitmap src = Bitmap::create(10, 10);
  Surface(Surface::onBitmap(src)).fillRect({0, 0, 10, 10}, Brush::solid(kWhite));
  Canvas cv(16, 16);
  // The destination starts at -5, so source pixels 5..9 land on 0..4: 5 x 5 = 25.
  cv.s.copyFrom(-5, -5, 10, 10, src, 0, 0);  // only the lower right quarter lands
  EXPECT_EQ(cv.pixelsNot(0).size(), 25u);
  Canvas c2(16, 16);
  // The source has columns 5..9 (5) and the target 12..15 (4), so the smaller count wins: 4 x 4 =
  // 16.
  c2.s.copyFrom(12, 12, 20, 20, src, 5, 5);  // source runs out after 5, target after 4
  EXPECT_EQ(c2.pixelsNot(0).size(), 16u);
  Canvas c3(16, 16);
  c3.s.setClipRect({2, 2, 5, 6});
  c3.s.copyFrom(0, 0, 10, 10, src, 0, 0);
  // Clip (2,2)-(5,6) gives 3 columns times 4 rows = 12.
  EXPECT_EQ(c3.pixelsNot(0).size(), 12u);
  // A surface copying onto itself with overlap moves the picture intact.
  Canvas c4(16, 4);
  // Pixels 1..8 on row 0, then a copy of them two places right onto itself. Reading must not see
  // pixels already overwritten by the same copy.
  for (int x = 0; x < 8; ++x) c4.s.setPixel(x, 0, static_cast<Colour>(x + 1));
  c4.s.copyFrom(2, 0, 8, 1, c4.s, 0, 0);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(c4.bmp.pixel(x + 2, 0), static_cast<Colour>(x + 1));
}

TEST(Surface, OrCopyAtManyPointsEqualsOneOrCopyPerPoint) {
  // A source of varied colours; its part (3, 2) 5 x 4 is copied.
  Bitmap src = Bitmap::create(10, 8);
  // Colours vary per pixel, so a wrong source offset would show up in the comparison.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      src.setPixel(x, y, static_cast<Colour>((x * 37 + y * 91) * 0x010203u & 0xFFFFFF));
  // Inside, overlapping, astride every edge of the clip and of the surface, wholly outside.
  const std::vector<Point> at = {{10, 10}, {12, 11}, {12, 11}, {0, 0},   {-2, -3}, {28, 5},
                                 {30, 30}, {5, 28},  {-9, 9},  {40, 40}, {26, 29}, {3, 1},
                                 {1, 3},   {20, 2},  {6, 20},  {21, 24}};
  // The points include a duplicate, negative corners, parts past the right and bottom, and whole
  // parts outside, so every cut case is covered with and without the clip.
  for (const bool clipped : {false, true}) {
    Canvas fast(32, 32, 0x102030), general(32, 32, 0x102030);
    for (Canvas* cv : {&fast, &general}) {
      cv->s.setPixel(12, 12, 0xFFFFFF);
      cv->s.setMixMode(MixMode::Xor);  // the mix mode is for pens, not copies
      if (clipped) cv->s.setClipRect({2, 3, 27, 25});
    }
    fast.s.orCopyEach(at, 5, 4, src, 3, 2);
    // The reference result, built from one Or copy per point in the same order.
    for (const Point& p : at) general.s.copyFrom(p.x, p.y, 5, 4, src, 3, 2, RasterOp::Or);
    EXPECT_EQ(fast.snapshot(), general.snapshot()) << "clipped " << clipped;
    // Guards against both sides passing by drawing nothing.
    EXPECT_NE(fast.snapshot(), Canvas(32, 32, 0x102030).snapshot());
  }
  // A part reaching past the source, and the surface's own picture as source.
  Canvas fast(16, 16, 0x000080), general(16, 16, 0x000080);
  for (Canvas* cv : {&fast, &general}) cv->s.setPixel(1, 1, 0x00FF00);
  const std::vector<Point> some = {{4, 4}, {9, 2}, {14, 14}};
  // Source part (7,5) 6 x 6 of a 10 x 8 bitmap: only columns 7..9 and rows 5..7 exist, so 3 x 3
  // source pixels per point are used.
  fast.s.orCopyEach(some, 6, 6, src, 7, 5);
  for (const Point& p : some) general.s.copyFrom(p.x, p.y, 6, 6, src, 7, 5, RasterOp::Or);
  // Source and target are the same image. Later points can read pixels written by earlier ones, so
  // both sides must process points in the same order.
  fast.s.orCopyEach(some, 3, 3, fast.bmp, 0, 0);
  for (const Point& p : some) general.s.copyFrom(p.x, p.y, 3, 3, general.bmp, 0, 0, RasterOp::Or);
  EXPECT_EQ(fast.snapshot(), general.snapshot());
}

TEST(Surface, AWholePictureCopyIsAnIndependentCopy) {
  Canvas src(32, 16, 0x112233), dst(32, 16, 0);
  // The copy takes pixels, not the handle: afterwards dst and src must not share an image, so
  // drawing on one cannot show in the other.
  dst.s.copyFrom(0, 0, 32, 16, src.bmp, 0, 0);
  EXPECT_TRUE(dst.pixelsNot(0x112233).empty());
  // Either side drawn on afterwards leaves the other as it was.
  src.s.setPixel(3, 3, 0xFFFFFF);
  src.s.fillRect({0, 0, 32, 16}, Brush::solid(0x445566));
  EXPECT_TRUE(dst.pixelsNot(0x112233).empty());
  dst.s.selectPen({PenStyle::Solid, 0, 0xFFFFFF});
  dst.s.line(0, 0, 10, 0);
  EXPECT_TRUE(src.pixelsNot(0x445566).empty());
  // A second whole copy, checked the same way from the other direction.
  dst.s.copyFrom(0, 0, 32, 16, src.bmp, 0, 0);
  dst.s.fillRect({0, 0, 32, 16}, Brush::solid(0x0000FF));
  EXPECT_TRUE(src.pixelsNot(0x445566).empty());
  EXPECT_TRUE(dst.pixelsNot(0x0000FF).empty());
  // Under a clip the copy stays a copy of pixels.
  Canvas clipped(32, 16, 0);
  clipped.s.setClipRect({0, 0, 8, 8});
  // Clip (0,0)-(8,8) lets 64 pixels through, each copied from src.
  clipped.s.copyFrom(0, 0, 32, 16, src.bmp, 0, 0);
  EXPECT_EQ(clipped.pixelsNot(0).size(), 64u);
}

TEST(Surface, StretchedCopyScalesByNearestPixel) {
  Bitmap src = Bitmap::create(2, 2);
  src.setPixel(0, 0, 0x0000FF);
  src.setPixel(1, 0, 0x00FF00);
  src.setPixel(0, 1, 0xFF0000);
  src.setPixel(1, 1, 0xFFFFFF);
  Canvas cv(16, 16);
  // A 2 x 2 source spread over 8 x 6 gives each source pixel 4 columns by 3 rows. The top-left one
  // covers x 4..7 and y 4..6, which is why (7,6) and (8,6) differ.
  cv.s.stretchFrom(4, 4, 8, 6, src, 0, 0, 2, 2);
  EXPECT_EQ(cv.bmp.pixel(4, 4), 0x0000FFu);
  EXPECT_EQ(cv.bmp.pixel(7, 6), 0x0000FFu);
  EXPECT_EQ(cv.bmp.pixel(8, 6), 0x00FF00u);
  EXPECT_EQ(cv.bmp.pixel(4, 7), 0xFF0000u);
  EXPECT_EQ(cv.bmp.pixel(11, 9), 0xFFFFFFu);
  EXPECT_EQ(cv.bmp.pixel(12, 9), 0u);
  // 8 x 6 = 48, and no source pixel is black, so every stretched pixel counts.
  EXPECT_EQ(cv.pixelsNot(0).size(), 48u);
}

TEST(Surface, ClipRectangleKeepsEveryDrawingInside) {
  Canvas cv(40, 40);
  cv.s.setClipRect({10, 10, 20, 20});
  cv.s.selectPen({PenStyle::Solid, 0, kWhite});
  cv.s.selectBrush(Brush::solid(kRed));
  // Line, rectangle, ellipse, fillRect, setPixel and textOut all reach well past (10,10)-(20,20);
  // none may leave a pixel outside it.
  cv.s.line(0, 15, 39, 15);
  cv.s.rectangle(0, 0, 40, 40);
  cv.s.ellipse(5, 5, 35, 35);
  cv.s.fillRect({0, 0, 40, 12}, Brush::solid(kWhite));
  cv.s.setPixel(30, 30, kWhite);
  cv.s.textOut(0, 0, "WWWWWWWWWW");
  for (auto [x, y] : cv.pixelsNot(0)) {
    EXPECT_GE(x, 10);
    EXPECT_LT(x, 20);
    EXPECT_GE(y, 10);
    EXPECT_LT(y, 20);
  }
  // Reading outside the clip gives the 0xFFFFFFFF marker even though the pixel exists; clearing
  // the clip exposes its real value.
  EXPECT_EQ(cv.s.pixel(30, 30), 0xFFFFFFFFu) << "outside the clip reads as no value";
  cv.s.clearClip();
  EXPECT_EQ(cv.s.pixel(30, 30), 0u);
}

TEST(Surface, PixelsReadAndWrite) {
  Canvas cv(8, 8);
  cv.s.setPixel(3, 4, 0x5060A0);
  EXPECT_EQ(cv.s.pixel(3, 4), 0x5060A0u);
  EXPECT_EQ(cv.bmp.pixel(3, 4), 0x5060A0u);
  // Negative and past-the-edge coordinates both read as 0xFFFFFFFF.
  EXPECT_EQ(cv.s.pixel(-1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(cv.s.pixel(8, 0), 0xFFFFFFFFu);
  cv.s.setPixel(8, 8, kWhite);  // outside: ignored
  EXPECT_EQ(cv.pixelsNot(0).size(), 1u);
  // Keep the brighter of two pixels, read back and written.
  const Colour star = 0x404040;
  // The sum of the three channels: 0x5060A0 gives 80+96+160 = 336, and star gives 3*64 = 192.
  auto brightness = [](Colour c) { return redOf(c) + greenOf(c) + blueOf(c); };
  for (int x = 0; x < 2; ++x) {
    const Colour under = cv.s.pixel(3 + x, 4);
    // Read-modify-write through pixel and setPixel: (3,4) is brighter and kept, (4,4) is black and
    // takes the star.
    if (brightness(under) < brightness(star)) cv.s.setPixel(3 + x, 4, star);
  }
  EXPECT_EQ(cv.s.pixel(3, 4), 0x5060A0u);
  EXPECT_EQ(cv.s.pixel(4, 4), star);
}

TEST(Surface, StyledPensDrawTheirPatternWithOpaqueOrTransparentGaps) {
  for (PenStyle style : {PenStyle::Dot, PenStyle::Dash, PenStyle::DashDot, PenStyle::DashDotDot}) {
    Canvas cv(64, 4, 0x0000FF);
    cv.s.selectPen({style, 0, kWhite});
    cv.s.setBackgroundColour(0);
    cv.s.setBackgroundMode(BackgroundMode::Transparent);
    // Draws x 0..59; the pixel at 60 is the end and left out.
    cv.s.line(0, 1, 60, 1);
    int on = 0, blue = 0;
    for (int x = 0; x < 60; ++x) {
      on += cv.bmp.pixel(x, 1) == kWhite;
      blue += cv.bmp.pixel(x, 1) == 0x0000FF;
    }
    EXPECT_GT(on, 0);
    EXPECT_GT(blue, 0) << "transparent gaps keep what was there";
    // Transparent mode only lights pattern pixels; every other one keeps its blue.
    EXPECT_EQ(on + blue, 60);
    EXPECT_EQ(cv.bmp.pixel(0, 1), kWhite) << "a pattern starts with a dash";
    cv.s.setBackgroundMode(BackgroundMode::Opaque);
    // Same pattern on the next row. Opaque gaps must fall on the same count of pixels and turn to
    // the background colour 0.
    cv.s.line(0, 2, 60, 2);
    int gaps = 0;
    for (int x = 0; x < 60; ++x) gaps += cv.bmp.pixel(x, 2) == 0;
    EXPECT_EQ(gaps, blue) << "opaque gaps take the background colour";
  }
  // The pattern runs on from one segment to the next.
  Canvas a(64, 4), b(64, 4);
  a.s.selectPen({PenStyle::Dash, 0, kWhite});
  b.s.selectPen({PenStyle::Dash, 0, kWhite});
  a.s.setBackgroundMode(BackgroundMode::Transparent);
  b.s.setBackgroundMode(BackgroundMode::Transparent);
  a.s.line(0, 1, 40, 1);
  b.s.moveTo(0, 1);
  b.s.lineTo(7, 1);
  b.s.lineTo(40, 1);
  // Splitting at 7 must not restart the pattern: the second segment continues from step 7.
  EXPECT_EQ(a.snapshot(), b.snapshot());
}

TEST(Surface, StyledPenPatternsPixelByPixelAcrossPenChanges) {
  // One period of each pattern: X drawn, . gap.
  const std::string dash = "XXXXXXXXX...", dot = "X..", dashDot = "XXXXXXXXX...XX...",
                    dashDotDot = "XXXXXXXXX...XX...XX...";
  // Renders row 1 of columns from..to-1 as X (white) and . (anything else).
  auto drawn = [](const Canvas& cv, int from, int to) {
    std::string out;
    for (int x = from; x < to; ++x) out += cv.bmp.pixel(x, 1) == kWhite ? 'X' : '.';
    return out;
  };
  // The pattern string indexed by the pixel count modulo its period, so a slice can start
  // mid-period.
  auto repeated = [](const std::string& period, int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) out += period[static_cast<std::size_t>(i) % period.size()];
    return out;
  };
  const std::pair<PenStyle, std::string> styles[] = {{PenStyle::Dash, dash},
                                                     {PenStyle::Dot, dot},
                                                     {PenStyle::DashDot, dashDot},
                                                     {PenStyle::DashDotDot, dashDotDot}};
  for (const auto& [style, period] : styles) {
    Canvas cv(80, 3);
    cv.s.setBackgroundMode(BackgroundMode::Transparent);
    cv.s.selectPen({style, 0, kWhite});
    cv.s.line(0, 1, 70, 1);
    EXPECT_EQ(drawn(cv, 0, 70), repeated(period, 0, 70));
  }
  // A pen chosen in the middle of a line takes up its pattern at the pixel count reached;
  // a move starts the count again.
  Canvas cv(80, 3);
  cv.s.setBackgroundMode(BackgroundMode::Transparent);
  cv.s.selectPen({PenStyle::Dash, 0, kWhite});
  cv.s.moveTo(0, 1);
  cv.s.lineTo(13, 1);
  // The dot pen starts at count 13: 13 % 3 = 1, a gap, not a fresh dot.
  cv.s.selectPen({PenStyle::Dot, 0, kWhite});
  cv.s.lineTo(30, 1);
  cv.s.selectPen({PenStyle::Dash, 0, kWhite});
  cv.s.lineTo(47, 1);
  cv.s.selectPen({PenStyle::DashDot, 0, kWhite});
  // moveTo resets the count, so the DashDot pen starts at index 0 at x = 47.
  cv.s.moveTo(47, 1);
  cv.s.lineTo(75, 1);
  EXPECT_EQ(drawn(cv, 0, 13), repeated(dash, 0, 13));
  EXPECT_EQ(drawn(cv, 13, 30), repeated(dot, 13, 30));
  EXPECT_EQ(drawn(cv, 30, 47), repeated(dash, 30, 47));
  // Columns 47..74 are pattern positions 0..27.
  EXPECT_EQ(drawn(cv, 47, 75), repeated(dashDot, 0, 28));
}

TEST(Surface, PatternBrushTilesFromTheSurfaceOrigin) {
  Bitmap tile = Bitmap::create(2, 2);
  tile.setPixel(0, 0, kWhite);
  tile.setPixel(1, 1, kWhite);
  Canvas cv(16, 16);
  cv.s.fillRect({3, 3, 9, 9}, Brush::fromPattern(tile));
  // The tile lights (0,0) and (1,1); repeated from the surface origin, a pixel is white when x+y
  // is even. So (3,3) is white, even though it is the tile's (1,1) only because the tiling is
  // anchored at 0.
  for (int y = 3; y < 9; ++y)
    for (int x = 3; x < 9; ++x) EXPECT_EQ(cv.bmp.pixel(x, y), (x + y) % 2 ? 0u : kWhite);
  cv.s.selectPen(Pen::null());
  cv.s.selectBrush(Brush::fromPattern(tile));
  // With no pen the fill covers 10..12. (10,10) is white because 20 is even, and (11,10) is black.
  cv.s.rectangle(10, 10, 14, 14);
  EXPECT_EQ(cv.bmp.pixel(10, 10), kWhite);
  EXPECT_EQ(cv.bmp.pixel(11, 10), 0u);
}

TEST(Surface, WidePensAndPolygons) {
  Canvas cv(32, 32);
  cv.s.selectPen({PenStyle::Solid, 3, kWhite});
  // Width 3 spreads one row each side of y = 10, covering rows 9..11 but not 12.
  cv.s.line(5, 10, 20, 10);
  EXPECT_EQ(cv.bmp.pixel(10, 9), kWhite);
  EXPECT_EQ(cv.bmp.pixel(10, 11), kWhite);
  EXPECT_EQ(cv.bmp.pixel(10, 12), 0u);
  Canvas p(32, 32);
  p.s.selectPen(Pen::null());
  p.s.selectBrush(Brush::solid(kRed));
  // Like a box, the polygon leaves out its right and bottom edges: columns 4..19 and rows 4..11
  // give 16 x 8 = 128.
  p.s.polygon({{4, 4}, {20, 4}, {20, 12}, {4, 12}});
  EXPECT_EQ(p.pixelsNot(0).size(), 16u * 8u);
}

TEST(Surface, TextIsDrawnInItsCellAndMeasured) {
  Font f = Font::create({"Arial", -13, 400, false, false, 0});
  ASSERT_FALSE(f.isNull());
  Canvas cv(120, 40);
  cv.s.selectFont(f);
  // Height equals the font's line height, ascent plus descent, whatever the letters.
  const Size ext = cv.s.textExtent("Orion");
  EXPECT_GT(ext.width, 20);
  EXPECT_EQ(ext.height, f.lineHeight());
  EXPECT_GE(ext.height, 13);
  cv.s.setTextColour(kWhite);
  cv.s.setBackgroundMode(BackgroundMode::Transparent);
  cv.s.textOut(10, 5, "Orion");
  const auto lit = cv.pixelsNot(0);
  ASSERT_FALSE(lit.empty());
  for (auto [x, y] : lit) {
    EXPECT_GE(x, 10);
    // One column past the measured width is allowed for glyph overhang.
    EXPECT_LT(x, 10 + ext.width + 1);
    EXPECT_GE(y, 5);
    EXPECT_LT(y, 5 + ext.height);
  }
  // Opaque: the whole cell takes the background colour.
  Canvas op(120, 40);
  op.s.selectFont(f);
  op.s.setBackgroundMode(BackgroundMode::Opaque);
  op.s.setBackgroundColour(kRed);
  op.s.setTextColour(kWhite);
  op.s.textOut(10, 5, "Orion");
  EXPECT_EQ(op.bmp.pixel(10, 5), kRed);
  // The opaque cell is exactly ext.width by ext.height: its last pixel is red and the next column
  // is not.
  EXPECT_EQ(op.bmp.pixel(10 + ext.width - 1, 5 + ext.height - 1), kRed);
  EXPECT_EQ(op.bmp.pixel(10 + ext.width, 5), 0u);
  // UTF-8 texts are measured as characters, not bytes.
  EXPECT_EQ(cv.s.textExtent("é").width, cv.s.textExtent("e").width);
}

TEST(Surface, TurnedFontRunsUpwardsFromItsStart) {
  // Escapement 900 turns the text to run upwards from (20,100).
  FontRequest request{"Arial", -13, 400, false, false, 900};
  Font f = Font::create(request);
  Canvas cv(60, 120);
  cv.s.selectFont(f);
  cv.s.setTextColour(kWhite);
  cv.s.setBackgroundMode(BackgroundMode::Transparent);
  const Size ext = cv.s.textExtent("Polaris");
  cv.s.textOut(20, 100, "Polaris");
  const auto lit = cv.pixelsNot(0);
  ASSERT_FALSE(lit.empty());
  int minY = 1000;
  for (auto [x, y] : lit) {
    EXPECT_GE(x, 20);
    // The turned text's thickness runs along x, so ext.height bounds the columns; textExtent still
    // reports the unturned size.
    EXPECT_LT(x, 20 + ext.height);
    EXPECT_LE(y, 100);
    minY = std::min(minY, y);
  }
  // Turned text should rise by about its measured width: no more than width+1 above y = 100, and
  // more than half the width.
  EXPECT_GE(minY, 100 - ext.width - 1);
  EXPECT_LT(minY, 100 - ext.width / 2) << "the text runs up, not across";
}

TEST(Surface, FacesMapToInstalledFonts) {
  for (const char* face : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New", "Symbol"}) {
    Font f = Font::create({face, -11, 700, true, true, 0});
    EXPECT_GT(f.lineHeight(), 8) << face;
    // The request keeps the face name as asked, whatever installed font draws it.
    EXPECT_EQ(f.request().face, face);
  }
  Font cell = Font::create({"Arial", 20, 400, false, false, 0});
  // A positive height is the whole cell, so the line height stays near 20 rather than growing past
  // it.
  EXPECT_LE(cell.lineHeight(), 21) << "a positive height is the whole cell";
}

TEST(Surface, BitmapsAreHandlesAndNullWhenTheyCannotExist) {
  EXPECT_TRUE(Bitmap::create(0, 5).isNull());
  EXPECT_TRUE(Bitmap::load("NoSuchPicture").isNull());
  EXPECT_TRUE(Bitmap::readFile("/nonexistent/picture.bmp").isNull());
  Bitmap a = Bitmap::create(3, 3);
  // Copying a Bitmap shares the image: drawing on b shows in a.
  Bitmap b = a;
  b.setPixel(1, 1, kWhite);
  EXPECT_EQ(a.pixel(1, 1), kWhite);
  EXPECT_TRUE(a.sameAs(b));
  static const char* const xpm[] = {"2 1 2 1", ". c #FF0000", "# c #0000FF", ".#"};
  Bitmap x = Bitmap::fromXpm(xpm);
  // The XPM header gives a 2 x 1 image with two one-character colours; '.' then '#' land at x = 0
  // and 1.
  ASSERT_EQ(x.size(), (Size{2, 1}));
  EXPECT_EQ(x.pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(x.pixel(1, 0), 0xFF0000u);
  Surface s = Surface::onBitmap(a);
  EXPECT_TRUE(s.bitmap().sameAs(a));
  Surface none;
  // A default Surface has no target: drawing does nothing and reads give the outside marker.
  none.line(0, 0, 5, 5);  // a null surface ignores drawing
  EXPECT_EQ(none.pixel(0, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace desktop
