#pragma once

#include <string>

// Runs the code checks of the current analysis.
class SpecCheckDriver {
 public:
  SpecCheckDriver() = default;
  SpecCheckDriver(const SpecCheckDriver&) = delete;
  SpecCheckDriver& operator=(const SpecCheckDriver&) = delete;
  virtual ~SpecCheckDriver() = default;

  // Flexure and shear design records of every superstructure point.
  virtual void prepareChecks();
  virtual void runLossStressChecks();
  // Reports its progress step only for "respPjack"; the analysis driver passes an empty name.
  virtual void runPSStressChecks(const std::string& responseName);
  virtual void runSpecChecks();
};
