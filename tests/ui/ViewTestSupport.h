/*
 * Gives the view tests a drawing whose elements are fixed by the test and which stores the view's
 * calls in public vectors. A test adds elements, shows the view, sends synthetic mouse events to
 * its viewport and then reads those vectors or counts coloured pixels in a picture.
 */
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStyle>
#include <memory>
#include <vector>

#include "graphics/Drawing.h"
#include "graphics/GraphicElement.h"
#include "ui/MFCGraphicView.h"

// A drawing that owns the elements a test gives it and remembers what the view told it.
class TestDrawing : public Drawing {
 public:
  template <typename T>
  T* add(std::unique_ptr<T> element) {
    T* raw = element.get();
    // Ownership moves here, so the raw pointer has to be taken first: afterwards element is empty.
    owned_.push_back(std::move(element));
    list_.push_back(raw);
    return raw;
  }
  void clear() {
    // The raw pointers go before their owners. Recorded drags and clicks are kept, so their
    // element pointers must not be followed after this.
    list_.clear();
    owned_.clear();
  }
  const std::vector<GraphicElement*>* build() override { return &list_; }

  struct Drag {
    std::vector<GraphicElement*> elements;
    int lastX, lastY, x, y, state;
  };
  void onSelectionDrag(std::vector<GraphicElement*> e, int lx, int ly, int x, int y, int s) override {
    selectionDrags.push_back({e, lx, ly, x, y, s});
  }
  void onGripDrag(std::vector<GraphicElement*> e, int lx, int ly, int x, int y, int s) override {
    gripDrags.push_back({e, lx, ly, x, y, s});
  }
  void onContextMenu(GraphicElement* element, const Point2D& screenPoint) override {
    contextMenus.push_back(element);
    lastScreenPoint = screenPoint;
  }
  void onDoubleClick(GraphicElement* element) override { doubleClicks.push_back(element); }

  std::vector<Drag> selectionDrags;
  std::vector<Drag> gripDrags;
  std::vector<GraphicElement*> contextMenus;
  std::vector<GraphicElement*> doubleClicks;
  Point2D lastScreenPoint;

 private:
  std::vector<std::unique_ptr<GraphicElement>> owned_;
  std::vector<GraphicElement*> list_;
};

// Shows the view with a client area of exactly width x height pixels.
inline void showWithClient(MFCGraphicView& view, int width, int height) {
  // With a 16 pixel bar, a 400 x 300 client needs a 416 x 316 view. The sum holds while both bars
  // are shown and there is no frame.
  const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  view.resize(width + bar, height + bar);
  view.show();
}

inline void sendMouse(MFCGraphicView& view, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF local(at);
  const QPointF global = view.viewport()->mapToGlobal(local);
  QMouseEvent event(type, local, global, button, buttons, modifiers);
  // sendEvent delivers at once, so the view's handlers have finished when this returns.
  QApplication::sendEvent(view.viewport(), &event);
}

inline void click(MFCGraphicView& view, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
  // Qt reports the buttons still held after the event, hence NoButton on the release.
  sendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

// How many pixels of the picture have the colour (its alpha aside).
inline int countPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
  return n;
}
