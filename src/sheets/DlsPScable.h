#pragma once

#include "sheets/DlpPScableProps.h"
#include "sheets/DlpPSframeProps.h"
#include "sheets/DlpPSparabolic.h"
#include "ui/PageSheet.h"

class BridgeModelInput;

// The tabs of the prestress cable dialog: the path in the selected span, the cable's properties
// and the frame's.
class DlsPScable : public PageSheet {
 public:
  explicit DlsPScable(const BridgeModelInput* model);
  ~DlsPScable() override;

  void setEditOwner(PageEditOwner* owner);

  DlpPSparabolic pathPage;
  DlpPScableProps cablePage;
  DlpPSframeProps framePage;
};
