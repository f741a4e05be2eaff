#include "exchange/FE_Driver.h"

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"

namespace {

std::string advance(long long& counter) {
  return intToString(++counter);
}

[[noreturn]] void refuseExport(const std::string& what, const std::string& path) {
  throw MsgErrException(
      UserMessage{"The " + what + " cannot be written yet: nothing was written to\r\n" + path, true});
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

void FE_Driver::noteCrossSectionCount() {
  notedCrossSectionCount_ = analysis_ ? static_cast<int>(analysis_->getCrossSections().size()) : 0;
}

void FE_Driver::saveInputAndResults(const std::string& path) {
  refuseExport("FE input and results file", path);
}

void FE_Driver::saveInput(const std::string& path) {
  refuseExport("FE input file", path);
}

void FE_Driver::saveSAP2000(const std::string& path, const SAPinput& parameters) {
  (void)parameters;
  refuseExport("structural program input file", path);
}
