// The placing of the members' names against small hand-made drawings: every name clear of every
// line and of every other name at the scale it was placed for and at larger ones, each near its own
// object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphs/ModelDrawingLabels.h"

namespace {

using model_labels::Box;
using model_labels::FixedText;
using model_labels::Label;
using model_labels::Line;
using model_labels::Placement;
using model_labels::Side;

// A box girder seen from above and one side as the model view draws it: its four edges rising to
// the right, 200 units long, the top edge 12 units above the bottom one, with two columns of 10
// units under it at x 60 and 140.
std::vector<Line> risingGirder() {
  std::vector<Line> lines;
  for (const double dy : {0.0, 4.0, 8.0, 12.0})
    lines.push_back({Point2D(0.0, dy), Point2D(200.0, 50.0 + dy)});
  for (const double x : {60.0, 140.0}) {
    const double soffit = x * 0.25;
    lines.push_back({Point2D(x - 1.0, soffit), Point2D(x - 1.0, soffit - 10.0)});
    lines.push_back({Point2D(x + 1.0, soffit), Point2D(x + 1.0, soffit - 10.0)});
  }
  return lines;
}

Label name(const std::string& text, const Point2D& home, Side side, int alignment) {
  const auto [width, height] = model_labels::textSize(text, 10);
  return Label{home, width, height, side, alignment};
}

// Its box at another scale: the same point and alignments, the same size in pixels.
Box boxAt(const Placement& placement, const Label& label, double scale) {
  return model_labels::boxAt(
      FixedText{placement.at, label.width, label.height, placement.horizontal, placement.vertical}, scale);
}

void expectClear(const std::vector<Line>& lines, const std::vector<Label>& labels,
                 const std::vector<Placement>& placements, double scale) {
  ASSERT_EQ(placements.size(), labels.size());
  for (std::size_t i = 0; i < placements.size(); ++i) {
    SCOPED_TRACE(i);
    const Box box = boxAt(placements[i], labels[i], scale);
    for (const Line& line : lines) EXPECT_FALSE(model_labels::lineMeets(line, box));
    for (std::size_t j = i + 1; j < placements.size(); ++j)
      EXPECT_FALSE(box.meets(boxAt(placements[j], labels[j], scale))) << "with " << j;
  }
}

TEST(ModelDrawingLabelsTest, NamesStandClearAtTheirScaleAndEveryLargerOne) {
  const std::vector<Line> girder = risingGirder();
  const struct {
    const char* what;
    std::vector<Label> labels;
  } cases[] = {
      {"spans on the girder's middle line",
       {name("Span 1", Point2D(50.0, 18.5), Side::above, 1),
        name("Span 2", Point2D(150.0, 43.5), Side::above, 1)}},
      {"bents inside the girder, columns at their feet",
       {name("Bent 2", Point2D(60.0, 21.0), Side::above, 1),
        name("Column 1", Point2D(60.0, 5.0), Side::below, 2),
        name("Bent 3", Point2D(140.0, 41.0), Side::above, 1),
        name("Column 2", Point2D(140.0, 25.0), Side::below, 2)}},
      {"five names at one point",
       {name("Abutment 1", Point2D(100.0, 30.0), Side::above, 1),
        name("Abutment 2", Point2D(100.0, 30.0), Side::above, 1),
        name("Abutment 3", Point2D(100.0, 30.0), Side::above, 1),
        name("Abutment 4", Point2D(100.0, 30.0), Side::below, 1),
        name("Abutment 5", Point2D(100.0, 30.0), Side::below, 1)}},
      {"a long name across the whole girder",
       {name("A span with a very long name of...", Point2D(100.0, 30.0), Side::above, 1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double scale = 0.0;
    const std::vector<Placement> placements = model_labels::placeLabels(girder, c.labels, {}, &scale);
    ASSERT_GT(scale, 0.0);
    for (const double zoom : {1.0, 1.7, 6.0, 40.0}) {
      SCOPED_TRACE(zoom);
      expectClear(girder, c.labels, placements, scale * zoom);
    }
  }
}

// Placed for a scale, the names stay clear at that scale; at a scale that makes them twice as
// large against the drawing they would not, which is why the scale is taken from the smallest
// picture the model is drawn in.
TEST(ModelDrawingLabelsTest, TheScaleUsedFitsTheLinesWithTheNamesIntoTheReferencePicture) {
  const std::vector<Line> girder = risingGirder();
  const std::vector<Label> labels{name("Abutment 1", Point2D(0.0, 12.0), Side::above, 2),
                                  name("Abutment 2", Point2D(200.0, 62.0), Side::above, 0),
                                  name("Column 1", Point2D(60.0, 5.0), Side::below, 2)};
  double scale = 0.0;
  const std::vector<Placement> placements = model_labels::placeLabels(girder, labels, {}, &scale);
  // The lines alone fill 600 pixels across at 3 pixels to the unit; the names at the ends widen
  // the whole, so the scale comes down.
  EXPECT_LT(scale, model_labels::kReferenceWidth / 200.0);
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (const Line& line : girder)
    for (const Point2D& end : {line.start, line.end}) {
      left = std::min(left, end.getX());
      right = std::max(right, end.getX());
      bottom = std::min(bottom, end.getY());
      top = std::max(top, end.getY());
    }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Box box = boxAt(placements[i], labels[i], scale);
    left = std::min(left, box.left);
    right = std::max(right, box.right);
    bottom = std::min(bottom, box.bottom);
    top = std::max(top, box.top);
  }
  EXPECT_LE((right - left) * scale, model_labels::kReferenceWidth * 1.001);
  EXPECT_LE((top - bottom) * scale, model_labels::kReferenceHeight * 1.001);
  // Abutments run off the girder's ends, as they are asked to.
  EXPECT_EQ(placements[0].horizontal, 2);
  EXPECT_EQ(placements[1].horizontal, 0);
}

TEST(ModelDrawingLabelsTest, ANameKeepsClearOfTextsThatStayAndNearItsOwnObject) {
  // A flat girder 100 long: a cable's name sits on the top edge where the span's name would go.
  const std::vector<Line> girder{{Point2D(0.0, 0.0), Point2D(100.0, 0.0)},
                                 {Point2D(0.0, 5.0), Point2D(100.0, 5.0)}};
  const auto [cableWidth, cableHeight] = model_labels::textSize("Frame 1 cable", 10);
  const std::vector<FixedText> cable{{Point2D(50.0, 5.2), cableWidth, cableHeight, 1, 2}};
  const std::vector<Label> labels{name("Span 1", Point2D(50.0, 2.5), Side::above, 1)};
  double scale = 0.0;
  const std::vector<Placement> placements = model_labels::placeLabels(girder, labels, cable, &scale);
  ASSERT_EQ(placements.size(), 1u);
  const Box box = boxAt(placements[0], labels[0], scale);
  EXPECT_FALSE(box.meets(model_labels::boxAt(cable[0], scale)));
  for (const Line& line : girder) EXPECT_FALSE(model_labels::lineMeets(line, box));
  // Beside or above the cable's name, or under the girder: within two names' heights of the span.
  const double gap = std::max({box.bottom - 2.5, 2.5 - box.top, 0.0});
  EXPECT_LE(gap * scale, 2.0 * labels[0].height + 2.0 * model_labels::kMargin);
}

// Stacked on the first name, the second stands one margin above its top (or below its foot); taken
// back by the margin, that height can round to just inside the first's box, and the two would be
// found touching for ever. These numbers round so.
TEST(ModelDrawingLabelsTest, ANameStackedOnAnotherEndsWhereRoundingKeepsThemTouching) {
  const double scale = 16.432273533368793;
  const Point2D home(0.0, 21.129728006803305);
  const std::vector<Label> labels{Label{home, 50.0, 16.0, Side::above, 1},
                                  Label{home, 50.0, 16.0, Side::above, 1}};
  const std::vector<Placement> placements = model_labels::placeLabelsAtScale({}, labels, {}, scale);
  ASSERT_EQ(placements.size(), 2u);
  EXPECT_EQ(placements[0].at.getY(), home.getY());
  // Above or below the first, one margin away.
  const double gap = std::max(placements[1].box.bottom - placements[0].box.top,
                              placements[0].box.bottom - placements[1].box.top);
  EXPECT_NEAR(gap, model_labels::kMargin / scale, 1e-12);
}

TEST(ModelDrawingLabelsTest, LineMeetsABoxWhenAnyPartOfItIsInside) {
  const Box box{0.0, 0.0, 10.0, 4.0};
  const struct {
    const char* what;
    Line line;
    bool meets;
  } cases[] = {
      {"through it", {Point2D(-5.0, 2.0), Point2D(15.0, 2.0)}, true},
      {"a diagonal crossing a corner", {Point2D(8.0, 6.0), Point2D(12.0, 2.0)}, true},
      {"a diagonal passing the corner", {Point2D(9.0, 7.0), Point2D(13.0, 3.0)}, false},
      {"wholly inside", {Point2D(2.0, 1.0), Point2D(3.0, 2.0)}, true},
      {"above it", {Point2D(-5.0, 5.0), Point2D(15.0, 4.5)}, false},
      {"upright beside it", {Point2D(11.0, -5.0), Point2D(11.0, 9.0)}, false},
      {"upright through it", {Point2D(5.0, -5.0), Point2D(5.0, 9.0)}, true},
      {"ending short of it", {Point2D(-5.0, 2.0), Point2D(-0.5, 2.0)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(model_labels::lineMeets(c.line, box), c.meets);
  }
}

TEST(ModelDrawingLabelsTest, TextSizeGrowsWithTheTextAndThePointSize) {
  const auto [one, oneHeight] = model_labels::textSize("Column 1", 10);
  const auto [ten, tenHeight] = model_labels::textSize("Column 10", 10);
  const auto [big, bigHeight] = model_labels::textSize("Column 1", 16);
  // "Column 1" in a 13-pixel Arial-metric face advances 4.279 ems, 55.6 pixels; its line is 15.
  EXPECT_GE(one, 55.6);
  EXPECT_LE(one, 55.6 + 8.0);
  EXPECT_GE(oneHeight, 15.0);
  EXPECT_LE(oneHeight, 17.0);
  EXPECT_GT(ten, one);
  EXPECT_EQ(tenHeight, oneHeight);
  EXPECT_GT(big, one * 1.5);
  EXPECT_GT(bigHeight, oneHeight * 1.4);
  // A character beyond ASCII counts once, however many bytes it takes, and never narrow.
  const auto [accented, accentedHeight] = model_labels::textSize("Pont \xC3\xA9", 10);
  const auto [plain, plainHeight] = model_labels::textSize("Pont e", 10);
  EXPECT_GT(accented, plain);
  EXPECT_LT(accented, plain + 13.0);
  (void)accentedHeight;
  (void)plainHeight;
}

}  // namespace
