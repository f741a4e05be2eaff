#pragma once

#include "sheets/DlpBoxInterior.h"

// "Interior Girders" of the T girder sheet: without interior webs any
// distribution may stand.
class DlpTInterior : public DlpBoxInterior {
 public:
  DlpTInterior() : DlpBoxInterior(300, false) {}
};
