/*
 * Keeps a working list of the bridge's shapes in list_ and lets the user create, copy, edit and
 * delete entries, while executeCommands hands the queued changes on at OK or Apply. The
 * constructor fills list_ from the model, and OnInitDialog then copies its lines into the list
 * box. A handler that changed list_ calls fillShapeList first and refreshSelection second. That
 * order matters because the property and outline overrides go through selectedShape, which reads
 * the current row of the list box and not list_.selection.
 */
#include "dialogs/DlgShape.h"

#include <QAbstractButton>
#include <QPushButton>
#include <map>

#include "core/ReferenceWords.h"
#include "dialogs/ButtonMenu.h"
#include "dialogs/CommandSink.h"
#include "model/BridgeModelInput.h"
#include "sections/BaseShape.h"
#include "sections/ShapeFactory.h"
#include "ui/MessageBoxService.h"

namespace {

// The new object passes straight into the caller's ownership. The cast is unchecked, so only class
// names of shapes may be given here.
std::unique_ptr<BaseShape> makeShape(const std::string& className) {
  ShapeFactory factory;
  return std::unique_ptr<BaseShape>(static_cast<BaseShape*>(factory.create(className)));
}

}  // namespace

// One table drives both the menu and the commands. The row with 32984, for example, has no class
// name but a refusal text, so shapeMenu offers it and OnCommand answers with that text instead of
// opening an editor.
const std::vector<DlgShape::ListEditor::Type>& DlgShape::shapeTypes() {
  // An empty class name marks a separator of the menu.
  static const std::vector<ListEditor::Type> types = {
      {"BoxGirder", "Box Girder", 32929, ""},
      {"TGirder", "T Girder", 32999, ""},
      {"", "", 32984, "I Girders have not been implemented yet"},
      {"", "", 0, ""},
      {"Rectangle", "Rectangle", 32930, ""},
      {"", "", 32986, "Triangles have not been implemented yet"},
      {"", "", 0, ""},
      {"Circle", "Circle", 32931, ""},
      {"Oblong", "Oblong", 32978, ""},
      {"Octagon", "Octagon", 32972, ""},
      {"Hexagon", "Hexagon", 32977, ""},
      {"", "", 0, ""},
      {"ArbitraryShape", "Arbitrary", 32932, ""},
      {"", "", 0, ""},
      {"", "", 32987, "Quarter parabolas have not been implemented yet"},
      {"", "", 32988, "Quarter circles have not been implemented yet"},
      {"", "", 32989, "Inverted quarter circles have not been implemented yet"},
      {"", "", 0, ""},
      {"", "", 32985, "Composites have not been implemented yet"},
      // No entry of its own: a solid box girder arises only as a copy of one.
      {"BoxGSolid", "Box Girder (Solid)", 0, ""},
  };
  return types;
}

std::vector<PopupMenuService::Item> DlgShape::shapeMenu(const ListEditor& list) {
  static const std::map<int, std::string> texts = {
      {32929, "&Box Girder..."},
      {32999, "&T Girder..."},
      {32984, "&I Girder..."},
      {32930, "&Rectangle..."},
      {32986, "Tria&ngle..."},
      {32931, "&Circle..."},
      {32978, "Ob&long..."},
      {32972, "&Octagon..."},
      {32977, "&Hexagon..."},
      {32932, "&Arbitrary Shape..."},
      {32987, "Quarter &Parabola..."},
      {32988, "&Quarter Circle..."},
      {32989, "In&verted Quarter Circle..."},
      {32985, "Compo&site..."},
  };
  std::vector<PopupMenuService::Item> items;
  for (const ListEditor::Type& type : shapeTypes()) {
    // A separator lacks both a command and a class name. The missing class name alone does not
    // decide it, because the refused kinds have none either.
    if (type.commandId == 0 && type.className.empty()) {
      items.push_back({});
      continue;
    }
    // A class without a command, such as BoxGSolid, stays out of the menu but remains in the table
    // for OnCopy to find by class name.
    if (type.commandId == 0) continue;
    PopupMenuService::Item item;
    item.commandId = type.commandId;
    // at() throws for an unknown id, so each command id added to shapeTypes() needs a text in the
    // map above.
    item.text = texts.at(type.commandId);
    // A kind without an editor cannot be created; the refused kinds still
    // answer with their message.
    item.enabled = type.className.empty() || list.hasEditor(type.className);
    items.push_back(item);
  }
  return items;
}

DlgShape::DlgShape(const BridgeModelInput& input, CommandSink& sink, const EditorRegistry<BaseShape>& editors,
                   QWidget* parent)
    : BaseDlgShape(dialogTemplate(), nullptr, parent), list_(shapeTypes(), makeShape, editors, sink) {
  const std::unique_ptr<DocumentReferences> references = input.references();
  for (int i = 0; i < input.getNumSectionShapes(); ++i) {
    const BaseShape* shape = input.getSectionShape(i);
    // Whether a shape is in use is determined here, once per shape as the dialog is built;
    // enablePropertyFields later relies on it to keep Delete disabled.
    list_.addWorking(*shape, references->isReferenced(shape));
  }
  bind(kListId, Notification::LBN_SELCHANGE, [this] { OnSelChangeList(); });
  bind(kListId, Notification::LBN_DBLCLK, [this] { OnEdit(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { OnNew(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { OnCopy(); });
  bind(kEditId, Notification::BN_CLICKED, [this] { OnEdit(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { OnDelete(); });
  bind(kApplyId, Notification::BN_CLICKED, [this] { OnApply(); });
}

DlgShape::~DlgShape() = default;

DialogTemplate DlgShape::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Cross Section Shapes";
  dialog.width = 427;
  dialog.height = 255;
  ControlTemplate list = controlAt(kListId, ControlKind::listBox, "", 7, 7, 120, 204);
  list.tabStops = {76};
  dialog.controls = {
      list,
      controlAt(kNewId, ControlKind::pushButton, "New  >>", 7, 215, 32, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy...", 41, 215, 27, 14),
      controlAt(kEditId, ControlKind::pushButton, "Edit...", 70, 215, 27, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 99, 215, 28, 14),
      controlAt(kPreviewId, ControlKind::groupBox, "", 134, 4, 286, 124),
  };
  // The property block shares the preview's left edge and width: 134 + 286 = 420, which is also
  // where the Apply button ends (370 + 50).
  addPropertyControls(dialog, 134, 132, false, 286);
  dialog.controls.push_back(
      controlAt(kShowCrackedId, ControlKind::checkBox, "Show cracked properties", 134, 205, 110, 10));
  dialog.controls.push_back(
      controlAt(kCrackedMarkerId, ControlKind::staticText, "Section is cracked", 260, 206, 90, 8));
  dialog.controls.push_back(controlAt(IDOK, ControlKind::defaultPushButton, "OK", 256, 234, 50, 14));
  dialog.controls.push_back(controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 313, 234, 50, 14));
  dialog.controls.push_back(controlAt(kApplyId, ControlKind::pushButton, "Apply", 370, 234, 50, 14));
  return dialog;
}

bool DlgShape::OnInitDialog() {
  if (!BaseDlgShape::OnInitDialog()) return false;
  // This already shows properties, but the list box is still unfilled at this point;
  // refreshSelection below shows them again for the selected row.
  syncCrackedCheck();
  fillShapeList();
  refreshSelection();
  return true;
}

void DlgShape::OnOK() {
  // The queued commands go out before the base class handles OK.
  list_.executeCommands();
  BaseDlgShape::OnOK();
}

void DlgShape::fillShapeList() {
  // Emptying the box loses its current row, which is why the selection is set again from list_ at
  // the end.
  resetContent(kListId);
  if (list_.count() == 0) {
    // This text occupies a row that stands for no shape, so the functions that read the current
    // row test count() first.
    addString(kListId, "No cross sections yet");
    return;
  }
  for (int i = 0; i < list_.count(); ++i) addString(kListId, list_.lineText(i));
  if (list_.hasSelection()) setCurSel(kListId, list_.selection);
}

void DlgShape::refreshSelection() {
  enablePropertyFields();
  showProperties();
  drawPreview();
  updatePropertyCaptions();
}

// Returns a pointer into list_, not a copy, or null when the list is empty or no valid row is
// selected. Callers must handle null and must not keep the pointer across a change to the list.
const BaseShape* DlgShape::selectedShape() const {
  if (list_.count() == 0) return nullptr;
  const int index = getCurSel(kListId);
  return list_.isValid(index) ? &list_.object(index) : nullptr;
}

void DlgShape::enablePropertyFields() {
  const int index = list_.count() == 0 ? -1 : getCurSel(kListId);
  const bool valid = list_.isValid(index);
  // The test of valid comes first so that object() is not called with an invalid index.
  const bool editable = valid && list_.hasEditor(list_.object(index).getClassName());
  // Copy needs an editor just as Edit does, because OnCopy creates the new shape through the same
  // create() call as a new one.
  enableControl(kCopyId, editable);
  enableControl(kEditId, editable);
  enableControl(kDeleteId, valid && !list_.isUsed(index));
  enableControl(kListId, list_.count() > 0);
  BaseDlgShape::enablePropertyFields();
}

std::string DlgShape::checkShape() {
  return selectedShape() != nullptr ? "OK" : "";
}

std::string DlgShape::getShapeName() {
  const BaseShape* shape = selectedShape();
  return shape != nullptr ? shape->getName() : "";
}

SectionProperties DlgShape::computeProperties(bool cracked) {
  const BaseShape* shape = selectedShape();
  if (shape == nullptr) return {};
  // compute() runs on a clone, so the listed shape, which is held const here, stays as it was.
  std::unique_ptr<BaseShape> computed(shape->clone());
  computed->compute();
  return computed->getSectionProperties(cracked);
}

void DlgShape::getOutline(std::vector<std::vector<double>>& x, std::vector<std::vector<double>>& y) {
  // Cleared before the null test, so that without a selection the caller gets an empty outline and
  // not the previous one.
  x.clear();
  y.clear();
  const BaseShape* shape = selectedShape();
  if (shape == nullptr) return;
  std::unique_ptr<BaseShape> computed(shape->clone());
  computed->compute();
  appendShapeOutline(*computed, x, y);
}

bool DlgShape::hasCrackedFactors() {
  const BaseShape* shape = selectedShape();
  return shape != nullptr && shape->hasFactors();
}

void DlgShape::OnSelChangeList() {
  // OnCopy and fillShapeList work from list_.selection, so it has to follow each change of row in
  // the box.
  list_.selection = getCurSel(kListId);
  refreshSelection();
}

void DlgShape::OnNew() {
  if (const int chosen = trackButtonMenu(*this, kNewId, shapeMenu(list_)); chosen != 0) OnCommand(chosen);
}

// Ids that belong to no kind are ignored. A refused kind only shows its message, while 32929, for
// example, finds the BoxGirder row and goes on to create().
void DlgShape::OnCommand(int commandId) {
  const ListEditor::Type* type = list_.typeOfCommand(commandId);
  if (type == nullptr) return;
  if (!type->refusal.empty()) {
    dialogMessageBox().showMessage(type->refusal, MessageBoxService::Buttons::ok);
    return;
  }
  if (list_.create(*type, false)) {
    fillShapeList();
    refreshSelection();
  }
  // Runs even when create() reports no new shape, since the cracked switch may have been flipped
  // in the editor all the same.
  syncCrackedCheck();
}

void DlgShape::OnCopy() {
  if (!list_.hasSelection()) return;
  // The lookup goes by class name and not by command, so a solid box girder can be copied although
  // the menu does not offer it.
  const ListEditor::Type* type = list_.typeOf(list_.object(list_.selection).getClassName());
  if (type != nullptr && list_.create(*type, true)) {
    fillShapeList();
    refreshSelection();
  }
  syncCrackedCheck();
}

void DlgShape::OnEdit() {
  if (list_.edit()) {
    fillShapeList();
    refreshSelection();
  }
  syncCrackedCheck();
}

void DlgShape::OnDelete() {
  // No editor opens on this path, so the cracked check box needs no syncing afterwards.
  if (!list_.remove()) return;
  fillShapeList();
  refreshSelection();
}

void DlgShape::OnApply() {
  list_.executeCommands();
}

void DlgShape::syncCrackedCheck() {
  // qobject_cast gives null for a missing control or one that is not a button, and the check box
  // is then left alone.
  if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(kShowCrackedId)))
    box->setChecked(isCrackedShown());
  // The properties follow the switch an editor may have flipped.
  showProperties();
  updatePropertyCaptions();
}
