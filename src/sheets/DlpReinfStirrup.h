#pragma once

#include <string>
#include <vector>

#include "sheets/PageEditOwner.h"
#include "sheets/PageFields.h"

class BaseMaterial;
class BridgeModelInput;
class Span;

// One row of a stirrup group: row 0 is the group's start (span and distance into it), later rows
// are segments with their length, spacing, legs, steel and bar. The start fields stay editable on
// every row; every field is tested on leaving, the disabled ones included.
class DlpReinfStirrup : public NotifyingPage {
 public:
  enum : int {
    IDC_START_SPAN = 1335,
    IDC_START_DISTANCE = 1132,
    IDC_BAR_SIZE_CHOICE = 1432,
    IDC_BAR_AREA_CHOICE = 1433,
    IDC_BAR_SIZE = 1435,
    IDC_BAR_AREA = 1114,
    IDC_MATERIAL = 1053,
    IDC_LEGS = 1104,
    IDC_LENGTH = 1156,
    IDC_SPACING = 1440,
  };

  // The spans, the "Steel" materials and the bar sizes are taken once, here.
  explicit DlpReinfStirrup(const BridgeModelInput* model);
  ~DlpReinfStirrup() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void fillMaterials();
  void showStirrup();
  void updateControls();
  void disableControls();

  int findSpanIndex(const Span* span) const { return indexIn(spans, span); }
  const Span* getSpanAt(int index) const { return itemAt<const Span*>(spans, index, nullptr); }
  int findMaterialIndex(const BaseMaterial* material) const { return indexIn(steelMaterials, material); }
  static int toBarChoiceIndex(const std::string& barType);
  static std::string toBarType(int index);
  int findBarSizeIndex(int barSize) const { return indexIn(barSizes, barSize); }
  int getBarSizeAt(int index) const { return itemAt(barSizes, index, -1); }

  const Span* getStartSpan(std::string& error) const;
  std::string getStartDistanceText() const { return getText(IDC_START_DISTANCE); }
  const BaseMaterial* getMaterial() const;
  std::string getBarType() const;
  int getBarSize() const { return getBarSizeAt(getCurSel(IDC_BAR_SIZE)); }
  std::string getBarAreaText() const { return getText(IDC_BAR_AREA); }
  int getNumLegs() const;
  std::string getLengthText() const { return getText(IDC_LENGTH); }
  std::string getSpacingText() const { return getText(IDC_SPACING); }

  int rowIndex = 0;
  int startSpanIndex = 0;
  std::string startDistanceText;
  int materialIndex = 0;
  int barChoiceIndex = 0;
  int barSizeIndex = 0;
  std::string barAreaText;
  int numLegs = 0;
  std::string lengthText;
  std::string spacingText;
  std::vector<const BaseMaterial*> steelMaterials;
  std::vector<int> barSizes;
  std::vector<const Span*> spans;

 private:
  void onBarChoice();
};
