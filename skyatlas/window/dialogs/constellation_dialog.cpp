// The constellation dialog (504): one box per constellation, in table order, and quick buttons
// for groups of them; "OK" sets which figures are shown.
#include <algorithm>

#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/dialogs/settings_dialogs.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

// Aqr, Ari, Cnc, Cap, Gem, Leo, Lib, Psc, Sgr, Sco, Tau, Vir.
const std::array<int32_t, 13> ZodiacConstellationBoxes = {1098, 1101, 1106, 1110, 1132, 1140, 1143,
                                                          1160, 1166, 1167, 1172, 1180, 0};
// Aql, Aur, Boo, Car, Cen, CMa, CMi, Cru, Cyg, Eri, Gem, Leo, Lyr, Ori, PsA, Sco, Tau, Vir.
const std::array<int32_t, 19> BrightestConstellationBoxes = {
    1099, 1102, 1103, 1111, 1113, 1108, 1109, 1124, 1125, 1130,
    1132, 1140, 1146, 1154, 1161, 1167, 1172, 1180, 0};
// And, Cap, Cas, Cet, Gru, Her, Hya, Sgr, Oph, Peg, Per, Pup, TrA, UMa, UMi, Vel.
const std::array<int32_t, 17> ImportantConstellationBoxes = {1095, 1110, 1112, 1115, 1133, 1134,
                                                             1136, 1166, 1153, 1156, 1157, 1162,
                                                             1175, 1177, 1178, 1179, 0};

namespace {

constexpr int32_t NoneButton = 1001;
constexpr int32_t ZodiacButton = 1002;
constexpr int32_t AllButton = 1003;
constexpr int32_t BrightestButton = 1004;
constexpr int32_t ImportantButton = 1005;

int32_t boxedConstellations() {
  return std::min<int32_t>(ConstellationTable.count, ConstellationCount);
}

template <size_t N>
void checkGroup(const std::array<int32_t, N>& group) {
  for (const int32_t control : group) {
    if (control == 0) break;
    CheckDialogButton(control);
  }
}

}  // namespace

void FillConstellationDialog() {
  const int32_t n = boxedConstellations();
  for (int32_t k = 0; k < ConstellationCount; ++k) {
    const uint32_t flags = k < n ? ConstellationTable[static_cast<size_t>(k)].flags : 0;
    EnableDialogItem(FirstConstellationBox + k,
                     (flags & constellation_flags::FigureDefined) ? 1 : 0);
    SetDialogButtonCheck(FirstConstellationBox + k,
                         (flags & constellation_flags::FigureShown) ? 1 : 0);
  }
}

void ConstellationDialogAction(int32_t control, int32_t notification) {
  if (notification != NotifyClicked) return;
  switch (control) {
    case NoneButton:
      for (int32_t c = FirstConstellationBox; c <= LastConstellationBox; ++c)
        UncheckDialogButton(c);
      break;
    case ZodiacButton:
      checkGroup(ZodiacConstellationBoxes);
      break;
    case AllButton:
      for (int32_t c = FirstConstellationBox; c <= LastConstellationBox; ++c) CheckDialogButton(c);
      break;
    case BrightestButton:
      checkGroup(BrightestConstellationBoxes);
      break;
    case ImportantButton:
      checkGroup(BrightestConstellationBoxes);
      checkGroup(ImportantConstellationBoxes);
      break;
    default:
      break;
  }
}

uint16_t ReadBackConstellationDialog() {
  const int32_t n = boxedConstellations();
  for (int32_t k = 0; k < n; ++k) {
    ConstellationRecord& c = ConstellationTable[static_cast<size_t>(k)];
    uint32_t flags = c.flags;  // the record is packed: no reference to the field
    if (IsDialogButtonChecked(FirstConstellationBox + k))
      flags |= constellation_flags::FigureShown;
    else
      flags &= ~constellation_flags::FigureShown;
    c.flags = flags;
  }
  UpdateConstellationShowState(1);
  InvalidateChart();
  return 1;
}

}  // namespace noctar
