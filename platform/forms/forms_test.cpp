// A form with labels and a click: the basics of the run time.
#include "platform/forms/forms.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/testing/driver.h"

namespace {

using namespace forms;

class BasicForm : public Form {
 public:
  BasicForm() : Form({.caption = "Essai", .width = 6000, .height = 4000, .backColor = kBlack}) {
    onLoad = [this] { log.push_back("Load"); };
    onActivate = [this] { log.push_back("Activate"); };
    lblClose.onClick = [this] { log.push_back("lblClose_Click"); };
    lblClose.onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
      lblClose.setForeColor(kRed);
    };
    onMouseMove = [this](std::int16_t, std::int16_t, double, double) {
      lblClose.setForeColor(kWhite);
    };
    for (std::int16_t i = 0; i < 3; ++i)
      Label8.add(i, {.left = 600.0 + 600 * i,
                     .top = 600,
                     .width = 435,
                     .height = 375,
                     .caption = std::string(1, "UCA"[i]),
                     .alignment = Alignment::Center});
    Label8.on(&Label::onClick, [this](std::int16_t index) {
      log.push_back("Label8_Click(" + std::to_string(index) + ")");
    });
  }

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

TEST(Form, LoadBeforeShowThenActivate) {
  BasicForm f;
  testkit::Driver d(f);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Load", "Activate"}));
  EXPECT_TRUE(f.isVisible());
}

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
  placed.onLoad = [&placed] { placed.move(1200, 800); };
  testkit::Driver d2(placed);
  EXPECT_EQ(placed.left(), 1200);
  EXPECT_EQ(placed.top(), 795);  // whole pixels: 800 twips is 53.3 pixels
  EXPECT_EQ(placed.width(), 6000);
}

TEST(Form, ClickOnLabelAndArrayElement) {
  BasicForm f;
  testkit::Driver d(f);
  f.log.clear();
  d.click("lblClose");
  d.click("Label8", 2);
  d.click("Label8", 0);
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"lblClose_Click", "Label8_Click(2)", "Label8_Click(0)"}));
}

TEST(Form, HoverColourFollowsMouseWithoutLeaveEvent) {
  BasicForm f;
  testkit::Driver d(f);
  d.mouseMove("lblClose");
  EXPECT_EQ(f.lblClose.foreColor(), kRed);
  d.mouseMove("Label8", 1);  // another label: no change
  EXPECT_EQ(f.lblClose.foreColor(), kRed);
  d.mouseMove("", -1, 100, 100);  // the bare form
  EXPECT_EQ(f.lblClose.foreColor(), kWhite);
}

TEST(Label, AutoSizeFitsCaption) {
  BasicForm f;
  EXPECT_GT(f.lblClose.width(), 300);
  EXPECT_LT(f.lblClose.width(), 900);
  EXPECT_EQ(f.lblClose.height(), 195);  // one line of 8.25-point text
}

}  // namespace
