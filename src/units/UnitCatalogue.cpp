#include "units/UnitCatalogue.h"

#include <cmath>

double UnitCatalogue::degreesPerRadian() {
  return 45.0 / std::atan(1.0);
}

const UnitCatalogue& unitCatalogue() {
  // Built on first use, so static initialisers elsewhere may already use it.
  static const UnitCatalogue catalogue;
  return catalogue;
}
