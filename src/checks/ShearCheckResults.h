#pragma once

#include <string>
#include <vector>

#include "checks/ShearCheckRecords.h"
#include "checks/ShearSectionInput.h"

class BridgePoint;

// The shear and torsion results of one check point (or one girder of it): the inputs and the
// capacities of both sides, and per checked case its name ("V+", "V-", "M+", "M-"), the sign of
// its moment ("-" negative, else "+") and its LRFD and LFD checks, in the same order.
struct ShearCheckResults {
  explicit ShearCheckResults(int mode = 0) {
    topInput.mode = mode;
    bottomInput.mode = mode;
  }

  // Back to the made state; each input keeps its point and mode.
  void reset() {
    point = nullptr;
    topInput.reset();
    bottomInput.reset();
    topCapacityLRFD.reset();
    bottomCapacityLRFD.reset();
    topCapacityLFD.reset();
    bottomCapacityLFD.reset();
    caseNames.clear();
    caseSigns.clear();
    lrfdChecks.clear();
    lfdChecks.clear();
  }

  BridgePoint* point = nullptr;  // not owned
  ShearSectionInput topInput;
  ShearSectionInput bottomInput;
  ShearCapacityLRFD topCapacityLRFD;
  ShearCapacityLRFD bottomCapacityLRFD;
  ShearCapacityLFD topCapacityLFD;
  ShearCapacityLFD bottomCapacityLFD;
  std::vector<std::string> caseNames;
  std::vector<std::string> caseSigns;
  std::vector<ShearCheckLRFD> lrfdChecks;
  std::vector<ShearCheckLFD> lfdChecks;
};
