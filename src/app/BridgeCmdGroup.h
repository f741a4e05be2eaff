#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BridgeCmd.h"

// Edits the user made as one (the queue of one OK of a list dialog: a span detached and then
// deleted, a new span and its attachment): one step of the history, run in order and undone in
// reverse, so that one Undo never leaves half of what one OK did.
//
// Ownership: the group owns its commands. The document hands the group its model; the group
// hands it on to each command before running it.
class BridgeCmdGroup : public BridgeCmd {
 public:
  BridgeCmdGroup(std::vector<std::unique_ptr<BridgeCmd>> commands, std::string description)
      : BridgeCmd(maskOf(commands)), commands_(std::move(commands)), description_(std::move(description)) {}

  std::string getDescription() const override { return description_; }

  // A command that throws leaves the model as the group found it: the ones already run are
  // undone, newest first, before the error goes on.
  void execute() override {
    std::size_t done = 0;
    try {
      for (; done < commands_.size(); ++done) {
        commands_[done]->setBridgeModel(getBridgeModel());
        commands_[done]->execute();
      }
    } catch (...) {
      while (done-- > 0) commands_[done]->undo();
      throw;
    }
  }

  void undo() override {
    for (std::size_t i = commands_.size(); i-- > 0;) {
      commands_[i]->setBridgeModel(getBridgeModel());
      commands_[i]->undo();
    }
  }

  const std::vector<std::unique_ptr<BridgeCmd>>& commands() const { return commands_; }

 private:
  static std::int32_t maskOf(const std::vector<std::unique_ptr<BridgeCmd>>& commands) {
    std::int32_t mask = 0;
    for (const auto& command : commands)
      if (command) mask |= command->getUpdateMask();
    return mask;
  }

  std::vector<std::unique_ptr<BridgeCmd>> commands_;
  std::string description_;
};
