#pragma once

#include <memory>
#include <string>
#include <vector>

class BaseMaterial;
class BridgeCmd;
class BridgeDoc;

// The default materials a dialog offers while the document has none of their class ("Concrete 1",
// "Steel 1", "Prestress 1"). They are in the model while the dialog is open, so its lists show
// them and a new object can take them, but they enter the document only with the dialog's first
// stored edit, in the same undo step as that edit: one OK is one step, and its undo takes the
// materials back with the object that took them. A dialog that stores nothing (Cancel, or OK on
// nothing changed) leaves the document as it was: the materials go with this object.
class ProvisionalMaterials {
 public:
  // The classes in the order they are made; a class the model has already is skipped.
  ProvisionalMaterials(BridgeDoc& document, const std::vector<std::string>& classNames);
  ~ProvisionalMaterials();
  ProvisionalMaterials(const ProvisionalMaterials&) = delete;
  ProvisionalMaterials& operator=(const ProvisionalMaterials&) = delete;

  // The edit to record in place of the given one: the materials' creations (each putting back the
  // same object the dialog has seen) followed by the edit, as one command; the edit itself once
  // the materials are entered, or when there are none.
  std::unique_ptr<BridgeCmd> joinWith(std::unique_ptr<BridgeCmd> command);
  // The materials made and not yet entered.
  const std::vector<BaseMaterial*>& held() const { return held_; }

 private:
  BridgeDoc& document_;
  std::vector<BaseMaterial*> held_;
};
