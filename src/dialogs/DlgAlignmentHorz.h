#pragma once

#include "dialogs/AlignmentForm.h"
#include "dialogs/AlignmentHorzEditor.h"
#include "ui/BaseDlg.h"

class AppManager;
class CommandSink;

// "Horizontal Alignment": the reference bearing, station and coordinates, the bridge begin
// station, the circular curves and the bridge line's offset, with a plan preview that is rebuilt
// after every edit and shows the first input error in its place. OK hands one undoable command to
// the sink, and only when something changed.
class DlgAlignmentHorz : public BaseDlg {
 public:
  static constexpr int kTemplateId = 202;
  static constexpr int kCommandId = 32990;
  static constexpr int kPreviewId = 1077;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;
  static constexpr int kConstantId = 1219;
  static constexpr int kVariableId = 1220;

  DlgAlignmentHorz(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgAlignmentHorz() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

  AlignmentHorzEditor& editor() { return editor_; }
  // What the preview shows now.
  const alignment_form::Preview& preview() const { return preview_; }
  // The texts and choices as the controls show them, with the working curves.
  AlignmentHorzEditor::Fields shownFields() const;

 protected:
  void OnPaint(QPainter& painter) override;

 private:
  void OnFieldChange() { drawPreview(); }
  void OnSelectCurve();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void OnCurveStationEdit();
  void OnCurveStationSelect();
  void OnCurveDirectionSelect();
  void OnCurveRadiusEdit();
  void OnCurveRadiusSelect();
  void OnCurveBearingChange();
  void OnOffsetType();

  void fillDirectionCombos();
  void fillCurveList();
  void updateControls();
  void drawPreview();
  void showCurveFields();
  std::string chosenEntry(int id) const;
  int checkedOffsetType() const;

  AlignmentHorzEditor editor_;
  CommandSink& sink_;
  alignment_form::Preview preview_;
  // Handlers wait until the controls hold the loaded values.
  bool ready_ = false;
};
