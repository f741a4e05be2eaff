#pragma once

#include <string>
#include <vector>

#include "sheets/SectionPage.h"

// "Overall" of the box girder sheet: the name, the overall width and depth and the two slabs.
// The T girder's twin hides the bottom slab.
class DlpBoxOverall : public SectionPage {
 public:
  enum : int {
    IDC_NAME = 1101,
    IDC_WIDTH = 1122,
    IDC_DEPTH = 1123,
    IDC_TOP_SLAB = 1147,
    IDC_BOTTOM_SLAB = 1148,
  };

  DlpBoxOverall();
  ~DlpBoxOverall() override;

  // The trimmed name; an empty one gives "... name is empty".
  std::string readName(std::string& error) const;
  double readWidth(std::string& error) const { return readField(fields_[0], error); }
  double readDepth(std::string& error) const { return readField(fields_[1], error); }
  double readTopSlabThick(std::string& error) const { return readField(fields_[2], error); }
  double readBottomSlabThick(std::string& error) const { return readField(fields_[3], error); }

  void DoDataExchange(PageExchange& exchange) override;

  std::string nameText;
  std::string widthText;
  std::string depthText;
  std::string topSlabText;
  std::string bottomSlabText;

 protected:
  // What the T girder's twin changes.
  struct Variant {
    int templateId = 0;
    std::string widthLabel;
    std::string depthLabel;
    std::string noNameMessage;
    std::string emptyNameMessage;
    bool bottomSlabShown = true;
  };
  explicit DlpBoxOverall(Variant variant);

 private:
  std::string noNameMessage_;
  std::string emptyNameMessage_;
  std::vector<Field> fields_;
};
