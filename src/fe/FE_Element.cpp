/*
 * Links an element to the equation system in both directions. Before the solution, initialize maps
 * the element's rows to global equations, so the nodes must already have their equation numbers.
 * Afterwards attachResults supplies the solution, and the gather methods use the same map to pick
 * out the element's displacements, from which end forces are computed on request.
 */
#include "fe/FE_Element.h"

#include <ostream>

#include "fe/FE_Diagnostics.h"
#include "fe/FE_Error.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"
#include "fe/FE_Result.h"

void FE_Element::addElementLoad(const FE_ElementLoad* load, int loadCase) {
  if (loadCase < 0) throw FE_Error("Element load given for a negative load case");
  // Only the pointer is stored, so the load has to outlive its use by the element.
  elemLoads_[loadCase].push_back(load);
}

void FE_Element::getElementLoads(std::vector<const FE_ElementLoad*>& loads, int loadCase) const {
  loads.clear();
  auto it = elemLoads_.find(loadCase);
  if (it != elemLoads_.end()) loads = it->second;
}

void FE_Element::initialize(int /*numLoadCases*/) {
  determineEquationIDs();
}

// Each node takes six rows, displacements first and rotations from the fourth on. For the second
// node (n = 1) a rotation field starting at equation 14 puts 14, 15, 16 into rows 9 to 11. Rows
// that no field covers keep 0.
void FE_Element::determineEquationIDs() {
  equationIDs_.assign(numElemRows_ > 0 ? numElemRows_ : 0, 0);
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    const FE_Node* node = nodes_[n];
    const auto& fields = node->getFieldIDs();
    const auto& firsts = node->getFirstEqnIDs();
    for (std::size_t f = 0; f < fields.size() && f < firsts.size(); ++f) {
      int base;
      switch (fields[f]) {
        case FE_Node::kDisplacement:
          base = 6 * static_cast<int>(n);
          break;
        case FE_Node::kRotation:
          base = 6 * static_cast<int>(n) + 3;
          break;
        case FE_Node::kPressure:
          continue;
        default:
          feDiagnostics() << "Unknown FieldSolnID : " << fields[f] << '\n'
                          << "for Global Node ID : " << node->getGlobalNodeID() << " of Element : " << name_
                          << '\n';
          continue;
      }
      for (int k = 0; k < 3; ++k)
        if (base + k < numElemRows_) equationIDs_[base + k] = firsts[f] + k;
    }
  }
}

void FE_Element::computeGlobalMatrices(FE_Matrix& stiffness, FE_Matrix& loads,
                                       const FE_LoadCases& loadCases) {
  computeLocalStiffness(stiffness);
  computeLocalLoads(loads, loadCases);
}

// This base version gives every load case a row, loaded or not, so cases is simply 0, 1, 2 and so
// on. The matrices are sized first because computeGlobalMatrices is handed them ready for filling.
void FE_Element::computeGlobalSystem(FE_Matrix& stiffness, std::vector<int>& cases, FE_Matrix& loads,
                                     const FE_LoadCases& loadCases) {
  const int r = numElemRows_;
  stiffness.resize(r, r);
  loads.resize(static_cast<int>(loadCases.size()), r);
  computeGlobalMatrices(stiffness, loads, loadCases);
  cases.resize(loadCases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = static_cast<int>(i);
}

// Yields zeros when no results are attached or the case has no solution; an equation number
// outside the solution row also reads as 0.
std::vector<double> FE_Element::getElementSolution(int loadCase) const {
  std::vector<double> u(numElemRows_ > 0 ? numElemRows_ : 0, 0.0);
  const double* row = solutions_ ? solutions_->getSolution(loadCase) : nullptr;
  if (!row) return u;
  const int cols = solutions_->getNumEquations();
  for (std::size_t k = 0; k < u.size() && k < equationIDs_.size(); ++k) {
    const int e = equationIDs_[k];
    if (e >= 0 && e < cols) u[k] = row[e];
  }
  return u;
}

// On false, u is left untouched, so the caller must not read it without checking.
bool FE_Element::gatherSolution(int loadCase, double* u) const {
  const double* row = solutions_ ? solutions_->getSolution(loadCase) : nullptr;
  if (!row) return false;
  gatherSolution(row, solutions_->getNumEquations(), u);
  return true;
}

// The caller's u must have room for numElemRows_ values. Rows beyond the equation map get -1 and
// therefore read as 0, which also covers an element not yet initialized.
void FE_Element::gatherSolution(const double* row, int cols, double* u) const {
  for (int k = 0; k < numElemRows_; ++k) {
    const int e = k < static_cast<int>(equationIDs_.size()) ? equationIDs_[k] : -1;
    u[k] = e >= 0 && e < cols ? row[e] : 0.0;
  }
}

// Both objects are kept by pointer and must stay alive while results are read from the element.
void FE_Element::attachResults(const FE_Result* solutions, const FE_LoadCases* loadCases) {
  solutions_ = solutions;
  loadCases_ = loadCases;
}

int FE_Element::getNumResultRows() const {
  return solutions_ ? solutions_->getNumLoadCases() : 0;
}

// End forces are worked out anew from the displacements at each call; without a solution the row
// is all zeros at its usual length.
std::vector<double> FE_Element::getResultRow(int loadCase) const {
  if (!solutions_ || !solutions_->getSolution(loadCase))
    return std::vector<double>(numElemResults_ > 0 ? numElemResults_ : 0, 0.0);
  return computeEndForces(loadCase, getElementSolution(loadCase));
}

// Values are joined node after node in the element's node order, so a node that returns none
// shifts the later ones forward.
std::vector<double> FE_Element::getNodalFieldSolution(int loadCase, int fieldID) const {
  std::vector<double> out;
  for (const FE_Node* n : nodes_) {
    const std::vector<double> v = n->getFieldSolution(loadCase, fieldID);
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

void FE_Element::print(std::ostream& os) const {
  os << " Element: " << name_ << '\n'
     << "   globalElemID_   = " << globalElemID_ << '\n'
     << "   elemType_       = " << elementTypeName(elemType_) << '\n'
     << "   numElemRows_    = " << numElemRows_ << '\n'
     << "   material ID     = " << (material_ ? material_->getName() : std::string("none")) << '\n'
     << "   the GlobalIDs for the " << nodes_.size() << " nodes: ";
  for (const FE_Node* n : nodes_) os << "   " << n->getGlobalNodeID();
  os << '\n' << '\n';
}

std::ostream& operator<<(std::ostream& os, const FE_Element& e) {
  e.print(os);
  return os;
}
