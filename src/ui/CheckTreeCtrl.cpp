/*
 * Shows the items of a CheckTreeRules as a Qt tree and turns mouse and keyboard input into calls
 * on those rules. The rules hold the state; after a change syncFromRules copies images, selection
 * and caret back to the shown items, while expansion flows the other way through the tree's
 * signals. shown_ runs parallel to the rules' item numbers, so rebuild must follow any change to
 * the set of items. In mode 1 the rules decide the selection and most events are kept from
 * QTreeWidget; in the other modes the platform handles them too.
 */
#include "ui/CheckTreeCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kImageSize = 16;
constexpr int kIndexRole = Qt::UserRole + 1;

void drawTick(QPainter& painter, QColor colour) {
  painter.setPen(QPen(colour, 2.0));
  painter.drawPolyline(QPolygonF({QPointF(4.5, 8.0), QPointF(7.0, 10.5), QPointF(11.5, 5.0)}));
}

}  // namespace

QPixmap CheckTreeCtrl::checkImage(int index) {
  QPixmap image(kImageSize, kImageSize);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QRect box(2, 2, 12, 12);
  const QColor grey(128, 128, 128);
  const QColor lightGrey(192, 192, 192);
  switch (index) {
    case 1:
    case 3:
      painter.fillRect(box, Qt::white);
      painter.setPen(grey);
      // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the frame
      // is shrunk by one to stay on the edge of the filled box: pixels 2 to 13.
      painter.drawRect(box.adjusted(0, 0, -1, -1));
      if (index == 3) drawTick(painter, Qt::black);
      break;
    case 4:
    case 5:
    case 6:
      painter.fillRect(box, lightGrey);
      painter.setPen(grey);
      painter.drawRect(box.adjusted(0, 0, -1, -1));
      if (index == 5) drawTick(painter, grey);
      if (index == 6) drawTick(painter, Qt::black);
      break;
    default:  // 0 and 2: the hatched frame
      painter.setPen(grey);
      painter.drawRect(box.adjusted(0, 0, -1, -1));
      painter.fillRect(box.adjusted(1, 1, -1, -1), QBrush(grey, Qt::BDiagPattern));
      break;
  }
  return image;
}

CheckTreeCtrl::CheckTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setIconSize(QSize(kImageSize, kImageSize));
  setSelectionMode(QAbstractItemView::NoSelection);
  setDragEnabled(false);
  setExpandsOnDoubleClick(true);
  connect(this, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { rules_.setExpanded(itemIndex(item), true); });
  connect(this, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { rules_.setExpanded(itemIndex(item), false); });
}

void CheckTreeCtrl::rebuild() {
  clear();
  shown_.clear();
  for (int item = 0; item < rules_.count(); ++item) {
    const int parentIndex = rules_.parent(item);
    // The parent is looked up in shown_, so it must have a lower number than its child.
    // CheckTreeRules::addItem numbers items in the order they are added, which gives this.
    auto* shown = parentIndex == CheckTreeRules::kNone ? new QTreeWidgetItem(this)
                                                       : new QTreeWidgetItem(shown_[parentIndex]);
    shown->setText(0, QString::fromStdString(rules_.text(item)));
    shown->setData(0, kIndexRole, item);
    shown_.push_back(shown);
  }
  // Expansion waits until every item exists, so that a branch has its children when it opens. The
  // signal this raises writes the same value back to the rules.
  for (int item = 0; item < rules_.count(); ++item) shown_[item]->setExpanded(rules_.isExpanded(item));
  syncFromRules();
}

void CheckTreeCtrl::syncFromRules() {
  // Mode 1 keeps a selection of its own; the others show the current item as the platform does.
  setSelectionMode(rules_.mode() == 1 ? QAbstractItemView::MultiSelection
                                      : QAbstractItemView::SingleSelection);
  // The second bound covers rules that have gained items since the last rebuild; those are not
  // shown yet.
  for (int item = 0; item < rules_.count() && item < static_cast<int>(shown_.size()); ++item) {
    shown_[item]->setIcon(0, QIcon(checkImage(rules_.image(item))));
    if (rules_.mode() == 1) shown_[item]->setSelected(rules_.isSelected(item));
  }
  // NoUpdate moves the current item without touching the selection just copied from the rules.
  if (rules_.mode() == 1 && rules_.caret() != CheckTreeRules::kNone)
    setCurrentItem(shown_[rules_.caret()], 0, QItemSelectionModel::NoUpdate);
}

QTreeWidgetItem* CheckTreeCtrl::itemOf(int item) const {
  return item >= 0 && item < static_cast<int>(shown_.size()) ? shown_[item] : nullptr;
}

int CheckTreeCtrl::itemIndex(const QTreeWidgetItem* item) const {
  return item ? item->data(0, kIndexRole).toInt() : CheckTreeRules::kNone;
}

QRect CheckTreeCtrl::checkBoxRect(int item) const {
  const QTreeWidgetItem* shown = itemOf(item);
  if (shown == nullptr) return {};
  const QRect row = visualItemRect(shown);
  // The icon comes first in the item's rectangle, centred in its height.
  QStyleOptionViewItem option;
  // The rectangle comes from the style, with the same icon, text and icon size as the row, so that
  // the clickable area follows the drawn image.
  option.initFrom(viewport());
  option.rect = row;
  option.decorationSize = iconSize();
  option.features = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
  option.icon = shown->icon(0);
  option.text = shown->text(0);
  return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

void CheckTreeCtrl::clickBox(int item) {
  rules_.clickCheckBox(item);
  syncFromRules();
  // Called last, so the owner finds both the rules and the images in their final state.
  if (onCheckBoxClicked) onCheckBoxClicked();
}

void CheckTreeCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  QTreeWidgetItem* shown = itemAt(at);
  const int item = itemIndex(shown);
  if (shown == nullptr || event->button() != Qt::LeftButton) {
    // In mode 1 a press on empty space or with another button is dropped, which leaves the
    // selection as it is.
    if (rules_.mode() != 1) QTreeWidget::mousePressEvent(event);
    return;
  }
  const QRect row = visualItemRect(shown);
  // Left of the item's rectangle lies the expand button: the platform's own.
  if (at.x() < row.left()) {
    QTreeWidget::mousePressEvent(event);
    return;
  }
  if (checkBoxRect(item).contains(at)) {
    // Outside mode 1 the platform's press comes first and makes the clicked line current.
    if (rules_.mode() != 1) QTreeWidget::mousePressEvent(event);
    clickBox(item);
    return;
  }
  if (rules_.mode() != 1) {
    QTreeWidget::mousePressEvent(event);
    rules_.setCaret(item);
    return;
  }
  rules_.pressItem(item, event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::ShiftModifier);
  // Kept for the release, which completes the selection on the pressed item wherever the pointer
  // is by then.
  pressed_ = item;
  syncFromRules();
}

void CheckTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (rules_.mode() != 1) {
    QTreeWidget::mouseReleaseEvent(event);
    return;
  }
  // Nothing is pending after a press on a box, an expand button or empty space.
  if (pressed_ == CheckTreeRules::kNone) return;
  rules_.releaseItem(pressed_);
  pressed_ = CheckTreeRules::kNone;
  syncFromRules();
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
}

void CheckTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  // A quick second click on a box is a second click, not an expansion.
  if (QTreeWidgetItem* shown = itemAt(event->position().toPoint());
      shown && checkBoxRect(itemIndex(shown)).contains(event->position().toPoint())) {
    // Both clicks count: a clear leaf in mode 2 goes from image 1 to 3 and back to 1.
    mousePressEvent(event);
    return;
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

void CheckTreeCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    // Outside mode 1 a press on a box moves the tree's current item but not the rules' caret, so
    // the current item is asked here.
    const int caret = rules_.mode() == 1 ? rules_.caret() : itemIndex(currentItem());
    if (caret != CheckTreeRules::kNone) {
      rules_.setCaret(caret);
      clickBox(caret);
    }
    return;
  }
  if (rules_.mode() == 1 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    // The caret moves; the selection stays.
    QTreeWidgetItem* next = event->key() == Qt::Key_Up ? itemAbove(currentItem()) : itemBelow(currentItem());
    // Null at the first or last visible line: the caret stays there.
    if (next) {
      rules_.setCaret(itemIndex(next));
      setCurrentItem(next, 0, QItemSelectionModel::NoUpdate);
    }
    return;
  }
  QTreeWidget::keyPressEvent(event);
  // The platform may have moved the current item, so the rules' caret follows it.
  if (rules_.mode() != 1) rules_.setCaret(itemIndex(currentItem()));
}
