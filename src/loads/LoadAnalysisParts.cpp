#include "loads/LoadAnalysisParts.h"

namespace {

class InertInfluenceLoader : public InfluenceLoader {};

class InertUnfactoredLoads : public UnfactoredLoads {
 public:
  void compute() override {}
  void recompute(int) override {}
  int countSteps() const override { return 0; }
};

class InertCombRespSpan : public CombRespSpan {
 public:
  void compute() override {}
  void recompute(int) override {}
};

class InertCombRespPjack : public CombRespPjack {
 public:
  void compute() override {}
  void recompute(int) override {}
};

class InertCamber : public Camber {
 public:
  void compute() override {}
};

class InertHingeCurl : public HingeCurl {
 public:
  void compute() override {}
};

class InertFactory : public LoadAnalysisFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return std::make_unique<InertInfluenceLoader>();
  }
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override {
    return std::make_unique<InertUnfactoredLoads>();
  }
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint&) override {
    return std::make_unique<InertCombRespSpan>();
  }
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint&) override {
    return std::make_unique<InertCombRespPjack>();
  }
  std::unique_ptr<Camber> createCamber(BridgeObject*) override { return std::make_unique<InertCamber>(); }
  std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject*) override {
    return std::make_unique<InertHingeCurl>();
  }
};

InertFactory inertFactory;
LoadAnalysisFactory* installedFactory = nullptr;

}  // namespace

void installLoadAnalysisFactory(LoadAnalysisFactory* factory) {
  installedFactory = factory;
}

LoadAnalysisFactory& getLoadAnalysisFactory() {
  return installedFactory != nullptr ? *installedFactory : inertFactory;
}
