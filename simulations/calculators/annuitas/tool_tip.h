// The tooltip of a control (the forms run time has none of its own yet).
#pragma once

#include <string>

#include "platform/forms/control.h"

namespace annuitas {

void SetToolTip(forms::Control& control, const std::string& text);

}  // namespace annuitas
