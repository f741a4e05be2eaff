/*
 * Sets up spring elements from the member's data and reads their forces back. Nodes, axes and
 * stiffness must be set before addElement, because that is when they are handed to the element.
 * Results come in two forms: twelve end forces per load case, or the six spring forces.
 */
#include "fe/ME_Spring.h"

#include <ostream>

#include "fe/FE_Error.h"
#include "fe/FE_Node.h"
#include "fe/FE_SpringElem.h"

void ME_Spring::addElement(FE_Element* element) {
  auto* spring = dynamic_cast<FE_SpringElem*>(element);
  if (!spring) throw FE_Error("Spring member " + getName() + " takes only spring elements");
  spring->setNodes(getNodes());
  spring->setLocalXaxis(localX_);
  spring->setLocalYaxis(localY_);
  spring->setSpringStiffness(stiffness_);
  appendElement(spring);
}

FE_Matrix ME_Spring::getEndForces() const {
  const FE_Element* first = getFirstElement();
  // A first element implies a last one, so this check covers both reads below.
  if (!first) return FE_Matrix();
  const int rows = first->getNumResultRows();
  FE_Matrix out(rows, 12);
  for (int l = 0; l < rows; ++l) {
    const std::vector<double> a = first->getResultRow(l);
    const std::vector<double> b = getLastElement()->getResultRow(l);
    for (int k = 0; k < 6; ++k) {
      out[l][k] = a[k];
      out[l][6 + k] = b[6 + k];
    }
  }
  return out;
}

FE_Matrix ME_Spring::getSpringForces(const FE_LoadCases& loadCases) const {
  FE_Matrix r(static_cast<int>(loadCases.size()), 6);
  // Only the first element is asked. If it is missing or no spring element, the matrix comes back
  // as constructed, with one row per load case.
  if (const auto* spring = dynamic_cast<const FE_SpringElem*>(getFirstElement()))
    spring->getSpringForces(r, loadCases);
  return r;
}

void ME_Spring::print(std::ostream& os) const {
  ME_Element::print(os);
  os << "   local x axis      =  {";
  for (double v : localX_) os << "  " << v;
  os << "  }" << '\n' << '\n' << "   local y axis      =  {";
  for (double v : localY_) os << "  " << v;
  os << "  }" << '\n' << '\n' << "   Spring Stiffness Matrix :" << '\n' << stiffness_ << '\n';
}

void ME_Spring::printEndForces(std::ostream& os, const FE_Matrix& e) const {
  static const char* labels[6] = {
      "       Fx = ", "       Fy = ", "       Fz = ", "       Mx = ", "       My = ", "       Mz = "};
  os << " Spring ID   = " << getName() << '\n';
  // Each row needs 12 columns and both end nodes; a matrix without rows prints just the heading
  // line.
  for (int l = 0; l < e.getRows(); ++l) {
    os << " Load Case: " << l << '\n' << "   initial node : " << getFirstNode()->getName() << '\n';
    for (int k = 0; k < 6; ++k) os << labels[k] << e[l][k] << '\n';
    os << "   terminal node : " << getLastNode()->getName() << '\n';
    for (int k = 0; k < 6; ++k) os << labels[k] << e[l][6 + k] << '\n';
    os << '\n' << '\n';
  }
}
