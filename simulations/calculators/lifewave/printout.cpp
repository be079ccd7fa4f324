/*
 * Draws the printout of one month on a PageSurface, measured in twips and scaled to the page. The
 * plot starts a tenth of the width from the left and is 70% of it wide; it starts at 20% of the
 * height and is 30% of it high. The header is printed first, then the day grid, the curves of
 * kCycles, the ticks and day labels, the scale marks, the frame and the legend. EndDocument is the
 * last call, so an exception from any surface call skips it and leaves the document to the caller.
 */
#include "simulations/calculators/lifewave/printout.h"

#include <cmath>

#include "simulations/calculators/lifewave/cycle_model.h"

namespace lifewave {

namespace {

constexpr std::uint32_t kPageGrey = 0xAAAAAA;
constexpr const char* kFont = "Arial";

// Curves are told apart by style: emotional dash-dot-dot, physical dashed, any other period solid.
PageLineStyle CurveStyle(int period) {
  switch (period) {
    case kEmotionalPeriod:
      return PageLineStyle::DashDotDot;
    case kPhysicalPeriod:
      return PageLineStyle::Dash;
    default:
      return PageLineStyle::Solid;
  }
}

// A pen width in whole printer pixels, never thinner than one.
int Pixels(double value) {
  // With 2.4 twips per pixel, 0.5 × 2.4 = 1.2 gives 1 and 2 × 2.4 = 4.8 gives 5; values that round
  // to 0 are raised to 1.
  return std::max(1, static_cast<int>(std::nearbyint(value)));
}

}  // namespace

void PrintMonthPage(PageSurface& page, const PrintedMonth& m,
                    const std::function<void()>& afterHeader) {
  const int days = MonthLength(m.month, m.year);
  if (days == 0) return;  // no such month: nothing to print
  // Flooring drops fractional twips: a width of 11906.4 gives 11906, so plotLeft is 1190.6.
  const double pageWidth = std::floor(page.PageWidth());
  const double pageHeight = std::floor(page.PageHeight());
  const double plotLeft = 0.1 * pageWidth;
  const double plotWidth = 0.7 * pageWidth;
  const double plotTop = 0.2 * pageHeight;
  const double plotHeight = 0.3 * pageHeight;
  const double middle = plotTop + plotHeight / 2;
  const double t = page.TwipsPerPixelX();

  // Title: "Biorythme de " and the name in bold on the same line.
  page.SetFont(kFont, 18, false);
  // Print returns the x where its text ends, so the bold name starts right after "Biorythme de ".
  const double nameX = page.Print(plotLeft, plotTop / 6, "Biorythme de ");
  page.SetFont(kFont, 18, true);
  page.Print(nameX, plotTop / 6, m.name);

  page.SetFont(kFont, 14, false);
  const double lineHeight = page.TextHeight("I");
  page.Print(plotLeft, plotTop / 6 + 2 * lineHeight,
             "Date de naissance: " + m.birthWeekday + ", le " + std::to_string(m.birthDay) + "." +
                 std::to_string(m.birthMonth) + "." + std::to_string(m.birthYear));
  page.Print(plotLeft, plotTop / 6 + 3 * lineHeight,
             "Mois de calcul: " + std::to_string(m.month) + " / " + std::to_string(m.year));
  // Runs only after every header call has succeeded, so screen changes wait until the page has
  // really started.
  if (afterHeader) afterHeader();

  const auto dayX = [&](int day) { return plotLeft + DayX(day, days, plotWidth); };

  page.SetPen(1, PageLineStyle::Solid);
  page.Line(plotLeft, middle, plotLeft + plotWidth, middle, kPageGrey);

  for (int d = 1; d <= days; ++d) {
    const bool marked = d == m.markedDay;
    // Only the marked day gets a thicker black line; a markedDay of 0 matches no day, so every
    // line stays grey.
    page.SetPen(Pixels((marked ? 2 : 0.5) * t), PageLineStyle::Solid);
    page.Line(dayX(d), plotTop, dayX(d), plotTop + plotHeight, marked ? kBlack : kPageGrey);
  }

  // Each curve point lies on its day's line: day 1 on the left edge, the last day on
  // the right edge.
  for (const Cycle& c : kCycles) {
    page.SetPen(1, CurveStyle(c.period));
    // A month of n days gets n-1 segments per curve, each joining day k+1 to day k+2; n counts
    // days since the birth, with dayOffset belonging to day 1.
    for (int k = 0; k <= days - 2; ++k) {
      const std::int64_t n = std::int64_t{k} + m.dayOffset;
      page.Line(dayX(k + 1), plotTop + CycleCurveY(n, c.period, plotHeight), dayX(k + 2),
                plotTop + CycleCurveY(n + 1, c.period, plotHeight), c.colour);
    }
  }

  page.SetPen(Pixels(t), PageLineStyle::Solid);
  for (int d = 1; d <= days; ++d) {
    page.Line(dayX(d), plotTop + plotHeight, dayX(d), plotTop + plotHeight + 75, kBlack);
    if (DayHasLabel(d)) {
      // Centred on the width of the label before it, as on the screen.
      const double x = dayX(d) - page.TextWidth(ScaleLabel(d - 1)) / 2 - 15;
      page.Print(x, plotTop + plotHeight, ScaleLabel(d));
    }
  }

  page.Line(plotLeft - 75, middle, plotLeft, middle, kBlack);
  const double h0 = page.TextHeight("0");
  page.Print(plotLeft - 210, middle - h0 / 2, "0");
  // The + and - marks stand at 20% and 80% of the plot height, raised by the same share of the
  // text height.
  page.Print(plotLeft - 210, plotTop + 0.2 * plotHeight - 0.2 * h0, "+");
  page.Print(plotLeft - 210, plotTop + 0.8 * plotHeight - 0.8 * h0, "-");

  page.Line(plotLeft, plotTop, plotLeft + plotWidth, plotTop, kPageGrey);
  // The bottom frame line lies 45 twips above the plot's bottom edge.
  page.Line(plotLeft + plotWidth, plotTop + plotHeight - 45, plotLeft, plotTop + plotHeight - 45,
            kPageGrey);
  page.Line(plotLeft, plotTop, plotLeft, plotTop + plotHeight, kPageGrey);

  // Legend rows in the order the curves are drawn.
  const double legendTop = plotTop + plotHeight + plotTop;
  for (size_t r = 0; r < kCycles.size(); ++r) {
    const Cycle& c = kCycles[r];
    // Rows fall on odd line heights below legendTop: 1, 3 and 5.
    const double y = legendTop + static_cast<double>(2 * r + 1) * lineHeight;
    page.SetPen(1, CurveStyle(c.period));
    page.Line(plotLeft, y, 2.3 * plotLeft, y, c.colour);
    page.Print(2.5 * plotLeft, y - lineHeight / 2, c.label);
  }

  page.EndDocument();
}

}  // namespace lifewave
