#pragma once

#include <string>

class DataTransport;

// Runs the code checks of the current analysis.
class SpecCheckDriver {
 public:
  SpecCheckDriver() = default;
  SpecCheckDriver(const SpecCheckDriver&) = delete;
  SpecCheckDriver& operator=(const SpecCheckDriver&) = delete;
  ~SpecCheckDriver() = default;

  // Flexure and shear design records of every superstructure point.
  void prepareChecks();
  void runLossStressChecks();
  // Reports its progress step only for "respPjack"; the analysis driver passes an empty name.
  void runPSStressChecks(const std::string& responseName);
  void runSpecChecks();
  // Provider kind 6.
  void provideData(DataTransport& record);
};
