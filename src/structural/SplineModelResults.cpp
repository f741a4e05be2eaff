// The structural model as the provider of finite-element results and geometry.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataTransport.h"
#include "core/ResultRouter.h"
#include "fe/FE_Node.h"
#include "fe/ME_Element.h"
#include "fe/ME_Frame.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportInfluence.h"
#include "model/TransportLine.h"
#include "model/TransportPoint.h"
#include "model/TransportTmatrix.h"
#include "sections/BridgeObject.h"
#include "structural/MemberLoads.h"
#include "structural/SplineBent.h"
#include "structural/SplineColumn.h"
#include "structural/SplineModel.h"
#include "structural/SplineSpan.h"
#include "structural/SplineSupport.h"

namespace {

// Takes the coordinates straight from the node, so callers must filter out null nodes first, as
// providePoints() and addElementLines() do.
Point3D locationOf(const FE_Node* node) {
  const FE_Vector3D p = node->getCoordinates();
  return Point3D(p.getX(), p.getY(), p.getZ());
}

// The frame records know their bridge objects by the address of the whole object.
const void* addressOf(const BridgeObject* object) {
  // The cast to void yields the start of the most derived object, so the same object gives one
  // address whichever base class pointer it is reached through. A null object stays null.
  return object ? dynamic_cast<const void*>(object) : nullptr;
}

// A vector of derived pointers does not convert to a vector of ME_Element pointers, so the range
// insert converts them one at a time.
template <class Element>
void append(std::vector<ME_Element*>& list, const std::vector<Element*>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

// Turns the load type of a request, plus its key where one is needed, into a load case index.
// Unit, added dead, temperature and creep loads ignore the key; a user set or tendon request
// without one gives -1, as does an unknown type.
int SplineModel::selectLoadCase(int loadType, bool hasKey, int key) const {
  switch (loadType) {
    case RequestLoad::unit:
      return findLoadCase(UNIT_LOAD);
    case RequestLoad::dead:
      // The key decides between the initial and the ordinary dead load, so without it neither can
      // be chosen.
      if (!hasKey) return -1;
      return findLoadCase(key == RequestLoad::kInitialDeadKey ? INITIAL_DEAD_LOAD : DEAD_LOAD);
    case RequestLoad::addedDead:
      return findLoadCase(ADDED_DEAD_LOAD);
    case RequestLoad::temperature:
      return findLoadCase(TEMPERATURE);
    case RequestLoad::creep:
      return findLoadCase(CREEP);
    case RequestLoad::userSet:
      return hasKey ? findUserSetCase(key) : -1;
    case RequestLoad::tendon:
      return hasKey ? findTendonSetCase(key) : -1;
    default:
      return -1;
  }
}

// The handlers capture the bare this pointer, so the model has to stay alive for as long as the
// router can call them.
void SplineModel::answerRequests(ResultRouter& router) {
  constexpr ProviderKind kind = ProviderKind::structuralModel;
  router.answer<TransportDisplacement>(kind,
                                       [this](TransportDisplacement& request) { provideData(request); });
  router.answer<Transport6DOF>(kind, [this](Transport6DOF& request) { provideData(request); });
  router.answer<TransportInfluence>(kind, [this](TransportInfluence& request) { provideData(request); });
  router.answer<TransportTmatrix>(kind, [this](TransportTmatrix& request) { provideData(request); });
  router.answer<TransportPoint>(kind, [this](TransportPoint& request) { providePoints(request); });
  router.answer<TransportLine>(kind, [this](TransportLine& request) { provideLines(request); });
}

// A span or column found by address answers alone and ends the search. Otherwise the request
// passes through every span and then every column, each adding its share to the same request.
template <class Request>
void SplineModel::fillByMember(const BridgeObject* member, Request& request) const {
  if (const void* address = addressOf(member)) {
    if (const SplineSpan* span = findSplineSpan(address)) return span->provideData(request);
    if (const SplineColumn* column = findSplineColumn(address)) return column->provideData(request);
  }
  // A bent, a support, a member outside the model or none at all: every member adds what
  // concerns it (a member not in the model concerns none).
  for (const auto& span : spans_) span->provideData(request);
  for (const auto& column : columns_) column->provideData(request);
}

void SplineModel::provideData(TransportDisplacement& request) const {
  const bool hasKey = request.hasLoadKey();
  // The load case goes into the request before any member receives it. Key 0 is read only when the
  // request has a key; otherwise a plain 0 stands in, which selectLoadCase() ignores because
  // hasKey is false.
  request.setLoadCase(selectLoadCase(request.getLoadType(), hasKey, hasKey ? request.getLoadKey(0) : 0));
  fillByMember(request.getMember(), request);
}

void SplineModel::provideData(Transport6DOF& request) const {
  const bool hasKey = request.hasLoadKey();
  request.setLoadCase(selectLoadCase(request.getLoadType(), hasKey, hasKey ? request.getLoadKey(0) : 0));
  // A span or column as the requested member needs no grouping and takes the direct route through
  // fillByMember().
  if (const void* address = addressOf(request.getMember()))
    if (findSplineSpan(address) || findSplineColumn(address)) return fillByMember(request.getMember(), request);
  // A request for a bent, a support or the whole bridge: the points are grouped by their member
  // once, and each member reads only its own group, rather than every member matching every point.
  std::vector<const BridgeObject*> members;
  // groups runs parallel to members, and groupOf gives the shared index. Points on members A, B, A
  // give members {A, B}, with the first and third point in group 0 and the second in group 1.
  std::vector<std::vector<BridgePoint*>> groups;
  std::unordered_map<const BridgeObject*, std::size_t> groupOf;
  for (BridgePoint* point : request.getPoints()) {
    if (!point) continue;
    const BridgeObject* member = member_loads::memberOf(*point);
    // members.size() is the index a new group would get. If the member is already known, emplace()
    // changes nothing and returns the existing entry, whose index is used below.
    const auto [at, added] = groupOf.emplace(member, members.size());
    if (added) {
      members.push_back(member);
      groups.emplace_back();
    }
    groups[at->second].push_back(point);
  }
  // Walking the vectors rather than the map keeps the members in the order in which the points
  // first named them.
  for (std::size_t g = 0; g < members.size(); ++g) {
    const void* address = addressOf(members[g]);
    // Points without a member are skipped here, and so are those whose member is neither a span
    // nor a column; fillByMember() would instead ask everybody.
    if (!address) continue;
    if (const SplineSpan* span = findSplineSpan(address))
      span->provideData(request, groups[g]);
    else if (const SplineColumn* column = findSplineColumn(address))
      column->provideData(request, groups[g]);
  }
}

// Influence results cover a range of load cases rather than one, so the request gets the first and
// last case and the load positions before the members fill it. Without a point the member is null,
// and all spans and columns are asked.
void SplineModel::provideData(TransportInfluence& request) const {
  request.setLoadCaseRange(findLoadCase(FIRST_INFLUENCE), findLoadCase(LAST_INFLUENCE));
  request.setPositions(influencePositions_);
  fillByMember(request.getPoint() ? request.getPoint()->getMember() : nullptr, request);
}

void SplineModel::provideData(TransportTmatrix& request) const {
  fillByMember(request.getPoint() ? request.getPoint()->getMember() : nullptr, request);
}

// Answers only for point set 0. Location and name are added together, so the two lists stay in
// step. Nothing here filters duplicates: a node listed by two members is submitted twice.
void SplineModel::providePoints(TransportPoint& record) const {
  if (record.getPointSet() != 0) return;
  auto add = [&record](const FE_Node* node) {
    if (!node) return;
    record.addLocation(locationOf(node));
    record.addText(node->getName());
  };
  for (const FE_Node* node : extraNodes_) add(node);
  for (const auto& span : spans_)
    for (const FE_Node* node : span->getNodes()) add(node);
  for (const auto& bent : bents_)
    for (const FE_Node* node : bent->getNodes()) add(node);
  for (const auto& column : columns_)
    for (const FE_Node* node : column->getNodes()) add(node);
  for (const auto& support : supports_) add(support->getNode());
}

void SplineModel::addElementLines(const std::vector<ME_Element*>& elements, TransportLine& record) const {
  for (const ME_Element* element : elements) {
    // An element lacking an end node is skipped before either call, so that segments and their
    // texts keep matching.
    if (!element || !element->getFirstNode() || !element->getLastNode()) continue;
    record.addSegment(locationOf(element->getFirstNode()), locationOf(element->getLastNode()));
    record.addSegmentText(element->getName());
  }
}

// Line type 6 asks for the frame elements of one object and 7 for its links; other types, or a
// request without an object, add nothing.
void SplineModel::provideLines(TransportLine& record) const {
  const int lineType = record.getLineType();
  const BridgeObject* object = record.getBridgeObject();
  if (!object || (lineType != 6 && lineType != 7)) return;
  const bool frames = lineType == 6;
  const void* member = addressOf(object);
  // The frame records know their objects by address: the record found tells the kind.
  std::vector<ME_Element*> lines;
  if (const SplineSpan* span = findSplineSpan(member)) {
    if (frames) {
      append(lines, span->getFrameElements());
    } else {
      // The span's own links come first, followed by the model's links that touch its end nodes.
      // Bents and columns below follow the same order.
      append(lines, span->getLinkElements());
      append(lines, linksAtSpan(*span));
    }
  } else if (const SplineBent* bent = findSplineBent(member)) {
    // Bents, like supports further down, contribute links only, so a request for frames ends here
    // with nothing added.
    if (frames) return;
    append(lines, bent->getLinkElements());
    append(lines, linksAtBent(*bent));
  } else if (const SplineColumn* column = findSplineColumn(member)) {
    if (frames) {
      append(lines, column->getFrameElements());
    } else {
      append(lines, column->getLinkElements());
      append(lines, linksAtColumn(*column));
    }
  } else if (const SplineSupport* support = findSplineSupport(member)) {
    if (frames) return;
    append(lines, linksAtSupport(*support));
  }
  // If no lookup matched, the list is still empty and the record stays as it was.
  addElementLines(lines, record);
}

// Collects the model's links that have at least one of the given nodes at either end. Null nodes
// are ignored, so callers may pass an absent node.
std::vector<ME_Element*> SplineModel::linksAt(std::vector<const FE_Node*> nodes) const {
  std::vector<ME_Element*> found;
  for (ME_Element* link : links_) {
    // The flag makes a link that touches two of the given nodes appear once, not twice.
    bool touches = false;
    for (const FE_Node* node : nodes)
      if (node && (link->getFirstNode() == node || link->getLastNode() == node)) touches = true;
    if (touches) found.push_back(link);
  }
  return found;
}

// Only the two end nodes count, so a model link attached at an intermediate node of the span is
// not found.
std::vector<ME_Element*> SplineModel::linksAtSpan(const SplineSpan& span) const {
  return linksAt({span.getStartNode(), span.getEndNode()});
}

std::vector<ME_Element*> SplineModel::linksAtBent(const SplineBent& bent) const {
  return linksAt({bent.getNode()});
}

// A link joined to either end of the column qualifies.
std::vector<ME_Element*> SplineModel::linksAtColumn(const SplineColumn& column) const {
  return linksAt({column.getTopNode(), column.getBottomNode()});
}

std::vector<ME_Element*> SplineModel::linksAtSupport(const SplineSupport& support) const {
  return linksAt({support.getNode()});
}
