// Selection and grips of the graphic view: picking elements under the mouse, cycling and
// extending the selection, dragging a selection or a grip, the rubber band, and the mouse events
// that drive them.
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "graphics/Drawing.h"
#include "graphics/GraphicElement.h"
#include "ui/MFCGraphicView.h"

// Interaction --------------------------------------------------------------------------------

QRect MFCGraphicView::getRubberBand() const {
  // Equal corners mean that no band is being dragged, and the null rectangle says so. Otherwise
  // normalized() sorts the corners, so dragging up or left also gives a rectangle of positive
  // size.
  if (bandMoving_ == bandAnchor_) return QRect();
  return QRect(bandAnchor_, bandMoving_).normalized();
}

// Returns true as soon as the list holds a selectable element, whether or not it was selected
// before. selectAt takes that as its cue to redraw after a click into empty space.
bool MFCGraphicView::clearSelection() {
  bool any = false;
  for (GraphicElement* element : selectableList_)
    if (element->isSelectable()) {
      element->setSelected(false);
      any = true;
    }
  return any;
}

// Works in two passes: the first element in list order that contains the point wins outright, and
// only when there is none does the nearest one within the tolerance count. List order therefore
// decides between overlapping elements, which is what the reordering in selectAt builds on.
GraphicElement* MFCGraphicView::pick(const std::vector<GraphicElement*>& list, const QPoint& logical) const {
  if (list.empty()) return nullptr;
  const Point2D p(logical.x(), logical.y());
  for (GraphicElement* element : list) {
    if (!element->isSelectable()) continue;
    if (element->containsPoint(device_.toWorld(p, element->isWorld(), element->getAnchor()))) return element;
  }
  // The comparison below is strict, so the small addition still lets in a distance equal to the
  // tolerance, and of two equally distant elements the earlier one stays.
  double best = pickTolerance_ + 0.1;
  GraphicElement* candidate = nullptr;
  for (GraphicElement* element : list) {
    if (!element->isSelectable()) continue;
    double d = element->distanceTo(device_.toWorld(p, element->isWorld(), element->getAnchor()));
    // World distances are brought to pixels before they are compared: 6 units at an x scale of 0.5
    // count as 3. The absolute value covers a negative scale.
    if (element->isWorld()) d = std::fabs(d * device_.getCoordinateSystem().getXScale());
    if (d < best) {
      best = d;
      candidate = element;
    }
  }
  return candidate;
}

GraphicElement* MFCGraphicView::pickGrip(const std::vector<GraphicElement*>& list,
                                         const QPoint& logical) const {
  for (GraphicElement* element : list)
    if (element->findGrip(Point2D(logical.x(), logical.y())) >= 0) return element;
  return nullptr;
}

// Keeps the list's order and takes only selected elements that owners_ assigns to this drawing; an
// element without an owner is left out. One shared mask bit is enough, and with any set the mask
// is ignored.
std::vector<GraphicElement*> MFCGraphicView::selectedOf(const std::vector<GraphicElement*>& list,
                                                        Drawing* drawing, int mask, bool any) const {
  std::vector<GraphicElement*> result;
  for (GraphicElement* element : list) {
    if (!element->isSelected()) continue;
    auto owner = owners_.find(element);
    if (owner == owners_.end() || owner->second != drawing) continue;
    if (!any && (element->getMask().getBits() & static_cast<unsigned>(mask)) == 0) continue;
    result.push_back(element);
  }
  return result;
}

// An element that is not in the list yet is added, so afterwards it is there exactly once. The
// same holds for moveToEnd.
void MFCGraphicView::moveToFront(std::vector<GraphicElement*>& list, GraphicElement* element) {
  list.erase(std::remove(list.begin(), list.end(), element), list.end());
  list.insert(list.begin(), element);
}

void MFCGraphicView::moveToEnd(std::vector<GraphicElement*>& list, GraphicElement* element) {
  list.erase(std::remove(list.begin(), list.end(), element), list.end());
  list.push_back(element);
}

// Returns true when an element or a grip was hit, and then arms the matching drag, which runs
// until the button is released.
bool MFCGraphicView::selectAt(int flags, int x, int y) {
  const QPoint p = clientToLogical(x, y);
  lastMouse_ = QPoint(x, y);
  if (flags & Control) {
    // Control steps through overlapping elements. With A and B under the mouse, the first click
    // takes A and leaves B as candidate, the second takes B and empties the list, and the third
    // refills it with the unselected A.
    if (candidates_.empty())
      for (GraphicElement* element : selectableList_)
        if (!element->isSelected()) candidates_.push_back(element);
    GraphicElement* e = pick(candidates_, p);
    if (!e) return false;
    if (!(flags & Shift)) clearSelection();
    e->setSelected(true);
    moveToFront(selectableList_, e);
    moveToFront(displayList_, e);
    candidates_.erase(std::remove(candidates_.begin(), candidates_.end(), e), candidates_.end());
    selectDrag_ = 1;
    gripDrag_ = 0;
    mouseState_ = DragPressed;
    redraw();
    return true;
  }
  // Grips are tested before the selection is touched, so pressing one keeps all selected elements
  // for the drag.
  if (pickGrip(selectableList_, p)) {
    selectDrag_ = 0;
    gripDrag_ = 1;
    mouseState_ = DragPressed;
    return true;
  }
  bool changed = false;
  if (!(flags & Shift)) changed = clearSelection();
  candidates_.clear();
  GraphicElement* e = pick(selectableList_, p);
  if (e) {
    e->setSelected(true);
    // The hit element goes behind the others, so the next plain click finds a different one first:
    // with A and B both under the mouse, the order A, B becomes B, A.
    moveToEnd(selectableList_, e);
    moveToEnd(displayList_, e);
    selectDrag_ = 1;
    gripDrag_ = 0;
    mouseState_ = DragPressed;
    redraw();
    return true;
  }
  if (changed) redraw();
  return false;
}

// Tells each drawing about its own selected elements, passing the previous mouse point and the new
// one. Callers must set mouseState_ before the call and update lastMouse_ after it. Once a drawing
// has been given a drag, automatic fitting is switched off.
void MFCGraphicView::notifyDrag(int x, int y) {
  for (Drawing* drawing : drawings_) {
    if (selectDrag_) {
      const auto s = selectedOf(selectableList_, drawing, 2, false);
      if (!s.empty()) {
        drawing->onSelectionDrag(s, lastMouse_.x(), lastMouse_.y(), x, y, mouseState_);
        autoFit_ = 0;
      }
    } else if (gripDrag_) {
      const auto s = selectedOf(selectableList_, drawing, 8, false);
      if (!s.empty()) {
        drawing->onGripDrag(s, lastMouse_.x(), lastMouse_.y(), x, y, mouseState_);
        autoFit_ = 0;
      }
    }
  }
}

void MFCGraphicView::updateHoverCursor(const std::vector<GraphicElement*>& list, const QPoint& logical) {
  GraphicElement* e = pick(list, logical);
  if (!e) {
    setCurrentCursor(defaultCursor_);
  } else if (e->hitsGrip(Point2D(logical.x(), logical.y()))) {
    // Over a grip of an element without this mask bit, the cursor stays as it was.
    if (e->getMask().getBits() & 8u) setCurrentCursor(QCursor(Qt::SizeFDiagCursor));
  } else {
    setCurrentCursor(elementCursor());
  }
}

void MFCGraphicView::onLButtonDown(int flags, int x, int y) {
  if (panMode_) {
    lastMouse_ = QPoint(x, y);
  } else if (windowMode_) {
    bandAnchor_ = bandMoving_ = QPoint(x, y);
  } else {
    selectAt(flags, x, y);
  }
}

void MFCGraphicView::onMouseMove(int flags, int x, int y) {
  const bool button = (flags & LeftButton) != 0;
  if (panMode_) {
    if (button) {
      panBy(x, y, lastMouse_.x(), lastMouse_.y());
      lastMouse_ = QPoint(x, y);
    }
    return;
  }
  if (windowMode_) {
    if (button) {
      bandMoving_ = QPoint(x, y);
      redraw();
    } else if (bandMoving_ != bandAnchor_) {
      // A move without the button means the drag ended unnoticed, so the leftover band is dropped.
      bandMoving_ = bandAnchor_ = QPoint();
      redraw();
    }
    return;
  }
  if (selectDrag_ || gripDrag_) {
    notifyDrag(x, y);
    // Set after the notification, so the first move still reports DragPressed and drawings can
    // recognise the start of a drag.
    mouseState_ = DragMoving;
    lastMouse_ = QPoint(x, y);
  } else {
    updateHoverCursor(selectableList_, clientToLogical(x, y));
  }
}

void MFCGraphicView::onLButtonUp(int, int x, int y) {
  if (windowMode_) {
    // Copied first, because the band is reset before the zoom needs its anchor.
    const QPoint anchor = bandAnchor_;
    bandMoving_ = bandAnchor_ = QPoint();
    redraw();
    zoomWindow(anchor.x(), anchor.y(), x, y);
  }
  if (selectDrag_ || gripDrag_) {
    // The closing notification must come before the flags are cleared, since notifyDrag does
    // nothing without them.
    mouseState_ = DragReleased;
    notifyDrag(x, y);
    lastMouse_ = QPoint(x, y);
    selectDrag_ = gripDrag_ = 0;
  }
  mouseState_ = Idle;
}

void MFCGraphicView::onLButtonDblClk(int flags, int x, int y) {
  clearSelection();
  if (!selectAt(flags, x, y)) return;
  for (Drawing* drawing : drawings_) {
    const auto s = selectedOf(selectableList_, drawing, 0, true);
    if (s.empty()) continue;
    drawing->onDoubleClick(s.front());
    // Clearing the selection here keeps the drawings later in the loop from reacting to the same
    // double click.
    clearSelection();
    redraw();
    resetInteraction();
    // selectAt armed a drag; without this reset the release that follows a double click would be
    // reported as its end.
    selectDrag_ = gripDrag_ = 0;
  }
}

// The client point serves for picking and the screen point goes to the drawing. Modifier keys are
// ignored, as the flags are 0.
void MFCGraphicView::onContextMenu(const QPoint& clientPoint, const QPoint& screenPoint) {
  clearSelection();
  if (!selectAt(0, clientPoint.x(), clientPoint.y())) return;
  for (Drawing* drawing : drawings_) {
    const auto s = selectedOf(selectableList_, drawing, 0, true);
    if (s.empty()) continue;
    drawing->onContextMenu(s.front(), Point2D(screenPoint.x(), screenPoint.y()));
    clearSelection();
    redraw();
    resetInteraction();
    selectDrag_ = gripDrag_ = 0;
  }
}

namespace {

int flagsOf(const QMouseEvent* event) {
  int flags = 0;
  // buttons() is used because button() names no button during a move.
  if (event->buttons() & Qt::LeftButton) flags |= MFCGraphicView::LeftButton;
  if (event->modifiers() & Qt::ShiftModifier) flags |= MFCGraphicView::Shift;
  if (event->modifiers() & Qt::ControlModifier) flags |= MFCGraphicView::Control;
  return flags;
}

}  // namespace

void MFCGraphicView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const QPoint p = event->position().toPoint();
  onLButtonDown(flagsOf(event), p.x(), p.y());
}

void MFCGraphicView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  onMouseMove(flagsOf(event), p.x(), p.y());
}

void MFCGraphicView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  const QPoint p = event->position().toPoint();
  onLButtonUp(flagsOf(event), p.x(), p.y());
}

void MFCGraphicView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  const QPoint p = event->position().toPoint();
  onLButtonDblClk(flagsOf(event), p.x(), p.y());
}

void MFCGraphicView::contextMenuEvent(QContextMenuEvent* event) {
  onContextMenu(event->pos(), event->globalPos());
}
