#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BridgeCmd.h"

class BridgeDoc;
class ProvisionalMaterials;

// Where a dialog hands the undoable commands it queued: the open document, or in tests a recorder
// that passes them on. An interface, so that a test sees every hand-over.
//
// The rule every dialog keeps: one OK (or one Apply) is one step of the history. A dialog queues
// one command per change while the user works and hands the whole queue over with
// executeAsOneStep (or handOverAsOneStep), never command by command: a queue of several becomes
// one group named after the user's edit, so that one Undo takes back exactly what the OK did and
// the history lists it once. A new dialog that edits the model through commands follows it.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  virtual void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) = 0;

  // The queue of one OK or Apply as one recorded step. Nothing for an empty queue; a single
  // command goes as it is; several go as one group named `description`, or, when that is empty,
  // after the first edit that is not a connection (a detach before a delete is named by the
  // delete).
  void executeAsOneStep(std::vector<std::unique_ptr<BridgeCmd>> commands, std::string description = {});
};

// Empties a dialog's queue of commands of any one kind into the sink as one step.
template <class Command>
void handOverAsOneStep(CommandSink& sink, std::vector<std::unique_ptr<Command>>& queue,
                       std::string description = {}) {
  std::vector<std::unique_ptr<BridgeCmd>> commands;
  commands.reserve(queue.size());
  for (auto& command : queue) commands.push_back(std::move(command));
  queue.clear();
  sink.executeAsOneStep(std::move(commands), std::move(description));
}

// The sink of the open document. Default materials made for the dialog (when given) enter the
// document with the first command it records, in that command's undo step.
class DocumentCommandSink : public CommandSink {
 public:
  explicit DocumentCommandSink(BridgeDoc& document, ProvisionalMaterials* provisional = nullptr)
      : document_(document), provisional_(provisional) {}
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) override;

 private:
  BridgeDoc& document_;
  ProvisionalMaterials* provisional_;
};
