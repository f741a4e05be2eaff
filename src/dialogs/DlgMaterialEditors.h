#pragma once

#include "dialogs/BaseDlgMaterial.h"
#include "dialogs/MaterialEditors.h"

// The editors of the four material kinds on templates 204 to 207. The concrete
// editor computes wc, Ec, Eci and Fr from f'c and fci by the document's design
// code while the engineer types, each unless its "User Specified" box is
// ticked, and shows the code's range warning.

class DlgMaterialConcrete : public BaseDlgMaterial {
 public:
  static constexpr int kTemplateId = 204;
  static constexpr int kFcId = 1113;
  static constexpr int kFciId = 1114;
  static constexpr int kWcLabelId = 1168;
  static constexpr int kWcId = 1269;
  static constexpr int kUserWcId = 1499;
  static constexpr int kUserEcId = 1212;
  static constexpr int kEciId = 1115;
  static constexpr int kUserEciId = 1476;
  static constexpr int kFrId = 1116;
  static constexpr int kUserFrId = 1477;
  static constexpr int kWarningId = 1215;

  explicit DlgMaterialConcrete(QWidget* parent = nullptr);
  ~DlgMaterialConcrete() override;
  static DialogTemplate dialogTemplate();
  ConcreteMaterialEditor& editor() { return editor_; }

  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void updateControls() override;

  void recomputeUnitWeightEc();
  void recomputeElasticModulus();
  void recomputeInitialModulus();
  void recomputeRupture();

 private:
  // What a computation gave into its target ("" empties it) and perhaps the
  // warning label.
  void showLive(int targetId, const LiveValue& value, bool showWarning);
  void OnUserBox(int boxId);

  ConcreteMaterialEditor editor_;
  // The warning of the last wc computed from f'c.
  std::string wcWarning_;
};

class DlgMaterialSteel : public BaseDlgMaterial {
 public:
  static constexpr int kTemplateId = 205;
  static constexpr int kFyId = 1216;

  explicit DlgMaterialSteel(QWidget* parent = nullptr);
  ~DlgMaterialSteel() override;
  static DialogTemplate dialogTemplate();
  SteelMaterialEditor& editor() { return editor_; }
  void DoDataExchange(DataExchange& exchange) override;

 private:
  SteelMaterialEditor editor_;
};

class DlgMaterialPrestress : public BaseDlgMaterial {
 public:
  static constexpr int kTemplateId = 206;
  static constexpr int kFpuId = 1217;
  static constexpr int kFpyId = 1216;
  static constexpr int kLowLaxId = 1360;
  static constexpr int kRelievedId = 1361;

  explicit DlgMaterialPrestress(QWidget* parent = nullptr);
  ~DlgMaterialPrestress() override;
  static DialogTemplate dialogTemplate();
  PrestressMaterialEditor& editor() { return editor_; }
  void DoDataExchange(DataExchange& exchange) override;

 private:
  PrestressMaterialEditor editor_;
};

class DlgMaterialArbitrary : public BaseDlgMaterial {
 public:
  static constexpr int kTemplateId = 207;

  explicit DlgMaterialArbitrary(QWidget* parent = nullptr);
  ~DlgMaterialArbitrary() override;
  static DialogTemplate dialogTemplate();
  ArbitraryMaterialEditor& editor() { return editor_; }

 private:
  ArbitraryMaterialEditor editor_;
};
