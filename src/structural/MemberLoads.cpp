/*
 * Carries loads onto a member's frames and hands solved results back to the bridge model's
 * requests. On the way in, readLoad turns an entered load into distances and six components, and
 * StationAxis cuts it at the frame ends and writes element loads. On the way out, the
 * provideMemberData overloads test whether the request concerns the member and the load case is
 * solved, then fill it from nodes, resultants or frame axes; otherwise they leave it alone. Result
 * points, resultants and result locations are parallel lists joined by one index.
 */
#include "structural/MemberLoads.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Matrix.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "loads/BasicLoad.h"
#include "loads/PlacedLoadReach.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportInfluence.h"
#include "model/TransportSupport.h"
#include "model/TransportTmatrix.h"
#include "structural/FrameInput.h"

namespace member_loads {

namespace {

// The component a single-DOF load acts on: forces 0 to 2, moments 3 to 5; -1 for none.
int singleComponent(const BasicLoad& load) {
  // The direction is used directly as an index, so X to Z have to be the values 0 to 2. A moment
  // about X thus lands at 3.
  const int direction = load.getLoadDirection();
  if (direction < BasicLoad::X || direction > BasicLoad::Z) return -1;
  switch (load.getLoadVector()) {
    case BasicLoad::FORCE:
    case BasicLoad::DISPLACEMENT:
      return direction;
    case BasicLoad::MOMENT:
    case BasicLoad::ROTATION:
      return 3 + direction;
    default:
      return -1;
  }
}

bool anyNonZero(const Six& values, int from) {
  for (int c = from; c < from + 3; ++c)
    if (values[static_cast<std::size_t>(c)] != 0.0) return true;
  return false;
}

}  // namespace

// The order of steps matters: ratios become distances before they are fitted to the member, and
// the ends are put in order last. applyLoad relies on begin not lying beyond end.
MemberLoad readLoad(const BasicLoad& load, double memberLength) {
  MemberLoad out;
  out.local = load.getLoadSystem() == BasicLoad::LOCAL;
  out.point = load.getLoadType() != BasicLoad::DISTRIBUTED;
  if (out.point) {
    out.begin = out.end = load.getDistance(BasicLoad::NONE);
    if (load.getSingleDOF()) {
      const int c = singleComponent(load);
      if (c >= 0) {
        double value = load.getMagnitude(BasicLoad::NONE);
        // Settlements are scaled by their own factors here; forces and moments keep the magnitude
        // as entered.
        if (load.getLoadVector() == BasicLoad::DISPLACEMENT) value *= kDisplacementFactor;
        if (load.getLoadVector() == BasicLoad::ROTATION) value *= kRotationFactor;
        out.beginValues[static_cast<std::size_t>(c)] = value;
      }
    } else {
      load.getMagnitudes(BasicLoad::NONE, out.beginValues);
    }
    out.endValues = out.beginValues;
  } else {
    out.begin = load.getDistance(BasicLoad::BEGIN);
    out.end = load.getDistance(BasicLoad::END);
    if (load.getSingleDOF()) {
      // Settlements are not spread along a member.
      const int vector = load.getLoadVector();
      // A distributed settlement leaves both flags as they were and its values unread, so
      // applyLoad writes no element load for it.
      const int c = singleComponent(load);
      if (c >= 0 && (vector == BasicLoad::FORCE || vector == BasicLoad::MOMENT)) {
        out.beginValues[static_cast<std::size_t>(c)] = load.getMagnitude(BasicLoad::BEGIN);
        out.endValues[static_cast<std::size_t>(c)] = load.getMagnitude(BasicLoad::END);
        (vector == BasicLoad::FORCE ? out.forces : out.moments) = true;
      }
    } else {
      load.getMagnitudes(BasicLoad::BEGIN, out.beginValues);
      load.getMagnitudes(BasicLoad::END, out.endValues);
      // The flags let applyLoad leave out a force or moment record whose six values would be zero.
      out.forces = anyNonZero(out.beginValues, 0) || anyNonZero(out.endValues, 0);
      out.moments = anyNonZero(out.beginValues, 3) || anyNonZero(out.endValues, 3);
    }
  }
  if (load.getDistIsRatio()) {
    out.begin = placed_load_reach::ratioOnMember(out.begin) * memberLength;
    out.end = placed_load_reach::ratioOnMember(out.end) * memberLength;
  }
  // The member's length as shown, typed back, lies past its end by the rounding: it is the end.
  out.begin = placed_load_reach::distanceOnMember(out.begin, memberLength);
  out.end = placed_load_reach::distanceOnMember(out.end, memberLength);
  // The values have to move with their distances. A load from 30 with value 2 to 10 with value 5
  // becomes one from 10 with 5 to 30 with 2, which is the same line.
  if (out.begin > out.end) {
    std::swap(out.begin, out.end);
    std::swap(out.beginValues, out.endValues);
  }
  return out;
}

// Compares the distances as entered, exactly and before ratios are converted. Between two equal
// distances there is no line to run from one value to the other, so different values have no
// meaning.
bool hasNoLengthButTwoValues(const BasicLoad& load) {
  if (load.getLoadType() != BasicLoad::DISTRIBUTED) return false;
  if (load.getDistance(BasicLoad::BEGIN) != load.getDistance(BasicLoad::END)) return false;
  if (load.getSingleDOF()) return load.getMagnitude(BasicLoad::BEGIN) != load.getMagnitude(BasicLoad::END);
  BasicLoad::Components begin{};
  BasicLoad::Components end{};
  load.getMagnitudes(BasicLoad::BEGIN, begin);
  load.getMagnitudes(BasicLoad::END, end);
  return begin != end;
}

void checkLoad(const BasicLoad& load, const std::string& member, const std::string& loadSet, int loadNumber) {
  if (!hasNoLengthButTwoValues(load)) return;
  // A load number of 0 or less means that the number is not known, and an empty load set name is
  // left out of the text.
  std::string text = loadNumber > 0 ? "Load " + std::to_string(loadNumber) : std::string("A load");
  if (!loadSet.empty()) text += " of the load set \"" + loadSet + "\"";
  throw MsgErrException(UserMessage{
      text + " on " + member +
          " is a distributed load whose begin and end distances are equal but whose two values differ. "
          "Give it a length, or the same value at both ends.",
      true});
}

// Stations and element lengths differ when the element slopes. For a frame covering stations 0 to
// 10 with a true length of 12.5, an offset of 4 becomes 5. Without a length list the two measures
// are the same.
double StationAxis::toElementX(std::size_t frame, double offset) const {
  if (!lengths) return offset;
  return offset * (*lengths)[frame] / (ends[frame] - starts[frame]);
}

// Moves a load at a frame's end slightly inwards, so that it lies within the element and not on
// its node. The exact comparison works because applyLoad clips with max and min, which return the
// frame's own end value.
double StationAxis::loadPosition(std::size_t frame, double station) const {
  if (station == starts[frame]) return loadNudge;
  if (station == ends[frame]) return (lengths ? (*lengths)[frame] : ends[frame] - starts[frame]) - loadNudge;
  return toElementX(frame, station - starts[frame]);
}

// A station on a shared node lies in two frames, and the side chooses between them. With frames 0
// to 10 and 10 to 20, station 10 with side 1 gives the first frame just before its end, side 2 the
// second just after its start, and side 0 the second at offset 0. A station in no frame returns
// the default location. Offsets are in station lengths, not yet along a sloped element.
AxisLocation StationAxis::locate(const ResultStation& point) const {
  const double x = point.distance;
  int first = -1;
  int second = -1;
  for (std::size_t f = 0; f < starts.size(); ++f) {
    if (starts[f] <= x && x <= ends[f]) {
      if (first < 0) {
        first = static_cast<int>(f);
      } else {
        second = static_cast<int>(f);
        break;
      }
    }
  }
  AxisLocation at;
  if (first < 0) return at;
  const auto i = static_cast<std::size_t>(first);
  if (second < 0) {
    at.frame = first;
    at.offset = x - starts[i];
    if (point.side == 1) at.offset -= pointNudge;
    if (point.side == 2) at.offset += pointNudge;
  } else if (point.side == 1) {
    at.frame = first;
    at.offset = ends[i] - starts[i] - sideOffset;
  } else {
    at.frame = second;
    at.offset = point.side == 2 ? sideOffset : 0.0;
  }
  // At the member's own ends the point is pushed inwards, whatever its side, since there is no
  // frame beyond.
  if (x == 0.0)
    at.offset += pointNudge;
  else if (x == memberLength)
    at.offset -= pointNudge;
  return at;
}

// Returns true once a point load has been put on a frame. A distributed load ends in false even
// when its pieces were added, so the result does not tell whether one was placed.
bool StationAxis::applyLoad(FE_LoadCase& loadCase, const MemberLoad& values) const {
  const double a = values.begin;
  const double b = values.end;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const double start = starts[i];
    const double end = ends[i];
    if (!(a <= end && b >= start)) continue;
    if (i > 0 && b <= start) continue;  // the element before took it
    // Cuts the load to the frame: a load from 4 to 16 over frames 0 to 10 and 10 to 20 gives the
    // pieces 4 to 10 and 10 to 16.
    const double p = std::max(a, start);
    const double q = std::min(b, end);
    if (values.point) {
      const double x = loadPosition(i, p);
      addElementLoad(loadCase, frames[i], FE_ElementLoad::kConcentrated, values.local, x, x,
                     values.beginValues.data(), 6);
      return true;
    }
    if (!(q > p)) continue;  // a piece of no length carries nothing
    // Loads per station length become loads per length of the (possibly sloped) element.
    const double scale = lengths ? (end - start) / (*lengths)[i] : 1.0;
    Six atP{};
    Six atQ{};
    for (std::size_t c = 0; c < 6; ++c) {
      // The values come from the line of the whole load, so neighbouring pieces meet without a
      // step. The scale keeps the total: 5 per length over 10 stations becomes 4 over an element
      // 12.5 long, which is 50 both ways.
      atP[c] = valueAt(a, b, values.beginValues[c], values.endValues[c], p) * scale;
      atQ[c] = valueAt(a, b, values.beginValues[c], values.endValues[c], q) * scale;
    }
    const double xp = loadPosition(i, p);
    const double xq = loadPosition(i, q);
    if (values.forces) {
      const double forces[6] = {atP[0], atP[1], atP[2], atQ[0], atQ[1], atQ[2]};
      addElementLoad(loadCase, frames[i], FE_ElementLoad::kDistributedForce, values.local, xp, xq, forces, 6);
    }
    if (values.moments) {
      const double moments[6] = {atP[3], atP[4], atP[5], atQ[3], atQ[4], atQ[5]};
      addElementLoad(loadCase, frames[i], FE_ElementLoad::kDistributedMoment, values.local, xp, xq, moments,
                     6);
    }
  }
  return false;
}

// Linear between the ends: from 0 at 4 to 12 at 16, the value at 10 is 6. Equal ends return the
// first value, which avoids a division by zero.
double valueAt(double a, double b, double va, double vb, double x) {
  if (b == a) return va;
  return va + (x - a) * (vb - va) / (b - a);
}

void addElementLoad(FE_LoadCase& loadCase, ME_Element* element, int type, bool local, double first,
                    double second, const double* values, int count) {
  FE_ElementLoad* load = loadCase.addElementLoad();
  load->setLoadType(type);
  load->setLocalFlag(local);
  load->setStartPoint(FE_Vector3D(first, 0.0, 0.0));
  load->setEndPoint(FE_Vector3D(second, 0.0, 0.0));
  // The magnitudes are copied into a vector, so the caller's array may be a local one.
  load->setMagnitudes(std::vector<double>(values, values + count));
  load->addElement(element);
}

// Builds the element's axes as the rows x, y, z. The web vector need not be square to the element:
// z is taken square to both, and y is then rebuilt from z and x. With x along (1, 0, 0) and a web
// of (0.6, 0.8, 0), y comes out as (0, 1, 0). On failure the rows hold the identity and the result
// is false.
bool globalToLocal(const ME_Frame& frame, std::array<double, 9>& rows) {
  rows = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const FE_Node* first = frame.getFirstNode();
  const FE_Node* last = frame.getLastNode();
  if (!first || !last) return false;
  const FE_Vector3D p1 = first->getCoordinates();
  const FE_Vector3D p2 = last->getCoordinates();
  std::vector<double> ex = {p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  double web[3] = {0.0, 0.0, 0.0};
  frame.getWebVector(web);
  std::vector<double> w(web, web + 3);
  const double length = norm(ex);
  const double webLength = norm(w);
  if (!(length > 0.0) || !(webLength > 0.0)) return false;
  for (double& v : ex) v /= length;
  for (double& v : w) v /= webLength;
  std::vector<double> ez = crossProduct(ex, w);
  const double zLength = norm(ez);
  // Both vectors have length 1 here, so this is the sine of the angle between them. A web along
  // the element gives no z axis.
  if (!(zLength > 1e-12)) return false;
  for (double& v : ez) v /= zLength;
  const std::vector<double> ey = crossProduct(ez, ex);
  for (std::size_t c = 0; c < 3; ++c) {
    rows[c] = ex[c];
    rows[3 + c] = ey[c];
    rows[6 + c] = ez[c];
  }
  return true;
}

void fillTmatrix(TransportTmatrix& record, const ME_Frame& frame) {
  std::array<double, 9> rows{};
  if (!globalToLocal(frame, rows)) return;
  TransportTmatrix::Matrix matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const std::string direction = record.getDirection();
  if (direction == "G>>L") {
    matrix = rows;
  } else if (direction == "L>>G") {
    // The rows are square to one another and of length 1, so the transpose is the inverse.
    for (std::size_t r = 0; r < 3; ++r)
      for (std::size_t c = 0; c < 3; ++c) matrix[3 * r + c] = rows[3 * c + r];
  }
  record.setMatrix(matrix);
}

bool isSolvedCase(const FE_Analysis& analysis, int loadCase) {
  return loadCase >= 0 && loadCase < solvedCaseCount(analysis);
}

int solvedCaseCount(const FE_Analysis& analysis) {
  const auto& nodes = analysis.getMesh().getNodes();
  // The first node stands for the whole mesh. A case counts as solved when it is both in the load
  // case list and among that node's solutions.
  if (nodes.empty()) return 0;
  const auto cases = static_cast<long long>(analysis.getLoadCases().size());
  return static_cast<int>(std::max(0LL, std::min<long long>(cases, nodes.front()->getNumSolutions())));
}

const BridgeObject* memberOf(const BridgePoint& point) {
  return point.getMember() ? point.getMember() : transportMemberOf(&point);
}

namespace {

// Index of the point among the member's result points (and resultants), -1 when not its own.
int resultPointOf(const MemberResults& member, const BridgePoint* point) {
  if (!point || !member.ownsMember(memberOf(*point))) return -1;
  const std::vector<ResultStation>& points = member.resultPoints;
  // Distance and side must match exactly, so a request has to carry the same station the member
  // was built with. Of two equal stations the first is found.
  for (std::size_t k = 0; k < points.size() && k < member.resultants.size(); ++k)
    if (points[k].distance == point->getDistance() && points[k].side == point->getSide())
      return static_cast<int>(k);
  return -1;
}

}  // namespace

namespace {

bool hasResultant(const MemberResults& member, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < member.resultants.size() &&
         static_cast<std::size_t>(k) < member.resultLocations.size() &&
         member.resultants[static_cast<std::size_t>(k)] != nullptr;
}

void resultAt(const MemberResults& member, int k, int loadCase, SixValues& values) {
  // The caller has to have tested k with hasResultant and the case with isSolvedCase, as neither
  // is tested here.
  const auto at = static_cast<std::size_t>(k);
  member.resultants[at]->getResultant(member.resultLocations[at], loadCase, values.data());
  if (member.negateShear) values[1] = -values[1];
}

}  // namespace

void provideMemberData(TransportDisplacement& request, const MemberResults& member) {
  // A request without a member asks every member; one for another member is not ours.
  if (request.getMember() && !member.ownsMember(request.getMember())) return;
  const int loadCase = request.getLoadCase();
  if (!isSolvedCase(member.analysis, loadCase)) return;
  // A load case read at the result points only keeps no values at the nodes.
  for (const FE_Node* node : member.nodes)
    if (node->getNumSolutions() <= loadCase || !node->hasSolution(loadCase)) return;
  // The nodes were tested before the first one is added, so a request gets no half-filled member.
  // One entry goes into each of the four lists per node, which keeps them parallel.
  for (std::size_t i = 0; i < member.nodes.size() && i < member.nodeDistances.size(); ++i) {
    const FE_Node* node = member.nodes[i];
    const FE_Vector3D at = node->getCoordinates();
    SixValues values{};
    node->getNodalSolution(loadCase, 6, values.data());
    request.addNodeText(node->getName());
    request.addDistance(member.nodeDistances[i]);
    request.addLocation(Point3D(at.x, at.y, at.z));
    request.addValues(values);
  }
}

void provideMemberData(Transport6DOF& request, const MemberResults& member) {
  provideMemberData(request, member, request.getPoints());
}

void provideMemberData(Transport6DOF& request, const MemberResults& member, const std::vector<BridgePoint*>& points) {
  const int loadCase = request.getLoadCase();
  if (!isSolvedCase(member.analysis, loadCase)) return;
  // Points of other members are skipped, so one request can be passed from member to member and
  // each fills in its own.
  for (BridgePoint* point : points) {
    const int k = resultPointOf(member, point);
    if (!hasResultant(member, k)) continue;
    SixValues values{};
    resultAt(member, k, loadCase, values);
    request.setValues(point, values);
  }
}

void provideMemberData(TransportInfluence& request, const MemberResults& member) {
  const int k = resultPointOf(member, request.getPoint());
  if (!hasResultant(member, k)) return;
  int first = -1;
  int last = -1;
  request.getLoadCaseRange(first, last);
  if (first < 0 || last < first) return;
  const auto count = static_cast<long long>(request.positionCount());
  // Counted in 64 bits, because the last case minus the first plus one could overflow an int. The
  // range is also cut to the number of positions in the request.
  const int cases = static_cast<int>(std::min<long long>(static_cast<long long>(last) - first + 1, count));
  if (cases <= 0) return;
  // The point's rows a block of load cases at a time: a block stays in the cache while it is
  // spread over the six lines. Rows in memory are read where they lie; rows in the analysis's
  // scratch file go through the thread's one small buffer for every block and every point.
  constexpr int kBlockCases = 1024;
  const auto at = static_cast<std::size_t>(k);
  const FE_ElementResultant& resultant = *member.resultants[at];
  const FE_ResultPoint* location = member.resultLocations[at];
  // The index of the component whose sign is turned, or -1 for none. Held rows are read-only, so
  // the sign is left to the request.
  const int negated = member.negateShear ? 1 : -1;
  // Only the solved cases give ordinates; the others stay zero.
  const int solved = solvedCaseCount(member.analysis);
  // With cases 10 to 3009, 3000 positions and 2000 solved cases, the blocks start at 10 and 1034
  // and hold 1024 and 966 cases; the next start, 2058, is past the solved ones. The request's rows
  // count from 0, hence start - first.
  for (int start = first; start - first < cases && start < solved; start += kBlockCases) {
    const int count = std::min({kBlockCases, cases - (start - first), solved - start});
    if (const double* held = resultant.heldResultants(location, start, count)) {
      request.setOrdinateRows(start - first, count, held, negated);
      continue;
    }
    thread_local std::vector<double> rows;
    rows.resize(static_cast<std::size_t>(kBlockCases) * 6);
    double* block = rows.data();
    // The buffer still holds the block before, so it is cleared; a row that is not written would
    // otherwise show another case's values.
    std::fill_n(block, static_cast<std::size_t>(count) * 6, 0.0);
    resultant.getResultants(location, start, count, block);
    request.setOrdinateRows(start - first, count, block, negated);
  }
}

void provideMemberData(TransportTmatrix& request, const MemberResults& member) {
  if (!request.getPoint()) return;
  const BridgePoint& point = *request.getPoint();
  if (!member.ownsMember(memberOf(point))) return;
  // Without a frame at the point the request keeps the matrix it came with.
  if (const ME_Frame* frame = member.frameAt(point)) fillTmatrix(request, *frame);
}

}  // namespace member_loads
