#include "loads/LoadAnalysisParts.h"

#include "core/DocumentContext.h"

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

void installLoadAnalysisFactory(LoadAnalysisFactory* factory) {
  mutableDocumentContext().set<LoadAnalysisFactory>(factory);
}

LoadAnalysisFactory& getLoadAnalysisFactory() {
  return documentContext().get<LoadAnalysisFactory>();
}
