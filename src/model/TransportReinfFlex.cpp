/*
 * Keeps the rows in five parallel vectors, one per property, so index n in each describes the same
 * row. Only addRow and clearRows change them, and both touch all five, which keeps the lengths
 * equal; each row getter checks the index before it reads.
 */
#include "model/TransportReinfFlex.h"

#include "model/TransportSupport.h"

// Leaves the found flag and the summary values alone; only the rows go.
void TransportReinfFlex::clearRows() {
  rowYieldStrengths_.clear();
  rowFirstCoordinates_.clear();
  rowSecondCoordinates_.clear();
  rowBundleAreas_.clear();
  rowElasticModuli_.clear();
}

void TransportReinfFlex::addRow(double yieldStrength, std::vector<double> firstCoordinates,
                                std::vector<double> secondCoordinates, double bundleArea,
                                double elasticModulus) {
  rowYieldStrengths_.push_back(yieldStrength);
  rowFirstCoordinates_.push_back(std::move(firstCoordinates));
  rowSecondCoordinates_.push_back(std::move(secondCoordinates));
  rowBundleAreas_.push_back(bundleArea);
  rowElasticModuli_.push_back(elasticModulus);
}

double TransportReinfFlex::getRowYieldStrength(int row) const {
  checkTransportIndex("TransportReinfFlex", "row", row, rowYieldStrengths_.size());
  return rowYieldStrengths_[row];
}

void TransportReinfFlex::getRowCoordinates(int row, std::vector<double>& first,
                                           std::vector<double>& second) const {
  // One check covers both reads, since addRow lengthens the two coordinate vectors together.
  checkTransportIndex("TransportReinfFlex", "row", row, rowFirstCoordinates_.size());
  first = rowFirstCoordinates_[row];
  second = rowSecondCoordinates_[row];
}

double TransportReinfFlex::getRowBundleArea(int row) const {
  checkTransportIndex("TransportReinfFlex", "row", row, rowBundleAreas_.size());
  return rowBundleAreas_[row];
}

double TransportReinfFlex::getRowElasticModulus(int row) const {
  checkTransportIndex("TransportReinfFlex", "row", row, rowElasticModuli_.size());
  return rowElasticModuli_[row];
}
