#include "simulations/maths/dizar/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "platform/forms/command_line.h"
#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace dizar {
namespace {

class Started : public ::testing::Test {
 protected:
  Started() {
    forms::SetCommandLine(std::string());
    form = std::make_unique<frmMain>();
    d = std::make_unique<forms::testkit::Driver>(*form);
  }
  ~Started() override {
    d.reset();
    form.reset();
    forms::SetCommandLine(std::nullopt);
  }

  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  std::unique_ptr<frmMain> form;
  std::unique_ptr<forms::testkit::Driver> d;
};

TEST_F(Started, ShowsFortyFiveDegreesWithTheTangent) {
  EXPECT_EQ(form->Image1.left(), 4380);
  EXPECT_EQ(form->Label5.caption(), "45 °");
  EXPECT_EQ(form->Label4(1).caption(), "0,707");
  EXPECT_EQ(form->Label4(2).caption(), "0,707");
  EXPECT_EQ(form->Label2(0).caption(), "Sin(x) =  v/r  = 0,707");
  EXPECT_EQ(form->Label2(1).caption(), "Cos(x) =  u/r  = 0,707");
  EXPECT_EQ(form->Label2(2).caption(), "Tan(x) =  v/u  = 1,00");
  EXPECT_EQ(form->Combo1.text(), "Tangente");
}

}  // namespace
}  // namespace dizar
