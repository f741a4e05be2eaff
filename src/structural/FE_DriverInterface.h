#pragma once

#include <string>
#include <vector>

class FE_Analysis;
class SAPinput;

// The finite-element driver of one structural model, as the builder sees it: it hands out the
// name of every FE object the builder creates and writes the model's text exports. The real
// driver lives above this folder and is handed to the model by whoever creates it.
class FE_DriverInterface {
 public:
  FE_DriverInterface() = default;
  FE_DriverInterface(const FE_DriverInterface&) = delete;
  FE_DriverInterface& operator=(const FE_DriverInterface&) = delete;
  virtual ~FE_DriverInterface() = default;

  virtual void setAnalysis(FE_Analysis* analysis) = 0;

  // Decimal texts of per-kind counters starting at "0"; frame, link and spring members share
  // one counter.
  virtual std::string nextMaterialId() = 0;
  virtual std::string nextCrossSectionId() = 0;
  virtual std::string nextNodeId() = 0;
  virtual std::string nextElementId() = 0;
  virtual std::string nextLinkId() = 0;
  virtual std::string nextSpringId() = 0;
  virtual std::string nextLoadCaseId() = 0;
  // Called once when the model is solved, just before the analysis runs.
  virtual void noteCrossSectionCount() = 0;

  virtual void saveInputAndResults(const std::string& path) = 0;
  virtual void saveInput(const std::string& path) = 0;
  // loadCases: the FE names of the load cases the table file carries, in the order it lists them.
  virtual void saveSAP2000(const std::string& path, const SAPinput& parameters,
                           const std::vector<std::string>& loadCases) = 0;
};
