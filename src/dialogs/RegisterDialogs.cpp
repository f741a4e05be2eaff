#include "dialogs/RegisterDialogs.h"

#include <memory>

#include "app/BridgeDoc.h"
#include "app/DialogRegistry.h"
#include "app/OrvaleApp.h"
#include "app/ProvisionalMaterials.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgAbout.h"
#include "dialogs/DlgAlignmentHorz.h"
#include "dialogs/DlgAlignmentVert.h"
#include "dialogs/DlgBent.h"
#include "dialogs/DlgBentExport.h"
#include "dialogs/DlgColumnType.h"
#include "dialogs/DlgControl.h"
#include "dialogs/DlgGeneralInfo.h"
#include "dialogs/DlgGraphDetails.h"
#include "dialogs/DlgLoadAddedDL.h"
#include "dialogs/DlgLoadControl.h"
#include "dialogs/DlgLoadCreep.h"
#include "dialogs/DlgLoadDead.h"
#include "dialogs/DlgLoadFactor.h"
#include "dialogs/DlgLoadImpact.h"
#include "dialogs/DlgLoadLane.h"
#include "dialogs/DlgLoadNumLane.h"
#include "dialogs/DlgLoadTemperature.h"
#include "dialogs/DlgLoadTruck.h"
#include "dialogs/DlgLoadUser.h"
#include "dialogs/DlgLoadVehicle.h"
#include "dialogs/DlgLongRun.h"
#include "dialogs/DlgMaterial.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/DlgReportDetails.h"
#include "dialogs/DlgSAP.h"
#include "dialogs/DlgShape.h"
#include "dialogs/DlgShapeBoxGirder.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/DlgSpecification.h"
#include "dialogs/DlgStiffness.h"
#include "dialogs/DlgSupport.h"
#include "dialogs/EditorRegistry.h"
#include "dialogs/GraphDetailsSheetPages.h"
#include "dialogs/ModelChangeNotice.h"
#include "dialogs/RegisterReinfDialogs.h"
#include "model/BridgeModel.h"
#include "sheets/RegisterViewSettings.h"

namespace {

// The modeless notice of a long run, from the moment it is shown until its owner lets it go.
// Owned by the main window, it stays above it (a stacking window manager would otherwise put it
// below the window the user is looking at) and is centred on it.
class LongRunNotice : public DialogRegistry::ProgressNotice {
 public:
  explicit LongRunNotice(QWidget* parent) : notice_(parent) {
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

// An opener of a dialog that hands its undoable commands to the open document.
template <class Dlg>
DialogRegistry::Opener commandOpener(OrvaleApp& app) {
  return [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DocumentCommandSink sink(*document);
    Dlg dialog(document->getAppManager(), sink);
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
  registry.registerCommand(DlgLoadDead::kCommandId, documentOpener<DlgLoadDead>(app));
  registry.registerCommand(DlgLoadAddedDL::kCommandId, documentOpener<DlgLoadAddedDL>(app));
  registry.registerCommand(DlgLoadLane::kCommandId, documentOpener<DlgLoadLane>(app));
  registry.registerCommand(DlgLoadVehicle::kCommandId, documentOpener<DlgLoadVehicle>(app));
  registry.registerCommand(DlgLoadTruck::kCommandId, documentOpener<DlgLoadTruck>(app));
  registry.registerCommand(DlgGeneralInfo::kCommandId, documentOpener<DlgGeneralInfo>(app));
  registry.registerCommand(DlgLoadFactor::kCommandId, documentOpener<DlgLoadFactor>(app));
  registry.registerCommand(DlgControl::kCommandId, documentOpener<DlgControl>(app));
  registry.registerCommand(DlgLoadNumLane::kCommandId, documentOpener<DlgLoadNumLane>(app));
  registry.registerCommand(DlgReportDetails::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DlgReportDetails dialog(document->getAppManager().getResultInfo());
    // The document's command refreshes the report view after OK.
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registry.registerCommand(DlgGraphDetails::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr || document->getAppManager().getGraphManager() == nullptr)
      return DialogRegistry::kCancel;
    AppManager& manager = document->getAppManager();
    GraphManagerStore store(*manager.getGraphManager());
    GraphDetailsSheetPages pages(manager.getBridgeModel(), manager.getLoadManager());
    DlgGraphDetails dialog(manager.getResultInfo(), store, pages);
    pages.attachWindow(dialog);
    // The document's command refreshes the graph view after OK.
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registerViewSettingsDialogs(registry);
  // Stiffness sets: the dialog hands its queued commands to the open document.
  registry.registerCommand(DlgStiffness::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DocumentCommandSink sink(*document);
    DlgStiffness dialog(document->getAppManager(), sink);
    dialog.setCurrentIndex(0);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  // Supports: the opener's first number is the support to show, -1 the default support.
  registry.registerCommand(DlgSupport::kCommandId, [&app](int first, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DocumentCommandSink sink(*document);
    DlgSupport dialog(document->getAppManager(), sink);
    dialog.selectSupport(first);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  // Prestress cables: the dialog opens on the cable given first. Unless the second number is 0
  // (a model view's Properties on a cable, whose materials exist), a concrete and a prestress
  // material the model lacks are offered, so that a new cable has its materials; they enter the
  // document only with the first edit the dialog stores.
  registry.registerCommand(DlgPrestressCable::kCommandId, [&app](int first, int second) {
    BridgeDoc* document = app.getActiveDocument();
    BridgeModel* model = documentContext().bridgeModel();
    if (document == nullptr || model == nullptr) return DialogRegistry::kCancel;
    const bool fromMenu = second < 0;
    ProvisionalMaterials defaults(
        *document, fromMenu ? std::vector<std::string>{"Concrete", "Prestress"} : std::vector<std::string>{});
    DocumentCommandSink sink(*document, &defaults);
    DlgPrestressCable dialog(*model, sink);
    dialog.setCurrentCable(first);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  // Bents: the opener's numbers are the bent's index and the column's place in it (-1 none). A
  // concrete the model lacks is offered as for the reinforcement.
  registry.registerCommand(DlgBent::kCommandId, [&app](int first, int second) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    ProvisionalMaterials defaults(*document, {"Concrete"});
    DocumentCommandSink sink(*document, &defaults);
    DlgBent dialog(document->getAppManager(), sink);
    dialog.setInitialSelection(first, second);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registry.registerCommand(DlgAlignmentHorz::kCommandId, commandOpener<DlgAlignmentHorz>(app));
  registry.registerCommand(DlgAlignmentVert::kCommandId, commandOpener<DlgAlignmentVert>(app));
  // Column types: a concrete the model lacks is offered, so that a new type has a material; it
  // enters the document (an undoable step) only with the first edit the dialog stores.
  registry.registerCommand(DlgColumnType::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    ProvisionalMaterials defaults(*document, {"Concrete"});
    DocumentCommandSink sink(*document, &defaults);
    DlgColumnType dialog(document->getAppManager(), sink);
    dialog.setCurrentColumnType(0);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  // Shapes and materials: the lists hand their queued commands to the open document.
  registry.registerCommand(DlgShape::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    BridgeModel* model = documentContext().bridgeModel();
    if (document == nullptr || model == nullptr) return DialogRegistry::kCancel;
    DocumentCommandSink sink(*document);
    DlgShape dialog(*model->getModelInput(), sink);
    dialog.setSelection(0);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registry.registerCommand(DlgMaterial::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    BridgeModel* model = documentContext().bridgeModel();
    if (document == nullptr || model == nullptr) return DialogRegistry::kCancel;
    DocumentCommandSink sink(*document);
    DlgMaterial dialog(*model->getModelInput(), sink);
    dialog.setSelection(0);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registerShapeEditors(shapeEditors());
  registerMaterialEditors(materialEditors());
  // Spans: the queued commands go to the open document; the first index is the span shown first.
  // A concrete the model lacks is offered as for the reinforcement.
  registry.registerCommand(DlgSpan::kCommandId, [&app](int first, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    ProvisionalMaterials defaults(*document, {"Concrete"});
    DocumentCommandSink sink(*document, &defaults);
    DlgSpan dialog(document->getAppManager(), sink);
    dialog.setInitialSpan(first);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registerGirderShapeEditors(shapeEditors());
  // User load sets: edited directly, shown from the first set.
  registry.registerCommand(DlgLoadUser::kCommandId, [&app](int, int) {
    BridgeDoc* document = app.getActiveDocument();
    if (document == nullptr) return DialogRegistry::kCancel;
    DocumentChangeNotice notice(*document);
    DlgLoadUser dialog(document->getAppManager(), notice);
    dialog.setSelectedLoadSet(0);
    return dialog.DoModal() == IDOK ? DialogRegistry::kOk : DialogRegistry::kCancel;
  });
  registry.progressNotice = [](QWidget* parent) { return std::make_unique<LongRunNotice>(parent); };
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
  registerReinforcementDialogs(registry, app);
}
