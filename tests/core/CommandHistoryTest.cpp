/*
 * Drives a command history through adding, undoing, redoing, clearing and destruction, using small
 * commands that write down what happens to them. Each command logs its runs, its undos and its own
 * deletion in a journal, from which the tests read the order of calls and the moment of release.
 * The history owns what it records and moves a current position along a chain that starts with a
 * head, which is no user command. A journal must outlive the histories using it, since commands
 * still write to it from their destructors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CommandHistory.h"

namespace {

// Records what the history does to its commands, and which of them are still alive.
struct Journal {
  // Entries such as "do A" and "undo A" in call order, while deleted holds the bare names in the
  // order of destruction.
  std::vector<std::string> calls;
  std::vector<std::string> deleted;
};

class Step : public Command {
 public:
  Step(std::string name, Journal& journal, bool failOnExecute = false)
      : name_(std::move(name)), journal_(journal), failOnExecute_(failOnExecute) {}
  ~Step() override { journal_.deleted.push_back(name_); }
  std::string getDescription() const override { return "Edit " + name_; }
  void execute() override {
    // Logged before the throw, so a command that fails still leaves its "do" entry.
    journal_.calls.push_back("do " + name_);
    if (failOnExecute_) throw std::runtime_error("cannot do " + name_);
  }
  void undo() override { journal_.calls.push_back("undo " + name_); }

 private:
  std::string name_;
  // A reference, used as late as the destructor, so the journal has to be declared before whatever
  // owns the command.
  Journal& journal_;
  bool failOnExecute_;
};

// Keeps the order of the list, which is part of what the tests compare. The pointers are borrowed;
// the history still owns the commands.
std::vector<std::string> descriptions(const std::list<Command*>& commands) {
  std::vector<std::string> texts;
  for (const Command* c : commands) texts.push_back(c->getDescription());
  return texts;
}

using Texts = std::vector<std::string>;

class CommandHistoryTest : public ::testing::Test {
 protected:
  // Every name goes through addAndExecute and so leaves a "do" entry. Tests interested only in
  // later calls clear the log after this.
  void addAll(CommandHistory& history, std::initializer_list<const char*> names) {
    for (const char* name : names) history.addAndExecute(std::make_unique<Step>(name, journal_));
  }
  Journal journal_;
};

TEST_F(CommandHistoryTest, NewHistoryHasNothingToUndoOrRedo) {
  CommandHistory history;
  EXPECT_EQ(history.undoDescription(), "Nothing to undo");
  EXPECT_EQ(history.redoDescription(), "Nothing to redo");
  EXPECT_TRUE(history.undoList().empty());
  EXPECT_TRUE(history.redoList().empty());
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.getCount(), 0);
  // The depth of a history built without arguments is -1, which sets no limit: a later test
  // records 200000 commands this way and finds them all.
  EXPECT_EQ(history.getDepth(), -1);
  EXPECT_EQ(history.getCurrentMark(), 0u);
  // Even an empty history has a current command, the head with its empty description, so callers
  // get no null here.
  ASSERT_NE(history.getCurrent(), nullptr);
  EXPECT_EQ(history.getCurrent()->getDescription(), "");
  // Undo and redo on an empty history do nothing.
  history.undo(3);
  history.redo(3);
  EXPECT_TRUE(journal_.calls.empty());
}

TEST_F(CommandHistoryTest, NewCommandAfterUndoDiscardsTheUndoneOnes) {
  CommandHistory history;
  addAll(history, {"A", "B", "C"});
  history.undo(2);
  EXPECT_EQ(journal_.calls, (Texts{"do A", "do B", "do C", "undo C", "undo B"}));
  EXPECT_EQ(history.getCurrent()->getDescription(), "Edit A");
  // A limit of 0 asks for the whole list. The redo list starts with the command to be redone next,
  // the undo list with the one to be undone next.
  EXPECT_EQ(descriptions(history.redoList(0)), (Texts{"Edit B", "Edit C"}));
  EXPECT_EQ(descriptions(history.undoList(0)), (Texts{"Edit A"}));
  EXPECT_EQ(history.undoDescription(), "Edit A");
  EXPECT_EQ(history.redoDescription(), "Edit B");
  EXPECT_TRUE(history.canUndo());
  EXPECT_TRUE(history.canRedo());

  addAll(history, {"D"});
  // The undone commands go in chain order, B before C, which takes the count from 3 to 2: A and D
  // remain.
  EXPECT_EQ(journal_.deleted, (Texts{"B", "C"}));
  EXPECT_EQ(history.getCount(), 2);
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(descriptions(history.undoList(0)), (Texts{"Edit D", "Edit A"}));
  // The chain links run both ways through the survivors.
  Command* a = history.getCurrent()->getPrev();
  EXPECT_EQ(a->getDescription(), "Edit A");
  EXPECT_EQ(a->getNext(), history.getCurrent());
  EXPECT_EQ(a->getPrev()->getPrev(), nullptr);  // the head
}

TEST_F(CommandHistoryTest, UndoAndRedoStopAtTheEnds) {
  CommandHistory history;
  addAll(history, {"A", "B", "C"});
  journal_.calls.clear();
  // Asking for more steps than there are is no error: 10 steps over three commands undo three, and
  // the position stays at the head.
  history.undo(10);
  EXPECT_EQ(journal_.calls, (Texts{"undo C", "undo B", "undo A"}));
  EXPECT_FALSE(history.canUndo());
  history.undo(1);
  EXPECT_EQ(journal_.calls.size(), 3u);

  journal_.calls.clear();
  history.redo(1);
  // Two commands are left after redo(1), so five steps run just B and C.
  history.redo(5);
  EXPECT_EQ(journal_.calls, (Texts{"do A", "do B", "do C"}));
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.getCount(), 3);
}

TEST_F(CommandHistoryTest, ListsAreLimitedAndOrdered) {
  CommandHistory history;
  addAll(history, {"A", "B", "C", "D"});
  history.undo(1);
  // The position is at C after one undo. A limit of 2 keeps the entries nearest to it, C and B,
  // and leaves out A; -1 lifts the limit just as 0 does.
  EXPECT_EQ(descriptions(history.undoList(2)), (Texts{"Edit C", "Edit B"}));
  EXPECT_EQ(descriptions(history.undoList(-1)), (Texts{"Edit C", "Edit B", "Edit A"}));
  history.undo(2);
  EXPECT_EQ(descriptions(history.redoList(2)), (Texts{"Edit B", "Edit C"}));
  EXPECT_EQ(descriptions(history.redoList(0)), (Texts{"Edit B", "Edit C", "Edit D"}));
}

TEST_F(CommandHistoryTest, DepthLimitDropsTheOldest) {
  CommandHistory history(3);
  addAll(history, {"A", "B", "C", "D"});
  EXPECT_EQ(history.getCount(), 3);
  // The fourth command exceeds the limit of 3, so A is deleted and B becomes the oldest.
  EXPECT_EQ(journal_.deleted, (Texts{"A"}));
  EXPECT_EQ(descriptions(history.undoList(0)), (Texts{"Edit D", "Edit C", "Edit B"}));
  // Walks from D over C and B to the head and one step forward again. Arriving at B proves that
  // the head was linked to the new oldest command.
  EXPECT_EQ(history.getCurrent()->getPrev()->getPrev()->getPrev()->getNext()->getDescription(), "Edit B");
  history.undo(5);
  EXPECT_EQ(journal_.calls.back(), "undo B");  // A can no longer be undone
  EXPECT_FALSE(history.canUndo());

  CommandHistory single(1);
  addAll(single, {"E", "F"});
  EXPECT_EQ(single.getCount(), 1);
  EXPECT_EQ(single.undoDescription(), "Edit F");
}

TEST_F(CommandHistoryTest, RecordingOffHandsTheCommandBack) {
  CommandHistory history(0);
  // With a depth of 0 nothing is recorded, and ownership returns to the caller, with no link to
  // the chain left in the command.
  std::unique_ptr<Command> back = history.add(std::make_unique<Step>("A", journal_));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getDescription(), "Edit A");
  EXPECT_EQ(back->getPrev(), nullptr);
  EXPECT_TRUE(journal_.calls.empty());  // add never runs a command
  EXPECT_EQ(history.getCount(), 0);
  EXPECT_FALSE(history.canUndo());

  // Executed, not recorded, and deleted when the caller drops it.
  history.addAndExecute(std::make_unique<Step>("B", journal_));
  EXPECT_EQ(journal_.calls, (Texts{"do B"}));
  // Only B is listed, because A is still held by back.
  EXPECT_EQ(journal_.deleted, (Texts{"B"}));
  EXPECT_EQ(history.getCount(), 0);
  EXPECT_EQ(history.undoDescription(), "Nothing to undo");
}

TEST_F(CommandHistoryTest, CommandThatFailsToExecuteIsNotRecorded) {
  CommandHistory history;
  addAll(history, {"A"});
  EXPECT_THROW(history.addAndExecute(std::make_unique<Step>("B", journal_, true)), std::runtime_error);
  EXPECT_EQ(journal_.deleted, (Texts{"B"}));
  EXPECT_EQ(history.getCount(), 1);
  EXPECT_EQ(history.undoDescription(), "Edit A");
  EXPECT_FALSE(history.canRedo());
}

TEST_F(CommandHistoryTest, CommandThatFailsToExecuteKeepsTheRedoChainAndTheOldest) {
  // After undoing B and C, a failing edit must not cost the user the redo of B and C.
  CommandHistory history;
  addAll(history, {"A", "B", "C"});
  history.undo(2);
  const auto mark = history.getCurrentMark();
  // A successful new command would delete B and C here, so execution has to come before anything
  // is discarded; once deleted, they could not be brought back after the throw.
  EXPECT_THROW(history.addAndExecute(std::make_unique<Step>("X", journal_, true)), std::runtime_error);
  EXPECT_EQ(journal_.deleted, (Texts{"X"}));
  EXPECT_EQ(history.getCount(), 3);
  EXPECT_EQ(history.getCurrentMark(), mark);
  EXPECT_EQ(descriptions(history.redoList(0)), (Texts{"Edit B", "Edit C"}));
  journal_.calls.clear();
  history.redo(2);
  EXPECT_EQ(journal_.calls, (Texts{"do B", "do C"}));

  // At the depth limit a failing edit must not push the oldest command out.
  CommandHistory limited(2);
  addAll(limited, {"D", "E"});
  EXPECT_THROW(limited.addAndExecute(std::make_unique<Step>("Y", journal_, true)), std::runtime_error);
  EXPECT_EQ(limited.getCount(), 2);
  EXPECT_EQ(descriptions(limited.undoList(0)), (Texts{"Edit E", "Edit D"}));
  // From E over D to the head, whose next must still be D: the head was not moved past the oldest
  // command.
  EXPECT_EQ(limited.getCurrent()->getPrev()->getPrev()->getNext(), limited.getCurrent()->getPrev());
}

TEST_F(CommandHistoryTest, ClearAndDestructionDeleteEveryCommand) {
  {
    CommandHistory history;
    addAll(history, {"A", "B", "C"});
    history.undo(1);
    history.clear();
    // C was undone, yet it is deleted too: clearing covers the commands on both sides of the
    // current position.
    EXPECT_EQ(journal_.deleted, (Texts{"A", "B", "C"}));
    EXPECT_EQ(history.getCount(), 0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    addAll(history, {"D", "E"});
    // Leaves E undone, so that the destructor also meets commands on both sides of the position.
    history.undo(1);
  }
  EXPECT_EQ(journal_.deleted, (Texts{"A", "B", "C", "D", "E"}));
}

TEST_F(CommandHistoryTest, LongHistoryIsReleasedWithoutDeepRecursion) {
  Journal quiet;
  {
    CommandHistory history;
    // Uses add, which runs nothing, so the journal collects deletions only. If each command
    // deleted its successor, the calls would nest 200000 deep and could exhaust the stack.
    for (int i = 0; i < 200000; ++i) history.add(std::make_unique<Step>("x", quiet));
    EXPECT_EQ(history.getCount(), 200000);
  }
  EXPECT_EQ(quiet.deleted.size(), 200000u);
}

TEST_F(CommandHistoryTest, MarkTellsPositionsApartEvenAfterDeletion) {
  CommandHistory history;
  const auto atStart = history.getCurrentMark();
  addAll(history, {"A"});
  const auto saved = history.getCurrentMark();
  EXPECT_NE(saved, atStart);
  history.undo(1);
  // Returning to a position gives its mark again, so equal marks mean the same place in the
  // history.
  EXPECT_EQ(history.getCurrentMark(), atStart);
  addAll(history, {"B"});  // A is deleted; B may even reuse its memory
  EXPECT_NE(history.getCurrentMark(), saved);
  history.undo(1);
  history.redo(1);
  // Redoing B leads back to the position of B. The history then holds one command, just as when
  // the mark was saved, so the count alone could not tell the two apart.
  EXPECT_NE(history.getCurrentMark(), saved);
}

}  // namespace
