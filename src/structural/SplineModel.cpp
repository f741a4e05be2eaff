/*
 * Turns bridge input into a spline FE model, solves it and words solver failures in terms of the
 * user's bridge. buildModel plans all spans and columns before it replaces the old model, then
 * generates the members and joins them with links and springs at the substructures. The members
 * keep pointers into input_, and connections are found by comparing those record addresses. solve
 * applies the loads and runs the analysis on the finished model; the describe functions search the
 * same members to turn a node or equation into a place the user knows.
 */
#include "structural/SplineModel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Element.h"
#include "fe/FE_Error.h"
#include "fe/FE_Material.h"
#include "fe/FE_Mesh.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "structural/BridgeFrameReader.h"
#include "structural/FE_DriverInterface.h"
#include "structural/FrameBuilding.h"
#include "structural/SplineBent.h"
#include "structural/SplineColumn.h"
#include "structural/SplineSpan.h"
#include "structural/SplineSupport.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using frame_input::quoted;
using frame_input::refuse;

std::string shownLength(double length) {
  return unitConverter.formatValue(length, unit_key::kMajorLength, true, -1);
}

double distanceBetween(const FE_Node* a, const FE_Node* b) {
  const FE_Vector3D p = a->getCoordinates();
  const FE_Vector3D q = b->getCoordinates();
  return std::hypot(q.getX() - p.getX(), q.getY() - p.getY(), q.getZ() - p.getZ());
}

// The station of a node inside a frame (a meshing node) from the frame's stations at its ends.
std::optional<double> stationInFrames(const FE_Node* node, const std::vector<ME_Frame*>& frames,
                                      const std::vector<double>& starts, const std::vector<double>& ends) {
  // A frame may be meshed into several elements, so the node is looked for in each of them, and
  // the first frame that has it decides.
  for (std::size_t f = 0; f < frames.size() && f < starts.size() && f < ends.size(); ++f)
    for (const FE_Element* element : frames[f]->getElements()) {
      const auto& nodes = element->getNodes();
      if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) continue;
      // The share of the frame's straight length is carried over to its station interval, as the
      // two may differ: a node 4.2 along a frame 10.5 long is at 0.4, which between stations 40
      // and 50 gives 44.
      const double length = distanceBetween(frames[f]->getFirstNode(), frames[f]->getLastNode());
      const double along = length > 0.0 ? distanceBetween(frames[f]->getFirstNode(), node) / length : 0.0;
      return starts[f] + along * (ends[f] - starts[f]);
    }
  return std::nullopt;
}

// Field 0 holds displacements and field 1 rotations; anything outside the table gives an empty
// text instead of reading past it.
const char* directionText(int field, int component) {
  static const char* const kDirections[2][3] = {
      {"Ux (along the global x axis)", "Uy (vertical)", "Uz (along the global z axis)"},
      {"Rx (rotation about the global x axis)", "Ry (rotation about the vertical)",
       "Rz (rotation about the global z axis)"}};
  if (field < 0 || field > 1 || component < 0 || component > 2) return "";
  return kDirections[field][component];
}

// The comparison is exact, without a tolerance, so even a tiny gap counts as two places and the
// callers bridge it with a link.
bool sameLocation(const FE_Node* a, const FE_Node* b) {
  const FE_Vector3D p = a->getCoordinates();
  const FE_Vector3D q = b->getCoordinates();
  return p.getX() == q.getX() && p.getY() == q.getY() && p.getZ() == q.getZ();
}

}  // namespace

SplineModel::SplineModel(std::unique_ptr<FE_DriverInterface> driver, BridgeReader reader)
    : StructuralModel(std::move(driver)), reader_(std::move(reader)) {}

SplineModel::~SplineModel() {
  clearModel();
}

// A reader given to the constructor takes precedence over the bridge in the sources. With neither,
// an empty input is built.
void SplineModel::buildModel(const StructuralSources& sources) {
  if (reader_) return buildModel(reader_(), sources);
  buildModel(sources.bridge ? readBridgeFrame(*sources.bridge) : FrameInput{}, sources);
}

void SplineModel::buildModel(FrameInput input, const StructuralSources& sources) {
  loads_ = sources.loads;
  settings_ = sources.settings;
  checkFrameInput(input);
  // The records live on the heap because spans and columns keep pointers to them. Moving the
  // unique_ptr into input_ later leaves those addresses unchanged.
  auto records = std::make_unique<FrameInput>(std::move(input));
  // Lay out every member first: a refused member leaves the analysis untouched.
  std::vector<std::unique_ptr<SplineSpan>> spans;
  for (const SpanInput& span : records->spans) {
    auto member = std::make_unique<SplineSpan>();
    member->setAnalysis(analysis_.get(), driver_.get());
    member->setSpan(&span);
    member->plan();
    spans.push_back(std::move(member));
  }
  std::vector<std::unique_ptr<SplineColumn>> columns;
  for (const SubstructureInput& sub : records->substructures) {
    if (sub.type != SubstructureInput::BENT) continue;
    for (const ColumnInput& column : sub.columns) {
      auto member = std::make_unique<SplineColumn>();
      member->setAnalysis(analysis_.get(), driver_.get());
      member->setColumn(&column);
      member->plan();
      columns.push_back(std::move(member));
    }
  }

  advanceProgress("Building Model...");
  // The old members go first, while the records they point to still exist; the next line replaces
  // those records.
  clearModel();
  input_ = std::move(records);
  analysis_->allocateSolver(1);
  // The callback captures this model, so the analysis may call it only while the model exists. It
  // finds the member that holds the frame and lets it work out the section.
  analysis_->setSectionCallback([this](ME_Frame* frame, double position, FE_CrossSectionBeam* section) {
    computeSectionProps(frame, position, section);
  });
  for (const MaterialInput& material : input_->materials) {
    auto* fe =
        dynamic_cast<FE_LinElasticThermalMaterial*>(analysis_->createMaterial(driver_->nextMaterialId(), 1));
    fe->setDensity(material.unitWeight);
    fe->setEmodulus(material.elasticModulus);
    fe->setGmodulus(material.shearModulus);
    fe->setTempCoeff(material.temperatureCoeff);
  }
  for (auto& span : spans) {
    span->generate();
    spans_.push_back(std::move(span));
  }
  // The columns were planned in the order of this loop, bent by bent, so one iterator hands them
  // out again. Bents with two and three columns take planned columns 0 to 1 and 2 to 4, whatever
  // supports stand between them. Changing the order or the filter of one loop means changing the
  // other too.
  auto nextColumn = columns.begin();
  for (const SubstructureInput& sub : input_->substructures) {
    if (sub.type == SubstructureInput::BENT) {
      auto bent = std::make_unique<SplineBent>();
      bent->setAnalysis(analysis_.get(), driver_.get());
      bent->setBent(&sub);
      bent->generate();
      bents_.push_back(std::move(bent));
      // Where this bent's columns begin in columns_, so that the loop after them gives each one
      // its ground support without touching those of earlier bents.
      const auto first = columns_.size();
      for (std::size_t c = 0; c < sub.columns.size(); ++c, ++nextColumn) {
        (*nextColumn)->generate();
        columns_.push_back(std::move(*nextColumn));
      }
      for (std::size_t c = first; c < columns_.size(); ++c) {
        auto support = std::make_unique<SplineSupport>();
        support->setAnalysis(analysis_.get(), driver_.get());
        support->setColumn(columns_[c]->getColumn());
        support->generate();
        supports_.push_back(std::move(support));
      }
    } else if (sub.type == SubstructureInput::SUPPORT) {
      auto support = std::make_unique<SplineSupport>();
      support->setAnalysis(analysis_.get(), driver_.get());
      support->setSupport(&sub);
      support->generate();
      supports_.push_back(std::move(support));
    }
  }
  connectMembers();
}

// Empties the member lists and the load case bookkeeping together, since a case number left over
// would point to loads of the former model. The input records stay in place.
void SplineModel::clearModel() {
  spans_.clear();
  bents_.clear();
  columns_.clear();
  supports_.clear();
  // The keys speak of loads on the members that are gone.
  caseKeys_.clear();
  caseNumbers_.clear();
  influencePositions_.clear();
  userSetCases_.clear();
  tendonSetCases_.clear();
}

// A span index outside the list, a negative one included, and a span without an end node both end
// in the same refusal, so callers need not test the index themselves.
FE_Node* SplineModel::spanEndNode(int span, bool end, const std::string& at) const {
  const SplineSpan* member = span >= 0 && span < static_cast<int>(spans_.size())
                                 ? spans_[static_cast<std::size_t>(span)].get()
                                 : nullptr;
  FE_Node* node = member ? (end ? member->getEndNode() : member->getStartNode()) : nullptr;
  if (!node) refuse("The FE model of a span at " + at + " is missing: the spans cannot be connected");
  return node;
}

// Needs every member generated, as it only looks up their nodes. The first pass ties span ends to
// bents and supports, the second ties column tops to the bent caps and the third puts the base
// springs under the columns.
void SplineModel::connectMembers() {
  links_.clear();
  springs_.clear();
  for (const SubstructureInput& sub : input_->substructures) {
    FE_Node* subNode = nullptr;
    if (sub.type == SubstructureInput::BENT) {
      for (const auto& bent : bents_)
        if (bent->getBent() == &sub) subNode = bent->getNode();
    } else {
      for (const auto& support : supports_)
        if (support->getSupport() == &sub) subNode = support->getNode();
    }
    if (!subNode) refuse("The FE model of " + sub.name + " is missing: it cannot be connected");
    const bool back = sub.spanBack >= 0;
    const bool ahead = sub.spanAhead >= 0;
    if (back && ahead) {
      FE_Node* backNode = spanEndNode(sub.spanBack, true, sub.name);
      FE_Node* aheadNode = spanEndNode(sub.spanAhead, false, sub.name);
      // At a joint each span end has its own springs to the substructure, so the two ends can move
      // apart. Without a joint both ends are linked to one node, and the back connection alone
      // holds that node to the substructure.
      if (sub.jointed) {
        connectSide(backNode, subNode, sub.connectionBack, sub, sub.spanBack);
        connectSide(aheadNode, subNode, sub.connectionAhead, sub, sub.spanAhead);
      } else {
        FE_Node* spanNode = backNode;
        // When the back span already ends at the substructure node's place, its end serves as the
        // common node. Otherwise a copy of the substructure node takes that part and both ends are
        // linked to it.
        if (sameLocation(backNode, subNode)) {
          addLink(backNode, aheadNode);
        } else {
          spanNode = copyNode(subNode, "the connection of the spans at " + quoted(sub.name));
          addLink(backNode, spanNode);
          addLink(aheadNode, spanNode);
        }
        for (const FrameSpring& spring : sub.connectionBack) addSpring(spanNode, subNode, spring);
      }
    } else if (back) {
      FE_Node* backNode = spanEndNode(sub.spanBack, true, sub.name);
      connectSide(backNode, subNode, sub.connectionBack, sub, sub.spanBack);
    } else if (ahead) {
      FE_Node* aheadNode = spanEndNode(sub.spanAhead, false, sub.name);
      // With only a span ahead and no joint, the springs are read from the back connection, the
      // same one a continuous substructure uses.
      connectSide(aheadNode, subNode, sub.jointed ? sub.connectionAhead : sub.connectionBack, sub,
                  sub.spanAhead);
    }
  }
  for (const auto& column : columns_) {
    const ColumnInput* record = column->getColumn();
    SplineBent* owner = nullptr;
    int index = -1;
    // The bent is found by the address of the column's record, not by name, so columns with equal
    // names are not mixed up. The record's position in the bent's list is also the index of its
    // cap node.
    for (const auto& bent : bents_)
      for (std::size_t c = 0; c < bent->getBent()->columns.size(); ++c)
        if (&bent->getBent()->columns[c] == record) {
          owner = bent.get();
          index = static_cast<int>(c);
        }
    FE_Node* capNode = owner ? owner->getColumnNode(index) : nullptr;
    if (!capNode) refuse("The FE model of the bent of column " + record->name + " is missing");
    addLink(column->getTopNode(), capNode);
  }
  for (const auto& column : columns_) {
    SplineSupport* base = nullptr;
    for (const auto& support : supports_)
      if (support->getColumn() == column->getColumn()) base = support.get();
    if (!base) refuse("The FE model of the base of column " + column->getColumn()->name + " is missing");
    addSpring(column->getBottomNode(), base->getNode(), column->getColumn()->baseSpring);
  }
}

void SplineModel::connectSide(FE_Node*& spanNode, FE_Node* subNode,
                              const std::array<FrameSpring, 2>& connection, const SubstructureInput& sub,
                              int span) {
  // The springs are to join two nodes at one place. A span end elsewhere is therefore linked
  // rigidly to a copy of the substructure node, and the springs start from that copy. The caller's
  // pointer moves to the copy as well, because spanNode is a reference.
  if (!sameLocation(spanNode, subNode)) {
    FE_Node* copy = copyNode(subNode, "the connection of span " +
                                          quoted(input_->spans[static_cast<std::size_t>(span)].name) +
                                          " at " + quoted(sub.name));
    addLink(spanNode, copy);
    spanNode = copy;
  }
  for (const FrameSpring& spring : connection) addSpring(spanNode, subNode, spring);
}

// The place text is stored at the same index as the node, so that describeNode can name a node
// that belongs to no member.
FE_Node* SplineModel::copyNode(const FE_Node* node, const std::string& place) {
  FE_Node* copy = analysis_->createNode(driver_->nextNodeId());
  copy->setCoordinates(node->getCoordinates());
  extraNodes_.push_back(copy);
  extraNodePlaces_.push_back(place);
  return copy;
}

void SplineModel::addLink(FE_Node* first, FE_Node* second) {
  links_.push_back(frame_building::createLink(*analysis_, *driver_, first, second));
}

void SplineModel::addSpring(FE_Node* first, FE_Node* second, const FrameSpring& spring) {
  springs_.push_back(frame_building::createSpring(*analysis_, *driver_, first, second, spring));
}

void SplineModel::solve() {
  advanceProgress("Loading FE model...");
  applyLoads();
  for (int i = 0; i < 4; ++i) advanceProgress("");
  advanceProgress("Solving FE model...");
  driver_->noteCrossSectionCount();
  // An empty bridge has nothing to solve.
  if (analysis_->getMesh().getNodes().empty()) {
    // Four empty steps match the "Solved" message and the three steps after it on the normal path,
    // so both ways out advance the progress equally.
    for (int i = 0; i < 4; ++i) advanceProgress("");
    return;
  }
  // While the analysis works on its own thread the window gets its events, and Esc its answer.
  analysis_->setSolveMonitor([] { return !cancelRequested(); });
  // The unit loads walking the bridge are read as influence lines at the result points only:
  // their solutions at every node are not kept (the FE output works them out again).
  const int firstInfluence = findLoadCase(FIRST_INFLUENCE);
  const int lastInfluence = findLoadCase(LAST_INFLUENCE);
  // Both ends count, so cases 5 to 24 make 20. If either key has no case, the range is not set.
  if (firstInfluence >= 0 && lastInfluence >= firstInfluence)
    analysis_->setCasesReadAtResultants(firstInfluence, lastInfluence - firstInfluence + 1);
  // Handlers are tried in order, so the two particular errors stand before the general FE_Error. A
  // singular system is reported by place and direction, a cancelled run returns quietly, and any
  // other FE error is reworded only if a piece of no length explains it; otherwise it is thrown on
  // unchanged.
  try {
    analysis_->analyze();
  } catch (const FE_SingularError& error) {
    refuse(describeInstability(error));
  } catch (const FE_Cancelled&) {
    // Nothing was solved; the caller asked for the stop and asks again before going on.
    return;
  } catch (const FE_Error& error) {
    // The FE text names an element number the user has never seen.
    const std::string place = describeCoincidentNodes();
    if (place.empty()) throw;
    refuse(place + " (" + error.what() + ")");
  }
  // A batch run shows how much was solved.
  advanceProgress("Solved " + std::to_string(analysis_->getLoadCases().size()) + " FE load cases of " +
                  std::to_string(analysis_->getNumEquations()) + " equations");
  for (int i = 0; i < 3; ++i) advanceProgress("");
}

void SplineModel::writeInputAndResults(const std::string& path) {
  driver_->saveInputAndResults(path);
}

void SplineModel::writeInput(const std::string& path) {
  driver_->saveInput(path);
}

void SplineModel::writeSAPInput(const std::string& path, const SAPinput& parameters) {
  // The dead loads only: self weight (with prestress also the initial dead load, which holds
  // it too) and the added dead load, found by their keys wherever they stand among the cases.
  std::vector<std::string> cases;
  // The numbers go out in the order of this list of keys, and a key without a load case is left
  // out.
  for (const int key : {DEAD_LOAD, INITIAL_DEAD_LOAD, ADDED_DEAD_LOAD}) {
    const int number = findLoadCase(key);
    if (number >= 0) cases.push_back(intToString(number));
  }
  driver_->saveSAP2000(path, parameters, cases);
}

// Members are matched by the address of the model object their record came from; null means that
// no generated span has it. The other find functions work the same way.
SplineSpan* SplineModel::findSplineSpan(const void* span) const {
  for (const auto& member : spans_)
    if (member->getSpan()->member == span) return member.get();
  return nullptr;
}

SplineBent* SplineModel::findSplineBent(const void* bent) const {
  for (const auto& member : bents_)
    if (member->getBent()->member == bent) return member.get();
  return nullptr;
}

SplineColumn* SplineModel::findSplineColumn(const void* column) const {
  for (const auto& member : columns_)
    if (member->getColumn()->member == column) return member.get();
  return nullptr;
}

// supports_ holds both the supports of the input and the grounds under columns. Those without a
// support record are grounds and are skipped here; findColumnSupport looks only at them.
SplineSupport* SplineModel::findSplineSupport(const void* support) const {
  for (const auto& member : supports_)
    if (member->getSupport() && member->getSupport()->member == support) return member.get();
  return nullptr;
}

SplineSupport* SplineModel::findColumnSupport(const void* column) const {
  for (const auto& member : supports_)
    if (!member->getSupport() && member->getColumn() && member->getColumn()->member == column)
      return member.get();
  return nullptr;
}

// Each frame belongs to at most one member, so the first holder answers. A frame that none of them
// holds leaves the section as it was.
void SplineModel::computeSectionProps(ME_Frame* frame, double position, FE_CrossSectionBeam* section) const {
  for (const auto& span : spans_)
    if (span->holdsFrame(frame)) return span->computeSectionAt(frame, position, section);
  for (const auto& column : columns_)
    if (column->holdsFrame(frame)) return column->computeSectionAt(frame, position, section);
}

// Goes through spans, columns, bents, supports and the extra connection nodes in turn, and the
// first match gives the text. An empty string means that the node belongs to none of them, which
// callers must test for.
std::string SplineModel::describeNode(const FE_Node* node) const {
  // A node of a member: one of its own nodes, or one the meshing put inside one of its frames.
  auto alongMember = [node](const std::vector<FE_Node*>& nodes, const std::vector<double>& stations,
                            const auto& member) -> std::optional<double> {
    for (std::size_t i = 0; i < nodes.size() && i < stations.size(); ++i)
      if (nodes[i] == node) return stations[i];
    return stationInFrames(node, member.getFrameElements(), member.getFrameStarts(), member.getFrameEnds());
  };
  for (const auto& span : spans_)
    if (const auto station = alongMember(span->getNodes(), span->getNodeStations(), *span))
      return "span " + quoted(span->getSpan()->name) + ", " + shownLength(*station) + " from its start";
  for (const auto& column : columns_)
    if (const auto distance = alongMember(column->getNodes(), column->getNodeDistances(), *column))
      return "column " + quoted(column->getColumn()->name) + ", " + shownLength(*distance) + " above its bottom";
  for (const auto& bent : bents_) {
    const SubstructureInput& record = *bent->getBent();
    const std::string name = "bent " + quoted(record.name);
    if (bent->getNode() == node) return name + " (its point on the superstructure)";
    const std::vector<FE_Node*> nodes = bent->getNodes();
    const std::size_t columns = record.columns.size();
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      if (nodes[i] != node) continue;
      // The bent lists its reference node, then the column tops, then the bent-line nodes. With
      // three columns, node 5 gives (5 - 1) % 3 = 1, the second column, and since 5 is greater
      // than 3 it is that column's bent-line node.
      const std::size_t c = (i - 1) % (columns > 0 ? columns : 1);
      const std::string column = c < columns ? quoted(record.columns[c].name) : std::string("?");
      return name + (i <= columns ? ", the top of column " : ", the bent line above column ") + column;
    }
  }
  for (const auto& support : supports_) {
    if (support->getNode() != node) continue;
    if (support->getSupport()) return "support " + quoted(support->getSupport()->name);
    if (support->getColumn()) return "the ground under column " + quoted(support->getColumn()->name);
  }
  for (std::size_t i = 0; i < extraNodes_.size() && i < extraNodePlaces_.size(); ++i)
    if (extraNodes_[i] == node) return extraNodePlaces_[i];
  return std::string();
}

// Finds the first frame whose two end nodes leave no length between them, spans before columns,
// and words it for the user. An empty string means there is none, and solve then passes on the
// original error.
std::string SplineModel::describeCoincidentNodes() const {
  struct Piece {
    double at = 0.0;
    // Coordinates beyond the range of the numbers: what placed the member is far out of range.
    bool outOfRange = false;
  };
  auto pieceOfNoLength = [](const auto& member) -> std::optional<Piece> {
    const std::vector<ME_Frame*> frames = member.getFrameElements();
    const std::vector<double> starts = member.getFrameStarts();
    for (std::size_t f = 0; f < frames.size() && f < starts.size(); ++f) {
      const FE_Node* first = frames[f]->getFirstNode();
      const FE_Node* last = frames[f]->getLastNode();
      // A distance that is not a number fails the comparison with zero too, so such a frame is not
      // skipped here; the finiteness test below then picks the message about the range.
      if (!first || !last || distanceBetween(first, last) > 0.0) continue;
      const FE_Vector3D p = first->getCoordinates();
      const FE_Vector3D q = last->getCoordinates();
      const bool finite = std::isfinite(p.getX()) && std::isfinite(p.getY()) && std::isfinite(p.getZ()) &&
                          std::isfinite(q.getX()) && std::isfinite(q.getY()) && std::isfinite(q.getZ());
      return Piece{starts[f], !finite};
    }
    return std::nullopt;
  };
  const char* kOutOfRange =
      ": its place lies beyond the range of the numbers; check the coordinates, stations, angles and distances that place it";
  for (const auto& span : spans_)
    if (const auto piece = pieceOfNoLength(*span))
      return "Span " + quoted(span->getSpan()->name) + " has a piece of no length at " + shownLength(piece->at) +
             " from its start" +
             (piece->outOfRange ? kOutOfRange
                                : ": two of its hinges, rigid zone ends or node distances fall on one point");
  for (const auto& column : columns_)
    if (const auto piece = pieceOfNoLength(*column))
      return "Column " + quoted(column->getColumn()->name) + " has a piece of no length at " +
             shownLength(piece->at) + " above its bottom" +
             (piece->outOfRange ? kOutOfRange : ": check its height and node distances");
  return std::string();
}

std::string SplineModel::describeInstability(const FE_SingularError& error) const {
  const int equation = error.equation();
  for (const auto& node : analysis_->getMesh().getNodes()) {
    const auto& fields = node->getFieldIDs();
    const auto& firsts = node->getFirstEqnIDs();
    for (std::size_t f = 0; f < fields.size() && f < firsts.size(); ++f) {
      // Each field's equations follow one another from its first. If a node's fields start at 12
      // and 15 with three components each, equation 16 is 4 past the first, which is too far, and
      // 1 past the second: the rotation about the vertical.
      const int component = equation - firsts[f];
      if (component < 0 || component >= FE_Node::fieldDOFs(fields[f])) continue;
      const std::string place = describeNode(node.get());
      // Without a place for the node the message would say nothing useful, so its other fields are
      // skipped. If no node gives a text, the error's own is returned.
      if (place.empty()) break;
      // The FE terms stay at the end for whoever reads the FE output file.
      const std::string fe = node->getName().empty() ? std::string("FE equation ")
                                                     : "FE node " + node->getName() + ", equation ";
      return "The structure is unstable or insufficiently supported at " + place + ", direction " +
             directionText(fields[f], component) + ": check the connections and supports that hold it (" +
             fe + std::to_string(equation) + ").";
    }
  }
  return error.what();
}
