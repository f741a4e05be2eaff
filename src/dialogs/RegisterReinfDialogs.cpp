#include "dialogs/RegisterReinfDialogs.h"

#include "app/BridgeDoc.h"
#include "app/DialogRegistry.h"
#include "app/OrvaleApp.h"
#include "app/ProvisionalMaterials.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgReinfStirrup.h"

namespace {

// A concrete and a steel the model lacks are offered, so a new group has its steel; they enter the
// document (each an undoable step) only with the first edit the dialog stores.
template <class Dlg>
DialogRegistry::Opener reinforcementOpener(OrvaleApp& app) {
  return [&app](int first, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    ProvisionalMaterials defaults(*document, {"Concrete", "Steel"});
    DocumentCommandSink sink(*document, &defaults);
    Dlg dialog(document->getAppManager(), sink);
    dialog.setCurrentGroup(first);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  };
}

}  // namespace

void registerReinforcementDialogs(DialogRegistry& registry, OrvaleApp& app) {
  registry.registerCommand(DlgReinfRow::kCommandId, reinforcementOpener<DlgReinfRow>(app));
  registry.registerCommand(DlgReinfStirrup::kCommandId, reinforcementOpener<DlgReinfStirrup>(app));
}
