#pragma once

#include "dialogs/AlignmentVertEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class CommandSink;

// "Vertical Alignment": the reference station, elevation and slope, the bridge begin station and
// the vertical curves, with the elevations at the span ends and a profile preview rebuilt after
// every edit; the preview shows the first input error in its place. OK hands one undoable command
// to the sink, and only when something changed.
class DlgAlignmentVert : public BaseDlg {
 public:
  static constexpr int kTemplateId = 277;
  static constexpr int kCommandId = 32991;
  static constexpr int kPreviewId = 1077;
  static constexpr int kElevationsId = 1197;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;

  DlgAlignmentVert(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgAlignmentVert() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  AlignmentVertEditor& editor() { return editor_; }
  const AlignmentVertEditor::Preview& preview() const { return preview_; }
  AlignmentVertEditor::Fields shownFields() const;

 protected:
  void OnPaint(QPainter& painter) override;

 private:
  void OnSelectCurve();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void OnCurveEdit(int id);
  void OnCurveSelect(int id);

  void fillCurveList();
  void updateControls();
  void drawPreview();
  void showCurveFields();
  void storeCurveText(int id, const std::string& text);
  bool isScaleChecked() const;

  AlignmentVertEditor editor_;
  CommandSink& sink_;
  AlignmentVertEditor::Preview preview_;
  bool ready_ = false;
};
