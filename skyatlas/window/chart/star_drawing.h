// Star drawing: the main and additional stars in the five star styles, the marks of variable
// and double stars, the legend's single star, the pixel plot that keeps the brighter colour,
// and the colours of spectral codes.
#pragma once

#include <array>
#include <cstdint>

#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

// Colours (0x00BBGGRR) by spectral code: class letter x 10 + subclass (0 O/W, 10 B, 20 A,
// 30 F, 40 G, 50 K, 60 M, 70 C/N/R/S); blue through white at 20 and yellow at 40 to red.
extern const std::array<uint32_t, 80> SpectralColourTable;

// Draws the main stars (mainCatalogue 1) or the additional stars (0) that the object pass found
// inside the chart, in the current star style; styles other than 1 to 5 draw nothing.
void DrawStars(uint16_t mainCatalogue);
// Styles 1, 4 and 5: star bitmaps or discs by magnitude class.
void DrawStarsBySize(uint16_t mainCatalogue);
// Sets one pixel of the chart surface; with the keep-brighter bit of the chart on, only when
// one of the colour's three components is greater than the pixel's.
void PlotStarPixel(int32_t x, int32_t y, uint32_t colour);
// One star for the legend at (x, y): value is the class (styles 1, 4, 5) or the colour (styles
// 2, 3); the marks are drawn only when their options are on. Returns the symbol size that the
// label of such a star keeps clear of.
int32_t DrawStarSymbol(uint32_t value, int32_t x, int32_t y, uint16_t isDouble,
                       uint16_t isVariable);
// The colour of a spectral code (green when the code is negative), each component scaled by
// brightness / 255.
uint32_t ColourForSpectralCode(int32_t code, int32_t brightness);

// Steps the ten-frame progress cursor over the items a drawing visits, when the setting asks for
// it and no time-lapse runs; every 64 items it lets out a cursor change held back for long work.
class ProgressSteps {
 public:
  explicit ProgressSteps(int32_t total);
  void visit() {
    if ((visited_ & 63) == 0) desktop::showDeferredCursor();
    if (++visited_ == next_ && on_) StepProgressCursor(0, next_, total_);
  }
  // Counts the items visited up to the given number.
  void visitUpTo(int32_t count);

 private:
  bool on_;
  int32_t total_;
  int32_t next_ = 0;
  int32_t visited_ = 0;
};

// Draws the label of an object beside its point, keeping size pixels clear of it.
void DrawObjectLabel(int32_t kind, int32_t index, int32_t size);

}  // namespace noctar
