// The about box's pictures by resource name ("BitmapZelim", "BitmapVespera" and their
// sixteen-colour versions "BitmapZelim16", "BitmapVespera16"); null for any other name.
#pragma once

#include <string>

#include "platform/desktop/surface.h"

namespace noctar {

desktop::Bitmap AboutBoxPicture(const std::string& name);

}  // namespace noctar
