// The reinforcement previews as numbers: the bars in section against the interpolated member,
// a bottom row following a haunched soffit, the plan's member lines, where a group starting
// before the bridge begins, and the stirrups' colours segment by segment. Pictures of the views.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "InputEvents.h"
#include "ReinfFixture.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgReinfStirrup.h"
#include "dialogs/ReinfPreview.h"
#include "sections/SectionProperties.h"

namespace {

using namespace dialogs_test;

constexpr double kTol = 1e-9;

std::vector<double> minus(std::vector<double> values, double amount) {
  for (double& value : values) value -= amount;
  return values;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i], expected[i], kTol);
  }
}

// Two spans, the second haunched from 6 ft to 9 ft; a row of three bundles by number over a width
// of 4 ft, 2 in of cover, starting at the first span's start.
class ReinfPreviewTest : public ReinfBridgeTest {
 protected:
  ReinfFlexRow& row(const std::string& location, double start, double length) {
    ReinfFlexRow* made = addRow("Row", spans[0], steel);
    made->setRowLocation(location);
    made->setLayoutType(0, "N");
    made->setNumBundles(3);
    made->setWidth(0, 4.0);
    made->setWidth(1, 4.0);
    made->setCover(0, 2.0 / 12.0);
    made->setCover(1, 2.0 / 12.0);
    made->setStartDistance(start);
    made->setLength(1, length);
    made->compute();
    return *made;
  }
};

TEST_F(ReinfPreviewTest, TheSectionShowsEveryBarAgainstTheMemberWhereTheEntryEnds) {
  // Entry 1 ends 40 ft into the haunch, where the member is 7.5 ft deep.
  for (const std::string location : {"B", "T"}) {
    SCOPED_TRACE(location);
    ReinfFlexRow& bars = row(location, 0.0, 140.0);
    const PreviewCurves curves = buildRowPreview(bars, "SECT", 1, true);
    ASSERT_EQ(curves.boundaries, std::vector<int>{1});
    ASSERT_EQ(curves.count(), 2);
    expectNear(curves.x[0], bars.getRowPositionsParallel(1, false));
    const std::vector<double> heights = bars.getRowPositionsNormal(1, false);
    if (location == "B") {
      expectNear(curves.y[0], minus(heights, 3.75));
    } else {
      std::vector<double> below;
      for (double h : heights) below.push_back(3.75 - h);
      expectNear(curves.y[0], below);
    }
    expectNear(curves.x[1], {-4.0, 4.0, 4.0, -4.0, -4.0});
    expectNear(curves.y[1], {3.75, 3.75, -3.75, -3.75, 3.75});
    // Without the member the bars stay measured from the face.
    expectNear(buildRowPreview(bars, "SECT", 1, false).y[0], heights);
    input().removeReinforcementFlexure(0);
  }
}

TEST_F(ReinfPreviewTest, ABottomRowInElevationFollowsTheSoffitAcrossTheHaunch) {
  ReinfFlexRow& bars = row("B", 0.0, 180.0);
  const double h = bars.getPositionsNormal(0.0, true).front();
  const PreviewCurves curves = buildRowPreview(bars, "ELEV", 0, true);
  ASSERT_EQ(curves.boundaries, std::vector<int>{1});
  ASSERT_EQ(curves.count(), 2);
  expectNear(curves.x[0], {0.0, 100.0, 100.0, 180.0});
  expectNear(curves.y[0], {h - 6.0, h - 6.0, h - 6.0, h - 9.0});
  expectNear(curves.x[1], {0, 0, 0, 100, 100, 100, 100, 100, 100, 180, 180, 180, 180, 0});
  expectNear(curves.y[1], {-6, 0, -6, -6, 0, -6, -6, 0, -6, -9, 0, -9, 0, 0});
  ASSERT_EQ(curves.labels.size(), 2U);
  EXPECT_EQ(curves.labels[0].text, "Span 1");
  EXPECT_DOUBLE_EQ(curves.labels[0].x, 50.0);
  EXPECT_EQ(curves.labels[1].text, "Span 2");
  EXPECT_DOUBLE_EQ(curves.labels[1].x, 140.0);

  // A segment end inside the haunch becomes a point of the soffit, at its interpolated depth.
  bars.setLength(1, 140.0);
  bars.appendSegment(-1);
  bars.setLength(2, 40.0);
  bars.compute();
  const PreviewCurves split = buildRowPreview(bars, "ELEV", 0, true);
  expectNear(split.x[0], {0.0, 100.0, 100.0, 140.0, 180.0});
  expectNear(split.y[0], {h - 6.0, h - 6.0, h - 6.0, h - 7.5, h - 9.0});
}

TEST_F(ReinfPreviewTest, WithoutTheMemberBundlesAreStraightLinesAndATopRowHangsDown) {
  for (const std::string location : {"B", "T"}) {
    SCOPED_TRACE(location);
    ReinfFlexRow& bars = row(location, 0.0, 180.0);
    const PreviewCurves curves = buildRowPreview(bars, "ELEV", 0, false);
    ASSERT_EQ(curves.count(), 3);
    EXPECT_EQ(curves.boundaries, std::vector<int>{3});
    EXPECT_TRUE(curves.labels.empty());
    const double sign = location == "T" ? -1.0 : 1.0;
    for (int b = 0; b < 3; ++b) {
      expectNear(curves.x[b], {0.0, 180.0});
      const double start = bars.getRowPositionsNormal(0, true)[b];
      expectNear(curves.y[b], {sign * start, sign * bars.getRowPositionsNormal(1, true)[b]});
    }
    input().removeReinforcementFlexure(0);
  }
}

TEST_F(ReinfPreviewTest, ThePlanDrawsVertexLinesForABottomRowAndEdgesForATopRow) {
  struct Case {
    std::string location;
    int memberCurves;
  };
  // Per span: a bottom row the five vertices of the closed outline, a top row the two edges;
  // then the two ends.
  for (const Case& c : std::vector<Case>{{"B", 2 * (5 + 2)}, {"T", 2 * (2 + 2)}}) {
    SCOPED_TRACE(c.location);
    ReinfFlexRow& bars = row(c.location, 0.0, 180.0);
    const PreviewCurves curves = buildRowPreview(bars, "PLAN", 0, true);
    ASSERT_EQ(curves.boundaries, std::vector<int>{3});
    ASSERT_EQ(curves.count(), 3 + c.memberCurves);
    expectNear(curves.y[0],
               {bars.getRowPositionsParallel(0, true)[0], bars.getRowPositionsParallel(1, true)[0]});
    const int firstMember = 3;
    if (c.location == "B") {
      // The rectangle's first vertex is at its left (x -4): plan y is minus the section's x.
      expectNear(curves.x[firstMember], {0.0, 100.0});
      expectNear(curves.y[firstMember], {4.0, 4.0});
    } else {
      expectNear(curves.y[firstMember], {4.0, 4.0});
      expectNear(curves.y[firstMember + 1], {-4.0, -4.0});
    }
    // The span's ends, across the member.
    expectNear(curves.x[firstMember + c.memberCurves / 2 - 2], {0.0, 0.0});
    expectNear(curves.y[firstMember + c.memberCurves / 2 - 2], {4.0, -4.0});
    expectNear(curves.x[firstMember + c.memberCurves / 2 - 1], {100.0, 100.0});
    input().removeReinforcementFlexure(0);
  }
}

TEST_F(ReinfPreviewTest, SectionsAtOneDistanceAreJoinedByTheEdgesOnly) {
  // The second span steps from 6 ft to 9 ft at 40 ft: two sections stand there.
  const std::vector<BaseShape*> shapes = spans[1]->getSectionShapes();
  spans[1]->setSectionShapes({shapes[0], shapes[0], shapes[1], shapes[1]}, {0.0, 40.0, 40.0, 80.0});
  ReinfFlexRow& bars = row("B", 10.0, 30.0);
  bars.setSpan(spans[1]);
  bars.compute();
  const PreviewCurves curves = buildRowPreview(bars, "PLAN", 0, true);
  ASSERT_EQ(curves.count(), 3 + 5 + 2 + 5 + 2);
  for (int k = 3; k < 8; ++k) expectNear(curves.x[k], {0.0, 40.0});
  expectNear(curves.x[8], {40.0, 40.0});
  expectNear(curves.y[8], {4.0, 4.0});
  expectNear(curves.y[9], {-4.0, -4.0});
  for (int k = 10; k < 15; ++k) expectNear(curves.x[k], {40.0, 80.0});
  EXPECT_EQ(curves.labels.size(), 1U);
  EXPECT_NEAR(curves.x[0].front(), 10.0, kTol);
}

TEST_F(ReinfPreviewTest, AGroupStartingBeforeTheBridgeStartsAtMinusThatPart) {
  ReinfFlexRow& bars = row("B", -4.0, 50.0);
  for (const std::string view : {"PLAN", "ELEV"}) {
    SCOPED_TRACE(view);
    const PreviewCurves curves = buildRowPreview(bars, view, 0, false);
    expectNear(curves.x[0], {-4.0, 46.0});
  }
  const PreviewCurves soffit = buildRowPreview(bars, "ELEV", 0, true);
  EXPECT_NEAR(soffit.x[0].front(), -4.0, kTol);
  EXPECT_EQ(previewStartX(ReinforcementStart{spans[0], 12.0, 0.0, 10.0}, 10.0), 12.0);
  EXPECT_EQ(previewStartX(ReinforcementStart{nullptr, 12.0, 0.0, 10.0}, 10.0), 0.0);
}

TEST_F(ReinfPreviewTest, TheLooksMarkBarsAndMember) {
  PreviewCurves curves;
  for (int i = 0; i < 3; ++i) curves.add({0.0}, {0.0});
  curves.boundaries = {1};
  const PreviewCurveLook bar{3, 1, 0}, diamond{3, 0, 3}, member{1, 1, 0};
  EXPECT_EQ(rowCurveLooks(curves, false), (std::vector<PreviewCurveLook>{bar, member, member}));
  EXPECT_EQ(rowCurveLooks(curves, true), (std::vector<PreviewCurveLook>{diamond, member, member}));
}

// Stirrups of three segments of 20 ft at 5 ft.
class StirrupPreviewTest : public ReinfPreviewTest {
 protected:
  ReinfShearStirrup& stirrups(double start) {
    ReinfShearStirrup* group = addStirrups("Stirrups", spans[0], steel);
    group->setStartDistance(start);
    group->setLength(1, 20.0);
    group->setSpacing(1, 5.0);
    for (int i = 2; i <= 3; ++i) {
      group->appendSegment(-1);
      group->setLength(i, 20.0);
      group->setSpacing(i, 5.0);
    }
    group->compute();
    return *group;
  }
};

TEST_F(StirrupPreviewTest, NeighbouringSegmentsAlternateAndTheMemberIsDarkBlue) {
  struct Case {
    double start;
    std::vector<int> colours;  // per segment, then the member
  };
  const std::vector<Case> cases = {{0.0, {3, 2, 3, 1}}, {-10.0, {3, 2, 3, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    ReinfShearStirrup& group = stirrups(c.start);
    const PreviewCurves curves = buildStirrupPreview(group, "PLAN", 0, true);
    ASSERT_EQ(curves.boundaries.size(), c.colours.size() - 1);
    const std::vector<PreviewCurveLook> looks = stirrupCurveLooks(curves);
    int from = 0;
    for (std::size_t s = 0; s < c.colours.size(); ++s) {
      const int to = s < curves.boundaries.size() ? curves.boundaries[s] : curves.count();
      ASSERT_LT(from, to);
      for (int k = from; k < to; ++k) EXPECT_EQ(looks[static_cast<std::size_t>(k)].colour, c.colours[s]) << k;
      from = to;
    }
    // Each stirrup stands at one place along the bridge.
    const double x0 = previewStartX(group.getStartLocation(), group.getTotalLength());
    const std::vector<double> positions = group.getStirrupPositions(1);
    ASSERT_FALSE(positions.empty());
    ASSERT_FALSE(curves.x[0].empty());
    EXPECT_NEAR(curves.x[0].front(), x0 + positions.front(), kTol);
    EXPECT_NEAR(curves.x[0].back(), x0 + positions.front(), kTol);
    input().removeReinforcementShear(0);
  }
}

TEST_F(StirrupPreviewTest, ASegmentWithoutStirrupsDoesNotSwitchTheColour) {
  // Segments 1 and 3 have two stirrups each, segment 2 none (no boundary of its own); the member.
  PreviewCurves curves;
  for (int i = 0; i < 5; ++i) curves.add({0.0}, {0.0});
  curves.boundaries = {2, 4};
  std::vector<int> colours;
  for (const PreviewCurveLook& look : stirrupCurveLooks(curves)) colours.push_back(look.colour);
  EXPECT_EQ(colours, (std::vector<int>{3, 3, 2, 2, 1}));
}

TEST_F(StirrupPreviewTest, TheSectionShowsTheStirrupsThenTheMember) {
  ReinfShearStirrup& group = stirrups(0.0);
  ReinfShearStirrup::Polylines xs, ys;
  group.getSectionPolylinesAtSegmentEnd(1, false, xs, ys);
  const PreviewCurves curves = buildStirrupPreview(group, "SECT", 1, true);
  ASSERT_EQ(curves.boundaries, std::vector<int>{static_cast<int>(xs.size())});
  ASSERT_EQ(curves.count(), static_cast<int>(xs.size()) + 1);
  expectNear(curves.y[0], ys[0]);
  expectNear(curves.y.back(), {3.0, 3.0, -3.0, -3.0, 3.0});
  const std::vector<PreviewCurveLook> looks = stirrupCurveLooks(curves);
  EXPECT_EQ(looks.front().colour, 3);
  EXPECT_EQ(looks.back().colour, 1);
}

// Without a group there is nothing to preview: the placeholder the pages hold draws no bars. A
// click on New brings a group, and its bars.
TEST_F(ReinfPreviewTest, WithoutAGroupThePreviewIsEmpty) {
  DlgReinfRow dialog(manager(), sink);
  dialog.OnInitDialog();
  dialog.show();
  const auto inked = [&dialog] {
    const QImage picture = dialog.preview().grab().toImage();
    const QRgb background = picture.pixel(picture.width() / 2, 2);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != background;
    return count;
  };
  const int empty = inked();
  input_events::clickOn(*dialog.GetDlgItem(DlgReinfRow::kNewGroupId));
  const int drawn = inked();
  EXPECT_GT(drawn, 200);
  EXPECT_LT(empty * 10, drawn) << empty;
}

class ReinfPreviewPictures : public ReinfPreviewTest {};

TEST_F(ReinfPreviewPictures, Screenshots) {
  ReinfFlexRow& bars = row("B", -4.0, 170.0);
  bars.appendSegment(-1);
  bars.setLength(2, 10.0);
  bars.compute();
  DlgReinfRow dialog(manager(), sink);
  dialog.setCurrentGroup(0);
  dialog.OnInitDialog();
  // The section where segment 1 ends, 30 ft into the haunch.
  dialog.chooseEntry(DlgReinfRow::kSegmentListId, 1);
  const char* names[] = {"reinf-row-section", "reinf-row-plan", "reinf-row-elevation"};
  for (int view = 0; view < 3; ++view) {
    dialog.chooseEntry(DlgReinfRow::kGraphTypeId, view);
    EXPECT_EQ(dialog.preview().message(), "");
    saveScreenshot(dialog, names[view]);
  }

  addStirrups("Stirrups", spans[1], steel);
  DlgReinfStirrup shear(manager(), sink);
  shear.OnInitDialog();
  shear.chooseEntry(DlgReinfStirrup::kGraphTypeId, 1);
  saveScreenshot(shear, "reinf-stirrup-plan");
}

}  // namespace
