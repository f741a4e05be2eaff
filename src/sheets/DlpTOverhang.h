#pragma once

#include "sheets/DlpBoxOverhang.h"

// "Overhangs" of the T girder sheet: the box page under its own template.
class DlpTOverhang : public DlpBoxOverhang {
 public:
  DlpTOverhang() : DlpBoxOverhang(298) {}
};
