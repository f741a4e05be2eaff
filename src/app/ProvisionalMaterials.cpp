/*
 * Puts default materials straight into the model input, outside any command, and later either
 * takes them out again or turns them into commands. The model input owns the inserted objects
 * while held_ keeps plain pointers to them. joinWith hands the materials over once and empties
 * held_, so the destructor removes only what was never joined. Both look a material up by pointer,
 * because its index may have shifted since it was inserted.
 */
#include "app/ProvisionalMaterials.h"

#include <string>
#include <utility>

#include "app/BridgeDoc.h"
#include "app/BridgeCmdGroup.h"
#include "app/ModelEditCmds.h"
#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sections/BaseMaterial.h"

namespace {

BridgeModelInput* modelInputOf(BridgeDoc& document) {
  BridgeModel* model = document.getAppManager().getBridgeModel();
  return model ? model->getModelInput() : nullptr;
}

}  // namespace

ProvisionalMaterials::ProvisionalMaterials(BridgeDoc& document, const std::vector<std::string>& classNames)
    : document_(document) {
  BridgeModelInput* input = modelInputOf(document_);
  if (input == nullptr) return;
  for (const std::string& className : classNames) {
    int index = 0;
    std::unique_ptr<BaseMaterial> material = BridgeDoc::makeDefaultMaterial(*input, className, index);
    if (!material) continue;
    // Taken before the move, which leaves the unique_ptr empty.
    BaseMaterial* made = material.get();
    input->insertMaterial(std::move(material), index);
    held_.push_back(made);
  }
}

ProvisionalMaterials::~ProvisionalMaterials() {
  BridgeModelInput* input = modelInputOf(document_);
  if (input == nullptr) return;
  // Last made first, so each goes from where it was put.
  for (auto at = held_.rbegin(); at != held_.rend(); ++at)
    if (const int index = input->getMaterialIndex(*at); index >= 0) (void)input->removeMaterial(index);
}

std::unique_ptr<BridgeCmd> ProvisionalMaterials::joinWith(std::unique_ptr<BridgeCmd> command) {
  BridgeModelInput* input = modelInputOf(document_);
  // Emptying held_ here makes a second call return its command unchanged and leaves the destructor
  // nothing to remove.
  const std::vector<BaseMaterial*> held = std::exchange(held_, {});
  if (input == nullptr || held.empty()) return command;
  std::vector<std::unique_ptr<BridgeCmd>> parts;
  for (BaseMaterial* material : held) {
    const int index = input->getMaterialIndex(material);
    // A material that has left the model meanwhile gets no creation command.
    if (index < 0) continue;
    std::unique_ptr<BaseMaterial> object = input->removeMaterial(index);
    std::unique_ptr<BaseMaterial> copy(object->clone());
    auto creation = std::make_unique<MaterialCmd>(nullptr, std::move(copy), index);
    // The execute puts back this very object, the one the dialog lists.
    creation->adoptObject(std::move(object));
    parts.push_back(std::move(creation));
  }
  if (parts.empty()) return command;
  // The step is named after the edit the user asked for, not the materials it brought.
  std::string description = (command != nullptr ? command : parts.back())->getDescription();
  // Last, so the materials exist when the edit runs. The description is read before this move
  // empties command.
  if (command != nullptr) parts.push_back(std::move(command));
  return std::make_unique<BridgeCmdGroup>(std::move(parts), std::move(description));
}
