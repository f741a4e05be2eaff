#pragma once

#include "sheets/DlpReinfFlexBar.h"
#include "sheets/DlpReinfRowSegment.h"
#include "sheets/DlpReinfRowStart.h"
#include "ui/PageSheet.h"

class BridgeModelInput;

// The tabs of the flexural reinforcement dialog: the row's bar bundle, its start and the selected
// layout segment.
class DlsReinfRow : public PageSheet {
 public:
  explicit DlsReinfRow(const BridgeModelInput* model);
  ~DlsReinfRow() override;

  void setEditOwner(PageEditOwner* owner);

  DlpReinfFlexBar barPage;
  DlpReinfRowStart startPage;
  DlpReinfRowSegment segmentPage;
};
