#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "fe/FE_Vector3D.h"

class FE_Result;

// A point of the model with its fields, its equation numbers and, after the solution, a view
// of its part of every load case's solution. The solution is stored once, in the result store;
// a node reads its values from there (its equations are consecutive).
class FE_Node {
 public:
  static constexpr int kDisplacement = 0;
  static constexpr int kRotation = 1;
  static constexpr int kPressure = 2;

  FE_Node() = default;
  FE_Node(const FE_Node&) = default;
  FE_Node& operator=(const FE_Node&) = default;

  static int displacementDOFs() { return 3; }
  static int rotationDOFs() { return 3; }
  static int pressureDOFs() { return 1; }
  // DOF count of a field, 0 for an unknown identifier.
  static int fieldDOFs(int fieldID);

  std::string getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getGlobalNodeID() const { return globalNodeID_; }
  void setGlobalNodeID(int id) { globalNodeID_ = id; }
  FE_Vector3D getCoordinates() const { return coordinates_; }
  void setCoordinates(const FE_Vector3D& c) { coordinates_ = c; }
  void setCoordinates(double x, double y, double z) { coordinates_ = FE_Vector3D(x, y, z); }
  bool getPrintFlag() const { return printFlag_; }
  void setPrintFlag(bool flag) { printFlag_ = flag; }
  int getTotalDOFs() const { return totalDOFs_; }

  void addFieldSolution(int fieldID) { fieldIDs_.push_back(fieldID); }
  void addFirstEqnID(int eqn) { firstEqnIDs_.push_back(eqn); }
  void normalizeFields();
  void clearFirstEqnIDs() { firstEqnIDs_.clear(); }
  void addNodalDOFs(int count) { totalDOFs_ += count; }
  const std::vector<int>& getFieldIDs() const { return fieldIDs_; }
  const std::vector<int>& getFirstEqnIDs() const { return firstEqnIDs_; }
  // First equation of a field the node carries, or -1.
  int firstEquationOf(int fieldID) const;

  // Sizes the vector to the total DOFs and writes the node's equation numbers, field by field.
  void getEquationIDs(std::vector<int>& ids) const;

  // Points the node at the result that holds the solutions; nullptr detaches it.
  void attachSolutions(const FE_Result* solutions) { solutions_ = solutions; }
  // The load cases solved (a case whose row the result does not keep counts too).
  int getNumSolutions() const;
  // Whether the result keeps the node's values of that load case.
  bool hasSolution(int loadCase) const { return solutionRow(loadCase) != nullptr; }
  // The values of one field in one load case; empty when the node lacks the field or no
  // solution is attached or kept.
  std::vector<double> getFieldSolution(int loadCase, int fieldID) const;
  void setNodalSolution(int loadCase, int count, const double* values);
  void getNodalSolution(int loadCase, int count, double* values) const;

  void print(std::ostream& os) const;
  // The same printout of the given rows of load cases [0, cases): rowOf(r) answers the node's
  // values of case r (getTotalDOFs of them), nullptr where the printout of the cases ends.
  void print(std::ostream& os, int cases, const std::function<const double*(int)>& rowOf) const;
  void printSolutionMatrix(std::ostream& os) const;

 private:
  const double* solutionRow(int loadCase) const;

  std::string name_;
  int globalNodeID_ = 0;
  std::vector<int> fieldIDs_;
  std::vector<int> firstEqnIDs_;
  int totalDOFs_ = 0;
  FE_Vector3D coordinates_;
  const FE_Result* solutions_ = nullptr;
  bool printFlag_ = true;
};
