#pragma once

#include <string>
#include <vector>

#include "sections/BridgeObject.h"
#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"

// The plan geometry of the roadway: straight tangents joined by circular curves, fixed by one
// reference station with its coordinates and bearing, and the lateral offset of the bridge line
// from it. Turns stations (or distances from the bridge begin station) into north and east
// coordinates and tangent bearings. Azimuths are degrees clockwise from north; the direction of
// azimuth a is (east, north) = (sin a, cos a) and the normal points to the right of the
// direction of increasing stations.
//
// Every setter but setBridgeBeginStation clears the computed data; queries then fail until
// compute runs. The class accepts curves in any order: the editor checks them.
class AlignmentHorz : public BridgeObject {
 public:
  AlignmentHorz();
  AlignmentHorz(const AlignmentHorz& other) = default;
  AlignmentHorz& operator=(const AlignmentHorz& other) = default;
  ~AlignmentHorz() override = default;

  void persist(Persistence& persistence) override;
  // It measures from the model's own begin station, which goes only with the model.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  std::string getClassName() const override { return "AlignmentHorz"; }
  AlignmentHorz* clone() const override { return new AlignmentHorz(*this); }

  void setReferenceBearing(const ArchiBearing& bearing);
  ArchiBearing getReferenceBearing() const { return referenceBearing_; }
  void setReferenceStation(const ArchiStation& station);
  ArchiStation getReferenceStation() const { return referenceStation_; }
  // 'E' or 'W' sets the east-west coordinate and its letter, 'N' or 'S' the north-south one.
  void setCoordinate(char letter, double value);
  // The coordinate stored under that letter; 0.0 for a letter not stored ('S' of an 'N' value).
  double getCoordinate(char letter) const;
  char getNSdir() const { return nsDir_; }
  char getEWdir() const { return ewDir_; }

  int getNumCurves() const { return static_cast<int>(curveBCs_.size()); }
  // Appends a curve (begin 0.0, radius 0.0, direction '?', bearing due east); its index.
  int addCurve();
  void clearCurves();
  // Indices are the caller's to keep in range.
  void setCurveBC(int index, const ArchiStation& station);
  ArchiStation getCurveBC(int index) const { return curveBCs_[index]; }
  // Direction 'R' turns right (clockwise), anything else left; a radius of 0 or less is an angle
  // point.
  void setCurveRadius(int index, char direction, double radius);
  double getCurveRadius(int index) const { return curveRadii_[index]; }
  char getCurveRadiusDir(int index) const { return curveRadiusDirs_[index]; }
  // The bearing of the tangent ahead of the curve.
  void setCurveBearing(int index, const ArchiBearing& bearing);
  ArchiBearing getCurveBearing(int index) const { return curveBearings_[index]; }

  // '0' none, 'C' constant OffsetA, 'V' from OffsetA at station A to OffsetB at station B.
  void setOffsetType(char type);
  char getOffsetType() const { return offsetType_; }
  void setOffsetA(double offset);
  double getOffsetA() const { return offsetA_; }
  void setOffsetB(double offset);
  double getOffsetB() const { return offsetB_; }
  void setOffsetStationA(const ArchiStation& station);
  ArchiStation getOffsetStationA() const { return offsetStationA_; }
  void setOffsetStationB(const ArchiStation& station);
  ArchiStation getOffsetStationB() const { return offsetStationB_; }

  // The model's bridge begin station (not owned, shared by copies); every query needs it.
  void setBridgeBeginStation(ArchiStation* station) { beginStation_ = station; }
  ArchiStation* getBridgeBeginStation() const { return beginStation_; }
  const ArchiStation* const* bridgeBeginStationReference() const { return &beginStation_; }

  void compute();
  bool isComputed() const { return computed_; }
  // (-1, -1) with no curves, before the bridge begin station or when the reference station lies
  // after it; (-1, 0) before the first curve; (i, i) inside curve i, ends included; (i, i + 1)
  // on the tangent after curve i; (last, -1) after the last curve.
  void locateStation(const ArchiStation& station, int& curve, int& nextCurve) const;
  // The plan point of the bridge line, offset included.
  void getCoordinatesAtStation(const ArchiStation& station, double& north, double& east) const;
  void getCoordinates(double distance, double& north, double& east) const;
  // Tangent azimuth in degrees, below 360.
  double getBearingAtStation(const ArchiStation& station) const;
  double getBearing(double distance) const;
  // Tangent azimuth + 90 degrees, below 360.
  double getNormalBearingAtStation(const ArchiStation& station) const;
  double getNormalBearing(double distance) const;
  std::vector<ArchiStation> getCurveECs() const;
  // A preview polyline over the given length from the reference station: the alignment with an
  // arrow at the reference station, or the offset line when offsetLine is set.
  void getPlotPoints(double length, std::vector<double>& east, std::vector<double>& north,
                     bool offsetLine) const;

  // The most chords one curve of the preview is drawn with.
  static constexpr int kMaxPlotChords = 5000;

 private:
  void invalidate() { computed_ = false; }
  void checkComputed() const;
  ArchiStation stationAt(double distance) const;
  double beginStationValue() const;
  // The clamped offset at a station value (the preview extrapolates: clamp false).
  double offsetAt(double station, bool clamp) const;
  double incomingAzimuth(int curve) const;
  // The normals of a curve's incoming and outgoing tangents, unwrapped for its direction.
  void curveNormals(int curve, double incoming, double& normalIn, double& normalOut) const;

  ArchiBearing referenceBearing_;
  ArchiStation referenceStation_;
  char nsDir_ = 'N';
  double nsCoord_ = 0.0;
  char ewDir_ = 'E';
  double ewCoord_ = 0.0;
  std::vector<ArchiStation> curveBCs_;
  std::vector<double> curveRadii_;
  std::vector<char> curveRadiusDirs_;
  std::vector<ArchiBearing> curveBearings_;
  char offsetType_ = '0';
  double offsetA_ = 0.0;
  double offsetB_ = 0.0;
  ArchiStation offsetStationA_;
  ArchiStation offsetStationB_;
  ArchiStation* beginStation_ = nullptr;

  bool computed_ = false;
  double referenceEast_ = 0.0;
  double referenceNorth_ = 0.0;
  std::vector<ArchiStation> curveECs_;
  std::vector<double> bcEast_;
  std::vector<double> bcNorth_;
  std::vector<double> ecEast_;
  std::vector<double> ecNorth_;
};
