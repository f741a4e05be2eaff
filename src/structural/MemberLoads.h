#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class BasicLoad;
class BridgeObject;
class BridgePoint;
struct ResultStation;
class DataTransport;
class FE_Analysis;
class FE_ElementResultant;
class FE_LoadCase;
class FE_Node;
class FE_ResultPoint;
class ME_Element;
class ME_Frame;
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

// Prescribed displacements and rotations become stiff forces and moments.
inline constexpr double kDisplacementFactor = 1.0e12;
inline constexpr double kRotationFactor = 1.0e14;

// Reads a load placed on a member of the given length. A distributed load given from its end to
// its begin is turned round, so begin <= end always holds.
MemberLoad readLoad(const BasicLoad& load, double memberLength);

// A distributed load whose ends coincide but whose values differ describes no load at all;
// raises MsgErrException naming the member (e.g. "span \"2\"") and, when given, the load set.
void checkLoad(const BasicLoad& load, const std::string& member, const std::string& loadSet = {});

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

// Fills a displacement, six-component, influence or transformation request for one member; any
// other record, another member's point or an unsolved case is left as it was.
void provideMemberData(DataTransport& record, const MemberResults& member);

}  // namespace member_loads
