#include "dialogs/RegisterDialogs.h"

#include <memory>

#include "app/BridgeDoc.h"
#include "app/DialogRegistry.h"
#include "app/OrvaleApp.h"
#include "core/AppManager.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgAbout.h"
#include "dialogs/DlgBentExport.h"
#include "dialogs/DlgLoadControl.h"
#include "dialogs/DlgLoadCreep.h"
#include "dialogs/DlgLoadImpact.h"
#include "dialogs/DlgLoadTemperature.h"
#include "dialogs/DlgLongRun.h"
#include "dialogs/DlgReportDetails.h"
#include "dialogs/DlgSAP.h"
#include "dialogs/DlgShapeBoxGirder.h"
#include "dialogs/DlgSpecification.h"
#include "dialogs/DlgStiffness.h"
#include "dialogs/EditorRegistry.h"
#include "dialogs/ModelChangeNotice.h"

namespace {

// The modeless notice of a long run, from the moment it is shown until its owner lets it go.
class LongRunNotice : public DialogRegistry::ProgressNotice {
 public:
  LongRunNotice() {
    notice_.setMode("modeless");
    notice_.setTimerInterval(0);
    notice_.Create();
  }

 private:
  DlgLongRun notice_;
};

// An opener of a dialog that edits the open document directly.
template <class Dlg>
DialogRegistry::Opener documentOpener(OrvaleApp& app) {
  return [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DocumentChangeNotice notice(*document);
    Dlg dialog(document->getAppManager(), notice);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  };
}

}  // namespace

void registerDialogs(DialogRegistry& registry, OrvaleApp& app) {
  registry.registerCommand(DlgLoadControl::kCommandId, documentOpener<DlgLoadControl>(app));
  registry.registerCommand(DlgSpecification::kCommandId, documentOpener<DlgSpecification>(app));
  registry.registerCommand(DlgLoadImpact::kCommandId, documentOpener<DlgLoadImpact>(app));
  registry.registerCommand(DlgLoadTemperature::kCommandId, documentOpener<DlgLoadTemperature>(app));
  registry.registerCommand(DlgLoadCreep::kCommandId, documentOpener<DlgLoadCreep>(app));
  registry.registerCommand(DlgReportDetails::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DlgReportDetails dialog(document->getAppManager().getResultInfo());
    if (dialog.DoModal() != IDOK) return DialogRegistry::kCancel;
    // The shell opens the dialog and does no more: the report is made again from the new choice.
    document->refreshView(DlgReportDetails::kReportViewId);
    return DialogRegistry::kOk;
  });
  // Stiffness sets: the dialog hands its queued commands to the open document.
  registry.registerCommand(DlgStiffness::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DocumentCommandSink sink(*document);
    DlgStiffness dialog(document->getAppManager(), sink);
    dialog.setCurrentIndex(0);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registerShapeEditors(shapeEditors());
  registerGirderShapeEditors(shapeEditors());
  registry.progressNotice = [] { return std::make_unique<LongRunNotice>(); };
  registry.about = [](const std::vector<std::string>& versionHistory) {
    DlgAbout about;
    about.setVersionHistory(versionHistory);
    about.DoModal();
  };
  registry.bentExportChoice = [&app](DialogRegistry::BentProgram program,
                                     DialogRegistry::BentExportChoice& choice) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return false;
    std::unique_ptr<DlgBentExport> dialog;
    if (program == DialogRegistry::BentProgram::cavorel)
      dialog = std::make_unique<DlgCavorel>(document->getAppManager());
    else
      dialog = std::make_unique<DlgQuorvin>(document->getAppManager());
    if (dialog->DoModal() != IDOK) return false;
    choice.bent = dialog->getBent();
    choice.capSection = dialog->getCapShape();
    choice.capWidth = dialog->getCapWidth();
    choice.removeCapWeight = dialog->getRemoveCapWeight();
    choice.skewAngle = dialog->getSkewAngle();
    return true;
  };
  // The export takes the options as the dialog starts, without showing it.
  registry.sapOptions = [](SAPinput& options) {
    DlgSAP dialog;
    dialog.editor().copyTo(options);
    return true;
  };
}
