#include "skyatlas/model/catalogue_upkeep.h"

#include "skyatlas/model/sky_model.h"

namespace noctar {

void InvalidateBodyComputations(int32_t index) {
  if (index < 0 || index >= BodyTable.SlotCount()) return;
  BodyTable[index].flags &= ~(body_flags::HelioDone | body_flags::GeoDone |
                              body_flags::ApparentDone | body_flags::HorizontalDone);
}

}  // namespace noctar
