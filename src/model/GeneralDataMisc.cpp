/*
 * Gives the skew angle its default through the unit-aware helper and hands the three skew options
 * to the persistence layer.
 */
#include "model/GeneralDataMisc.h"

#include "core/Persistence.h"
#include "sections/ModelDefaults.h"

GeneralDataMisc::GeneralDataMisc() : specSkewAngle_(defaultValue("0.0 deg", "0.0 deg")) {}

void GeneralDataMisc::persist(Persistence& persistence) {
  persistence.transferReal("SpecSkewAngle", specSkewAngle_);
  persistence.transferInt("SpecSkew", specSkew_);
  persistence.transferInt("SpecStraight", specStraight_);
}
