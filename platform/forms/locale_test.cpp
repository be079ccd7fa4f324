/*
 * Checks that nested ScopedUserLocale objects override the locale in force and restore it
 * innermost first, and that a C system locale becomes French with a comma.
 */
#include "platform/forms/locale.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(UserLocale, PinnedLocaleWinsAndIsRestored) {
  const QLocale before = UserLocale();
  {
    ScopedUserLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DecimalSeparator(), ".");
    {
      ScopedUserLocale french(QLocale(QLocale::French, QLocale::France));
      EXPECT_EQ(DecimalSeparator(), ",");
    }
    EXPECT_EQ(DecimalSeparator(), ".");
  }
  EXPECT_EQ(UserLocale(), before);
}

TEST(UserLocale, CLocaleMeansFrench) {
  // The tests run with LC_ALL=C.UTF-8.
  if (QLocale::system().language() != QLocale::C) GTEST_SKIP() << "system locale is not C";
  EXPECT_EQ(SystemUserLocale().language(), QLocale::French);
  EXPECT_EQ(SystemUserLocale().decimalPoint(), ",");
}

}  // namespace
}  // namespace forms
