#pragma once

// What the list dialogs' tests share: a command sink that records each hand-over ("(last)" marks
// the end of a batch) and passes the command on to the open document, the document's saved bytes
// and the substructures along the bridge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BridgeCmd.h"
#include "app/BridgeDoc.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeConnectivity.h"
#include "model/Substructure.h"
#include "support/TempFiles.h"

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

inline std::string savedBytes(BridgeDoc& document) {
  test_support::TempFile file("document.orv");
  EXPECT_TRUE(document.persistDocument(file.path(), false));
  return test_support::readText(file.path());
}

// Each substructure along the bridge named by `name`, separated by blanks.
template <class Name>
std::string substructuresAlong(const BridgeConnectivity& links, Name name) {
  std::string text;
  for (Substructure* sub = links.getSubAhedOfSub(nullptr); sub; sub = links.getSubAhedOfSub(sub))
    text += (text.empty() ? "" : " ") + name(*sub);
  return text;
}

}  // namespace dialogs_test
