// The pictures of single solar-system bodies: discs at their apparent size with their phase,
// Saturn's rings, the Moon, Mercury and Venus in front of the Sun, the Earth's shadow on the
// Moon, the eclipsed Sun with its corona, Jupiter's moons, the small pictures and symbols, and
// the legend's samples of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/surface.h"

namespace noctar {

// Draws the body at its disc radius onto the chart surface.
void DrawBodyDisc(int32_t body);
// Draws Jupiter's moon n (0 to 3), with its label, and marks it drawn.
void DrawJupiterMoon(int32_t n);
// The small picture (or, on the white background of styles 4 and 5, the enlarged symbol) at the
// body's screen point; body -1 - n stands for Jupiter's moon n.
void DrawPlanetPicture(int32_t body);
// The same picture as a legend sample at (x, y), chosen by the index alone: 0 to 10 the built-in
// bodies (the Moon of the picture set by its current phase), 12 the comet, 11 and 13 or more the
// minor planets.
void DrawLegendPlanetPicture(int32_t body, int32_t x, int32_t y);
// A body without a disc in picture set 0, drawn like a star: a black disc (style 4), the star
// bitmap of its class (style 1) or a point in its colour (styles 2, 3, 5; with the plus option
// also the four neighbours). Returns the distance its label keeps.
int32_t DrawBodyPoint(uint32_t value, int32_t x, int32_t y);
// 1 when the discs of the two bodies overlap; their angular distance (degrees) goes to distance.
int32_t BodiesOverlap(int32_t a, int32_t b, double& distance);
// Fills, with the current brush, the band between two concentric half-ellipses above (upper set)
// or below their common horizontal axis.
void DrawEllipseBand(int32_t cx, int32_t cy, int32_t innerRx, int32_t innerRy, int32_t outerRx,
                     int32_t outerRy, uint16_t upper);

// The two polygons of a disc with a phase: the dark part and the lit part, as DrawBodyDisc
// fills them. phi is the signed phase angle after the mirror sign (0 full, +-180 new; positive:
// lit on the right).
struct PhasePolygons {
  std::vector<desktop::Point> dark;
  std::vector<desktop::Point> lit;
};
PhasePolygons MakePhasePolygons(int32_t x, int32_t y, int32_t r, int32_t ry, double phi);

// The phase angle (degrees) below which a disc of radius r is drawn without its phase.
double PhaseThreshold(int32_t body, int32_t r);

// The vertices DrawEllipseBand fills.
std::vector<desktop::Point> EllipseBandPolygon(int32_t cx, int32_t cy, int32_t innerRx,
                                               int32_t innerRy, int32_t outerRx, int32_t outerRy,
                                               uint16_t upper);

// The corona picture of the first picture folder that holds "KORONA.BMP", read once and kept;
// null when no folder holds a readable one of at most 4 MB and 1024 x 1024 pixels.
desktop::Bitmap CoronaPicture();
// Forgets the kept corona picture, so that the next drawing reads the file again.
void ForgetCoronaPicture();

// Our own body pictures by resource name ("BitmapSonne", "BitmapIconMondVoll", "BitmapGamma",
// ...); null for any other name.
desktop::Bitmap BodyPicture(const std::string& name);

}  // namespace noctar
