/*
 * Builds the FE pieces of a member: nodes, frames, links and springs on the analysis, named by ids
 * drawn from the driver, plus their materials, cross sections and result requests. The station
 * helpers work on ascending distance lists and cut a member into elements; the assign functions
 * then look up what governs an element between its start and end station. The lookups take the
 * distance list by value, pin its ends to 0 and the member length, and bracket a station in it, so
 * the caller's list stays as it was. Ids are used up in call order, which therefore decides the
 * names.
 */
#include "structural/FrameBuilding.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"
#include "sections/BaseShape.h"
#include "sections/SectionProperties.h"
#include "structural/FE_DriverInterface.h"

namespace frame_building {

namespace {

// The section's x axis is the element's z axis: Ixx goes to IZZ, while Iyy keeps its letter.
// Swapping them would exchange the two bending stiffnesses.
void setProperties(FE_CrossSectionBeam* section, const SectionProperties& p) {
  section->setArea(p.Area);
  section->setIYY(p.Iyy);
  section->setIZZ(p.Ixx);
  section->setTorsion(p.Torsion);
}

SectionProperties interpolated(const BaseShape& lower, const BaseShape& upper, double x1, double x2,
                               double x) {
  // Shapes are compared by address, not by content. Two equal distances leave no interval to
  // interpolate over, so the lower shape stands as it is.
  if (&lower == &upper || x1 == x2) return lower.getSectionProperties(true);
  std::unique_ptr<BaseShape> shape = lower.createInterpolated(upper, x1, x2, x);
  return shape->getSectionProperties(true);
}

// Pins the ends so that rounding in the stored distances cannot leave a station at 0 or at the
// member length outside the list. The back is set last, so a single entry becomes the length, not
// 0.
void trimEnds(std::vector<double>& distances, double length) {
  if (distances.empty()) return;
  distances.front() = 0.0;
  distances.back() = length;
}

}  // namespace

// Both lists grow at the same index and so stay parallel. With stations 0, 10, 20 a value of 5
// goes in at position 1, while 10 returns -1 because it equals a station. The search starts at 1
// at the earliest, since it reads the station before m.
int insertStrictly(std::vector<double>& stations, std::vector<int>& kinds, double value, int kind, int from,
                   int to) {
  for (int m = std::max(from, 1); m <= to && m < static_cast<int>(stations.size()); ++m) {
    if (stations[static_cast<std::size_t>(m - 1)] < value && value < stations[static_cast<std::size_t>(m)]) {
      stations.insert(stations.begin() + m, value);
      kinds.insert(kinds.begin() + m, kind);
      return m;
    }
  }
  return -1;
}

std::vector<double> evenPoints(const std::vector<double>& starts, const std::vector<double>& ends, int n) {
  std::vector<double> points;
  if (n <= 0) return points;
  double longest = -1.0;
  for (std::size_t s = 0; s < starts.size() && s < ends.size(); ++s)
    longest = std::max(longest, ends[s] - starts[s]);
  if (!(longest > 0.0)) return points;
  const double target = longest / n;
  for (std::size_t s = 0; s < starts.size() && s < ends.size(); ++s) {
    const double length = ends[s] - starts[s];
    if (!(length > 0.0)) continue;
    long long m = static_cast<long long>(length / target);
    // The number of interior points is one less than the number of intervals. With a target of 10,
    // a length of 30 gives m = 3, reduced to 2 points 10 apart; a length of 25 keeps m = 2 and
    // gets three intervals of 8.33. Without the reduction the exact fit would get a fourth
    // interval.
    if (Math::compare(static_cast<double>(m) * target, "==", length)) --m;
    const double step = length / static_cast<double>(m + 1);
    for (long long j = 1; j <= m; ++j) points.push_back(starts[s] + static_cast<double>(j) * step);
  }
  return points;
}

std::vector<double> materialChanges(const std::vector<int>& materials, const std::vector<double>& distances) {
  std::vector<double> changes;
  const int count = static_cast<int>(std::min(materials.size(), distances.size()));
  // The loop leaves out the first and last entries, so a pair there is no change inside the
  // member. Distances 0, 12, 12, 30 with materials 0, 0, 1, 1 give one change, at 12.
  for (int d = 2; d <= count - 2; ++d) {
    const auto i = static_cast<std::size_t>(d);
    if (distances[i] == distances[i - 1] && materials[i] != materials[i - 1]) changes.push_back(distances[i]);
  }
  return changes;
}

FE_Node* createNode(FE_Analysis& analysis, FE_DriverInterface& driver, const Point3D& point) {
  FE_Node* node = analysis.createNode(driver.nextNodeId());
  node->setCoordinates(point.getX(), point.getY(), point.getZ());
  return node;
}

ME_Frame* createFrame(FE_Analysis& analysis, FE_DriverInterface& driver, FE_Node* first, FE_Node* second,
                      const Point3D& web) {
  // The kind passed to createMeta and the cast have to agree, as static_cast checks nothing: 0 is
  // used for a frame, 2 for a link and 3 for a spring.
  auto* frame = static_cast<ME_Frame*>(analysis.createMeta(driver.nextElementId(), 0));
  frame->setNodes({first, second});
  const double vector[3] = {web.getX(), web.getY(), web.getZ()};
  frame->setWebVector(vector);
  return frame;
}

ME_Element* createLink(FE_Analysis& analysis, FE_DriverInterface& driver, FE_Node* first, FE_Node* second) {
  ME_Element* link = analysis.createMeta(driver.nextLinkId(), 2);
  link->setNodes({first, second});
  return link;
}

ME_Element* createSpring(FE_Analysis& analysis, FE_DriverInterface& driver, FE_Node* first, FE_Node* second,
                         const FrameSpring& spring) {
  auto* element = static_cast<ME_Spring*>(analysis.createMeta(driver.nextSpringId(), 3));
  element->setNodes({first, second});
  element->setAxis1({spring.axis1.getX(), spring.axis1.getY(), spring.axis1.getZ()});
  element->setAxis2({spring.axis2.getX(), spring.axis2.getY(), spring.axis2.getZ()});
  FE_Matrix k(6, 6);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) k.at(r, c) = spring.stiffness[static_cast<std::size_t>(r * 6 + c)];
  element->setStiffness(k);
  return element;
}

void assignMaterial(FE_Analysis& analysis, ME_Element* element, const std::vector<int>& materials,
                    std::vector<double> distances, double length, double start) {
  trimEnds(distances, length);
  int lo = 0;
  int hi = 0;
  findBracket(distances, start, lo, hi, '+');
  // A start outside the list falls back to the nearest end. The material list must not be empty,
  // or the index would become -1.
  if (lo < 0) lo = 0;
  if (lo >= static_cast<int>(materials.size())) lo = static_cast<int>(materials.size()) - 1;
  // The list index, as decimal text, is the material's FE name, so the materials have to be
  // created in list order, with ids from "0", before this lookup.
  element->setMaterial(analysis.getMaterial(intToString(materials[static_cast<std::size_t>(lo)])));
}

void assignSection(FE_Analysis& analysis, FE_DriverInterface& driver, ME_Frame* frame,
                   const std::vector<const BaseShape*>& shapes, std::vector<double> distances, double length,
                   double start, double end) {
  trimEnds(distances, length);
  int lo1 = 0, hi1 = 0, lo2 = 0, hi2 = 0;
  // The start looks forward and the end looks back, so at a section jump on an element's end the
  // interval inside the element is taken and not its neighbour.
  findBracket(distances, start, lo1, hi1, '+');
  findBracket(distances, end, lo2, hi2, '-');
  auto* section =
      static_cast<FE_CrossSectionBeam*>(analysis.createCrossSection(driver.nextCrossSectionId(), 0));
  if (lo1 >= 0 && lo1 == lo2 && hi1 == hi2 && hi1 == lo1 + 1 &&
      shapes[static_cast<std::size_t>(lo1)] == shapes[static_cast<std::size_t>(hi1)]) {
    setProperties(section, shapes[static_cast<std::size_t>(lo1)]->getSectionProperties(true));
  } else {
    // Averages by length, taking each piece's properties at its middle. An element from 5 to 15
    // over a jump at 10 from area 2 to area 4 gets (2 * 5 + 4 * 5) / 10 = 3. The end must lie
    // beyond the start, because the sums are divided by the span.
    SectionProperties sum;
    const double span = end - start;
    const int first = std::max(lo1, 0) + 1;
    const int last = hi2 < 0 ? static_cast<int>(distances.size()) - 1 : hi2;
    for (int k = first; k <= last; ++k) {
      const auto i = static_cast<std::size_t>(k);
      // Two equal distances mark a jump and have no length to add.
      if (!(distances[i] > distances[i - 1])) continue;
      const double a = std::max(distances[i - 1], start);
      const double b = std::min(distances[i], end);
      if (!(b > a)) continue;
      const double mid = 0.5 * (a + b);
      int l = 0, h = 0;
      findBracket(distances, mid, l, h, '-');
      if (l < 0) continue;
      const SectionProperties p =
          interpolated(*shapes[static_cast<std::size_t>(l)], *shapes[static_cast<std::size_t>(h)],
                       distances[static_cast<std::size_t>(l)], distances[static_cast<std::size_t>(h)], mid);
      sum.Area += p.Area * (b - a);
      sum.Ixx += p.Ixx * (b - a);
      sum.Iyy += p.Iyy * (b - a);
      sum.Torsion += p.Torsion * (b - a);
    }
    sum.Area /= span;
    sum.Ixx /= span;
    sum.Iyy /= span;
    sum.Torsion /= span;
    setProperties(section, sum);
  }
  frame->addCrossSection(section);
  frame->setSectionPositions({0.0});
}

void fillSectionAt(const std::vector<const BaseShape*>& shapes, std::vector<double> distances, double length,
                   double station, FE_CrossSectionBeam* section) {
  trimEnds(distances, length);
  int lo = 0, hi = 0;
  findBracket(distances, station, lo, hi, '0');
  // Without a bracket the section keeps the properties it had.
  if (lo < 0) return;
  if (distances[static_cast<std::size_t>(lo)] == distances[static_cast<std::size_t>(hi)]) hi = lo;
  setProperties(section,
                interpolated(*shapes[static_cast<std::size_t>(lo)], *shapes[static_cast<std::size_t>(hi)],
                             distances[static_cast<std::size_t>(lo)], distances[static_cast<std::size_t>(hi)],
                             station));
}

FE_ElementResultant* addResultant(FE_Analysis& analysis, ME_Element* element, double x,
                                  FE_ResultPoint*& location) {
  FE_ElementResultant* request = analysis.getResult().newResultant();
  request->setMeta(element);
  auto point = std::make_unique<FE_ResultPoint>(FE_Vector3D(x, 0.0, 0.0));
  // The request takes ownership of the point in the next step, so the plain pointer has to be
  // taken first. It is valid as long as the request keeps the point.
  location = point.get();
  request->addPoint(std::move(point));
  return request;
}

void reportZeroLength(const std::string& what) {
  reportMessage("The FE model builder has generated a\r\nzero length rigid link element in " + what, true);
}

}  // namespace frame_building
