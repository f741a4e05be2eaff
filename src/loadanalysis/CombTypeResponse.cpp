/*
 * Keeps one combination's factored responses at one stage and lends out raw pointers to them,
 * which dangle once this object is destroyed or assigned from another. Null entries keep their
 * place in copies and are passed over by lookups, listing and recomputing.
 */
#include "loadanalysis/CombTypeResponse.h"

#include <memory>
#include <utility>
#include <vector>

#include "loadanalysis/FactoredResponse.h"

CombTypeResponse::CombTypeResponse(const LoadComb& combination,
                                   std::vector<std::unique_ptr<FactoredResponse>> responses,
                                   const LoadStage& stage)
    : combination_(&combination), responses_(std::move(responses)), stage_(&stage) {}

// Defined here because the header only forward-declares FactoredResponse, and unique_ptr needs the
// complete type to delete it.
CombTypeResponse::~CombTypeResponse() = default;

// Combination and stage stay shared with the source, so both must outlive every copy.
CombTypeResponse::CombTypeResponse(const CombTypeResponse& other)
    : combination_(other.combination_), stage_(other.stage_) {
  for (const auto& response : other.responses_)
    responses_.push_back(response ? std::make_unique<FactoredResponse>(*response) : nullptr);
}

CombTypeResponse& CombTypeResponse::operator=(const CombTypeResponse& other) {
  if (this == &other) return *this;
  // Copying finishes before any member changes, so a throw while copying leaves the old responses
  // intact.
  CombTypeResponse copy(other);
  combination_ = copy.combination_;
  stage_ = copy.stage_;
  responses_ = std::move(copy.responses_);
  return *this;
}

FactoredResponse* CombTypeResponse::findResponse(const LoadCase* loadCase) const {
  for (const auto& response : responses_)
    if (response && &response->getLoadCase() == loadCase) return response.get();
  return nullptr;
}

void CombTypeResponse::appendResponses(std::vector<FactoredResponse*>& out) const {
  for (const auto& response : responses_)
    if (response) out.push_back(response.get());
}

void CombTypeResponse::recomputeLoadType(int loadTypeCode) {
  for (const auto& response : responses_)
    if (response) response->recomputeLoadType(loadTypeCode);
}
