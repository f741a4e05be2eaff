#pragma once

#include "sheets/DlpTExterior.h"
#include "sheets/DlpTFillet.h"
#include "sheets/DlpTInterior.h"
#include "sheets/DlpTOverall.h"
#include "sheets/DlpTOverhang.h"
#include "ui/PageSheet.h"

class SectionPageOwner;

// The tabs of the T girder dialog, in tab order: the box girder's pages' twins.
class DlsTGirder : public PageSheet {
 public:
  DlsTGirder();
  ~DlsTGirder() override;

  // The dialog the pages call back while the user types.
  void setOwner(SectionPageOwner* owner);

  DlpTOverall overallPage;
  DlpTInterior interiorPage;
  DlpTExterior exteriorPage;
  DlpTOverhang overhangPage;
  DlpTFillet filletPage;
};
