// The structural model as the provider of finite-element results and geometry.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/DataTransport.h"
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
#include "structural/SplineBent.h"
#include "structural/SplineColumn.h"
#include "structural/SplineModel.h"
#include "structural/SplineSpan.h"
#include "structural/SplineSupport.h"

namespace {

// Request load types of the displacement and six-component records.
enum RequestLoad {
  UNIT_REQUEST = 0,
  DEAD_REQUEST = 1,
  ADDED_DEAD_REQUEST = 2,
  TEMPERATURE_REQUEST = 3,
  CREEP_REQUEST = 4,
  USER_SET_REQUEST = 5,
  TENDON_REQUEST = 6
};

Point3D locationOf(const FE_Node* node) {
  const FE_Vector3D p = node->getCoordinates();
  return Point3D(p.getX(), p.getY(), p.getZ());
}

// The frame records know their bridge objects by the address of the whole object.
const void* addressOf(const BridgeObject* object) {
  return object ? dynamic_cast<const void*>(object) : nullptr;
}

template <class Record>
bool firstKey(const Record& record, int& key) {
  try {
    key = record.getLoadKey(0);
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

template <class Element>
void append(std::vector<ME_Element*>& list, const std::vector<Element*>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

int SplineModel::selectLoadCase(int loadType, bool hasKey, int key) const {
  switch (loadType) {
    case UNIT_REQUEST:
      return findLoadCase(UNIT_LOAD);
    case DEAD_REQUEST:
      if (!hasKey) return -1;
      return findLoadCase(key == 0 ? INITIAL_DEAD_LOAD : DEAD_LOAD);
    case ADDED_DEAD_REQUEST:
      return findLoadCase(ADDED_DEAD_LOAD);
    case TEMPERATURE_REQUEST:
      return findLoadCase(TEMPERATURE);
    case CREEP_REQUEST:
      return findLoadCase(CREEP);
    case USER_SET_REQUEST:
      return hasKey ? findUserSetCase(key) : -1;
    case TENDON_REQUEST:
      return hasKey ? findTendonSetCase(key) : -1;
    default:
      return -1;
  }
}

void SplineModel::fillByMember(const void* member, const std::string& className, DataTransport& record) {
  if (member && className == "Span") {
    if (SplineSpan* span = findSplineSpan(member)) span->provideData(record);
    return;
  }
  if (member && className == "Column") {
    if (SplineColumn* column = findSplineColumn(member)) column->provideData(record);
    return;
  }
  // A bent, a support or no member at all: every member adds what concerns it.
  for (const auto& span : spans_) span->provideData(record);
  for (const auto& column : columns_) column->provideData(record);
}

void SplineModel::provideData(DataTransport& record) {
  const std::string className = record.getClassName();
  if (className == "TransportDisplacement") {
    auto& request = static_cast<TransportDisplacement&>(record);
    int key = 0;
    const bool hasKey = firstKey(request, key);
    request.setLoadCase(selectLoadCase(request.getLoadType(), hasKey, key));
    const BridgeObject* member = request.getMember();
    fillByMember(addressOf(member), member ? member->getClassName() : std::string(), record);
  } else if (className == "Transport6DOF") {
    auto& request = static_cast<Transport6DOF&>(record);
    int key = 0;
    const bool hasKey = firstKey(request, key);
    request.setLoadCase(selectLoadCase(request.getLoadType(), hasKey, key));
    const BridgeObject* member = request.getMember();
    fillByMember(addressOf(member), member ? member->getClassName() : std::string(), record);
  } else if (className == "TransportInfluence") {
    auto& request = static_cast<TransportInfluence&>(record);
    request.setLoadCaseRange(findLoadCase(FIRST_INFLUENCE), findLoadCase(LAST_INFLUENCE));
    request.setPositions(influencePositions_);
    const BridgeObject* member = request.getPoint() ? request.getPoint()->getMember() : nullptr;
    fillByMember(addressOf(member), member ? member->getClassName() : std::string(), record);
  } else if (className == "TransportTmatrix") {
    auto& request = static_cast<TransportTmatrix&>(record);
    const BridgeObject* member = request.getPoint() ? request.getPoint()->getMember() : nullptr;
    fillByMember(addressOf(member), member ? member->getClassName() : std::string(), record);
  } else if (className == "TransportPoint") {
    providePoints(static_cast<TransportPoint&>(record));
  } else if (className == "TransportLine") {
    provideLines(static_cast<TransportLine&>(record));
  }
}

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
    if (!element || !element->getFirstNode() || !element->getLastNode()) continue;
    record.addSegment(locationOf(element->getFirstNode()), locationOf(element->getLastNode()));
    record.addSegmentText(element->getName());
  }
}

void SplineModel::provideLines(TransportLine& record) const {
  const int lineType = record.getLineType();
  const BridgeObject* object = record.getBridgeObject();
  if (!object || (lineType != 6 && lineType != 7)) return;
  const bool frames = lineType == 6;
  const void* member = addressOf(object);
  const std::string className = object->getClassName();
  std::vector<ME_Element*> lines;
  if (className == "Span") {
    const SplineSpan* span = findSplineSpan(member);
    if (!span) return;
    if (frames) {
      append(lines, span->getFrameElements());
    } else {
      append(lines, span->getLinkElements());
      append(lines, linksAtSpan(*span));
    }
  } else if (className == "Bent") {
    const SplineBent* bent = findSplineBent(member);
    if (!bent || frames) return;
    append(lines, bent->getLinkElements());
    append(lines, linksAtBent(*bent));
  } else if (className == "Column") {
    const SplineColumn* column = findSplineColumn(member);
    if (!column) return;
    if (frames) {
      append(lines, column->getFrameElements());
    } else {
      append(lines, column->getLinkElements());
      append(lines, linksAtColumn(*column));
    }
  } else if (className == "Support") {
    const SplineSupport* support = findSplineSupport(member);
    if (!support || frames) return;
    append(lines, linksAtSupport(*support));
  }
  addElementLines(lines, record);
}

std::vector<ME_Element*> SplineModel::linksAt(std::vector<const FE_Node*> nodes) const {
  std::vector<ME_Element*> found;
  for (ME_Element* link : links_) {
    bool touches = false;
    for (const FE_Node* node : nodes)
      if (node && (link->getFirstNode() == node || link->getLastNode() == node)) touches = true;
    if (touches) found.push_back(link);
  }
  return found;
}

std::vector<ME_Element*> SplineModel::linksAtSpan(const SplineSpan& span) const {
  return linksAt({span.getStartNode(), span.getEndNode()});
}

std::vector<ME_Element*> SplineModel::linksAtBent(const SplineBent& bent) const {
  return linksAt({bent.getNode()});
}

std::vector<ME_Element*> SplineModel::linksAtColumn(const SplineColumn& column) const {
  return linksAt({column.getTopNode(), column.getBottomNode()});
}

std::vector<ME_Element*> SplineModel::linksAtSupport(const SplineSupport& support) const {
  return linksAt({support.getNode()});
}
