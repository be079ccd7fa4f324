#include "skyatlas/window/shell/later_parts.h"

namespace noctar {

LaterParts Later;

}  // namespace noctar
