/*
 * Creates load records inside the load case that owns them and prints them by kind. Each add
 * method appends an empty record and hands back a plain pointer for the caller to fill in; print
 * later walks the four lists in a fixed order.
 */
#include "fe/FE_LoadCase.h"

#include <ostream>

FE_NodalConstraint* FE_LoadCase::addNodalLoad() {
  auto load = std::make_unique<FE_NodalConstraint>();
  // Tagged before it is stored, so the list holds only constraints created as nodal loads.
  load->setType(FE_Constraint::kNodalLoad);
  nodalLoads_.push_back(std::move(load));
  // The pointer outlives later additions: a growing vector moves the unique_ptr, not the record on
  // the heap.
  return nodalLoads_.back().get();
}

FE_ElementLoad* FE_LoadCase::addElementLoad() {
  elementLoads_.push_back(std::make_unique<FE_ElementLoad>());
  return elementLoads_.back().get();
}

FE_BodyForce* FE_LoadCase::addBodyForce() {
  bodyForces_.push_back(std::make_unique<FE_BodyForce>());
  return bodyForces_.back().get();
}

FE_BodyTemperature* FE_LoadCase::addBodyTemperature() {
  bodyTemperatures_.push_back(std::make_unique<FE_BodyTemperature>());
  return bodyTemperatures_.back().get();
}

void FE_LoadCase::print(std::ostream& os) const {
  os << " Load Case : " << name_ << '\n'
     << "   number of Nodal Loads   : " << nodalLoads_.size() << '\n'
     << "   number of Element Loads : " << elementLoads_.size() << '\n'
     << "   number of Body Forces   : " << bodyForces_.size() << '\n'
     << "   number of Body Temps    : " << bodyTemperatures_.size() << '\n'
     << '\n';
  // Records are numbered from 1 within each kind, so the counter restarts for each list.
  int k = 1;
  for (const auto& l : nodalLoads_) {
    os << "   Nodal Load Record : " << k++ << '\n';
    l->print(os);
  }
  k = 1;
  for (const auto& l : elementLoads_) {
    os << "   Element Load Record : " << k++ << '\n';
    l->print(os);
  }
  k = 1;
  for (const auto& l : bodyForces_) {
    os << "   Body Force Record : " << k++ << '\n';
    l->print(os);
  }
  k = 1;
  for (const auto& l : bodyTemperatures_) {
    os << "   Body Temperature Record : " << k++ << '\n';
    l->print(os);
  }
}
