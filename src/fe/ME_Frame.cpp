/*
 * Carries a frame member's data to its elements and their forces back: addFrameElement passes down
 * nodes, material, web vector and sections, applyElementLoad spreads loads, and getEndForces and
 * the resultant methods read results. Positions run along the straight line from the first node to
 * the last. Elements must be added in ascending order, since the searches stop at the first one
 * that fits. Single and grouped result points both rely on elementAt to choose the element.
 */
#include "fe/ME_Frame.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "fe/FE_ElementLoad.h"
#include "fe/FE_Error.h"
#include "fe/FE_FrameElem.h"
#include "fe/FE_Node.h"

void ME_Frame::setWebVector(const double* web) {
  std::copy(web, web + 3, webVector_);
}
void ME_Frame::getWebVector(double* web) const {
  std::copy(webVector_, webVector_ + 3, web);
}

double ME_Frame::getLength() const {
  const FE_Node* a = getFirstNode();
  const FE_Node* b = getLastNode();
  if (!a || !b) return 0.0;
  const FE_Vector3D p = a->getCoordinates(), q = b->getCoordinates();
  return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
}

FE_Vector3D ME_Frame::pointAt(double x) const {
  const double L = getLength();
  // A positive length also proves that both end nodes exist, so the calls below need no null
  // check. A NaN length fails this test too.
  if (!(L > 0.0)) throw FE_Error("Member " + getName() + " has no length");
  const FE_Vector3D p = getFirstNode()->getCoordinates(), q = getLastNode()->getCoordinates();
  const double s = x / L;
  return FE_Vector3D(p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s, p.z + (q.z - p.z) * s);
}

void ME_Frame::addFrameElement(FE_Element* element, const std::vector<FE_Node*>& nodes,
                               const std::vector<double>& positions,
                               const std::vector<const FE_CrossSection*>& sections) {
  auto* frame = dynamic_cast<FE_FrameElem*>(element);
  if (!frame) throw FE_Error("Member " + getName() + " takes only frame elements");
  frame->setMaterial(getMaterial());
  frame->setWebVector(webVector_);
  frame->setNodes(nodes);
  // Sections and positions are paired by index, and entries past the shorter list are dropped.
  for (std::size_t i = 0; i < sections.size() && i < positions.size(); ++i)
    frame->addSectionSet(positions[i], sections[i]);
  appendElement(frame);
}

void ME_Frame::addElement(FE_Element* element) {
  addFrameElement(element, getNodes(), getSectionPositions(), getCrossSections());
}

void ME_Frame::applyElementLoad(FE_ElementLoad* load, int loadCase) {
  const double L = getLength();
  FE_Vector3D start = load->getStartPoint();
  double x0 = start.x;
  // With L = 10, a load at 10 or beyond is looked up at 10 - 1e-8, and one at 0 is looked up at
  // 1e-8.
  if (std::fabs(x0 - L) < endZone_ || x0 > L) x0 = L - loadInset_;
  if (x0 < endZone_) x0 = loadInset_;
  const auto& elements = getElements();
  const int type = load->getLoadType();
  // A point load near an end is moved just inside the member. A distributed load keeps its
  // extent: moving its start would add or drop load; the snapped start only finds its element.
  if (x0 != start.x && type == FE_ElementLoad::kConcentrated) {
    start.x = x0;
    // This changes the caller's load object, so its start stays moved after the call.
    load->setStartPoint(start);
  }
  bool receiving = false;
  for (FE_Element* e : elements) {
    auto* line = dynamic_cast<FE_DiscreteLineElem*>(e);
    if (!line) continue;
    const double xs = line->getStartStation(), xe = xs + line->getLength();
    if (!receiving) {
      // A point load exactly on a joint goes to the element that ends there; a distributed load
      // starting there goes to the next one.
      const bool reached = x0 < xe || (type == FE_ElementLoad::kConcentrated && x0 == xe);
      if (!reached) continue;
      e->addElementLoad(load, loadCase);
      receiving = true;
      if (type == FE_ElementLoad::kConcentrated) return;
      if ((type == FE_ElementLoad::kDistributedForce || type == FE_ElementLoad::kDistributedMoment) &&
          load->getEndPoint().x <= xe + loadInset_)
        return;
      continue;
    }
    // Later elements get the same load until its end is covered. With elements 0 to 4, 4 to 8 and
    // 8 to 12, a distributed load from 3 to 7 stops at the second if that one's last section set
    // is at 7 or more. Types other than point and distributed loads reach every remaining line
    // element.
    e->addElementLoad(load, loadCase);
    if (type == FE_ElementLoad::kDistributedForce || type == FE_ElementLoad::kDistributedMoment) {
      const FE_SectionProps* last = line->getLastSectionSet();
      if (last && last->getLocation() >= load->getEndPoint().x) return;
    }
  }
}

FE_Matrix ME_Frame::getEndForces() const {
  const FE_Element* first = getFirstElement();
  const FE_Element* last = getLastElement();
  if (!first || !last) return FE_Matrix();
  const int rows = first->getNumResultRows();
  FE_Matrix out(rows, 12);
  for (int l = 0; l < rows; ++l) {
    // The first element supplies columns 0 to 5 and the last supplies 6 to 11; a lone element
    // supplies both. The last needs as many result rows as the first.
    const std::vector<double> a = first->getResultRow(l);
    const std::vector<double> b = last->getResultRow(l);
    for (int k = 0; k < 6; ++k) {
      out[l][k] = a[k];
      out[l][6 + k] = b[6 + k];
    }
  }
  return out;
}

// Elements are tried in order, so a point on a joint belongs to the earlier one. For an element
// from 0 to 10, x = 10 is moved to 10 - 2e-8, while x = 10.000001 is past endReach_ and goes on to
// the next element.
FE_FrameElem* ME_Frame::elementAt(const FE_Vector3D& point, FE_Vector3D& local) const {
  const double x = point.x;
  for (FE_Element* e : getElements()) {
    auto* frame = dynamic_cast<FE_FrameElem*>(e);
    if (!frame) continue;
    const double xs = frame->getStartStation(), xe = xs + frame->getLength();
    FE_Vector3D p = point;
    bool evaluate = true;
    if (x <= endZone_) {
      p.x = resultInset_;
    } else if (xe - x >= endZone_) {
      // unchanged
    } else if (xe - x > 0 && xe - x < endZone_) {
      p.x = xe - resultInset_;
    } else if (x <= xe + endReach_) {
      p.x = xe - resultInset_;
    } else {
      evaluate = false;
    }
    if (!evaluate) continue;
    local = p;
    return frame;
  }
  return nullptr;
}

FE_Matrix ME_Frame::calcResultantAtX(const FE_Vector3D& point, const FE_LoadCases& loadCases) const {
  FE_Vector3D p;
  FE_FrameElem* frame = elementAt(point, p);
  if (!frame) return FE_Matrix();
  FE_Matrix r;
  frame->calcResultantAtX(p, r, loadCases);
  return r;
}

std::vector<ME_Frame::ResultGroup> ME_Frame::groupResultPoints(const std::vector<FE_Vector3D>& points) const {
  // The points of each element together, in the order they were asked for.
  std::vector<FE_FrameElem*> owners(points.size());
  std::vector<FE_Vector3D> locals(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) owners[k] = elementAt(points[k], locals[k]);
  std::vector<bool> done(points.size(), false);
  std::vector<ResultGroup> groups;
  // Owners A, B, A and null give two groups, A with indices 0 and 2 and B with index 1; the last
  // point is skipped.
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (done[k] || !owners[k]) continue;
    ResultGroup group;
    group.element = owners[k];
    for (std::size_t j = k; j < points.size(); ++j)
      if (!done[j] && owners[j] == owners[k]) {
        group.points.push_back(locals[j]);
        group.indices.push_back(j);
        done[j] = true;
      }
    groups.push_back(std::move(group));
  }
  return groups;
}

std::vector<FE_Matrix> ME_Frame::resultantsAt(const std::vector<FE_Vector3D>& points,
                                              const FE_LoadCases& loadCases) const {
  // Sized once, so the pointers collected below stay valid. A point that no element owns keeps its
  // default matrix.
  std::vector<FE_Matrix> results(points.size());
  std::vector<FE_Matrix*> groupResults;
  for (const ResultGroup& group : groupResultPoints(points)) {
    groupResults.clear();
    for (std::size_t k : group.indices) groupResults.push_back(&results[k]);
    group.element->calcResultantsAtX(group.points, groupResults, loadCases);
  }
  return results;
}

void ME_Frame::print(std::ostream& os) const {
  ME_Discrete::print(os);
  os << "   webVector_      =  {";
  for (double v : webVector_) os << "  " << v;
  os << "  }" << '\n' << '\n';
}

void ME_Frame::printEndForces(std::ostream& os, const FE_Matrix& e) const {
  static const char* labels[6] = {
      "       Fx = ", "       Fy = ", "       Fz = ", "       Mx = ", "       My = ", "       Mz = "};
  os << " Meta ID   = " << getName() << '\n';
  // Each row needs 12 columns, and both end nodes must exist as soon as there is a row.
  for (int l = 0; l < e.getRows(); ++l) {
    os << " Load Case: " << l << '\n' << "   initial node : " << getFirstNode()->getName() << '\n';
    for (int k = 0; k < 6; ++k) os << labels[k] << e[l][k] << '\n';
    os << "   terminal node : " << getLastNode()->getName() << '\n';
    for (int k = 0; k < 6; ++k) os << labels[k] << e[l][6 + k] << '\n';
    os << '\n' << '\n';
  }
}
