#pragma once

#include "sheets/DlpBoxExterior.h"
#include "sheets/DlpBoxFillet.h"
#include "sheets/DlpBoxOverall.h"
#include "sheets/DlpBoxOverhang.h"
#include "ui/BaseDlp.h"
#include "ui/PageSheet.h"

class SectionPageOwner;

// Holds the interior webs' tab until its page exists.
class DlpBoxInteriorStandIn : public BaseDlp {
 public:
  DlpBoxInteriorStandIn();
};

// The tabs of the box girder dialog, in tab order; the template captions stay the tab texts.
class DlsBoxGirder : public PageSheet {
 public:
  DlsBoxGirder();
  ~DlsBoxGirder() override;

  // The dialog the pages call back while the user types.
  void setOwner(SectionPageOwner* owner);

  DlpBoxOverall overallPage;
  DlpBoxInteriorStandIn interiorPage;
  DlpBoxExterior exteriorPage;
  DlpBoxOverhang overhangPage;
  DlpBoxFillet filletPage;
};
