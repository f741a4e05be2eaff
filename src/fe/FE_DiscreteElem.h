#pragma once

#include <memory>
#include <vector>

#include "fe/FE_CrossSection.h"
#include "fe/FE_Element.h"
#include "fe/FE_Vector3D.h"

class FE_ForceRelease;

// Base of the node-to-node elements with element loads: section sets along the member, the
// local-to-global transformation, equivalent nodal loads, and static condensation of end
// releases.
class FE_DiscreteElem : public FE_Element {
 public:
  FE_DiscreteElem() : FE_Element(kDiscreteElement, 0, 0, 0) {}

  bool isDiscrete() const override { return true; }
  void computeGlobalMatrices(FE_Matrix& stiffness, FE_Matrix& loads, const FE_LoadCases& loadCases) override;
  void computeGlobalSystem(FE_Matrix& stiffness, std::vector<int>& cases, FE_Matrix& loads,
                           const FE_LoadCases& loadCases) override;
  void computeLocalLoads(FE_Matrix& loads, const FE_LoadCases& loadCases) override;
  // Adds the equivalent nodal loads (local axes) of load case p to one row.
  void computeLoadRow(int p, const FE_LoadCase& loadCase, double* row) const;
  void print(std::ostream& os) const override;

  // Evaluators add equivalent nodal loads in local axes to one load row (numElemRows_ values).
  virtual void evaluateConcentratedLoad(const FE_ElementLoad& load, double* row) const = 0;
  virtual void evaluateDistributedLoad(const FE_ElementLoad& load, double* row) const = 0;
  virtual void evaluateDistributedMoment(const FE_ElementLoad& load, double* row) const = 0;
  virtual void evaluateBodyForce(double* row, double intensity,
                                 const std::vector<double>& direction) const = 0;
  virtual void evaluateBodyTemperature(double* row, double intensity,
                                       const std::vector<double>& direction) const = 0;
  // One row per load case: Fx, Fy, Fz, Mx, My, Mz at a point in member coordinates.
  virtual void calcResultantAtX(const FE_Vector3D& point, FE_Matrix& result,
                                const FE_LoadCases& loadCases) const = 0;
  // Local to global: the columns hold the local axes in global components.
  virtual void computeTransformation(FE_Matrix& t) const = 0;
  virtual FE_Vector3D toLocalPoint(const FE_Vector3D& point) const = 0;
  // A global vector of numElemRows_ / numNodes_ entries turned into local axes.
  virtual void transformVector(std::vector<double>& v) const;

  void addSectionSet(double location, const FE_CrossSection* section);
  void removeSectionSetsAt(double location);
  const std::vector<std::shared_ptr<FE_SectionProps>>& getSectionSets() const { return sectionSets_; }
  const FE_SectionProps* getFirstSectionSet() const {
    return sectionSets_.empty() ? nullptr : sectionSets_.front().get();
  }
  const FE_SectionProps* getLastSectionSet() const {
    return sectionSets_.empty() ? nullptr : sectionSets_.back().get();
  }

  void setForceRelease(const FE_ForceRelease* release);
  const FE_ForceRelease* getForceRelease() const { return forceRelease_; }
  bool hasForceRelease() const { return hasForceRelease_; }
  void setInitialEndReleased(bool b) { initialEndReleased_ = b; }
  void setTerminalEndReleased(bool b) { terminalEndReleased_ = b; }
  bool isInitialEndReleased() const { return initialEndReleased_; }
  bool isTerminalEndReleased() const { return terminalEndReleased_; }
  // Per element DOF: released flag and the magnitude the released DOF keeps carrying.
  void effectiveReleases(std::vector<bool>& released, std::vector<double>& magnitudes) const;

  // Condenses the released DOFs out of the local K and F. A released DOF without stiffness
  // (a mechanism, such as torsion released at both ends) raises FE_Error naming the element.
  void condenseReleases(FE_Matrix& stiffness, FE_Matrix& loads) const;

 protected:
  FE_DiscreteElem(int type, int numNodes, int numRows, int numResults)
      : FE_Element(type, numNodes, numRows, numResults) {}

 private:
  // Shared by copies of the element; they live as long as any of them.
  std::vector<std::shared_ptr<FE_SectionProps>> sectionSets_;
  bool hasForceRelease_ = false;
  bool initialEndReleased_ = false;
  bool terminalEndReleased_ = false;
  const FE_ForceRelease* forceRelease_ = nullptr;
};

// Base of two-node line elements: the element length, member to local coordinates, and the
// clipping of a member load to the element.
class FE_DiscreteLineElem : public FE_DiscreteElem {
 public:
  void initialize(int numLoadCases) override;
  void print(std::ostream& os) const override;
  // (x - x0 clamped to [0, L], y, z), x0 the element's start station.
  FE_Vector3D toLocalPoint(const FE_Vector3D& point) const override;
  // A copy of the load with local positions and, for distributed kinds, magnitudes at the
  // element's ends where the load reaches past them.
  virtual FE_ElementLoad localizeElementLoad(const FE_ElementLoad& load) const;

  double getLength() const { return elemLength_; }
  void computeLength();
  FE_Vector3D pointAt(double x) const;
  // Member x of the element's first section set (0 without sets).
  double getStartStation() const;

 protected:
  FE_DiscreteLineElem(int type, int numResults = 12) : FE_DiscreteElem(type, 2, 12, numResults) {}

 private:
  double elemLength_ = 0.0;
};
