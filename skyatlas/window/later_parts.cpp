#include "skyatlas/window/later_parts.h"

namespace noctar {

LaterParts Later;

}  // namespace noctar
