/*
 * Fills the window shell's Later slots with lambdas that forward to the model, chart and
 * interaction routines, adapting each signature on the way. The shell reaches those routines
 * through the slots, so they are linked only once LinkLandedParts has run. LinkRunsAndPans fills
 * the run-and-pan slots last.
 */
#include "skyatlas/window/shell/model_links.h"

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/data_files.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/startup.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/sky_chart.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/interaction/keyboard_commands.h"
#include "skyatlas/window/interaction/mouse_interaction.h"
#include "skyatlas/window/interaction/runs_and_pans.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/later_parts.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

void LinkLandedParts() {
  // Each part installs its routines here as it lands.
  Later.LoadSettingsFile = [](const std::string& path, bool applyAll, bool reportErrors) {
    (void)applyAll;  // a dropped file is always applied whole
    // The model's nonzero result becomes true for the slot.
    return LoadSettingsFile(path, reportErrors) != 0;
  };
  Later.ComposeObjectStatusLine = [](int32_t kind, int32_t index) {
    ComposeObjectStatusLine(kind, index);
  };
  Later.PrecessCatalogues = [] { PrecessCatalogues(); };
  Later.RecomputeAllBodies = [] { RecomputeAllBodies(); };
  Later.FormatValue = [](int32_t kind, double value, double second, int32_t flags) {
    // FormatValue takes the second value through the global FormatValueLongitude, so it is set
    // before the call. The flags narrow to 16 bits, and the value moves after them in the argument
    // order.
    FormatValueLongitude = second;
    return FormatValue(kind, static_cast<uint16_t>(flags), value);
  };
  Later.DrawSkyChart = [] { DrawSkyChart(); };
  Later.HandleKeyCommand = [](int32_t key, uint16_t shift, uint16_t control) {
    return HandleKeyCommand(key, shift, control);
  };
  Later.OnLeftClick = [](int32_t x, int32_t y, uint16_t shift, uint16_t control) {
    OnLeftClick(x, y, shift, control);
  };
  Later.OnMiddleClick = [](int32_t x, int32_t y) { OnMiddleClick(x, y); };
  LinkRunsAndPans();
}

}  // namespace noctar
