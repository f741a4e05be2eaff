/*
 * Checks how the view derives scale, canvas size and scroll position when it fits, zooms, pans,
 * resizes, prints and scrolls by key. The usual set-up is a 100 x 50 model in a 600 x 300 client,
 * so expected values can be worked out by hand: a scale of 600 / 110 and a canvas of 1145 x 572
 * pixels. Whole view states are captured and compared where an operation must change nothing or be
 * undone exactly. Tests that do without ViewFixture reset the static colour scale themselves.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>

#include "ViewTestSupport.h"
#include "graphics/Color.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/GraphicText.h"

namespace {

// A view of one drawing whose world extents are the 100 x 50 rectangle from (0, 0), in a client
// of 600 x 300 pixels.
struct ViewFixture {
  // The client gets its size before updateContent(), because the fit divides that size by the
  // extents. Auto fit is still on here, so each test starts from a fitted view with an empty zoom
  // history.
  explicit ViewFixture(int clientWidth = 600, int clientHeight = 300) {
    drawing.add(std::make_unique<GraphicRectangle>(Point2D(0, 0), Point2D(100, 50)));
    view.addDrawing(&drawing);
    showWithClient(view, clientWidth, clientHeight);
    view.updateContent();
  }
  ~ViewFixture() { Color::resetScale(); }

  // The scroll position is taken off the canvas position, so the result is in client pixels.
  // Rounding to whole pixels is why tests that compare it with the middle of the window allow a
  // difference of 1.
  QPoint deviceOf(const Point2D& world) {
    const Point2D d = view.getCoordinateSystem().toDevice(world);
    const QPoint scroll = view.getScrollPosition();
    return QPoint(static_cast<int>(std::lround(d.getX())) - scroll.x(),
                  static_cast<int>(std::lround(d.getY())) - scroll.y());
  }

  // Declared before the view, which keeps a pointer to it, so that the view is destroyed first.
  TestDrawing drawing;
  MFCGraphicView view;
};

// The coordinate system is held by value, so a captured state does not follow later changes of the
// view.
struct ViewState {
  DeviceCoordinateSystem system;
  QPoint scroll;
  QSize canvas;
  int history;
};

ViewState stateOf(MFCGraphicView& view) {
  return {view.getCoordinateSystem(), view.getScrollPosition(), view.getCanvasSize(),
          view.getZoomHistory().getCount()};
}

// Coordinate systems are compared exactly, without a tolerance: a refused zoom must not even
// recompute the scale.
void expectSameState(const ViewState& a, const ViewState& b) {
  EXPECT_TRUE(a.system == b.system);
  EXPECT_EQ(a.scroll, b.scroll);
  EXPECT_EQ(a.canvas, b.canvas);
  EXPECT_EQ(a.history, b.history);
}

}  // namespace

TEST(MFCGraphicView, FitsTheExtentsWithMargins) {
  ViewFixture f;
  ASSERT_EQ(f.view.getClientSize(), QSize(600, 300));
  // Margins of 5 % on each side make the extents 110 x 55, which has the proportions of the
  // client, so both axes lead to the same scale of about 5.4545.
  EXPECT_NEAR(f.view.getCoordinateSystem().getXScale(), 600.0 / 110.0, 1e-12);
  EXPECT_NEAR(f.view.getCoordinateSystem().getYScale(), 300.0 / 55.0, 1e-12);
  // The canvas is the client plus the extents at this scale, cut to whole pixels: 100 * 5.4545 is
  // 545.45 and gives 545, 50 * 5.4545 is 272.73 and gives 272.
  EXPECT_EQ(f.view.getCanvasSize(), QSize(600 + 545, 300 + 272));
  // The extents' centre lies in the middle of the window.
  const QPoint centre = f.deviceOf(Point2D(50, 25));
  EXPECT_NEAR(centre.x(), 300, 1);
  EXPECT_NEAR(centre.y(), 150, 1);
  // Fitting from painting or updating adds nothing to the zoom history.
  EXPECT_EQ(f.view.getZoomHistory().getCount(), 0);
}

TEST(MFCGraphicView, FitOfAnEmptyModelKeepsTheScale) {
  // Nothing in world coordinates, then a lone point: neither has a size to fit.
  for (bool withPoint : {false, true}) {
    TestDrawing drawing;
    auto label = std::make_unique<GraphicText>("Legend", Point2D(10, 10), 10, 4, 3, 0, 0);
    // Without the world coordinate flag the label adds nothing to the extents, so the first case
    // really has nothing to fit.
    label->setFlags(0);
    label->setAnchor(1);
    drawing.add(std::move(label));
    if (withPoint) drawing.add(std::make_unique<GraphicPoint>(Point2D(5, 5), BitMask<unsigned>(1)));
    MFCGraphicView view;
    view.addDrawing(&drawing);
    showWithClient(view, 600, 300);
    view.updateContent();
    view.fitToExtents(true);
    // The scale stays at its initial 1, and the canvas is just the client, as there are no extents
    // to add.
    EXPECT_EQ(view.getCoordinateSystem().getXScale(), 1.0) << withPoint;
    EXPECT_EQ(view.getCanvasSize(), QSize(600, 300)) << withPoint;
    EXPECT_TRUE(std::isfinite(view.getCoordinateSystem().getWorldOrigin().getX()));
    EXPECT_EQ(view.getZoomHistory().getCount(), 0);
    Color::resetScale();
  }
}

TEST(MFCGraphicView, FitRecordsHistoryOnlyWhenTheScaleChanges) {
  ViewFixture f;
  // The view is already fitted, so this fit arrives at the same scale and records nothing. After
  // the zoom the scale differs, and the same call adds a second entry.
  f.view.fitToExtents(true);
  EXPECT_EQ(f.view.getZoomHistory().getCount(), 0);
  ASSERT_TRUE(f.view.zoomBy(2));
  EXPECT_EQ(f.view.getZoomHistory().getCount(), 1);
  f.view.fitToExtents(true);
  EXPECT_EQ(f.view.getZoomHistory().getCount(), 2);
  EXPECT_NEAR(f.view.getCoordinateSystem().getXScale(), 600.0 / 110.0, 1e-12);
}

TEST(MFCGraphicView, ZoomKeepsTheMiddleAndTurnsAutoFitOff) {
  ViewFixture f;
  const double scale = f.view.getCoordinateSystem().getXScale();
  ASSERT_TRUE(f.view.zoomBy(1.25));
  EXPECT_DOUBLE_EQ(f.view.getCoordinateSystem().getXScale(), scale * 1.25);
  EXPECT_FALSE(f.view.isAutoFit());
  const QPoint centre = f.deviceOf(Point2D(50, 25));
  EXPECT_NEAR(centre.x(), 300, 1);
  EXPECT_NEAR(centre.y(), 150, 1);
  // 1.25 * 0.8 is 1, so the two zooms cancel out, up to rounding in the last digits.
  ASSERT_TRUE(f.view.zoomBy(0.8));
  EXPECT_NEAR(f.view.getCoordinateSystem().getXScale(), scale, 1e-12);
}

TEST(MFCGraphicView, RefusedZoomsChangeNothing) {
  const struct {
    int clientWidth, clientHeight;
    double factor;
  } cases[] = {
      {600, 300, 0},
      {600, 300, -2},
      {600, 300, 1e12},  // the canvas would reach the largest int
      {10, 10, 0.001},   // a canvas of 20 pixels or less
  };
  for (const auto& c : cases) {
    ViewFixture f(c.clientWidth, c.clientHeight);
    if (c.clientWidth == 10) {
      ASSERT_TRUE(f.view.zoomBy(4));  // recorded, so the history is not empty
    }
    // Captured after the preparing zoom, so that the comparison covers only the refused one.
    const ViewState before = stateOf(f.view);
    EXPECT_FALSE(f.view.zoomBy(c.factor)) << c.factor;
    expectSameState(before, stateOf(f.view));
  }
}

TEST(MFCGraphicView, PreviousAndNextRestoreExactly) {
  ViewFixture f;
  const ViewState fitted = stateOf(f.view);
  f.view.getZoomHistory().undo(1);  // nothing to undo
  expectSameState(fitted, stateOf(f.view));
  ASSERT_TRUE(f.view.zoomBy(1.25));
  // Scrolling between the zooms moves the view away from where the first zoom left it. Undo and
  // redo must therefore bring back stored positions; working them out from the scale alone would
  // miss this shift.
  f.view.scrollToPosition(f.view.getScrollPosition().x() + 37, f.view.getScrollPosition().y() - 11);
  ASSERT_TRUE(f.view.zoomBy(0.5));
  const ViewState zoomedOut = stateOf(f.view);
  f.view.getZoomHistory().undo(1);
  f.view.getZoomHistory().undo(1);
  EXPECT_TRUE(f.view.getCoordinateSystem() == fitted.system);
  EXPECT_EQ(f.view.getScrollPosition(), fitted.scroll);
  EXPECT_EQ(f.view.getCanvasSize(), fitted.canvas);
  // One call with a count of 2 has to end where the two separate zooms did.
  f.view.getZoomHistory().redo(2);
  EXPECT_TRUE(f.view.getCoordinateSystem() == zoomedOut.system);
  EXPECT_EQ(f.view.getScrollPosition(), zoomedOut.scroll);
}

TEST(MFCGraphicView, BandZoomsAboutItsCentre) {
  ViewFixture f;
  const double scale = f.view.getCoordinateSystem().getXScale();
  // The world point under the middle of the client is read before the zoom. The band from (200,
  // 100) to (400, 200) has its centre at (300, 150) too, so this point must still be there
  // afterwards.
  const QPoint logical = f.view.clientToLogical(300, 150);
  const Point2D world = f.view.getCoordinateSystem().toWorld(Point2D(logical.x(), logical.y()));
  f.view.setZoomWindowMode(true);
  sendMouse(f.view, QEvent::MouseButtonPress, {200, 100}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseMove, {400, 200}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(f.view.getRubberBand(), QRect(QPoint(200, 100), QPoint(400, 200)));
  sendMouse(f.view, QEvent::MouseButtonRelease, {400, 200}, Qt::LeftButton, Qt::NoButton);
  // The band is 200 x 100 pixels, and 600 / 200 and 300 / 100 both give 3. The factor comes from
  // the distance between the corners, not from the QRect width, which counts both end pixels and
  // would be 201.
  EXPECT_DOUBLE_EQ(f.view.getCoordinateSystem().getXScale(), scale * 3);
  const QPoint centre = f.deviceOf(world);
  EXPECT_NEAR(centre.x(), 300, 1);
  EXPECT_NEAR(centre.y(), 150, 1);
  EXPECT_TRUE(f.view.getRubberBand().isNull());
  EXPECT_EQ(f.view.getZoomHistory().getCount(), 1);

  // A click without movement does not zoom.
  const ViewState before = stateOf(f.view);
  click(f.view, {250, 120});
  expectSameState(before, stateOf(f.view));
}

TEST(MFCGraphicView, PanDragMovesTheDrawingWithTheMouse) {
  ViewFixture f;
  f.view.setPanMode(true);
  EXPECT_FALSE(f.view.isAutoFit());
  const QPoint before = f.deviceOf(Point2D(50, 25));
  sendMouse(f.view, QEvent::MouseButtonPress, {300, 150}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseMove, {340, 130}, Qt::NoButton, Qt::LeftButton);
  sendMouse(f.view, QEvent::MouseButtonRelease, {340, 130}, Qt::LeftButton, Qt::NoButton);
  // The match can be exact because the pan changes only the scroll position, by whole pixels and
  // against the mouse; the mapping, and with it the rounding, stays the same.
  EXPECT_EQ(f.deviceOf(Point2D(50, 25)), before + QPoint(40, -20));
}

TEST(MFCGraphicView, ResizeRefitsOnlyWithAutoFit) {
  for (bool autoFit : {true, false}) {
    ViewFixture f;
    const double scale = f.view.getCoordinateSystem().getXScale();
    if (!autoFit) f.view.setAutoFit(false);
    showWithClient(f.view, 300, 300);
    QImage image(f.view.viewport()->size(), QImage::Format_RGB32);
    // Rendering forces a paint at once, without waiting for the event loop, and painting is where
    // a view with auto fit adapts to its new size. At 300 x 300 the width is the tighter axis,
    // hence 300 / 110.
    f.view.viewport()->render(&image);
    if (autoFit) {
      EXPECT_NEAR(f.view.getCoordinateSystem().getXScale(), 300.0 / 110.0, 1e-12);
    } else {
      EXPECT_EQ(f.view.getCoordinateSystem().getXScale(), scale);
      // Without auto fit the canvas is the new client width plus the extents with their margins:
      // 110 * 600 / 110 is 600. The margins are what makes this 600 and not the 545 of a fitted
      // view.
      EXPECT_EQ(f.view.getCanvasSize().width(), 300 + 600);
    }
  }
}

TEST(MFCGraphicView, PrintScalesTheVisiblePartByTheResolutions) {
  ViewFixture f;
  Color::setScale(255.0f);
  TestDrawing lines;
  // A heavy horizontal line through the middle of the extents.
  lines.add(std::make_unique<GraphicLine>(Point2D(0, 25), Point2D(100, 25),
                                          GraphicStyle(Color::black, LineWeight::heavy, LineType::solid)));
  f.view.addDrawing(&lines);
  f.view.updateContent();
  const int screenY = f.deviceOf(Point2D(0, 25)).y();
  const int screenX = f.deviceOf(Point2D(50, 25)).x();

  // A 600 pixels-per-inch page the size of the window on paper.
  QImage page(600 * 625 / 100, 300 * 625 / 100, QImage::Format_RGB32);
  page.setDotsPerMeterX(static_cast<int>(600 / 0.0254));
  page.setDotsPerMeterY(static_cast<int>(600 / 0.0254));
  page.fill(Qt::white);
  {
    // The painter lives only in this block, so painting has ended before the pixels are read.
    QPainter painter(&page);
    f.view.printPage(painter, 600, 600);
  }
  const int printedY = static_cast<int>(screenY * 6.25);
  EXPECT_EQ(qGray(page.pixel(static_cast<int>(screenX * 6.25), printedY)), 0);
  // The line must be found at the scaled row, about 937, and not at the screen row, about 150,
  // where it would appear if the page were drawn without scaling.
  EXPECT_EQ(qGray(page.pixel(static_cast<int>(screenX * 6.25), screenY)), 255);

  // A folder of its own: test runs in parallel, and other build trees, must not share the file.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath("view_print.pdf").toStdString();
  ASSERT_TRUE(f.view.printToPdf(path));
  QFile pdf(QString::fromStdString(path));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
  pdf.close();
  EXPECT_FALSE(f.view.printToPdf("/nonexistent-folder/x.pdf"));
}

TEST(MFCGraphicView, KeysScrollOnceAndStayWithinTheCanvas) {
  ViewFixture f;
  QScrollBar* h = f.view.horizontalScrollBar();
  QScrollBar* v = f.view.verticalScrollBar();
  // Steps of the fitted 600 x 300 client: a page is 0.9 of it, a line 0.1.
  ASSERT_EQ(v->pageStep(), 270);
  ASSERT_EQ(v->singleStep(), 30);
  ASSERT_EQ(h->singleStep(), 60);
  const QPoint start(h->value(), v->value());
  ASSERT_GT(start.y(), 0);
  // The range is the canvas height less the client height, 572 - 300.
  ASSERT_EQ(v->maximum(), 272);

  // Press and release are both sent, so a key handled on both would scroll two steps and fail the
  // comparison.
  auto press = [&](int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&f.view, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&f.view, &up);
  };
  // From the middle for the line keys; the range (272 rows) only has room for one page.
  const struct {
    int key;
    int startY;
    int dx, dy;
  } cases[] = {
      {Qt::Key_Down, start.y(), 0, 30},  {Qt::Key_Up, start.y(), 0, -30}, {Qt::Key_Right, start.y(), 60, 0},
      {Qt::Key_Left, start.y(), -60, 0}, {Qt::Key_PageDown, 0, 0, 270},   {Qt::Key_PageUp, 272, 0, -270},
  };
  for (const auto& c : cases) {
    // Every case sets its own start, so none depends on the one before. A page down from the
    // middle, about 136, would stop at 272 after half a page, so the page keys start at the ends:
    // 0 + 270 and 272 - 270.
    f.view.scrollToPosition(start.x(), c.startY);
    press(c.key);
    EXPECT_EQ(QPoint(h->value(), v->value()), QPoint(start.x() + c.dx, c.startY + c.dy)) << c.key;
  }
  // Scrolling stops at the ends of the range.
  f.view.scrollToPosition(start.x(), 0);
  press(Qt::Key_PageUp);
  EXPECT_EQ(v->value(), 0);
  f.view.scrollToPosition(start.x(), v->maximum());
  press(Qt::Key_PageDown);
  EXPECT_EQ(v->value(), v->maximum());
}

TEST(MFCGraphicView, FitOfExtentsTooLargeForTheSmallestScaleKeepsAUsableView) {
  // At the smallest scale these extents would need a canvas of about 1e15 pixels.
  TestDrawing drawing;
  drawing.add(std::make_unique<GraphicLine>(Point2D(0, 0), Point2D(1e20, 5e19)));
  MFCGraphicView view;
  view.addDrawing(&drawing);
  showWithClient(view, 600, 300);
  view.updateContent();
  // Fitting would need about 600 / 1.1e20, far below the smallest scale, so the limit itself is
  // used and can be compared exactly. The canvas then has to be cut to a size an int can hold
  // while staying above 20 pixels.
  EXPECT_EQ(view.getCoordinateSystem().getXScale(), 0.00001);
  const QSize canvas = view.getCanvasSize();
  EXPECT_GT(canvas.width(), 20);
  EXPECT_GT(canvas.height(), 20);
  EXPECT_TRUE(std::isfinite(view.getCoordinateSystem().getWorldOrigin().getX()));
  EXPECT_TRUE(std::isfinite(view.getCoordinateSystem().getWorldOrigin().getY()));
  Color::resetScale();
}
