/*
 * Turns the description of one span into beam elements, rigid links, hinge springs and result
 * requests in an analysis. Planning comes first: stations along the span are collected with a kind
 * for each, curved stretches are divided, and the centroid points are computed. Generation then
 * walks neighbouring pairs of stations, where the kinds at both ends decide whether a beam, a link
 * or springs join the two nodes. Stations, points and nodes share one index, while the frame lists
 * share another. Materials, sections and result points are placed through the frame lists, so they
 * come after the beams.
 */
#include "structural/SplineSpan.h"

#include <algorithm>
#include <cmath>

#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "structural/FE_DriverInterface.h"
#include "structural/FrameBuilding.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

using frame_building::addResultant, frame_building::assignMaterial, frame_building::assignSection,
    frame_building::createFrame, frame_building::createLink, frame_building::createNode,
    frame_building::createSpring, frame_building::evenPoints, frame_building::fillSectionAt,
    frame_building::insertStrictly, frame_building::materialChanges, frame_building::reportZeroLength;

// Both pointers must be set before generate(), which dereferences them; plan() works without them.
void SplineSpan::setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver) {
  analysis_ = analysis;
  driver_ = driver;
}

// Builds the sorted stations with a parallel list of kinds. lower and upper index the ends of the
// flexible part, and later nodes go between them. With length 100 and rigid links of 5 and 10, the
// stations are 0, 5, 90, 100, with lower 1 and upper 2.
SplineSpan::Layout SplineSpan::computeNodeLayout(const SpanInput& span) {
  const double length = span.length;
  // Zones not modelled as links count as zero, so they add no stations and the beams run to the
  // span ends.
  const double rb = span.rigidAsLink ? span.rigidBegin : 0.0;
  const double re = span.rigidAsLink ? span.rigidEnd : 0.0;
  std::vector<double> st = {0.0, length};
  std::vector<int> kinds = {START, END};
  int lower = 0;
  int upper = 1;
  if (rb > 0.0 && rb < length) {
    st.insert(st.begin() + upper, rb);
    kinds.insert(kinds.begin() + upper, RIGID_START);
    ++lower;
    ++upper;
  }
  // The end zone must begin beyond the start zone. The new station takes over index upper and
  // pushes END back, so upper already marks the flexible end and is not raised.
  if (re > 0.0 && length - re > st[static_cast<std::size_t>(lower)]) {
    st.insert(st.begin() + upper, length - re);
    kinds.insert(kinds.begin() + upper, RIGID_END);
  }
  // Hinges in ascending order, whatever order the span lists them in; each keeps its index.
  std::vector<int> order(span.hingeDistances.size());
  for (std::size_t h = 0; h < order.size(); ++h) order[h] = static_cast<int>(h);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return span.hingeDistances[static_cast<std::size_t>(a)] <
           span.hingeDistances[static_cast<std::size_t>(b)];
  });
  // Segments are the stretches of the flexible part between hinges. A hinge at 40 in a part from 5
  // to 90 gives 5 to 40 and 40 to 90, and the even nodes are spread over these segments.
  std::vector<double> segStarts = {st[static_cast<std::size_t>(lower)]};
  std::vector<double> segEnds;
  for (int h : order) {
    const double d = span.hingeDistances[static_cast<std::size_t>(h)];
    const int m = insertStrictly(st, kinds, d, HINGE_START, lower + 1, upper);
    if (m < 0) continue;
    // A hinge needs two stations at the same distance, giving two nodes that only its springs
    // connect. Both lie below the flexible end, hence upper grows by two.
    st.insert(st.begin() + m + 1, d);
    kinds.insert(kinds.begin() + m + 1, HINGE_END);
    upper += 2;
    segEnds.push_back(d);
    segStarts.push_back(d);
  }
  segEnds.push_back(st[static_cast<std::size_t>(upper)]);
  // upper must follow each accepted insertion, or the next search would stop short of the flexible
  // end. A negative result means nothing was inserted.
  auto place = [&](double d, int kind) {
    if (insertStrictly(st, kinds, d, kind, lower + 1, upper) >= 0) ++upper;
  };
  for (double u : span.userNodeDistances) place(u, USER);
  for (double c : materialChanges(span.materials, span.materialDistances)) place(c, MATERIAL);
  for (double e : evenPoints(segStarts, segEnds, span.evenNodes)) place(e, EVEN);

  Layout layout;
  layout.stations = st;
  layout.kinds = kinds;
  layout.hinges.assign(st.size(), -1);
  // Hinge pairs in station order follow the sorted hinge order.
  std::size_t next = 0;
  for (std::size_t i = 1; i < st.size(); ++i)
    if (kinds[i - 1] == HINGE_START && kinds[i] == HINGE_END) {
      // Skip hinges that were dropped.
      while (next < order.size() && span.hingeDistances[static_cast<std::size_t>(order[next])] != st[i])
        ++next;
      // The exact comparison works because the stations are copies of the hinge distances. Both
      // stations of the pair get the hinge's index in the span's own list, which
      // createHingeSprings() uses to look up the springs.
      if (next < order.size()) layout.hinges[i - 1] = layout.hinges[i] = order[next++];
    }
  return layout;
}

// Estimates how far the span turns in plan between two stations, in radians, from three centroid
// points. Without a centroid function or with an empty interval the turn is 0. Height differences
// play no part.
double SplineSpan::chordTurn(const SpanInput& span, double from, double to) {
  if (!span.centroidPoint || !(to > from)) return 0.0;
  const Point3D p = span.centroidPoint(from);
  const Point3D q = span.centroidPoint(to);
  const Point3D m = span.centroidPoint((from + to) / 2.0);
  // In plan (x, z): the chord and the middle point's distance from it, the arc's sagitta.
  const double cx = q.getX() - p.getX();
  const double cz = q.getZ() - p.getZ();
  const double chord = std::hypot(cx, cz);
  if (!(chord > 0.0)) return 0.0;
  const double sagitta = std::fabs(cx * (m.getZ() - p.getZ()) - cz * (m.getX() - p.getX())) / chord;
  // For a circular arc, twice the sagitta over the chord is the tangent of a quarter of the turn.
  // A half circle with chord 2 has sagitta 1: atan(1) is a quarter of pi, and four times that is
  // pi.
  return 4.0 * std::atan(2.0 * sagitta / chord);
}

// Copies the layout and divides frames that turn too much, so the chords follow the curve. Hinge
// indices are copied along with their stations and so stay attached when positions in the list
// shift.
SplineSpan::Layout SplineSpan::refineCurvedFrames(const SpanInput& span, const Layout& layout) {
  const std::vector<double>& st = layout.stations;
  const std::vector<int>& kinds = layout.kinds;
  Layout refined;
  for (std::size_t i = 0; i < st.size(); ++i) {
    // Same test as isFramePair(), but on the layout passed in, since layout_ is not assigned yet.
    // The two have to stay in agreement.
    const bool frame = i > 0 && !(kinds[i] == RIGID_START || kinds[i - 1] == RIGID_END ||
                                  (kinds[i - 1] == HINGE_START && kinds[i] == HINGE_END));
    if (frame) {
      const double turn = chordTurn(span, st[i - 1], st[i]);
      if (turn > kMaxChordTurn) {
        // A turn of 2.5 times the limit gives 3 pieces, unless kMaxSplit is lower. Between
        // stations 10 and 40 the loop then adds 20 and 30, and 40 itself follows below.
        const int pieces = static_cast<int>(std::min(std::ceil(turn / kMaxChordTurn), double{kMaxSplit}));
        for (int k = 1; k < pieces; ++k) {
          refined.stations.push_back(st[i - 1] + (st[i] - st[i - 1]) * k / pieces);
          refined.kinds.push_back(EVEN);
          refined.hinges.push_back(-1);
        }
      }
    }
    refined.stations.push_back(st[i]);
    refined.kinds.push_back(kinds[i]);
    refined.hinges.push_back(i < layout.hinges.size() ? layout.hinges[i] : -1);
  }
  return refined;
}

// Index i stands for the stretch from station i - 1 to station i, so it must be at least 1. What
// is neither a rigid link nor the gap inside a hinge is a beam.
bool SplineSpan::isFramePair(std::size_t i) const {
  const int a = layout_.kinds[i - 1];
  const int b = layout_.kinds[i];
  return !(b == RIGID_START || a == RIGID_END || (a == HINGE_START && b == HINGE_END));
}

// The start zone lies before RIGID_START and the end zone after RIGID_END.
bool SplineSpan::isLinkPair(std::size_t i) const {
  return layout_.kinds[i] == RIGID_START || layout_.kinds[i - 1] == RIGID_END;
}

// Needs only the span's input, so a bad layout shows before anything is created in the analysis.
// If it throws, planned_ is not set.
void SplineSpan::plan() {
  layout_ = refineCurvedFrames(*span_, computeNodeLayout(*span_));
  points_.clear();
  for (std::size_t i = 0; i < layout_.stations.size(); ++i) {
    double x = layout_.stations[i];
    // Nodes at the rigid zone ends sit just inside the flexible part.
    if (layout_.kinds[i] == RIGID_START) x += kRigidNudge;
    if (layout_.kinds[i] == RIGID_END) x -= kRigidNudge;
    // Only the point is nudged; layout_.stations keeps the exact zone end.
    points_.push_back(span_->centroidPoint(x));
  }
  // Hinge pairs coincide on purpose and are not tested here; rigid links are checked when they are
  // created.
  for (std::size_t i = 1; i < points_.size(); ++i)
    if (isFramePair(i) && points_[i - 1] == points_[i])
      throw MsgErrException(
          UserMessage{"Span \"" + span_->name + "\" would get a beam element of zero length at " +
                          unitConverter.formatValue(layout_.stations[i], unit_key::kMajorLength, true, -1) +
                          " from its start: check its length and nodes",
                      true});
  planned_ = true;
}

// The order matters: elements need the nodes, while materials, sections and result points need the
// frames with their stations and lengths. A layout planned earlier is reused.
void SplineSpan::generate() {
  if (!planned_) plan();
  createNodes();
  createBeams();
  createRigidLinks();
  createHingeSprings();
  assignMaterials();
  assignSections();
  createResultPoints();
}

void SplineSpan::createNodes() {
  nodes_.clear();
  for (const Point3D& p : points_) nodes_.push_back(createNode(*analysis_, *driver_, p));
}

// Fills four lists with one entry per beam. The length is the straight distance between the
// points, which on a curve or slope can differ from the difference of the stations, so both are
// kept.
void SplineSpan::createBeams() {
  frames_.clear();
  frameStarts_.clear();
  frameEnds_.clear();
  frameLengths_.clear();
  const Point3D web(0.0, 1.0, 0.0);
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    if (!isFramePair(i)) continue;
    frames_.push_back(createFrame(*analysis_, *driver_, nodes_[i - 1], nodes_[i], web));
    frameStarts_.push_back(layout_.stations[i - 1]);
    frameEnds_.push_back(layout_.stations[i]);
    frameLengths_.push_back(points_[i - 1].distanceTo(points_[i]));
  }
}

void SplineSpan::createRigidLinks() {
  links_.clear();
  linkStarts_.clear();
  linkEnds_.clear();
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    if (!isLinkPair(i)) continue;
    if (points_[i - 1] == points_[i]) reportZeroLength("a span");
    links_.push_back(createLink(*analysis_, *driver_, nodes_[i - 1], nodes_[i]));
    linkStarts_.push_back(layout_.stations[i - 1]);
    linkEnds_.push_back(layout_.stations[i]);
  }
}

void SplineSpan::createHingeSprings() {
  hingeSprings_.clear();
  hingeStations_.clear();
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    // A pair that was matched to no hinge has index -1 and gets no springs.
    if (layout_.kinds[i - 1] != HINGE_START || layout_.kinds[i] != HINGE_END || layout_.hinges[i] < 0)
      continue;
    for (const FrameSpring& spring : span_->hingeSprings[static_cast<std::size_t>(layout_.hinges[i])]) {
      // The node after the hinge is passed first, the reverse of beams and links. The station is
      // stored once per spring, so a hinge with three springs appears three times.
      hingeSprings_.push_back(createSpring(*analysis_, *driver_, nodes_[i], nodes_[i - 1], spring));
      hingeStations_.push_back(layout_.stations[i]);
    }
  }
}

// The start station alone picks the material, since the layout places nodes at material changes in
// the flexible part. Sections get both ends of the frame.
void SplineSpan::assignMaterials() {
  for (std::size_t f = 0; f < frames_.size(); ++f)
    assignMaterial(*analysis_, frames_[f], span_->materials, span_->materialDistances, span_->length,
                   frameStarts_[f]);
}

void SplineSpan::assignSections() {
  for (std::size_t f = 0; f < frames_.size(); ++f)
    assignSection(*analysis_, *driver_, frames_[f], span_->sectionShapes, span_->sectionDistances,
                  span_->length, frameStarts_[f], frameEnds_[f]);
}

member_loads::StationAxis SplineSpan::axis() const {
  // The axis carries a pointer to frameLengths_, so it is built for each use and should not
  // outlive the span.
  return member_loads::StationAxis{frames_,       frameStarts_, frameEnds_,  &frameLengths_,
                                   span_->length, kSideOffset,  kPointNudge, kLoadNudge};
}

// The index must not be negative, as the cast would turn it into a huge one; createResultPoints()
// checks this first.
double SplineSpan::toElementX(int frame, double offset) const {
  return axis().toElementX(static_cast<std::size_t>(frame), offset);
}

SplineSpan::Location SplineSpan::locatePoint(const ResultStation& point) const {
  return axis().locate(point);
}

// Each result point gets one entry in all three lists, even without a frame, so that a point's
// index is valid in each of them. Such a point stores null pointers and offset 0.
void SplineSpan::createResultPoints() {
  resultants_.clear();
  resultLocations_.clear();
  resultOffsets_.clear();
  for (const ResultStation& point : span_->resultPoints) {
    const Location at = locatePoint(point);
    const double x = at.frame >= 0 ? toElementX(at.frame, at.offset) : 0.0;
    FE_ResultPoint* location = nullptr;
    // A point outside every frame (inside a rigid zone) gets no request.
    resultants_.push_back(
        at.frame >= 0 ? addResultant(*analysis_, frames_[static_cast<std::size_t>(at.frame)], x, location)
                      : nullptr);
    resultLocations_.push_back(location);
    resultOffsets_.push_back(x);
  }
}

bool SplineSpan::holdsFrame(const ME_Frame* frame) const {
  return std::find(frames_.begin(), frames_.end(), frame) != frames_.end();
}

// Converts a position along the element into a station and fills the section there. For a frame
// from 10 to 20 with length 12.5, position 5 becomes 10 + 5 * 10 / 12.5 = 14. A frame of another
// member leaves the section untouched.
void SplineSpan::computeSectionAt(const ME_Frame* frame, double position,
                                  FE_CrossSectionBeam* section) const {
  const auto it = std::find(frames_.begin(), frames_.end(), frame);
  if (it == frames_.end()) return;
  const auto i = static_cast<std::size_t>(it - frames_.begin());
  const double station = frameStarts_[i] + position * (frameEnds_[i] - frameStarts_[i]) / frameLengths_[i];
  fillSectionAt(span_->sectionShapes, span_->sectionDistances, span_->length, station, section);
}
