/*
 * Tests PrintMonthPage against a RecordingPage that keeps every printed text and every line
 * together with the font and pen in effect at the time. A recorded line can be made to throw
 * PrintFailure. The tests check the header texts, the count and order of lines, the positions and
 * widths of the grid, the curve styles, the day labels, and that a failure stops at once without
 * ending the document.
 */
#include "simulations/calculators/lifewave/printout.h"

#include <gtest/gtest.h>

#include <vector>

#include "simulations/calculators/lifewave/cycle_model.h"

namespace lifewave {
namespace {

// Records the page; text is 100 twips per character and 200 high.
class RecordingPage : public PageSurface {
 public:
  struct Text {
    double x, y;
    std::string text;
    double points;
    bool bold;
  };
  struct Stroke {
    double x1, y1, x2, y2;
    std::uint32_t colour;
    int width;
    PageLineStyle style;
  };
  std::vector<Text> texts;
  std::vector<Stroke> lines;
  int ended = 0;
  // At -1 no line fails; at N the call that would record line N+1 throws, so exactly N lines are
  // kept.
  int failAfterLines = -1;

  // Fractional sizes check that the printout floors them, to 11906 and 16838.
  double PageWidth() override { return 11906.4; }
  double PageHeight() override { return 16838.9; }
  double TwipsPerPixelX() override { return 2.4; }
  void SetFont(std::string_view name, double points, bool bold) override {
    EXPECT_EQ(name, "Arial");
    points_ = points;
    bold_ = bold;
  }
  double TextWidth(std::string_view text) override { return 100.0 * text.size(); }
  double TextHeight(std::string_view) override { return 200; }
  double Print(double x, double y, std::string_view text) override {
    texts.push_back({x, y, std::string(text), points_, bold_});
    // Returns the end x like a real surface: "Biorythme de " has 13 characters, so the name starts
    // 1300 twips further on.
    return x + TextWidth(text);
  }
  void SetPen(int width, PageLineStyle style) override {
    width_ = width;
    style_ = style;
  }
  void Line(double x1, double y1, double x2, double y2, std::uint32_t colour) override {
    if (failAfterLines == static_cast<int>(lines.size())) throw PrintFailure("no paper");
    lines.push_back({x1, y1, x2, y2, colour, width_, style_});
  }
  void EndDocument() override { ++ended; }

 private:
  double points_ = 0;
  bool bold_ = false;
  int width_ = 1;
  PageLineStyle style_ = PageLineStyle::Solid;
};

PrintedMonth March1968() {
  PrintedMonth m;
  m.name = "Jean Dupont";
  m.birthWeekday = "mardi";
  m.birthDay = 5;
  m.birthMonth = 3;
  m.birthYear = 1968;
  m.month = 2;
  m.year = 2024;
  // The caller's offset is the difference of the two day numbers, counted to the first day of the
  // printed month.
  m.dayOffset = DayNumber(1, 2, 2024) - DayNumber(5, 3, 1968);
  m.markedDay = 14;
  return m;
}

TEST(Printout, HeaderLines) {
  RecordingPage page;
  PrintMonthPage(page, March1968());
  ASSERT_GE(page.texts.size(), 4u);
  EXPECT_EQ(page.texts[0].text, "Biorythme de ");
  EXPECT_FALSE(page.texts[0].bold);
  EXPECT_EQ(page.texts[0].points, 18);
  EXPECT_EQ(page.texts[1].text, "Jean Dupont");
  EXPECT_TRUE(page.texts[1].bold);
  EXPECT_DOUBLE_EQ(page.texts[1].x, page.texts[0].x + 1300);  // on the same line
  EXPECT_DOUBLE_EQ(page.texts[1].y, page.texts[0].y);
  EXPECT_EQ(page.texts[2].text, "Date de naissance: mardi, le 5.3.1968");
  EXPECT_EQ(page.texts[3].text, "Mois de calcul: 2 / 2024");
  EXPECT_EQ(page.texts[3].points, 14);
  EXPECT_EQ(page.ended, 1);
}

TEST(Printout, LeapFebruaryGridCurvesAndLabels) {
  RecordingPage page;
  PrintMonthPage(page, March1968());
  const double plotLeft = 0.1 * 11906, plotWidth = 0.7 * 11906;
  // Zero line, 29 day lines, 3 x 28 curve segments, 29 ticks, the zero tick, 3 frame
  // lines, 3 legend lines.
  ASSERT_EQ(page.lines.size(), 1u + 29 + 3 * 28 + 29 + 1 + 3 + 3);
  int thick = 0;
  for (int d = 1; d <= 29; ++d) {
    const auto& l = page.lines[static_cast<size_t>(d)];
    EXPECT_DOUBLE_EQ(l.x1, plotLeft + (d - 1) * plotWidth / 28);
    if (d == 14) {
      EXPECT_EQ(l.colour, kBlack);
      EXPECT_EQ(l.width, 5);  // 2 x 2.4 twips per pixel
      ++thick;
    } else {
      EXPECT_EQ(l.colour, 0xAAAAAAu);
      EXPECT_EQ(l.width, 1);
    }
  }
  EXPECT_EQ(thick, 1);
  // Curves: the emotional one dash-dot-dot, the intellectual solid, the physical dashed;
  // each starts on day 1's line and ends on the last day's line.
  const PageLineStyle styles[3] = {PageLineStyle::DashDotDot, PageLineStyle::Solid,
                                   PageLineStyle::Dash};
  for (int c = 0; c < 3; ++c) {
    // Curve segments start at index 30, 28 per curve, in the order of kCycles.
    const auto& first = page.lines[static_cast<size_t>(30 + c * 28)];
    const auto& last = page.lines[static_cast<size_t>(30 + c * 28 + 27)];
    EXPECT_EQ(first.style, styles[c]);
    EXPECT_EQ(first.colour, kCycles[static_cast<size_t>(c)].colour);
    EXPECT_EQ(first.width, 1);
    EXPECT_DOUBLE_EQ(first.x1, plotLeft);
    EXPECT_DOUBLE_EQ(last.x2, plotLeft + plotWidth);
  }
  std::vector<std::string> labels;
  for (const auto& t : page.texts) {
    // Day labels are printed at the plot's bottom edge, 0.2 × 16838 + 0.3 × 16838 twips down.
    if (t.y == 0.2 * 16838 + 0.3 * 16838) labels.push_back(t.text);
  }
  // Only days 1, 5, 10, 15, 20 and 25 are labelled, each with a leading space; a 29-day month has
  // no day 30.
  EXPECT_EQ(labels, (std::vector<std::string>{" 1", " 5", " 10", " 15", " 20", " 25"}));
  // Every element after the curves is drawn with a solid pen but the legend.
  for (size_t i = 30 + 84; i < page.lines.size() - 3; ++i) {
    EXPECT_EQ(page.lines[i].style, PageLineStyle::Solid) << i;
  }
  EXPECT_EQ(page.lines.back().style, PageLineStyle::Dash);
  EXPECT_EQ(page.texts.back().text, "Physiquement");
}

TEST(Printout, ThirtyDayMonthWithoutMarkedDay) {
  RecordingPage page;
  PrintedMonth m = March1968();
  m.month = 4;
  m.markedDay = 0;
  m.dayOffset = DayNumber(1, 4, 2024) - DayNumber(5, 3, 1968);
  PrintMonthPage(page, m);
  // With markedDay 0 all 30 grid lines stay grey.
  for (int d = 1; d <= 30; ++d) EXPECT_EQ(page.lines[static_cast<size_t>(d)].colour, 0xAAAAAAu);
  bool has30 = false;
  for (const auto& t : page.texts) has30 |= t.text == " 30";
  EXPECT_TRUE(has30);
}

TEST(Printout, FailureStopsAtOnceWithoutEndingTheDocument) {
  RecordingPage page;
  page.failAfterLines = 10;
  // The eleventh line throws, so ten lines stay recorded and EndDocument is never reached.
  EXPECT_THROW(PrintMonthPage(page, March1968()), PrintFailure);
  EXPECT_EQ(page.lines.size(), 10u);
  EXPECT_EQ(page.ended, 0);
}

}  // namespace
}  // namespace lifewave
