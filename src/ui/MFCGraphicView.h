#pragma once

#include <QAbstractScrollArea>
#include <QCursor>
#include <QRect>
#include <climits>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/CommandHistory.h"
#include "geometry/BoundingBox2D.h"
#include "graphics/Color.h"
#include "graphics/DeviceCoordinateSystem.h"
#include "ui/MFCScreenDevice.h"
#include "ui/ScrollWindow.h"

class DeviceContext;
class Drawing;
class GraphicElement;
class QPainter;

class MFCGraphicView;

// One step of a view's zoom history: the mapping, scroll position and canvas size before and
// after it.
class ZoomCmd : public Command {
 public:
  ZoomCmd(MFCGraphicView* view, const DeviceCoordinateSystem& newSystem,
          const DeviceCoordinateSystem& oldSystem, int newX, int newY, int oldX, int oldY, int newWidth,
          int newHeight, int oldWidth, int oldHeight);
  void execute() override;
  void undo() override;

 private:
  DeviceCoordinateSystem newSystem_;
  DeviceCoordinateSystem oldSystem_;
  int newX_, newY_, oldX_, oldY_;
  int newWidth_, newHeight_, oldWidth_, oldHeight_;
  MFCGraphicView* view_;
};

// The scrolling, zooming and printing view of the drawings' graphic elements. The canvas (the
// scroll range) is the drawings' device extent plus one client size, so any part of the drawings
// can be scrolled to the middle of the window. Derived views append their drawings and call
// updateContent whenever the document changes.
class MFCGraphicView : public QAbstractScrollArea, public ScrollWindow {
  Q_OBJECT

 public:
  // Key flags of the mouse handlers.
  enum MouseFlags { LeftButton = 1, Shift = 4, Control = 8 };
  enum MouseState { DragPressed = 0, DragMoving = 1, DragReleased = 2, Idle = 3 };

  explicit MFCGraphicView(QWidget* parent = nullptr);
  ~MFCGraphicView() override;

  // Content
  void addDrawing(Drawing* drawing) { drawings_.push_back(drawing); }
  const std::vector<Drawing*>& getDrawings() const { return drawings_; }
  // Rebuilds the display lists from the drawings, then refits or resizes the canvas.
  void updateContent();
  const std::vector<GraphicElement*>& getDisplayList() const { return displayList_; }
  const std::vector<GraphicElement*>& getSelectableList() const { return selectableList_; }
  const std::vector<GraphicElement*>& getCandidates() const { return candidates_; }
  Drawing* getOwner(GraphicElement* element) const;

  // The first showing: the device learns its window, the content is fitted, colours switch to
  // 0..255 components. Runs by itself when the view is first shown.
  void initialUpdate();

  // Views with their own idea of the extents override these three.
  virtual void fitToExtents(bool recordHistory);
  virtual BoundingBox2D getExtents() const;
  virtual bool setCanvasSize(int width, int height);
  // The fit tells the view each scale it tries, before it measures the extents there, and the one
  // it settles on: a view whose drawing depends on the scale (texts of a fixed size in pixels laid
  // out for it) changes it here. True when the drawing changed. By default nothing does.
  virtual bool fitScaleTried(double /*scale*/) { return false; }

  bool zoomBy(double factor);
  void zoomWindow(int x1, int y1, int x2, int y2);
  void panBy(int x, int y, int lastX, int lastY);
  void setAutoFit(bool on);
  void setPanMode(bool on);
  void setZoomWindowMode(bool on);
  void resetInteraction();

  void computeCanvasSize(int& width, int& height, Point2D* corner = nullptr, Point2D* centre = nullptr) const;
  void placeCanvas(int width, int height, const Point2D& centre);
  void applyScrollSizes(int width, int height);
  void redrawIfAnchored();
  QPoint clientToLogical(int x, int y) const;
  // Within the scroll range.
  void scrollToPosition(int x, int y);
  QPoint getScrollPosition() const;
  QSize getCanvasSize() const { return canvasSize_; }

  // Prints the part of the canvas visible in the window, at its size on the screen, into a PDF
  // file; false when the file cannot be written.
  bool printToPdf(const std::string& path, int resolution = 600);
  // The page of a printer of the given resolution: one screen pixel becomes printer pixels per
  // inch / screen pixels per inch printer pixels, the same on both axes.
  void printPage(QPainter& painter, int printerDpiX, int printerDpiY);

  // Interaction
  static void setPickTolerance(int pixels);
  static int getPickTolerance() { return pickTolerance_; }
  bool clearSelection();
  bool selectAt(int flags, int x, int y);
  GraphicElement* pick(const std::vector<GraphicElement*>& list, const QPoint& logical) const;
  GraphicElement* pickGrip(const std::vector<GraphicElement*>& list, const QPoint& logical) const;
  std::vector<GraphicElement*> selectedOf(const std::vector<GraphicElement*>& list, Drawing* drawing,
                                          int mask, bool any) const;
  void notifyDrag(int x, int y);
  void updateHoverCursor(const std::vector<GraphicElement*>& list, const QPoint& logical);
  void onLButtonDown(int flags, int x, int y);
  void onMouseMove(int flags, int x, int y);
  void onLButtonUp(int flags, int x, int y);
  void onLButtonDblClk(int flags, int x, int y);
  void onContextMenu(const QPoint& clientPoint, const QPoint& screenPoint);
  void onKeyUp(int key);

  // State
  MFCScreenDevice& getDevice() { return device_; }
  DeviceCoordinateSystem& getCoordinateSystem() { return device_.getCoordinateSystem(); }
  CommandHistory& getZoomHistory() { return zoomHistory_; }
  bool isAutoFit() const { return autoFit_ != 0; }
  bool isPanMode() const { return panMode_ != 0; }
  bool isZoomWindowMode() const { return windowMode_ != 0; }
  int getMouseState() const { return mouseState_; }
  bool isSelectDrag() const { return selectDrag_ != 0; }
  bool isGripDrag() const { return gripDrag_ != 0; }
  const QCursor& getCurrentCursor() const { return currentCursor_; }
  QRect getRubberBand() const;
  const Color& getBackgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
  // Enable flags of the Zoom commands; a derived view switches commands off through them.
  int enableZoomOut = 1, enableZoomIn = 1, enableAutoFit = 1, enableFit = 1, enableWindow = 1, enablePan = 1;

  // ScrollWindow
  QPoint getDeviceScrollPosition() const override;
  QSize getClientSize() const override;
  int getLogicalDpi() const override;

  static QCursor panCursor();
  static QCursor elementCursor();

 protected:
  // Draws every element of the display list on dc.
  virtual void onDraw(DeviceContext& dc);
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  friend class ZoomCmd;
  void applyZoomState(const DeviceCoordinateSystem& system, int x, int y, int width, int height);
  void setScrollSizes(int width, int height, int pageWidth = -1, int pageHeight = -1, int lineWidth = -1,
                      int lineHeight = -1);
  void setCurrentCursor(const QCursor& cursor);
  void redraw();
  void moveToFront(std::vector<GraphicElement*>& list, GraphicElement* element);
  void moveToEnd(std::vector<GraphicElement*>& list, GraphicElement* element);
  // The canvas size of the extents at the current scale, in doubles so that a huge zoom is
  // refused rather than overflowing.
  void computeCanvasExtent(double& width, double& height, Point2D* corner, Point2D* centre) const;

  static int pickTolerance_;

  std::vector<GraphicElement*> candidates_;
  std::vector<Drawing*> drawings_;
  std::vector<GraphicElement*> displayList_;
  std::vector<GraphicElement*> selectableList_;
  std::map<GraphicElement*, Drawing*> owners_;
  MFCScreenDevice device_;
  int autoFit_ = 1;
  int panMode_ = 0;
  int windowMode_ = 0;
  int recentre_ = 1;
  QCursor currentCursor_;
  QCursor defaultCursor_;
  CommandHistory zoomHistory_{-1};
  Color backgroundColor_ = Color::white;
  int maxCanvasSize_ = INT_MAX;
  int minCanvasSize_ = 20;
  QPoint lastMouse_;
  Point2D zoomCentre_;
  QSize lastClient_{1, 1};
  QPoint lastScroll_;
  QPoint bandMoving_;
  QPoint bandAnchor_;
  double xMargin_ = 0.05;
  double yMargin_ = 0.05;
  int selectDrag_ = 0;
  int gripDrag_ = 0;
  int mouseState_ = Idle;
  QSize canvasSize_{0, 0};
  bool initialised_ = false;
  bool painting_ = false;
};
