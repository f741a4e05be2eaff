/*
 * Loads the lane sheet from the load manager, detects what differs from the stored values, and
 * writes the sheet back once its pages are valid.
 */
#include "dialogs/LaneDistributionEditor.h"

#include "dialogs/ModelChangeNotice.h"
#include "loads/LoadManager.h"

LaneDistributionEditor::LaneDistributionEditor(LoadManager& loads, const BridgeModelInput* model,
                                               ModelChangeNotice& notice)
    : sheet(model), loads_(loads), notice_(notice) {
  sheet.loadFromModel(loads);
}

bool LaneDistributionEditor::listsChanged() {
  // The sheet's comparison also weighs the option; with both pages on the stored value only the
  // lists are left to differ.
  const int superLane = sheet.superPage.singleLane;
  const int subLane = sheet.subPage.singleLane;
  sheet.superPage.singleLane = loads_.getSingleLane();
  sheet.subPage.singleLane = loads_.getSingleLane();
  const bool changed = sheet.isChanged(loads_);
  // The pages' own entries come back before returning, because isChanged and the store step still
  // need them.
  sheet.superPage.singleLane = superLane;
  sheet.subPage.singleLane = subLane;
  return changed;
}

bool LaneDistributionEditor::isChanged() {
  if (listsChanged()) return true;
  if (sheet.superPage.singleLane != loads_.getSingleLane()) {
    // With 0 stored, 1 on the superstructure page and 0 on the other, both pages end at 1.
    sheet.subPage.singleLane = sheet.superPage.singleLane;
    return true;
  }
  return sheet.isChanged(loads_);
}

bool LaneDistributionEditor::commit() {
  if (!sheet.validatePages()) return false;
  // Must run before the store, since it may also align the two pages' option.
  if (!isChanged()) return true;
  sheet.storeToModel(loads_);
  notice_.notifyModelChanged();
  return true;
}
