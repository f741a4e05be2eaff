/*
 * Hands the member's nodes to each added element before keeping it, so they must be set first, and
 * prints a notice in place of results.
 */
#include "fe/ME_Link.h"

#include <ostream>

#include "fe/FE_Element.h"

void ME_Link::addElement(FE_Element* element) {
  element->setNodes(getNodes());
  appendElement(element);
}

void ME_Link::print(std::ostream& os) const {
  ME_Element::print(os);
  os << "   penalty stiffness term : " << penalty_ << '\n' << '\n';
}

void ME_Link::printResults(std::ostream& os) const {
  os << " Penalty Link   = " << getName() << " is a Link Element, therefore"
     << " there are no element results" << '\n'
     << '\n';
}
