// The object pass: brings the screen side of every catalogue up to date for the current chart
// (which objects pass the display filters, their magnitude class or colour, their pixel and
// inside bit), redoing only what RecomputeFlags ask for.
#pragma once

#include <array>
#include <cstdint>

#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

// Which catalogues carry valid screen data from the last pass (set at the start of every pass).
struct SkyCatalogueFlagSet {
  uint16_t bodies = 0;
  uint16_t stars = 0;
  uint16_t deepSky = 0;
  uint16_t zstars = 0;
  uint16_t constellations = 0;
  uint16_t nearSearch = 0;  // read by the search near a click
};
extern SkyCatalogueFlagSet SkyCatalogueFlags;

// With the fast Z-star projection, the first index inside the chart's right-ascension range and
// the index after the last; the first holds NotComputedMark when the fast path was not used.
extern int32_t ZStarRangeFirst;
extern int32_t ZStarRangeEnd;

// Set by the constellation search: place the constellation labels at the next pass whatever
// the flags say.
extern uint16_t ConstellationLabelRequest;

void RunObjectPass();

// Classification helpers, shared with the drawing of the legend.
struct MagnitudeScale {
  int32_t faintest = 0;   // F, thousandths
  int32_t classBase = 0;  // B
  double brightness = 0;  // K = 255 / (F + R)
};
// The magnitude class 0..8 of magnitude m (thousandths); offset is subtracted before clamping.
int32_t MagnitudeClass(const MagnitudeScale& s, int32_t m, int32_t offset);
// The grey level 8..255 of magnitude m (lowerClamp false leaves values below 8 as they are).
int32_t MagnitudeGrey(const MagnitudeScale& s, int32_t m, bool lowerClamp = true);

}  // namespace noctar
