// The flexure check chapter on check results that the real flexure checker computed for the worked
// rectangle (b 12 in, h 24 in, As 3 in2 at d 20 in, fy 60 ksi, f'c 4 ksi), served by a stand-in of
// the check driver that counts its requests; and the chapter of the analysed two-span bridge.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../checks/FlexureFixture.h"
#include "AnalysisReportSupport.h"
#include "checks/FlexDesignInfo.h"
#include "checks/FlexureChecker.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportReinfFlex.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportText.h"
#include "reportgen/RGenSpecFlexure.h"
#include "support/GoldenFile.h"
#include "support/ReportFixtures.h"

namespace rgen_spec_flexure_test {

using namespace flexure_test;
using report_reading::HandMadeItem;
using report_reading::rowOf;
using report_reading::tablesOf;
using report_reading::titleOf;
using Row = std::vector<std::string>;

// 1 kip-ft in internal units (pound-feet).
double kipFt(double x) {
  // For example, 200 kip-ft becomes 200000.
  return x * 1000.0;
}

// The worked rectangle by hand (AASHTO LRFD 5.6.2.2, 5.6.3.2), in kip and inches.
struct HandRectangle {
  // Members are initialised in declaration order, so a must stay above c, and both above the
  // values that use them. With As fy = 180 kip, a = 180 / 40.8 = 4.41 in, c = 4.41 / 0.85 = 5.19
  // in, Mn = 180 x (20 - 2.21) = 3202.9 kip-in and et = 0.003 x 14.81 / 5.19 = 0.0086.
  double a = 3.0 * 60.0 / (0.85 * 4.0 * 12.0);
  double c = a / 0.85;
  double MnKipIn = 3.0 * 60.0 * (20.0 - a / 2.0);
  double et = 0.003 * (20.0 - c) / c;
  double fr = 0.24 * std::sqrt(4.0);
};

// The table pointer is borrowed from the chapter, which must outlive the list made from it.
struct HeadedTable {
  std::string heading;
  const ReportTable* table;
};

std::vector<HeadedTable> headedTables(const ReportChapter& chapter) {
  std::vector<HeadedTable> found;
  std::string heading;
  for (const ReportElement* element : chapter.getChildren()) {
    // The heading is carried forward until the next text element, so several tables in a row, one
    // per span, all get the same heading.
    if (const auto* text = dynamic_cast<const ReportText*>(element)) heading = text->getText();
    if (const auto* table = dynamic_cast<const ReportTable*>(element)) found.push_back({heading, table});
  }
  return found;
}

// The group headings in order, each once.
std::vector<std::string> groupHeadings(const ReportChapter& chapter) {
  std::vector<std::string> headings = report_reading::textsOf(chapter);
  // Needs at least one text in the chapter: erasing begin() of an empty vector is undefined.
  headings.erase(headings.begin());  // the chapter title
  return headings;
}

// Replaces the check driver by a handler that serves whatever the test has put into the top,
// bottom and design lists. A test fills the lists through addResults() and addDesign(), then calls
// chapter(), during which the generator's requests reach the handler. The lists are read at
// request time, so they may be filled at any point before that.
class RGenSpecFlexureTest : public FlexureTest {
 protected:
  void SetUp() override {
    FlexureTest::SetUp();
    // The handler captures this and reads the fixture's members, so it must not stay registered
    // after the test object is gone; TearDown() withdraws it.
    documentContext().results().answer<TransportBeamSpecCheck>(
        ProviderKind::codeChecks, [this](TransportBeamSpecCheck& request) {
          ++requests_;
          // The two parts are filled independently, and only if asked for. One request may want
          // both and still counts once.
          if (request.wantsFlexureData()) {
            request.setTopFlexure(pointers(top_));
            request.setBottomFlexure(pointers(bottom_));
          }
          if (request.wantsFlexureDesign()) {
            std::vector<FlexDesignInfo*> designs;
            for (auto& design : designs_) designs.push_back(design.get());
            request.setFlexureDesign(designs);
          }
        });
  }
  void TearDown() override {
    // Withdrawn before the base class tears down, so no later request can reach the lists of a
    // finished test.
    documentContext().results().withdraw(ProviderKind::codeChecks);
    FlexureTest::TearDown();
  }

  // The list keeps ownership. The objects sit behind unique_ptr, so the raw pointers stay good
  // even if the vector itself grows.
  static std::vector<FlexureFaceResults*> pointers(std::vector<std::unique_ptr<FlexureFaceResults>>& list) {
    std::vector<FlexureFaceResults*> made;
    for (auto& results : list) made.push_back(results.get());
    return made;
  }

  // Spans "Span 1" ... in a row, or the names given.
  std::vector<Span*> addSpans(std::vector<std::string> names) {
    std::vector<Span*> spans;
    for (const std::string& name : names) {
      auto span = std::make_unique<Span>();
      span->setName(name);
      span->setLength(100.0);
      // The raw pointer is taken before the span is moved into the input; afterwards span is empty
      // and spans.back() is the way to reach it.
      spans.push_back(span.get());
      input().insertSpan(std::move(span), -1);
      // Each span is connected to the one added before it; the first has no predecessor and passes
      // null.
      model().getConnectivity()->connectSpan(spans.back(),
                                             spans.size() > 1 ? spans[spans.size() - 2] : nullptr, nullptr);
    }
    return spans;
  }

  BridgePoint* point(Span* span, double distance) {
    points_.push_back(std::make_unique<BridgePoint>());
    points_.back()->setMember(span);
    points_.back()->setDistance(distance);
    return points_.back().get();
  }

  // The checker's results of the face at the point, added to the bottom ("B") or top list.
  FlexureFaceResults& addResults(const std::string& face, BridgePoint* at,
                                 const FlexureFaceResults& results) {
    // Any face other than "B" lands in the top list, a misspelt one included.
    auto& list = face == "B" ? bottom_ : top_;
    // The results are copied before the point is set, so one set of base results can serve several
    // sections. The returned reference is to the stored copy, which lets a test alter it after
    // adding it.
    list.push_back(std::make_unique<FlexureFaceResults>(results));
    list.back()->setPoint(at);
    return *list.back();
  }

  // The rectangle checked for Mu (kip-ft) on its bottom face by strain compatibility.
  FlexureFaceResults rectangleResults(double MuKipFt) {
    // Returned by value, so the results do not depend on the checker and the section, which end
    // with this function.
    FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
    const FlexureSection section = referenceRectangle();
    checker.setSections(nullptr, &section, 1);
    checker.checkStrength("STR-I", 0.0, kipFt(MuKipFt), 0.0, 0.0, 0.0, false);
    return checker.getBottom();
  }

  // A design record of the point: the model's steel (in2 on both faces) read as the model gives
  // it, or none and the designed area (internal units) the search ended with.
  FlexDesignInfo& addDesign(BridgePoint* at, double modelAreaIn2, double designedArea = 0.0) {
    designs_.push_back(std::make_unique<FlexDesignInfo>());
    FlexDesignInfo& design = *designs_.back();
    design.setPoint(at);
    // Three kinds of record come out of this. A positive model area is loaded as the user's steel;
    // otherwise a nonzero designed area, infinity included, is entered for both faces; with both
    // zero the record exists but holds neither, and the summary shows 0.00 in both As columns.
    if (modelAreaIn2 > 0.0) {
      ResultRouter& router = documentContext().results();
      // loadFromModel() asks the router for the steel, so the bridge model's answer is replaced by
      // a fixed area for just this call. Without handing the router back to the model afterwards,
      // later requests would keep getting this area.
      router.answer<TransportReinfFlex>(ProviderKind::bridgeModel,
                                        [modelAreaIn2](TransportReinfFlex& request) {
                                          request.setFound(true);
                                          request.setTotalArea(in2(modelAreaIn2));
                                        });
      design.loadFromModel();
      model().answerRequests(router);  // the model's own answer again
    } else if (designedArea != 0.0) {
      design.update("B", 0.5, true, true, designedArea, designedArea);
      design.update("T", 0.5, true, true, designedArea, designedArea);
    }
    return design;
  }

  std::unique_ptr<ReportChapter> chapter(const std::string& mode) {
    RGenSpecFlexure generator(item_.leaf);
    // The mode has to be set before generate(), because it decides which of the two layouts is
    // built.
    generator.setMode(mode);
    return generator.generate();
  }

  HandMadeItem item_{"Specification Checks", 68, "Flexure Analysis", 69, -1};
  // Declared before the results and designs, which were given pointers to these points. Members
  // are destroyed in reverse order, so the points go last.
  std::vector<std::unique_ptr<BridgePoint>> points_;
  std::vector<std::unique_ptr<FlexureFaceResults>> bottom_;
  std::vector<std::unique_ptr<FlexureFaceResults>> top_;
  std::vector<std::unique_ptr<FlexDesignInfo>> designs_;
  int requests_ = 0;
};

}  // namespace rgen_spec_flexure_test

namespace rgen_spec_flexure_test {

// ----- Summary ------------------------------------------------------------------------------------

TEST_F(RGenSpecFlexureTest, SummaryOfTheWorkedRectangleMatchesTheHandCalculation) {
  const HandRectangle hand;
  // phi Mn = 0.90 x 3202.9 kip-in = 240.2 kip-ft against Mu 200 kip-ft.
  EXPECT_NEAR(hand.MnKipIn, 3202.9, 0.05);
  EXPECT_NEAR(0.9 * hand.MnKipIn / 12.0, 240.2, 0.05);
  EXPECT_NEAR(0.9 * hand.MnKipIn / 12.0 / 200.0, 1.20, 0.005);
  Span* span = addSpans({"Span 1"}).front();
  BridgePoint* at = point(span, 10.0);
  addResults("B", at, rectangleResults(200.0));
  addDesign(at, 3.0);

  // The qualified call is needed: the new variable is already in scope in its own initialiser and
  // hides the member function of the same name.
  const auto chapter = this->chapter("Summary");
  EXPECT_EQ(report_reading::textsOf(*chapter).front(), "Specification Checks - Flexure Analysis");
  EXPECT_EQ(groupHeadings(*chapter),
            (Row{"Bottom Flexure - Strength Analysis", "Top Flexure - Strength Analysis"}));
  const auto tables = tablesOf(*chapter);
  // One span gives one table per face, the bottom face first.
  ASSERT_EQ(tables.size(), 2u);
  const ReportTable& bottom = *tables[0];
  EXPECT_EQ(titleOf(bottom), "Span 1");
  EXPECT_EQ(rowOf(bottom, 1), (Row{"", "", "", "", "Strength", "Factored", "Bending", "", ""}));
  EXPECT_EQ(rowOf(bottom, 2),
            (Row{"", "Load", "Input", "Design", "Reduction", "Moment", "Strength", "Ratio", ""}));
  EXPECT_EQ(rowOf(bottom, 3),
            (Row{"Location", "Comb.", "As", "As", "(phi)", "Mu", "PhiMn", "PhiMn/Mu", "   Remarks"}));
  EXPECT_EQ(rowOf(bottom, 4), (Row{"ft", "", "in²", "in²", "", "kip·ft", "kip·ft", "", ""}));
  // Four header rows and one section. The steel comes from the model, so it shows as input As with
  // a design As of 0.00, and the verdict reads OK, not Des. The ratio is 240.2 / 200.0 = 1.20.
  ASSERT_EQ(bottom.getRows(), 5);
  EXPECT_EQ(rowOf(bottom, 5),
            (Row{"10.00", "STR-I", "3.00", "0.00", "0.90", "200.0", "240.2", "1.20 OK", "   "}));
  // The remarks read from the left, header rows included; everything else from the right.
  EXPECT_EQ(bottom.getCell(1, 9).format->horizontalAlignment, ReportText::left);
  EXPECT_EQ(bottom.getCell(5, 9).format->horizontalAlignment, ReportText::left);
  EXPECT_EQ(bottom.getCell(5, 8).format->horizontalAlignment, ReportText::right);
  EXPECT_EQ(bottom.getColumnWidths(),
            (std::vector<double>{9.0, 9.0, 9.0, 9.0, 9.0, 10.0, 11.0, 11.0, 11.0, 9.0}));
  // No top-face results: the top table has its header rows only.
  EXPECT_EQ(tables[1]->getRows(), 4);
  // Face results and design records for both tables must come from a single request.
  EXPECT_EQ(requests_, 1);
}

// The LFD case phi Mn 900, Mu 800, 1.2 Mcr 1000 scaled to the rectangle: fcpe is chosen so that
// 1.2 Mcr = phi Mn / 0.9 and Mu is 0.8 of that; no steel of the user's.
TEST_F(RGenSpecFlexureTest, MinimumMomentReplacingMuIsMarkedAndExplained) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  const FlexureSection section = referenceRectangle();
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  checker.setSections(nullptr, &section, 1);
  checker.checkStrength("GROUP I", 0.0, kipFt(100.0), 0.0, 0.0, 0.0, false);
  // The first run serves only to read phi Mn and fr. They are kept as plain numbers because the
  // checker is run again below, and the results added to the report are those of the second run.
  const double phiMn = checker.getBottom().getStrengthChecks().at(0).getValue();
  const double fr = checker.getBottom().getCapacity().fr;
  const double limit = phiMn / 0.9;
  // Solves 1.2 (fr + fcpe) I / yt = limit for fcpe, so that the cracking requirement lands exactly
  // on phi Mn / 0.9.
  const double fcpe = limit / 1.2 / (section.getI() / section.getYt()) - fr;
  checker.setSections(nullptr, &section, 1);
  // Against Mu alone the ratio would be 0.9 / 0.8 = 1.125 and the section would pass. Only when
  // the limit takes the place of Mu does it become 0.90 and fail, so the verdict proves the
  // replacement.
  checker.checkStrength("GROUP I", 0.0, 0.8 * limit, 0.0, 0.0, fcpe, false);

  Span* span = addSpans({"Span 1"}).front();
  BridgePoint* at = point(span, 50.0);
  addResults("B", at, checker.getBottom());
  // A record with neither steel nor a designed area: this is what adds the capacity remark to the
  // failing check.
  addDesign(at, 0.0);
  const auto chapter = this->chapter("Summary");
  const ReportTable& table = *tablesOf(*chapter).at(0);
  // Four header rows, the section, and the footnote explaining the asterisk. The worked rectangle
  // above has no such case and so no sixth row.
  ASSERT_EQ(table.getRows(), 6);
  EXPECT_EQ(rowOf(table, 5), (Row{"50.00", "GROUP I", "0.00", "0.00", "0.90",
                                  formatReal(limit / 1000.0, 1) + " *", formatReal(phiMn / 1000.0, 1),
                                  "0.90 NG", "   * 1.2 Mcr controls, Insufficient section capacity"}));
  EXPECT_EQ(rowOf(table, 6),
            (Row{"", "*  Controlling moment has replaced Mu for these cases", "", "", "", "", "", "", ""}));
  for (int column = 1; column <= 8; ++column)
    EXPECT_EQ(table.getCell(6, column).format->horizontalAlignment, ReportText::left) << column;
}

StrengthCheck judged(const StrengthCheck& base, const std::string& name, int status, double ratio,
                     const std::string& remark = "") {
  // Copying a computed check keeps its moments and factors plausible; just name, verdict and ratio
  // are replaced.
  StrengthCheck check = base;
  check.setName(name);
  if (status == ResultCheck::OK) check.setOK(remark);
  if (status == ResultCheck::NG) check.setNG(remark);
  if (status == ResultCheck::NotApplicable) check.setNotApplicable(remark);
  if (status == ResultCheck::NotChecked) check.reset();
  // Set last, so the given ratio stands whatever the status call before it did, reset() included.
  check.setRatio(ratio);
  return check;
}

TEST_F(RGenSpecFlexureTest, GoverningCheckVerdictsAndRemarks) {
  const StrengthCheck base = rectangleResults(200.0).getStrengthChecks().at(0);
  // Must differ from 0.0, which asks for a design record without model steel.
  constexpr double kNoDesign = -1.0;
  const double infinite = std::numeric_limits<double>::infinity();
  const int OK = ResultCheck::OK, NG = ResultCheck::NG, NA = ResultCheck::NotApplicable,
            NC = ResultCheck::NotChecked;
  struct Case {
    const char* what;
    // Both lists belong to one section, and the controlling check is sought across the two
    // together.
    std::vector<StrengthCheck> checks;
    std::vector<StrengthCheck> more;
    double modelAreaIn2;  // kNoDesign: the section has no design record
    double designedArea;  // internal units
    Row expected;         // columns 2, 3, 4, 8, 9
  };
  const std::vector<Case> cases{
      {"ratio capped before the verdict",
       {judged(base, "A", OK, 150.0)},
       {},
       3.0,
       0.0,
       {"A", "3.00", "0.00", "99.99 OK", "   "}},
      {"the earliest of equal ratios",
       {judged(base, "A", OK, 1.5)},
       {judged(base, "B", OK, 1.5)},
       3.0,
       0.0,
       {"A", "3.00", "0.00", "1.50 OK", "   "}},
      {"the second list counts",
       {judged(base, "A", OK, 1.5)},
       {judged(base, "B", NG, -0.8)},
       3.0,
       0.0,
       {"B", "3.00", "0.00", "-0.80 NG", "   "}},
      {"nothing judged: the first, not run",
       {judged(base, "A", NC, 0.0), judged(base, "B", NA, 0.5)},
       {},
       3.0,
       0.0,
       {"A", "3.00", "0.00", "0.00 ??", "   "}},
      {"nothing judged: the first, not applicable",
       {judged(base, "A", NA, 0.0), judged(base, "B", NC, 0.5)},
       {},
       3.0,
       0.0,
       {"A", "3.00", "0.00", "0.00 NA", "   "}},
      {"designed and passing",
       {judged(base, "A", OK, 1.2)},
       {},
       0.0,
       0.0,
       {"A", "0.00", "0.00", "1.20 Des", "   "}},
      {"designed area",
       {judged(base, "A", OK, 1.0)},
       {},
       0.0,
       in2(2.5),
       {"A", "0.00", "2.50", "1.00 Des", "   "}},
      {"no area found",
       {judged(base, "A", NG, 0.5)},
       {},
       0.0,
       infinite,
       {"A", "0.00", "???", "0.50 NG", "   Insufficient section capacity"}},
      {"remark kept",
       {judged(base, "A", NG, 0.5, "Limit exceeded")},
       {},
       0.0,
       0.0,
       {"A", "0.00", "0.00", "0.50 NG", "   Limit exceeded, Insufficient section capacity"}},
      {"user's steel failing",
       {judged(base, "A", NG, 0.5)},
       {},
       3.0,
       0.0,
       {"A", "3.00", "0.00", "0.50 NG", "   "}},
      {"no design record",
       {judged(base, "A", NG, 0.5)},
       {},
       kNoDesign,
       0.0,
       {"A", "---", "---", "0.50 NG", "   "}},
      {"no design record, passing",
       {judged(base, "A", OK, 1.2)},
       {},
       kNoDesign,
       0.0,
       {"A", "---", "---", "1.20 OK", "   "}},
  };
  Span* span = addSpans({"Span 1"}).front();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // One section per case, at distances 0, 1, 2 and so on, so that the rows of the single table
    // come in the order of the cases.
    BridgePoint* at = point(span, static_cast<double>(i));
    FlexureFaceResults& results = addResults("B", at, FlexureFaceResults(-1));
    // Both lists are replaced whole through the references; the section has no other checks than
    // those of the case.
    results.getStrengthChecks() = cases[i].checks;
    results.getMoreStrengthChecks() = cases[i].more;
    // An exact comparison of doubles works here because the value is the same constant, copied and
    // never computed.
    if (cases[i].modelAreaIn2 != kNoDesign) addDesign(at, cases[i].modelAreaIn2, cases[i].designedArea);
  }
  const auto chapter = this->chapter("Summary");
  const ReportTable& table = *tablesOf(*chapter).at(0);
  ASSERT_EQ(table.getRows(), 4 + static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const Row row = rowOf(table, 5 + static_cast<int>(i));
    // Row is indexed from 0 while table columns count from 1, so row[1] is column 2. Location, phi
    // and the moments are the same base data throughout and are left out.
    EXPECT_EQ((Row{row[1], row[2], row[3], row[7], row[8]}), cases[i].expected);
  }
  // With no checks at all there is no index to return, and -1 says so.
  EXPECT_EQ(RGenSpecFlexure::findControllingCheck({}), -1);
}

TEST_F(RGenSpecFlexureTest, SectionWithoutChecksAndSpanWithoutSections) {
  const std::vector<Span*> spans = addSpans({"Span 1", "Span 2"});
  // Results without any checks. The section still gets two rows, both with its location: one that
  // no control was found and one with the reason.
  addResults("B", point(spans[0], 25.0), FlexureFaceResults(-1));
  const auto chapter = this->chapter("Summary");
  const auto tables = tablesOf(*chapter);
  ASSERT_EQ(tables.size(), 4u);
  const ReportTable& table = *tables[0];
  ASSERT_EQ(table.getRows(), 6);
  EXPECT_EQ(rowOf(table, 5), (Row{"25.00", "", "", "", "", "Control not found", "", "", ""}));
  EXPECT_EQ(rowOf(table, 6),
            (Row{"25.00", "", "", "", "", "Applied loads do not produce tension on this face", "", "", ""}));
  // The rest are bottom span 2 and the top face of both spans; spans without sections keep their
  // table with the four header rows only.
  for (std::size_t i = 1; i < tables.size(); ++i) EXPECT_EQ(tables[i]->getRows(), 4) << i;
}

// ----- Details ------------------------------------------------------------------------------------

TEST_F(RGenSpecFlexureTest, DetailsOfTheWorkedRectangleMatchTheHandCalculation) {
  const HandRectangle hand;
  EXPECT_NEAR(hand.c, 5.19, 0.005);
  EXPECT_NEAR(hand.a, 4.41, 0.005);
  EXPECT_NEAR(hand.MnKipIn / 12.0, 266.9, 0.05);
  EXPECT_NEAR(hand.et, 0.0086, 0.00005);
  EXPECT_NEAR(hand.fr, 0.480, 0.0005);
  // Equilibrium by hand: the block carries 0.85 x 4 x 4.41 x 12 = 180 kip, equal to As fy = 3 x
  // 60.
  const double concreteForce = 0.85 * 4.0 * hand.a * 12.0;  // kip
  EXPECT_NEAR(concreteForce, 180.0, 0.05);

  Span* span = addSpans({"Span 1"}).front();
  // No design record is added; the details are expected to be complete without one.
  addResults("B", point(span, 10.0), rectangleResults(200.0));
  const auto chapter = this->chapter("Details");
  const std::vector<std::string> kinds{
      "Concrete Section Data", "Material Properties",        "Reinforcement Data", "Prestress Data",
      "Strength Calculations", "Stress-Strain Calculations", "Reinforcing Limits"};
  // The groups run through every kind for the bottom face before the top face starts, which gives
  // 14 headings and, with one span, 14 tables.
  Row expectedHeadings;
  for (const char* face : {"Bottom Flexure - ", "Top Flexure - "})
    for (const std::string& kind : kinds) expectedHeadings.push_back(face + kind);
  EXPECT_EQ(groupHeadings(*chapter), expectedHeadings);
  const auto tables = headedTables(*chapter);
  ASSERT_EQ(tables.size(), 14u);
  // Looks a table up by heading, which is unique here because there is one span. A missing heading
  // throws with the kind as its message, so the test fails there and not on a null reference.
  const auto bottom = [&](const std::string& kind) -> const ReportTable& {
    for (const HeadedTable& entry : tables)
      if (entry.heading == "Bottom Flexure - " + kind) return *entry.table;
    throw std::runtime_error(kind);
  };

  const ReportTable& strength = bottom("Strength Calculations");
  EXPECT_EQ(rowOf(strength, 2), (Row{"Location", "Behavior", "Beta 1", "Axis (c)", "Block (a)", "(eps)",
                                     "(fps)", "Capacity", ""}));
  EXPECT_EQ(rowOf(strength, 3), (Row{"ft", "", "", "in", "in", "%", "ksi", "kip·ft", ""}));
  // The capacity is the nominal 266.9 kip-ft, not the 240.2 of the summary, which includes phi.
  // Tendon strain and stress are zero without tendons.
  EXPECT_EQ(rowOf(strength, 4),
            (Row{"10.00", "Rectangular", "0.850", "5.19", "4.41", "0.00", "0.00", "266.9", ""}));

  const ReportTable& limits = bottom("Reinforcing Limits");
  EXPECT_EQ(rowOf(limits, 2), (Row{"Location", "Depth (dt)", "Strain (et)", "Reinf", "Rupture (fr)",
                                   "Stress (fcpe)", "Moment"}));
  const Row limitRow = rowOf(limits, 4);
  EXPECT_EQ((Row{limitRow[1], limitRow[2], limitRow[3], limitRow[4], limitRow[5]}),
            (Row{"20.00", "0.0086", "OK", "0.480", "0.000"}));

  const ReportTable& layers = bottom("Stress-Strain Calculations");
  ASSERT_EQ(layers.getRows(), 6);
  // The concrete acts at half the block depth, 4.41 / 2 = 2.21 in, and its compression is
  // negative, so it cancels the 180 kip of the bars in the sum row. Location and axis depth stand
  // on this first row only.
  const Row concrete = rowOf(layers, 4);
  EXPECT_EQ((Row{concrete[0], concrete[1], concrete[2], concrete[3], concrete[7]}),
            (Row{"10.00", "5.19", "Conc", "2.21", "-180.0"}));
  const Row rebar = rowOf(layers, 5);
  EXPECT_EQ((Row{rebar[0], rebar[1], rebar[2], rebar[3], rebar[4], rebar[7]}),
            (Row{"", "", "Rebar", "20.00", "0.0086", "180.0"}));
  // Equal and opposite forces: a couple, whose moment is Mn about any point.
  EXPECT_EQ(rowOf(layers, 6), (Row{"", "", "", "", "", "", "Sum:", "0.0", "266.9"}));
  // Only the label, force sum and moment sum, columns 7 to 9, carry the heavier weight; the cells
  // before them keep the ordinary one.
  for (int column = 2; column <= 9; ++column)
    EXPECT_EQ(layers.getCell(6, column).format->style.getWeight(), column >= 7 ? 6 : 3) << column;

  const ReportTable& materials = bottom("Material Properties");
  const Row material = rowOf(materials, 4);
  EXPECT_EQ((Row{material[1], material[3], material[4], material[5], material[6]}),
            (Row{"4.00", "No", "Yes", "No", "No"}));
  const ReportTable& steel = bottom("Reinforcement Data");
  // One header row more than the tables read above, so the first section is in row 5 here, not row
  // 4.
  EXPECT_EQ(steel.getHeaderRows(), 4);
  const Row bars = rowOf(steel, 5);
  EXPECT_EQ((Row{bars[1], bars[2]}), (Row{"3.00", "20.00"}));
  EXPECT_EQ(requests_, 1);
}

TEST_F(RGenSpecFlexureTest, DetailCellsAtTheirLimits) {
  const FlexureFaceResults base = rectangleResults(200.0);
  struct Case {
    const char* what;
    char shape;
    char limit;
    double et;
    double tendonStrain;
    double layerStrain;
    Row expected;  // behaviour, eps %, et, verdict, first layer strain
  };
  // Strains are limited by magnitude: 1.2 and -1.5 both print as > 1.0, while exactly 1.0 still
  // prints in full. The tendon strain is shown in percent, 0.005 as 0.50. Limit code P reads OK
  // and F reads NG; the other two codes give NA, just as shapes other than R and T give Unknown.
  const std::vector<Case> cases{
      {"strains beyond 1", 'R', 'P', 1.2, 0.005, -1.5, {"Rectangular", "0.50", "> 1.0", "OK", "> 1.0"}},
      {"strains of exactly 1", 'T', 'F', 1.0, 0.0, 1.0, {"T (Flanged)", "0.00", "1.0000", "NG", "1.0000"}},
      {"not judged (LRFD with tendons)",
       '?',
       'X',
       0.004,
       0.0,
       0.0,
       {"Unknown", "0.00", "0.0040", "NA", "0.0000"}},
      {"not computed", 'Q', '?', 0.0, 0.0, 0.0, {"Unknown", "0.00", "0.0000", "NA", "0.0000"}},
  };
  Span* span = addSpans({"Span 1"}).front();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each section gets its own copy of the computed results, so values planted for one case do
    // not leak into the next.
    FlexureFaceResults& results = addResults("B", point(span, static_cast<double>(i)), base);
    FlexureCapacity& capacity = results.getCapacity();
    capacity.blockShape = cases[i].shape;
    capacity.limitCode = cases[i].limit;
    capacity.epsT = cases[i].et;
    capacity.tendonStrain = cases[i].tendonStrain;
    // The first layer is the concrete, as the worked rectangle shows, and its strain is printed on
    // the first row of the section.
    capacity.layers.front().setStrain(cases[i].layerStrain);
  }
  const auto chapter = this->chapter("Details");
  const auto tables = headedTables(*chapter);
  const auto bottom = [&](const std::string& kind) -> const ReportTable& {
    for (const HeadedTable& entry : tables)
      if (entry.heading == "Bottom Flexure - " + kind) return *entry.table;
    throw std::runtime_error(kind);
  };
  const ReportTable& strength = bottom("Strength Calculations");
  const ReportTable& limits = bottom("Reinforcing Limits");
  const ReportTable& layers = bottom("Stress-Strain Calculations");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const int row = 4 + static_cast<int>(i);
    // Each section has two layers and a sum row; the sections after the first a blank row above.
    const int layerRow = 4 + static_cast<int>(i) * 4;
    EXPECT_EQ((Row{strength.getCell(row, 2).text, strength.getCell(row, 6).text, limits.getCell(row, 3).text,
                   limits.getCell(row, 4).text, layers.getCell(layerRow, 5).text}),
              cases[i].expected);
    if (i > 0) {
      EXPECT_EQ(rowOf(layers, layerRow - 1), Row(9, ""));
    }
  }
}

TEST_F(RGenSpecFlexureTest, LfdDetailsShowTheirOwnQuantities) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  const FlexureSection section = referenceRectangle();
  checker.setSections(nullptr, &section, 1);
  checker.checkStrength("GROUP I", 0.0, kipFt(200.0), 0.0, 0.0, 0.0, false);
  // A copy, so the values planted below reach the report without touching the checker.
  FlexureFaceResults results = checker.getBottom();
  results.getCapacity().epsT = 1.2;  // not shown under LFD
  // More digits than the report prints, so the expected 0.1235 also proves rounding to four
  // decimals.
  results.getCapacity().reinforcementIndex = 0.123456;
  // fsuStar and fps get different values on purpose: 61.50 in the (fsu) column shows that the LFD
  // table reads the first, while 99.00 would mean that it read the other.
  results.getCapacity().fsuStar = ksi(61.5);
  results.getCapacity().fps = ksi(99.0);
  Span* span = addSpans({"Span 1"}).front();
  addResults("B", point(span, 10.0), results);

  const auto chapter = this->chapter("Details");
  const std::vector<std::string> headings = groupHeadings(*chapter);
  // Eight kinds per face instead of seven. The ratios are inserted after the prestress data at
  // index 4, and on the top face at 4 + 8 = 12.
  ASSERT_EQ(headings.size(), 16u);
  EXPECT_EQ(headings[3], "Bottom Flexure - Prestress Data");
  EXPECT_EQ(headings[4], "Bottom Flexure - Reinforcing Ratios");
  EXPECT_EQ(headings[12], "Top Flexure - Reinforcing Ratios");
  const auto tables = headedTables(*chapter);
  const ReportTable& ratios = *tables.at(4).table;
  // This table has two header rows, so its first section is in row 3.
  EXPECT_EQ(ratios.getHeaderRows(), 2);
  EXPECT_EQ(rowOf(ratios, 1), (Row{"Location", "Asf", "Asr", "Rho", "Rho", "Rho", "Rho"}));
  EXPECT_EQ(rowOf(ratios, 2), (Row{"ft", "in²", "in²", "", "Prime", "PS", "Balance"}));
  // rho = 3 / (12 x 20); rho balance = 0.85 beta1 f'c / fy x 87 / (87 + fy), ksi.
  const double rhoBalanced = 0.85 * 0.85 * 4.0 / 60.0 * 87.0 / (87.0 + 60.0);
  const Row ratioRow = rowOf(ratios, 3);
  EXPECT_EQ((Row{ratioRow[3], ratioRow[4], ratioRow[5], ratioRow[6]}),
            (Row{"0.012500", "0.000000", "0.000000", formatReal(rhoBalanced, 6)}));

  // With a single span, table indexes equal heading indexes; the headings are checked as well, so
  // a changed order is noticed.
  const ReportTable& strength = *tables.at(5).table;
  EXPECT_EQ(tables.at(5).heading, "Bottom Flexure - Strength Calculations");
  EXPECT_EQ(strength.getCell(2, 7).text, "(fsu)");
  EXPECT_EQ(strength.getCell(4, 7).text, "61.50");
  const ReportTable& limits = *tables.at(7).table;
  EXPECT_EQ(tables.at(7).heading, "Bottom Flexure - Reinforcing Limits");
  EXPECT_EQ(rowOf(limits, 1)[2], "Reinf.");
  EXPECT_EQ(rowOf(limits, 2)[2], "Index");
  EXPECT_EQ(rowOf(limits, 2)[5], "Stress (fpe)");
  EXPECT_EQ(limits.getCell(4, 3).text, "0.1235");
  // 7.5 sqrt(f'c) psi, with 3 decimals.
  EXPECT_EQ(limits.getCell(4, 5).text, formatReal(7.5 * std::sqrt(4000.0) / 1000.0, 3));
}

TEST_F(RGenSpecFlexureTest, PrestressedSectionShowsItsTendonAndItsStrainMakeUp) {
  // The type is set before compute() and both come before the section is built, so that the check
  // runs on the finished strand.
  strand_.setRelaxType(PrestressMaterial::WIRES);
  strand_.compute();
  const double Pe = 150000.0;  // lb
  const FlexureSection section = rectangleSection(12.0, 24.0, {{1.0, 21.0}}, {tendon(12.0, 1.0, 18.0, Pe)});
  FlexureChecker checker(specification(), FlexureChecker::StrainCompatibilityMethod);
  checker.setSections(nullptr, &section, 1);
  checker.checkStrength("STR-I", 0.0, kipFt(200.0), 0.0, 0.0, 0.0, false);
  const FlexureFaceResults& results = checker.getBottom();
  // Points into the results held by the checker, which is not run again after this. The report
  // works on its own copy made by addResults().
  const SectionLayer* tendonLayer = nullptr;
  // The section has a single tendon; with several, the last prestressed layer would be the one
  // kept.
  for (const SectionLayer& layer : results.getCapacity().layers)
    if (layer.isPrestress()) tendonLayer = &layer;
  ASSERT_NE(tendonLayer, nullptr);
  Span* span = addSpans({"Span 1"}).front();
  addResults("B", point(span, 10.0), results);

  const auto chapter = this->chapter("Details");
  const auto tables = headedTables(*chapter);
  const ReportTable& materials = *tables.at(1).table;
  EXPECT_EQ(materials.getCell(4, 6).text, "Yes");
  const ReportTable& prestress = *tables.at(3).table;
  EXPECT_EQ(tables.at(3).heading, "Bottom Flexure - Prestress Data");
  EXPECT_EQ(prestress.getCell(4, 2).text, "Unknown");
  EXPECT_EQ(prestress.getCell(4, 3).text, "1.00");
  const ReportTable& layers = *tables.at(5).table;
  // Three header rows, then concrete, bar, tendon and sum. The strain make-up of the tendon stands
  // in column 5 of that last row, with Pe of 150000 lb printed as 150.0.
  ASSERT_EQ(layers.getRows(), 3 + 4);
  const auto strain = [](double value) { return formatReal(value, 4); };
  // The three parts are taken from the checker's layer and formatted like the report does, so this
  // tests which parts are shown and their order, not their values.
  EXPECT_EQ(layers.getCell(7, 5).text, "(Pf = 150.0  eps = " + strain(tendonLayer->getStrainPrestress()) +
                                           " + " + strain(tendonLayer->getStrainDecompression()) + " + " +
                                           strain(tendonLayer->getStrainSection()) + ")");
}

// ----- Layout -------------------------------------------------------------------------------------

TEST_F(RGenSpecFlexureTest, DetailsGroupEveryKindOfTableSpanBySpanFaceByFace) {
  // One character more than the 70 to which titles are cut; the cut title must contain an ellipsis
  // and still fill all 70.
  const std::string longName(71, 'x');
  const std::vector<Span*> spans = addSpans({"Span 1", longName, "Span 3"});
  // Computed once, before the loop switches the specification. That is enough here, since the test
  // looks at headings and row counts and not at values.
  const FlexureFaceResults base = rectangleResults(200.0);
  // Span 3 has no check sections; the top face has one section on span 2 only.
  addResults("B", point(spans[0], 10.0), base);
  addResults("B", point(spans[1], 10.0), base);
  addResults("T", point(spans[1], 20.0), base);
  for (SpecKind spec : {SpecKind::LrfdUS, SpecKind::Lfd}) {
    SCOPED_TRACE(specKindName(spec));
    use(ModelEnvironment::kUS, spec);
    const int kinds = spec == SpecKind::Lfd ? 8 : 7;
    // Cleared for each specification so that the limit at the end of the loop applies to one
    // chapter.
    requests_ = 0;
    const auto chapter = this->chapter("Details");
    EXPECT_EQ(groupHeadings(*chapter).size(), 2u * kinds);
    const auto tables = headedTables(*chapter);
    // Two faces, times the kinds, times three spans: 42 tables for LRFD and 48 for LFD.
    ASSERT_EQ(tables.size(), 2u * kinds * 3u);
    for (std::size_t i = 0; i < tables.size(); ++i) {
      const ReportTable& table = *tables[i].table;
      // Tables come in threes, one per span under a shared heading, so the remainder gives the
      // span and i - spanIndex is the first table of the group.
      const std::size_t spanIndex = i % 3;
      const bool top = i >= tables.size() / 2;
      // rfind with position 0 can match at the start only, which makes it a prefix test.
      EXPECT_EQ(tables[i].heading.rfind(top ? "Top Flexure - " : "Bottom Flexure - ", 0), 0u) << i;
      EXPECT_EQ(tables[i].heading, tables[i - spanIndex].heading) << i;
      if (spanIndex == 1) {
        EXPECT_EQ(titleOf(table).size(), 70u);
        EXPECT_NE(titleOf(table).find("..."), std::string::npos);
      }
      const int bodyRows = table.getRows() - table.getHeaderRows();
      const bool stressStrain = tables[i].heading.find("Stress-Strain") != std::string::npos;
      // One row per section: the bottom face has one on each of the first two spans, the top face
      // one on the second span, and the remaining tables keep just their headers.
      int expectedRows = 0;
      if (!top && spanIndex < 2) expectedRows = 1;
      if (top && spanIndex == 1) expectedRows = 1;
      // Two layers and the sum; a blank row above every section but the first of its face list.
      if (stressStrain && expectedRows == 1) expectedRows = (!top && spanIndex == 1) ? 4 : 3;
      EXPECT_EQ(bodyRows, expectedRows) << tables[i].heading << ", span " << spanIndex + 1;
    }
    // However many tables and spans there are, the results may be fetched twice at most.
    EXPECT_LE(requests_, 2);
  }
}

TEST_F(RGenSpecFlexureTest, ModeIsSummaryOrDetailsOnly) {
  RGenSpecFlexure generator(item_.leaf);
  EXPECT_EQ(generator.getMode(), "Summary");
  EXPECT_EQ(generator.getReportWidth(), 70);
  generator.setMode("Details");
  // An unknown mode is ignored and leaves the previous one in force, rather than falling back to
  // the default Summary.
  generator.setMode("Other");
  EXPECT_EQ(generator.getMode(), "Details");
  EXPECT_EQ(generator.getClassName(), "RGenSpecFlexure");
}

// ----- The analysed bridge ------------------------------------------------------------------------

TEST(RGenSpecFlexureAnalysed, TwoSpanBridgeSummary) {
  const report_fixtures::AnalysedBridge bridge(report_fixtures::Bridge::twoSpans);
  EXPECT_TRUE(test_support::matchesGoldenFile("flexure-summary-two-span.txt", bridge.chapterText(69)));
}

}  // namespace rgen_spec_flexure_test
