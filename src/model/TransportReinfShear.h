#pragma once

#include <string>
#include <vector>

#include "core/DataTransport.h"

class BridgePoint;

// The stirrups at one section (ProviderKind::bridgeModel): one segment per stirrup set that covers the
// section, and the Av-weighted summary over them (equivalent spacing = sum(Av) / sum(Av / s)).
// A request that finds nothing leaves the summary as it was.
class TransportReinfShear : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportReinfShear"; }

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }
  void setFound(bool found) { found_ = found; }
  bool isFound() const { return found_; }

  void setEquivalentSpacing(double value) { equivalentSpacing_ = value; }
  double getEquivalentSpacing() const { return equivalentSpacing_; }
  void setTotalAv(double value) { totalAv_ = value; }
  double getTotalAv() const { return totalAv_; }
  void setTotalBundleArea(double value) { totalBundleArea_ = value; }
  double getTotalBundleArea() const { return totalBundleArea_; }
  void setElasticModulus(double value) { elasticModulus_ = value; }
  double getElasticModulus() const { return elasticModulus_; }
  void setYieldStrength(double value) { yieldStrength_ = value; }
  double getYieldStrength() const { return yieldStrength_; }

  void clearSegments();
  void addSegment(double spacing, double av, double elasticModulus, double yieldStrength);
  int getNumSegments() const { return static_cast<int>(segmentAv_.size()); }
  // Each raises std::out_of_range for a segment outside 0 to getNumSegments() - 1.
  double getSegmentSpacing(int segment) const;
  double getSegmentAv(int segment) const;
  double getSegmentElasticModulus(int segment) const;
  double getSegmentYieldStrength(int segment) const;

 private:
  BridgePoint* point_ = nullptr;
  bool found_ = false;
  double equivalentSpacing_ = 0.0;
  double totalAv_ = 0.0;
  double totalBundleArea_ = 0.0;
  double elasticModulus_ = 0.0;
  double yieldStrength_ = 0.0;
  std::vector<double> segmentSpacings_;
  std::vector<double> segmentAv_;
  std::vector<double> segmentElasticModuli_;
  std::vector<double> segmentYieldStrengths_;
};
