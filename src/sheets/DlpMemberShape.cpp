/*
 * Lays out cross sections along a member, shows the chosen shape's properties and supplies the
 * data for its preview. A drop list position is the model's own shape index, so choiceObject asks
 * the model directly and no separate list is kept. Properties and preview both start from the drop
 * list's current selection, and both cope with a shape that throws. The Add button opens a menu
 * whose result goes through OnCommand to a stepped or an unstepped insertion.
 */
#include "sheets/DlpMemberShape.h"

#include <exception>

#include "model/BridgeModelInput.h"
#include "sections/BaseShape.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

DialogTemplate shapeTemplate() {
  using Self = DlpMemberShape;
  DialogTemplate page;
  page.id = 231;
  page.caption = "Cross Sections";
  page.width = 290;
  page.height = 182;
  page.controls = {
      controlAt(Self::IDC_LAYOUT_LIST, ControlKind::listBox, "", 7, 7, 150, 72),
      controlAt(Self::IDC_ADD, ControlKind::pushButton, "Add  >>", 7, 82, 50, 14),
      controlAt(Self::IDC_DELETE, ControlKind::pushButton, "Delete", 62, 82, 60, 14),
      controlAt(Self::IDC_PREVIEW, ControlKind::groupBox, "", 7, 98, 150, 78),
      controlAt(-1, ControlKind::groupBox, "Cross Section Layout Information", 163, 4, 120, 84),
      controlAt(-1, ControlKind::staticText, "Shape", 169, 16, 100, 8),
      controlAt(Self::IDC_SHAPE, ControlKind::dropList, "", 169, 26, 108, 80),
      controlAt(-1, ControlKind::staticText, "Distance", 169, 42, 100, 8),
      controlAt(Self::IDC_DISTANCE, ControlKind::dropDown, "", 169, 52, 108, 80),
      controlAt(Self::IDC_SIDE_LABEL, ControlKind::staticText, "Section is on RIGHT side of the step", 169,
                68, 108, 16),
      controlAt(Self::IDC_PROPERTIES, ControlKind::groupBox, "Shape Properties", 163, 92, 120, 84),
  };
  const char* labels[] = {"Area",      "Ixx",        "Iyy",      "Torsion",
                          "CG - left", "CG - right", "CG - top", "CG - bottom"};
  // Each row pairs a fixed label with a value field whose id is IDC_AREA + i, so the labels must
  // keep the order of the ids from IDC_AREA to IDC_CG_BOTTOM. Rows are 9 units apart: the last
  // one, i = 7, starts at 104 + 63 = 167 and ends at 175, just inside the group box that ends at
  // 176.
  for (int i = 0; i < 8; ++i) {
    page.controls.push_back(controlAt(-1, ControlKind::staticText, labels[i], 169, 104 + 9 * i, 44, 8));
    page.controls.push_back(
        controlAt(Self::IDC_AREA + i, ControlKind::staticText, "Unknown Value", 215, 104 + 9 * i, 64, 8));
  }
  // front() is still the layout list, since the loop above only appends.
  page.controls.front().tabStops = {40, 75};
  return page;
}

}  // namespace

bool centreAxisOnData(double dataMin, double dataMax, double& axisMin, double& axisMax) {
  // Written as a negation so that a NaN maximum also returns false, leaving the axis untouched.
  if (!(axisMax > dataMax)) return false;
  // The axis keeps its length. Data from 2 to 6 on an axis from 0 to 10 leaves 10 - 4 = 6 spare,
  // so the axis becomes -1 to 9, with 3 on each side.
  const double spare = (axisMax - axisMin) - (dataMax - dataMin);
  axisMin = dataMin - spare / 2.0;
  axisMax = dataMax + spare / 2.0;
  return true;
}

DlpMemberShape::DlpMemberShape(const BridgeModelInput* model)
    : DlpMemberLayout<BaseShape>(shapeTemplate()), model_(model) {
  bindChoice();
}

DlpMemberShape::~DlpMemberShape() = default;

// With no shapes in the model, position 0 holds "None Defined"; the count test then yields null.
const BaseShape* DlpMemberShape::choiceObject(int choice) const {
  if (model_ == nullptr || choice < 0 || choice >= model_->getNumSectionShapes()) return nullptr;
  return model_->getSectionShape(choice);
}

std::string DlpMemberShape::sideLabel(int side) const {
  const std::string word = layoutSideLabelWord(orientation, side);
  return orientation == 0 ? "Section is toward " + word : "Section is " + word;
}

// A missing shape on either side counts as not continuous. Otherwise the first shape decides
// whether it can interpolate with the second.
bool DlpMemberShape::continuous(const BaseShape* a, const BaseShape* b) const {
  return a != nullptr && b != nullptr && a->canInterpolateWith(*b);
}

void DlpMemberShape::fillShapeChoices() {
  resetContent(IDC_SHAPE);
  const int shapes = model_ != nullptr ? model_->getNumSectionShapes() : 0;
  if (shapes == 0) {
    addString(IDC_SHAPE, "None Defined");
    setCurSel(IDC_SHAPE, 0);
    return;
  }
  for (int i = 0; i < shapes; ++i) addString(IDC_SHAPE, model_->getSectionShape(i)->getName());
  // Emptying the list dropped its selection, so the remembered choice is set again if the model
  // still has that many shapes.
  if (selectedChoice >= 0 && selectedChoice < shapes) setCurSel(IDC_SHAPE, selectedChoice);
}

// Selects the layout entry's shape in the drop list and remembers it in selectedChoice. No
// conversion is needed, as model index and list position are the same.
void DlpMemberShape::selectEntryShape() {
  if (!selectionIndexesEntry() || model_ == nullptr) return;
  const int index =
      model_->getSectionShapeIndex(layoutObjects[static_cast<std::size_t>(getCurSel(IDC_LAYOUT_LIST))]);
  // A shape the model does not know leaves the current choice alone.
  if (index < 0 || index >= model_->getNumSectionShapes()) return;
  setCurSel(IDC_SHAPE, index);
  selectedChoice = index;
}

void DlpMemberShape::showShapeProperties() {
  const BaseShape* shape = choiceObject(getCurSel(IDC_SHAPE));
  if (shape == nullptr) return;
  setText(IDC_PROPERTIES, fitTextToWidth(shape->getName(), 0, IDC_PROPERTIES));
  SectionProperties properties;
  // All properties are fetched before any field is written, so a throw cannot leave a mix of new
  // and old values.
  try {
    properties = shape->getSectionProperties(true);
  } catch (...) {
    // A shape that cannot tell its properties shows none; the page goes on.
    for (int id = IDC_AREA; id <= IDC_CG_BOTTOM; ++id) setText(id, "Unknown Value");
    return;
  }
  setText(IDC_AREA, unitConverter.formatValue(properties.Area, unit_key::kArea));
  setText(IDC_IXX, unitConverter.formatValue(properties.Ixx, unit_key::kInertia));
  setText(IDC_IYY, unitConverter.formatValue(properties.Iyy, unit_key::kInertia));
  setText(IDC_TORSION, unitConverter.formatValue(properties.Torsion, unit_key::kInertia));
  setText(IDC_CG_LEFT, unitConverter.formatValue(properties.CG2left, unit_key::kMinorLength));
  setText(IDC_CG_RIGHT, unitConverter.formatValue(properties.CG2right, unit_key::kMinorLength));
  setText(IDC_CG_TOP, unitConverter.formatValue(properties.CG2top, unit_key::kMinorLength));
  setText(IDC_CG_BOTTOM, unitConverter.formatValue(properties.CG2bottom, unit_key::kMinorLength));
}

void DlpMemberShape::drawShapePreview() {
  requestRepaint();
}

// Computes the boxes from the frame's pixel position on every call. They are filled in even when
// no shape is chosen; only the outlines stay empty then.
ShapePreview DlpMemberShape::preview() const {
  ShapePreview result;
  const PageControl& frame = control(IDC_PREVIEW);
  // A frame at left 10 and top 100, 300 wide and 150 high, gives an interior from 12 to 308 across
  // and 113 to 248 down. The plot box is then 20 to 300 across and 118 to 237 down.
  result.interior = {frame.pixelLeft + 2, frame.pixelTop + 13, frame.pixelLeft + frame.pixelWidth - 2,
                     frame.pixelTop + frame.pixelHeight - 2};
  result.plot = {result.interior.left + 8, result.interior.top + 5, result.interior.right - 8,
                 result.interior.bottom - 11};
  const BaseShape* shape = choiceObject(getCurSel(IDC_SHAPE));
  if (shape == nullptr) return result;
  // x and y run in parallel, one loop per index. A throw from getOutlineY would leave x one loop
  // longer, so both are cleared and no partial outline is returned.
  try {
    for (int i = 0; i < shape->getNumOutlines(); ++i) {
      result.x.push_back(shape->getOutlineX(i, 0.0));
      result.y.push_back(shape->getOutlineY(i, 0.0));
    }
  } catch (...) {
    result.x.clear();
    result.y.clear();
  }
  return result;
}

// The caller gets its own vector, holding pointers to the same shape objects.
std::vector<const BaseShape*> DlpMemberShape::getShapes(std::string& error) const {
  error.clear();
  return layoutObjects;
}

void DlpMemberShape::onAdd() {
  const std::vector<PopupMenuService::Item> stepMenu = {
      {ID_STEPPED, "Section change is &stepped", true, false, {}},
      {ID_NOT_STEPPED, "Section change is &NOT stepped", true, false, {}},
  };
  // The menu's result is handled like a command; an id other than the two above inserts nothing.
  OnCommand(trackPopupMenu(stepMenu, IDC_ADD));
}

void DlpMemberShape::OnCommand(int commandId) {
  if (commandId == ID_STEPPED) insertStep();
  if (commandId == ID_NOT_STEPPED) insertPoint();
}

// Each step uses what the previous ones set up: the entry's shape is selected once both lists are
// filled, and the properties read that selection. The base result is returned but does not stop
// the filling.
bool DlpMemberShape::OnSetActive() {
  const bool result = BaseDlp::OnSetActive();
  fillShapeChoices();
  fillLayoutList();
  showSelectedEntry();
  selectEntryShape();
  showShapeProperties();
  drawShapePreview();
  return result;
}
