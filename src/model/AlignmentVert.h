#pragma once

#include <string>
#include <vector>

#include "sections/BridgeObject.h"
#include "units/ArchiStation.h"

// The profile of the roadway: straight grades joined by parabolic vertical curves, fixed by one
// reference station with its elevation and slope. Slopes are rise over run, positive upward in
// the direction of increasing stations. Gives the profile elevation (the top of the girder) at a
// station or at a distance from the bridge begin station.
//
// Every setter but setBridgeBeginStation clears the computed data; queries then fail until
// compute runs. The class accepts curves in any order: the editor checks them.
class AlignmentVert : public BridgeObject {
 public:
  AlignmentVert();
  AlignmentVert(const AlignmentVert& other) = default;
  AlignmentVert& operator=(const AlignmentVert& other) = default;
  ~AlignmentVert() override = default;

  void persist(Persistence& persistence) override;
  // It measures from the model's own begin station, which goes only with the model.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  std::string getClassName() const override { return "AlignmentVert"; }
  AlignmentVert* clone() const override { return new AlignmentVert(*this); }

  void setReferenceStation(const ArchiStation& station);
  ArchiStation getReferenceStation() const { return referenceStation_; }
  void setRefElev(double elevation);
  double getRefElev() const { return refElev_; }
  void setRefSlope(double slope);
  double getRefSlope() const { return refSlope_; }

  int getNumCurves() const { return static_cast<int>(curveBCs_.size()); }
  // Appends a curve (begin 0.0, length 0.0, end slope 0.0); its index.
  int addCurve();
  void clearCurves();
  // Indices are the caller's to keep in range.
  void setCurveBC(int index, const ArchiStation& station);
  ArchiStation getCurveBC(int index) const { return curveBCs_[index]; }
  // A length of 0 or less is a grade break.
  void setCurveLength(int index, double length);
  double getCurveLength(int index) const { return curveLengths_[index]; }
  // The slope of the grade ahead of the curve.
  void setCurveEndSlope(int index, double slope);
  double getCurveEndSlope(int index) const { return curveEndSlopes_[index]; }

  // The model's bridge begin station (not owned, shared by copies); elevation queries need it.
  void setBridgeBeginStation(ArchiStation* station) { beginStation_ = station; }
  ArchiStation* getBridgeBeginStation() const { return beginStation_; }
  const ArchiStation* const* bridgeBeginStationReference() const { return &beginStation_; }

  void compute();
  bool isComputed() const { return computed_; }
  // The same answers as the horizontal alignment's, with these curves.
  void locateStation(const ArchiStation& station, int& curve, int& nextCurve) const;
  void getElevationAtStation(const ArchiStation& station, double& elevation) const;
  void getElevation(double distance, double& elevation) const;
  std::vector<ArchiStation> getCurveECs() const;
  std::vector<double> getCurveECElevations() const;
  // A preview profile over the given length from the reference station, without repeated points.
  void getPlotPoints(double length, std::vector<double>& stations, std::vector<double>& elevations) const;

  // The most chords one curve of the preview is drawn with.
  static constexpr int kMaxPlotChords = 5000;

 private:
  void invalidate() { computed_ = false; }
  void checkComputed() const;
  // The slope of the grade behind the curve.
  double incomingSlope(int curve) const;

  ArchiStation referenceStation_;
  double refElev_ = 0.0;
  double refSlope_ = 0.0;
  std::vector<ArchiStation> curveBCs_;
  std::vector<double> curveLengths_;
  std::vector<double> curveEndSlopes_;
  ArchiStation* beginStation_ = nullptr;

  bool computed_ = false;
  std::vector<ArchiStation> curveECs_;
  std::vector<double> beginStations_;
  std::vector<double> beginElevations_;
  std::vector<double> endStations_;
  std::vector<double> endElevations_;
};
