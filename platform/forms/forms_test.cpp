// A form with labels and a click: the basics of the run time.
#include "platform/forms/forms.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/testing/driver.h"

namespace {

using namespace forms;

// A form whose handlers append event names to log, so that tests can check the order of events.
// Its hover handlers turn lblClose red while the mouse is over it and white over the bare form.
class BasicForm : public Form {
 public:
  // No left or top is given, so the form is centred, as PlacedInTwipsOrCentred checks.
  BasicForm() : Form({.caption = "Essai", .width = 6000, .height = 4000, .backColor = kBlack}) {
    onLoad = [this] { log.push_back("Load"); };
    onActivate = [this] { log.push_back("Activate"); };
    lblClose.onClick = [this] { log.push_back("lblClose_Click"); };
    // The mouse-move handlers ignore their four arguments.
    lblClose.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
      lblClose.setForeColor(kRed);
    };
    // This handler fires only over the bare form: a move over a Label8 element leaves lblClose's
    // colour as it was.
    onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
      lblClose.setForeColor(kWhite);
    };
    // Indexes 0 to 2 at lefts of 600, 1200 and 1800 twips, each captioned with one character of
    // the literal.
    for (std::int16_t i = 0; i < 3; ++i)
      Label8.add(i, {.left = 600.0 + 600 * i,
                     .top = 600,
                     .width = 435,
                     .height = 375,
                     .caption = std::string(1, "UCA"[i]),
                     .alignment = Alignment::Center});
    // One handler serves the click of every element and gets the clicked element's index.
    Label8.on(&Label::onClick, [this](std::int16_t index) {
      log.push_back("Label8_Click(" + std::to_string(index) + ")");
    });
  }

  // With autoSize, no width or height is given: fit() works them out from the caption and the
  // font.
  Label lblClose{*this,
                 "lblClose",
                 {.left = 4800,
                  .top = 3600,
                  .caption = "Quitter",
                  .autoSize = true,
                  .backStyle = BackStyle::Transparent,
                  .foreColor = kWhite,
                  .font = {.underline = true}}};
  ControlArray<Label> Label8{*this, "Label8"};
  std::vector<std::string> log;
};

// A Driver built with the form alone loads it and shows it.
TEST(Form, LoadBeforeShowThenActivate) {
  BasicForm f;
  testkit::Driver d(f);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Load", "Activate"}));
  EXPECT_TRUE(f.isVisible());
}

// The false argument leaves the form hidden; loading twice runs Load once, and only the first show
// raises Activate.
TEST(Form, LoadOnceActivateOnTheFirstShowingOnly) {
  BasicForm f;
  testkit::Driver d(f, false);
  f.load();
  f.load();
  EXPECT_EQ(f.log, (std::vector<std::string>{"Load"}));
  EXPECT_FALSE(f.isVisible());
  f.show();
  f.hide();
  f.show();
  EXPECT_EQ(f.log, (std::vector<std::string>{"Load", "Activate"}));
}

TEST(Form, PlacedInTwipsOrCentred) {
  BasicForm centred;
  testkit::Driver d(centred);
  double screenW = Screen::width(), screenH = Screen::height();
  EXPECT_NEAR(centred.left(), (screenW - 6000) / 2, 15);
  EXPECT_NEAR(centred.top(), (screenH - 4000) / 2, 15);
  BasicForm placed;
  // A move made in onLoad, before the form is shown, takes the place of the centring.
  placed.onLoad = [&placed] { placed.move(1200, 800); };
  testkit::Driver d2(placed);
  EXPECT_EQ(placed.left(), 1200);
  EXPECT_EQ(placed.top(), 795);  // whole pixels: 800 twips is 53.3 pixels
  EXPECT_EQ(placed.width(), 6000);
  // The window system's places are 16-bit: a form sent far off the screen stays off it on
  // that side instead of wrapping round onto it.
  placed.move(1e6, -1e9);
  // At 15 twips per pixel, 1e6 twips is held at 32767 pixels (491505 twips) and −1e9 at −32768
  // pixels.
  EXPECT_EQ(placed.left(), 32767 * 15);
  EXPECT_EQ(placed.top(), -32768 * 15);
}

TEST(Form, ClickOnLabelAndArrayElement) {
  BasicForm f;
  testkit::Driver d(f);
  // Clears Load and Activate, so the log holds only the clicks.
  f.log.clear();
  d.click("lblClose");
  d.click("Label8", 2);
  d.click("Label8", 0);
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"lblClose_Click", "Label8_Click(2)", "Label8_Click(0)"}));
}

// No leave event exists, so the colour stays until some other mouse-move handler sets it.
TEST(Form, HoverColourFollowsMouseWithoutLeaveEvent) {
  BasicForm f;
  testkit::Driver d(f);
  d.mouseMove("lblClose");
  EXPECT_EQ(f.lblClose.foreColor(), kRed);
  d.mouseMove("Label8", 1);  // another label: no change
  EXPECT_EQ(f.lblClose.foreColor(), kRed);
  // An empty name and index −1 send the move to the form itself, at (100, 100).
  d.mouseMove("", -1, 100, 100);  // the bare form
  EXPECT_EQ(f.lblClose.foreColor(), kWhite);
}

// No Driver is needed: autoSize sizes the label in its constructor, before any show. 195 twips is
// 13 pixels.
TEST(Label, AutoSizeFitsCaption) {
  BasicForm f;
  EXPECT_GT(f.lblClose.width(), 300);
  EXPECT_LT(f.lblClose.width(), 900);
  EXPECT_EQ(f.lblClose.height(), 195);  // one line of 8.25-point text
}

}  // namespace

// The example of README.md, kept compiling.
namespace example {

class frmMain : public forms::Form {
 public:
  frmMain();

  forms::Label lblHeadline{*this,
                           "lblHeadline",
                           {.left = 120,
                            .top = 0,
                            .caption = "Code génétique",
                            .autoSize = true,
                            .backStyle = forms::BackStyle::Transparent,
                            .foreColor = forms::kWhite,
                            .font = {.size = 13.5, .bold = true}}};
  forms::ControlArray<forms::Label> Label8{*this, "Label8"};
  forms::PictureBox Picture1{*this,
                             "Picture1",
                             {.left = 1140,
                              .top = 660,
                              .width = 4800,
                              .height = 3000,
                              .scaleMode = forms::ScaleMode::Pixels,
                              .backColor = forms::kWhite}};
  forms::TextBox Text1{
      *this, "Text1", {.left = 1200, .top = 4620, .width = 1335, .height = 285, .maxLength = 8}};
  forms::Timer Timer1{*this, "Timer1", {.interval = 2}};
  std::vector<std::string> log;

 private:
  void Form_Load() { log.push_back("Form_Load"); }
  void Label8_Click(std::int16_t index) { log.push_back("Label8_Click " + std::to_string(index)); }
  // The key arrives by reference; setting it to 0 drops it, so typing "12a3" leaves "123" in
  // Text1.
  void Text1_KeyPress(std::int16_t& keyAscii) {
    if (keyAscii < '0' || keyAscii > '9') keyAscii = 0;
  }
  // Picture1's scale is pixels, so the circle's right-most point is at (150, 100), where the test
  // reads red.
  void Picture1_Paint() { Picture1.circle(100, 100, 50, forms::kRed); }
  void Timer1_Timer() {}
};

frmMain::frmMain()
    : Form({.caption = "Ribosyn",
            .width = 8790,
            .height = 5775,
            .backColor = forms::kBlack,
            .keyPreview = true}) {
  // Elements at lefts of 6945, 7320, 7695 and 8070 twips, each 435 wide, so neighbours overlap by
  // 60 twips.
  for (std::int16_t i = 0; i < 4; ++i)
    Label8.add(i, {.left = 6945.0 + 375 * i,
                   .top = 450,
                   .width = 435,
                   .height = 375,
                   .caption = std::string(1, "UCAG"[i]),
                   .alignment = forms::Alignment::Center,
                   .backStyle = forms::BackStyle::Transparent,
                   .font = {.size = 18, .bold = true}});
  // The lambdas pass each event on to the private Control_Event methods.
  onLoad = [this] { Form_Load(); };
  Label8.on(&forms::Label::onClick, [this](std::int16_t i) { Label8_Click(i); });
  Text1.onKeyPress = [this](std::int16_t& k) { Text1_KeyPress(k); };
  Picture1.onPaint = [this] { Picture1_Paint(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

TEST(ReadmeExample, Runs) {
  frmMain f;
  forms::testkit::Driver d(f);
  d.click("Label8", 3);
  d.type("Text1", "12a3");
  EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Load", "Label8_Click 3"}));
  EXPECT_EQ(f.Text1.text(), "123");
  EXPECT_EQ(d.pixel(f.Picture1, 150, 100), forms::kRed);
}

}  // namespace example
