#pragma once

#include "fe/FE_DiscreteElem.h"

// Penalty link: the terminal node follows the initial node as a rigid body, imposed by a very
// stiff penalty matrix in global axes. Takes no element loads and has no element results.
class FE_PenElem : public FE_DiscreteElem {
 public:
  FE_PenElem() : FE_DiscreteElem(kPenLinkElement, 2, 12, 12) {}

  double getPenalty() const { return penalty_; }

  void computeLocalStiffness(FE_Matrix& stiffness) override;
  void computeLocalLoads(FE_Matrix&, const FE_LoadCases&) override {}
  void computeGlobalSystem(FE_Matrix& stiffness, std::vector<int>& cases, FE_Matrix& loads,
                           const FE_LoadCases&) override {
    computeLocalStiffness(stiffness);
    cases.clear();
    loads.resize(0, 12);
  }
  std::vector<double> getElementSolution(int) const override { return {0.0}; }
  std::vector<double> computeEndForces(int, const std::vector<double>&) const override {
    return std::vector<double>(12, 0.0);
  }
  void printResults(std::ostream& os) const override;
  void print(std::ostream& os) const override;
  void evaluateConcentratedLoad(const FE_ElementLoad&, double*) const override;
  void evaluateDistributedLoad(const FE_ElementLoad&, double*) const override;
  void evaluateDistributedMoment(const FE_ElementLoad&, double*) const override;
  void evaluateBodyForce(double*, double, const std::vector<double>&) const override;
  void evaluateBodyTemperature(double*, double, const std::vector<double>&) const override;
  void calcResultantAtX(const FE_Vector3D&, FE_Matrix&, const FE_LoadCases&) const override;
  void computeTransformation(FE_Matrix& t) const override;
  FE_Vector3D toLocalPoint(const FE_Vector3D& point) const override { return point; }

 private:
  double penalty_ = 1.0e14;
};
