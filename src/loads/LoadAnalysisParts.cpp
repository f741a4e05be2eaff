#include "loads/LoadAnalysisParts.h"

void InfluenceLoader::setSupportPositions(const std::vector<double>&) {}
void InfluenceLoader::clearInfluenceLines() {}
void InfluenceLoader::addInfluenceLines(const std::vector<double>&, const std::vector<std::vector<double>>&) {
}
void InfluenceLoader::selectLine(int, int, int) {}
std::vector<double> InfluenceLoader::getSelectedPositions() const {
  return {};
}
std::vector<double> InfluenceLoader::getSelectedOrdinates() const {
  return {};
}
std::vector<double> InfluenceLoader::getSelectedWeights() const {
  return {};
}
std::vector<TruckResponse> InfluenceLoader::placeAxleSet(LongTruck&, int, double) {
  return {};
}
std::vector<TruckResponse> InfluenceLoader::placeTruck(LongTruck&, bool, double) {
  return {};
}
TruckResponse InfluenceLoader::loadTruck(LongTruck&, double) {
  return {};
}
TruckResponse InfluenceLoader::loadTruckOnComponent(int, LongTruck&, const TruckResponse& chosen) {
  TruckResponse response(chosen);
  response.value = 0.0;
  for (double& contribution : response.axleResponses) contribution = 0.0;
  return response;
}
LaneResponse InfluenceLoader::loadLane(LaneLoad& lane) {
  LaneResponse response;
  response.lane = &lane;
  return response;
}
LaneResponse InfluenceLoader::loadLaneOnComponent(int, LaneLoad&, const LaneResponse& chosen) {
  LaneResponse response(chosen);
  response.value = 0.0;
  return response;
}

namespace {

class InertInfluenceLoader : public InfluenceLoader {};

class InertUnfactoredLoads : public UnfactoredLoads {
 public:
  void compute() override {}
  void recomputeLoadType(int) override {}
  int countProgressSteps() const override { return 0; }
  UnfactoredLoad* findLoadResult(const BridgePoint*, const LoadType*) const override { return nullptr; }
  UnfactoredReac* findReacResult(const BridgeObject*, const LoadType*) const override { return nullptr; }
};

class InertCombRespSpan : public CombRespSpan {
 public:
  using CombRespSpan::CombRespSpan;
  void compute() override {}
  void recomputeLoadType(int) override {}
};

class InertCombRespPjack : public CombRespPjack {
 public:
  using CombRespPjack::CombRespPjack;
  void compute() override {}
  void recomputeLoadType(int) override {}
};

class InertCamber : public Camber {
 public:
  using Camber::Camber;
  void compute() override {}
  std::vector<double> getPositions() const override { return {}; }
  std::vector<double> getTableRow(int) const override { return {}; }
};

class InertHingeCurl : public HingeCurl {
 public:
  using HingeCurl::HingeCurl;
  void compute() override {}
  int getRowCount() const override { return 0; }
  std::vector<double> getRow(int) const override { return {}; }
};

class InertFactory : public LoadAnalysisFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return std::make_unique<InertInfluenceLoader>();
  }
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override {
    return std::make_unique<InertUnfactoredLoads>();
  }
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint& point) override {
    return std::make_unique<InertCombRespSpan>(point);
  }
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint& point) override {
    return std::make_unique<InertCombRespPjack>(point);
  }
  std::unique_ptr<Camber> createCamber(BridgeObject* member) override {
    return std::make_unique<InertCamber>(member);
  }
  std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject* span) override {
    return std::make_unique<InertHingeCurl>(span);
  }
};

}  // namespace

LoadAnalysisFactory& LoadAnalysisFactory::inertService() {
  static InertFactory inert;
  return inert;
}
