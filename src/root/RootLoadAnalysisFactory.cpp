/*
 * Supplies the concrete classes behind the load-analysis interfaces. Each method makes a new
 * object and hands it over as a unique_ptr to the interface type, so the caller owns it. It is
 * later deleted through that type, which therefore needs a virtual destructor.
 */
#include "root/RootLoadAnalysisFactory.h"

#include "loadanalysis/CombRespFactored.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "prestress/MemberCamber.h"
#include "prestress/SpanHingeCurl.h"

std::unique_ptr<InfluenceLoader> RootLoadAnalysisFactory::createInfluenceLoader() {
  return std::make_unique<InfluenceLoaderEngine>();
}
std::unique_ptr<UnfactoredLoads> RootLoadAnalysisFactory::createUnfactoredLoads() {
  // Made through a function, so the implementing class is not named here.
  return makeUnfactoredLoads();
}
std::unique_ptr<CombRespSpan> RootLoadAnalysisFactory::createCombRespSpan(const BridgePoint& point) {
  return std::make_unique<CombRespSpanFactored>(point);
}
std::unique_ptr<CombRespPjack> RootLoadAnalysisFactory::createCombRespPjack(const BridgePoint& point) {
  return std::make_unique<CombRespPjackFactored>(point);
}
std::unique_ptr<Camber> RootLoadAnalysisFactory::createCamber(BridgeObject* member) {
  return std::make_unique<MemberCamber>(member);
}
std::unique_ptr<HingeCurl> RootLoadAnalysisFactory::createHingeCurl(BridgeObject* span) {
  return std::make_unique<SpanHingeCurl>(span);
}
