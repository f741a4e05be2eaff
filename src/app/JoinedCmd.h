#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BridgeCmd.h"

// Several model edits that the user made as one (a dialog's OK that also brings the default
// material its new object takes): one undo step, undone in reverse order. Its text is the last
// edit's, the one the user asked for.
class JoinedCmd : public BridgeCmd {
 public:
  explicit JoinedCmd(std::vector<std::unique_ptr<BridgeCmd>> parts);

  std::string getDescription() const override;
  void execute() override;
  void undo() override;

  const std::vector<std::unique_ptr<BridgeCmd>>& parts() const { return parts_; }

 private:
  std::vector<std::unique_ptr<BridgeCmd>> parts_;
};
