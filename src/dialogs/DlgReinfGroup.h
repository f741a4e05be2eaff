/*
 * Connects the controls of a reinforcement group window to an editor object that holds the data
 * and decides what is allowed. A handler passes the action to the editor, and the result decides
 * whether lists, pages, control states and preview are brought up to date. The window and editor
 * share the current group and segment indexes, the name text and the ready flag, which stays false
 * until the opening fill is done so that filling pages does not count as editing. Edits gather as
 * pending commands, which run on OK or Apply after the group is committed.
 */
#pragma once

#include <QListWidget>
#include <QPainter>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "dialogs/ReinfPreviewPlot.h"
#include "model/BridgeModel.h"
#include "sheets/PageEditOwner.h"
#include "ui/BaseDlg.h"
#include "ui/PageView.h"
#include "ui/PreviewFrame.h"

class CommandSink;

// The window of a reinforcement group editor: the group and segment lists with their buttons, the
// name, the editor's sheet in place of the tab placeholder, and the preview with its three
// controls. The handlers forward to the editor and then refresh what the editor changed. The kind
// supplies the template, the sheet's enabling and the preview's curves.
template <class Editor>
class DlgReinfGroup : public BaseDlg, public PageEditOwner {
 public:
  // These ids tie addCommonControls to the bind, fill and enable calls, which find a control by
  // number alone. A derived dialog that adds controls of its own must not reuse one of them.
  static constexpr int kNameId = 1101;
  static constexpr int kGroupListId = 1050;
  static constexpr int kNewGroupId = 1070;
  static constexpr int kCopyGroupId = 1072;
  static constexpr int kDeleteGroupId = 1074;
  static constexpr int kSegmentListId = 1051;
  static constexpr int kNewSegmentId = 1071;
  static constexpr int kCopySegmentId = 1073;
  static constexpr int kDeleteSegmentId = 1075;
  static constexpr int kPlaceholderId = 1131;
  static constexpr int kPreviewId = 1077;
  static constexpr int kGraphTypeId = 1328;
  static constexpr int kToScaleId = 1195;
  static constexpr int kIncludeSectionId = 1261;
  static constexpr int kApplyId = 12321;

  // Changes the index only and refreshes nothing. Set before OnInitDialog, it picks the group that
  // the first refreshAll shows.
  void setCurrentGroup(int index) { editor_.currentGroup = index; }
  int getCurrentGroup() const { return editor_.currentGroup; }

  Editor& editor() { return editor_; }
  SheetView& sheetView() { return view_; }
  // Needs a template that contains the kPreviewId box; otherwise preview_ is null and must not be
  // dereferenced.
  PreviewFrame& preview() const { return *preview_; }
  // "SECT", "PLAN" or "ELEV".
  std::string viewCode() const {
    // No selection falls back to the section view: index -1 gives "SECT", while index 2 gives
    // "ELEV".
    const int index = getCurSel(kGraphTypeId);
    return index >= 0 && index < 3 ? std::string(kViewCodes[index]) : std::string(kViewCodes[0]);
  }

  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view_.embed(*this, kPlaceholderId);
    setChecked(kToScaleId, true);
    setChecked(kIncludeSectionId, true);
    resetContent(kGraphTypeId);
    // The order of these texts must match kViewCodes, because viewCode() uses the list index to
    // pick the code.
    for (const char* text : {"Section View", "Plan View", "Elevation View"}) addString(kGraphTypeId, text);
    setCurSel(kGraphTypeId, 0);
    refreshAll();
    // Set last, since refreshAll writes to the sheet's pages and onPageEdited must ignore
    // notifications until that is finished.
    editor_.ready = true;
    return true;
  }

  void DoDataExchange(DataExchange& exchange) override {
    BaseDlg::DoDataExchange(exchange);
    exchange.text(kNameId, editor_.nameText);
    editor_.nameText = trim(editor_.nameText);
    // The name is checked only on the way from the controls to the editor, so merely showing a
    // stored name cannot fail validation.
    if (exchange.isSaving())
      if (const std::string problem = editor_.checkName(editor_.nameText); problem != "OK")
        failValidation(exchange, problem);
  }

  // Without spans there is nothing to keep: the dialog closes at once.
  void OnOK() override {
    if (editor_.hasSpans()) {
      // A refused commit leaves the dialog open with its input and runs no pending command.
      if (!editor_.commitGroup()) return;
      editor_.runPendingCommands();
    }
    EndDialog(IDOK);
  }

  void onPageEdited() override {
    if (!editor_.ready) return;
    // The editor takes in the edit first, because the segment lines and the preview are both built
    // from its state.
    editor_.onPageEdited();
    fillSegmentList();
    drawPreview();
  }

  // The check's message in place of the drawing, or the drawing; the frame repaints.
  void drawPreview() {
    if (preview_ == nullptr) return;
    // The pages are collected into a temporary group, so checking the drawing does not need a
    // commit.
    typename Editor::GroupType scratch;
    const std::string answer = editor_.collectGroup(scratch);
    preview_->setMessage(answer == "OK" ? std::string() : answer);
    preview_->update();
  }

 protected:
  // The manager must already have a bridge model, since the pointer is dereferenced here.
  // Everything is wired up in the constructor, but the controls get their contents only in
  // OnInitDialog.
  DlgReinfGroup(DialogTemplate dialogTemplate, AppManager& manager, CommandSink& sink, QWidget* parent)
      : BaseDlg(std::move(dialogTemplate), parent),
        editor_(*manager.getBridgeModel(), sink),
        view_(editor_.sheet()) {
    editor_.sheet().setEditOwner(this);
    // Lets the editor pull the control values through this window's validation without knowing the
    // dialog class; the result tells it whether the exchange succeeded.
    editor_.dialogExchange = [this] { return UpdateData(true); };
    if (QWidget* box = GetDlgItem(kPreviewId)) {
      const QRect r = box->geometry();
      // Right and bottom are computed from width and height because QRect::right() is one less
      // than left plus width: for left 10 and width 100 it returns 109, where this passes 110.
      preview_ = new PreviewFrame(this, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, 20,
                                  9, 20, 0);
      preview_->setDrawing(
          [this](QPainter& painter, const PreviewLayout& layout, const PreviewFrame::Metrics& m) {
            paintPreview(painter, layout, m.averageCharWidth, m.lineHeight);
          });
    }
    bind(kGroupListId, Notification::LBN_SELCHANGE, [this] { onGroupSelected(); });
    bind(kNameId, Notification::EN_CHANGE, [this] { onNameChanged(); });
    // The group buttons share one pattern: the editor returns true if the action took place, and
    // only then is the whole window refreshed, as the current group may be a different one.
    bind(kNewGroupId, Notification::BN_CLICKED, [this] {
      if (editor_.addGroup()) refreshAll();
    });
    bind(kCopyGroupId, Notification::BN_CLICKED, [this] {
      if (editor_.copyGroup()) refreshAll();
    });
    bind(kDeleteGroupId, Notification::BN_CLICKED, [this] {
      if (editor_.deleteGroup()) refreshAll();
    });
    bind(kSegmentListId, Notification::LBN_SELCHANGE, [this] {
      // On success the new segment is loaded and shown. Otherwise the list is refilled, which puts
      // the highlight back on the editor's current segment after the click has moved it.
      if (editor_.selectSegment(getCurSel(kSegmentListId))) {
        refreshSegments();
        return;
      }
      fillSegmentList();
      drawPreview();
    });
    bind(kNewSegmentId, Notification::BN_CLICKED, [this] {
      if (editor_.addSegment()) refreshSegments();
    });
    bind(kCopySegmentId, Notification::BN_CLICKED, [this] {
      if (editor_.copySegment()) refreshSegments();
    });
    bind(kDeleteSegmentId, Notification::BN_CLICKED, [this] {
      if (editor_.deleteSegment()) refreshSegments();
    });
    // The three view controls affect only how the group is drawn, so they repaint without touching
    // the editor.
    bind(kGraphTypeId, Notification::CBN_SELCHANGE, [this] { drawPreview(); });
    bind(kToScaleId, Notification::BN_CLICKED, [this] { drawPreview(); });
    bind(kIncludeSectionId, Notification::BN_CLICKED, [this] { drawPreview(); });
    bind(kApplyId, Notification::BN_CLICKED, [this] { onApply(); });
  }

  // The controls every reinforcement dialog has, around the sheet's place and the preview.
  static void addCommonControls(DialogTemplate& dialog, const std::string& groupsCaption,
                                const std::string& segmentsCaption) {
    // Controls are appended, so those already in the template keep their indexes. Arguments run x,
    // y, width, height; the right column ends at 455 (157 + 298 for the sheet, 405 + 50 for
    // Apply), leaving a margin of 7 in a template 462 wide. Labels and frames that no code looks
    // up have id -1.
    dialog.controls.insert(
        dialog.controls.end(),
        {
            controlAt(-1, ControlKind::staticText, "Label", 7, 9, 22, 8),
            controlAt(kNameId, ControlKind::edit, "", 32, 7, 118, 12),
            controlAt(-1, ControlKind::groupBox, groupsCaption, 7, 24, 143, 98),
            controlAt(kGroupListId, ControlKind::listBox, "", 13, 35, 131, 64),
            controlAt(kNewGroupId, ControlKind::pushButton, "New", 13, 102, 40, 14),
            controlAt(kCopyGroupId, ControlKind::pushButton, "Copy", 58, 102, 40, 14),
            controlAt(kDeleteGroupId, ControlKind::pushButton, "Delete", 103, 102, 41, 14),
            controlAt(-1, ControlKind::groupBox, segmentsCaption, 7, 126, 143, 98),
            controlAt(kSegmentListId, ControlKind::listBox, "", 13, 137, 131, 64),
            controlAt(kNewSegmentId, ControlKind::pushButton, "New", 13, 204, 40, 14),
            controlAt(kCopySegmentId, ControlKind::pushButton, "Copy", 58, 204, 40, 14),
            controlAt(kDeleteSegmentId, ControlKind::pushButton, "Delete", 103, 204, 41, 14),
            controlAt(-1, ControlKind::staticText, "Graph Type", 7, 234, 40, 8),
            controlAt(kGraphTypeId, ControlKind::dropList, "", 50, 232, 100, 60),
            controlAt(kToScaleId, ControlKind::checkBox, "To Scale", 7, 250, 100, 10),
            controlAt(kIncludeSectionId, ControlKind::checkBox, "Include Cross Section", 7, 264, 120, 10),
            controlAt(kPlaceholderId, ControlKind::tabPlaceholder, "Tab1", 157, 7, 298, 182),
            controlAt(kPreviewId, ControlKind::groupBox, "", 157, 192, 298, 108),
            controlAt(IDOK, ControlKind::defaultPushButton, "OK", 295, 308, 50, 14),
            controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 350, 308, 50, 14),
            controlAt(kApplyId, ControlKind::pushButton, "Apply", 405, 308, 50, 14),
        });
  }

  // The group is loaded before the segment list is filled, because the list and its highlight come
  // from the loaded group. The preview comes last, when the pages already show the new values.
  void refreshAll() {
    fillGroupList();
    editor_.loadGroup();
    fillSegmentList();
    showGroup();
    updateControls();
    drawPreview();
  }

  void refreshSegments() {
    editor_.loadSegment();
    fillSegmentList();
    // Writing the segment to the pages must not be taken for user edits, so onPageEdited is
    // switched off meanwhile. The old value is restored instead of plain true, so a call made
    // before initialization ends would not switch it on early.
    const bool wasReady = editor_.ready;
    editor_.ready = false;
    editor_.showSegment();
    editor_.ready = wasReady;
    updateControls();
    drawPreview();
  }

  void fillGroupList() {
    resetContent(kGroupListId);
    for (const std::string& line : editor_.fillGroupList()) addString(kGroupListId, line);
    // With no groups there is no line to highlight, so the selection is left alone.
    if (editor_.groupCount() > 0) setCurSel(kGroupListId, editor_.currentGroup);
  }

  void fillSegmentList() {
    resetContent(kSegmentListId);
    for (const std::string& line : editor_.fillSegmentList()) addString(kSegmentListId, line);
    setCurSel(kSegmentListId, editor_.currentSegment);
  }

  void showGroup() {
    setControlText(kNameId, editor_.nameText);
    editor_.showGroup();
  }

  // Copies the editor's decisions to the controls. The New button for groups is not among them, so
  // it remains usable when the bridge has no group yet.
  void updateControls() {
    const auto controls = editor_.controlStates();
    enableControl(kNameId, controls.name);
    enableControl(kGroupListId, controls.groupList);
    enableControl(kCopyGroupId, controls.copyGroup);
    enableControl(kDeleteGroupId, controls.deleteGroup);
    enableControl(kSegmentListId, controls.segmentList);
    enableControl(kNewSegmentId, controls.newSegment);
    enableControl(kCopySegmentId, controls.copySegment);
    enableControl(kDeleteSegmentId, controls.deleteSegment);
    for (int id : {kGraphTypeId, kToScaleId, kIncludeSectionId}) enableControl(id, controls.preview);
    editor_.updatePages();
  }

 private:
  static constexpr const char* kViewCodes[3] = {"SECT", "PLAN", "ELEV"};

  void onGroupSelected() {
    // Remembered before the editor is asked, because selectGroup may change the current index. If
    // it refuses, the list has already moved its highlight and must be set back.
    const int previous = editor_.currentGroup;
    const int selected = getCurSel(kGroupListId);
    if (!editor_.selectGroup(selected)) {
      setCurSel(kGroupListId, previous);
      return;
    }
    fillSegmentList();
    showGroup();
    updateControls();
    drawPreview();
  }

  // The typed name shows in the group's line at once; the group takes it only when committed.
  void onNameChanged() {
    const int line = editor_.currentGroup;
    // The text is kept as typed and trimmed only for the list line, so the edit control is not
    // rewritten under the cursor; DoDataExchange trims the stored text later.
    editor_.nameText = controlText(kNameId);
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kGroupListId));
    if (list == nullptr || !editor_.isValidGroup(line)) return;
    // Only this line's text is replaced, which avoids refilling the list at every keystroke.
    if (QListWidgetItem* item = list->item(line))
      item->setText(QString::fromStdString(trim(editor_.nameText)));
    setCurSel(kGroupListId, line);
  }

  void onApply() {
    // Works like OK but keeps the window open. Without spans the commit is not even tried.
    if (!editor_.hasSpans() || !editor_.commitGroup()) return;
    editor_.runPendingCommands();
  }

  void paintPreview(QPainter& painter, const PreviewLayout& layout, int charWidth, int lineHeight) {
    // Without a group the pages hold a placeholder's defaults: drawn, it would show bars that are
    // not in the bridge.
    if (editor_.groupCount() == 0) return;
    // Painting happens later than drawPreview and may be repeated, so the group is collected
    // afresh here; if it fails the check, nothing is plotted.
    typename Editor::GroupType scratch;
    if (editor_.collectGroup(scratch) != "OK") return;
    const std::string view = viewCode();
    // With no segment selected the list returns -1, which becomes segment 0.
    const PreviewCurves curves = Editor::buildPreview(scratch, view, std::max(0, getCurSel(kSegmentListId)),
                                                      isChecked(kIncludeSectionId));
    plotReinfPreview(painter, layout, charWidth, lineHeight, curves, Editor::curveLooks(curves, view),
                     isChecked(kToScaleId), [this](const std::string& text, int width) {
                       // The width is kept at 1 or more, so a label space of 0 or less still gives
                       // a valid limit.
                       return fitTextToWidth(text, std::max(width, 1), 0);
                     });
  }

  // Must stay declared before view_, which is constructed from this editor's sheet; members are
  // initialized in declaration order.
  Editor editor_;
  SheetView view_;
  PreviewFrame* preview_ = nullptr;
};
