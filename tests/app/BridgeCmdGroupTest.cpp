// Several edits recorded as one: done in order, undone in reverse, under the group's name; a part
// that fails undoes the parts done before it, so the history never keeps half an edit.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BridgeCmdGroup.h"
#include "core/CommandHistory.h"

namespace bridge_cmd_group_test {

// A part that writes each call to a log shared by all parts, so one list shows the order of calls
// across the whole group.
class Recorded : public BridgeCmd {
 public:
  Recorded(std::string name, std::vector<std::string>& log, std::int32_t mask, bool fails = false)
      : BridgeCmd(mask), name_(std::move(name)), log_(log), fails_(fails) {}
  std::string getDescription() const override { return name_; }
  void execute() override {
    // Thrown before the log entry, so a refused part leaves no "do" line.
    if (fails_) throw std::runtime_error("refused");
    log_.push_back("do " + name_);
  }
  void undo() override { log_.push_back("undo " + name_); }

 private:
  std::string name_;
  // Held by reference: the log must outlive each call to the command. The tests declare it before
  // the history that takes the command over.
  std::vector<std::string>& log_;
  bool fails_;
};

// Three parts with masks of one bit each, so a combined mask shows whether a part was left out.
// Only the last part can be made to fail; by then two parts are done and have to be taken back.
std::unique_ptr<BridgeCmdGroup> joined(std::vector<std::string>& log, bool lastFails = false) {
  std::vector<std::unique_ptr<BridgeCmd>> parts;
  parts.push_back(std::make_unique<Recorded>("New Concrete 1", log, 1));
  parts.push_back(std::make_unique<Recorded>("New Steel 1", log, 2));
  parts.push_back(std::make_unique<Recorded>("New Group 1", log, 16, lastFails));
  return std::make_unique<BridgeCmdGroup>(std::move(parts), "New Group 1");
}

}  // namespace bridge_cmd_group_test

namespace {

using bridge_cmd_group_test::joined;

TEST(BridgeCmdGroup, OneStepInOrderUndoneInReverse) {
  std::vector<std::string> log;
  CommandHistory history;
  std::unique_ptr<BridgeCmdGroup> command = joined(log);
  EXPECT_EQ(command->getDescription(), "New Group 1");
  // The masks are joined bit by bit: 1, 2 and 16 give 19.
  EXPECT_EQ(command->getUpdateMask(), 1 | 2 | 16);
  (void)history.addAndExecute(std::move(command));
  // Three parts, yet a single entry to undo.
  EXPECT_EQ(history.undoList().size(), 1u);
  EXPECT_EQ(history.undoDescription().find("New Group 1") != std::string::npos, true);
  history.undo(1);
  history.redo(1);
  EXPECT_EQ(log, (std::vector<std::string>{"do New Concrete 1", "do New Steel 1", "do New Group 1",
                                           "undo New Group 1", "undo New Steel 1", "undo New Concrete 1",
                                           "do New Concrete 1", "do New Steel 1", "do New Group 1"}));
}

TEST(BridgeCmdGroup, APartThatFailsTakesBackThePartsBeforeIt) {
  std::vector<std::string> log;
  CommandHistory history;
  EXPECT_THROW((void)history.addAndExecute(joined(log, true)), std::runtime_error);
  EXPECT_FALSE(history.canUndo());
  // The failed part is not undone, since it never took effect: only the second and first are, in
  // that order.
  EXPECT_EQ(log, (std::vector<std::string>{"do New Concrete 1", "do New Steel 1", "undo New Steel 1",
                                           "undo New Concrete 1"}));
}

}  // namespace
