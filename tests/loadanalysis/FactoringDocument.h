#pragma once

// What the factoring tests run in: a live-load document of the chosen specification on a bridge
// of two 100 ft spans (result points at 0, 10 and 20 ft of each), whose load manager takes part
// with the loads a test names and makes the real factored and combined responses. The structural
// model and the prestress losses answer as the test scripts them; one point can be given
// influence lines of its own before the providers are set up.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "LiveLoadDocument.h"
#include "ResultPointBridge.h"
#include "loadanalysis/CombRespFactored.h"
#include "loads/LaneLayout.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadFactors.h"
#include "loads/LoadStage.h"
#include "support/LoadAnalysisHarness.h"

namespace factoring_test {

constexpr double kKip = 1000.0;  // internal units are pounds and feet

class FactoringFactory : public live_test::EngineFactory {
 public:
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint& point) override {
    return std::make_unique<CombRespSpanFactored>(point);
  }
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint& point) override {
    return std::make_unique<CombRespPjackFactored>(point);
  }
};

class FactoringDocument {
 public:
  // The loads as (load-type code, index); before the providers answer, `beforeProviders` may
  // script influence lines on the document.
  FactoringDocument(int specType, const std::vector<std::pair<int, int>>& loads,
                    const std::function<void(FactoringDocument&)>& beforeProviders = {},
                    const std::vector<int>& columnsPerBent = {})
      : doc_(std::make_unique<live_test::LiveLoadDocument>(specType)),
        overlay_(std::make_unique<ScopedDocumentContext>()),
        bridge_(result_bridge::buildBridge(doc_->model(), {3, 3}, columnsPerBent, 1)) {
    overlay_->set<LoadAnalysisFactory>(&factory_);
    doc_->loads().setActiveLoads(loads);
    if (beforeProviders) beforeProviders(*this);
    providers_ = std::make_unique<load_harness::ResultProviders>();
  }
  ~FactoringDocument() {
    providers_.reset();
    overlay_.reset();
    doc_.reset();
  }
  FactoringDocument(const FactoringDocument&) = delete;
  FactoringDocument& operator=(const FactoringDocument&) = delete;

  live_test::LiveLoadDocument& live() { return *doc_; }
  load_harness::ScriptedLoadManager& loads() { return doc_->loads(); }
  load_harness::ResultProviders& providers() { return *providers_; }
  const result_bridge::Bridge& bridge() const { return bridge_; }
  BridgePoint* point() const { return bridge_.spanPoints[1]; }

  // Combinations and stages from the loads, then the unfactored results.
  void analyse() {
    loads().buildLoadCombinations();
    loads().buildLoadStages();
    doc_->computeResults();
  }
  LoadComb& combination(const std::string& name) {
    for (LoadComb* combination : loads().getLoadCombs(MemberKind::any, LoadComb::kAllTypes))
      if (combination->getLoadCombName() == name) return *combination;
    throw std::runtime_error("no combination " + name);
  }
  LoadStage& stage(int id) {
    LoadStage* stage = loads().getLoadStage(id);
    if (stage == nullptr) throw std::runtime_error("no stage " + std::to_string(id));
    return *stage;
  }
  const LoadCase& spanCase(int index) {
    return *loads().getLoadCases(MemberKind::span).at(static_cast<std::size_t>(index));
  }
  // Sets one factor of the table: the combination's entry in the row with the three keys.
  void setFactor(const std::string& combination, const std::string& code, const std::string& qualifier,
                 const std::string& key, double value) {
    LoadFactors& table = *loads().getLoadFactors();
    std::vector<std::string> codes, qualifiers, keys;
    table.getRowKeys(codes, qualifiers, keys);
    std::vector<std::vector<double>> factors = table.getFactors();
    const int column = table.findCombination(combination);
    for (std::size_t row = 0; row < codes.size(); ++row)
      if (codes[row] == code && qualifiers[row] == qualifier && keys[row] == key)
        factors.at(static_cast<std::size_t>(column)).at(row) = value;
    table.setFactors(factors);
  }
  // Lanes for span points: one distribution per group of force applications.
  void setLanes(const std::vector<std::pair<std::vector<std::string>, double>>& lanes) {
    std::vector<LaneDistrib> distributions;
    for (const auto& [applications, count] : lanes) {
      LaneDistrib distribution;
      distribution.forceApplications = applications;
      LaneLayInfo entry;
      entry.numLanes = count;
      distribution.entries.push_back(entry);
      distributions.push_back(distribution);
    }
    loads().getLaneLayout()->setDistributions("super", distributions);
  }

 private:
  std::unique_ptr<live_test::LiveLoadDocument> doc_;
  FactoringFactory factory_;
  std::unique_ptr<ScopedDocumentContext> overlay_;
  result_bridge::Bridge bridge_;
  std::unique_ptr<load_harness::ResultProviders> providers_;
};

}  // namespace factoring_test
