#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "fe/FE_ElementType.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"

class FE_ElementLoad;
class FE_Material;
class FE_Node;
class FE_Result;

// Base of every finite element. DOFs are numbered node by node, six per node: Ux, Uy, Uz, Rx,
// Ry, Rz. The analysis drives an element through initialize, computeGlobalMatrices and, after
// the solution, the result readers. End forces are not stored: they are computed from the one
// solution store when asked for.
class FE_Element {
 public:
  FE_Element() = default;
  FE_Element(const FE_Element&) = default;
  FE_Element& operator=(const FE_Element&) = default;
  virtual ~FE_Element() = default;

  virtual bool isDiscrete() const { return false; }
  virtual void addElementLoad(const FE_ElementLoad* load, int loadCase);
  virtual void initialize(int numLoadCases);
  virtual void determineEquationIDs();
  // Fills the zero K (rows x rows) and F (load cases x rows) in global axes.
  virtual void computeGlobalMatrices(FE_Matrix& stiffness, FE_Matrix& loads, const FE_LoadCases& loadCases);
  // The stiffness in global axes and the global load rows of only the load cases that load
  // the element (cases[i] is the load case of loads row i). Spares the dense load matrix when
  // there are many load cases.
  virtual void computeGlobalSystem(FE_Matrix& stiffness, std::vector<int>& cases, FE_Matrix& loads,
                                   const FE_LoadCases& loadCases);
  virtual void computeLocalStiffness(FE_Matrix& stiffness) = 0;
  virtual void computeLocalLoads(FE_Matrix& loads, const FE_LoadCases& loadCases) = 0;
  // The element's DOF values of one load case (global axes), read from the solution store.
  virtual std::vector<double> getElementSolution(int loadCase) const;
  // The element's numElemResults_ result values (end forces) of one load case, given its DOF
  // values in global axes.
  virtual std::vector<double> computeEndForces(int loadCase, const std::vector<double>& globalDOFs) const = 0;
  virtual void printResults(std::ostream& os) const = 0;
  virtual void print(std::ostream& os) const;

  std::string getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getGlobalElemID() const { return globalElemID_; }
  void setGlobalElemID(int id) { globalElemID_ = id; }
  int getType() const { return elemType_; }
  int getNumNodes() const { return numNodes_; }
  int getNumElemRows() const { return numElemRows_; }
  int getNumElemResults() const { return numElemResults_; }
  const FE_Material* getMaterial() const { return material_; }
  void setMaterial(const FE_Material* m) { material_ = m; }
  const std::vector<FE_Node*>& getNodes() const { return nodes_; }
  void setNodes(const std::vector<FE_Node*>& nodes) { nodes_ = nodes; }
  void addNode(FE_Node* node) { nodes_.push_back(node); }
  const std::vector<int>& getEquationIDs() const { return equationIDs_; }

  // Replaces the list by the loads of that load case (empty when it has none).
  void getElementLoads(std::vector<const FE_ElementLoad*>& loads, int loadCase) const;
  // Only the load cases that load the element are held.
  const std::map<int, std::vector<const FE_ElementLoad*>>& elementLoadTable() const { return elemLoads_; }

  // After the solve: the result the solutions are read from.
  void attachResults(const FE_Result* solutions, const FE_LoadCases* loadCases);
  bool hasResults() const { return solutions_ != nullptr; }
  const FE_LoadCases* attachedLoadCases() const { return loadCases_; }
  int getNumResultRows() const;
  // End forces of one load case, computed from the solution; zeros before the solve.
  std::vector<double> getResultRow(int loadCase) const;
  // The element's DOF values of one load case into u (numElemRows_ values); false before the
  // solve or for a load case without a row.
  bool gatherSolution(int loadCase, double* u) const;
  // The same from a solution row of `equations` values held elsewhere.
  void gatherSolution(const double* row, int equations, double* u) const;
  // The concatenation, node by node, of each node's solution of the field in the load case.
  std::vector<double> getNodalFieldSolution(int loadCase, int fieldID) const;

 protected:
  FE_Element(int type, int numNodes, int numRows, int numResults)
      : elemType_(type), numNodes_(numNodes), numElemRows_(numRows), numElemResults_(numResults) {}

 private:
  int elemType_ = kBaseElement;
  std::string name_;
  int globalElemID_ = 0;
  int numNodes_ = 0;
  int numElemRows_ = 0;
  int numElemResults_ = 0;
  const FE_Material* material_ = nullptr;
  std::vector<FE_Node*> nodes_;
  std::vector<int> equationIDs_;
  std::map<int, std::vector<const FE_ElementLoad*>> elemLoads_;
  const FE_Result* solutions_ = nullptr;
  const FE_LoadCases* loadCases_ = nullptr;
};

std::ostream& operator<<(std::ostream& os, const FE_Element& e);
