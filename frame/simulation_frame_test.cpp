/*
 * Drives a full main form through the testing driver to check the frame's behaviour end to end:
 * placement from a set command line, Esc with the focus on different controls, the close label's
 * click and hover colours, the prop builders and the hand cursor. TestForm sets its own Load,
 * MouseMove and KeyPress handlers before Install, so each test can see that the frame's step runs
 * first and the program's handler still runs after it.
 */
#include "frame/simulation_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/hand_cursor.h"
#include "platform/forms/application.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_line.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/testing/driver.h"
#include "platform/forms/text_box.h"

namespace frame {
namespace {

// The form's size in twips; the centred cases compare against the screen size minus these, halved.
constexpr double kWidth = 8790;
constexpr double kHeight = 5775;

forms::TextBox::Props TextProps() {
  forms::TextBox::Props props;
  props.left = 120;
  props.top = 3000;
  return props;
}

forms::ComboBox::Props ComboProps() {
  forms::ComboBox::Props props;
  props.left = 2000;
  props.top = 3000;
  props.items = {"un", "deux"};
  return props;
}

forms::PictureBox::Props PictureProps() {
  forms::PictureBox::Props props;
  props.left = 4000;
  props.top = 600;
  props.width = 2000;
  props.height = 2000;
  props.backColor = forms::kBlack;
  return props;
}

// A main form as the simulations declare it, with a start label of its own that
// the form's mouse-move handler turns white again.
class TestForm : public forms::Form {
 public:
  explicit TestForm(Variant variant = {})
      : forms::Form(MainFormProps(kWidth, kHeight, "Essai")),
        lblHeadline(*this, "lblHeadline", HeadlineProps(120, 0, "Essai du cadre")),
        linSepetator(*this, "linSepetator", SeparatorProps(120, 4560, 8700, 4560)),
        Picture1(*this, "Picture1", PictureProps()),
        Text1(*this, "Text1", TextProps()),
        Combo1(*this, "Combo1", ComboProps()),
        lblStart(*this, "lblStart", LinkLabelProps(120, 5460, "Démarrer")),
        lblClose(*this, "lblClose", CloseLabelProps(8100, 5460)),
        frame_(*this, &lblClose, variant) {
    onLoad = [this] {
      // The frame has placed the form before the program's own load work.
      placeAtLoad = {left(), top()};
      // Counting loads checks that the frame's Load wrapper calls the program's handler exactly
      // once.
      ++loads;
    };
    // Turns lblStart white over the bare form; HoverColourRules uses this to check that the
    // program's handler still runs after the frame's.
    onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
      lblStart.setForeColor(forms::kWhite);
    };
    // Collects every key the form previews, so the tests can check that the frame passed the key
    // on.
    onKeyPress = [this](std::int16_t& keyAscii) { formKeys += char(keyAscii); };
    lblStart.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
      lblStart.setForeColor(forms::kRed);
    };
    // Called last, after every handler above, because the wrappers capture the handlers already
    // set.
    frame_.Install();
  }

  forms::Label lblHeadline;
  forms::Line linSepetator;
  forms::PictureBox Picture1;
  forms::TextBox Text1;
  forms::ComboBox Combo1;
  forms::Label lblStart;
  forms::Label lblClose;
  SimulationFrame frame_;

  std::pair<double, double> placeAtLoad{-1, -1};
  int loads = 0;
  std::string formKeys;
};

class CommandLineFixture : public ::testing::Test {
 protected:
  // Clearing the command line after each test keeps one test's value out of the next.
  void TearDown() override { forms::SetCommandLine(std::nullopt); }
};

using FramePlacement = CommandLineFixture;

TEST_F(FramePlacement, FormIsPlacedBeforeTheProgramsLoadWork) {
  const struct {
    const char* commandLine;
    double left, top;  // -1: centred
  } cases[] = {
      {"", -1, -1},      {"1200 800", 1200, 800},    {"0 0", 0, 0},
      {"1200", 0, 1200}, {"1200 800 #3", 1200, 800}, {"100.5 200.5", 100, 200},
      {"abc", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    // Set before the form is built, so the frame's Load wrapper reads it when the form loads under
    // the driver.
    forms::SetCommandLine(c.commandLine);
    TestForm form;
    forms::testkit::Driver driver(form);
    EXPECT_EQ(form.loads, 1);
    // A negative left marks the empty command line: PlacementFromCommandLine returns nullopt and
    // the form keeps its centred start.
    if (c.left < 0) {
      const double centredLeft = (forms::Screen::width() - kWidth) / 2;
      const double centredTop = (forms::Screen::height() - kHeight) / 2;
      EXPECT_NEAR(form.left(), centredLeft, 15.0);
      EXPECT_NEAR(form.top(), centredTop, 15.0);
    } else {
      // The screen places a window on whole pixels (15 twips).
      EXPECT_NEAR(form.placeAtLoad.first, c.left, 7.5);
      EXPECT_NEAR(form.placeAtLoad.second, c.top, 7.5);
      EXPECT_NEAR(form.left(), c.left, 7.5);
      EXPECT_NEAR(form.top(), c.top, 7.5);
    }
    // Placement moves only left and top; the size stays at the props' twips.
    EXPECT_EQ(form.width(), kWidth);
    EXPECT_EQ(form.height(), kHeight);
  }
}

TEST_F(FramePlacement, VariantWithoutPlacementStaysCentred) {
  forms::SetCommandLine("1200 800");
  // With placeFromCommandLine off, the Load wrapper skips placement even with a valid command
  // line, so the form stays centred.
  TestForm form(Variant{.placeFromCommandLine = false});
  forms::testkit::Driver driver(form);
  EXPECT_NEAR(form.left(), (forms::Screen::width() - kWidth) / 2, 15.0);
}

TEST(Escape, EndsTheProgramWhateverHasTheFocus) {
  // The empty name is the bare form; the text box and combo box check that key preview catches Esc
  // before a focused control gets it.
  for (const char* focused : {"", "Text1", "Combo1"}) {
    SCOPED_TRACE(focused);
    TestForm form;
    forms::testkit::Driver driver(form);
    if (*focused) driver.focus(focused);
    driver.key(focused, -1, forms::kKeyEscape);
    EXPECT_TRUE(driver.ended());
  }
}

TEST(Escape, OtherKeysGoOnToTheFormAndTheTextBox) {
  TestForm form;
  forms::testkit::Driver driver(form);
  driver.type("Text1", "ab");
  EXPECT_FALSE(driver.ended());
  EXPECT_EQ(form.Text1.text(), "ab");
  EXPECT_EQ(form.formKeys, "ab");  // the form saw them first (key preview)
}

TEST(Escape, VariantWithoutEscapeLeavesTheKeyAlone) {
  TestForm form(Variant{.escapeEnds = false});
  forms::testkit::Driver driver(form);
  // With escapeEnds off, key preview is off too, because Install sets it from the same flag.
  EXPECT_FALSE(form.keyPreview());
  driver.key("Text1", -1, forms::kKeyEscape);
  driver.key("", -1, forms::kKeyEscape);
  EXPECT_FALSE(driver.ended());
}

TEST(CloseLabel, ClickEndsTheProgram) {
  TestForm form;
  forms::testkit::Driver driver(form);
  // A click on the other link label must not end the program; only the close label's Click is
  // replaced.
  driver.click("lblStart");
  EXPECT_FALSE(driver.ended());
  driver.click("lblClose");
  EXPECT_TRUE(driver.ended());
}

TEST(CloseLabel, HoverColourRules) {
  TestForm form;
  forms::testkit::Driver driver(form);
  EXPECT_EQ(form.lblClose.foreColor(), kCloseLabelCold);
  driver.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), kCloseLabelHot);
  // Moving onto another label, a picture, a line or a text box keeps it red...
  driver.mouseMove("lblStart");
  EXPECT_EQ(form.lblClose.foreColor(), kCloseLabelHot);
  EXPECT_EQ(form.lblStart.foreColor(), forms::kRed);
  driver.mouseMove("Picture1");
  driver.mouseMove("Text1");
  driver.mouseMove("lblHeadline");
  EXPECT_EQ(form.lblClose.foreColor(), kCloseLabelHot);
  // ...until the mouse crosses the bare form, where the program's own handler
  // runs after the frame's.
  driver.mouseMove("", -1, 3000, 4200);
  EXPECT_EQ(form.lblClose.foreColor(), kCloseLabelCold);
  EXPECT_EQ(form.lblStart.foreColor(), forms::kWhite);
  // Back on the label, the cycle starts again and the label is hot.
  driver.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), kCloseLabelHot);
}

TEST(CloseLabel, SetCloseLabelHot) {
  TestForm form;
  forms::testkit::Driver driver(form);
  form.frame_.SetCloseLabelHot(true);
  EXPECT_EQ(form.lblClose.foreColor(), forms::Colour{0x0000FF});
  form.frame_.SetCloseLabelHot(false);
  EXPECT_EQ(form.lblClose.foreColor(), forms::Colour{0xFFFFFF});
}

TEST(CloseLabel, VariantWithItsOwnQuitLabel) {
  TestForm form(Variant{.colourCloseLabel = false});
  forms::testkit::Driver driver(form);
  driver.mouseMove("lblClose");
  EXPECT_EQ(form.lblClose.foreColor(), kCloseLabelCold);  // the program colours it
  // The click still ends the program: Install replaces Click whatever colourCloseLabel says.
  driver.click("lblClose");
  EXPECT_TRUE(driver.ended());
}

TEST(CloseLabel, LooksAsDeclared) {
  const auto props = CloseLabelProps(8100, 5460);
  EXPECT_EQ(props.caption, "Quitter");
  // The cold colour is white, so the label starts in the same colour the frame restores over the
  // bare form.
  EXPECT_EQ(props.foreColor, forms::kWhite);
  EXPECT_EQ(props.backStyle, forms::BackStyle::Transparent);
  EXPECT_TRUE(props.autoSize);
  EXPECT_TRUE(props.font.underline);
  EXPECT_EQ(props.font.size, 8.25);
  EXPECT_EQ(props.mousePointer, forms::MousePointer::Custom);
}

TEST(HandCursor, IsAThirtyTwoSquareWithItsHotSpotAtTheFingertip) {
  const forms::Picture hand = HandCursor();
  EXPECT_EQ(hand.widthPixels(), 32);
  EXPECT_EQ(hand.heightPixels(), 32);
  EXPECT_EQ(hand.hotSpotX(), 6);
  EXPECT_EQ(hand.hotSpotY(), 0);
  EXPECT_EQ(hand.pixel(6, 0), forms::kBlack);  // the fingertip's outline
  EXPECT_EQ(hand.pixel(6, 2), forms::kWhite);  // inside the finger
  // Opposite corners are transparent, so only the hand's own pixels show.
  EXPECT_TRUE(hand.isTransparentAt(0, 0));
  EXPECT_TRUE(hand.isTransparentAt(31, 31));
}

}  // namespace
}  // namespace frame
