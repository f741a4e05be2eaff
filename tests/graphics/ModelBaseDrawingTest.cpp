#include <gtest/gtest.h>

#include "graphics/GraphicLine.h"
#include "graphics/ModelBaseDrawing.h"

namespace {

// Counts the elements alive, to see that the drawing deletes what it owns.
class CountedLine : public GraphicLine {
 public:
  explicit CountedLine(int& alive) : GraphicLine(Point2D(0, 0), Point2D(1, 1)), alive_(alive) { ++alive_; }
  ~CountedLine() override { --alive_; }

 private:
  int& alive_;
};

class LinesDrawing : public ModelBaseDrawing {
 public:
  explicit LinesDrawing(int& alive) : alive_(alive) {}
  const std::vector<GraphicElement*>* build() override {
    clearElements();
    addElement(std::make_unique<CountedLine>(alive_));
    addElement(std::make_unique<CountedLine>(alive_));
    return elementList();
  }

 private:
  int& alive_;
};

}  // namespace

TEST(ModelBaseDrawing, ProjectsWithTheTwoViewAngles) {
  const struct {
    double first, second;
    double u, v;
  } cases[] = {
      {0, 0, 1, 2},     // side elevation
      {90, 0, -3, 2},   // turned a quarter about the vertical
      {0, 90, 1, -3},   // plan from above
      {180, 0, -1, 2},  // seen from the other side
      {90, 90, -3, -1},
  };
  for (const auto& c : cases) {
    int alive = 0;
    LinesDrawing drawing(alive);
    drawing.setFirstAngle(c.first);
    drawing.setSecondAngle(c.second);
    const Point2D p = drawing.project(Point3D(1, 2, 3));
    EXPECT_NEAR(p.getX(), c.u, 1e-12) << c.first << " " << c.second;
    EXPECT_NEAR(p.getY(), c.v, 1e-12) << c.first << " " << c.second;
  }
}

TEST(ModelBaseDrawing, OwnsWhatItBuilds) {
  int alive = 0;
  {
    LinesDrawing drawing(alive);
    EXPECT_EQ(drawing.getFirstAngle(), 0.0);
    EXPECT_EQ(drawing.build()->size(), 2u);
    EXPECT_EQ(alive, 2);
    // Rebuilding replaces the elements rather than piling them up.
    drawing.build();
    EXPECT_EQ(alive, 2);
    drawing.clearElements();
    drawing.clearElements();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(drawing.getElements().empty());
    drawing.build();
  }
  EXPECT_EQ(alive, 0);
}
