// The pointing hand shown over the clickable labels of every simulation.
#pragma once

#include "platform/forms/picture.h"

namespace frame {

// 32 x 32, black outline on white, hot spot at the fingertip (6, 0).
forms::Picture HandCursor();

}  // namespace frame
