/*
 * Puts the tooltip text on a control's Qt widget; a control without a widget is skipped.
 */
#include "simulations/calculators/annuitas/tool_tip.h"

#include <QString>
#include <QWidget>

namespace annuitas {

void SetToolTip(forms::Control& control, const std::string& text) {
  if (QWidget* w = control.widget()) w->setToolTip(QString::fromStdString(text));
}

}  // namespace annuitas
