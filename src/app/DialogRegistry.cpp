/*
 * Keeps the dialog openers by command id and guards the typed hooks, so the shell can ask for a
 * dialog without checking whether one was supplied. Callers reach the current registry through
 * dialogRegistry, which follows the last installDialogRegistry call.
 */
#include "app/DialogRegistry.h"

#include "app/CommandUpdate.h"

namespace {

DialogRegistry* installed = nullptr;

}  // namespace

DialogRegistry& dialogRegistry() {
  static DialogRegistry empty;
  return installed ? *installed : empty;
}

DialogRegistry* installDialogRegistry(DialogRegistry* registry) {
  // The caller can hand the returned pointer back later to reinstate the earlier registry.
  DialogRegistry* previous = installed;
  installed = registry;
  return previous;
}

// Registering an id again replaces its opener, and an empty opener removes the entry. Hence each
// stored opener can be called, which open relies on.
void DialogRegistry::registerCommand(int commandId, Opener opener) {
  if (opener)
    openers_[commandId] = std::move(opener);
  else
    openers_.erase(commandId);
}

int DialogRegistry::open(int commandId, int first, int second) const {
  const auto found = openers_.find(commandId);
  return found == openers_.end() ? kCancel : found->second(first, second);
}

void DialogRegistry::updateCommand(CommandUpdate& update) const {
  update.enable(isRegistered(update.id));
}

void DialogRegistry::showAbout(const std::vector<std::string>& versionHistory) const {
  if (about) about(versionHistory);
}

bool DialogRegistry::askModelViewSettings(ModelViewSettings& settings) const {
  // An unfilled hook gives false and leaves the settings untouched.
  return modelViewSettings && modelViewSettings(settings);
}

bool DialogRegistry::askMovingTruckSettings(MovingTruckSettings& settings) const {
  return movingTruckSettings && movingTruckSettings(settings);
}

bool DialogRegistry::askBentExportChoice(BentProgram program, BentExportChoice& choice) const {
  return bentExportChoice && bentExportChoice(program, choice);
}

bool DialogRegistry::askSapOptions(SAPinput& options) const {
  return sapOptions && sapOptions(options);
}

std::unique_ptr<DialogRegistry::ProgressNotice> DialogRegistry::showProgressNotice(QWidget* parent) const {
  return progressNotice ? progressNotice(parent) : nullptr;
}
