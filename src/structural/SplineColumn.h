#pragma once

#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "structural/FrameInput.h"
#include "structural/MemberLoads.h"

class BasicLoad;
class BridgeObject;
class BridgePoint;
class FE_Analysis;
class FE_LoadCase;
class FE_CrossSectionBeam;
class FE_DriverInterface;
class FE_ElementResultant;
class FE_Node;
class FE_ResultPoint;
class ME_Element;
class ME_Frame;
class Transport6DOF;
class TransportDisplacement;
class TransportInfluence;
class TransportTmatrix;

// The FE members of one column: nodes along the column axis from bottom to top, frames between
// them, a rigid link where the axis jumps sideways at an offset, one section per frame and one
// resultant request per result point.
class SplineColumn {
 public:
  enum Kind { BOTTOM = 0, EVEN = 1, USER = 2, OFFSET_BELOW = 3, OFFSET_ABOVE = 4, MATERIAL = 5, TOP = 6 };

  struct Layout {
    std::vector<double> distances;
    std::vector<int> kinds;
  };

  using Location = member_loads::AxisLocation;

  SplineColumn() = default;
  SplineColumn(const SplineColumn&) = delete;
  SplineColumn& operator=(const SplineColumn&) = delete;
  virtual ~SplineColumn() = default;

  // Loads and results (SplineColumnLoads.cpp): FE element loads for one user load on this
  // column; fill a displacement, six-component, influence or transformation request.
  void applyLoad(FE_LoadCase& loadCase, const BasicLoad& load);
  void provideData(TransportDisplacement& request) const;
  void provideData(Transport6DOF& request) const;
  // Only those of the request's points, all of them this member's.
  void provideData(Transport6DOF& request, const std::vector<BridgePoint*>& points) const;
  void provideData(TransportInfluence& request) const;
  void provideData(TransportTmatrix& request) const;
  // Refuses a load this column cannot take (MsgErrException naming the load set, the load's
  // number when given, and the column), so that every load can be checked before the first load
  // case is made.
  void checkLoad(const BasicLoad& load, const std::string& loadSetName, int loadNumber = 0) const;

  void setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver);
  void setColumn(const ColumnInput* column) { column_ = column; }
  const ColumnInput* getColumn() const { return column_; }

  static Layout computeNodeLayout(const ColumnInput& column);
  // Lays out the nodes and their points; refuses a frame of zero length. Creates nothing.
  void plan();
  void generate();

  std::vector<FE_Node*> getNodes() const { return nodes_; }
  std::vector<double> getNodeDistances() const { return layout_.distances; }
  FE_Node* getBottomNode() const { return nodes_.empty() ? nullptr : nodes_.front(); }
  FE_Node* getTopNode() const { return nodes_.empty() ? nullptr : nodes_.back(); }
  std::vector<ME_Frame*> getFrameElements() const { return frames_; }
  std::vector<ME_Element*> getLinkElements() const { return links_; }
  std::vector<double> getFrameStarts() const { return frameStarts_; }
  std::vector<double> getFrameEnds() const { return frameEnds_; }
  std::vector<FE_ElementResultant*> getResultants() const { return resultants_; }

  Location locatePoint(const ResultStation& point) const;
  bool holdsFrame(const ME_Frame* frame) const;
  void computeSectionAt(const ME_Frame* frame, double position, FE_CrossSectionBeam* section) const;

 private:
  bool isLinkPair(std::size_t i) const;
  member_loads::StationAxis axis() const;
  bool ownsMember(const BridgeObject* member) const;
  member_loads::MemberResults memberResults() const;
  // Index of the point in this column's result points; -1 for a point of another member.

  static constexpr double kPointNudge = 1.0e-6;
  static constexpr double kLoadNudge = 0.0;

  const ColumnInput* column_ = nullptr;
  FE_Analysis* analysis_ = nullptr;
  FE_DriverInterface* driver_ = nullptr;
  bool planned_ = false;
  Layout layout_;
  std::vector<Point3D> points_;
  std::vector<FE_Node*> nodes_;
  std::vector<ME_Frame*> frames_;
  std::vector<double> frameStarts_;
  std::vector<double> frameEnds_;
  std::vector<ME_Element*> links_;
  std::vector<FE_ElementResultant*> resultants_;
  std::vector<FE_ResultPoint*> resultLocations_;
};
