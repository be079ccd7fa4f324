// The line drawings of the sixteen solids: white on black, with the letters of
// the lengths the user types written beside them.
#pragma once

#include "platform/forms/picture.h"

namespace duvurorudazo {

// The drawing of the solid at this list position (0 to 15).
forms::Picture SolidDrawing(int solid);

}  // namespace duvurorudazo
