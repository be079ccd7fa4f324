/*
 * Checks the command-line parser against a table of lines, using the platform's plain number
 * reader so that blanks, decimals and the "#" behave as they do at run time. It then checks which
 * surface is finally shown and how window edges beyond the integer range are held.
 */
#include "simulations/maths/wavefield1/surface_command_line.h"

#include <gtest/gtest.h>

#include "platform/forms/conversions.h"

namespace wavefield1 {
namespace {

double PlainRead(const QString& text) {
  return forms::ReadPlainNumber(text.toStdString());
}

TEST(SurfaceCommandLine, TableOfCommandLines) {
  struct Case {
    const char* line;
    bool move;
    int32_t left;
    int32_t top;
    int16_t startSurface;
  };
  // A leading blank closes an empty left (0), so " 120 340 #2" gives top 120; a doubled blank
  // closes an empty top the same way. Halves round to even: 120.5 gives 120 and 2.5 gives 2.
  const Case cases[] = {
      {"", false, 0, 0, 4},
      {"120 340", true, 120, 340, 4},
      {"120", true, 0, 120, 4},
      {"120 340 #7", true, 120, 340, 7},
      {"120 340 #7 Fenster", true, 120, 340, 7},
      {"120 340#7", true, 120, 0, 4},
      {"#7", true, 0, 0, 4},
      {"120 340 #", true, 120, 340, 0},
      {" 120 340 #2", true, 0, 120, 2},
      {"120  340 #3", true, 120, 0, 3},
      {"120.6 340 #3", true, 121, 340, 3},
      {"120.5 340 #2.5", true, 120, 340, 2},
      // Between the second blank and the "#" is dropped; a later "#" only joins the text.
      {"120 340 x#5", true, 120, 340, 5},
      {"120 340 #5 #6", true, 120, 340, 5},
      // Blanks between digits join them into one number.
      {"1 200 800", true, 1, 200800, 4},
  };
  for (const Case& c : cases) {
    const SurfaceCommandLine parsed = ParseSurfaceCommandLine(c.line, PlainRead);
    EXPECT_EQ(parsed.move, c.move) << c.line;
    EXPECT_EQ(parsed.left, c.left) << c.line;
    EXPECT_EQ(parsed.top, c.top) << c.line;
    EXPECT_EQ(parsed.startSurface, c.startSurface) << c.line;
  }
}

TEST(SurfaceCommandLine, SurfacesOutsideTheListShowTheFourth) {
  struct Case {
    const char* line;
    int shown;
  };
  // 40000, 65540 and 1e300 do not fit a 16-bit integer and set the overflow flag; -3, 0 and 11 fit
  // but lie outside 1 to 10.
  const Case cases[] = {
      {"", 4},      {"0 0 #1", 1},  {"0 0 #10", 10},   {"0 0 #11", 4},    {"0 0 #0", 4},
      {"0 0 #", 4}, {"0 0 #-3", 4}, {"0 0 #40000", 4}, {"0 0 #1e300", 4}, {"0 0 #65540", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownStartSurface(ParseSurfaceCommandLine(c.line, PlainRead)), c.shown) << c.line;
  }
}

TEST(SurfaceCommandLine, EdgesTooLargeAreHeldAtTheIntegerRange) {
  const SurfaceCommandLine parsed = ParseSurfaceCommandLine("1e20 -1e20", PlainRead);
  EXPECT_EQ(parsed.left, INT32_MAX);
  EXPECT_EQ(parsed.top, INT32_MIN);
}

}  // namespace
}  // namespace wavefield1
