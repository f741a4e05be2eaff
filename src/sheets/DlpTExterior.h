#pragma once

#include "sheets/DlpBoxExterior.h"

// "Exterior Girders" of the T girder sheet: the web thicknesses; the hidden
// offsets are carried, mirrored with the thicknesses, and never judged.
class DlpTExterior : public DlpBoxExterior {
 public:
  DlpTExterior() : DlpBoxExterior(296, false) {}
};
