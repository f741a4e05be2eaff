// The lane distribution pages without a window: the two lists as the user edits them, the checks
// of the selected entry and the sheet's comparison with the load model.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "model/BridgeBuilder.h"
#include "sheets/DlsLoadNumLane.h"
#include "sheets/PageTestSupport.h"
#include "sheets/SheetOwner.h"
#include "support/ModelEnvironment.h"
#include "ui/CheckListBox.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace lane_sheet_test {

using page_test::RecordingBox;
using Page = DlpLoadNumLane;

// Three spans of 100, 120 and 100 in a row, on the default supports the order makes.
class LaneSheetTest : public ModelTest {
 protected:
  // The model pointer is fetched after the reset, so that it belongs to the fresh bridge. Each
  // span is then joined to the one before it, and the first has none before it. Three spans in a
  // row give the four supports that the substructure test counts.
  void SetUp() override {
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    environment().manager().reset();
    model = environment().manager().getBridgeModel();
    const double lengths[] = {100.0, 120.0, 100.0};
    for (int i = 0; i < 3; ++i) {
      spans[i] = bridge_test::addSpan(*model, "Span " + std::to_string(i + 1), lengths[i]);
      model->getConnectivity()->connectSpan(spans[i], i > 0 ? spans[i - 1] : nullptr, nullptr);
    }
  }
  const BridgeModelInput& input() const { return *model->getModelInput(); }
  std::vector<std::string> lines(const Page& page, int id) const { return page.control(id).entries; }
  // The length is written in the same unit and format that the page uses for distances, so it can
  // be typed into the distance field unchanged.
  std::string length(const Span* span) const {
    return unitConverter.formatValue(span->getLength(), unit_key::kMajorLength);
  }
  // A distribution with entries on the spans named, at the distances given (internal units).
  static LaneDistrib layout(const std::vector<std::pair<Span*, double>>& entries) {
    // The first entry is left without an object and stands for the bridge begin. The entries given
    // therefore start at index 1, and an empty list still makes a distribution with one entry.
    LaneDistrib distribution;
    distribution.entries.push_back(LaneLayInfo());
    for (auto [span, distance] : entries) {
      LaneLayInfo entry;
      entry.bridgeObject = span;
      entry.distance = distance;
      entry.numLanes = 2.0;
      distribution.entries.push_back(entry);
    }
    return distribution;
  }

  // The model and its spans belong to the environment, not to the fixture. A test that resets the
  // manager again has to fetch the model anew.
  BridgeModel* model = nullptr;
  Span* spans[3] = {};
  // As a member, the box collects the messages of a whole test. Checks use its last text for the
  // latest one.
  RecordingBox box;
};

// With no sets, both lists hold one line of explanation and only New Set can be used. The first
// set starts with all categories, all forces and one lane from the bridge begin.
TEST_F(LaneSheetTest, ANewDistributionServesEverythingFromTheBridgeBegin) {
  DlsLoadNumLane sheet(&input());
  sheet.embed();
  Page& page = sheet.superPage;
  EXPECT_EQ(lines(page, Page::IDC_DISTRIBUTIONS), std::vector<std::string>{"Program Computed"});
  EXPECT_EQ(lines(page, Page::IDC_LAYOUT), std::vector<std::string>{"No Information"});
  for (int id : page.controlIds()) {
    const ControlKind kind = page.control(id).kind;
    if (kind == ControlKind::staticText || kind == ControlKind::groupBox || id == Page::IDC_SINGLE_LANE)
      continue;
    EXPECT_EQ(page.isEnabled(id), id == Page::IDC_NEW_SET) << id;
  }

  page.click(Page::IDC_NEW_SET);
  EXPECT_EQ(lines(page, Page::IDC_DISTRIBUTIONS), std::vector<std::string>{"Set 1:\tD, P, F\tAll Forces"});
  // The list writes the lanes with four decimals, while the field shows "1.0".
  EXPECT_EQ(lines(page, Page::IDC_LAYOUT), std::vector<std::string>{"Bridge Begin\t1.0000 lanes"});
  EXPECT_EQ(page.getText(Page::IDC_LANES), "1.0");
  EXPECT_TRUE(page.isEnabled(Page::IDC_CATEGORIES));
  EXPECT_TRUE(page.isEnabled(Page::IDC_LANES));
  // The bridge begin has no object and cannot go.
  EXPECT_FALSE(page.isEnabled(Page::IDC_OBJECT));
  EXPECT_FALSE(page.isEnabled(Page::IDC_DISTANCE));
  EXPECT_FALSE(page.isEnabled(Page::IDC_DELETE_ENTRY));
  // A click on the disabled button must do nothing, so a set keeps at least its bridge begin
  // entry.
  page.click(Page::IDC_DELETE_ENTRY);
  EXPECT_EQ(page.distributions[0].entries.size(), 1u);

  // Typing the lane count changes the entry; the page's own writes do not.
  page.typeText(Page::IDC_LANES, "2.5");
  EXPECT_EQ(lines(page, Page::IDC_LAYOUT), std::vector<std::string>{"Bridge Begin\t2.5000 lanes"});
}

// The steps build on each other, so their order matters. The third ticks Design again while Permit
// stays off, which gives "D, F". All Forces and the single forces exclude each other: ticking one
// side clears the other.
TEST_F(LaneSheetTest, CategoryAndForceChecksMakeTheSummary) {
  DlsLoadNumLane sheet(&input());
  sheet.embed();
  Page& page = sheet.superPage;
  page.click(Page::IDC_NEW_SET);
  const struct {
    const char* what;
    bool category;
    int line;
    std::string summary;
  } steps[] = {
      {"Permit off", true, 1, "Set 1:\tD, F\tAll Forces"},
      {"Design off", true, 0, "Set 1:\tF\tAll Forces"},
      {"all three", true, 0, "Set 1:\tD, F\tAll Forces"},
      {"Shear clears All Forces", false, 4, "Set 1:\tD, F\tV"},
      {"Positive moment too", false, 1, "Set 1:\tD, F\tM+, V"},
      {"All Forces clears the others", false, 0, "Set 1:\tD, F\tAll Forces"},
      {"Shear again", false, 4, "Set 1:\tD, F\tV"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.category)
      page.clickCategory(step.line);
    else
      page.clickForce(step.line);
    EXPECT_EQ(lines(page, Page::IDC_DISTRIBUTIONS), std::vector<std::string>{step.summary});
  }
  EXPECT_EQ(page.forceCheck(0), 0);
  EXPECT_EQ(page.forceCheck(4), 1);
  // A distribution with nothing filled in reads as all categories and all forces.
  EXPECT_EQ(distributionLine(2, LaneDistrib()), "Set 2:\tD, P, F\tAll Forces");
  // A category the summary does not know shows as "Unknown" instead of disappearing, and the
  // lower-case "all" still counts as All Forces.
  LaneDistrib odd;
  odd.vehicleCategories = {"SPECIAL"};
  odd.forceApplications = {"all"};
  EXPECT_EQ(distributionLine(1, odd), "Set 1:\tUnknown\tAll Forces");
}

TEST_F(LaneSheetTest, ADistanceMayReachTheSpanEndButNotPassIt) {
  DlsLoadNumLane sheet(&input());
  sheet.embed();
  Page& page = sheet.superPage;
  page.click(Page::IDC_NEW_SET);
  page.click(Page::IDC_NEW_ENTRY);
  ASSERT_EQ(page.selectedLayout, 1);
  // A new entry starts on the first span at distance 0 and becomes the selected one, at index 1
  // after the bridge begin.
  EXPECT_EQ(page.distributions[0].entries[1].bridgeObject, spans[0]);
  EXPECT_EQ(lines(page, Page::IDC_LAYOUT)[1],
            "Span 1 @ " + unitConverter.formatValue(0.0, unit_key::kMajorLength) + "\t1.0000 lanes");
  page.typeText(Page::IDC_DISTANCE, length(spans[0]));
  EXPECT_TRUE(page.validateLayout());
  page.typeText(Page::IDC_DISTANCE, "100.5 ft");
  // Choosing another line checks the current entry first. The distance of 100.5 is past the 100 of
  // the span, so the selection stays at 1 and the focus goes to the field at fault.
  page.selectLine(Page::IDC_LAYOUT, 0);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Distance is beyond the span length"});
  EXPECT_EQ(page.getCurSel(Page::IDC_LAYOUT), 1);
  EXPECT_EQ(page.focusedControl(), Page::IDC_DISTANCE);
  page.typeText(Page::IDC_DISTANCE, "-1 ft");
  EXPECT_FALSE(page.validateLayout());
  EXPECT_EQ(box.texts.back(), "Distance in span is negative");
  // The distance is made valid again, so that the checks below get as far as the lanes.
  page.typeText(Page::IDC_DISTANCE, "10 ft");
  const struct {
    const char* text;
    const char* message;
  } lanes[] = {{"", "Number of lanes must be specified"},
               {"2 lanes", "Number of lanes is not a valid number"},
               {"0", "Number of lanes must be positive"}};
  for (const auto& row : lanes) {
    page.typeText(Page::IDC_LANES, row.text);
    EXPECT_FALSE(page.validateLayout());
    EXPECT_EQ(box.texts.back(), row.message);
    EXPECT_EQ(page.focusedControl(), Page::IDC_LANES);
  }
  // New is refused too while the entry is wrong.
  page.click(Page::IDC_NEW_ENTRY);
  // The lane field still holds the "0" of the last row, so no third entry appears.
  EXPECT_EQ(page.distributions[0].entries.size(), 2u);
}

// Entries are kept sorted by span and then by distance, with the bridge begin first. Any edit can
// therefore move an entry, and the selection has to move with it, or the next edit would change
// another entry.
TEST_F(LaneSheetTest, EntriesStayInSpanAndDistanceOrder) {
  DlsLoadNumLane sheet(&input());
  sheet.superPage.distributions = {layout({{spans[0], 10.0}, {spans[1], 20.0}, {spans[2], 5.0}})};
  sheet.embed();
  Page& page = sheet.superPage;
  // The distances are cut to whole numbers to make short names; the values used here have no
  // fraction.
  const auto order = [&page] {
    std::vector<std::string> names;
    for (const LaneLayInfo& entry : page.distributions[0].entries)
      names.push_back(entry.bridgeObject
                          ? entry.bridgeObject->getName() + "@" + std::to_string(int(entry.distance))
                          : "begin");
    return names;
  };
  // The third span's entry moves onto the first span, before the entry at 10.
  page.selectLine(Page::IDC_LAYOUT, 3);
  page.pickEntry(Page::IDC_OBJECT, 0);
  // The moved entry keeps its distance of 5 and so goes before the one at 10, from index 3 to
  // index 1.
  EXPECT_EQ(order(), (std::vector<std::string>{"begin", "Span 1@5", "Span 1@10", "Span 2@20"}));
  EXPECT_EQ(page.selectedLayout, 1);
  EXPECT_EQ(page.getCurSel(Page::IDC_LAYOUT), 1);
  // Its distance grows past the other one's.
  page.typeText(Page::IDC_DISTANCE, "50 ft");
  // At 50 the entry passes the one at 10 but stays ahead of Span 2, because the span is compared
  // before the distance: 50 on Span 1 precedes 20 on Span 2.
  EXPECT_EQ(order(), (std::vector<std::string>{"begin", "Span 1@10", "Span 1@50", "Span 2@20"}));
  EXPECT_EQ(page.selectedLayout, 2);
  // Copy goes right after the selection; Delete of the last moves up.
  page.click(Page::IDC_COPY_ENTRY);
  EXPECT_EQ(page.selectedLayout, 3);
  EXPECT_EQ(order().size(), 5u);
  page.selectLine(Page::IDC_LAYOUT, 4);
  page.click(Page::IDC_DELETE_ENTRY);
  // Index 4 no longer exists after the deletion, so the selection steps back to 3, the copy made
  // above.
  EXPECT_EQ(page.selectedLayout, 3);
  EXPECT_EQ(order(), (std::vector<std::string>{"begin", "Span 1@10", "Span 1@50", "Span 1@50"}));
}

TEST_F(LaneSheetTest, TheSubstructurePageListsTheSupportsWithTheirNumbers) {
  DlsLoadNumLane sheet(&input());
  sheet.subPage.distributions = {layout({})};
  sheet.embed();
  ASSERT_TRUE(sheet.setActivePage(1));
  Page& page = sheet.subPage;
  const std::vector<std::string> objects = lines(page, Page::IDC_OBJECT);
  ASSERT_EQ(objects.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const std::string& text = objects[static_cast<std::size_t>(i)];
    // The last four characters are a blank, a bracket, one digit and a bracket. This works only
    // while the supports have one-digit numbers.
    EXPECT_EQ(text.substr(text.size() - 4), " (" + std::to_string(i + 1) + ")");
  }
  EXPECT_FALSE(page.isEnabled(Page::IDC_SINGLE_LANE));
  EXPECT_FALSE(page.isEnabled(Page::IDC_FORCES));
  EXPECT_EQ(lines(page, Page::IDC_FORCES), std::vector<std::string>{"All Forces"});
  page.click(Page::IDC_NEW_ENTRY);
  // A support is a single place, so its entry has no distance. The field says so and is locked,
  // and the list line leaves the distance out.
  EXPECT_EQ(page.getText(Page::IDC_DISTANCE), "N/A");
  EXPECT_FALSE(page.isEnabled(Page::IDC_DISTANCE));
  EXPECT_EQ(lines(page, Page::IDC_LAYOUT)[1], objects[0] + "\t1.0000 lanes");
}

TEST_F(LaneSheetTest, ABridgeWithoutSpansDisablesTheSuperstructurePage) {
  environment().manager().reset();
  // The input comes from the manager and not from input(), because the fixture's pointer was taken
  // before this reset.
  DlsLoadNumLane sheet(environment().manager().getBridgeModel()->getModelInput());
  sheet.embed();
  for (int id : sheet.superPage.controlIds()) {
    // Group boxes are not skipped here, unlike in the test of a new distribution, so any on the
    // page must be disabled as well.
    if (sheet.superPage.control(id).kind == ControlKind::staticText || id == Page::IDC_SINGLE_LANE) continue;
    EXPECT_FALSE(sheet.superPage.isEnabled(id)) << id;
  }
  EXPECT_EQ(lines(sheet.superPage, Page::IDC_OBJECT), std::vector<std::string>{"None Defined"});
}

// The sheet is loaded, compared and stored in turn. Loading and showing the pages must not count
// as a change, and after storing the two sides must agree again.
TEST_F(LaneSheetTest, TheSheetWritesOnlyWhatChanged) {
  LoadManager& loads = *environment().manager().getLoadManager();
  loads.getLaneLayout()->setDistributions("super", {layout({{spans[1], 12.0}})});
  DlsLoadNumLane sheet(&input());
  sheet.loadFromModel(loads);
  sheet.embed();
  EXPECT_TRUE(sheet.validatePages());
  EXPECT_FALSE(sheet.isChanged(loads));
  // A single-lane change on the substructure page is taken over.
  sheet.subPage.singleLane = 1 - loads.getSingleLane();
  EXPECT_TRUE(sheet.isChanged(loads));
  // The comparison is not a pure question: by the time it returns, the superstructure page has the
  // same setting as the substructure page.
  EXPECT_EQ(sheet.superPage.singleLane, sheet.subPage.singleLane);
  sheet.superPage.selectLine(Page::IDC_LAYOUT, 1);
  sheet.superPage.typeText(Page::IDC_LANES, "3");
  sheet.storeToModel(loads);
  std::vector<LaneDistrib> stored;
  loads.getLaneLayout()->getDistributions("super", stored);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].entries[1].numLanes, 3.0);
  EXPECT_EQ(loads.getSingleLane(), sheet.subPage.singleLane);
  EXPECT_FALSE(sheet.isChanged(loads));

  // A wrong entry on the substructure page stops the check there.
  sheet.subPage.distributions = {layout({{nullptr, 0.0}})};
  sheet.subPage.selectedDistribution = 0;
  sheet.subPage.selectedLayout = 1;
  EXPECT_FALSE(sheet.validatePages());
  // The failing page is brought to the front, so the user sees the entry that the message is
  // about.
  EXPECT_EQ(sheet.getActiveIndex(), 1);
  EXPECT_EQ(box.texts.back(), "Invalid component");
}

// In a window the lists' boxes show the core's ticks, and a click on a box reaches the core.
TEST_F(LaneSheetTest, TheWindowShowsTheTicksAndPassesClicksOn) {
  DlsLoadNumLane sheet(&input());
  page_test::SheetOwner owner(sheet, 310, 214);
  owner.OnInitDialog();
  ASSERT_TRUE(sheet.setActivePage(0));
  Page& page = sheet.superPage;
  page.click(Page::IDC_NEW_SET);
  PageView& view = owner.view.pageView(0);
  // The cast gives null when the control is missing or of another kind. The assertions below then
  // end the test before the pointers are used.
  auto* categories = dynamic_cast<CheckListBox*>(view.GetDlgItem(Page::IDC_CATEGORIES));
  auto* forces = dynamic_cast<CheckListBox*>(view.GetDlgItem(Page::IDC_FORCES));
  ASSERT_NE(categories, nullptr);
  ASSERT_NE(forces, nullptr);
  // These ticks come from the window's own list boxes. Comparing them with the page's lineChecks
  // shows that both sides agree.
  const auto ticks = [](const CheckListBox& list) {
    std::vector<int> states;
    for (int line = 0; line < list.count(); ++line) states.push_back(list.getCheck(line));
    return states;
  };
  EXPECT_EQ(ticks(*categories), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(ticks(*forces), (std::vector<int>{1, 0, 0, 0, 0}));

  const struct {
    const char* what;
    CheckListBox* list;
    int line;
    std::vector<int> categoryTicks, forceTicks;
    std::string summary;
  } clicks[] = {
      {"Permit off", categories, 1, {1, 0, 1}, {1, 0, 0, 0, 0}, "Set 1:\tD, F\tAll Forces"},
      {"Shear clears All Forces", forces, 4, {1, 0, 1}, {0, 0, 0, 0, 1}, "Set 1:\tD, F\tV"},
      {"All Forces clears Shear", forces, 0, {1, 0, 1}, {1, 0, 0, 0, 0}, "Set 1:\tD, F\tAll Forces"},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.what);
    click.list->clickCheck(click.line);
    EXPECT_EQ(lines(page, Page::IDC_DISTRIBUTIONS), std::vector<std::string>{click.summary});
    EXPECT_EQ(page.control(Page::IDC_CATEGORIES).lineChecks, click.categoryTicks);
    EXPECT_EQ(page.control(Page::IDC_FORCES).lineChecks, click.forceTicks);
    EXPECT_EQ(ticks(*categories), click.categoryTicks);
    EXPECT_EQ(ticks(*forces), click.forceTicks);
  }

  // The core's own change shows, and a box the core refuses goes back.
  page.clickCategory(1);
  EXPECT_EQ(ticks(*categories), (std::vector<int>{1, 1, 1}));
  // The page turns the list off, so it ignores the click. The box had already been clicked in the
  // window and must return to the page's tick of 1.
  page.enable(Page::IDC_CATEGORIES, false);
  categories->clickCheck(0);
  EXPECT_EQ(page.categoryCheck(0), 1);
  EXPECT_EQ(ticks(*categories), (std::vector<int>{1, 1, 1}));
}

// This test checks nothing itself. It fills a set with entries on the first and third span, opens
// the sheet in a window and saves a picture of the first page.
TEST_F(LaneSheetTest, Screenshots) {
  DlsLoadNumLane sheet(&input());
  sheet.superPage.distributions = {layout({{spans[0], 40.0}, {spans[2], 10.0}})};
  page_test::SheetOwner owner(sheet, 310, 214);
  owner.OnInitDialog();
  sheet.setTabText(0, "Superstructure");
  sheet.setTabText(1, "Substructure");
  page_test::savePagePictures(owner, sheet, {{0, "lane-distribution-page.png"}});
}

}  // namespace lane_sheet_test
