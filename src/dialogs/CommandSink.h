#pragma once

#include <memory>

class BridgeCmd;
class BridgeDoc;
class ProvisionalMaterials;

// Where a list dialog hands the undoable commands it queued: the open document, or in tests a
// recorder that passes them on. An interface, so that a test sees every hand-over.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  virtual void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) = 0;
};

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
