/*
 * Drawing deep-sky objects does nothing, and any picture name gives a default-constructed bitmap.
 */
#include "skyatlas/window/deep_sky_drawing.h"

namespace noctar {

void DrawDeepSkyObjects() {}

desktop::Bitmap DeepSkyPicture(const std::string&) {
  return {};
}

}  // namespace noctar
