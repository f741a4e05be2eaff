/*
 * Sends synthetic mouse and context-menu events to a view showing two drawings, then checks the
 * selection, the drags, the cursor and which drawing is told. A test adds its boxes, calls
 * update() to fit and freeze the mapping, and only then turns world points into client points with
 * at(). Outcomes are read from the elements, from the view's lists and from the records
 * TestDrawing keeps of its calls. Pick tolerance, selection style and colour scale are static, so
 * they outlast a view and have to be put back between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ViewTestSupport.h"
#include "graphics/Color.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicRectangle.h"

namespace {

// The drawing takes ownership and the returned pointer is only borrowed, so it must not be used
// after the drawing is gone. The mask decides which drags the box takes part in: the tests below
// pass 8 for grip drags and 2 for selection drags, while 0 keeps it out of both.
GraphicRectangle* addBox(TestDrawing& drawing, double x0, double y0, double x1, double y1,
                         unsigned mask = 0) {
  auto* box = drawing.add(std::make_unique<GraphicRectangle>(Point2D(x0, y0), Point2D(x1, y1)));
  box->setFlags(GraphicElement::selectable | GraphicElement::worldCoordinates);
  box->setMask(mask);
  return box;
}

// Two drawings in a 600 x 300 view fitted to the 100 x 50 rectangle from (0, 0).
struct InteractionFixture {
  // The tolerance is set here because the pixel distances in the tests are measured against 5. The
  // frame gets no setFlags() call, and the tests treat its interior as empty space.
  InteractionFixture() {
    MFCGraphicView::setPickTolerance(5);
    GraphicElement::selectionStyle.reset();
    frame = first.add(std::make_unique<GraphicRectangle>(Point2D(0, 0), Point2D(100, 50)));
    view.addDrawing(&first);
    view.addDrawing(&second);
    showWithClient(view, 600, 300);
  }
  ~InteractionFixture() {
    Color::resetScale();
    GraphicElement::selectionStyle.reset();
  }
  // Auto fit has to be on for the update, which does the fitting, and off afterwards, so that
  // later updates cannot rescale the view and spoil points already computed with at().
  void update() {
    view.updateContent();
    view.setAutoFit(false);
  }
  // Client point of a world point.
  QPoint at(double x, double y) {
    // toDevice() gives canvas pixels, so the scroll position is subtracted to reach the client.
    // Rounding to the nearest pixel keeps the click within half a pixel of the wanted point; a
    // plain cast could be off by almost a whole one.
    const Point2D d = view.getCoordinateSystem().toDevice(Point2D(x, y));
    const QPoint scroll = view.getScrollPosition();
    return QPoint(static_cast<int>(std::lround(d.getX())) - scroll.x(),
                  static_cast<int>(std::lround(d.getY())) - scroll.y());
  }
  double scale() { return view.getCoordinateSystem().getXScale(); }

  // Both drawings are declared before the view, which holds pointers to them, so the view is
  // destroyed first.
  TestDrawing first;
  TestDrawing second;
  GraphicRectangle* frame = nullptr;
  MFCGraphicView view;
};

}  // namespace

TEST(MFCGraphicViewInteraction, PicksALineWithinThePickTolerance) {
  // With a tolerance of 5 the limit lies between 5.05 and 5.2 pixels, a little above the nominal
  // value.
  const struct {
    double pixels;
    bool picked;
  } cases[] = {{5.05, true}, {5.2, false}, {0.0, true}};
  for (const auto& c : cases) {
    InteractionFixture f;
    f.update();
    // Without auto fit an update sizes the canvas with its margins; the line below does not
    // change the extents, so the mapping stays as it is after this.
    f.view.updateContent();
    // A horizontal line the given number of pixels below the click.
    const QPoint clickAt(300, 150);
    const QPoint logical = f.view.clientToLogical(clickAt.x(), clickAt.y());
    // Going back from the whole click pixel to the world leaves no rounding in the distance. At a
    // scale of 600 / 110, 5.05 pixels are about 0.926 world units, subtracted because world y
    // grows upwards on the screen.
    const Point2D world = f.view.getCoordinateSystem().toWorld(Point2D(logical.x(), logical.y()));
    const double y = world.getY() - c.pixels / f.scale();
    auto* line = f.first.add(std::make_unique<GraphicLine>(Point2D(0, y), Point2D(100, y)));
    line->setFlags(GraphicElement::selectable | GraphicElement::worldCoordinates);
    f.view.updateContent();
    click(f.view, clickAt);
    EXPECT_EQ(line->isSelected(), c.picked) << c.pixels;
  }
}

// The point (30, 30) lies inside both boxes. The first click selects a and moves it to the back of
// both lists, so the second click comes to b.
TEST(MFCGraphicViewInteraction, PlainClicksAlternateBetweenOverlappingElements) {
  InteractionFixture f;
  GraphicRectangle* a = addBox(f.first, 10, 10, 60, 40);
  GraphicRectangle* b = addBox(f.first, 20, 20, 70, 45);
  f.update();
  const QPoint p = f.at(30, 30);
  click(f.view, p);
  EXPECT_TRUE(a->isSelected());
  EXPECT_FALSE(b->isSelected());
  EXPECT_EQ(f.view.getSelectableList().back(), a);
  EXPECT_EQ(f.view.getDisplayList().back(), a);
  click(f.view, p);
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
}

// The point (30, 30) lies inside all three boxes. Ctrl alone replaces the selection at every step
// and ends with one box, while Ctrl with Shift adds to it and ends with three.
TEST(MFCGraphicViewInteraction, ControlClicksCycleThroughOverlappingElements) {
  for (bool shift : {false, true}) {
    InteractionFixture f;
    GraphicRectangle* boxes[] = {addBox(f.first, 10, 10, 60, 40), addBox(f.first, 20, 20, 70, 45),
                                 addBox(f.first, 25, 5, 40, 48)};
    f.update();
    const QPoint p = f.at(30, 30);
    const Qt::KeyboardModifiers mods =
        shift ? (Qt::ControlModifier | Qt::ShiftModifier) : Qt::ControlModifier;
    std::vector<GraphicElement*> picked;
    for (int i = 0; i < 3; ++i) {
      click(f.view, p, mods);
      // With Shift the earlier boxes stay selected, so only a box not seen before is appended.
      // That makes picked.back() the box chosen by this click, which a Ctrl-click puts at the
      // front of the list and not at the back.
      for (auto* box : boxes)
        if (box->isSelected() && std::find(picked.begin(), picked.end(), box) == picked.end())
          picked.push_back(box);
      EXPECT_EQ(f.view.getSelectableList().front(), picked.back());
    }
    EXPECT_EQ(picked.size(), 3u) << shift;
    int selected = 0;
    for (auto* box : boxes) selected += box->isSelected() ? 1 : 0;
    EXPECT_EQ(selected, shift ? 3 : 1);
    // The candidates are used up; the next Ctrl-click refills them from what is not selected.
    EXPECT_TRUE(f.view.getCandidates().empty());
    click(f.view, p, Qt::ControlModifier);
    if (shift) {
      EXPECT_TRUE(f.view.getCandidates().empty());  // nothing was left to cycle through
    } else {
      int now = 0;
      for (auto* box : boxes) now += box->isSelected() ? 1 : 0;
      EXPECT_EQ(now, 1);
      // One of the three boxes was selected, so the refill finds two candidates; the click uses
      // one and leaves one.
      EXPECT_EQ(f.view.getCandidates().size(), 1u);
    }
  }
}

TEST(MFCGraphicViewInteraction, ShiftClickOnEmptySpaceKeepsTheSelection) {
  InteractionFixture f;
  GraphicRectangle* a = addBox(f.first, 10, 10, 20, 20);
  f.update();
  click(f.view, f.at(15, 15));
  ASSERT_TRUE(a->isSelected());
  click(f.view, f.at(80, 40), Qt::ShiftModifier);
  EXPECT_TRUE(a->isSelected());
  // The same point without Shift clears the selection, which shows that the modifier made the
  // difference.
  click(f.view, f.at(80, 40));
  EXPECT_FALSE(a->isSelected());
}

// All three boxes are selected, but a drawing is told only of its own elements whose mask allows
// grip drags. So first hears of mine without noMask, and second hears of other although the grip
// belongs to mine.
TEST(MFCGraphicViewInteraction, GripDragIsReportedToTheOwningDrawingOnly) {
  InteractionFixture f;
  GraphicRectangle* mine = addBox(f.first, 10, 10, 40, 30, 8);
  GraphicRectangle* noMask = addBox(f.first, 50, 10, 60, 20, 0);
  GraphicRectangle* other = addBox(f.second, 70, 10, 90, 30, 8);
  f.update();
  click(f.view, f.at(25, 20));
  click(f.view, f.at(55, 15), Qt::ShiftModifier);
  click(f.view, f.at(80, 20), Qt::ShiftModifier);
  ASSERT_TRUE(mine->isSelected() && noMask->isSelected() && other->isSelected());
  // The clicks that built the selection may have left records, which would blur the later check
  // that a grip drag is not also reported as a selection drag.
  f.first.selectionDrags.clear();
  f.second.selectionDrags.clear();

  // Press on the grip at mine's corner 0 (10, 10), move twice, release.
  const QPoint grip = f.at(10, 10);
  sendMouse(f.view, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(f.view.isGripDrag());
  sendMouse(f.view, QEvent::MouseMove, grip + QPoint(5, 0), Qt::NoButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseMove, grip + QPoint(9, 2), Qt::NoButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseButtonRelease, grip + QPoint(9, 2), Qt::LeftButton, Qt::NoButton);
  // Four mouse events give three reports, with states 0, 1 and 2. The middle one belongs to the
  // second move, as it runs from 5 to 9 pixels right of the grip.
  ASSERT_EQ(f.first.gripDrags.size(), 3u);
  EXPECT_EQ(f.first.gripDrags[0].state, 0);
  EXPECT_EQ(f.first.gripDrags[1].state, 1);
  EXPECT_EQ(f.first.gripDrags[2].state, 2);
  EXPECT_EQ(f.first.gripDrags[1].lastX, grip.x() + 5);
  EXPECT_EQ(f.first.gripDrags[1].x, grip.x() + 9);
  EXPECT_EQ(f.first.gripDrags[0].elements, std::vector<GraphicElement*>{mine});
  EXPECT_EQ(f.second.gripDrags.size(), 3u);
  EXPECT_EQ(f.second.gripDrags[0].elements, std::vector<GraphicElement*>{other});
  EXPECT_TRUE(f.first.selectionDrags.empty());
  EXPECT_EQ(f.view.getMouseState(), MFCGraphicView::Idle);
  EXPECT_FALSE(f.view.isGripDrag());
  EXPECT_TRUE(mine->isSelected());  // the selection did not change
}

// The box is not selected beforehand, so a single gesture both picks it and drags it. With mask 2
// the drawing gets two reports, the last with the closing state 2.
TEST(MFCGraphicViewInteraction, SelectionDragNeedsTheMaskBit) {
  InteractionFixture f;
  GraphicRectangle* dragged = addBox(f.first, 10, 10, 40, 30, 2);
  f.update();
  const QPoint p = f.at(25, 20);
  sendMouse(f.view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseMove, p + QPoint(3, 3), Qt::NoButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseButtonRelease, p + QPoint(3, 3), Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(f.first.selectionDrags.size(), 2u);
  EXPECT_EQ(f.first.selectionDrags[0].elements, std::vector<GraphicElement*>{dragged});
  EXPECT_EQ(f.first.selectionDrags[1].state, 2);
  EXPECT_FALSE(f.view.isAutoFit());

  dragged->setMask(0);
  f.first.selectionDrags.clear();
  sendMouse(f.view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(f.first.selectionDrags.empty());
}

TEST(MFCGraphicViewInteraction, RightClickAndDoubleClickGoToTheOwnerOnly) {
  InteractionFixture f;
  addBox(f.first, 10, 10, 20, 20);
  GraphicRectangle* target = addBox(f.second, 60, 10, 80, 30);
  f.update();
  const QPoint p = f.at(70, 20);
  const QPoint screen = f.view.viewport()->mapToGlobal(p);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, p, screen);
  QApplication::sendEvent(f.view.viewport(), &menu);
  ASSERT_EQ(f.second.contextMenus.size(), 1u);
  EXPECT_EQ(f.second.contextMenus[0], target);
  // The owner receives the global screen position, not the client point at which the element was
  // looked up.
  EXPECT_EQ(f.second.lastScreenPoint, Point2D(screen.x(), screen.y()));
  EXPECT_TRUE(f.first.contextMenus.empty());
  EXPECT_FALSE(target->isSelected());

  sendMouse(f.view, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(f.second.doubleClicks.size(), 1u);
  EXPECT_EQ(f.second.doubleClicks[0], target);
  EXPECT_TRUE(f.first.doubleClicks.empty());

  // On empty space nobody is told.
  QContextMenuEvent empty(QContextMenuEvent::Mouse, f.at(45, 45), screen);
  QApplication::sendEvent(f.view.viewport(), &empty);
  // The count is still the one from the first right click, so the second added nothing.
  EXPECT_EQ(f.second.contextMenus.size(), 1u);
}

TEST(MFCGraphicViewInteraction, HoverCursorShowsWhatIsUnderTheMouse) {
  InteractionFixture f;
  GraphicRectangle* box = addBox(f.first, 10, 10, 40, 30, 8);
  f.update();
  sendMouse(f.view, QEvent::MouseMove, f.at(25, 20), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(f.view.getCurrentCursor().shape(), Qt::BitmapCursor);
  sendMouse(f.view, QEvent::MouseMove, f.at(80, 45), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(f.view.getCurrentCursor().shape(), Qt::ArrowCursor);
  // The box is selected before the last move because that move hovers over its corner (40, 30),
  // where a diagonal resize cursor is expected instead of the one for an unselected element.
  click(f.view, f.at(25, 20));
  ASSERT_TRUE(box->isSelected());
  sendMouse(f.view, QEvent::MouseMove, f.at(40, 30), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(f.view.getCurrentCursor().shape(), Qt::SizeFDiagCursor);
}

TEST(MFCGraphicViewInteraction, PickToleranceIgnoresNonPositiveValues) {
  MFCGraphicView::setPickTolerance(10);
  MFCGraphicView::setPickTolerance(0);
  MFCGraphicView::setPickTolerance(-3);
  EXPECT_EQ(MFCGraphicView::getPickTolerance(), 10);
  // The value is static and would otherwise stay at 10 for later tests that do not set it
  // themselves.
  MFCGraphicView::setPickTolerance(5);
}
