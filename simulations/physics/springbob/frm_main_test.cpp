#include "simulations/physics/springbob/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/locale.h"
#include "platform/forms/testing/driver.h"

namespace springbob {
namespace {

class FormTest : public ::testing::Test {
 protected:
  forms::ScopedUserLocale pin{QLocale(QLocale::French, QLocale::France)};
  frmMain form;
  forms::testkit::Driver d{form};
};

TEST_F(FormTest, StartUp) {
  EXPECT_EQ(form.Label2(1).caption(), "10");
  EXPECT_EQ(form.Label2(3).caption(), "1");
  EXPECT_EQ(form.Label2(5).caption(), "1");
  EXPECT_EQ(form.Label2(6).caption(), "---");
  EXPECT_EQ(form.Shape1.top(), 3070);
  EXPECT_EQ(form.Shape1.width(), 250);
}

}  // namespace
}  // namespace springbob
