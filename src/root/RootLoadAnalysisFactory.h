#pragma once

#include <memory>

#include "loads/LoadAnalysisParts.h"

// The document's load-analysis objects: the moving-load engine, the unfactored results, the
// factored and combined responses, camber and hinge curl.
class RootLoadAnalysisFactory : public LoadAnalysisFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override;
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override;
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint& point) override;
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint& point) override;
  std::unique_ptr<Camber> createCamber(BridgeObject* member) override;
  std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject* span) override;
};
