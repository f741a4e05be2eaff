#pragma once

#include <string>
#include <vector>

#include "sheets/DlpMemberLayout.h"

class BaseMaterial;
class BridgeModelInput;

// The materials along a member. Between two change points the material stays the same; the two
// halves of a step may differ.
class DlpMemberMaterial : public DlpMemberLayout<BaseMaterial> {
 public:
  enum : int {
    IDC_MATERIAL = 1053,
    IDC_WEIGHT_LABEL = 1230,
    IDC_WEIGHT = 1168,
    IDC_ELASTIC = 1169,
    IDC_POISSON = 1170,
    IDC_SHEAR = 1171,
  };

  // The model's concrete, steel and arbitrary materials are offered, in model order; prestressing
  // steel is not. Without a model nothing is offered.
  explicit DlpMemberMaterial(const BridgeModelInput* model);
  ~DlpMemberMaterial() override;

  void fillMaterialChoices();
  void selectEntryMaterial();
  void showMaterialProperties();
  // The position among the offered materials of the model's material at that index; -1.
  int modelIndexToChoice(int modelIndex) const;
  std::vector<const BaseMaterial*> getMaterials(std::string& error) const;
  std::vector<double> getMaterialDistances(std::string& error) const { return getLayoutDistances(error); }

  bool OnSetActive() override;

  std::vector<const BaseMaterial*> offeredMaterials;

 protected:
  int choiceId() const override { return IDC_MATERIAL; }
  void fillChoices() override { fillMaterialChoices(); }
  void selectEntryChoice() override { selectEntryMaterial(); }
  void showProperties() override { showMaterialProperties(); }
  const BaseMaterial* choiceObject(int choice) const override;
  std::string emptyLine() const override { return "No material layout yet"; }
  std::string sideLabel(int side) const override;
  std::string unsteppedLabel() const override { return ""; }
  std::string negativeMessage() const override { return "Material change distance is negative"; }
  std::string duplicateMessage() const override { return "Two material changes occupy the same distance"; }
  std::string continuityMessage() const override {
    return "Materials must be constant between change distances";
  }
  bool continuous(const BaseMaterial* a, const BaseMaterial* b) const override { return a == b; }
  void onAdd() override { insertStep(); }

 private:
  const BridgeModelInput* model_;
};
