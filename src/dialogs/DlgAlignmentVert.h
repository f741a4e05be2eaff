#pragma once

#include "dialogs/AlignmentDlg.h"
#include "dialogs/AlignmentVertEditor.h"

class AppManager;
class CommandSink;

// "Vertical Alignment": the reference station, elevation and slope, the bridge begin station and
// the vertical curves, with the elevations at the span ends and a profile preview rebuilt after
// every edit; the preview shows the first input error in its place. OK hands one undoable command
// to the sink, and only when something changed.
class DlgAlignmentVert : public AlignmentDlg<AlignmentVertEditor> {
 public:
  static constexpr int kTemplateId = 277;
  static constexpr int kCommandId = 32991;
  static constexpr int kElevationsId = 1197;

  DlgAlignmentVert(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgAlignmentVert() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

  const AlignmentVertEditor::Preview& preview() const { return preview_; }
  AlignmentVertEditor::Fields shownFields() const override;

 protected:
  void OnPaint(QPainter& painter) override;

 private:
  void OnCurveEdit(int id);
  void OnCurveSelect(int id);

  void updateControls() override;
  void drawPreview() override;
  void showCurveFields() override;
  void storeCurveText(int id, const std::string& text);
  bool isScaleChecked() const;

  AlignmentVertEditor::Preview preview_;
};
