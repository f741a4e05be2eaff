/*
 * Runs the document menu's model and load commands and answers whether they are enabled.
 * kMenuCommands ties a command id to a BridgeDoc handler and an enabling rule; documentMenuCommand
 * looks the id up there and either runs the handler or updates the menu item. The handlers open a
 * dialog by that same id through the dialog registry, some after working out which list index to
 * show first. The edit methods take the index directly, so the menu and editObjectProperties,
 * which starts from a given object, end in the same openers.
 */
#include <array>

#include "app/BridgeDoc.h"
#include "app/CommandTable.h"
#include "app/CommandUpdate.h"
#include "app/DialogRegistry.h"
#include "app/DocumentMenu.h"
#include "app/MFCPopupMenu.h"
#include "app/OrvaleApp.h"
#include "core/AppManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/PrestressCable.h"
#include "model/ReinfFlex.h"
#include "model/ReinfShear.h"
#include "model/Span.h"
#include "model/Substructure.h"

namespace {

using document_menu::additionalDeadLoad, document_menu::bents, document_menu::columnTypes,
    document_menu::creepShrinkageLoad, document_menu::crossSections, document_menu::deadLoad,
    document_menu::dynamicLoadAllowance, document_menu::flexuralReinforcement,
    document_menu::generalInformation, document_menu::graphDetails, document_menu::horizontalAlignment,
    document_menu::internalSettings, document_menu::liveLoadLanes, document_menu::liveLoadTrucks,
    document_menu::liveLoadVehicles, document_menu::loadControl, document_menu::loadFactors,
    document_menu::materials, document_menu::numberOfLanes, document_menu::prestressCables,
    document_menu::reportDetails, document_menu::shearReinforcement, document_menu::spans,
    document_menu::stiffnessCoefficients, document_menu::supports, document_menu::temperatureLoad,
    document_menu::userLoads, document_menu::verticalAlignment;

// The values getSubstructureType is compared with when the first bent or the first support is
// looked for.
constexpr int kBentType = 1;
constexpr int kSupportType = 2;

// Null when there is no model as well as when the model has no input, so a caller has one pointer
// to test.
BridgeModelInput* modelInput(const AppManager& manager) {
  const BridgeModel* model = manager.getBridgeModel();
  return model ? model->getModelInput() : nullptr;
}

// Null when there is no model or no connectivity; firstSubstructure then finds nothing.
BridgeConnectivity* connectivity(const AppManager& manager) {
  const BridgeModel* model = manager.getBridgeModel();
  return model ? model->getConnectivity() : nullptr;
}

// The first substructure in bridge order that the test accepts, or null.
template <class Accept>
const Substructure* firstSubstructure(const AppManager& manager, Accept accept) {
  // The search follows the order along the bridge, not the order of the model's lists. The object
  // found therefore still has to be turned into a list index before a dialog can open on it.
  const BridgeConnectivity* links = connectivity(manager);
  if (links == nullptr) return nullptr;
  for (const Substructure* sub : links->substructuresInOrder())
    if (accept(*sub)) return sub;
  return nullptr;
}

// The object as the type its model list holds; null when it is not one.
template <class T>
const void* as(const BridgeObject& object) {
  // The pointer form of dynamic_cast gives null on a type mismatch instead of throwing. The result
  // is the address of the T part, which is what a search by address needs; the address of the
  // BridgeObject part may differ from it.
  return dynamic_cast<const T*>(&object);
}

// How a command of the menu is enabled.
enum class Enable { registered, always, afterStart };

// One row of the menu table: the id to match, the member function that runs the command, and the
// rule that picks how its menu item is updated.
struct MenuCommand {
  int id;
  void (BridgeDoc::*handler)();
  Enable enable;
};

// A command missing here is answered with false by documentMenuCommand, for running and for
// updating alike. The array size follows from the rows, so a new command needs its row and a
// handler but no count.
constexpr std::array kMenuCommands{
    MenuCommand{internalSettings, &BridgeDoc::OnInternalSettings, Enable::registered},
    MenuCommand{generalInformation, &BridgeDoc::OnGeneralInformation, Enable::registered},
    MenuCommand{horizontalAlignment, &BridgeDoc::OnHorizontalAlignment, Enable::registered},
    MenuCommand{verticalAlignment, &BridgeDoc::OnVerticalAlignment, Enable::registered},
    MenuCommand{crossSections, &BridgeDoc::OnCrossSections, Enable::registered},
    MenuCommand{materials, &BridgeDoc::OnMaterials, Enable::registered},
    MenuCommand{stiffnessCoefficients, &BridgeDoc::OnStiffnessCoefficients, Enable::registered},
    MenuCommand{spans, &BridgeDoc::OnSpans, Enable::always},
    MenuCommand{columnTypes, &BridgeDoc::OnColumnTypes, Enable::always},
    MenuCommand{bents, &BridgeDoc::OnBents, Enable::always},
    MenuCommand{supports, &BridgeDoc::OnSupports, Enable::registered},
    MenuCommand{prestressCables, &BridgeDoc::OnPrestressCablePaths, Enable::registered},
    MenuCommand{flexuralReinforcement, &BridgeDoc::OnFlexuralReinforcement, Enable::registered},
    MenuCommand{shearReinforcement, &BridgeDoc::OnShearReinforcement, Enable::registered},
    MenuCommand{loadControl, &BridgeDoc::OnLoadControl, Enable::registered},
    MenuCommand{loadFactors, &BridgeDoc::OnLoadFactors, Enable::registered},
    MenuCommand{deadLoad, &BridgeDoc::OnDeadLoad, Enable::registered},
    MenuCommand{additionalDeadLoad, &BridgeDoc::OnAdditionalDeadLoad, Enable::registered},
    MenuCommand{temperatureLoad, &BridgeDoc::OnTemperatureLoad, Enable::registered},
    MenuCommand{creepShrinkageLoad, &BridgeDoc::OnCreepShrinkageLoad, Enable::registered},
    MenuCommand{dynamicLoadAllowance, &BridgeDoc::OnDynamicLoadAllowance, Enable::registered},
    MenuCommand{numberOfLanes, &BridgeDoc::OnNumberOfLanes, Enable::registered},
    MenuCommand{liveLoadTrucks, &BridgeDoc::OnLiveLoadTrucks, Enable::registered},
    MenuCommand{liveLoadLanes, &BridgeDoc::OnLiveLoadLanes, Enable::registered},
    MenuCommand{liveLoadVehicles, &BridgeDoc::OnLiveLoadVehicles, Enable::registered},
    MenuCommand{userLoads, &BridgeDoc::OnUserLoads, Enable::registered},
    MenuCommand{reportDetails, &BridgeDoc::OnReportDetails, Enable::registered},
    MenuCommand{graphDetails, &BridgeDoc::OnGraphDetails, Enable::afterStart},
};

// The dialogs that show the first object of their list.
int openOnFirst(int commandId) {
  // Index 0 is the start of the list in storage order, which need not be the first object along
  // the bridge. The dialog's answer is passed back, though the menu handlers here do not use it.
  return dialogRegistry().open(commandId, 0);
}

}  // namespace

// Serves two requests with one lookup: a null update runs the command, any other update sets the
// state of the menu item and leaves the handler alone. True means the id belongs to this menu, not
// that a dialog was accepted; a cancelled dialog still gives true. For example, id 32952 with an
// update reaches OnUpdateGraphDetails, and without one it runs OnGraphDetails.
bool BridgeDoc::documentMenuCommand(int commandId, CommandUpdate* update) {
  for (const MenuCommand& command : kMenuCommands) {
    if (command.id != commandId) continue;
    if (update == nullptr) {
      (this->*command.handler)();
    } else if (command.enable == Enable::always) {
      OnUpdateMemberCommands(*update);
    } else if (command.enable == Enable::afterStart) {
      OnUpdateGraphDetails(*update);
    } else {
      // The registered rule leaves the decision to the registry, which gets the update with the
      // command's id in it.
      dialogRegistry().updateCommand(*update);
    }
    return true;
  }
  return false;
}

// Spans, column types and bents stay enabled whatever the state of the model or the registry,
// because nothing is asked here.
void BridgeDoc::OnUpdateMemberCommands(CommandUpdate& update) const {
  update.enable(true);
}

void BridgeDoc::OnUpdateGraphDetails(CommandUpdate& update) const {
  // Both conditions must hold: a dialog registered for the id, and an analysis that has at least
  // reached the started stage.
  update.enable(dialogRegistry().isRegistered(update.id) && manager_.stageReached(AnalysisStage::started));
}

// First objects --------------------------------------------------------------------------------

int BridgeDoc::firstSpanIndex() const {
  // Maps the first span along the bridge to its place in the model's span list. If that span is
  // stored at place 3, the answer is 3. With no input, no connectivity, no first span, or a span
  // the list does not hold, the answer falls back to 0.
  const BridgeModelInput* input = modelInput(manager_);
  const BridgeConnectivity* links = connectivity(manager_);
  const Span* first = links ? links->getFirstSpan() : nullptr;
  if (input == nullptr || first == nullptr) return 0;
  const int index = input->getSpanIndex(first);
  return index < 0 ? 0 : index;
}

int BridgeDoc::firstBentIndex() const {
  // Takes the first bent in bridge order, skipping substructures of other types, and then asks for
  // its index in the bent list. A bridge that starts with a support and then has the bent stored
  // at place 2 gives 2; no bent, or one not in the list, gives 0.
  const Substructure* bent = firstSubstructure(
      manager_, [](const Substructure& sub) { return sub.getSubstructureType() == kBentType; });
  if (bent == nullptr) return 0;
  const int index = modelInput(manager_)->getBentIndex(dynamic_cast<const Bent*>(bent));
  return index < 0 ? 0 : index;
}

int BridgeDoc::firstSupportIndex() const {
  // Unlike the span and bent searches, this one answers -1 when nothing is found, the same value
  // editObjectProperties passes for a support that has no place in the list.
  const BridgeModelInput* input = modelInput(manager_);
  const Substructure* support = firstSubstructure(manager_, [input](const Substructure& sub) {
    // Default supports are passed over because they are generated and not held in the support
    // list, so they have no index to open on.
    return sub.getSubstructureType() == kSupportType && !input->isDefaultSupport(&sub);
  });
  return support == nullptr ? -1 : input->getBridgeSupportIndex(dynamic_cast<const BridgeSupport*>(support));
}

// Menu commands ----------------------------------------------------------------------------------

void BridgeDoc::OnInternalSettings() {
  // Opened without an index, as are the other handlers here that pass the id alone; those going
  // through openOnFirst start on index 0.
  dialogRegistry().open(internalSettings);
}
void BridgeDoc::OnGeneralInformation() {
  dialogRegistry().open(generalInformation);
}
void BridgeDoc::OnHorizontalAlignment() {
  dialogRegistry().open(horizontalAlignment);
}
void BridgeDoc::OnVerticalAlignment() {
  dialogRegistry().open(verticalAlignment);
}
void BridgeDoc::OnCrossSections() {
  openOnFirst(crossSections);
}
void BridgeDoc::OnMaterials() {
  openOnFirst(materials);
}
void BridgeDoc::OnStiffnessCoefficients() {
  openOnFirst(stiffnessCoefficients);
}

// The model dialogs' openers offer the default materials a model lacks (a concrete, a prestress
// material, a steel); they enter the document only with an edit the dialog stores, so a Cancel
// adds nothing.
void BridgeDoc::OnSpans() {
  // Goes through editSpan so that the menu command and the object menu's properties share one
  // opener.
  editSpan(firstSpanIndex());
}

void BridgeDoc::OnColumnTypes() {
  // Column types start at the head of their list; they are not looked up by position along the
  // bridge as spans, bents and supports are.
  editColumnType(0);
}

void BridgeDoc::OnBents() {
  editBent(firstBentIndex());
}

void BridgeDoc::OnSupports() {
  // The index may be -1 here, and it is handed on to the dialog as it is.
  editSupport(firstSupportIndex());
}

void BridgeDoc::OnPrestressCablePaths() {
  editPrestressCable(0);
}

void BridgeDoc::OnFlexuralReinforcement() {
  editFlexuralReinforcement(0);
}

void BridgeDoc::OnShearReinforcement() {
  editShearReinforcement(0);
}

void BridgeDoc::OnLoadControl() {
  dialogRegistry().open(loadControl);
}
void BridgeDoc::OnLoadFactors() {
  dialogRegistry().open(loadFactors);
}
void BridgeDoc::OnDeadLoad() {
  dialogRegistry().open(deadLoad);
}
void BridgeDoc::OnAdditionalDeadLoad() {
  dialogRegistry().open(additionalDeadLoad);
}
void BridgeDoc::OnTemperatureLoad() {
  dialogRegistry().open(temperatureLoad);
}
void BridgeDoc::OnCreepShrinkageLoad() {
  dialogRegistry().open(creepShrinkageLoad);
}
void BridgeDoc::OnDynamicLoadAllowance() {
  dialogRegistry().open(dynamicLoadAllowance);
}
void BridgeDoc::OnNumberOfLanes() {
  dialogRegistry().open(numberOfLanes);
}
void BridgeDoc::OnLiveLoadTrucks() {
  dialogRegistry().open(liveLoadTrucks);
}
void BridgeDoc::OnLiveLoadLanes() {
  dialogRegistry().open(liveLoadLanes);
}
void BridgeDoc::OnLiveLoadVehicles() {
  dialogRegistry().open(liveLoadVehicles);
}
void BridgeDoc::OnUserLoads() {
  openOnFirst(userLoads);
}

void BridgeDoc::OnReportDetails() {
  // The report view is refreshed after OK alone; any other answer from the dialog leaves it as it
  // was.
  if (dialogRegistry().open(reportDetails) == DialogRegistry::kOk) refreshView(command_ids::viewReport);
}

void BridgeDoc::OnGraphDetails() {
  if (dialogRegistry().open(graphDetails) != DialogRegistry::kOk) return;
  // The graph chosen is what the user wants to see: its window comes to the front (opened when
  // there is none) with the new graph.
  if (DocumentWindows* windows = app_.getDocumentWindows()) windows->showGraphView();
  // Comes after showGraphView, so that a window opened by that call is included in the refresh.
  refreshView(command_ids::viewGraph);
}

// Opening on one object ------------------------------------------------------------------------

void BridgeDoc::editSpan(int spanIndex) {
  dialogRegistry().open(spans, spanIndex);
}

void BridgeDoc::editBent(int bentIndex) {
  // The third argument is the column to select within the bent; -1 stands for none, where
  // editColumn passes a real column index.
  dialogRegistry().open(bents, bentIndex, -1);
}

void BridgeDoc::editColumn(int columnIndex) {
  // Columns are shown in the dialog of their bent, so the index into the model's column list
  // becomes a pair: the bent's index and the column's index within that bent. If getBentIndex
  // answers 2 and getColumnIndex answers 1, the bents dialog opens with 2 and 1.
  const BridgeModelInput* input = modelInput(manager_);
  // Returns quietly for an index outside 0 to getNumColumns() - 1. That covers the -1 that
  // editObjectProperties passes for a column the model does not hold.
  if (input == nullptr || columnIndex < 0 || columnIndex >= input->getNumColumns()) return;
  const Column* column = input->getColumn(columnIndex);
  const Bent* bent = column->getBent();
  const int bentIndex = bent ? input->getBentIndex(bent) : -1;
  // Covers a column with no bent and a bent missing from the list. Past this line bent cannot be
  // null, because a null bent gives -1 above.
  if (bentIndex < 0) return;
  dialogRegistry().open(bents, bentIndex, bent->getColumnIndex(column));
}

void BridgeDoc::editColumnType(int index) {
  dialogRegistry().open(columnTypes, index);
}

void BridgeDoc::editSupport(int supportIndex) {
  dialogRegistry().open(supports, supportIndex);
}

void BridgeDoc::editPrestressCable(int index) {
  dialogRegistry().open(prestressCables, index);
}

void BridgeDoc::editFlexuralReinforcement(int index) {
  dialogRegistry().open(flexuralReinforcement, index);
}

void BridgeDoc::editShearReinforcement(int index) {
  dialogRegistry().open(shearReinforcement, index);
}

void BridgeDoc::editObjectProperties(BridgeObject& object) {
  const BridgeModelInput* input = modelInput(manager_);
  if (input == nullptr) return;
  // The persisted class name (the "ClassName" a document stores for the object) decides the
  // dialog, as it decides the object menu: matching is by that name, not by the type. The lists
  // are searched by the object's address as its own type, so an object that is not in the model
  // finds no index (-1) rather than a wrong one.
  const std::string name = object.getClassName();
  // The names tested here are those of document_menu::kEditableClassNames. A name added there
  // needs a branch here too, since an object that matches none opens nothing.
  if (name == "Span") {
    editSpan(input->getSpanIndex(as<Span>(object)));
  } else if (name == "Bent") {
    editBent(input->getBentIndex(as<Bent>(object)));
  } else if (name == "Column") {
    editColumn(input->getColumnIndex(as<Column>(object)));
  } else if (name == "Support") {
    const BridgeSupport* support = dynamic_cast<const BridgeSupport*>(&object);
    // A support generated at a free span end has no place in the support list.
    editSupport(support && input->isDefaultSupport(support) ? -1 : input->getBridgeSupportIndex(support));
  } else if (name == "PrestressCable") {
    editPrestressCable(input->getPrestressCableIndex(as<PrestressCable>(object)));
  } else if (name == "ReinfFlexRow") {
    // The persisted name and the C++ type differ here: an object named ReinfFlexRow is searched
    // for as a ReinfFlex, and one named ReinfShearStirrup as a ReinfShear.
    editFlexuralReinforcement(input->getReinforcementFlexureIndex(as<ReinfFlex>(object)));
  } else if (name == "ReinfShearStirrup") {
    editShearReinforcement(input->getReinforcementShearIndex(as<ReinfShear>(object)));
  }
}

void BridgeDoc::showObjectMenu(BridgeObject& object, int x, int y) {
  // The menu object is local to this call and is destroyed when showObjectMenu returns.
  MFCPopupMenu menu(app_);
  menu.showObjectMenu(object, x, y);
}
