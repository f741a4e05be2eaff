/*
 * Loads the pages at construction; commit reads them all, then writes, and notifies only if
 * something was stored.
 */
#include "dialogs/GeneralInfoEditor.h"

#include "dialogs/ModelChangeNotice.h"

GeneralInfoEditor::GeneralInfoEditor(BridgeModelInput& input, ModelChangeNotice& notice)
    : sheet(&input), notice_(notice) {
  sheet.loadFromModel();
}

bool GeneralInfoEditor::commit() {
  if (!sheet.readAllPages()) return false;
  if (sheet.storeModifiedPages()) notice_.notifyModelChanged();
  return true;
}
