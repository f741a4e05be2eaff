/*
 * Gives the rectangle, circle, oblong, octagon and hexagon dialogs one common body, to which each
 * adds a template and a SolidShapeEditor. The two are joined by control ids: binding, live reading
 * and data exchange all go through the editor's dimensionIds(), so the template must contain those
 * ids. Typing takes raw texts into liveTexts, while the data exchange fills boundTexts and checks
 * them on saving. In both, slot 0 is the name and the dimensions follow in the order of the ids.
 */
#include "dialogs/DlgShapeSolid.h"

#include <QComboBox>

#include "app/UnitCombo.h"
#include "units/UnitKeys.h"

// The base class is initialised before editor_, so editor.get() still yields the pointer there,
// and only afterwards does the move hand ownership to the member.
DlgShapeSolid::DlgShapeSolid(DialogTemplate dialogTemplate, std::unique_ptr<SolidShapeEditor> editor,
                             QWidget* parent)
    : BaseDlgShape(std::move(dialogTemplate), editor.get(), parent), editor_(std::move(editor)) {
  bind(kNameId, Notification::EN_CHANGE, [this] { updatePropertyCaptions(); });
  for (int id : editor_->dimensionIds()) {
    bind(id, Notification::CBN_EDITCHANGE, [this] { refresh(); });
    // The unit list is filled each time a combo box drops down; id is captured by value so that
    // each handler serves its own field.
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), unit_key::kMinorLength); });
  }
  if (editor_->hasPoints()) bind(kPointsId, Notification::EN_CHANGE, [this] { refresh(); });
}

DlgShapeSolid::~DlgShapeSolid() = default;

DialogTemplate DlgShapeSolid::solidTemplate(int id, const std::string& caption,
                                            const std::vector<std::pair<int, std::string>>& dimensions,
                                            const std::string& pointsLabel) {
  DialogTemplate dialog;
  dialog.id = id;
  dialog.caption = caption;
  dialog.width = 340;
  dialog.height = 226;
  dialog.controls = {
      controlAt(-1, ControlKind::staticText, "Label", 7, 9, 50, 8),
      controlAt(kNameId, ControlKind::edit, "", 80, 7, 85, 12),
  };
  // The rows are 16 units apart: the octagon's four dimensions land at 26, 42, 58 and 74, above
  // the property block at 132. The points row, if there is one, takes the next place, 42 for the
  // circle.
  int y = 26;
  for (const auto& [fieldId, label] : dimensions) {
    dialog.controls.push_back(controlAt(-1, ControlKind::staticText, label, 7, y + 2, 72, 8));
    dialog.controls.push_back(controlAt(fieldId, ControlKind::dropDown, "", 80, y, 85, 80));
    y += 16;
  }
  // An empty label leaves the points field out. This has to agree with the editor's hasPoints(),
  // which decides whether the other methods use kPointsId.
  if (!pointsLabel.empty()) {
    dialog.controls.push_back(controlAt(-1, ControlKind::staticText, pointsLabel, 7, y + 2, 125, 8));
    dialog.controls.push_back(controlAt(kPointsId, ControlKind::edit, "", 135, y, 30, 12));
  }
  dialog.controls.push_back(controlAt(kPreviewId, ControlKind::groupBox, "", 172, 4, 161, 124));
  addPropertyControls(dialog, 7, 132, false);
  addEditorButtons(dialog);
  return dialog;
}

void DlgShapeSolid::readLiveFields() {
  // Assigning a fresh one-element list drops the texts of the previous read, so the dimensions
  // appended below do not pile up.
  editor_->liveTexts = {controlText(kNameId)};
  for (int id : editor_->dimensionIds()) editor_->liveTexts.push_back(controlText(id));
  if (editor_->hasPoints()) editor_->livePoints = controlText(kPointsId);
}

void DlgShapeSolid::DoDataExchange(DataExchange& exchange) {
  BaseDlgShape::DoDataExchange(exchange);
  SolidShapeEditor& editor = *editor_;
  const std::vector<int> ids = editor.dimensionIds();
  // One slot for the name plus one per dimension, so the octagon's four fields need five. The size
  // must be right before the loop below indexes the slots.
  if (editor.boundTexts.size() != ids.size() + 1) editor.boundTexts.resize(ids.size() + 1);
  const bool checking = exchange.isSaving();
  exchange.text(kNameId, editor.boundTexts[0]);
  if (checking) failUnlessOk(exchange, editor.exchangeName());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    exchange.text(ids[i], editor.boundTexts[i + 1]);
    if (checking) failUnlessOk(exchange, editor.exchangeDimension(static_cast<int>(i)));
  }
  if (editor.hasPoints()) {
    exchange.integer(kPointsId, editor.boundPoints);
    // The number of points is exchanged as an integer here, whereas the live path keeps it as
    // text.
    if (checking) failUnlessOk(exchange, editor.exchangePoints());
  }
}

// dialogTemplate() is static, so it can be called here before the base class exists; the other
// four constructors rely on this too.
DlgShapeRectangle::DlgShapeRectangle(QWidget* parent)
    : DlgShapeSolid(dialogTemplate(), std::make_unique<RectangleShapeEditor>(), parent) {}

DialogTemplate DlgShapeRectangle::dialogTemplate() {
  return solidTemplate(kTemplateId, "Rectangle Shape", {{1122, "Width"}, {1123, "Depth"}}, "");
}

DlgShapeCircle::DlgShapeCircle(QWidget* parent)
    : DlgShapeSolid(dialogTemplate(), std::make_unique<CircleShapeEditor>(), parent) {}

DialogTemplate DlgShapeCircle::dialogTemplate() {
  return solidTemplate(kTemplateId, "Circle Shape", {{1353, "Diameter"}},
                       "Number of Points (Graphical Use Only)");
}

DlgShapeOblong::DlgShapeOblong(QWidget* parent)
    : DlgShapeSolid(dialogTemplate(), std::make_unique<OblongShapeEditor>(), parent) {}

// Width and depth use the same ids as in the rectangle's template, which is possible because each
// dialog looks up only its own controls.
DialogTemplate DlgShapeOblong::dialogTemplate() {
  return solidTemplate(kTemplateId, "Oblong Shape", {{1122, "Overall Width"}, {1123, "Overall Depth"}},
                       "Number of Points (Graphical Use Only)");
}

DlgShapeOctagon::DlgShapeOctagon(QWidget* parent)
    : DlgShapeSolid(dialogTemplate(), std::make_unique<OctagonShapeEditor>(), parent) {}

DialogTemplate DlgShapeOctagon::dialogTemplate() {
  return solidTemplate(kTemplateId, "Octagonal Shape",
                       {{1122, "Overall Width"},
                        {1123, "Overall Depth"},
                        {1333, "Fillet (Width Face)"},
                        {1334, "Fillet (Depth Face)"}},
                       "");
}

DlgShapeHexagon::DlgShapeHexagon(QWidget* parent)
    : DlgShapeSolid(dialogTemplate(), std::make_unique<HexagonShapeEditor>(), parent) {}

// Three dimensions put the last row at 58, and the empty points label adds no further field.
DialogTemplate DlgShapeHexagon::dialogTemplate() {
  return solidTemplate(kTemplateId, "Hexagonal Shape",
                       {{1122, "Overall Width"}, {1123, "Overall Depth"}, {1354, "Projection"}}, "");
}
