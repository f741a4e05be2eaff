#pragma once

#include <string>
#include <vector>

#include "sheets/SectionPage.h"

// "Exterior Girders": each exterior web's thickness and its horizontal slant (the web offset).
// The T girder's twin hides the offsets but still carries and mirrors them.
class DlpBoxExterior : public SymmetricSectionPage {
 public:
  enum : int {
    IDC_LEFT_THICK = 1137,
    IDC_LEFT_OFFSET = 1138,
    IDC_RIGHT_THICK = 1139,
    IDC_RIGHT_OFFSET = 1140,
  };

  DlpBoxExterior();
  ~DlpBoxExterior() override;

  double readLeftExteriorWebThick(std::string& error) const { return readField(fields_[0], error); }
  double readLeftSlantDimension(std::string& error) const { return readField(fields_[1], error); }
  double readRightExteriorWebThick(std::string& error) const { return readField(fields_[2], error); }
  double readRightSlantDimension(std::string& error) const { return readField(fields_[3], error); }

  void DoDataExchange(PageExchange& exchange) override;

  std::string leftThickText;
  std::string leftOffsetText;
  std::string rightThickText;
  std::string rightOffsetText;

 protected:
  DlpBoxExterior(int templateId, bool offsetsShown);

 private:
  std::vector<Field> fields_;
};
