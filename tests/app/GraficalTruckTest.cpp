/*
 * Checks the curves GraficalTruck produces for a LongTruck against hand-worked coordinates. Each
 * drawing test sets the truck and its options, sets the plot mapping, then draws through
 * drawAxles, drawAtFront or build, and only then reads back world curves, pixel curves or the hit
 * box. Curves come in a fixed order that the indexes below rely on: one wheel per axle, then the
 * body (or a chassis and one outline per set), then one load bar per axle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/GraficalTruck.h"
#include "spec/LongTruck.h"

// The truck drawing as plain numbers: the mapping it accepts, its wheels, body and load bars in
// world units, and the pixel box a mouse grabs it by.

namespace {

using Curves = std::vector<std::vector<double>>;
using Points = std::vector<std::pair<double, double>>;

// A 100 by 100 pixel plot of 100 by 100 world units with a = 24: a wheel is l = 6 high and m = 6
// wide, its chamfers one unit each way.
constexpr GraficalTruck::PixelRect kRect{0, 0, 100, 100};

// Spacings lie between axles, so there is one fewer than weights and a single axle takes an empty
// list. The two zeros are the smallest and largest gap to a preceding set, which a lone set
// doesn't have.
LongTruck oneSet(const std::vector<double>& weights, const std::vector<double>& spacings) {
  LongTruck truck;
  truck.setName("Test truck");
  truck.addAxleSet(weights, spacings, 0.0, 0.0);
  return truck;
}

// Curve c has its coordinates in x[c] and y[c] and its colour and line style at the same index in
// styles, so one index addresses all of them.
struct Drawn {
  Curves x, y;
  CurveStyleList styles;
  std::string name;
  Points points(std::size_t c) const {
    Points p;
    // The loop runs over x[c] alone, so y[c] must be at least as long.
    for (std::size_t i = 0; i < x[c].size(); ++i) p.emplace_back(x[c][i], y[c][i]);
    return p;
  }
};

Drawn worldOf(const GraficalTruck& drawing) {
  Drawn d;
  drawing.getWorldCurves(d.x, d.y, d.styles, d.name);
  return d;
}

void expectPoints(const Points& actual, const Points& expected) {
  // A size mismatch leaves this helper before the loop can index past the shorter list; the
  // calling test still carries on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << "point " << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << "point " << i;
  }
}

void mapUnitPlot(GraficalTruck& drawing, double xMin = 0.0) {
  // The upper y limit goes in before the lower one. Pixel rows count downwards, so world y = 0
  // lands on row 100 and y = 24 on row 76.
  drawing.setPlotMapping(24.0, xMin, xMin + 100.0, 100.0, 0.0, kRect);
}

}  // namespace

TEST(GraficalTruckTest, DegenerateMappingsDrawNothing) {
  const LongTruck truck = oneSet({10.0}, {});
  const struct {
    const char* what;
    // Listed in the order setPlotMapping takes them; each case spoils one condition and keeps the
    // others sound.
    double a, xMin, xMax, yMax, yMin;
    GraficalTruck::PixelRect rect;
  } cases[] = {
      {"a zero", 0.0, 0, 100, 100, 0, kRect},
      {"a negative", -1.0, 0, 100, 100, 0, kRect},
      {"empty x range", 24.0, 50, 50, 100, 0, kRect},
      {"reversed x range", 24.0, 60, 50, 100, 0, kRect},
      {"empty y range", 24.0, 0, 100, 5, 5, kRect},
      {"zero width", 24.0, 0, 100, 100, 0, {10, 0, 10, 100}},
      {"zero height", 24.0, 0, 100, 100, 0, {0, 40, 100, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GraficalTruck drawing;
    drawing.setTruck(&truck, true);
    drawing.setPlotMapping(c.a, c.xMin, c.xMax, c.yMax, c.yMin, c.rect);
    EXPECT_TRUE(drawing.isInvalid());
    // A sound mapping afterwards does not revive it.
    mapUnitPlot(drawing);
    EXPECT_TRUE(drawing.isInvalid());
    // Drawing on an invalid mapping must be harmless: no curves are added and the hit box stays
    // empty.
    drawing.drawAxles({50.0});
    EXPECT_TRUE(worldOf(drawing).x.empty());
    EXPECT_TRUE(drawing.getPixelBox().isEmpty());
  }
}

// One world unit is 1 pixel across and 20 pixels up, with the origin at pixel (10, 220). For y =
// 3.33 the offset 66.6 counts as 66, giving 220 - 66 = 154, where rounding 153.4 would give 153.
TEST(GraficalTruckTest, WorldToPixelClipsOutsideTheRanges) {
  GraficalTruck drawing;
  drawing.setPlotMapping(1.0, 0.0, 100.0, 10.0, 0.0, {10, 20, 110, 220});
  const struct {
    // With clipping on, a value outside its range gives -1, while both ends of the range still
    // count as inside. With clipping off the mapping simply extrapolates: x = -10 gives 10 - 10 =
    // 0.
    bool clip;
    double x, y;
    int px, py;
  } cases[] = {
      {false, 50.0, 5.0, 60, 120},  {true, 50.0, 5.0, 60, 120},  {true, 0.0, 0.0, 10, 220},
      {true, 100.0, 10.0, 110, 20}, {true, 33.3, 3.33, 43, 154}, {true, -0.1, 10.1, -1, -1},
      {true, 100.1, -0.1, -1, -1},  {false, -10.0, 11.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " " << c.x << " " << c.y);
    drawing.setClip(c.clip);
    EXPECT_EQ(drawing.toPixelX(c.x), c.px);
    EXPECT_EQ(drawing.toPixelY(c.y), c.py);
  }
}

// A whole wheel spans p - 3 to p + 3. If one side would cross the plot's edge, that entire half is
// dropped and the outline closes along the centre line: at p = 1 the left side would reach -2, so
// the shape starts with a straight edge at x = 1.
TEST(GraficalTruckTest, WheelOutlines) {
  const LongTruck truck = oneSet({10.0}, {});
  const struct {
    const char* what;
    bool shortMarks;
    double p;
    Points outline;
  } cases[] = {
      {"chamfered",
       false,
       50.0,
       {{50, 6}, {48, 5}, {47, 3}, {48, 1}, {50, 0}, {52, 1}, {53, 3}, {52, 5}, {50, 6}}},
      {"triangle", true, 50.0, {{50, 6}, {47, 6}, {50, 0}, {53, 6}, {50, 6}}},
      {"chamfered, cut on the left", false, 1.0, {{1, 6}, {1, 0}, {3, 1}, {4, 3}, {3, 5}, {1, 6}}},
      {"chamfered, cut on the right", false, 99.0, {{99, 6}, {97, 5}, {96, 3}, {97, 1}, {99, 0}, {99, 6}}},
      {"triangle, cut on the left", true, 1.0, {{1, 6}, {1, 0}, {4, 6}, {1, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GraficalTruck drawing;
    drawing.setTruck(&truck, true);
    drawing.setShortMarks(c.shortMarks);
    drawing.setClip(true);
    mapUnitPlot(drawing);
    drawing.drawAxles({c.p});
    const Drawn d = worldOf(drawing);
    expectPoints(d.points(0), c.outline);
    EXPECT_EQ(d.styles.colors[0], 3);
    EXPECT_EQ(d.styles.lineStyles[0], 1);
    EXPECT_EQ(d.name, "Test truck");
  }

  // A wheel wider than the whole plot is only its centre line.
  GraficalTruck narrow;
  narrow.setTruck(&truck, true);
  narrow.setClip(true);
  // The plot spans 48 to 52 but the wheel needs 47 to 53, so both halves are dropped and two
  // points remain.
  narrow.setPlotMapping(24.0, 48.0, 52.0, 100.0, 0.0, {0, 0, 4, 100});
  narrow.drawAxles({50.0});
  expectPoints(worldOf(narrow).points(0), {{50, 6}, {50, 0}});
}

// The wedge stands on the wheel tops at y = 6, is 12 high at its low end and reaches a = 24 at the
// rear, which is x = 47 when facing forward and x = 53 when reversed.
TEST(GraficalTruckTest, OneAxleWedgeRisesTowardTheRear) {
  const LongTruck truck = oneSet({10.0}, {});
  const struct {
    bool forward;
    Points body;
  } cases[] = {
      {true, {{53, 12}, {53, 6}, {47, 6}, {47, 12}, {47, 24}, {53, 12}}},
      {false, {{53, 12}, {53, 6}, {47, 6}, {47, 12}, {53, 24}, {53, 12}}},
  };
  for (const auto& c : cases) {
    GraficalTruck drawing;
    drawing.setTruck(&truck, c.forward);
    mapUnitPlot(drawing);
    drawing.drawAxles({50.0});
    const Drawn d = worldOf(drawing);
    ASSERT_EQ(d.x.size(), 3u);  // wheel, body, load bar
    expectPoints(d.points(1), c.body);
    // The hit box spans from (left end, a) to (right end, 0).
    EXPECT_EQ(drawing.getPixelBox(), (GraficalTruck::PixelRect{47, 76, 53, 100}));
  }
}

TEST(GraficalTruckTest, ReversedTruckIsTheMirrorImage) {
  // Symmetric spacings, so the reversed truck stands on the same axles with its cab behind.
  const LongTruck truck = oneSet({8.0, 32.0, 32.0}, {14.0, 14.0});
  auto bodyOf = [&truck](bool forward) {
    GraficalTruck drawing;
    drawing.setTruck(&truck, forward);
    mapUnitPlot(drawing);
    drawing.drawAtFront(80.0, {});
    // Curves 0 to 2 are the three wheels, so the body is curve 3.
    return worldOf(drawing).points(3);
  };
  const Points forward = bodyOf(true);
  expectPoints(forward, {{83, 12},
                         {83, 6},
                         {49, 6},
                         {49, 12},
                         {49, 24},
                         {80 - 14.0 / 6, 24},
                         {80 - 14.0 / 6, 18},
                         {80, 18},
                         {83, 12}});
  Points reversed = bodyOf(false);
  Points mirrored = forward;
  for (auto& point : mirrored) point.first = 132.0 - point.first;  // about the middle, 66
  // The two outlines may start at different corners and run in opposite directions, so only their
  // sets of corners are compared. Rounding to six decimals lets exact equality work on fractions
  // such as 14 / 6, and dropping duplicates removes the repeated closing point.
  auto sorted = [](Points p) {
    for (auto& point : p) point.first = std::round(point.first * 1e6) / 1e6;
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
  };
  EXPECT_EQ(sorted(reversed), sorted(mirrored));
}

TEST(GraficalTruckTest, LoadBarsScaleWithTheAxleWeights) {
  const LongTruck truck = oneSet({8.0, 32.0, 16.0}, {14.0, 14.0});
  GraficalTruck drawing;
  drawing.setTruck(&truck, true);
  drawing.setStyle(5, 3, 7);
  mapUnitPlot(drawing);
  // The second list flags the marked axles; here the middle one is unmarked, and its wheel and bar
  // take the third colour of setStyle and line style 3.
  drawing.build({80.0, 66.0, 52.0}, {1, 0, 1});
  const Drawn d = worldOf(drawing);
  ASSERT_EQ(d.x.size(), 7u);  // three wheels, the body, three bars
  const struct {
    double p, top;
    // Bars start on the wheel top at 6, and the heaviest axle's bar is 12 high. The others scale
    // by weight: 8 of 32 gives 6 + 3 = 9, and 16 of 32 gives 12.
    int colour, style;
  } bars[] = {{80, 6 + 12 * 8.0 / 32, 3, 1}, {66, 18, 7, 3}, {52, 6 + 12 * 16.0 / 32, 3, 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    expectPoints(d.points(4 + i), {{bars[i].p, 6}, {bars[i].p, bars[i].top}});
    EXPECT_EQ(d.styles.colors[4 + i], bars[i].colour);
    EXPECT_EQ(d.styles.lineStyles[4 + i], bars[i].style);
  }
  // The unmarked axle's wheel is dotted in the unmarked colour.
  EXPECT_EQ(d.styles.colors[1], 7);
  EXPECT_EQ(d.styles.lineStyles[1], 3);
  EXPECT_EQ(d.styles.colors[0], 5);
}

// The flag picks the smallest gaps between sets (true) or the largest (false): 14 + 14 = 28
// against 14 + 30 = 44. An unbounded gap has no largest value to add, so the smallest is used for
// both.
TEST(GraficalTruckTest, LengthWithTheLongestGaps) {
  auto twoSets = [](double minSpacing, double maxSpacing) {
    LongTruck truck;
    truck.addAxleSet({8.0, 32.0}, {14.0}, 0.0, 0.0);
    truck.addAxleSet({32.0}, {}, minSpacing, maxSpacing);
    return truck;
  };
  const struct {
    const char* what;
    LongTruck truck;
    double shortest, longest;
  } cases[] = {
      {"bounded gap", twoSets(14.0, 30.0), 28.0, 44.0},
      {"unbounded gap", twoSets(14.0, LongTruck::kUnboundedSpacing), 28.0, 28.0},
      {"one set", oneSet({8.0, 32.0, 32.0}, {14.0, 14.0}), 28.0, 28.0},
      {"one axle", oneSet({8.0}, {}), 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GraficalTruck drawing;
    drawing.setTruck(&c.truck, true);
    EXPECT_DOUBLE_EQ(drawing.getLength(true), c.shortest);
    EXPECT_DOUBLE_EQ(drawing.getLength(false), c.longest);
  }
}

TEST(GraficalTruckTest, SeveralSetsHaveAChassisAndOneOutlineEach) {
  LongTruck truck;
  truck.addAxleSet({8.0, 32.0}, {14.0}, 0.0, 0.0);
  truck.addAxleSet({32.0}, {}, 14.0, 30.0);
  GraficalTruck drawing;
  drawing.setTruck(&truck, true);
  mapUnitPlot(drawing);
  // The list holds the gap chosen between the sets, so the axles stand at 90, 76 and 56.
  drawing.drawAtFront(90.0, {20.0});
  const Drawn d = worldOf(drawing);
  // Three wheels, the chassis, two set outlines, three bars.
  ASSERT_EQ(d.x.size(), 9u);
  expectPoints({d.points(0).front()}, {{90, 6}});
  // The chassis is a line at wheel-top height from half a wheel behind the last axle, 56 - 3, to
  // half a wheel ahead of the first, 90 + 3.
  expectPoints(d.points(3), {{53, 6}, {93, 6}});
  // The front set carries the cab, from its last axle's wheel to the front.
  expectPoints(d.points(4), {{93, 12},
                             {93, 6},
                             {73, 6},
                             {73, 12},
                             {73, 24},
                             {90 - 14.0 / 6, 24},
                             {90 - 14.0 / 6, 18},
                             {90, 18},
                             {93, 12}});
  // The trailing set reaches to 3 m/4 behind the front set's last axle.
  expectPoints(d.points(5), {{71.5, 12}, {71.5, 6}, {53, 6}, {53, 12}, {53, 24}, {71.5, 24}, {71.5, 12}});
}

TEST(GraficalTruckTest, PixelCurvesStopAtTheFirstPointOutside) {
  const LongTruck truck = oneSet({10.0, 10.0}, {30.0});
  GraficalTruck drawing;
  drawing.setTruck(&truck, true);
  drawing.setClip(true);
  mapUnitPlot(drawing);
  // The front axle stands beyond the plot's right edge.
  drawing.drawAxles({110.0, 80.0});
  std::vector<std::vector<int>> x, y;
  CurveStyleList styles;
  std::string name;
  drawing.getPixelCurves(x, y, styles, name);
  ASSERT_EQ(x.size(), worldOf(drawing).x.size());
  // The wheel outside the plot keeps an empty entry, so pixel curves still share their indexes
  // with the world curves and the styles.
  EXPECT_TRUE(x[0].empty());
  EXPECT_EQ(x[1], (std::vector<int>{80, 78, 77, 78, 80, 82, 83, 82, 80}));
  EXPECT_EQ(y[1], (std::vector<int>{94, 95, 97, 99, 100, 99, 97, 95, 94}));
  // The body ends at the plot's edge, and so does the hit box.
  EXPECT_EQ(drawing.getPixelBox(), (GraficalTruck::PixelRect{77, 76, 100, 100}));
}
