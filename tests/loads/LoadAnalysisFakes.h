#pragma once

// Stand-ins for the load-analysis and prestress objects the load manager makes through its
// factory: each records what the manager asks of it as "<operation> <member or point>" and
// answers what the test scripted for its member.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadType.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "sections/BridgeObject.h"

namespace analysis_fakes {

inline std::string nameOf(const BridgeObject* object) {
  return object != nullptr ? object->getName() : std::string("none");
}

// The point as the log names it: its member and distance.
inline std::string labelOf(const BridgePoint& point) {
  return nameOf(point.getMember()) + "@" + std::to_string(static_cast<int>(point.getDistance()));
}

struct Script {
  std::vector<std::string> calls;
  // Answers per member name.
  std::map<std::string, std::vector<double>> positions;
  std::map<std::string, std::vector<std::vector<double>>> tableRows;
  std::map<std::string, int> hingeRowCounts;
  std::map<std::string, std::vector<std::vector<double>>> hingeRows;
  int unfactoredSteps = 0;
  // The substructures the reactions were asked for, and the reaction object answered for a load
  // (none unless set: the reaction objects belong to the load analysis, which the load model's
  // own suite does not have).
  std::vector<const BridgeObject*> reactionsAskedAt;
  std::function<UnfactoredReac*(const LoadType*)> reactionOf;

  // When set, the stage of the analysis at each call, kept in stages beside the calls.
  std::function<std::string()> currentStage;
  std::vector<std::string> stages;

  void record(const std::string& call) {
    calls.push_back(call);
    if (currentStage) stages.push_back(currentStage());
  }
};

class FakeUnfactoredLoads : public UnfactoredLoads {
 public:
  explicit FakeUnfactoredLoads(Script& script) : script_(script) {}
  ~FakeUnfactoredLoads() override { script_.record("destroy unfactored"); }
  void compute() override { script_.record("compute unfactored"); }
  void recomputeLoadType(int code) override {
    script_.record("recompute unfactored " + std::to_string(code));
  }
  int countProgressSteps() const override { return script_.unfactoredSteps; }
  UnfactoredLoad* findLoadResult(const BridgePoint*, const LoadType*) const override { return nullptr; }
  UnfactoredReac* findReacResult(const BridgeObject* substructure, const LoadType* load) const override {
    script_.reactionsAskedAt.push_back(substructure);
    return script_.reactionOf ? script_.reactionOf(load) : nullptr;
  }

 private:
  Script& script_;
};

template <class Base>
class FakeResponse : public Base {
 public:
  FakeResponse(Script& script, const BridgePoint& point, std::string kind)
      : Base(point), script_(script), name_(std::move(kind) + " " + labelOf(point)) {}
  ~FakeResponse() override { script_.record("destroy " + name_); }
  void compute() override { script_.record("compute " + name_); }
  void recomputeLoadType(int code) override {
    script_.record("recompute " + name_ + " " + std::to_string(code));
  }

 private:
  Script& script_;
  std::string name_;
};

class FakeCamber : public Camber {
 public:
  FakeCamber(Script& script, BridgeObject* member) : Camber(member), script_(script) {}
  ~FakeCamber() override { script_.record("destroy camber " + nameOf(getMember())); }
  void compute() override { script_.record("compute camber " + nameOf(getMember())); }
  std::vector<double> getPositions() const override { return script_.positions[nameOf(getMember())]; }
  std::vector<double> getTableRow(int row) const override {
    const auto& rows = script_.tableRows[nameOf(getMember())];
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)]
                                                           : std::vector<double>();
  }

 private:
  Script& script_;
};

class FakeHingeCurl : public HingeCurl {
 public:
  FakeHingeCurl(Script& script, BridgeObject* span) : HingeCurl(span), script_(script) {}
  ~FakeHingeCurl() override { script_.record("destroy hinge curl " + nameOf(getSpan())); }
  void compute() override { script_.record("compute hinge curl " + nameOf(getSpan())); }
  int getRowCount() const override { return script_.hingeRowCounts[nameOf(getSpan())]; }
  std::vector<double> getRow(int index) const override {
    const auto& rows = script_.hingeRows[nameOf(getSpan())];
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)]
                                                               : std::vector<double>();
  }

 private:
  Script& script_;
};

// Installed for its lifetime.
class FakeFactory : public LoadAnalysisFactory {
 public:
  explicit FakeFactory(Script& script) : script_(script) { context_.set<LoadAnalysisFactory>(this); }
  FakeFactory(const FakeFactory&) = delete;
  FakeFactory& operator=(const FakeFactory&) = delete;

  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return std::make_unique<InfluenceLoader>();
  }
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override {
    script_.record("create unfactored");
    return std::make_unique<FakeUnfactoredLoads>(script_);
  }
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint& point) override {
    script_.record("create span response " + labelOf(point));
    return std::make_unique<FakeResponse<CombRespSpan>>(script_, point, "span response");
  }
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint& point) override {
    script_.record("create pjack response " + labelOf(point));
    return std::make_unique<FakeResponse<CombRespPjack>>(script_, point, "pjack response");
  }
  std::unique_ptr<Camber> createCamber(BridgeObject* member) override {
    script_.record("create camber " + nameOf(member));
    return std::make_unique<FakeCamber>(script_, member);
  }
  std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject* span) override {
    script_.record("create hinge curl " + nameOf(span));
    return std::make_unique<FakeHingeCurl>(script_, span);
  }

 private:
  Script& script_;
  ScopedDocumentContext context_;
};

}  // namespace analysis_fakes

namespace analysis_fakes {

// Two spans, the second with one hinge, on a bent of two columns between two abutments, with
// result points of their own: three per span (list 1 and the superstructure list 0) and two per
// column (list 1 only).
struct TwoSpanBridge {
  Span* spans[2];
  Bent* bent;
  Column* columns[2];
  BridgeSupport* abutments[2];
  std::vector<BridgePoint*> spanPoints;
  std::vector<BridgePoint*> columnPoints;
};

inline std::vector<BridgePoint*> makePoints(BridgeObject* member, const std::vector<double>& distances) {
  std::vector<BridgePoint*> points;
  for (double distance : distances) {
    auto* point = new BridgePoint();
    point->setMember(member);
    point->setDistance(distance);
    points.push_back(point);
  }
  return points;
}

inline TwoSpanBridge buildTwoSpanBridge(BridgeModel& model) {
  using namespace bridge_test;
  TwoSpanBridge bridge{};
  BridgeConnectivity& links = *model.getConnectivity();
  bridge.spans[0] = addSpan(model, "Span 1", 100.0);
  bridge.spans[1] = addSpan(model, "Span 2", 120.0);
  bridge.spans[1]->setNumHinges(1);
  links.connectSpan(bridge.spans[0], nullptr, nullptr);
  links.connectSpan(bridge.spans[1], bridge.spans[0], nullptr);
  bridge.bent = addBent(model, "Bent 2");
  links.connectSubstructure(bridge.bent, bridge.spans[0], bridge.spans[1]);
  bridge.columns[0] = addColumn(model, bridge.bent, "Column 1", -6.0, nullptr);
  bridge.columns[1] = addColumn(model, bridge.bent, "Column 2", 6.0, nullptr);
  bridge.abutments[0] = addSupport(model, "Abutment 1");
  bridge.abutments[1] = addSupport(model, "Abutment 3");
  links.connectSubstructure(bridge.abutments[0], nullptr, bridge.spans[0]);
  links.connectSubstructure(bridge.abutments[1], bridge.spans[1], nullptr);

  // The model owns the points of list 1; list 0 refers to the span points among them.
  for (int i = 0; i < 2; ++i) {
    const double length = bridge.spans[i]->getLength();
    const std::vector<BridgePoint*> points = makePoints(bridge.spans[i], {0.0, length / 2.0, length});
    model.registerBridgePoints(points, bridge.spans[i], 1);
    model.registerBridgePoints(points, bridge.spans[i], 0);
    bridge.spanPoints.insert(bridge.spanPoints.end(), points.begin(), points.end());
  }
  for (Column* column : bridge.columns) {
    const std::vector<BridgePoint*> points = makePoints(column, {0.0, 20.0});
    model.registerBridgePoints(points, column, 1);
    bridge.columnPoints.insert(bridge.columnPoints.end(), points.begin(), points.end());
  }
  return bridge;
}

}  // namespace analysis_fakes
