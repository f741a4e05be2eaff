// The model's derived data: frames, result points and the preparation of an analysis.

#include <atomic>
#include <string>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "sections/BaseShape.h"
#include "sections/GirderShape.h"
#include "sections/ModelRevision.h"

namespace {

// Passes the spans in the order spansInOrder gives; buildFrames and computeBridgePoints build
// their results in that order.
template <class F>
void forEachSpan(const BridgeModel& model, F&& visit) {
  for (Span* span : model.spansInOrder()) visit(span);
}

// Type 1 is taken to mean a Bent: the static_cast has no run-time check, so the test before it is
// all that keeps it valid.
template <class F>
void forEachBent(const BridgeModel& model, F&& visit) {
  for (Substructure* sub : model.substructuresInOrder())
    if (sub->getSubstructureType() == 1) visit(static_cast<Bent*>(sub));
}

// A spring counts as a restraint here, as does any type other than these three.
bool isUnrestrained(const ConnectionHorz& connection) {
  const int type = connection.getConnectionType();
  return type == ConnectionHorz::ROLLER || type == ConnectionHorz::FREE || type == ConnectionHorz::SLIDER;
}

}  // namespace

// The pointers are borrowed from frames_. They stay good until buildFrames finds different extents
// and replaces the frames.
std::vector<BridgeFrame*> BridgeModel::getFrames() const {
  std::vector<BridgeFrame*> frames;
  frames.reserve(frames_.size());
  for (const auto& frame : frames_) frames.push_back(frame.get());
  return frames;
}

// Walks the spans in order and closes a frame at each hinge and at each jointed substructure
// between two spans. With spans of 100 and 120, a hinge at 80 on the first and a joint between
// them, the extents are 0 to 80 '-', 80 '+' to 100, and 0 to 120 on the second span. Without spans
// the frame list ends up empty.
void BridgeModel::buildFrames() {
  std::vector<std::unique_ptr<BridgeFrame>> built;
  Span* first = connectivity_->getFirstSpan();
  if (first) {
    Span* begSpan = first;
    double begDist = 0.0;
    char begBrak = '0';
    Span* endSpan = first;
    double endDist = first->getLength();
    int count = 0;
    auto addFrame = [&](Span* toSpan, double toDist, char toBrak) {
      auto frame = std::make_unique<BridgeFrame>();
      frame->setName("Frame " + std::to_string(++count));
      frame->setExtent(begSpan, begDist, begBrak, toSpan, toDist, toBrak);
      built.push_back(std::move(frame));
    };
    const Span* last = connectivity_->getLastSpan();
    forEachSpan(*this, [&](Span* span) {
      // Each hinge ends one frame on its minus side and starts the next on its plus side, so the
      // distances have to come in ascending order.
      for (double d : span->getHingeDistances()) {
        addFrame(span, d, '-');
        begSpan = span;
        begDist = d;
        begBrak = '+';
      }
      endSpan = span;
      endDist = span->getLength();
      const Substructure* ahead = connectivity_->getSubAhedOfSpan(span);
      // The far end of the last span is no joint between spans; the call after the walk closes
      // that frame. If no span is found beyond a joint, the frame likewise stays open.
      if (span != last && ahead && ahead->isJointed()) {
        Span* next = connectivity_->getSpanAhedOfSpan(span);
        if (!next) return;
        addFrame(endSpan, endDist, '0');
        begSpan = next;
        begDist = 0.0;
        begBrak = '0';
      }
    });
    addFrame(endSpan, endDist, '0');
  }
  // Results of an analysis (the prestress losses, the designs, the report) hold on to the frames.
  // A rebuild that comes out the same, as every check of an unchanged model does, keeps them and
  // only averages their materials afresh.
  const auto sameExtent = [](const BridgeFrame& a, const BridgeFrame& b) { return a.getExtent() == b.getExtent(); };
  bool same = built.size() == frames_.size();
  for (std::size_t i = 0; same && i < built.size(); ++i) same = sameExtent(*built[i], *frames_[i]);
  if (!same) {
    frames_ = std::move(built);
    return;
  }
  for (std::size_t i = 0; i < built.size(); ++i) {
    frames_[i]->setName(built[i]->getName());
    frames_[i]->setExtent(built[i]->getExtent());
  }
}

namespace {

// Process-wide, so that a model made at the address of one gone never repeats its stamp.
std::uint64_t nextPointListStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

// The lists let go of their pointers before the owned points are destroyed. The kept properties go
// too, since they are keyed by point address and a new point may reuse one.
void BridgeModel::clearBridgePoints() {
  pointListStamp_ = nextPointListStamp();
  for (PointList& list : pointLists_) list = PointList();
  while (!ownedPoints_.empty()) ownedPoints_.pop_back();
  pointProperties_.clear();
}

// Starts from empty lists, so pointers to list 1 points taken earlier are dead afterwards.
// createBridgePoints runs on all bents before the result stations of the columns are read here.
void BridgeModel::computeBridgePoints() {
  clearBridgePoints();
  forEachSpan(*this, [&](Span* span) { span->computeBridgePoints(*this); });
  forEachBent(*this, [](Bent* bent) { bent->createBridgePoints(); });
  forEachBent(*this, [&](Bent* bent) {
    for (Column* column : bent->getColumns()) {
      std::vector<BridgePoint*> points;
      for (const Column::Station& station : column->getResultStations()) {
        auto point = std::make_unique<BridgePoint>();
        point->setMember(column);
        point->setDistance(station.distance);
        point->setSide(station.side);
        points.push_back(point.release());
      }
      registerBridgePoints(points, column, 1);
    }
  });
}

// Appends one member's points as a contiguous run and records the index of its last point. List 1
// takes ownership of the points, list 0 does not. Register a member once per list, because a
// lookup by member returns a single run. With another list number nothing is stored or taken over.
void BridgeModel::registerBridgePoints(const std::vector<BridgePoint*>& points, const BridgeObject* member,
                                       int list) {
  if (list != 0 && list != 1) return;
  pointListStamp_ = nextPointListStamp();
  PointList& target = pointLists_[list];
  for (BridgePoint* point : points) {
    if (list == 1) ownedPoints_.emplace_back(point);
    target.points.push_back(point);
  }
  target.memberIndex.emplace(member, static_cast<int>(target.members.size()));
  target.members.push_back(member);
  target.lastIndexes.push_back(static_cast<int>(target.points.size()) - 1);
}

// A null member gives the whole list, an unregistered one nothing. A frame or cable gets the
// points of every span in the list, whatever its own extent.
std::vector<BridgePoint*> BridgeModel::getBridgePoints(const BridgeObject* member, int list) const {
  if (list != 0 && list != 1) return {};
  const PointList& source = pointLists_[list];
  if (!member) return source.points;
  // A run starts one past the previous member's last index. Members with 3 and 2 points have last
  // indexes 2 and 4, so the second run is 3 to 4. A member registered without points repeats the
  // index before it, or has -1 as the first, and its run is empty.
  auto run = [&](std::size_t m, std::vector<BridgePoint*>& out) {
    const int from = m == 0 ? 0 : source.lastIndexes[m - 1] + 1;
    for (int i = from; i <= source.lastIndexes[m]; ++i)
      out.push_back(source.points[static_cast<std::size_t>(i)]);
  };
  std::vector<BridgePoint*> points;
  if (dynamic_cast<const BridgeFrame*>(member) != nullptr ||
      dynamic_cast<const PrestressCable*>(member) != nullptr) {
    for (std::size_t m = 0; m < source.members.size(); ++m)
      if (dynamic_cast<const Span*>(source.members[m]) != nullptr) run(m, points);
    return points;
  }
  const auto found = source.memberIndex.find(member);
  if (found != source.memberIndex.end()) run(static_cast<std::size_t>(found->second), points);
  return points;
}

int BridgeModel::getNumBridgePoints(const BridgeObject* member, int list) const {
  if (!member && (list == 0 || list == 1)) return static_cast<int>(pointLists_[list].points.size());
  return static_cast<int>(getBridgePoints(member, list).size());
}

void BridgeModel::warnBeforeAnalysis() const {
  // In batch mode too: the batch log is where its reader learns why, say, the live loads were
  // placed on one lane.
  auto warn = [](const char* text) { reportMessage(text, true); };

  bool warned = false;
  forEachSpan(*this, [&](Span* span) {
    for (const BaseShape* shape : span->getSectionShapes()) {
      if (warned || !shape) continue;
      if (dynamic_cast<const GirderShape*>(shape) != nullptr) continue;
      warned = true;
      warn("Superstructure has non-BoxGirder section.\r\n# of lanes is 1 for non-BoxGirder bridge\r\n\r\n");
    }
  });

  const Span* first = connectivity_->getFirstSpan();
  if (!first || first != connectivity_->getLastSpan()) return;
  const Substructure* s0 = connectivity_->getFirstSubstructure();
  const Substructure* s1 = connectivity_->getLastSubstructure();
  if (!s0 || !s1) return;
  // The span lies ahead of the first substructure and behind the last. The ahead connection is
  // read only where there is a joint; otherwise the back one stands for both sides.
  const ConnectionHorz c0 = s0->isJointed() ? s0->getConnectionAhed() : s0->getConnectionBack();
  const ConnectionHorz c1 = s1->getConnectionBack();
  if (isUnrestrained(c0) && isUnrestrained(c1))
    warn(
        "Support conditions indicate no longitudinal restraint.\r\nBoth span ends are supported on rollers "
        "or "
        "are free.\r\n\r\nConsider changing support conditions to avoid numerical problems.");
  // The comparison is exact, so any difference at either end counts as skew.
  if (s0->getNormalAzimuth() != s0->getDirection(1.0) || s1->getNormalAzimuth() != s1->getDirection(1.0))
    warn(
        "This single span is supported on skewed substructures.\r\n\r\nIt has been demonstrated that skews "
        "tend to reduce\r\nlongitudinal span moments in single span bridges.\r\nIn some cases, the reduction "
        "is "
        "significant.");
}

void BridgeModel::prepareForAnalysis() {
  if (const std::string problem = findValueProblem(); !problem.empty()) reportError(problem);
  warnBeforeAnalysis();
  computeBridgePoints();
  computeEffectiveLengthFactors();
  computePointOfNoMovement();
}

// On a miss the output argument is left untouched. A changed model revision makes every kept entry
// a miss without erasing it; keepPointProperties does the erasing.
bool BridgeModel::findPointProperties(const BridgePoint& point, SectionProperties& properties) const {
  if (pointPropertiesRevision_ != modelRevision()) return false;
  const auto found = pointProperties_.find(&point);
  if (found == pointProperties_.end()) return false;
  const KeptProperties& kept = found->second;
  // A point edited, or a new point at an old address, is not the point the values were made for.
  if (kept.member != point.getMember() || kept.distance != point.getDistance() ||
      kept.side != point.getSide())
    return false;
  properties = kept.properties;
  return true;
}

// One revision number covers the whole map, so entries of two revisions must not mix: the first
// store after a change empties it.
void BridgeModel::keepPointProperties(const BridgePoint& point, const SectionProperties& properties) const {
  if (pointPropertiesRevision_ != modelRevision()) {
    pointProperties_.clear();
    pointPropertiesRevision_ = modelRevision();
  }
  pointProperties_[&point] =
      KeptProperties{point.getMember(), point.getDistance(), point.getSide(), properties};
}
