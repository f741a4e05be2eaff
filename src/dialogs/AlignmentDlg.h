#pragma once

#include <initializer_list>
#include <string>

#include "dialogs/AlignmentHorzEditor.h"
#include "dialogs/AlignmentVertEditor.h"
#include "ui/BaseDlg.h"

class BridgeModelInput;
class CommandSink;

// What the horizontal and the vertical alignment dialogs share around their forms: the curve list
// with New, Copy and Delete, a selection change refused while a field does not read, the value and
// station drop-downs, and OK, which closes only when the build passed (its error is already in the
// preview, so no box is shown).
template <class Editor>
class AlignmentDlg : public BaseDlg {
 public:
  static constexpr int kPreviewId = 1077;
  static constexpr int kListId = 1050;
  static constexpr int kNewId = 1070;
  static constexpr int kCopyId = 1072;
  static constexpr int kDeleteId = 1074;

  ~AlignmentDlg() override;

  void OnOK() override;

  Editor& editor() { return editor_; }
  // The texts and choices as the controls show them, with the working curves.
  virtual typename Editor::Fields shownFields() const = 0;

 protected:
  AlignmentDlg(DialogTemplate dialogTemplate, const BridgeModelInput& input, CommandSink& sink,
               std::string noCurvesLine, QWidget* parent);

  void bindUnitDropDowns(std::initializer_list<int> ids);
  void bindStationDropDowns(std::initializer_list<int> ids);
  void fillCurveList();
  // The list while there are curves; Copy, Delete and the curve's controls while one is selected.
  void enableCurveControls(std::initializer_list<int> curveIds);
  // The entry just chosen in a combo's list (its text when none is).
  std::string chosenEntry(int id) const;

  virtual void showCurveFields() = 0;
  virtual void updateControls() = 0;
  virtual void drawPreview() = 0;

  Editor editor_;
  CommandSink& sink_;
  // Handlers wait until the controls hold the loaded values.
  bool ready_ = false;

 private:
  void OnSelectCurve();
  void OnNew();
  void OnCopy();
  void OnDelete();
  void refreshCurves();

  std::string noCurvesLine_;
};

extern template class AlignmentDlg<AlignmentHorzEditor>;
extern template class AlignmentDlg<AlignmentVertEditor>;
