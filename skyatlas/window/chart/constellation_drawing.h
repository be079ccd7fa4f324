// Constellation figures and the placement of their labels.
#pragma once

#include <cstdint>

namespace noctar {

// Works out, after the stars have been projected, each constellation's label points, label
// rectangles and label state (1 not defined, 2 empty figure, 3 no figure star on the chart, 4
// some, 5 all). The label position (where the constellation stands) is the data file's label
// point, carried to the chart's equinox and system with the stars' coordinates.
void PlaceConstellationLabels();
// Draws the dotted figures of all 88 constellations.
void DrawConstellationFigures();
// Draws one constellation's figure and returns its label state (1 for a bad index, invalid
// figures or an undefined constellation, 3 when the figure is not shown).
int16_t DrawConstellationFigure(int32_t index);

}  // namespace noctar
