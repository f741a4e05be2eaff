#pragma once

#include "dialogs/AlignmentDlg.h"
#include "dialogs/AlignmentForm.h"
#include "dialogs/AlignmentHorzEditor.h"

class AppManager;
class CommandSink;

// "Horizontal Alignment": the reference bearing, station and coordinates, the bridge begin
// station, the circular curves and the bridge line's offset, with a plan preview that is rebuilt
// after every edit and shows the first input error in its place. OK hands one undoable command to
// the sink, and only when something changed.
class DlgAlignmentHorz : public AlignmentDlg<AlignmentHorzEditor> {
 public:
  static constexpr int kTemplateId = 202;
  static constexpr int kCommandId = 32990;
  static constexpr int kConstantId = 1219;
  static constexpr int kVariableId = 1220;

  DlgAlignmentHorz(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgAlignmentHorz() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

  // What the preview shows now.
  const alignment_form::Preview& preview() const { return preview_; }
  AlignmentHorzEditor::Fields shownFields() const override;

 protected:
  void OnPaint(QPainter& painter) override;

 private:
  void OnFieldChange() { drawPreview(); }
  void OnCurveStationEdit();
  void OnCurveStationSelect();
  void OnCurveDirectionSelect();
  void OnCurveRadiusEdit();
  void OnCurveRadiusSelect();
  void OnCurveBearingChange();
  void OnOffsetType();

  void fillDirectionCombos();
  void updateControls() override;
  void drawPreview() override;
  void showCurveFields() override;
  int checkedOffsetType() const;

  alignment_form::Preview preview_;
};
