/*
 * Turns the design data's stored texts into the codes and flags the computing code asks for, and
 * hands every field to the persistence layer. The setters keep a text as given and each query
 * compares it exactly, so an unknown text set that way falls to the query's default answer. The
 * word lists in persist limit what a document may hold and have to stay in step with the literals
 * compared in the queries.
 */
#include "model/GeneralData.h"

#include "core/Persistence.h"
#include "sections/ModelDefaults.h"
#include "units/UnitConverter.h"

// These four replace the 0.0 initialisers of the header; the other members keep the defaults given
// there.
GeneralData::GeneralData()
    : ductDiameter_(defaultValue("100.0 mm", "4.0 in")),
      shearInclination_(defaultValue("90.0 deg", "90.0 deg")),
      maxLongSpacing_(defaultValue("600.0 mm", "24.0 in")),
      minAggregate_(defaultValue("25.0 mm", "1.0 in")) {}

void GeneralData::setShearInclination(double angle) {
  const double right = unitConverter.toInternalSymbol(90.0, "deg");
  // An excess of up to 1.0e-9 in the internal angle unit snaps to the right angle. A larger excess
  // and any smaller angle are stored unchanged, with no range check.
  shearInclination_ = angle > right && angle - right <= 1.0e-9 ? right : angle;
}

int GeneralData::getStructureTypeCode() const {
  static const struct {
    const char* text;
    int code;
  } codes[] = {{"Box Girder", 0}, {"T Girder", 0}, {"I Girder", 2},    {"Rect Beam", 3},  {"Solid Slab", 4},
               {"Single T", 5},   {"Double T", 6}, {"Hollow Core", 7}, {"Voided Slab", 8}};
  // The first matching row gives the code, so "Solid Slab" yields 4; a text found in no row ends
  // at the final 0, the box girder's code.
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

// Only "Upper" is excluded, so an unknown text counts as average.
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

// "Prestress" has no test of its own: it shares 0 with any unknown text.
int GeneralData::getPSbridgeTypeCode() const {
  if (psBridgeType_ == "PartialPS") return 1;
  if (psBridgeType_ == "Segmental") return 2;
  return 0;
}

bool GeneralData::isLightweight() const {
  return concrDensType_ == "Lightweight" || concrDensType_ == "Sand-Lightweight";
}

// Non-zero for exactly the two texts isLightweight accepts, so a new lightweight density has to be
// added to both methods.
int GeneralData::getConcrDensCode() const {
  if (concrDensType_ == "Sand-Lightweight") return 1;
  if (concrDensType_ == "Lightweight") return 2;
  return 0;
}

// A new structure type needs an entry both in the word list here and in the table of
// getStructureTypeCode: without the first a document holding it is refused, without the second it
// is coded as a box girder.
void GeneralData::persist(Persistence& persistence) {
  // The computing code reads any text it does not know as the default (normal weight, moderate
  // corrosion, a box girder): a document holding another is refused rather than analysed as one.
  persistence.transferWord("StructureType", structureType_,
                           {"Box Girder", "T Girder", "I Girder", "Rect Beam", "Solid Slab", "Single T", "Double T",
                            "Hollow Core", "Voided Slab"});
  persistence.transferWord("SeismicZone", seismicZone_,
                           {"Seismic Zone 1", "Seismic Zone 2", "Seismic Zone 3", "Seismic Zone 4"});
  persistence.transferWord("Corrosion", corrosion_, {"Moderate", "Severe"});
  persistence.transferReal("RelativeHumidity", relativeHumidity_);
  persistence.transferWord("TimeDepLevel", timeDepLevel_, {"Average", "Upper"});
  persistence.transferWord("Bonding", bonding_, {"Bonded", "UnBonded"});
  persistence.transferWord("DuctGrouting", ductGrouting_, {"Grouted", "UnGrouted"});
  persistence.transferReal("DuctDiameter", ductDiameter_);
  persistence.transferWord("PSsteelType", psSteelType_, {"Strand", "Bar"});
  persistence.transferWord("PSbridgeType", psBridgeType_, {"Prestress", "PartialPS", "Segmental"});
  persistence.transferReal("ShearInclination", shearInclination_);
  persistence.transferReal("MaxLongSpacing", maxLongSpacing_);
  persistence.transferReal("MinAggregate", minAggregate_);
  // The shear report names the densities "Sand Lightweight" and "All Lightweight"; a document
  // edited after it means those.
  persistence.transferWord("ConcrDensType", concrDensType_, {"Normal", "Lightweight", "Sand-Lightweight"},
                           {{"Sand Lightweight", "Sand-Lightweight"}, {"All Lightweight", "Lightweight"}});
}
