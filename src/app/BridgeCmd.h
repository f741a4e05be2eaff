#pragma once

#include <cstdint>

#include "core/Command.h"

class BridgeModel;

// An undoable edit of the bridge model. The document hands it the model before its first execute;
// execute and undo reach the model only through that pointer, and it is never owned. The update
// mask tells the views what kind of change it was: they receive it as the hint of their update
// after the command ran (after a batch, the last command's; after several undos or redos, the OR
// of them all).
class BridgeCmd : public Command {
 public:
  // The mask of every model-edit command, and of the change of the user units.
  static constexpr std::int32_t kModelEditMask = 255;
  static constexpr std::int32_t kUnitsMask = 1;

  BridgeModel* getBridgeModel() const { return bridgeModel_; }
  void setBridgeModel(BridgeModel* model) { bridgeModel_ = model; }
  std::int32_t getUpdateMask() const { return updateMask_; }

 protected:
  // The mask belongs to the class: each command family fixes it here.
  explicit BridgeCmd(std::int32_t updateMask = kModelEditMask) : updateMask_(updateMask) {}

 private:
  BridgeModel* bridgeModel_ = nullptr;
  std::int32_t updateMask_;
};
