#pragma once

#include <string>
#include <vector>

#include "sheets/SectionPage.h"

// "Overhangs": the deck slab cantilevered beyond each exterior web, its width and its thickness
// where it meets the web (inside) and at its free edge (outside). The same page serves the box
// girder and the solid box sheets; the T girder's twin only has its own template.
class DlpBoxOverhang : public SymmetricSectionPage {
 public:
  enum : int {
    IDC_LEFT_WIDTH = 1149,
    IDC_LEFT_INSIDE = 1142,
    IDC_LEFT_OUTSIDE = 1150,
    IDC_RIGHT_WIDTH = 1151,
    IDC_RIGHT_INSIDE = 1144,
    IDC_RIGHT_OUTSIDE = 1152,
  };

  DlpBoxOverhang();
  ~DlpBoxOverhang() override;

  double readLeftOverhangWidth(std::string& error) const { return readField(fields_[0], error); }
  double readLeftOverhangInsideThick(std::string& error) const { return readField(fields_[1], error); }
  double readLeftOverhangOutsideThick(std::string& error) const { return readField(fields_[2], error); }
  double readRightOverhangWidth(std::string& error) const { return readField(fields_[3], error); }
  double readRightOverhangInsideThick(std::string& error) const { return readField(fields_[4], error); }
  double readRightOverhangOutsideThick(std::string& error) const { return readField(fields_[5], error); }

  void DoDataExchange(PageExchange& exchange) override;

  std::string leftWidthText;
  std::string leftInsideText;
  std::string leftOutsideText;
  std::string rightWidthText;
  std::string rightInsideText;
  std::string rightOutsideText;

 protected:
  explicit DlpBoxOverhang(int templateId);

 private:
  std::vector<Field> fields_;
};
