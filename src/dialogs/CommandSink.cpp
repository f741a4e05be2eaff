#include "dialogs/CommandSink.h"

#include "app/BridgeCmd.h"
#include "app/BridgeDoc.h"

void DocumentCommandSink::executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) {
  document_.executeCommand(std::move(command), isLast, record);
}
