#pragma once

#include <array>
#include <vector>

#include "fe/FE_DiscreteElem.h"
#include "fe/FE_FunctionIntegrals.h"

class FE_BodyForceIntegrals;

// The 3-D two-node Euler-Bernoulli beam-column. Local x runs from the initial to the terminal
// node, y lies on the web vector's side in the plane of x and the web vector, z completes the
// set. One section set gives a constant section, five sets at the quarter points a quartic
// variation of each property. End forces are computed from the solution when asked for.
class FE_FrameElem : public FE_DiscreteLineElem {
 public:
  FE_FrameElem();

  void initialize(int numLoadCases) override;
  void computeLocalStiffness(FE_Matrix& stiffness) override;
  std::vector<double> computeEndForces(int loadCase, const std::vector<double>& globalDOFs) const override;
  void printResults(std::ostream& os) const override;
  void print(std::ostream& os) const override;
  void evaluateConcentratedLoad(const FE_ElementLoad& load, double* row) const override;
  void evaluateDistributedLoad(const FE_ElementLoad& load, double* row) const override;
  void evaluateDistributedMoment(const FE_ElementLoad& load, double* row) const override;
  void evaluateBodyForce(double* row, double intensity, const std::vector<double>& direction) const override;
  void evaluateBodyTemperature(double* row, double intensity,
                               const std::vector<double>& direction) const override;
  void calcResultantAtX(const FE_Vector3D& point, FE_Matrix& result,
                        const FE_LoadCases& loadCases) const override;
  // The resultants at several points of the element, results[k] (load cases x 6) for
  // points[k]: each load case's end forces and loads are worked out once for all the points.
  // Without a count every case is computed into results sized here; with one, the cases from
  // first on into results sized beforehand to resultRowsFor rows.
  void calcResultantsAtX(const std::vector<FE_Vector3D>& points, const std::vector<FE_Matrix*>& results,
                         const FE_LoadCases& loadCases, int first = 0, int count = -1) const;
  int resultRowsFor(const FE_LoadCases& loadCases) const;
  // Whether a load case has body forces and body temperatures, known beforehand.
  struct CaseBodyLoads {
    bool forces = false;
    bool temperatures = false;
  };
  // calcResultantsAtX's block form for points given by their local x (localResultX) and
  // bodies[l - first] for each case l from first on. The solutions are read from the attached
  // result, or, given rows, from rows + (l - first) * equations. Case l's values go to row
  // l - rowBase of each point's results.
  void calcResultantRows(const std::vector<double>& xs, const std::vector<FE_Matrix*>& results,
                         const FE_LoadCases& loadCases, int first, int count, const CaseBodyLoads* bodies,
                         const double* rows = nullptr, int equations = 0, int rowBase = 0) const;
  double localResultX(const FE_Vector3D& point) const;
  void computeTransformation(FE_Matrix& t) const override;
  // Works out what the result readers keep of the element, so that readers on several threads
  // only read it.
  void prepareResultReading() const;

  void setWebVector(const double* web);
  void getWebVector(double* web) const;
  void getWebVector(std::vector<double>& web) const;
  void collectSectionProperties();
  int getStiffnessKind() const { return stiffnessKind_; }

  // Local displacements of one load case, with the element's own end displacements at
  // released DOFs solved for.
  std::vector<double> localDisplacements(int loadCase, const std::vector<double>& globalDOFs) const;
  // Resultants Fx..Mz at local x for one load case, given that case's end forces.
  std::array<double, 6> resultantAt(double x, int loadCase, const FE_LoadCase& lc,
                                    const std::vector<double>& endForces) const;

 private:
  // An element load of one case in local axes, as the resultants read it.
  struct LocalLoad {
    int type = 0;
    double x1 = 0.0, x2 = 0.0;
    double p[6] = {};
    // The intensity along the load of each direction, for distributed loads of some length.
    std::vector<FE_FunctionIntegrals> intensity;
  };
  void localLoadsOf(int loadCase, std::vector<LocalLoad>& loads) const;
  void localLoadsOf(const std::vector<const FE_ElementLoad*>& caseLoads, std::vector<LocalLoad>& loads) const;
  std::array<double, 6> resultantAt(double x, const FE_LoadCase& lc, const double* endForces,
                                    const std::vector<LocalLoad>& loads, bool bodyForces) const;
  // The six end forces at the start; loaded false when the case has no element or body load
  // on the element.
  void startForces(int loadCase, const double* u, double* e, bool loaded) const;
  FE_FunctionIntegrals makeIntegrals(const std::vector<double>& property, double x1, double x2, double w1,
                                     double w2) const;
  FE_BodyForceIntegrals makeBodyForceIntegrals() const;
  // The six magnitudes of a load in local axes.
  std::vector<double> localMagnitudes(const FE_ElementLoad& load) const;
  double modulusE() const;
  double modulusG() const;
  const FE_Matrix& cachedStiffness() const;
  const FE_Matrix& cachedTransformation() const;
  const FE_Matrix& cachedStiffnessToGlobal() const;
  // The first count end forces of one load case into e from the global DOFs u.
  void endForces(int loadCase, const double* u, double* e, int count = 12) const;

  // The integrals over the whole element that the equivalent loads of every load on it share:
  // 1/A and 1/J, and x^k/Izz and x^k/Iyy for k = 0, 1, 2.
  struct WholeIntegrals {
    bool ready = false;
    double length = 0.0;  // the length they were worked out for
    double area = 0.0;
    double torsion = 0.0;
    double izz[3] = {0.0, 0.0, 0.0};
    double iyy[3] = {0.0, 0.0, 0.0};
  };
  // Those kept by prepareResultReading while they hold (the section properties not collected
  // again since, the same length), else worked out afresh; the same numbers either way.
  WholeIntegrals wholeIntegrals() const;

  double webVector_[3] = {0.0, 0.0, 0.0};
  std::vector<double> sectionAreas_;
  std::vector<double> sectionTorsions_;
  std::vector<double> sectionIyy_;
  std::vector<double> sectionIzz_;
  int stiffnessKind_ = 0;
  // Uncondensed local stiffness and transformation, kept for the result readers.
  mutable FE_Matrix localK_;
  mutable FE_Matrix transform_;
  // K T^T: end forces of an element without releases are this times the global DOFs.
  mutable FE_Matrix stiffnessToGlobal_;
  // Its first six rows by column (entry j * 6 + i is row i, column j): the start forces of a
  // load case are six sums over the columns, run side by side on contiguous values.
  mutable std::array<double, 72> startByColumn_{};
  // Kept by prepareResultReading, dropped by collectSectionProperties.
  mutable WholeIntegrals whole_;
};
