/*
 * Runs a modal settings dialog for each of two views. A hook copies the caller's settings into the
 * dialog's editor, shows the dialog, and copies the editor's values back only after OK, so a
 * cancel leaves the caller's settings as they were. The open document is looked up when a hook is
 * called, not when it is registered.
 */
#include "sheets/RegisterViewSettings.h"

#include "app/DialogRegistry.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "sheets/DlgModelSettings.h"
#include "sheets/DlgMovingSettings.h"

namespace {

bool askModelView(DialogRegistry::ModelViewSettings& settings) {
  const AppManager* manager = documentContext().document();
  if (manager == nullptr) return false;
  DlgModelSettings dialog(*manager);
  ModelSettingsEditor& editor = dialog.editor();
  for (const auto& [id, value] : settings.switches) editor.setDisplayFlag(id, value);
  for (const auto& [id, value] : settings.feSwitches) editor.setFEDisplayFlag(id, value);
  editor.setHorizontalAngle(settings.horizontalAngle);
  editor.setVerticalAngle(settings.verticalAngle);
  editor.setAngleStep(settings.angleStep);
  if (dialog.DoModal() != IDOK) return false;
  // The editor's own id list drives the copy back, so a switch the caller did not pass in gains an
  // entry too, in the map that isFESwitch chooses.
  for (int id : ModelSettingsEditor::switchIds()) {
    if (ModelSettingsEditor::isFESwitch(id))
      settings.feSwitches[id] = editor.getFEDisplayFlag(id);
    else
      settings.switches[id] = editor.getDisplayFlag(id);
  }
  settings.horizontalAngle = editor.getHorizontalAngle();
  settings.verticalAngle = editor.getVerticalAngle();
  settings.angleStep = editor.getAngleStep();
  return true;
}

bool askMovingTruck(DialogRegistry::MovingTruckSettings& settings) {
  const AppManager* manager = documentContext().document();
  if (manager == nullptr) return false;
  DlgMovingSettings dialog(*manager);
  MovingSettingsEditor& editor = dialog.editor();
  editor.setResultPoint(settings.point);
  editor.setTruck(settings.truck);
  editor.setTruckLocation(settings.position);
  editor.setTruckStep(settings.truckStep);
  editor.setDirection(settings.direction);
  editor.setDOF(settings.component);
  editor.setContribution(settings.signFilter);
  editor.setEffect(settings.axleFilter);
  if (dialog.DoModal() != IDOK) return false;
  settings.point = editor.getResultPoint();
  settings.truck = editor.getTruck();
  settings.position = editor.getTruckLocation();
  settings.truckStep = editor.getTruckStep();
  // The editor holds direction and effect as indexes and hands back letters: direction 1 returns
  // 'R' and any other index 'F', effect 1 returns 'N' and any other 'X'.
  settings.direction = editor.getDirection();
  settings.component = editor.getDOF();
  settings.signFilter = editor.getContribution();
  settings.axleFilter = editor.getEffect();
  return true;
}

}  // namespace

void registerViewSettingsDialogs(DialogRegistry& registry) {
  registry.modelViewSettings = askModelView;
  registry.movingTruckSettings = askMovingTruck;
}
