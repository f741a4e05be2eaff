#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "prestress/FramePointIndex.h"

class BasicLoadSet;
class BridgeObject;
class BridgeFrame;
class BridgePoint;
class ConcreteSpecification;
class FramePrestressLoss;
class ResultRouter;
class Transport6DOF;
class TransportPrestress;
class TransportPSreinf;

// The prestress losses of the current analysis; exists only for a bridge with cables. Owns one
// frame-loss object per frame that carries cables, in the bridge's frame order, and the formulas
// they share; hands the structural model the tendons' load sets and answers the prestress
// requests (ProviderKind::prestressLosses) from the set-up on.
class PrestressLossManager {
 public:
  PrestressLossManager();
  PrestressLossManager(const PrestressLossManager&) = delete;
  PrestressLossManager& operator=(const PrestressLossManager&) = delete;
  virtual ~PrestressLossManager();

  // Before the finite-element model is built: the formulas of the document's specification and
  // the frames' tendons, with two load-set ids each, numbered from 0 without gaps in frame and
  // cable order. Registers the manager's answers with the document's router.
  virtual void computeInitialLosses();
  // The tendons' load sets indexed by load-set id, two per tendon (the immediate force, then the
  // reduced one); friction and anchor set are worked out on the way. Owned by the tendons.
  std::vector<BasicLoadSet*> getTendonLoadSets();
  int getLoadSetCount() const { return loadSetCount_; }
  // After the solution, and again for every pass of the jacking-force design.
  virtual void computeLossesWithFE();
  // The anchor-zone and service-stress checks of every tendon.
  void checkStresses();
  void clear();

  // Transport6DOF answers load types 7, 8 and 9 only: the sum of the frames' forces after
  // immediate losses, after all losses, or their secondary forces after all losses.
  void provideData(Transport6DOF& request);
  // A frame's or a cable's data; a request for anything else is left as it came.
  void provideData(TransportPrestress& request);
  // The tendons at the point; not found at a point of no prestressed frame.
  void provideData(TransportPSreinf& request);

  std::vector<FramePrestressLoss*> getFrameLosses() const;
  FramePrestressLoss* findFrameLoss(const BridgeFrame* frame) const;
  // The frame whose restricted points hold the point (the first such frame); null elsewhere.
  FramePrestressLoss* findFrameLossAtPoint(const BridgePoint* point) const;
  // The frames that hold a tendon whose jacking force is designed.
  std::vector<FramePrestressLoss*> getDesignedFrameLosses() const;
  // Whether a stress check of that stage and kind counts at the point: the designer says so
  // while there is one, otherwise every check counts.
  bool isDesignCheckActive(const std::string& stage, const std::string& stressKind,
                           const BridgePoint& point) const;
  ConcreteSpecification* getConcreteSpecification() const { return specFormulas_.get(); }

 private:
  void registerAnswers(ResultRouter& router);
  // The frames' summed forces of one kind at the points.
  std::unordered_map<const BridgePoint*, std::array<double, 6>> sumOfFrames(
      BridgeObject* member, const std::vector<BridgePoint*>& points, int kind);

  std::vector<std::unique_ptr<FramePrestressLoss>> frameLosses_;
  // Which of the losses' frames holds each of their points.
  mutable FramePointIndex pointFrames_;
  std::unique_ptr<ConcreteSpecification> specFormulas_;
  int loadSetCount_ = 0;
  // The answers per member and kind, worked out for all the member's points on the first request
  // after the losses changed: the unfactored prestress asks point by point, and the jacking-force
  // design asks again after every trial. Emptied whenever the losses change.
  std::map<std::pair<const BridgeObject*, int>, std::unordered_map<const BridgePoint*, std::array<double, 6>>>
      pointForces_;
  // The router holding this manager's answers, so they go with it.
  ResultRouter* router_ = nullptr;
};
