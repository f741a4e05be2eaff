/*
 * Supplies the caption, size and list headings of the rebar window; the shared base adds the
 * controls to the template and binds their handlers.
 */
#include "dialogs/DlgReinfRow.h"

DlgReinfRow::DlgReinfRow(AppManager& manager, CommandSink& sink, QWidget* parent)
    : DlgReinfGroup(dialogTemplate(), manager, sink, parent) {}

DlgReinfRow::~DlgReinfRow() = default;

DialogTemplate DlgReinfRow::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Flexural Reinforcement";
  dialog.width = 462;
  dialog.height = 330;
  addCommonControls(dialog, "Rebar Groups", "Segments within the Rebar Group");
  return dialog;
}
