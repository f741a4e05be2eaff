#pragma once

#include "dialogs/DlgShapeBoxGirder.h"
#include "sheets/DlsTGirder.h"

// The box girder dialog's twin for a multi-web T girder, on the T girder sheet.
class DlgShapeTGirder : private GirderDialogParts<DlsTGirder>, public DlgShapeGirder {
 public:
  static constexpr int kTemplateId = 265;
  explicit DlgShapeTGirder(QWidget* parent = nullptr);
  ~DlgShapeTGirder() override;
  DlsTGirder& tSheet() { return girderSheet; }
};
