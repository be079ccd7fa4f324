#include "skyatlas/window/model_links.h"

#include "skyatlas/window/later_parts.h"

namespace noctar {

void LinkLandedParts() {
  // Each part installs its routines here as it lands.
  (void)Later;
}

}  // namespace noctar
