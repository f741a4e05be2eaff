/*
 * Numbers the parts of a finite-element model and exports the model as text. An identifier call
 * raises one of the driver's counters, while an export has a writer object build all its lines
 * before a stream or file receives them. The engine input also depends on a cross-section count
 * noted beforehand, so noteCrossSectionCount has to run once the sections are in the analysis.
 */
#include "exchange/FE_Driver.h"

#include <ostream>

#include "core/LineFileWriter.h"
#include "core/TextUtils.h"
#include "exchange/FE_EngineInputWriter.h"
#include "exchange/SAP2000TableWriter.h"
#include "fe/FE_Analysis.h"

namespace {

// The counter holds the last number given out: at -1 the call returns "0" and leaves it at 0.
std::string advance(long long& counter) {
  return intToString(++counter);
}

// The printed results follow the input after three empty lines; an input of no lines (which the
// writer never gives) would leave them at the top of the file.
LinesTail resultsAfter(const FE_Analysis* analysis, const std::vector<std::string>& lines) {
  // Only the pointer to the analysis is captured, so the analysis must outlive the returned
  // callable.
  return [analysis, empty = lines.empty()](std::ostream& os) {
    if (!empty) os << "\n\n\n";
    if (analysis != nullptr) analysis->printResults(os);
  };
}

}  // namespace

std::string FE_Driver::nextMaterialId() {
  return advance(lastMaterial_);
}

std::string FE_Driver::nextCrossSectionId() {
  return advance(lastCrossSection_);
}

std::string FE_Driver::nextNodeId() {
  return advance(lastNode_);
}

std::string FE_Driver::nextElementId() {
  return advance(lastMember_);
}

std::string FE_Driver::nextLinkId() {
  return nextElementId();
}

std::string FE_Driver::nextSpringId() {
  return nextElementId();
}

std::string FE_Driver::nextLoadCaseId() {
  return advance(lastLoadCase_);
}

// This is a snapshot: sections added later stay out of the engine input until it is taken again.
// Without an analysis it falls back to 0.
void FE_Driver::noteCrossSectionCount() {
  notedCrossSectionCount_ = analysis_ ? static_cast<int>(analysis_->getCrossSections().size()) : 0;
}

std::vector<std::string> FE_Driver::writeEngineInput() const {
  if (analysis_ == nullptr) {
    // A driver not yet given its model describes an empty one.
    const FE_Analysis empty;
    return FE_EngineInputWriter(empty, notedCrossSectionCount_).write();
  }
  return FE_EngineInputWriter(*analysis_, notedCrossSectionCount_).write();
}

void FE_Driver::writeInput(std::ostream& os) const {
  writeLines(os, writeEngineInput());
}

void FE_Driver::writeInputAndResults(std::ostream& os) const {
  const std::vector<std::string> lines = writeEngineInput();
  writeLines(os, lines, resultsAfter(analysis_, lines));
}

void FE_Driver::saveInputAndResults(const std::string& path) {
  // Building the lines first means that a failure in the writer comes before the path is used.
  const std::vector<std::string> lines = writeEngineInput();
  saveLines(path, lines, resultsAfter(analysis_, lines), write_);
}

void FE_Driver::saveInput(const std::string& path) {
  saveLines(path, writeEngineInput(), {}, write_);
}

std::vector<std::string> FE_Driver::writeSAP2000Tables(const SAPinput& parameters,
                                                       const std::vector<std::string>& loadCases) const {
  // The response-spectrum options are the dialog's; the table file carries no spectrum.
  (void)parameters;
  if (analysis_ == nullptr) {
    const FE_Analysis empty;
    return SAP2000TableWriter(empty, loadCases).write();
  }
  return SAP2000TableWriter(*analysis_, loadCases).write();
}

void FE_Driver::saveSAP2000(const std::string& path, const SAPinput& parameters,
                            const std::vector<std::string>& loadCases) {
  saveLines(path, writeSAP2000Tables(parameters, loadCases), {}, write_);
}
