/*
 * Tests drive frmMain through the forms test driver under a fixed today and a French user locale.
 * Each test types into the date boxes and presses Enter, or clicks the calculate label, the arrow
 * images and the print label, then checks captions, visibility, focus, chart pixels, message boxes
 * and whether the program ended. LifewavePrint points the printer at a temporary PDF through
 * FORMS_PRINTER_PDF and reads the file back with pdftotext and pdfinfo. SetUp and TearDown bracket
 * every test, and the locale member lives for the whole fixture.
 */
#include "simulations/calculators/lifewave/frm_main.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/forms/conversions.h"
#include "platform/forms/locale.h"
#include "platform/forms/msg_box.h"
#include "platform/forms/testing/driver.h"

namespace lifewave {
namespace {

using forms::testkit::Driver;

class LifewaveForm : public ::testing::Test {
 protected:
  // A fixed today makes the start value of Text2 known; TearDown clears it again so no later test
  // inherits it.
  void SetUp() override { forms::SetToday(forms::Date{2026, 12, 14}); }
  void TearDown() override { forms::SetToday(std::nullopt); }

  // Types a text into a box (replacing what it holds) and presses Enter there.
  static void Enter(Driver& d, frmMain& f, const std::string& box, const std::string& text) {
    // Any name other than Text1 or Text2 selects Text3.
    forms::TextBox& t = box == "Text1" ? f.Text1 : box == "Text2" ? f.Text2 : f.Text3;
    d.focus(box);
    // Selecting the whole current text first makes the typed text replace it rather than be
    // inserted into it.
    t.setSelStart(0);
    t.setSelLength(static_cast<std::int32_t>(t.text().size()));
    d.type(box, text);
    d.key(box, -1, forms::kKeyReturn);
  }

  // Built before each test body runs, so dates are shown day first and weekdays in French.
  forms::ScopedUserLocale french_{QLocale(QLocale::French, QLocale::France)};
};

TEST_F(LifewaveForm, StartsWithTodayAndEmptyValues) {
  frmMain f;
  Driver d(f);
  EXPECT_EQ(f.Text2.text(), "14/12/2026");
  EXPECT_EQ(f.Text1.text(), "");
  // These value labels all show the placeholder before any calculation has run.
  for (std::int16_t i : {2, 7, 8, 9, 10, 12, 13}) EXPECT_EQ(f.Label2(i).caption(), "---") << i;
  EXPECT_FALSE(f.Image1(0).visible());
  EXPECT_FALSE(f.Image1(1).visible());
  EXPECT_FALSE(f.Label2(21).visible());
  EXPECT_EQ(f.chartState, 0);
  EXPECT_TRUE(f.Text1.hasFocus());
}

TEST_F(LifewaveForm, SameDayGivesZeroEverywhere) {
  frmMain f;
  Driver d(f);
  // An empty birth date box keeps the focus, so the birth date comes first.
  Enter(d, f, "Text1", "01/01/2000");
  EXPECT_EQ(f.Label2(11).caption(), "Aujourd'hui, nous sommes");
  Enter(d, f, "Text2", "01/01/2000");
  // Label 2 holds the days lived; labels 12 and 13 hold weekdays.
  EXPECT_EQ(f.Label2(2).caption(), "0");
  EXPECT_EQ(f.Label2(12).caption(), "samedi");
  EXPECT_EQ(f.Label2(13).caption(), "samedi");
  EXPECT_EQ(f.Label2(11).caption(), "La date de calcul est un");
  // Labels 7, 8 and 9 hold the three cycle values; zero days lived gives 0 in each.
  for (std::int16_t i : {7, 8, 9}) EXPECT_EQ(f.Label2(i).caption(), "0") << i;
  EXPECT_EQ(f.Label2(10).caption(), "01/01/2000");
  // Labels 20 and 22 hold the month and year of the chart.
  EXPECT_EQ(f.Label2(20).caption(), "1");
  EXPECT_EQ(f.Label2(22).caption(), "2000");
  EXPECT_EQ(f.chartState, 2);
  EXPECT_TRUE(f.Image1(0).visible());
  EXPECT_TRUE(f.Text2.hasFocus());
  EXPECT_FALSE(d.ended());
}

TEST_F(LifewaveForm, WholePeriodsGiveZeroNotMinusOne) {
  frmMain f;
  Driver d(f);
  Enter(d, f, "Text1", "01/01/2000");
  // Each value returns to 0 after exactly one whole period: 23 days for label 7, 28 for label 8
  // and 33 for label 9.
  Enter(d, f, "Text2", "24/01/2000");  // 23 days
  EXPECT_EQ(f.Label2(2).caption(), "23");
  EXPECT_EQ(f.Label2(7).caption(), "0");
  Enter(d, f, "Text2", "29/01/2000");  // 28 days
  EXPECT_EQ(f.Label2(8).caption(), "0");
  Enter(d, f, "Text2", "03/02/2000");  // 33 days
  EXPECT_EQ(f.Label2(9).caption(), "0");
  // One day before the birth gives -1 days lived, so negative counts are shown as they are.
  Enter(d, f, "Text2", "31/12/1999");  // before the birth
  EXPECT_EQ(f.Label2(2).caption(), "-1");
}

TEST_F(LifewaveForm, TodayAndTwoDigitYears) {
  frmMain f;
  Driver d(f);
  // A two-digit year typed with dots is widened to four digits and the box is rewritten in the
  // locale's format; 60 becomes 1960 and 20 becomes 2020.
  Enter(d, f, "Text1", "12.05.60");
  EXPECT_EQ(f.Text1.text(), "12/05/1960");
  EXPECT_EQ(f.Label2(11).caption(), "Aujourd'hui, nous sommes");
  EXPECT_EQ(f.Label2(12).caption(), "lundi");
  Enter(d, f, "Text1", "12.05.20");
  EXPECT_EQ(f.Text1.text(), "12/05/2020");
}

TEST_F(LifewaveForm, BadDatesShowTheHintAndKeepTheFocus) {
  frmMain f;
  Driver d(f);
  // Leaving an empty birth date box.
  d.focus("Text1");
  d.key("Text1", -1, forms::kKeyTab);
  EXPECT_TRUE(f.Label2(23).visible());
  EXPECT_TRUE(f.Line1(0).visible());
  EXPECT_TRUE(f.Text1.hasFocus());

  Enter(d, f, "Text1", "05/03/1968");
  EXPECT_FALSE(f.Label2(23).visible());
  const std::string days = f.Label2(2).caption();
  // "Calculer" with a calculation date that is no date: the hint points to Text2 and
  // the values stay.
  d.focus("Text2");
  f.Text2.setText("32/13/2000");
  d.click("Label1");
  EXPECT_TRUE(f.Label2(23).visible());
  EXPECT_TRUE(f.Line1(1).visible());
  EXPECT_EQ(f.Label2(2).caption(), days);
  EXPECT_FALSE(d.ended());
}

TEST_F(LifewaveForm, MonthNavigationAndTheMarkedDay) {
  frmMain f;
  Driver d(f);
  Enter(d, f, "Text1", "05/03/1968");
  Enter(d, f, "Text2", "15/11/1999");
  // Day 15 of 30 lies at 14/29 of the width.
  const int x15 = static_cast<int>(14 * 5355.0 / 29 / 15);
  EXPECT_EQ(d.pixel(f.Picture1, x15, 30), forms::kWhite);
  // Image1 index 1 steps one month forward and index 0 one month back.
  d.click("Image1", 1);
  EXPECT_EQ(f.Label2(20).caption(), "12");
  EXPECT_EQ(f.Label2(22).caption(), "1999");
  // December holds no calculation date, so no white mark is drawn.
  EXPECT_EQ(d.countPixels(f.Picture1, forms::kWhite, 2, 20, 340, 25), 0);
  d.click("Image1", 0);
  EXPECT_EQ(d.pixel(f.Picture1, x15, 30), forms::kWhite);
  Enter(d, f, "Text2", "15/01/2000");
  // Stepping back from a January wraps to December of the year before.
  d.click("Image1", 0);
  EXPECT_EQ(f.Label2(20).caption(), "12");
  EXPECT_EQ(f.Label2(22).caption(), "1999");
  // Two steps forward from December land on February of the next year.
  d.click("Image1", 1);
  d.click("Image1", 1);
  EXPECT_EQ(f.Label2(20).caption(), "2");
  EXPECT_EQ(f.Label2(22).caption(), "2000");
  EXPECT_FALSE(d.ended());
}

TEST_F(LifewaveForm, RepaintsDrawTheShownChartAgain) {
  frmMain f;
  Driver d(f);
  // Before the first calculation a repaint draws the empty grid.
  f.Picture1.refresh();
  d.processEvents();
  EXPECT_GT(d.countPixels(f.Picture1, 0xAAAAAA, 0, 0, 355, 167), 100);
  Enter(d, f, "Text1", "05/03/1968");
  // The number of curve pixels after the first chart; a later repaint must draw exactly as many.
  const int orange = d.countPixels(f.Picture1, 0x0080FF, 0, 0, 355, 167);
  EXPECT_GT(orange, 50);
  f.Picture1.refresh();
  d.processEvents();
  EXPECT_EQ(d.countPixels(f.Picture1, 0x0080FF, 0, 0, 355, 167), orange);
  EXPECT_FALSE(d.ended());
}

TEST_F(LifewaveForm, CalculerKeepsTheLastConfirmedBirthDate) {
  frmMain f;
  Driver d(f);
  Enter(d, f, "Text1", "05/03/1968");
  d.focus("Text1");
  f.Text1.setText("06/03/1968");
  d.click("Label1");
  // Label 10 keeps the date last confirmed with Enter, while the weekday in label 13 follows the
  // edited text.
  EXPECT_EQ(f.Label2(10).caption(), "05/03/1968");
  EXPECT_EQ(f.Label2(13).caption(), "mercredi");  // the new date is calculated
  EXPECT_TRUE(f.Text1.hasFocus());
}

TEST_F(LifewaveForm, UsDatesNeverEndTheProgram) {
  // Month-first dates; the form must still read them without ending or showing a message.
  forms::ScopedUserLocale us(QLocale(QLocale::English, QLocale::UnitedStates));
  frmMain f;
  Driver d(f);
  EXPECT_EQ(f.Text2.text(), "12/14/2026");
  Enter(d, f, "Text1", "3/5/62");
  EXPECT_EQ(f.Text1.text(), "3/5/1962");
  EXPECT_EQ(f.Label2(13).caption(), "lundi");
  // Fourteen steps forward cross a year boundary before the repaint and the leap-day date are
  // tried.
  for (int i = 0; i < 14; ++i) d.click("Image1", 1);
  f.Picture1.refresh();
  d.processEvents();
  Enter(d, f, "Text2", "2/29/2024");
  d.click("Label1");
  EXPECT_EQ(f.Label2(20).caption(), "2");
  EXPECT_FALSE(d.ended());
  EXPECT_TRUE(d.messageBoxes().empty());
}

TEST_F(LifewaveForm, TextThatIsNoDateEndsAChartWithTheDateFormatBox) {
  frmMain f;
  Driver d(f);
  Enter(d, f, "Text1", "05/03/1968");
  // Text that is no date at all; stepping the chart then shows one message quoting both boxes and
  // ends the program.
  f.Text2.setText("bientôt");
  d.click("Image1", 1);
  ASSERT_EQ(d.messageBoxes().size(), 1u);
  EXPECT_EQ(d.messageBoxes()[0].title, "Lifewavehmus");
  EXPECT_EQ(d.messageBoxes()[0].prompt,
            "'05/03/1968'  -  'bientôt'  -  Sorry, but this date-format is not supported.");
  EXPECT_TRUE(d.ended());
}

// Runs a shell command and returns everything it wrote to standard output, read in chunks until
// fread gives 0; if popen fails the result is empty.
std::string Slurp(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The page count that pdfinfo reports, or -1.
int PageCount(const std::string& pdf) {
  const std::string info = Slurp("pdfinfo '" + pdf + "'");
  const auto at = info.find("Pages:");
  // The offset 6 skips "Pages:", and atoi skips the spaces that follow it.
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class LifewavePrint : public LifewaveForm {
 protected:
  void SetUp() override {
    LifewaveForm::SetUp();
    // The process id in the file name keeps test processes that run at the same time apart;
    // removing the file first stops an old file from passing the exists checks.
    pdf_ = (std::filesystem::temp_directory_path() /
            ("lifewave_print_" + std::to_string(::getpid()) + ".pdf"))
               .string();
    std::filesystem::remove(pdf_);
  }
  void TearDown() override {
    // Unset so later tests do not print to the file.
    unsetenv("FORMS_PRINTER_PDF");
    std::filesystem::remove(pdf_);
    LifewaveForm::TearDown();
  }
  std::string pdf_;
};

TEST_F(LifewavePrint, PrintsOnePageWithTitleAndDates) {
  setenv("FORMS_PRINTER_PDF", pdf_.c_str(), 1);
  frmMain f;
  Driver d(f);
  // Label3 prints; with no chart drawn yet it writes nothing.
  d.click("Label3");  // before the first chart: nothing
  EXPECT_FALSE(std::filesystem::exists(pdf_));
  Enter(d, f, "Text1", "05/03/1968");
  Enter(d, f, "Text2", "14/02/2024");
  // Without a name in Text3 the print shows hint label 14, moves the focus to Text3 and writes no
  // file.
  d.click("Label3");  // no name yet: the name hint
  EXPECT_TRUE(f.Label2(14).visible());
  EXPECT_TRUE(f.Text3.hasFocus());
  EXPECT_FALSE(std::filesystem::exists(pdf_));
  d.type("Text3", "Jean Dupont");
  d.click("Label3");
  ASSERT_TRUE(std::filesystem::exists(pdf_));
  EXPECT_TRUE(d.messageBoxes().empty());
  const std::string text = Slurp("pdftotext -layout '" + pdf_ + "' -");
  EXPECT_NE(text.find("Biorythme de"), std::string::npos) << text;
  EXPECT_NE(text.find("Jean Dupont"), std::string::npos) << text;
  EXPECT_NE(text.find("Date de naissance: mardi, le 5.3.1968"), std::string::npos) << text;
  EXPECT_NE(text.find("Mois de calcul: 2 / 2024"), std::string::npos) << text;
  EXPECT_NE(text.find("Psychiquement"), std::string::npos) << text;
  EXPECT_EQ(PageCount(pdf_), 1);
}

TEST_F(LifewavePrint, PrinterFailureIsReportedAndNothingIsLeftOpen) {
  // The folder does not exist, so the printer fails and the form must report it in one OK-only
  // message and keep running.
  setenv("FORMS_PRINTER_PDF", "/nonexistent-folder/lifewave.pdf", 1);
  frmMain f;
  Driver d(f);
  Enter(d, f, "Text1", "05/03/1968");
  d.type("Text3", "Jean");
  d.click("Label3");
  ASSERT_EQ(d.messageBoxes().size(), 1u);
  EXPECT_FALSE(d.messageBoxes()[0].prompt.empty());
  EXPECT_EQ(d.messageBoxes()[0].buttons, forms::kOkOnly);
  EXPECT_FALSE(d.ended());
  // A later printout to a good file starts a fresh document of one page.
  setenv("FORMS_PRINTER_PDF", pdf_.c_str(), 1);
  d.click("Label3");
  ASSERT_TRUE(std::filesystem::exists(pdf_));
  EXPECT_EQ(PageCount(pdf_), 1);
}

TEST_F(LifewavePrint, PageThatCannotStartLeavesTheScreenAsItWas) {
  setenv("FORMS_PRINTER_PDF", "/nonexistent-folder/lifewave.pdf", 1);
  frmMain f;
  Driver d(f);
  Enter(d, f, "Text1", "05/03/1968");
  // The failing page throws before its afterHeader step runs, so the date hint and its arrow must
  // stay as they were.
  Enter(d, f, "Text2", "pas de date");  // the date hint stays up
  ASSERT_TRUE(f.Label2(23).visible());
  ASSERT_TRUE(f.Line1(1).visible());
  d.focus("Text3");
  d.type("Text3", "Jean");
  d.click("Label3");
  ASSERT_EQ(d.messageBoxes().size(), 1u);
  // The page failed before anything of the screen was touched.
  EXPECT_TRUE(f.Label2(23).visible());
  EXPECT_TRUE(f.Line1(1).visible());
}

}  // namespace
}  // namespace lifewave
