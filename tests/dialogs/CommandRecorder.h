#pragma once

// What the list dialogs' tests share: a command sink that records each hand-over ("(last)" marks
// the end of a batch) and passes the command on to the open document, the document's saved bytes
// and the substructures along the bridge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BridgeCmd.h"
#include "app/BridgeCmdGroup.h"
#include "app/BridgeDoc.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeConnectivity.h"
#include "model/Substructure.h"
#include "support/TempFiles.h"

namespace dialogs_test {

// A hand-over as the recorders write it: the command's description, or for the group of one OK
// its commands' descriptions in their order, joined by " + ".
inline std::string handedText(const BridgeCmd& command) {
  const auto* group = dynamic_cast<const BridgeCmdGroup*>(&command);
  if (group == nullptr) return command.getDescription();
  std::string text;
  for (const auto& part : group->commands()) text += (text.empty() ? "" : " + ") + handedText(*part);
  return text;
}

class CommandRecorder : public CommandSink {
 public:
  explicit CommandRecorder(BridgeDoc*& document) : document_(document) {}
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) override {
    handed.push_back(handedText(*command) + (isLast ? " (last)" : ""));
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
