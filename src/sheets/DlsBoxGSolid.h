#pragma once

#include "sheets/DlpBoxOverhang.h"
#include "sheets/DlpBoxSolid.h"
#include "ui/PageSheet.h"

class SectionPageOwner;

// The tabs of the solid box girder dialog: its own "Overall" and the box girder's overhang page.
class DlsBoxGSolid : public PageSheet {
 public:
  DlsBoxGSolid();
  ~DlsBoxGSolid() override;

  // The dialog the pages call back while the user types.
  void setOwner(SectionPageOwner* owner);

  DlpBoxSolid solidPage;
  DlpBoxOverhang overhangPage;
};
