/*
 * Exercises a stirrup group first on its own and then placed on a row of spans, from its defaults
 * through stirrup positions and drawn outlines to copying and saving. Segment 0 carries the start
 * distance and the stirrups stand from segment 1 on, so the tests address the first stretch of
 * stirrups as 1. The geometry tests set lengths, spacings and leg counts, ask for positions or
 * polylines, and compare them with values worked out by hand in feet. The persistence tests save a
 * group to text and load it again, both unchanged and with single entries edited so that loading
 * must refuse them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "model/ReinfShearFactory.h"
#include "model/ReinfShearStirrup.h"
#include "model/ReinforcementTestSupport.h"
#include "sections/GirderShape.h"
#include "sections/ReinfBundle.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "support/ModelEnvironment.h"

namespace reinf_shear_stirrup_test {

// Internal lengths are feet.
constexpr double kM = 1.0 / 0.3048;
constexpr double kInch = 1.0 / 12.0;
constexpr double kTol = 1e-9;
// The stirrups' drawing cover and hook length.
constexpr double kCover = 2.0 * kInch;
constexpr double kHook = 5.0 * kInch;

using Polylines = ReinfShearStirrup::Polylines;

// Text with a unit becomes an internal value through the global converter. Defaults can then be
// compared exactly, with EXPECT_EQ, instead of within a tolerance.
double value(const char* text) {
  return unitConverter.parseValue(text);
}

// Returns the text of a MsgErrException, or "no error" when the call returns normally, so a
// missing throw shows up as a plain string mismatch. An exception of another type is not caught
// here and fails the test.
std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const MsgErrException& error) {
    return error.getText();
  }
  return "no error";
}

class ReinfShearStirrupTest : public ModelTest {};

TEST_F(ReinfShearStirrupTest, NewGroupInEachUnitSystem) {
  const struct {
    int units;
    SpecKind spec;
    const char* length;
    const char* spacing;
    int size;
  } cases[] = {
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "6.0 m", "450.0 mm", 16},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, "20.0 ft", "18.0 in", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The unit system has to be active before the group is constructed, because the defaults
    // checked below differ between the two systems and are taken on construction.
    use(c.units, c.spec);
    ReinfShearStirrup group;
    EXPECT_TRUE(group.isComputed());
    EXPECT_EQ(group.getClassName(), "ReinfShearStirrup");
    EXPECT_EQ(group.getSpan(), nullptr);
    ASSERT_EQ(group.getNumSegments(), 2);
    EXPECT_EQ(group.getStartDistance(), 0.0);
    EXPECT_EQ(group.getLength(1), value(c.length));
    // Two segments must not share one bundle object, or editing the bars of one would change the
    // other.
    EXPECT_NE(group.getBundle(0), group.getBundle(1));
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(group.getSpacing(i), value(c.spacing));
      EXPECT_EQ(group.getNumVertLegs(i), 2);
      EXPECT_EQ(group.getMaterial(i), nullptr);
      EXPECT_EQ(group.getBundle(i)->getBundleType(), "1B");
      EXPECT_EQ(group.getBundle(i)->getBarSize(), c.size);
      EXPECT_TRUE(group.getBundle(i)->isComputed());
    }
  }
}

// The expected values follow from the number of spacings rounded up. For 6.0 m at 450 mm, 6.0 /
// 0.45 = 13.33 gives 14 stirrups; their 13 gaps take 5.85 m, and half of the remaining 0.15 m puts
// the first at 0.075 m. When the spacing divides the length exactly, as 30 ft by 1.5 ft, there are
// 20 stirrups and the first stands half a spacing in, at 0.75 ft.
TEST_F(ReinfShearStirrupTest, StirrupsAreCentredInTheirSegment) {
  const struct {
    int units;
    SpecKind spec;
    const char* length;
    const char* spacing;
    int count;
    double first;  // m, or ft under US
  } cases[] = {
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "6.0 m", "450.0 mm", 14, 0.075},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, "20.0 ft", "18.0 in", 14, 0.25},
      // 31 whole spacings however the conversion rounds: no extra stirrup at the start.
      {ModelEnvironment::kSI, SpecKind::LrfdSI, "9.3 m", "300 mm", 31, 0.15},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, "30.0 ft", "18.0 in", 20, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    use(c.units, c.spec);
    // The table gives the first position in metres or feet, so only the SI cases need scaling to
    // internal feet.
    const double unit = c.units == ModelEnvironment::kSI ? kM : 1.0;
    ReinfShearStirrup group;
    group.setLength(1, value(c.length));
    group.setSpacing(1, value(c.spacing));
    const std::vector<double> positions = group.getStirrupPositions(1);
    // A fatal check, since front() and back() below need a list that is not empty.
    ASSERT_EQ(static_cast<int>(positions.size()), c.count);
    EXPECT_NEAR(positions.front(), c.first * unit, kTol);
    // Symmetric in the segment.
    EXPECT_NEAR(positions.back(), value(c.length) - c.first * unit, 1e-9);
    // With a single stirrup segment, asking for index 0 gives the same list as asking for segment
    // 1.
    EXPECT_EQ(group.getStirrupPositions(0), positions);
  }
}

TEST_F(ReinfShearStirrupTest, LaterSegmentsAndStirrupsOffTheBridge) {
  SpanRow spans({30 * kM});
  RectangleShape rectangle;
  spans.span(0)->setSectionShapes({&rectangle, &rectangle}, {0.0, 30 * kM});
  ReinfShearStirrup group;
  group.setSpan(spans.span(0));
  group.setLength(1, 3 * kM);
  group.setSpacing(1, 1 * kM);
  group.appendSegment(1);
  group.setLength(2, 2 * kM);
  group.setSpacing(2, 0.5 * kM);
  // Positions run from the start of the group, not of the segment: segment 2 begins after the 3 m
  // of segment 1, and its 2 m at 0.5 m hold four stirrups, the first 0.25 m in.
  const std::vector<double> second = group.getStirrupPositions(2);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_NEAR(second.front(), 3 * kM + 0.25 * kM, kTol);

  // A nominal start 1 m before the bridge loses the stirrup at 0.5 m.
  group.setStartDistance(-1 * kM);
  std::vector<double> positions;
  Polylines xs, ys;
  // The second argument leaves out stirrups that have no bridge under them. The positions stay
  // measured along the group: the stirrup reported at 1.5 m stands 0.5 m into the span, because
  // the group starts 1 m before it.
  group.getStirrupSections(1, true, false, positions, xs, ys);
  ASSERT_EQ(positions.size(), 2u);  // each stirrup is one hoop of two legs
  EXPECT_NEAR(positions[0], 1.5 * kM, kTol);
  EXPECT_NEAR(positions[1], 2.5 * kM, kTol);
  positions.clear();
  xs.clear();
  ys.clear();
  // Without that filter all three stirrups of the segment are reported, including the one standing
  // before the bridge.
  group.getStirrupSections(1, false, false, positions, xs, ys);
  EXPECT_EQ(positions.size(), 3u);
}

TEST_F(ReinfShearStirrupTest, EvenlySpacedLegsInARectangle) {
  SpanRow spans({20 * kM});
  RectangleShape rectangle;
  rectangle.setWidth(2.0 * kM);
  rectangle.setDepth(1.0 * kM);
  rectangle.compute();
  spans.span(0)->setSectionShapes({&rectangle, &rectangle}, {0.0, 20 * kM});
  ReinfShearStirrup group;
  group.setSpan(spans.span(0));
  group.setNumVertLegs(1, 4);
  const double hw = 1.0 * kM;
  const double hd = 0.5 * kM;
  Polylines xs, ys;
  // With false, y is measured from the middle of the section, so the top is at +0.5 m and the
  // bottom at -0.5 m. Four legs come as one closed hoop plus two inner legs, hence three
  // polylines.
  group.getSectionPolylines(3 * kM, false, xs, ys);
  ASSERT_EQ(xs.size(), 3u);
  // The hoop runs from the top left corner to the right, down and back, and repeats its first
  // point to close, which makes five points for four corners.
  const std::vector<double> hoopX = {-hw + kCover, hw - kCover, hw - kCover, -hw + kCover, -hw + kCover};
  const std::vector<double> hoopY = {hd - kCover, hd - kCover, -hd + kCover, -hd + kCover, hd - kCover};
  ASSERT_EQ(xs[0].size(), hoopX.size());
  for (std::size_t i = 0; i < hoopX.size(); ++i) {
    EXPECT_NEAR(xs[0][i], hoopX[i], kTol);
    EXPECT_NEAR(ys[0][i], hoopY[i], kTol);
  }
  // The inner legs divide the clear width between the hoop's sides into thirds. With 2 in (0.0508
  // m) of cover that width is 1.8984 m, so the legs stand at about -0.316 m and +0.316 m.
  const double inner = 2 * (hw - kCover);
  EXPECT_NEAR(xs[1][0], -hw + kCover + inner / 3, kTol);
  EXPECT_NEAR(xs[2][1], -hw + kCover + 2 * inner / 3, kTol);

  group.setNumVertLegs(1, 1);
  xs.clear();
  ys.clear();
  // With true, y is measured downward from the top of the section, so the leg runs from -cover to
  // -(depth - cover). A single leg stands on the centre line and ends in a hook at top and bottom,
  // both pointing to +x.
  group.getSectionPolylines(3 * kM, true, xs, ys);
  ASSERT_EQ(xs.size(), 1u);
  const std::vector<double> legX = {kHook, 0.0, 0.0, kHook};
  const std::vector<double> legY = {-kCover, -kCover, -2 * hd + kCover, -2 * hd + kCover};
  for (std::size_t i = 0; i < legX.size(); ++i) {
    EXPECT_NEAR(xs[0][i], legX[i], kTol);
    EXPECT_NEAR(ys[0][i], legY[i], kTol);
  }
  // Off the group: nothing.
  xs.clear();
  group.getSectionPolylines(7 * kM, false, xs, ys);
  EXPECT_TRUE(xs.empty());
}

TEST_F(ReinfShearStirrupTest, LegsByWebInABoxGirderWithThreeInteriorWebs) {
  SpanRow spans({40 * kM});
  BoxGirderShape box;  // 12 m wide, 0.9 m overhangs, 0.6 m slants, symmetric
  spans.span(0)->setSectionShapes({&box, &box}, {0.0, 40 * kM});
  ReinfShearStirrup group;
  group.setSpan(spans.span(0));
  // A four-point polyline is one leg with its two hooks, and a six-point one is a pair of legs.
  // Beyond one leg per web, the extra legs go to the interior webs first, then left, then right: 9
  // legs are four pairs and a single in the right web. At 11, more than two per web, the layout
  // changes to one hoop and nine straight legs, 2 + 9 = 11.
  const struct {
    int legs;
    std::vector<int> pointCounts;  // polylines in order: interior webs, left web, right web
  } cases[] = {
      {2, {4, 4}},          {5, {4, 4, 4, 4, 4}},  {6, {6, 4, 4, 4, 4}},
      {9, {6, 6, 6, 6, 4}}, {10, {6, 6, 6, 6, 6}}, {11, {5, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
  };
  const SectionProperties p = box.getSectionProperties(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.legs);
    group.setNumVertLegs(1, c.legs);
    Polylines xs, ys;
    group.getSectionPolylines(1 * kM, false, xs, ys);
    ASSERT_EQ(xs.size(), c.pointCounts.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
      EXPECT_EQ(static_cast<int>(xs[i].size()), static_cast<int>(c.pointCounts[i]));
      // Hook ends are checked as well as leg ends, so the hooks must lie level with the cover at
      // top or bottom.
      for (double y : ys[i]) {
        const bool atTop = std::fabs(y - (p.CG2top - kCover)) < kTol;
        const bool atBottom = std::fabs(y - (kCover - p.CG2bottom)) < kTol;
        EXPECT_TRUE(atTop || atBottom) << y;
      }
    }
    // In a single leg, point 0 is the tip of the top hook, point 1 the top of the leg and point 2
    // its bottom.
    if (c.legs == 5) {
      // Single legs: the middle web on the axis of symmetry, the outer two mirrored.
      EXPECT_NEAR(xs[1][1], 0.0, 1e-9);
      EXPECT_NEAR(xs[0][1], -xs[2][1], 1e-9);
      // Exterior legs mirrored, their hooks pointing inward.
      EXPECT_NEAR(xs[3][2], -xs[4][2], 1e-9);
      EXPECT_GT(xs[3][0], xs[3][1]);
      EXPECT_LT(xs[4][0], xs[4][1]);
      // The slanted web leans: the top of the left leg lies further out than its bottom.
      EXPECT_LT(xs[3][1], xs[3][2]);
    }
    // The 1.5 m is the 0.9 m overhang plus the 0.6 m slant, which leads from the edge of the deck
    // to the bottom corner of the web.
    if (c.legs == 11) {
      // The hoop from l inside the outer bottom corners of the exterior webs.
      EXPECT_NEAR(xs[0][0], kCover - p.CG2left + 1.5 * kM, 1e-9);
      EXPECT_NEAR(xs[0][1], p.CG2right - kCover - 1.5 * kM, 1e-9);
    }
  }
}

TEST_F(ReinfShearStirrupTest, OutlinesNeedAComputedGroupAndAModel) {
  ReinfShearStirrup group;
  Polylines xs, ys;
  // A new group is already computed but has no span, so this call gets past the first check and
  // fails on the missing model.
  EXPECT_EQ(errorOf([&] { group.getSectionPolylines(1.0, false, xs, ys); }),
            "Programmer Error:\r\nReinfShearStirrup - model does not exist");
  // The group still has no span, yet the message changes, which shows that the computed state is
  // checked before the model.
  group.invalidate();
  EXPECT_EQ(errorOf([&] { group.getSectionPolylines(1.0, false, xs, ys); }),
            "Programmer Error:\r\nReinfShearStirrup - has not been computed");
}

TEST_F(ReinfShearStirrupTest, MaterialsSegmentsAndCopies) {
  SteelMaterial steel;
  SteelMaterial other;
  ReinfShearStirrup group;
  group.setMaterial(0, &steel);
  group.setMaterial(1, &steel);
  // The count is per segment and includes segment 0, although that one only carries the start
  // distance.
  EXPECT_EQ(group.usesMaterial(&steel), 2);
  EXPECT_EQ(group.usesMaterial(&other), 0);

  EXPECT_EQ(group.appendSegment(1), 2);
  EXPECT_NE(group.getBundle(2), group.getBundle(1));
  group.getBundle(2)->setBundleType("2H");
  EXPECT_EQ(group.getBundle(1)->getBundleType(), "1B");
  // The appended segment takes over the length of segment 1, and the start distance is 0, so the
  // total doubles.
  EXPECT_NEAR(group.getTotalLength(), 2 * group.getLength(1), kTol);

  // The caller owns the clone. Bundles are duplicated with it, while materials stay shared
  // pointers to the same steel objects, which therefore have to outlive both groups.
  std::unique_ptr<ReinfShearStirrup> copy(group.clone());
  EXPECT_EQ(copy->getNumSegments(), 3);
  EXPECT_NE(copy->getBundle(2), group.getBundle(2));
  EXPECT_EQ(copy->getBundle(2)->getBundleType(), "2H");
  EXPECT_EQ(copy->getMaterial(1), &steel);
  group.removeSegment(2);
  EXPECT_EQ(group.getNumSegments(), 2);
  *copy = group;
  EXPECT_EQ(copy->getNumSegments(), 2);
}

TEST_F(ReinfShearStirrupTest, SaveLoadSaveGivesTheSameBytes) {
  const struct {
    int units;
    SpecKind spec;
  } systems[] = {{ModelEnvironment::kSI, SpecKind::LrfdSI}, {ModelEnvironment::kUS, SpecKind::LrfdUS}};
  for (const auto& s : systems) {
    SCOPED_TRACE(s.units);
    use(s.units, s.spec);
    ReinfShearStirrup group;
    group.setName("End stirrups");
    group.appendSegment(-1);
    group.setNumVertLegs(2, 4);
    group.setSpacing(2, group.getSpacing(1) / 2);
    group.getBundle(2)->setBarType("A");
    group.getBundle(2)->setBarArea(group.getBundle(1)->getBarArea() * 1.5);
    // Bar type and area have changed, so the bundle is recomputed before the group is saved.
    group.getBundle(2)->compute();
    const std::string document = expectStableRoundTrip(group);
    ReinfShearStirrup loaded;
    persist_test::loadObject(document, loaded);
    ASSERT_EQ(loaded.getNumSegments(), 3);
    EXPECT_EQ(loaded.getNumVertLegs(2), 4);
    EXPECT_EQ(loaded.getBundle(2)->getBarType(), "A");
    // A bundle defined by its area carries no bar size, and this must still be 0 after loading.
    EXPECT_EQ(loaded.getBundle(2)->getBarSize(), 0);
  }
}

// Replaces the first match only. If the text is not found, the test is marked as failed and the
// text comes back unchanged, so a change in the saved format is reported here with the missing
// pattern.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(ReinfShearStirrupTest, LoadingTrustsNoStoredCount) {
  ReinfShearStirrup group;
  // The edits below search for these saved values, so the 3 and the 2.0 must match the patterns.
  // Stored entries count from 1, which puts segment 1 under _2.
  group.setNumVertLegs(1, 3);
  group.setSpacing(1, 2.0);
  const std::string document = persist_test::saveObject(group);
  const auto spacingAt = document.find("<Spacings");
  const std::string spacings = document.substr(spacingAt);
  // Only the text from the spacings table onward is searched, so that an entry of the same form in
  // an earlier table is not edited by mistake.
  auto withSpacing = [&](const std::string& text) {
    return document.substr(0, spacingAt) +
           edited(spacings, "<_2 Type='R'> 2 ", "<_2 Type='R'> " + text + " ");
  };
  // Each case spoils one entry. A spacing of 1e-6 ft, for instance, would mean about 20 million
  // stirrups over the default length, and the short table declares one entry for a group of two
  // segments.
  const struct {
    const char* what;
    std::string document;
    const char* key;
  } cases[] = {
      {"legs negative", edited(document, "<_2 Type='I'> 3 ", "<_2 Type='I'> -1 "), "NumVertLegs"},
      {"legs huge", edited(document, "<_2 Type='I'> 3 ", "<_2 Type='I'> 10001 "), "NumVertLegs"},
      {"zero spacing", withSpacing("0"), "Spacings"},
      {"too many stirrups", withSpacing("1e-6"), "Spacings"},
      {"short table", edited(document, "<NumVertLegs Type='_' Size='2'>", "<NumVertLegs Type='_' Size='1'>"),
       "NumVertLegs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReinfShearStirrup loaded;
    try {
      persist_test::loadObject(c.document, loaded);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& error) {
      // The message has to name the table at fault, not merely report a failure.
      EXPECT_NE(std::string(error.what()).find(c.key), std::string::npos) << error.what();
    }
  }
  // The unedited text still loads, so the refusals above come from the edits alone.
  ReinfShearStirrup loaded;
  persist_test::loadObject(document, loaded);
  EXPECT_EQ(loaded.getNumVertLegs(1), 3);
}

TEST_F(ReinfShearStirrupTest, FactoryKnowsOnlyTheGroup) {
  ReinfShearFactory factory;
  // The factory hands over ownership, and a name it does not know gives a null pointer instead of
  // an exception.
  std::unique_ptr<PersistentObject> group(factory.create("ReinfShearStirrup"));
  ASSERT_NE(dynamic_cast<ReinfShearStirrup*>(group.get()), nullptr);
  for (const char* name : {"ReinfShear", "", "ReinfFlexRow"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<PersistentObject> none(factory.create(name));
    EXPECT_EQ(none, nullptr);
  }
}

}  // namespace reinf_shear_stirrup_test
