#pragma once

#include <string>

class Persistence;

// General design data that the prestress, loss and check code read: structure type, seismic
// zone, corrosion, humidity, time-dependent loss level, ducts, prestressing steel, bridge type,
// shear crack inclination, longitudinal bar spacing, aggregate size and concrete density. Texts
// are compared exactly, case included. Its keys go straight into the model input's element.
class GeneralData {
 public:
  // The unit-dependent lengths follow the document's unit system.
  GeneralData();
  GeneralData(const GeneralData&) = default;
  GeneralData& operator=(const GeneralData&) = default;
  virtual ~GeneralData() = default;

  void persist(Persistence& persistence);

  std::string getStructureType() const { return structureType_; }
  void setStructureType(const std::string& type) { structureType_ = type; }
  std::string getSeismicZone() const { return seismicZone_; }
  void setSeismicZone(const std::string& zone) { seismicZone_ = zone; }
  std::string getCorrosion() const { return corrosion_; }
  void setCorrosion(const std::string& corrosion) { corrosion_ = corrosion; }
  double getRelativeHumidity() const { return relativeHumidity_; }
  void setRelativeHumidity(double humidity) { relativeHumidity_ = humidity; }
  std::string getTimeDepLevel() const { return timeDepLevel_; }
  void setTimeDepLevel(const std::string& level) { timeDepLevel_ = level; }
  std::string getBonding() const { return bonding_; }
  void setBonding(const std::string& bonding) { bonding_ = bonding; }
  std::string getDuctGrouting() const { return ductGrouting_; }
  void setDuctGrouting(const std::string& grouting) { ductGrouting_ = grouting; }
  double getDuctDiameter() const { return ductDiameter_; }
  void setDuctDiameter(double diameter) { ductDiameter_ = diameter; }
  std::string getPSsteelType() const { return psSteelType_; }
  void setPSsteelType(const std::string& type) { psSteelType_ = type; }
  std::string getPSbridgeType() const { return psBridgeType_; }
  void setPSbridgeType(const std::string& type) { psBridgeType_ = type; }
  double getShearInclination() const { return shearInclination_; }
  // A value over 90 degrees by no more than rounding is stored as exactly 90.
  void setShearInclination(double angle);
  double getMaxLongSpacing() const { return maxLongSpacing_; }
  void setMaxLongSpacing(double spacing) { maxLongSpacing_ = spacing; }
  double getMinAggregate() const { return minAggregate_; }
  void setMinAggregate(double size) { minAggregate_ = size; }
  std::string getConcrDensType() const { return concrDensType_; }
  void setConcrDensType(const std::string& type) { concrDensType_ = type; }

  // The texts as the computing code asks for them.
  // "T Girder" shares code 0 with "Box Girder"; there is no code 1.
  int getStructureTypeCode() const;
  bool isHighSeismicZone() const;
  bool isModerateCorrosion() const;
  bool isAverageTimeDep() const;
  bool isUnbonded() const;
  bool isUngrouted() const;
  bool isBarSteel() const;
  int getPSbridgeTypeCode() const;
  bool isLightweight() const;
  int getConcrDensCode() const;

 private:
  std::string structureType_ = "Box Girder";
  std::string seismicZone_ = "Seismic Zone 4";
  std::string corrosion_ = "Moderate";
  double relativeHumidity_ = 70.0;
  std::string timeDepLevel_ = "Average";
  std::string bonding_ = "Bonded";
  std::string ductGrouting_ = "Grouted";
  double ductDiameter_ = 0.0;
  std::string psSteelType_ = "Strand";
  std::string psBridgeType_ = "Prestress";
  double shearInclination_ = 0.0;
  double maxLongSpacing_ = 0.0;
  double minAggregate_ = 0.0;
  std::string concrDensType_ = "Normal";
};
