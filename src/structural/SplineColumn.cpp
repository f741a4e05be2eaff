/*
 * Builds the FE model of one column in two stages. plan() turns the input record into node
 * distances with a kind for each, finds their points on the column axis and refuses a beam without
 * length; generate() then makes nodes, frames, links and resultants from that plan. Frames and
 * their start and end distances share one index, on which point location, load placement and
 * section lookup rely.
 */
#include "structural/SplineColumn.h"

#include <algorithm>

#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "structural/FE_DriverInterface.h"
#include "structural/FrameBuilding.h"

using frame_building::addResultant, frame_building::assignMaterial, frame_building::assignSection,
    frame_building::createFrame, frame_building::createLink, frame_building::createNode,
    frame_building::evenPoints, frame_building::fillSectionAt, frame_building::insertStrictly,
    frame_building::materialChanges, frame_building::reportZeroLength;

void SplineColumn::setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver) {
  analysis_ = analysis;
  driver_ = driver;
}

// Offsets at or beyond either end are dropped and repeated ones merged. Each one left becomes two
// nodes at the same distance, put in just before TOP: height 20 with offsets 12, 5, 12 and 25
// gives 0, 5, 5, 12, 12, 20 before other nodes are added.
SplineColumn::Layout SplineColumn::computeNodeLayout(const ColumnInput& column) {
  const double height = column.height;
  std::vector<double> d = {0.0, height};
  std::vector<int> kinds = {BOTTOM, TOP};
  // Offsets in ascending order, whatever order the column type lists them in.
  std::vector<double> offsets;
  for (double o : column.offsetDistances)
    if (o > 0.0 && o < height) offsets.push_back(o);
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  // The stretches between offsets, from which the even nodes are worked out: offsets 5 and 12 in a
  // height of 20 give 0 to 5, 5 to 12 and 12 to 20.
  std::vector<double> segStarts = {0.0};
  std::vector<double> segEnds;
  for (double o : offsets) {
    const auto top = d.size() - 1;
    d.insert(d.begin() + static_cast<long>(top), {o, o});
    kinds.insert(kinds.begin() + static_cast<long>(top), {OFFSET_BELOW, OFFSET_ABOVE});
    segStarts.push_back(o);
    segEnds.push_back(o);
  }
  segEnds.push_back(height);
  auto place = [&](double value, int kind) {
    insertStrictly(d, kinds, value, kind, 1, static_cast<int>(d.size()) - 1);
  };
  for (double u : column.userNodeDistances) place(u, USER);
  for (double c : materialChanges(column.materials, column.materialDistances)) place(c, MATERIAL);
  for (double e : evenPoints(segStarts, segEnds, column.evenNodes)) place(e, EVEN);
  return Layout{d, kinds};
}

// Tells whether nodes i - 1 and i are the two sides of one offset; i must be at least 1.
bool SplineColumn::isLinkPair(std::size_t i) const {
  return layout_.kinds[i - 1] == OFFSET_BELOW && layout_.kinds[i] == OFFSET_ABOVE &&
         layout_.distances[i - 1] == layout_.distances[i];
}

void SplineColumn::plan() {
  layout_ = computeNodeLayout(*column_);
  points_.clear();
  // The lower node of an offset takes the axis point on the minus side and every other node the
  // plus side, which is what sets the two nodes of a pair apart.
  for (std::size_t i = 0; i < layout_.distances.size(); ++i)
    points_.push_back(column_->axisPoint(layout_.distances[i], layout_.kinds[i] == OFFSET_BELOW ? '-' : '+'));
  for (std::size_t i = 1; i < points_.size(); ++i)
    if (!isLinkPair(i) && points_[i - 1] == points_[i])
      throw MsgErrException(UserMessage{
          "Column " + column_->name + " would get a beam element of zero length: check its height and nodes",
          true});
  planned_ = true;
}

void SplineColumn::generate() {
  if (!planned_) plan();
  nodes_.clear();
  for (const Point3D& p : points_) nodes_.push_back(createNode(*analysis_, *driver_, p));
  frames_.clear();
  frameStarts_.clear();
  frameEnds_.clear();
  // Skipping link pairs makes the frame index fall behind the node index: nodes at 0, 5, 5 and 20
  // give frame 0 from 0 to 5 and frame 1 from 5 to 20.
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    if (isLinkPair(i)) continue;
    frames_.push_back(createFrame(*analysis_, *driver_, nodes_[i - 1], nodes_[i], column_->webVector));
    frameStarts_.push_back(layout_.distances[i - 1]);
    frameEnds_.push_back(layout_.distances[i]);
  }
  links_.clear();
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    if (!isLinkPair(i)) continue;
    if (points_[i - 1] == points_[i]) reportZeroLength("a column");
    links_.push_back(createLink(*analysis_, *driver_, nodes_[i - 1], nodes_[i]));
  }
  for (std::size_t f = 0; f < frames_.size(); ++f) {
    assignMaterial(*analysis_, frames_[f], column_->materials, column_->materialDistances, column_->height,
                   frameStarts_[f]);
  }
  for (std::size_t f = 0; f < frames_.size(); ++f) {
    assignSection(*analysis_, *driver_, frames_[f], column_->sectionShapes, column_->sectionDistances,
                  column_->height, frameStarts_[f], frameEnds_[f]);
  }
  resultants_.clear();
  resultLocations_.clear();
  // A point that lies on no frame still gets a null resultant and a null location, so both lists
  // keep the index of the column's result points.
  for (const ResultStation& point : column_->resultPoints) {
    const Location at = locatePoint(point);
    FE_ResultPoint* location = nullptr;
    resultants_.push_back(
        at.frame >= 0
            ? addResultant(*analysis_, frames_[static_cast<std::size_t>(at.frame)], at.offset, location)
            : nullptr);
    resultLocations_.push_back(location);
  }
}

// The axis holds references to this column's frame lists, so it must not outlive the column.
member_loads::StationAxis SplineColumn::axis() const {
  // A column's frames lie along its axis: distances are positions along them.
  return member_loads::StationAxis{frames_,         frameStarts_, frameEnds_,  nullptr,
                                   column_->height, 0.0,          kPointNudge, kLoadNudge};
}

SplineColumn::Location SplineColumn::locatePoint(const ResultStation& point) const {
  return axis().locate(point);
}

bool SplineColumn::holdsFrame(const ME_Frame* frame) const {
  return std::find(frames_.begin(), frames_.end(), frame) != frames_.end();
}

void SplineColumn::computeSectionAt(const ME_Frame* frame, double position,
                                    FE_CrossSectionBeam* section) const {
  const auto it = std::find(frames_.begin(), frames_.end(), frame);
  if (it == frames_.end()) return;
  // The position counts from the frame's start, the sections from the column's bottom: position 2
  // in a frame that starts at 5 reads the section at 7.
  const double x = position + frameStarts_[static_cast<std::size_t>(it - frames_.begin())];
  fillSectionAt(column_->sectionShapes, column_->sectionDistances, column_->height, x, section);
}
