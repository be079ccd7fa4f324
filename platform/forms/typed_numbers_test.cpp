#include "platform/forms/typed_numbers.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "platform/forms/locale.h"

namespace forms {
namespace {

// The three readers side by side; nullopt: no number.
TEST(TypedNumbers, TheThreeCommaRulesSideBySide) {
  ScopedUserLocale french(QLocale(QLocale::French, QLocale::France));
  struct Case {
    const char* text;
    std::optional<double> strict;
    double leading;
    std::optional<double> locale;
  } cases[] = {
      {"2,5", 2.5, 2.5, 2.5},
      {" 2,5 ", 2.5, 2.5, 2.5},
      {"\t9,81", 9.81, 9.81, 9.81},
      {"1,2,3", std::nullopt, 1.2, std::nullopt},
      {"2,5abc", std::nullopt, 2.5, std::nullopt},
      {"-2,5", std::nullopt, -2.5, -2.5},
      {",5", 0.5, 0.5, 0.5},
      {",", std::nullopt, 0, std::nullopt},
      {"1.000,5", std::nullopt, 1000.5, std::nullopt},
      // Without a comma all three take the plain reader's leading number.
      {"2.5", 2.5, 2.5, 2.5},
      {"12abc", 12, 12, 12},
      {"abc", 0, 0, 0},
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadStrictCommaOrPoint(c.text), c.strict) << '"' << c.text << '"';
    EXPECT_EQ(ReadLeadingCommaOrPoint(c.text), c.leading) << '"' << c.text << '"';
    EXPECT_EQ(ReadLocaleCommaOrPoint(c.text), c.locale) << '"' << c.text << '"';
  }
}

TEST(TypedNumbers, TheLocaleRuleFollowsTheLocalesSeparator) {
  ScopedUserLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
  // A comma is no decimal separator there: the text is no number.
  EXPECT_EQ(ReadLocaleCommaOrPoint("2,5"), std::nullopt);
  EXPECT_EQ(ReadStrictCommaOrPoint("2,5"), 2.5);
}

}  // namespace
}  // namespace forms
