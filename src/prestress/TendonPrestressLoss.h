#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "formulas/ResultCheck.h"
#include "geometry/CartesianCoord3D.h"
#include "geometry/Point3D.h"
#include "model/TransportSupport.h"

class BasicLoadSet;
class BridgeFrame;
class BridgeModel;
class BridgeObject;
class BridgePoint;
class ConcreteSpecification;
class FramePrestressLoss;
class PrestressCable;
class PrestressMaterial;
class TransportPrestress;

// Stress in the tendon just before and just after one path point.
struct StressPair {
  double back = 0.0;
  double forward = 0.0;
};

// One point of a tendon's discretised path and what the tendon does to the concrete there.
struct TendonPointRecord {
  TendonPointRecord() = default;
  TendonPointRecord(const TendonPointRecord& other);
  TendonPointRecord& operator=(const TendonPointRecord& other);
  TendonPointRecord(TendonPointRecord&&) = default;
  TendonPointRecord& operator=(TendonPointRecord&&) = default;
  ~TendonPointRecord();

  BridgePoint* point = nullptr;  // owned by the tendon's path
  Point3D position;
  std::unique_ptr<BridgePoint> midBack;
  std::unique_ptr<BridgePoint> midForward;
  CartesianCoord3D<double> backDirection;
  CartesianCoord3D<double> forwardDirection;
  double backStress = 0.0;
  double forwardStress = 0.0;
  double tributaryLength = 0.0;
  double deviationAngle = 0.0;
  SixValues immediateLoad{};
  SixValues reducedLoad{};
  double immediateBackRatio = 0.0;
  double immediateForwardRatio = 0.0;
  double reducedBackRatio = 0.0;
  double reducedForwardRatio = 0.0;
  // Where two stretches of the path meet at an angle (over a support), the record on either side
  // of the kink: its section sees the tendon of its own side only, the chord past the record (the
  // one before the kink runs straight on past it) at the stress past the record.
  int kinkSide = 0;
};

bool nearlyEqual(double a, double b, double tolerance);

// Everything the analysis knows about one post-tensioning tendon: its path, its stress after
// friction and anchor set, the two finite-element load sets that stand for it, its losses, its
// steel area and anchor checks, and its answers to prestress requests.
//
// The stress diagram is worked out for the nominal jacking stress fpj, not for the jacking force:
// every force of the tendon is Pjack times stress / fpj, so the load sets describe the tendon per
// unit jacking force and one solution serves every jacking force the designer tries. The second
// load set lowers every stress by a fixed step, so any uniform loss is a linear interpolation
// between the two solutions.
class TendonPrestressLoss {
 public:
  using StressDiagram = std::vector<StressPair>;
  // TendonPointRecord::kinkSide: the record ends the stretch the path kinks after, or begins
  // the stretch it kinks before.
  static constexpr int kNoKink = 0;
  static constexpr int kKinkAhead = 1;
  static constexpr int kKinkBehind = 2;

  TendonPrestressLoss(BridgeFrame* frame, PrestressCable* cable, FramePrestressLoss* owner,
                      ConcreteSpecification* formulas, int immediateId, int reducedId);
  TendonPrestressLoss(const TendonPrestressLoss&) = delete;
  TendonPrestressLoss& operator=(const TendonPrestressLoss&) = delete;
  ~TendonPrestressLoss();

  // Lays the path, computes friction and anchor set and makes both load sets, stored in sets
  // at the tendon's two ids (the vector grows to hold them). Forgets the cached FE results.
  void buildLoadSets(std::vector<BasicLoadSet*>& sets);
  int getLoadSetCount() const { return 2; }
  int getImmediateLoadSetId() const { return immediateLoadSetId_; }
  int getReducedLoadSetId() const { return reducedLoadSetId_; }

  void computeImmediateLoss();
  void computeLongTermLoss();
  void checkAnchorZones();
  void checkServiceStress();
  void provideData(TransportPrestress& request);

  // The stress ratio (stress / fpj) and the stress at a record's own section: the mean of the two
  // sides of a point; beside a kink the side past the record, the stress the finite-element
  // solution carries in that section (the one reaching the kink, or the one leaving it).
  static double sectionRatio(const TendonPointRecord& record);
  static double sectionStress(const TendonPointRecord& record);

  // The first record whose stretch (between the midpoints to its neighbours) holds the point.
  bool findPointRecord(const BridgePoint& point, TendonPointRecord& record) const;
  bool findRecordAtDistance(double distance, TendonPointRecord& record) const;
  bool containsPoint(const BridgePoint& point) const;
  Point3D getPositionAt(const BridgePoint& point) const;

  void setFprimeC(double value) { fprimeC_ = value; }
  void setEci(double value) { eci_ = value; }
  void setPjack(double value) { pjack_ = value; }
  double getPjack() const { return pjack_; }
  PrestressCable* getCable() const { return cable_; }
  PrestressMaterial* getMaterial() const { return material_; }
  double getLength() const { return cumulativeLengths_.empty() ? 0.0 : cumulativeLengths_.back(); }
  std::vector<std::string> getMessages() const { return messages_; }
  double getSteelArea() const { return steelArea_; }
  bool getComputeSteelArea() const { return computeSteelArea_; }
  double getBeginAnchorLength() const { return beginAnchorLength_; }
  double getEndAnchorLength() const { return endAnchorLength_; }
  double getLowPointDistance() const { return lowPointDistance_; }
  double getLowPointRatio() const;
  std::vector<ResultCheck> getChecks() const;
  // The steel's stress after all losses averaged along the tendon, each path point weighing its
  // tributary length: the jacking force over the steel area scales the diagram once the area is
  // known, before that the diagram holds the stresses for the nominal jacking stress.
  double getMeanStressAfterLosses() const;
  double getImmediateLoss() const { return immediateLoss_; }
  double getLongTermLoss() const { return longTermLoss_; }
  double getJackingStress() const { return jackingStress_; }
  double getLossStep() const { return lossStep_; }
  const std::vector<TendonPointRecord>& getPointRecords() const { return pointRecords_; }
  const std::vector<double>& getCumulativeLengths() const { return cumulativeLengths_; }
  const std::array<StressDiagram, 4>& getStressDiagrams() const { return stressDiagrams_; }
  const TendonPointRecord& getBeginAnchor() const { return beginAnchor_; }
  const TendonPointRecord& getEndAnchor() const { return endAnchor_; }
  // The names the prestress report reads them by.
  double getEp() const;
  double getFpj() const { return jackingStress_; }
  double getUnitLoss() const { return lossStep_; }
  const std::vector<TendonPointRecord>& getPointData() const { return pointRecords_; }
  const TendonPointRecord& getBeginAnchorData() const { return beginAnchor_; }
  const TendonPointRecord& getEndAnchorData() const { return endAnchor_; }

 private:
  // Results of the FE solution at the points of a member list, told apart by member, distance
  // and side so that the points of either model list find them.
  using PointKey = std::tuple<const BridgeObject*, double, int>;
  using PointResults = std::map<PointKey, SixValues>;

  void computePathGeometry();
  void findKinks();
  CartesianCoord3D<double> pathDirectionAt(std::size_t index, bool ahead) const;
  void computeFrictionAndAnchorSet();
  StressDiagram computeFrictionDiagram(int end, std::vector<double>& drops) const;
  void computeAnchorSet(StressDiagram& diagram, const std::vector<double>& drops, int end,
                        double& anchorLength);
  double computeAnchorSetArea(const std::vector<double>& frictionFar, const std::vector<double>& drops,
                              const std::vector<double>& lengths, const std::vector<int>& steps,
                              double jackStress, double anchorStress, double& seatingLength) const;
  void applyAnchorSet(int end, double seatingLength, double anchorStress, const std::vector<double>& drops,
                      StressDiagram& diagram) const;
  void applyDiagram(const StressDiagram& diagram);
  StressDiagram combineDiagrams(const StressDiagram& first, const StressDiagram& second,
                                double& meeting) const;
  void computePointLoad(const TendonPointRecord& record, const Point3D& centroid, double loss,
                        SixValues& load, double& backRatio, double& forwardRatio) const;
  void placeLoads(TendonPointRecord& record, BridgeObject* member, double distance);

  void setUpAnchorChecks();
  void computeSteelAreaFromChecks();
  void evaluateAnchorChecks();
  // The anchor-zone forces per unit jacking force, each with the check it belongs to.
  std::vector<std::pair<ResultCheck*, double>> anchorRatios();
  double meanRatioAt(double distance) const;

  // The index of the record findPointRecord takes, -1 for none; under foundLock_.
  std::ptrdiff_t searchPointRecord(const BridgePoint& point) const;
  void forgetFoundRecords();

  const PointResults& feForces(bool reduced);
  const std::vector<std::pair<double, SixValues>>& feDisplacements(bool reduced, BridgeObject* member);
  void primaryForce(const TendonPointRecord& record, const BridgePoint& point, bool local,
                    SixValues& values) const;

  FramePrestressLoss* frameLoss_ = nullptr;
  PrestressCable* cable_ = nullptr;
  BridgeFrame* frame_ = nullptr;
  PrestressMaterial* material_ = nullptr;
  int stressingEnd_ = 0;
  double wobble_ = 0.0;
  double frictionCoef_ = 0.0;
  double anchorSet_ = 0.0;
  ConcreteSpecification* specFormulas_ = nullptr;
  std::vector<TendonPointRecord> pointRecords_;
  std::vector<std::unique_ptr<BridgePoint>> pathPoints_;
  bool loadSetsBuilt_ = false;
  double lossStep_ = 0.0;
  double pjack_ = 0.0;
  double fprimeC_ = 0.0;
  double eci_ = 0.0;
  int immediateLoadSetId_ = 0;
  int reducedLoadSetId_ = 1;
  std::unique_ptr<BasicLoadSet> immediateLoads_;
  std::unique_ptr<BasicLoadSet> reducedLoads_;
  TendonPointRecord beginAnchor_;
  TendonPointRecord endAnchor_;
  std::vector<double> cumulativeLengths_;
  double beginAnchorLength_ = 0.0;
  double endAnchorLength_ = 0.0;
  double lowPointDistance_ = 0.0;
  bool resultsStale_ = true;
  std::unique_ptr<PointResults> immediateResults_;
  std::unique_ptr<PointResults> reducedResults_;
  std::map<BridgeObject*, std::array<std::vector<std::pair<double, SixValues>>, 2>> displacements_;
  double steelModulus_ = 0.0;
  double jackingStress_ = 0.0;
  double immediateLoss_ = 0.0;
  double longTermLoss_ = 0.0;
  std::vector<std::string> messages_;
  double steelArea_ = 0.0;
  bool computeSteelArea_ = true;
  ResultCheck maxJackingCheck_;
  ResultCheck beginAnchorCheck_;
  ResultCheck beginAnchorLengthCheck_;
  ResultCheck endAnchorCheck_;
  ResultCheck endAnchorLengthCheck_;
  ResultCheck serviceStressCheck_;
  std::array<StressDiagram, 4> stressDiagrams_;
  // The record each point on the path was found at, with the point's member, distance and side
  // then: every pass of the losses and the design asks again for the same points. Kept for one
  // layout of the path, one model and one model revision (the spans' order). A point off the
  // path is not kept: the records whose stretch touches each member, listed once per layout,
  // answer it at once unless the path passes its member. A lock guards both, as the answers may
  // be asked for from a worker.
  struct FoundRecord {
    const BridgeObject* member = nullptr;
    double distance = 0.0;
    int side = 0;
    std::size_t index = 0;
  };
  struct RecordRange {
    std::size_t first = 0;
    std::size_t last = 0;
  };
  mutable std::mutex foundLock_;
  mutable std::unordered_map<const BridgePoint*, FoundRecord> foundRecords_;
  mutable const BridgeModel* foundModel_ = nullptr;
  mutable std::uint64_t foundRevision_ = 0;
  mutable bool memberRecordsKnown_ = false;
  mutable std::unordered_map<const BridgeObject*, RecordRange> memberRecords_;
};
