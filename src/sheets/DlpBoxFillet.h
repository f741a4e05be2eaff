#pragma once

#include <string>
#include <vector>

#include "sheets/SectionPage.h"

// "Fillets": the haunches where the webs meet the top and the bottom slab. A fillet needs both
// its width and its depth, or neither. The T girder's twin hides the bottom fillet.
class DlpBoxFillet : public SectionPage {
 public:
  enum : int {
    IDC_TOP_WIDTH = 1141,
    IDC_TOP_DEPTH = 1143,
    IDC_BOTTOM_WIDTH = 1145,
    IDC_BOTTOM_DEPTH = 1146,
  };

  DlpBoxFillet();
  ~DlpBoxFillet() override;

  double readTopFilletWidth(std::string& error) const { return readField(fields_[0], error); }
  double readTopFilletDepth(std::string& error) const { return readField(fields_[1], error); }
  double readBottomFilletWidth(std::string& error) const { return readField(fields_[2], error); }
  double readBottomFilletDepth(std::string& error) const { return readField(fields_[3], error); }

  void DoDataExchange(PageExchange& exchange) override;

  std::string topWidthText;
  std::string topDepthText;
  std::string bottomWidthText;
  std::string bottomDepthText;

 protected:
  // The T girder's twin: its template and no bottom fillet to see or to judge.
  DlpBoxFillet(int templateId, bool bottomShown);

 private:
  std::vector<Field> fields_;
  bool bottomShown_;
};
