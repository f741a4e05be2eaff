#pragma once

#include "sheets/DlpBoxOverall.h"

// "Overall" of the T girder sheet: the box page with "Width" and "Depth" and no
// bottom slab to see. The hidden slab keeps the text the dialog wrote and is
// parsed by its read but never judged.
class DlpTOverall : public DlpBoxOverall {
 public:
  DlpTOverall()
      : DlpBoxOverall(
            Variant{299, "Width", "Depth", "T girder must have a name", "T girder name is empty", false}) {}
};
