/*
 * Drives the Wavefield window through the forms test driver and checks what a user sees: the
 * surface chosen at start and by the command line, the formula caption, the view angles, the
 * knobs' tracks and looks, how many drawings each request causes, and the two ways to end. Each
 * test builds its own window through Started, which sets the command line before the window exists
 * and clears it afterwards. Drawings are judged by a lower bound on black pixels in the picture
 * rather than by exact images.
 */
#include "simulations/maths/wavefield1/wavefield_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/command_line.h"
#include "platform/forms/testing/driver.h"
#include "simulations/maths/wavefield1/surface_model.h"

namespace wavefield1 {
namespace {

// Starts the window with a command line.
struct Started {
  // The command line has to be set before the window is built, since the window reads it while it
  // starts.
  explicit Started(const std::string& commandLine) {
    forms::SetCommandLine(commandLine);
    form = std::make_unique<Wavefield>();
    d = std::make_unique<forms::testkit::Driver>(*form);
  }
  // The driver goes before the form it wraps, and the command line is reset to none so that a
  // later test starts without one.
  ~Started() {
    d.reset();
    form.reset();
    forms::SetCommandLine(std::nullopt);
  }
  // Counts black pixels over the 316 by 196 area at the picture's origin; a drawn surface leaves
  // hundreds of them, so tests only ask for more than 500 or 300.
  int BlackPixels() const { return d->countPixels(form->Picture1, forms::kBlack, 0, 0, 316, 196); }

  std::unique_ptr<Wavefield> form;
  std::unique_ptr<forms::testkit::Driver> d;
};

TEST(WavefieldForm, StartsWithMeteoriteAtTheStartAngles) {
  Started s("");
  EXPECT_EQ(s.form->Combo1.listIndex(), 3);
  EXPECT_EQ(s.form->Combo1.text(), "météorite");
  EXPECT_EQ(s.form->Label3.caption(), "z = Sin(7 x Exp(-0.02 x (X² + Y²)))");
  EXPECT_DOUBLE_EQ(s.form->viewTheta, 0.47);
  EXPECT_DOUBLE_EQ(s.form->viewPhi, 1.09);
  EXPECT_GT(s.BlackPixels(), 500);
  EXPECT_EQ(s.form->Combo1.listCount(), 10);
  EXPECT_EQ(s.form->Combo1.list(0), "goutte à goutte");
}

TEST(WavefieldForm, RepaintDrawsAgainWithTheSecondFormulaText) {
  Started s("");
  const int drawings = s.form->drawings;
  s.form->Picture1.refresh();
  s.d->processEvents();
  EXPECT_EQ(s.form->drawings, drawings + 1);
  // After a repaint the caption shows the same formula in its other spelling, with * and ^ in
  // place of x and ², so one surface has two texts.
  EXPECT_EQ(s.form->Label3.caption(), "z = Sin(7 * Exp(-0.02 * (X ^ 2 + Y ^ 2)))");
  EXPECT_GT(s.BlackPixels(), 500);
}

TEST(WavefieldForm, EachRequestDrawsOnce) {
  Started s("");
  const int drawings = s.form->drawings;
  s.d->click("command1");
  EXPECT_EQ(s.form->drawings, drawings + 1);
  EXPECT_EQ(s.form->Label3.caption(), "z = Sin(7 x Exp(-0.02 x (X² + Y²)))");
  // Setting the list index from code fires the choice handler, so it counts as a second request
  // and draws once more.
  s.form->Combo1.setListIndex(2);
  EXPECT_EQ(s.form->drawings, drawings + 2);
  EXPECT_EQ(s.form->Label3.caption(), "z = 16.5 x Exp(-0.05 x (X² + Y²))");
}

TEST(WavefieldForm, KnobClickedInPlaceRedrawsWithItsOwnAngle) {
  Started s("");
  const int drawings = s.form->drawings;
  // A click without movement still releases the knob, which sets theta from where the knob sits
  // (0.5) and draws; the vertical knob then gives phi 1.24. The angles are compared as floats.
  s.d->click("Image1", 1);
  EXPECT_FLOAT_EQ(static_cast<float>(s.form->viewTheta), 0.5f);
  s.d->click("Image1", 0);
  EXPECT_FLOAT_EQ(static_cast<float>(s.form->viewPhi), 1.24f);
  EXPECT_EQ(s.form->drawings, drawings + 2);
}

TEST(WavefieldForm, KnobsStopAtTheEndsOfTheirTracks) {
  Started s("");
  // Dragging 6000 twips left stops the horizontal knob at left 1200, where theta is -0.62; 6000
  // right stops it at 5320 with theta 0.92. The vertical knob likewise stops at tops 700 and 3060,
  // giving phi 0.76 and 1.47.
  s.d->dragBy("Image1", 1, 240, 240, -6000, 0, 10);
  EXPECT_EQ(s.form->Image1(1).left(), 1200);
  EXPECT_FLOAT_EQ(static_cast<float>(s.form->viewTheta), -0.62f);
  s.d->dragBy("Image1", 1, 240, 240, 6000, 0, 10);
  EXPECT_EQ(s.form->Image1(1).left(), 5320);
  EXPECT_FLOAT_EQ(static_cast<float>(s.form->viewTheta), 0.92f);
  s.d->dragBy("Image1", 0, 240, 240, 0, -4000, 10);
  EXPECT_EQ(s.form->Image1(0).top(), 700);
  EXPECT_FLOAT_EQ(static_cast<float>(s.form->viewPhi), 0.76f);
  s.d->dragBy("Image1", 0, 240, 240, 0, 4000, 10);
  EXPECT_EQ(s.form->Image1(0).top(), 3060);
  EXPECT_FLOAT_EQ(static_cast<float>(s.form->viewPhi), 1.47f);
  EXPECT_EQ(s.form->Image1(1).top(), 3720);  // each knob keeps to its own axis
}

TEST(WavefieldForm, RightButtonReleaseRedrawsWithoutMoving) {
  Started s("");
  const int drawings = s.form->drawings;
  // With the right button the knob does not follow the pointer and stays at left 4200, yet the
  // release still draws once.
  s.d->mouseDown("Image1", 1, 240, 240, forms::kRightButton);
  s.d->mouseMove("Image1", 1, 600, 240, forms::kRightButton);
  s.d->mouseUp("Image1", 1, 600, 240, forms::kRightButton);
  EXPECT_EQ(s.form->Image1(1).left(), 4200);
  EXPECT_EQ(s.form->drawings, drawings + 1);
}

TEST(WavefieldForm, KnobLooks) {
  Started s("");
  // The pictures are compared by their data pointers, so a knob must show the very picture held by
  // Image2: red at index 0, blue at index 1.
  const auto* red = s.form->Image2(0).picture().data();
  const auto* blue = s.form->Image2(1).picture().data();
  // Hovering the horizontal knob turns it red while the other stays blue; moving onto the picture
  // box brings the blue back.
  s.d->mouseMove("Image1", 1);
  EXPECT_EQ(s.form->Image1(1).picture().data(), red);
  EXPECT_EQ(s.form->Image1(0).picture().data(), blue);
  s.d->mouseMove("Picture1");
  EXPECT_EQ(s.form->Image1(1).picture().data(), blue);
  // Each link label turns red under the pointer and goes back to white when the pointer moves
  // elsewhere, here onto the other label or the bare form at (30, 30).
  s.d->mouseMove("command1");
  EXPECT_EQ(s.form->command1.foreColor(), forms::kRed);
  s.d->mouseMove("Label1");
  EXPECT_EQ(s.form->Label1.foreColor(), forms::kRed);
  EXPECT_EQ(s.form->command1.foreColor(), forms::kWhite);
  s.d->mouseMove("", -1, 30, 30);
  EXPECT_EQ(s.form->Label1.foreColor(), forms::kWhite);
}

TEST(WavefieldForm, KnobPicturesAreDiscsFifteenPixelsAcross) {
  Started s("");
  struct Knob {
    const forms::Picture& picture;
    forms::Colour colour;
  };
  for (const Knob& k : {Knob{s.form->Image2(1).picture(), forms::kBlue},
                        Knob{s.form->Image2(0).picture(), forms::kRed}}) {
    // Both knob pictures are 32 by 32 pixels; a disc 15 pixels across has a widest opaque row of
    // 15 and 15 rows holding any, and every opaque pixel must have the knob's colour.
    ASSERT_EQ(k.picture.widthPixels(), 32);
    ASSERT_EQ(k.picture.heightPixels(), 32);
    int widest = 0;
    int rows = 0;
    for (int y = 0; y < 32; ++y) {
      int row = 0;
      for (int x = 0; x < 32; ++x) {
        if (k.picture.isTransparentAt(x, y)) continue;
        EXPECT_EQ(k.picture.pixel(x, y), k.colour) << x << ", " << y;
        ++row;
      }
      widest = std::max(widest, row);
      if (row > 0) ++rows;
    }
    EXPECT_EQ(widest, 15);
    EXPECT_EQ(rows, 15);
  }
}

TEST(WavefieldForm, CommandLinePlacesTheWindowAndChoosesTheSurface) {
  struct Case {
    const char* line;
    int index;
  };
  // Each line is "left top #n": n from 1 to 10 chooses list index n - 1, while an empty, zero,
  // out-of-range or absent number falls back to index 3, the start surface.
  const Case cases[] = {{"120 340 #7", 6}, {"120 340 #1", 0},  {"120 340 #10", 9}, {"120 340 #", 3},
                        {"120 340 #0", 3}, {"120 340 #12", 3}, {"120 340", 3}};
  for (const Case& c : cases) {
    Started s(c.line);
    EXPECT_EQ(s.form->Combo1.listIndex(), c.index) << c.line;
    EXPECT_EQ(s.form->Label3.caption(), SurfaceTexts()[c.index].formula) << c.line;
    // The window lies on whole pixels (15 twips).
    EXPECT_NEAR(s.form->left(), 120, 15) << c.line;
    EXPECT_NEAR(s.form->top(), 340, 15) << c.line;
    EXPECT_GT(s.BlackPixels(), 300) << c.line;
  }
}

TEST(WavefieldForm, EveryChoiceDrawsItsSurface) {
  Started s("");
  // Every list index, picked from code, must leave a visible drawing.
  for (int16_t i = 0; i < kSurfaceCount; ++i) {
    s.form->Combo1.setListIndex(i);
    EXPECT_GT(s.BlackPixels(), 300) << i;
  }
}

TEST(WavefieldForm, EscAndQuitEnd) {
  {
    Started s("");
    // Escape pressed while the list has focus ends the program; a click on Label1 ends it too.
    s.d->key("Combo1", -1, forms::kKeyEscape);
    EXPECT_TRUE(s.d->ended());
  }
  {
    Started s("");
    s.d->click("Label1");
    EXPECT_TRUE(s.d->ended());
  }
}

}  // namespace
}  // namespace wavefield1
