#pragma once

// A command sink for the list dialogs' tests: it records each hand-over ("(last)" marks the end of a
// batch) and passes the command on to the open document.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BridgeCmd.h"
#include "app/BridgeDoc.h"
#include "dialogs/CommandSink.h"

namespace dialogs_test {

class CommandRecorder : public CommandSink {
 public:
  explicit CommandRecorder(BridgeDoc*& document) : document_(document) {}
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) override {
    handed.push_back(command->getDescription() + (isLast ? " (last)" : ""));
    EXPECT_TRUE(record);
    if (document_) document_->executeCommand(std::move(command), isLast, record);
  }
  std::vector<std::string> handed;

 private:
  BridgeDoc*& document_;
};

}  // namespace dialogs_test
