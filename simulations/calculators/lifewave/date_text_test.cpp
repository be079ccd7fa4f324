#include "simulations/calculators/lifewave/date_text.h"

#include <gtest/gtest.h>

#include "platform/forms/locale.h"

namespace lifewave {
namespace {

const QDate kToday(2026, 12, 14);

struct Case {
  const char* text;
  QDate date;  // invalid: no date
};

void Check(const QLocale& locale, std::initializer_list<Case> cases) {
  forms::ScopedUserLocale pin(locale);
  for (const Case& c : cases) {
    const auto d = ReadDateText(QString::fromUtf8(c.text), kToday);
    if (c.date.isValid()) {
      ASSERT_TRUE(d) << c.text;
      EXPECT_EQ(*d, c.date) << c.text;
      // Written back, the text reads as the same date.
      EXPECT_EQ(ReadDateText(DateText(*d), kToday), d) << c.text;
    } else {
      EXPECT_FALSE(d) << c.text;
    }
  }
}

TEST(DateText, FrenchShortDates) {
  Check(QLocale(QLocale::French, QLocale::France), {{"05/03/1962", QDate(1962, 3, 5)},
                                                    {"5.3.1962", QDate(1962, 3, 5)},
                                                    {"12.05.60", QDate(1960, 5, 12)},
                                                    {"12.05.20", QDate(2020, 5, 12)},
                                                    {"1.05.60", QDate(1960, 5, 1)},
                                                    {"01/01/45", QDate(2045, 1, 1)},
                                                    {"01/01/46", QDate(1946, 1, 1)},
                                                    {"01/01/30", QDate(2030, 1, 1)},
                                                    {"29/02/2000", QDate(2000, 2, 29)},
                                                    {"1962-03-05", QDate(1962, 3, 5)},
                                                    {"31/12/1899", QDate(1899, 12, 31)},
                                                    {"", QDate()},
                                                    {"abc", QDate()},
                                                    {"31/02/2000", QDate()},
                                                    {"13/13/2000", QDate()}});
  forms::ScopedUserLocale pin(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(DateText(QDate(1962, 3, 5)), "05/03/1962");
}

TEST(DateText, UsShortDatesGetFourDigitYears) {
  Check(QLocale(QLocale::English, QLocale::UnitedStates), {{"3/5/62", QDate(1962, 3, 5)},
                                                           {"12/31/1930", QDate(1930, 12, 31)},
                                                           {"12/31/30", QDate(2030, 12, 31)},
                                                           {"2/29/2024", QDate(2024, 2, 29)},
                                                           {"31/12/2024", QDate()}});
  forms::ScopedUserLocale pin(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(DateText(QDate(1930, 12, 31)), "12/31/1930");
  EXPECT_EQ(ReadDateText(DateText(QDate(1930, 12, 31)), kToday), QDate(1930, 12, 31));
}

}  // namespace
}  // namespace lifewave
