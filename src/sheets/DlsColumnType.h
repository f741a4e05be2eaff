#pragma once

#include "sheets/DlpColumnOffset.h"
#include "sheets/DlpMemberDistance.h"
#include "sheets/DlpMemberMaterial.h"
#include "sheets/DlpMemberShape.h"
#include "ui/PageSheet.h"

class BridgeModelInput;

// The tabs of the column type dialog, in tab order: cross sections, materials, offsets, result
// points and FE nodes. The dialog sets the orientation of the two layout pages by its datum choice
// (2 from the column top, 3 from its bottom) and their end words.
class DlsColumnType : public PageSheet {
 public:
  explicit DlsColumnType(const BridgeModelInput* model);
  ~DlsColumnType() override;

  DlpMemberShape shapePage;
  DlpMemberMaterial materialPage;
  DlpColumnOffset offsetPage;
  DlpMemberResult resultPage;
  DlpMemberFE nodePage;
};
