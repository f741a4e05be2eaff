#pragma once

#include "sheets/DlpBoxExterior.h"
#include "sheets/DlpBoxFillet.h"
#include "sheets/DlpBoxInterior.h"
#include "sheets/DlpBoxOverall.h"
#include "sheets/DlpBoxOverhang.h"
#include "ui/PageSheet.h"

class SectionPageOwner;

// The tabs of the box girder dialog, in tab order; the template captions stay the tab texts.
class DlsBoxGirder : public PageSheet {
 public:
  DlsBoxGirder();
  ~DlsBoxGirder() override;

  // The dialog the pages call back while the user types.
  void setOwner(SectionPageOwner* owner);

  DlpBoxOverall overallPage;
  DlpBoxInterior interiorPage;
  DlpBoxExterior exteriorPage;
  DlpBoxOverhang overhangPage;
  DlpBoxFillet filletPage;
};
