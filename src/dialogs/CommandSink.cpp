/*
 * Turns a dialog's queue of commands into at most one recorded call of executeCommand, and passes
 * that call on to the document, joined with provisional materials where there are some.
 */
#include "dialogs/CommandSink.h"

#include "app/BridgeCmdGroup.h"
#include "app/BridgeDoc.h"
#include "app/ConnectCmds.h"
#include "app/ProvisionalMaterials.h"

void CommandSink::executeAsOneStep(std::vector<std::unique_ptr<BridgeCmd>> commands,
                                   std::string description) {
  // Nulls go before the count, so a queue of one null and one command is sent as that single
  // command, without a group.
  std::erase(commands, nullptr);
  if (commands.empty()) return;
  if (commands.size() == 1) {
    executeCommand(std::move(commands.front()), true, true);
    return;
  }
  if (description.empty()) {
    description = commands.front()->getDescription();
    for (const auto& command : commands)
      if (dynamic_cast<const ConnectCmd*>(command.get()) == nullptr) {
        description = command->getDescription();
        break;
      }
  }
  executeCommand(std::make_unique<BridgeCmdGroup>(std::move(commands), std::move(description)), true, true);
}

void DocumentCommandSink::executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) {
  if (provisional_ != nullptr && record && command) command = provisional_->joinWith(std::move(command));
  document_.executeCommand(std::move(command), isLast, record);
}
