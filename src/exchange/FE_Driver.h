#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/FileWriteBuffer.h"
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

  // The engine input file of the analysis as lines without line ends (see FE_EngineInputWriter).
  std::vector<std::string> writeEngineInput() const;
  // The ".ofe" file, and the "_FE.out" file: the same lines, three empty lines (when there are
  // lines) and the analysis's printed results, every line ended by CR LF. The save operations
  // replace the file at the path whole or not at all, and raise MsgErrException naming the path
  // and the system's reason when it cannot be written; the file already there is kept then.
  void writeInput(std::ostream& os) const;
  void writeInputAndResults(std::ostream& os) const;
  void saveInputAndResults(const std::string& path) override;
  void saveInput(const std::string& path) override;
  // The table file of the structural program as lines without line ends (see SAP2000TableWriter),
  // with the given FE load cases. The export parameters change nothing in it.
  std::vector<std::string> writeSAP2000Tables(const SAPinput& parameters,
                                              const std::vector<std::string>& loadCases) const;
  // Written like the ".ofe" file: whole or not at all, MsgErrException when it cannot be.
  void saveSAP2000(const std::string& path, const SAPinput& parameters,
                   const std::vector<std::string>& loadCases) override;

  // The system call that writes the exported files; a seam for tests of a full disk.
  void setWriteFunction(FileWriteBuffer::WriteFunction write) { write_ = write; }

 private:
  FE_Analysis* analysis_ = nullptr;
  int notedCrossSectionCount_ = 0;
  long long lastMaterial_ = -1;
  long long lastCrossSection_ = -1;
  long long lastNode_ = -1;
  long long lastMember_ = -1;
  long long lastLoadCase_ = -1;
  FileWriteBuffer::WriteFunction write_ = nullptr;
};
