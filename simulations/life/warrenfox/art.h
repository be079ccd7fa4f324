// The program's pictures: the board tiles, the slider knobs and the arrows, our own
// pixel art compiled in from the XPM files of art/.
#pragma once

#include <cstdint>

#include "platform/forms/picture.h"

namespace warrenfox {

// The tile of a cell kind (0 meadow ... 7 fox on grazed meadow), 20 x 20 pixels.
forms::Picture TilePicture(std::int16_t kind);
// The slider knob: a blue disc, red while the pointer is on it (32 x 32 pixels).
forms::Picture KnobPicture(bool hot);
// The turn-count arrows: 14 x 7 pixel triangles, blue, or red while the pointer is on them.
forms::Picture ArrowPicture(bool up, bool hot);

}  // namespace warrenfox
