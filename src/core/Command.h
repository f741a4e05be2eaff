#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CommandHistory;

// An undoable edit. execute does the edit and is called again for every redo; undo reverts it.
// The links to the neighbouring commands are set only by the CommandHistory that holds the
// command; a command outside a history has neither.
class Command {
 public:
  Command() = default;
  virtual ~Command();
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // The text of the Undo and Redo menu items and of the history lists.
  virtual std::string getDescription() const { return {}; }
  virtual void execute() = 0;
  virtual void undo() = 0;

  // The command executed after this one (null for the newest) and before it (the history's
  // head for the oldest; null outside a history).
  Command* getNext() const { return next_.get(); }
  Command* getPrev() const { return prev_; }

 private:
  friend class CommandHistory;

  // The history owns its chain through these links: each command owns the one after it.
  std::unique_ptr<Command> next_;
  Command* prev_ = nullptr;
  // Unique within one history, so a remembered position is never confused with a later command
  // that happens to reuse the address of a deleted one.
  std::uint64_t serial_ = 0;
};

// The head of every history: never executed or undone by it, without a description.
class NullCommand : public Command {
 public:
  void execute() override {}
  void undo() override {}
};
