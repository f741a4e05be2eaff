#pragma once

#include <vector>

#include "fe/FE_Element.h"

// A given 6 x 6 stiffness between two nodes, in the spring's own local axes: x along the
// local x axis, y in the plane of the two given axes.
class FE_SpringElem : public FE_Element {
 public:
  FE_SpringElem() : FE_Element(kSpringElement, 2, 12, 12) {}

  void computeGlobalMatrices(FE_Matrix& stiffness, FE_Matrix& loads, const FE_LoadCases& loadCases) override;
  void computeGlobalSystem(FE_Matrix& stiffness, std::vector<int>& cases, FE_Matrix& loads,
                           const FE_LoadCases& loadCases) override {
    FE_Matrix none;
    computeGlobalMatrices(stiffness, none, loadCases);
    cases.clear();
    loads.resize(0, 12);
  }
  void computeLocalStiffness(FE_Matrix& stiffness) override;
  void computeLocalLoads(FE_Matrix& loads, const FE_LoadCases&) override { loads.zero(); }
  // End forces K (T^T u) at I (0-5) and J (6-11) in local axes.
  std::vector<double> computeEndForces(int loadCase, const std::vector<double>& globalDOFs) const override;
  void printResults(std::ostream& os) const override;
  void print(std::ostream& os) const override;

  virtual void computeTransformation(FE_Matrix& t) const;
  // (load cases x 6): the negated end forces at I.
  virtual void getSpringForces(FE_Matrix& result, const FE_LoadCases& loadCases) const;

  void setLocalXaxis(const std::vector<double>& x);
  void setLocalYaxis(const std::vector<double>& y);
  std::vector<double> getLocalXaxis() const { return localXaxis_; }
  std::vector<double> getLocalYaxis() const { return localYaxis_; }
  // Takes entries (0..5, 0..5) of a matrix of at least 6 x 6.
  void setSpringStiffness(const FE_Matrix& k);
  FE_Matrix getSpringStiffness() const { return springStiff_; }

 private:
  std::vector<double> localXaxis_ = std::vector<double>(3, 0.0);
  std::vector<double> localYaxis_ = std::vector<double>(3, 0.0);
  FE_Matrix springStiff_;
};
