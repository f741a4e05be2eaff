/*
 * Fills a popup list with undo or redo commands and turns mouse and keyboard input into one
 * choice. show sets the mode, the rows, the size and the area for hit tests, so it has to run
 * before any input is handled. Mouse moves and arrow keys then go through setHover, while clicks
 * and Enter go through choose, which hands the active document a number of commands and closes the
 * box. count_ is both the number of command rows and the row of the status line below them, so an
 * index equal to it means cancel.
 */
#include "app/CommandHistoryBox.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <list>

#include "app/BridgeDoc.h"
#include "app/OrvaleApp.h"
#include "core/Command.h"
#include "core/CommandHistory.h"

namespace {

constexpr const char* kCancelText = "--- Cancel ---";

}  // namespace

CommandHistoryBox::CommandHistoryBox(OrvaleApp& app, QWidget* parent) : QListWidget(parent), app_(app) {
  setObjectName("CommandHistoryBox");
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  // Qt deletes the box after its last event, once it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  // setHover selects a whole run of rows, which single selection could not hold.
  setSelectionMode(QAbstractItemView::MultiSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
}

void CommandHistoryBox::show(const CommandHistory& history, bool undoMode, QPoint point) {
  undoMode_ = undoMode;
  const QFontMetrics metrics(font());
  int width = metrics.horizontalAdvance(kCancelText);
  const std::list<Command*> commands = undoMode ? history.undoList() : history.redoList();
  count_ = std::min(static_cast<int>(commands.size()), kMaxEntries);
  int shown = 0;
  for (const Command* command : commands) {
    if (shown++ == count_) break;
    const QString text = QString::fromStdString(command->getDescription());
    width = std::max(width, metrics.horizontalAdvance(text));
    addItem(text);
  }
  // Every row as tall as the style draws it, the status line included.
  const int rowHeight = count_ > 0 ? std::max(sizeHintForRow(0), metrics.height()) : metrics.height();
  // The status line grows to "--- Undo 10 ---" as the mouse moves; the style pads every entry.
  width = std::max(
      width, metrics.horizontalAdvance(QString("--- %1 %2 ---").arg(undoMode ? "Undo" : "Redo").arg(count_)));
  width += 2 * (metrics.horizontalAdvance(' ') + frameWidth() +
                style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  const int height = (count_ + 1) * rowHeight + 2 * frameWidth() + 2;
  resize(width, height);
  // A popup is placed in screen coordinates, so the parent's client point is converted; without a
  // parent the point is taken as a screen position already.
  move(parentWidget() ? parentWidget()->mapToGlobal(point) : point);
  QListWidget::show();
  clientRect_ = viewport()->rect();
  setHover(count_);
  if (count_ > 0) setCurrentRow(count_, QItemSelectionModel::NoUpdate);
  setFocus(Qt::PopupFocusReason);
}

void CommandHistoryBox::setHover(int index) {
  if (index == hover_) return;
  const QString status = index == count_
                             ? QString(kCancelText)
                             : QString("--- %1 %2 ---").arg(undoMode_ ? "Undo" : "Redo").arg(index + 1);
  // count() is the list's own number of rows and exceeds count_ only once a status line is there.
  // takeItem gives up ownership of the row, so the old line has to be deleted here.
  if (this->count() > count_) delete takeItem(count_);
  insertItem(count_, status);
  clearSelection();
  if (index == count_) {
    item(count_)->setSelected(true);
  } else {
    for (int row = 0; row <= index && row < count_; ++row) item(row)->setSelected(true);
  }
  // NoUpdate moves the current row without disturbing the marks just set; keyPressEvent starts
  // from that row.
  setCurrentRow(index, QItemSelectionModel::NoUpdate);
  hover_ = index;
}

int CommandHistoryBox::itemAt(QPoint point) const {
  if (!clientRect_.contains(point)) return count_;
  const QListWidgetItem* entry = QListWidget::itemAt(point);
  return entry ? std::min(row(entry), count_) : count_;
}

void CommandHistoryBox::choose(int index) {
  if (closing_) return;
  // Rows count from zero, so row 2 undoes or redoes 3 commands. The status line's row fails this
  // test and only closes the box.
  if (index >= 0 && index < count_) {
    if (BridgeDoc* document = app_.getActiveDocument()) {
      if (undoMode_)
        document->undoCommands(index + 1);
      else
        document->redoCommands(index + 1);
    }
  }
  closeBox();
}

void CommandHistoryBox::closeBox() {
  if (closing_) return;
  // Set before close(), since closing can take the focus away and focusOutEvent would then enter
  // closeBox again.
  closing_ = true;
  close();
}

void CommandHistoryBox::mouseMoveEvent(QMouseEvent* event) {
  // Outside the box too, while it holds the mouse: the point is taken from the screen.
  setHover(itemAt(viewport()->mapFromGlobal(event->globalPosition().toPoint())));
  event->accept();
}

void CommandHistoryBox::mousePressEvent(QMouseEvent* event) {
  choose(itemAt(viewport()->mapFromGlobal(event->globalPosition().toPoint())));
  event->accept();
}

void CommandHistoryBox::keyPressEvent(QKeyEvent* event) {
  const int caret = currentRow();
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Cancel:
      closeBox();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
      choose(caret);
      break;
    case Qt::Key_Up:
      setHover(std::max(caret - 1, 0));
      break;
    case Qt::Key_Down:
      setHover(caret < count_ ? caret + 1 : count_);
      break;
    default:
      break;
  }
  event->accept();
}

void CommandHistoryBox::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  closeBox();
}
