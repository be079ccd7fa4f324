/*
 * Checks that ReadDateText reads several short date forms under a pinned user locale and moves
 * two-digit years into the window around a fixed today. It also checks that texts and days that
 * are no date are rejected. Every good date written by DateText must read back unchanged,
 * including in locales with digits of their own.
 */
#include "simulations/calculators/lifewave/date_text.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "platform/forms/locale.h"

namespace lifewave {
namespace {

// This fixed today puts the two-digit window at 1946 to 2045, so "45" gives 2045 and "46" gives
// 1946.
const forms::Date kToday{2026, 12, 14};

struct Case {
  const char* text;
  forms::Date date;  // year 0: no date
};

// The locale stays pinned only for the loop. Each expected date is also written back and read
// again.
void Check(const QLocale& locale, std::initializer_list<Case> cases) {
  forms::ScopedUserLocale pin(locale);
  for (const Case& c : cases) {
    const auto d = ReadDateText(c.text, kToday);
    if (c.date.year != 0) {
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
  // "30" gives 2030, although the reader itself places it in 1930. A full year such as 1899 is
  // kept as written.
  Check(QLocale(QLocale::French, QLocale::France), {{"05/03/1962", forms::Date{1962, 3, 5}},
                                                    {"5.3.1962", forms::Date{1962, 3, 5}},
                                                    {"12.05.60", forms::Date{1960, 5, 12}},
                                                    {"12.05.20", forms::Date{2020, 5, 12}},
                                                    {"1.05.60", forms::Date{1960, 5, 1}},
                                                    {"01/01/45", forms::Date{2045, 1, 1}},
                                                    {"01/01/46", forms::Date{1946, 1, 1}},
                                                    {"01/01/30", forms::Date{2030, 1, 1}},
                                                    {"29/02/2000", forms::Date{2000, 2, 29}},
                                                    {"1962-03-05", forms::Date{1962, 3, 5}},
                                                    {"31/12/1899", forms::Date{1899, 12, 31}},
                                                    {"", forms::Date{}},
                                                    {"abc", forms::Date{}},
                                                    {"31/02/2000", forms::Date{}},
                                                    {"13/13/2000", forms::Date{}}});
  // Check's pin ended with its call, so the locale is pinned again for DateText.
  forms::ScopedUserLocale pin(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(DateText(forms::Date{1962, 3, 5}), "05/03/1962");
}

TEST(DateText, UsShortDatesGetFourDigitYears) {
  Check(QLocale(QLocale::English, QLocale::UnitedStates),
        {{"3/5/62", forms::Date{1962, 3, 5}},
         {"12/31/1930", forms::Date{1930, 12, 31}},
         {"12/31/30", forms::Date{2030, 12, 31}},
         {"2/29/2024", forms::Date{2024, 2, 29}},
         {"31/12/2024", forms::Date{}}});
  forms::ScopedUserLocale pin(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(DateText(forms::Date{1930, 12, 31}), "12/31/1930");
  // 1930 lies in the reader's own two-digit range, so only the four digits that DateText writes
  // keep it from turning into 2030.
  const forms::Date d1930{1930, 12, 31};
  EXPECT_EQ(ReadDateText(DateText(d1930), kToday), d1930);
}

// A locale with digits of its own writes the year out in full in its digits; it reads back
// as the same year, not as a two-digit one moved into the window around today.
TEST(DateText, LocalDigitsReadBack) {
  // 1930 and 2029 are the ends of the reader's two-digit range, and 1850 lies outside the window.
  // Each must read back exactly.
  for (const QLocale& locale :
       {QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
    forms::ScopedUserLocale pin(locale);
    for (const forms::Date& d : {forms::Date{1930, 12, 31}, forms::Date{1962, 3, 5},
                                 forms::Date{2029, 1, 1}, forms::Date{1850, 6, 15}})
      EXPECT_EQ(ReadDateText(DateText(d), kToday), d)
          << locale.name().toStdString() << " " << DateText(d);
  }
}

}  // namespace
}  // namespace lifewave
