#include "model/GeneralData.h"

#include "core/Persistence.h"
#include "sections/ModelDefaults.h"
#include "units/UnitConverter.h"

GeneralData::GeneralData()
    : ductDiameter_(defaultValue("100.0 mm", "4.0 in")),
      shearInclination_(defaultValue("90.0 deg", "90.0 deg")),
      maxLongSpacing_(defaultValue("600.0 mm", "24.0 in")),
      minAggregate_(defaultValue("25.0 mm", "1.0 in")) {}

void GeneralData::setShearInclination(double angle) {
  const double right = unitConverter.toInternal(90.0, "deg");
  shearInclination_ = angle > right && angle - right <= 1.0e-9 ? right : angle;
}

int GeneralData::getStructureTypeCode() const {
  static const struct {
    const char* text;
    int code;
  } codes[] = {{"Box Girder", 0}, {"T Girder", 0}, {"I Girder", 2},    {"Rect Beam", 3},  {"Solid Slab", 4},
               {"Single T", 5},   {"Double T", 6}, {"Hollow Core", 7}, {"Voided Slab", 8}};
  for (const auto& entry : codes)
    if (structureType_ == entry.text) return entry.code;
  return 0;
}

bool GeneralData::isHighSeismicZone() const {
  return seismicZone_ == "Seismic Zone 3" || seismicZone_ == "Seismic Zone 4";
}

bool GeneralData::isModerateCorrosion() const {
  return corrosion_ != "Severe";
}

bool GeneralData::isAverageTimeDep() const {
  return timeDepLevel_ != "Upper";
}

bool GeneralData::isUnbonded() const {
  return bonding_ == "UnBonded";
}

bool GeneralData::isUngrouted() const {
  return ductGrouting_ == "UnGrouted";
}

bool GeneralData::isBarSteel() const {
  return psSteelType_ == "Bar";
}

int GeneralData::getPSbridgeTypeCode() const {
  if (psBridgeType_ == "PartialPS") return 1;
  if (psBridgeType_ == "Segmental") return 2;
  return 0;
}

bool GeneralData::isLightweight() const {
  return concrDensType_ == "Lightweight" || concrDensType_ == "Sand-Lightweight";
}

int GeneralData::getConcrDensCode() const {
  if (concrDensType_ == "Sand-Lightweight") return 1;
  if (concrDensType_ == "Lightweight") return 2;
  return 0;
}

void GeneralData::persist(Persistence& persistence) {
  persistence.transferString("StructureType", structureType_);
  persistence.transferString("SeismicZone", seismicZone_);
  persistence.transferString("Corrosion", corrosion_);
  persistence.transferReal("RelativeHumidity", relativeHumidity_);
  persistence.transferString("TimeDepLevel", timeDepLevel_);
  persistence.transferString("Bonding", bonding_);
  persistence.transferString("DuctGrouting", ductGrouting_);
  persistence.transferReal("DuctDiameter", ductDiameter_);
  persistence.transferString("PSsteelType", psSteelType_);
  persistence.transferString("PSbridgeType", psBridgeType_);
  persistence.transferReal("ShearInclination", shearInclination_);
  persistence.transferReal("MaxLongSpacing", maxLongSpacing_);
  persistence.transferReal("MinAggregate", minAggregate_);
  persistence.transferString("ConcrDensType", concrDensType_);
}
