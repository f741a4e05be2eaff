#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"

class BridgePoint;

// The flexural bars of one face at one section (ProviderKind::bridgeModel): the rows whose row-location
// text equals the request's, one entry per row found, and the bar-area-weighted summary over
// every bundle found. A request that finds nothing writes found false and empty rows and leaves
// the summary as it was.
class TransportReinfFlex : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportReinfFlex"; }

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }
  void setRowLocation(std::string location) { rowLocation_ = std::move(location); }
  std::string getRowLocation() const { return rowLocation_; }
  void setFound(bool found) { found_ = found; }
  bool isFound() const { return found_; }

  void setYieldStrength(double value) { yieldStrength_ = value; }
  double getYieldStrength() const { return yieldStrength_; }
  void setCentroid(double first, double second) {
    centroid1_ = first;
    centroid2_ = second;
  }
  void getCentroid(double& first, double& second) const {
    first = centroid1_;
    second = centroid2_;
  }
  void setTotalArea(double value) { totalArea_ = value; }
  double getTotalArea() const { return totalArea_; }
  void setElasticModulus(double value) { elasticModulus_ = value; }
  double getElasticModulus() const { return elasticModulus_; }

  void clearRows();
  void addRow(double yieldStrength, std::vector<double> firstCoordinates,
              std::vector<double> secondCoordinates, double bundleArea, double elasticModulus);
  int getNumRows() const { return static_cast<int>(rowYieldStrengths_.size()); }
  // Each raises std::out_of_range for a row outside 0 to getNumRows() - 1.
  double getRowYieldStrength(int row) const;
  void getRowCoordinates(int row, std::vector<double>& first, std::vector<double>& second) const;
  double getRowBundleArea(int row) const;
  double getRowElasticModulus(int row) const;

 private:
  BridgePoint* point_ = nullptr;
  std::string rowLocation_ = "?";
  bool found_ = false;
  double yieldStrength_ = 0.0;
  double centroid1_ = 0.0;
  double centroid2_ = 0.0;
  double totalArea_ = 0.0;
  double elasticModulus_ = 0.0;
  std::vector<double> rowYieldStrengths_;
  std::vector<std::vector<double>> rowFirstCoordinates_;
  std::vector<std::vector<double>> rowSecondCoordinates_;
  std::vector<double> rowBundleAreas_;
  std::vector<double> rowElasticModuli_;
};
