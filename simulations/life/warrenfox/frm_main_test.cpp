/*
 * Drives the Warrenfox main form through a test driver that drags, clicks, hovers, presses keys
 * and advances time, then checks captions, visibility, knob places and pixels against the model.
 * Every test gets a new fixture with an empty command line and a fixed list of random draws, and
 * the destructor clears both. Kind reads cell kinds straight from the model, while DiscOf, BoxOf
 * and TextWidth measure what a knob picture covers and how wide a label's text is. The layout
 * tests use these measures to check that knobs and texts do not overlap.
 */
#include "simulations/life/warrenfox/frm_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/forms/command_line.h"
#include "platform/forms/random.h"
#include "platform/forms/testing/driver.h"

namespace warrenfox {
namespace {

using forms::testkit::Driver;

struct FormTest : ::testing::Test {
  FormTest() {
    // The random draws come from a fixed list, so random placement gives the same board in every
    // run of a test.
    forms::SetCommandLine(std::string());
    forms::SetRandomSource(std::make_shared<forms::SequenceRandomSource>(
        std::vector<double>{0.5, 0.125, 0.9, 0.3, 0.7, 0.05, 0.6, 0.2}));
  }
  ~FormTest() override {
    // Clears both settings after each test: the random source with nullptr, and the command line
    // with nullopt, which is not the empty string set above.
    forms::SetRandomSource(nullptr);
    forms::SetCommandLine(std::nullopt);
  }
  frmMain form;
  Driver d{form};

  // Reads the model directly, so a check does not depend on how the board images look.
  int16_t Kind(int cell) { return form.model().board.Feld[cell]; }
};

// A fresh form selects the first option of each group, hides all four pages and the turn-number
// label, shows a turn count of 1 and shows dashes in the statistics.
TEST_F(FormTest, StartsWithTheBoardPageAndDefaults) {
  EXPECT_TRUE(form.Option1(0).value());
  EXPECT_TRUE(form.Option2(0).value());
  EXPECT_FALSE(form.Picture1.visible());
  EXPECT_FALSE(form.Picture2.visible());
  EXPECT_FALSE(form.Picture3.visible());
  EXPECT_FALSE(form.Picture4.visible());
  EXPECT_FALSE(form.Label1(18).visible());
  EXPECT_EQ(form.Label1(11).caption(), "1");
  EXPECT_EQ(form.Label4(0).caption(), "---");
  EXPECT_EQ(form.Shape1(0).width(), 1995);
  EXPECT_EQ(form.lblHeadline.caption(), "Chaîne alimentaire");
}

TEST_F(FormTest, DroppingPiecesFillsCellsAndCounts) {
  d.drag("Image2", 2, "Image1", 45);
  EXPECT_EQ(Kind(45), Hase);
  d.drag("Image2", 4, "Image1", 46);
  EXPECT_EQ(Kind(46), Fuchs);
  d.drag("Image2", 1, "Image1", 47);
  EXPECT_EQ(Kind(47), Bau);
  EXPECT_EQ(form.Label3(2).caption(), "1");
  EXPECT_EQ(form.Label3(3).caption(), "1");
  EXPECT_EQ(form.Label4(0).caption(), "1");
  EXPECT_EQ(form.Label4(2).caption(), "50");
  EXPECT_EQ(form.Label4(6).caption(), "99");  // 239 green cells: the burrow is not
  // The cell takes the same picture as the palette piece that was dropped on it, compared at one
  // sample pixel.
  EXPECT_EQ(form.Image1(45).picture().pixel(10, 10), form.Image2(2).picture().pixel(10, 10));

  // The palette never changes: a drop onto it is ignored.
  const forms::Colour before = form.Image2(0).picture().pixel(10, 10);
  d.drag("Image2", 4, "Image2", 0);
  EXPECT_EQ(form.Image2(0).picture().pixel(10, 10), before);
}

TEST_F(FormTest, InspectorShowsAnimalsAndRegrowth) {
  d.drag("Image2", 4, "Image1", 10);
  // Hovering over the fox fills the inspector with an age caption, a value of 20 and a bar 2000
  // twips wide.
  d.mouseMove("Image1", 10);
  EXPECT_EQ(form.Label3(0).caption(), "0");
  EXPECT_EQ(form.Label3(1).caption(), "20");
  EXPECT_EQ(form.Label1(5).caption(), "Age");
  EXPECT_EQ(form.Label4(5).caption(), "20");
  EXPECT_EQ(form.Shape1(5).width(), 2000);

  form.model().board.Feld[11] = Abgegrast;
  form.model().board.Nachwachsen[11] = 2;
  // A grazed cell with regrowth 2 shows as "-2". The animal row and its bar are hidden, and the
  // regrowth bar is 1333 twips wide.
  d.mouseMove("Image1", 11);
  EXPECT_EQ(form.Label3(0).caption(), "-2");
  EXPECT_EQ(form.Label1(5).caption(), "Croissance");
  EXPECT_EQ(form.Label5(6).caption(), "Croissance");
  EXPECT_FALSE(form.Label3(1).visible());
  EXPECT_FALSE(form.Shape1(5).visible());
  EXPECT_EQ(form.Shape1(4).width(), 1333);

  // Plain meadow empties the regrowth text and shows the animal row again. The regrowth bar
  // shrinks to 15 twips, not to zero.
  d.mouseMove("Image1", 12);
  EXPECT_EQ(form.Label3(0).caption(), "");
  EXPECT_TRUE(form.Label3(1).visible());
  EXPECT_EQ(form.Shape1(4).width(), 15);
}

TEST_F(FormTest, HeldArrowStepsOncePerTick) {
  // Holding the up arrow for 0.35 seconds takes the count from 1 to 4. After release, another
  // second of time changes nothing.
  d.mouseDown("Spin", 1);
  d.advance(0.35);
  d.mouseUp("Spin", 1);
  EXPECT_EQ(form.Label1(11).caption(), "4");
  d.advance(1.0);
  EXPECT_EQ(form.Label1(11).caption(), "4");
  // Holding the down arrow for a full second brings the count back only to 1, never below it.
  d.mouseDown("Spin", 0);
  d.advance(1.0);
  d.mouseUp("Spin", 0);
  EXPECT_EQ(form.Label1(11).caption(), "1");
}

TEST_F(FormTest, RunPlaysTheTurnsAndShowsTheTurnNumber) {
  d.drag("Image2", 2, "Image1", 100);
  form.Label1(11).setCaption("3");
  // The click returns only after the run has ended, so the model has played all 3 turns by the
  // time the checks run.
  d.click("Label2");
  EXPECT_FALSE(form.running());
  EXPECT_EQ(form.model().Zugzahl, 3);
  EXPECT_TRUE(form.Label1(18).visible());
  EXPECT_EQ(form.Label1(19).caption(), "3");
  // The history at turn 0 holds the single rabbit placed before the run.
  EXPECT_EQ(form.model().VerlaufHasen[0], 1);
  d.click("Label2");
  EXPECT_EQ(form.Label1(19).caption(), "6");  // the count keeps going across runs

  d.click("Label10");  // "Tout effacer"
  EXPECT_EQ(form.model().Zugzahl, 0);
  EXPECT_FALSE(form.Label1(19).visible());
  EXPECT_EQ(form.Label1(19).caption(), "0");
  for (int i = 0; i < CellCount; ++i) EXPECT_EQ(Kind(i), Wiese) << i;
}

// Input posted during a run's first yield is ignored: a second start, clearing, placing and a
// drop. Afterwards there are still 2 turns, cell 200 is not a rabbit and the fox is still there.
TEST_F(FormTest, RunIgnoresStartPlaceAndClearInItsYields) {
  d.drag("Image2", 4, "Image1", 30);
  form.Label1(11).setCaption("2");
  int yields = 0;
  d.onYield([&] {
    if (++yields != 1) return;
    d.postClick("Label2");
    d.postClick("Label10");
    d.postClick("Label9");
    d.drag("Image2", 2, "Image1", 200);
  });
  d.click("Label2");
  EXPECT_EQ(form.model().Zugzahl, 2);
  EXPECT_NE(Kind(200), Hase);
  EXPECT_EQ(form.model().AnzahlFuechse, 1);
}

TEST_F(FormTest, StartSwitchesFromSettingsToStatistics) {
  d.click("Option1", 2);
  EXPECT_TRUE(form.Picture2.visible());
  d.click("Label2");
  EXPECT_TRUE(form.Option1(1).value());
  EXPECT_TRUE(form.Picture1.visible());
  EXPECT_FALSE(form.Picture2.visible());
}

// Knob 1 stands at 22 twips per unit plus 30, so its value of 7 gives 184. Knob 0 uses 33 twips
// per unit plus 25, so 16 gives 553.
TEST_F(FormTest, SettingsPageShowsValuesAndKnobsChangeOnlyWhenDragged) {
  d.click("Option1", 2);
  const char* values[SettingCount] = {"16", "7",  "3", "2", "4", "3", "2", "6",
                                      "40", "20", "8", "3", "7", "5", "2"};
  const double places[SettingCount] = {553,  184,  252,  2328, 157,  2664, 336, 3420,
                                       5760, 4880, 5112, 6852, 4671, 7440, 7020};
  for (std::int16_t k = 0; k < SettingCount; ++k) {
    EXPECT_EQ(form.Label7(k).caption(), values[k]) << k;
    EXPECT_EQ(form.Image3(k).left(), places[k]) << k;
  }
  EXPECT_FALSE(form.Label1(18).visible());

  // Hovering over a knob changes nothing.
  d.mouseMove("Image3", 1, 100, 240);
  d.mouseMove("Image3", 1, 400, 240);
  EXPECT_EQ(form.model().settings.RabbitMaxEnergy, 7);
  EXPECT_EQ(form.Label7(1).caption(), "7");

  // Dragging the rabbit energy knob three steps to the right.
  d.dragBy("Image3", 1, 240, 240, 66, 0);
  EXPECT_EQ(form.model().settings.RabbitMaxEnergy, 10);
  EXPECT_EQ(form.Label7(1).caption(), "10");
  // Far to the left: held at the end of its track, the least value.
  d.dragBy("Image3", 5, 240, 240, -3000, 0);
  EXPECT_EQ(form.Image3(5).left(), 2160);
  EXPECT_EQ(form.model().settings.RabbitLitterInterval, 1);
  // A maximum age takes the breeding age with it.
  d.dragBy("Image3", 0, 240, 240, -33 * 6, 0);
  EXPECT_EQ(form.model().settings.RabbitMaxAge, 10);
  EXPECT_EQ(form.model().settings.RabbitMaxBreedingAge, 9);

  // Shown again, the page puts every knob at its value's place.
  d.click("Option1", 0);
  d.click("Option1", 2);
  // Knob 1 is put back at 22 × 10 + 30 = 250 twips.
  EXPECT_EQ(form.Image3(1).left(), 22 * 10 + 30);
}

// Every settings caption reads whole: two lines at most, so that the knob below it
// leaves its words visible, and no caption reaches into the next column.
TEST_F(FormTest, SettingsCaptionsTakeTwoLinesAtMost) {
  d.click("Option1", 2);
  const double line = form.Label6(0).height();  // "Age maximum:" is one line
  for (std::int16_t k = 0; k < SettingCount; ++k) {
    const forms::Label& caption = form.Label6(k);
    EXPECT_LE(caption.height(), 2 * line) << caption.caption();
    const double left = caption.left();
    // Each caption must end at the right edge of the column it starts in. A caption starting at
    // 2400, for example, must end by 4380.
    const double columnEnd = left < 2220 ? 2220 : left < 4380 ? 4380 : left < 6660 ? 6660 : 8775;
    EXPECT_LE(left + caption.width(), columnEnd) << caption.caption();
  }
}

// The part of a knob's picture that shows, in twips of the knob's container.
struct Rect {
  double left, top, right, bottom;
  bool meets(const Rect& o) const {
    // The comparisons are strict, so two boxes that only share an edge do not meet.
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};
// Takes the bounding box of the non-transparent pixels at 15 twips per pixel. The box is placed at
// the given left, not the knob's own left, so a knob can be tested where it would stand. A fully
// transparent picture gives a box whose left lies past its right, and that box meets nothing.
Rect DiscOf(const forms::Image& knob, double left) {
  const forms::Picture& p = knob.picture();
  int x1 = p.widthPixels(), y1 = p.heightPixels(), x2 = -1, y2 = -1;
  for (int y = 0; y < p.heightPixels(); ++y) {
    for (int x = 0; x < p.widthPixels(); ++x) {
      if (p.isTransparentAt(x, y)) continue;
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x);
      y2 = std::max(y2, y);
    }
  }
  return {left + 15.0 * x1, knob.top() + 15.0 * y1, left + 15.0 * (x2 + 1),
          knob.top() + 15.0 * (y2 + 1)};
}
Rect BoxOf(const forms::Label& l) {
  // Uses the label's whole box, not only its text.
  return {l.left(), l.top(), l.left() + l.width(), l.top() + l.height()};
}

// Wherever a knob stands on its track, its disc covers no caption and no value.
TEST_F(FormTest, SettingsKnobsCoverNoText) {
  d.click("Option1", 2);
  for (std::int16_t k = 0; k < SettingCount; ++k) {
    const KnobScale& scale = SettingKnob(k);
    // Each knob is tested at both ends of its track and where it stands now.
    for (double left : {static_cast<double>(scale.minLeft), form.Image3(k).left(),
                        static_cast<double>(scale.maxLeft)}) {
      const Rect disc = DiscOf(form.Image3(k), left);
      for (std::int16_t j = 0; j < SettingCount; ++j) {
        EXPECT_FALSE(disc.meets(BoxOf(form.Label6(j))))
            << "knob " << k << " at " << left << " on " << form.Label6(j).caption();
        EXPECT_FALSE(disc.meets(BoxOf(form.Label7(j))))
            << "knob " << k << " at " << left << " on value " << j;
      }
    }
  }
}

// The text a label shows, measured in its font.
double TextWidth(forms::Label& l) {
  const double width = l.width();
  // With AutoSize on, the label takes the width of its text. The old width is then put back so the
  // layout stays the same.
  l.setAutoSize(true);
  const double text = l.width();
  l.setAutoSize(false);
  l.setWidth(width);
  return text;
}

TEST_F(FormTest, RandomPlacementValuesStandClearOfTheirCaptions) {
  d.click("Option2", 1);
  // A drag far to the right takes the second value to its top, 25, which is its widest text.
  d.dragBy("Image7", 1, 240, 240, 3000, 0);
  ASSERT_EQ(form.Label1At(17).caption(), "25");
  for (int row : {0, 1}) {
    forms::Label& caption = form.Label1At(static_cast<std::int16_t>(14 + row));
    forms::Label& value = form.Label1At(static_cast<std::int16_t>(16 + row));
    const double captionEnd = caption.left() + TextWidth(caption);
    // The value's text is taken to end at the label's right edge, so it starts one text width
    // before that edge. At least 60 twips must separate it from the end of the caption.
    const double valueStart = value.left() + value.width() - TextWidth(value);
    EXPECT_GE(valueStart - captionEnd, 60) << caption.caption();
    // The knobs leave both texts readable.
    for (std::int16_t k : {0, 1}) {
      EXPECT_FALSE(DiscOf(form.Image7(k), form.Image7(k).left()).meets(BoxOf(caption)));
      EXPECT_FALSE(DiscOf(form.Image7(k), form.Image7(k).left()).meets(BoxOf(value)));
    }
  }
}

TEST_F(FormTest, RandomPlacementPanel) {
  d.click("Option2", 1);
  EXPECT_TRUE(form.Picture3.visible());
  EXPECT_EQ(form.Label1At(16).caption(), "4");
  EXPECT_EQ(form.Label1At(17).caption(), "3");
  // A drag far to the right stops knob 0 at 1500 twips, which gives a value of 25.
  d.dragBy("Image7", 0, 240, 240, 3000, 0);
  EXPECT_EQ(form.Image7(0).left(), 1500);
  EXPECT_EQ(form.Label1At(16).caption(), "25");
  form.model().Zugzahl = 7;
  // Placing pieces at random also resets the turn count, here from 7 to 0.
  d.click("Label9");
  EXPECT_EQ(form.model().Zugzahl, 0);
  EXPECT_GT(form.model().CountBoard().rabbits, 0);
  EXPECT_GT(form.model().CountBoard().foxes, 0);
  d.click("Option2", 0);
  EXPECT_FALSE(form.Picture3.visible());
}

TEST_F(FormTest, GraphPageDrawsLegendAndCurves) {
  form.Label1(11).setCaption("7");
  d.click("Label2");
  d.click("Option1", 3);
  EXPECT_TRUE(form.Picture4.visible());
  EXPECT_FALSE(form.Label1(19).visible());
  // Legend lines at 7180..7465 twips, 480 / 880 / 1280 twips down.
  EXPECT_EQ(d.pixel(form.Picture4, 485, 32), forms::kBlue);
  EXPECT_EQ(d.pixel(form.Picture4, 485, 59), forms::kRed);
  EXPECT_EQ(d.pixel(form.Picture4, 485, 85), forms::kGreen);
  // The green curve: 240 green cells at the top of the scale, from turn 0.
  EXPECT_EQ(d.pixel(form.Picture4, 1080 / 15 + 10, 32), forms::kGreen);
}

TEST_F(FormTest, EscapeEnds) {
  d.key("", -1, forms::kKeyEscape);
  EXPECT_TRUE(d.ended());
}

}  // namespace
}  // namespace warrenfox
