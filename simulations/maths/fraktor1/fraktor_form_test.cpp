/*
 * Drives the whole window through a test driver: clicks, keys, focus changes, mouse events and a
 * yield hook that lets a test act in the middle of a drawing. The fixture clears the command line
 * and sets a yield interval so large that a drawing never yields, except in tests that set it to
 * 0, where it yields after each pixel and d.yields() counts the pixels done. Unpainted pixels read
 * as 0xFFFFFF, and expected colours come from EscapeCount and EscapeColour over the same PixelWalk
 * the form uses.
 */
#include "simulations/maths/fraktor1/fraktor_form.h"

#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/command_line.h"
#include "platform/forms/conversions.h"
#include "platform/forms/testing/driver.h"

namespace fraktor1 {
namespace {

using forms::rgb;

class FraktorFormTest : public ::testing::Test {
 protected:
  FraktorFormTest() {
    forms::SetCommandLine(std::string());
    // A drawing yields only in the tests that act in the middle of one (then after
    // every pixel, as it always may).
    form.yieldInterval = 1e9;
  }
  // Unsets the command line again after each test.
  ~FraktorFormTest() override { forms::SetCommandLine(std::nullopt); }

  forms::Colour Pixel(int x, int y) const { return d.pixel(form.picture1, x, y); }
  forms::Colour Background() const { return d.pixel(form.picture1, 310, 190); }

  FraktorForm form;
  forms::testkit::Driver d{form};
};

TEST_F(FraktorFormTest, StartsWithTheStartSectorAndAnEmptyPicture) {
  EXPECT_EQ(form.Text1.text(), "-2");
  EXPECT_EQ(form.Text2.text(), "-1,2");
  EXPECT_EQ(form.Text3.text(), "1");
  EXPECT_EQ(form.Text4.text(), "1,2");
  EXPECT_EQ(form.Text5.text(), "20");
  EXPECT_EQ(form.command1.caption(), kDrawCaption);
  EXPECT_EQ(form.caption(), "Apfelmännchen");
  const forms::Colour background = Pixel(0, 0);
  // Before any drawing, the whole 300 by 190 area has one colour.
  EXPECT_EQ(d.countPixels(form.picture1, background, 0, 0, 300, 190), 300 * 190);
}

TEST_F(FraktorFormTest, DrawsTheStartSectorWithTheColourTable) {
  d.click("command1");
  EXPECT_EQ(form.command1.caption(), kDrawCaption);
  EXPECT_EQ(forms::Screen::mousePointer(), forms::MousePointer::Default);
  EXPECT_EQ(form.picture1.width(), 320);
  EXPECT_EQ(form.picture1.height(), 200);
  // c = -2 - 1.2i is outside at once.
  EXPECT_EQ(Pixel(0, 0), rgb(242, 242, 13));
  // Near c = 0, inside the set: never painted.
  EXPECT_EQ(Pixel(213, 100), forms::Colour(0xFFFFFF));
  // Every pixel gets the colour of its count.
  for (int y = 0; y < 190; y += 37) {
    // The walk is advanced by next, so each point carries the same float drift as the form's own
    // drawing.
    PixelWalk walk(kStartSector);
    while (walk.y() < y) walk.next();
    for (; walk.y() == y && walk.x() < 310; walk.next()) {
      const auto colour = EscapeColour(EscapeCount(walk.cr(), walk.ci(), 20), 20);
      ASSERT_EQ(Pixel(walk.x(), y), colour.value_or(0xFFFFFF)) << walk.x() << ", " << y;
    }
  }
}

TEST_F(FraktorFormTest, StopClickStopsAfterOneMorePixel) {
  form.yieldInterval = 0;
  d.onYield([&] {
    // With one yield per pixel, the 100th yield follows pixel 99.
    if (d.yields() == 100) d.click("command1");
  });
  d.click("command1");
  EXPECT_EQ(form.command1.caption(), kDrawCaption);
  EXPECT_EQ(forms::Screen::mousePointer(), forms::MousePointer::Default);
  // Pixels 0 to 99 were drawn before the click, pixel 100 after it, then it stopped.
  EXPECT_NE(Pixel(100, 0), forms::Colour(0xFFFFFF));
  EXPECT_EQ(Pixel(101, 0), forms::Colour(0xFFFFFF));
  // Rows 1 on were never reached.
  EXPECT_EQ(d.countPixels(form.picture1, 0xFFFFFF, 0, 1, 300, 190), 300 * 189);
}

TEST_F(FraktorFormTest, ResetWhileDrawingOnlyStopsAndWritesTheResetSector) {
  form.yieldInterval = 0;
  d.onYield([&] {
    // The reset writes the reset sector but only stops the drawing; pixel 52 lies beyond the one
    // extra pixel.
    if (d.yields() == 50) d.click("Label10");
  });
  d.click("command1");
  EXPECT_EQ(form.Text2.text(), "-1,25");
  EXPECT_EQ(form.Text3.text(), "1,2");
  EXPECT_EQ(form.Text4.text(), "1,25");
  EXPECT_EQ(Pixel(52, 0), forms::Colour(0xFFFFFF));
  EXPECT_FLOAT_EQ(form.drawn.y1, -1.2f);  // no new drawing started
  // Idle, the reset draws at once.
  d.onYield({});
  d.click("Label10");
  EXPECT_FLOAT_EQ(form.drawn.y1, -1.25f);
  EXPECT_FLOAT_EQ(form.drawn.x2, 1.2f);
}

TEST_F(FraktorFormTest, IterationCountChangedWhileDrawingAppliesFromTheNextPixel) {
  form.yieldInterval = 0;
  d.onYield([&] {
    // Typing nothing only moves the focus into Text5.
    if (d.yields() == 10) d.type("Text5", "");  // focus
    if (d.yields() == 11) {
      form.Text5.setSelStart(2);
      // With the caret after "20", the key for 1 makes "201"; the release sets the count.
      d.key("Text5", -1, forms::kKey0 + 1);  // "201"
    }
    // The click at the 310th yield still lets pixel 300 of row 0 be drawn with N = 201.
    if (d.yields() == 310) d.click("command1");
  });
  d.click("command1");
  EXPECT_EQ(form.Text5.text(), "201");
  EXPECT_EQ(form.iterationCount, 201);
  // Pixel 0 (outside at once) got N = 20's colour, the last pixel of row 0 N = 201's.
  EXPECT_EQ(Pixel(0, 0), rgb(242, 242, 13));
  PixelWalk walk(kStartSector);
  while (walk.x() < 300) walk.next();
  EXPECT_EQ(Pixel(300, 0), *EscapeColour(EscapeCount(walk.cr(), walk.ci(), 201), 201));
}

TEST_F(FraktorFormTest, NoIterationsPaintNothingAndOnePaintsOutsidePointsBlue) {
  form.iterationCount = 0;
  d.click("command1");
  // With N = 0 every count is 0 or -1, so nothing is painted.
  EXPECT_EQ(d.countPixels(form.picture1, 0xFFFFFF, 0, 0, 310, 190), 310 * 190);
  form.iterationCount = 1;
  d.click("command1");
  // With N = 1, i = 1 gives m = 1 and k = 255: pure blue.
  EXPECT_EQ(Pixel(0, 0), rgb(0, 0, 255));
  EXPECT_EQ(Pixel(213, 100), forms::Colour(0xFFFFFF));
}

TEST_F(FraktorFormTest, RubberBandSetsTheNextSector) {
  d.click("command1");
  const forms::Colour under = Pixel(80, 50);
  // Press at pixel (80, 50), drag to x = 240 with the left button, release.
  d.mouseAt(0, 0, 0, 0);  // settle the pointer
  form.picture1_MouseDown(80, 50);
  // The press writes X1 and Y1 in the program's own number text.
  EXPECT_EQ(form.Text1.text(), forms::NumberText(-2.0f + 80 * (3.0f / 320)));
  EXPECT_EQ(form.Text2.text(), forms::NumberText(-1.2f + 50 * (2.4f / 200)));
  form.picture1_MouseMove(forms::kLeftButton, 240);
  // Dragging 160 pixels across gives a band 100 pixels high, keeping the 320 to 200 proportion.
  EXPECT_EQ(form.zoom.rect().bottom, 150);
  EXPECT_NE(Pixel(80, 50), under);  // the dotted outline is on the picture
  form.picture1_MouseUp();
  EXPECT_FLOAT_EQ(form.sector.x2, 1.0f - 80 * (3.0f / 320));
  EXPECT_FLOAT_EQ(form.sector.y2, 1.2f - 50 * (2.4f / 200));
  EXPECT_EQ(form.Text3.text(), forms::NumberText(form.sector.x2));
  // The next press removes the outline again.
  form.picture1_MouseDown(10, 10);
  EXPECT_EQ(Pixel(80, 50), under);
}

TEST_F(FraktorFormTest, RubberBandThroughTheMouse) {
  d.click("command1");
  // The driver takes twips, 15 per pixel here, so these are pixels (80, 50) and (240, 90).
  d.mouseDown("picture1", -1, 80 * 15, 50 * 15);
  d.mouseMove("picture1", -1, 240 * 15, 90 * 15, forms::kLeftButton);
  d.mouseUp("picture1", -1, 240 * 15, 90 * 15);
  EXPECT_EQ(form.zoom.rect().left, 80);
  EXPECT_EQ(form.zoom.rect().top, 50);
  EXPECT_EQ(form.zoom.rect().right, 240);
  EXPECT_EQ(form.zoom.rect().bottom, 150);
  d.click("command1");
  EXPECT_FLOAT_EQ(form.drawn.x1, -2.0f + 80 * (3.0f / 320));
  // A new drawing forgets the band.
  EXPECT_TRUE(form.zoom.rect().empty());
}

TEST_F(FraktorFormTest, PressBeforeAnyDrawingStartsNoZoom) {
  // Before any drawing every picture handler returns at once, so neither the zoom nor the sector
  // moves.
  form.picture1_MouseDown(80, 50);
  form.picture1_MouseMove(forms::kLeftButton, 200);
  form.picture1_MouseUp();
  EXPECT_TRUE(form.zoom.rect().empty());
  EXPECT_FLOAT_EQ(form.sector.x1, -2.0f);
  EXPECT_EQ(form.Text1.text(), "-2");
}

TEST_F(FraktorFormTest, TypedValueIsTakenBeforeDrawing) {
  d.focus("Text1");
  form.Text1.setSelStart(0);
  form.Text1.setSelLength(2);
  // Backspace over the whole "-2" selection, so the typing that follows is saved and marked
  // edited.
  d.key("Text1", -1, forms::kKeyBack);
  d.type("Text1", "-1.5");
  EXPECT_EQ(form.Text1.text(), "-1.5");
  // The click reads the edited box before drawing, which normalises "-1.5" to "-1,5".
  d.click("command1");  // the focus stays in the box
  EXPECT_FLOAT_EQ(form.sector.x1, -1.5f);
  EXPECT_FLOAT_EQ(form.drawn.x1, -1.5f);
  EXPECT_EQ(form.Text1.text(), "-1,5");
}

TEST_F(FraktorFormTest, LeavingABoxTheProgramWroteKeepsItsFullValue) {
  d.click("command1");
  form.picture1_MouseDown(7, 3);
  const float x1 = form.sector.x1;
  // The written text is longer than the eight characters a user may type.
  ASSERT_GT(form.Text1.text().size(), 8u);
  d.focus("Text1");
  d.focus("Text2");
  // The box was never edited, so leaving it reads nothing and the full float stays.
  EXPECT_EQ(form.sector.x1, x1);
}

// The last key in the box was a Backspace over a selection, so a Delete later on is
// taken over: what the box then shows is what leaving it reads.
TEST_F(FraktorFormTest, ChangeTakenOverWithoutAKeyIsReadOnLeaving) {
  d.focus("Text2");
  form.Text2.setSelStart(1);
  form.Text2.setSelLength(1);
  // Leaving normalises "-,2" to "-0,2" and reads -0.2.
  d.key("Text2", -1, forms::kKeyBack);  // "-1,2" -> "-,2"
  d.focus("Text4");
  ASSERT_EQ(form.Text2.text(), "-0,2");
  ASSERT_FLOAT_EQ(form.sector.y1, -0.2f);
  d.focus("Text2");
  form.Text2.setSelStart(0);
  d.key("Text2", -1, forms::kKeyDelete);
  ASSERT_EQ(form.Text2.text(), "0,2");
  d.focus("Text4");
  EXPECT_EQ(form.Text2.text(), "0,2");
  EXPECT_FLOAT_EQ(form.sector.y1, 0.2f);
}

// Even while the box would take a change over, what the program writes stays whole.
TEST_F(FraktorFormTest, ProgramTextAfterBackspaceOverASelectionStaysWhole) {
  d.click("command1");
  d.focus("Text1");
  form.Text1.setSelStart(0);
  form.Text1.setSelLength(2);
  d.key("Text1", -1, forms::kKeyBack);
  // The press writes X1 while the box would still take a keyless change over; the text must stay
  // whole.
  form.picture1_MouseDown(7, 3);
  const float x1 = form.sector.x1;
  const std::string written = forms::NumberText(x1);
  ASSERT_GT(written.size(), 8u);
  EXPECT_EQ(form.Text1.text(), written);
  d.focus("Text2");
  EXPECT_EQ(form.Text1.text(), written);
  EXPECT_EQ(form.sector.x1, x1);
}

TEST_F(FraktorFormTest, SectorBoxNormalisesOnLeaving) {
  struct Case {
    const char* typed;
    const char* shown;
    float value;
  };
  const Case cases[] = {
      {"--3", "-3", -3.0f}, {"1-2", "1", 1.0f}, {",5", "0,5", 0.5f}, {"", "0", 0.0f}};
  for (const Case& c : cases) {
    d.focus("Text3");
    form.Text3.setSelStart(0);
    form.Text3.setSelLength(static_cast<int32_t>(form.Text3.text().size()));
    // Backspace over the whole text, so the typing that follows is saved.
    d.key("Text3", -1, forms::kKeyBack);
    d.type("Text3", c.typed);
    d.focus("Text4");
    EXPECT_EQ(form.Text3.text(), c.shown) << c.typed;
    EXPECT_FLOAT_EQ(form.sector.x2, c.value) << c.typed;
  }
}

TEST_F(FraktorFormTest, BoxesRejectOtherCharacters) {
  d.focus("Text5");
  form.Text5.setSelStart(2);
  // Only the 5 is taken, and the release reads the count 205.
  d.type("Text5", "a-,.5");
  EXPECT_EQ(form.Text5.text(), "205");
  EXPECT_EQ(form.iterationCount, 205);
  d.key("Text5", -1, forms::kKeyBack);
  d.key("Text5", -1, forms::kKeyBack);
  d.key("Text5", -1, forms::kKeyBack);
  EXPECT_EQ(form.iterationCount, 0);
  d.focus("Text1");
  // Leaving the empty iteration box writes "0".
  EXPECT_EQ(form.Text5.text(), "0");
  form.Text1.setSelStart(2);
  d.type("Text1", "x5");
  // The x is refused and the 5 lands at the caret after "-2".
  EXPECT_EQ(form.Text1.text(), "-25");
}

TEST_F(FraktorFormTest, PictureKeepsItsDrawingWhenShownAgain) {
  d.click("command1");
  const forms::Colour before = Pixel(0, 0);
  // The picture keeps its drawing through autoRedraw, so a repaint restores it.
  form.picture1.refresh();
  d.processEvents();
  EXPECT_EQ(Pixel(0, 0), before);
}

TEST_F(FraktorFormTest, HoverColours) {
  d.mouseMove("command1");
  EXPECT_EQ(form.command1.foreColor(), forms::kRed);
  d.mouseMove("Label10");
  EXPECT_EQ(form.Label10.foreColor(), forms::kRed);
  // Hovering Label10 leaves command1's colour alone.
  EXPECT_EQ(form.command1.foreColor(), forms::kRed);  // Label10's hover leaves it
  d.mouseMove("Label9");
  EXPECT_EQ(form.Label9.foreColor(), forms::kRed);
  EXPECT_EQ(form.command1.foreColor(), forms::kWhite);
  d.mouseMove("Text2");
  EXPECT_EQ(form.Label9.foreColor(), forms::kWhite);
  // Hovering Text2 resets only command1 and Label9.
  EXPECT_EQ(form.Label10.foreColor(), forms::kRed);
  d.mouseMove("", -1, 30, 30);
  EXPECT_EQ(form.Label10.foreColor(), forms::kWhite);
}

TEST_F(FraktorFormTest, QuitEndsEvenWhileDrawingAndEscDoesNothing) {
  form.yieldInterval = 0;
  // The frame was installed with escapeEnds false, so Esc does not end the program.
  d.key("Text1", -1, forms::kKeyEscape);
  EXPECT_FALSE(d.ended());
  d.onYield([&] {
    // Quitting ends the program from inside the drawing's yield.
    if (d.yields() == 5) d.click("Label9");
  });
  d.click("command1");
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace fraktor1
