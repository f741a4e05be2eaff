#pragma once

#include "sheets/DlpBoxFillet.h"

// "Fillets" of the T girder sheet: the top fillet only; the hidden bottom pair
// travels unjudged.
class DlpTFillet : public DlpBoxFillet {
 public:
  DlpTFillet() : DlpBoxFillet(297, false) {}
};
