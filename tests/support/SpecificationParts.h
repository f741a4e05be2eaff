#pragma once

// The parts of a program that stops at the design specification: the user's units, the
// specification, and the specification's answers for the materials. Every part above it is
// absent (null), so a document made with these parts has no bridge model, no loads and no
// analysis objects. Suites of the folders below the load model build their documents on these
// parts instead of the application root's.

#include <stdexcept>
#include <string>

#include "core/AppParts.h"
#include "core/DocumentContext.h"
#include "spec/DocumentSpecification.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

class SpecificationParts : public AppParts, public PartLifeCycle {
 public:
  PartLifeCycle& lifeCycle() override { return *this; }

  UnitsCfg* createUserUnits(int preset) override {
    auto* units = new UnitsCfg(preset);
    // The converter reads the user's units through this hook; it must follow every replacement.
    setUserUnitsCfg(units);
    return units;
  }
  void copyUnits(UnitsCfg& target, const UnitsCfg& source) override { target = source; }
  Specification* createSpecification() override { return new Specification(); }
  BridgeModel* createBridgeModel() override { return nullptr; }
  LoadManager* createLoadManager() override { return nullptr; }
  ResultInfo* createResultInfo() override { return nullptr; }
  ReportManager* createReportManager() override { return nullptr; }
  GraphManager* createGraphManager() override { return nullptr; }
  SplineModel* createSplineModel() override { return nullptr; }
  PrestressLossManager* createPrestressLossManager() override { return nullptr; }
  PSdesigner* createPSdesigner() override { return nullptr; }
  SpecCheckDriver* createSpecCheckDriver() override { return nullptr; }

  void destroy(UnitsCfg* units) override {
    if (units != nullptr && getUserUnitsCfg() == units) setUserUnitsCfg(nullptr);
    delete units;
  }
  void destroy(Specification* specification) override { delete specification; }
  // Never made, so never handed back.
  void destroy(BridgeModel*) override {}
  void destroy(LoadManager*) override {}
  void destroy(ResultInfo*) override {}
  void destroy(ReportManager*) override {}
  void destroy(GraphManager*) override {}
  void destroy(SplineModel*) override {}
  void destroy(PrestressLossManager*) override {}
  void destroy(PSdesigner*) override {}
  void destroy(SpecCheckDriver*) override {}

  PersistentObject& persistentOf(Specification& specification) override { return specification; }
  PersistentObject& persistentOf(BridgeModel&) override { throw std::logic_error("no bridge model here"); }
  PersistentObject& persistentOf(LoadManager&) override { throw std::logic_error("no load manager here"); }

  double parseDefaultValue(const std::string& text) override {
    const double value = unitConverter.parseValue(text);
    if (unitConverter.hasError()) throw std::logic_error("bad default value text: " + text);
    return value;
  }

  void applyUnitSystemChange(BridgeModel&) override {}
  void applySpecificationChange(BridgeModel&) override {}
  void applySpecificationChange(LoadManager&) override {}
  bool isChangeApplied(Specification& specification) override { return specification.isChangeApplied(); }
  void upgradeAfterLoad(Specification& specification) override { specification.upgradeAfterLoad(); }
  void upgradeAfterLoad(LoadManager&) override {}
  void build(ResultInfo&) override {}
  void copyStateFrom(ResultInfo&, const ResultInfo&) override {}

  void fillContext(DocumentContext& context) override {
    static DocumentSpecification specification;
    context.set<SpecificationServices>(&specification);
  }

  void registerAnswers(ResultRouter&, BridgeModel&) override {}
  void registerAnswers(ResultRouter&, LoadManager&) override {}
  void registerAnswers(ResultRouter&, SplineModel&) override {}
};
