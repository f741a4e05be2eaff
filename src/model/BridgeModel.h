#pragma once

#include <string>

#include "sections/BridgeObject.h"

class DataTransport;

// The root of the bridge structure, owned by the AppManager and stored under "BridgeModel".
// For now an empty model: no spans, no cables, no points.
class BridgeModel : public BridgeObject {
 public:
  BridgeModel() = default;
  BridgeModel(const BridgeModel&) = delete;
  BridgeModel& operator=(const BridgeModel&) = delete;
  ~BridgeModel() override = default;

  std::string getClassName() const override { return "Bridge"; }
  void persist(Persistence& persistence) override;

  // Materials follow a specification change once it is applied.
  void applySpecificationChange();
  // Reinforcement recomputes its unit-dependent data.
  void applyUnitSystemChange();
  // The operations the analysis calls are virtual, so its tests can stand in for the model.
  virtual void assignCablesToFrames();
  virtual void buildFrames();
  // Points of list 1 (spans and columns) or 0 (superstructure only); all points for a null member.
  virtual int countBridgePoints(const BridgeObject* member, int list) const;
  virtual bool hasPrestressCables() const;
  virtual bool needsPrestressDesign() const;
  virtual void prepareForAnalysis();
  // Provider kind 1: fills the records it recognises by class name.
  virtual void provideData(DataTransport& record);
};
