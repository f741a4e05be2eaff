/*
 * Supplies the caption, size and list headings of the shear window; controls, handlers and preview
 * come from the shared base, with the stirrup editor plugged in.
 */
#include "dialogs/DlgReinfStirrup.h"

DlgReinfStirrup::DlgReinfStirrup(AppManager& manager, CommandSink& sink, QWidget* parent)
    : DlgReinfGroup(dialogTemplate(), manager, sink, parent) {}

DlgReinfStirrup::~DlgReinfStirrup() = default;

DialogTemplate DlgReinfStirrup::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Shear Reinforcement";
  dialog.width = 462;
  dialog.height = 330;
  addCommonControls(dialog, "Shear Groups", "Segments within the Shear Group");
  return dialog;
}
