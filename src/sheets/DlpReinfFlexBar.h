#pragma once

#include <string>
#include <vector>

#include "sheets/PageEditOwner.h"
#include "sheets/PageFields.h"

class BaseMaterial;
class BridgeModelInput;

// The bar bundle of a flexural row: bundle type, bar by size or by area, and steel.
class DlpReinfFlexBar : public NotifyingPage {
 public:
  enum : int {
    IDC_BUNDLE_TYPE = 1328,
    IDC_BAR_SIZE_CHOICE = 1432,
    IDC_BAR_AREA_CHOICE = 1433,
    IDC_BAR_SIZE = 1435,
    IDC_BAR_AREA = 1114,
    IDC_MATERIAL = 1053,
  };

  // The "Steel" materials and the bar sizes are taken once, here.
  explicit DlpReinfFlexBar(const BridgeModelInput* model);
  ~DlpReinfFlexBar() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void fillMaterials();
  void showValues();
  void enableControls();
  void disableControls();

  int bundleTypeIndex(const std::string& code) const { return indexIn(bundleCodes, code); }
  std::string bundleTypeCode(int index) const { return itemAt<std::string>(bundleCodes, index, "?"); }
  static int barTypeIndex(const std::string& code);
  static std::string barTypeCode(int index);
  int materialIndex(const BaseMaterial* material) const { return indexIn(steelMaterials, material); }
  const BaseMaterial* materialAt(int index) const {
    return itemAt<const BaseMaterial*>(steelMaterials, index, nullptr);
  }
  int barSizeIndex(int size) const { return indexIn(barSizes, size); }
  int barSizeAt(int index) const { return itemAt(barSizes, index, -1); }

  // The bundle code the row had when the dialog loaded it. The list does not offer every code
  // ("2P" and "2N" are not among its entries), so with no entry chosen the row keeps this one.
  void setLoadedBundleType(const std::string& code) { loadedBundleType_ = code; }

  std::string readBundleType(std::string& error) const;
  std::string readBarType(std::string& error) const;
  int readBarSize(std::string& error) const;
  double readBarArea(std::string& error) const;
  const BaseMaterial* readMaterial(std::string& error) const;

  int bundleTypeSelection = 0;
  int barTypeSelection = 0;
  int barSizeSelection = 0;
  int materialSelection = 0;
  std::string barAreaText;
  std::vector<std::string> bundleCodes{"1B", "2H", "2V", "3B"};
  std::vector<const BaseMaterial*> steelMaterials;
  std::vector<int> barSizes;

 private:
  void onBarChoice();

  std::string loadedBundleType_ = "?";
};
