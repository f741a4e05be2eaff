#include "dialogs/CommandSink.h"

#include "app/BridgeCmd.h"
#include "app/BridgeDoc.h"
#include "app/ProvisionalMaterials.h"

void DocumentCommandSink::executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) {
  if (provisional_ != nullptr && record && command) command = provisional_->joinWith(std::move(command));
  document_.executeCommand(std::move(command), isLast, record);
}
