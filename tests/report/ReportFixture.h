#pragma once

// A document whose result catalogue the test builds by hand, whose bridge model reports the
// point counts the test sets, and a generator factory that makes the chapters the test asks for.

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/BridgeModel.h"
#include "report/RGenContents.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ReportGeneratorFactory.h"
#include "report/ReportManager.h"
#include "report/ResultInfo.h"
#include "support/ModelEnvironment.h"
#include "support/ModelParts.h"

// Point counts by list (0 superstructure, 1 spans and columns).
class CountingModel : public BridgeModel {
 public:
  static inline int superstructurePoints = 0;
  static inline int spanAndColumnPoints = 0;
  int getNumBridgePoints(const BridgeObject*, int list) const override {
    return list == 0 ? superstructurePoints : spanAndColumnPoints;
  }
};

class ReportParts : public ModelParts {
 public:
  BridgeModel* createBridgeModel() override { return new CountingModel(); }
  ResultInfo* createResultInfo() override { return new ResultInfo(); }
  void destroy(ResultInfo* catalogue) override { delete catalogue; }
  using ModelParts::destroy;
};

// A generator whose chapter the test makes; it counts its runs.
class FakeGenerator : public ReportGenBase {
 public:
  using Maker = std::function<std::unique_ptr<ReportChapter>()>;
  FakeGenerator(ResultInfo* item, Maker maker) : ReportGenBase(item), maker_(std::move(maker)) {}
  std::unique_ptr<ReportChapter> generate() override {
    ++runs;
    return maker_ ? maker_() : std::make_unique<ReportChapter>();
  }
  std::string getClassName() const override { return "FakeGenerator"; }
  int runs = 0;

 private:
  Maker maker_;
};

// Id 0 gives the contents; the ids in the map give fake generators; any other id gives none.
class FakeFactory : public ReportGeneratorFactory {
 public:
  std::unique_ptr<ReportGenBase> createGenerator(ResultInfo& item) override {
    if (item.getId() == result_item::kTableOfContents) return std::make_unique<RGenContents>(&item);
    auto found = makers.find(result_item::number(item.getId()));
    if (found == makers.end()) return nullptr;
    return std::make_unique<FakeGenerator>(&item, found->second);
  }
  std::map<int, FakeGenerator::Maker> makers;
};

class ReportTest : public ModelTest {
 protected:
  ReportTest() {
    guard_.set<ReportGeneratorFactory>(&factory_);
    // A new document makes its (empty) catalogue.
    manager().reset();
    root().init("Root", false, false, nullptr, ResultInfo::kRootId, -1);
    CountingModel::superstructurePoints = 0;
    CountingModel::spanAndColumnPoints = 0;
    reports_.setClock([] {
      std::tm fixed{};
      fixed.tm_year = 126;
      fixed.tm_mon = 11;
      fixed.tm_mday = 5;
      fixed.tm_hour = 16;
      fixed.tm_min = 7;
      fixed.tm_sec = 9;
      return fixed;
    });
  }

  AppManager& manager() { return environment().manager(); }
  ResultInfo& root() { return *manager().getResultInfo(); }

  // A leaf under the parent (the root when null), offered for reports and selected.
  ResultInfo& addItem(const std::string& name, int id, ResultInfo* parent = nullptr, bool selected = true) {
    ResultInfo& owner = parent != nullptr ? *parent : root();
    auto node = std::make_unique<ResultInfo>();
    node->init(name, true, false, &owner, static_cast<result_item::Id>(id), -1);
    node->setReportSelected(selected);
    ResultInfo* added = node.get();
    owner.addChild(std::move(node));
    return *added;
  }
  ResultInfo& addGroup(const std::string& name) {
    auto node = std::make_unique<ResultInfo>();
    node->init(name, false, false, &root(), result_item::kUnset, -1);
    ResultInfo* added = node.get();
    root().addChild(std::move(node));
    return *added;
  }

  FakeFactory& factory() { return factory_; }
  ReportManager& reports() { return reports_; }

 private:
  FakeFactory factory_;
  ProgramGuard guard_;
  ReportManager reports_;
};
