#pragma once

#include <string>

class BridgePoint;

// Designs the jacking forces and concrete strengths of the current analysis; exists only when a
// cable asks for the design of its jacking force.
class PSdesigner {
 public:
  PSdesigner() = default;
  PSdesigner(const PSdesigner&) = delete;
  PSdesigner& operator=(const PSdesigner&) = delete;
  virtual ~PSdesigner() = default;

  virtual void design();
  // Progress steps that design() reports.
  virtual int getStepCount() const;
  virtual bool isDesignSuccessful() const;
  // Whether a prestress stress check of that stage and stress kind counts at the point while
  // the design runs.
  virtual bool isDesignCheckActive(const std::string& stage, const std::string& stressKind,
                                   const BridgePoint& point) const;
};
