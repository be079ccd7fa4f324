// The printed page of one month: title with the name, birth date, month, the three
// curves over a day grid, the day scale, the marks "+ 0 -" and a legend.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lifewave {

// Line styles of the page: the curves are told apart by them on a printer without colour.
enum class PageLineStyle { Solid, Dash, DashDotDot };

// What the printout needs of a printer, in twips from the top left of the printable
// area. Any call may throw PrintFailure.
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  virtual double PageWidth() = 0;
  virtual double PageHeight() = 0;
  virtual double TwipsPerPixelX() = 0;
  virtual void SetFont(std::string_view name, double points, bool bold) = 0;
  virtual double TextWidth(std::string_view text) = 0;
  virtual double TextHeight(std::string_view text) = 0;
  // Prints at (x, y) and returns the x where the text ends.
  virtual double Print(double x, double y, std::string_view text) = 0;
  virtual void SetPen(int widthPixels, PageLineStyle style) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, std::uint32_t colour) = 0;
  virtual void EndDocument() = 0;
};

class PrintFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PrintedMonth {
  std::string name;
  std::string birthWeekday;
  std::int32_t birthDay = 0, birthMonth = 0, birthYear = 0;
  std::int32_t month = 0, year = 0;  // the printed month
  std::int32_t dayOffset = 0;        // days from the birth date to the month's first day
  int markedDay = 0;                 // the calculation date's day in this month, or 0
};

// Prints one page and ends the document. A PrintFailure leaves the document to the
// caller, which abandons it. `afterHeader` runs once the title and the two date lines
// are printed, before the plot: what the printout changes on the screen waits until
// the page has started.
void PrintMonthPage(PageSurface& page, const PrintedMonth& month,
                    const std::function<void()>& afterHeader = {});

}  // namespace lifewave
