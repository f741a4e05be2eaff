/*
 * Supplies the behaviour members share: the base listing, an empty default resultant and one load
 * case's end forces. resultantsAt goes through the virtual resultantAt, so a subclass that
 * overrides only the latter answers lists too.
 */
#include "fe/ME_Element.h"

#include <ostream>

#include "fe/FE_Element.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"

void ME_Element::print(std::ostream& os) const {
  os << " Meta: " << name_ << '\n'
     << "   elemType_       = " << elementTypeName(elemType_) << '\n'
     << "   material ID     = " << (material_ ? material_->getName() : std::string("none")) << '\n'
     << "   node IDs        = ";
  for (const FE_Node* n : nodes_) os << "   " << n->getName();
  os << '\n';
}

FE_Matrix ME_Element::resultantAt(const FE_Vector3D& /*point*/, const FE_LoadCases& /*loadCases*/) const {
  return FE_Matrix();
}

std::vector<FE_Matrix> ME_Element::resultantsAt(const std::vector<FE_Vector3D>& points,
                                                const FE_LoadCases& loadCases) const {
  std::vector<FE_Matrix> results;
  results.reserve(points.size());
  for (const FE_Vector3D& p : points) results.push_back(resultantAt(p, loadCases));
  return results;
}

bool ME_Element::endForcesOf(int loadCase, double* twelve) const {
  const FE_Element* first = getFirstElement();
  const FE_Element* last = getLastElement();
  if (!first || !last) return false;
  const std::vector<double> a = first->getResultRow(loadCase);
  const std::vector<double> b = last->getResultRow(loadCase);
  // The start's six forces come from entries 0 to 5 of the first element's row, the end's six from
  // entries 6 to 11 of the last's; a lone element supplies both.
  for (int k = 0; k < 6; ++k) {
    twelve[k] = a[static_cast<std::size_t>(k)];
    twelve[6 + k] = b[static_cast<std::size_t>(6 + k)];
  }
  return true;
}
