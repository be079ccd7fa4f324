// Resonata's picture of the series circuit, drawn in code.
#pragma once

#include "platform/forms/picture.h"
#include "platform/forms/types.h"

namespace resonata {

// White on black, 120 x 70 pixels: the loop with the resistor R, the coil L and
// the capacitor C.
forms::Picture CircuitPicture();

}  // namespace resonata
