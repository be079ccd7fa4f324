// Deep-sky drawing: every deep-sky object inside the chart as an ellipse of its true extent or
// as a symbol by type, star style and colour mode, then its label; and the deep-sky pictures.
#pragma once

#include <string>

#include "platform/desktop/surface.h"

namespace noctar {

// Draws the deep-sky objects that the object pass found inside the chart.
void DrawDeepSkyObjects();

// The deep-sky symbols ("BitmapNebel", "BitmapOffHauf", ...), their icons ("BitmapIconNebel",
// ...) and the three pattern bitmaps ("BitmapNebelscheibe", "BitmapNebelSchwarzWeiss",
// "BitmapNebelFarb") by resource name; null for any other name.
desktop::Bitmap DeepSkyPicture(const std::string& name);

}  // namespace noctar
