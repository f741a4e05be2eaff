#pragma once

#include <string>
#include <vector>

#include "sheets/SectionPage.h"

// "Overall" of the solid box sheet: the name, width and depth and the horizontal slants of the two
// sides. "Symmetric Side Dimensions" makes the right offset follow the left one.
class DlpBoxSolid : public SymmetricSectionPage {
 public:
  enum : int {
    IDC_NAME = 1101,
    IDC_WIDTH = 1122,
    IDC_DEPTH = 1123,
    IDC_LEFT_OFFSET = 1138,
    IDC_RIGHT_OFFSET = 1140,
  };

  DlpBoxSolid();
  ~DlpBoxSolid() override;

  std::string readName(std::string& error) const;
  double readWidth(std::string& error) const { return readField(fields_[0], error); }
  double readDepth(std::string& error) const { return readField(fields_[1], error); }
  double readLeftSlantDimension(std::string& error) const { return readField(fields_[2], error); }
  double readRightSlantDimension(std::string& error) const { return readField(fields_[3], error); }

  void DoDataExchange(PageExchange& exchange) override;

  std::string nameText;
  std::string widthText;
  std::string depthText;
  std::string leftOffsetText;
  std::string rightOffsetText;

 private:
  std::vector<Field> fields_;
};
