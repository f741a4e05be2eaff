/*
 * Keeps executed edits as a chain behind a permanent empty head, where next_ owns the following
 * command and prev_ is a plain pointer back. current_ marks the last executed command: undoing
 * moves it towards the head, redoing away from it, and recording a new command cuts off whatever
 * was undone. count_ includes the undone commands, so code that links or deletes one must adjust
 * it too.
 */
#include "core/CommandHistory.h"

#include <utility>

CommandHistory::CommandHistory(int depth)
    : head_(std::make_unique<NullCommand>()), current_(head_.get()), depth_(depth) {}

CommandHistory::~CommandHistory() {
  deleteAfter(head_.get());
}

std::unique_ptr<Command> CommandHistory::add(std::unique_ptr<Command> command) {
  if (depth_ == 0 || !command) return command;
  deleteAfter(current_);
  command->prev_ = current_;
  // lastSerial_ is not reset by clear, so a remembered mark cannot match a command added later.
  command->serial_ = ++lastSerial_;
  current_->next_ = std::move(command);
  current_ = current_->next_.get();
  ++count_;
  if (depth_ > 0 && count_ > depth_) trim();
  return nullptr;
}

std::unique_ptr<Command> CommandHistory::addAndExecute(std::unique_ptr<Command> command) {
  if (!command) return nullptr;
  if (depth_ == 0) {
    command->execute();
    return command;
  }
  // The undone commands and the oldest ones beyond the depth are dropped only once the new
  // command has succeeded: a command that fails must leave the history exactly as it was.
  Command* previous = current_;
  std::unique_ptr<Command> redoTail = std::move(previous->next_);
  command->prev_ = previous;
  command->serial_ = ++lastSerial_;
  Command* added = command.get();
  previous->next_ = std::move(command);
  current_ = added;
  try {
    added->execute();
  } catch (...) {
    // The undone commands still have prev_ set to previous, so handing the tail back restores the
    // chain without relinking. The used serial is not given back.
    previous->next_ = std::move(redoTail);  // deletes the failed command
    current_ = previous;
    throw;
  }
  // count_ still includes the undone commands here. With depth 3, three commands and one undone,
  // it goes 3, 2, then 3 again, so nothing is trimmed.
  while (redoTail) {
    redoTail = std::move(redoTail->next_);
    --count_;
  }
  ++count_;
  if (depth_ > 0 && count_ > depth_) trim();
  return nullptr;
}

void CommandHistory::undo(int n) {
  while (n > 0 && current_ != head_.get()) {
    // Step back only once the undo has succeeded, so a failing undo leaves the position true.
    current_->undo();
    current_ = current_->prev_;
    --n;
  }
}

void CommandHistory::redo(int n) {
  while (n > 0 && current_->getNext()) {
    Command* next = current_->getNext();
    // current_ moves only after execute returns, so a redo that throws can be tried again from the
    // same position.
    next->execute();
    current_ = next;
    --n;
  }
}

void CommandHistory::clear() {
  deleteAfter(head_.get());
  current_ = head_.get();
}

std::string CommandHistory::undoDescription() const {
  return canUndo() ? current_->getDescription() : std::string("Nothing to undo");
}

std::string CommandHistory::redoDescription() const {
  return canRedo() ? current_->getNext()->getDescription() : std::string("Nothing to redo");
}

std::list<Command*> CommandHistory::undoList(int n) const {
  if (n <= 0) n = count_;
  std::list<Command*> commands;
  for (Command* c = current_; c != head_.get() && static_cast<int>(commands.size()) < n; c = c->prev_)
    commands.push_back(c);
  return commands;
}

std::list<Command*> CommandHistory::redoList(int n) const {
  if (n <= 0) n = count_;
  std::list<Command*> commands;
  for (Command* c = current_->getNext(); c && static_cast<int>(commands.size()) < n; c = c->getNext())
    commands.push_back(c);
  return commands;
}

void CommandHistory::trim() {
  if (depth_ == 0) {
    clear();
    return;
  }
  if (depth_ < 0 || count_ < depth_) return;
  while (count_ > depth_) {
    std::unique_ptr<Command> oldest = std::move(head_->next_);
    head_->next_ = std::move(oldest->next_);
    if (head_->next_) head_->next_->prev_ = head_.get();
    --count_;
    // Its edit stays done but can no longer be undone.
    if (current_ == oldest.get()) current_ = head_.get();
  }
}

void CommandHistory::deleteAfter(Command* command) {
  std::unique_ptr<Command> doomed = std::move(command->next_);
  while (doomed) {
    // The move detaches the successor before the old command is deleted, so destructors do not
    // nest. current_ is not adjusted here; a caller deleting past it must reset it, as clear does.
    doomed = std::move(doomed->next_);
    --count_;
  }
}
