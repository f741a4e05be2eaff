/*
 * Edits prestress cables: their label, frame, span range and end distances, the path within each
 * span, and a preview plot. The editor object holds the working cable, and this class copies it to
 * the controls and the sheet's pages and back. Choosing another cable, or adding, copying or
 * deleting one, first commits the shown cable, and a refused commit stops the action. OK and Apply
 * then execute the editor's commands. While code fills the controls, ready_ is false, so that the
 * handlers that test it do not take those changes for the user's typing.
 */
#include "dialogs/DlgPrestressCable.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <tuple>

#include "app/UnitCombo.h"
#include "core/TextUtils.h"
#include "dialogs/DlgColumnsInBent.h"
#include "model/BridgeModel.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "ui/DeviceContext.h"
#include "ui/MessageBoxService.h"
#include "ui/PreviewFrame.h"
#include "ui/cvGrafView.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {


// Finds the smallest and largest value on one axis over the given curves. The first value sets
// both ends, so the caller's starting zeros do not count: 12, 10 and 20 give 10 to 20, not 0 to
// 20. Without values, low and high stay as passed in.
void dataRange(const std::vector<PrestressCableEditor::Curve>& curves, bool xAxis, double& low,
               double& high) {
  bool first = true;
  for (const PrestressCableEditor::Curve& curve : curves)
    for (double value : xAxis ? curve.x : curve.y) {
      low = first ? value : std::min(low, value);
      high = first ? value : std::max(high, value);
      first = false;
    }
}

}  // namespace

DlgPrestressCable::DlgPrestressCable(BridgeModel& model, CommandSink& sink, QWidget* parent)
    : BaseDlg(dialogTemplate(), parent), editor_(model, sink), sheet_(model.getModelInput()), view_(sheet_) {
  // The pages start with the placeholder cable's values.
  cable_pages::takeValues(sheet_, editor_);
  // Makes this dialog the one the pages report to; an edit on a page arrives in onPageEdited.
  sheet_.setEditOwner(this);
  if (QWidget* box = GetDlgItem(kPreviewId)) {
    const QRect r = box->geometry();
    preview_ =
        new PreviewFrame(this, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, 20, 9, 20, 0);
    // Painting happens later, when Qt asks for it, and uses the result that the last drawPreview
    // left in shown_.
    preview_->setDrawing(
        [this](QPainter& painter, const PreviewLayout& layout, const PreviewFrame::Metrics& m) {
          paintPreview(painter, layout, m.averageCharWidth, m.lineHeight);
        });
  }
  bind(kCableListId, Notification::LBN_SELCHANGE, [this] { onCableSelected(); });
  bind(kPathListId, Notification::LBN_SELCHANGE, [this] { onPathSelected(); });
  bind(kNewId, Notification::BN_CLICKED, [this] { onNewCable(); });
  bind(kCopyId, Notification::BN_CLICKED, [this] { onCopyCable(); });
  bind(kDeleteId, Notification::BN_CLICKED, [this] { onDeleteCable(); });
  bind(kApplyId, Notification::BN_CLICKED, [this] { onApply(); });
  bind(kFrameId, Notification::CBN_SELCHANGE, [this] { onFrameSelected(); });
  // Both ends share one handler, because rebuildPaths reads the two combos together.
  for (int id : {kStartSpanId, kEndSpanId})
    bind(id, Notification::CBN_SELCHANGE, [this] { onSpanRangeChanged(); });
  bind(kStartDistanceId, Notification::CBN_EDITCHANGE, [this] { onStartDistanceEdited(); });
  bind(kEndDistanceId, Notification::CBN_EDITCHANGE, [this] { onEndDistanceEdited(); });
  for (int id : {kStartDistanceId, kEndDistanceId})
    bind(id, Notification::CBN_DROPDOWN,
         [this, id] { fillUnitCombo(qobject_cast<QComboBox*>(GetDlgItem(id)), unit_key::kMajorLength); });
  bind(kNameId, Notification::EN_CHANGE, [this] { onNameChanged(); });
  // The box changes only what the preview shows, not the cable, so nothing is stored.
  bind(kAllSpansId, Notification::BN_CLICKED, [this] { drawPreview(); });
}

// The sheet is a member and outlives this destructor body, so it is detached first; its pages then
// cannot call back into a half-destroyed dialog.
DlgPrestressCable::~DlgPrestressCable() {
  sheet_.setEditOwner(nullptr);
}

DialogTemplate DlgPrestressCable::dialogTemplate() {
  DialogTemplate dialog;
  dialog.id = kTemplateId;
  dialog.caption = "Prestress Cable Paths";
  dialog.width = 520;
  dialog.height = 396;
  ControlTemplate parabolic = controlAt(kParabolicId, ControlKind::radioButton, "Parabolic", 440, 8, 50, 10);
  parabolic.groupStart = true;
  dialog.controls = {
      controlAt(-1, ControlKind::groupBox, "Prestress Cable Paths", 7, 4, 110, 126),
      controlAt(kCableListId, ControlKind::listBox, "", 13, 16, 98, 90),
      controlAt(kNewId, ControlKind::pushButton, "New", 13, 110, 30, 14),
      controlAt(kCopyId, ControlKind::pushButton, "Copy", 47, 110, 30, 14),
      controlAt(kDeleteId, ControlKind::pushButton, "Delete", 81, 110, 30, 14),
      controlAt(-1, ControlKind::groupBox, "Spans within the Cable Path", 7, 134, 110, 80),
      controlAt(kPathListId, ControlKind::listBox, "", 13, 146, 98, 62),
      controlAt(-1, ControlKind::staticText, "Label", 125, 9, 40, 8),
      controlAt(kNameId, ControlKind::edit, "", 170, 7, 110, 12),
      controlAt(-1, ControlKind::staticText, "Frame", 125, 25, 40, 8),
      controlAt(kFrameId, ControlKind::dropList, "", 170, 23, 200, 80),
      controlAt(-1, ControlKind::staticText, "Starting Span", 125, 41, 44, 8),
      controlAt(kStartSpanId, ControlKind::dropList, "", 170, 39, 80, 80),
      controlAt(-1, ControlKind::staticText, "Ending Span", 260, 41, 44, 8),
      controlAt(kEndSpanId, ControlKind::dropList, "", 305, 39, 80, 80),
      controlAt(-1, ControlKind::staticText, "Start Distance into Start Span", 125, 57, 110, 8),
      controlAt(-1, ControlKind::staticText, "(XLT)", 235, 57, 22, 8),
      controlAt(kStartDistanceId, ControlKind::dropDown, "", 260, 55, 80, 80),
      controlAt(-1, ControlKind::staticText, "End Distance into End Span", 125, 73, 110, 8),
      controlAt(-1, ControlKind::staticText, "(XRT)", 235, 73, 22, 8),
      controlAt(kEndDistanceId, ControlKind::dropDown, "", 260, 71, 80, 80),
      controlAt(-1, ControlKind::staticText,
                "End Distance and Right Inflection Point are measured from the end of the span.", 125, 87,
                270, 8),
      parabolic,
      controlAt(kStraightId, ControlKind::radioButton, "Straight", 440, 20, 50, 10),
      controlAt(kSheetId, ControlKind::tabPlaceholder, "Tab1", 125, 100, 300, 170),
      controlAt(kPreviewId, ControlKind::groupBox, "All Spans", 7, 276, 418, 100),
      controlAt(kAllSpansId, ControlKind::checkBox, "View all spans", 7, 380, 80, 10),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 433, 7, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 433, 25, 50, 14),
      controlAt(kApplyId, ControlKind::pushButton, "Apply", 433, 43, 50, 14),
  };
  return dialog;
}

bool DlgPrestressCable::OnInitDialog() {
  if (!BaseDlg::OnInitDialog()) return false;
  view_.embed(*this, kSheetId);
  for (int id : {kParabolicId, kStraightId}) {
    enableControl(id, false);
    if (QWidget* button = GetDlgItem(id)) button->hide();
  }
  // Must come before refreshAll, whose preview reads this box.
  setChecked(kAllSpansId, true);
  // The dots announce the extra question: with several frames, onNewCable asks for one first.
  if (editor_.frameCount() > 1) setControlText(kNewId, "New...");
  // The frames are listed before refreshAll, because showCable selects a line in this combo.
  fillFrameCombo();
  refreshAll();
  // Set last, so that filling the controls above does not count as editing.
  ready_ = true;
  return true;
}

void DlgPrestressCable::DoDataExchange(DataExchange& exchange) {
  BaseDlg::DoDataExchange(exchange);
  PrestressCableEditor::CableValues& working = editor_.working;
  exchange.text(kNameId, working.name);
  // Trimmed before the test below, so a name of blanks counts as empty. An empty name is refused
  // on saving but can be shown.
  working.name = trim(working.name);
  if (exchange.isSaving() && working.name.empty()) failValidation(exchange, "Please enter a name");
  exchange.comboIndex(kFrameId, working.frame);
  exchange.comboIndex(kStartSpanId, working.startSpan);
  exchange.comboIndex(kEndSpanId, working.endSpan);
  // The two distances take the same steps; the pointers let the loop write straight into the
  // working cable's texts.
  for (const auto& [id, text, message] :
       {std::tuple{kStartDistanceId, &working.startText, "Start distance is negative"},
        std::tuple{kEndDistanceId, &working.endText, "End distance is negative"}}) {
    exchange.text(id, *text);
    if (!exchange.isSaving()) continue;
    // hasError tells about the latest parse, so it is asked before the next one. Zero is accepted;
    // a negative distance is refused with its own message.
    const double value = unitConverter.parseValue(*text, unit_key::kMajorLength);
    if (unitConverter.hasError()) failValidation(exchange, unitConverter.getError());
    if (value < 0.0) failValidation(exchange, message);
  }
}

void DlgPrestressCable::OnOK() {
  // Without spans there is no cable to commit, so OK goes straight to closing. With spans, a
  // refused commit keeps the dialog open for a correction.
  if (editor_.hasSpans()) {
    if (!commitCable()) return;
    editor_.executeCommands();
  }
  BaseDlg::OnOK();
}

void DlgPrestressCable::onApply() {
  if (!editor_.hasSpans() || !commitCable()) return;
  editor_.executeCommands();
}

void DlgPrestressCable::onPageEdited() {
  if (!ready_) return;
  // Stores without validating, because the user may be in the middle of a number and must not get
  // a message at each key.
  storePath(false);
  drawPreview();
}

// Reads the controls and not the working cable, so the preview can follow text that has not been
// exchanged yet.
PrestressCableEditor::Fields DlgPrestressCable::fields() const {
  return {controlText(kNameId), controlText(kStartDistanceId), controlText(kEndDistanceId)};
}

bool DlgPrestressCable::exchangeAll() {
  if (!UpdateData(true)) return false;
  // Only the active page is exchanged, after the dialog's own fields have passed. Having no active
  // page counts as success.
  BaseDlp* page = sheet_.getActivePage();
  return page == nullptr || page->UpdateData(true);
}

bool DlgPrestressCable::commitCable() {
  if (!exchangeAll()) return false;
  // The editor answers "OK" or the text of its objection, which is shown to the user as it is.
  const std::string answer = editor_.commitCable(fields(), cable_pages::read(sheet_));
  if (answer == "OK") return true;
  dialogMessageBox().showMessage(answer, MessageBoxService::Buttons::ok);
  return false;
}

// Writes the path page into the editor's current path, then builds a throwaway cable just to learn
// whether the whole is valid. The path stays stored even if that test returns false.
bool DlgPrestressCable::storePath(bool exchange) {
  if (editor_.currentPath < 0 || editor_.currentPath >= editor_.pathCount()) return false;
  if (exchange && !exchangeAll()) return false;
  editor_.storePath(cable_pages::readPath(sheet_));
  PrestressCable scratch;
  return editor_.collectCable(fields(), cable_pages::read(sheet_), scratch) == "OK";
}

void DlgPrestressCable::fillFrameCombo() {
  resetContent(kFrameId);
  if (editor_.frameCount() == 0) {
    addString(kFrameId, "None Defined");
    setCurSel(kFrameId, 0);
    return;
  }
  for (const CableFrameEntry& entry : editor_.frames()) addString(kFrameId, entry.text);
  int& frame = editor_.working.frame;
  // The reference corrects the working cable too: with two frames, a position of -1 or 5 becomes
  // 0.
  if (frame < 0 || frame >= editor_.frameCount()) frame = 0;
  setCurSel(kFrameId, frame);
}

// Both combos list the spans of the working frame in the same order, so a position means the same
// span in either. The frame must therefore be set before this call.
void DlgPrestressCable::fillSpanCombos() {
  for (int id : {kStartSpanId, kEndSpanId}) resetContent(id);
  if (editor_.frameCount() == 0) {
    for (int id : {kStartSpanId, kEndSpanId}) {
      addString(id, "None Defined");
      setCurSel(id, 0);
    }
    return;
  }
  const CableFrameEntry& entry =
      editor_
          .frames()[static_cast<std::size_t>(std::clamp(editor_.working.frame, 0, editor_.frameCount() - 1))];
  for (const Span* span : entry.spans)
    for (int id : {kStartSpanId, kEndSpanId}) addString(id, span->getName());
  const int spans = static_cast<int>(entry.spans.size());
  for (int* position : {&editor_.working.startSpan, &editor_.working.endSpan})
    if (*position < 0 || *position >= spans) *position = 0;
  setCurSel(kStartSpanId, editor_.working.startSpan);
  setCurSel(kEndSpanId, editor_.working.endSpan);
}

void DlgPrestressCable::fillCableList() {
  resetContent(kCableListId);
  if (editor_.count() == 0) {
    addString(kCableListId, "No cables yet");
    return;
  }
  for (const std::string& name : editor_.names()) addString(kCableListId, name);
  // The current cable may have gone, for example after a delete; the first one then takes its
  // place.
  if (!editor_.isValidCable(editor_.currentCable)) editor_.currentCable = 0;
  setCurSel(kCableListId, editor_.currentCable);
}

void DlgPrestressCable::fillPathList() {
  resetContent(kPathListId);
  // Tested before the path count, so an out-of-order range hides whatever paths the editor still
  // holds.
  if (editor_.outOfOrder) {
    addString(kPathListId, "Out of order");
    return;
  }
  if (editor_.pathCount() == 0) {
    addString(kPathListId, "No spans yet");
    return;
  }
  // A path without a span still gets a line, an empty one, so that list positions keep matching
  // positions in working.paths.
  for (const PrestressCableEditor::WorkingPath& path : editor_.working.paths)
    addString(kPathListId, path.span != nullptr ? path.span->getName() : std::string());
  if (editor_.currentPath < 0 || editor_.currentPath >= editor_.pathCount()) editor_.currentPath = 0;
  setCurSel(kPathListId, editor_.currentPath);
}

void DlgPrestressCable::loadCable(bool fromList) {
  // The position comes from the list's selection, so the list must be filled before this is
  // called. Without cables the list holds just a placeholder line, and -1 is passed instead.
  const int position = fromList && editor_.count() > 0 ? getCurSel(kCableListId) : -1;
  editor_.loadCable(position, fromList, getCurSel(kPathListId));
  cable_pages::takeValues(sheet_, editor_);
}

void DlgPrestressCable::loadPath(bool fromList) {
  editor_.loadPath(fromList ? getCurSel(kPathListId) : -1);
  // Without paths the path page keeps its old values; updateControls disables it.
  if (editor_.pathCount() > 0) cable_pages::takePath(sheet_, editor_);
}

void DlgPrestressCable::showCable() {
  // The old state is restored instead of setting true, because this also runs inside OnInitDialog,
  // where the dialog must stay not ready until the end.
  const bool wasReady = ready_;
  ready_ = false;
  const PrestressCableEditor::CableValues& working = editor_.working;
  setControlText(kNameId, working.name);
  setControlText(kStartDistanceId, working.startText);
  setControlText(kEndDistanceId, working.endText);
  // A negative position means nothing is chosen, and the combo is left alone.
  if (working.frame >= 0) setCurSel(kFrameId, working.frame);
  if (working.startSpan >= 0) setCurSel(kStartSpanId, working.startSpan);
  if (working.endSpan >= 0) setCurSel(kEndSpanId, working.endSpan);
  sheet_.cablePage.fillMaterials();
  sheet_.cablePage.showProperties();
  sheet_.framePage.showProperties();
  ready_ = wasReady;
  showPath();
}

void DlgPrestressCable::showPath() {
  const bool wasReady = ready_;
  ready_ = false;
  sheet_.pathPage.showPath();
  ready_ = wasReady;
}

void DlgPrestressCable::updateControls() {
  const bool any = editor_.count() > 0;
  // The placeholder "No cables yet" can also be a list line, so the cable count is tested before
  // the selection.
  const bool valid = any && editor_.isValidCable(getCurSel(kCableListId));
  const bool paths = any && editor_.pathCount() > 0;
  enableControl(kCopyId, valid);
  enableControl(kDeleteId, valid);
  for (int id : {kCableListId, kNameId, kFrameId, kStartSpanId, kEndSpanId}) enableControl(id, any);
  // The end distances are also kept in the first and last path, so they open with the path list
  // and not with the cable.
  for (int id : {kPathListId, kStartDistanceId, kEndDistanceId}) enableControl(id, paths);
  if (!any) {
    sheet_.cablePage.disableControls();
    sheet_.framePage.disableControls();
  } else {
    sheet_.cablePage.updateControls();
    sheet_.framePage.updateControls();
  }
  if (paths)
    sheet_.pathPage.updateControls();
  else
    sheet_.pathPage.disableControls();
}

void DlgPrestressCable::refreshAll() {
  fillCableList();
  showSelectedCable();
}

// The order matters: loading sets the working frame that the span combos are filled from, and the
// lists must have their lines before showCable selects in them.
void DlgPrestressCable::showSelectedCable() {
  loadCable(true);
  fillSpanCombos();
  fillPathList();
  showCable();
  updateControls();
  drawPreview();
}

void DlgPrestressCable::onCableSelected() {
  // The list already shows the new line while the editor still holds the old cable, which is the
  // one to commit. On refusal both go back to it.
  const int remembered = editor_.currentCable;
  if (!commitCable()) {
    editor_.currentCable = remembered;
    setCurSel(kCableListId, remembered);
    return;
  }
  showSelectedCable();
}

void DlgPrestressCable::onNewCable() {
  int frame = 0;
  // The checks that can end this method come before addNewCable, so giving up at one of them adds
  // no cable.
  if (editor_.frameCount() == 0) {
    dialogMessageBox().showMessage("At least one span must exist before\r\nprestress cables can be defined.",
                                   MessageBoxService::Buttons::ok);
    return;
  }
  if (editor_.frameCount() > 1) {
    DlgSelection selection;
    selection.setCaption("Select a Frame for the New Cable...");
    std::vector<std::string> texts;
    std::vector<int> values;
    for (int i = 0; i < editor_.frameCount(); ++i) {
      texts.push_back(editor_.frames()[static_cast<std::size_t>(i)].text);
      // The value of a line is the frame's index, so the answer below can be used as one directly.
      values.push_back(i);
    }
    selection.setItems(texts, values);
    if (selection.DoModal() != IDOK) return;
    frame = selection.getSelectedValue();
    if (frame < 0) return;
  }
  const BaseMaterial* material = editor_.firstPrestressMaterial();
  if (material == nullptr) {
    dialogMessageBox().showMessage(
        "At least one prestress material must exist\r\nbefore prestress cables can be defined.",
        MessageBoxService::Buttons::ok);
    return;
  }
  const std::vector<ParabolicPath> paths = editor_.makeDefaultPaths(frame);
  // The first cable has nothing before it to commit.
  if (editor_.count() > 0 && !commitCable()) return;
  editor_.addNewCable(paths, material);
  refreshAll();
}

void DlgPrestressCable::onCopyCable() {
  // Committing first puts the edits still in the controls into the copy.
  if (!commitCable()) return;
  editor_.copyCurrentCable();
  refreshAll();
}

void DlgPrestressCable::onDeleteCable() {
  // A refused commit stops the deletion as well.
  if (!commitCable()) return;
  editor_.deleteCurrentCable();
  refreshAll();
}

void DlgPrestressCable::onPathSelected() {
  // The list has already moved on, but the editor's current path is still the old one, so the page
  // is stored there before loadPath replaces its values.
  storePath(true);
  loadPath(true);
  showPath();
  updateControls();
  drawPreview();
}

void DlgPrestressCable::onFrameSelected() {
  const int chosen = getCurSel(kFrameId);
  // The exchange in commitCable reads this combo, so the old frame is put back for the cable to be
  // committed as it was. If that is refused, the combo already shows the right frame.
  setCurSel(kFrameId, editor_.working.frame);
  if (!commitCable()) return;
  // The number of spans in the range, read before the span combos are refilled: positions 1 to 3
  // give 3 - 1 + 1 = 3.
  const int n = getCurSel(kEndSpanId) - getCurSel(kStartSpanId) + 1;
  editor_.working.frame = chosen >= 0 && chosen < editor_.frameCount() ? chosen : 0;
  setCurSel(kFrameId, editor_.working.frame);
  editor_.framePage = editor_.frameValues(true);
  cable_pages::takeValues(sheet_, editor_);
  fillSpanCombos();
  sheet_.framePage.showProperties();
  // Comes last, because it reads the span combos that were just filled for the new frame.
  rebuildPaths(n);
}

void DlgPrestressCable::onSpanRangeChanged() {
  // The new range is already in the two combos, which rebuildPaths reads; -1 goes where a frame
  // change passes its span count.
  rebuildPaths(-1);
}

void DlgPrestressCable::rebuildPaths(int n) {
  // If the editor returns false, the path list and page stay as they are and just the preview is
  // redrawn.
  if (!editor_.rebuildPaths(n, getCurSel(kStartSpanId), getCurSel(kEndSpanId))) {
    drawPreview();
    return;
  }
  // Runs before the list is refilled, because it reads the selection that refilling clears.
  loadPath(true);
  fillPathList();
  showPath();
  updateControls();
  drawPreview();
}

void DlgPrestressCable::onStartDistanceEdited() {
  if (!ready_) return;
  editor_.working.startText = controlText(kStartDistanceId);
  // The distance into the start span belongs to the first path too, so both copies are changed
  // together. The text stays unparsed until the next exchange.
  if (editor_.pathCount() > 0) editor_.working.paths.front().xltText = editor_.working.startText;
  drawPreview();
}

void DlgPrestressCable::onEndDistanceEdited() {
  if (!ready_) return;
  editor_.working.endText = controlText(kEndDistanceId);
  // The end distance goes to the last path; with a single path, that is the same one that holds
  // the start distance.
  if (editor_.pathCount() > 0) editor_.working.paths.back().xrtText = editor_.working.endText;
  drawPreview();
}

// Changes just the line in the cable list while the user types; the working name follows at the
// next exchange.
void DlgPrestressCable::onNameChanged() {
  const int index = editor_.currentCable;
  auto* list = qobject_cast<QListWidget*>(GetDlgItem(kCableListId));
  if (!ready_ || list == nullptr || !editor_.isValidCable(index)) return;
  // The line is replaced where it stands, so the selection stays without a notification.
  if (QListWidgetItem* item = list->item(index))
    item->setText(QString::fromStdString(trim(controlText(kNameId))));
  setCurSel(kCableListId, index);
}

std::string DlgPrestressCable::previewMessage() const {
  return preview_ != nullptr ? preview_->message() : std::string();
}

void DlgPrestressCable::drawPreview() {
  // Kept in a member because update() only asks for a repaint, and paintPreview draws from it
  // later.
  shown_ = editor_.buildPreview(fields(), cable_pages::read(sheet_), isChecked(kAllSpansId));
  // On a failure the caption keeps its last good text, and the reason appears inside the frame
  // instead.
  if (shown_.message == "OK") setControlText(kPreviewId, shown_.caption);
  if (preview_ == nullptr) return;
  preview_->setMessage(shown_.message == "OK" ? std::string() : shown_.message);
  preview_->update();
}

void DlgPrestressCable::paintPreview(QPainter& painter, const PreviewLayout& layout, int charWidth,
                                     int lineHeight) {
  if (shown_.curves.empty()) return;
  DeviceContext dc(&painter);
  cvGrafView view;
  beginPreviewPlot(view, dc, layout.plot.left, layout.plot.top, layout.plot.width(), layout.plot.height(),
                   charWidth, lineHeight, false);
  // The colour argument alternates between 3 and 1, so neighbouring curves can be told apart.
  for (std::size_t i = 0; i < shown_.curves.size(); ++i)
    view.addCurve(shown_.curves[i].x, shown_.curves[i].y, "Curve", i % 2 == 0 ? 3 : 1, 1, 1, 0, false);
  if (!layoutPreviewPlot(view, 1, 0)) return;

  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  dataRange(shown_.curves, true, xLow, xHigh);
  dataRange(shown_.curves, false, yLow, yHigh);
  centrePlotOnData(view, xLow, xHigh, yLow, yHigh);
  // Read after centring, so the labels are tested against the range that is really drawn.
  const cvGrafView::DataRange range = view.getDataRange();
  view.computeAxisTicks(-1, -1);
  if (view.isUnplottable()) return;
  view.drawCurves();

  dc.setBkMode(DeviceContext::Transparent);
  dc.setTextAlign(DeviceContext::AlignCenter | DeviceContext::AlignTop);
  dc.setTextColor(Qt::black);
  int left = layout.plot.left;
  for (const PrestressCableEditor::Label& label : shown_.labels) {
    if (label.x < range.xMin || label.x > range.xMax) continue;
    const int x = view.toDeviceX(label.x);
    // Each span's label has the room from the previous span's end to this span's end.
    const int width = 2 * (x - left) - 10;
    // A label 5 pixels or less from the left edge of its room gets no width (2 * 5 - 10 = 0) and
    // is left out.
    if (width > 0) dc.textOut(x, view.toDeviceY(label.y), fitTextToWidth(label.text, width, kPreviewId));
    // The label stands at the middle of its room, so the right end is mirrored from the left: with
    // left 100 and x 150, the width is 2 * 50 - 10 = 90 and the next room starts at 200.
    left = 2 * x - left;
  }
}
