/*
 * Runs the truck dialog as a view over a LoadTruckEditor: notices from the controls push field
 * values into the editor, showTruck brings its texts up to date, and the handlers then show again
 * just the parts they need. Typing in a value field and clicking a flag store without validation,
 * while selection changes, New, Copy, Delete and OK go through commitFields and stop if a field
 * fails. The refreshing_ flag is shared by the fill steps and the notice handlers, so that text
 * written by the dialog is not taken for an edit.
 */
#include "dialogs/DlgLoadTruck.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "app/UnitCombo.h"
#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "graphics/PlotMath.h"
#include "sheets/ValueFields.h"
#include "spec/LongTruck.h"
#include "ui/MessageBoxService.h"
#include "ui/PreviewFrame.h"
#include "ui/SpinButton.h"
#include "units/UnitKeys.h"

namespace {

// Ties a value combo box to the kind of unit its drop-down list offers, so the constructor can
// bind the three boxes in one loop.
struct ValueField {
  int id;
  UnitKey key;
};
constexpr ValueField kValueFields[] = {{DlgLoadTruck::IDC_WEIGHT, unit_key::kForce},
                                       {DlgLoadTruck::IDC_SPACING, unit_key::kMajorLength},
                                       {DlgLoadTruck::IDC_MAX_SPACING, unit_key::kMajorLength}};

// Fails the exchange unless the editor's check answered "OK".
void failUnlessOk(DataExchange& exchange, const std::string& answer) {
  if (answer != "OK") BaseDlg::failValidation(exchange, answer);
}

// The palette packs red in the lowest byte, then green, then blue: 0xFF8040 gives red 64, green
// 128 and blue 255.
QColor paletteColor(int index) {
  const unsigned rgb = getPaletteColor(index);
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

}  // namespace

DlgLoadTruck::DlgLoadTruck(AppManager& manager, ModelChangeNotice& notice, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(manager, notice) {
  // The group box only supplies the rectangle for the frame. Without it preview_ stays null, which
  // drawPreview tests for.
  if (QWidget* box = GetDlgItem(IDC_PREVIEW)) {
    const QRect r = box->geometry();
    // The plot lies 30 pixels in at the sides and 20 at the bottom; at the top 20 below a line
    // 11 pixels above the interior.
    preview_ = new PreviewFrame(this, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, 30, 9,
                                30, 20);
    preview_->setDrawing([this](QPainter& painter, const PreviewLayout& layout,
                                const PreviewFrame::Metrics&) { paintTruck(painter, layout); });
  }
  bind(IDC_LIBRARY, Notification::BN_CLICKED, [this] { OnLibraryChoice(0); });
  bind(IDC_USER, Notification::BN_CLICKED, [this] { OnLibraryChoice(1); });
  bind(IDC_NAME, Notification::EN_CHANGE, [this] { OnNameChange(); });
  bind(IDC_AXLE_COUNT, Notification::EN_CHANGE, [this] { OnAxleCountChange(); });
  bind(IDC_VARIES, Notification::BN_CLICKED, [this] { OnFlagClick(true); });
  bind(IDC_INFINITY, Notification::BN_CLICKED, [this] { OnFlagClick(false); });
  // The unit list is filled when the box is opened. Typing and picking have separate handlers
  // because only a pick may rewrite the field texts.
  for (const ValueField& field : kValueFields) {
    bind(field.id, Notification::CBN_DROPDOWN,
         [this, field] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(field.id)), field.key); });
    bind(field.id, Notification::CBN_EDITCHANGE, [this] { OnValueEdit(); });
    bind(field.id, Notification::CBN_SELCHANGE, [this] { OnValuePick(); });
  }
  bind(IDC_TRUCKS, Notification::LBN_SELCHANGE, [this] { OnTruckSelChange(); });
  bind(IDC_AXLES, Notification::LBN_SELCHANGE, [this] { OnAxleSelChange(); });
  bind(IDC_NEW, Notification::BN_CLICKED, [this] { OnNew(); });
  bind(IDC_COPY, Notification::BN_CLICKED, [this] { OnCopy(); });
  bind(IDC_DELETE, Notification::BN_CLICKED, [this] { OnDelete(); });
}

DlgLoadTruck::~DlgLoadTruck() = default;

DialogTemplate DlgLoadTruck::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Truck Definitions";
  dialog.width = 330;
  dialog.height = 262;
  // This button opens the radio group, and the exchange addresses the group by its id; the click
  // handlers use 0 for this button and 1 for the user one.
  ControlTemplate library = controlAt(IDC_LIBRARY, ControlKind::radioButton, "Spec - LRFD", 14, 19, 58, 10);
  library.groupStart = true;
  ControlTemplate axles = controlAt(IDC_AXLES, ControlKind::listBox, "", 135, 90, 188, 64);
  axles.tabStops = {50, 100};
  ControlTemplate trucks = controlAt(IDC_TRUCKS, ControlKind::listBox, "", 14, 33, 106, 100);
  trucks.tabStops = {100};
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "Truck Library", 7, 7, 120, 150),
      library,
      controlAt(IDC_USER, ControlKind::radioButton, "User", 76, 19, 40, 10),
      trucks,
      controlAt(IDC_NEW, ControlKind::pushButton, "New", 14, 138, 32, 14),
      controlAt(IDC_COPY, ControlKind::pushButton, "Copy", 51, 138, 32, 14),
      controlAt(IDC_DELETE, ControlKind::pushButton, "Delete", 88, 138, 32, 14),
      controlAt(-1, ControlKind::staticText, "Truck Name", 135, 9, 55, 8),
      controlAt(IDC_NAME, ControlKind::edit, "", 192, 7, 131, 12),
      controlAt(-1, ControlKind::staticText, "Number of Axles", 135, 25, 55, 8),
      controlAt(IDC_AXLE_COUNT, ControlKind::edit, "", 192, 23, 40, 12),
      controlAt(IDC_SPIN, ControlKind::spinButton, "", 232, 23, 10, 12),
      controlAt(-1, ControlKind::staticText, "Axle Weight", 135, 41, 55, 8),
      controlAt(IDC_WEIGHT, ControlKind::dropDown, "", 192, 39, 70, 80),
      controlAt(-1, ControlKind::staticText, "Axle Spacing", 135, 57, 55, 8),
      controlAt(IDC_SPACING, ControlKind::dropDown, "", 192, 55, 70, 80),
      controlAt(IDC_VARIES, ControlKind::checkBox, "varies to", 135, 73, 55, 10),
      controlAt(IDC_MAX_SPACING, ControlKind::dropDown, "", 192, 71, 70, 80),
      controlAt(IDC_INFINITY, ControlKind::checkBox, "Infinity", 268, 73, 50, 10),
      axles,
      controlAt(IDC_PREVIEW, ControlKind::groupBox, "", 7, 160, 316, 76),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 212, 242, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 273, 242, 50, 14),
  };
  return dialog;
}

// The cast is unchecked, so the template must keep a spin button under IDC_SPIN.
SpinButton& DlgLoadTruck::spin() const {
  return *static_cast<SpinButton*>(GetDlgItem(IDC_SPIN));
}

bool DlgLoadTruck::OnInitDialog() {
  // Filling the controls for the first time can raise change notices; the flag keeps the handlers
  // from storing half-filled fields.
  refreshing_ = true;
  const bool ok = BaseDlg::OnInitDialog();
  refreshing_ = false;
  if (!ok) return false;
  setControlText(IDC_LIBRARY, editor_.libraryCaption());
  // The pattern also matches an empty text, so the user can clear the field before typing a new
  // count. The edit is the validator's parent and deletes it.
  if (auto* count = qobject_cast<QLineEdit*>(GetDlgItem(IDC_AXLE_COUNT)))
    count->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), count));
  spin().setRange(1, 200);
  spin().setWrap(true);
  // The editor's texts have to describe the selected truck before fullRefresh copies them into the
  // controls.
  editor_.showTruck();
  fullRefresh();
  return true;
}

// enableControls has to follow showControls, because it reads the axle count and the two flags
// from the controls and not from the editor.
void DlgLoadTruck::fullRefresh() {
  fillTruckList();
  fillAxleList();
  showControls();
  enableControls();
  drawPreview();
}

// Rebuilds the list from the editor and restores the selection if the index lies within the shown
// list; otherwise no line is selected. It ends by clearing refreshing_, not by restoring its
// former value, so a caller must not rely on the flag still being set afterwards.
void DlgLoadTruck::fillTruckList() {
  refreshing_ = true;
  resetContent(IDC_TRUCKS);
  for (const std::string& line : editor_.truckLines()) addString(IDC_TRUCKS, line);
  const int count = static_cast<int>(editor_.shownList().size());
  if (editor_.selectedTruck >= 0 && editor_.selectedTruck < count)
    setCurSel(IDC_TRUCKS, editor_.selectedTruck);
  refreshing_ = false;
}

void DlgLoadTruck::fillAxleList() {
  refreshing_ = true;
  resetContent(IDC_AXLES);
  for (const std::string& line : editor_.axleLines()) addString(IDC_AXLES, line);
  // The weights hold one entry per axle, so their number bounds the index; with no axles nothing
  // is selected.
  if (editor_.selectedAxle >= 0 && editor_.selectedAxle < static_cast<int>(editor_.weights.size()))
    setCurSel(IDC_AXLES, editor_.selectedAxle);
  refreshing_ = false;
}

void DlgLoadTruck::showControls() {
  refreshing_ = true;
  setControlText(IDC_NAME, editor_.nameText);
  setChecked(IDC_LIBRARY, !editor_.isUserShown());
  setChecked(IDC_USER, editor_.isUserShown());
  setControlText(IDC_AXLE_COUNT, std::to_string(editor_.axleCount));
  refreshing_ = false;
  // Called after the flag is cleared because showAxleFields sets and clears the flag itself.
  showAxleFields();
}

void DlgLoadTruck::showAxleFields() {
  refreshing_ = true;
  setChecked(IDC_VARIES, editor_.varies == 1);
  setChecked(IDC_INFINITY, editor_.infinity == 1);
  setControlText(IDC_WEIGHT, editor_.weightText);
  setControlText(IDC_SPACING, editor_.spacingText);
  setControlText(IDC_MAX_SPACING, editor_.maxSpacingText);
  refreshing_ = false;
}

// Derives the enabled state from the shown library and the current control contents. For a user
// truck with 3 axles and "varies to" unchecked, spacing and the varies box are enabled while
// Infinity and the maximum spacing are not. Checking "varies to" enables both, and checking
// Infinity then disables the maximum again.
void DlgLoadTruck::enableControls() {
  enableControl(IDC_USER, editor_.workingCount() > 0);
  const int count = static_cast<int>(editor_.shownList().size());
  // Copy asks only for a valid selection, so a truck from the specification can be copied too,
  // unlike the fields below, which need the user list.
  enableControl(IDC_COPY, editor_.selectedTruck >= 0 && editor_.selectedTruck < count);
  const bool user = editor_.isUserShown();
  for (int id : {IDC_DELETE, IDC_NAME, IDC_AXLE_COUNT, IDC_SPIN, IDC_WEIGHT}) enableControl(id, user);
  // A spacing needs two axles to lie between, so a count of 1 or an empty field turns the spacing
  // controls off.
  const bool gaps = user && leadingInteger(controlText(IDC_AXLE_COUNT)) >= 2;
  const bool varies = gaps && isChecked(IDC_VARIES);
  enableControl(IDC_VARIES, gaps);
  enableControl(IDC_SPACING, gaps);
  enableControl(IDC_INFINITY, varies);
  enableControl(IDC_MAX_SPACING, varies && !isChecked(IDC_INFINITY));
}

void DlgLoadTruck::drawPreview() {
  if (preview_ == nullptr) return;
  preview_->setMessage(editor_.problem);
  preview_->update();
}

// Asks the editor for curves in pixel coordinates of the plot area and draws each one as joined
// line segments in its own style.
void DlgLoadTruck::paintTruck(QPainter& painter, const PreviewLayout& layout) {
  std::vector<std::vector<int>> x, y;
  CurveStyleList styles;
  editor_.previewCurves({layout.plot.left, layout.plot.top, layout.plot.right, layout.plot.bottom}, x, y,
                        styles);
  for (std::size_t c = 0; c < x.size(); ++c) {
    const CurveStyle style = styles.at(c);
    QPen pen(paletteColor(style.color));
    pen.setWidth(style.width);
    // Line style 2 is dashed and 3 is dotted; other values are drawn solid.
    pen.setStyle(style.lineStyle == 2 ? Qt::DashLine : style.lineStyle == 3 ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(pen);
    // Starts at the second point, as each segment needs the one before it. A curve with fewer than
    // two points draws nothing, and the shorter of the two coordinate lists ends the loop.
    for (std::size_t i = 1; i < x[c].size() && i < y[c].size(); ++i)
      painter.drawLine(x[c][i - 1], y[c][i - 1], x[c][i], y[c][i]);
  }
}

// When saving, each check follows directly on the exchange of its own field, so that a failure is
// tied to the control just read. Moving the checks to the end would lose that link.
void DlgLoadTruck::DoDataExchange(DataExchange& exchange) {
  exchange.radio(IDC_LIBRARY, editor_.libraryChoice);
  exchange.text(IDC_NAME, editor_.nameText);
  if (exchange.isSaving()) {
    // Trimmed before the check, so a name made only of spaces is checked as an empty one.
    editor_.nameText = trim(editor_.nameText);
    failUnlessOk(exchange, editor_.checkName());
  }
  exchange.integer(IDC_AXLE_COUNT, editor_.axleCount);
  if (exchange.isSaving()) failUnlessOk(exchange, editor_.checkAxleCount());
  exchange.check(IDC_VARIES, editor_.varies);
  exchange.check(IDC_INFINITY, editor_.infinity);
  exchange.text(IDC_WEIGHT, editor_.weightText);
  if (exchange.isSaving()) failUnlessOk(exchange, editor_.checkWeight());
  exchange.text(IDC_SPACING, editor_.spacingText);
  if (exchange.isSaving()) failUnlessOk(exchange, editor_.checkSpacing());
  exchange.text(IDC_MAX_SPACING, editor_.maxSpacingText);
  if (exchange.isSaving()) failUnlessOk(exchange, editor_.checkMaxSpacing());
}

bool DlgLoadTruck::commitFields() {
  refreshing_ = true;
  const bool ok = UpdateData(true);
  refreshing_ = false;
  if (!ok) return false;
  editor_.storeFields();
  return true;
}

// Unlike commitFields this runs no checks, since a value is often incomplete while it is being
// typed. The axle count is left out because OnAxleCountChange handles it.
void DlgLoadTruck::storeFromControls() {
  editor_.nameText = trim(controlText(IDC_NAME));
  editor_.varies = isChecked(IDC_VARIES) ? 1 : 0;
  editor_.infinity = isChecked(IDC_INFINITY) ? 1 : 0;
  editor_.weightText = controlText(IDC_WEIGHT);
  editor_.spacingText = controlText(IDC_SPACING);
  editor_.maxSpacingText = controlText(IDC_MAX_SPACING);
  editor_.storeFields();
}

void DlgLoadTruck::OnOK() {
  if (!commitFields()) return;
  // The exchange covers only the fields on screen; this second check looks at the trucks as a
  // whole. If it fails, the message is shown and the dialog stays open with nothing committed.
  if (const std::string problem = editor_.checkTrucks(); problem != "OK") {
    dialogMessageBox().showMessage(problem, MessageBoxService::Buttons::ok);
    return;
  }
  editor_.commit();
  EndDialog(IDOK);
}

void DlgLoadTruck::OnLibraryChoice(int choice) {
  if (refreshing_) return;
  editor_.chooseLibrary(choice);
  fullRefresh();
}

void DlgLoadTruck::OnNameChange() {
  if (refreshing_) return;
  const std::string name = trim(controlText(IDC_NAME));
  // The name edit itself is not rewritten here, which would disturb the typing; only the list line
  // has to follow.
  if (!editor_.renameSelected(name)) return;
  refreshing_ = true;
  fillTruckList();
  refreshing_ = false;
}

void DlgLoadTruck::OnAxleCountChange() {
  if (refreshing_) return;
  // When the editor does not take the count, the lists and fields stay as they are.
  if (!editor_.setAxleCount(leadingInteger(controlText(IDC_AXLE_COUNT)))) return;
  fillAxleList();
  showAxleFields();
  enableControls();
  drawPreview();
}

// Both flags change which fields can be used, so the enabled states are worked out again after the
// store. The redraw argument is true for "varies to" and false for Infinity.
void DlgLoadTruck::OnFlagClick(bool redraw) {
  if (refreshing_) return;
  storeFromControls();
  editor_.showTruck();
  fillAxleList();
  showAxleFields();
  enableControls();
  if (redraw) drawPreview();
}

// Leaves out showAxleFields on purpose of the typing: rewriting the box on each keystroke would
// replace the text under the cursor.
void DlgLoadTruck::OnValueEdit() {
  if (refreshing_) return;
  storeFromControls();
  editor_.showTruck();
  fillAxleList();
  drawPreview();
}

// The text is complete after a pick, so the fields can be written back here as the editor now
// holds them.
void DlgLoadTruck::OnValuePick() {
  if (refreshing_) return;
  storeFromControls();
  editor_.showTruck();
  fillAxleList();
  showAxleFields();
}

void DlgLoadTruck::OnTruckSelChange() {
  if (refreshing_) return;
  // The clicked line is kept aside, because commitFields must still store into the truck the
  // fields belong to. Going from truck 0 to truck 2, the edits are stored with selectedTruck at 0,
  // and only then does it become 2, starting at axle 0.
  const int chosen = getCurSel(IDC_TRUCKS);
  if (!commitFields()) {
    refreshing_ = true;
    // After a failed check the highlight goes back to the truck whose fields are still shown.
    setCurSel(IDC_TRUCKS, editor_.selectedTruck);
    refreshing_ = false;
    return;
  }
  editor_.selectedTruck = chosen;
  editor_.selectedAxle = 0;
  editor_.showTruck();
  fullRefresh();
}

void DlgLoadTruck::OnAxleSelChange() {
  if (refreshing_) return;
  // Same order as for trucks: the old axle takes the fields before selectedAxle moves. Neither the
  // lists nor the preview is rebuilt.
  const int chosen = getCurSel(IDC_AXLES);
  if (!commitFields()) {
    refreshing_ = true;
    setCurSel(IDC_AXLES, editor_.selectedAxle);
    refreshing_ = false;
    return;
  }
  editor_.selectedAxle = chosen;
  editor_.showTruck();
  showAxleFields();
  enableControls();
}

void DlgLoadTruck::OnNew() {
  // Stores the open fields first, so that pending edits stay with the truck they were typed for.
  if (!commitFields()) return;
  editor_.newTruck();
  fullRefresh();
}

void DlgLoadTruck::OnCopy() {
  if (!commitFields()) return;
  editor_.copyTruck();
  fullRefresh();
}

void DlgLoadTruck::OnDelete() {
  if (!commitFields()) return;
  const std::string refusal = editor_.deleteTruck();
  // An empty answer means the truck was deleted; any other text is the reason for refusing, and
  // the display is left alone.
  if (!refusal.empty()) {
    dialogMessageBox().showMessage(refusal, MessageBoxService::Buttons::ok);
    return;
  }
  fullRefresh();
}
