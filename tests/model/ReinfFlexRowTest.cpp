/*
 * Tests how a row of flexural bars derives its layout, where its bars lie across and along a line
 * of spans, and how it survives copying, saving and loading. A row keeps parallel tables with one
 * entry per section: entry 0 is the start, and later entries close the segments, each with its own
 * length. Setters change inputs, and compute() then derives the bundle count, spacings and widths
 * that the position queries read. Expected values are built in metres or millimetres and converted
 * to feet, so derived lengths are compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "model/ReinfFlexFactory.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinforcementTestSupport.h"
#include "sections/ReinfBundle.h"
#include "sections/SteelMaterial.h"
#include "support/ModelEnvironment.h"

namespace reinf_flex_row_test {

// Internal lengths are feet.
constexpr double kM = 1.0 / 0.3048;
constexpr double kMm = kM / 1000.0;
constexpr double kInch = 1.0 / 12.0;
constexpr double kTol = 1e-9;

class ReinfFlexRowTest : public ModelTest {};

// The defaults follow the current unit system, so use() must run before the row is constructed.
// The US case gives 10 ft / 1 ft = 10 spacings, hence 11 bundles, the same count as in SI. A new
// row is already computed, but has neither span nor material.
TEST_F(ReinfFlexRowTest, NewRowInEachUnitSystem) {
  const struct {
    int units;
    SpecKind spec;
    double length, cover, spacing, width;
    int bundles;
  } cases[] = {
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 10 * kM, 50 * kMm, 300 * kMm, 3 * kM, 11},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 30.0, 2 * kInch, 1.0, 10.0, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    use(c.units, c.spec);
    ReinfFlexRow row;
    EXPECT_TRUE(row.isComputed());
    EXPECT_EQ(row.getClassName(), "ReinfFlexRow");
    EXPECT_EQ(row.getRowLocation(), "B");
    EXPECT_TRUE(row.getConformsToProfile());
    EXPECT_EQ(row.getSpan(), nullptr);
    EXPECT_EQ(row.getMaterial(), nullptr);
    ASSERT_EQ(row.getNumSegments(), 2);
    // Entry 0 only marks the starting section, so its length is zero; the first segment's length
    // sits at index 1.
    EXPECT_EQ(row.getLength(0), 0.0);
    EXPECT_NEAR(row.getLength(1), c.length, kTol);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(row.getCover(i), c.cover, kTol);
      EXPECT_EQ(row.getLayoutType(i), "S");
      EXPECT_NEAR(row.getSpacing(i), c.spacing, kTol);
      EXPECT_NEAR(row.getWidth(i), c.width, kTol);
      EXPECT_EQ(row.getOffset(i), 0.0);
    }
    // 3.0 m / 300 mm is 10 whole spacings however the conversion rounds.
    EXPECT_EQ(row.getNumBundles(), c.bundles);
    EXPECT_EQ(row.getBundle()->getBarSize(), c.units == ModelEnvironment::kSI ? 25 : 8);
  }
}

// Entry 0 settles the bundle count for the whole row, and later entries must fit that count. The
// layout code tells which quantity is derived and which ones are taken as given.
TEST_F(ReinfFlexRowTest, LayoutCodesDeriveCountSpacingOrWidth) {
  // Row 0 "S": count from width and spacing, a whole quotient in the user's units counting whole.
  const struct {
    double width, spacing;
    int bundles;
  } starts[] = {
      {3.2 * kM, 0.5 * kM, 7},   {0.0, 0.5 * kM, 1},
      {2.0 * kM, 0.0, 1},        {2.5 * kM, 250 * kMm, 11},  // the internal quotient is 9.9999999999999982
      {9.3 * kM, 300 * kMm, 32},
  };
  for (const auto& c : starts) {
    SCOPED_TRACE(c.width);
    ReinfFlexRow row;
    row.setWidth(0, c.width);
    row.setSpacing(0, c.spacing);
    row.compute();
    EXPECT_EQ(row.getNumBundles(), c.bundles);
  }
  // The same through the user's own value texts.
  ReinfFlexRow typed;
  // Parsing text may round differently from multiplying by the constants above, so the whole
  // quotient of 10 has to be recognised on this route too.
  typed.setWidth(0, unitConverter.parseValue("2.5 m"));
  typed.setSpacing(0, unitConverter.parseValue("250 mm"));
  typed.compute();
  EXPECT_EQ(typed.getNumBundles(), 11);

  ReinfFlexRow byCount;
  // With "N" at the start, count and width are given and the spacing follows: 2.0 m over the 4
  // gaps between 5 bundles is 0.5 m.
  byCount.setLayoutType(0, "N");
  byCount.setNumBundles(5);
  byCount.setWidth(0, 2.0 * kM);
  byCount.compute();
  EXPECT_NEAR(byCount.getSpacing(0), 0.5 * kM, kTol);
  // One bundle has no gaps, so there is nothing to divide by and the entered spacing must stay
  // exactly as it was.
  byCount.setNumBundles(1);
  byCount.setSpacing(0, 0.123);
  byCount.compute();
  EXPECT_EQ(byCount.getSpacing(0), 0.123);

  ReinfFlexRow ends;
  ends.setLayoutType(0, "N");
  ends.setNumBundles(7);
  // The end entry still has its default code "S", so its width comes from the count fixed at the
  // start: 6 gaps of 0.25 m make 1.5 m.
  ends.setSpacing(1, 0.25 * kM);
  ends.compute();
  EXPECT_NEAR(ends.getWidth(1), 1.5 * kM, kTol);
  // "W" reverses the derivation at the end section: 1.2 m over the same 6 gaps gives 0.2 m.
  ends.setLayoutType(1, "W");
  ends.setWidth(1, 1.2 * kM);
  // Changing the layout inputs drops the computed state, so derived values may be read only after
  // another compute().
  EXPECT_FALSE(ends.isComputed());
  ends.compute();
  EXPECT_NEAR(ends.getSpacing(1), 0.2 * kM, kTol);
}

TEST_F(ReinfFlexRowTest, BundlePositionsAcrossAndFromTheFace) {
  ReinfFlexRow row;
  row.setLayoutType(0, "N");
  row.setNumBundles(3);
  row.setWidth(0, 0.6 * kM);
  // Three bundles at 0.3 m give the end the same 0.6 m width as the start, so one set of expected
  // positions serves both sections.
  row.setSpacing(1, 0.3 * kM);
  row.compute();
  // Bar diameter used for the expected positions: a bar touching the cover has its centre at cover
  // plus d/2. For "2V" the second bar sits one diameter deeper, so with 50 mm cover the centres
  // lie at 64.351 mm and 93.053 mm. For "2H" the two bars sit d/2 either side of the bundle
  // centre, and asking per bundle returns just that centre.
  const double d = 28.702 * kMm;
  const struct {
    const char* type;
    bool perBundle;
    std::vector<double> parallel;
    std::vector<double> normal;
  } cases[] = {
      {"1B", false, {-0.3 * kM, 0.0, 0.3 * kM}, std::vector<double>(3, 50 * kMm + d / 2)},
      {"2H",
       false,
       {-0.3 * kM - d / 2, -0.3 * kM + d / 2, -d / 2, d / 2, 0.3 * kM - d / 2, 0.3 * kM + d / 2},
       std::vector<double>(6, 50 * kMm + d / 2)},
      {"2H", true, {-0.3 * kM, 0.0, 0.3 * kM}, std::vector<double>(3, 50 * kMm + d / 2)},
      {"2V",
       false,
       {-0.3 * kM, -0.3 * kM, 0.0, 0.0, 0.3 * kM, 0.3 * kM},
       {50 * kMm + d / 2, 50 * kMm + 1.5 * d, 50 * kMm + d / 2, 50 * kMm + 1.5 * d, 50 * kMm + d / 2,
        50 * kMm + 1.5 * d}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.perBundle ? " per bundle" : " per bar"));
    // Works on a copy and hands it back through setBundle(). The bundle is computed first, and the
    // positions are then read without computing the row again.
    ReinfBundle bundle = *row.getBundle();
    bundle.setBundleType(c.type);
    bundle.compute();
    row.setBundle(bundle);
    for (int i = 0; i < 2; ++i) {
      const std::vector<double> parallel = row.getRowPositionsParallel(i, c.perBundle);
      const std::vector<double> normal = row.getRowPositionsNormal(i, c.perBundle);
      ASSERT_EQ(parallel.size(), c.parallel.size());
      ASSERT_EQ(normal.size(), c.normal.size());
      for (std::size_t j = 0; j < parallel.size(); ++j) {
        EXPECT_NEAR(parallel[j], c.parallel[j], kTol);
        EXPECT_NEAR(normal[j], c.normal[j], kTol);
      }
    }
  }
  // Position queries need a computed row and must throw rather than answer from stale values.
  row.invalidate();
  try {
    row.getRowPositionsParallel(0, true);
    FAIL() << "answered";
  } catch (const MsgErrException& error) {
    EXPECT_EQ(error.getText(), "Programmer Error:\r\nReinfFlexRow - has not been computed");
  }
}

TEST_F(ReinfFlexRowTest, LayoutVariesLinearlyAlongASegment) {
  // The row is given a pointer to a span, so the spans are declared first and outlive it.
  SpanRow spans({40 * kM});
  ReinfFlexRow row;
  row.setSpan(spans.span(0));
  // Only the end section is changed, so offset and cover grow along the 10 m segment. At 4 m the
  // offset is 0.4 of 1.0 m, and the cover is 50 + 0.4 * 100 = 90 mm. The positions are read with
  // no compute() in between.
  row.setOffset(1, 1.0 * kM);
  row.setCover(1, 150 * kMm);
  const double d = 28.702 * kMm;
  const std::vector<double> base = row.getRowPositionsParallel(0, true);
  const std::vector<double> shifted = row.getPositionsParallelAt(spans.span(0), 4 * kM, '0', true);
  ASSERT_EQ(shifted.size(), base.size());
  for (std::size_t j = 0; j < base.size(); ++j) EXPECT_NEAR(shifted[j], base[j] + 0.4 * kM, kTol);
  const std::vector<double> normal = row.getPositionsNormal(4 * kM, true);
  ASSERT_EQ(normal.size(), base.size());
  EXPECT_NEAR(normal[0], 90 * kMm + d / 2, kTol);
  // Past the end of the row the answer is an empty list, not an exception; even a thousandth of a
  // foot beyond is outside.
  EXPECT_TRUE(row.getPositionsParallel(10 * kM + 1e-3, true).empty());
  EXPECT_TRUE(row.getPositionsNormalAt(spans.span(0), 12 * kM, '0', true).empty());
}

TEST_F(ReinfFlexRowTest, StartBehindItsSpanOrBeforeTheBridge) {
  SpanRow spans({30 * kM, 40 * kM, 20 * kM});
  ReinfFlexRow row;
  row.setSpan(spans.span(1));
  // A negative start distance reaches back into the span behind: 2 m before the second span is 28
  // m along the 30 m first one. Nothing is cut off, so the full 10 m remain.
  row.setStartDistance(-2 * kM);
  ReinforcementStart start = row.getStartLocation();
  EXPECT_EQ(start.span, spans.span(0));
  EXPECT_NEAR(start.start, 28 * kM, kTol);
  EXPECT_EQ(start.cut, 0.0);
  EXPECT_NEAR(start.remaining, 10 * kM, kTol);

  // With no span behind, the part before the bridge is cut: 2 m are lost and 8 m remain. Distances
  // along the row still count from its uncut start, so the bridge's beginning is 2 m along.
  row.setSpan(spans.span(0));
  start = row.getStartLocation();
  EXPECT_EQ(start.span, spans.span(0));
  EXPECT_EQ(start.start, 0.0);
  EXPECT_NEAR(start.cut, 2 * kM, kTol);
  EXPECT_NEAR(start.remaining, 8 * kM, kTol);
  EXPECT_NEAR(row.getDistanceAlong(spans.span(0), 0.0, '0'), 2 * kM, kTol);
  Span* span = nullptr;
  double distance = 0.0;
  // 1 m along lies in the cut part and cannot be located, while 5 m along is 5 - 2 = 3 m into the
  // first span.
  EXPECT_FALSE(row.locate(1 * kM, span, distance));
  EXPECT_TRUE(row.locate(5 * kM, span, distance));
  EXPECT_EQ(span, spans.span(0));
  EXPECT_NEAR(distance, 3 * kM, kTol);

  // Wholly before the bridge: no start, no point, nothing located.
  row.setStartDistance(-12 * kM);
  EXPECT_EQ(row.getStartLocation().span, nullptr);
  EXPECT_FALSE(row.containsPoint(spans.span(0), 0.0, '0'));

  ReinfFlexRow unplaced;
  // A row without a span has no position, which is reported by the same -1 as a point off the row.
  EXPECT_EQ(unplaced.getDistanceAlong(spans.span(0), 1.0, '0'), -1.0);
}

TEST_F(ReinfFlexRowTest, EndsBelongOnlyToTheirOwnSide) {
  SpanRow spans({30 * kM, 40 * kM});
  ReinfFlexRow row;
  row.setSpan(spans.span(0));
  row.setStartDistance(25 * kM);  // 10 m: 5 m in the first span, 5 m in the second
  // The side character tells whether the point is meant just before ('-'), at ('0') or just after
  // ('+') the distance. The row's start therefore rejects '-' and its end rejects '+', while '0'
  // is accepted at both. The end of the first span and the beginning of the second are both 5 m
  // along.
  const struct {
    int span;
    double d;
    char side;
    double along;  // -1 off the row
  } cases[] = {
      {0, 25 * kM, '-', -1.0},   {0, 25 * kM, '0', 0.0}, {0, 25 * kM, '+', 0.0},   {0, 24 * kM, '0', -1.0},
      {0, 30 * kM, '0', 5 * kM}, {1, 0.0, '+', 5 * kM},  {1, 3 * kM, '0', 8 * kM}, {1, 5 * kM, '-', 10 * kM},
      {1, 5 * kM, '0', 10 * kM}, {1, 5 * kM, '+', -1.0}, {1, 6 * kM, '0', -1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.span) + " " + std::to_string(c.d) + " " + c.side);
    const double along = row.getDistanceAlong(spans.span(c.span), c.d, c.side);
    if (c.along < 0)
      EXPECT_EQ(along, -1.0);
    else
      EXPECT_NEAR(along, c.along, kTol);
    // containsPoint() has to agree with getDistanceAlong() for the same point and side.
    EXPECT_EQ(row.containsPoint(spans.span(c.span), c.d, c.side), c.along >= 0);
  }
  Span* span = nullptr;
  double distance = 0.0;
  ASSERT_TRUE(row.locate(5 * kM, span, distance));  // a span boundary belongs to the span behind
  EXPECT_EQ(span, spans.span(0));
  EXPECT_NEAR(distance, 30 * kM, kTol);
  ASSERT_TRUE(row.locate(8 * kM, span, distance));
  EXPECT_EQ(span, spans.span(1));
  EXPECT_NEAR(distance, 3 * kM, kTol);
  EXPECT_FALSE(row.locate(10.5 * kM, span, distance));
}

TEST_F(ReinfFlexRowTest, FindSegmentAtBoundariesAndPastTheEnd) {
  ReinfFlexRow row;
  // After the append there are two segments, set to 4 and 6 ft, 10 ft in total. Segments are
  // numbered from 1, and the joint at 4.0 belongs to the earlier one.
  row.appendSegment(-1);
  row.setLength(1, 4.0);
  row.setLength(2, 6.0);
  const struct {
    double along;
    int segment;
    double local;
  } cases[] = {
      {-0.1, -1, -1.0}, {0.0, 1, 0.0},         {4.0, 1, 4.0},           {4.5, 2, 0.5},
      {10.0, 2, 6.0},   {10.0 + 1e-7, 2, 6.0}, {10.0 + 1e-5, -1, -1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.along);
    int segment = 0;
    double local = 0.0;
    // Slightly past the end still counts as the last segment: 1e-7 is accepted and 1e-5 is not.
    // The accepted overshoot is clamped to a local distance of 6.0, which the tight 1e-12
    // tolerance checks. Outside the row both outputs are -1.
    row.findSegment(c.along, segment, local);
    EXPECT_EQ(segment, c.segment);
    EXPECT_NEAR(local, c.local, 1e-12);
  }
}

TEST_F(ReinfFlexRowTest, SegmentsCopiesAndMaterials) {
  ReinfFlexRow row;
  // The call returns the index of the new entry, which takes over the length of the last segment
  // and so doubles the total.
  EXPECT_EQ(row.appendSegment(-1), 2);
  EXPECT_EQ(row.getNumSegments(), 3);
  EXPECT_EQ(row.getLength(2), row.getLength(1));
  EXPECT_NEAR(row.getTotalLength(), 2 * row.getLength(1), kTol);
  row.removeSegment(1);
  EXPECT_EQ(row.getNumSegments(), 2);

  SteelMaterial steel;
  SteelMaterial other;
  row.setMaterial(&steel);
  EXPECT_EQ(row.usesMaterial(&steel), 1);
  EXPECT_EQ(row.usesMaterial(&other), 0);

  row.setName("Top");
  std::unique_ptr<ReinfFlexRow> copy(row.clone());
  EXPECT_EQ(copy->getName(), "Top");
  // The material is referenced, so the copy points to the same object; the bundle is owned by each
  // row, and changing it through the copy must leave the original at "1B".
  EXPECT_EQ(copy->getMaterial(), &steel);
  EXPECT_NE(copy->getBundle(), row.getBundle());  // the bundle is never shared
  copy->getBundle()->setBundleType("3B");
  EXPECT_EQ(row.getBundle()->getBundleType(), "1B");
  ReinfFlexRow assigned;
  assigned = *copy;
  EXPECT_EQ(assigned.getBundle()->getBundleType(), "3B");
}

TEST_F(ReinfFlexRowTest, SaveLoadSaveGivesTheSameBytes) {
  const struct {
    int units;
    SpecKind spec;
  } systems[] = {{ModelEnvironment::kSI, SpecKind::LrfdSI}, {ModelEnvironment::kUS, SpecKind::LrfdUS}};
  for (const auto& s : systems) {
    SCOPED_TRACE(s.units);
    use(s.units, s.spec);
    // The values are moved away from their defaults, so a field dropped on saving or loading would
    // show in the checks below.
    ReinfFlexRow row;
    row.setName("Bottom bars");
    row.setRowLocation("T");
    row.setConformsToProfile(false);
    row.appendSegment(-1);
    row.setLayoutType(2, "W");
    row.setWidth(2, 2.0);
    row.setOffset(2, 0.5);
    ReinfBundle bundle = *row.getBundle();
    bundle.setBundleType("2V");
    bundle.compute();
    row.setBundle(bundle);
    row.compute();
    const std::string document = expectStableRoundTrip(row);
    ReinfFlexRow loaded;
    persist_test::loadObject(document, loaded);
    EXPECT_EQ(loaded.getRowLocation(), "T");
    EXPECT_FALSE(loaded.getConformsToProfile());
    EXPECT_EQ(loaded.getNumSegments(), 3);
    EXPECT_EQ(loaded.getNumBundles(), row.getNumBundles());
    EXPECT_EQ(loaded.getBundle()->getBundleType(), "2V");
    // Loading leaves the row ready for queries, with no compute() call by the caller.
    EXPECT_TRUE(loaded.isComputed());
  }
}

// Loads into a fresh row and returns the refusal message, or "loaded" when nothing was refused.
// Other exception types are not caught and fail the calling test.
std::string refusal(const std::string& document) {
  ReinfFlexRow row;
  try {
    persist_test::loadObject(document, row);
  } catch (const PersistenceException& error) {
    return error.what();
  }
  return "loaded";
}

// Replaces the first occurrence of from in text.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // A missing pattern must fail here, as the case would otherwise run on the unedited document.
  // EXPECT is used because ASSERT cannot return from a function that yields a value.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(ReinfFlexRowTest, LoadingTrustsNoStoredCount) {
  ReinfFlexRow row;
  row.setNumBundles(3);
  // With "N" the count is an input, so compute() keeps the 3 that the edits below search for.
  row.setLayoutType(0, "N");
  row.compute();
  const std::string document = persist_test::saveObject(row);
  // Each edit breaks one rule, and the message must name the offending key. Covers with one entry
  // disagrees with the two lengths. The "no rows" case empties all six tables together, so their
  // sizes still match and the refusal must come from the zero count itself. The last case puts a
  // minus sign before the stored 10 m, which is 32.808 ft.
  const struct {
    const char* what;
    std::string document;
    const char* key;
  } cases[] = {
      {"bundles negative", edited(document, "<NumBundles Type='I'> 3 ", "<NumBundles Type='I'> -1 "),
       "NumBundles"},
      {"bundles huge", edited(document, "<NumBundles Type='I'> 3 ", "<NumBundles Type='I'> 10001 "),
       "NumBundles"},
      {"short table", edited(document, "<Covers Type='_' Size='2'>", "<Covers Type='_' Size='1'>"), "Covers"},
      {"no rows",
       edited(edited(edited(edited(edited(edited(document, "<Lengths Type='_' Size='2'>",
                                                 "<Lengths Type='_' Size='0'>"),
                                          "<Covers Type='_' Size='2'>", "<Covers Type='_' Size='0'>"),
                                   "<LayoutTypes Type='_' Size='2'>", "<LayoutTypes Type='_' Size='0'>"),
                            "<Spacings Type='_' Size='2'>", "<Spacings Type='_' Size='0'>"),
                     "<Widths Type='_' Size='2'>", "<Widths Type='_' Size='0'>"),
              "<Offsets Type='_' Size='2'>", "<Offsets Type='_' Size='0'>"),
       "Lengths"},
      {"zero length", edited(document, "<_2 Type='R'> 32.808", "<_2 Type='R'> -32.808"), "Lengths"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = refusal(c.document);
    EXPECT_NE(message.find(c.key), std::string::npos) << message;
  }
  // The unedited document loads, so the refusals above are caused by the edits alone.
  EXPECT_EQ(refusal(document), "loaded");
}

TEST_F(ReinfFlexRowTest, FactoryKnowsOnlyTheRow) {
  ReinfFlexFactory factory;
  std::unique_ptr<PersistentObject> row(factory.create("ReinfFlexRow"));
  ASSERT_NE(dynamic_cast<ReinfFlexRow*>(row.get()), nullptr);
  // The name must match exactly, including case; an empty, partial or foreign name gives null
  // rather than an exception.
  for (const char* name : {"ReinfFlex", "", "ReinfShearStirrup", "reinfflexrow"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<PersistentObject> none(factory.create(name));
    EXPECT_EQ(none, nullptr);
  }
}

}  // namespace reinf_flex_row_test
