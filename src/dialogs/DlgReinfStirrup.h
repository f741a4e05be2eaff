#pragma once

#include "dialogs/DlgReinfGroup.h"
#include "dialogs/ReinfStirrupEditor.h"

// "Shear Reinforcement": the stirrup groups of the bridge, each edited segment by segment on the
// embedded sheet's one page, with the stirrups drawn in section, plan or elevation. Every change
// reaches the document as queued commands on Apply or OK.
class DlgReinfStirrup : public DlgReinfGroup<ReinfStirrupEditor> {
 public:
  static constexpr int kTemplateId = 276;
  static constexpr int kCommandId = 32983;

  DlgReinfStirrup(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgReinfStirrup() override;

  static DialogTemplate dialogTemplate();
};
