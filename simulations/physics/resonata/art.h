// Resonata's pictures, drawn in code: the series circuit and the knob discs.
#pragma once

#include "platform/forms/picture.h"
#include "platform/forms/types.h"

namespace resonata {

// White on black, 120 x 70 pixels: the loop with the resistor R, the coil L and
// the capacitor C.
forms::Picture CircuitPicture();
// A 32 x 32 picture, transparent but for a disc about 15 pixels across.
forms::Picture KnobPicture(forms::Colour colour);

}  // namespace resonata
