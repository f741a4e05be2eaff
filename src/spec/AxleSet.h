#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"

// A group of axles at fixed spacings, front axle first. Spacing k is the distance from axle k to
// axle k+1, so a well-formed group has one spacing fewer than weights.
class AxleSet : public AppObject {
 public:
  AxleSet() = default;

  std::string getClassName() const override { return "AxleSet"; }
  AxleSet* clone() const override { return new AxleSet(*this); }
  void persist(Persistence& persistence) override;

  // Replaces both lists; the span becomes the sum of the spacings.
  void setAxles(const std::vector<double>& weights, const std::vector<double>& spacings);
  int getNumAxles() const { return static_cast<int>(axleWeights_.size()); }
  std::vector<double> getAxleWeights() const { return axleWeights_; }
  std::vector<double> getAxleSpacings() const { return axleSpacings_; }
  // The same lists, read in place (valid while the group is unchanged).
  const std::vector<double>& axleWeights() const { return axleWeights_; }
  const std::vector<double>& axleSpacings() const { return axleSpacings_; }
  double getAxleSpan() const { return axleSpan_; }
  // Back axle first; the span stays.
  void reverse();

  // While a document is read: where the group's span stands (0 for a document without one), and
  // the span as stored before it was taken as the sum of the spacings.
  struct ReadPlaces {
    int spanLine = 0;
    bool holdsSpan = false;
    double storedSpan = 0.0;
  };
  const ReadPlaces& readPlaces() const { return readPlaces_; }

 private:
  std::vector<double> axleWeights_;
  std::vector<double> axleSpacings_;
  double axleSpan_ = 0.0;
  ReadPlaces readPlaces_;
};
