#pragma once

#include <string>

// Runs the prestress stress checks of the current analysis for the combined responses of one
// name. The checks live in a layer above the prestress losses, so the designer reaches them
// only through this; the application root fills it with the analysis's check driver.
class PSStressCheckRunner {
 public:
  virtual ~PSStressCheckRunner() = default;
  virtual void runPSStressChecks(const std::string& responseName) = 0;
};
