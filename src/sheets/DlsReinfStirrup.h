#pragma once

#include "sheets/DlpReinfStirrup.h"
#include "ui/PageSheet.h"

class BridgeModelInput;

// The one tab of the shear reinforcement dialog: the selected row of the stirrup group.
class DlsReinfStirrup : public PageSheet {
 public:
  explicit DlsReinfStirrup(const BridgeModelInput* model);
  ~DlsReinfStirrup() override;

  void setEditOwner(PageEditOwner* owner) { stirrupPage.setEditOwner(owner); }

  DlpReinfStirrup stirrupPage;
};
