#pragma once

#include "dialogs/BentExportEditor.h"
#include "ui/BaseDlg.h"

// "Bent Information": the options of an export to a bent program. DlgCavorel and DlgQuorvin are
// this dialog with their program's name in the warnings.
class DlgBentExport : public BaseDlg {
 public:
  static constexpr int kTemplateId = 291;
  static constexpr int kBentId = 1265;
  static constexpr int kCapShapeId = 1261;
  static constexpr int kCapWidthId = 1122;
  static constexpr int kRemoveWeightId = 1269;
  static constexpr int kWarningId = 1215;
  // Kept hidden: the skew the bent programs read, always 0 here.
  static constexpr int kSkewId = 1513;

  DlgBentExport(AppManager& manager, std::string programName, QWidget* parent = nullptr);
  ~DlgBentExport() override;

  static DialogTemplate dialogTemplate();

  bool OnInitDialog() override;
  void OnOK() override;
  void fillLists();
  void updateOkButton();

  Bent* getBent() const { return editor_.getBent(); }
  BaseShape* getCapShape() const { return editor_.getCapShape(); }
  double getCapWidth() const { return editor_.getCapWidth(); }
  bool getRemoveCapWeight() const { return editor_.getRemoveCapWeight(); }
  double getSkewAngle() const { return editor_.getSkewAngle(); }

  BentExportEditor& editor() { return editor_; }

 private:
  BentExportEditor editor_;
};

class DlgCavorel : public DlgBentExport {
 public:
  static constexpr int kCommandId = 33000;
  explicit DlgCavorel(AppManager& manager, QWidget* parent = nullptr)
      : DlgBentExport(manager, "Cavorel", parent) {}
};

class DlgQuorvin : public DlgBentExport {
 public:
  static constexpr int kCommandId = 32994;
  explicit DlgQuorvin(AppManager& manager, QWidget* parent = nullptr)
      : DlgBentExport(manager, "Quorvin", parent) {}
};
