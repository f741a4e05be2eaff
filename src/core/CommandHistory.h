#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "core/Command.h"

// The executed commands of a document (or the zoom steps of a view) in order, with a current
// position: the commands up to current can be undone, the ones after it redone.
//
// Ownership: the history owns every command added to it and deletes it through its virtual
// destructor. A command goes in as std::unique_ptr; when the history does not record it (depth
// 0) it hands the command back, so the caller keeps it, and a caller that drops the returned
// pointer deletes it. Pointers handed out (getCurrent, the lists) never own and stay valid until
// the command is dropped from the history (a new command after undos, trimming, clear).
class CommandHistory {
 public:
  // depth: the most commands kept; negative means unlimited, 0 means recording is off.
  explicit CommandHistory(int depth = -1);
  ~CommandHistory();
  CommandHistory(const CommandHistory&) = delete;
  CommandHistory& operator=(const CommandHistory&) = delete;

  // Drops the commands that were undone, appends the command after the current one and makes it
  // current; beyond the depth the oldest commands go. Returns null when the history took the
  // command, or the command itself when recording is off (it is then neither linked nor run).
  std::unique_ptr<Command> add(std::unique_ptr<Command> command);

  // add, then execute the command once. With recording off the command is executed all the
  // same and handed back. When execute throws, the command is taken out of the history again
  // (and deleted) before the exception goes on, so undo never reverts an edit that did not happen;
  // the undone commands and the oldest ones stay, as if the command had never been added.
  std::unique_ptr<Command> addAndExecute(std::unique_ptr<Command> command);

  // Undoes up to n commands, stopping at the head; they stay in the history for redo.
  void undo(int n = 1);
  // Executes again up to n undone commands, stopping after the newest.
  void redo(int n = 1);

  bool canUndo() const { return current_ != head_.get(); }
  bool canRedo() const { return current_->getNext() != nullptr; }

  // The last executed command, or the head when nothing can be undone.
  Command* getCurrent() const { return current_; }
  // A number that identifies the current position for the life of this history: 0 at the head,
  // and a different one for every command ever added. A document remembers it at save time to
  // tell whether it has been modified since.
  std::uint64_t getCurrentMark() const { return current_->serial_; }

  // Deletes every command; the history is as new.
  void clear();

  // "Nothing to undo" / "Nothing to redo" when there is no such command.
  std::string undoDescription() const;
  std::string redoDescription() const;

  // The commands that can be undone, newest first, and those that can be redone, in redo order;
  // at most n of them, all when n <= 0.
  std::list<Command*> undoList(int n = 0) const;
  std::list<Command*> redoList(int n = 0) const;

  int getCount() const { return count_; }
  int getDepth() const { return depth_; }

 private:
  void trim();
  // Deletes the commands after the given one.
  void deleteAfter(Command* command);

  std::unique_ptr<NullCommand> head_;
  Command* current_ = nullptr;
  int depth_ = -1;
  int count_ = 0;
  std::uint64_t lastSerial_ = 0;
};
