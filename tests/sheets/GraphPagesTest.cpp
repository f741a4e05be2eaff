// The graph details sheet without a window, on the three-span bridge: one page shown at a time,
// the member choice with and without linked spans, the load cases, components and combinations of
// the load-response pages, and what an empty offer leaves.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "sheets/DlsGraphDetails.h"
#include "support/ModelEnvironment.h"

namespace graph_pages_test {

using Page = GraphAttributePage;

// Makes one point per distance on the given member and keeps the order of the distances, so that a
// position in the result matches a position in the argument.
std::vector<BridgePoint*> makePoints(BridgeObject* member, const std::vector<double>& distances) {
  std::vector<BridgePoint*> points;
  for (double distance : distances) {
    auto* point = new BridgePoint();
    point->setMember(member);
    point->setDistance(distance);
    points.push_back(point);
  }
  return points;
}

class GraphPagesTest : public ModelTest {
 protected:
  void SetUp() override {
    // A document with its parts: its bridge model answers the spans' points, its load manager the
    // load cases.
    environment().manager().reset();
    // The model is fetched after the reset and the choice of units and specification, so the
    // bridge and its points are built in the document the test then works on.
    use(ModelEnvironment::kSI, SpecKind::LrfdSI);
    BridgeModel& model = *environment().manager().getBridgeModel();
    bridge = bridge_test::buildThreeSpanBridge(model);
    for (Span* span : bridge.spans) {
      // One point at either end. With the columns' two points each, the seven members have 14
      // points in all, which is the number of lines the influence page is expected to list.
      const std::vector<BridgePoint*> points = makePoints(span, {0.0, span->getLength()});
      model.registerBridgePoints(points, span, 1);
      model.registerBridgePoints(points, span, 0);
    }
    for (Column* column : bridge.columns)
      model.registerBridgePoints(makePoints(column, {0.0, 20.0}), column, 1);
    // Built last, because a sheet gathers the points for its influence page when it is
    // constructed; points registered later would need a new sheet.
    sheet = std::make_unique<DlsGraphDetails>(&model, environment().manager().getLoadManager());
  }
  LoadManager& loads() { return *environment().manager().getLoadManager(); }
  std::vector<std::string> lines(const BaseDlp& page, int id) const { return page.control(id).entries; }
  // The check states line by line from the top, so that a test can compare a whole list at once
  // and notice a stray check.
  std::vector<int> checks(const GraphAttributePage& page, int id) const {
    std::vector<int> states;
    for (int line = 0; line < page.getCount(id); ++line) states.push_back(page.getItemCheck(id, line));
    return states;
  }
  // The page shown as the dialog shows it, after its choices were handed in.
  void show(int kind) {
    // showPage puts the page of this kind into the sheet's single place, which is why the index
    // below is 0. Activating it fills the lists from the choices, so members, flags and cases have
    // to be set before this call.
    sheet->showPage(kind);
    sheet->setActivePage(0);
  }

  bridge_test::ThreeSpanBridge bridge{};
  std::unique_ptr<DlsGraphDetails> sheet;
};

TEST_F(GraphPagesTest, TwoMembersLinkAndOneOrNoneDoNot) {
  BridgeObject* span1 = bridge.spans[0];
  BridgeObject* span2 = bridge.spans[1];
  // Two members, one and none: the link flag comes out true, false and false.
  const std::vector<std::vector<BridgeObject*>> choices = {{span1, span2}, {span1}, {}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.size());
    // The unchecked cast holds for these kinds, whose pages choose members. Kind 5, the influence
    // page, chooses points and is left out.
    for (int kind : {1, 2, 3, 4}) {
      auto& page = static_cast<GraphMemberPage&>(sheet->page(kind));
      page.setSelectedMembers(choice);
      EXPECT_EQ(page.linkFlag, choice.size() >= 2) << kind;
    }
  }
  EXPECT_EQ(sheet->getPageCount(), 1);
  EXPECT_EQ(sheet->getPage(0), &sheet->componentPage);
  EXPECT_EQ(sheet->componentPage.caption(), "Graph Attributes");
}

TEST_F(GraphPagesTest, ColumnTypeWithLinkedSpansListsTheColumnsUncheckedAndCannotLink) {
  DlpGraph6DOF& page = sheet->componentPage;
  // Two spans switch linking on. The column type set next contradicts that, and the activation in
  // show() settles it in favour of the type: linking goes off and its box is disabled.
  page.setSelectedMembers({bridge.spans[0], bridge.spans[1]});
  page.componentType = MemberKind::column;
  show(1);
  EXPECT_FALSE(page.linkFlag);
  EXPECT_EQ(page.getCheck(Page::IDC_LINK), 0);
  EXPECT_FALSE(page.isEnabled(Page::IDC_LINK));
  EXPECT_EQ(lines(page, Page::IDC_COMPONENTS),
            (std::vector<std::string>{"Column 1", "Column 2", "Column 3", "Column 4"}));
  // The chosen spans are not in this list, so no line is checked, and no column is chosen in their
  // place.
  EXPECT_EQ(checks(page, Page::IDC_COMPONENTS), (std::vector<int>{0, 0, 0, 0}));
  // A column checked is read with the spans skipped.
  page.checkItem(Page::IDC_COMPONENTS, 2, true);
  EXPECT_EQ(page.getSelectedMembers(), std::vector<BridgeObject*>{bridge.columns[2]});
  EXPECT_EQ(lines(page, Page::IDC_DOFS), (std::vector<std::string>{"X", "Y", "Z", "XX", "YY", "ZZ"}));
}

TEST_F(GraphPagesTest, UnlinkingUnderTheSpanTypeReplacesAChosenColumnWithTheFirstSpan) {
  DlpGraph6DOF& page = sheet->componentPage;
  // A chosen column under the span type is a choice its own list cannot show. The test follows
  // what becomes of it when linking goes on and off again.
  page.setSelectedMembers({bridge.columns[0]});
  page.componentType = MemberKind::span;
  show(1);
  page.click(Page::IDC_LINK);
  EXPECT_TRUE(page.linkFlag);
  page.click(Page::IDC_LINK);
  EXPECT_FALSE(page.linkFlag);
  // Once linking is off, exactly one listed member has to be chosen. The column is not listed
  // under the span type, so the first span takes its place.
  EXPECT_EQ(page.chosenMembers, std::vector<BridgeObject*>{bridge.spans[0]});
  EXPECT_EQ(lines(page, Page::IDC_COMPONENTS), (std::vector<std::string>{"Span 1", "Span 2", "Span 3"}));
  EXPECT_EQ(checks(page, Page::IDC_COMPONENTS), (std::vector<int>{1, 0, 0}));
}

TEST_F(GraphPagesTest, UnlinkedASecondCheckMovesTheCheckAndUncheckingPutsItBack) {
  DlpGraph6DOF& page = sheet->componentPage;
  page.setSelectedMembers({bridge.spans[0]});
  show(1);
  EXPECT_EQ(lines(page, Page::IDC_COMPONENTS).size(), 7u);  // three spans, four columns
  page.checkItem(Page::IDC_COMPONENTS, 4, true);
  EXPECT_EQ(page.chosenMembers, std::vector<BridgeObject*>{bridge.columns[1]});
  EXPECT_EQ(checks(page, Page::IDC_COMPONENTS), (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));
  // Clearing the one checked box would leave no member to draw, so the page checks it again and
  // the choice stays as it was.
  page.checkItem(Page::IDC_COMPONENTS, 4, false);
  EXPECT_EQ(page.chosenMembers, std::vector<BridgeObject*>{bridge.columns[1]});
  EXPECT_EQ(checks(page, Page::IDC_COMPONENTS), (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));
  // Linked, any number of spans.
  page.componentType = MemberKind::span;
  // With linking on, the second check adds a span where it would have moved the check before. The
  // column chosen earlier is not part of the result.
  page.click(Page::IDC_LINK);
  page.checkItem(Page::IDC_COMPONENTS, 0, true);
  page.checkItem(Page::IDC_COMPONENTS, 2, true);
  EXPECT_EQ(page.getSelectedMembers(), (std::vector<BridgeObject*>{bridge.spans[0], bridge.spans[2]}));
}

TEST_F(GraphPagesTest, WithoutBentsTheColumnTypeHasNothingToOffer) {
  BridgeModel spansOnly;
  Span* span = bridge_test::addSpan(spansOnly, "Lone span", 50.0);
  // Connected with null at both ends, the span has no bent, and so the model has no columns to
  // list.
  spansOnly.getConnectivity()->connectSpan(span, nullptr, nullptr);
  DlsGraphDetails lone(&spansOnly, &loads());
  DlpGraph6DOF& page = lone.componentPage;
  page.componentType = MemberKind::column;
  lone.setActivePage(0);
  EXPECT_EQ(lines(page, Page::IDC_COMPONENTS), std::vector<std::string>{"No columns available"});
  EXPECT_FALSE(page.isEnabled(Page::IDC_COMPONENTS));
  // The line on show is a message and stands for no member, so checking it must leave its state at
  // 0.
  page.checkItem(Page::IDC_COMPONENTS, 0, true);
  EXPECT_EQ(page.getItemCheck(Page::IDC_COMPONENTS, 0), 0);
  page.componentType = MemberKind::any;
  // Refills the list at once for the new type, with no further activation of the page. The list is
  // enabled again because it now has a real member to offer.
  page.refreshComponents();
  EXPECT_EQ(lines(page, Page::IDC_COMPONENTS), std::vector<std::string>{"Lone span"});
  EXPECT_TRUE(page.isEnabled(Page::IDC_COMPONENTS));
  // With neither model nor load manager the page still activates and shows its message line.
  DlsGraphDetails none(nullptr, nullptr);
  none.setActivePage(0);
  EXPECT_EQ(lines(none.componentPage, Page::IDC_COMPONENTS),
            std::vector<std::string>{"No components available"});
}

TEST_F(GraphPagesTest, ThousandsOfPointsFillTheInfluencePageWithOneNoticePerList) {
  // The window mirrors a whole list at every notice, so a notice per line would make a refill
  // take the square of the lines.
  BridgeModel& model = *environment().manager().getBridgeModel();
  std::vector<double> distances;
  // Distances run from 0 to 29.99 in steps of 0.01.
  for (int i = 0; i < 3000; ++i) distances.push_back(0.01 * i);
  model.registerBridgePoints(makePoints(bridge.spans[0], distances), bridge.spans[0], 1);
  DlsGraphDetails many(&model, &loads());
  DlpGraphInfluence& page = many.influencePage;
  const std::vector<BridgePoint*>& all = page.points;
  // The other members' points are listed too, hence more than 3000. The check also covers the
  // indices 5 and 2999 used next.
  ASSERT_GT(all.size(), 3000u);
  // Given in the reverse of the list's order. The selection read back at the end comes in list
  // order, 5, 7 and 2999, so it follows the lines and not the order of choosing.
  page.setSelectedPoints({all[2999], all[5]});
  many.showPage(5);
  many.setActivePage(0);
  std::map<int, int> notices;
  // Attached after the first activation, so that its notices are not counted. Comparing the whole
  // map below also shows that no other control sent one.
  page.setCheckListener([&notices](int id) { ++notices[id]; });
  // One activation refills both lists.
  ASSERT_TRUE(page.OnSetActive());
  EXPECT_EQ(notices, (std::map<int, int>{{Page::IDC_COMPONENTS, 1}, {Page::IDC_DOFS, 1}}));
  EXPECT_EQ(lines(page, Page::IDC_COMPONENTS).size(), all.size());
  std::vector<int> checked;
  for (int line = 0; line < page.getCount(Page::IDC_COMPONENTS); ++line)
    if (page.getItemCheck(Page::IDC_COMPONENTS, line) != 0) checked.push_back(line);
  EXPECT_EQ(checked, (std::vector<int>{5, 2999}));
  // A click is one notice too, told after the click's own handling.
  notices.clear();
  page.checkItem(Page::IDC_COMPONENTS, 7, true);
  EXPECT_EQ(notices, (std::map<int, int>{{Page::IDC_COMPONENTS, 1}}));
  EXPECT_EQ(page.getSelectedPoints(), (std::vector<BridgePoint*>{all[5], all[7], all[2999]}));
}

TEST_F(GraphPagesTest, AnotherPageAndBackKeepsThePagesChoices) {
  DlpGraph6DOF& page = sheet->componentPage;
  page.setSelectedMembers({bridge.spans[1]});
  page.setDOFflags({0, 1, 0, 0, 0, 1});
  show(1);
  page.checkItem(Page::IDC_DOFS, 0, true);
  EXPECT_EQ(page.getDOFflags(), (std::vector<int>{1, 1, 0, 0, 0, 1}));
  sheet->influencePage.setDOFflags({0, 0, 1, 0, 0, 0});
  show(5);
  // The page leaves the sheet's single place but the sheet keeps the object. The reference stays
  // valid, and its members and flags are there when it is shown again.
  EXPECT_FALSE(page.isAttached());
  EXPECT_EQ(sheet->getPageCount(), 1);
  EXPECT_EQ(sheet->getPage(0), &sheet->influencePage);
  EXPECT_EQ(lines(sheet->influencePage, Page::IDC_DOFS), forceComponentTexts());
  EXPECT_EQ(checks(sheet->influencePage, Page::IDC_DOFS), (std::vector<int>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(lines(sheet->influencePage, Page::IDC_COMPONENTS).size(), 14u);
  show(1);
  EXPECT_EQ(page.getSelectedMembers(), std::vector<BridgeObject*>{bridge.spans[1]});
  EXPECT_EQ(page.getDOFflags(), (std::vector<int>{1, 1, 0, 0, 0, 1}));
  // Showing the shown page does nothing.
  sheet->showPage(1);
  EXPECT_TRUE(page.isAttached());
}

}  // namespace graph_pages_test

namespace graph_pages_test {

// The load-response pages.
class GraphLoadPagesTest : public GraphPagesTest {
 protected:
  std::vector<LoadCase*> spanCases() { return loads().getLoadCases(MemberKind::span); }
  std::vector<LoadCase*> columnCases() { return loads().getLoadCases(MemberKind::column); }
};

TEST_F(GraphLoadPagesTest, ACaseThatDoesNotApplyAtTheNewPointBecomesTheFirstThere) {
  ASSERT_FALSE(spanCases().empty());
  ASSERT_FALSE(columnCases().empty());
  DlpGraphUnfLive& page = sheet->livePage;
  page.componentType = MemberKind::span;
  page.setSelectedMembers({bridge.spans[0]});
  // A column case at a span's point, and below it a component index of 9. Both are expected to
  // give way when the page is shown: the case becomes the first span case and the index 0.
  page.setLoadCase(columnCases().front());
  page.setDOFindex(9);
  // The letters follow the three lines, T for trucks, L for lanes and C for the two together. "TC"
  // checks the first and third, and checking the second gives "TLC", in line order and not in the
  // order of the clicks.
  page.setVehicleTypes("TC");
  show(2);
  EXPECT_EQ(page.loadCase, spanCases().front());
  EXPECT_EQ(page.dofIndex, 0);
  EXPECT_EQ(page.getCount(Page::IDC_LOAD_CASES), static_cast<int>(spanCases().size()));
  EXPECT_EQ(page.getItemCheck(Page::IDC_LOAD_CASES, 0), 1);
  EXPECT_EQ(lines(page, Page::IDC_VEHICLES),
            (std::vector<std::string>{"Plot Trucks", "Plot Lanes", "Plot Truck + Lane"}));
  EXPECT_EQ(checks(page, Page::IDC_VEHICLES), (std::vector<int>{1, 0, 1}));
  page.checkItem(Page::IDC_VEHICLES, 1, true);
  EXPECT_EQ(page.getVehicleTypes(), "TLC");
  // The DOF list: the case's components in priority order, a sign only where it is not blank.
  const LoadCase& chosen = *page.loadCase;
  // Codes and signs run in parallel: line i shows the text found at codes[i], followed by two
  // blanks and signs[i] in brackets unless that sign is blank.
  const std::vector<int> codes = chosen.getDOFpriority();
  const std::vector<char> signs = chosen.getDOFmaximize();
  ASSERT_EQ(page.getCount(Page::IDC_DOFS), static_cast<int>(codes.size()));
  for (std::size_t i = 0; i < codes.size(); ++i) {
    std::string expected = forceComponentTexts()[static_cast<std::size_t>(codes[i])];
    if (signs[i] != ' ') expected += std::string("  (") + signs[i] + ")";
    EXPECT_EQ(page.getEntry(Page::IDC_DOFS, static_cast<int>(i)), expected);
  }
  // Another case: the position moves to it alone.
  if (spanCases().size() > 1) {
    page.checkItem(Page::IDC_LOAD_CASES, 1, true);
    EXPECT_EQ(page.getLoadCase(), spanCases()[1]);
    EXPECT_EQ(checks(page, Page::IDC_LOAD_CASES)[0], 0);
  }
  // Columns: the first point of the chosen column gives the column cases.
  page.componentType = MemberKind::column;
  page.setSelectedMembers({bridge.columns[3]});
  // Showing the page already shown does nothing, so the test goes by way of kind 1. The second
  // call then attaches the live page anew, and its cases are worked out for the column.
  show(1);
  show(2);
  EXPECT_EQ(page.getLoadCase(), columnCases().front());
}

TEST_F(GraphLoadPagesTest, ABlankSignShowsTheBareComponent) {
  LoadCase blank(1, ' ', 5, ' ', 0);
  // A blank sign must come back as a blank and not be dropped, since signs and codes are matched
  // by position.
  EXPECT_EQ(blank.getDOFmaximize().at(0), ' ');
  DlpGraphUnfLive& page = sheet->livePage;
  page.setSelectedMembers({bridge.spans[0]});
  show(2);
  // A case of the point with the blank sign replaces nothing; the text rule is the page's.
  LoadCase* first = spanCases().front();
  const std::vector<char> signs = first->getDOFmaximize();
  const std::vector<int> codes = first->getDOFpriority();
  // Line, code and sign share the index i; where the sign is blank the line must be the
  // component's text alone, without empty brackets.
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (signs[i] == ' ') {
      EXPECT_EQ(page.getEntry(Page::IDC_DOFS, static_cast<int>(i)),
                forceComponentTexts()[static_cast<std::size_t>(codes[i])]);
    }
}

TEST_F(GraphLoadPagesTest, PlotCapacityServesShearYAndMomentZAndTheFlagSurvivesARefill) {
  // Load types, combinations and stages are built before the page is shown, because its lists take
  // what applies at the member's point at that moment.
  loads().buildActiveLoadTypes();
  loads().buildLoadCombinations();
  loads().buildLoadStages();
  DlpGraphCombResp& page = sheet->combinedPage;
  page.setSelectedMembers({bridge.spans[0]});
  page.setPlotCapacity(true);
  show(3);
  ASSERT_NE(page.loadCase, nullptr);
  const std::vector<int> codes = page.loadCase->getDOFpriority();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(codes[i]);
    page.checkItem(Page::IDC_DOFS, static_cast<int>(i), true);
    EXPECT_EQ(page.getDOFindex(), static_cast<int>(i));
    // Codes 1 and 5 are shear Y and moment Z. For the other components the box is disabled, but
    // the flag behind it stays true, so passing over such a component does not lose the user's
    // wish.
    EXPECT_EQ(page.isEnabled(DlpGraphCombResp::IDC_PLOT_CAPACITY), codes[i] == 1 || codes[i] == 5);
    EXPECT_TRUE(page.getPlotCapacity());
  }
  // A refill keeps the flag and shows it, whatever the last listed position is.
  page.checkItem(Page::IDC_LOAD_CASES, 0, false);
  EXPECT_TRUE(page.getPlotCapacity());
  EXPECT_EQ(page.getCheck(DlpGraphCombResp::IDC_PLOT_CAPACITY), 1);
  // Page 3: the total only, and any number of combinations.
  EXPECT_EQ(page.getSelectedLoadTypes(), std::vector<LoadType*>{nullptr});
  const int pairs = page.getCount(Page::IDC_COMBS);
  if (pairs >= 2) {
    // On this page a second combination joins the first, giving two. The factored page moves the
    // check in the same situation and stays at one.
    page.checkItem(Page::IDC_COMBS, 1, true);
    EXPECT_EQ(page.getSelectedCombs().size(), 2u);
  }
}

TEST_F(GraphLoadPagesTest, TheFactoredPageMovesTheCombinationAndOffersNoTypeTheStageLacks) {
  loads().buildActiveLoadTypes();
  loads().buildLoadCombinations();
  loads().buildLoadStages();
  DlpGraphFactResp& page = sheet->factoredPage;
  page.setSelectedMembers({bridge.spans[0]});
  // Asks for the total. The empty selection below thus shows the page dropping a choice it does
  // not offer, and not merely starting without one.
  page.setSelectedLoadTypes({nullptr});
  show(4);
  const int pairs = page.getCount(Page::IDC_COMBS);
  ASSERT_GE(pairs, 2);
  EXPECT_EQ(page.getSelectedCombs().size(), 1u);
  page.checkItem(Page::IDC_COMBS, 1, true);
  EXPECT_EQ(checks(page, Page::IDC_COMBS)[0], 0);
  EXPECT_EQ(checks(page, Page::IDC_COMBS)[1], 1);
  EXPECT_EQ(page.getSelectedCombs().size(), 1u);
  // The bare document applies no load type: nothing is offered, not even the total, and nothing
  // is chosen, so that the dialog refuses OK rather than draw an empty graph.
  ASSERT_EQ(page.getCount(Page::IDC_LOAD_TYPES), 0);
  EXPECT_FALSE(page.isEnabled(Page::IDC_LOAD_TYPES));
  EXPECT_TRUE(page.getSelectedLoadTypes().empty());
  EXPECT_TRUE(page.loadTypes.empty());
}

TEST_F(GraphLoadPagesTest, NoCombinationsBuiltLeavesTheListsEmptyAndTheChoiceNone) {
  // Before an analysis builds them, no combination applies anywhere.
  DlpGraphFactResp& page = sheet->factoredPage;
  page.setSelectedMembers({bridge.spans[0]});
  // Null entries are handed in for combinations and stages although nothing will be listed. After
  // show() both selections must be empty, so that a choice with no line behind it is not passed
  // on.
  page.setSelectedCombs({nullptr});
  page.setSelectedStages({nullptr});
  show(4);
  EXPECT_EQ(page.getCount(Page::IDC_COMBS), 0);
  EXPECT_FALSE(page.isEnabled(Page::IDC_COMBS));
  EXPECT_TRUE(page.getSelectedCombs().empty());
  EXPECT_TRUE(page.getSelectedStages().empty());
  EXPECT_FALSE(page.isEnabled(Page::IDC_LOAD_TYPES));
  EXPECT_TRUE(page.getSelectedLoadTypes().empty());
  // No member: nothing depends on a point.
  page.setSelectedMembers({});
  // Kind 4 is the page on show, so kind 3 comes first to have the factored page attached again
  // with its empty member choice. Without a point, load cases and components are disabled too.
  show(3);
  show(4);
  EXPECT_FALSE(page.isEnabled(Page::IDC_LOAD_CASES));
  EXPECT_FALSE(page.isEnabled(Page::IDC_DOFS));
}

}  // namespace graph_pages_test
