#pragma once

#include "dialogs/DlgReinfGroup.h"
#include "dialogs/ReinfRowEditor.h"

// "Flexural Reinforcement": the rebar groups of the bridge, each edited on the bar, start and
// segment pages of the embedded sheet, with the group drawn in section, plan or elevation. Every
// change reaches the document as queued commands on Apply or OK.
class DlgReinfRow : public DlgReinfGroup<ReinfRowEditor> {
 public:
  static constexpr int kTemplateId = 275;
  static constexpr int kCommandId = 32982;

  DlgReinfRow(AppManager& manager, CommandSink& sink, QWidget* parent = nullptr);
  ~DlgReinfRow() override;

  static DialogTemplate dialogTemplate();
};
