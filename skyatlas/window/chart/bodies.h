// The body layer of the sky chart and the solar-system view: every shown body on the chart as
// a disc, a picture, a symbol or a star-like point, with its label.
#pragma once

#include <cstdint>
#include <vector>

namespace noctar {

// Draws every shown body that lies on the chart, with its label, and marks it drawn; the Moon,
// the Earth and the Earth's shadow only when their flag is set. The sky chart calls it with
// (1, 0, 1), the solar-system view with (0, 1, 0).
void DrawBodies(uint16_t drawMoon, uint16_t drawEarth, uint16_t drawShadow);

// The order DrawBodies draws in: on the sky chart the built-in bodies farthest first, in the
// solar-system view by index; then the catalogue's bodies, the Moon and the Earth's shadow.
std::vector<int32_t> BodyDrawingOrder(bool skyView);

// The distance a body's label keeps from its point, by star style and picture set: the symbols
// (styles 4 and 5) grow with symbolScale, and minorPlanet marks a body drawn with the
// minor-planet picture.
int32_t BodyLabelOffsetFor(int32_t body, int32_t style, int32_t pictureSet, int32_t symbolScale,
                           bool minorPlanet);

// The distance a body's label keeps from its point when drawn without a disc.
int32_t BodyLabelOffset(int32_t body);

}  // namespace noctar
