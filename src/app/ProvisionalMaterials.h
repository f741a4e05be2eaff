#pragma once

#include <memory>
#include <string>
#include <vector>

class BaseMaterial;
class BridgeDoc;

// The default materials a dialog offers while the document has none of their class ("Concrete 1",
// "Steel 1", "Prestress 1"). They are in the model while the dialog is open, so its lists show
// them and a new object can take them, but they enter the document only with the dialog's first
// stored edit, as the undoable steps that come before it. A dialog that stores nothing (Cancel,
// or OK on nothing changed) leaves the document as it was: the materials go with this object.
class ProvisionalMaterials {
 public:
  // The classes in the order they are made; a class the model has already is skipped.
  ProvisionalMaterials(BridgeDoc& document, const std::vector<std::string>& classNames);
  ~ProvisionalMaterials();
  ProvisionalMaterials(const ProvisionalMaterials&) = delete;
  ProvisionalMaterials& operator=(const ProvisionalMaterials&) = delete;

  // Enters the materials into the document's history, each as the same object the dialog has
  // seen; once only.
  void enter();
  // The materials made and not yet entered.
  const std::vector<BaseMaterial*>& held() const { return held_; }

 private:
  BridgeDoc& document_;
  std::vector<BaseMaterial*> held_;
};
