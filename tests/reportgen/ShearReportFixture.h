#pragma once

// The shear check report on records made by hand or by the shear calculators from their hand
// cases, served by a fake code-check provider, and on combined responses served by a fake load
// manager.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "AnalysisReportSupport.h"
#include "ReportDocumentFixture.h"
#include "checks/ShearCalculatorLFD.h"
#include "checks/ShearCalculatorLRFD.h"
#include "checks/ShearCheckResults.h"
#include "checks/ShearDesignInfo.h"
#include "checks/ShearSkewResults.h"
#include "core/DocumentContext.h"
#include "formulas/ConcreteSpecLFD.h"
#include "formulas/ConcreteSpecLRFD.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportLine.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenSpecShear.h"

namespace shear_report_test {

// Internal units are the foot and the pound force.
inline double inch(double x) {
  return x / 12.0;
}
inline double in2(double x) {
  return x / 144.0;
}
inline double ksi(double x) {
  return x * 144000.0;
}
inline double psi(double x) {
  return x * 144.0;
}
inline double kip(double x) {
  return 1000.0 * x;
}
inline double kipIn(double x) {
  return 1000.0 * x / 12.0;
}

// The LRFD hand case of the shear calculator: a 12 in wide beam, 44 in deep, de 40 in, f'c 4 ksi,
// 0.4 in2 of 60 ksi stirrups at 12 in and 3 in2 of 60 ksi bars; no prestress.
inline ShearSectionInput lrfdBeam() {
  ShearSectionInput input;
  input.structureKind = 3;
  input.phiFlexure = 0.9;
  input.webWidth = inch(12.0);
  input.de = inch(40.0);
  input.h = inch(44.0);
  input.stirrupAngle = std::numbers::pi / 2.0;
  input.stirrupSpacing = inch(12.0);
  input.Ec = ksi(3605.0);
  input.fc = ksi(4.0);
  input.maxAggregate = inch(1.0);
  input.crackSpacingLimit = inch(12.0);
  input.unitWeight = 150.0;
  input.ds = inch(40.0);
  input.stirrupYield = ksi(60.0);
  input.stirrupModulus = ksi(29000.0);
  input.As = in2(3.0);
  input.stirrupArea = in2(0.4);
  input.Acp = in2(12.0 * 44.0);
  input.pcp = inch(112.0);
  input.Aoh = in2(8.0 * 40.0);
  input.ph = inch(96.0);
  input.halfGrossArea = in2(264.0);
  return input;
}

// The LFD hand case: bw 12 in, d 20 in, f'c 4000 psi, 0.4 in2 of 60 ksi stirrups at 12 in.
inline ShearSectionInput lfdBeam() {
  ShearSectionInput input;
  input.structureKind = 3;
  input.webWidth = inch(12.0);
  input.ds = inch(20.0);
  input.h = inch(24.0);
  input.fc = psi(4000.0);
  input.stirrupArea = in2(0.4);
  input.stirrupSpacing = inch(12.0);
  input.stirrupYield = psi(60000.0);
  input.stirrupAngle = std::numbers::pi / 2.0;
  return input;
}

// One case of a combination: its name, action and forces.
struct Case {
  std::string name;
  std::string action;
  double Vu = 0.0;
  double Mu = 0.0;
  double Tu = 0.0;
};

// Cases with a negative moment bend the top side in tension: sign "-".
inline std::string signOf(const Case& c) {
  return c.Mu < 0.0 ? "-" : "+";
}

// The LRFD records of the cases, both sides from the same input, as the checker lists them.
inline void checkLRFD(ShearCheckResults& results, const ShearSectionInput& input,
                      const std::vector<Case>& cases) {
  ConcreteSpecLRFD formulas;
  formulas.setFormulaUnits(ConcreteSpecification::LrfdUS);
  ShearCalculatorLRFD calculator;
  results.topInput = input;
  results.bottomInput = input;
  calculator.computeCapacity(&formulas, results.topInput, results.topCapacityLRFD);
  calculator.computeCapacity(&formulas, results.bottomInput, results.bottomCapacityLRFD);
  for (const Case& c : cases) {
    ShearDemand demand;
    demand.name = c.name;
    demand.Vu = c.Vu;
    demand.Mu = c.Mu;
    demand.Tu = c.Tu;
    const std::string sign = signOf(c);
    const ShearCapacityLRFD& capacity = sign == "+" ? results.bottomCapacityLRFD : results.topCapacityLRFD;
    results.lrfdChecks.push_back(calculator.checkCase(input, capacity, demand));
    results.lfdChecks.emplace_back();
    results.caseNames.push_back(c.action);
    results.caseSigns.push_back(sign);
  }
}

inline void checkLFD(ShearCheckResults& results, const ShearSectionInput& input,
                     const std::vector<Case>& cases) {
  ConcreteSpecLFD formulas;
  formulas.setFormulaUnits(ConcreteSpecification::Lfd);
  ShearCalculatorLFD calculator;
  results.topInput = input;
  results.bottomInput = input;
  calculator.computeCapacityRC(&formulas, results.topInput, results.topCapacityLFD);
  calculator.computeCapacityRC(&formulas, results.bottomInput, results.bottomCapacityLFD);
  for (const Case& c : cases) {
    ShearDemand demand;
    demand.name = c.name;
    demand.Vu = c.Vu;
    demand.Mu = c.Mu;
    const std::string sign = signOf(c);
    const ShearCapacityLFD& capacity = sign == "+" ? results.bottomCapacityLFD : results.topCapacityLFD;
    results.lfdChecks.push_back(calculator.checkCase(input, capacity, demand));
    results.lrfdChecks.emplace_back();
    results.caseNames.push_back(c.action);
    results.caseSigns.push_back(sign);
  }
}

// Stirrups of the area at the spacing, as the user gave them.
inline ShearDesignInfo stirrupsGiven(double area, double spacing, double web) {
  ShearDesignInfo design;
  design.setInitialStirrupArea(area);
  design.setStirrupArea(area);
  design.setStirrupSpacing(spacing);
  design.setInitialWebWidth(web);
  design.setWebWidth(web);
  return design;
}

// A combined response that holds named combinations with fixed extremes.
class FakeResponse : public CombinedResponse {
 public:
  struct Extremes {
    double minShear = 0.0, minMoment = 0.0, minSecond = 0.0;
    double maxShear = 0.0, maxMoment = 0.0, maxSecond = 0.0;
    double axial = 0.0, torsion = 0.0;
    double leastMoment = 0.0, shearWithLeast = 0.0, greatestMoment = 0.0, shearWithGreatest = 0.0;
  };

  explicit FakeResponse(const BridgePoint& point) : CombinedResponse(point) {}
  void compute() override {}
  void recomputeLoadType(int) override {}

  void add(const std::string& name, const Extremes& extremes) {
    combinations_.push_back(std::make_unique<LoadComb>(name, name, "Strength", 1));
    extremes_[combinations_.back().get()] = extremes;
  }

  std::vector<LoadComb*> getLoadCombinations(int type) const override {
    std::vector<LoadComb*> all;
    if (type == 4)
      for (const auto& combination : combinations_) all.push_back(combination.get());
    return all;
  }
  void getShearValues(const LoadComb* combination, double& minShear, double& minCompanion1,
                      double& minCompanion2, double& maxShear, double& maxCompanion1, double& maxCompanion2,
                      double& minAxial, double& torsion, int group, int stageId) const override {
    ++shearQueries;
    EXPECT_EQ(group, 4);
    EXPECT_EQ(stageId, 2);
    const Extremes& e = extremes_.at(combination);
    minShear = e.minShear;
    minCompanion1 = e.minMoment;
    minCompanion2 = e.minSecond;
    maxShear = e.maxShear;
    maxCompanion1 = e.maxMoment;
    maxCompanion2 = e.maxSecond;
    minAxial = e.axial;
    torsion = e.torsion;
  }
  void getMomentValues(const LoadComb* combination, double& minMoment, double& minCompanion,
                       double& maxMoment, double& maxCompanion, int group, int stageId) const override {
    EXPECT_EQ(group, 4);
    EXPECT_EQ(stageId, 2);
    const Extremes& e = extremes_.at(combination);
    minMoment = e.leastMoment;
    minCompanion = e.shearWithLeast;
    maxMoment = e.greatestMoment;
    maxCompanion = e.shearWithGreatest;
  }

  mutable int shearQueries = 0;

 private:
  std::vector<std::unique_ptr<LoadComb>> combinations_;
  std::map<const LoadComb*, Extremes> extremes_;
};

// A document in US units with spans, check sections served by a fake code-check provider and
// combined responses served by a fake load manager.
class ShearReportTest : public ReportDocumentTest {
 protected:
  struct Section {
    Span* span = nullptr;
    std::unique_ptr<BridgePoint> point;
    ShearCheckResults results;
    ShearDesignInfo design;
    bool hasResults = true;
  };
  struct Skew {
    Span* span = nullptr;
    std::unique_ptr<ShearSkewResults> results;
  };

  void SetUp() override {
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    documentContext().results().answer<TransportShearCheck>(
        ProviderKind::codeChecks, [this](TransportShearCheck& request) {
          ++shearRequests;
          std::vector<ShearResults> full;
          for (const auto& section : sections_)
            if (section->span == request.getMember())
              full.emplace_back(section->point.get(), section->hasResults,
                                section->hasResults ? &section->results : nullptr,
                                section->hasResults ? &section->design : nullptr);
          std::vector<ShearSkewResultsBase*> skews;
          for (const auto& skew : skews_)
            if (skew.span == request.getMember()) skews.push_back(skew.results.get());
          request.setShearResults(full);
          request.setSkewResults(skews);
        });
    documentContext().results().answer<TransportResponse>(
        ProviderKind::loadManager, [this](TransportResponse& request) {
          ++responseRequests;
          for (BridgePoint* point : request.getPoints()) {
            const auto found = responses_.find(point);
            if (found != responses_.end()) request.setResponse(point, found->second.get());
          }
        });
  }

  Section& addSection(Span* span, double distance) {
    auto section = std::make_unique<Section>();
    section->span = span;
    section->point = std::make_unique<BridgePoint>();
    section->point->setMember(span);
    section->point->setDistance(distance);
    section->results.point = section->point.get();
    section->design.setPoint(section->point.get());
    sections_.push_back(std::move(section));
    return *sections_.back();
  }

  // Girders 0 and 1 of a skewed section, each with a copy of the results and its own design.
  ShearSkewResults& addSkew(Span* span, const Section& base, const ShearDesignInfo& girder0,
                            const ShearDesignInfo& girder1) {
    Skew skew;
    skew.span = span;
    skew.results = std::make_unique<ShearSkewResults>(base.point.get());
    skew.results->setGirder(base.results, girder0, 0, true);
    skew.results->setGirder(base.results, girder1, 1, true);
    skews_.push_back(std::move(skew));
    return *skews_.back().results;
  }

  FakeResponse& responseAt(const Section& section) {
    auto& response = responses_[section.point.get()];
    if (!response) response = std::make_unique<FakeResponse>(*section.point);
    return *response;
  }

  // The chapter of a generator of the kind, girder and mode.
  std::unique_ptr<ReportChapter> chapterOf(int kind, int girder, const std::string& mode) {
    report_reading::HandMadeItem item("Spec Checks", 68, mode == "Details" ? "Shear" : "Shear Analysis",
                                      mode == "Details" ? 76 : 70, -1);
    RGenSpecShear generator(kind, item.leaf, girder);
    generator.setMode(mode);
    return generator.generate();
  }

  int shearRequests = 0;
  int responseRequests = 0;
  std::vector<std::unique_ptr<Section>> sections_;
  std::vector<Skew> skews_;
  std::map<const BridgePoint*, std::unique_ptr<FakeResponse>> responses_;
};

// The texts of the chapter's headings (every ReportText child) in order.
inline std::vector<std::string> headingsOf(const ReportChapter& chapter) {
  return report_reading::textsOf(chapter);
}

// The body rows of a table, each as its cells.
inline std::vector<std::vector<std::string>> bodyOf(const ReportTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (int row = table.getHeaderRows() + 1; row <= table.getRows(); ++row)
    rows.push_back(report_reading::rowOf(table, row));
  return rows;
}

// The texts of the table's notes paragraph.
inline std::vector<std::string> notesOf(const ReportTable& table) {
  std::vector<std::string> texts;
  if (const auto* notes = dynamic_cast<const ReportParagraph*>(table.getNotes()))
    for (const ReportText& piece : notes->getPieces()) texts.push_back(piece.getText());
  return texts;
}

// A group: the heading lines of a pass and the tables under them (the later spans' tables of a
// pass print no heading of their own).
struct Group {
  std::vector<std::string> lines;
  std::vector<const ReportTable*> tables;
};

inline std::vector<Group> groupsOf(const ReportChapter& chapter) {
  std::vector<Group> groups;
  bool afterTable = true;
  for (const ReportElement* element : chapter.getChildren()) {
    if (const auto* text = dynamic_cast<const ReportText*>(element)) {
      if (!(text->getStyle() == ReportGenBase::tableTitleStyle)) continue;
      if (afterTable) groups.emplace_back();
      groups.back().lines.push_back(text->getText());
      afterTable = false;
    } else if (const auto* table = dynamic_cast<const ReportTable*>(element)) {
      if (groups.empty()) groups.emplace_back();
      groups.back().tables.push_back(table);
      afterTable = true;
    }
  }
  return groups;
}

// The heading lines of every group, each group's lines joined by "|".
inline std::vector<std::string> groupHeadings(const ReportChapter& chapter) {
  std::vector<std::string> headings;
  for (const Group& group : groupsOf(chapter)) {
    std::string joined;
    for (const std::string& line : group.lines) joined += (joined.empty() ? "" : "|") + line;
    headings.push_back(joined);
  }
  return headings;
}

}  // namespace shear_report_test
