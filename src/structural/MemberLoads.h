#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class BasicLoad;
class BridgeObject;
class BridgePoint;
struct ResultStation;
class FE_Analysis;
class FE_ElementResultant;
class FE_LoadCase;
class FE_Node;
class FE_ResultPoint;
class ME_Element;
class ME_Frame;
class Transport6DOF;
class TransportDisplacement;
class TransportInfluence;
class TransportTmatrix;

// What the span and column generators share when they turn user loads into FE element loads and
// answer result requests.
namespace member_loads {

using Six = std::array<double, 6>;

// A user load reduced to its extent along the member and its begin and end components (forces
// x, y, z, then moments x, y, z) in the load's own system.
struct MemberLoad {
  bool point = true;
  bool local = true;
  double begin = 0.0;  // distance along the member, ratios already scaled
  double end = 0.0;
  Six beginValues{};
  Six endValues{};
  bool forces = false;   // a distributed load has a force part
  bool moments = false;  // a distributed load has a moment part
};

// Where a result point lies on a member's frames: the frame index (-1 for none) and the station
// offset from the frame's start.
struct AxisLocation {
  int frame = -1;
  double offset = 0.0;
};

// The frames of a span or column laid end to end along its station (or distance) axis, and what
// both do along it: locate a result point, split a load into element loads. A span's frames
// follow the alignment, so an element may be longer than its station interval; positions and
// loads per length then scale by that ratio. A column's frames lie along its axis (no lengths).
struct StationAxis {
  const std::vector<ME_Frame*>& frames;
  const std::vector<double>& starts;
  const std::vector<double>& ends;
  const std::vector<double>* lengths;  // element lengths; null where they are the intervals
  double memberLength;                 // the station of the member's far end
  double sideOffset;  // a minus or plus side point where two frames meet sits this far inside
  double pointNudge;  // a point at either member end, or off a station by its side, moves this far
  double loadNudge;   // a load at either end of a frame moves this far inside it

  // Position along the frame of a station offset from its start.
  double toElementX(std::size_t frame, double offset) const;
  // Position along the frame of a station inside it, moved inward at either end by the nudge.
  double loadPosition(std::size_t frame, double station) const;
  // The first frame holding the point; at a station two frames share, the minus side takes the
  // first and every other side the second.
  AxisLocation locate(const ResultStation& point) const;
  // Element loads of the load on every frame it reaches. A point load goes to the first frame
  // holding it; true then, and nothing is left for the member's other elements.
  bool applyLoad(FE_LoadCase& loadCase, const MemberLoad& load) const;
};

// Prescribed displacements and rotations become stiff forces and moments.
inline constexpr double kDisplacementFactor = 1.0e12;
inline constexpr double kRotationFactor = 1.0e14;

// Reads a load placed on a member of the given length. A distributed load given from its end to
// its begin is turned round, so begin <= end always holds.
MemberLoad readLoad(const BasicLoad& load, double memberLength);

// A distributed load whose ends coincide but whose values differ describes no load at all.
bool hasNoLengthButTwoValues(const BasicLoad& load);
// Refuses such a load: MsgErrException naming the member (e.g. "span \"2\"") and, when given,
// the load set and the load's number in it.
void checkLoad(const BasicLoad& load, const std::string& member, const std::string& loadSet = {},
               int loadNumber = 0);

// Linear value at x of a load running from (a, va) to (b, vb); a zero-length load has va = vb.
double valueAt(double a, double b, double va, double vb, double x);

// One element load on the element.
void addElementLoad(FE_LoadCase& loadCase, ME_Element* element, int type, bool local, double first,
                    double second, const double* values, int count);

// The rows ex, ey, ez of the frame's local axes (the matrix that turns global components into
// local ones): ex along the frame from its first node to its last, ez = ex x w / |ex x w| with w
// the web vector, ey = ez x ex. False, and the identity, when the frame has no length or its web
// lies along it.
bool globalToLocal(const ME_Frame& frame, std::array<double, 9>& rows);

// Fills a transformation request for the frame: "G>>L" the rows above, "L>>G" their transpose,
// any other direction the identity. A frame without axes leaves the request as it was.
void fillTmatrix(TransportTmatrix& record, const ME_Frame& frame);

// True when the analysis has a solved row for the load case: 0 to count - 1 and solved.
bool isSolvedCase(const FE_Analysis& analysis, int loadCase);
// The solved load cases are the first ones: the count of them (isSolvedCase holds below it).
int solvedCaseCount(const FE_Analysis& analysis);

// What a span or column hands the shared result service: its solved FE objects and how to tell
// its own points.
struct MemberResults {
  const FE_Analysis& analysis;
  const std::vector<FE_Node*>& nodes;
  const std::vector<double>& nodeDistances;  // station or distance of each node, as reported
  const std::vector<FE_ElementResultant*>& resultants;
  const std::vector<FE_ResultPoint*>& resultLocations;
  bool negateShear;  // spans report Fy with the opposite sign of the element's local axis
  // The member's result points, one resultant each.
  const std::vector<ResultStation>& resultPoints;
  std::function<bool(const BridgeObject*)> ownsMember;
  // The frame that holds the point, null for none.
  std::function<const ME_Frame*(const BridgePoint&)> frameAt;
};

// The model member a request's point belongs to.
const BridgeObject* memberOf(const BridgePoint& point);

// Fill a displacement, six-component, influence or transformation request for one member; another
// member's point or an unsolved case is left as it was.
void provideMemberData(TransportDisplacement& request, const MemberResults& member);
void provideMemberData(Transport6DOF& request, const MemberResults& member);
// Only those of the request's points: a whole-bridge request hands each member its own points.
void provideMemberData(Transport6DOF& request, const MemberResults& member, const std::vector<BridgePoint*>& points);
void provideMemberData(TransportInfluence& request, const MemberResults& member);
void provideMemberData(TransportTmatrix& request, const MemberResults& member);

}  // namespace member_loads
