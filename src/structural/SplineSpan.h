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

// The FE members of one span: nodes on the superstructure centroid line, frames between them,
// rigid links for the rigid end zones, two springs across each hinge, one section per frame and
// one resultant request per result point. The FE objects belong to the analysis.
class SplineSpan {
 public:
  // Station kinds of the node layout.
  enum Kind {
    START = 0,
    RIGID_START = 1,
    EVEN = 2,
    USER = 3,
    HINGE_START = 5,
    HINGE_END = 6,
    MATERIAL = 7,
    RIGID_END = 8,
    END = 9
  };

  struct Layout {
    std::vector<double> stations;
    std::vector<int> kinds;
    std::vector<int> hinges;  // for each station: the hinge index of a hinge node, else -1
  };

  // Where a result point lies: frame index (-1 for none) and the station offset from its start.
  using Location = member_loads::AxisLocation;

  SplineSpan() = default;
  SplineSpan(const SplineSpan&) = delete;
  SplineSpan& operator=(const SplineSpan&) = delete;
  virtual ~SplineSpan() = default;

  // Loads and results (SplineSpanLoads.cpp). One FE case per unit-load position along the
  // span; appends the case numbers and the positions from the bridge start.
  void addUnitLoadCases(double step, std::vector<int>& caseNumbers, std::vector<double>& positions);
  // At least as many cases as addUnitLoadCases would make with this step, computed without
  // making them, so that the size of the solution can be checked first. Infinite for a step
  // that is not positive and finite.
  double boundUnitLoadCases(double step) const;
  // FE element loads on this span for one user load.
  void applyLoad(FE_LoadCase& loadCase, const BasicLoad& load);
  // Fill a displacement, six-component, influence or transformation request for this span.
  void provideData(TransportDisplacement& request) const;
  void provideData(Transport6DOF& request) const;
  // Only those of the request's points, all of them this member's.
  void provideData(Transport6DOF& request, const std::vector<BridgePoint*>& points) const;
  void provideData(TransportInfluence& request) const;
  void provideData(TransportTmatrix& request) const;
  // Refuses a load this span cannot take (MsgErrException naming the load set, the load's number
  // when given, and the span), so that every load can be checked before the first load case is
  // made.
  void checkLoad(const BasicLoad& load, const std::string& loadSetName, int loadNumber = 0) const;

  void setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver);
  void setSpan(const SpanInput* span) { span_ = span; }
  const SpanInput* getSpan() const { return span_; }

  static Layout computeNodeLayout(const SpanInput& span);
  // The layout with every frame that turns more than kMaxChordTurn in plan split evenly until
  // none does; the layout as it is where the span's line is straight.
  static Layout refineCurvedFrames(const SpanInput& span, const Layout& layout);
  // How much the span's line turns in plan between two stations, in radians, from the distance of
  // its middle point to the chord (exact for a circular arc); 0 for a straight line.
  static double chordTurn(const SpanInput& span, double from, double to);
  // Lays out the stations and their points; refuses a frame of zero length (MsgErrException
  // naming the span). Creates nothing.
  void plan();
  // Creates the FE objects (plans first when not done).
  void generate();

  FE_Node* getStartNode() const { return nodes_.empty() ? nullptr : nodes_.front(); }
  FE_Node* getEndNode() const { return nodes_.empty() ? nullptr : nodes_.back(); }
  std::vector<FE_Node*> getNodes() const { return nodes_; }
  std::vector<double> getNodeStations() const { return layout_.stations; }
  std::vector<ME_Frame*> getFrameElements() const { return frames_; }
  std::vector<ME_Element*> getLinkElements() const { return links_; }
  std::vector<ME_Element*> getHingeSprings() const { return hingeSprings_; }
  std::vector<double> getFrameStarts() const { return frameStarts_; }
  std::vector<double> getFrameEnds() const { return frameEnds_; }
  std::vector<FE_ElementResultant*> getResultants() const { return resultants_; }
  std::vector<double> getResultOffsets() const { return resultOffsets_; }

  Location locatePoint(const ResultStation& point) const;
  bool holdsFrame(const ME_Frame* frame) const;
  void computeSectionAt(const ME_Frame* frame, double position, FE_CrossSectionBeam* section) const;

 private:
  bool isFramePair(std::size_t i) const;
  bool isLinkPair(std::size_t i) const;
  void createNodes();
  void createBeams();
  void createRigidLinks();
  void createHingeSprings();
  void assignMaterials();
  void assignSections();
  void createResultPoints();
  member_loads::StationAxis axis() const;
  double toElementX(int frame, double offset) const;
  void addUnitLoadPosition(double offset, double start, double len, const std::vector<double>& distances,
                           std::vector<bool>& done, std::vector<double>& offsets) const;
  // The part of a load over the rigid links, carried to the neighbouring frame end.
  void applyLinkLoads(FE_LoadCase& loadCase, const member_loads::MemberLoad& load) const;
  bool ownsMember(const BridgeObject* member) const;
  member_loads::MemberResults memberResults() const;
  // Index of the point in this span's result points; -1 for a point of another member.
  double bridgeDistance(double station) const;

  // A frame is straight and carries torsion about its chord, which departs from a curved girder's
  // tangent by up to half the frame's turn: the bending moment reads partly as torsion there, a
  // step at every node of a curved span of the moment times the sine of the turn. A tenth of a
  // degree per frame keeps each step below 0.2 % of the moment.
  static constexpr double kMaxChordTurn = 0.1 * 3.14159265358979323846 / 180.0;
  // The most frames one frame of the input is split into.
  static constexpr int kMaxSplit = 1000;
  static constexpr double kNodeTolerance = 0.0;
  static constexpr double kPointNudge = 1.0e-6;
  // A minus or plus side point where two frames meet sits at the joint itself, on the first or
  // the second frame: it is evaluated where it is, not beside the unit loads bracketing it.
  static constexpr double kSideOffset = 0.0;
  static constexpr double kRigidNudge = 1.0e-6;
  static constexpr double kLoadNudge = 0.0;
  static constexpr double kUnitLoadEndOffset = 1.0e-6;
  static constexpr double kUnitLoadPointOffset = 1.0e-6;

  const SpanInput* span_ = nullptr;
  FE_Analysis* analysis_ = nullptr;
  FE_DriverInterface* driver_ = nullptr;
  bool planned_ = false;
  Layout layout_;
  std::vector<Point3D> points_;
  std::vector<FE_Node*> nodes_;
  std::vector<ME_Frame*> frames_;
  std::vector<double> frameStarts_;
  std::vector<double> frameEnds_;
  std::vector<double> frameLengths_;
  std::vector<ME_Element*> links_;
  std::vector<double> linkStarts_;
  std::vector<double> linkEnds_;
  std::vector<ME_Element*> hingeSprings_;
  std::vector<double> hingeStations_;
  std::vector<FE_ElementResultant*> resultants_;
  std::vector<FE_ResultPoint*> resultLocations_;
  std::vector<double> resultOffsets_;
};
