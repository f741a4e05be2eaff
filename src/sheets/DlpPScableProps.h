#pragma once

#include <string>
#include <vector>

#include "sheets/PageEditOwner.h"
#include "sheets/PageFields.h"

class BaseMaterial;
class BridgeModelInput;

// The cable's scalar properties: prestressing material, jacking force (or the request to design
// it), anchor set, stressing end, friction and wobble. Only the design check box tells the owning
// dialog of an edit.
class DlpPScableProps : public NotifyingPage {
 public:
  enum : int {
    IDC_MATERIAL = 1053,
    IDC_PJACK = 1344,
    IDC_DESIGN_PJACK = 1346,
    IDC_ANCHOR_SET = 1347,
    IDC_STRESSING_END = 1348,
    IDC_FRICTION = 1349,
    IDC_WOBBLE = 1350,
  };

  // The model's "Prestress" materials are taken once, here.
  explicit DlpPScableProps(const BridgeModelInput* model);
  ~DlpPScableProps() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void fillMaterials();
  void fillStressingEnds();
  void showProperties();
  void updateControls();
  void disableControls();

  int findMaterialIndex(const BaseMaterial* material) const { return indexIn(materials, material); }
  const BaseMaterial* getMaterialAt(int index) const {
    return itemAt<const BaseMaterial*>(materials, index, nullptr);
  }
  static int toCheckState(bool value) { return value ? 1 : 0; }
  static bool fromCheckState(int state) { return state == 1; }
  int toStressingEndIndex(int stressingEnd) const { return indexIn(stressingEndCodes, stressingEnd); }
  int toStressingEnd(int index) const { return itemAt(stressingEndCodes, index, 0); }

  const BaseMaterial* getMaterial(std::string& error) const;
  double getPjack(std::string& error) const;
  bool getDesignForPjack(std::string& error) const;
  double getAnchorSet(std::string& error) const;
  double getFrictionCoef(std::string& error) const;
  double getWobble(std::string& error) const;
  int getStressingEnd(std::string& error) const;

  int materialIndex = 0;
  std::string pjackText = "0.0";
  int designForPjack = 0;
  std::string anchorSetText = "0.0";
  double frictionCoef = 0.0;
  std::string wobbleText = "0.0";
  int stressingEndIndex = 0;
  std::vector<const BaseMaterial*> materials;
  std::vector<int> stressingEndCodes{0, 1, 2};
};
