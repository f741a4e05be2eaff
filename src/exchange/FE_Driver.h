#pragma once

#include <string>

#include "structural/FE_DriverInterface.h"

class FE_Analysis;
class SAPinput;

// The finite-element driver of one structural model: hands out the identifier of every FE
// object the builder creates and writes the model's text exports. Identifiers are the decimal
// texts of per-kind counters that start at -1, so the first of every kind is "0"; frame, link and
// spring members share one counter. Belongs to one structural model and never owns its analysis.
class FE_Driver : public FE_DriverInterface {
 public:
  FE_Driver() = default;
  ~FE_Driver() override = default;

  void setAnalysis(FE_Analysis* analysis) override { analysis_ = analysis; }
  FE_Analysis* getAnalysis() const { return analysis_; }

  std::string nextMaterialId() override;
  std::string nextCrossSectionId() override;
  std::string nextNodeId() override;
  std::string nextElementId() override;
  std::string nextLinkId() override;
  std::string nextSpringId() override;
  std::string nextLoadCaseId() override;
  void noteCrossSectionCount() override;
  int getNotedCrossSectionCount() const { return notedCrossSectionCount_; }

  // The file exports are not written yet: each raises MsgErrException and writes nothing.
  void saveInputAndResults(const std::string& path) override;
  void saveInput(const std::string& path) override;
  void saveSAP2000(const std::string& path, const SAPinput& parameters) override;

 private:
  FE_Analysis* analysis_ = nullptr;
  int notedCrossSectionCount_ = 0;
  long long lastMaterial_ = -1;
  long long lastCrossSection_ = -1;
  long long lastNode_ = -1;
  long long lastMember_ = -1;
  long long lastLoadCase_ = -1;
};
