#include "graphs/ModelDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "graphics/Color.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicGroup.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicText.h"
#include "graphs/ModelDrawingLabels.h"
#include "graphs/ModelViewActions.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/PrestressCable.h"
#include "model/ReinfFlex.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShear.h"
#include "model/ReinfShearStirrup.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "model/TransportLine.h"
#include "model/TransportPoint.h"

namespace {

constexpr int kModelArial = 4;
constexpr int kLabelWeight = 3;
constexpr std::size_t kLabelLength = 30;

std::unique_ptr<GraphicText> makeLabel(const std::string& text, const Point2D& at, int pointSize) {
  auto label = std::make_unique<GraphicText>(text, at, 10, kModelArial, kLabelWeight, 0, 0);
  label->setPointSize(pointSize);
  label->setHorizontalAlignment(1);
  return label;
}

void addLine(GraphicGroup& group, const Point2D& start, const Point2D& end, const Color& color) {
  auto line = std::make_unique<GraphicLine>(start, end);
  line->setColor(color);
  group.add(std::move(line));
}

const Color& fromTable(const Color* const (&table)[7], int index) {
  // Beyond the seventh the colours start again.
  return *table[index < 0 ? 0 : index % 7];
}

// The exact coordinates of a node, or of a segment end on the drawing (z 0); -0.0 is the same
// position as 0.0.
struct NodeKey {
  double x, y, z;
  bool operator==(const NodeKey& other) const { return x == other.x && y == other.y && z == other.z; }
};

struct NodeKeyHash {
  std::size_t operator()(const NodeKey& key) const {
    std::size_t hash = 1469598103934665603ull;
    for (double value : {key.x, key.y, key.z}) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ull;
    }
    return hash;
  }
};

double canonical(double value) {
  return value == 0.0 ? 0.0 : value;
}

// Whether the segment b goes on straight from the segment a, whose end it starts at: it turns by no
// more than rounding.
bool goesOnStraight(const Point2D& aStart, const Point2D& aEnd, const Point2D& bEnd) {
  const Point2D a = aEnd - aStart;
  const Point2D b = bEnd - aEnd;
  const double lengthA = std::hypot(a.getX(), a.getY());
  const double lengthB = std::hypot(b.getX(), b.getY());
  if (lengthA == 0.0 || lengthB == 0.0) return false;
  constexpr double kRounding = 1e-9;
  const double cross = a.getX() * b.getY() - a.getY() * b.getX();
  const double dot = a.getX() * b.getX() + a.getY() * b.getY();
  return dot > 0.0 && std::abs(cross) <= kRounding * lengthA * lengthB;
}

// The segments as the lines to draw: segments that meet end to end and go on in one straight line
// become one line. The model gives a straight girder edge as the chords between its stations, in
// no particular order among the section's other edges; drawn chord by chord, each end is rounded
// to the device's pixel on its own, and on paper, where a pixel of the window is many of the
// printer's, a straight edge prints with kinks. A curve's chords turn by far more than rounding and
// stay apart. Segments meet where their projected ends are the same numbers: the model computes a
// station's point once for the chords on either side of it.
// The highest point the group's lines reach straight above or below x, and which way the line that
// reaches it runs there (its slope); false where no line of the group spans x.
bool topAt(const GraphicGroup& group, double x, double& top, double& slope) {
  bool found = false;
  for (const auto& child : group.getChildren()) {
    const auto* line = dynamic_cast<const GraphicLine*>(child.get());
    if (line == nullptr) continue;
    const Point2D a = line->getSegment().getStart();
    const Point2D b = line->getSegment().getEnd();
    const double left = std::min(a.getX(), b.getX());
    const double right = std::max(a.getX(), b.getX());
    if (x < left || x > right) continue;
    const double run = b.getX() - a.getX();
    const double y = run == 0.0 ? std::max(a.getY(), b.getY()) : a.getY() + (x - a.getX()) * (b.getY() - a.getY()) / run;
    if (found && y <= top) continue;
    found = true;
    top = y;
    slope = run == 0.0 ? 0.0 : (b.getY() - a.getY()) / run;
  }
  return found;
}

GraphicText* labelOf(const GraphicGroup& group) {
  for (const auto& child : group.getChildren())
    if (auto* text = dynamic_cast<GraphicText*>(child.get())) return text;
  return nullptr;
}

std::vector<std::pair<Point2D, Point2D>> straightRuns(const std::vector<std::pair<Point2D, Point2D>>& segments) {
  const auto keyOf = [](const Point2D& p) { return NodeKey{canonical(p.getX()), canonical(p.getY()), 0.0}; };
  std::unordered_map<NodeKey, std::vector<std::size_t>, NodeKeyHash> touching;
  touching.reserve(2 * segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    touching[keyOf(segments[i].first)].push_back(i);
    touching[keyOf(segments[i].second)].push_back(i);
  }
  std::vector<bool> used(segments.size(), false);
  // The far end of a segment not used yet that goes on straight from `from` through `at`.
  const auto next = [&](const Point2D& from, const Point2D& at) -> std::optional<Point2D> {
    const auto found = touching.find(keyOf(at));
    if (found == touching.end()) return std::nullopt;
    for (std::size_t j : found->second) {
      if (used[j]) continue;
      const bool forward = keyOf(segments[j].first) == keyOf(at);
      const Point2D far = forward ? segments[j].second : segments[j].first;
      if (!goesOnStraight(from, at, far)) continue;
      used[j] = true;
      return far;
    }
    return std::nullopt;
  };
  std::vector<std::pair<Point2D, Point2D>> runs;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    Point2D start = segments[i].first;
    Point2D end = segments[i].second;
    while (const std::optional<Point2D> far = next(start, end)) end = *far;
    while (const std::optional<Point2D> far = next(end, start)) start = *far;
    runs.emplace_back(start, end);
  }
  return runs;
}

}  // namespace

ModelDrawing::ModelDrawing() = default;

ModelDrawing::~ModelDrawing() {
  objects_.clear();
  memberNames_.clear();
}

const Color& ModelDrawing::cableColor(int index) {
  static const Color* const table[7] = {&Color::magenta, &Color::green,      &Color::darkRed, &Color::aqua,
                                        &Color::purple,  &Color::darkYellow, &Color::navy};
  return fromTable(table, index);
}

const Color& ModelDrawing::flexureColor(int index) {
  static const Color* const table[7] = {&Color::purple, &Color::darkYellow, &Color::navy, &Color::magenta,
                                        &Color::green,  &Color::darkRed,    &Color::aqua};
  return fromTable(table, index);
}

const Color& ModelDrawing::shearColor(int index) {
  static const Color* const table[7] = {&Color::darkRed, &Color::aqua,    &Color::purple, &Color::darkYellow,
                                        &Color::navy,    &Color::magenta, &Color::green};
  return fromTable(table, index);
}

BridgeObject* ModelDrawing::objectOf(const GraphicElement* element) const {
  const auto found = objects_.find(element);
  return found != objects_.end() ? found->second : nullptr;
}

void ModelDrawing::onDoubleClick(GraphicElement* element) {
  BridgeObject* object = objectOf(element);
  if (object != nullptr && actions_ != nullptr) actions_->editObjectProperties(*object);
}

void ModelDrawing::onContextMenu(GraphicElement* element, const Point2D& screenPoint) {
  BridgeObject* object = objectOf(element);
  if (object != nullptr && actions_ != nullptr)
    actions_->showObjectMenu(*object, static_cast<int>(std::lround(screenPoint.getX())),
                             static_cast<int>(std::lround(screenPoint.getY())));
}

const std::vector<GraphicElement*>* ModelDrawing::build() {
  clearElements();
  objects_.clear();
  memberNames_.clear();
  namesToPlace_ = NamesToPlace{};
  namesScale_ = 0.0;
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* connectivity = model != nullptr ? model->getConnectivity() : nullptr;
  if (connectivity == nullptr ||
      (connectivity->getFirstSpan() == nullptr && connectivity->getFirstSubstructure() == nullptr)) {
    drawUndefinedModel();
    return elementList();
  }
  if (showBridgeLabels_ || showBridgeMembers_ || showSectionOutlines_ || showSectionInteriors_ ||
      showCables_ || showCableLabels_ || showFlexureReinforcement_ || showFlexureLabels_ ||
      showShearReinforcement_ || showShearLabels_)
    drawBridge();
  if (showElements_ || showElementLabels_ || showNodes_ || showNodeLabels_) drawFiniteElements();
  placeMemberLabels();
  return elementList();
}

void ModelDrawing::drawUndefinedModel() {
  auto group = std::make_unique<GraphicGroup>(true);
  group->setFlags(0);
  group->setAnchor(1);
  auto text = std::make_unique<GraphicText>("Model has not been defined", Point2D(350.0, 150.0), 10, kModelArial,
                                            kLabelWeight, 0, 0);
  text->setPointSize(16);
  text->setHorizontalAlignment(1);
  group->add(std::move(text));
  addElement(std::move(group));
}

std::vector<BridgeObject*> ModelDrawing::members() const {
  std::vector<BridgeObject*> members;
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity& connectivity = *model->getConnectivity();
  for (Span* span : connectivity.spansInOrder()) members.push_back(span);
  std::vector<Bent*> bents;
  for (Substructure* sub : connectivity.substructuresInOrder()) {
    const int type = sub->getSubstructureType();
    if (type != 1 && type != 2) continue;
    members.push_back(sub);
    if (type == 1)
      if (auto* bent = dynamic_cast<Bent*>(sub)) bents.push_back(bent);
  }
  for (Bent* bent : bents)
    for (Column* column : bent->getColumns())
      if (column != nullptr) members.push_back(column);
  return members;
}

void ModelDrawing::drawBridge() {
  for (BridgeObject* member : members()) drawObject(*member);
  placeSupportLabels();
  const BridgeModelInput& input = *documentContext().bridgeModel()->getModelInput();
  for (int i = 0; i < input.getNumPrestressCables(); ++i) drawObject(*input.getPrestressCable(i));
  for (int i = 0; i < input.getNumReinforcementFlexure(); ++i) drawObject(*input.getReinforcementFlexure(i));
  for (int i = 0; i < input.getNumReinforcementShear(); ++i) drawObject(*input.getReinforcementShear(i));
}

void ModelDrawing::drawObject(BridgeObject& object) {
  TransportLine request;
  request.setProvider(ProviderKind::bridgeModel);
  request.setBridgeObject(&object);
  ObjectGroup target;
  target.object = &object;
  auto ask = [&](int lineType, bool lines, bool labels) {
    request.clear();
    request.setLineType(lineType);
    answer(request, lines, labels, target);
  };
  if (dynamic_cast<const PrestressCable*>(&object) != nullptr) {
    ask(3, showCables_, showCableLabels_);
  } else if (dynamic_cast<const ReinfFlexRow*>(&object) != nullptr) {
    ask(4, showFlexureReinforcement_, showFlexureLabels_);
  } else if (dynamic_cast<const ReinfShearStirrup*>(&object) != nullptr) {
    ask(5, showShearReinforcement_, showShearLabels_);
  } else {
    ask(0, showBridgeMembers_, showBridgeLabels_);
    ask(1, showSectionOutlines_, false);
    ask(2, showSectionInteriors_, false);
    if (target.group) placeClearOfGlyph(*target.group, object);
  }
  appendGroup(target);
}

void ModelDrawing::drawFiniteElements() {
  if (showElements_ || showElementLabels_) {
    for (BridgeObject* member : members()) {
      TransportLine request;
      request.setProvider(ProviderKind::structuralModel);
      request.setBridgeObject(member);
      ObjectGroup target;
      target.object = member;
      for (int lineType : {6, 7}) {
        request.clear();
        request.setLineType(lineType);
        answer(request, showElements_, showElementLabels_, target);
      }
      appendGroup(target);
    }
  }
  if (showNodes_ || showNodeLabels_) drawNodes();
}

void ModelDrawing::answer(TransportLine& request, bool showLines, bool showLabels, ObjectGroup& target) {
  if (!showLines && !showLabels) return;
  documentContext().results().ask(request);
  const std::vector<Point3D> starts = request.getSegmentStarts();
  const std::vector<Point3D> ends = request.getSegmentEnds();
  const std::vector<std::string> texts = request.getSegmentTexts();
  const std::size_t count = std::min(starts.size(), ends.size());
  if (count == 0) return;

  const BridgeModelInput& input = *documentContext().bridgeModel()->getModelInput();
  const Color* lineColor = &Color::black;
  const Color* labelColor = &Color::black;
  switch (request.getLineType()) {
    case 1:
    case 2:
      lineColor =
          dynamic_cast<const BridgeSupport*>(target.object) != nullptr ? &Color::black : &Color::darkGreen;
      break;
    case 3:
      lineColor = &cableColor(input.getPrestressCableIndex(dynamic_cast<PrestressCable*>(target.object)));
      break;
    case 4:
      lineColor = &flexureColor(input.getReinforcementFlexureIndex(dynamic_cast<ReinfFlex*>(target.object)));
      break;
    case 5:
      lineColor = &shearColor(input.getReinforcementShearIndex(dynamic_cast<ReinfShear*>(target.object)));
      break;
    case 6:
      lineColor = labelColor = &Color::red;
      break;
    case 7:
      lineColor = labelColor = &Color::blue;
      break;
    default:
      break;
  }

  if (!target.group) {
    target.group = std::make_unique<GraphicGroup>(false);
    target.group->toggleFlags(GraphicElement::selectable);
    objects_[target.group.get()] = target.object;
  }
  const bool finiteElements = request.getProvider() == ProviderKind::structuralModel;
  std::vector<std::pair<Point2D, Point2D>> segments;
  segments.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Point2D start = project(starts[i]);
    const Point2D end = project(ends[i]);
    // Finite elements stay one line each: each is an element of its own, with its own label.
    if (showLines && finiteElements) addLine(*target.group, start, end, *lineColor);
    if (showLines && !finiteElements) segments.emplace_back(start, end);
    if (showLabels && finiteElements && i < texts.size()) {
      auto label = makeLabel(texts[i], start.midpoint(end), 8);
      label->setColor(*labelColor);
      target.group->add(std::move(label));
    }
  }
  for (const auto& [start, end] : straightRuns(segments)) addLine(*target.group, start, end, *lineColor);
  if (showLabels && !finiteElements) {
    auto label = makeLabel(abbreviateText(request.getLabelText(), static_cast<int>(kLabelLength), "end"),
                           project(request.getLabelPoint()), 10);
    // Cables' and reinforcement's names stay on their paths; the members' are placed at the end.
    if (request.getLineType() == 0) memberNames_.push_back(label.get());
    target.group->add(std::move(label));
  }
}

void ModelDrawing::placeClearOfGlyph(GraphicGroup& group, const BridgeObject& object) const {
  // A column's label at its middle and a bent's at its cap would be written across the
  // column's own lines (and the bent's over its columns' tops): a column is named under its
  // foot, a bent above its cap. The other columns of a bent stand further along the bridge's
  // width, so a column's name runs from its foot away from that direction.
  const bool column = dynamic_cast<const Column*>(&object) != nullptr;
  if (!column && dynamic_cast<const Bent*>(&object) == nullptr) return;
  // Everything the group draws counts: the member line and the section outlines around it.
  double lowest = std::numeric_limits<double>::infinity();
  double highest = -lowest;
  GraphicText* label = nullptr;
  for (const auto& child : group.getChildren()) {
    if (auto* text = dynamic_cast<GraphicText*>(child.get())) label = text;
    if (const auto* line = dynamic_cast<const GraphicLine*>(child.get()))
      for (const Point2D& end : {line->getSegment().getStart(), line->getSegment().getEnd()}) {
        lowest = std::min(lowest, end.getY());
        highest = std::max(highest, end.getY());
      }
  }
  if (label == nullptr || !std::isfinite(lowest) || !std::isfinite(highest)) return;
  label->setOffset(Point2D(0.0, (column ? lowest : highest) - label->getPosition().getY()));
  if (column) {
    const double across = project(Point3D(0.0, 0.0, 1.0)).getX() - project(Point3D(0.0, 0.0, 0.0)).getX();
    label->setHorizontalAlignment(across >= 0.0 ? 2 : 0);
  }
  // Top of the text at a column's foot; its foot on a bent's top.
  label->setVerticalAlignment(column ? 0 : 2);
}

void ModelDrawing::placeOverTheGirder(GraphicText& label, const std::vector<const GraphicGroup*>& girder) const {
  const double x = label.getReferencePoint().getX();
  double top = -std::numeric_limits<double>::infinity();
  double slope = 0.0;
  bool found = false;
  for (const GraphicGroup* group : girder) {
    double y = 0.0, s = 0.0;
    if (!topAt(*group, x, y, s) || (found && y <= top)) continue;
    found = true;
    top = y;
    slope = s;
  }
  if (!found) return;
  label.setOffset(Point2D(0.0, top - label.getPosition().getY()));
  // Its foot on the girder's top edge, the text running from the point the way the edge falls, so
  // that the edge rising beside it passes under it, not through it.
  label.setVerticalAlignment(2);
  label.setHorizontalAlignment(slope > 0.0 ? 2 : 0);
}

void ModelDrawing::placeSupportLabels() {
  // A span's name on its centre line and an abutment's under its seat are crossed by the girder's
  // edges, and a span's name below the girder runs into the names of the columns under it: both
  // stand on the girder's top edge, an abutment's name running off the end of the bridge.
  std::vector<const GraphicGroup*> spans;
  double left = std::numeric_limits<double>::infinity();
  double right = -left;
  for (GraphicElement* element : *elementList()) {
    const auto* group = dynamic_cast<const GraphicGroup*>(element);
    if (group == nullptr || dynamic_cast<const Span*>(objectOf(element)) == nullptr) continue;
    spans.push_back(group);
    for (const auto& child : group->getChildren())
      if (const auto* line = dynamic_cast<const GraphicLine*>(child.get()))
        for (const Point2D& end : {line->getSegment().getStart(), line->getSegment().getEnd()}) {
          left = std::min(left, end.getX());
          right = std::max(right, end.getX());
        }
  }
  if (spans.empty()) return;
  const double middle = 0.5 * (left + right);
  for (GraphicElement* element : *elementList()) {
    const auto* group = dynamic_cast<const GraphicGroup*>(element);
    const BridgeObject* object = objectOf(element);
    if (group == nullptr || object == nullptr) continue;
    GraphicText* label = labelOf(*group);
    if (label == nullptr) continue;
    if (dynamic_cast<const Span*>(object) != nullptr) {
      placeOverTheGirder(*label, {group});
    } else if (dynamic_cast<const BridgeSupport*>(object) != nullptr) {
      placeOverTheGirder(*label, spans);
      // Off the end of the bridge: leftwards at the left end, rightwards at the right.
      label->setHorizontalAlignment(label->getReferencePoint().getX() < middle ? 2 : 0);
    }
  }
}

void ModelDrawing::collectForLabels(const GraphicElement& element, std::vector<model_labels::Line>& lines,
                                    std::vector<model_labels::FixedText>& fixed) const {
  if (const auto* group = dynamic_cast<const GraphicGroup*>(&element)) {
    for (const auto& child : group->getChildren()) collectForLabels(*child, lines, fixed);
  } else if (const auto* line = dynamic_cast<const GraphicLine*>(&element)) {
    lines.push_back({line->getSegment().getStart(), line->getSegment().getEnd()});
  } else if (const auto* circle = dynamic_cast<const GraphicCircle*>(&element)) {
    // A node's circle counts as the square around it.
    const Point2D c = circle->getCircle().getCentre();
    const double r = circle->getCircle().getRadius();
    const Point2D corners[4] = {c.offsetBy(-r, -r), c.offsetBy(r, -r), c.offsetBy(r, r), c.offsetBy(-r, r)};
    for (int i = 0; i < 4; ++i) lines.push_back({corners[i], corners[(i + 1) % 4]});
  } else if (const auto* text = dynamic_cast<const GraphicText*>(&element)) {
    if (text->getText().empty() || !text->isWorld() ||
        std::find(memberNames_.begin(), memberNames_.end(), text) != memberNames_.end())
      return;
    const auto [width, height] = model_labels::textSize(text->getText(), text->getTextStyle().getPointSize());
    fixed.push_back({text->getReferencePoint(), width, height, text->getHorizontalAlignment(),
                     text->getVerticalAlignment()});
  }
}

void ModelDrawing::placeMemberLabels() {
  // Where the steps before put a name (its object's own point, on the girder's top edge, under a
  // column's foot) it may still be crossed by another member's lines or run into another name:
  // from there each goes to the nearest place that stands clear of every line and name.
  std::vector<model_labels::Line> lines;
  std::vector<model_labels::Label> labels;
  std::vector<model_labels::FixedText> fixed;
  for (GraphicElement* element : *elementList()) collectForLabels(*element, lines, fixed);
  for (GraphicText* text : memberNames_) {
    const auto [width, height] = model_labels::textSize(text->getText(), text->getTextStyle().getPointSize());
    labels.push_back(
        {text->getReferencePoint(), width, height,
         text->getVerticalAlignment() == 0 ? model_labels::Side::below : model_labels::Side::above,
         text->getHorizontalAlignment()});
  }
  if (labels.empty()) return;
  double scale = 0.0;
  std::vector<model_labels::Placement> placements = model_labels::placeLabels(lines, labels, fixed, &scale);
  applyPlacements(placements);
  namesToPlace_ =
      NamesToPlace{std::move(lines), std::move(labels), std::move(fixed), std::move(placements), scale};
  namesScale_ = scale;
}

void ModelDrawing::applyPlacements(const std::vector<model_labels::Placement>& placements) {
  for (std::size_t i = 0; i < memberNames_.size() && i < placements.size(); ++i) {
    GraphicText& text = *memberNames_[i];
    text.setOffset(placements[i].at - text.getPosition());
    text.setHorizontalAlignment(placements[i].horizontal);
    text.setVerticalAlignment(placements[i].vertical);
  }
}

bool ModelDrawing::placeNamesForScale(double scale) {
  const NamesToPlace& names = namesToPlace_;
  if (names.labels.empty() || !(scale > 0.0) || !std::isfinite(scale)) return false;
  const double target = std::min(scale, names.builtScale);
  if (target == namesScale_) return false;
  applyPlacements(target == names.builtScale
                      ? names.built
                      : model_labels::placeLabelsAtScale(names.lines, names.labels, names.fixed, target));
  namesScale_ = target;
  return true;
}

void ModelDrawing::appendGroup(ObjectGroup& target) {
  if (target.group) addElement(std::move(target.group));
}

void ModelDrawing::drawNodes() {
  TransportPoint request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPointSet(0);
  documentContext().results().ask(request);
  const std::vector<Point3D> locations = request.getLocations();
  if (locations.empty()) return;
  std::vector<std::string> labels = request.getTexts();
  labels.resize(locations.size());
  std::vector<bool> merged(locations.size(), false);
  if (showNodeLabels_) {
    // Coincident nodes share the first one's label, in node order. A hash of the exact
    // coordinates finds the first node of a position without comparing every pair.
    std::unordered_map<NodeKey, std::size_t, NodeKeyHash> first;
    first.reserve(locations.size());
    for (std::size_t j = 0; j < locations.size(); ++j) {
      const Point3D& at = locations[j];
      if (std::isnan(at.getX()) || std::isnan(at.getY()) || std::isnan(at.getZ())) continue;
      const auto [found, inserted] =
          first.try_emplace(NodeKey{canonical(at.getX()), canonical(at.getY()), canonical(at.getZ())}, j);
      if (inserted) continue;
      labels[found->second] += ", " + labels[j];
      merged[j] = true;
    }
  }
  auto group = std::make_unique<GraphicGroup>(false);
  for (std::size_t k = 0; k < locations.size(); ++k) {
    const Point2D at = project(locations[k]);
    if (showNodes_) {
      auto circle = std::make_unique<GraphicCircle>(0.4, at);
      circle->setColor(Color::darkGreen);
      group->add(std::move(circle));
    }
    if (showNodeLabels_ && !merged[k]) {
      auto label = makeLabel(labels[k], at, 8);
      label->setColor(Color::darkGreen);
      group->add(std::move(label));
    }
  }
  addElement(std::move(group));
}
