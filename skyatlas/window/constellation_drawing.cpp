/*
 * Placing constellation labels and drawing the figures do nothing; drawing one figure returns 1
 * for any argument.
 */
#include "skyatlas/window/constellation_drawing.h"

namespace noctar {

void PlaceConstellationLabels() {}
void DrawConstellationFigures() {}
int16_t DrawConstellationFigure(int32_t) {
  return 1;
}

}  // namespace noctar
